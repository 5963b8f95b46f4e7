// The hidden attribute as an entry in the parent folder's ".hidden" list.
#include "platform/PastaOculta.h"

#include "support/ArquivoSemLeitura.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace koru;

namespace {
QByteArray lista(const QString& folder)
{
    QFile f(folder + QStringLiteral("/.hidden"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem lista>");
}
} // namespace

TEST(PastaOculta, HidesAndShowsKeepingOtherNames)
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QDir().mkpath(d + QStringLiteral("/Motor 1"));
    QDir().mkpath(d + QStringLiteral("/Ventilação"));
    // Names written by a file manager stay; CRLF lines read too.
    QFile f(d + QStringLiteral("/.hidden"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("outra\r\n");
    f.close();

    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/Motor 1/"), true));  // trailing separator
    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/Ventilação"), true));
    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/Ventilação"), true));  // no second entry
    EXPECT_EQ(lista(d), QByteArray("outra\nMotor 1\nVentila\xc3\xa7\xc3\xa3o\n"));
    EXPECT_TRUE(pastaOculta(d + QStringLiteral("/Motor 1")));
    EXPECT_FALSE(pastaOculta(d + QStringLiteral("/Motor")));

    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/Motor 1"), false));
    EXPECT_FALSE(pastaOculta(d + QStringLiteral("/Motor 1")));
    EXPECT_EQ(nomesOcultos(d), (QStringList{"outra", QStringLiteral("Ventilação")}));

    // The list goes when its last name does.
    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/Ventilação"), false));
    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/outra"), false));
    EXPECT_EQ(lista(d), QByteArray("<sem lista>"));
    // Showing what is not hidden writes nothing.
    ASSERT_TRUE(definePastaOculta(d + QStringLiteral("/Motor 1"), false));
    EXPECT_FALSE(QFile::exists(d + QStringLiteral("/.hidden")));
}

TEST(PastaOculta, UnreadableListIsNotWrittenOver)
{
    QTemporaryDir tmp;
    const QString d = tmp.path();
    QFile f(d + QStringLiteral("/.hidden"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("guardada\n");
    f.close();
    {
        teste::ArquivoSemLeitura semLeitura(f.fileName());
        if (!semLeitura.ativo())
            GTEST_SKIP() << "this system reads the file anyway";
        QString error;
        EXPECT_FALSE(definePastaOculta(d + QStringLiteral("/X"), true, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(lista(d), QByteArray("guardada\n"));
}
