#pragma once
// A data folder in a temporary folder for the batch-job tests, and a snapshot of its files.
#include "support/ArquivosTeste.h"

#include <QDirIterator>
#include <QMap>
#include <QTemporaryDir>

namespace koru::teste {

struct ArvoreDados {
    QTemporaryDir tmp;
    QString base = tmp.path() + QStringLiteral("/Dados");
    ArvoreDados() { QDir().mkpath(base); }
    QString caminho(const QString& relativo) const { return base + QLatin1Char('/') + relativo; }
    void escreve(const QString& relativo, const QByteArray& dados) const { escreveArquivo(caminho(relativo), dados); }
    QByteArray le(const QString& relativo) const { return leArquivo(caminho(relativo), "<ausente>"); }
    bool existe(const QString& relativo) const { return QFileInfo::exists(caminho(relativo)); }
    // Every file below the base with its bytes, by relative path.
    QMap<QString, QByteArray> fotografia() const
    {
        QMap<QString, QByteArray> m;
        QDirIterator it(base, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            m.insert(QDir(base).relativeFilePath(f), leArquivo(f));
        }
        return m;
    }
};

} // namespace koru::teste
