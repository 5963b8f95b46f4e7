// The trend of a set-up rebuilt from 1,000 "1kHz"/"8k" measurement files on a memory file
// system: "Refaz Tabela a partir dos Arquivos" (backup, rebuild from the files, every row opened
// again and its principal frequencies written back, the automatic-band history, the rewrite)
// beside opening the same files alone (AbreArquivo), and the rebuild of the table alone
// (RefazHistorico).
#include "core/Geral.h"
#include "frame/FrameSinal.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

using namespace koru;

namespace {

constexpr int kArquivos = 1000;

QString pastaMemoria()
{
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/koru-bench-XXXXXX") : QString();
}

// The measurement files of one set-up, written once for every benchmark of this program.
struct Bancada {
    QTemporaryDir dir{pastaMemoria().isEmpty() ? QDir::tempPath() + QStringLiteral("/koru-bench-XXXXXX") : pastaMemoria()};
    TCanalDados canal;
    TPrincipalDados principal;
    std::unique_ptr<TFrameSinal> frame;
    QStringList arquivos;

    Bancada()
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        frame = std::make_unique<TFrameSinal>(&canal, &principal);
        TFrameSinal& f = *frame;
        f.FrameCreate();
        f.BtnNormaImagem = 39;
        f.ComboBoxFiltro = 4;
        f.ComboBoxLinhas = 2;
        f.SetNorma();
        f.SetaNrPontos();
        const int np = f.Adquirido.NP;
        double soma2 = 0;
        float pico = 0;
        for (int i = 0; i < np; ++i) {
            const float v = float(2.0 * std::sin(2 * M_PI * 60.0 * i * f.Adquirido.Taqu / 1000.0)
                                  + 0.5 * std::sin(2 * M_PI * 237.0 * i * f.Adquirido.Taqu / 1000.0));
            f.Dados.Sinal[size_t(i)] = v;
            soma2 += double(v) * v;
            pico = std::max(pico, std::fabs(v));
        }
        f.Dados.Bandas[0] = float(std::sqrt(soma2 / np));
        f.Dados.Bandas[1] = pico;
        f.Dados.RPM = 1780;
        for (int k = 0; k < kArquivos; ++k) {
            f.Dados.DataHora = 44927.0 + k * 0.25;
            f.MontaNome();
            f.SalvaSinal();
            arquivos << f.NomeArquivoSinal;
        }
    }
};

Bancada& bancada()
{
    static Bancada b;
    return b;
}

void BM_AbreArquivo1000(benchmark::State& state)
{
    TFrameSinal& f = *bancada().frame;
    for (auto _ : state)
        for (const QString& nome : bancada().arquivos) {
            f.NomeArquivoSinal = nome;
            f.NomeArquivoSinalOld.clear();
            f.AbreArquivo();
        }
    state.SetLabel("1000 files of 1kHz/8k");
}
BENCHMARK(BM_AbreArquivo1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RefazTabelaDosArquivos1000(benchmark::State& state)
{
    TFrameSinal& f = *bancada().frame;
    for (auto _ : state) {
        f.BtnRefazClick();
        benchmark::DoNotOptimize(f.LinhasDadosTendencia());
    }
    state.counters["linhas"] = f.LinhasDadosTendencia();
    state.SetLabel("1000 files of 1kHz/8k");
}
BENCHMARK(BM_RefazTabelaDosArquivos1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_RefazHistorico1000(benchmark::State& state)
{
    TFrameSinal& f = *bancada().frame;
    for (auto _ : state) {
        f.RefazHistorico();
        benchmark::DoNotOptimize(f.LinhasDadosTendencia());
    }
    state.counters["linhas"] = f.LinhasDadosTendencia();
    state.SetLabel("1000 files of 1kHz/8k");
}
BENCHMARK(BM_RefazHistorico1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
