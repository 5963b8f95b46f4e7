// The report builder over a data folder on a memory-backed file system: 50 machines of 4
// points, each point with a velocity and an acceleration set-up of 100 rows (200 points, 400
// trend documents), every row with its measurement file. Each report kind into the grid model
// (the blank-line tidy included), and kind 2 into an ".xlsx" and an ".ods" file (written, not
// opened).
//
// Every document reports lines in the screening kinds: its values grow, one level is above 200
// and one value stands far above its mean.
//
// Kind 0 also into the files window's grid (shown on the offscreen platform), the columns sized
// to their contents after every document and the blank-line tidy included.
//
// Target, one core: each report under 1 s of CPU time, the window's under 3 s, shown in the
// label.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "core/Geral.h"
#include "files/ConstrutorRelatorio.h"
#include "files/GradeRelatorio.h"
#include "files/ui/FrmArquivos.h"
#include "files/ui/PrincipalArquivosFake.h"
#include "platform/FormatSettings.h"
#include "platform/PastaTrabalho.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QToolButton>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Maquinas = 50, Pontos = 4, Linhas = 100;
const double Dia0 = dataHoraParaNumero(QDate(2024, 1, 1), QTime(10, 15));

void grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
}

struct Planta {
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados");
    Planta()
    {
        const QByteArray bandas =
            R"("Bandas":{"Nome":["RMS","Pico","F. Crista","1X","2X"],"Ativo":[true,true,true,true,false],)"
            R"("Nivel1":["2,80","8,00","3,00","1,00","1,00"],"Nivel2":["4,50","12,00","5,00","2,00","250,00"]})";
        for (int m = 0; m < Maquinas; ++m) {
            const QString maquina = base + QStringLiteral("/Planta/M%1").arg(m, 2, 10, QLatin1Char('0'));
            QByteArray cfg = R"({"Arquivos":[],"Canais":[)";
            for (int p = 0; p < Pontos; ++p) {
                const QString ponto = QStringLiteral("P%1").arg(p);
                cfg += (p ? "," : "") + QByteArray(R"({"Nome":")") + ponto.toLatin1()
                       + R"(","Abas":[{"Norma":2,"FreqMax":4,"NroPontos":1},{"Norma":1,"FreqMax":5,"NroPontos":2}]})";
                for (const QString setup : {QStringLiteral("V 1kHz 4k"), QStringLiteral("A 2kHz 8k")}) {
                    const QString pasta = maquina + QLatin1Char('/') + ponto + QLatin1Char('/') + setup;
                    QDir().mkpath(pasta);
                    QByteArray t = "{\"NomeConfig\":\"\",\"Data\":[";
                    for (int i = 0; i < Linhas; ++i) {
                        const double d = Dia0 + i * 0.5;
                        const QByteArray v = QByteArray::number(0.1 + 0.03 * i + 0.1 * p, 'f', 2).replace('.', ',');
                        t += (i ? "," : "") + QByteArray("[\"") + FloatToStr(d).toLatin1() + "\",true,\"1780\",\"25\",\"" + v
                             + "\",\"" + v + "5\",\"" + (i == 50 ? "90" : "2,9") + "\",\"0,8\",\"0,2\"]";
                        grava(pasta + QLatin1Char('/') + NomeArquivoDaData(d) + QStringLiteral(".KORU8"),
                              "[Geral]\r\nRMS=" + v + "\r\n[Freq_Pri]\r\nUF=Hz\r\nFP1=29,75\r\nAP1=0,9\r\n");
                    }
                    grava(pasta + QLatin1Char('/') + setup + QStringLiteral(".HST9"), t + "]," + bandas + '}');
                }
            }
            grava(maquina + QStringLiteral("/M.CFG9"), cfg + "]}");
        }
    }
};

Planta& planta()
{
    static Planta p;
    return p;
}

OpcoesRelatorio opcoes(int tipo)
{
    OpcoesRelatorio o;
    o.tipo = tipo;
    o.inicio = Dia0;
    o.fim = Dia0 + Linhas;
    o.incluiNiveis = true;
    return o;
}

void BM_RelatorioNaGrade(benchmark::State& state)
{
    FormatSettingsScope formato{QLatin1Char(',')};
    const int tipo = int(state.range(0));
    Planta& p = planta();
    double cpu = 0;
    int lidos = 0, linhas = 0;
    for (auto _ : state) {
        const double inicio = bench::cpuMs();
        GradeRelatorio grade;
        ConstrutorRelatorio r(p.base, opcoes(tipo), grade);
        r.iniciaExecucao();
        r.PreencheItem(p.base);
        grade.arrumaLinhasEmBranco();
        cpu += bench::cpuMs() - inicio;
        lidos = r.estado().arquivosLidos;
        linhas = grade.linhas();
    }
    if (lidos != Maquinas * Pontos * 2)
        state.SkipWithError("not every trend was read");
    state.counters["linhas"] = linhas;
    bench::rotulaAlvo(state, cpu / double(state.iterations()), 1000);
}
BENCHMARK(BM_RelatorioNaGrade)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

// Kind 2 into a spreadsheet file: ".xlsx" (0) or ".ods" (1), written, not opened.
void BM_Padrao3NaPlanilha(benchmark::State& state)
{
    FormatSettingsScope formato{QLatin1Char(',')};
    Planta& p = planta();
    QTemporaryDir saida;
    definePastaPlanilhas(saida.path());
    double cpu = 0;
    for (auto _ : state) {
        const double inicio = bench::cpuMs();
        const auto abre = [](const QString&) { return true; };
        auto destino = state.range(0) == 0 ? criaDestinoXlsx(abre) : criaDestinoOds(abre);
        ConstrutorRelatorio r(p.base, opcoes(2), *destino);
        r.iniciaExecucao();
        r.PreencheItem(p.base);
        if (!destino->conclui(nullptr))
            state.SkipWithError("not written");
        cpu += bench::cpuMs() - inicio;
        QFile::remove(destino->caminho());
    }
    definePastaPlanilhas(QString());
    bench::rotulaAlvo(state, cpu / double(state.iterations()), 1000);
}
BENCHMARK(BM_Padrao3NaPlanilha)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Kind 0 into the files window's grid, from the click of "Vizualizar Abaixo" to the idle window.
void BM_Padrao1NaJanela(benchmark::State& state)
{
    FormatSettingsScope formato{QLatin1Char(',')};
    Planta& p = planta();
    PrincipalFake principal;
    principal.base = p.base + QLatin1Char('/');
    TFrmArquivos janela(principal, &principal.principal);
    janela.SetDiretorioBase(principal.base);
    janela.resize(1200, 800);
    janela.show();
    janela.cmbxReport->setCurrentIndex(0);
    janela.CheckBoxIncluiNiveis->setChecked(true);
    janela.PickerInicio->setDateTime(numeroParaDataHora(Dia0));
    janela.PickerFim->setDateTime(numeroParaDataHora(Dia0 + Linhas));
    double cpu = 0;
    for (auto _ : state) {
        const double inicio = bench::cpuMs();
        janela.BtnVerAbaixo->click();
        cpu += bench::cpuMs() - inicio;
    }
    if (janela.EstadoUltimoRelatorio().arquivosLidos != Maquinas * Pontos * 2)
        state.SkipWithError("not every trend was read");
    state.counters["linhas"] = janela.Grade().linhas();
    bench::rotulaAlvo(state, cpu / double(state.iterations()), 3000);
}
BENCHMARK(BM_Padrao1NaJanela)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

KORU_BENCHMARK_MAIN_QT();
