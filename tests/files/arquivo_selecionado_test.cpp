// What the files window shows of a stored file and the configuration a measurement opens.
#include "ArvoreTeste.h"

#include "files/ArquivoSelecionado.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(ArquivoSelecionado, PreviaDaMedida)
{
    FormatSettingsScope formato{QLatin1Char(',')};
    ArvoreDados arvore;
    arvore.escreve("m.KORU8", "[Geral]\r\nRMS=3,2\r\nPico=9.1\r\nData=45362.625\r\n[Notas]\r\nNota0=Folga#13no mancal\r\nNota2=x\r\n");
    const TPreviaMedida p = LePreviaMedida(arvore.caminho("m.KORU8"));
    EXPECT_EQ(p.RMS, QStringLiteral("RMS = 3,20"));
    EXPECT_EQ(p.Pico, QStringLiteral("Pico = 9,10"));
    EXPECT_EQ(p.Data, QStringLiteral("Data = 45362,625"));
    EXPECT_EQ(p.Notas, (QStringList{"Folga\rno mancal", "", "x", "", ""}));

    // Without values, notes or date: empty notes, labels without values.
    arvore.escreve("vazia.KORU8", "[Amostras]\r\nA0=1\r\n");
    const TPreviaMedida v = LePreviaMedida(arvore.caminho("vazia.KORU8"));
    EXPECT_EQ(v.RMS, QStringLiteral("RMS = "));
    EXPECT_EQ(v.Pico, QStringLiteral("Pico = "));
    EXPECT_EQ(v.Data, QStringLiteral("Data = "));
    EXPECT_EQ(v.Notas.size(), 5);
}

TEST(ArquivoSelecionado, NomeDaConfig)
{
    ArvoreDados arvore;
    arvore.escreve("M1.CFG9", R"({"NomeConfig":"Planta\\M1\\M1.cfg9"})");
    arvore.escreve("ruim.CFG9", "{");
    EXPECT_EQ(NomeDaConfig(arvore.caminho("M1.CFG9")), QStringLiteral("Planta\\M1\\M1"));
    EXPECT_EQ(NomeDaConfig(arvore.caminho("ruim.CFG9")), QString());
}

TEST(ArquivoSelecionado, ConfigDaMedida)
{
    ArvoreDados arvore;
    const QString medida = arvore.caminho("Planta/M1/P1/V 1kHz 4k/240311_150000.KORU8");
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/240311_150000.KORU8", "[Geral]\r\n");

    // Without the point's configuration and without a trend: the missing path, for the opening
    // to report.
    EXPECT_EQ(ConfigDaMedida(arvore.base, medida), arvore.caminho("Planta/M1/P1.CFG9"));
    // The configuration that the trend names, whatever it is called.
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", R"({"NomeConfig":"Planta\\M1\\M1.CFG9","Data":[]})");
    EXPECT_EQ(ConfigDaMedida(arvore.base, medida), arvore.caminho("Planta/M1/M1.CFG9"));
    // A trend naming a configuration outside the base: nothing opens.
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", R"({"NomeConfig":"..\\x.CFG9","Data":[]})");
    EXPECT_EQ(ConfigDaMedida(arvore.base, medida), QString());
    // The point's own configuration comes first.
    arvore.escreve("Planta/M1/P1.CFG9", "{}");
    EXPECT_EQ(ConfigDaMedida(arvore.base, medida), arvore.caminho("Planta/M1/P1.CFG9"));
    // Fewer than three folder levels inside the base.
    arvore.escreve("P1/x.KORU8", "");
    EXPECT_EQ(ConfigDaMedida(arvore.base, arvore.caminho("P1/x.KORU8")), QString());
    // The base itself as data folder.
    arvore.escreve("P2/V/x.KORU8", "");
    EXPECT_EQ(ConfigDaMedida(arvore.base, arvore.caminho("P2/V/x.KORU8")), arvore.caminho("P2.CFG9"));
}
