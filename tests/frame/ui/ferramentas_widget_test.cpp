// The tools on screen (offscreen platform): the controls drive the frame's tools and show what
// they computed; pictures of the tools for a person to look at.
#include "frame/FakesFrame.h"
#include "frame/ui/FrameSinalWidget.h"
#include "frame/ui/MenuGrafico.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"
#include "platform/ui/ChartWidget.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QToolBar>
#include <QSplitter>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// A machine signal: 1X at line 100 of the per-average spectrum with its harmonics and a pair of
// sidebands around 3X.
std::vector<float> sinalMaquina(int np)
{
    std::vector<float> x = cosseno(np, 600, 100);
    const std::pair<double, double> componentes[] = {{200, 250}, {300, 180}, {280, 70}, {320, 70}, {400, 60}};
    for (const auto& [linha, a] : componentes) {
        const std::vector<float> y = cosseno(np, a, linha, linha / 50);
        for (size_t i = 0; i < x.size(); ++i)
            x[i] += y[i];
    }
    return x;
}

struct Tela {
    TCanalDados canal;
    TPrincipalDados principal;
    std::unique_ptr<TFrameSinalWidget> frame;

    explicit Tela(QSize tamanho = QSize(1400, 900))
    {
        canal.sensiTexto = QStringLiteral("100");
        canal.nome = QStringLiteral("Mancal LA");
        principal.mede64k = true;
        frame = std::make_unique<TFrameSinalWidget>(&canal, &principal);
        frame->resize(tamanho);
        frame->FrameCreate();
        frame->BtnNormaImagem = 39;
        frame->ComboBoxFiltro = 4;
        frame->ComboBoxLinhas = 1;
        frame->SpinEditMedia = 1;
        frame->Inicia_Leitura();
        frame->Dados.RPM = 2930;
        frame->StrDados = {linhaColetor(sinalMaquina(2048))};
        frame->GeraGrafico();
        frame->BtnLocate.Enabled = true;  // as the acquisition leaves it
        frame->AtualizaControles();
        frame->show();
        QApplication::processEvents();
    }
    TFrameSinalWidget& f() { return *frame; }
};

} // namespace

TEST(FerramentasWidget, BarrasDoCursorRelativo)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Tela t;
    TFrameSinalWidget& f = t.f();
    // The relative cursor's bars are made when it is first turned on.
    EXPECT_EQ(f.StatusBarCursor2, nullptr);
    EXPECT_EQ(f.StatusBarRel, nullptr);
    f.BtnCursorRelativoFreq->click();
    EXPECT_TRUE(f.MenuCursorRelativoFreq);
    EXPECT_TRUE(f.StatusBarCursor2->isVisible());
    EXPECT_TRUE(f.StatusBarRel->isVisible());
    abreMenuDoGrafico(f.RChartFreq);
    EXPECT_TRUE(f.MenuCursorRelativoFreqAcao->isChecked());
    EXPECT_EQ(f.RChartFreq->model().crossHair(2).mode, CrossHairMode::Vertical);

    // The bars move the cursors; the panes show the read-outs.
    f.ScrollBarF1Barra->setValue(200);
    f.ScrollBarF2Barra->setValue(100);
    EXPECT_EQ(f.StatusPaneF1Label->text(), f.TFrameSinalFerramentas::StatusPaneF1);
    EXPECT_TRUE(f.StatusPaneF1Label->text().endsWith(QStringLiteral(" Hz")));
    EXPECT_TRUE(f.StPane_F_SUB_FRLabel->text().startsWith(QStringLiteral("F - Fr= ")));
    EXPECT_TRUE(f.StPane_RMSLabel->text().endsWith(QStringLiteral("(RMS)")));
    EXPECT_NEAR(f.RChartFreq->model().crossHair(1).pos.x(), f.Get_EixoX(false, 200), 1e-4);

    // "Cursor de Bandas" shows the sideband table.
    f.CheckCursorBandasBox->click();
    EXPECT_TRUE(f.PanelBandas->isVisible());
    EXPECT_EQ(f.GridBandasLateraisView->horizontalHeaderItem(0)->text(), QStringLiteral("Harm"));
    EXPECT_EQ(f.GridBandasLateraisView->item(5, 0)->text(), QStringLiteral("-->"));
    // A double click on the difference sets the channel's speed.
    QTest::mouseDClick(f.StPane_F_SUB_FRLabel, Qt::LeftButton);
    EXPECT_NEAR(t.canal.rpm, std::fabs(f.Get_EixoX(false, 200) - f.Get_EixoX(false, 100)) * 60, 1e-2);

    // Off again: the bars and the table go.
    f.MenuCursorRelativoFreqAcao->trigger();
    EXPECT_FALSE(f.StatusBarCursor2->isVisible());
    EXPECT_FALSE(f.PanelBandas->isVisible());
    EXPECT_EQ(f.RChartFreq->model().crossHair(2).mode, CrossHairMode::Off);

    // The waveform's relative cursor and its phase meter.
    EXPECT_FALSE(f.BtnDefineCicloTempoBotao->isVisible());
    f.BtnCursorRelativoTempo->click();
    EXPECT_TRUE(f.StatusBarTempoRel->isVisible());
    EXPECT_TRUE(f.BtnDefineCicloTempoBotao->isVisible());
    f.ScrollBarT1Barra->setValue(400);
    f.ScrollBarT2Barra->setValue(425);
    EXPECT_EQ(f.StatusPaneMSLabel->text(), QStringLiteral("10,00 ms"));
    EXPECT_EQ(f.StatusPaneHzLabel->text(), QStringLiteral("100,00 Hz (6000,00 CPM)"));
    f.BtnVerK0Botao->click();
    f.BtnDefineCicloTempoBotao->click();
    EXPECT_FALSE(f.BtnVerK0Botao->isChecked());
    EXPECT_FLOAT_EQ(f.Fase_por_Ponto, 360.0f / 25);
}

TEST(FerramentasWidget, LocateHarmonicasEMarcas)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    ScriptedMessages msgs;
    Tela t;
    TFrameSinalWidget& f = t.f();
    f.BtnHarmonica->click();
    EXPECT_TRUE(f.PanelHarmonica->isVisible());
    f.ScrollBarF1Barra->setValue(198);
    EXPECT_FALSE(f.BtnDefinirMarcaBotao->isEnabled());
    f.ToolButtonLocate->click();
    EXPECT_TRUE(f.BtnLocateBotao->isChecked());
    EXPECT_EQ(f.ScrollBarF1Barra->value(), 200);
    EXPECT_TRUE(f.BtnDefinirMarcaBotao->isEnabled());
    abreMenuDoGrafico(f.RChartFreq);
    EXPECT_TRUE(f.MenuDefinirMarcaFreqAcao->isEnabled());
    ASSERT_GE(f.GridHarmonicasView->rowCount(), 3);
    EXPECT_EQ(f.GridHarmonicasView->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(f.PanelMicro->text(), f.TrackBarMicroChangeRotulo);
    // "Resultado em:" "db": the fundamental at 0 dB.
    f.RdGroupTabHarmGrupo->button(2)->click();
    EXPECT_EQ(f.GridHarmonicasView->horizontalHeaderItem(2)->text(), QStringLiteral("db"));
    EXPECT_EQ(f.GridHarmonicasView->item(0, 2)->text(), QStringLiteral("0,00"));
    // The order of the peak against 2930 RPM, and the speed from the order.
    EXPECT_EQ(f.NumericEditORDEdit->text(), QStringLiteral("1,00"));
    f.NumericEditORDEdit->setText(QString());
    QTest::keyClicks(f.NumericEditORDEdit, QStringLiteral("2"));
    f.BtnDefRPMbyORDBotao->click();
    EXPECT_NEAR(f.Dados.RPM, f.VarLocate.MaxFreq * 30, 1e-2);

    // A mark at the located peak, listed in the mark menus.
    msgs.answerInput(QStringLiteral("1X"));
    f.BtnDefinirMarcaBotao->click();
    EXPECT_FALSE(f.BtnDefinirMarcaBotao->isEnabled());
    ASSERT_EQ(f.MenuRemoverMarcaFreq->actions().size(), 1);
    EXPECT_EQ(f.MenuMostrarMarcaFreq->actions().first()->text(), QStringLiteral("1X"));
    EXPECT_TRUE(f.RChartFreq->model().label(SlotMarcaFreq).visible());
    f.MenuMostrarMarcaFreq->actions().first()->trigger();
    EXPECT_FALSE(f.RChartFreq->model().label(SlotMarcaFreq).visible());
    f.MenuRemoverMarcaFreq->actions().first()->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(f.MenuRemoverMarcaFreq->actions().isEmpty());
    EXPECT_EQ(f.MarcasLblFreq.size(), 1u);

    // Locate up: the table empties.
    f.BtnLocateBotao->click();
    EXPECT_FALSE(f.ToolButtonLocate->isChecked());
    EXPECT_EQ(f.GridHarmonicasView->rowCount(), 0);
    // The quote panel goes when the mouse leaves "Harmônicas"; without Shift it never comes.
    QEvent entra(QEvent::Enter), sai(QEvent::Leave);
    QApplication::sendEvent(f.BtnHarmonica, &entra);
    EXPECT_FALSE(t.principal.citacaoHarmonicas);
    t.principal.citacaoHarmonicas = true;
    QApplication::sendEvent(f.BtnHarmonica, &sai);
    EXPECT_FALSE(t.principal.citacaoHarmonicas);
}

TEST(FerramentasWidget, PaineisLateraisFeitosAoMostrar)
{
    Tela t;
    TFrameSinalWidget& f = t.f();
    // A built tab has none of the hidden side panels.
    EXPECT_EQ(f.PanelPrincFreq, nullptr);
    EXPECT_EQ(f.PanelNotas, nullptr);
    EXPECT_EQ(f.PanelBandas, nullptr);
    EXPECT_EQ(f.PanelHarmonica, nullptr);
    EXPECT_EQ(f.PanelCPB, nullptr);
    EXPECT_EQ(f.PanelBaseAlarmes, nullptr);
    // What the frame holds before a panel exists is what the panel shows when it opens.
    f.GridNotas[1].Texto = QStringLiteral("Folga\r\nno mancal");
    f.GridNotas[1].Show = true;
    f.NumericEditORD = 3;
    f.TrackBarMicroChange = 150;
    f.RdGroupTabHarm = 1;
    f.SpinEditAlaCPB = 75;
    f.SpinEditContaBanda = 2;
    f.BtnEditNotasFreq->click();
    ASSERT_NE(f.PanelNotas, nullptr);
    EXPECT_TRUE(f.PanelNotas->isVisible());
    EXPECT_EQ(f.GridNotasView->item(1, 1)->text(), QStringLiteral("Folga\nno mancal"));
    EXPECT_EQ(f.GridNotasView->item(1, 0)->checkState(), Qt::Checked);
    // Its headers from the first showing, the check column as wide as its header.
    EXPECT_EQ(f.GridNotasView->horizontalHeaderItem(0)->text(), QStringLiteral("Show"));
    EXPECT_EQ(f.GridNotasView->horizontalHeaderItem(1)->text(), tr_("Notas"));
    EXPECT_GE(f.GridNotasView->columnWidth(0), f.GridNotasView->horizontalHeader()->sectionSizeHint(0));
    f.BtnAlarmeBotao->click();
    ASSERT_NE(f.PanelBaseAlarmes, nullptr);
    EXPECT_TRUE(f.PanelBaseAlarmes->isVisible());
    EXPECT_EQ(f.SpinEditContaBandaBox->value(), 2);
    // Made after the band editor, the harmonics still come before it at the right edge.
    f.BtnHarmonica->click();
    ASSERT_NE(f.PanelHarmonica, nullptr);
    QLayout* borda = f.PanelBaseSinal->layout();
    EXPECT_EQ(borda->indexOf(f.PanelHarmonica) + 1, borda->indexOf(f.PanelBaseAlarmes));
    EXPECT_TRUE(f.PanelHarmonica->isVisible());
    EXPECT_EQ(f.NumericEditORDEdit->text(), FormataValor(3));
    EXPECT_EQ(f.TrackBarMicroChangeBarra->value(), 150);
    EXPECT_EQ(f.RdGroupTabHarmGrupo->checkedId(), 1);
    f.ToolBtnPrincFreq->click();
    ASSERT_NE(f.PanelPrincFreq, nullptr);
    EXPECT_TRUE(f.PanelPrincFreq->isVisible());
    EXPECT_EQ(f.ModeloPrincFreq->rowCount(), f.GridPrincFreq.Freq.size());
    // Made later, the principal frequencies still come before the notes, right of the chart.
    QLayout* meio = f.PanelEspectro->layout()->itemAt(0)->layout();
    EXPECT_EQ(meio->indexOf(f.PanelPrincFreq) + 1, meio->indexOf(f.PanelNotas));
    EXPECT_LT(meio->indexOf(f.RChartFreq), meio->indexOf(f.PanelPrincFreq));
    f.ToolBtnPrincFreq->click();
    EXPECT_FALSE(f.PanelPrincFreq->isVisible());
    // The sidebands open with the cursor of bands on the relative cursor.
    f.MenuCursorRelativoFreq = true;
    f.CheckCursorBandas = true;
    f.AtualizaControles();
    ASSERT_NE(f.PanelBandas, nullptr);
    EXPECT_TRUE(f.PanelBandas->isVisible());
    EXPECT_EQ(f.PanelDifBandaLatLabel->text(), f.PanelDifBandaLat);
    f.BtnCPBBotao->click();
    ASSERT_NE(f.PanelCPB, nullptr);
    EXPECT_TRUE(f.PanelCPB->isVisible());
    EXPECT_EQ(f.SpinEditAlaCPBBox->value(), 75);
    EXPECT_EQ(meio->indexOf(f.PanelBandas) + 1, meio->indexOf(f.PanelCPB));
}

TEST(FerramentasWidget, NotasNaGrade)
{
    Tela t;
    TFrameSinalWidget& f = t.f();
    f.BtnEditNotasFreq->click();
    EXPECT_TRUE(f.PanelNotas->isVisible());
    f.GridNotasView->item(0, 1)->setText(QStringLiteral("Folga\nno mancal"));
    f.GridNotasView->item(0, 0)->setCheckState(Qt::Checked);
    EXPECT_EQ(f.GridNotas[0].Texto, QStringLiteral("Folga\r\nno mancal"));
    EXPECT_TRUE(f.GridNotas[0].Show);
    const ChartLabel l = f.RChartFreq->model().label(SlotNotaFreq);
    EXPECT_EQ(l.style, LabelStyle::Boxed);
    EXPECT_EQ(l.caption, QStringLiteral("Folga\nno mancal"));
    // A label dragged out of the plot comes back with "Realoca Notas".
    f.RChartFreq->model().setLabelPixelPos(SlotNotaFreq, QPointF(5000, -50));
    emit f.RChartFreq->labelMoved(SlotNotaFreq);
    EXPECT_EQ(f.GridNotas[0].X, 5000);
    f.BtnRealocaNotas->click();
    const QRectF plot = f.RChartFreq->plotRect();
    EXPECT_LT(f.GridNotas[0].X, f.RChartFreq->width());
    EXPECT_GT(f.GridNotas[0].Y, 0);
    EXPECT_TRUE(plot.contains(f.RChartFreq->model().label(SlotNotaFreq).pixelPos));
    f.BitBtnMoverNotas->click();
    EXPECT_EQ(f.RChartFreq->mouseAction(), ChartMouseAction::DragLabel);
    f.BitBtnMoverNotas->click();
    EXPECT_EQ(f.RChartFreq->mouseAction(), ChartMouseAction::DragCrossHair);
}

TEST(FerramentasWidget, BandasAutomaticasETabela)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    Tela t;
    TFrameSinalWidget& f = t.f();
    f.BtnCPBBotao->click();
    EXPECT_TRUE(f.PanelCPB->isVisible());
    abreMenuDoGrafico(f.RChartFreq);
    EXPECT_FALSE(f.MenuEscalaLinearAcao->isEnabled());
    EXPECT_TRUE(f.RChartFreq->model().xAxis().log);
    EXPECT_TRUE(f.RChartFreq->model().yAxis().log);
    EXPECT_EQ(f.LblCPBIni->text(), QStringLiteral("2 Hz a"));
    f.BtnDefCPBBotao->click();
    ASSERT_GT(f.NrBandas_CPB, 10);
    EXPECT_EQ(f.RChartFreq->model().itemCount(11), 3u);
    f.BtnTabelaCPBBotao->click();
    EXPECT_TRUE(f.PanelGridCPB->isVisible());
    EXPECT_TRUE(f.MenuCursorRelativoFreq);
    EXPECT_EQ(f.GridCPBView->rowCount(), f.NrBandas_CPB);
    EXPECT_EQ(f.GridCPBView->horizontalHeaderItem(1)->text(), QStringLiteral("Val.\nmm/s"));
    // The arrows repeat; a level cell shows the adjust field.
    EXPECT_TRUE(f.BtnCPB_UPBotao->autoRepeat());
    f.GridCPBView->setCurrentCell(2, 2);
    EXPECT_TRUE(f.NumIOAjuste_CPBEdit->isVisible());
    EXPECT_EQ(f.NumIOAjuste_CPBEdit->text(), f.GridCPBView->item(2, 2)->text());
    const float antes = f.Ala_CPB[2].Ala1;
    f.BtnCPB_UPBotao->click();
    EXPECT_FLOAT_EQ(f.Ala_CPB[2].Ala1, antes * 1.05f);
    // A level below the value colours its cell and the button's icon.
    f.NumIOAjuste_CPBEdit->setText(QString());
    QTest::keyClicks(f.NumIOAjuste_CPBEdit, QStringLiteral("0.001"));
    f.Btn_Ajuste_CPB_OKBotao->click();
    if (f.Val_CPB[2] > 0.001f) {
        EXPECT_EQ(f.GridCPBView->item(2, 2)->background().color(), QColor(255, 255, 0));
        EXPECT_EQ(f.BtnCPBImagem, 21);
    }
    EXPECT_EQ(f.GridCPBView->item(3, 2)->background().color(), f.palette().color(QPalette::ToolTipBase));
    f.BtnCPBBotao->click();
    EXPECT_FALSE(f.PanelCPB->isVisible());
    EXPECT_FALSE(f.PanelGridCPB->isVisible());
    EXPECT_EQ(f.RChartFreq->model().itemCount(11), 0u);
    EXPECT_FALSE(f.RChartFreq->model().xAxis().log);
}

TEST(FerramentasWidget, EditorDeBandas)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    ScriptedMessages msgs;
    Tela t;
    TFrameSinalWidget& f = t.f();
    f.BtnAlarmeBotao->click();
    EXPECT_TRUE(f.PanelBaseAlarmes->isVisible());
    EXPECT_TRUE(f.MenuCursorRelativoFreq);
    EXPECT_TRUE(f.GrBoxBandaExcluidas->isVisible());
    EXPECT_FALSE(f.EditNomeBandaEdit->isEnabled());
    f.SpinEditContaBandaBox->setValue(4);
    EXPECT_FALSE(f.GrBoxBandaExcluidas->isVisible());
    EXPECT_TRUE(f.EditNomeBandaEdit->isEnabled());
    EXPECT_EQ(f.LabelFreqInf->text(), QStringLiteral("Hz Inf."));
    QTest::keyClicks(f.EditNomeBandaEdit, QStringLiteral("Engrenamento"));
    EXPECT_EQ(f.ComboBoxTendenciaBox->itemText(3), QStringLiteral("Engrenamento"));
    for (auto [e, txt] : {std::pair{f.NumIOFreqInfEdit, "100"}, {f.NumIOFreqSupEdit, "130.5"},
                          {f.NumIOBandaNivel1Edit, "1"}, {f.NumIOBandaNivel2Edit, "2"}}) {
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(txt));
    }
    // A typed "." becomes the system's separator.
    EXPECT_EQ(f.NumIOFreqSupEdit->text(), QStringLiteral("130,5"));
    f.CheckBoxBandaBox->click();
    EXPECT_TRUE(f.CheckBoxBandaBox->isChecked());
    EXPECT_TRUE(f.Alarme.Ativo[3]);
    EXPECT_TRUE(f.CheckBoxReleBox->isEnabled());
    EXPECT_TRUE(msgs.shown().isEmpty());
    EXPECT_TRUE(t.principal.mudouConfig);
    // Drawn on the spectrum while the box is checked.
    f.CheckBoxVerBandasBox->click();
    EXPECT_EQ(f.RChartFreq->model().itemCount(9), 3u);
    EXPECT_EQ(f.RChartFreq->model().label(1).caption, QStringLiteral("Engrenamento"));
    // A refused activation unchecks the box.
    f.SpinEditContaBandaBox->setValue(5);
    f.CheckBoxBandaBox->click();
    EXPECT_FALSE(f.CheckBoxBandaBox->isChecked());
    // A band set imported, or a band deleted: the trend selector follows.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString arquivo = dir.filePath(QStringLiteral("bandas.bds"));
    ASSERT_TRUE(f.ExportaBandas(arquivo));
    f.SpinEditContaBandaBox->setValue(4);
    f.BtnEliminaBandaBotao->click();
    EXPECT_TRUE(f.ComboBoxTendenciaBox->itemText(3).isEmpty());
    EXPECT_TRUE(f.EditNomeBandaEdit->text().isEmpty());
    t.principal.mudouConfig = false;
    ASSERT_TRUE(f.ImportaBandas(arquivo));
    EXPECT_EQ(f.ComboBoxTendenciaBox->itemText(3), QStringLiteral("Engrenamento"));
    EXPECT_TRUE(t.principal.mudouConfig);
    f.AtualizaControles();
    EXPECT_EQ(f.EditNomeBandaEdit->text(), QStringLiteral("Engrenamento"));

    // Closing the panel takes the bands off the spectrum.
    f.CheckBoxVerBandasBox->click();
    f.CheckBoxVerBandasBox->click();
    f.BtnAlarmeBotao->click();
    EXPECT_FALSE(f.PanelBaseAlarmes->isVisible());
    EXPECT_EQ(f.RChartFreq->model().itemCount(9), 0u);
    EXPECT_FALSE(f.RChartFreq->model().label(1).visible());
}

// Pictures of the tools for a person to look at (KORU_SCREENSHOT_FERRAMENTAS names the folder).
TEST(FerramentasWidget, Screenshot)
{
    const QByteArray pasta = qgetenv("KORU_SCREENSHOT_FERRAMENTAS");
    if (pasta.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT_FERRAMENTAS not set";
    ScriptedMessages msgs;
    // KORU_SCREENSHOT_IDIOMA: the interface language of the pictures ("en", "es").
    const QString idioma = QString::fromLocal8Bit(qgetenv("KORU_SCREENSHOT_IDIOMA"));
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(idioma.isEmpty() ? QStringLiteral("pt") : idioma);
    for (const QSize tamanho : {QSize(1400, 900), QSize(1024, 700)}) {
        Tela t(tamanho);
        TFrameSinalWidget& f = t.f();
        f.Traduz();
        const QString sufixo = QString::number(tamanho.width()) + idioma;
        // Cursors, harmonics, sidebands, a band, a note and a mark.
        f.BtnCursorRelativoFreq->click();
        f.ScrollBarF1Barra->setValue(598);
        f.ToolButtonLocate->click();
        f.ScrollBarF2Barra->setValue(560);
        f.CheckCursorBandasBox->click();
        msgs.answerInput(QStringLiteral("3X"));
        f.BtnDefinirMarcaBotao->click();
        f.BtnHarmonica->click();
        f.BtnEditNotasFreq->click();
        f.GridNotasView->item(0, 1)->setText(QStringLiteral("Bandas laterais\nem 3X"));
        f.GridNotasView->item(0, 0)->setCheckState(Qt::Checked);
        f.BtnEditNotasFreq->click();
        f.BtnAlarmeBotao->click();
        f.SpinEditContaBandaBox->setValue(4);
        QTest::keyClicks(f.EditNomeBandaEdit, QStringLiteral("Engrenamento"));
        for (auto [e, txt] : {std::pair{f.NumIOFreqInfEdit, "80"}, {f.NumIOFreqSupEdit, "100"},
                              {f.NumIOBandaNivel1Edit, "1"}, {f.NumIOBandaNivel2Edit, "2"}}) {
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(txt));
        }
        f.CheckBoxBandaBox->click();
        f.CheckBoxVerBandasBox->click();
        f.ScrollBarF1Barra->setValue(598);
        // The narrow window shows one side panel at a time.
        if (tamanho.width() < 1400)
            f.BtnHarmonica->click();
        QApplication::processEvents();
        f.setMinimumSize(f.minimumSizeHint());  // as inside a tab, not a window of its own
        f.resize(tamanho);
        QApplication::processEvents();
        ASSERT_TRUE(f.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/ferramentas-") + sufixo + QStringLiteral(".png")));

        // A.B.A. with its table and staircases.
        f.CheckCursorBandasBox->click();
        f.BtnAlarmeBotao->click();
        if (tamanho.width() >= 1400)
            f.BtnHarmonica->click();
        f.BtnCPBBotao->click();
        f.BtnDefCPBBotao->click();
        f.BtnTabelaCPBBotao->click();
        f.GridCPBView->setCurrentCell(4, 2);
        QApplication::processEvents();
        f.setMinimumSize(f.minimumSizeHint());  // as inside a tab, not a window of its own
        f.resize(tamanho);
        QApplication::processEvents();
        ASSERT_TRUE(f.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/aba-") + sufixo + QStringLiteral(".png")));
    }
}

// The editor opened shows the selected band's levels and limits; the first click on "Ativa"
// activates a band whose levels are set.
TEST(FerramentasWidget, PrimeiroCliqueEmAtiva)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    ScriptedMessages msgs;
    Tela t;
    TFrameSinalWidget& f = t.f();
    f.Alarme.Nivel1[0] = 1.5f;
    f.Alarme.Nivel2[0] = 3;
    f.Alarme.FreqInf[0] = 10;
    f.Alarme.FreqSup[0] = 100;
    f.BtnAlarmeBotao->click();
    EXPECT_EQ(f.NumIOBandaNivel1Edit->text(), QStringLiteral("1,50"));
    EXPECT_EQ(f.NumIOBandaNivel2Edit->text(), QStringLiteral("3,00"));
    QTest::mouseClick(f.CheckBoxBandaBox, Qt::LeftButton, Qt::NoModifier, QPoint(6, f.CheckBoxBandaBox->height() / 2));
    EXPECT_TRUE(f.Alarme.Ativo[0]);
    EXPECT_TRUE(f.CheckBoxBandaBox->isChecked());
    EXPECT_TRUE(msgs.shown().isEmpty());
}
