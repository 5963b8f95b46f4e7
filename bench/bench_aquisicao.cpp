// "Adquire e Salva" from the click to the saved files: one channel window of one tab at "1kHz"
// and "8k" lines (4096 samples an average), 4 averages, with the fake collector on loopback TCP
// answering at once. What is timed is KORU's own work per average: the protocol (identification,
// supply, gain, level and the acquisition commands with their replies), decoding, processing,
// drawing into the frame's charts and saving the measurement file and its trend row. The fixed
// pauses that wait for a real collector after the supply and gain commands (100 and 200 ms,
// twice per channel) are set to 0.
// The files go to TMPDIR (a memory-backed folder such as /dev/shm keeps the disk's flush
// latency out of the figure; the counter of CPU time per average leaves it out anyway).
//
// Target: under 10 ms of CPU time per average.
#include "Alvo.h"
#include "BenchQt.h"
#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "shell/FakesAquisicao.h"

#include <benchmark/benchmark.h>

#include <QDir>

using namespace koru;
using namespace koru::teste;

namespace {

class PrincipalCanal : public IPrincipalCanal {
public:
    LinkColetor* link = nullptr;
    LinkColetor* Coletor() const override { return link; }
    bool Adquirindo() const override { return false; }
    QString NomeConfig() const override { return {}; }
    bool MudouConfig() const override { return false; }
    bool MenuSalvaConfigClick() override { return false; }
    void FechouJanela(int) override {}
    bool AbrindoConfig() const override { return false; }
    bool MovendoSplit() const override { return false; }
    void SetMovendoSplit(bool) override {}
};

void BM_AdquireESalva(benchmark::State& state)
{
    BancadaAquisicao b;
    Tempos t = temposAquisicao();
    t.pausa = 0;
    t.icp = 0;
    t.ganho = 0;
    b.link.setTempos(t);
    FakeCollectorTcp coletor;
    coletor.escuta();
    b.link.conexao = Conexao::Intranet;
    b.link.IPAddressMain = QStringLiteral("127.0.0.1");
    b.link.EditPortaRede = QString::number(coletor.porta());
    if (!b.link.ConectaRede() || !ate([&b] { return b.link.Versao_Hardware == 12; })) {
        state.SkipWithError("the fake collector did not answer");
        return;
    }
    PrincipalCanal principalCanal;
    principalCanal.link = &b.link;
    TFrmCanal janela(principalCanal, b.principal);
    janela.SetEditNomeCanal(QStringLiteral("Motor"));
    janela.NovaAba();
    janela.resize(1200, 800);
    janela.show();
    TFrameSinalWidget& f = *janela.Frame(0);
    f.BtnNormaImagem = 39;
    f.ComboBoxFiltro = 4;
    f.ComboBoxLinhas = 2;
    f.SpinEditMedia = 4;
    f.SetNorma();
    b.principal.janelas = {&janela};

    double cpu = 0;
    for (auto _ : state) {
        const double t0 = bench::cpuMs();
        const bool ok = b.aquisicao.actMedirSalvarExecute();
        cpu += bench::cpuMs() - t0;
        if (!ok) {
            state.SkipWithError("the acquisition or the save failed");
            break;
        }
        state.PauseTiming();
        // The next measurement starts a new folder and trend: no file of this one is asked
        // about, and the trend written stays one row long.
        QDir(f.DiretorioDeDados).removeRecursively();
        f.AbreHistorico();
        state.ResumeTiming();
    }
    state.counters["por_media"] =
        benchmark::Counter(double(state.iterations()) * f.SpinEditMedia, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    if (state.iterations() > 0)
        bench::rotulaAlvo(state, cpu / double(state.iterations() * f.SpinEditMedia), 10.0);
}
BENCHMARK(BM_AdquireESalva)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

KORU_BENCHMARK_MAIN_QT();
