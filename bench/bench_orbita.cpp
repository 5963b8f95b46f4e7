// The orbit's computation on a band or time-window change at NP 32768: both channels filtered,
// the marks found and the values over the window (target with the redraw: under 50 ms on one
// core; the redraw is measured with the window). Beside it, the decoding of a two-channel data
// line of 8192 sample pairs.
#include "balancing/LeituraBalance.h"
#include "balancing/Orbita.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

using namespace koru;

namespace {

void BM_MudancaDeBanda(benchmark::State& state)
{
    const TDimensaoOrbita d = DimensionaOrbita(4, 5, 12);
    TOrbita c1, c2;
    TFiltrado f1, f2;
    DimensionaBuffers(d, c1, f1);
    DimensionaBuffers(d, c2, f2);
    for (int j = 0; j < d.NP; ++j) {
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
        inicio = inicio == 1000 ? 1001 : 1000;
    }
}
BENCHMARK(BM_MudancaDeBanda)->Unit(benchmark::kMillisecond);

void BM_DecodificaDoisCanais(benchmark::State& state)
{
    constexpr int NP = 8192;
    QByteArray linha;
    for (int j = 0; j < NP; ++j) {
        if (j % 200 == 0)
            linha += "K0K0";
        const int x = int(2047.0 * std::sin(j * 0.031)) + 2047, y = int(2047.0 * std::cos(j * 0.031)) + 2047;
        linha.append(char(48 + x / 64)).append(char(48 + x % 64)).append(char(48 + y / 64)).append(char(48 + y % 64));
    }
    std::vector<float> a(NP), b(NP);
    std::vector<int> k0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodificaDoisCanais(linha, a, b, k0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NP);
}
BENCHMARK(BM_DecodificaDoisCanais)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("target: BM_MudancaDeBanda (computation part of a band change, NP 32768) under 50 ms on one core\n");
    return 0;
}
