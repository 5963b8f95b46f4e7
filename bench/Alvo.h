#pragma once
// A benchmark's figure beside its target, in the run's label ("1.62 ms <= 2 ms ok", or
// "MISS"), and the thread's CPU time, which a machine loaded by other work leaves nearly as it
// is (wall time does not).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <ctime>

namespace koru::bench {

inline double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

inline std::string textoAlvo(double valor, double alvo, const char* unidade = "ms")
{
    char texto[128];
    std::snprintf(texto, sizeof texto, "%.3g %s %s %.3g %s %s", valor, unidade, valor <= alvo ? "<=" : ">", alvo,
                  unidade, valor <= alvo ? "ok" : "MISS");
    return texto;
}

inline void rotulaAlvo(benchmark::State& state, double valor, double alvo, const char* unidade = "ms")
{
    state.SetLabel(textoAlvo(valor, alvo, unidade));
}

} // namespace koru::bench
