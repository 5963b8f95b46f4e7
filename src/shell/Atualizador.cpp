/*
 * Builds a path and an argument list, then hands both to a detached process, keeping no state
 * between calls.
 */
#include "shell/Atualizador.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace koru {

namespace {

// Where the updater looks for a new version: the maker's site of this installation.
const char* const ItensAtualizacao[] = {
    "https://www.ostrelin.example/koru/KORUSetup.exe", "KORUSetup.exe",
    "https://www.ostrelin.example/koru/versao.txt",    "versao.txt",
    "https://www.ostrelin.example/koru/notas.txt",     "notas.txt",
    "WizardKORU.bmp",
};

} // namespace

QString CaminhoAtualizador()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Atualizador"));
}

QStringList ArgumentosAtualizador(const QString& versao, bool mensagem)
{
    // The copy is needed because remove edits in place and versao is const; "1.2.3" becomes "123".
    QStringList a{QString(versao).remove(QLatin1Char('.'))};
    for (const char* item : ItensAtualizacao)
        a << QString::fromLatin1(item);
    // Appended after the fixed items, so their positions stay the same with or without it.
    if (mensagem)
        a << QStringLiteral("Mensagem");
    return a;
}

bool IniciaAtualizador(const QString& versao, bool mensagem)
{
    const QString programa = CaminhoAtualizador();
    const QFileInfo fi(programa);
    if (!fi.isFile() || !fi.isExecutable())
        return false;
    // Detached, so the updater outlives this program; true means it started, not that it finished.
    return QProcess::startDetached(programa, ArgumentosAtualizador(versao, mensagem), fi.absolutePath());
}

} // namespace koru
