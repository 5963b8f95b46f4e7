#pragma once
// One read of a folder for the data-folder tree: its sub-folders and the files with a given
// extension, sorted by name, from a single pass over the directory (no entry is looked at twice
// and only entries whose kind the directory does not tell are asked about). Names beginning with
// "." are left out, as the tree leaves them out.
#include <QString>
#include <QStringList>

namespace koru {

struct TConteudoPasta {
    bool lida = false;       // false when the folder could not be opened
    QStringList pastas;      // sub-folders (links to folders included)
    QStringList arquivos;    // files whose name ends with the extension, in any case
};

// extensao with its dot (".CFG9"); empty lists no files.
TConteudoPasta LeConteudoPasta(const QString& pasta, const QString& extensao);

// The order of a listing: by name, digits as numbers, regardless of case.
void OrdenaNomes(QStringList& nomes);

} // namespace koru
