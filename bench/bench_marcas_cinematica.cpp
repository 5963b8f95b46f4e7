// Marking a kinematic frequency on a channel window: PosRol with all harmonics (99 lines and
// the period marks on the waveform) on 8 tabs of 32768-line spectra, and the shown tab's two
// charts repainted. Target: under 20 ms on one core.
#include "BenchQt.h"
#include "channel/ui/JanelaCanalTeste.h"
#include "channel/ui/PainelAnalise.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/ChartWidget.h"

#include <QToolButton>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Abas = 8;
constexpr int Linhas = 32768;

void Preenche(TFrameSinalWidget& f, std::mt19937& rng)
{
    std::exponential_distribution<float> ruido(40.0f);
    f.StepHz = 0.25f;
    f.Dados.AmpF.resize(Linhas);
    for (float& a : f.Dados.AmpF)
        a = ruido(rng);
    for (int h = 1; h <= 10; ++h)
        f.Dados.AmpF[size_t(h) * 119] = 3.0f / float(h);
    f.Graficos().Limpa(TGrafico::Freq);
    f.GraficoFreq();
    f.Graficos().FaixaX(TGrafico::Freq, 0.0, double(Linhas) * 0.25);  // the whole spectrum
    std::vector<float> onda(2 * Linhas);
    for (size_t i = 0; i < onda.size(); ++i)
        onda[i] = float(std::sin(double(i) * 2 * M_PI / 400.0));
    f.Graficos().Limpa(TGrafico::Tempo);
    f.Graficos().Serie(TGrafico::Tempo, 1, 0.0, 0.04, onda.data(), int(onda.size()));
    f.Graficos().FaixaX(TGrafico::Tempo, 0.0, 0.04 * double(onda.size()));
}

void BM_PosRol(benchmark::State& state)
{
    Janela w;
    w.area.resize(1600, 1000);
    w.j->resize(1580, 980);
    for (int i = 1; i < Abas; ++i)
        w.j->NovaAba();
    std::mt19937 rng(5);
    for (int i = 0; i < Abas; ++i)
        Preenche(*w.j->Frame(i), rng);
    w.j->BtnAnaliseBotao->click();
    w.j->PainelAnalise()->GroupFF->Abre();
    QApplication::processEvents();
    TFrameSinalWidget& mostrada = *w.j->Frame(w.j->PageControlCanal->currentIndex());
    // 1780 RPM x 1 order: 29.67 Hz, 99 lines within the 8192 Hz spectrum.
    float rot = 1780;
    for (auto _ : state) {
        w.j->PosRol(QStringLiteral("Estágio: 1"), QStringLiteral("Engrenamento"), true, rot, 1000);
        mostrada.RChartFreq->repaint();
        mostrada.RChartTempo->repaint();
        rot = rot == 1780 ? 1781 : 1780;  // a new frequency every time
    }
    state.counters["linhas"] = double(mostrada.RChartFreq->model().itemCount(ClasseMarcasCinematica));
}
BENCHMARK(BM_PosRol)->Unit(benchmark::kMillisecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
