#pragma once
// The external updater: a program named "Atualizador" beside koru, started with the program
// version and the update items when the preference asks for it. KORU itself downloads nothing.
#include <QString>
#include <QStringList>

namespace koru {

// The updater's path beside the running program.
QString CaminhoAtualizador();
// Its arguments: the version text without its dots, then the update items (the addresses of
// the set-up program, the version text and the release notes with their local names, and the
// installer's picture); "Mensagem" last when the user asked from the menu.
QStringList ArgumentosAtualizador(const QString& versao, bool mensagem);
// Starts the updater when it stands beside the program; false when it is not there or does not
// start.
bool IniciaAtualizador(const QString& versao, bool mensagem);

} // namespace koru
