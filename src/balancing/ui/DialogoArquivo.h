#pragma once
// The balancing windows' file dialog: one file of the extension ext (without its dot), under the
// filter's name, starting in pasta; empty for Cancel. A save over an existing file is confirmed
// first unless confirmaSubstituir is false (a save that only updates part of the file).
#include <QString>

class QWidget;

namespace koru {

QString DialogoArquivo(QWidget* pai, bool salvar, const QString& pasta, const QString& nomeFiltro, const QString& ext,
                       bool confirmaSubstituir = true);

// A file name to save under: ext (without its dot) added when the name lacks it; empty stays empty.
QString ComExtensao(const QString& arquivo, const QString& ext);

} // namespace koru
