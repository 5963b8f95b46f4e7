#pragma once
// The folders of a tree with their files, for the batch jobs: the root first, each folder
// before its sub-folders, names sorted; links are never followed nor handled.
#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

struct TPastaArquivos {
    QString Pasta;         // absolute path
    QStringList Arquivos;  // absolute paths of its regular files, sorted
};

std::vector<TPastaArquivos> PastasDaArvore(const QString& raiz);

// True when the file name ends in the extension (".KORU8"), case ignored.
bool TemExtensao(const QString& arquivo, const QString& extensao);

// A path relative to the base as documents have it ('\' separators); the path itself when it
// is not inside the base.
QString RelativoBase(const QString& base, const QString& caminho);

} // namespace koru
