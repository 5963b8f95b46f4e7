// The wave file reader, the refusals before an import, and an imported wave processed by a
// signal frame.
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "shell/ImportaWave.h"
#include "support/ArquivoWave.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>

namespace koru {
namespace {

using teste::amostra;
using teste::arquivoWave;

// The file holds one set of two X, two Y and two Z samples, with the counts passed in that order
// and the rate after them. The read itself is checked first, then the refusal that the same result
// meets when it is offered as an import.
TEST(Wave, CabecalhoEBlocosDoEixoZ)
{
    // X and Y blocks are read past; Z 0x8000 and 0x80FA: mean 32893, ±125 counts = ±0.5 g.
    const QByteArray blocos = amostra(1) + amostra(2) + amostra(3) + amostra(4) + amostra(0x8000) + amostra(0x80FA);
    ArquivoWave w;
    QString erro;
    ASSERT_TRUE(LeArquivoWave(arquivoWave("2", "2", "2", "12500", blocos), w, &erro)) << erro.toStdString();
    EXPECT_EQ(w.NX, 2);
    EXPECT_EQ(w.NZ, 2);
    EXPECT_EQ(w.Conjuntos, 1);
    EXPECT_EQ(w.Wave.GWName, "GW-01");
    EXPECT_EQ(w.Wave.TempC, "31.5");
    EXPECT_EQ(w.Wave.SeriesStartingAT, "2024-01-01T00:00:00Z");
    EXPECT_EQ(w.Wave.NumSamples, 2);
    EXPECT_EQ(w.Wave.SampleRate, 12500);
    // Stops here when the size is wrong, because the next lines index the vector.
    ASSERT_EQ(w.Wave.TabVal.size(), 2u);
    // The mean of 32768 and 33018 is 32893, so the first sample is -125 counts; at 250 counts per
    // g that is -0.5 g, and -0.5 × 9.82 = -4.91.
    EXPECT_NEAR(w.Wave.TabVal[0], -4.91f, 1e-4);
    EXPECT_NEAR(w.Wave.TabVal[1], 4.91f, 1e-4);

    // As an import it is refused before any window changes: two Z samples are fewer than the
    // 2048 points of the smallest choice.
    EXPECT_EQ(VerificaImportacaoWave(w, 0), "O arquivo wave tem 2 amostras do eixo Z, menos que os 2048 pontos escolhidos");
}

TEST(Wave, ArquivosRecusados)
{
    // One X and one Z sample, a complete set for the counts 1, 0, 1, so cases using it with a bad
    // header line can fail only on that line.
    const QByteArray set = amostra(1) + amostra(2);
    struct Caso {
        const char* nome;
        QByteArray arquivo;
        const char* erro;
    };
    const Caso casos[] = {
        {"cabeçalho curto", arquivoWave("1", "0", "1", "12500", {}, 16), "O arquivo wave termina antes do fim do cabeçalho"},
        {"contagem que não é número", arquivoWave("x", "0", "1", "12500", set),
         "Linha 11 do cabeçalho do arquivo wave não é um número inteiro: x"},
        {"contagem negativa", arquivoWave("1", "0", "-1", "12500", set),
         "Linha 15 do cabeçalho do arquivo wave não é um número inteiro: -1"},
        {"taxa real", arquivoWave("1", "0", "1", "12500.5", set),
         "Linha 16 do cabeçalho do arquivo wave não é um número inteiro: 12500.5"},
        {"sem conjunto completo", arquivoWave("1", "0", "1", "12500", amostra(1) + "\x01"),
         "O arquivo wave não tem um conjunto completo de amostras"},
        {"sem amostras", arquivoWave("0", "0", "0", "12500", set), "O arquivo wave não tem um conjunto completo de amostras"},
    };
    // Each case gets a new result and a new message, so a text left by the previous refusal cannot
    // satisfy the comparison.
    for (const Caso& c : casos) {
        ArquivoWave w;
        QString erro;
        EXPECT_FALSE(LeArquivoWave(c.arquivo, w, &erro)) << c.nome;
        EXPECT_EQ(erro, QString::fromUtf8(c.erro)) << c.nome;
    }
    // A line written with CR LF still reads.
    ArquivoWave w;
    EXPECT_TRUE(LeArquivoWave(arquivoWave("1\r", "0", "1\r", "12500\r", set), w, nullptr));
}

TEST(Wave, ConjuntoParcialNoFimNaoEntraEmZ)
{
    // Two complete sets and half of a third: the second set's Z counts.
    const QByteArray set1 = amostra(7) + amostra(1000) + amostra(3000);
    // Z is 2000 and 2500 here, mean 2250, which gives ∓250 counts or ∓1 g. The first set would
    // give ∓1000 counts (∓4 g), so the expected values tell which set was used.
    const QByteArray set2 = amostra(7) + amostra(2000) + amostra(2500);
    ArquivoWave w;
    // The tail holds the X sample and only one of the two Z samples of a third set; 60000 would
    // shift the mean far off if it were taken in.
    ASSERT_TRUE(LeArquivoWave(arquivoWave("1", "0", "2", "12500", set1 + set2 + amostra(9) + amostra(60000)), w, nullptr));
    EXPECT_EQ(w.Conjuntos, 2);
    EXPECT_NEAR(w.Wave.TabVal[0], -250.0f / 250.0f * FatorG, 1e-4);
    EXPECT_NEAR(w.Wave.TabVal[1], 250.0f / 250.0f * FatorG, 1e-4);
}

TEST(Wave, TaxasEPontos)
{
    // Rate in Hz and the expected filter index; -1 marks a rate that has no filter. 12500 and
    // 15625 share index 6.
    const std::pair<int, int> taxas[] = {{125, 0}, {250, 1}, {500, 2}, {1250, 3}, {2500, 4}, {5000, 5},
                                        {12500, 6}, {25000, 7}, {15625, 6}, {10000, -1}, {0, -1}};
    for (const auto& [taxa, indice] : taxas)
        EXPECT_EQ(IndiceFiltroWave(taxa), indice) << taxa;
    // The flag decides how the shared index 6 is labelled, "6kHz" or "5kHz".
    EXPECT_EQ(FiltrosWave(true).value(6), "6kHz");
    EXPECT_EQ(FiltrosWave(false).value(6), "5kHz");
    EXPECT_EQ(FiltrosWave(false).size(), 8);

    // The leading spaces belong to the item texts, so a comparison with them must include the
    // padding.
    EXPECT_EQ(ItensPontosWave(), (QStringList{"  2k", "  4k", "  8k", "16k", "32k"}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(AmostrasDoItemPontos(i), 2048 << i) << i;
    // With the flag set, item 4 (32768 points) drops to item 3 (16384), while a smaller item stays
    // as chosen.
    EXPECT_EQ(ItemPontosWave(4, true), 3);
    EXPECT_EQ(ItemPontosWave(4, false), 4);
    EXPECT_EQ(ItemPontosWave(2, true), 2);

    // Only the fields the check needs are filled in. Item 3 asks for 16384 points, exactly NZ, so
    // the rate alone decides the first two results; item 4 then asks for 32768 and is refused.
    ArquivoWave w;
    w.NZ = 16384;
    w.Wave.SampleRate = 10000;
    EXPECT_EQ(VerificaImportacaoWave(w, 3), "A taxa de amostragem do arquivo wave (10000 Hz) não é a de nenhuma frequência máxima");
    w.Wave.SampleRate = 15625;
    EXPECT_EQ(VerificaImportacaoWave(w, 3), "");
    EXPECT_NE(VerificaImportacaoWave(w, 4), "");

    using S = SentidoEixo;
    // Each refused call breaks one rule: a name of blanks, a path flag that is false, or two axes
    // with the same direction.
    EXPECT_EQ(VerificaEntradaWave(" ", true, S::Axial, S::Vertical, S::Horizontal), "Defina um Nome para o Canal");
    EXPECT_EQ(VerificaEntradaWave("P1", false, S::Axial, S::Vertical, S::Horizontal), "Verifique o caminho do arquivo.");
    EXPECT_EQ(VerificaEntradaWave("P1", true, S::Axial, S::Axial, S::Horizontal), "Verifique o Sentido dos Eixos");
    EXPECT_EQ(VerificaEntradaWave("P1", true, S::Axial, S::Vertical, S::Vertical), "Verifique o Sentido dos Eixos");
    EXPECT_EQ(VerificaEntradaWave("P1", true, S::Axial, S::Vertical, S::Horizontal), "");
    EXPECT_EQ(NomeCanalWave("P1", S::Horizontal), "P1-H");
    EXPECT_EQ(NomeCanalWave("P1", S::Axial), "P1-A");
}

// Rate 12500, Z count 25000 (16384 samples), Z = 32768 + 250·(1, 0, −1, 0, …): a 3125 Hz sine of 1 g.
TEST(Wave, ImportacaoProcessadaPeloFrame)
{
    QByteArray blocos;
    // Four samples per cycle at 12500 Hz make 3125 Hz. The values add up to zero over a cycle, so
    // removing the mean leaves the sine unchanged.
    const int seno[4] = {250, 0, -250, 0};
    for (int i = 0; i < 16384; ++i)
        blocos += amostra(32768 + seno[i % 4]);
    ArquivoWave w;
    // The header announces 25000 Z samples but the data has 16384; the read succeeds with NZ
    // lowered and ZReduzido set.
    ASSERT_TRUE(LeArquivoWave(arquivoWave("0", "0", "25000", "12500", blocos), w, nullptr));
    EXPECT_EQ(w.NZ, 16384);
    EXPECT_TRUE(w.ZReduzido);
    const int item = ItemPontosWave(4, w.ZReduzido);  // "32k" becomes "16k"
    ASSERT_EQ(VerificaImportacaoWave(w, item), "");

    QTemporaryDir pasta;
    for (const bool virtual_ : {false, true}) {
        TPrincipalDados principal;
        principal.importaWave = true;
        principal.mqVirtual = virtual_;
        principal.diretorioBase = pasta.path() + QLatin1Char('/');
        principal.diretorioDados = pasta.filePath(QStringLiteral("Maquina"));
        TCanalDados canal;
        canal.nome = NomeCanalWave(QStringLiteral("P1"), SentidoEixo::Horizontal);
        for (const int norma : {1, 2}) {
            // The frame receives pointers to canal and principal, which are declared outside this
            // loop and so outlive it.
            TFrameSinal f(&canal, &principal);
            f.FrameCreate();
            PreparaFrameWave(f, w, item, norma);
            EXPECT_EQ(f.ComboBoxFiltroItens.value(f.ComboBoxFiltro), "5kHz");
            EXPECT_EQ(f.SpinEditMedia, 1);
            EXPECT_EQ(f.Wave.TabVal.size(), 16384u);
            // The name ends in "32k" although 16384 points are taken, so the number of points
            // cannot be read from the name.
            f.Inicia_Leitura();
            EXPECT_EQ(f.Norma.Nome, norma == 1 ? "A 5kHz 32k" : "V 5kHz 32k");
            EXPECT_TRUE(f.DiretorioDeDados.endsWith(QStringLiteral("/P1-H/") + f.Norma.Nome + QLatin1Char('/')));
            // 1000 / 12500 = 0.08, the sample interval in milliseconds.
            EXPECT_FLOAT_EQ(f.Adquirido.Taqu, 0.08f);
            EXPECT_EQ(f.Adquirido.NP, 16384);
            ASSERT_TRUE(CopiaMediaWave(f));
            f.GeraGrafico();
            if (norma != 1)
                continue;
            EXPECT_NEAR(f.Dados.Bandas[1], 9.82f, 0.1f) << "waveform peak";
            const auto maior = std::max_element(f.Dados.AmpF.begin(), f.Dados.AmpF.end());
            EXPECT_EQ(maior - f.Dados.AmpF.begin(), 20480);
            // The expected position fits 5000 Hz divided into 32768 lines: 20480 × 5000 / 32768 =
            // 3125 Hz.
            EXPECT_NEAR(f.Get_EixoX(false, 20480), 3125.0f, 0.01f);
            // The spectrum holds RMS values: a 9.82 peak × 0.707 is about 6.94.
            EXPECT_NEAR(*maior, 0.707f * 9.82f, 0.1f);
        }
    }
}

} // namespace
} // namespace koru
