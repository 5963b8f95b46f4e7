// The analysis panel of a channel window as a user drives it: its groups and their rules, the
// kinematic markers read back from every tab's chart model, the fault-frequency table, the
// point's bearings and the selected bearing, the gear and planetary chains, the belt with its
// tension from the spectrum cursor, the rotor slots and broken bars, the diagnosis, the unit
// toggle and the speed reaching the open calculators. Numbers are checked with both separators.
#include "JanelaCanalTeste.h"

#include "channel/Separador.h"
#include "channel/Simula.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/PainelAnalise.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/ChartWidget.h"
#include "support/AquisicaoVirtual.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The abscissas of the kinematic lines on a chart, and its kinematic texts.
std::vector<double> linhas(const ChartWidget* c)
{
    std::vector<double> x;
    for (const ChartItem& i : c->model().items())
        if (i.classe == ClasseMarcasCinematica && (i.kind == ChartItemKind::Path || i.kind == ChartItemKind::VLine))
            x.push_back(i.kind == ChartItemKind::Path ? i.path.x.front() : i.pos.x());
    return x;
}

QStringList textos(const ChartWidget* c)
{
    QStringList t;
    for (const ChartItem& i : c->model().items())
        if (i.classe == ClasseMarcasCinematica && i.kind == ChartItemKind::Text)
            t << i.text;
    return t;
}

size_t marcas(const ChartWidget* c) { return c->model().itemCount(ClasseMarcasCinematica); }

// A spectrum of n lines passo Hz apart, flat at `fundo` but for its peaks, shown on a frame.
void espectro(TFrameSinalWidget& f, float passo, int n, const std::map<int, float>& picos = {}, float fundo = 0.001f)
{
    f.StepHz = passo;
    f.Dados.AmpF.assign(size_t(n), fundo);
    for (const auto& [l, a] : picos)
        f.Dados.AmpF[size_t(l)] = a;
    for (TBarra* b : {&f.ScrollBarF1, &f.ScrollBarF2}) {
        b->Min = 0;
        b->Max = n - 1;
    }
    f.Graficos().Limpa(TGrafico::Freq);
    f.GraficoFreq();
}

// A channel window with its analysis panel shown.
struct Analise : Janela {
    TPainelAnalise& a;
    Analise() : a(*j->PainelAnalise())
    {
        j->resize(1300, 800);
        j->BtnAnaliseBotao->click();
    }
    TFrameSinalWidget& frame(int i = 0) { return *j->Frame(i); }
    void rpm(const char* v) { j->EditRPMEdit->setText(S(v)); }
    // A cell typed by the user.
    static void digita(QTableWidget* g, int r, int c, const QString& texto) { g->item(r, c)->setText(texto); }
    static void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
    // A field typed by the user, key by key.
    static void campo(QLineEdit* e, const QString& texto)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, texto);
    }
};

class PainelAnalise : public Separador {};
KORU_COM_SEPARADORES(PainelAnalise);

} // namespace

// The groups open and close by their rules; several stay open at once, the diagnosis from the
// start; the search panel goes where "Lista de Rolamentos" and the groups say.
TEST(PainelAnaliseGrupos, RegrasDeAbrirEFechar)
{
    Analise w;
    TPainelAnalise& a = w.a;
    EXPECT_TRUE(a.isVisible());
    EXPECT_TRUE(a.GroupDiagnostico->Aberto());
    a.ChkBxBuscaRol->setChecked(true);
    EXPECT_EQ(w.p.buscaRol.last(), 0);
    a.GroupRol->Abre();
    EXPECT_TRUE(a.GroupRolSel->Aberto());
    EXPECT_TRUE(a.GroupDiagnostico->Aberto());
    EXPECT_EQ(w.p.buscaRol.last(), 0);
    a.GroupFF->Abre();
    EXPECT_FALSE(a.GroupRol->Aberto());
    EXPECT_FALSE(a.GroupRolSel->Aberto());
    EXPECT_EQ(w.p.buscaRol.last(), -1);
    a.GroupRedutor->Abre();
    EXPECT_FALSE(a.GroupFF->Aberto());
    EXPECT_TRUE(a.GroupRolSel->Aberto());
    a.GroupFreqCorreias->Abre();
    EXPECT_FALSE(a.GroupRedutor->Aberto());
    EXPECT_FALSE(a.GroupRolSel->Aberto());
    a.GroupPlanetario->Abre();
    EXPECT_FALSE(a.GroupFreqCorreias->Aberto());
    a.GroupMotor->Abre();
    EXPECT_FALSE(a.GroupPlanetario->Aberto());
    // Only these groups let the frames mark periods on the waveform.
    EXPECT_FALSE(w.j->GroupAberto(TGrupoAnalise::FF));
    a.GroupFF->Abre();
    EXPECT_TRUE(w.j->GroupAberto(TGrupoAnalise::FF));
    EXPECT_TRUE(w.j->BtnAnalise());

    // Hiding the panel unchecks the list and closes the calculators.
    a.GroupRol->Abre();
    w.j->BtnAnaliseBotao->click();
    EXPECT_FALSE(a.isVisible());
    EXPECT_FALSE(a.ChkBxBuscaRol->isChecked());
    EXPECT_EQ(w.p.buscaRol.last(), -1);
    for (const TGrupoBarra* g : {a.GroupRol, a.GroupFF, a.GroupRedutor, a.GroupPlanetario, a.GroupFreqCorreias, a.GroupMotor})
        EXPECT_FALSE(g->Aberto());
    EXPECT_FALSE(w.j->BtnAnalise());
}

// PosRol on every tab: lines at the harmonics in data coordinates up to the chart's edge, at most
// 99; one line without harmonics or past the edge; the labels at half the width; the period on
// the waveform; nothing without a speed. Hiding the panel leaves no marker on any tab.
TEST(PainelAnaliseMarcas, LinhasETextosEmTodasAsAbas)
{
    Analise w;
    w.j->NovaAba();
    w.j->BtnCPMBotao->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        espectro(w.frame(i), 1, 1000);
        w.frame(i).Graficos().FaixaX(TGrafico::Freq, 0, 10);
        w.frame(i).Graficos().FaixaY(TGrafico::Freq, 0, 2);
        w.frame(i).Graficos().FaixaX(TGrafico::Tempo, 0, 2000);
    }
    w.a.GroupFF->Abre();
    w.j->PosRol(S("Rol"), S("FTF"), true, 1000, 100);  // 100 CPM: 0.1 kCPM
    for (int i = 0; i < 2; ++i) {
        const std::vector<double> x = linhas(w.frame(i).RChartFreq);
        ASSERT_EQ(x.size(), 99u) << i;
        EXPECT_NEAR(x.front(), 0.1, 1e-6);
        EXPECT_NEAR(x.back(), 9.9, 1e-4);
        EXPECT_EQ(textos(w.frame(i).RChartFreq), (QStringList{S("Rol"), S("FTF")}));
        EXPECT_NEAR(w.frame(i).EspacoNoTempo, 600.0, 1e-3);
        // Period marks on the waveform, 600 ms apart.
        const std::vector<double> t = linhas(w.frame(i).RChartTempo);
        ASSERT_GE(t.size(), 3u);
        EXPECT_NEAR(t[1] - t[0], 600.0, 1e-3);
    }
    const ChartItem& texto = *std::find_if(w.frame().RChartFreq->model().items().begin(),
                                           w.frame().RChartFreq->model().items().end(),
                                           [](const ChartItem& i) { return i.kind == ChartItemKind::Text && i.classe == 4; });
    EXPECT_DOUBLE_EQ(texto.pos.x(), 5.0);
    EXPECT_NEAR(texto.pos.y(), 1.8, 1e-9);

    w.j->PosRol(S("Rol"), QString(), true, 1000, 12000);  // 12 kCPM, past the 10 kCPM edge
    EXPECT_EQ(linhas(w.frame(1).RChartFreq), std::vector<double>{12.0});
    w.j->PosRol(S("Rol"), QString(), false, 1000, 3000);
    EXPECT_EQ(linhas(w.frame(1).RChartFreq), std::vector<double>{3.0});
    w.j->PosRol(S("Rol"), QString(), true, 0, 3000);
    EXPECT_EQ(marcas(w.frame(1).RChartFreq), 0u);

    w.j->PosRol(S("Rol"), QString(), true, 1000, 3000);
    w.j->BtnAnaliseBotao->click();
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(marcas(w.frame(i).RChartFreq), 0u) << i;
        EXPECT_EQ(marcas(w.frame(i).RChartTempo), 0u) << i;
    }
}

// The fault-frequency table typed in its grid: one order at 1800 RPM in Hz and kCPM with its
// filter and marks; a new row once both cells of the last row hold text; "do", "re", "mi" become
// the just scale read at 60 RPM; Delete asks first.
TEST_P(PainelAnalise, TabelaDeFrequenciasDeFalha)
{
    Analise w;
    ScriptedMessages msg;
    espectro(w.frame(), 0.5, 2000);
    w.a.GroupFF->Abre();
    w.rpm("1800");
    QTableWidget* g = w.a.GridFreqFalha;
    Analise::digita(g, 1, 1, N("1.0"));
    EXPECT_EQ(g->rowCount(), 2);  // the coefficient alone adds no row
    Analise::digita(g, 1, 2, S("Desbalanceamento"));
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_TRUE(w.dados.mudouConfig);
    EXPECT_EQ(w.j->Cinematica.FSincXRPM, (QStringList{N("1.0"), QString()}));
    EXPECT_EQ(TextoCelula(g, 0, 0), S("Hz"));
    EXPECT_EQ(TextoCelula(g, 1, 0), N("30.00"));
    g->setCurrentCell(1, 1);
    EXPECT_EQ(w.j->StatusPaneFiltro->text(), S("Filtro sugerido: 100Hz"));
    std::vector<double> x = linhas(w.frame().RChartFreq);
    ASSERT_GE(x.size(), 3u);
    EXPECT_NEAR(x[0], 30.0, 1e-4);
    EXPECT_NEAR(x[1], 60.0, 1e-4);
    EXPECT_NEAR(w.frame().EspacoNoTempo, 33.333, 1e-3);
    EXPECT_EQ(textos(w.frame().RChartFreq).value(0), S("Desbalanceamento"));

    // In kCPM the open table's marks follow.
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(TextoCelula(g, 0, 0), S("kCPM"));
    EXPECT_EQ(TextoCelula(g, 1, 0), N("1.80"));
    x = linhas(w.frame().RChartFreq);
    ASSERT_GE(x.size(), 2u);
    EXPECT_NEAR(x[0], 1.8, 1e-4);
    w.j->BtnCPMBotao->click();

    // Delete asks first; No keeps the row.
    g->setFocus();
    msg.answer(Resposta::Nao);
    Analise::tecla(g, Qt::Key_Delete);
    EXPECT_EQ(msg.last(), S("Excluir Desbalanceamento?"));
    EXPECT_EQ(g->rowCount(), 3);
    msg.answer(Resposta::Sim);
    Analise::tecla(g, Qt::Key_Delete);
    EXPECT_EQ(g->rowCount(), 2);

    // Do, re, mi: seven notes whose frequencies in Hz read at 60 RPM.
    const char* const notasDigitadas[] = {"do", "re", "mi"};
    for (int r = 1; r <= 3; ++r) {
        Analise::digita(g, r, 1, S("1"));
        Analise::digita(g, r, 2, S(notasDigitadas[r - 1]));
    }
    EXPECT_EQ(w.j->EditRPMEdit->text(), S("60"));
    ASSERT_EQ(g->rowCount(), 9);
    QStringList hz, notas;
    for (int r = 1; r <= 7; ++r) {
        hz << TextoCelula(g, r, 0);
        notas << TextoCelula(g, r, 2);
    }
    EXPECT_EQ(hz, (QStringList{N("264.00"), N("297.00"), N("330.00"), N("352.00"), N("396.00"), N("440.00"), N("495.00")}));
    EXPECT_EQ(notas, (QStringList{S("do"), S("re"), S("mi"), S("FA"), S("SO"), S("LA"), S("SI")}));
}

namespace {

// The 6205 of the sample database.
TRol rol6205()
{
    TRol r;
    r.Marca = S("GEN");
    r.Tipo = S("6205");
    r.QtEle = 9;
    r.FTF = 398;
    r.BSF = 2357;
    r.BPFO = 3585;
    r.BPFI = 5415;
    return r;
}

} // namespace

// The point's bearings: the search panel's choice taken by a double click with the list checked,
// a duplicate refused, the selected bearing's four frequencies at 1800 RPM in Hz and kCPM with
// its lines on the spectrum, Delete, "Apaga" and the ".bdrol" export and import.
TEST_P(PainelAnalise, RolamentosDoPontoEORolSelecionado)
{
    Analise w;
    ScriptedMessages msg;
    espectro(w.frame(), 0.5, 4000);
    w.rpm("1800");
    w.p.rolSelected = rol6205();
    TPainelAnalise& a = w.a;
    a.GroupRol->Abre();
    // Without "Lista de Rolamentos" a double click only selects.
    a.GridRolDblClickCell(1);
    EXPECT_TRUE(TRol{} == w.j->Cinematica.TabelaRol.front());
    a.ChkBxBuscaRol->setChecked(true);
    a.GridRolDblClickCell(1);
    ASSERT_EQ(w.j->Cinematica.TabelaRol.size(), 2u);
    EXPECT_TRUE(w.j->Cinematica.TabelaRol[0] == rol6205());
    EXPECT_TRUE(w.dados.mudouConfig);
    EXPECT_EQ(TextoCelula(a.GridRol, 1, 1), S("GEN 6205"));
    EXPECT_EQ(a.GridRol->rowCount(), 3);

    EXPECT_EQ(a.GroupRolSel->Caption(), S("GEN 6205"));
    EXPECT_EQ(a.RadioGroupRol->title(), S("Freq. (") + N("1800.00") + S(" RPM)"));
    EXPECT_EQ(a.ItensRol[1]->text(), S("Gaiola-FTF - ") + N("11.94") + S(" Hz"));
    EXPECT_EQ(a.ItensRol[2]->text(), S("Elemento-BSF - ") + N("70.71") + S(" Hz"));
    EXPECT_EQ(a.ItensRol[3]->text(), S("Pista Ext.-BPFO - ") + N("107.55") + S(" Hz"));
    EXPECT_EQ(a.ItensRol[4]->text(), S("Pista Int.-BPFI - ") + N("162.45") + S(" Hz"));
    EXPECT_EQ(w.j->StatusPaneFiltro->text(), S("Filtro sugerido: 500Hz"));
    // "Todos": the four lines with their names.
    std::vector<double> x = linhas(w.frame().RChartFreq);
    ASSERT_EQ(x.size(), 4u);
    EXPECT_NEAR(x[0], 70.71, 0.01);
    EXPECT_NEAR(x[1], 11.94, 0.01);
    EXPECT_NEAR(x[2], 107.55, 0.01);
    EXPECT_NEAR(x[3], 162.45, 0.01);
    // BPFO with its harmonics.
    a.ItensRol[3]->click();
    x = linhas(w.frame().RChartFreq);
    ASSERT_GE(x.size(), 3u);
    EXPECT_NEAR(x[1] - x[0], 107.55, 0.01);
    EXPECT_EQ(textos(w.frame().RChartFreq), (QStringList{S("GEN 6205"), S("BPFO")}));
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(a.ItensRol[3]->text(), S("Pista Ext.-BPFO - ") + N("6.45") + S(" kCPM"));
    x = linhas(w.frame().RChartFreq);
    ASSERT_FALSE(x.empty());
    EXPECT_NEAR(x[0], 6.453, 0.001);
    w.j->BtnCPMBotao->click();

    // The same bearing again is refused.
    a.GridRolDblClickCell(2);
    EXPECT_EQ(msg.last(), S("Rolamento GEN 6205 já está cadastrado"));
    EXPECT_EQ(w.j->Cinematica.TabelaRol.size(), 2u);

    // Export and import bring the list back; "Apaga" then export writes one empty entry.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(S("lista.bdrol"));
    ASSERT_TRUE(a.ExportaRol(arquivo));
    a.BtnApagaRolClick();
    EXPECT_EQ(a.GridRol->rowCount(), 2);
    w.dados.mudouConfig = false;
    ASSERT_TRUE(a.ImportaRol(arquivo));
    EXPECT_TRUE(w.dados.mudouConfig);
    EXPECT_EQ(TextoCelula(a.GridRol, 1, 1), S("GEN 6205"));
    a.BtnApagaRolClick();
    ASSERT_TRUE(a.ExportaRol(arquivo));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.contains("Marca0=\r\n"));
    EXPECT_TRUE(bytes.contains("BPFI0=0\r\n"));
    EXPECT_FALSE(bytes.contains("Marca1"));

    // Delete asks first.
    ASSERT_TRUE(a.ImportaRol(arquivo.left(0) + dir.filePath(S("lista.bdrol"))));
    w.j->Cinematica.TabelaRol = {rol6205(), TRol{}};
    a.MostraTabelaRol();
    a.GridRol->setCurrentCell(1, 1);
    a.GridRol->setFocus();
    msg.answer(Resposta::Sim);
    Analise::tecla(a.GridRol, Qt::Key_Delete);
    EXPECT_EQ(msg.last(), S("Remover rolamento GEN 6205?"));
    EXPECT_EQ(w.j->Cinematica.TabelaRol.size(), 1u);
}

// The gearbox typed in its grid: speeds, mesh frequency and ratio texts; two stages at 1780 RPM;
// the mesh and its harmonics marked and, on a tab that reads sidebands, the two cursors placed;
// a stage bearing taken from the search panel, removed, and "Apaga".
TEST_P(PainelAnalise, Redutor)
{
    Analise w;
    ScriptedMessages msg;
    TPainelAnalise& a = w.a;
    QTableWidget* g = a.GridRedutor;
    a.GroupRedutor->Abre();
    w.rpm("1500");
    const std::pair<const char*, const char*> dentes[] = {{"20", "60"}, {"60", "20"}, {"10", "25"}};
    const char* const relacoes[] = {"3:1", "1:3", "2:1"};
    for (int i = 0; i < 3; ++i) {
        Analise::digita(g, 2, 1, S(dentes[i].first));
        Analise::digita(g, 3, 1, S(dentes[i].second));
        EXPECT_EQ(TextoCelula(g, 4, 0), S(relacoes[i])) << i;
    }
    Analise::digita(g, 2, 1, S("20"));
    Analise::digita(g, 3, 1, S("60"));
    EXPECT_EQ(TextoCelula(g, 0, 1), N("1500.00"));
    EXPECT_EQ(TextoCelula(g, 1, 0), S("Hz"));
    EXPECT_EQ(TextoCelula(g, 1, 1), N("500.00"));
    EXPECT_EQ(TextoCelula(g, 4, 1), N("500.00"));
    EXPECT_TRUE(w.dados.mudouConfig);
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(TextoCelula(g, 1, 0), S("kCPM"));
    EXPECT_EQ(TextoCelula(g, 1, 1), N("30.00"));
    w.j->BtnCPMBotao->click();

    // Two stages at 1780 RPM; the mesh of stage 1 marked, its cursors on a tab reading sidebands.
    espectro(w.frame(), 0.25, 8192);
    w.frame().MenuCursorRelativoFreq = true;
    w.frame().CheckCursorBandas = true;
    Analise::digita(g, 2, 1, S("12"));
    Analise::digita(g, 3, 1, S("25"));
    a.SpinEditEstagioRed->setValue(2);
    Analise::digita(g, 2, 1, S("16"));
    Analise::digita(g, 3, 1, S("34"));
    w.rpm("1780");
    EXPECT_EQ(TextoCelula(g, 0, 1), N("854.40"));
    EXPECT_EQ(TextoCelula(g, 1, 1), N("227.84"));
    EXPECT_EQ(TextoCelula(g, 4, 1), N("402.07"));
    a.SpinEditEstagioRed->setValue(1);
    EXPECT_EQ(TextoCelula(g, 1, 1), N("356.00"));
    EXPECT_EQ(TextoCelula(g, 4, 1), N("854.40"));
    g->setCurrentCell(2, 1);
    std::vector<double> x = linhas(w.frame().RChartFreq);
    ASSERT_GE(x.size(), 2u);
    EXPECT_NEAR(x[0], 356.0, 0.01);
    EXPECT_NEAR(x[1], 712.0, 0.01);
    EXPECT_EQ(textos(w.frame().RChartFreq).value(0), S("Estágio: 1"));
    EXPECT_EQ(w.frame().ScrollBarF1.Position, 1424);           // 356 Hz
    EXPECT_EQ(w.frame().ScrollBarF2.Position, 1543);           // 356 + 29.67 Hz
    EXPECT_TRUE(a.GroupRolSel->Aberto());

    // A bearing of the stage's input shaft: none chosen warns; taken, shown at the stage's speed.
    a.GridRedutorDblClickCell(5);
    EXPECT_EQ(msg.last(), S("Selecione um rolamento"));
    w.p.rolSelected = rol6205();
    a.ChkBxBuscaRol->setChecked(true);
    w.dados.mudouConfig = false;
    g->setCurrentCell(5, 1);
    EXPECT_EQ(w.p.buscaRol.last(), 0);
    a.GridRedutorDblClickCell(5);
    EXPECT_EQ(TextoCelula(g, 5, 1), S("GEN 6205"));
    EXPECT_TRUE(w.dados.mudouConfig);
    EXPECT_EQ(a.ItensRol[3]->text(), S("Pista Ext.-BPFO - ") + N("106.35") + S(" Hz"));
    g->setFocus();
    msg.answer(Resposta::Sim);
    Analise::tecla(g, Qt::Key_Delete);
    EXPECT_EQ(TextoCelula(g, 5, 1), QString());
    g->setCurrentCell(1, 1);
    EXPECT_EQ(w.p.buscaRol.last(), -1);
    a.BtnApagaRedClick();
    EXPECT_EQ(TextoCelula(g, 2, 1), S("0"));
    EXPECT_EQ(TextoCelula(g, 1, 1), N("0.00"));
}

// A planetary stage, ring fixed and sun driving, typed in its grid; members refused when taken
// by the other group; a count above 255 refused; the planet's bearings at its speed relative to
// the carrier; and the gearbox and planetary never feeding each other.
TEST_P(PainelAnalise, Planetario)
{
    Analise w;
    TPainelAnalise& a = w.a;
    QTableWidget* g = a.GridPlanetario;
    a.GroupPlanetario->Abre();
    w.rpm("1000");
    a.RadioGroupEstacionaria->button(2)->click();  // "Circular"
    a.RadioGroupEntradaRot->button(1)->click();    // "Central"
    Analise::digita(g, 2, 2, S("20"));
    Analise::digita(g, 3, 2, S("70"));
    Analise::digita(g, 4, 2, S("25"));
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(TextoCelula(g, 1, 1), N("0.22"));     // carrier 222.2 RPM
    EXPECT_EQ(TextoCelula(g, 2, 1), N("2.33"));     // sun 2333.3 CPM
    EXPECT_EQ(TextoCelula(g, 3, 1), N("0.67"));     // ring 666.7 CPM
    EXPECT_EQ(TextoCelula(g, 4, 1), N("1.24"));     // planet 1244.4 CPM
    EXPECT_EQ(TextoCelula(g, 5, 1), N("15.56"));    // mesh 15555.6 CPM
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(TextoCelula(a.GridRolPlanetario, 1, 1), N("222.22"));
    EXPECT_EQ(TextoCelula(a.GridRolPlanetario, 1, 4), N("400.00"));
    a.GridRolPlanetarioClickCell(2, 4);
    EXPECT_NEAR(a.Rolamento_ToShow.Rot, 622.22, 0.01);
    EXPECT_TRUE(w.dados.mudouConfig);

    // The member of the other group is refused: the choice is cleared, nothing else changes.
    a.RadioGroupEntradaRot->button(2)->click();
    EXPECT_EQ(a.RadioGroupEntradaRot->checkedId(), -1);
    EXPECT_EQ(w.j->Cinematica.RedPlanetario[0].Entrada, mpCentral);
    // A sun of 256 teeth is refused, never wrapped.
    Analise::digita(g, 2, 2, S("256"));
    EXPECT_EQ(w.j->Cinematica.RedPlanetario[0].ND_Central, 20);
    EXPECT_EQ(TextoCelula(g, 2, 2), S("20"));

    // "Saída Redutor" here while the gearbox takes "Saída Planetário" puts the gearbox back.
    a.RadioGroupEntradaRedutor->button(1)->click();
    a.RadioGroupEntradaPlanetario->button(1)->click();
    EXPECT_EQ(a.RadioGroupEntradaRedutor->checkedId(), 0);
    EXPECT_EQ(w.j->Cinematica.RedutorEntradaRPM, 0);
    EXPECT_EQ(w.j->Cinematica.PlanetarioEntradaRPM, 1);
}

// The belt of two pulleys: speeds, length and belt frequency in the buttons' captions; the
// chosen frequency marked with its harmonics and period; the tension mode with the natural
// frequency, and the tension under the spectrum cursor as the frame reports it; the gearbox fed
// by the belt's output pulley.
TEST_P(PainelAnalise, PoliasECorreia)
{
    Analise w;
    TPainelAnalise& a = w.a;
    espectro(w.frame(), 0.25, 4000);
    a.GroupFreqCorreias->Abre();
    w.rpm("1750");
    Analise::campo(a.NumIODiamPMenor, S("100"));
    Analise::campo(a.NumIODiamPMaior, S("200"));
    Analise::campo(a.NumericEditDistanciaPolia, S("500"));
    EXPECT_EQ(w.j->Cinematica.Correia.Distancia, S("500"));
    EXPECT_TRUE(w.dados.mudouConfig);
    EXPECT_EQ(a.RadioButtonPoliaP1->text(), S("P1= ") + N("29.17") + S(" Hz"));
    EXPECT_EQ(a.RadioButtonPoliaP2->text(), S("P2= ") + N("14.58") + S(" Hz"));
    EXPECT_EQ(a.RadioButtonCorreia->text(), S("Correia= ") + N("6.21") + S(" Hz"));
    EXPECT_EQ(a.LabelPerimetro->text(), S("Perímetro da Correia = \n58\""));

    // P2 (the default) with its harmonics 14.58 Hz apart and its period.
    a.RadioButtonPoliaP2->click();
    std::vector<double> x = linhas(w.frame().RChartFreq);
    ASSERT_GE(x.size(), 3u);
    EXPECT_NEAR(x[1] - x[0], 14.583, 1e-3);
    EXPECT_NEAR(w.frame().EspacoNoTempo, 68.571, 1e-3);
    EXPECT_EQ(w.j->StatusPaneFiltro->text(), S("Filtro sugerido: 50Hz"));
    EXPECT_EQ(textos(w.frame().RChartFreq), QStringList{S("Polia 2")});

    // A new speed reaches the open calculator.
    w.rpm("3500");
    EXPECT_EQ(a.RadioButtonPoliaP2->text(), S("P2= ") + N("29.17") + S(" Hz"));
    w.rpm("1750");

    // The gearbox fed by the belt's output pulley.
    a.RadioGroupEntradaRedutor->button(2)->click();
    EXPECT_EQ(TextoCelula(a.GridRedutor, 0, 1), N("875.00"));

    // Tension: the natural frequency, then the tension at the cursor.
    a.RadioGroupCalculo->button(1)->click();
    Analise::campo(a.NumIOGramasPorMetro, S("300"));
    Analise::campo(a.NumIOTensao, S("400"));
    EXPECT_EQ(a.LabelResultado->text(), S(" = ") + N("36.70") + S(" Hz"));
    EXPECT_EQ(a.TrackBarTensao->minimum(), 200);
    EXPECT_EQ(a.TrackBarTensao->maximum(), 600);
    x = linhas(w.frame().RChartFreq);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_NEAR(x[0], 36.70, 0.01);
    w.j->SetFreqCursor(a.FreqNaturalCorreia());
    w.j->CalculaCorreia();
    EXPECT_EQ(a.LabelTensaoCursor->text(), S("Tensão a ") + N("36.70") + S(" Hz = ") + N("400.00") + S(" N"));
    EXPECT_EQ(a.LabelPercentual->text(), S("0%"));
    EXPECT_EQ(a.TrackBarTensao->value(), 400);
    // The frame's main cursor on 40 Hz and on 30 Hz.
    TFrameSinalWidget& f = w.frame();
    for (const auto& [linha, tensao, percentual] : {std::tuple{160, "475.20", "19%"}, std::tuple{120, "267.30", "-50%"}}) {
        f.ScrollBarF1.Position = linha;
        f.ScrollBarF1Change();
        EXPECT_TRUE(a.LabelTensaoCursor->text().endsWith(N(tensao) + S(" N"))) << a.LabelTensaoCursor->text().toStdString();
        EXPECT_EQ(a.LabelPercentual->text(), S(percentual));
    }
    // Either separator typed enters the system's.
    Analise::campo(a.NumIOGramasPorMetro, S("300.5"));
    EXPECT_EQ(a.NumIOGramasPorMetro->text(), N("300.5"));
    Analise::campo(a.NumIOGramasPorMetro, S("300,5"));
    EXPECT_EQ(a.NumIOGramasPorMetro->text(), N("300.5"));
}

// The cage motor: rotor slot frequencies of two motors in Hz and kCPM, an odd pole count, the
// chosen slot frequency marked; the broken-bar evaluation with its prompts, its cursors on the
// line frequency and the slip sideband, and the verdict from the located peaks.
TEST_P(PainelAnalise, MotorGaiolaEBarrasQuebradas)
{
    Analise w;
    ScriptedMessages msg;
    TPainelAnalise& a = w.a;
    a.GroupMotor->Abre();
    Analise::campo(a.EditFreqRede, S("60"));
    Analise::campo(a.EditPolos, S("4"));
    Analise::campo(a.EditRanhuras, S("44"));
    w.rpm("1764");
    auto itens = [&] {
        QStringList l;
        for (QAbstractButton* b : a.ItensRanhuras->buttons())
            l << b->text();
        return l;
    };
    EXPECT_EQ(itens(), (QStringList{N("646.80") + S(" Hz"), N("431.20") + S(" Hz"), N("1293.60") + S(" Hz")}));
    EXPECT_EQ(a.GroupFreqRanhuras->title(), S("Frequências de Ranhuras"));
    EXPECT_EQ(a.EditRotacaoNominal->text(), N("1800.00"));
    EXPECT_EQ(w.j->Cinematica.Corrente.Nr_Barras, S("44"));
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(itens().value(0), N("38.81") + S(" kCPM"));
    w.j->BtnCPMBotao->click();
    espectro(w.frame(), 0.25, 8192);
    a.ItensRanhuras->button(1)->click();
    std::vector<double> x = linhas(w.frame().RChartFreq);
    ASSERT_GE(x.size(), 2u);
    EXPECT_NEAR(x[0], 431.2, 0.01);

    Analise::campo(a.EditFreqRede, S("50"));
    Analise::campo(a.EditPolos, S("6"));
    Analise::campo(a.EditRanhuras, S("58"));
    w.rpm("980");
    EXPECT_EQ(itens(), (QStringList{N("473.67") + S(" Hz"), N("355.25") + S(" Hz"), N("710.50") + S(" Hz"),
                                    N("284.20") + S(" Hz"), N("1421.00") + S(" Hz")}));
    Analise::campo(a.EditPolos, S("3"));
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_EQ(a.GroupFreqRanhuras->title(), S("Verifique dados do Motor ou Rotação"));

    // Broken bars on a current spectrum of 0.25 Hz lines.
    Analise::campo(a.EditFreqRede, QString());
    a.ButtonCalcBarras->click();
    EXPECT_EQ(msg.last(), S("Qual o valor da frequencia de rede elétrica?"));
    Analise::campo(a.EditFreqRede, S("60"));
    a.ButtonCalcBarras->click();
    EXPECT_EQ(msg.last(), S("O Numero de polos do Motor não pode ser impar."));
    Analise::campo(a.EditPolos, S("4"));
    w.rpm("1764");
    const std::pair<float, float> casos[] = {{1.0f, 0.009f}, {0.5f, 0.02f}};
    const char* const esperados[][2] = {{"40.92", "Moderada"}, {"27.96", "Muitas barras trincadas ou quebradas"}};
    for (int i = 0; i < 2; ++i) {
        espectro(w.frame(), 0.25, 8192, {{240, casos[i].first}, {230, casos[i].second}});
        a.ButtonCalcBarras->click();
        EXPECT_EQ(w.frame().ScrollBarF1.Position, 240);
        EXPECT_EQ(w.frame().ScrollBarF2.Position, 230);
        EXPECT_TRUE(w.frame().MenuCursorRelativoFreq);
        const QStringList memo = a.MemoDiagCorrente->toPlainText().split(QLatin1Char('\n'));
        ASSERT_GE(memo.size(), 5) << i;
        EXPECT_EQ(memo[0], S("Freq. Escorreg.= ") + N("57.60") + S("Hz"));
        EXPECT_EQ(memo[2], S("Severidade = ") + N(esperados[i][0]) + S("db"));
        EXPECT_EQ(memo[4], S(esperados[i][1]));
    }
    // An acquisition clears the report.
    w.j->LimpaDiagnostico();
    EXPECT_TRUE(a.MemoDiagCorrente->toPlainText().isEmpty());
}

// The diagnosis of a velocity tab at 1800 RPM on 1 Hz lines: the bars with their colours, the
// largest line, the electrical frequency's share when "F_Eletrica" changes, a coarse spectrum's
// message; tabs of another kind are left alone.
TEST_P(PainelAnalise, Diagnostico)
{
    Analise w;
    TPainelAnalise& a = w.a;
    TFrameSinalWidget& f = w.frame();
    f.Norma.Index = 2;
    f.ComboBoxLinhas = 2;  // 8k
    f.ComboBoxFiltro = 5;  // 2kHz
    espectro(f, 1, 2000, {{30, 5.0f}}, 0);
    w.rpm("1800");
    EXPECT_EQ(a.BarrasDiag[0]->value(), 100);  // "Desbalanceamento"
    EXPECT_TRUE(a.BarrasDiag[0]->styleSheet().contains(S("#e00000")));
    EXPECT_EQ(a.EditAmplPrincipal->text(), N("5.00") + S(" mm/s"));
    EXPECT_EQ(a.lbl_Fre_Principal->text(), N("30.00") + S(" Hz"));
    w.j->BtnCPMBotao->click();
    EXPECT_EQ(a.lbl_Fre_Principal->text(), N("1.80") + S(" kCPM"));
    w.j->BtnCPMBotao->click();

    espectro(f, 1, 2000, {{30, 2.0f}, {60, 1.0f}, {120, 3.0f}}, 0);
    Analise::campo(a.NumIO_Fre_Eletrica, S("120"));
    EXPECT_EQ(w.j->Cinematica.NumIO_Fre_Eletrica, S("120"));
    EXPECT_TRUE(w.dados.mudouConfig);
    EXPECT_EQ(a.BarrasDiag[0]->value(), 27);
    EXPECT_EQ(a.BarrasDiag[1]->value(), 18);
    EXPECT_EQ(a.BarrasDiag[6]->value(), 55);  // the electrical share
    EXPECT_TRUE(a.BarrasDiag[6]->styleSheet().contains(S("#e0c000")));

    f.ComboBoxLinhas = 0;  // 2k
    f.ComboBoxFiltro = 4;  // 1kHz
    w.j->Calcula_Diag_IA(f);
    EXPECT_EQ(a.PanelMensagemDiag->text(), S("Baixa resolução de Espectro"));
    EXPECT_EQ(a.BarrasDiag[0]->value(), 0);

    // An acceleration tab is not diagnosed.
    f.ComboBoxLinhas = 2;
    f.ComboBoxFiltro = 5;
    f.Norma.Index = 1;
    Analise::campo(a.NumIO_Fre_Eletrica, S("60"));
    EXPECT_EQ(a.PanelMensagemDiag->text(), S("Baixa resolução de Espectro"));
}

// Every change of a stored input marks the configuration as changed.
TEST(PainelAnaliseMudanca, CadaEntradaGuardadaMarcaAConfiguracao)
{
    ScriptedMessages msg;
    const std::pair<const char*, std::function<void(Analise&)>> casos[] = {
        {"fault table", [](Analise& w) { Analise::digita(w.a.GridFreqFalha, 1, 1, S("2")); }},
        {"gear teeth", [](Analise& w) { Analise::digita(w.a.GridRedutor, 2, 1, S("12")); }},
        {"gearbox input", [](Analise& w) { w.a.RadioGroupEntradaRedutor->button(2)->click(); }},
        {"gearbox Apaga", [](Analise& w) { w.a.BtnApagaRedClick(); }},
        {"planetary input", [](Analise& w) { w.a.RadioGroupEntradaPlanetario->button(2)->click(); }},
        {"planetary teeth", [](Analise& w) { Analise::digita(w.a.GridPlanetario, 2, 2, S("20")); }},
        {"planets", [](Analise& w) { w.a.SpinEditSatelites->setValue(5); }},
        {"fixed member", [](Analise& w) { w.a.RadioGroupEstacionaria->button(0)->click(); }},
        {"motor field", [](Analise& w) { Analise::campo(w.a.EditPolos, S("4")); }},
        {"F_Eletrica", [](Analise& w) { Analise::campo(w.a.NumIO_Fre_Eletrica, S("50")); }},
        {"belt field", [](Analise& w) { Analise::campo(w.a.NumIODiamPMenor, S("80")); }},
        {"belt tension", [](Analise& w) { Analise::campo(w.a.NumIOTensao, S("80")); }},
        {"input pulley", [](Analise& w) { w.a.RadioButtonEntradaP2->click(); }},
        {"bearing list Apaga", [](Analise& w) { w.a.BtnApagaRolClick(); }},
    };
    for (const auto& [nome, acao] : casos) {
        Analise w;
        w.dados.mudouConfig = false;
        acao(w);
        EXPECT_TRUE(w.dados.mudouConfig) << nome;
    }
}

// Shift held over the unit button shows the main window's note on the unit of frequency.
TEST(PainelAnaliseUnidade, NotaDaUnidadeComShift)
{
    struct Principal : TPrincipalDados {
        QList<bool> frequencia;
        void MostraPainelCitacao(TPainelCitacao p, bool m) override
        {
            if (p == TPainelCitacao::Frequencia)
                frequencia << m;
        }
    };
    Janela w;
    Principal p;
    QMdiArea area;
    auto* j = new TFrmCanal(w.p, p);
    area.addSubWindow(j);
    area.show();
    j->show();
    QEvent entra(QEvent::Enter), sai(QEvent::Leave);
    QApplication::sendEvent(j->BtnCPMBotao, &entra);
    EXPECT_TRUE(p.frequencia.isEmpty());  // without Shift nothing shows
    QTest::keyPress(j->BtnCPMBotao, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::sendEvent(j->BtnCPMBotao, &entra);
    QTest::keyRelease(j->BtnCPMBotao, Qt::Key_Shift);
    QApplication::sendEvent(j->BtnCPMBotao, &sai);
    EXPECT_EQ(p.frequencia, (QList<bool>{true, false}));
    delete j;
}

// A virtual machine at 1780 RPM with a worn motor bearing and both gear stages, measured at the
// motor's drive end: the 6205's BPFO lines stand on the bearing's peaks, the meshes of 12:25 and
// 16:34 on theirs. KORU_SCREENSHOT names the pictures' stem (the panel's groups with their marks).
TEST(PainelAnaliseMaquinaVirtual, MarcasSobreOsPicosDaMaquina)
{
    Analise w;
    w.dados.mqVirtual = true;
    w.area.resize(1420, 940);
    w.j->setGeometry(0, 0, 1400, 920);
    w.j->SetEditNomeCanal(S("MOTOR LA HORIZONTAL"));
    TFrameSinalWidget& f = w.frame();
    f.ComboBoxFiltro = 4;  // 1kHz
    f.ComboBoxLinhas = 2;  // 8k
    f.SpinEditMedia = 2;
    f.AtualizaControles();
    TSimula maquina;
    maquina.Niveis.fill(0);
    maquina.Niveis[defeito::RolMotor] = 60;
    maquina.Niveis[defeito::Estagio1] = 30;
    maquina.Niveis[defeito::Estagio2] = 30;
    maquina.Niveis[defeito::Global] = 20;
    maquina.PosSensor = {3, 0};
    maquina.LeNivel = true;
    f.Inicia_Leitura();
    adquireVirtual(f, maquina);
    ASSERT_TRUE(f.Sinal_Lido);
    w.rpm("1780");

    std::vector<float> ordenado = f.Dados.AmpF;
    std::nth_element(ordenado.begin(), ordenado.begin() + long(ordenado.size() / 2), ordenado.end());
    const float mediana = ordenado[ordenado.size() / 2];
    // A marker stands on a peak: the largest line within five lines of it is at most one line
    // and a half away, and well above the spectrum's median.
    auto sobrePico = [&](double hz) {
        const int l = int(std::lround(hz / f.StepHz));
        int pico = l;
        for (int k = std::max(0, l - 5); k <= std::min(int(f.Dados.AmpF.size()) - 1, l + 5); ++k)
            if (f.Dados.AmpF[size_t(k)] > f.Dados.AmpF[size_t(pico)])
                pico = k;
        return std::abs(double(pico) * f.StepHz - hz) <= 1.5 * f.StepHz && f.Dados.AmpF[size_t(pico)] > 10 * mediana;
    };

    w.p.rolSelected = rol6205();
    w.a.GroupRol->Abre();
    w.a.ChkBxBuscaRol->setChecked(true);
    w.a.GridRolDblClickCell(1);
    w.a.ItensRol[3]->click();
    const std::vector<double> bpfo = linhas(f.RChartFreq);
    ASSERT_GE(bpfo.size(), 3u);
    EXPECT_NEAR(bpfo[0], 106.355, 0.01);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(sobrePico(bpfo[size_t(k)])) << bpfo[size_t(k)];
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    auto foto = [&](const char* nome) {
        if (destino.isEmpty())
            return;
        // The bar lays its groups out again once the closed ones have given their room back.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(w.j->grab().save(destino + QLatin1Char('_') + QString::fromLatin1(nome) + QStringLiteral(".png")));
    };
    foto("rolamento_6205");

    w.a.GroupRedutor->Abre();
    QTableWidget* g = w.a.GridRedutor;
    Analise::digita(g, 2, 1, S("12"));
    Analise::digita(g, 3, 1, S("25"));
    w.a.SpinEditEstagioRed->setValue(2);
    Analise::digita(g, 2, 1, S("16"));
    Analise::digita(g, 3, 1, S("34"));
    for (const auto& [estagio, mesh] : {std::pair{1, 356.0}, std::pair{2, 227.84}}) {
        w.a.SpinEditEstagioRed->setValue(estagio);
        g->setCurrentCell(1, 1);
        const std::vector<double> x = linhas(f.RChartFreq);
        ASSERT_FALSE(x.empty());
        EXPECT_NEAR(x[0], mesh, 0.01);
        EXPECT_TRUE(sobrePico(mesh)) << mesh;
        foto(estagio == 1 ? "redutor_estagio1" : "redutor_estagio2");
    }

    // The belt panel and the cage motor, for the eye.
    if (destino.isEmpty())
        return;
    w.a.GroupFreqCorreias->Abre();
    Analise::campo(w.a.NumIODiamPMenor, S("100"));
    Analise::campo(w.a.NumIODiamPMaior, S("200"));
    Analise::campo(w.a.NumericEditDistanciaPolia, S("500"));
    w.a.RadioButtonPoliaP1->click();
    foto("correia");
    w.a.RadioGroupCalculo->button(1)->click();
    Analise::campo(w.a.NumIOGramasPorMetro, S("300"));
    Analise::campo(w.a.NumIOTensao, S("400"));
    f.ScrollBarF1.Position = int(std::lround(40.0 / f.StepHz));
    f.ScrollBarF1Change();
    foto("correia_tensao");
    w.a.GroupMotor->Abre();
    Analise::campo(w.a.EditFreqRede, S("60"));
    Analise::campo(w.a.EditPolos, S("4"));
    Analise::campo(w.a.EditRanhuras, S("28"));
    w.a.ItensRanhuras->button(0)->click();
    w.rpm("1764");
    espectro(f, 0.25, 4096, {{240, 1.0f}, {230, 0.009f}});
    w.a.ButtonCalcBarras->click();
    foto("motor_barras");
    w.a.GroupPlanetario->Abre();
    w.a.RadioGroupEstacionaria->button(2)->click();
    w.a.RadioGroupEntradaRot->button(1)->click();
    Analise::digita(w.a.GridPlanetario, 2, 2, S("20"));
    Analise::digita(w.a.GridPlanetario, 3, 2, S("70"));
    Analise::digita(w.a.GridPlanetario, 4, 2, S("25"));
    w.a.GridPlanetario->setCurrentCell(5, 1);
    foto("planetario");
}

// Pictures of the panel's groups in Portuguese and English, for a person to look at
// (KORU_SCREENSHOT is the file stem).
TEST(PainelAnaliseTela, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    Analise w;
    w.area.resize(1400, 950);
    w.j->resize(1380, 920);
    w.rpm("1780");
    espectro(w.frame(), 0.25, 8192, {{426, 2}, {1424, 1}, {911, 0.8f}});
    const std::vector<std::vector<TGrupoBarra*>> telas = {{w.a.GroupRol, w.a.GroupFF},
                                                          {w.a.GroupPlanetario},
                                                          {w.a.GroupFreqCorreias, w.a.GroupDiagnostico},
                                                          {w.a.GroupMotor}};
    for (const char* lingua : {"pt", "en"}) {
        setLanguage(QString::fromLatin1(lingua));
        w.j->Traduz();
        for (size_t i = 0; i < telas.size(); ++i) {
            for (TGrupoBarra* g : telas[i])
                g->Abre();
            // The bar lays its groups out again once the closed ones have given their room back.
            QApplication::processEvents();
            QApplication::processEvents();
            ASSERT_TRUE(w.j->grab().save(destino + QStringLiteral("_grupos%1_").arg(i) + QString::fromLatin1(lingua)
                                         + QStringLiteral(".png")));
        }
    }
    setLanguage(QStringLiteral("pt"));
    w.j->Traduz();
}

// The panel is made when first asked for, after a channel object was read and a tab diagnosed:
// it shows the stored inputs and that diagnosis, the bearing list is completed as the panel
// would have completed it at the reading, and making it changes nothing of the configuration.
TEST_P(PainelAnalise, FeitoAoSerPedidoMostraOQueVeioAntes)
{
    Janela a;
    a.p.nomeConfig = S("/x/Maq.CFG9");
    a.j->Cinematica.TabelaRol = {rol6205()};
    a.j->Cinematica.Corrente.Nr_Polos = S("4");
    const std::optional<Json> objeto = a.j->SalvaConfigCanal(true);
    ASSERT_TRUE(objeto.has_value());

    Janela b;
    ASSERT_TRUE(b.j->AbreConfigCanal(*objeto));
    ASSERT_EQ(b.j->Cinematica.TabelaRol.size(), 2u);
    EXPECT_TRUE(b.j->Cinematica.TabelaRol[1] == TRol{});
    TFrameSinalWidget& f = *b.j->Frame(0);
    f.Norma.Index = 2;
    f.ComboBoxLinhas = 2;  // 8k
    f.ComboBoxFiltro = 5;  // 2kHz
    espectro(f, 1, 2000, {{30, 5.0f}}, 0);
    b.j->EditRPMEdit->setText(S("1800"));
    b.dados.mudouConfig = false;

    TPainelAnalise& p = *b.j->PainelAnalise();
    EXPECT_FALSE(b.dados.mudouConfig);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.BarrasDiag[0]->value(), 100);  // "Desbalanceamento"
    EXPECT_EQ(p.EditAmplPrincipal->text(), N("5.00") + S(" mm/s"));
    EXPECT_EQ(p.EditPolos->text(), S("4"));
    EXPECT_EQ(TextoCelula(p.GridRol, 1, 1), S("GEN 6205"));
    EXPECT_EQ(p.GridRol->rowCount(), 3);
    EXPECT_EQ(b.j->PainelAnalise(), &p);
    b.j->BtnAnaliseBotao->click();
    EXPECT_TRUE(p.isVisible());
}
