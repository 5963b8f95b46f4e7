// Opening and saving the configuration of bench_config (16 channels of 6 tabs, every band,
// automatic band and mark set) through the main window with its real channel windows and signal
// frames on the offscreen platform. Opening counts until the windows have shown what they read
// (the events it left are processed); it is timed into the windows that the document itself
// made (reused, as when the same configuration opens again) and into a main window without
// windows (they are made while the document is read).
//
// Targets, one core: open into new windows under 400 ms, into reused windows under 200 ms, save
// under 100 ms (the counter "alvo_ms"). The counter "arquivos" is the number of files a save
// writes.
//
// With history: the first opening into new windows of the configuration whose every tab's trend
// document holds 0, 1,000 or 5,000 rows, timed once on the thread's CPU time (a user waits for
// it once) and shown beside its target: 400 ms, 500 ms and 1 s. The tabs not on show read their
// history when first shown: "abas_adiadas" counts them after the opening, and
// "mostrar_abas_ms" is the CPU time of showing every tab once afterwards (no target).
//
// Memory: every tab of a configuration opened into new windows set to "64k" lines takes one
// average of a sample line; the process's peak resident size from before the opening, less the
// tabs' sample and spectrum arrays, per tab (counter "MB_por_aba", target under 1 MB).
#include "Alvo.h"
#include "ConfigBench.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "shell/DocumentoConfig.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/ShellTeste.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>

#include <cmath>

#include <malloc.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct Cenario {
    AmbienteUsuario amb;
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados/");
    QString nome = base + QStringLiteral("Linha/Compressor.CFG9");
    std::unique_ptr<TFormMain> m;

    explicit Cenario(bool linhas64k = false)
    {
        QDir().mkpath(base + QStringLiteral("Linha"));
        m = std::make_unique<TFormMain>();
        m->Link->Mede64kLinhas = linhas64k;
        m->Prefs->altera([&](ValoresPreferencias& v) {
            v.DirectoryEditBase = base;
            v.rdgrpOrganizarNovaJanela = 3;
        });
        m->resize(1415, 919);
        m->show();
        m->PanelDirBaseDrop->selecionaPasta(base + QStringLiteral("Linha"));
        for (int c = 0; c < Canais; ++c) {
            m->NovaJanela();
            TFrmCanal& j = *m->Janela(c);
            j.SetEditNomeCanal(QStringLiteral("Ponto %1").arg(c + 1));
            j.SetNrCanal(c % 8 + 1);
            while (j.NumeroAbas() < Abas)
                j.NovaAba();
            for (int k = 0; k < Abas; ++k) {
                preencheAbaCheia(*j.Frame(k), k);
                if (linhas64k) {
                    j.Frame(k)->ComboBoxLinhas = 5;
                    j.Frame(k)->SpinEditMedia = 1;
                }
            }
        }
        m->Canais.NomeConfig = nome;
        QApplication::processEvents();
    }
    ~Cenario() { m->FechaSemPerguntas(); }
};

void BM_SalvaConfigJanelas(benchmark::State& state)
{
    Cenario c;
    for (auto _ : state)
        benchmark::DoNotOptimize(c.m->Documento->SalvaConfig(c.nome, true));
    state.counters["arquivos"] = double(1 + Canais * Abas);
    state.counters["alvo_ms"] = 100;
}
BENCHMARK(BM_SalvaConfigJanelas)->Unit(benchmark::kMillisecond);

// A size of /proc/self/status in bytes: "VmHWM:" the peak resident size since the last reset,
// "VmRSS:" the resident size now.
double residente(const char* chave)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(chave))
            return l.mid(int(qstrlen(chave))).trimmed().split(' ').value(0).toDouble() * 1024;
    return 0;
}

void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// A collector's sample line of np samples: two tones and a little noise.
QByteArray linhaAmostras(int np)
{
    QByteArray l;
    l.reserve(2 * np);
    for (int n = 0; n < np; ++n) {
        const double v = 500 * std::sin(2 * M_PI * n / 97.0) + 150 * std::sin(2 * M_PI * n / 13.0) + (n * 7919 % 41) - 20;
        const int c = int(std::nearbyint(v)) + 2047;
        l += char(48 + c / 64);
        l += char(48 + c % 64);
    }
    return l;
}

template <typename V>
double bytes(const V& v)
{
    return double(v.capacity() * sizeof(typename V::value_type));
}

// The sample and spectrum arrays a tab holds for its reading.
double bytesArrays(const TFrameSinal& f)
{
    double b = 0;
    b += bytes(f.Adquirido.Sinal) + bytes(f.Adquirido.AmpF) + bytes(f.Adquirido.Spec);
    for (const TFiltro* s : {&f.SinalFiltro, &f.SinalIntegrado})
        b += bytes(s->Sinal) + bytes(s->AmpF) + bytes(s->Spec);
    b += bytes(f.MediaSpec.Soma) + bytes(f.MediaSpec.AmpF) + bytes(f.MediaSpec.Spec);
    b += bytes(f.Dados.Sinal) + bytes(f.Dados.AmpF);
    for (const QByteArray& l : f.StrDados)
        b += double(l.capacity());
    return b;
}

void BM_MemoriaAbas64k(benchmark::State& state)
{
    for (auto _ : state) {
        Cenario c(true);
        c.m->Documento->SalvaConfig(c.nome, true);
        c.m->FechaTodas();
        QApplication::processEvents();
        // What the closed windows left goes back first: the opening starts from the main window.
        ::malloc_trim(0);
        zeraPico();
        const double antes = residente("VmRSS:");
        c.m->AbreConfig(c.nome);
        QApplication::processEvents();
        ::malloc_trim(0);
        const double aberta = residente("VmRSS:");
        double arrays = 0;
        int abas = 0;
        for (int w = 0; w < Canais; ++w) {
            TFrmCanal* j = c.m->Janela(w);
            for (int k = 0; j && k < j->NumeroAbas(); ++k) {
                TFrameSinal& f = *j->Frame(k);
                f.Inicia_Leitura();
                f.StrDados.assign(1, linhaAmostras(f.Adquirido.NP));
                f.ContaMedia = 1;
                f.GeraGrafico();
                arrays += bytesArrays(f);
                ++abas;
            }
        }
        QApplication::processEvents();
        const double pico = residente("VmHWM:");
        state.counters["abas"] = abas;
        state.counters["MB_arrays"] = arrays / 1e6;
        state.counters["MB_por_aba"] = (pico - antes - arrays) / std::max(abas, 1) / 1e6;
        state.counters["MB_antes"] = antes / 1e6;
        state.counters["MB_aberta"] = aberta / 1e6;
        state.counters["MB_pico"] = pico / 1e6;
        state.counters["alvo_MB_por_aba"] = 1;
    }
}
BENCHMARK(BM_MemoriaAbas64k)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AbreConfigJanelasReusadas(benchmark::State& state)
{
    Cenario c;
    c.m->Documento->SalvaConfig(c.nome, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(c.m->AbreConfig(c.nome));
        QApplication::processEvents();
    }
    state.counters["alvo_ms"] = 200;
}
BENCHMARK(BM_AbreConfigJanelasReusadas)->Unit(benchmark::kMillisecond);

void BM_AbreConfigJanelasNovas(benchmark::State& state)
{
    Cenario c;
    c.m->Documento->SalvaConfig(c.nome, true);
    for (auto _ : state) {
        state.PauseTiming();
        c.m->FechaTodas();
        QApplication::processEvents();
        state.ResumeTiming();
        benchmark::DoNotOptimize(c.m->AbreConfig(c.nome));
        QApplication::processEvents();
    }
    state.counters["alvo_ms"] = 400;
}
BENCHMARK(BM_AbreConfigJanelasNovas)->Unit(benchmark::kMillisecond);

void BM_AbreConfigJanelasNovasComHistorico(benchmark::State& state)
{
    const int linhas = int(state.range(0));
    Cenario c;
    c.m->Documento->SalvaConfig(c.nome, true);
    const QByteArray documento = documentoTendencia(linhas);
    int documentos = 0;
    for (int w = 0; w < Canais; ++w)
        for (int k = 0; k < Abas; ++k) {
            QFile f(c.m->Janela(w)->Frame(k)->NomeHistorico);
            if (f.open(QIODevice::WriteOnly) && f.write(documento) == documento.size())
                ++documentos;
        }
    c.m->FechaTodas();
    QApplication::processEvents();
    double ms = 0;
    for (auto _ : state) {
        const double inicio = bench::cpuMs();
        benchmark::DoNotOptimize(c.m->AbreConfig(c.nome));
        QApplication::processEvents();
        ms = bench::cpuMs() - inicio;
    }
    // The tabs whose history waits to be read, then what showing each tab once costs after
    // the opening (no target: the reads the opening left for later).
    int adiadas = 0;
    for (int w = 0; w < c.m->Canais.Quantidade(); ++w)
        for (int k = 0; k < c.m->Janela(w)->NumeroAbas(); ++k)
            adiadas += c.m->Janela(w)->Frame(k)->HistoricoPendente() ? 1 : 0;
    const double inicioAbas = bench::cpuMs();
    for (int w = 0; w < c.m->Canais.Quantidade(); ++w)
        for (int k = 0; k < c.m->Janela(w)->NumeroAbas(); ++k) {
            c.m->Janela(w)->MostraAba(k);
            QApplication::processEvents();
        }
    state.counters["abas_adiadas"] = adiadas;
    state.counters["mostrar_abas_ms"] = bench::cpuMs() - inicioAbas;
    const double alvo = linhas == 0 ? 400 : linhas <= 1000 ? 500 : 1000;
    bench::rotulaAlvo(state, ms, alvo);
    state.counters["cpu_ms"] = ms;
    state.counters["documentos"] = documentos;
    state.counters["MB_documento"] = double(documento.size()) / 1e6;
}
BENCHMARK(BM_AbreConfigJanelasNovasComHistorico)->Arg(0)->Arg(1000)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
