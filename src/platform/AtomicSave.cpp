#include "platform/AtomicSave.h"

#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace koru {

bool salvaAtomico(const QString& path, const QByteArray& data, QString* error)
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = tr_("Não foi possível salvar o arquivo") + QStringLiteral(" ")
                + QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
        return false;
    };
    if (path.isEmpty())
        return fail(tr_("nome de arquivo vazio"));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(data) != data.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    if (error)
        error->clear();
    return true;
}

namespace {
QString chaveDoArquivo(const QString& path)
{
    const QFileInfo fi(path);
    const QString canon = fi.canonicalFilePath();
    return canon.isEmpty() ? fi.absoluteFilePath() : canon;
}
} // namespace

void ArquivoIlegivel::marca(const QString& path) { m_chave = chaveDoArquivo(path); }

bool ArquivoIlegivel::permiteSalvar(const QString& path, QString* error) const
{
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
