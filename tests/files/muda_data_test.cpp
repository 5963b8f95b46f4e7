// Moving one day's measurements and trend rows to another day, on real folders.
#include "ArvoreTeste.h"

#include "files/TarefasPasta.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

const QString PastaSetup = QStringLiteral("Planta/M1/P1/V 1kHz 4k/");
// Day 44562 is 1 January 2022: its rows are at 10:15:00 and 16:40:30, the times of the two
// measurements below. The third row is 2 January at 08:00 and must not move. "Bode" has a row for
// only one of the two moving times.
const QByteArray Tendencia = R"({"NomeConfig":"Planta\\M1\\P1.CFG9","Data":[)"
                             R"(["44562,4270833333",false,"1780,00","25,0","1,20"],)"
                             R"(["44562,6947916667",true,"1790,00","26,0","1,30"],)"
                             R"(["44563,3333333333",true,"1800,00","27,0","1,40"]],)"
                             R"("Bode":[["44562,6947916667","1780,00","0,5","0,1"],["44563,3333333333","1800,00","0,6","0,2"]]})";
// The first measurement has its whole path in "Nome", its date as a number and no "NP".
const QByteArray Medida1 = "[Geral]\r\nNome=Planta\\M1\\P1\\V 1kHz 4k\\220101_101500.KORU8\r\nData=44562,4270833333\r\n"
                           "Norma=1\r\nFQ=3\r\nAcel=0\r\nRMS=3,2\r\n[Amostras]\r\nA0=1;2;3\r\n";
// The second differs on each of these points: a bare file name, a date in text form and an "NP" of
// its own. It also has a remark line that must survive the rewrite.
const QByteArray Medida2 = "[Geral]\r\nNome=220101_164030.KORU8\r\nData=01/01/2022 16:40:30\r\nNorma=2\r\nNP=1\r\n"
                           "FQ=4\r\nAcel=1\r\n; nota\r\n[Amostras]\r\nA0=4;5\r\n";

// Each test gets a new tree with one set-up folder: a trend, two measurements of the day to move
// and one of the next day. The formats are fixed because the date text in Medida2 and the decimal
// commas depend on them.
struct MudaData : ::testing::Test {
    FormatSettingsScope formato{QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    ArvoreDados arvore;
    MudaData()
    {
        arvore.escreve(PastaSetup + "V 1kHz 4k.HST9", Tendencia);
        arvore.escreve(PastaSetup + "220101_101500.KORU8", Medida1);
        arvore.escreve(PastaSetup + "220101_164030.KORU8", Medida2);
        arvore.escreve(PastaSetup + "220102_080000.KORU8", "[Geral]\r\nData=44563,3333333333\r\n");
    }
    // Moves 1 January 2022 to 4 January, three days later, so 44562 becomes 44565 with the same
    // fraction. The folder is relative to the base.
    TResultadoTarefa muda(const QString& pasta = QStringLiteral("Planta"), const TAcompanhamento& a = {})
    {
        return MudaDataMedidas(arvore.base, arvore.caminho(pasta), QDate(2022, 1, 1), QDate(2022, 1, 4), a);
    }
};

} // namespace

TEST_F(MudaData, MedidasELinhasDoDiaVaoParaONovoDia)
{
    arvore.escreve("Planta/M1/P2/A 2kHz 8k/220101_090000.KORU8", "[Geral]\r\nData=44562,375\r\nNorma=0\r\nNP=2\r\nFQ=6\r\nAcel=1\r\n");
    arvore.escreve("Planta/M1/velho.HST8", "x");

    const TResultadoTarefa r = muda();

    EXPECT_TRUE(r.Erro.isEmpty());
    EXPECT_TRUE(r.Ignorados.isEmpty());
    EXPECT_TRUE(r.Falhas.isEmpty());
    // Alterados counts the "Data" rows moved: the "Bode" row adds nothing, and neither does the
    // measurement in P2, which has no trend. Movidos counts the three measurement files.
    EXPECT_EQ(r.Alterados, 2);
    EXPECT_EQ(r.Movidos, 3);
    EXPECT_EQ(TextoAlterados(r.Alterados), QStringLiteral("Alterados = 2"));
    EXPECT_FALSE(arvore.existe(PastaSetup + "220101_101500.KORU8"));
    EXPECT_FALSE(arvore.existe(PastaSetup + "220101_164030.KORU8"));
    // The new day goes into the file name, the name at the end of "Nome" and the date number. The
    // missing "NP" is added as the last key of its section; the other lines keep their order and
    // text.
    EXPECT_EQ(arvore.le(PastaSetup + "220104_101500.KORU8"),
              "[Geral]\r\nNome=Planta\\M1\\P1\\V 1kHz 4k\\220104_101500.KORU8\r\nData=44565,4270833333\r\n"
              "Norma=1\r\nFQ=3\r\nAcel=0\r\nRMS=3,2\r\nNP=2\r\n[Amostras]\r\nA0=1;2;3\r\n");
    // The date that was text is written back as a number, and the "NP" already there keeps its
    // value.
    EXPECT_EQ(arvore.le(PastaSetup + "220104_164030.KORU8"),
              "[Geral]\r\nNome=220104_164030.KORU8\r\nData=44565,6947916667\r\nNorma=2\r\nNP=1\r\n"
              "FQ=4\r\nAcel=1\r\n; nota\r\n[Amostras]\r\nA0=4;5\r\n");
    EXPECT_EQ(arvore.le(PastaSetup + "220102_080000.KORU8"), "[Geral]\r\nData=44563,3333333333\r\n");
    // A set-up folder without a trend document still moves its measurements.
    EXPECT_TRUE(arvore.existe("Planta/M1/P2/A 2kHz 8k/220104_090000.KORU8"));
    EXPECT_FALSE(arvore.existe("Planta/M1/P2/A 2kHz 8k/220101_090000.KORU8"));
    EXPECT_FALSE(arvore.existe("Planta/M1/velho.HST8"));

    Json doc;
    ASSERT_TRUE(leJson(arvore.le(PastaSetup + "V 1kHz 4k.HST9"), &doc));
    // A moved row leaves an empty list in its old place and is added at the end with its new date.
    // The row of 2 January therefore keeps its position, and the moved rows keep their order among
    // themselves.
    EXPECT_EQ(doc["Data"], Json::parse(R"([[],[],["44563,3333333333",true,"1800,00","27,0","1,40"],)"
                                       R"(["44565,4270833333",true,"1780,00","25,0","1,20"],)"
                                       R"(["44565,6947916667",true,"1790,00","26,0","1,30"]])"));
    // "Bode" follows the same rule: one hole at the start and the moved row last.
    EXPECT_EQ(doc["Bode"], Json::parse(R"([[],["44563,3333333333","1800,00","0,6","0,2"],)"
                                       R"(["44565,6947916667","1780,00","0,5","0,1"]])"));
    EXPECT_EQ(doc["NomeConfig"], "Planta\\M1\\P1.CFG9");
}

TEST_F(MudaData, PastaFicaInteiraQuandoNaoPodeMudar)
{
    // A measurement of the new day at the same second, or a trend that cannot be read: the
    // folder is left as it was and listed; the walk goes on with the next folder.
    struct Caso {
        const char* nome;
        QByteArray conteudo;
    } casos[] = {
        {"220104_101500.KORU8", "[Geral]\r\n"},
        {"V 1kHz 4k.HST9", "{\"Data\":[[\"44562,42\",true]"},
    };
    // The first case would move the 10:15:00 measurement onto an existing file. The second puts a
    // trend cut short over the fixture's own.
    for (const Caso& c : casos) {
        arvore.escreve(PastaSetup + c.nome, c.conteudo);
        // This second machine can be moved without conflict, which shows that a refused folder
        // does not stop the walk.
        arvore.escreve("Planta/M2/P1/V/220101_120000.KORU8", "[Geral]\r\n");
        // The snapshot is taken after the case is set up, so it holds the conflicting file as
        // well.
        const auto antes = arvore.fotografia();

        const TResultadoTarefa r = muda();

        EXPECT_EQ(r.Ignorados, QStringList{QStringLiteral("Planta\\M1\\P1\\V 1kHz 4k")}) << c.nome;
        // Zero although the measurement of M2 moves: that folder has no trend rows to count.
        EXPECT_EQ(r.Alterados, 0);
        auto depois = arvore.fotografia();
        EXPECT_TRUE(depois.contains("Planta/M2/P1/V/220104_120000.KORU8")) << c.nome;
        // The moved file is taken out of both snapshots, and what remains must be equal. In the
        // refused folder this covers the measurements too: none may move while others stay.
        depois.remove("Planta/M2/P1/V/220104_120000.KORU8");
        auto esperado = antes;
        esperado.remove("Planta/M2/P1/V/220101_120000.KORU8");
        EXPECT_EQ(depois, esperado) << c.nome;
        // Back to the fixture's files for the next case.
        arvore.escreve(PastaSetup + "V 1kHz 4k.HST9", Tendencia);
        // The clashing file has to go, or the second case would be refused for the reason of the
        // first.
        QFile::remove(arvore.caminho(PastaSetup + "220104_101500.KORU8"));
        QFile::remove(arvore.caminho("Planta/M2/P1/V/220104_120000.KORU8"));
    }
}

TEST_F(MudaData, DiasIguaisSaoRecusadosEPararDeixaAsPastasSeguintes)
{
    const auto antes = arvore.fotografia();
    // Equal dates are refused with a message before a file is touched.
    const TResultadoTarefa igual = MudaDataMedidas(arvore.base, arvore.caminho("Planta"), QDate(2022, 1, 1), QDate(2022, 1, 1));
    EXPECT_EQ(igual.Erro, QStringLiteral("A nova data deve ser diferente da anterior"));
    EXPECT_EQ(arvore.fotografia(), antes);

    TAcompanhamento a;
    int pastas = 0;
    // The set-up folder is the fourth level, after Planta, M1 and P1, so a stop at the third
    // leaves each file where it was.
    a.Continua = [&pastas] { return ++pastas <= 2; };  // stops on entering the third folder
    const TResultadoTarefa r = muda(QStringLiteral("Planta"), a);
    EXPECT_TRUE(r.Interrompido);
    EXPECT_EQ(arvore.fotografia(), antes);
}
