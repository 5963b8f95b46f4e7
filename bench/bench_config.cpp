// Opening and saving a configuration of 16 channels with 6 tabs each, every band, automatic band
// and mark set, in a base folder on a memory-backed file system (/dev/shm when there is one).
// Opening reads the document into the channel windows' frames; saving writes the document and
// the trend document of every tab. The channel windows are stand-ins without widgets.
//
// Targets: open under 200 ms, save under 100 ms, on one core. The counter "arquivos" is the
// number of files a save writes.
#include "ConfigBench.h"

#include "support/PrincipalConfigFake.h"

#include "platform/Messages.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace koru;
using namespace koru::teste;

namespace {

// Every tab a set-up of its own with every band, automatic band and mark set.
void preenche(PrincipalConfigFake& p)
{
    for (int c = 0; c < Canais; ++c) {
        JanelaFake& j = p.adicionaJanela(QStringLiteral("Ponto %1").arg(c + 1), Abas);
        j.canal.nrCanal = c % 8 + 1;
        for (int k = 0; k < Abas; ++k)
            preencheAbaCheia(*j.abas[size_t(k)], k);
    }
}

struct Cenario {
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados/");
    QString nome = base + QStringLiteral("Linha/Compressor.CFG9");
    PrincipalConfigFake p{base};
    TDocumentoConfig doc{p};

    Cenario()
    {
        QDir().mkpath(base + QStringLiteral("Linha"));
        p.dados.diretorioDados = base + QStringLiteral("Linha");
        p.conexao.MaquinaVirtual = true;
        preenche(p);
        p.dados.nomeConfig = nome;
    }
};

void BM_SalvaConfig(benchmark::State& state)
{
    Cenario c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.doc.SalvaConfig(c.nome, true));
    state.counters["arquivos"] = double(1 + Canais * Abas);
}
BENCHMARK(BM_SalvaConfig)->Unit(benchmark::kMillisecond);

void BM_AbreConfig(benchmark::State& state)
{
    Cenario c;
    c.doc.SalvaConfig(c.nome, true);
    // A new session each time: the windows and their tabs are made while the document is read.
    for (auto _ : state) {
        state.PauseTiming();
        auto q = std::make_unique<PrincipalConfigFake>(c.base);
        TDocumentoConfig doc(*q);
        state.ResumeTiming();
        benchmark::DoNotOptimize(doc.AbreConfig(c.nome));
        state.PauseTiming();
        q.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AbreConfig)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
