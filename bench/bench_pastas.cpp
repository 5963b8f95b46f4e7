// The data-folder tree of the "Diretório Base" drop-down on a folder of 20,000 files (ten of
// them configurations, the rest trend documents and pictures) in a base folder on a
// memory-backed file system: how long selecting the folder blocks the window, and how long until
// its configurations are listed (the events the selection left are processed).
//
// Targets, one core: selection under 20 ms, configurations listed under 300 ms. Each run line
// shows its target as the counter "alvo_ms".
#include "BenchQt.h"
#include "ConfigBench.h"

#include "shell/PastasDados.h"
#include "shell/ui/PainelDirBase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Arquivos = 20000;
constexpr int Configuracoes = 10;

struct Pasta {
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados");
    QString grande = base + QStringLiteral("/Grande");
    QString pequena = base + QStringLiteral("/Pequena");
    TarefasPastas tarefas{false};
    PainelDirBase painel{tarefas};

    Pasta()
    {
        QDir().mkpath(grande);
        QDir().mkpath(pequena);
        for (int i = 0; i < Arquivos; ++i) {
            const QString nome = i < Configuracoes ? QStringLiteral("Config %1.CFG9").arg(i)
                                 : i % 2           ? QStringLiteral("Ponto %1.HST9").arg(i)
                                                   : QStringLiteral("Ponto %1.jpg").arg(i);
            QFile f(grande + QLatin1Char('/') + nome);
            f.open(QIODevice::WriteOnly);
        }
        tarefas.setDiretorioBase(base);
        painel.setDiretorioBase(base);
        painel.resize(360, 480);
        painel.show();
        QApplication::processEvents();
    }
    int listadas() const { return painel.ShellListConfigMain->model()->rowCount(painel.ShellListConfigMain->rootIndex()); }
    void saiDaGrande()
    {
        painel.selecionaPasta(pequena);
        QApplication::processEvents();
    }
};

void BM_SelecionaPastaGrande(benchmark::State& state)
{
    Pasta p;
    for (auto _ : state) {
        state.PauseTiming();
        p.saiDaGrande();
        state.ResumeTiming();
        p.painel.selecionaPasta(p.grande);
    }
    state.counters["alvo_ms"] = 20;
}
BENCHMARK(BM_SelecionaPastaGrande)->Unit(benchmark::kMillisecond);

void BM_ConfiguracoesListadas(benchmark::State& state)
{
    Pasta p;
    for (auto _ : state) {
        state.PauseTiming();
        p.saiDaGrande();
        state.ResumeTiming();
        QElapsedTimer t;
        t.start();
        p.painel.selecionaPasta(p.grande);
        while (p.listadas() != Configuracoes && t.elapsed() < 10000)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::processEvents();
    }
    if (p.listadas() != Configuracoes)
        state.SkipWithError("the configurations were not listed");
    state.counters["alvo_ms"] = 300;
}
BENCHMARK(BM_ConfiguracoesListadas)->Unit(benchmark::kMillisecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
