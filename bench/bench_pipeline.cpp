// Processing speed of a signal frame: one average (GeraGrafico before the last average) and
// the final step of a one-average acquisition, for 2k to 64k lines, beside the time the
// collector takes to acquire one average at that set-up (NP x Taqu).
//
// Figures are CPU time of the thread, one core. Targets: the final step of a 64k-line spectrum
// (NP = 32768, 65536 final lines) under 4 ms; one average's processing within 0.1 % of the
// acquisition time NP x Taqu (reported, not required).
#include "Alvo.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "core/ZuvFFT.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <cmath>
#include <memory>

using namespace koru;

namespace {

QByteArray linhaDeTeste(int np)
{
    QByteArray l;
    l.reserve(2 * np + 64);
    for (int n = 0; n < np; ++n) {
        if (n % 400 == 0)
            l += "K0K0";
        const double v = 600 * std::cos(2 * M_PI * (np / 8.0) * n / (2.5 * np))
                         + 200 * std::sin(2 * M_PI * (np / 3.0) * n / (2.5 * np)) + (n * 7919 % 61) - 30;
        const int c = int(std::nearbyint(v)) + 2047;
        l += char(48 + c / 64);
        l += char(48 + c % 64);
    }
    return l;
}

struct Bancada {
    TCanalDados canal;
    TPrincipalDados principal;
    std::unique_ptr<TFrameSinal> frame;

    // Velocity (the kind with the most work), the given lines and maximum-frequency indexes.
    Bancada(int linhas, int filtro, int medias)
    {
        principal.mede64k = true;
        frame = std::make_unique<TFrameSinal>(&canal, &principal);
        frame->FrameCreate();
        frame->BtnNormaImagem = 39;
        frame->ComboBoxLinhas = linhas;
        frame->ComboBoxFiltro = filtro;
        frame->SpinEditMedia = medias;
        frame->Inicia_Leitura();
        frame->Dados.RPM = 1800;
        frame->StrDados.assign(size_t(medias), linhaDeTeste(frame->Adquirido.NP));
    }
};

// One average of an acquisition of several averages (drawn as it arrives).
void BM_Media(benchmark::State& state)
{
    const int linhas = int(state.range(0));
    const int filtro = int(state.range(1));
    Bancada b(linhas, filtro, 100);
    const double aquisicaoMs = double(b.frame->Adquirido.NP) * b.frame->Adquirido.Taqu;
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        b.frame->ContaMedia = 1;
        const double t0 = bench::cpuMs();
        b.frame->GeraGrafico();
        total += bench::cpuMs() - t0;
        ++n;
    }
    state.counters["NP"] = b.frame->Adquirido.NP;
    state.counters["aquisicao_ms"] = aquisicaoMs;
    state.counters["media_ms"] = total / double(n);
    const double pct = 100.0 * total / double(n) / aquisicaoMs;
    state.counters["pct_da_aquisicao"] = pct;
    bench::rotulaAlvo(state, pct, 0.1, "%");
}

// A one-average acquisition: the average and the final step (final waveform, 2*NP-line RMS
// spectrum, integration, drawing values).
void BM_PassoFinal(benchmark::State& state)
{
    const int linhas = int(state.range(0));
    // With range(1) set, the kernel's kept chirp filters are dropped before every run (the
    // first acquisition of a set-up).
    const bool frio = state.range(1) != 0;
    Bancada b(linhas, 4, 1);
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        b.frame->SetaNrPontos();
        b.frame->ContaMedia = 1;
        std::fill(b.frame->MediaSpec.Soma.begin(), b.frame->MediaSpec.Soma.end(), 0.0f);
        if (frio)
            LimpaCacheChirpZ();
        state.ResumeTiming();
        const double t0 = bench::cpuMs();
        b.frame->GeraGrafico();
        total += bench::cpuMs() - t0;
        ++n;
    }
    state.counters["NP"] = b.frame->Adquirido.NP;
    state.counters["linhas_finais"] = 2 * b.frame->Adquirido.NP;
    state.counters["final_ms"] = total / double(n);
    // The target is for the 64k-line spectrum with the kept chirp filters.
    if (linhas == 5 && !frio)
        bench::rotulaAlvo(state, total / double(n), 4.0);
}

} // namespace

// Lines index 0..5 ("2k".."64k") at "10kHz" (the shortest acquisition, 0.04 ms per sample)
// and at "1kHz".
BENCHMARK(BM_Media)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {7, 4}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PassoFinal)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {0, 1}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
