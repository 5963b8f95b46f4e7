// The alarm bands: values of the user bands, evaluation with colours, relay and scheduler
// entries, rescaling of the limits, the trend table's header, the levels from the trend mean and
// the band-set file.
#include "FakesFrame.h"

#include "frame/Alarmes.h"
#include "platform/FormatSettings.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

using namespace koru;
using namespace koru::teste;

namespace {

// Records the plotting-area colours besides what GraficosGravados records.
class GraficosComFundo : public GraficosGravados {
public:
    std::map<TGrafico, unsigned> fundo;
    void CorFundo(TGrafico g, unsigned rgb) override { fundo[g] = rgb; }
};
using FrameAlarmes = FrameTesteDe<TFrameSinal, GraficosComFundo>;

// A frame with a final spectrum of 64 lines: lines 10, 11, 12 of amplitudes 3, 4, 0 and band 3
// over them, levels 1.5 and 2.0. Its value is sqrt(9 + 16) * 0.366 = 1.83.
struct BandaTres : FrameAlarmes {
    BandaTres()
    {
        TFrameSinal& f = *frame;
        f.StepHz = 0.25f;
        f.Adquirido.Spec.assign(64, TFFTComplex{});
        f.Dados.AmpF.assign(64, 0.0f);
        f.Dados.AmpF[10] = 3;
        f.Dados.AmpF[11] = 4;
        f.Dados.AmpF[13] = 100;  // outside the band
        f.Alarme.Ativo[3] = true;
        f.Alarme.Nome[3] = QStringLiteral("Engrenamento");
        f.Alarme.FreqInf[3] = 10;
        f.Alarme.FreqSup[3] = 12;
        f.Alarme.Nivel1[3] = 1.5f;
        f.Alarme.Nivel2[3] = 2.0f;
    }
};

} // namespace

TEST(Alarmes, ValorEEstadoDaBanda)
{
    BandaTres t;
    TFrameSinal& f = *t.frame;
    f.MyIndex = 2;
    f.GetAlarme();
    EXPECT_NEAR(f.Dados.Bandas[3], 1.83f, 1e-6f);
    EXPECT_EQ(f.FlagAlarme[3], 1);
    EXPECT_EQ(f.AlarmeFrame, 2);
    // Level 1 is amber on the tab, the channel window and both charts.
    EXPECT_EQ(t.canal.corAlarme[2], 2);
    EXPECT_EQ(CorDoAlarme(2), std::optional<unsigned>(0xFFD700));
    EXPECT_EQ(t.graficos.fundo[TGrafico::Freq], 0xFFD700u);
    EXPECT_EQ(t.graficos.fundo[TGrafico::Tempo], 0xFFD700u);
    EXPECT_EQ(t.principal.rele, 0);

    // Level 2 is red; no alarm takes the chart background of the preferences.
    f.Alarme.Nivel2[3] = 1.8f;
    f.GetAlarme();
    EXPECT_EQ(f.FlagAlarme[3], 2);
    EXPECT_EQ(f.AlarmeFrame, 3);
    EXPECT_EQ(t.graficos.fundo[TGrafico::Freq], 0xFF3030u);
    f.Alarme.Ativo[3] = false;
    f.GetAlarme();
    EXPECT_EQ(f.Dados.Bandas[3], 0.0f);
    EXPECT_EQ(f.AlarmeFrame, 1);
    EXPECT_EQ(t.canal.corAlarme[2], 1);
    EXPECT_EQ(t.graficos.fundo[TGrafico::Tempo], t.principal.prefs.ColorEditFundoGrafico);

    // Comparisons are strict: a value equal to a level does not reach it.
    struct Caso {
        float valor, nivel1, nivel2;
        uint8_t estado;
    };
    const Caso casos[] = {{1.0f, 1.0f, 2.0f, 0}, {1.01f, 1.0f, 2.0f, 1}, {2.0f, 1.0f, 2.0f, 1},
                          {2.01f, 1.0f, 2.0f, 2}, {0.0f, 0.0f, 0.0f, 0}, {5.0f, NAN, NAN, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(EstadoBanda(true, c.valor, c.nivel1, c.nivel2), c.estado) << c.valor;
        EXPECT_EQ(EstadoBanda(false, c.valor, c.nivel1, c.nivel2), 0) << c.valor;
    }
}

// A band reads only lines that exist: limits beyond the last line, negative or reversed give 0.
TEST(Alarmes, BandaForaDoEspectroValeZero)
{
    BandaTres t;
    TFrameSinal& f = *t.frame;
    struct Caso {
        int32_t inf, sup;
        float valor;
    };
    const Caso casos[] = {
        {10, 12, 1.83f}, {10, 63, float(std::sqrt(10025.0) * 0.366)}, {10, 64, 0.0f},
        {64, 70, 0.0f},  {-1, 12, 0.0f}, {12, 10, 0.0f}, {std::numeric_limits<int32_t>::min(), 5, 0.0f},
        {11, std::numeric_limits<int32_t>::max(), 0.0f},
    };
    for (const Caso& c : casos) {
        f.Alarme.FreqInf[3] = c.inf;
        f.Alarme.FreqSup[3] = c.sup;
        f.GetAlarme();
        EXPECT_NEAR(f.Dados.Bandas[3], c.valor, 1e-4f) << c.inf << ".." << c.sup;
    }
    // The last line is that of the acquired spectrum, also when the spectrum read is longer.
    f.Alarme.FreqInf[3] = 10;
    f.Alarme.FreqSup[3] = 13;
    f.Adquirido.Spec.resize(13);
    f.GetAlarme();
    EXPECT_EQ(f.Dados.Bandas[3], 0.0f);
    // With "Exclui Bandas" the band reads the spectrum with the excluded ranges removed.
    f.Adquirido.Spec.resize(64);
    f.SinalExclBandas.AmpF.assign(64, 0.0f);
    f.SinalExclBandas.AmpF[11] = 10;
    f.CkBxFiltraBandas = true;
    f.GetAlarme();
    EXPECT_NEAR(f.Dados.Bandas[3], 3.66f, 1e-5f);
}

// Bands 0 to 2 are evaluated from the values the pipeline computed; the relay is pressed at
// every evaluation while a band with its relay box is above level 2; while the scheduler runs
// every band in alarm adds its six texts to the scheduler's list; the editor's level fields of
// the band shown turn red.
TEST(Alarmes, ReleAgendadorECamposDoEditor)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    BandaTres t;
    TFrameSinal& f = *t.frame;
    t.canal.nome = QStringLiteral("Motor 1");
    f.Dados.Bandas[0] = 3.0f;
    f.Alarme.Ativo[0] = true;
    f.Alarme.Nivel1[0] = 1.0f;
    f.Alarme.Nivel2[0] = 2.5f;
    f.Alarme.Rele[3] = true;  // band 3 is only at level 1
    f.GetAlarme();
    EXPECT_EQ(f.FlagAlarme[0], 2);
    EXPECT_EQ(t.principal.rele, 0);
    f.Alarme.Rele[0] = true;
    f.GetAlarme();
    f.GetAlarme();
    EXPECT_EQ(t.principal.rele, 2);
    EXPECT_TRUE(t.principal.lStatus.isEmpty());

    t.principal.agendadorAtivo = true;
    f.SpinEditContaBanda = 4;
    f.GetAlarme();
    EXPECT_EQ(t.principal.lStatus,
              (QStringList{"Motor 1", "RMS", "3,00", "1,00", "2,50", "Alarme 2", "Motor 1", "Engrenamento", "1,83",
                           "1,50", "2,00", "Alarme 1"}));
    EXPECT_TRUE(f.NumIOBandaNivel1Vermelho);
    EXPECT_FALSE(f.NumIOBandaNivel2Vermelho);
    f.SpinEditContaBanda = 1;
    f.GetAlarme();
    EXPECT_TRUE(f.NumIOBandaNivel2Vermelho);
}

// At the final step of an acquisition the user bands are valued from the measured spectrum.
TEST(Alarmes, AvaliadasNoFimDaAquisicao)
{
    FrameAlarmes t;
    t.configura(38, 4, 0, 1);  // acceleration, "1kHz", "2k": 2048 final lines
    TFrameSinal& f = *t.frame;
    f.Alarme.Ativo[5] = true;
    f.Alarme.FreqInf[5] = 195;
    f.Alarme.FreqSup[5] = 215;
    f.Alarme.Nivel1[5] = 1e-6f;
    f.Alarme.Nivel2[5] = 1e6f;
    t.adquire({linhaColetor(cosseno(1024, 500, 102.4))});
    ASSERT_EQ(f.Dados.AmpF.size(), 2048u);
    double soma = 0;
    for (int i = 195; i <= 215; ++i)
        soma += double(f.Dados.AmpF[size_t(i)]) * f.Dados.AmpF[size_t(i)];
    EXPECT_GT(f.Dados.Bandas[5], 0.0f);
    EXPECT_NEAR(f.Dados.Bandas[5], std::sqrt(soma) * 0.366, 1e-4 * f.Dados.Bandas[5]);
    EXPECT_EQ(f.FlagAlarme[5], 1);
    EXPECT_EQ(f.AlarmeFrame, 2);
    EXPECT_EQ(t.canal.corAlarme[f.MyIndex], 2);
}

TEST(Alarmes, AjustaBandasAoMudarOSetup)
{
    struct Caso {
        int pontosAnt, freqAnt, pontos, freq;
        int32_t antes, depois;
    };
    const Caso casos[] = {
        {2, 4, 0, 4, 7, 1},      // 8k to 2k lines: divided by 4, truncated
        {0, 4, 2, 4, 1, 4},      // and back: multiplied by 4
        {2, 4, 2, 5, 7, 3},      // 1 kHz to 2 kHz: halved, truncated
        {2, 5, 2, 4, 3, 6},      // and back: doubled
        {2, 2, 2, 3, 100, 40},   // 200 Hz to 500 Hz: the same frequency, 2.5 times fewer lines
        {2, 3, 2, 2, 40, 100},
        {2, 6, 2, 5, 41, 102},   // 5 kHz to 2 kHz: 41 x 2.5 = 102.5, truncated
        {1, 4, 3, 5, 10, 20},    // 4k to 16k lines and 1 kHz to 2 kHz
        {2, 4, 2, 4, -5, -5},
        {0, 0, 5, 0, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ReescalaLimite(c.antes, c.pontosAnt, c.freqAnt, c.pontos, c.freq), c.depois)
            << c.pontosAnt << "/" << c.freqAnt << " -> " << c.pontos << "/" << c.freq << ": " << c.antes;

    // The frame moves every limit of every band, the excluded ranges too, and keeps the new set-up.
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    f.IndexPontosAnt = 2;
    f.IndexFreqAnt = 4;
    f.Norma.IndexPontos = 0;
    f.Norma.IndexFreq = 4;
    for (int i = 0; i < NumeroBandas; ++i) {
        f.Alarme.FreqInf[size_t(i)] = 8 * i + 7;
        f.Alarme.FreqSup[size_t(i)] = 400;
        f.Alarme.ExclInf[size_t(i)] = 20;
        f.Alarme.ExclSup[size_t(i)] = 33;
    }
    f.AjustaBandas();
    for (int i = 0; i < NumeroBandas; ++i) {
        EXPECT_EQ(f.Alarme.FreqInf[size_t(i)], 2 * i + 1);
        EXPECT_EQ(f.Alarme.FreqSup[size_t(i)], 100);
        EXPECT_EQ(f.Alarme.ExclInf[size_t(i)], 5);
        EXPECT_EQ(f.Alarme.ExclSup[size_t(i)], 8);
    }
    EXPECT_EQ(f.IndexPontosAnt, 0);
    EXPECT_EQ(f.IndexFreqAnt, 4);
    f.AjustaBandas();  // nothing changed since
    EXPECT_EQ(f.Alarme.FreqSup[0], 100);
}

// "Define %Média": the mean of the band's column over the data rows times 1 + p/100 and its
// square; with no data row nothing is defined.
TEST(Alarmes, NiveisPelaMediaDaTendencia)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    float n1 = -1, n2 = -1;
    EXPECT_FALSE(f.NiveisPelaMedia(0, n1, n2));
    EXPECT_EQ(n1, -1.0f);
    f.TabTendencia.SetRowCount(15);  // rows 11 to 13 hold data, 14 is the empty last row
    f.TabTendencia.SetCells(4, 11, QStringLiteral("1,5"));
    f.TabTendencia.SetCells(4, 12, QStringLiteral("4.5"));
    f.TabTendencia.SetCells(4, 13, QString());  // an empty cell counts as 0
    f.TabTendencia.SetCells(4, 14, QStringLiteral("99"));
    ASSERT_TRUE(f.NiveisPelaMedia(0, n1, n2));
    EXPECT_FLOAT_EQ(n1, 3.2f);   // mean 2, "Alarme Padrão" 60 %
    EXPECT_FLOAT_EQ(n2, 5.12f);
    t.principal.prefs.SpinEditAlarPadrao = 100;
    ASSERT_TRUE(f.NiveisPelaMedia(0, n1, n2));
    EXPECT_FLOAT_EQ(n2, 8.0f);
    EXPECT_FALSE(f.NiveisPelaMedia(15, n1, n2));
}

// The band-set file: exported and imported again it is the same byte for byte; a short file is
// refused without touching the band set; levels that are no numbers import the band inactive.
TEST(Alarmes, ArquivoDeBandas)
{
    ScriptedMessages msgs;
    QTemporaryDir dir;
    FrameTeste origem;
    TAlarme& a = origem.frame->Alarme;
    for (int i = 0; i < NumeroBandas; ++i) {
        const size_t k = size_t(i);
        a.Ativo[k] = i % 3 != 0;
        a.Rele[k] = i == 4;
        a.Nome[k] = QStringLiteral("Banda %1 ação").arg(i);
        a.FreqInf[k] = 10 * i;
        a.FreqSup[k] = 10 * i + 7;
        a.ExclInf[k] = i;
        a.ExclSup[k] = 2 * i;
        a.ExclAtivo[k] = i == 1;
        a.Nivel1[k] = 0.5f + i;
        a.Nivel2[k] = 1.25f + 2 * i;
    }
    const QString nome = dir.filePath(QStringLiteral("Mancal.bds"));
    ASSERT_TRUE(origem.frame->ExportaBandas(nome));
    QFile arquivo(nome);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    arquivo.close();
    EXPECT_EQ(bytes, a.serialize());
    EXPECT_EQ(bytes.size(), 795);

    // Imported into a tab of another set-up: the same bands, the stored line indices kept.
    FrameTeste destino;
    destino.configura(39, 6, 1, 1);
    ASSERT_TRUE(destino.frame->ImportaBandas(nome));
    EXPECT_EQ(destino.frame->Alarme, a);
    EXPECT_TRUE(destino.principal.mudouConfig);
    const QString copia = dir.filePath(QStringLiteral("Copia.bds"));
    ASSERT_TRUE(destino.frame->ExportaBandas(copia));
    QFile outro(copia);
    ASSERT_TRUE(outro.open(QIODevice::ReadOnly));
    EXPECT_EQ(outro.readAll(), bytes);
    EXPECT_TRUE(msgs.shown().isEmpty());

    // 794 bytes, or a file that is not there: refused, the bands as they were.
    const TAlarme antes = destino.frame->Alarme;
    const QString curto = dir.filePath(QStringLiteral("Curto.bds"));
    {
        QFile f(curto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(794));
    }
    EXPECT_FALSE(destino.frame->ImportaBandas(curto));
    EXPECT_FALSE(destino.frame->ImportaBandas(dir.filePath(QStringLiteral("Nenhum.bds"))));
    EXPECT_EQ(destino.frame->Alarme, antes);
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 2);

    // A longer file gives its first 795 bytes; a level that is no number leaves its band off.
    QByteArray estranho = bytes + QByteArray("resto");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    std::memcpy(estranho.data() + 0x2A3 + 4 * 1, &nan, 4);  // Nivel1[1]
    std::memcpy(estranho.data() + 0x2DF + 4 * 2, &inf, 4);  // Nivel2[2]
    const QString lixo = dir.filePath(QStringLiteral("Estranho.bds"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(estranho);
    }
    ASSERT_TRUE(destino.frame->ImportaBandas(lixo));
    EXPECT_FALSE(destino.frame->Alarme.Ativo[1]);
    EXPECT_FALSE(destino.frame->Alarme.Ativo[2]);
    EXPECT_TRUE(destino.frame->Alarme.Ativo[4]);
    EXPECT_EQ(destino.frame->Alarme.Nome[14].toString(), QStringLiteral("Banda 14 ação"));
}

// The header columns of the bands after an import: name, marker, levels and limits of the
// active bands; a band that is off shows only its name.
TEST(Alarmes, CabecalhoDaTabelaDeTendencia)
{
    FormatSettingsScope virgula(QLatin1Char(','));
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    f.StepHz = 0.25f;
    f.Alarme.Ativo[3] = true;
    f.Alarme.Nome[3] = QStringLiteral("Rolamento");
    f.Alarme.FreqInf[3] = 40;
    f.Alarme.FreqSup[3] = 80;
    f.Alarme.Nivel1[3] = 1.5f;
    f.Alarme.Nivel2[3] = 3.0f;
    f.Alarme.Nome[4] = QStringLiteral("Desligada");
    f.Alarme.Nivel1[4] = 2.0f;
    f.TabTendencia.SetCells(8, 5, QStringLiteral("9,99"));  // left from a band set before
    f.SetAlarme();
    const TGrade& g = f.TabTendencia;
    EXPECT_EQ(g.Cells(7, 3), QStringLiteral("Rolamento"));
    EXPECT_EQ(g.Cells(7, 10), QStringLiteral("Rolamento"));
    EXPECT_EQ(g.Icone(7, 4), IconeBandaAtiva);
    EXPECT_EQ(g.Cells(7, 5), QStringLiteral("1,50"));
    EXPECT_EQ(g.Cells(7, 6), QStringLiteral("3,00"));
    EXPECT_EQ(g.Cells(7, 7), QStringLiteral("10,00"));
    EXPECT_EQ(g.Cells(7, 8), QStringLiteral("20,00"));
    EXPECT_EQ(g.Cells(8, 3), QStringLiteral("Desligada"));
    EXPECT_EQ(g.Icone(8, 4), -1);
    EXPECT_TRUE(g.Cells(8, 5).isEmpty());
    EXPECT_EQ(g.Cells(4, 3), QStringLiteral("RMS"));
}
