#pragma once
// A data folder moved out of the way (deleted folders, folders cleared after a copy).
#include <QString>

namespace koru {

// Moves a data folder aside: to its place below Backup (its path relative to Base) when Backup
// is set and that place is free, else into the desktop trash; its line in the parent's
// hidden-folder list is dropped. Nothing moves (Nao) when Pasta is no folder strictly inside
// Base, or when Backup lies inside Pasta.
enum class PastaAfastada { Nao, Backup, Lixeira };
PastaAfastada AfastaPasta(const QString& Base, const QString& Backup, const QString& Pasta);

} // namespace koru
