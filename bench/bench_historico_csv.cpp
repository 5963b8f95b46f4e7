// "Histórico Global": the history CSV export of a data folder of 600 trend documents of 1,000
// rows each (bands and Bode rows as the program writes them), on a memory-backed file system.
// Target, one core: under 1 s for the whole folder. The line shows the thread's CPU time beside
// the target.
#include "Alvo.h"
#include "ConfigBench.h"

#include "core/Geral.h"
#include "files/HistoricoCSV.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"

#include <QDir>
#include <QFile>

using namespace koru;

namespace {

constexpr int Tendencias = 600;
constexpr int Linhas = 1000;

// Built once and written unchanged to each trend file, so the files differ in path alone.
QByteArray documento()
{
    const auto v = [](float x) { return jsonTexto(FormataValor(x)); };
    Json nomes = Json::array(), nivel1 = Json::array(), nivel2 = Json::array();
    // The index j ties the three arrays together and to the 15 values that end each data row: 0 is
    // "RMS", 1 "Pico", then "Banda 2" to "Banda 14".
    for (int j = 0; j < 15; ++j) {
        nomes.push_back(jsonTexto(j == 0 ? QStringLiteral("RMS") : j == 1 ? QStringLiteral("Pico") : QStringLiteral("Banda %1").arg(j)));
        nivel1.push_back(v(2.8f));
        nivel2.push_back(v(4.5f));
    }
    Json dados = Json::array(), bode = Json::array();
    for (int i = 0; i < Linhas; ++i) {
        // A quarter of a day per row: row 3 is 44000.75 and the last, row 999, is 44249.75. The
        // Bode row of the same pass takes the same date text.
        const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
        Json l = Json::array({data, true, v(1500), v(35)});
        for (int j = 0; j < 15; ++j)
            l.push_back(v(0.5f + 0.1f * float(j) + 0.001f * float(i)));
        dados.push_back(std::move(l));
        bode.push_back(Json::array({data, v(1500), v(0.1f), v(0.2f), v(0.3f), v(0.4f), v(0.5f)}));
    }
    JsonDoc doc;
    doc.put(QStringLiteral("NomeConfig"), jsonTexto(QStringLiteral("Planta\\M.CFG9")));
    doc.put(QStringLiteral("Bandas.Nome"), std::move(nomes));
    doc.put(QStringLiteral("Bandas.Nivel1"), std::move(nivel1));
    doc.put(QStringLiteral("Bandas.Nivel2"), std::move(nivel2));
    doc.put(QStringLiteral("Data"), std::move(dados));
    doc.put(QStringLiteral("Bode"), std::move(bode));
    return doc.toBytes();
}

void BM_HistoricoGlobal(benchmark::State& state)
{
    // Set before documento() runs, since the document's numbers are turned into text there, and
    // held until the export ends.
    FormatSettingsScope formato(QLatin1Char(','));
    const auto dir = teste::pastaNaMemoria();
    const QString base = dir->path() + QStringLiteral("/Dados/");
    const QByteArray doc = documento();
    // 30 machines of 5 points, 4 set-ups each.
    for (int t = 0; t < Tendencias; ++t) {
        const QString setup = QStringLiteral("V 1kHz 4k %1").arg(t % 4);
        // Each t gets a folder of its own: t = 47 gives M2, P1 and set-up 3; the last, 599, gives
        // M29, P4 and set-up 3.
        const QString pasta = base + QStringLiteral("Planta/M%1/P%2/%3").arg(t / 20).arg(t / 4 % 5).arg(setup);
        QDir().mkpath(pasta);
        // Closed at the end of each pass, which flushes the document before the export reads it.
        QFile f(pasta + QLatin1Char('/') + setup + QStringLiteral(".HST9"));
        f.open(QIODevice::WriteOnly);
        f.write(doc);
    }
    double cpu = 0;
    int escritos = 0;
    for (auto _ : state) {
        // The clock spans the export alone; building the folder stays out of cpu_ms.
        const double t0 = bench::cpuMs();
        escritos = ExportaPastaCSV(base, base + QStringLiteral("Planta")).Escritos;
        cpu += bench::cpuMs() - t0;
    }
    if (escritos != Tendencias)
        state.SkipWithError("not every trend was exported");
    const double ms = cpu / double(state.iterations());
    state.counters["cpu_ms"] = ms;
    bench::rotulaAlvo(state, ms, 1000);
}

} // namespace

BENCHMARK(BM_HistoricoGlobal)->Unit(benchmark::kMillisecond)->Iterations(1);

// This main creates no Qt application object, so code measured here must work without one.
BENCHMARK_MAIN();
