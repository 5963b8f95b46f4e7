// One tick of the scheduler's clock over an agenda of 1,000 rows of the four kinds (all
// checked, none due): every row's remaining time recomputed.
//
// Target: under 5 ms a tick on one core.
#include "Alvo.h"
#include "routes/Agenda.h"

#include <benchmark/benchmark.h>

using namespace koru;

namespace {

void AgendaTick(benchmark::State& state)
{
    Agenda a(QStringLiteral("/base"));
    a.linhas.clear();
    const char* periodos[] = {"Intervalo", "Todo Dia", "Toda Semana", "Todo Mês"};
    for (int i = 0; i < 1000; ++i) {
        LinhaAgenda l;
        l.ativo = true;
        l.arquivo = QStringLiteral("P\\M%1.CFG9").arg(i);
        l.periodo = QString::fromUtf8(periodos[i % 4]);
        l.hora = i % 4 == 0 ? QStringLiteral("23:00:00") : QStringLiteral("03:30:00");
        l.data = i % 4 == 2 ? QStringLiteral("Quarta") : QStringLiteral("15");
        l.restanteMs = 23 * 3600 * 1000;
        a.linhas << l;
    }
    QDateTime t(QDate(2024, 3, 8), QTime(10, 0, 0));
    a.inicia(t);
    double cpu = 0;
    qint64 n = 0;
    for (auto _ : state) {
        t = t.addSecs(1);
        const double c0 = bench::cpuMs();
        benchmark::DoNotOptimize(a.tick(t));
        cpu += bench::cpuMs() - c0;
        ++n;
    }
    bench::rotulaAlvo(state, cpu / double(n), 5.0);
}
BENCHMARK(AgendaTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
