// CSV time import: a file of lines of 8192 samples each, from the file to the saved measurement
// files (reading, the rules of each line, the frame's set-up, the resampled signal and its
// spectrum, the measurement file). The configuration documents are not written here.
//
// Target: under 50 ms a line on one core (the counter "ms_por_linha").
#include "shell/ImportaCSV.h"
#include "support/FakeImportacaoCSV.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using namespace koru;

namespace {

constexpr int Linhas = 8;
constexpr int Amostras = 8192;

QByteArray arquivoCSV()
{
    QStringList linhas{QStringLiteral("Caminho;Data;Unidade;Deteccao;Canal;N;T;RPM;Processo;Uni")};
    for (int l = 0; l < Linhas; ++l) {
        QStringList c{QStringLiteral("\\Hierarquia\\Planta\\Linha %1\\Motor%2A").arg(l / 2).arg(l),
                      QString::number(45000.25 + l, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')), QStringLiteral("g"),
                      QStringLiteral("Pico"), QStringLiteral("1"), QString::number(Amostras), QStringLiteral("1,6384"),
                      QStringLiteral("29,5"), QStringLiteral("p"), QStringLiteral("g")};
        for (int i = 0; i < Amostras; ++i) {
            const double t = i * 1.6384 / Amostras;
            c << QString::number(0.8 * std::sin(2 * M_PI * 29.5 * t) + 0.15 * std::sin(2 * M_PI * 412.0 * t)
                                     + 0.01 * ((i * 7919) % 13 - 6),
                                 'f', 6)
                     .replace(QLatin1Char('.'), QLatin1Char(','));
        }
        linhas << c.join(QLatin1Char(';'));
    }
    return linhas.join(QStringLiteral("\r\n")).toUtf8();
}

void BM_ImportaCSV8192(benchmark::State& state)
{
    QTemporaryDir pasta;
    const QString csv = pasta.filePath(QStringLiteral("dados.csv"));
    {
        QFile f(csv);
        f.open(QIODevice::WriteOnly);
        f.write(arquivoCSV());
    }
    const QString base = pasta.filePath(QStringLiteral("KORU/"));
    double segundos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(base).removeRecursively();
        QDir().mkpath(base);
        teste::FakeImportacaoCSV host(base);
        ResultadoCSV r;
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        ImportaCSVTempo(csv, base, host, r, nullptr);
        segundos += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (r.salvas != Linhas)
            state.SkipWithError("not every line was saved");
    }
    state.SetItemsProcessed(state.iterations() * Linhas);
    state.counters["ms_por_linha"] = 1000.0 * segundos / double(state.iterations() * Linhas);
}
BENCHMARK(BM_ImportaCSV8192)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
