// The virtual machine window: the defect list and its levels, the sensors dragged onto the
// measuring points, the hammer and its sounds, the level files and closing.
#include "channel/ui/FrmSimula.h"

#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;

namespace {

// Mouse events at points of the window, delivered as the window system delivers them.
void clica(TFrmSimula& w, QPoint ponto)
{
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, ponto);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, ponto);
}

// Drags a sensor from where it is to a point of the window.
void arrasta(TFrmSimula& w, int sensor, QPoint destino)
{
    QLabel* s = w.Sensores[size_t(sensor - 1)];
    const QPoint origem = s->mapTo(&w, s->rect().center());
    QTest::mousePress(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, origem);
    QTest::mouseMove(w.windowHandle(), (origem + destino) / 2);
    QTest::mouseMove(w.windowHandle(), destino);
    QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, destino);
}

QPoint centroDoPainel(const TFrmSimula& w, int posicao) { return w.Paineis[size_t(posicao)]->geometry().center(); }

} // namespace

// The defect list: the phase is offered for the two unbalances only; the track bar shows and
// sets the selected level; "Zera Todos" gives every level 20.
TEST(FrmSimula, DefeitosNiveisEFase)
{
    TFrmSimula w;
    ASSERT_EQ(w.ComboBoxDefeitos->count(), defeito::Numero);
    EXPECT_EQ(w.ComboBoxDefeitos->itemText(6), QStringLiteral("Rol. SKF(6205)"));
    for (int i = 0; i < defeito::Numero; ++i) {
        w.ComboBoxDefeitos->setCurrentIndex(i);
        EXPECT_EQ(w.NumIOFase->isVisibleTo(&w), i <= 1) << i;
        EXPECT_EQ(w.TrackBarNivel->value(), 20) << i;
        EXPECT_EQ(w.LabelPorCento->text(), QStringLiteral("20%")) << i;
    }
    w.ComboBoxDefeitos->setCurrentIndex(defeito::Bomba);
    w.TrackBarNivel->setValue(73);
    EXPECT_EQ(w.Simula.Niveis[defeito::Bomba], 73);
    EXPECT_EQ(w.LabelPorCento->text(), QStringLiteral("73%"));

    w.ComboBoxDefeitos->setCurrentIndex(defeito::DesbalMLA);
    w.NumIOFase->setText(QStringLiteral("45,5"));
    w.NumIOFaseChange();
    EXPECT_FLOAT_EQ(w.Simula.FaseLA, 45.5f);
    EXPECT_FLOAT_EQ(w.Simula.FaseLO, 0.0f);
    w.NumIOFase->clear();
    w.NumIOFaseChange();
    EXPECT_FLOAT_EQ(w.Simula.FaseLA, 0.0f);

    w.SpinEditRPM->setValue(3550);
    EXPECT_EQ(w.Simula.RotacaoMotor(), 3550);

    w.ComboBoxDefeitos->setCurrentIndex(defeito::Bomba);
    w.BtnZeraTodos->click();
    EXPECT_EQ(w.TrackBarNivel->value(), 20);
    for (uint8_t v : w.Simula.Niveis)
        EXPECT_EQ(v, 20);

    // A language switch keeps the selected defect.
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(QStringLiteral("en"));
    w.Traduz();
    setLanguage(QStringLiteral("pt"));
    EXPECT_EQ(w.ComboBoxDefeitos->currentIndex(), defeito::Bomba);
    EXPECT_EQ(w.ComboBoxDefeitos->itemText(0), QStringLiteral("Unbal. NDE"));
    EXPECT_EQ(w.BtnZeraTodos->text(), QStringLiteral("Reset All"));
}

// Sensors dragged onto the measuring points: one sensor per point, the turned picture on the
// axial point, back home on the home panel, to the nearest free point when dropped beside one,
// back where it was when dropped elsewhere; no target stays painted after a drag.
TEST(FrmSimula, SensoresNosPontos)
{
    TFrmSimula w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    const QPoint livre = centroDoPainel(w, 6);
    const QRgb figura = w.grab().toImage().pixel(livre);
    arrasta(w, 1, centroDoPainel(w, 3));
    EXPECT_EQ(w.Simula.PosSensor[0], 3);
    EXPECT_EQ(w.Sensores[0]->parentWidget(), w.Paineis[3]);
    EXPECT_EQ(w.Sensores[0]->pos(), QPoint(0, 0));

    arrasta(w, 2, centroDoPainel(w, 3));  // refused: the point holds sensor 1
    EXPECT_EQ(w.Simula.PosSensor[1], PosicaoOrigem);
    EXPECT_EQ(w.Sensores[1]->parentWidget(), w.panelOrigemSensor);

    const QSize empe = w.Sensores[1]->size();
    arrasta(w, 2, centroDoPainel(w, PosicaoAxial));
    EXPECT_EQ(w.Simula.PosSensor[1], PosicaoAxial);
    EXPECT_EQ(w.Sensores[1]->size(), empe.transposed());

    arrasta(w, 2, QPoint(300, 20));  // no point there
    EXPECT_EQ(w.Simula.PosSensor[1], PosicaoAxial);
    EXPECT_EQ(w.Sensores[1]->parentWidget(), w.Paineis[PosicaoAxial]);

    arrasta(w, 2, w.panelOrigemSensor->geometry().center());
    EXPECT_EQ(w.Simula.PosSensor[1], PosicaoOrigem);
    EXPECT_EQ(w.Sensores[1]->pos(), QPoint(empe.width() + 5, 8));
    EXPECT_EQ(w.Sensores[1]->size(), empe);
    QApplication::processEvents();
    for (int c = 1; c < NumeroPosicoes; ++c) {
        EXPECT_EQ(w.Paineis[size_t(c)]->frameStyle(), int(QFrame::NoFrame)) << c;
        EXPECT_FALSE(w.Paineis[size_t(c)]->autoFillBackground()) << c;
    }
    EXPECT_EQ(w.grab().toImage().pixel(livre), figura);

    // Beside the points: the nearest free one within 25 pixels, none further away.
    const QRect bomba = w.Paineis[7]->geometry();
    arrasta(w, 2, QPoint(bomba.right() + 20, bomba.center().y()));
    EXPECT_EQ(w.Simula.PosSensor[1], 7);
    arrasta(w, 1, QPoint(bomba.right() + 20, bomba.center().y()));  // the pump's point is taken
    EXPECT_EQ(w.Simula.PosSensor[0], 3);
    const QRect redutor = w.Paineis[6]->geometry();
    arrasta(w, 1, QPoint(redutor.center().x(), redutor.top() - 30));
    EXPECT_EQ(w.Simula.PosSensor[0], 3);
    arrasta(w, 1, QPoint(redutor.center().x(), redutor.top() - 12));
    EXPECT_EQ(w.Simula.PosSensor[0], 6);
}

// The hammer: at hand only with the machine off; it stays inside the picture; a blow is taken
// by the synthesis and sounds by where the hammer is, and the window shakes back into place.
TEST(FrmSimula, Martelo)
{
    TFrmSimula w;
    w.setPastaSons(QStringLiteral(KORU_PASTA_PROGRAMA));
    w.show();
    EXPECT_FALSE(w.Martelo->isVisible());
    w.MarteloDblClick();
    EXPECT_FALSE(w.Simula.Pancada);  // no blow with the machine running
    w.spdbtnLiga->click();
    EXPECT_TRUE(w.Simula.Desligada);
    EXPECT_TRUE(w.Martelo->isVisible());

    w.MoveMartelo(QPoint(500, 60));
    EXPECT_EQ(w.Martelo->pos(), QPoint(430, 60));
    w.MoveMartelo(QPoint(-3, 200));
    EXPECT_EQ(w.Martelo->pos(), QPoint(10, 130));

    const QPoint lugar = w.pos();
    const std::pair<int, const char*> casos[] = {{100, "pancadaconv4.wav"}, {300, "pancadaconv2.wav"},
                                                 {400, "pancadaconv6.wav"}};
    for (auto [esquerda, som] : casos) {
        w.MoveMartelo(QPoint(esquerda, 40));
        w.Simula.Pancada = false;
        w.MarteloDblClick();
        EXPECT_TRUE(w.Simula.Pancada);
        EXPECT_EQ(w.UltimoSom, QString::fromLatin1(som));
        EXPECT_TRUE(w.UltimoSomTocado) << som;
        EXPECT_EQ(w.pos(), lugar);
    }
    w.setPastaSons(QStringLiteral("/nenhuma/pasta"));
    w.MarteloDblClick();
    EXPECT_FALSE(w.UltimoSomTocado);

    w.spdbtnLiga->click();
    EXPECT_FALSE(w.Martelo->isVisible());
}

// A blow struck while an acquisition synthesises (its acquisition time processes the window's
// messages): the record falls silent up to the blow and rings after it.
TEST(FrmSimula, PancadaDuranteAquisicao)
{
    TFrmSimula w;
    w.setPastaSons(QStringLiteral("/nenhuma/pasta"));
    w.show();
    w.spdbtnLiga->click();
    w.Simula.PosSensor = {1, 0};
    TNorma norma;
    norma.Index = 1;
    norma.IndexFreq = 4;
    std::vector<float> x(4096);
    std::vector<int> k0;
    // Struck as soon as the acquisition time lets the window's messages through (its first step).
    QTimer::singleShot(0, &w, [&w] { w.MarteloDblClick(); });
    w.Simula.GeraSeno(norma, 1, 8, false, k0, x);
    EXPECT_FALSE(w.Simula.Pancada);
    EXPECT_EQ(x[0], 0.0f);
    const double T = double(0.4f), n1 = 4095;
    EXPECT_NEAR(x[1], std::sin(60 * M_PI * 20 * T / n1) / std::sin(M_PI * 20 / (4 * T * n1)), 1e-3);
    for (size_t i = 1; i < x.size(); i += 97)
        EXPECT_NE(x[i], 0.0f) << i;
}

// Level files: a file opened shows the selected level at once; one that cannot be read is
// reported and changes nothing.
TEST(FrmSimula, ArquivosDeNiveis)
{
    ScriptedMessages mensagens;
    TFrmSimula w;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("a.Defcfg"));
    w.Simula.Niveis[defeito::Global] = 64;
    ASSERT_TRUE(w.SalvaNiveis(arquivo));
    EXPECT_EQ(IniFile(arquivo).ReadInteger(QStringLiteral("Niveis"), QStringLiteral("Valor10")), 64);

    w.ComboBoxDefeitos->setCurrentIndex(defeito::Global);
    w.TrackBarNivel->setValue(5);
    ASSERT_TRUE(w.AbreNiveis(arquivo));
    EXPECT_EQ(w.TrackBarNivel->value(), 64);
    EXPECT_EQ(w.LabelPorCento->text(), QStringLiteral("64%"));

    EXPECT_FALSE(w.AbreNiveis(dir.filePath(QStringLiteral("falta.Defcfg"))));
    EXPECT_EQ(mensagens.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_EQ(w.Simula.Niveis[defeito::Global], 64);
}

// "Fecha" hides the window and tells the main window, which ends the virtual link; so does the
// close indicator.
TEST(FrmSimula, Fecha)
{
    TFrmSimula w;
    QSignalSpy fechou(&w, &TFrmSimula::Fechou);
    w.mostraSimulador();
    EXPECT_TRUE(w.isVisible());
    // Above its main window, not above the desktop's other windows nor its own dialogs.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(w.windowType(), Qt::Tool);
    w.BtnFecha->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fechou.count(), 1);
    w.mostraSimulador();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clica(w, w.LabelFechar->geometry().center());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(fechou.count(), 2);
    EXPECT_EQ(w.LabelFechar->geometry().topLeft(), QPoint(w.width() - 170, w.height() - 30));
}
