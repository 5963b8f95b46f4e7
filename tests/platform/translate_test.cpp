#include "platform/Translate.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace koru;

namespace {

// Compiles po text into <folder>/<lang>/LC_MESSAGES/koru.mo.
bool compileCatalogue(const QString& folder, const QString& lang, const QByteArray& po)
{
    const QString msgfmt = QStandardPaths::findExecutable(QStringLiteral("msgfmt"));
    if (msgfmt.isEmpty())
        return false;
    const QString dir = folder + QLatin1Char('/') + lang + QStringLiteral("/LC_MESSAGES");
    QDir().mkpath(dir);
    const QString poPath = folder + QLatin1Char('/') + lang + QStringLiteral(".po");
    QFile f(poPath);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(po);
    f.close();
    QProcess proc;  // its warnings about missing header fields are of no interest here
    proc.start(msgfmt, {QStringLiteral("--check"), QStringLiteral("-o"), dir + QStringLiteral("/koru.mo"), poPath});
    return proc.waitForFinished(30000) && proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
}

QByteArray po(const char* lang, const char* hello, const char* warning)
{
    return QByteArray("msgid \"\"\nmsgstr \"\"\n\"Language: ") + lang
        + "\\n\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
          "msgid \"Olá\"\nmsgstr \"" + hello + "\"\n\n"
          "msgid \"Atenção: já existe\"\nmsgstr \"" + warning + "\"\n";
}

struct LanguageGuard {
    ~LanguageGuard() { setLanguage(QStringLiteral("pt")); }
};

} // namespace

// The language switches back and forth at run time, each lookup giving the catalogue chosen at
// that moment; texts without a translation stay Portuguese.
TEST(Translate, SwitchesCataloguesAtRunTime)
{
    QTemporaryDir dir;
    if (!compileCatalogue(dir.path(), QStringLiteral("en"), po("en", "Hello", "Warning: already there"))
        || !compileCatalogue(dir.path(), QStringLiteral("es"), po("es", "Hola", "Atención: ya existe")))
        GTEST_SKIP() << "msgfmt not available";
    LanguageGuard guard;
    setCatalogueFolder(dir.path());

    struct Step { const char* lang; QString hello, warning; };
    const Step steps[] = {
        {"pt", QStringLiteral("Olá"), QStringLiteral("Atenção: já existe")},
        {"en", QStringLiteral("Hello"), QStringLiteral("Warning: already there")},
        {"es", QStringLiteral("Hola"), QStringLiteral("Atención: ya existe")},
        {"pt", QStringLiteral("Olá"), QStringLiteral("Atenção: já existe")},
        {"EN", QStringLiteral("Hello"), QStringLiteral("Warning: already there")},
        {"es", QStringLiteral("Hola"), QStringLiteral("Atención: ya existe")},
        {"fr", QStringLiteral("Olá"), QStringLiteral("Atenção: já existe")},  // no catalogue
    };
    for (const Step& s : steps) {
        setLanguage(QString::fromLatin1(s.lang));
        EXPECT_EQ(language(), QString::fromLatin1(s.lang).toLower());
        EXPECT_EQ(tr_("Olá"), s.hello) << s.lang;
        EXPECT_EQ(tr_(QStringLiteral("Atenção: já existe")), s.warning) << s.lang;
        EXPECT_EQ(tr_("Texto sem tradução"), QStringLiteral("Texto sem tradução")) << s.lang;
        EXPECT_EQ(tr_(""), QString());
    }
}

// The catalogues that the build compiles from the program's .po files give their texts.
TEST(Translate, ProgramCataloguesAnswer)
{
    const QString folder = QStringLiteral(KORU_LOCALE_DIR);
    for (const char* lang : {"en", "es"})
        ASSERT_TRUE(QFile::exists(folder + QLatin1Char('/') + QLatin1String(lang) + QStringLiteral("/LC_MESSAGES/koru.mo")))
            << lang;
    LanguageGuard guard;
    setCatalogueFolder(folder);
    setLanguage(QStringLiteral("en"));
    EXPECT_EQ(tr_("ATENÇÃO"), QStringLiteral("WARNING"));
    EXPECT_EQ(tr_("Confirmação"), QStringLiteral("Confirmation"));
    setLanguage(QStringLiteral("es"));
    EXPECT_NE(tr_("Confirmação"), QStringLiteral("Confirmação"));
    setLanguage(QStringLiteral("pt"));
    EXPECT_EQ(tr_("ATENÇÃO"), QStringLiteral("ATENÇÃO"));
}
