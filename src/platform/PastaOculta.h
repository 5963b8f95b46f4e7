#pragma once
// The hidden attribute of a file or folder: an entry in its parent folder's ".hidden" list (one
// name a line, UTF-8), which the desktop's file managers and our data-folder tree honour. Names
// beginning with "." are hidden anyway and need no entry.
#include <QString>
#include <QStringList>

namespace koru {

// Puts the name of path into its parent's ".hidden" list (oculto) or takes it out. The list is
// saved atomically and only when it changes; a list left empty is removed. False, with error,
// when the list could not be read or written (an unreadable list is never written over).
bool definePastaOculta(const QString& path, bool oculto, QString* error = nullptr);

// True when the parent's ".hidden" list names path (or path's name begins with ".").
bool pastaOculta(const QString& path);

// The names listed in folder's ".hidden" (empty when there is none or it cannot be read).
QStringList nomesOcultos(const QString& folder);

} // namespace koru
