#pragma once
// Small files for the tests: written with their folders, read back whole.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace koru::teste {

// Writes data to path, creating its folders; false when it could not.
inline bool escreveArquivo(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The bytes of path, or ausente when it cannot be read.
inline QByteArray leArquivo(const QString& path, const QByteArray& ausente = {})
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : ausente;
}

// The files below pasta, in its subfolders too, whose names match filtro ("*.KORU8"): their
// paths relative to pasta, sorted.
inline QStringList arquivosAbaixo(const QString& pasta, const QString& filtro)
{
    QStringList r;
    QDirIterator it(pasta, {filtro}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(pasta).relativeFilePath(it.next());
    r.sort();
    return r;
}

} // namespace koru::teste
