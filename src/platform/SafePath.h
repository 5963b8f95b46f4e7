#pragma once
// Names that come from outside (documents, collectors, the command file, imports) become file
// or folder names only through these checks.
#include <QHash>
#include <QString>
#include <QStringList>

namespace koru {

// The longest name of one file or folder that the file system holds: 255 bytes in its
// encoding (UTF-8). Both checks below refuse a longer name.
inline constexpr int MaxBytesNome = 255;

// A single path component: not empty, no separators ('/' or '\'), not "." or "..",
// no control characters, none of the characters Windows forbids in names, not over
// MaxBytesNome.
bool nomeSeguro(const QString& name);

// A folder name of a point as a document stores it: not blank, no separator ('/' or '\'), no
// "..", no control character, not over MaxBytesNome; any other character stands ("BOMBA 1.5",
// "M1: Vert").
bool nomePastaSeguro(const QString& name);

// Why name is too long for one file or folder name, for the user; empty when it fits. A name
// that becomes a file with an extension is given with it ("Bomba.CFG9").
QString motivoNomeLongo(const QString& name);

// True when path lies inside base (or is base itself when allowEqual), compared component by
// component after making both absolute and clean: a sibling "Dados2" of "Dados" is outside.
bool dentroDe(const QString& base, const QString& path, bool allowEqual = false);

// Joins a relative document path (with '\' or '/' separators) to base and returns the
// absolute local path, or an empty string when the result would leave base.
QString resolveDentroDe(const QString& base, const QString& relative);

// The path of `path` relative to base with '\' separators, as documents store paths, taken
// component by component on the paths the system reaches (links followed): "Motor\M.CFG9".
// Empty when path does not lie inside base (or is base itself), unless foraPermitido: then a
// path outside base is given with "..\" steps ("..\Outra\M.CFG9").
QString caminhoRelativo(const QString& base, const QString& path, bool foraPermitido = false);

// True when both paths reach the same place (links followed, "." and ".." resolved, either
// separator).
bool mesmoCaminho(const QString& a, const QString& b);

// While one lives on this thread, the checks above work out where each path leads once: for
// one operation that checks the same folders again and again (a configuration's tabs) and
// makes or changes no links meanwhile. Nested ones use the outermost.
class MemoriaCaminhos {
public:
    MemoriaCaminhos();
    ~MemoriaCaminhos();
    MemoriaCaminhos(const MemoriaCaminhos&) = delete;
    MemoriaCaminhos& operator=(const MemoriaCaminhos&) = delete;

private:
    QHash<QString, QString> m_caminhos;
};

// Folder walks that move, copy or delete: a symbolic link is an entry of its own and is never
// followed into its target.
// Every entry below dir (files, folders, links) as absolute paths, sorted by name, each folder
// before its contents.
QStringList percorreArvore(const QString& dir);
// Removes dir and everything below it; a link is removed, not what it points to.
bool removeArvore(const QString& dir, QString* error = nullptr);

} // namespace koru
