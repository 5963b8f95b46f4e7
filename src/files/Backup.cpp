// Measurements first, then trends, as the backup has always done: a trend copied after its
// measurements left describes every one of them in the destination.
#include "files/Backup.h"

#include "core/FastCopy.h"
#include "core/Geral.h"
#include "files/PercursoPastas.h"
#include "frame/DocumentoTendencia.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <fcntl.h>

namespace koru {

namespace {

bool mesmosBytes(const QString& a, const QString& b)
{
    QFile fa(a), fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(BlocoCopia);
        if (x.isEmpty() || x != fb.read(BlocoCopia))
            return false;
    }
    return true;
}

// A rename that never replaces comes first (the target folder exists); an existing target, or
// another disk, takes the slower ways.
bool moveMedida(const QString& origem, const QString& alvo)
{
    if (::renameat2(AT_FDCWD, QFile::encodeName(origem).constData(), AT_FDCWD, QFile::encodeName(alvo).constData(),
                    RENAME_NOREPLACE)
        == 0)
        return true;
    const QFileInfo info(alvo);
    if (info.exists() || info.isSymLink())
        return info.isFile() && !info.isSymLink() && mesmosBytes(origem, alvo) && QFile::remove(origem);
    return MoveSemSubstituir(origem, alvo);
}

bool copiaTendencia(const QString& origem, const QString& alvo)
{
    const QFileInfo info(alvo);
    if (info.isSymLink() || info.isDir())
        return false;
    if (info.exists()) {
        if (mesmosBytes(origem, alvo))
            return true;
        // It may hold rows a clean-up has since emptied in the base.
        if (!QFile::rename(alvo, NomeBackupTendencia(alvo)))
            return false;
    }
    return QDir().mkpath(info.absolutePath()) && FastCopyFile(origem, alvo);
}

} // namespace

TResultadoBackup BackupDiretorios(const QString& base, const QString& destino,
                                  const std::function<void(const QString& pasta)>& pasta)
{
    TResultadoBackup r;
    if (base.trimmed().isEmpty() || !QFileInfo(base).isDir()) {
        r.Erro = tr_("Defina um Diretório de Dados");
        return r;
    }
    if (destino.trimmed().isEmpty() || dentroDe(base, destino, true)) {
        r.Erro = tr_("A pasta de destino do backup não pode estar dentro da pasta de dados");
        return r;
    }
    const std::vector<TPastaArquivos> pastas = PastasDaArvore(base);
    const QDir alvo(destino);
    for (const char* extensao : {".KORU8", ".HST9"}) {
        const bool medidas = extensao[1] == 'K';
        for (const TPastaArquivos& p : pastas) {
            // Paths relative to the base, taken once per folder.
            const QString relativa = caminhoRelativo(base, p.Pasta);
            if (pasta)
                pasta(relativa.isEmpty() ? QDir::toNativeSeparators(p.Pasta) : relativa);
            const QString pastaAlvo = alvo.filePath(QString(relativa).replace(QLatin1Char('\\'), QLatin1Char('/')));
            bool criada = false;
            for (const QString& arquivo : p.Arquivos) {
                if (!TemExtensao(arquivo, QLatin1String(extensao)))
                    continue;
                const QString nome = arquivo.mid(arquivo.lastIndexOf(QLatin1Char('/')) + 1);
                const QString relativo = relativa.isEmpty() ? nome : relativa + QLatin1Char('\\') + nome;
                criada = criada || QDir().mkpath(pastaAlvo);
                const QString destinoArquivo = pastaAlvo + QLatin1Char('/') + nome;
                if (medidas ? moveMedida(arquivo, destinoArquivo) : copiaTendencia(arquivo, destinoArquivo))
                    ++(medidas ? r.Movidos : r.Copiados);
                else
                    r.Falhas << relativo;
            }
        }
    }
    return r;
}

} // namespace koru
