/*
 * Checks how a route document, a JSON array of measuring points, is read, created and altered on
 * disk, and how a point's name in it maps to configuration and photo files. The reading test works
 * on bytes in memory, while the others build a BaseRota of their own and check the files left
 * behind it. New routes and marked readings are read back through the fixture, so writer and
 * reader must agree on the format. Failure cases also compare the file's bytes, because a refused
 * change must leave the document as it was.
 */
#include "RotaTeste.h"

#include "routes/DocumentoRota.h"
#include "support/ArquivoSemLeitura.h"
#include "support/ArquivosTeste.h"

#include <QFile>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::escreveArquivo;
using teste::leArquivo;

TEST(DocumentoRota, ReadsEachKeyOnItsOwnAndSkipsObjectsWithoutAFile)
{
    // The doubled backslashes are JSON escapes inside a raw string, so the first name is read as
    // P\A\ok, the same text the C++ table below spells with its own escapes. Nine elements give
    // six points: the object without "Arquivo", the one whose "Arquivo" is a number and the bare
    // string are dropped.
    const QByteArray doc = R"([
 {"Arquivo": "P\\A\\ok", "Lido": true, "Alarme": 3, "Index": 2, "Valor": "3,14"},
 {"Arquivo": "P\\A\\mistyped", "Lido": "true", "Alarme": "2", "Index": 1.5, "Valor": 3},
 {"Arquivo": "P\\A\\missing"},
 {"Arquivo": "P\\A\\out", "Lido": true, "Alarme": 9, "Index": 4},
 {"Arquivo": "P\\A\\neg", "Lido": true, "Alarme": -1},
 {"Lido": true, "Alarme": 3, "Index": 7, "Valor": "9"},
 {"Arquivo": 12, "Lido": true},
 "text",
 {"Arquivo": "P\\B\\last", "Lido": false, "Alarme": 0, "Index": 3, "Valor": ""}
])";
    std::vector<TPontoRota> p;
    ASSERT_TRUE(LePontosRota(doc, &p));
    struct Esperado {
        const char* arquivo;
        bool lido;
        int alarme, index;
        const char* valor;
    };
    // A value of the wrong type falls back to its default without spoiling its neighbours: "true"
    // as text gives false, and Index 1.5 gives 0 rather than 1. Alarme 9 and -1 are out of range
    // and become 0, yet the same object's Lido, and Index 4 in "out", are kept.
    const Esperado esperados[] = {{"P\\A\\ok", true, 3, 2, "3,14"}, {"P\\A\\mistyped", false, 0, 0, ""},
                                  {"P\\A\\missing", false, 0, 0, ""}, {"P\\A\\out", true, 0, 4, ""},
                                  {"P\\A\\neg", true, 0, 0, ""},     {"P\\B\\last", false, 0, 3, ""}};
    // Must stop the test on a mismatch, since the loop runs to p.size() and would index past the
    // end of esperados if extra points came back.
    ASSERT_EQ(p.size(), std::size(esperados));
    for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(esperados[i].arquivo);
        EXPECT_EQ(p[i].Arquivo, QString::fromUtf8(esperados[i].arquivo));
        EXPECT_EQ(p[i].Lido, esperados[i].lido);
        EXPECT_EQ(p[i].Alarme, esperados[i].alarme);
        EXPECT_EQ(p[i].Index, esperados[i].index);
        EXPECT_EQ(p[i].Valor, QString::fromUtf8(esperados[i].valor));
    }

    QString erro;
    // Valid JSON is still refused when its top level is an object instead of an array.
    EXPECT_FALSE(LePontosRota(R"({"Arquivo": "x"})", &p, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(LePontosRota("[{\"Arquivo\": ", &p));
}

TEST(DocumentoRota, NewRouteNumbersMachinesByFolderAndStartsUnread)
{
    BaseRota b;
    const QString nome = b.caminho(QStringLiteral("R.ROTA8"));
    // Slashes become backslashes and the extension is dropped in either letter case. Index rises
    // when the folder differs from the previous entry's, so A, A, B, A gives 1, 1, 2, 3: returning
    // to folder A starts a new number instead of reusing 1.
    ASSERT_TRUE(SalvaRotaNova(nome, {QStringLiteral("Planta/A/a1.CFG9"), QStringLiteral("Planta\\A\\a2.cfg9"),
                                     QStringLiteral("Planta\\B\\b1.CFG9"), QStringLiteral("Planta\\A\\x")}));
    EXPECT_EQ(leArquivo(nome), QByteArray("[\r\n {\r\n  \"Arquivo\": \"Planta\\\\A\\\\a1\",\r\n  \"Lido\": false,\r\n"
                                          "  \"Alarme\": 0,\r\n  \"Index\": 1,\r\n  \"Valor\": \"\"\r\n },\r\n"
                                          " {\r\n  \"Arquivo\": \"Planta\\\\A\\\\a2\",\r\n  \"Lido\": false,\r\n"
                                          "  \"Alarme\": 0,\r\n  \"Index\": 1,\r\n  \"Valor\": \"\"\r\n },\r\n"
                                          " {\r\n  \"Arquivo\": \"Planta\\\\B\\\\b1\",\r\n  \"Lido\": false,\r\n"
                                          "  \"Alarme\": 0,\r\n  \"Index\": 2,\r\n  \"Valor\": \"\"\r\n },\r\n"
                                          " {\r\n  \"Arquivo\": \"Planta\\\\A\\\\x\",\r\n  \"Lido\": false,\r\n"
                                          "  \"Alarme\": 0,\r\n  \"Index\": 3,\r\n  \"Valor\": \"\"\r\n }\r\n]"));
    EXPECT_EQ(DocumentoRotaNovo({}), QByteArray("[]"));

    // A read route loaded and saved again comes out unread, without values.
    const QString lida = b.rota({{QStringLiteral("P\\M\\p1"), true, 3, 1, QStringLiteral("2,50")},
                                 {QStringLiteral("P\\M\\p2"), true, 0, 1, QStringLiteral("1,00")}});
    QStringList arquivos;
    // The names are collected before saving because the new route overwrites the same file.
    for (const TPontoRota& p : b.pontos(lida))
        arquivos << p.Arquivo;
    ASSERT_TRUE(SalvaRotaNova(lida, arquivos));
    for (const TPontoRota& p : b.pontos(lida)) {
        EXPECT_FALSE(p.Lido);
        EXPECT_EQ(p.Alarme, 0);
        EXPECT_EQ(p.Index, 1);
        EXPECT_TRUE(p.Valor.isEmpty());
    }
}

TEST(DocumentoRota, ChangesTheFirstMatchingObjectAndNeverWritesOverWhatItCannotRead)
{
    BaseRota b;
    // The first two objects share one name, so a change that touched both would show up in p[1].
    const QString nome = b.rota({{QStringLiteral("P\\M\\p1"), false, 0, 1, {}},
                                 {QStringLiteral("P\\M\\p1"), false, 0, 1, {}},
                                 {QStringLiteral("P\\M\\p2"), true, 2, 1, QStringLiteral("1,00")}});
    ASSERT_EQ(MarcaLeituraRota(nome, QStringLiteral("P\\M\\p1"), true, 3, QStringLiteral("3,14")), TAlteracaoRota::Feita);
    auto p = b.pontos(nome);
    EXPECT_TRUE(p[0].Lido);
    EXPECT_EQ(p[0].Alarme, 3);
    EXPECT_EQ(p[0].Valor, QStringLiteral("3,14"));
    EXPECT_FALSE(p[1].Lido);
    EXPECT_TRUE(PontoLidoComAlarme(nome, QStringLiteral("P\\M\\p1")));
    EXPECT_FALSE(PontoLidoComAlarme(nome, QStringLiteral("P\\M\\nenhum")));

    // Taken after the successful mark, so the comparison covers a document that already holds a
    // reading.
    const QByteArray antes = leArquivo(nome);
    EXPECT_EQ(MarcaLeituraRota(nome, QStringLiteral("P\\M\\nenhum"), true, 1, {}), TAlteracaoRota::NaoAchado);
    EXPECT_EQ(leArquivo(nome), antes);

    ASSERT_EQ(ZeraRota(nome), TAlteracaoRota::Feita);
    for (const TPontoRota& q : b.pontos(nome)) {
        EXPECT_FALSE(q.Lido);
        EXPECT_EQ(q.Alarme, 0);
    }
    // Resetting clears Lido and Alarme but keeps the last value, unlike saving a new route, which
    // empties Valor too.
    EXPECT_EQ(b.pontos(nome)[2].Valor, QStringLiteral("1,00"));

    // A damaged document (or one that is no array) stays byte for byte.
    for (const QByteArray& ruim : {QByteArray("[{\"Arquivo\": \"P\\\\M\\\\p1\""), QByteArray("{\"Arquivo\": \"x\"}")}) {
        ASSERT_TRUE(escreveArquivo(nome, ruim));
        QString erro;
        EXPECT_EQ(ZeraRota(nome, &erro), TAlteracaoRota::Erro);
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(leArquivo(nome), ruim);
    }
    // A missing route is an error, and the failed reset must not create the file.
    EXPECT_EQ(ZeraRota(b.caminho(QStringLiteral("nenhuma.ROTA8"))), TAlteracaoRota::Erro);
    EXPECT_FALSE(QFile::exists(b.caminho(QStringLiteral("nenhuma.ROTA8"))));
}

TEST(DocumentoRota, PointPathsStayInsideTheBaseFolder)
{
    BaseRota b;
    const QString base = b.base();
    // The lower-case .cfg9 and upper-case .JPG are deliberate: the lookups below must return the
    // spelling found on disk.
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Planta/A/Motor 1.5.cfg9")), "{}"));
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Planta/A/Motor 1.5.JPG")), "x"));
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Planta/A/a1.CFG9")), "{}"));

    EXPECT_EQ(ArquivoDoPonto(base, b.caminho(QStringLiteral("Planta/A/a1.CFG9"))), QStringLiteral("Planta\\A\\a1"));
    // Just the final extension goes; ".CFG9" within a folder name stays, as does the ".5" of
    // "Motor 1.5" in the next check.
    EXPECT_EQ(ArquivoDoPonto(base, QStringLiteral("Planta/x.CFG9.d/m.cfg9")), QStringLiteral("Planta\\x.CFG9.d\\m"));
    EXPECT_EQ(ArquivoDoPonto(base, QStringLiteral("Planta\\A\\Motor 1.5")), QStringLiteral("Planta\\A\\Motor 1.5"));

    struct Caso {
        const char* arquivo;
        const char* config;  // relative to base; empty: never opened
        const char* foto;
    };
    // With no file on disk the names default to .CFG9 and .jpg, as for "novo" and the photo of a1.
    // The last path enters Planta, returns to the base and then climbs above it, so it gives an
    // empty result just like a leading "..".
    const Caso casos[] = {
        {"Planta\\A\\Motor 1.5", "Planta/A/Motor 1.5.cfg9", "Planta/A/Motor 1.5.JPG"},
        {"Planta\\A\\Motor 1.5.CFG9", "Planta/A/Motor 1.5.cfg9", "Planta/A/Motor 1.5.JPG"},
        {"Planta/A/a1", "Planta/A/a1.CFG9", "Planta/A/a1.jpg"},
        {"Planta\\A\\novo", "Planta/A/novo.CFG9", "Planta/A/novo.jpg"},
        {"..\\x", "", ""},
        {"Planta\\..\\..\\x", "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        const QString a = QString::fromUtf8(c.arquivo);
        const QString config = *c.config ? b.caminho(QString::fromUtf8(c.config)) : QString();
        const QString foto = *c.foto ? b.caminho(QString::fromUtf8(c.foto)) : QString();
        EXPECT_EQ(QDir::cleanPath(CaminhoConfigPonto(base, a)), QDir::cleanPath(config));
        EXPECT_EQ(QDir::cleanPath(CaminhoFotoPonto(base, a)), QDir::cleanPath(foto));
    }
}

} // namespace
} // namespace koru
