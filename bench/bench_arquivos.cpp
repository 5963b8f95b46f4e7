// The files window's batch jobs on a data folder on a memory-backed file system: 200 points of
// 3 set-ups with 50 measurements each (30,000 ".KORU8", 600 trends of 50 rows). Cleaning half
// of it (15,000 deletes, 15,000 rows emptied) and backing it all up (30,000 moves, 600 copies),
// each beside a bare loop of the same deletes and renames.
//
// Target, one core: each job under 2 s of CPU time, shown in the label.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "core/Geral.h"
#include "files/Backup.h"
#include "files/TarefasPasta.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Pontos = 200, Setups = 3, Medidas = 50;
const double Dia0 = dataHoraParaNumero(QDate(2020, 1, 1), QTime(10, 15));

struct Arvore {
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados");
    QString destino = dir->path() + QStringLiteral("/Copia");
    Arvore()
    {
        const QByteArray medida = QByteArray("[Geral]\r\nRMS=1,5\r\nPico=4,2\r\n[Amostras]\r\n") + QByteArray(2000, '7');
        for (int p = 0; p < Pontos; ++p) {
            for (int s = 0; s < Setups; ++s) {
                const QString setup = QStringLiteral("S%1").arg(s);
                const QString pasta = base + QStringLiteral("/Planta/P%1/").arg(p, 3, 10, QLatin1Char('0')) + setup;
                QDir().mkpath(pasta);
                QByteArray tendencia = "{\"NomeConfig\":\"x.CFG9\",\"Data\":[";
                for (int m = 0; m < Medidas; ++m) {
                    const double d = Dia0 + m;
                    QFile f(pasta + QLatin1Char('/') + NomeArquivoDaData(d) + QStringLiteral(".KORU8"));
                    f.open(QIODevice::WriteOnly);
                    f.write(medida);
                    tendencia += (m ? "," : "") + QByteArray("[\"") + FloatToStr(d).toLatin1()
                                 + "\",true,\"1780\",\"25\",\"1,5\",\"4,2\",\"0,3\",\"0,2\",\"0,1\"]";
                }
                QFile t(pasta + QLatin1Char('/') + setup + QStringLiteral(".HST9"));
                t.open(QIODevice::WriteOnly);
                t.write(tendencia + "]}");
            }
        }
    }
};

template <typename F>
void mede(benchmark::State& state, F&& tarefa)
{
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Arvore a;
        state.ResumeTiming();
        const double inicio = bench::cpuMs();
        tarefa(a);
        cpu += bench::cpuMs() - inicio;
    }
    bench::rotulaAlvo(state, cpu / double(state.iterations()), 2000);
}

void BM_LimpaMetade(benchmark::State& state)
{
    mede(state, [&state](Arvore& a) {
        const TResultadoTarefa r = LimpaArquivosAntigos(a.base, a.base + QStringLiteral("/Planta"), Dia0 + Medidas / 2 - 0.5);
        if (r.Apagados != Pontos * Setups * Medidas / 2)
            state.SkipWithError("not half deleted");
    });
}
BENCHMARK(BM_LimpaMetade)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same deletes by a bare walk, without the trend rows.
void BM_LacoApagaMetade(benchmark::State& state)
{
    mede(state, [](Arvore& a) {
        const QString limite = NomeArquivoDaData(Dia0 + Medidas / 2 - 0.5);
        QDirIterator it(a.base, {QStringLiteral("*.KORU8")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (it.fileInfo().completeBaseName() < limite)
                QFile::remove(f);
        }
    });
}
BENCHMARK(BM_LacoApagaMetade)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_BackupTudo(benchmark::State& state)
{
    mede(state, [&state](Arvore& a) {
        const TResultadoBackup r = BackupDiretorios(a.base, a.destino);
        if (r.Movidos != Pontos * Setups * Medidas || r.Copiados != Pontos * Setups)
            state.SkipWithError("not all backed up");
    });
}
BENCHMARK(BM_BackupTudo)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same renames and copies by a bare walk.
void BM_LacoBackup(benchmark::State& state)
{
    mede(state, [](Arvore& a) {
        QDirIterator it(a.base, QDir::Files, QDirIterator::Subdirectories);
        const QDir base(a.base);
        while (it.hasNext()) {
            const QString f = it.next();
            const QString alvo = a.destino + QLatin1Char('/') + base.relativeFilePath(f);
            QDir().mkpath(QFileInfo(alvo).absolutePath());
            if (f.endsWith(QStringLiteral(".KORU8")))
                QFile::rename(f, alvo);
            else
                QFile::copy(f, alvo);
        }
    });
}
BENCHMARK(BM_LacoBackup)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

KORU_BENCHMARK_MAIN_QT();
