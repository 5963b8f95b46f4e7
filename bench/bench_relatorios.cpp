// The report builder over a plant's history on a memory-backed file system: 125 machines with
// 4 configurations each (500 configurations, as the program saves them: every band, automatic
// band and mark set), every configuration a point with one set-up (velocity and acceleration by
// turns) whose trend holds 1,000 rows, two a day, with the band set as the program writes it
// (15 bands, texts escaped as the writer escapes them). The measurement file of each trend's
// newest row is there. The period is the history's last 30 days, as a monthly report has it.
//
// Each report kind into the grid model (the blank-line tidy included), and kind 2 into an
// ".xlsx" and an ".ods" file (written, not opened). Every document reports lines in the
// screening kinds: its values grow, one level is above 200 and one value stands far above its
// mean.
//
// Kind 0 also into the files window's grid (shown on the offscreen platform), the columns sized
// to their contents after every document and the blank-line tidy included.
//
// A report is a wait that happens once: each case runs once, on configurations written afresh
// (the first run rewrites them), and its figure is that run's thread CPU time. Target, one
// core: each report under 1 s, the window's under 3 s, shown in the label.
#include "Alvo.h"
#include "BenchQt.h"
#include "ConfigBench.h"

#include "core/Geral.h"
#include "core/NomeSetup.h"
#include "files/ConstrutorRelatorio.h"
#include "files/GradeRelatorio.h"
#include "files/ui/FrmArquivos.h"
#include "files/ui/PrincipalArquivosFake.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/PastaTrabalho.h"
#include "support/PrincipalConfigFake.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QToolButton>

using namespace koru;
using namespace koru::teste;

namespace {

constexpr int Maquinas = 125, Configuracoes = 4, Linhas = 1000, Bandas = 15;
constexpr int Tendencias = Maquinas * Configuracoes;
const double Dia0 = dataHoraParaNumero(QDate(2024, 1, 1), QTime(10, 15));
const double UltimoDia = Dia0 + (Linhas - 1) * 0.5;

void grava(const QString& caminho, const QByteArray& dados)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    f.write(dados);
}

// The trend of point p: its values rise steeply in the last days; band 4's level 2 is above
// 200 and its value of row 500 stands far above the others.
QByteArray tendencia(int p)
{
    FormatSettingsScope formato{QLatin1Char(',')};
    const auto v = [](double x) { return jsonTexto(FormataValor(float(x))); };
    Json nomes = Json::array(), ativos = Json::array(), nivel1 = Json::array(), nivel2 = Json::array();
    for (int b = 0; b < Bandas; ++b) {
        nomes.push_back(jsonTexto(b == 0 ? QStringLiteral("RMS") : b == 1 ? QStringLiteral("Pico")
                                                                          : QStringLiteral("Banda %1 Nível").arg(b)));
        ativos.push_back(b < 6);
        nivel1.push_back(v(b == 0 ? 2.8 : 3.0 + b));
        nivel2.push_back(v(b == 4 ? 250 : b == 0 ? 4.5 : 6.0 + b));
    }
    Json dados = Json::array();
    for (int i = 0; i < Linhas; ++i) {
        const double x = 0.5 + 0.1 * p + (i > 970 ? 0.2 * (i - 970) : 0.0);
        Json l = Json::array({jsonTexto(FloatToStr(Dia0 + i * 0.5)), true, v(1780), v(25)});
        for (int b = 0; b < Bandas; ++b)
            l.push_back(v(b == 4 && i == 500 ? 90 : x * (1 + 0.1 * b)));
        dados.push_back(std::move(l));
    }
    JsonDoc doc;
    doc.put(QStringLiteral("NomeConfig"), jsonTexto(QStringLiteral("Planta\\M000\\P0.CFG9")));
    doc.put(QStringLiteral("Data"), std::move(dados));
    doc.put(QStringLiteral("Bandas.Nome"), std::move(nomes));
    doc.put(QStringLiteral("Bandas.Ativo"), std::move(ativos));
    doc.put(QStringLiteral("Bandas.Nivel1"), std::move(nivel1));
    doc.put(QStringLiteral("Bandas.Nivel2"), std::move(nivel2));
    return doc.toBytes();
}

// The configuration of point p as the program saves it, and the set-up of its one tab.
std::pair<QByteArray, QString> configuracao(int p)
{
    QTemporaryDir dir;
    const QString base = dir.path() + QStringLiteral("/");
    PrincipalConfigFake principal{base};
    principal.dados.diretorioDados = base;
    principal.conexao.MaquinaVirtual = true;
    JanelaFake& j = principal.adicionaJanela(QStringLiteral("P%1").arg(p), 1);
    preencheAbaCheia(*j.abas[0], p % 2 ? 3 : 0);
    const QString nome = base + QStringLiteral("C.CFG9");
    TDocumentoConfig(principal).SalvaConfig(nome, true);
    JsonDoc doc;
    doc.load(nome);
    const QString setup = NomeSetup(int(doc.integer(QStringLiteral("Canais[0].Abas[0].Norma"))),
                                    int(doc.integer(QStringLiteral("Canais[0].Abas[0].FreqMax"))),
                                    int(doc.integer(QStringLiteral("Canais[0].Abas[0].NroPontos"))));
    QFile f(nome);
    f.open(QIODevice::ReadOnly);
    return {f.readAll(), setup};
}

struct Planta {
    std::unique_ptr<QTemporaryDir> dir = pastaNaMemoria();
    QString base = dir->path() + QStringLiteral("/Dados");
    qint64 bytes = 0, bytesConfig = 0;
    std::pair<QByteArray, QString> configs[Configuracoes];
    QString maquina(int m) const { return base + QStringLiteral("/Planta/M%1").arg(m, 3, 10, QLatin1Char('0')); }
    // The configurations as the program saved them, so that a run rewrites every one of them
    // as the first report over the plant does.
    void escreveConfiguracoes() const
    {
        for (int m = 0; m < Maquinas; ++m)
            for (int p = 0; p < Configuracoes; ++p)
                grava(maquina(m) + QStringLiteral("/P%1.CFG9").arg(p), configs[p].first);
    }
    Planta()
    {
        QByteArray docs[Configuracoes];
        for (int p = 0; p < Configuracoes; ++p) {
            docs[p] = tendencia(p);
            configs[p] = configuracao(p);
        }
        for (int m = 0; m < Maquinas; ++m) {
            for (int p = 0; p < Configuracoes; ++p) {
                const QString& setup = configs[p].second;
                const QString pasta = maquina(m) + QStringLiteral("/P%1/").arg(p) + setup;
                QDir().mkpath(pasta);
                grava(pasta + QLatin1Char('/') + setup + QStringLiteral(".HST9"), docs[p]);
                bytes += docs[p].size();
                bytesConfig += configs[p].first.size();
                grava(pasta + QLatin1Char('/') + NomeArquivoDaData(UltimoDia) + QStringLiteral(".KORU8"),
                      "[Geral]\r\nRMS=0,9\r\n[Freq_Pri]\r\nUF=Hz\r\nFP1=29,75\r\nAP1=0,4\r\n");
            }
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
    o.inicio = std::floor(UltimoDia) - 30;
    o.fim = UltimoDia;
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
        p.escreveConfiguracoes();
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
    if (lidos != Tendencias)
        state.SkipWithError("not every trend was read");
    state.counters["linhas"] = linhas;
    state.counters["MB"] = double(p.bytes) / 1e6;
    state.counters["MB_cfg"] = double(p.bytesConfig) / 1e6;
    bench::rotulaAlvo(state, cpu / double(state.iterations()), 1000);
}
BENCHMARK(BM_RelatorioNaGrade)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(1);

// Kind 2 into a spreadsheet file: ".xlsx" (0) or ".ods" (1), written, not opened.
void BM_Padrao3NaPlanilha(benchmark::State& state)
{
    FormatSettingsScope formato{QLatin1Char(',')};
    Planta& p = planta();
    QTemporaryDir saida;
    definePastaPlanilhas(saida.path());
    double cpu = 0;
    for (auto _ : state) {
        p.escreveConfiguracoes();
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
BENCHMARK(BM_Padrao3NaPlanilha)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    janela.PickerInicio->setDateTime(numeroParaDataHora(opcoes(0).inicio));
    janela.PickerFim->setDateTime(numeroParaDataHora(opcoes(0).fim));
    double cpu = 0;
    for (auto _ : state) {
        p.escreveConfiguracoes();
        const double inicio = bench::cpuMs();
        janela.BtnVerAbaixo->click();
        cpu += bench::cpuMs() - inicio;
    }
    if (janela.EstadoUltimoRelatorio().arquivosLidos != Tendencias)
        state.SkipWithError("not every trend was read");
    state.counters["linhas"] = janela.Grade().linhas();
    bench::rotulaAlvo(state, cpu / double(state.iterations()), 3000);
}
BENCHMARK(BM_Padrao1NaJanela)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KORU_BENCHMARK_MAIN_QT();
