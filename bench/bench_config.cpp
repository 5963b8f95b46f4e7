// Opening and saving a configuration of 16 channels with 6 tabs each, every band, automatic band
// and mark set, in a base folder on a memory-backed file system (/dev/shm when there is one).
// Opening reads the document into the channel windows' frames; saving writes the document and
// the trend document of every tab. The channel windows are stand-ins without widgets.
//
// Targets: open under 200 ms, save under 100 ms, on one core. The counter "arquivos" is the
// number of files a save writes.
#include "support/PrincipalConfigFake.h"

#include "platform/Messages.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <memory>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Canais = 16;
constexpr int Abas = 6;

std::unique_ptr<QTemporaryDir> pastaNaMemoria()
{
    const QString shm = QStringLiteral("/dev/shm");
    if (QFileInfo(shm).isDir() && QFileInfo(shm).isWritable())
        return std::make_unique<QTemporaryDir>(shm + QStringLiteral("/koru-bench-XXXXXX"));
    return std::make_unique<QTemporaryDir>();
}

// Every tab a set-up of its own: kinds velocity and acceleration, six lines and frequency
// choices; 15 bands with names, limits and levels, 40 automatic bands, 10 marks.
void preenche(PrincipalConfigFake& p)
{
    for (int c = 0; c < Canais; ++c) {
        JanelaFake& j = p.adicionaJanela(QStringLiteral("Ponto %1").arg(c + 1), Abas);
        j.canal.nrCanal = c % 8 + 1;
        for (int k = 0; k < Abas; ++k) {
            TFrameSinal& f = *j.abas[size_t(k)];
            f.BtnNormaImagem = k < 3 ? 39 : 38;
            f.ComboBoxFiltro = 3 + k % 3;
            f.ComboBoxLinhas = k % 3;
            f.SetNorma();
            f.SetaNrPontos();
            for (int b = 0; b < NumeroBandas; ++b) {
                const size_t i = size_t(b);
                f.Alarme.Nome[i] = QStringLiteral("Banda %1").arg(b);
                f.Alarme.Ativo[i] = f.Alarme.Rele[i] = f.Alarme.ExclAtivo[i] = true;
                f.Alarme.FreqInf[i] = 10 * b;
                f.Alarme.FreqSup[i] = 10 * b + 8;
                f.Alarme.ExclInf[i] = 10 * b + 2;
                f.Alarme.ExclSup[i] = 10 * b + 3;
                f.Alarme.Nivel1[i] = 1.25f * float(b + 1);
                f.Alarme.Nivel2[i] = 2.5f * float(b + 1);
            }
            f.NrBandas_CPB = 40;
            f.Ala_CPB.assign(41, TAla_CPB{1.5f, 3.25f, 0});
            for (size_t i = 0; i < f.Ala_CPB.size(); ++i)
                f.Ala_CPB[i].Freq = int32_t(5 * i + 1);
            f.Val_CPB.assign(40, 0.75f);
            f.MarcasLblFreq.clear();
            for (int m = 0; m < 10; ++m)
                f.MarcasLblFreq.push_back({true, 50 * (m + 1), QStringLiteral("Marca %1").arg(m)});
            f.MarcasLblFreq.emplace_back();
        }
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
