// "Salvar Todos" of a plant with years of history: 16 channel windows of 6 tabs each, every tab
// with a new reading and a trend of 5,000 rows, saved by the acquisition control as the main
// window runs it (the measurement file and the trend document of each tab, then the
// configuration's dashboard status document, which reads every trend again). The trend
// documents were read when the configuration was opened. A timer of the event loop ticks every
// 10 ms meanwhile: the longest time the loop did not answer is shown beside its target, and so
// is the save's processor time on the benchmark's thread (the machine's other work aside).
#include "Alvo.h"
#include "BenchQt.h"
#include "core/Geral.h"
#include "frame/FrameSinal.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "shell/DashBoard.h"
#include "shell/FakesAquisicao.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Janelas = 16, Abas = 6, Linhas = 5000;

// Six set-ups: kind image, maximum-frequency index, lines index.
constexpr int SetUps[Abas][3] = {{39, 4, 0}, {38, 4, 0}, {37, 2, 0}, {39, 3, 0}, {38, 3, 0}, {40, 4, 0}};

// The trend of n measurements, six hours apart, as the program writes it.
QByteArray historico(int linhas)
{
    const auto v = [](float x) { return jsonTexto(FormataValor(x)); };
    Json dados = Json::array(), bode = Json::array();
    for (int i = 0; i < linhas; ++i) {
        const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
        Json l = Json::array({data, true, v(1500), v(0)});
        for (int j = 0; j < NumeroBandas; ++j)
            l.push_back(v(0.5f + 0.1f * float(j) + 0.001f * float(i % 97)));
        dados.push_back(std::move(l));
        bode.push_back(Json::array({data, v(1500), v(0.1f), v(0.2f), v(0.3f), v(0.4f), v(0.5f)}));
    }
    JsonDoc doc;
    doc.put(QStringLiteral("Data"), std::move(dados));
    doc.put(QStringLiteral("Bode"), std::move(bode));
    doc.put(QStringLiteral("NomeConfig"), "Maquina\\Maquina.CFG9");
    return doc.toBytes();
}

struct Planta {
    BancadaAquisicao b;
    QString painel = b.principal.diretorioBase + QStringLiteral("Painel");
    double data = 46000.0;

    Planta()
    {
        const QByteArray documento = historico(Linhas);
        const QByteArray amostras = linhaColetor(cosseno(1024, 400, 51.2));
        // The configuration document lists the windows and their set-ups, as the status
        // document reads them.
        Json canais = Json::array();
        for (int c = 0; c < Janelas; ++c) {
            const QString nome = QStringLiteral("Ponto %1").arg(c + 1);
            CanalFake& canal = b.canal(c % 4 + 1, nome);
            Json abas = Json::array();
            for (const auto& s : SetUps) {
                TFrameSinal& f = canal.novaAba(s[0], s[1], s[2], 1);
                abas.push_back({{"Norma", f.Norma.Index}, {"FreqMax", f.ComboBoxFiltro}, {"NroPontos", f.ComboBoxLinhas}});
                f.Inicia_Leitura();
                f.MontaNome();
                QDir().mkpath(f.DiretorioDeDados);
                QFile h(f.NomeHistorico);
                h.open(QIODevice::WriteOnly);
                h.write(documento);
                h.close();
                f.AbreHistorico();
                f.StrDados = {amostras};
                f.GeraGrafico();
            }
            canais.push_back({{"Nome", jsonTexto(nome)}, {"Nr_Canal", jsonTexto(QString::number(c % 4 + 1))}, {"Abas", std::move(abas)}});
        }
        JsonDoc config;
        config.put(QStringLiteral("Canais"), std::move(canais));
        config.save(b.principal.nomeConfig);
        b.principal.aoGerarJson = [this](const std::function<void()>& entre, const TendenciasRetidas& retidas) {
            TDashBoard(b.principal.diretorioBase, painel).GeraJSON(b.principal.nomeConfig, entre, retidas);
        };
    }
    // The set-ups that the status document lists.
    int medidasNoPainel() const
    {
        JsonDoc status;
        int n = 0;
        if (status.load(TDashBoard(b.principal.diretorioBase, painel).NomeArquivoAlarmes(b.principal.nomeConfig)))
            if (const Json* cs = membro(status.root(), "Canais"))
                for (const Json& c : *cs)
                    if (const Json* m = membro(c, "Medidas"))
                        n += int(m->size());
        return n;
    }
    // A new reading in every tab.
    void leituraNova()
    {
        data += 1.0 / 1440;
        for (const auto& canal : b.canais)
            for (const auto& a : canal->abas) {
                a->frame->Dados.DataHora = data;
                a->frame->MontaNome();
                a->frame->Sinal_Lido = true;
            }
    }
};

void BM_SalvarTodos(benchmark::State& state)
{
    Planta p;
    double lacunaMaxima = 0;
    QElapsedTimer relogio;
    qint64 ultimo = 0;
    QTimer tique;
    tique.setInterval(10);
    QObject::connect(&tique, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        lacunaMaxima = std::max(lacunaMaxima, double(agora - ultimo) / 1e6);
        ultimo = agora;
    });
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.leituraNova();
        state.ResumeTiming();
        tique.start();
        relogio.start();
        ultimo = 0;
        const double inicio = bench::cpuMs();
        const bool salvo = p.b.aquisicao.actSalvarTodosExecute();
        cpu += bench::cpuMs() - inicio;
        // The end of the save counts as the loop's next answer.
        lacunaMaxima = std::max(lacunaMaxima, double(relogio.nsecsElapsed() - ultimo) / 1e6);
        tique.stop();
        if (!salvo || int(p.b.aquisicao.AbasSalvas.size()) != Janelas * Abas)
            state.SkipWithError("not every tab was saved");
        state.PauseTiming();
        if (p.medidasNoPainel() != Janelas * Abas)
            state.SkipWithError("the status document does not list every tab");
        state.ResumeTiming();
    }
    state.counters["loop_gap_ms"] = lacunaMaxima;
    state.counters["cpu_ms"] = cpu / double(state.iterations());
    state.SetLabel("16 x 6 tabs of 5000 rows, one core: " + bench::textoAlvo(cpu / double(state.iterations()), 1500)
                   + "; loop gap " + bench::textoAlvo(lacunaMaxima, 100));
}
BENCHMARK(BM_SalvarTodos)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

KORU_BENCHMARK_MAIN_QT();
