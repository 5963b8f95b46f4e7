// Continuous reading on the virtual machine as a user runs it: KORU's main window for a fresh
// user (the virtual machine as its link), one channel window of one tab in a data folder, the
// continuous-reading button down and "Aquisição"; the passes repeat with the virtual machine's
// simulated acquisition time left out (its steps process the window messages without pausing).
// What is measured is the growth of the resident size from pass 10 to the last pass, averaged
// per pass: a run that keeps measuring for a shift must not grow.
//
// Target: at most 1 kB a pass on average over passes 10 to 1,000 (the run fails above it).
#include "BenchQt.h"
#include "channel/SimulaLink.h"
#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "shell/ui/ShellTeste.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QFile>
#include <QToolButton>

#include <unistd.h>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Passadas = 1000;
constexpr int PrimeiraMedida = 10;
constexpr double LimiteKBPorPassada = 1.0;

// The resident size in kB.
double residenteKB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? campos[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1024.0 : 0.0;
}

// The synthesis reports to the main window and its link as in the program, each step with the
// window messages processed but without its pause; the passes are counted by their level checks (the synthesis' status "Pronto"
// of the level record comes first in each pass), the resident size noted at the first
// measured pass and after the last, when the continuous-reading button goes up.
class SemPausa : public SimulaHost {
public:
    SemPausa(LinkColetor& link, LinkHost& host, TSimula& simula, QToolButton& repetir)
        : m_noLink(link, host), m_link(link), m_simula(simula), m_repetir(repetir) {}
    void statusComunica(const QString& t) override { m_noLink.statusComunica(t); }
    void progressoSinal(int p) override { m_noLink.progressoSinal(p); }
    void passoAquisicao() override
    {
        m_link.Wdt.pausa(0);
        m_link.ContadorWDT = 0;
    }
    void fimPontos() override
    {
        m_noLink.fimPontos();
        if (!m_simula.LeNivel)
            return;
        ++passada;
        if (passada == PrimeiraMedida)
            inicioKB = residenteKB();
        if (passada == Passadas + 1) {
            fimKB = residenteKB();
            m_repetir.setChecked(false);
        }
    }
    int passada = 0;
    double inicioKB = 0, fimKB = 0;

private:
    SimulaNoLink m_noLink;
    LinkColetor& m_link;
    TSimula& m_simula;
    QToolButton& m_repetir;
};

void BM_LeituraContinua(benchmark::State& state)
{
    AmbienteUsuario amb;
    ScriptedMessages mensagens;
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    TFormMain& f = *m;
    const QString dados = f.DiretorioBase() + QStringLiteral("Bomba/");
    QDir().mkpath(dados);
    f.SetDiretorioDados(dados);
    f.resize(1400, 900);
    f.actNovaJanela->trigger();
    TFrmCanal* janela = f.Janela(0);
    janela->SetEditNomeCanal(QStringLiteral("Motor LA H"));
    f.FrmSimula->Simula.PosSensor = {3, 0};
    SemPausa host(*f.Link, f, f.FrmSimula->Simula, *f.BtnRepeatBotao);
    f.FrmSimula->Simula.setHost(&host);

    double kbPorPassada = 0;
    for (auto _ : state) {
        host.passada = 0;
        f.BtnRepeatBotao->setChecked(true);
        f.actAdquire->trigger();
        if (host.passada <= Passadas) {
            state.SkipWithError("the continuous reading ended early");
            break;
        }
        kbPorPassada = (host.fimKB - host.inicioKB) / (Passadas + 1 - PrimeiraMedida);
    }
    f.FrmSimula->Simula.setHost(nullptr);
    f.FechaSemPerguntas();
    state.counters["kB_por_passada"] = kbPorPassada;
    state.counters["alvo_kB"] = LimiteKBPorPassada;
    std::printf("resident size growth: %.2f kB a pass over passes %d to %d (target: at most %.1f)\n",
                kbPorPassada, PrimeiraMedida, Passadas, LimiteKBPorPassada);
    if (kbPorPassada > LimiteKBPorPassada)
        state.SkipWithError("the resident size grows during continuous reading");
}
BENCHMARK(BM_LeituraContinua)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

KORU_BENCHMARK_MAIN_QT();
