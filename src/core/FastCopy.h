#pragma once
// Buffered file copy in blocks of 512 KiB.
#include <QString>

#include <functional>

namespace koru {

enum class ModoCopia {
    Criar = 0,  // create the destination or replace an existing one
    Anexar = 1, // append to the destination, creating it when missing
};

// Told after every block: source name, bytes copied so far, total; returns false to stop.
using ProgressoCopia = std::function<bool(const QString& origem, qint64 copiado, qint64 total)>;

inline constexpr qint64 BlocoCopia = 524288;

// Copies the regular file Origem to Destino. Returns true when every byte of the source was
// copied (an empty source gives an empty destination and true). Returns false, without
// raising, when the source cannot be opened or is not a regular file, when the destination
// cannot be created (its folder must exist), when it is the source itself, or when a read or
// a write fails.
//
// Create mode writes a temporary file beside the destination and renames it into place: a
// failed or stopped copy leaves an existing destination as it was. Append mode appends in
// place; a failed or stopped append cuts the destination back to its former length.
bool FastCopyFile(const QString& Origem, const QString& Destino, ModoCopia Modo = ModoCopia::Criar,
                  const ProgressoCopia& progresso = {});

} // namespace koru
