#pragma once
// Whole files for the tests: read (empty when it cannot be read) and written (its folder made).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace koru::teste {

inline QByteArray leArquivo(const QString& nome)
{
    QFile f(nome);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void escreveArquivo(const QString& nome, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(nome).absolutePath());
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << nome.toStdString();
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace koru::teste
