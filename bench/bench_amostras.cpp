// Sample codecs on a full record of 32768 samples: the collector line of one average, and the
// measurement file's two-character code both ways.
#include "core/Amostras.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace koru;

namespace {

constexpr int NP = 32768;

QByteArray linhaColetor(int pulsosACada)
{
    QByteArray line;
    line.reserve(2 * NP + NP / pulsosACada * 4);
    for (int j = 0; j < NP; ++j) {
        if (j % pulsosACada == 0)
            line += (j / pulsosACada) % 2 ? QByteArray("\t") : QByteArray("K0K0");
        const int x = int(2047.0 * std::sin(j * 0.01)) + 2047;
        line.append(char(48 + x / 64)).append(char(48 + x % 64));
    }
    return line;
}

std::vector<float> onda()
{
    std::vector<float> v(NP);
    for (int j = 0; j < NP; ++j)
        v[size_t(j)] = float(3.5 * std::sin(j * 0.013) + 0.7 * std::sin(j * 0.31));
    return v;
}

void BM_DecodificaSinal(benchmark::State& state)
{
    const QByteArray line = linhaColetor(int(state.range(0)));
    std::vector<float> s(NP);
    std::vector<int> k0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodificaSinal(line, s, k0));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NP);
}
BENCHMARK(BM_DecodificaSinal)->Arg(64)->Arg(4096);

void BM_AnexaAmostras(benchmark::State& state)
{
    const std::vector<float> v = onda();
    QByteArray out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(AnexaAmostras(out, v, 4.2f));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NP);
}
BENCHMARK(BM_AnexaAmostras);

void BM_DecodificaAmostras(benchmark::State& state)
{
    QByteArray bytes;
    AnexaAmostras(bytes, onda(), 4.2f);
    std::vector<float> out(NP);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecodificaAmostras(bytes, 4.2f, out));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * NP);
}
BENCHMARK(BM_DecodificaAmostras);

} // namespace

BENCHMARK_MAIN();
