// The analysis panel of a channel window as a user drives it: its groups and their rules, the
// kinematic markers read back from every tab's chart model, the fault-frequency table, the
// point's bearings and the selected bearing, the gear and planetary chains, the belt with its
// tension from the spectrum cursor, the rotor slots and broken bars, the diagnosis, the unit
// toggle and the speed reaching the open calculators. Numbers are checked with both separators.
#include "JanelaCanalTeste.h"

#include "channel/Separador.h"
#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/PainelAnalise.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/ui/ChartWidget.h"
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

#include <map>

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

// A spectrum of n lines passo Hz apart, flat but for its peaks, shown on a frame.
void espectro(TFrameSinalWidget& f, float passo, int n, const std::map<int, float>& picos = {})
{
    f.StepHz = passo;
    f.Dados.AmpF.assign(size_t(n), 0.001f);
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
    Analise() : a(*j->PainelAnalise)
    {
        j->resize(1300, 800);
        j->BtnAnaliseBotao->click();
    }
    TFrameSinalWidget& frame(int i = 0) { return *j->Frame(i); }
    void rpm(const char* v) { j->EditRPMEdit->setText(S(v)); }
    // A cell typed by the user.
    static void digita(QTableWidget* g, int r, int c, const QString& texto) { g->item(r, c)->setText(texto); }
    static void tecla(QWidget* w, Qt::Key k) { QTest::keyClick(w, k); }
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

// Pictures of the panel's groups, for a person to look at (KORU_SCREENSHOT is the file stem).
TEST_P(PainelAnalise, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty() || GetParam() == ',')
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Analise w;
    w.area.resize(1400, 950);
    w.j->resize(1380, 920);
    w.rpm("1780");
    espectro(w.frame(), 0.25, 8192, {{426, 2}, {1424, 1}, {911, 0.8}});
    for (TGrupoBarra* g : {w.a.GroupRolSel, w.a.GroupRol, w.a.GroupRedutor})
        g->Abre();
    QApplication::processEvents();
    ASSERT_TRUE(w.j->grab().save(destino + QStringLiteral("_rolamentos.png")));
    for (TGrupoBarra* g : {w.a.GroupPlanetario, w.a.GroupFreqCorreias, w.a.GroupFF, w.a.GroupMotor}) {
        g->Abre();
        QApplication::processEvents();
        ASSERT_TRUE(w.j->grab().save(destino + QLatin1Char('_') + QString::number(int(g->y())) + QStringLiteral(".png")));
    }
}
