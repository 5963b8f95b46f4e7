#include "platform/ListaCSV.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace koru;

TEST(ListaCSV, TextOfAFile)
{
    EXPECT_EQ(TextoCSV("S\xC3\xA3o"), "São");
    EXPECT_EQ(TextoCSV("\xEF\xBB\xBFS\xC3\xA3o"), "São");
    EXPECT_EQ(TextoCSV("S\xE3o \x80"), "São €");  // not UTF-8: Windows-1252
}

// Rows as the list files hold them, read and written: quotes around cells with commas, quotes
// or line breaks; every row ended by CR LF, the empty last row kept.
TEST(ListaCSV, OneColumnListsReadAndWritten)
{
    struct Caso {
        const char* texto;
        QStringList linhas;
        bool comoEscrito = true;  // the text is what writing the rows gives
    };
    const std::vector<Caso> casos = {
        {"", {}},
        {"Desbalanceamento\r\nFolga\r\n\r\n", {"Desbalanceamento", "Folga", ""}},
        {"a\nb", {"a", "b"}, false},
        {"a\rb\r", {"a", "b"}, false},
        {"\"Folga, base\"\r\n", {"Folga, base"}},
        {"Folga, base\r\n", {"Folga, base"}, false},     // an unquoted comma stays in the cell
        {"\"diz \"\"oi\"\"\"\r\n", {"diz \"oi\""}},
        {"\"duas\r\nlinhas\"\r\nfim\r\n", {"duas\r\nlinhas", "fim"}},
        {"\"\"\r\n", {""}, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LeListaCSV(QString::fromUtf8(c.texto)), c.linhas) << c.texto;
    for (const Caso& c : casos) {
        if (c.comoEscrito) {
            EXPECT_EQ(EscreveListaCSV(c.linhas), QByteArray(c.texto)) << c.texto;
        }
    }
    EXPECT_EQ(EscreveListaCSV({"", "x"}), QByteArray("\r\nx\r\n"));
    EXPECT_EQ(LeListaCSV(QString::fromUtf8(EscreveListaCSV({"", "x"}))), (QStringList{"", "x"}));
}

TEST(ListaCSV, FilesInEitherEncodingWrittenAsUtf8)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("Diagnostico.txt");
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Ventila\xE7\xE3o\r\n\"Folga, base\"\r\n");
    f.close();
    QStringList linhas;
    ASSERT_TRUE(CarregaListaCSV(arq, linhas));
    EXPECT_EQ(linhas, (QStringList{"Ventilação", "Folga, base"}));
    ASSERT_TRUE(SalvaListaCSV(arq, linhas << ""));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Ventila\xC3\xA7\xC3\xA3o\r\n\"Folga, base\"\r\n\r\n"));
    f.close();
    QString erro;
    EXPECT_FALSE(CarregaListaCSV(dir.filePath("falta.txt"), linhas, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(SalvaListaCSV(dir.filePath("nao/existe.txt"), linhas, &erro));
}
