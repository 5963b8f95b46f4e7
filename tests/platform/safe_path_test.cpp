#include "platform/SafePath.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace koru;

namespace {

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write("x");
}

// <tmp>/Dados/Linha1/Bomba, <tmp>/Dados2, <tmp>/Fora/segredo.txt, and links inside Dados that
// lead to Fora: an existing one (fuga) and a dangling one (fuga2 -> Fora/novo).
struct Tree {
    QTemporaryDir tmp;
    QString root, base;
    Tree()
    {
        root = tmp.path();
        base = root + QStringLiteral("/Dados");
        QDir().mkpath(base + QStringLiteral("/Linha1/Bomba"));
        QDir().mkpath(root + QStringLiteral("/Dados2"));
        QDir().mkpath(root + QStringLiteral("/Fora"));
        touch(root + QStringLiteral("/Fora/segredo.txt"));
        QFile::link(root + QStringLiteral("/Fora"), base + QStringLiteral("/fuga"));
        QFile::link(root + QStringLiteral("/Fora/novo"), base + QStringLiteral("/fuga2"));
    }
};

} // namespace

TEST(SafePath, NamesFromOutsideTable)
{
    struct Case { QString name; bool safe; };
    const Case cases[] = {
        {QStringLiteral("Bomba 1"), true},
        {QStringLiteral("V 1kHz 8k"), true},
        {QStringLiteral("Motor-2_ação"), true},
        {QStringLiteral("..a"), true},
        {QStringLiteral("a.b.CFG9"), true},
        {QString(), false},
        {QStringLiteral("   "), false},
        {QStringLiteral("."), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("..."), false},
        {QStringLiteral(". ."), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("../x"), false},
        {QStringLiteral("..\\x"), false},
        {QStringLiteral("/etc"), false},
        {QStringLiteral("C:"), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("nl\n"), false},
        {QString(QChar(0x7F)), false},
        {QStringLiteral("a") + QChar(0x85), false},
        {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false},
        {QStringLiteral("a|b"), false},
        {QStringLiteral("a<b>"), false},
        {QStringLiteral("\"a\""), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nomeSeguro(c.name), c.safe) << c.name.toStdString();
}

// A name holds at most 255 bytes of the file system's encoding (UTF-8): both checks refuse a
// longer one, counted in bytes, not characters, and the reason names the count.
TEST(SafePath, NamesLongerThanTheFileSystemHoldsTable)
{
    struct Case { QString name; bool fits; };
    const QString a255(255, QLatin1Char('A')), c127(127, QChar(0xE7));  // "ç": 2 bytes
    const Case cases[] = {
        {a255, true},
        {a255 + QLatin1Char('A'), false},
        {QString(300, QLatin1Char('A')), false},
        {c127 + QLatin1Char('A'), true},              // 255 bytes
        {c127 + QChar(0xE7), false},                  // 256 bytes in 128 characters
        {QString(85, QChar(0x20AC)), true},           // "€": 3 bytes, 255
        {QString(86, QChar(0x20AC)), false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = c.name.toUtf8();
        EXPECT_EQ(nomeSeguro(c.name), c.fits) << bytes.size();
        EXPECT_EQ(nomePastaSeguro(c.name), c.fits) << bytes.size();
        const QString motivo = motivoNomeLongo(c.name);
        EXPECT_EQ(motivo.isEmpty(), c.fits) << bytes.size();
        if (!c.fits) {
            EXPECT_TRUE(motivo.contains(QString::number(bytes.size()))) << motivo.toStdString();
            EXPECT_TRUE(motivo.contains(QStringLiteral("255"))) << motivo.toStdString();
        }
    }
    // The limit is the system's own: a 255-byte name is made, a 256-byte one is not.
    QTemporaryDir tmp;
    EXPECT_TRUE(QDir(tmp.path()).mkdir(c127 + QLatin1Char('A')));
    EXPECT_FALSE(QDir(tmp.path()).mkdir(c127 + QChar(0xE7)));
}

TEST(SafePath, ContainmentByComponentTable)
{
    Tree t;
    const QString& r = t.root;
    struct Case { QString path; bool allowEqual; bool inside; };
    const Case cases[] = {
        {r + QStringLiteral("/Dados/Linha1"), false, true},
        {r + QStringLiteral("/Dados/Linha1/Bomba/x.CFG9"), false, true},
        {r + QStringLiteral("/Dados/novo/sub/x.KORU8"), false, true},      // not there yet
        {r + QStringLiteral("/Dados"), false, false},
        {r + QStringLiteral("/Dados/"), true, true},
        {r + QStringLiteral("/Dados/."), true, true},
        {r + QStringLiteral("/Dados2"), false, false},                     // sibling with the same prefix
        {r + QStringLiteral("/Dados2/x"), false, false},
        {r + QStringLiteral("/Dados/../Dados2/x"), false, false},
        {r + QStringLiteral("/Dados/Linha1/../../Fora"), false, false},
        {r + QStringLiteral("/Dados/./Linha1/../Linha1"), false, true},
        {r + QStringLiteral("\\Dados\\Linha1"), false, true},
        {r + QStringLiteral("/Dados/fuga/segredo.txt"), false, false},      // through a link
        {r + QStringLiteral("/Dados/fuga2/x"), false, false},               // through a dangling link
        {r + QStringLiteral("/Dados/fuga/../Linha1"), false, false},  // ".." after a link leaves
        {r, true, false},
        {QString(), true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dentroDe(t.base, c.path, c.allowEqual), c.inside) << c.path.toStdString();

    // A base given with a trailing delimiter or backslashes is the same folder.
    EXPECT_TRUE(dentroDe(t.base + QStringLiteral("/"), r + QStringLiteral("/Dados/Linha1")));
    EXPECT_FALSE(dentroDe(t.base + QStringLiteral("/"), r + QStringLiteral("/Dados2")));
    // An empty base is no folder at all (never "/").
    EXPECT_FALSE(dentroDe(QString(), r + QStringLiteral("/Dados/Linha1")));
    EXPECT_FALSE(dentroDe(QStringLiteral(" "), QStringLiteral("/tmp")));
}

TEST(SafePath, RelativeDocumentPathsTable)
{
    Tree t;
    struct Case { QString relative; QString expected; };  // expected relative to base, or "-" for refused
    const Case cases[] = {
        {QStringLiteral("Linha1\\Bomba\\Bomba.CFG9"), QStringLiteral("Linha1/Bomba/Bomba.CFG9")},
        {QStringLiteral("Linha1/Bomba"), QStringLiteral("Linha1/Bomba")},
        {QStringLiteral("Linha1\\..\\Outra"), QStringLiteral("Outra")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("..\\Dados2\\x.CFG9"), QStringLiteral("-")},
        {QStringLiteral("Linha1\\..\\..\\Fora"), QStringLiteral("-")},
        {QStringLiteral("/etc/passwd"), QStringLiteral("-")},
        {QStringLiteral("\\Windows"), QStringLiteral("-")},
        {QStringLiteral("C:\\Dados\\x"), QStringLiteral("-")},
        {QStringLiteral("fuga\\segredo.txt"), QStringLiteral("-")},
        {QStringLiteral("Linha1\\a\nb"), QStringLiteral("-")},
    };
    for (const Case& c : cases) {
        const QString got = resolveDentroDe(t.base, c.relative);
        if (c.expected == QLatin1String("-"))
            EXPECT_TRUE(got.isEmpty()) << c.relative.toStdString() << " -> " << got.toStdString();
        else
            EXPECT_EQ(got, QDir::cleanPath(t.base + QLatin1Char('/') + c.expected)) << c.relative.toStdString();
    }
    EXPECT_TRUE(resolveDentroDe(QString(), QStringLiteral("Linha1")).isEmpty());
}

// Paths stored in documents: relative to the base folder by component, with '\' separators.
TEST(SafePath, PathsRelativeToTheBaseTable)
{
    Tree t;
    const QString& r = t.root;
    struct Case { QString path; bool outsideAllowed; QString expected; };
    const Case cases[] = {
        {r + QStringLiteral("/Dados/Linha1/Bomba/Bomba.CFG9"), false, QStringLiteral("Linha1\\Bomba\\Bomba.CFG9")},
        {r + QStringLiteral("\\Dados\\Linha1\\x.CFG9"), false, QStringLiteral("Linha1\\x.CFG9")},
        // The base's text is removed once, at the start: a folder inside named like it stays.
        {r + QStringLiteral("/Dados/Linha1") + r + QStringLiteral("/Dados/x.CFG9"), false,
         QStringLiteral("Linha1") + QString(r).replace(QLatin1Char('/'), QLatin1Char('\\')) + QStringLiteral("\\Dados\\x.CFG9")},
        {r + QStringLiteral("/Dados2/x.CFG9"), false, QString()},
        {r + QStringLiteral("/Dados/../Dados2/x.CFG9"), false, QString()},
        {r + QStringLiteral("/Dados/fuga/segredo.txt"), false, QString()},
        {r + QStringLiteral("/Dados"), true, QString()},
        {r + QStringLiteral("/Dados2/x.CFG9"), true, QStringLiteral("..\\Dados2\\x.CFG9")},
        {r + QStringLiteral("/Dados/fuga/segredo.txt"), true, QStringLiteral("..\\Fora\\segredo.txt")},
        {r + QStringLiteral("/Dados/Linha1/x.CFG9"), true, QStringLiteral("Linha1\\x.CFG9")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caminhoRelativo(t.base + QStringLiteral("/"), c.path, c.outsideAllowed), c.expected) << c.path.toStdString();
    EXPECT_TRUE(caminhoRelativo(QString(), r + QStringLiteral("/Dados/x")).isEmpty());

    EXPECT_TRUE(mesmoCaminho(r + QStringLiteral("/Dados/Linha1/../Linha1/x.CFG9"), r + QStringLiteral("\\Dados\\Linha1\\x.CFG9")));
    EXPECT_TRUE(mesmoCaminho(r + QStringLiteral("/Dados/fuga/segredo.txt"), r + QStringLiteral("/Fora/segredo.txt")));
    EXPECT_FALSE(mesmoCaminho(r + QStringLiteral("/Dados/Linha1/x.CFG9"), r + QStringLiteral("/Dados/Linha1/X.CFG9")));
    EXPECT_FALSE(mesmoCaminho(QString(), QString()));
}

// Walks list a link as an entry and never enter it; removing a tree removes the link only.
TEST(SafePath, FolderWalksDoNotFollowLinks)
{
    Tree t;
    touch(t.base + QStringLiteral("/Linha1/Bomba/b.KORU8"));
    touch(t.base + QStringLiteral("/Linha1/a.CFG9"));
    const QStringList walk = percorreArvore(t.base);
    const QString& b = t.base;
    EXPECT_EQ(walk, (QStringList{b + QStringLiteral("/Linha1"), b + QStringLiteral("/Linha1/Bomba"),
                                 b + QStringLiteral("/Linha1/Bomba/b.KORU8"), b + QStringLiteral("/Linha1/a.CFG9"),
                                 b + QStringLiteral("/fuga"), b + QStringLiteral("/fuga2")}));

    // A link is no folder to walk, nor to empty, with or without a trailing separator.
    for (const char* name : {"/fuga", "/fuga/", "/fuga//", "/fuga/."})
        EXPECT_TRUE(percorreArvore(b + QLatin1String(name)).isEmpty()) << name;
    QFile::link(t.root + QStringLiteral("/Fora"), b + QStringLiteral("/fuga3"));
    QString linkError;
    EXPECT_TRUE(removeArvore(b + QStringLiteral("/fuga3/"), &linkError)) << linkError.toStdString();
    EXPECT_FALSE(QFileInfo(b + QStringLiteral("/fuga3")).isSymLink());
    EXPECT_TRUE(QFile::exists(t.root + QStringLiteral("/Fora/segredo.txt")));
    // A real folder still walks and goes with a trailing separator.
    EXPECT_EQ(percorreArvore(b + QStringLiteral("/Linha1/Bomba/")),
              QStringList{b + QStringLiteral("/Linha1/Bomba/b.KORU8")});

    QString error;
    ASSERT_TRUE(removeArvore(b, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(b));
    EXPECT_TRUE(QFile::exists(t.root + QStringLiteral("/Fora/segredo.txt")));
    EXPECT_TRUE(removeArvore(b, &error));  // already gone
}
