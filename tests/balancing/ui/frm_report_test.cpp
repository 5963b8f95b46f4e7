// The report designer and the template wizard offscreen: templates built from the wizard's
// answers, edited, saved and reopened on real files, the logo's place in a real PDF, and the
// windows' texts.
#include "balancing/ui/FrmReport.h"
#include "balancing/ui/FrmReportWizard.h"

#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "support/Catalogo.h"
#include "support/Pdf.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLineEdit>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Saves a solid-colour picture of w by h pixels and hands the path straight back, so a call can
// serve directly as a dialog answer or as an option. Qt picks the image format from the extension
// in arq.
QString figura(const QString& arq, int w, int h, QColor cor)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(cor);
    img.save(arq);
    return arq;
}

// Each test gets its own designer, message script and temporary folder. File names a dialog would
// ask for come from resposta, so a test sets it before calling a command that asks.
class Designer : public testing::Test {
protected:
    Designer()
    {
        d.resize(1100, 760);
        // The lambda ignores its three arguments and reads resposta only when called, so assigning
        // a new path between two commands is enough to answer both.
        d.RespondeDialogo = [this](bool, const QString&, const QString&) { return resposta; };
    }
    QString arq(const char* nome) const { return dir.filePath(QString::fromUtf8(nome)); }

    // Declared first and so destroyed last: the folder outlives the designer that works on files
    // in it.
    QTemporaryDir dir;
    ScriptedMessages msgs;
    TfrmReport d;
    QString resposta;
};

} // namespace

TEST_F(Designer, TemplateWithEveryKindOfItemSavedAndReopenedIsTheSameDocument)
{
    // Starts from an empty page with no file behind it; Arquivo() stays empty until a template is
    // saved or opened.
    d.mostraModelo(TModeloRelatorio(), {});
    d.InsereTexto(QStringLiteral("Cliente: "));
    d.InsereVariavel(QStringLiteral("Peso Rotor"));   // into the selected text box
    // Still only item 0: the variable was added to the selected box instead of making a second
    // item, which is why four items are expected further down and not five.
    ASSERT_EQ(d.Cena->selecionados(), QList<int>({0}));
    // Properties of the text box through the panel.
    d.chkNegrito->setChecked(true);
    // The panel writes to whatever is selected, here the text box just inserted. The picture, line
    // and rectangle that follow each take over the selection.
    d.spnTamanho->setValue(14);
    d.spnEsquerda->setValue(30);
    // The path of the new picture becomes the dialog's answer that InsereFigura() picks up. Its 64
    // x 48 pixels return below as the item's size, one page pixel per picture pixel.
    resposta = figura(arq("foto.png"), 64, 48, Qt::blue);
    d.InsereFigura();
    d.InsereLinha();
    d.spnLargura->setValue(-120);  // a line keeps its direction
    d.InsereRetangulo();
    d.chkMoldura->setChecked(true); // a text-only property: no effect on a rectangle

    {
        // modelo() is read in a block of its own because the name m is used again after the save
        // for the final state.
        const TModeloRelatorio m = d.modelo();
        ASSERT_EQ(m.Itens.size(), 4);
        EXPECT_EQ(m.Itens[0].Texto, QStringLiteral("Cliente: [Peso Rotor]"));
        EXPECT_TRUE(m.Itens[0].Negrito);
        EXPECT_EQ(m.Itens[0].Tamanho, 14);
        EXPECT_EQ(m.Itens[0].Geometria.x(), 30);
        EXPECT_EQ(m.Itens[1].Tipo, TipoItemModelo::Figura);
        EXPECT_EQ(m.Itens[1].Geometria.size(), QSizeF(64, 48));
        EXPECT_EQ(m.Itens[2].Geometria.width(), -120);
        EXPECT_FALSE(m.Itens[3].Moldura);
        // Names are numbered per kind, not over the whole page, so each first item of its kind
        // ends in 1 whatever its position.
        EXPECT_EQ(QStringList({m.Itens[0].Nome, m.Itens[1].Nome, m.Itens[2].Nome, m.Itens[3].Nome}),
                  QStringList({QStringLiteral("Texto1"), QStringLiteral("Figura1"), QStringLiteral("Linha1"),
                               QStringLiteral("Retangulo1")}));
    }

    // Text still being typed in the panel goes into the saved template.
    d.Cena->clearSelection();
    // Selecting the text again loads it into the panel, so the edit on the next line belongs to
    // item 0 and not to the rectangle inserted last.
    d.Cena->seleciona({0});
    d.edtTexto->setPlainText(QStringLiteral("Cliente: [Peso Rotor] kg"));
    // The answer has no extension on purpose: the save must add ".RelBal", as the check of
    // Arquivo() shows.
    resposta = arq("modelo");
    d.SalvarComoClick();
    EXPECT_EQ(d.modelo().Itens[0].Texto, QStringLiteral("Cliente: [Peso Rotor] kg"));
    const TModeloRelatorio m = d.modelo();
    EXPECT_EQ(d.Arquivo(), arq("modelo.RelBal"));
    EXPECT_TRUE(d.Desfazer->isClean());
    TModeloRelatorio lido;
    // Read by the model itself, without a designer, so the comparison covers what is in the file
    // and not what a window remembers.
    ASSERT_TRUE(lido.carrega(arq("modelo.RelBal")));
    EXPECT_TRUE(lido == m);

    // A second designer shares nothing with the first but the file. It has no RespondeDialogo of
    // its own, and the plain SalvaModelo() below goes to the file it opened.
    TfrmReport outro;
    ASSERT_TRUE(outro.AbreModelo(arq("modelo.RelBal")));
    EXPECT_TRUE(outro.modelo() == m);
    EXPECT_TRUE(outro.Desfazer->isClean());
    // Saved again unchanged: the same bytes.
    QFile f(arq("modelo.RelBal"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes are taken before saving again. Equal bytes afterwards mean that opening changes
    // nothing and that the same document is written in the same order and form each time.
    const QByteArray antes = f.readAll();
    f.close();
    ASSERT_TRUE(outro.SalvaModelo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(Designer, EditsAreUndoneAndRedoneOneStepEach)
{
    d.mostraModelo(TModeloRelatorio(), {});
    d.InsereTexto(QStringLiteral("A"));
    d.InsereRetangulo();
    // The state after exactly two undo steps, the text and the rectangle. The undo loop near the
    // end stops at index 2 to return to it.
    const TModeloRelatorio dois = d.modelo();

    // Group, move one of the group by the mouse: both move.
    d.SelecionarTudo();
    d.Agrupar();
    d.Cena->clearSelection();
    d.Cena->seleciona({0});
    // Only item 0 was asked for; its group brings item 1 into the selection.
    EXPECT_EQ(d.Cena->selecionados(), QList<int>({0, 1}));
    for (int i : {0, 1})
        d.Cena->itemDe(i)->moveBy(5, 7);
    // The items were shifted directly, as a drag would leave them; Alterou() is called once after
    // both, so the pair's move is reported as one change.
    d.Cena->Alterou();
    EXPECT_EQ(d.modelo().Itens[1].Geometria.topLeft(), dois.Itens[1].Geometria.topLeft() + QPointF(5, 7));

    // Copy and paste: a copy beside the original under a name of its own.
    d.Cena->clearSelection();
    d.Cena->seleciona({0});
    // Without ungrouping, selecting item 0 would select the rectangle too, and the paste would
    // give four items instead of three.
    d.Desagrupar();
    d.Cena->clearSelection();
    d.Cena->seleciona({0});
    d.Copiar();
    d.Colar();
    ASSERT_EQ(d.modelo().Itens.size(), 3);
    // "Texto1" is taken by the original, so the copy gets the next free number. Names must stay
    // distinct because the checks below tell the two texts apart by them.
    EXPECT_EQ(d.modelo().Itens[2].Nome, QStringLiteral("Texto2"));
    EXPECT_EQ(d.modelo().Itens[2].Geometria.topLeft(), d.modelo().Itens[0].Geometria.topLeft() + QPointF(10, 10));

    // Order: the copy to the back.
    d.EnviarParaTras();
    // Index 0 is the back of the page. The order is now Texto2, Texto1, Retangulo1, and the later
    // checks by index depend on it.
    EXPECT_EQ(d.modelo().Itens[0].Nome, QStringLiteral("Texto2"));

    // Find and replace through the input boxes.
    msgs.answerInput(QStringLiteral("a"));
    msgs.answerInput(QStringLiteral("[Cliente]"));
    // Takes the two scripted inputs in order, first the text to find, then its replacement. The
    // lower-case "a" finds "A" in both boxes, so case is ignored.
    d.Substituir();
    EXPECT_EQ(d.modelo().Itens[0].Texto, QStringLiteral("[Cliente]"));
    EXPECT_EQ(d.modelo().Itens[1].Texto, QStringLiteral("[Cliente]"));
    msgs.answerInput(QStringLiteral("cliente"));
    d.Localizar();
    EXPECT_EQ(d.Cena->selecionados(), QList<int>({0}));
    // Continues after the last hit: the first search stopped at item 0, so this one selects item
    // 1, which is also the item deleted next.
    d.LocalizarProximo();
    EXPECT_EQ(d.Cena->selecionados(), QList<int>({1}));

    // Delete; then every step back to the two items, and forward again.
    d.Apagar();
    // Deleting Texto1 leaves Texto2 and the rectangle. This state must come back after all the
    // redo steps and survive the three cancelled questions.
    const TModeloRelatorio fim = d.modelo();
    EXPECT_EQ(fim.Itens.size(), 2);
    // Index 2 is the point where only the two insertions are done. Going further would undo those
    // as well and the comparison with dois would fail.
    while (d.Desfazer->canUndo() && d.Desfazer->index() > 2)
        d.Desfazer->undo();
    EXPECT_TRUE(d.modelo() == dois);
    while (d.Desfazer->canRedo())
        d.Desfazer->redo();
    EXPECT_TRUE(d.modelo() == fim);

    // Closing, opening another template or building a new one with changes asks; "Cancelar"
    // keeps the window and the page.
    d.show();
    // Each scripted answer serves one question, so an answer is queued just before every call that
    // should ask.
    msgs.answer(Resposta::Cancelar);
    EXPECT_FALSE(d.close());
    EXPECT_TRUE(d.isVisible());
    TModeloRelatorio outro;
    // One variable and no items is enough to make this template differ from fim, so a page
    // replaced by mistake would be noticed.
    outro.Variaveis << TVariavelModelo{QStringLiteral("Nota"), CategoriaDadosAdicionais, QString()};
    ASSERT_TRUE(outro.salva(arq("outro.RelBal")));
    msgs.answer(Resposta::Cancelar);
    EXPECT_FALSE(d.AbreModelo(arq("outro.RelBal")));
    msgs.answer(Resposta::Cancelar);
    QString erro;
    // A cancelled build counts as a failure with a reason: CreateFields() returns false and fills
    // erro, which the wizard can pass on.
    EXPECT_FALSE(d.CreateFields(TOpcoesRelatorio(), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(d.modelo() == fim);
    // One question each from close(), AbreModelo() and CreateFields(); a command asking twice or
    // not at all would change the count.
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question).size(), 3);
    // "Não" lets the other template in.
    msgs.answer(Resposta::Nao);
    EXPECT_TRUE(d.AbreModelo(arq("outro.RelBal")));
    EXPECT_TRUE(d.modelo() == outro);
    EXPECT_EQ(d.Arquivo(), arq("outro.RelBal"));
}

namespace {

// Sends one left-button event straight to the widget and returns once it has been handled. botoes
// holds the buttons down after the event, so a release passes Qt::NoButton.
void mouse(QWidget* w, QEvent::Type tipo, QPoint p, Qt::MouseButtons botoes)
{
    // Qt reports no causing button for a move; the held button shows only in botoes. A move naming
    // the left button would not look like a real drag.
    QMouseEvent e(tipo, p, w->mapToGlobal(p), tipo == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, botoes,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Drags between two scene points in four equal moves. From x 220 to 260 the moves land on 230,
// 240, 250 and 260, so the last one is exactly on the target before the release.
void arrasta(QGraphicsView* v, QPointF de, QPointF para)
{
    // A graphics view receives its mouse events through the viewport, and mapFromScene() gives
    // viewport coordinates, so both must refer to that widget.
    QWidget* vp = v->viewport();
    const QPoint a = v->mapFromScene(de), b = v->mapFromScene(para);
    mouse(vp, QEvent::MouseButtonPress, a, Qt::LeftButton);
    for (int k = 1; k <= 4; ++k)
        mouse(vp, QEvent::MouseMove, a + (b - a) * k / 4, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, b, Qt::NoButton);
}

} // namespace

TEST_F(Designer, TheMouseMovesAndResizesItemsOneUndoStepEach)
{
    d.mostraModelo(TModeloRelatorio(), {});
    d.InsereRetangulo();   // 20, 20, 200 x 100, selected
    d.show();
    // Without zoom one page pixel is one screen pixel. At a smaller scale a screen pixel would
    // span several page pixels and the tolerance of one below would be too tight.
    d.Vista->setTransform(QTransform());
    QApplication::processEvents();
    // The view's pixels fall on whole page pixels give or take one.
    const auto perto = [](const QRectF& a, const QRectF& b) {
        return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 && std::abs(a.width() - b.width()) <= 1
               && std::abs(a.height() - b.height()) <= 1;
    };
    // The handle at the bottom-right corner resizes.
    arrasta(d.Vista, QPointF(220, 120), QPointF(260, 150));
    const QRectF maior = d.modelo().Itens[0].Geometria;
    // The corner starts at 20 + 200, 20 + 100 = 220, 120 and is pulled by 40, 30, so 200 x 100
    // becomes 240 x 130 while the top-left corner stays.
    EXPECT_TRUE(perto(maior, QRectF(20, 20, 240, 130))) << maior.width() << " x " << maior.height();
    // The body moves, on whole pixels.
    arrasta(d.Vista, QPointF(60, 60), QPointF(90, 70));
    const QRectF movido = d.modelo().Itens[0].Geometria;
    // The drag starts inside the body, away from the handles, and goes 30 right and 10 down: 20,
    // 20 becomes 50, 30.
    EXPECT_TRUE(perto(movido, QRectF(50, 30, 240, 130))) << movido.x() << ", " << movido.y();
    EXPECT_EQ(movido.size(), maior.size());
    EXPECT_EQ(movido.x(), std::round(movido.x()));
    // The panel must follow a change made by the mouse, not only one typed into it.
    EXPECT_EQ(d.spnEsquerda->value(), movido.x());
    // A single undo takes back the whole drag although it arrived as four moves; the comparison is
    // exact here, since the earlier geometry is restored and not computed again.
    d.Desfazer->undo();
    EXPECT_EQ(d.modelo().Itens[0].Geometria, maior);
    d.Desfazer->undo();
    EXPECT_EQ(d.modelo().Itens[0].Geometria, QRectF(20, 20, 200, 100));
}

// "Texto" on a page scrolled to its end: the new text lands in view, selected, its properties
// ready to edit.
TEST_F(Designer, ANewTextLandsInViewSelectedWithItsPropertiesEnabled)
{
    d.mostraModelo(TModeloRelatorio(), {});
    d.show();
    QApplication::processEvents();
    // Nothing is selected on a fresh page, so the panel has nothing to act on.
    EXPECT_FALSE(d.Propriedades->isEnabled());
    for (int i = 0; i < 2; ++i) {
        // First pass at the bottom of the page, second at the top, so a fixed insertion point
        // would be out of view in at least one of them if the page is taller than the view.
        d.Vista->verticalScrollBar()->setValue(i == 0 ? d.Vista->verticalScrollBar()->maximum() : 0);
        // The real tool button is clicked, not InsereTexto() called, so the path from the toolbar
        // action to the new item is covered too.
        auto* botao = qobject_cast<QToolButton*>(d.Ferramentas->widgetForAction(d.actTexto));
        ASSERT_TRUE(botao);
        botao->click();
        QApplication::processEvents();
        const QList<TItemModelo> itens = d.modelo().Itens;
        ASSERT_EQ(itens.size(), i + 1);
        // The viewport's corners map to a polygon in the scene; its bounding rectangle is the part
        // of the page now visible.
        const QRectF visto = d.Vista->mapToScene(d.Vista->viewport()->rect()).boundingRect();
        EXPECT_TRUE(visto.contains(itens.last().Geometria))
            << itens.last().Geometria.y() << " not within " << visto.top() << " .. " << visto.bottom();
        // Being in view is not enough, since the view may also show margins: the text must lie
        // within the printable area as well.
        EXPECT_TRUE(d.Cena->areaImpressao().contains(itens.last().Geometria));
        EXPECT_EQ(d.Cena->selecionados(), QList<int>({i}));
        EXPECT_TRUE(d.Propriedades->isEnabled());
        EXPECT_TRUE(d.edtTexto->isEnabled());
        EXPECT_EQ(d.spnTopo->value(), itens.last().Geometria.y());
    }
}

// "Não" to saving on closing: the changes are gone, the next opening shows the template as it was
// saved, and nothing asks about them again.
TEST_F(Designer, NoToSavingOnClosingDiscardsTheChanges)
{
    TModeloRelatorio m;
    TItemModelo t;
    t.Texto = QStringLiteral("Título");
    t.Geometria = QRectF(0, 0, 300, 30);
    m.Itens = {t};
    ASSERT_TRUE(m.salva(arq("m.RelBal")));
    ASSERT_TRUE(d.AbreModelo(arq("m.RelBal")));
    // Taken from the designer after opening, because this is the page that closing with "Não" must
    // restore.
    const TModeloRelatorio salvo = d.modelo();
    d.show();
    d.InsereTexto(QStringLiteral("descartado"));
    d.Desfazer->undo();
    // The undone text and the new rectangle leave the history in a state that must be dropped as a
    // whole. Merely undoing the rectangle would leave a redo step, which the check on actRefazer
    // would catch.
    d.InsereRetangulo();
    EXPECT_TRUE(d.windowTitle().endsWith(QStringLiteral(" *")));
    msgs.answer(Resposta::Nao);
    d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question), QStringList{QStringLiteral("Salvar as alterações do modelo?")});
    EXPECT_TRUE(d.modelo() == salvo);
    EXPECT_TRUE(d.Desfazer->isClean());
    EXPECT_FALSE(d.actRefazer->isEnabled());
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Relatório - m.RelBal"));
    d.show();
    // No answer is queued for this second close: the page is clean, so no question may appear and
    // the count stays at one.
    d.close();
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question).size(), 1);
    EXPECT_EQ(d.Arquivo(), arq("m.RelBal"));
}

TEST_F(Designer, ATemplateThatCannotBeReadIsReportedAndNeverSavedOver)
{
    QFile f(arq("ruim.RelBal"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{ not json");
    f.close();
    d.mostraModelo(TModeloRelatorio(), {});
    // An unsaved line makes the designer ask first, so the test covers a "Não" followed by a file
    // that cannot be read.
    d.InsereLinha();
    const TModeloRelatorio antes = d.modelo();
    msgs.answer(Resposta::Nao);  // the line need not be saved
    EXPECT_FALSE(d.AbreModelo(arq("ruim.RelBal")));
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    // "Não" gave up the changes only for a template that then failed to load, so the old page must
    // still be there.
    EXPECT_TRUE(d.modelo() == antes);
    // The unreadable file's name was not taken over, so a later plain save has no reason to go to
    // it.
    EXPECT_TRUE(d.Arquivo().isEmpty());
}

TEST_F(Designer, TheLogoLandsAtItsPlaceFromThePrintableAreasCornerInThePdf)
{
    TOpcoesRelatorio o;
    o.Logotipo = figura(arq("logo.png"), 40, 30, Qt::red);
    o.Campo[0] = QStringLiteral("Cliente");
    // Adds a variable but no item to the page, so the logo is still the only item counted below.
    o.MostrarRPMTrabalho = true;
    ASSERT_TRUE(d.CreateFields(o));
    EXPECT_FALSE(d.Desfazer->isClean());  // a new template is not saved yet
    ASSERT_TRUE(d.SalvaModelo(arq("logo.RelBal")));
    // The PDF is made from the template read back from disk, so the picture must have survived
    // saving and loading too.
    TModeloRelatorio m;
    ASSERT_TRUE(m.carrega(arq("logo.RelBal")));
    ASSERT_EQ(m.Itens.size(), 1);
    EXPECT_EQ(m.Itens[0].Nome, QStringLiteral("Logotipo"));

    ASSERT_TRUE(ExportaPdf(m, m.Variaveis, arq("logo.pdf")));
    // At 96 dots per inch one image pixel matches one page pixel, so item coordinates can be
    // compared after adding only the margin.
    const QImage pagina = paginaDoPdf(arq("logo.pdf"), 96);
    ASSERT_FALSE(pagina.isNull()) << "pdftoppm (poppler-utils) is needed";
    // Starts as a null rectangle; uniting it with each red pixel grows it to the bounding box of
    // the logo.
    QRect vermelho;
    for (int y = 0; y < pagina.height(); ++y)
        for (int x = 0; x < pagina.width(); ++x) {
            const QColor c = pagina.pixelColor(x, y);
            // Limits instead of pure red, so pixels slightly changed by rendering still count.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                vermelho |= QRect(x, y, 1, 1);
        }
    // The printable area starts at the 10 mm margins: 37.8 px at 96 dpi.
    const double margem = 10 / 25.4 * 96;
    // 10 mm is about 37.8 px, so the left edge is expected near 47.8 and the top near 287.8. One
    // pixel of tolerance absorbs the rounding to whole pixels.
    EXPECT_NEAR(vermelho.left(), margem + 10, 1.0);
    EXPECT_NEAR(vermelho.top(), margem + 250, 1.0);
    EXPECT_NEAR(vermelho.width(), 40, 1.0);
    EXPECT_NEAR(vermelho.height(), 30, 1.0);
}

// ---- The wizard --------------------------------------------------------------------------------

namespace {

// A wizard joined to a real designer: "Finalizar" goes through CriaModelo to CreateFields(), so
// the tests see the template that was really built. The designer is declared before the wizard and
// so outlives it.
class Wizard : public testing::Test {
protected:
    Wizard()
    {
        w.setPastas(dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("base")));
        w.CriaModelo = [this](const TOpcoesRelatorio& o, QString* erro) { return d.CreateFields(o, erro); };
    }
    QString arq(const char* nome) const { return dir.filePath(QString::fromUtf8(nome)); }
    QStringList variaveis(const QString& categoria) const { return d.modelo().NomesDaCategoria(categoria); }

    QTemporaryDir dir;
    ScriptedMessages msgs;
    TfrmReport d;
    TfrmReportWizard w;
};

} // namespace

TEST_F(Wizard, AnswersBuildTheTemplateAndComeBackNextTime)
{
    w.LoadReport();
    // With no answers file yet, the defaults show: eight fields and two planes. The bearing choice
    // is off because it applies only to one plane.
    EXPECT_EQ(w.spedtCampos->value(), 8);
    EXPECT_EQ(w.gridCampos->rowCount(), 8);
    EXPECT_TRUE(w.rdDoisPlanos->isChecked());
    EXPECT_FALSE(w.rdgrpMancal->isEnabled());
    w.show();
    w.spedtCampos->setValue(2);
    w.gridCampos->item(0, 0)->setText(QStringLiteral("A"));
    w.gridCampos->item(1, 0)->setText(QStringLiteral("B"));
    w.rdUmPlano->setChecked(true);
    EXPECT_TRUE(w.rdgrpMancal->isEnabled());
    w.rdMancal2->setChecked(true);
    w.chckISOG->setChecked(true);
    // A path to a missing file is left out without a message, unlike an existing file that is no
    // picture, which makes the build fail in a later test.
    w.edtLogotipo->setText(arq("no such logo.png"));
    for (int i = 0; i < 5; ++i)
        w.btnProximo->click();
    ASSERT_TRUE(w.btnFinalizar->isEnabled());
    w.btnFinalizar->click();

    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(variaveis(CategoriaDadosAdicionais), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
    // One plane with bearing 2 gives only the names ending in 2, and only for the one box that was
    // ticked.
    EXPECT_EQ(variaveis(CategoriaBalanceamento),
              QStringList({QStringLiteral("ISOG Inicial 2"), QStringLiteral("Ideal ISOG 2"), QStringLiteral("Atual ISOG 2")}));
    EXPECT_TRUE(d.modelo().Itens.isEmpty());  // no logo file: no "Logotipo"
    // The variable list shows them by category; a double click puts "[Name]" on the page.
    ASSERT_EQ(d.ListaVariaveis->topLevelItemCount(), 2);
    QTreeWidgetItem* ideal = d.ListaVariaveis->topLevelItem(1)->child(1);
    ASSERT_EQ(ideal->text(0), QStringLiteral("Ideal ISOG 2"));
    emit d.ListaVariaveis->itemDoubleClicked(ideal, 0);
    ASSERT_EQ(d.modelo().Itens.size(), 1);
    EXPECT_EQ(d.modelo().Itens[0].Texto, QStringLiteral("[Ideal ISOG 2]"));

    IniFile ini(w.ArquivoIni());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Relatório"), QStringLiteral("QualMancal")), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Relatório"), QStringLiteral("NumeroCampos")), QStringLiteral("2"));

    // A second wizard on the same folders shows that the answers come from the file and not from
    // the first window's memory.
    TfrmReportWizard outro;
    outro.setPastas(dir.filePath(QStringLiteral("config")), dir.filePath(QStringLiteral("base")));
    outro.LoadReport();
    EXPECT_TRUE(outro.rdMancal2->isChecked());
    EXPECT_TRUE(outro.rdUmPlano->isChecked());
    EXPECT_TRUE(outro.chckISOG->isChecked());
    EXPECT_EQ(outro.gridCampos->rowCount(), 2);
    EXPECT_EQ(outro.gridCampos->item(1, 0)->text(), QStringLiteral("B"));
    // The public values must agree with the buttons after loading, not only after a click.
    EXPECT_EQ(outro.QualMancal, 2);
    EXPECT_FALSE(outro.DoisPlanos);
}

// A new template from the wizard, a text put on it, the designer closed with "Não": the template
// is gone, and the next "Finalizar" builds a new one without a question.
TEST_F(Wizard, ATemplateDiscardedOnClosingIsNotAskedAboutAgain)
{
    w.LoadReport();
    w.spedtCampos->setValue(1);
    w.gridCampos->item(0, 0)->setText(QStringLiteral("Cliente"));
    w.show();
    w.JvWizardFinishButtonClick();
    d.show();
    d.InsereTexto(QStringLiteral("descartado"));
    msgs.answer(Resposta::Nao);
    d.close();
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question).size(), 1);
    // The template was never saved, so there is no earlier state to return to: the page and its
    // variables are both empty.
    EXPECT_TRUE(d.modelo().Itens.isEmpty());
    EXPECT_TRUE(d.modelo().Variaveis.isEmpty());

    w.LoadReport();
    w.show();
    w.JvWizardFinishButtonClick();
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question).size(), 1);
    EXPECT_TRUE(msgs.texts(ScriptedMessages::Kind::Warning).isEmpty());
    EXPECT_TRUE(d.modelo().Itens.isEmpty());
    // The name was not typed again: LoadReport() brought it back from the answers kept at the
    // first "Finalizar".
    EXPECT_EQ(variaveis(CategoriaDadosAdicionais), QStringList{QStringLiteral("Cliente")});
}

TEST_F(Wizard, ARefusedNameKeepsTheWizardOpenAndABrokenPictureIsToldBeforeClosing)
{
    w.LoadReport();
    w.show();
    // '=' separates key from value in an INI file, so this name could not be a key.
    w.gridCampos->item(0, 0)->setText(QStringLiteral("a=b"));
    w.JvWizardFinishButtonClick();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Paginas->currentIndex(), int(TfrmReportWizard::PgCampos));
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("\"a=b\""))) << msgs.last().toStdString();
    // The names are checked before anything is written, so a refusal leaves no answers file
    // behind.
    EXPECT_FALSE(QFile::exists(w.ArquivoIni()));

    // A logo file that is no picture: the template cannot be built; the wizard says so and closes.
    w.gridCampos->item(0, 0)->setText(QStringLiteral("Pressão"));
    QFile f(arq("logo.png"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("text");
    f.close();
    w.edtLogotipo->setText(arq("logo.png"));
    const TModeloRelatorio antes = d.modelo();
    w.JvWizardFinishButtonClick();
    EXPECT_FALSE(w.isVisible());
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 2);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("O modelo de relatório não pôde ser criado."))) << msgs.last().toStdString();
    EXPECT_TRUE(d.modelo() == antes);
    // The answers were kept all the same.
    EXPECT_EQ(IniFile(w.ArquivoIni()).ReadString(QStringLiteral("Relatório"), QStringLiteral("Campo1")), QStringLiteral("Pressão"));
}

TEST(ModelosRelatorio, CreatedUnderEnglishEveryTextHasItsEntriesAndNamesStayPortuguese)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(QStringLiteral("en"));
    {
        TfrmReport d;
        TfrmReportWizard w;
        EXPECT_EQ(w.btnProximo->text(), QStringLiteral("&Next >"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Report"));
        TOpcoesRelatorio o;
        o.PesoRotor = true;
        o.Campo[0] = QStringLiteral("Cliente Final");
        ASSERT_TRUE(d.CreateFields(o));
        EXPECT_EQ(d.modelo().NomesDaCategoria(CategoriaBalanceamento), QStringList({QStringLiteral("Peso Rotor")}));
        EXPECT_EQ(d.modelo().NomesDaCategoria(CategoriaDadosAdicionais), QStringList({QStringLiteral("Cliente Final")}));

        // findChildren() returns the descendants only, so the two windows are put in by hand to
        // have their own titles checked.
        QList<QObject*> objetos{&d, &w};
        for (QObject* o2 : d.findChildren<QObject*>() + w.findChildren<QObject*>())
            objetos << o2;
        const QStringList fontes = fontesDeTexto(objetos);
        // Guards the loop below: with an empty or short list, no missing translation would be
        // found and the test would pass for nothing.
        EXPECT_GT(fontes.size(), 40);
        for (const char* lingua : {"en", "es"})
            EXPECT_EQ(semTraducao(fontes, QString::fromLatin1(lingua)).join(QLatin1Char('|')).toStdString(), "") << lingua;
    }
    // The language is shared by the whole program, so it is put back for the tests that follow,
    // after the block has destroyed the English windows.
    setLanguage(QStringLiteral("pt"));
}

// Both made in Portuguese and switched to Spanish: their texts follow; the designer's document, its
// file in the caption with the mark of changes, the chosen alignment, and the wizard's page and
// answers stay.
TEST(ModelosRelatorio, ALanguageSwitchTranslatesBothWindowsAndKeepsTheirWork)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    QTemporaryDir dir;
    ScriptedMessages msgs;
    TfrmReport d;
    TfrmReportWizard w;
    w.setPastas(dir.path(), dir.path());
    w.LoadReport();
    // One click per page, as many as the index of the fields page, so the wizard is away from its
    // first page when the language changes.
    for (int i = 0; i < TfrmReportWizard::PgCampos; ++i)
        w.btnProximo->click();
    w.gridCampos->item(0, 0)->setText(QStringLiteral("Cliente"));
    d.mostraModelo(TModeloRelatorio(), {});
    d.InsereTexto(QStringLiteral("x"));
    d.cmbAlinhamento->setCurrentIndex(1);
    ASSERT_TRUE(d.SalvaModelo(dir.filePath(QStringLiteral("m.RelBal"))));
    // A change after saving, so the caption must carry both the file name and the mark through the
    // translation.
    d.InsereLinha();

    setLanguage(QStringLiteral("es"));
    d.Traduz();
    w.Traduz();
    // Can be put back at once: both windows already hold their Spanish texts, and the checks read
    // those.
    setLanguage(QStringLiteral("pt"));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Informe - m.RelBal *"));
    EXPECT_EQ(d.PageControl1->tabText(1), QStringLiteral("Vista previa"));
    EXPECT_EQ(d.actNovo->text(), QStringLiteral("Nuevo Informe"));
    EXPECT_EQ(d.modelo().Itens.size(), 2);
    // Selecting the text reloads its alignment into the refilled list, so index 1 must still mean
    // the centre.
    d.Cena->seleciona({0});
    EXPECT_EQ(d.cmbAlinhamento->currentIndex(), 1);
    EXPECT_EQ(d.cmbAlinhamento->currentText(), QStringLiteral("Centro"));
    EXPECT_EQ(d.cmbAlinhamento->itemText(2), QStringLiteral("Derecha"));
    EXPECT_EQ(w.Paginas->currentIndex(), int(TfrmReportWizard::PgCampos));
    EXPECT_EQ(w.TituloPagina->text(), QStringLiteral("Campos adicionales"));
    EXPECT_EQ(w.btnVoltar->text(), QStringLiteral("< &Atrás"));
    EXPECT_EQ(w.gridCampos->item(0, 0)->text(), QStringLiteral("Cliente"));
    EXPECT_TRUE(msgs.texts().isEmpty());
}

// Pictures of the wizard's values page and of the designer with a template, for a person to look
// at (KORU_SCREENSHOT is the stem of the PNG files).
TEST(ModelosRelatorio, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    QTemporaryDir dir;
    TfrmReportWizard w;
    w.setPastas(dir.path(), dir.path());
    w.LoadReport();
    w.show();
    for (int i = 0; i < 4; ++i)
        w.btnProximo->click();
    w.chckgramas->setChecked(true);
    QApplication::processEvents();
    w.grab().save(destino + QStringLiteral("-wizard.png"));
    w.btnVoltar->click();
    w.gridCampos->item(0, 0)->setText(QStringLiteral("Cliente"));
    QApplication::processEvents();
    w.grab().save(destino + QStringLiteral("-wizard-campos.png"));

    TfrmReport d;
    TOpcoesRelatorio o;
    o.Logotipo = figura(dir.filePath(QStringLiteral("logo.png")), 160, 60, QColor(30, 90, 160));
    o.Campo[0] = QStringLiteral("Cliente");
    o.MostrarGramas = o.PesoRotor = o.MostrarRPMTrabalho = true;
    ASSERT_TRUE(d.CreateFields(o));
    d.InsereTexto(QStringLiteral("Relatório de Balanceamento"));
    d.spnTamanho->setValue(16);
    d.chkNegrito->setChecked(true);
    d.spnLargura->setValue(400);
    d.spnAltura->setValue(30);
    // With the title still selected, the variable would be added to its text; clearing the
    // selection gives it a box of its own.
    d.Cena->clearSelection();
    d.InsereVariavel(QStringLiteral("Peso Rotor"));
    d.spnTopo->setValue(60);
    d.InsereRetangulo();
    d.spnTopo->setValue(120);
    d.InsereLinha();
    d.spnTopo->setValue(100);
    d.spnLargura->setValue(600);
    d.show();
    QApplication::processEvents();
    d.grab().save(destino + QStringLiteral("-designer.png"));
    d.PreviewClick();
    QApplication::processEvents();
    d.grab().save(destino + QStringLiteral("-designer-preview.png"));
}
