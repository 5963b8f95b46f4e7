#include "platform/Translate.h"

#include <QByteArray>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <libintl.h>

// glibc's counter of loaded catalogues: raising it drops the cache of translations already
// looked up, so that a new LANGUAGE takes effect at once.
extern "C" int _nl_msg_cat_cntr;

namespace koru {

namespace {

constexpr const char* kDomain = "koru";

QMutex g_mutex;
QString g_language = QStringLiteral("pt");
bool g_translating = false;  // a catalogue language other than the source language is active
bool g_savedLanguageEnv = false;
QByteArray g_originalLanguageEnv;
bool g_hadLanguageEnv = false;

// gettext ignores LANGUAGE while the messages locale is "C"; any UTF-8 locale will do, as the
// domain's output is UTF-8 whatever the locale.
void ensureMessagesLocale()
{
    const char* cur = std::setlocale(LC_MESSAGES, nullptr);
    if (cur && std::strcmp(cur, "C") != 0 && std::strcmp(cur, "POSIX") != 0)
        return;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "pt_BR.UTF-8"})
        if (std::setlocale(LC_MESSAGES, name))
            return;
}

void forgetCachedTranslations() { ++_nl_msg_cat_cntr; }

} // namespace

QString tr_(const char* source)
{
    if (!source || !*source)
        return QString();
    QMutexLocker lock(&g_mutex);  // no lookup while the language changes
    if (!g_translating)
        return QString::fromUtf8(source);
    return QString::fromUtf8(dgettext(kDomain, source));
}

void setLanguage(const QString& code)
{
    QMutexLocker lock(&g_mutex);
    const QString lang = code.trimmed().toLower();
    if (lang.isEmpty())
        return;
    g_language = lang;
    g_translating = lang != QLatin1String("pt");
    ensureMessagesLocale();
    bind_textdomain_codeset(kDomain, "UTF-8");
    // LANGUAGE takes precedence over the locale for message lookups. The source language
    // gives the environment back as the program found it.
    if (!g_savedLanguageEnv) {
        g_savedLanguageEnv = true;
        g_hadLanguageEnv = qEnvironmentVariableIsSet("LANGUAGE");
        g_originalLanguageEnv = qgetenv("LANGUAGE");
    }
    if (g_translating)
        ::setenv("LANGUAGE", lang.toLatin1().constData(), 1);
    else if (g_hadLanguageEnv)
        ::setenv("LANGUAGE", g_originalLanguageEnv.constData(), 1);
    else
        ::unsetenv("LANGUAGE");
    forgetCachedTranslations();
}

QString language()
{
    QMutexLocker lock(&g_mutex);
    return g_language;
}

void setCatalogueFolder(const QString& folder)
{
    QMutexLocker lock(&g_mutex);
    bindtextdomain(kDomain, QFile::encodeName(folder).constData());
    bind_textdomain_codeset(kDomain, "UTF-8");
    forgetCachedTranslations();
}

} // namespace koru
