// The frame on screen (offscreen platform): controls after creation, a processed measurement
// drawn into the charts, labels and the corner pictures in the rendered images, copies and
// the spectrum picture file.
#include "frame/FakesFrame.h"
#include "frame/ui/FrameSinalWidget.h"
#include "frame/ui/MenuGrafico.h"
#include "frame/ui/PixelsTeste.h"

#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"
#include "platform/ui/ChartRenderer.h"
#include "platform/ui/ChartWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLayout>
#include <QProcess>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <QMenu>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct FrameTela {
    TCanalDados canal;
    TPrincipalDados principal;
    std::unique_ptr<TFrameSinalWidget> frame;

    FrameTela()
    {
        canal.sensiTexto = QStringLiteral("100");
        canal.nome = QStringLiteral("Mancal LA");
        frame = std::make_unique<TFrameSinalWidget>(&canal, &principal);
        frame->resize(1400, 900);
    }

    // Kind A, "1kHz", "2k", one average, a cosine of 500 counts at line 100.
    void referencia()
    {
        frame->FrameCreate();
        frame->BtnNormaImagem = 38;
        frame->ComboBoxFiltro = 4;
        frame->ComboBoxLinhas = 0;
        frame->SpinEditMedia = 1;
        frame->MostraTempoAquisicao();
        frame->Inicia_Leitura();
        frame->StrDados = {linhaColetor(cosseno(1024, 500, 100))};
        frame->GeraGrafico();
        frame->show();
        QApplication::processEvents();
    }
};

} // namespace

TEST(FrameWidget, ControlesAposCriacao)
{
    FrameTela t;
    t.principal.prefs.RdGroupFreqVelIni = 1;
    t.frame->FrameCreate();
    TFrameSinalWidget& f = *t.frame;
    f.DropDownConfig->click();
    EXPECT_TRUE(f.PanelBaseConfig->isVisibleTo(&f));
    EXPECT_EQ(f.ComboBoxFiltroBox->count(), 8);
    EXPECT_EQ(f.ComboBoxFiltroBox->itemText(7), QStringLiteral("10kHz"));
    EXPECT_EQ(f.ComboBoxFiltroBox->currentText(), QStringLiteral("2kHz"));
    EXPECT_EQ(f.ComboBoxLinhasBox->count(), 4);
    EXPECT_EQ(f.ComboBoxLinhasBox->currentText(), QStringLiteral("8k"));
    EXPECT_EQ(f.SpinEditMediaBox->value(), 3);
    EXPECT_EQ(f.BtnNormaBotao->text(), QStringLiteral("V"));
    EXPECT_EQ(f.PanelNomeCanal->text(), QStringLiteral("Mancal LA"));
    EXPECT_TRUE(f.StatusPaneStepLabel->text().startsWith(QStringLiteral("Step = ")));
    // The tables show the frame's trend and Bode tables.
    const QAbstractItemModel* tendencia = f.TabTendenciaView->model();
    EXPECT_EQ(tendencia->rowCount(), 12);
    EXPECT_EQ(tendencia->index(3, 0).data().toString(), QStringLiteral("Bandas"));
    EXPECT_EQ(tendencia->index(3, 4).data().toString(), QStringLiteral("RMS"));
    EXPECT_EQ(tendencia->index(2, 1).data().toString(), QStringLiteral("V"));
    EXPECT_EQ(tendencia->index(5, 0).data(Qt::DecorationRole).typeId(), QMetaType::QPixmap);
    EXPECT_EQ(f.ComboBoxTendenciaBox->count(), 15);
    EXPECT_EQ(f.ComboBoxTendenciaBox->currentIndex(), 0);

    // The set-up panel drives the frame: a new kind and maximum frequency.
    f.BtnNormaBotao->click();  // velocity is followed by envelope
    EXPECT_EQ(f.BtnNormaImagem, 37);
    EXPECT_EQ(f.BtnNormaBotao->text(), QStringLiteral("E"));
    EXPECT_TRUE(t.principal.mudouConfig);
    f.ComboBoxFiltroBox->setCurrentIndex(2);
    EXPECT_EQ(f.ComboBoxFiltro, 2);
    EXPECT_TRUE(f.MudouParametro);
    f.SpinEditMediaBox->setValue(5);
    EXPECT_EQ(f.SpinEditMedia, 5);

    // "Ativo": the design hint until the first click, then the state the click gave.
    EXPECT_EQ(f.BtnAtivoBotao->toolTip(), QStringLiteral("Janela Ativa"));
    f.BtnAtivoBotao->click();
    EXPECT_FALSE(f.BtnAtivo.Down);
    EXPECT_EQ(f.BtnAtivoBotao->toolTip(), QStringLiteral("Janela Desativada"));
    f.BtnAtivoBotao->click();
    EXPECT_TRUE(f.BtnAtivo.Down);
    EXPECT_EQ(f.BtnAtivoBotao->toolTip(), QStringLiteral("Janela Ativada"));

    // The "Zoom" submenus of the spectrum and the waveform: their items drive their own chart.
    abreMenuDoGrafico(f.RChartFreq);
    abreMenuDoGrafico(f.RChartTempo);
    const auto itemZoom = [](QMenu* popup, const QString& nome) -> QAction* {
        for (QAction* a : popup->actions())
            if (a->menu() && a->text() == QStringLiteral("Zoom"))
                for (QAction* b : a->menu()->actions())
                    if (b->text() == nome)
                        return b;
        return nullptr;
    };
    for (QMenu* popup : {f.PopupMenuEspetro, f.PopupMenuTempo}) {
        QStringList nomes;
        for (QAction* a : popup->actions())
            if (a->menu() && a->text() == QStringLiteral("Zoom"))
                for (QAction* b : a->menu()->actions())
                    nomes << b->text();
        EXPECT_EQ(nomes, (QStringList{"Auto", "Janela", "Zoom", "Arrastar", "Voltar"}));
    }
    itemZoom(f.PopupMenuTempo, QStringLiteral("Arrastar"))->trigger();
    EXPECT_EQ(f.ModoTempo, TModoMouse::Arrastar);
    EXPECT_EQ(f.ModoFreq, TModoMouse::Cursor);
    itemZoom(f.PopupMenuEspetro, QStringLiteral("Janela"))->trigger();
    EXPECT_EQ(f.ModoFreq, TModoMouse::Janela);
    itemZoom(f.PopupMenuEspetro, QStringLiteral("Voltar"))->trigger();
    EXPECT_EQ(f.ModoFreq, TModoMouse::Cursor);
    EXPECT_EQ(f.ContaZoomFreq, -1);
    EXPECT_EQ(f.ModoTempo, TModoMouse::Arrastar);

    // The Bode table's view shows the frame's Bode table.
    f.BtnBodeBotao->click();
    EXPECT_EQ(f.TabBodeView->model()->index(0, 3).data().toString(), QStringLiteral("1n"));
}

// A built tab leaves its hidden parts unmade: each is made when the user first shows it, and then
// shows what the frame held meanwhile.
TEST(FrameWidget, PartesOcultasFeitasAoMostrar)
{
    FrameTela t;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    ASSERT_TRUE(f.Montado());
    const auto partes = [&f] {
        return std::vector<QObject*>{f.PopupMenuEspetro, f.PopupMenuTempo,       f.PopupMenuPolar,
                                     f.Tend.PopupMenuTendencia, f.PanelBaseConfig, f.PanelPolar,
                                     f.RChartPolar,          f.StatusBarTempoRel,   f.TabBodeView,
                                     f.Tend.PanelExtrapola,  f.Tend.PanelOpTendencia};
    };
    for (QObject* parte : partes())
        EXPECT_EQ(parte, nullptr);

    // What the frame holds before the parts exist.
    f.SpinEditMedia = 7;
    f.MenuLinha = true;
    f.ScrollBarZeroPolar.Position = 40;
    f.CheckBoxPilha = true;
    f.SpinnerPilhaEspectro = 12;
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Data;
    f.AtualizaControles();
    for (QObject* parte : partes())
        EXPECT_EQ(parte, nullptr);

    f.DropDownConfig->click();
    EXPECT_TRUE(f.PanelBaseConfig->isVisible());
    EXPECT_EQ(f.SpinEditMediaBox->value(), 7);
    EXPECT_EQ(f.PanelBaseConfig->parentWidget()->layout()->indexOf(f.PanelBaseConfig), 1);
    abreMenuDoGrafico(f.RChartTempo);
    EXPECT_TRUE(f.MenuLinhaAcao->isChecked());
    EXPECT_NE(f.Tend.PopupMenuTendencia, nullptr);
    f.BtnPolarBotao->click();
    EXPECT_TRUE(f.PanelPolar->isVisible());
    EXPECT_EQ(f.ScrollBarZeroPolarBarra->value(), 40);
    EXPECT_EQ(f.Grafico(TGrafico::Polar), f.RChartPolar);
    EXPECT_EQ(f.RChartPolar->model().margins().left, 44);
    // The polar plot brings the waveform's relative cursor with its bar.
    EXPECT_TRUE(f.StatusBarTempoRel->isVisible());
    EXPECT_EQ(f.ScrollBarT2Barra->value(), f.ScrollBarT2.Position);
    QMenu* opcoes = f.Tend.ControlDropDownOpTendencia->menu();
    opcoes->popup(f.Tend.ControlDropDownOpTendencia->mapToGlobal(QPoint(0, 0)));
    opcoes->close();
    EXPECT_TRUE(f.Tend.CheckBoxPilha->isChecked());
    EXPECT_EQ(f.Tend.SpinnerPilhaEspectro->value(), 12);
    f.Tend.BtnShowExtrapola->click();
    EXPECT_TRUE(f.Tend.PanelExtrapola->isVisible());
    EXPECT_TRUE(f.Tend.RadioButtonDataExtrapola->isChecked());
    f.BtnBodeBotao->click();
    EXPECT_TRUE(f.TabBodeView->isVisible());
    EXPECT_FALSE(f.Tend.PanelExtrapola->isVisible());

    // Everything at once for a walk over the tab's texts.
    FrameTela outra;
    outra.referencia();
    outra.frame->MontaTudo();
    for (QObject* parte : std::vector<QObject*>{outra.frame->PopupMenuEspetro, outra.frame->PanelBaseConfig,
                                                outra.frame->RChartPolar, outra.frame->StatusBarTempoRel,
                                                outra.frame->TabBodeView, outra.frame->Tend.PanelExtrapola,
                                                outra.frame->Tend.PanelOpTendencia})
        EXPECT_NE(parte, nullptr);
    EXPECT_FALSE(outra.frame->PanelBaseConfig->isVisible());
    EXPECT_FALSE(outra.frame->PanelPolar->isVisible());
}

// Every update of the controls (each pass of a continuous reading) shows the same small
// pictures: a new picture each time piles up scaled copies in the icons' cache.
TEST(FrameWidget, FigurasPequenasNaoSeAcumulam)
{
    FrameTela t;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    const auto figuraCPB = [&f] { return f.BtnCPBBotao->icon().pixmap(QSize(10, 10)).cacheKey(); };
    const qint64 antes = figuraCPB();
    const QModelIndex celula = f.TabTendenciaView->model()->index(5, 0);
    const qint64 celulaAntes = celula.data(Qt::DecorationRole).value<QPixmap>().cacheKey();
    for (int i = 0; i < 3; ++i) {
        f.AtualizaControles();
        QApplication::processEvents();
    }
    EXPECT_EQ(figuraCPB(), antes);
    EXPECT_EQ(celula.data(Qt::DecorationRole).value<QPixmap>().cacheKey(), celulaAntes);
}

// A frame object read into a frame on screen: the set-up controls, the band list of the trend
// chart and the locked set-up show what was read, not what the tab showed before.
TEST(FrameWidget, ObjetoDaConfiguracaoNosControles)
{
    FrameTela t;
    t.frame->FrameCreate();
    TFrameSinalWidget& f = *t.frame;
    Json obj;
    ASSERT_TRUE(leJson(R"({"Norma": 1, "Filtro": "5", "FreqMax": 3, "NroPontos": 1, "Medias": 7,
                           "Bandas": {"Nome": ["RMS", "Pico", "F. Crista", "Desbalanceamento"]}})",
                       &obj));
    f.DropDownConfig->click();
    f.AbreConfigFrame(obj);
    EXPECT_EQ(f.BtnNormaBotao->text(), QStringLiteral("A"));
    EXPECT_EQ(f.ComboBoxFiltroBox->currentText(), QStringLiteral("500Hz"));
    EXPECT_EQ(f.ComboBoxLinhasBox->currentText(), QStringLiteral("4k"));
    EXPECT_EQ(f.SpinEditMediaBox->value(), 7);
    EXPECT_EQ(f.NumFreqIntegralEdit->text(), QStringLiteral("5"));
    EXPECT_FALSE(f.ComboBoxFiltroBox->isEnabled());
    ASSERT_EQ(f.ComboBoxTendenciaBox->count(), 15);
    EXPECT_EQ(f.ComboBoxTendenciaBox->itemText(3), QStringLiteral("Desbalanceamento"));
    EXPECT_EQ(f.ComboBoxTendenciaBox->currentIndex(), 1);  // the peak for acceleration
}

TEST(FrameWidget, EspectroDesenhadoComRotulosECantos)
{
    FrameTela t;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A background picture in the top-right corner: a pure magenta square.
    const QString figura = dir.filePath(QStringLiteral("fundo.png"));
    QImage quadrado(24, 24, QImage::Format_RGB32);
    quadrado.fill(QColor(255, 0, 255));
    ASSERT_TRUE(quadrado.save(figura));
    t.principal.prefs.EnderFigura = figura;
    t.principal.prefs.ColorEditlinha = 0x0000C0;  // dark blue line
    t.referencia();
    TFrameSinalWidget& f = *t.frame;

    const QImage img = f.RChartFreq->toImage();
    ASSERT_GT(img.width(), 300);
    const QRectF plot = f.RChartFreq->plotRect();
    // The spectrum line: the peak at 97.7 Hz (line 200) reaches high up the plot.
    const QPointF pico = f.RChartFreq->dataToPixel(QPointF(f.Get_EixoX(false, 200), f.Dados.AmpF[200]));
    EXPECT_GT(contaCor(img, QRect(int(pico.x()) - 2, int(pico.y()) - 2, 5, 8), QColor(0, 0, 192)), 0);
    EXPECT_LT(pico.y(), plot.center().y());
    // The value labels: boxes in the labels' background colour (silver) at (100, 40).
    const QRectF caixa = ChartRenderer::labelBounds(f.RChartFreq->model(), 13, img.size());
    ASSERT_FALSE(caixa.isEmpty());
    EXPECT_GT(contaCor(img, caixa.toRect().adjusted(1, 1, -1, -1), QColor(192, 192, 192), 6), int(caixa.width()));
    EXPECT_LT(contaCor(img, caixa.toRect().adjusted(2, 2, -2, -2), QColor(0, 0, 0), 80), int(caixa.width() * caixa.height() / 2));
    // Some dark text pixels inside the box.
    EXPECT_GT(contaCor(img, caixa.toRect().adjusted(2, 2, -2, -2), QColor(0, 0, 0), 80), 10);
    // The background picture in the top-right corner, 4 pixels in (the plot frame may cross
    // its lower edge).
    EXPECT_EQ(contaCor(img, QRect(img.width() - 4 - 24, 4, 24, 20), QColor(255, 0, 255), 2), 24 * 20);
    EXPECT_EQ(contaCor(img, QRect(img.width() - 4 - 24 - 3, 4, 3, 20), QColor(255, 0, 255), 2), 0);
    // The axes read Hz and m/s2 and run to 1000 Hz and 100 m/s2.
    EXPECT_EQ(f.RChartFreq->model().xAxis().title, QStringLiteral("Hz"));
    EXPECT_EQ(f.RChartFreq->model().yAxis().title, QStringLiteral("m/s2"));
    const auto ys = ChartRenderer::axisLabels(f.RChartFreq->model(), false, img.size());
    ASSERT_FALSE(ys.empty());
    EXPECT_DOUBLE_EQ(ys.back().first, 100);
    // Long values: the labels stand side by side without covering each other.
    f.Dados.Bandas = {};
    f.Dados.Bandas[0] = 123456.78f;
    f.Dados.Bandas[1] = 234567.89f;
    f.Dados.Bandas[2] = 1.9f;
    f.LegendaTempo();
    const ChartModel& mt = f.RChartTempo->model();
    const QRectF b13 = ChartRenderer::labelBounds(mt, 13, f.RChartTempo->size());
    const QRectF b14 = ChartRenderer::labelBounds(mt, 14, f.RChartTempo->size());
    const QRectF b15 = ChartRenderer::labelBounds(mt, 15, f.RChartTempo->size());
    EXPECT_FALSE(b13.intersects(b14));
    EXPECT_FALSE(b14.intersects(b15));
    // They stand above the plot, within the chart.
    EXPECT_LE(b13.bottom(), f.RChartTempo->plotRect().top());
    EXPECT_LE(b15.right(), f.RChartTempo->width());
    EXPECT_DOUBLE_EQ(mt.label(13).pixelPos.x(), 100);
    // The waveform carries its three labels.
    for (int slot : {13, 14, 15})
        EXPECT_TRUE(f.RChartTempo->model().label(slot).visible()) << slot;

    // The picture preference: a picture file that went away changes only the fill mode, the
    // switch off removes the picture from the three charts.
    t.principal.prefs.EnderFigura = dir.filePath(QStringLiteral("sumiu.png"));
    t.principal.prefs.RadioButtonFiguraCanto = false;
    f.SetFiguraGrafico();
    for (ChartWidget* c : {f.RChartTempo, f.RChartFreq, f.RChartTendencia}) {
        EXPECT_EQ(c->model().backgroundPicture().size(), QSize(24, 24));
        EXPECT_EQ(c->model().backgroundFill(), PictureFill::Stretch);
    }
    t.principal.prefs.Chk_MostraFigura = false;
    f.SetFiguraGrafico();
    for (ChartWidget* c : {f.RChartTempo, f.RChartFreq, f.RChartTendencia})
        EXPECT_TRUE(c->model().backgroundPicture().isNull());
}

// The charts read the frame's own shown arrays in place (no copy of a spectrum of up to 131072
// lines in each tab), and show each new reading.
TEST(FrameWidget, GraficosLeemOsArraysDoFrame)
{
    FrameTela t;
    t.principal.prefs.ColorEditlinha = 0x0000C0;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    auto curva = [](ChartWidget* c) {
        for (const ChartItem& it : c->model().items())
            if (it.kind == ChartItemKind::Uniform)
                return it.uniform.samples();
        return std::span<const float>();
    };
    EXPECT_EQ(curva(f.RChartFreq).data(), f.Dados.AmpF.data());
    EXPECT_EQ(curva(f.RChartFreq).size(), 2048u);
    EXPECT_EQ(curva(f.RChartTempo).data(), f.Dados.Sinal.data() + f.LimiteSinal);

    // The next reading, its line at 300 (line 600 of the final spectrum), replaces the first.
    f.Inicia_Leitura();
    f.StrDados = {linhaColetor(cosseno(1024, 500, 300))};
    f.GeraGrafico();
    QApplication::processEvents();
    const QImage img = f.RChartFreq->toImage();
    const QRectF plot = f.RChartFreq->plotRect();
    const QPointF novo = f.RChartFreq->dataToPixel(QPointF(f.Get_EixoX(false, 600), f.Dados.AmpF[600]));
    const QPointF antigo = f.RChartFreq->dataToPixel(QPointF(f.Get_EixoX(false, 200), 0));
    EXPECT_LT(novo.y(), plot.center().y());
    EXPECT_GT(contaCor(img, QRect(int(novo.x()) - 2, int(novo.y()) - 2, 5, 8), QColor(0, 0, 192)), 0);
    EXPECT_EQ(contaCor(img, QRect(int(antigo.x()) - 1, int(plot.top()), 3, int(plot.height() / 2)), QColor(0, 0, 192)), 0);
}

TEST(FrameWidget, CopiaComoFiguraLevaOLogo)
{
    FrameTela t;
    t.principal.prefs.Chk_MostraFigura = false;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 200, 0));
    TFrameSinalWidget::DefineLogo(logo);
    f.CopiarcomoFiguraFreqClick();
    const QImage copia = QApplication::clipboard()->image();
    ASSERT_FALSE(copia.isNull());
    EXPECT_EQ(contaCor(copia, QRect(copia.width() - 4 - 30, 4, 30, 20), QColor(0, 200, 0), 2), 30 * 20);
    // The logo is on the copy only.
    EXPECT_TRUE(f.RChartFreq->model().cornerPicture().isNull());

    // The printed page: header and chart, drawn into a page picture at 96 dpi.
    QImage pagina(1000, 1200, QImage::Format_RGB32);
    pagina.fill(Qt::white);
    {
        QPainter p(&pagina);
        f.ImprimeGrafico(TGrafico::Freq, p, 96, pagina.size());
    }
    EXPECT_GT(contaCor(pagina, QRect(100, 20, 200, 25), QColor(0, 0, 0), 100), 10);
    EXPECT_LT(contaCor(pagina, QRect(100, 200, 700, 400), QColor(255, 255, 255), 0), 700 * 400);
    TFrameSinalWidget::DefineLogo(QImage());

    f.AmplitudeFreqClick();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Arquivo inexistente (m/s2)\n")));
}

TEST(FrameWidget, SalvaFiguraDoEspectro)
{
    FrameTela t;
    t.referencia();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_TRUE(t.frame->SalvaFiguraEspectro(dir.filePath(QStringLiteral("Espectro Aceleração - M C.JPG"))));
    QImage lida(dir.filePath(QStringLiteral("Espectro Aceleração - M C.jpg")));
    EXPECT_FALSE(lida.isNull());
    EXPECT_EQ(lida.size(), t.frame->RChartFreq->size());
}

TEST(FrameWidget, PolarNoPainel)
{
    FrameTela t;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    f.ScrollBarT1.Position = 500;
    f.ScrollBarT2.Position = 300;
    f.AtualizaControles();
    f.BtnPolarBotao->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.PanelPolar->isVisible());
    EXPECT_TRUE(f.StatusBarTempoRel->isVisible());
    EXPECT_EQ(f.TabelaXPolar.size(), 200u);
    EXPECT_EQ(f.RChartPolar->model().label(3).caption, QStringLiteral("0º"));
    EXPECT_EQ(f.RChartPolar->model().itemCount(), 3u);
}

// A picture of the whole frame for a person to look at (KORU_SCREENSHOT names the PNG file).
TEST(FrameWidget, Screenshot)
{
    const QByteArray destino = qgetenv("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    FrameTela t;
    t.referencia();
    t.frame->DropDownConfig->setChecked(true);
    QApplication::processEvents();
    const QString nome = QString::fromLocal8Bit(destino);
    ASSERT_TRUE(t.frame->grab().save(nome));
    // A second picture: logarithmic spectrum in kCPM, polar plot between the time cursors.
    TFrameSinalWidget& f = *t.frame;
    t.canal.cpm = true;
    f.AtualizaCPM();
    abreMenuDoGrafico(f.RChartFreq);
    f.MenuEscalaLinearAcao->trigger();
    f.ScrollBarT1.Position = 600;
    f.ScrollBarT2.Position = 200;
    f.ScrollBarZeroPolar.Position = 60;
    f.AtualizaControles();
    f.BtnPolarBotao->click();
    f.Graficos().Limpa(TGrafico::Freq);
    f.GraficoFreq();
    QApplication::processEvents();
    ASSERT_TRUE(f.grab().save(nome.left(nome.size() - 4) + QStringLiteral("-polar.png")));
}

// The frame's texts follow a language change.
TEST(FrameWidget, TraduzAposTrocaDeIdioma)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    FrameTela t;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    f.DropDownConfig->click();
    EXPECT_EQ(f.BtnAlarmeBotao->text(), QStringLiteral("Alarmes"));
    setLanguage(QStringLiteral("en"));
    f.Traduz();
    EXPECT_EQ(f.BtnAlarmeBotao->text(), QStringLiteral("Alarms"));
    EXPECT_EQ(f.BtnAlarmeBotao->toolTip(), QStringLiteral("Define Alarms"));
    EXPECT_EQ(f.TabTendenciaView->model()->index(3, 0).data().toString(), QStringLiteral("Bands"));
    EXPECT_EQ(f.RChartTempo->model().xAxis().title, QStringLiteral("Time (ms)"));
    EXPECT_EQ(f.RChartFreq->model().caption(), QStringLiteral("File does not exist"));
    EXPECT_TRUE(f.StatusPaneTaquiLabel->text().startsWith(tr_("Aqu.= ")));
    // The overall bands are named in the interface language.
    EXPECT_EQ(f.ComboBoxTendenciaBox->itemText(1), QStringLiteral("Max. Peak"));
    EXPECT_EQ(f.TabTendenciaView->model()->index(3, 6).data().toString(), QStringLiteral("Crest F."));
    setLanguage(QStringLiteral("pt"));
    f.Traduz();
    EXPECT_EQ(f.BtnAlarmeBotao->text(), QStringLiteral("Alarmes"));
}

TEST(FrameWidget, PassaAltaDentroDosLimites)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    FrameTela t;
    t.frame->FrameCreate();
    t.frame->DropDownConfig->click();
    QLineEdit* e = t.frame->NumFreqIntegralEdit;
    struct Caso {
        const char* digitado;
        const char* fica;
    };
    for (const Caso c : {Caso{"2.5", "2,5"}, Caso{"0.01", "0,1"}, Caso{"20000", "10000"}, Caso{"abc", "10000"},
                         Caso{"5", "5"}}) {
        e->clear();
        QTest::keyClicks(e, QString::fromLatin1(c.digitado));
        emit e->editingFinished();
        EXPECT_EQ(t.frame->NumFreqIntegral, QString::fromLatin1(c.fica)) << c.digitado;
        EXPECT_EQ(e->text(), QString::fromLatin1(c.fica)) << c.digitado;
    }
}

TEST(FrameWidget, BarrasLateraisETextoSimples)
{
    FrameTela t;
    t.principal.prefs.RadioGroupIconesLaterias = 1;
    t.referencia();
    TFrameSinalWidget& f = *t.frame;
    QApplication::processEvents();
    EXPECT_GT(f.ToolbarFreq->x(), f.RChartFreq->x());
    EXPECT_GT(f.ToolbarTempo->x(), f.RChartTempo->x());
    // A side panel made afterwards comes right of the tool bar.
    f.BtnEditNotasFreq->click();
    QApplication::processEvents();
    EXPECT_GT(f.PanelNotas->x(), f.ToolbarFreq->x());
    t.principal.prefs.RadioGroupIconesLaterias = 0;
    f.AjustaIconesLaterias();
    QApplication::processEvents();
    EXPECT_LT(f.ToolbarFreq->x(), f.RChartFreq->x());
    t.principal.prefs.RadioGroupIconesLaterias = 2;
    f.AjustaIconesLaterias();
    EXPECT_FALSE(f.ToolbarFreq->isVisible());
    EXPECT_FALSE(f.ToolbarTempo->isVisible());

    // A collector name from a file is shown as it stands.
    f.ColetorUsado = QStringLiteral("<b>ZR</b>");
    f.SetCaptionRchart();
    f.AtualizaControles();
    EXPECT_EQ(f.StatusPaneNomeArquivoLabel->textFormat(), Qt::PlainText);
    EXPECT_TRUE(f.StatusPaneNomeArquivoLabel->text().startsWith(QStringLiteral("Coletado por <b>ZR</b>")));
    EXPECT_EQ(f.RChartFreq->model().caption(), f.StatusPaneNomeArquivoLabel->text());
}
