// Synthesis speed of the virtual machine: one average with every defect on, for 1024 to 32768
// samples at every maximum frequency, without the simulated acquisition time (as a level check
// runs it), beside the time the collector takes to acquire that average (NP x Taqu).
//
// Target: under 10% of the acquisition time at every set-up.
#include "channel/Simula.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace koru;

namespace {

void BM_GeraSeno(benchmark::State& state)
{
    const int np = NumeroPontos(int(state.range(0)));
    TNorma norma;
    norma.IndexFreq = uint8_t(state.range(1));
    norma.Index = uint8_t(state.range(2));
    TSimula maquina;
    maquina.Niveis.fill(50);
    maquina.PosSensor = {3, 5};  // a point where every defect reaches the sensor
    maquina.LeNivel = true;
    std::vector<float> sinal(static_cast<size_t>(np));
    std::vector<int> k0;
    const double aquisicaoMs = double(np) * TabelaTaqu[norma.IndexFreq];
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        maquina.GeraSeno(norma, 1, 8, true, k0, sinal);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++n;
        benchmark::DoNotOptimize(sinal.data());
    }
    state.counters["NP"] = np;
    state.counters["aquisicao_ms"] = aquisicaoMs;
    state.counters["sintese_ms"] = total / double(n);
    state.counters["pct_da_aquisicao"] = 100.0 * total / double(n) / aquisicaoMs;
}

} // namespace

// Lines index 0..5 (1024..32768 samples) at the maximum-frequency indexes 0..8 ("50Hz".."20kHz"):
// velocity, and the envelope (up to "1kHz"), whose bearing pattern is a second pass.
BENCHMARK(BM_GeraSeno)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GeraSeno)->ArgsProduct({{0, 5}, {0, 4}, {0}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
