// The signal pipeline: scaling, per-average spectrum and averaging, the final waveform and
// RMS spectrum, the integrated signal, the derived signals, the 1x..5x values and the
// principal frequencies.
#include "FakesFrame.h"

#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Acel = 38, Vel = 39, Env = 37, Outro = 40;

} // namespace

// The reference measurement: acceleration, 1 kHz, 2k lines, one average, sensitivity 100,
// gain 1, accelerometer, cut-off 2 Hz, a cosine of 500 counts at line 100 (97.65625 Hz).
TEST(Pipeline, MedidaDeReferencia)
{
    FrameTeste t;
    t.canal.sensiTexto = QStringLiteral("100");
    t.canal.acelerometro = true;
    t.canal.ganho = 0;
    t.configura(Acel, 4, 0, 1);
    TFrameSinal& f = *t.frame;
    ASSERT_EQ(f.Adquirido.NP, 1024);
    // Outside the processing of an average the spacing is the final spectrum's.
    EXPECT_FLOAT_EQ(f.StepHz, 0.48828125f);
    t.adquire({linhaColetor(cosseno(1024, 500, 100))});
    EXPECT_FLOAT_EQ(f.StepHz, 0.48828125f);

    EXPECT_TRUE(f.FimThreadGrafico);
    EXPECT_TRUE(f.Sinal_Lido);
    EXPECT_FALSE(f.SalvouSinal);
    EXPECT_NEAR(f.MediaSpec.AmpF[100], 98.3, 0.15);
    ASSERT_EQ(f.Dados.AmpF.size(), 2048u);
    ASSERT_EQ(f.Dados.Sinal.size(), 1024u);
    EXPECT_FLOAT_EQ(f.StepHz, 0.48828125f);
    EXPECT_NEAR(f.Dados.AmpF[200], 69.5, 0.15);
    EXPECT_NEAR(f.Dados.Bandas[0], 69.7, 0.15);
    // The waveform peak of a cosine of 98.2 m/s2.
    EXPECT_NEAR(f.Dados.Bandas[1], 98.2, 1.0);
    EXPECT_NEAR(f.Dados.Bandas[2], f.Dados.Bandas[1] / f.Dados.Bandas[0], 1e-4);

    f.Dados.RPM = 5859.375f;
    f.CalculaBode();
    EXPECT_NEAR(f.Dados.Bode[0], 69.7, 0.15);
    EXPECT_LT(f.Dados.Bode[1], 1.0f);
    EXPECT_EQ(t.canal.status, QStringLiteral("Médias:1/1"));

    // The drawings: the final waveform on the time chart, 2*NP lines on the spectrum.
    const auto* tempo = t.graficos.ultima(TGrafico::Tempo);
    const auto* freq = t.graficos.ultima(TGrafico::Freq);
    ASSERT_TRUE(tempo && freq);
    EXPECT_EQ(tempo->classe, 1);
    EXPECT_EQ(int(tempo->y.size()), 1024 - 2 * f.LimiteSinal + 1);
    EXPECT_DOUBLE_EQ(tempo->x0, f.LimiteSinal * double(f.Adquirido.Taqu));
    EXPECT_EQ(freq->y.size(), 2048u);
    EXPECT_DOUBLE_EQ(freq->dx, 0.48828125);
    // The largest line of the spectrum is the principal frequency.
    EXPECT_NEAR(f.FreqPrinc[0].Freq, 97.65625, 1e-3);
    EXPECT_NEAR(f.FreqPrinc[0].Amp, f.Dados.AmpF[200], 1e-4);
}

// A pure sine of amplitude A at a line frequency gives about A on the per-average line and
// about 0.707 A on the final RMS line, for every kind and line count.
struct CasoSeno {
    int imagem;
    bool acelerometro;
    int linhas;
    int filtro;
};

class PipelineSeno : public ::testing::TestWithParam<CasoSeno> {};

TEST_P(PipelineSeno, AmplitudeDaLinha)
{
    const CasoSeno c = GetParam();
    FrameTeste t;
    t.canal.acelerometro = c.acelerometro;
    t.canal.sensiTexto = QStringLiteral("50");
    t.canal.ganho = 1;
    t.configura(c.imagem, c.filtro, c.linhas, 1);
    TFrameSinal& f = *t.frame;
    const int np = f.Adquirido.NP;
    const int linha = np / 8;
    const double contagens = 800;
    const double stepHz = 2.0 * f.StepHz;  // the averages' spacing
    t.adquire({linhaColetor(cosseno(np, contagens, linha, 0.3))});

    // counts / (gain * sensitivity / 2), times 9.82 for an accelerometer except the envelope.
    double a = contagens / (2.0 * 50.0 / 2.0);
    if (c.acelerometro && c.imagem != Env)
        a *= 9.82;
    if (c.imagem == Vel)
        a = a * 1000.0 / (2 * M_PI * linha * stepHz); // integrated once, mm/s
    EXPECT_NEAR(f.MediaSpec.AmpF[size_t(linha)], a, 0.01 * a);
    EXPECT_NEAR(f.Dados.AmpF[size_t(2 * linha)], 0.7071 * a, 0.01 * a);
    EXPECT_EQ(f.Dados.AmpF.size(), size_t(2 * np));
}

INSTANTIATE_TEST_SUITE_P(Tipos, PipelineSeno,
                         ::testing::Values(CasoSeno{Acel, true, 0, 4}, CasoSeno{Vel, true, 0, 4},
                                           CasoSeno{Env, true, 0, 3}, CasoSeno{Outro, false, 0, 5},
                                           CasoSeno{Acel, true, 1, 6}, CasoSeno{Vel, true, 2, 2},
                                           CasoSeno{Acel, false, 3, 7}, CasoSeno{Outro, false, 4, 1},
                                           CasoSeno{Vel, true, 5, 4}));

// The 9.82 factor: only an accelerometer, and never for the envelope.
TEST(Pipeline, FatorG)
{
    struct Caso {
        int imagem;
        bool acel;
        double fator;
    };
    for (const Caso c : {Caso{Env, true, 1.0}, Caso{Acel, true, 9.82}, Caso{Outro, true, 9.82},
                         Caso{Acel, false, 1.0}, Caso{Outro, false, 1.0}}) {
        FrameTeste t;
        t.canal.acelerometro = c.acel;
        t.canal.sensiTexto = QStringLiteral("100");
        t.configura(c.imagem, 4, 0, 1);
        std::vector<float> x{100, -200, 300};
        t.frame->EscalaSinal(x);
        EXPECT_NEAR(x[0], 100 / 50.0 * c.fator, 1e-4) << c.imagem << c.acel;
        EXPECT_NEAR(x[2], 300 / 50.0 * c.fator, 1e-4);
    }
    // The gain divides: index 3 is a gain of 8.
    FrameTeste t;
    t.canal.acelerometro = false;
    t.canal.ganho = 3;
    t.canal.sensiTexto = QStringLiteral("10");
    t.configura(Outro, 4, 0, 1);
    std::vector<float> x{400};
    t.frame->EscalaSinal(x);
    EXPECT_NEAR(x[0], 400 / 40.0, 1e-4);
}

// Averages: the spectrum is the mean of the per-average amplitudes; every average is drawn
// while it arrives when there is more than one.
TEST(Pipeline, MediaDosEspectros)
{
    FrameTeste t;
    t.canal.acelerometro = false;
    t.canal.sensiTexto = QStringLiteral("2");
    t.configura(Outro, 4, 0, 3);
    TFrameSinal& f = *t.frame;
    t.adquire({linhaColetor(cosseno(1024, 300, 64)), linhaColetor(cosseno(1024, 500, 64, 1.0)),
               linhaColetor(cosseno(1024, 700, 64, 2.0))});
    EXPECT_EQ(f.ContaMedia, 4);
    EXPECT_TRUE(f.FimThreadGrafico);
    EXPECT_NEAR(f.MediaSpec.AmpF[64], 500 * 1024.0 / 1023, 1.0);
    EXPECT_NEAR(f.Dados.AmpF[128], 0.7071 * 500, 2.0);
    EXPECT_EQ(t.canal.status, QStringLiteral("Médias:3/3"));
    // Three per-average waveforms and the final one.
    int tempos = 0;
    for (const auto& s : t.graficos.series)
        tempos += s.grafico == TGrafico::Tempo ? 1 : 0;
    EXPECT_EQ(tempos, 4);
}

// Before the last average nothing is final: the spectrum keeps NP lines.
TEST(Pipeline, AntesDaUltimaMedia)
{
    FrameTeste t;
    t.configura(Acel, 4, 0, 2);
    t.frame->StrDados = {linhaColetor(cosseno(1024, 300, 64)), linhaColetor(cosseno(1024, 300, 64))};
    t.frame->FimThreadGrafico = false;
    t.frame->GeraGrafico();
    EXPECT_FALSE(t.frame->FimThreadGrafico);
    EXPECT_EQ(t.frame->Dados.AmpF.size(), 1024u);
    // Band limits typed between averages (or after a pass stopped here) are lines of the
    // final spectrum.
    EXPECT_FLOAT_EQ(t.frame->StepHz, 0.48828125f);
    t.frame->GeraGrafico();
    EXPECT_TRUE(t.frame->FimThreadGrafico);
    EXPECT_EQ(t.frame->Dados.AmpF.size(), 2048u);
    EXPECT_FLOAT_EQ(t.frame->StepHz, 0.48828125f);
    // A new acquisition restores the per-average set-up.
    t.frame->Inicia_Leitura();
    EXPECT_EQ(t.frame->Dados.AmpF.size(), 1024u);
    EXPECT_FLOAT_EQ(t.frame->StepHz, 0.48828125f);
    EXPECT_EQ(t.frame->ContaMedia, 1);
    for (float s : t.frame->MediaSpec.Soma)
        ASSERT_EQ(s, 0.0f);
}

// The once-per-revolution marks of the line are kept only with a speed.
TEST(Pipeline, PulsosDaLinha)
{
    FrameTeste t;
    t.configura(Acel, 4, 0, 1);
    t.frame->Dados.RPM = 1500;
    t.adquire({linhaColetor(cosseno(1024, 300, 64), {0, 100, 200, 300, 400})});
    EXPECT_EQ(t.frame->Tabela_K0, (std::vector<int>{0, 100, 200, 300, 400}));
    t.configura(Acel, 4, 0, 1);
    t.frame->Dados.RPM = 0;
    t.adquire({linhaColetor(cosseno(1024, 300, 64), {0, 100})});
    EXPECT_TRUE(t.frame->Tabela_K0.empty());
}

// Integration of acceleration into velocity (mm/s) with its statistics.
TEST(Pipeline, SinalIntegrado)
{
    FrameTeste t;
    t.canal.acelerometro = false;
    t.canal.sensiTexto = QStringLiteral("2");
    t.configura(Acel, 4, 1, 1);
    TFrameSinal& f = *t.frame;
    const int np = f.Adquirido.NP;
    const int linha = 200;  // a line of the averages' spectrum: twice the final spacing
    const double freq = linha * 2 * double(f.StepHz);
    t.adquire({linhaColetor(cosseno(np, 1000, linha))});
    EXPECT_TRUE(f.BtnIntegral.Enabled);
    const double v = 1000.0 * 1000.0 / (2 * M_PI * freq);
    EXPECT_NEAR(f.SinalIntegrado.RMS, v / std::sqrt(2.0), 0.03 * v);
    // The ends of the record add a little to the peak.
    EXPECT_NEAR(f.SinalIntegrado.Pico, v, 0.1 * v);
    EXPECT_NEAR(f.SinalIntegrado.PP, 2 * v, 0.2 * v);
    EXPECT_NEAR(f.SinalIntegrado.FC, f.SinalIntegrado.Pico / f.SinalIntegrado.RMS, 1e-4);
    EXPECT_EQ(f.SinalIntegrado.AmpF.size(), size_t(2 * np));
    EXPECT_NEAR(f.SinalIntegrado.AmpF[size_t(2 * linha)], v * 0.7071, 0.02 * v);
    EXPECT_NEAR(f.SinalIntegrado.MaxAmpF, v * 0.7071, 0.02 * v);

    // The integration button redraws with the integrated spectrum.
    f.BtnIntegral.Down = true;
    f.BtnIntegralClick();
    EXPECT_NEAR(f.FreqPrinc[0].Amp, f.SinalIntegrado.AmpF[size_t(2 * linha)], 1e-3);
    EXPECT_EQ(&f.SinalMostrado(), &f.SinalIntegrado.Sinal);

    // Envelope and other sensors have no integration.
    t.configura(Env, 4, 0, 1);
    t.adquire({linhaColetor(cosseno(1024, 100, 50))});
    EXPECT_FALSE(t.frame->BtnIntegral.Enabled);
}

// The sign of the integration, against v = integral of a dt worked out by hand: for
// a = 1000 cos(wt) m/s2 at 97.66 Hz, v = +1000/w sin(wt) = +1629.7 sin(wt) mm/s and
// x = -1000/w^2 cos(wt) = -2656.1 cos(wt) um. Each waveform is measured by its projections on
// sin and cos over the whole record (40 periods).
namespace {

// The amplitudes s, c of x ~ s sin(wt) + c cos(wt), line `linha` of NP samples.
std::pair<double, double> projecao(const std::vector<float>& x, double linha, int np)
{
    double s = 0, c = 0;
    const int n = int(x.size());
    for (int i = 0; i < n; ++i) {
        const double fase = 2 * M_PI * linha * i / (2.5 * np);
        s += 2.0 / n * x[size_t(i)] * std::sin(fase);
        c += 2.0 / n * x[size_t(i)] * std::cos(fase);
    }
    return {s, c};
}

} // namespace

TEST(Pipeline, SinalDaIntegracao)
{
    const int np = 1024, linha = 100;  // 97.65625 Hz at 1 kHz
    const double w = 2 * M_PI * 97.65625;
    const double v = 1000.0 * 1000.0 / w;                 // mm/s
    const double x = 1000.0 * 1000.0 * 1000.0 / (w * w);  // um
    ASSERT_NEAR(v, 1629.7, 0.1);
    ASSERT_NEAR(x, 2656.1, 0.1);
    // Each inverse transform of a spectrum scaled by 2/(NP - 1) leaves NP/(NP - 1) on the
    // amplitude (0.1 %): once for the integrated tab, twice for the velocity kind's waveform,
    // which is integrated before the averaging.
    const double k = double(np) / (np - 1);
    struct Caso {
        int imagem;
        bool integrado;
        double seno, cosseno, tolerancia;
    };
    const Caso casos[] = {
        // Acceleration: the waveform is the input, the integrated tab the velocity.
        {Acel, false, 0, 1000 * k, 0.001},
        {Acel, true, v * k, 0, 0.001},
        // Velocity: the waveform is the velocity, the integrated tab the displacement, whose
        // lowest lines carry the leakage of the zoomed lines times 1/w^2 (about 1.6 % here).
        {Vel, false, v * k * k, 0, 0.001},
        {Vel, true, 0, -x * k * k * k, 0.02},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.imagem == Acel ? "Acel" : "Vel") + (c.integrado ? " integrado" : ""));
        FrameTeste t;
        t.canal.acelerometro = false;
        t.canal.sensiTexto = QStringLiteral("2");  // 1 count = 1 m/s2
        t.canal.ganho = 0;
        t.configura(c.imagem, 4, 0, 1);
        TFrameSinal& f = *t.frame;
        ASSERT_EQ(f.Adquirido.NP, np);
        t.adquire({linhaColetor(cosseno(np, 1000, linha))});
        const auto [seno, cosseno] = projecao(c.integrado ? f.SinalIntegrado.Sinal : f.Dados.Sinal, linha, np);
        const double a = std::max(std::fabs(c.seno), std::fabs(c.cosseno));
        EXPECT_NEAR(seno, c.seno, c.tolerancia * a);
        EXPECT_NEAR(cosseno, c.cosseno, c.tolerancia * a);
    }
}

TEST(Pipeline, CalculaBode)
{
    FrameTeste t;
    t.configura(Acel, 4, 0, 1);
    TFrameSinal& f = *t.frame;
    t.adquire({linhaColetor(cosseno(1024, 500, 100))});
    f.Dados.Bode = {1, 2, 3, 4, 5};
    f.Dados.RPM = 0;
    f.CalculaBode();
    EXPECT_EQ(f.Dados.Bode, (std::array<float, 5>{1, 2, 3, 4, 5}));
    // At a speed whose harmonics lie beyond the last line only the existing lines count.
    f.Dados.RPM = 60.0f * 0.48828125f * 1000; // 1x at line 1000 of 2048
    f.CalculaBode();
    // 1x: line 1000 +- 100.
    double soma1 = 0;
    for (int j = 900; j <= 1100; ++j)
        soma1 += double(f.Dados.AmpF[size_t(j)]) * f.Dados.AmpF[size_t(j)];
    EXPECT_NEAR(f.Dados.Bode[0], 0.366 * std::sqrt(soma1), 1e-5);
    EXPECT_EQ(f.Dados.Bode[2], 0.0f); // lines 2700..3300 do not exist
    // Line 2000 +- 200: only lines up to 2047 enter.
    double soma = 0;
    for (int j = 1800; j < 2048; ++j)
        soma += double(f.Dados.AmpF[size_t(j)]) * f.Dados.AmpF[size_t(j)];
    EXPECT_NEAR(f.Dados.Bode[1], 0.366 * std::sqrt(soma), 1e-5);
}

TEST(Pipeline, FrequenciasPrincipais)
{
    FrameTeste t;
    TFrameSinal& f = *t.frame;
    f.StepHz = 0.5f;
    f.FreqPrinc.assign(3, TFreqPrinc{});
    // A monotonically falling spectrum records only line 0.
    f.Cal_FreqPrinc({5, 4, 3, 2, 1});
    EXPECT_FLOAT_EQ(f.FreqPrinc[0].Amp, 5);
    EXPECT_FLOAT_EQ(f.FreqPrinc[1].Amp, 0);
    // Peaks sorted by amplitude, the smallest dropped.
    f.Cal_FreqPrinc({0, 2, 1, 0, 7, 3, 0, 4, 1, 0, 5, 0, 1});
    EXPECT_FLOAT_EQ(f.FreqPrinc[0].Amp, 7);
    EXPECT_FLOAT_EQ(f.FreqPrinc[0].Freq, 2.0f);
    EXPECT_FLOAT_EQ(f.FreqPrinc[1].Amp, 5);
    EXPECT_FLOAT_EQ(f.FreqPrinc[1].Freq, 5.0f);
    EXPECT_FLOAT_EQ(f.FreqPrinc[2].Amp, 4);
    ASSERT_EQ(f.GridPrincFreq.Freq.size(), 3);
    EXPECT_EQ(f.GridPrincFreq.TituloFreq, QStringLiteral("Hz"));
    // In kCPM the abscissas are 0.06 times the hertz.
    t.canal.cpm = true;
    f.Cal_FreqPrinc({0, 2, 1, 0, 7, 3, 0});
    EXPECT_FLOAT_EQ(f.FreqPrinc[0].Freq, 0.12f);
    EXPECT_EQ(f.GridPrincFreq.TituloFreq, QStringLiteral("kCPM"));
}

// The band filter keeps the lines between the two frequency cursors; equal cursors keep one line.
TEST(Pipeline, FiltraBanda)
{
    FrameTeste t;
    t.canal.acelerometro = false;
    t.canal.sensiTexto = QStringLiteral("2");
    t.configura(Outro, 4, 0, 1);
    TFrameSinal& f = *t.frame;
    // Tones at 40 and 80 natural bins of 1024 samples (per-average lines 100 and 200).
    std::vector<float> x = cosseno(1024, 600, 100);
    const std::vector<float> y = cosseno(1024, 300, 200);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += y[i];
    t.adquire({linhaColetor(x)});
    f.ScrollBarF1.Position = 200;
    f.ScrollBarF2.Position = 200;
    f.BtnFiltraFaixa = true;
    f.BtnFiltraFaixaClick();
    EXPECT_TRUE(f.MenuCursorRelativoFreq);
    EXPECT_NEAR(f.SinalFiltro.RMS, 600 / std::sqrt(2.0), 6.0);
    EXPECT_NEAR(f.SinalFiltro.Pico, 600, 10.0);
    EXPECT_EQ(&f.SinalMostrado(), &f.SinalFiltro.Sinal);
    // Both tones between the cursors.
    f.ScrollBarF1.Position = 420;
    f.BtnFiltraFaixaClick();
    EXPECT_NEAR(f.SinalFiltro.RMS, std::sqrt((600.0 * 600 + 300.0 * 300) / 2), 8.0);
}

// Excluded bands: their lines are zero in the spectrum and their tone leaves the waveform.
TEST(Pipeline, ExcluiBandas)
{
    FrameTeste t;
    t.canal.acelerometro = false;
    t.canal.sensiTexto = QStringLiteral("2");
    t.configura(Outro, 4, 0, 1);
    TFrameSinal& f = *t.frame;
    std::vector<float> x = cosseno(1024, 600, 100);
    const std::vector<float> y = cosseno(1024, 300, 200);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += y[i];
    t.adquire({linhaColetor(x)});
    const float rmsCheio = f.Dados.AmpF[200];
    f.Alarme.ExclAtivo[5] = true;
    f.Alarme.ExclInf[5] = 380;
    f.Alarme.ExclSup[5] = 420;
    f.CkBxFiltraBandas = true;
    f.CkBxFiltraBandasClick();
    const TFiltro& e = f.SinalExclBandas;
    ASSERT_EQ(e.AmpF.size(), 2048u);
    for (int i = 380; i <= 420; ++i)
        ASSERT_EQ(e.AmpF[size_t(i)], 0.0f);
    EXPECT_NEAR(e.AmpF[200], rmsCheio, 1e-3 * rmsCheio);
    // The waveform keeps the tone at line 100 and loses the one at line 200.
    double soma = 0;
    for (int i = 200; i < 824; ++i)
        soma += double(e.Sinal[size_t(i)]) * e.Sinal[size_t(i)];
    EXPECT_NEAR(std::sqrt(soma / 624), 600 / std::sqrt(2.0), 0.03 * 600);
    EXPECT_EQ(&f.SinalMostrado(), &e.Sinal);
    EXPECT_EQ(&f.EspectroMostrado(), &e.AmpF);
    EXPECT_TRUE(t.graficos.textos.contains(QStringLiteral("Sinal com Bandas Excluidas")));
    // An exclusion range beyond the spectrum stays inside it.
    f.Alarme.ExclSup[5] = 100000;
    f.GeraSinalExclBandas();
    EXPECT_EQ(e.AmpF.back(), 0.0f);
}

namespace {

// A measurement of 600 counts at line 100 shown with "Exclui Bandas" checked, the final
// lines 380 .. 420 excluded: the signal that a new measurement must not show.
TFrameSinal& medidaComBandasExcluidas(FrameTeste& t)
{
    t.canal.acelerometro = false;
    t.canal.sensiTexto = QStringLiteral("2");
    t.configura(Outro, 4, 0, 1);
    TFrameSinal& f = *t.frame;
    t.adquire({linhaColetor(cosseno(1024, 600, 100))});
    f.Alarme.ExclAtivo[5] = true;
    f.Alarme.ExclInf[5] = 380;
    f.Alarme.ExclSup[5] = 420;
    f.CkBxFiltraBandas = true;
    f.CkBxFiltraBandasClick();
    EXPECT_GT(f.SinalExclBandas.AmpF[200], 100.0f);
    return f;
}

} // namespace

// A new measurement taken while "Exclui Bandas" stays checked shows and evaluates its own
// excluded-bands signal, not the one of the measurement before.
TEST(Pipeline, ExcluiBandasNaMedidaSeguinte)
{
    FrameTeste t;
    TFrameSinal& f = medidaComBandasExcluidas(t);
    f.Inicia_Leitura();
    t.adquire({linhaColetor(cosseno(1024, 300, 150))});
    const TFiltro& e = f.SinalExclBandas;
    ASSERT_EQ(e.AmpF.size(), 2048u);
    EXPECT_NEAR(e.AmpF[300], f.Dados.AmpF[300], 1e-3 * f.Dados.AmpF[300]);
    EXPECT_LT(e.AmpF[200], 0.01f * f.Dados.AmpF[300]);
    // The drawn spectrum and waveform are those of the new measurement.
    const auto* espectro = t.graficos.ultima(TGrafico::Freq);
    ASSERT_NE(espectro, nullptr);
    EXPECT_NEAR(espectro->y[300], f.Dados.AmpF[300], 1e-3 * f.Dados.AmpF[300]);
    double soma = 0;
    for (int i = 200; i < 824; ++i)
        soma += double(e.Sinal[size_t(i)]) * e.Sinal[size_t(i)];
    EXPECT_NEAR(std::sqrt(soma / 624), 300 / std::sqrt(2.0), 0.03 * 300);
}

// While the averages of a new measurement arrive with "Exclui Bandas" checked, each drawing
// shows the current average without the excluded ranges, never the signal left from the
// measurement before.
TEST(Pipeline, ExcluiBandasDuranteAsMedias)
{
    FrameTeste t;
    TFrameSinal& f = medidaComBandasExcluidas(t);

    // A tone of 100 counts at line 60 stays; one of 200 at line 200 (final 400, in the
    // excluded range 380 .. 420, per-average lines 190 .. 210) goes.
    std::vector<float> x = cosseno(1024, 100, 60);
    const std::vector<float> y = cosseno(1024, 200, 200, 0.7);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += y[i];
    f.SpinEditMedia = 3;
    f.Inicia_Leitura();
    f.StrDados.assign(3, linhaColetor(x));
    for (int media = 1; media <= 2; ++media) {
        SCOPED_TRACE(media);
        ASSERT_TRUE(f.GeraGrafico());
        const auto* tempo = t.graficos.ultima(TGrafico::Tempo);
        const auto* freq = t.graficos.ultima(TGrafico::Freq);
        ASSERT_TRUE(tempo && freq);
        // The kept tone alone (away from the ends of the record, which the cut ranges disturb
        // a little); the old signal had 600, the new one with its excluded tone 300.
        const std::vector<float>& e = f.SinalMostrado();
        ASSERT_EQ(&e, &f.SinalExclBandas.Sinal);
        ASSERT_EQ(tempo->y.size(), size_t(1024 - 2 * f.LimiteSinal + 1));
        EXPECT_EQ(tempo->y.front(), e[size_t(f.LimiteSinal)]);
        double soma = 0;
        for (size_t i = 200; i < 824; ++i)
            soma += double(e[i]) * e[i];
        EXPECT_NEAR(std::sqrt(soma / 624), 100 / std::sqrt(2.0), 0.03 * 100);
        const auto [menor, maior] = std::minmax_element(tempo->y.begin(), tempo->y.end());
        EXPECT_NEAR(*maior - *menor, 200.0, 0.15 * 200);
        EXPECT_FLOAT_EQ(f.Dados.Bandas[1], *maior - *menor); // peak-to-peak of the other sensor
        ASSERT_EQ(freq->y.size(), 1024u);
        for (int i = 190; i <= 210; ++i)
            ASSERT_EQ(freq->y[size_t(i)], 0.0f) << i;
        EXPECT_NEAR(freq->y[60], f.Dados.AmpF[60], 1e-4);
        EXPECT_NEAR(f.Dados.AmpF[200], 200.0 * 1024 / 1023, 2.0); // the measured spectrum keeps it
    }
}

// Overall values of the drawings: the envelope and other sensors take the peak-to-peak value,
// acceleration and velocity the peak.
TEST(Pipeline, ValoresGlobais)
{
    for (int imagem : {Env, Acel, Vel, Outro}) {
        FrameTeste t;
        t.configura(imagem, 4, 0, 1);
        TFrameSinal& f = *t.frame;
        f.Dados.Sinal.assign(1024, 0.0f);
        for (int i = 0; i < 1024; ++i)
            f.Dados.Sinal[size_t(i)] = (i % 2) ? 3.0f : -1.0f;
        f.GraficoTempo();
        if (imagem == Env || imagem == Outro)
            EXPECT_FLOAT_EQ(f.Dados.Bandas[1], 4.0f);
        else
            EXPECT_FLOAT_EQ(f.Dados.Bandas[1], 3.0f);
        // RMS over the plotted samples LimiteSinal .. NP - LimiteSinal only.
        double soma = 0;
        for (int i = f.LimiteSinal; i <= 1024 - f.LimiteSinal; ++i)
            soma += double(f.Dados.Sinal[size_t(i)]) * f.Dados.Sinal[size_t(i)];
        const double rms = std::sqrt(soma / (1024 - 2 * f.LimiteSinal + 1));
        EXPECT_NEAR(f.Dados.Bandas[0], rms, 1e-5);
        EXPECT_NEAR(f.Dados.Bandas[2], 3.0 / rms, 1e-5);
    }
}

// Once-per-revolution marks on the waveform and the phase advance per sample.
TEST(Pipeline, MarcasK0NoTempo)
{
    FrameTeste t;
    t.configura(Acel, 4, 0, 1);
    TFrameSinal& f = *t.frame;
    f.BtnVerK0 = true;
    f.Tabela_K0 = {10, 110, 210, 310, 410};
    f.GraficoTempo();
    ASSERT_EQ(t.graficos.marcas.size(), 4u);
    EXPECT_EQ(t.graficos.marcas[0].codigo, 34);
    EXPECT_EQ(t.graficos.marcas[0].classe, 2);
    EXPECT_DOUBLE_EQ(t.graficos.marcas[1].x, 110 * double(f.Adquirido.Taqu));
    EXPECT_FLOAT_EQ(f.Fase_por_Ponto, 3.6f);
}
