#pragma once
// The file dialog of the route windows: the same dialog on every desktop, in the program's
// language; empty for Cancel. A save's question about an existing file is the caller's.
#include <QString>

class QWidget;

namespace koru {

QString DialogoArquivoRota(QWidget* pai, bool salvar, const QString& pasta, const QString& nome, const QString& filtro);

} // namespace koru
