// Transform kernel speed beside FFTW (single precision, FFTW_MEASURE) computing the same lines:
// ZoomDFT into NP lines at 1/(2.5 NP) spacing = r2c of 2.5 NP points, into 2 NP lines at half
// that spacing = r2c of 5 NP points, their inverses = c2r of the same sizes, and FFTPow2 of NP
// points = c2c of NP points. Prints the time ratio (ours / FFTW) of each pair at the end, beside
// its target from 4096 points on (reported, not required): ZoomDFT within 2x of the r2c of the
// same lines, FFTPow2 within 1.3x of the c2c. Both sides of a pair are the CPU time of the
// benchmark's thread per iteration, which other work on a loaded machine leaves nearly as it is
// (wall time does not); run on one core (taskset -c).
#include "core/ZuvFFT.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

using namespace koru;

namespace {

std::vector<float> aleatorio(std::size_t n, unsigned semente)
{
    std::mt19937 gen(semente);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::vector<float> v(n);
    for (auto& x : v)
        x = d(gen);
    return v;
}

void zoom(benchmark::State& st, int np, int fator)
{
    const auto x = aleatorio(std::size_t(np), 1);
    std::vector<TFFTComplex> y(std::size_t(fator) * np);
    const double dB = 1.0 / (2.5 * np * fator);
    for (auto _ : st) {
        ZoomDFT(x, 0.0, 1.0, y, 0.0, dB);
        benchmark::DoNotOptimize(y.data());
    }
}

void zoomInverso(benchmark::State& st, int np, int fator)
{
    const auto x = aleatorio(std::size_t(np), 2);
    std::vector<TFFTComplex> y(std::size_t(fator) * np);
    const double dB = 1.0 / (2.5 * np * fator);
    ZoomDFT(x, 0.0, 1.0, y, 0.0, dB);
    std::vector<float> back(static_cast<std::size_t>(np));
    for (auto _ : st) {
        InverseZoomDFT(y, 0.0, dB, back, 0.0, 1.0, 1.0f);
        benchmark::DoNotOptimize(back.data());
    }
}

void pow2(benchmark::State& st, int np)
{
    // In place: forward and inverse alternate so that the values stay bounded.
    const auto x = aleatorio(2 * std::size_t(np), 3);
    std::vector<TFFTComplex> y(static_cast<std::size_t>(np));
    std::memcpy(static_cast<void*>(y.data()), x.data(), sizeof(float) * x.size());
    bool inv = false;
    for (auto _ : st) {
        FFTPow2(&y[0].real, 2, &y[0].imag, 2, inv, np);
        inv = !inv;
        benchmark::DoNotOptimize(y.data());
    }
}

void fftwR2C(benchmark::State& st, int n)
{
    float* in = fftwf_alloc_real(std::size_t(n));
    fftwf_complex* out = fftwf_alloc_complex(std::size_t(n / 2 + 1));
    fftwf_plan p = fftwf_plan_dft_r2c_1d(n, in, out, FFTW_MEASURE);
    const auto x = aleatorio(std::size_t(n), 4);
    std::fill(in, in + n, 0.0f);
    std::copy(x.begin(), x.begin() + n / 2, in);
    for (auto _ : st) {
        fftwf_execute(p);
        benchmark::DoNotOptimize(out);
    }
    fftwf_destroy_plan(p);
    fftwf_free(in);
    fftwf_free(out);
}

void fftwC2R(benchmark::State& st, int n)
{
    fftwf_complex* in = fftwf_alloc_complex(std::size_t(n / 2 + 1));
    float* out = fftwf_alloc_real(std::size_t(n));
    fftwf_plan p = fftwf_plan_dft_c2r_1d(n, in, out, FFTW_MEASURE);
    const auto x = aleatorio(std::size_t(n + 2), 5);
    std::memcpy(in, x.data(), sizeof(float) * std::size_t(n + 2));
    for (auto _ : st) {
        fftwf_execute(p); // c2r overwrites its input; its values stay of the same order

        benchmark::DoNotOptimize(out);
    }
    fftwf_destroy_plan(p);
    fftwf_free(in);
    fftwf_free(out);
}

void fftwC2C(benchmark::State& st, int n)
{
    fftwf_complex* in = fftwf_alloc_complex(std::size_t(n));
    fftwf_complex* out = fftwf_alloc_complex(std::size_t(n));
    fftwf_plan p = fftwf_plan_dft_1d(n, in, out, FFTW_FORWARD, FFTW_MEASURE);
    const auto x = aleatorio(2 * std::size_t(n), 6);
    std::memcpy(in, x.data(), sizeof(float) * x.size());
    for (auto _ : st) {
        fftwf_execute(p);
        benchmark::DoNotOptimize(out);
    }
    fftwf_destroy_plan(p);
    fftwf_free(in);
    fftwf_free(out);
}

// Keeps the CPU time per iteration of every run (the thread's, as the library measures it) for
// the ratio table; with --benchmark_repetitions, the least of the repetitions.
class Coletor : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred) {
                const double t = r.GetAdjustedCPUTime();
                const auto [it, novo] = tempos.try_emplace(r.benchmark_name(), t);
                if (!novo)
                    it->second = std::min(it->second, t);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> tempos;
};

// The output options that the library's own reporter would take: colours as
// --benchmark_color says (by default only on a terminal), never into a pipe or a file.
benchmark::ConsoleReporter::OutputOptions opcoesDeSaida(int argc, char** argv)
{
    std::string cor = "auto";
    const std::string chave = "--benchmark_color=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], chave.c_str(), chave.size()) == 0)
            cor = argv[i] + chave.size();
    std::transform(cor.begin(), cor.end(), cor.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    bool colorido;
    if (cor == "auto") {
        const char* term = std::getenv("TERM");
        colorido = ::isatty(::fileno(stdout)) && term && std::strcmp(term, "dumb") != 0;
    } else {
        colorido = !(cor == "false" || cor == "no" || cor == "off" || cor == "0" || cor == "f" || cor == "n");
    }
    return colorido ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

} // namespace

int main(int argc, char** argv)
{
    const auto opcoes = opcoesDeSaida(argc, argv);
    const std::vector<int> tamanhos = {1024, 4096, 16384, 32768};
    struct Par {
        std::string nosso, fftw, rotulo;
        double alvo; // 0: no target
        int np;
    };
    std::vector<Par> pares;
    for (int np : tamanhos) {
        const std::string s = std::to_string(np);
        const int n25 = np * 5 / 2, n5 = np * 5;
        const std::string a = "ZoomDFT_NP/" + s, b = "fftwf_r2c_2.5NP/" + s;
        const std::string c = "ZoomDFT_2NP/" + s, d = "fftwf_r2c_5NP/" + s;
        const std::string e = "InverseZoomDFT_NP/" + s, f = "fftwf_c2r_2.5NP/" + s;
        const std::string g = "InverseZoomDFT_2NP/" + s, h = "fftwf_c2r_5NP/" + s;
        const std::string i = "FFTPow2/" + s, j = "fftwf_c2c_NP/" + s;
        benchmark::RegisterBenchmark(a.c_str(), zoom, np, 1)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(b.c_str(), fftwR2C, n25)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(c.c_str(), zoom, np, 2)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(d.c_str(), fftwR2C, n5)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(e.c_str(), zoomInverso, np, 1)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(f.c_str(), fftwC2R, n25)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(g.c_str(), zoomInverso, np, 2)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(h.c_str(), fftwC2R, n5)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(i.c_str(), pow2, np)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(j.c_str(), fftwC2C, np)->Unit(benchmark::kMicrosecond);
        const bool alvo = np >= 4096;
        pares.push_back({a, b, "ZoomDFT NP lines / r2c 2.5NP", alvo ? 2.0 : 0.0, np});
        pares.push_back({c, d, "ZoomDFT 2NP lines / r2c 5NP", alvo ? 2.0 : 0.0, np});
        pares.push_back({e, f, "InverseZoomDFT NP lines / c2r 2.5NP", 0.0, np});
        pares.push_back({g, h, "InverseZoomDFT 2NP lines / c2r 5NP", 0.0, np});
        pares.push_back({i, j, "FFTPow2 / c2c NP", alvo ? 1.3 : 0.0, np});
    }
    benchmark::Initialize(&argc, argv);
    Coletor rep(opcoes);
    benchmark::RunSpecifiedBenchmarks(&rep);

    std::printf("\n%-40s %7s %12s %12s %8s %12s\n", "pair (CPU time)", "NP", "ours (us)", "FFTW (us)", "ratio", "target");
    for (const auto& p : pares) {
        const auto a = rep.tempos.find(p.nosso), b = rep.tempos.find(p.fftw);
        if (a == rep.tempos.end() || b == rep.tempos.end())
            continue;
        const double ra = a->second, rb = b->second; // CPU microseconds (the runs' unit)
        const double ratio = a->second / b->second;
        char alvo[32] = "-";
        if (p.alvo > 0)
            std::snprintf(alvo, sizeof alvo, "%s %.2gx", ratio <= p.alvo ? "ok <=" : "MISS >", p.alvo);
        std::printf("%-40s %7d %12.2f %12.2f %8.2f %12s\n", p.rotulo.c_str(), p.np, ra, rb, ratio, alvo);
    }
    benchmark::Shutdown();
    return 0;
}
