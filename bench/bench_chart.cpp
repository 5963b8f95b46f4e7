// Redrawing the charts at 1920 x 1080 as the chart window does it when new data arrive (an
// average): the items replaced, the base layer brought up to date (its background, grid and
// axes kept while they stay the same), put into the window's picture, the overlay (labels,
// cross-hairs) drawn on it. A 131072-line spectrum, on a linear and a logarithmic axis, and a
// 65536-sample waveform and orbit; the whole chart painted from nothing beside them (the first
// paint, or one after a new range or size), and the reduction alone.
//
// Targets (CPU time per redraw, one core): the 131072-line spectrum under 2 ms, under 3 ms on
// a logarithmic axis.
#include "Alvo.h"
#include "BenchQt.h"
#include "platform/ui/ChartCanvas.h"
#include "platform/ui/ChartModel.h"
#include "platform/ui/ChartReduce.h"
#include "platform/ui/ChartRenderer.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>

using namespace koru;

namespace {

const QSize kSize(1920, 1080);

std::vector<float> spectrum(size_t n, unsigned seed = 7)
{
    std::mt19937 rng(seed);
    std::exponential_distribution<float> noise(40.0f);
    std::vector<float> a(n);
    for (float& v : a)
        v = noise(rng);
    for (int h = 1; h <= 10; ++h)
        a[size_t(h) * n / 40] = 4.0f / float(h);
    return a;
}

std::vector<float> waveform(size_t n, unsigned seed = 11)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> noise(0.0f, 0.3f);
    std::vector<float> s(n);
    for (size_t i = 0; i < n; ++i)
        s[i] = float(1.5 * std::sin(double(i) * 2 * M_PI / 820.0)) + noise(rng);
    return s;
}

void decorate(ChartModel& m, const QString& xTitle, const QString& yTitle)
{
    m.setCaption(QStringLiteral("Bomba 1 - Mancal LA - 04/01/2023 10:15:00"));
    m.setXTitle(xTitle);
    m.setYTitle(yTitle);
    m.setGrid(true);
    ChartLabel l;
    l.style = LabelStyle::Boxed;
    l.transparent = false;
    l.font.pointSize = 13;
    l.caption = QStringLiteral("2,134 RMS");
    l.pixelPos = {100, 40};
    m.setLabel(13, l);
    l.caption = QStringLiteral("3,200 PkMax");
    l.pixelPos = {200, 40};
    m.setLabel(14, l);
    m.setCrossHairMode(1, CrossHairMode::Vertical);
    m.setCrossHairPos(1, {50, 0});
    m.setCrossHairMode(2, CrossHairMode::Vertical);
    m.setCrossHairPos(2, {120, 0});
}

// Redraws with new items each time (novosItens(i) puts in those of redraw i), as the chart
// window paints them; target in ms of CPU time, 0 for none.
template <typename NovosItens>
void redraw(benchmark::State& state, ChartModel& m, NovosItens novosItens, double alvo = 0)
{
    QImage img(kSize, QImage::Format_RGB32);
    ChartCanvas canvas;
    int64_t i = 0;
    double cpu = 0;
    for (auto _ : state) {
        const double t0 = bench::cpuMs();
        novosItens(i++);
        QPainter p(&img);
        p.drawImage(QPointF(0, 0), canvas.base(m, kSize));
        ChartRenderer::paintOverlay(p, m, kSize);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
        cpu += bench::cpuMs() - t0;
    }
    if (alvo > 0 && state.iterations() > 0)
        bench::rotulaAlvo(state, cpu / double(state.iterations()), alvo);
}

// Two data sets of one series, taken in turn.
auto emTurnos(ChartModel& m, std::vector<float> a, std::vector<float> b, double x0, double step)
{
    auto pa = std::make_shared<const std::vector<float>>(std::move(a));
    auto pb = std::make_shared<const std::vector<float>>(std::move(b));
    return [&m, pa, pb, x0, step](int64_t i) {
        m.clearItems();
        m.addSeries(i % 2 ? pb : pa, x0, step);
    };
}

void BM_RedrawSpectrum131072(benchmark::State& state)
{
    ChartModel m;
    decorate(m, QStringLiteral("Hz"), QStringLiteral("mm/s"));
    m.setDataColor(Qt::darkBlue);
    m.setLineWidth(float(state.range(0)));
    m.setRange({0, 1000, 0, 5});
    redraw(state, m, emTurnos(m, spectrum(131072), spectrum(131072, 8), 0, 1000.0 / 131071.0),
           state.range(0) == 1 ? 2.0 : 0.0);
}
BENCHMARK(BM_RedrawSpectrum131072)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_RedrawSpectrum131072Log(benchmark::State& state)
{
    ChartModel m;
    decorate(m, QStringLiteral("Hz"), QStringLiteral("mm/s"));
    m.setDataColor(Qt::darkBlue);
    m.setYLog(true);
    m.setRange({0, 1000, 0.0001, 5});
    redraw(state, m, emTurnos(m, spectrum(131072), spectrum(131072, 8), 0, 1000.0 / 131071.0), 3.0);
}
BENCHMARK(BM_RedrawSpectrum131072Log)->Unit(benchmark::kMillisecond);

// The whole chart painted from nothing, each time.
void BM_PaintWholeSpectrum131072(benchmark::State& state)
{
    ChartModel m;
    decorate(m, QStringLiteral("Hz"), QStringLiteral("mm/s"));
    m.setDataColor(Qt::darkBlue);
    m.addSeries(spectrum(131072), 0, 1000.0 / 131071.0);
    m.setYLog(state.range(0) != 0);
    m.setRange({0, 1000, state.range(0) != 0 ? 0.0001 : 0, 5});
    QImage img(kSize, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&img);
        ChartRenderer::paint(p, m, kSize);
        p.end();
        benchmark::DoNotOptimize(img.constBits());
    }
}
BENCHMARK(BM_PaintWholeSpectrum131072)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RedrawWaveform65536(benchmark::State& state)
{
    ChartModel m;
    decorate(m, QStringLiteral("ms"), QStringLiteral("g"));
    m.setDataColor(Qt::darkBlue);
    m.setLineWidth(float(state.range(0)));
    // 64k samples at 0.02 ms, the plotted part as the frame shows it (15 % off each end).
    m.setRange({0.15 * 65536 * 0.02, 0.85 * 65536 * 0.02, -5, 5});
    redraw(state, m, emTurnos(m, waveform(65536), waveform(65536, 12), 0, 0.02));
}
BENCHMARK(BM_RedrawWaveform65536)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// An orbit: 65536 points through two band-pass filtered (smooth) signals, 80 turns.
void BM_RedrawOrbit65536(benchmark::State& state)
{
    ChartModel m;
    decorate(m, QStringLiteral("g"), QStringLiteral("g"));
    m.setDataColor(Qt::darkBlue);
    m.setLineWidth(float(state.range(0)));
    std::vector<float> a(65536), b(65536);
    for (size_t i = 0; i < a.size(); ++i) {
        const double w = double(i) * 2 * M_PI / 820.0;
        a[i] = float(2.0 * std::sin(w) + 0.3 * std::sin(2 * w + 0.4) + 0.02 * std::sin(i * 0.001));
        b[i] = float(1.4 * std::cos(w + 0.3) + 0.2 * std::cos(2 * w) + 0.02 * std::cos(i * 0.0013));
    }
    m.setRange({-3, 3, -3, 3});
    redraw(state, m, [&](int64_t i) {
        m.clearItems();
        // Half a turn further each time.
        const size_t d = size_t(i % 2) * 410;
        m.addXY(std::span<const float>(a).subspan(d, a.size() - 410), std::span<const float>(b).subspan(d, b.size() - 410));
    });
}
BENCHMARK(BM_RedrawOrbit65536)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

// The reduction alone, for reference.
void BM_ReduceSpectrum131072(benchmark::State& state)
{
    const std::vector<float> a = spectrum(131072);
    const ChartTransform t(QRectF(64, 26, 1838, 1014), ChartRange{0, 1000, 0, 5}, false, false);
    std::vector<QPointF> pts;
    for (auto _ : state) {
        seriesToPixels(a, 0, 1000.0 / 131071.0, t, pts);
        benchmark::DoNotOptimize(pts.data());
    }
    state.counters["points"] = double(pts.size());
}
BENCHMARK(BM_ReduceSpectrum131072)->Unit(benchmark::kMicrosecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
