// MP3 encoding of a recording: 60 s of 44.1 kHz stereo 16-bit sound (a tone with noise, as a
// machine sounds) in 100 ms blocks, as the microphone hands them over. The target is under 2 s
// on one core: 30 times real time.
#include "channel/CodificadorMp3.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <vector>

using namespace koru;

namespace {

constexpr int Taxa = 44100;
constexpr int Segundos = 60;

std::vector<int16_t> somDeMaquina()
{
    std::vector<int16_t> a(size_t(Taxa) * Segundos * 2);
    std::mt19937 gerador(7);
    std::normal_distribution<double> ruido(0.0, 0.05);
    for (size_t i = 0; i < a.size() / 2; ++i) {
        const double t = double(i) / Taxa;
        const double s = 0.3 * std::sin(2 * std::numbers::pi * 120 * t) + 0.1 * std::sin(2 * std::numbers::pi * 1870 * t);
        a[2 * i] = int16_t(std::lround(32767 * std::clamp(s + ruido(gerador), -1.0, 1.0)));
        a[2 * i + 1] = int16_t(std::lround(32767 * std::clamp(0.8 * s + ruido(gerador), -1.0, 1.0)));
    }
    return a;
}

void BM_CodificaMinutoEstereo(benchmark::State& state)
{
    const std::vector<int16_t> som = somDeMaquina();
    const int bloco = Taxa / 10;
    size_t bytes = 0;
    for (auto _ : state) {
        TCodificadorMp3 cod;
        if (!cod.inicia(Taxa, 2)) {
            state.SkipWithError("encoder refused the format");
            return;
        }
        bytes = 0;
        for (size_t f = 0; f < som.size() / 2; f += size_t(bloco))
            bytes += size_t(cod.codifica(som.data() + 2 * f, int(std::min<size_t>(size_t(bloco), som.size() / 2 - f))).size());
        bytes += size_t(cod.finaliza().size());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["MP3_bytes"] = double(bytes);
    state.counters["x_tempo_real"] = benchmark::Counter(double(Segundos) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CodificaMinutoEstereo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
