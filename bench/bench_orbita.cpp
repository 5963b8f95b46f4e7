// The orbit's computation on a band or time-window change at NP 32768: both channels filtered,
// the marks found and the values over the window; the same change in the orbit window at
// 1920x1080 with the orbit, spectra and waveforms redrawn (target: under 50 ms on one core).
// Beside them, the decoding of a two-channel data line of 8192 sample pairs.
#include "Alvo.h"
#include "balancing/LeituraBalance.h"
#include "balancing/Orbita.h"
#include "balancing/ui/FrmOrbita.h"
#include "core/DoisCanais.h"
#include "frame/IMaquinaVirtual.h"
#include "platform/ui/ChartWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace koru;

namespace {

// Signals and buffers are built once outside the timed loop, so a pass holds the filtering of both
// channels, one mark search over the filtered pair and the window values of each channel.
void BM_MudancaDeBanda(benchmark::State& state)
{
    const TDimensaoOrbita d = DimensionaOrbita(4, 5, 12);
    TOrbita c1, c2;
    TFiltrado f1, f2;
    DimensionaBuffers(d, c1, f1);
    DimensionaBuffers(d, c2, f2);
    for (int j = 0; j < d.NP; ++j) {
        // Both channels share the 0.049 rad per sample tone, a quarter turn apart, so it traces a
        // circle about every 128 samples; the smaller second tones differ per channel.
        c1.Sinal[size_t(j)] = float(std::cos(j * 0.049) + 0.3 * std::sin(j * 0.31));
        c2.Sinal[size_t(j)] = float(std::sin(j * 0.049) + 0.2 * std::cos(j * 0.17));
    }
    int inicio = 1000;
    for (auto _ : state) {
        FiltraOrbita(c1, f1, d.df, inicio, 20);
        FiltraOrbita(c2, f2, d.df, inicio, 20);
        const std::vector<int> marcas = DetectaK0(f1, f2);
        MarcasJanela(marcas, 100, d.NP - 200, f1);
        MarcasJanela(marcas, 100, d.NP - 200, f2);
        benchmark::DoNotOptimize(f1.RMS + f2.RMS);
        // Alternating 1000 and 1001 makes each pass a real band change, so no pass repeats the
        // band of the one before.
        inicio = inicio == 1000 ? 1001 : 1000;
    }
}
BENCHMARK(BM_MudancaDeBanda)->Unit(benchmark::kMillisecond);

void BM_DecodificaDoisCanais(benchmark::State& state)
{
    constexpr int NP = 8192;
    QByteArray linha;
    for (int j = 0; j < NP; ++j) {
        // Marks fall at 0, 200 and so on to 8000: 41 marks of 4 bytes beside 8192 pairs of 4
        // bytes, 32932 bytes in all.
        if (j % 200 == 0)
            linha += "K0K0";
        const int x = int(2047.0 * std::sin(j * 0.031)) + 2047, y = int(2047.0 * std::cos(j * 0.031)) + 2047;
        // Each value, 0 to 4094, becomes two base-64 digits offset by 48, high digit first. At j =
        // 0, x = 2047 gives 31 and 63, "Oo", and y = 4094 gives 63 and 62, "on". The text "K0K0"
        // would also read as x = y = 1728, a pair this circle never reaches.
        linha.append(char(48 + x / 64)).append(char(48 + x % 64)).append(char(48 + y / 64)).append(char(48 + y % 64));
    }
    std::vector<float> a(NP), b(NP);
    std::vector<int> k0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodificaDoisCanais(linha, a, b, k0));
        benchmark::ClobberMemory();
    }
    // An item is a sample pair, so the rate reads as pairs per second.
    state.SetItemsProcessed(state.iterations() * NP);
}
BENCHMARK(BM_DecodificaDoisCanais)->Unit(benchmark::kMicrosecond);

// The virtual machine of the window: a 1x with harmonics and a little of a higher tone per input.
class Maquina final : public IMaquinaVirtual {
public:
    // The caller's size of s sets how many samples are made; k0 comes back empty, and any canal
    // other than 1 gets the second waveform.
    void GeraSeno(const TNorma&, int canal, int, bool, std::vector<int>& k0, std::vector<float>& s) override
    {
        k0.clear();
        for (size_t j = 0; j < s.size(); ++j) {
            const double a = double(j) * 0.0123;
            s[j] = float(canal == 1 ? 900 * std::cos(a) + 200 * std::cos(2 * a + 0.4) + 40 * std::sin(j * 0.9)
                                    : 700 * std::sin(a) + 150 * std::sin(2 * a - 0.3) + 30 * std::cos(j * 0.7));
        }
        // A fixed figure, not a scan of s; MaxSimula returns 0 until the first call here.
        maximo = 1100;
    }
    float MaxSimula() const override { return maximo; }
    void SetLeNivel(bool) override {}
    int RotacaoMotor() const override { return 1800; }
    float maximo = 0;
};

// Stands in for the main program behind the orbit window: commands and pauses do nothing, so a
// reading costs no waiting, and the samples come from the simulated machine.
class Host final : public IHostOrbita {
public:
    Maquina maquina;
    bool parado = false;
    IMaquinaVirtual* MaquinaVirtual() const override { return const_cast<Maquina*>(&maquina); }
    int VersaoHardware() const override { return 12; }
    bool Parado() const override { return parado; }
    void SetParado(bool p) override { parado = p; }
    void EnviaComando(const QByteArray&) override {}
    void Espera(Pausa) override {}
    void LeNivel(int, bool& o, bool& u) override { o = u = false; }
    bool MedeRPM(float& rpm) override
    {
        rpm = 1800;
        return true;
    }
    Troca LeCanais(int, int, bool, int, std::array<std::vector<float>, 2>&, std::vector<int>&, QString&) override
    {
        // Reports failure with the buffers untouched, so no samples can arrive by this path.
        return Troca::Falha;
    }
    void LeituraHabilitada(bool) override {}
    void Progresso(int, int) override {}
    QString DiretorioDados() const override { return QStringLiteral("/tmp"); }
    QString DiretorioBase() const override { return QStringLiteral("/tmp"); }
};

// A band change and a time-window change in turn, each with the window repainted.
void BM_MudancaDeBandaJanela(benchmark::State& state)
{
    // Declared before the window that refers to it, so it is destroyed after it.
    Host host;
    TFrmOrbita w(host);
    w.resize(1920, 1080);
    w.show();
    w.EditNomeSensor[0]->setText(QStringLiteral("H"));
    w.EditNomeSensor[1]->setText(QStringLiteral("V"));
    w.ComboBoxLinhas->setCurrentIndex(5);  // "32k"
    w.BtnLerOrbita->click();
    QApplication::processEvents();
    // Stops before timing if the set-up did not take effect, since a smaller reading would give a
    // flattering figure.
    if (w.Leitura().Dim.NP != 32768) {
        state.SkipWithError("the reading did not take 32768 samples");
        return;
    }
    w.ScrollBarIniF->setValue(1000);
    w.ScrollBarBandaF->setValue(40);
    w.repaint();
    double cpu = 0;
    int n = 0;
    for (auto _ : state) {
        const double antes = bench::cpuMs();
        // Even passes move the band and odd ones the time window. Each picks a value different
        // from the current one, because a scroll bar set to its present value signals no change.
        if (n % 2 == 0)
            w.ScrollBarIniF->setValue(w.ScrollBarIniF->value() == 1000 ? 1001 : 1000);
        else
            w.ScrollBarIniT->setValue(w.ScrollBarIniT->value() == 100 ? 101 : 100);
        // repaint draws at once, inside the measured span, where update would leave the drawing to
        // the event loop.
        w.repaint();
        cpu += bench::cpuMs() - antes;
        ++n;
    }
    const double media = n > 0 ? cpu / n : 0;
    state.counters["cpu_ms"] = media;
    state.counters["pontos_orbita"] = double(w.Leitura().Dim.NP);
    bench::rotulaAlvo(state, media, 50);
}
BENCHMARK(BM_MudancaDeBandaJanela)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The platform is chosen when QApplication is constructed, so the default must be set before
    // it; a value already in the environment wins.
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: BM_MudancaDeBandaJanela (band or time-window change with the redraw, NP 32768, "
                "1920x1080) under 50 ms on one core; BM_MudancaDeBanda is its computation alone\n");
    return 0;
}
