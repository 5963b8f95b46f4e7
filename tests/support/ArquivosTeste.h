#pragma once
// Small files for the tests: written with their folders, read back whole.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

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

} // namespace koru::teste
