// "Salvar Todos" of a plant with years of history, as a user runs it: KORU started for a user
// whose link is the virtual machine, a configuration of 16 channel windows of 6 tabs (every
// band, automatic band and mark set) whose trends hold n rows each (a measurement every six
// hours, with Bode rows), opened into new windows; every window read once with "Ler esse
// Canal", then "Salvar Todos" (the measurement file and the trend document of each tab, the
// channel windows' trend and Bode tables taking the new row, then the configuration's
// dashboard status document). The windows, their frames and tables are the program's own, on
// the offscreen platform; the virtual machine's simulated acquisition time is left out.
//
// Each save is its own line, on the processor time of the benchmark's thread beside the 1 s
// target: save 1 is the first after the configuration was opened (it meets every trend
// document for the first time), saves 2 and 3 follow a new reading of every window. A line
// that finds the plant at another save builds it again and saves up to its own (untimed).
// Every tab's trend is read before a save is timed. Also shown: the processor time of the whole
// process, the longest time the event loop did not answer during the save (a timer ticks every
// 10 ms; target 100 ms), and the process's resident memory before and after it.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "channel/SimulaLink.h"
#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "core/Geral.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "shell/DocumentoConfig.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"
#include "shell/ui/ShellTeste.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <ctime>
#include <map>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr double AlvoMs = 1000, AlvoLacunaMs = 100;

double cpuProcessoMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// The virtual machine's synthesis reports to the main window's link as in the program, without
// the pauses of its simulated acquisition time.
class SemPausa : public SimulaHost {
public:
    SemPausa(LinkColetor& link, LinkHost& host) : m_noLink(link, host), m_link(link) {}
    void statusComunica(const QString& t) override { m_noLink.statusComunica(t); }
    void progressoSinal(int p) override { m_noLink.progressoSinal(p); }
    void passoAquisicao() override
    {
        m_link.Wdt.pausa(0);
        m_link.ContadorWDT = 0;
    }
    void fimPontos() override { m_noLink.fimPontos(); }

private:
    SimulaNoLink m_noLink;
    LinkColetor& m_link;
};

// The "Data" and "Bode" rows of n measurements six hours apart, as the append writes them: the
// values move from row to row, a user band now and then above its levels.
void poeHistorico(JsonDoc& doc, int linhas)
{
    const auto v = [](float x) { return jsonTexto(FormataValor(x)); };
    Json dados = Json::array(), bode = Json::array();
    for (int i = 0; i < linhas; ++i) {
        const Json data = jsonTexto(FloatToStr(44000.0 + i * 0.25));
        Json l = Json::array({data, true, v(1500.0f + float(i % 31)), v(20.0f + float(i % 7))});
        for (int j = 0; j < NumeroBandas; ++j)
            l.push_back(v(0.5f + 0.1f * float(j) + 0.05f * float((i * (j + 3)) % 97)));
        dados.push_back(std::move(l));
        bode.push_back(Json::array({data, v(1500.0f + float(i % 31)), v(0.1f), v(0.2f), v(0.3f), v(0.4f), v(0.5f)}));
    }
    doc.put(QStringLiteral("Data"), std::move(dados));
    doc.put(QStringLiteral("Bode"), std::move(bode));
}

struct Planta {
    const int linhas;
    AmbienteUsuario amb;
    ScriptedMessages mensagens;
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados/");
    QString nome = base + QStringLiteral("Linha/Compressor.CFG9");
    std::unique_ptr<TFormMain> m;
    std::unique_ptr<SemPausa> host;
    int salvos = 0;  // saves since the configuration was opened

    explicit Planta(int n) : linhas(n)
    {
        QDir().mkpath(base + QStringLiteral("Linha"));
        amb.escreveIni(base, [](IniFile& ini) {
            ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("OrganizaNovaJanela"), 3);
            ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), true);
        });
        m = IniciaKoru({});
        m->resize(1415, 919);
        m->PanelDirBaseDrop->selecionaPasta(base + QStringLiteral("Linha"));
        host = std::make_unique<SemPausa>(*m->Link, *m);
        m->FrmSimula->Simula.setHost(host.get());
        // The configuration and the trend documents of its tabs.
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
        m->Documento->SalvaConfig(nome, true);
        for (int c = 0; c < Canais; ++c)
            for (int k = 0; k < Abas; ++k) {
                const QString historico = m->Janela(c)->Frame(k)->NomeHistorico;
                JsonDoc doc;
                doc.load(historico);
                poeHistorico(doc, linhas);
                doc.save(historico);
            }
        m->FechaTodas();
        QApplication::processEvents();
        m->AbreConfig(nome);
        QApplication::processEvents();
    }
    ~Planta()
    {
        m->FrmSimula->Simula.setHost(nullptr);
        m->FechaSemPerguntas();
    }

    // "Ler esse Canal" in every window; false when a tab was not read.
    bool leTodas()
    {
        if (m->NumeroJanelas() != Canais)
            return false;
        for (int c = 0; c < Canais; ++c) {
            TFrmCanal& j = *m->Janela(c);
            j.BtnLerCanal->click();
            QApplication::processEvents();
            for (int k = 0; k < j.NumeroAbas(); ++k)
                if (!j.Frame(k)->Sinal_Lido)
                    return false;
        }
        return true;
    }

    // Every tab's trend table holds n rows (a tab whose history waits is read by this, so that
    // the save meets each one read).
    bool linhasTendencia(int n) const
    {
        for (int c = 0; c < Canais; ++c)
            for (int k = 0; k < Abas; ++k)
                if (m->Janela(c)->Frame(k)->LinhasDadosTendencia() != n)
                    return false;
        return true;
    }
};

// The process's resident memory, in megabytes.
double residenteMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : f.readAll().split('\n'))
        if (linha.startsWith("VmRSS:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

struct Medida {
    double cpu = 0, cpuProcesso = 0, lacuna = 0;
    bool salvo = false;
};

// "Salvar Todos" on the main window, timed; the event loop's answers counted meanwhile.
Medida salvaTodos(Planta& p)
{
    Medida r;
    QElapsedTimer relogio;
    qint64 ultimo = 0;
    QTimer tique;
    tique.setInterval(10);
    QObject::connect(&tique, &QTimer::timeout, [&] {
        const qint64 agora = relogio.nsecsElapsed();
        r.lacuna = std::max(r.lacuna, double(agora - ultimo) / 1e6);
        ultimo = agora;
    });
    tique.start();
    relogio.start();
    const double inicio = bench::cpuMs(), inicioProcesso = cpuProcessoMs();
    r.salvo = p.m->actSalvarTodosExecute();
    // What the save left for the loop (the tables' columns, the windows' repaint) is its part.
    QApplication::processEvents();
    r.cpu = bench::cpuMs() - inicio;
    r.cpuProcesso = cpuProcessoMs() - inicioProcesso;
    // The end of the save counts as the loop's next answer.
    r.lacuna = std::max(r.lacuna, double(relogio.nsecsElapsed() - ultimo) / 1e6);
    tique.stop();
    ++p.salvos;
    return r;
}

// One plant per trend length, kept from one line to the next.
std::map<int, std::unique_ptr<Planta>> plantas;

// Save `save` after the opening of the plant of `linhas` rows.
void BM_SalvarTodos(benchmark::State& state)
{
    const int linhas = int(state.range(0)), salvar = int(state.range(1));
    Medida medida;
    double residenteAntes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Planta>& p = plantas[linhas];
        if (!p || p->salvos != salvar - 1) {
            p.reset();
            p = std::make_unique<Planta>(linhas);
            while (p->salvos < salvar - 1)
                if (!p->leTodas() || !salvaTodos(*p).salvo)
                    break;
        }
        if (p->salvos != salvar - 1 || !p->linhasTendencia(linhas + salvar - 1) || !p->leTodas()) {
            state.SkipWithError("the plant was not opened with its trends, or a window was not read");
            break;
        }
        residenteAntes = residenteMb();
        state.ResumeTiming();
        medida = salvaTodos(*p);
        if (!medida.salvo || !p->linhasTendencia(linhas + salvar)) {
            state.SkipWithError("not every tab was saved");
            break;
        }
    }
    state.counters["cpu_ms"] = medida.cpu;
    state.counters["cpu_processo_ms"] = medida.cpuProcesso;
    state.counters["loop_gap_ms"] = medida.lacuna;
    state.counters["resident_before_MB"] = residenteAntes;
    state.counters["resident_MB"] = residenteMb();
    state.SetLabel(std::to_string(Canais) + " x " + std::to_string(Abas) + " tabs of " + std::to_string(linhas)
                   + " rows, save " + std::to_string(salvar) + (salvar == 1 ? " (first after the open)" : "")
                   + ", one core: " + bench::textoAlvo(medida.cpu, AlvoMs)
                   + "; loop gap " + bench::textoAlvo(medida.lacuna, AlvoLacunaMs));
    if (salvar == 3)
        plantas.erase(linhas);
}
BENCHMARK(BM_SalvarTodos)
    ->ArgNames({"rows", "save"})
    ->Args({5000, 1})
    ->Args({5000, 2})
    ->Args({5000, 3})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Args({1000, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    plantas.clear();
    benchmark::Shutdown();
    return 0;
}
