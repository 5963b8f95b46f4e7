#include "FastCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace koru {

namespace {

// Opens a file by its full path (relative names are taken from the working folder).
int abreArquivo(const QString& nome, int flags, mode_t mode = 0666)
{
    const QByteArray path = QFile::encodeName(QFileInfo(nome).absoluteFilePath());
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool escreveTudo(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        const ssize_t w = ::write(fd, data, size_t(size));
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (w == 0)
            return false;
        data += w;
        size -= w;
    }
    return true;
}

struct Descritor {
    int fd = -1;
    ~Descritor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    bool fecha()
    {
        const int f = fd;
        fd = -1;
        return f < 0 || ::close(f) == 0;
    }
};

} // namespace

bool FastCopyFile(const QString& Origem, const QString& Destino, ModoCopia Modo, const ProgressoCopia& progresso)
{
    if (Origem.isEmpty() || Destino.isEmpty())
        return false;

    Descritor src;
    src.fd = abreArquivo(Origem, O_RDONLY);
    if (src.fd < 0)
        return false;
    struct stat ss {};
    if (::fstat(src.fd, &ss) != 0 || !S_ISREG(ss.st_mode))
        return false;
    const qint64 total = qint64(ss.st_size);

    // A destination that is a link is written where the link points, through a chain of links
    // to its end (a link in the middle of the chain stays a link).
    QString alvo = QFileInfo(Destino).absoluteFilePath();
    for (int passo = 0; passo < 40; ++passo) {
        const QFileInfo di(alvo);
        if (!di.isSymLink())
            break;
        const QString t = di.symLinkTarget();
        if (t.isEmpty())
            break;
        alvo = t;
    }
    const QByteArray alvoPath = QFile::encodeName(alvo);
    struct stat ds {};
    const bool existe = ::stat(alvoPath.constData(), &ds) == 0;
    if (existe && ds.st_dev == ss.st_dev && ds.st_ino == ss.st_ino)
        return false; // copying a file onto itself would destroy it
    if (existe && S_ISDIR(ds.st_mode))
        return false;

    Descritor dst;
    QByteArray tempPath;
    off_t tamanhoAnterior = 0;
    if (Modo == ModoCopia::Criar) {
        // A new name beside the destination; the system applies the user's file mask.
        const QString pasta = QFileInfo(alvo).absolutePath();
        for (int tentativa = 0; tentativa < 100 && dst.fd < 0; ++tentativa) {
            tempPath = QFile::encodeName(pasta + QStringLiteral("/.koru-copia-")
                                         + QString::number(QRandomGenerator::global()->generate64(), 36));
            do {
                dst.fd = ::open(tempPath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            } while (dst.fd < 0 && errno == EINTR);
            if (dst.fd < 0 && errno != EEXIST)
                return false;
        }
        if (dst.fd < 0)
            return false;
        if (existe)
            ::fchmod(dst.fd, ds.st_mode & 07777);
    } else {
        dst.fd = abreArquivo(alvo, O_WRONLY | O_CREAT | O_APPEND);
        if (dst.fd < 0)
            return false;
        struct stat as {};
        if (::fstat(dst.fd, &as) != 0)
            return false;
        tamanhoAnterior = as.st_size;
    }

    auto desfaz = [&]() {
        if (Modo == ModoCopia::Criar) {
            dst.fecha();
            ::unlink(tempPath.constData());
        } else {
            if (::ftruncate(dst.fd, tamanhoAnterior) != 0) {
                // nothing more can be done; the failure is reported by the result
            }
            dst.fecha();
        }
        return false;
    };

    std::unique_ptr<char[]> buffer(new char[size_t(BlocoCopia)]);
    qint64 copiado = 0;
    while (copiado < total) {
        const qint64 pedir = qMin(BlocoCopia, total - copiado);
        ssize_t r;
        do {
            r = ::read(src.fd, buffer.get(), size_t(pedir));
        } while (r < 0 && errno == EINTR);
        if (r <= 0)
            return desfaz(); // a read that fails or returns nothing ends the copy
        if (!escreveTudo(dst.fd, buffer.get(), r))
            return desfaz();
        copiado += r;
        if (progresso && !progresso(Origem, copiado, total))
            return desfaz();
    }

    if (Modo == ModoCopia::Criar) {
        if (::fsync(dst.fd) != 0 || !dst.fecha()) {
            ::unlink(tempPath.constData());
            return false;
        }
        if (::rename(tempPath.constData(), alvoPath.constData()) != 0) {
            ::unlink(tempPath.constData());
            return false;
        }
    } else if (!dst.fecha()) {
        return false;
    }
    return copiado == total;
}

} // namespace koru
