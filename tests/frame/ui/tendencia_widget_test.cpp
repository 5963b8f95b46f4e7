// The trend panel on screen (offscreen platform): the controls follow the trend, the table and
// the position bar open rows, the Bode view; the trend chart printed to a PDF printer, saved as
// a JPEG file and copied to the clipboard; a picture of a long trend for a person to look at.
#include "frame/FakesFrame.h"
#include "frame/IRotas.h"
#include "frame/ui/FrameSinalWidget.h"
#include "frame/ui/MenuGrafico.h"
#include "frame/ui/PixelsTeste.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/ui/ChartWidget.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

double dia(int ano, int mes, int d, int h = 0) { return dataHoraParaNumero(QDate(ano, mes, d), QTime(h, 0)); }

// A frame on screen with n measurements of a rising trend, 3 days apart, band 0 active with
// levels 4 and 6, one event of the machine record.
struct TendenciaTela {
    QTemporaryDir dir;
    ScriptedMessages msgs;
    TCanalDados canal;
    TPrincipalDados principal;
    TRotasDados rotas;
    TCadastroDados cadastro;
    std::unique_ptr<TFrameSinalWidget> frame;
    std::vector<double> datas;

    explicit TendenciaTela(int n)
    {
        principal.diretorioBase = dir.path() + QStringLiteral("/Dados/");
        principal.diretorioDados = dir.path() + QStringLiteral("/Dados/Bomba");
        principal.rotas = &rotas;
        principal.cadastro = &cadastro;
        canal.nome = QStringLiteral("Mancal LA");
        frame = std::make_unique<TFrameSinalWidget>(&canal, &principal);
        frame->resize(1400, 900);
        TFrameSinalWidget& f = *frame;
        f.FrameCreate();
        f.SetNorma();
        f.MontaNome();
        f.Alarme.Ativo[0] = true;
        f.Alarme.Nivel1[0] = 4;
        f.Alarme.Nivel2[0] = 6;
        f.SetAlarme();
        for (int i = 0; i < n; ++i) {
            const double d = dia(2023, 1, 1, 8) + 3.0 * i;
            datas.push_back(d);
            f.Dados.DataHora = d;
            f.Dados.RPM = float(1200 + 600.0 * i / std::max(n - 1, 1));
            f.Dados.Bandas.fill(0);
            f.Dados.Bandas[0] = float(1.0 + 0.05 * i + 0.3 * std::sin(i * 0.9));
            f.Dados.Bandas[1] = 3 * f.Dados.Bandas[0];
            f.Dados.Bode = {float(0.5 + 0.002 * (f.Dados.RPM - 1200) + 0.1 * std::cos(i)), 0.2f, 0.1f, 0.05f, 0.02f};
            f.SalvaLinhaHistorico();
        }
        f.AtualizaControles();
        f.show();
        QApplication::processEvents();
    }
};

} // namespace

// The position bar, the table and the controls go together.
TEST(TendenciaWidget, BarraTabelaEControles)
{
    TendenciaTela t(5);
    TFrameSinalWidget& f = *t.frame;
    EXPECT_TRUE(f.ScrollBarTendenciaBarra->isEnabled());
    EXPECT_EQ(f.ScrollBarTendenciaBarra->maximum(), 5);
    EXPECT_EQ(f.StatusPaneTendenciaLabel->text(), QStringLiteral("5/5"));
    EXPECT_EQ(f.RChartTendencia->model().xAxis().format, AxisFormat::DateTime);
    EXPECT_EQ(f.RChartTendencia->model().itemCount(1), 1u);
    EXPECT_EQ(f.RChartTendencia->model().itemCount(10), 2u);

    // The bar moved: its row opened and current in the view.
    f.ScrollBarTendenciaBarra->setValue(2);
    EXPECT_EQ(f.TabTendencia.Row, 14);
    EXPECT_EQ(f.TabTendenciaView->currentIndex().row(), 14);
    EXPECT_EQ(f.StatusPaneTendenciaLabel->text(), QStringLiteral("2/5"));
    EXPECT_DOUBLE_EQ(f.RChartTendencia->model().crossHair(1).pos.x(), t.datas[1]);
    // A cell clicked in a band column: its row, and the chart of that band.
    f.TabTendenciaView->setCurrentIndex(f.TabTendenciaView->model()->index(12, 5));
    EXPECT_EQ(f.TabTendencia.Row, 12);
    EXPECT_EQ(f.ScrollBarTendenciaBarra->value(), 4);
    EXPECT_EQ(f.ComboBoxTendenciaBox->currentIndex(), 1);
    EXPECT_TRUE(f.Tend.BtnRemoveLinha->isEnabled());
    // The trend marks go with the machine record.
    EXPECT_TRUE(f.Tend.BtnEditNotasTend->isEnabled());
    t.principal.cadastro = nullptr;
    abreMenuDoGrafico(f.RChartTendencia);
    EXPECT_FALSE(f.Tend.DefinirMarcaAcao->isEnabled());
    EXPECT_FALSE(f.Tend.BtnEditNotasTend->isEnabled());
    t.principal.cadastro = &t.cadastro;
    abreMenuDoGrafico(f.RChartTendencia);
    EXPECT_TRUE(f.Tend.EditarMarcaAcao->isEnabled());
    // A double click gives the measurement the channel window's speed and moves to the next
    // column; the row keeps its own, as its measurement file is not there to be shown.
    t.canal.rpm = 1780;
    const QString rpm = f.TabTendencia.Cells(2, 12);
    const QRect celula = f.TabTendenciaView->visualRect(f.TabTendenciaView->model()->index(12, 5));
    QTest::mouseClick(f.TabTendenciaView->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(f.TabTendenciaView->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_FLOAT_EQ(f.Dados.RPM, 1780);
    EXPECT_EQ(f.TabTendencia.Cells(2, 12), rpm);
    EXPECT_EQ(f.TabTendenciaView->currentIndex(), f.TabTendenciaView->model()->index(12, 6));
    // The band selector.
    f.ComboBoxTendenciaBox->setCurrentIndex(0);
    EXPECT_EQ(f.RChartTendencia->model().yAxis().title, QStringLiteral("mm/s (RMS)"));

    // The Bode view and back.
    f.BtnBodeBotao->click();
    QApplication::processEvents();
    EXPECT_TRUE(f.TabBodeView->isVisible());
    EXPECT_FALSE(f.TabTendenciaView->isVisible());
    EXPECT_FALSE(f.ComboBoxTendenciaBox->isVisible());
    EXPECT_FALSE(f.Tend.BtnRemoveLinha->isVisible());
    EXPECT_EQ(f.RChartTendencia->model().xAxis().title, QStringLiteral("RPM"));
    f.BtnBodeBotao->click();
    EXPECT_TRUE(f.TabTendenciaView->isVisible());

    // The extrapolation panel and its range cursors.
    f.Tend.BtnShowExtrapola->click();
    EXPECT_TRUE(f.Tend.PanelExtrapola->isVisible());
    EXPECT_EQ(f.RChartTendencia->model().crossHair(2).mode, CrossHairMode::Vertical);
    f.Tend.ScrollBarExtraFim->setValue(5);
    EXPECT_TRUE(f.Tend.LabelFim->text().endsWith(DateTimeToStr(t.datas[4])));
    // "Mostra Alarmes" hides the level rows.
    f.Tend.tlbtnMostraAlarmes->click();
    EXPECT_TRUE(f.TabTendenciaView->isRowHidden(5));
    // The options show the size of the backup folder before they open.
    QMenu* opcoes = f.Tend.ControlDropDownOpTendencia->menu();
    ASSERT_NE(opcoes, nullptr);
    emit opcoes->aboutToShow();
    EXPECT_EQ(f.Tend.StatusPaneBKP->text(), QStringLiteral("Arquivo de Backup = 0kb"));
}

// A new measurement widens the columns of the trend table and of the Bode table that its
// values need, whichever of the two is shown.
TEST(TendenciaWidget, ColunasAlarganComAMedidaNova)
{
    TendenciaTela t(3);
    TFrameSinalWidget& f = *t.frame;
    const auto cabe = [](QTableView* v, int r, int c) {
        return v->columnWidth(c) >= v->sizeHintForIndex(v->model()->index(r, c)).width();
    };
    const auto mede = [&](float rpm, float harmonica) {
        f.Dados.DataHora += 1;
        f.Dados.RPM = rpm;
        f.Dados.Bode[0] = harmonica;
        f.SalvaLinhaHistorico();
        QApplication::processEvents();
    };
    mede(123456789.0f, 987654.0f);
    EXPECT_TRUE(cabe(f.TabTendenciaView, LinhaDadosTendencia, 2));
    f.BtnBodeBotao->click();
    QApplication::processEvents();
    ASSERT_TRUE(f.TabBodeView && f.TabBodeView->isVisible());
    EXPECT_TRUE(cabe(f.TabBodeView, LinhaDadosBode, 3));
    mede(1500.0f, 98765432109.0f);
    EXPECT_TRUE(cabe(f.TabBodeView, LinhaDadosBode, 3));
    EXPECT_TRUE(cabe(f.TabBodeView, LinhaDadosBode + 1, 2));
}

// Printed to a PDF printer, saved as a JPEG file with the logo, copied to the clipboard as a
// picture with the logo and as text.
TEST(TendenciaWidget, ImpressaoFiguraECopias)
{
    FormatSettingsScope formato(QLatin1Char(','));
    TendenciaTela t(8);
    TFrameSinalWidget& f = *t.frame;
    QImage logo(30, 20, QImage::Format_RGB32);
    logo.fill(QColor(0, 200, 0));
    TFrameSinalWidget::DefineLogo(logo);

    const QString pdf = t.dir.filePath(QStringLiteral("tendencia.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter p;
        ASSERT_TRUE(p.begin(&printer));
        f.ImprimeGrafico(TGrafico::Tendencia, p, printer.resolution(), printer.pageRect(QPrinter::DevicePixel).size());
        p.end();
    }
    QFile arquivo(pdf);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arquivo.read(5).startsWith("%PDF"));
    EXPECT_GT(arquivo.size(), 2000);

    EXPECT_EQ(f.NomeFiguraTendencia(), QStringLiteral("Curva de Tendência Velocidade (RMS) Bomba Mancal LA.JPG"));
    ASSERT_TRUE(f.SalvaFiguraTendencia(t.dir.filePath(f.NomeFiguraTendencia())));
    const QImage jpeg(t.dir.filePath(QStringLiteral("Curva de Tendência Velocidade (RMS) Bomba Mancal LA.jpg")));
    ASSERT_FALSE(jpeg.isNull());
    EXPECT_EQ(jpeg.size(), f.RChartTendencia->size());
    EXPECT_GT(contaCor(jpeg, QRect(jpeg.width() - 4 - 30, 4, 30, 20), QColor(0, 200, 0), 40), 30 * 20 / 2);
    EXPECT_TRUE(f.RChartTendencia->model().cornerPicture().isNull());

    f.CopiarcomoFiguraTendClick();
    const QImage copia = QApplication::clipboard()->image();
    ASSERT_FALSE(copia.isNull());
    EXPECT_EQ(contaCor(copia, QRect(copia.width() - 4 - 30, 4, 30, 20), QColor(0, 200, 0), 2), 30 * 20);
    TFrameSinalWidget::DefineLogo(QImage());

    f.CopiarDadosTendClick();
    const QStringList linhas = QApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_GE(linhas.size(), 3);
    EXPECT_EQ(linhas[1], QStringLiteral("Tendencia (RMS)"));
    EXPECT_EQ(linhas[2 + 10], DateTimeToStr(t.datas.back()) + QLatin1Char('\t') + f.TabTendencia.Cells(4, 11));
}

// Pictures of a 50-row trend with its levels, a mark, an extrapolation and the Bode view, for a
// person to look at (KORU_SCREENSHOT names the PNG file).
TEST(TendenciaWidget, Screenshot)
{
    const QByteArray destino = qgetenv("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    TendenciaTela t(50);
    TFrameSinalWidget& f = *t.frame;
    f.SplitterCentral->setSizes({860, 540});
    f.SplitterEsquerdo->setSizes({560, 340});
    t.cadastro.eventos = {{t.datas[20] + 1.2, QStringLiteral("Troca de rolamento")}};
    f.Tend.BtnShowExtrapola->click();
    f.Tend.ScrollBarExtraIni->setValue(30);
    f.Tend.ScrollBarExtraFim->setValue(50);
    f.Tend.SpinEditGrauCurva->setValue(2);
    f.Tend.RadioButtonAla2->click();
    f.Tend.BtnExtrapola->click();
    f.ScrollBarTendenciaBarra->setValue(40);
    QApplication::processEvents();
    const QString nome = QString::fromLocal8Bit(destino);
    ASSERT_TRUE(f.grab().save(nome));
    f.BtnBodeBotao->click();
    QApplication::processEvents();
    ASSERT_TRUE(f.grab().save(nome.left(nome.size() - 4) + QStringLiteral("-bode.png")));
}
