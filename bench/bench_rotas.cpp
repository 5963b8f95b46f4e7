// Routes: a route of 5,000 points in 100 machines opened into the runner's tree (document read,
// tree built, counters, log loaded), and the update after a save on that route with a log of
// 10,000 rows (document read, changed and written, tree item, log row inserted and written).
// Files in a memory-backed folder; thread CPU time.
//
// Targets, one core: open under 200 ms; update under 100 ms.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "core/Preferencias.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "routes/RotaAberta.h"

#include <QDir>

using namespace koru;

namespace {

constexpr int Maquinas = 100;
constexpr int PontosPorMaquina = 50;
constexpr int LinhasLog = 10000;

struct Rota {
    std::unique_ptr<QTemporaryDir> dir = teste::pastaNaMemoria();
    QString nome = dir->filePath(QStringLiteral("Grande.ROTA8"));
    Rota()
    {
        Json raiz = Json::array();
        for (int m = 0; m < Maquinas; ++m)
            for (int p = 0; p < PontosPorMaquina; ++p) {
                Json o = Json::object();
                o["Arquivo"] = jsonTexto(QStringLiteral("Planta %1\\Area %2\\Maquina %3\\Ponto %4 V")
                                             .arg(m / 20).arg(m / 5).arg(m).arg(p));
                o["Lido"] = p % 3 == 0;
                o["Alarme"] = p % 3 == 0 ? p % 4 : 0;
                o["Index"] = m + 1;
                o["Valor"] = p % 3 == 0 ? "1,23" : "";
                raiz.push_back(std::move(o));
            }
        JsonDoc(raiz).save(nome);
    }
};

void BM_AbreRota(benchmark::State& state)
{
    Rota r;
    double total = 0;
    int64_t n = 0;
    TRotaAberta aberta(r.dir->path());
    for (auto _ : state) {
        const double t0 = bench::cpuMs();
        if (!aberta.AbreRota(r.nome))
            state.SkipWithError("the route did not open");
        total += bench::cpuMs() - t0;
        ++n;
    }
    state.counters["pontos"] = aberta.Contagem().Total;
    bench::rotulaAlvo(state, total / double(n), 200);
}
BENCHMARK(BM_AbreRota)->Unit(benchmark::kMillisecond);

void BM_AtualizaRota(benchmark::State& state)
{
    FormatSettingsScope fmt(QLatin1Char(','));
    Rota r;
    TRotaAberta aberta(r.dir->path());
    aberta.setLogOculto(false);
    {
        // A log of 10,000 rows: 2,500 readings over 500 points.
        aberta.AbreRota(r.nome);
        TLogRota& log = aberta.Log();
        for (int i = 0; log.RowCount() < LinhasLog; ++i)
            log.RegistraLeitura(QStringLiteral("Planta %1\\Area %2\\Maquina %3\\Ponto %4 V")
                                    .arg(i % 100 / 20).arg(i % 100 / 5).arg(i % 100).arg(i % 5),
                                45000 + i, 1, {});
        log.Salva(NomeLogRota(r.nome), false);
        aberta.AbreRota(r.nome);
    }
    QStandardItem* ponto = ItensEmOrdem(aberta.Arvore()).at(2000);
    while (!EhPonto(ponto))
        ponto = ProximoItem(aberta.Arvore(), ponto);
    aberta.setPontoAtual(ponto);
    TLeituraRota leitura;
    leitura.AlgumLido = leitura.TodosSalvos = true;
    leitura.Alarme = 3;
    leitura.Valor = 3.14159f;
    leitura.Data = 45358.5;
    leitura.Bandas = {{QStringLiteral("Mancal V Global"), QStringLiteral("3,14 (mm/s)"), 22}};
    double total = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const double t0 = bench::cpuMs();
        if (aberta.AtualizaAposSalvar(leitura) != TResultadoRota::Atualizada)
            state.SkipWithError("the route was not updated");
        total += bench::cpuMs() - t0;
        ++n;
    }
    state.counters["linhas_log"] = aberta.Log().RowCount();
    bench::rotulaAlvo(state, total / double(n), 100);
}
BENCHMARK(BM_AtualizaRota)->Unit(benchmark::kMillisecond);

} // namespace

KORU_BENCHMARK_MAIN_QT();
