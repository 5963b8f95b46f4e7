#include "core/FastCopy.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace koru;

namespace {

QByteArray conteudo(qint64 n, int seed = 1)
{
    QByteArray b(n, Qt::Uninitialized);
    quint32 x = quint32(seed) * 2654435761u;
    for (qint64 i = 0; i < n; ++i) {
        x = x * 1664525u + 1013904223u;
        b[i] = char(x >> 24);
    }
    return b;
}

void escreve(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

QByteArray le(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// No temporary copies left behind in the folder.
int sobras(const QString& pasta)
{
    return int(QDir(pasta).entryList({QStringLiteral(".koru-copia-*")}, QDir::Files | QDir::Hidden).size());
}

class FastCopy : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString p(const char* name) const { return tmp.filePath(QString::fromUtf8(name)); }
};

} // namespace

TEST_F(FastCopy, CopiesFilesOfEverySizeAroundTheBlock)
{
    for (const qint64 n : {qint64(1), qint64(1000), BlocoCopia - 1, BlocoCopia, BlocoCopia + 1, qint64(1) << 20,
                           3 * BlocoCopia + 17}) {
        const QByteArray data = conteudo(n, int(n));
        escreve(p("src.bin"), data);
        EXPECT_TRUE(FastCopyFile(p("src.bin"), p("dst.bin"))) << n;
        EXPECT_EQ(le(p("dst.bin")), data) << n;
    }
    EXPECT_EQ(sobras(tmp.path()), 0);
}

TEST_F(FastCopy, OneMebibyteTakesTwoBlocks)
{
    escreve(p("a"), conteudo(1 << 20));
    std::vector<qint64> steps;
    EXPECT_TRUE(FastCopyFile(p("a"), p("b"), ModoCopia::Criar, [&](const QString& o, qint64 c, qint64 t) {
        EXPECT_EQ(o, p("a"));
        EXPECT_EQ(t, 1 << 20);
        steps.push_back(c);
        return true;
    }));
    EXPECT_EQ(steps, (std::vector<qint64>{BlocoCopia, 2 * BlocoCopia}));
}

TEST_F(FastCopy, EmptySourceIsACompleteCopy)
{
    escreve(p("empty"), QByteArray());
    escreve(p("old"), "previous contents");
    EXPECT_TRUE(FastCopyFile(p("empty"), p("new")));
    EXPECT_TRUE(QFileInfo::exists(p("new")));
    EXPECT_EQ(QFileInfo(p("new")).size(), 0);
    EXPECT_TRUE(FastCopyFile(p("empty"), p("old")));
    EXPECT_EQ(le(p("old")), QByteArray());
    // Appending nothing is a success too and changes nothing.
    escreve(p("log"), "abc");
    EXPECT_TRUE(FastCopyFile(p("empty"), p("log"), ModoCopia::Anexar));
    EXPECT_EQ(le(p("log")), QByteArray("abc"));
}

TEST_F(FastCopy, ReplacesAnExistingDestinationAndKeepsItsPermissions)
{
    escreve(p("src"), "new");
    escreve(p("dst"), "a much longer previous content");
    ASSERT_EQ(::chmod(QFile::encodeName(p("dst")).constData(), 0640), 0);
    EXPECT_TRUE(FastCopyFile(p("src"), p("dst")));
    EXPECT_EQ(le(p("dst")), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(p("dst")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(FastCopy, AppendsOrCreates)
{
    escreve(p("part"), "world");
    escreve(p("log"), "hello ");
    EXPECT_TRUE(FastCopyFile(p("part"), p("log"), ModoCopia::Anexar));
    EXPECT_EQ(le(p("log")), QByteArray("hello world"));
    EXPECT_TRUE(FastCopyFile(p("part"), p("fresh"), ModoCopia::Anexar));
    EXPECT_EQ(le(p("fresh")), QByteArray("world"));
}

TEST_F(FastCopy, FailuresLeaveTheDestinationAsItWas)
{
    escreve(p("dst"), "keep me");
    escreve(p("src"), "data");

    // A missing source.
    EXPECT_FALSE(FastCopyFile(p("missing"), p("dst")));
    EXPECT_FALSE(FastCopyFile(p("missing"), p("dst"), ModoCopia::Anexar));
    EXPECT_FALSE(FastCopyFile(p("missing"), p("nothing")));
    EXPECT_EQ(le(p("dst")), QByteArray("keep me"));
    EXPECT_FALSE(QFileInfo::exists(p("nothing")));

    // A folder as source.
    QDir(tmp.path()).mkdir(QStringLiteral("folder"));
    EXPECT_FALSE(FastCopyFile(p("folder"), p("dst")));
    EXPECT_EQ(le(p("dst")), QByteArray("keep me"));

    // A destination folder that does not exist.
    EXPECT_FALSE(FastCopyFile(p("src"), p("no/such/folder/dst")));
    EXPECT_FALSE(FastCopyFile(p("src"), p("no/such/folder/dst"), ModoCopia::Anexar));
    EXPECT_FALSE(QFileInfo::exists(p("no")));

    // A folder as destination.
    EXPECT_FALSE(FastCopyFile(p("src"), p("folder")));
    EXPECT_TRUE(QFileInfo(p("folder")).isDir());

    // Onto itself, directly or through a link: the file is not destroyed.
    EXPECT_FALSE(FastCopyFile(p("src"), p("src")));
    EXPECT_FALSE(FastCopyFile(p("src"), p("./src"), ModoCopia::Anexar));
    ASSERT_TRUE(QFile::link(p("src"), p("link")));
    EXPECT_FALSE(FastCopyFile(p("src"), p("link")));
    EXPECT_EQ(le(p("src")), QByteArray("data"));

    // Empty names.
    EXPECT_FALSE(FastCopyFile(QString(), p("dst")));
    EXPECT_FALSE(FastCopyFile(p("src"), QString()));
    EXPECT_EQ(sobras(tmp.path()), 0);
}

TEST_F(FastCopy, StoppedCopiesLeaveNoTrace)
{
    const QByteArray data = conteudo(3 * BlocoCopia);
    escreve(p("src"), data);
    escreve(p("dst"), "old");
    escreve(p("log"), "head");
    auto stopAfterFirst = [](const QString&, qint64 c, qint64) { return c < BlocoCopia; };
    EXPECT_FALSE(FastCopyFile(p("src"), p("dst"), ModoCopia::Criar, stopAfterFirst));
    EXPECT_EQ(le(p("dst")), QByteArray("old"));
    EXPECT_FALSE(FastCopyFile(p("src"), p("new"), ModoCopia::Criar, stopAfterFirst));
    EXPECT_FALSE(QFileInfo::exists(p("new")));
    EXPECT_FALSE(FastCopyFile(p("src"), p("log"), ModoCopia::Anexar, stopAfterFirst));
    EXPECT_EQ(le(p("log")), QByteArray("head"));
    EXPECT_EQ(sobras(tmp.path()), 0);
}

TEST_F(FastCopy, WritesThroughALinkedDestination)
{
    escreve(p("src"), "fresh");
    escreve(p("target"), "stale");
    ASSERT_TRUE(QFile::link(p("target"), p("alias")));
    EXPECT_TRUE(FastCopyFile(p("src"), p("alias")));
    EXPECT_TRUE(QFileInfo(p("alias")).isSymLink());
    EXPECT_EQ(le(p("target")), QByteArray("fresh"));

    // through a chain of links: every link stays a link, the file at its end gets the data
    escreve(p("src2"), "newer");
    ASSERT_TRUE(QFile::link(p("alias"), p("alias2")));
    EXPECT_TRUE(FastCopyFile(p("src2"), p("alias2")));
    EXPECT_TRUE(QFileInfo(p("alias2")).isSymLink());
    EXPECT_TRUE(QFileInfo(p("alias")).isSymLink());
    EXPECT_EQ(le(p("target")), QByteArray("newer"));
}

TEST_F(FastCopy, UnreadableSourceFails)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the super-user";
    escreve(p("secret"), "x");
    ASSERT_EQ(::chmod(QFile::encodeName(p("secret")).constData(), 0), 0);
    EXPECT_FALSE(FastCopyFile(p("secret"), p("copy")));
    EXPECT_FALSE(QFileInfo::exists(p("copy")));
}
