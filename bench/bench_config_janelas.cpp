// Opening and saving the configuration of bench_config (16 channels of 6 tabs, every band,
// automatic band and mark set) through the main window with its real channel windows and signal
// frames on the offscreen platform. Opening counts until the windows have shown what they read
// (the events it left are processed); it is timed into the windows that the document itself
// made (reused, as when the same configuration opens again) and into a main window without
// windows (they are made while the document is read).
//
// Targets: open under 200 ms, save under 100 ms, on one core. The counter "arquivos" is the
// number of files a save writes.
#include "ConfigBench.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "shell/DocumentoConfig.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/ShellTeste.h"

#include <benchmark/benchmark.h>

#include <QApplication>

using namespace koru;
using namespace koru::teste;

namespace {

struct Cenario {
    AmbienteUsuario amb;
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados/");
    QString nome = base + QStringLiteral("Linha/Compressor.CFG9");
    std::unique_ptr<TFormMain> m;

    Cenario()
    {
        QDir().mkpath(base + QStringLiteral("Linha"));
        m = std::make_unique<TFormMain>();
        m->Prefs->altera([&](ValoresPreferencias& v) {
            v.DirectoryEditBase = base;
            v.rdgrpOrganizarNovaJanela = 3;
        });
        m->resize(1415, 919);
        m->show();
        m->PanelDirBaseDrop->selecionaPasta(base + QStringLiteral("Linha"));
        for (int c = 0; c < Canais; ++c) {
            m->NovaJanela();
            TFrmCanal& j = *m->Janela(c);
            j.SetEditNomeCanal(QStringLiteral("Ponto %1").arg(c + 1));
            j.SetNrCanal(c % 8 + 1);
            while (j.NumeroAbas() < Abas)
                j.NovaAba();
            for (int k = 0; k < Abas; ++k)
                preencheAbaCheia(*j.Frame(k), k);
        }
        m->Canais.NomeConfig = nome;
        QApplication::processEvents();
    }
    ~Cenario() { m->FechaSemPerguntas(); }
};

void BM_SalvaConfigJanelas(benchmark::State& state)
{
    Cenario c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.m->Documento->SalvaConfig(c.nome, true));
    state.counters["arquivos"] = double(1 + Canais * Abas);
}
BENCHMARK(BM_SalvaConfigJanelas)->Unit(benchmark::kMillisecond);

void BM_AbreConfigJanelasReusadas(benchmark::State& state)
{
    Cenario c;
    c.m->Documento->SalvaConfig(c.nome, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.m->AbreConfig(c.nome));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AbreConfigJanelasReusadas)->Unit(benchmark::kMillisecond);

void BM_AbreConfigJanelasNovas(benchmark::State& state)
{
    Cenario c;
    c.m->Documento->SalvaConfig(c.nome, true);
    for (auto _ : state) {
        state.PauseTiming();
        c.m->FechaTodas();
        QApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.m->AbreConfig(c.nome));
        QApplication::processEvents();
    }
}
BENCHMARK(BM_AbreConfigJanelasNovas)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
