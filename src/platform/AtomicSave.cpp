/*
 * Saves files so that new content reaches its path by a rename, makes folders and reads whole
 * files. salvaAtomico hands the work to QSaveFile, and salvaAtomicoPrivado settles the target's
 * mode before calling it. salvaPorTemporario instead gives a callback the name of a temporary
 * file, for writers that open the file themselves. ArquivoIlegivel holds one resolved path, set
 * after a failed read, and its owner must ask permiteSalvar before saving.
 */
#include "platform/AtomicSave.h"
#include "platform/SalvaTemporario.h"

#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace koru {

// The result is false in every case, so a caller can report and leave in one return statement.
bool falhaSalvar(const QString& path, const QString& why, QString* error)
{
    if (error)
        *error = tr_("Não foi possível salvar o arquivo") + QStringLiteral(" ") + QDir::toNativeSeparators(path)
            + QStringLiteral(": ") + why;
    return false;
}

bool criaPastas(const QString& folder, QString* error)
{
    std::error_code ec;
    if (!folder.isEmpty()) {
        // The error code decides, not the return value, which is also false when the folder
        // already exists. An empty folder skips this call and leaves ec clear, which is how the
        // message below picks its reason.
        std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), ec);
        if (!ec)
            return true;
    }
    if (error)
        *error = tr_("Não foi possível criar a pasta") + QLatin1Char(' ') + QDir::toNativeSeparators(folder)
            + QStringLiteral(": ") + (ec ? QString::fromLocal8Bit(ec.message()) : tr_("nome de arquivo vazio"));
    return false;
}

bool salvaAtomico(const QString& path, const QByteArray& data, QString* error)
{
    auto fail = [&](const QString& why) { return falhaSalvar(path, why, error); };
    if (path.isEmpty())
        return fail(tr_("nome de arquivo vazio"));

    QSaveFile file(path);
    // Unbuffered, a short write (a full disk) is seen here: a buffered one is cut at the commit,
    // which still reports success and puts the cut file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (file.write(data) != data.size()) {
        // Cancelling sets an error of its own on the file, so the reason of the failed write is
        // copied first.
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    // A message left from an earlier failure is cleared, so after a success the caller's string is
    // empty.
    if (error)
        error->clear();
    return true;
}

bool salvaAtomicoPrivado(const QString& path, const QByteArray& data, QString* error)
{
    // The temporary file of the save takes the mode of the file it replaces, so the target is
    // made private first; a new target is created empty with that mode. A symbolic link in its
    // place is refused: the save would write through it into whatever file it names.
    const QByteArray nativo = QFile::encodeName(path);
    auto falha = [&](const QString& why) { return falhaSalvar(path, why, error); };
    bool criado = false;
    if (!path.isEmpty()) {
        // O_EXCL tells a file made here from one that was already there; only the former may be
        // removed if the save fails.
        int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            criado = true;
        } else if (errno == EEXIST) {
            // O_NOFOLLOW makes a link fail with ELOOP, and O_NONBLOCK keeps the open from waiting
            // when the name is a pipe with no reader.
            fd = ::open(nativo.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                return falha(errno == ELOOP ? tr_("é um link simbólico") : qt_error_string(errno));
            if (::fchmod(fd, 0600) != 0) {
                // close may change errno, so the reason of fchmod is kept before it.
                const int e = errno;
                ::close(fd);
                return falha(qt_error_string(e));
            }
        }
        // Other open errors, such as a missing folder, leave fd negative and go on: salvaAtomico
        // then meets the problem and reports it.
        if (fd >= 0)
            ::close(fd);
    }
    if (salvaAtomico(path, data, error))
        return true;
    // The empty file made above would otherwise stay behind as if it were a saved one.
    if (criado)
        ::unlink(nativo.constData());
    return false;
}

bool salvaPorTemporario(const QString& path, bool substitui, const EscritaTemporaria& escreve, QString* error)
{
    auto fail = [&](const QString& why) { return falhaSalvar(path, why, error); };
    const QFileInfo destino(path);
    if (!substitui && destino.exists())
        return fail(tr_("o arquivo já existe"));

    // The temporary file lies in the target's folder because a rename cannot cross file systems.
    // For "/d/rel.ods" the pattern is "/d/.rel.XXXXXX.ods".
    QTemporaryFile temporario(destino.absolutePath() + QStringLiteral("/.") + destino.completeBaseName()
                              + QStringLiteral(".XXXXXX.") + destino.suffix());
    temporario.setAutoRemove(true);
    if (!temporario.open())
        return fail(temporario.errorString());
    // Closing keeps the file and its name, which the callback opens again. Until the end of this
    // method each failed return lets the destructor remove it.
    temporario.close();
    const QByteArray nomeTemp = QFile::encodeName(temporario.fileName());
    QString razao;
    if (!escreve(nomeTemp, &razao))
        return fail(razao);
    // rename replaces an existing target in one step. QFile::rename refuses one, which also covers
    // a file that appeared while escreve was running.
    if (substitui) {
        if (::rename(nomeTemp.constData(), QFile::encodeName(destino.absoluteFilePath()).constData()) != 0)
            return fail(qt_error_string(errno));
    } else if (!QFile::rename(temporario.fileName(), destino.absoluteFilePath())) {
        return fail(tr_("o arquivo já existe"));
    }
    temporario.setAutoRemove(false);
    return true;
}

namespace {
QString chaveDoArquivo(const QString& path)
{
    const QFileInfo fi(path);
    // The canonical path is empty for a file that does not exist, and then the absolute path
    // serves as the key.
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}
} // namespace

void ArquivoIlegivel::marca(const QString& path) { m_chave = chaveDoArquivo(path); }

bool ArquivoIlegivel::permiteSalvar(const QString& path, QString* error) const
{
    // An empty key means that no file is marked, so every path may be saved.
    if (m_chave.isEmpty() || chaveDoArquivo(path) != m_chave)
        return true;
    if (error)
        *error = tr_("O arquivo não pôde ser lido e não foi sobrescrito") + QStringLiteral(": ")
            + QDir::toNativeSeparators(path);
    return false;
}

bool leArquivoInteiro(const QString& path, QByteArray& data, QString* error)
{
    data.clear();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        data = file.readAll();
        // readAll returns what it got before an error, so the error state is checked and a partial
        // content is dropped.
        if (file.error() == QFileDevice::NoError)
            return true;
        data.clear();
    }
    if (error)
        *error = tr_("Não foi possível ler o arquivo") + QStringLiteral(" ") + QDir::toNativeSeparators(path)
                 + QStringLiteral(": ") + file.errorString();
    return false;
}

} // namespace koru
