#pragma once
// SIGTERM and SIGINT (the desktop session ending, a service manager, Ctrl+C) become a Qt signal
// on the main thread, so that the program can run its ordered shutdown.
#include <QObject>

class QSocketNotifier;

namespace koru {

class SinaisTermino : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one instance per process.
    explicit SinaisTermino(QObject* parent = nullptr);
    ~SinaisTermino() override;

signals:
    void terminar(int sinal);

private:
    QSocketNotifier* m_notificador = nullptr;
};

} // namespace koru
