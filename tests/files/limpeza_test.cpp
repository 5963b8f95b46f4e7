// The clean-up of old measurements and trend rows on real folders.
#include "ArvoreTeste.h"

#include "files/TarefasPasta.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Gives the date number of a calendar moment. The time defaults to midnight, so a call with only
// three arguments means the start of that day.
double dia(int a, int m, int d, int h = 0, int mi = 0, int s = 0)
{
    return dataHoraParaNumero(QDate(a, m, d), QTime(h, mi, s));
}

// Reads a trend document from the tree and gives its "Data" rows. A document that cannot be read
// fails the running test here but does not stop it, and a missing "Data" comes back as an empty
// Json.
Json dados(const ArvoreDados& arvore, const QString& relativo)
{
    Json j;
    EXPECT_TRUE(leJson(arvore.le(relativo), &j));
    return j.contains("Data") ? j["Data"] : Json();
}

} // namespace

TEST(LimpezaArquivos, NomesSaoLidosComoDatasEstritamente)
{
    struct Caso {
        const char* nome;
        // Zero can stand for a refused name because each valid date in the table has a number far
        // above it.
        double esperado;  // 0: no date
    } casos[] = {
        {"190310_120000", dia(2019, 3, 10, 12)},
        {"991231_235959.KORU8", dia(2099, 12, 31, 23, 59, 59)},
        {"240229_070809.koru8", dia(2024, 2, 29, 7, 8, 9)},
        {"230229_070809", 0},   // no 29 February in 2023
        {"190310_240000", 0},
        {"190310_126000", 0},
        {"1903101_20000", 0},
        {"190310-120000", 0},
        {"19031a_120000", 0},
        {"190310_120000 (2)", 0},
        {"nota", 0},
        {"", 0},
    };
    // The refused names cover a day and an hour and a minute out of range, a misplaced or wrong
    // separator, a letter among the digits and text after the time. The extension may be absent or
    // in either case.
    for (const Caso& c : casos) {
        // The number is compared only when the name was read, so nothing is required of it after a
        // refusal.
        double d = -1;
        const bool lido = DataDoNomeMedida(QString::fromLatin1(c.nome), &d);
        EXPECT_EQ(lido, c.esperado != 0) << c.nome;
        if (lido) {
            EXPECT_DOUBLE_EQ(d, c.esperado) << c.nome;
        }
    }
}

// The limit goes back by calendar years and keeps the time of day: five years before 11 March 2024
// 12:00 is 11 March 2019 12:00, whatever leap days lie between. From 29 February one year back
// lands on 28 February.
TEST(LimpezaArquivos, LimiteEmAnosDeCalendario)
{
    EXPECT_DOUBLE_EQ(LimiteAnos(dia(2024, 3, 11, 12), 5), dia(2019, 3, 11, 12));
    EXPECT_DOUBLE_EQ(LimiteAnos(dia(2024, 2, 29, 6), 1), dia(2023, 2, 28, 6));
    EXPECT_DOUBLE_EQ(LimiteAnos(dia(2024, 3, 11), 0), dia(2023, 3, 11));  // at least one year
}

TEST(LimpezaArquivos, ApagaMedidasAntigasEsvaziaLinhasEListaNomesQueNaoSaoDatas)
{
    // The same folders are cleaned under both decimal separators, because the trend below mixes
    // "43534,5" with "43535.6" and both must be read whatever the user's setting.
    for (QChar decimal : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope formato(decimal);
        // Each pass needs a new tree, since the clean-up deletes files and rewrites the trend.
        ArvoreDados arvore;
        const QString setup = QStringLiteral("Planta/M1/P1/V 1kHz 4k/");
        arvore.escreve(setup + "190310_120000.KORU8", "[Geral]\r\n");
        arvore.escreve(setup + "190311_130000.KORU8", "[Geral]\r\n");
        arvore.escreve(setup + "nota.KORU8", "x");
        // The limit is 11 March 2019 12:00, which is 43535,5. The row 43534,5 is a day older and
        // "abc" is no date, so both are emptied; 43535,5416666667 is 13:00 and stays, as does
        // 43535.6. The row that is already empty is not counted.
        arvore.escreve(setup + "V 1kHz 4k.HST9",
                       "{\"NomeConfig\":\"Planta\\\\M1\\\\P1.CFG9\",\"Data\":[[\"43534,5\",true,\"1\"],[\"abc\",true],"
                       "[\"43535,5416666667\",false,\"2,5\"],[],[\"43535.6\",true]]}");
        arvore.escreve(setup + "V 1kHz 4k.BK1_HST9", "antigo");
        arvore.escreve("Planta/M1/antigo.HST8", "x");
        arvore.escreve("Planta/M1/P2/A 2kHz 8k/A.hst8", "x");
        arvore.escreve("Planta/M1/P1.CFG9", "{}");
        // Older than the limit but beside the requested folder, so it has to survive.
        arvore.escreve("Outra/180101_000000.KORU8", "fora do pedido");

        QStringList pastas;
        TAcompanhamento acompanha;
        acompanha.Pasta = [&pastas](const QString& p) { pastas << p; };
        const TResultadoTarefa r = LimpaArquivosAntigos(arvore.base, arvore.caminho("Planta"),
                                                        LimiteAnos(dia(2024, 3, 11, 12), 5), acompanha);

        EXPECT_TRUE(r.Erro.isEmpty());
        EXPECT_FALSE(arvore.existe(setup + "190310_120000.KORU8"));
        EXPECT_TRUE(arvore.existe(setup + "190311_130000.KORU8"));
        EXPECT_TRUE(arvore.existe(setup + "nota.KORU8"));
        // A measurement whose name is no date is kept and listed, with its path relative to the
        // base and written with backslashes.
        EXPECT_EQ(r.Ignorados, QStringList{QStringLiteral("Planta\\M1\\P1\\V 1kHz 4k\\nota.KORU8")});
        // Only the dated measurement counts here; the two HST8 files that also disappear are not
        // in this number.
        EXPECT_EQ(r.Apagados, 1);
        EXPECT_EQ(r.LinhasEsvaziadas, 2);
        EXPECT_TRUE(r.Falhas.isEmpty()) << r.Falhas.join(u' ').toStdString();
        // Emptied rows stay in place as empty lists, so the rows that are kept hold their
        // positions. Their texts are unchanged, including the separator each was written with.
        EXPECT_EQ(dados(arvore, setup + "V 1kHz 4k.HST9"),
                  Json::parse(R"([[],[],["43535,5416666667",false,"2,5"],[],["43535.6",true]])"));
        // Files of the HST8 kind go whatever their name or the case of their extension, while the
        // BK1_HST9 copy and the configuration stay.
        EXPECT_FALSE(arvore.existe("Planta/M1/antigo.HST8"));
        EXPECT_FALSE(arvore.existe("Planta/M1/P2/A 2kHz 8k/A.hst8"));
        EXPECT_EQ(arvore.le(setup + "V 1kHz 4k.BK1_HST9"), "antigo");
        EXPECT_TRUE(arvore.existe("Planta/M1/P1.CFG9"));
        EXPECT_TRUE(arvore.existe("Outra/180101_000000.KORU8"));
        // The folder callback starts with the requested folder itself and then receives the
        // folders below it.
        EXPECT_EQ(pastas.first(), QStringLiteral("Planta"));
        EXPECT_TRUE(pastas.contains(QStringLiteral("Planta\\M1\\P1\\V 1kHz 4k")));
    }
}

TEST(LimpezaArquivos, RecusaABaseEPastasForaDela)
{
    ArvoreDados arvore;
    arvore.escreve("180101_000000.KORU8", "x");
    arvore.escreve("Planta/180101_000000.KORU8", "x");
    QDir().mkpath(arvore.tmp.path() + "/Dados2");
    const auto antes = arvore.fotografia();
    // Refused are the base with and without a final slash, its parent, a folder beside it, a path
    // that climbs back to the base through "..", an empty path and a folder that does not exist.
    for (const QString& pasta : {arvore.base, arvore.base + "/", arvore.tmp.path(), arvore.tmp.path() + "/Dados2",
                                 arvore.caminho("Planta/../"), QString(), arvore.caminho("NaoExiste")}) {
        // With a limit in 2030 both 2018 measurements would be deleted if one of these folders
        // were accepted, so the unchanged snapshot at the end proves the refusal.
        const TResultadoTarefa r = LimpaArquivosAntigos(arvore.base, pasta, dia(2030, 1, 1));
        EXPECT_EQ(r.Erro, QStringLiteral("Defina um Diretório de Dados")) << pasta.toStdString();
        const TResultadoTarefa m = MudaDataMedidas(arvore.base, pasta, QDate(2018, 1, 1), QDate(2018, 1, 2));
        EXPECT_EQ(m.Erro, QStringLiteral("Defina um Diretório de Dados")) << pasta.toStdString();
    }
    EXPECT_EQ(arvore.fotografia(), antes);
}

TEST(LimpezaArquivos, TendenciaIlegivelFicaComoEstavaELinksNaoSaoSeguidos)
{
    ArvoreDados arvore;
    // The closing brace is missing, so the trend cannot be parsed; it must keep its bytes and be
    // listed as a failure while the walk goes on to folder B.
    arvore.escreve("Planta/A/A.HST9", "{\"Data\":[[\"43000\",true]");
    arvore.escreve("Planta/B/180101_000000.KORU8", "x");
    escreveArquivo(arvore.tmp.path() + "/Fora/180101_000000.KORU8", "fora");
    // One link leads to a folder and one to a single file, both outside the base. Their targets
    // are old enough to be deleted if links were followed.
    ASSERT_TRUE(QFile::link(arvore.tmp.path() + "/Fora", arvore.caminho("Planta/Link")));
    ASSERT_TRUE(QFile::link(arvore.tmp.path() + "/Fora/180101_000000.KORU8", arvore.caminho("Planta/170101_000000.KORU8")));

    const TResultadoTarefa r = LimpaArquivosAntigos(arvore.base, arvore.caminho("Planta"), dia(2030, 1, 1));

    EXPECT_EQ(arvore.le("Planta/A/A.HST9"), "{\"Data\":[[\"43000\",true]");
    EXPECT_EQ(r.Falhas, QStringList{QStringLiteral("Planta\\A\\A.HST9")});
    EXPECT_FALSE(arvore.existe("Planta/B/180101_000000.KORU8"));
    EXPECT_EQ(leArquivo(arvore.tmp.path() + "/Fora/180101_000000.KORU8"), "fora");
    // The link has an old date in its own name too, yet it is left in place as well as its target.
    EXPECT_TRUE(QFileInfo(arvore.caminho("Planta/170101_000000.KORU8")).isSymLink());
}
