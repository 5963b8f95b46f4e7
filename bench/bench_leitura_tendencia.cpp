// Reading trend documents, as a configuration's opening reads one per tab: a document of n
// measurements (as the append writes them) read into its rows, and read into a frame's trend
// and Bode tables with the alarm icons, the trend chart and its scale (ready to show; the case
// the targets are for). Each line gives the
// thread's CPU time per document and the document's bytes per second of it.
//
// Targets, one core: at least 300 MB/s of document into the tables ready to show
// (BM_AbreHistoricoNaTabela), 5,000 rows in under 10 ms.
#include "Alvo.h"
#include "ConfigBench.h"

#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "frame/LeituraTendencia.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include <memory>

using namespace koru;
using namespace koru::teste;

namespace {

struct Bancada {
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    TCanalDados canal;
    TPrincipalDados principal;
    std::unique_ptr<TFrameSinal> frame;
    QByteArray documento;

    explicit Bancada(int linhas)
    {
        principal.diretorioBase = dir->path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir->path() + QStringLiteral("/Dados/Bomba");
        frame = std::make_unique<TFrameSinal>(&canal, &principal);
        frame->FrameCreate();
        preencheAbaCheia(*frame, 0);
        frame->SetAlarme();
        frame->MontaNome();
        documento = documentoTendencia(linhas);
        QDir().mkpath(frame->DiretorioDeDados);
        QFile f(frame->NomeHistorico);
        f.open(QIODevice::WriteOnly);
        f.write(documento);
    }
};

// CPU time of each pass, its mean per document and the document's bytes per second of it,
// beside the targets of a document of 5,000 rows (a path without a target gives its figures alone).
template <typename F>
void mede(benchmark::State& state, const Bancada& b, F passo, const char* caminho, bool comAlvo = true)
{
    double total = 0;
    int64_t passos = 0;
    for (auto _ : state) {
        const double inicio = bench::cpuMs();
        passo();
        total += bench::cpuMs() - inicio;
        ++passos;
    }
    const double ms = total / double(std::max<int64_t>(passos, 1));
    const double mbs = double(b.documento.size()) / 1e6 / (ms / 1e3);
    state.counters["cpu_ms"] = ms;
    state.counters["MB_s"] = mbs;
    state.counters["MB_documento"] = double(b.documento.size()) / 1e6;
    // Bytes per second: the figure must be at least the target.
    std::string rotulo = std::string(caminho) + ", " + std::to_string(state.range(0)) + " rows, " + std::to_string(int(mbs)) + " MB/s";
    if (comAlvo) {
        rotulo += mbs >= 300 ? " >= 300 MB/s ok" : " < 300 MB/s MISS";
        if (state.range(0) == 5000)
            rotulo += ", " + bench::textoAlvo(ms, 10);
    }
    state.SetLabel(rotulo);
}

// The document into its rows (texts and numbers for the cells, members kept aside).
void BM_LeTendencia(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    TTendenciaLida lida;
    mede(state, b, [&] {
        LeTendencia(b.frame->NomeHistorico, lida);
        benchmark::DoNotOptimize(lida.Dados.data());
    }, "bytes into rows only");
}
BENCHMARK(BM_LeTendencia)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The whole path of a tab's opening: the document into the frame's trend and Bode tables with
// their alarm icons, the trend chart and its scale (as the channel window opens a tab), ready to
// show. This is the figure the targets are for.
void BM_AbreHistoricoNaTabela(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    mede(state, b, [&] {
        b.frame->AbreHistorico();
        b.frame->BtnAutoTendClick();
        benchmark::DoNotOptimize(b.frame->TabTendencia.RowCount());
    }, "into the tables ready to show");
}
BENCHMARK(BM_AbreHistoricoNaTabela)->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);

// The same through the document reader, which takes what the fast reader refuses (reported
// beside it; no target).
void BM_LeTendenciaPeloDocumento(benchmark::State& state)
{
    Bancada b(int(state.range(0)));
    mede(state, b, [&] {
        const TTendenciaLida lida = LeTendenciaPeloDocumento(b.frame->NomeHistorico);
        benchmark::DoNotOptimize(lida.Dados.data());
    }, "document reader, rows only", false);
}
BENCHMARK(BM_LeTendenciaPeloDocumento)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
