#pragma once
// Names that come from outside (documents, collectors, the command file, imports) become file
// or folder names only through these checks.
#include <QString>

namespace koru {

// A single path component: not empty, no separators ('/' or '\'), not "." or "..",
// no control characters and none of the characters Windows forbids in names.
bool nomeSeguro(const QString& name);

// True when path lies inside base (or is base itself when allowEqual), compared component by
// component after making both absolute and clean: a sibling "Dados2" of "Dados" is outside.
bool dentroDe(const QString& base, const QString& path, bool allowEqual = false);

// Joins a relative document path (with '\' or '/' separators) to base and returns the
// absolute local path, or an empty string when the result would leave base.
QString resolveDentroDe(const QString& base, const QString& relative);

} // namespace koru
