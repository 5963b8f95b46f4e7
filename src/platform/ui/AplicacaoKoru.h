#pragma once
// The program's application object. An exception that an event handler lets out cannot pass
// through Qt's event loop; it stops here instead: it is written to the log (the program's error
// output) and said to the user in a box that does not wait (SemEspera::MostraSemEspera, queued
// after the event), and the program goes on with its next event, also inside a nested loop. The
// operation that raised it ends where it was: a save not yet renamed into place leaves its file
// as it was.
#include <QApplication>

namespace koru {

class AplicacaoKoru : public QApplication {
public:
    AplicacaoKoru(int& argc, char** argv);
    bool notify(QObject* receptor, QEvent* evento) override;
};

// What the user is told of an error that reached the event loop (detalhe: the error's text).
QString TextoErroInesperado(const QString& detalhe);

} // namespace koru
