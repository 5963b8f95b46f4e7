#include "platform/AtomicSave.h"
#include "support/ArquivosPequenos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <system_error>

using koru::salvaAtomico;

namespace {
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(AtomicSave, CreatesAndReplacesLeavingNoTemporaryFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bomba.CFG9"));
    QString error = QStringLiteral("x");
    ASSERT_TRUE(salvaAtomico(path, "um", &error));
    EXPECT_TRUE(error.isEmpty());
    ASSERT_TRUE(salvaAtomico(path, "dois"));
    ASSERT_TRUE(salvaAtomico(path, QByteArray()));  // an empty file is a valid content
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(readAll(path), QByteArray());
    ASSERT_TRUE(salvaAtomico(path, "tres"));
    EXPECT_EQ(readAll(path), QByteArray("tres"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Bomba.CFG9")});
}

// Every failure is reported with a message and leaves what was there.
TEST(AtomicSave, FailuresAreReportedAndKeepThePreviousFile)
{
    QTemporaryDir dir;
    const QString longName = dir.filePath(QString(250, QLatin1Char('c')) + QStringLiteral(".CFG9"));
    {
        QFile f(longName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo");
    }
    QDir().mkpath(dir.filePath(QStringLiteral("pasta")));
    struct Case { const char* what; QString path; };
    const Case cases[] = {
        {"no temporary file possible", longName},
        {"missing folder", dir.filePath(QStringLiteral("nao/existe.CFG9"))},
        {"a folder in the way", dir.filePath(QStringLiteral("pasta"))},
        {"empty name", QString()},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(salvaAtomico(c.path, "novo", &error)) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
    }
    EXPECT_EQ(readAll(longName), QByteArray("antigo"));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("pasta"))).isDir());

    // A disk that fills up during the write: the save fails and the old file stays whole.
    const QString cheio = dir.filePath(QStringLiteral("Cheio.HST9"));
    ASSERT_TRUE(salvaAtomico(cheio, "antigo"));
    {
        const koru::teste::ArquivosPequenos pequenos;
        ASSERT_TRUE(pequenos.ativo());
        EXPECT_FALSE(salvaAtomico(cheio, QByteArray(4000, 'x')));
    }
    EXPECT_EQ(readAll(cheio), QByteArray("antigo"));
}

// Folders made for a save: every missing one is made, an existing one is fine, and a failure
// says which folder and the system's reason.
TEST(AtomicSave, FoldersAreMadeOrTheSystemsReasonIsGiven)
{
    QTemporaryDir dir;
    QString error = QStringLiteral("x");
    ASSERT_TRUE(koru::criaPastas(dir.filePath(QStringLiteral("a/b/c")), &error));
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("a/b/c"))).isDir());
    EXPECT_TRUE(koru::criaPastas(dir.filePath(QStringLiteral("a/b")), &error));
    ASSERT_TRUE(salvaAtomico(dir.filePath(QStringLiteral("arquivo")), "x"));
    struct Case { const char* what; QString folder; int errnum; };
    const Case cases[] = {
        {"a name over 255 bytes", dir.filePath(QString(300, QLatin1Char('A')) + QStringLiteral("/x")), ENAMETOOLONG},
        {"a file in the way", dir.filePath(QStringLiteral("arquivo/x")), ENOTDIR},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(koru::criaPastas(c.folder, &error)) << c.what;
        EXPECT_TRUE(error.contains(QString::fromLocal8Bit(std::generic_category().message(c.errnum)))) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.folder).left(40))) << error.toStdString();
    }
    EXPECT_FALSE(koru::criaPastas(QString(), &error));
    EXPECT_FALSE(error.isEmpty());
}

// A private file is never readable by others: not when new, not when it replaces a file that
// others could read, and a failed first save leaves no empty file behind.
TEST(AtomicSave, PrivateFilesHaveOwnerOnlyMode)
{
    QTemporaryDir dir;
    const QString novo = dir.filePath(QStringLiteral("novo"));
    ASSERT_TRUE(koru::salvaAtomicoPrivado(novo, "um"));
    EXPECT_EQ(QFile::permissions(novo) & 0x0077, QFileDevice::Permissions());  // no group or other bits
    EXPECT_TRUE(QFile::permissions(novo) & QFileDevice::ReadOwner);

    const QString aberto = dir.filePath(QStringLiteral("aberto"));
    ASSERT_TRUE(salvaAtomico(aberto, "velho"));
    QFile::setPermissions(aberto, QFileDevice::Permissions(0x6644));
    ASSERT_TRUE(koru::salvaAtomicoPrivado(aberto, "novo"));
    EXPECT_EQ(readAll(aberto), QByteArray("novo"));
    EXPECT_EQ(QFile::permissions(aberto) & 0x0077, QFileDevice::Permissions());

    const QString semPasta = dir.filePath(QStringLiteral("nao/existe"));
    QString error;
    EXPECT_FALSE(koru::salvaAtomicoPrivado(semPasta, "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(semPasta));

    // A symbolic link in the target's place is neither written through nor narrowed.
    const QString alheio = dir.filePath(QStringLiteral("alheio"));
    ASSERT_TRUE(salvaAtomico(alheio, "do usuario"));
    QFile::setPermissions(alheio, QFileDevice::Permissions(0x6644));
    const QString link = dir.filePath(QStringLiteral("Senhas.txt"));
    ASSERT_TRUE(QFile::link(alheio, link));
    error.clear();
    EXPECT_FALSE(koru::salvaAtomicoPrivado(link, "segredo", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("link"))) << error.toStdString();
    EXPECT_EQ(readAll(alheio), QByteArray("do usuario"));
    EXPECT_EQ(QFile::permissions(alheio), QFileDevice::Permissions(0x6644));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}
