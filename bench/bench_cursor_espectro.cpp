// A move of the main spectrum cursor on a 65536-line spectrum, as the user drags its bar: the
// read-outs, the relative cursor with its sidebands, the harmonic markers of a located peak and
// the RMS of the band between the cursors (over nearly the whole spectrum), then the repaint of
// the spectrum chart. Target: under 20 ms on one core.
#include "BenchQt.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/ui/ChartWidget.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

using namespace koru;

namespace {

std::vector<float> espectro(size_t n)
{
    std::mt19937 rng(7);
    std::exponential_distribution<float> ruido(40.0f);
    std::vector<float> a(n);
    for (float& v : a)
        v = ruido(rng);
    // A machine: 1X at line 1000 with its harmonics.
    for (int h = 1; h * 1000 < int(n); ++h)
        a[size_t(h) * 1000] = 4.0f / float(h);
    return a;
}

void BM_MoveCursorEspectro65536(benchmark::State& state)
{
    TCanalDados canal;
    TPrincipalDados principal;
    principal.mede64k = true;
    TFrameSinalWidget f(&canal, &principal);
    f.resize(1920, 1080);
    f.FrameCreate();
    f.ComboBoxLinhas = 5;  // "64k": 32768 samples, 65536 lines
    f.SetaNrPontos();
    f.Dados.AmpF = espectro(65536);
    f.StepHz /= 2;
    f.Adquirido.Spec.assign(65536, TFFTComplex{});
    for (TBarra* b : {&f.ScrollBarF1, &f.ScrollBarF2}) {
        b->Min = 0;
        b->Max = 65535;
    }
    f.Graficos().Limpa(TGrafico::Freq);
    f.GraficoFreq();
    f.show();
    QApplication::processEvents();
    // Relative cursor near the end, sidebands, and the peak at line 1000 located.
    f.MenuCursorRelativoFreq = true;
    f.MenuCursorRelativoFreqClick();
    f.CheckCursorBandas = true;
    f.ScrollBarF2.Position = 65000;
    f.ScrollBarF1.Position = 1000;
    f.BtnLocate.Down = true;
    f.BtnLocateClick();
    f.AtualizaControles();
    QApplication::processEvents();

    int linha = 1000;
    for (auto _ : state) {
        linha = linha == 1000 ? 1001 : 1000;
        f.ScrollBarF1.Position = linha;
        f.ScrollBarF1Change(TBarraCursor::F1);
        f.AtualizaControles();
        f.RChartFreq->repaint();
    }
    state.counters["marcadores"] = double(f.RChartFreq->model().itemCount(2));
    state.counters["RMSBanda"] = f.RMSBanda;
}
BENCHMARK(BM_MoveCursorEspectro65536)->Unit(benchmark::kMillisecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
