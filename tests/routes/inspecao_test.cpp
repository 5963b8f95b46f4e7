/*
 * Exercises the checklist functions on real JSON files in a temporary route base: a test writes a
 * file, calls one function and reads the result back through LeInspecao or as raw bytes. Reading
 * tolerates odd rows, while the two writers, ZeraInspecao and SalvaObsInspecao, change just the
 * answers they are meant to and leave a file that does not parse untouched. The last test covers
 * how checklists are found, from the points of a route or by searching a folder.
 */
#include "RotaTeste.h"

#include "routes/Inspecao.h"
#include "support/ArquivosTeste.h"

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::escreveArquivo;
using teste::leArquivo;

// A checklist of two tables, with a member the program does not know and a row that is no
// object.
const QByteArray kBomba = R"({
 "Versao": 7,
 "Tabelas": [
  {"Titulo": "Mecânica", "Linhas": [
    {"0": "Ruído", "1": 1, "2": "leve", "3": "0", "4": "", "Extra": "x"},
    {"0": "Vazamento", "1": 3, "2": "", "3": "45358.5", "4": "Insp 1"}]},
  {"Titulo": "Elétrica", "Linhas": [
    {"0": "Cabos", "1": "4", "2": "", "3": "45358,25", "4": "Insp 2"},
    "nada",
    {"0": "Painel", "1": 9}]}
 ]
})";

// Values are accepted loosely: a condition may be a number or a text such as "4". Dates stay as
// text in the item and become numbers only through DataInspecao.
TEST(Inspecao, ReadsTablesItemsAndAnswers)
{
    BaseRota b;
    const QString nome = b.caminho(QStringLiteral("Planta/Bomba/Bomba.INSP1"));
    ASSERT_TRUE(escreveArquivo(nome, kBomba));
    TInspecao insp;
    // Starts as false, so the later check proves that the call set it.
    bool tabelas = false;
    ASSERT_TRUE(LeInspecao(nome, &insp, nullptr, &tabelas));
    EXPECT_TRUE(tabelas);
    ASSERT_EQ(insp.Tabelas.size(), 2u);
    EXPECT_EQ(insp.Tabelas[0].Titulo, QStringLiteral("Mecânica"));
    ASSERT_EQ(insp.Tabelas[0].Linhas.size(), 2u);
    const TItemInspecao& v = insp.Tabelas[0].Linhas[1];
    EXPECT_EQ(v.Item, QStringLiteral("Vazamento"));
    EXPECT_EQ(v.Condicao, 3);
    EXPECT_EQ(v.Data, QStringLiteral("45358.5"));
    EXPECT_EQ(v.Inspetor, QStringLiteral("Insp 1"));
    // The row that is no object still takes a place, which keeps "Painel" at index 2, its position
    // in the file.
    ASSERT_EQ(insp.Tabelas[1].Linhas.size(), 3u);
    EXPECT_EQ(insp.Tabelas[1].Linhas[0].Condicao, 4);  // a number text
    EXPECT_EQ(NomeCondicao(insp.Tabelas[1].Linhas[2].Condicao), QString());  // outside 0..4
    EXPECT_EQ(NomeCondicao(3), QStringLiteral("ATENÇÃO"));
    // A decimal comma is read like a point: "45358,25" gives 45358.25. Zero, negative and
    // unreadable texts all give 0, meaning no date.
    EXPECT_DOUBLE_EQ(DataInspecao(insp.Tabelas[1].Linhas[0].Data), 45358.25);
    EXPECT_EQ(DataInspecao(QStringLiteral("0")), 0);
    EXPECT_EQ(DataInspecao(QStringLiteral("-3")), 0);
    EXPECT_EQ(DataInspecao(QStringLiteral("ontem")), 0);

    TInspecao nada;
    EXPECT_FALSE(LeInspecao(b.caminho(QStringLiteral("Planta/Outra/Outra.INSP1")), &nada));
    // An unclosed array does not parse, and the result is the same false as for a missing file.
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("x.INSP1")), "{\"Tabelas\": ["));
    EXPECT_FALSE(LeInspecao(b.caminho(QStringLiteral("x.INSP1")), &nada));
}

// A reset sets the condition to 0 and the date to "0" and empties observation and inspector. Item
// names, unknown members and rows that are no objects must survive.
TEST(Inspecao, ResetClearsEveryAnswerAndKeepsTheRestOfTheDocument)
{
    BaseRota b;
    const QString nome = b.caminho(QStringLiteral("Planta/Bomba/Bomba.INSP1"));
    ASSERT_TRUE(escreveArquivo(nome, kBomba));
    ASSERT_TRUE(ZeraInspecao(nome));
    TInspecao insp;
    ASSERT_TRUE(LeInspecao(nome, &insp));
    for (const TTabelaInspecao& t : insp.Tabelas)
        for (const TItemInspecao& i : t.Linhas) {
            if (i.Item.isEmpty())
                continue;  // the row that is no object
            // "Painel" is the demanding case: it starts with condition 9 and no observation, date
            // or inspector members, yet has to read back as a fully reset item.
            EXPECT_EQ(i.Condicao, 0) << i.Item.toStdString();
            EXPECT_EQ(i.Obs, QString());
            EXPECT_EQ(i.Data, QStringLiteral("0"));
            EXPECT_EQ(i.Inspetor, QString());
        }
    const QByteArray depois = leArquivo(nome);
    // These searches run on the raw bytes, because LeInspecao does not show members it does not
    // know. They also rely on the writer putting one space after the colon.
    EXPECT_TRUE(depois.contains("\"Extra\": \"x\"")) << depois.constData();
    EXPECT_TRUE(depois.contains("\"Versao\": 7"));
    EXPECT_TRUE(depois.contains("\"nada\""));
    EXPECT_EQ(insp.Tabelas[0].Linhas[0].Item, QStringLiteral("Ruído"));

    // A checklist that does not parse is left as it was.
    const QString ruim = b.caminho(QStringLiteral("Planta/Ruim/Ruim.INSP1"));
    ASSERT_TRUE(escreveArquivo(ruim, "{\"Tabelas\": [ {"));
    QString erro;
    EXPECT_FALSE(ZeraInspecao(ruim, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(leArquivo(ruim), QByteArray("{\"Tabelas\": [ {"));
}

// Only observations travel from the structure to the file. The condition changed in memory to 0
// must come back as 3, so a caller with stale answers cannot overwrite them.
TEST(Inspecao, SavingObservationsWritesOnlyThem)
{
    BaseRota b;
    const QString nome = b.caminho(QStringLiteral("Planta/Bomba/Bomba.INSP1"));
    ASSERT_TRUE(escreveArquivo(nome, kBomba));
    TInspecao insp;
    ASSERT_TRUE(LeInspecao(nome, &insp));
    insp.Tabelas[0].Linhas[1].Obs = QStringLiteral("gotejando");
    insp.Tabelas[0].Linhas[1].Condicao = 0;  // not written
    ASSERT_TRUE(SalvaObsInspecao(nome, insp));
    TInspecao lida;
    ASSERT_TRUE(LeInspecao(nome, &lida));
    EXPECT_EQ(lida.Tabelas[0].Linhas[1].Obs, QStringLiteral("gotejando"));
    EXPECT_EQ(lida.Tabelas[0].Linhas[1].Condicao, 3);
    EXPECT_EQ(lida.Tabelas[0].Linhas[0].Obs, QStringLiteral("leve"));

    const QString ruim = b.caminho(QStringLiteral("Planta/Ruim/Ruim.INSP1"));
    ASSERT_TRUE(escreveArquivo(ruim, "nada"));
    EXPECT_FALSE(SalvaObsInspecao(ruim, insp));
    EXPECT_EQ(leArquivo(ruim), QByteArray("nada"));
}

TEST(Inspecao, RouteListAndFolderSearch)
{
    BaseRota b;
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Planta/B/B.INSP1")), kBomba));
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Planta/A/A.INSP1")), kBomba));
    // Machine B first in the route, A's checklist once, C without one.
    const std::vector<TPontoRota> pontos = {{QStringLiteral("Planta\\B\\b1"), false, 0, 1, {}},
                                            {QStringLiteral("Planta\\A\\a1"), false, 0, 2, {}},
                                            {QStringLiteral("Planta/A/a2"), false, 0, 2, {}},
                                            {QStringLiteral("Planta\\C\\c1"), false, 0, 3, {}},
                                            {QStringLiteral("..\\Fora\\f1"), false, 0, 4, {}}};
    // The last part of a point's path is dropped and the folder name repeated as the file name:
    // Planta\B\b1 leads to Planta\B\B.INSP1. Points a1 and a2 share one checklist despite their
    // different separators, and the order is that of the route, not the alphabet.
    EXPECT_EQ(ListaInspecRota(b.base(), pontos),
              (QStringList{QStringLiteral("Planta\\B\\B.INSP1"), QStringLiteral("Planta\\A\\A.INSP1")}));
    // A trailing slash does not count as a folder level, and an empty folder gives an empty name.
    EXPECT_EQ(InspecaoDaPasta(QStringLiteral("Planta/Bomba/")), QStringLiteral("Planta\\Bomba\\Bomba.INSP1"));
    EXPECT_EQ(InspecaoDaPasta(QString()), QString());

    const TZeraInspecoes z = ZeraInspecoesRota(b.base(), pontos);
    // The count is per checklist, not per point, and machine C, which has no checklist, is not
    // reported as a failure.
    EXPECT_EQ(z.zeradas, 2);
    EXPECT_TRUE(z.falhas.isEmpty());

    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Outra/X/a.insp1")), "{}"));
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Outra/b.INSP1")), "{}"));
    ASSERT_TRUE(escreveArquivo(b.caminho(QStringLiteral("Outra/b.INSP1.txt")), "{}"));
    // The list already holds b.INSP1, so the search must add what is new without repeating this
    // entry.
    QStringList lista{QStringLiteral("Outra\\b.INSP1")};
    QStringList vistas;
    BuscaArquivoInspec(b.base(), b.caminho(QStringLiteral("Outra")), &lista,
                       [&](const QString& p) { vistas.append(p); });
    // The extension matches in either case, so a.insp1 is found, but it has to end the name, which
    // leaves out b.INSP1.txt.
    EXPECT_EQ(lista, (QStringList{QStringLiteral("Outra\\b.INSP1"), QStringLiteral("Outra\\X\\a.insp1")}));
    // The callback gets the subfolder, relative to the base and with backslashes, but not the
    // folder where the search starts.
    EXPECT_EQ(vistas, QStringList{QStringLiteral("Outra\\X")});
}

} // namespace
} // namespace koru
