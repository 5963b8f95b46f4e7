/*
 * Decides whether names and paths may be used, and walks or deletes folder trees. The name checks
 * look only at the characters and the encoded length. The path checks first ask physical() where
 * each path really leads on disk and then compare the results component by component, so their
 * answers depend on the links present at that moment. A MemoriaCaminhos makes physical() remember
 * its results through a pointer kept per thread. The tree functions treat a link as an entry of
 * its own, and removeArvore depends on the order in which percorreArvore lists entries.
 */
#include "platform/SafePath.h"

#include "platform/Translate.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace koru {

namespace {

// Covers the range below space, DEL (0x7F) and the second control block up to 0x9F.
bool isControl(QChar c) { return c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F); }

// One name of the file system holds at most MaxBytesNome bytes, in the bytes the system stores.
bool cabeNoSistema(const QString& name) { return QFile::encodeName(name).size() <= MaxBytesNome; }

// The root already ends in a separator: "/" and "a" give "/a", not "//a".
QString joinPath(const QString& dir, const QString& name)
{
    return dir.endsWith(QLatin1Char('/')) ? dir + name : dir + QLatin1Char('/') + name;
}

// The paths worked out while a MemoriaCaminhos lives.
thread_local QHash<QString, QString>* t_memoria = nullptr;

QString physicalAgora(const QString& path, int depth);

// The absolute path that the system would reach, '/'-separated: walked component by
// component, each existing link replaced by where it leads (a dangling link by where its
// target would be created), so that a link inside the base folder that points elsewhere, or
// a ".." after a link, is seen for what it is. Empty for a loop of links.
QString physical(const QString& path)
{
    if (!t_memoria)
        return physicalAgora(path, 0);
    const auto it = t_memoria->constFind(path);
    if (it != t_memoria->cend())
        return *it;
    // An empty result is stored too. The key is the path as given, so a relative one is remembered
    // for the current folder of that moment.
    const QString p = physicalAgora(path, 0);
    t_memoria->insert(path, p);
    return p;
}

QString physicalAgora(const QString& path, int depth)
{
    // depth grows by one for each link followed inside another, so two links that point at each
    // other end here with an empty result instead of recursing forever.
    if (depth > 32)
        return QString();
    QString p = path;
    // Backslashes count as separators on every platform, since documents store paths with them.
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(p))
        p = QDir::currentPath() + QLatin1Char('/') + p;
    QString cur = QStringLiteral("/");
    bool existing = true;
    for (const QString& part : p.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        // Steps back from the place already resolved: if /base/l links to /out/x, then /base/l/..
        // gives /out and not /base. At the root it stays at the root.
        if (part == QLatin1String("..")) {
            const qsizetype slash = cur.lastIndexOf(QLatin1Char('/'));
            cur = slash <= 0 ? QStringLiteral("/") : cur.left(slash);
            continue;
        }
        QString next = joinPath(cur, part);
        if (existing) {
            const QFileInfo fi(next);
            // Asked before exists(), which follows the link and would report a dangling one as
            // missing.
            if (fi.isSymLink()) {
                next = physicalAgora(fi.symLinkTarget(), depth + 1);
                if (next.isEmpty())
                    return QString();
                existing = QFileInfo::exists(next);
            } else if (!fi.exists()) {
                existing = false;
            }
        }
        cur = next;
    }
    return cur;
}

// A folder named with a trailing separator ("fuga/", "fuga/.") is opened through a link
// instead of as the link itself: the walks take the name without it.
QString semBarraFinal(QString path)
{
    // Loops because the endings can be stacked: "fuga/./" becomes "fuga/." and then "fuga". The
    // size tests keep "/" from turning into an empty path.
    for (;;) {
        if (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        else if (path.size() > 2 && path.endsWith(QLatin1String("/.")))
            path.chop(2);
        else
            return path;
    }
}

// The root gives an empty list, so as a base it holds every path below it.
QStringList components(const QString& clean)
{
    return clean.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

} // namespace

MemoriaCaminhos::MemoriaCaminhos()
{
    // Only the first one on the thread installs its table; a nested one leaves its own unused.
    if (!t_memoria)
        t_memoria = &m_caminhos;
}

MemoriaCaminhos::~MemoriaCaminhos()
{
    // Only the owner of the installed table clears the pointer. A nested one must leave the outer
    // table in use, and the owner must not leave a pointer to a destroyed table.
    if (t_memoria == &m_caminhos)
        t_memoria = nullptr;
}

QString motivoNomeLongo(const QString& name)
{
    // Counted in bytes, not characters: 128 letters "ç" take 256 bytes in UTF-8 and do not fit.
    const qsizetype bytes = QFile::encodeName(name).size();
    if (bytes <= MaxBytesNome)
        return {};
    return tr_("Nome longo demais: %1 bytes, e o sistema de arquivos aceita até %2 bytes num nome de pasta ou arquivo")
        .arg(bytes)
        .arg(MaxBytesNome);
}

// Differs from nomePastaSeguro in both directions: "a..b" passes here and is refused there, while
// "M1: Vert" is refused here for its colon and passes there.
bool nomeSeguro(const QString& name)
{
    if (name.trimmed().isEmpty() || !cabeNoSistema(name))
        return false;
    bool onlyDotsAndBlanks = true;
    for (QChar c : name) {
        if (isControl(c))
            return false;
        switch (c.unicode()) {
        case '/': case '\\': case '<': case '>': case ':': case '"': case '|': case '?': case '*':
            return false;
        default:
            break;
        }
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            onlyDotsAndBlanks = false;
    }
    return !onlyDotsAndBlanks;  // ".", "..", "...", ". ." name no entry of their own
}

bool nomePastaSeguro(const QString& name)
{
    if (name.trimmed().isEmpty() || name.contains(QLatin1String("..")) || name == QLatin1String(".")
        || !cabeNoSistema(name))
        return false;
    for (QChar c : name)
        if (isControl(c) || c == QLatin1Char('/') || c == QLatin1Char('\\'))
            return false;
    return true;
}

bool dentroDe(const QString& base, const QString& path, bool allowEqual)
{
    if (base.trimmed().isEmpty() || path.trimmed().isEmpty())
        return false;
    const QString pb = physical(base);
    const QString pp = physical(path);
    // An empty result means a loop of links. Without this test an empty base would have no
    // components and would seem to contain any path.
    if (pb.isEmpty() || pp.isEmpty())
        return false;
    const QStringList b = components(pb);
    const QStringList p = components(pp);
    // Also guarantees that p has an entry for each index of the loop below.
    if (p.size() < b.size() || (p.size() == b.size() && !allowEqual))
        return false;
    for (int i = 0; i < b.size(); ++i)
        if (b[i] != p[i])
            return false;
    return true;
}

QString resolveDentroDe(const QString& base, const QString& relative)
{
    if (base.trimmed().isEmpty())
        return QString();
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.startsWith(QLatin1Char('/')) || (rel.size() >= 2 && rel[1] == QLatin1Char(':')))
        return QString();  // absolute or with a drive
    for (QChar c : rel)
        if (isControl(c))
            return QString();
    QString b = base;
    b.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // cleanPath removes ".." from the text alone, and dentroDe then checks where the result leads
    // through links. The path returned is the joined one, with its links not replaced. An empty
    // relative path gives the base itself.
    const QString joined = QDir::cleanPath(QFileInfo(b).absoluteFilePath() + QLatin1Char('/') + rel);
    return dentroDe(base, joined, true) ? joined : QString();
}

QString caminhoRelativo(const QString& base, const QString& path, bool foraPermitido)
{
    if (base.trimmed().isEmpty() || path.trimmed().isEmpty())
        return QString();
    const QString pb = physical(base);
    const QString pp = physical(path);
    if (pb.isEmpty() || pp.isEmpty())
        return QString();
    const QStringList b = components(pb);
    const QStringList p = components(pp);
    qsizetype comum = 0;
    while (comum < b.size() && comum < p.size() && b[comum] == p[comum])
        ++comum;
    if (comum == p.size() || (comum < b.size() && !foraPermitido))
        return QString();  // base itself, a folder above it, or outside it
    // One step up for each base component not shared. From /d/Motor to /d/Outra/M.CFG9 only "d" is
    // common, which gives one ".." and the result "..\Outra\M.CFG9".
    QStringList partes;
    for (qsizetype i = comum; i < b.size(); ++i)
        partes << QStringLiteral("..");
    partes << p.mid(comum);
    return partes.join(QLatin1Char('\\'));
}

bool mesmoCaminho(const QString& a, const QString& b)
{
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return false;
    const QString pa = physical(a);
    // The empty test keeps two link loops from counting as the same place.
    return !pa.isEmpty() && pa == physical(b);
}

QStringList percorreArvore(const QString& folder)
{
    QStringList out;
    const QString dir = semBarraFinal(folder);
    const QFileInfo top(dir);
    if (!top.isDir() || top.isSymLink())
        return out;
    QDir d(dir);
    // Hidden and System bring in hidden entries and dangling links; if they were left out,
    // removeArvore could not empty the folder and its rmdir would fail.
    const QFileInfoList entries = d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                                                  QDir::Name);
    for (const QFileInfo& fi : entries) {
        out.append(fi.absoluteFilePath());
        if (fi.isDir() && !fi.isSymLink())
            out.append(percorreArvore(fi.absoluteFilePath()));
    }
    return out;
}

bool removeArvore(const QString& folder, QString* error)
{
    const QString dir = semBarraFinal(folder);
    const QFileInfo top(dir);
    // Handles whatever is not a real folder: a missing entry counts as success, a file or link is
    // removed itself. exists() is false for a dangling link, hence the second isSymLink test.
    if (top.isSymLink() || !top.isDir()) {
        if (!top.exists() && !top.isSymLink())
            return true;
        if (QFile::remove(dir))
            return true;
        if (error)
            *error = tr_("Não foi possível apagar") + QStringLiteral(" ") + dir;
        return false;
    }
    QStringList all = percorreArvore(dir);
    // Children before their folders.
    std::reverse(all.begin(), all.end());
    bool ok = true;
    // A failure does not stop the loop, so as much as possible is removed. A message already in
    // error is kept, which leaves the first failure as the one reported.
    for (const QString& p : all) {
        const QFileInfo fi(p);
        // A link to a folder goes through remove, which deletes the link alone.
        const bool removed = (fi.isDir() && !fi.isSymLink()) ? QDir().rmdir(p) : QFile::remove(p);
        if (!removed) {
            ok = false;
            if (error && error->isEmpty())
                *error = tr_("Não foi possível apagar") + QStringLiteral(" ") + p;
        }
    }
    // The list does not include the folder itself, so it goes last, and only when everything
    // inside is gone.
    if (ok && !QDir().rmdir(dir)) {
        ok = false;
        if (error)
            *error = tr_("Não foi possível apagar") + QStringLiteral(" ") + dir;
    }
    return ok;
}

} // namespace koru
