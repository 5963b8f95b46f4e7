// The balance report window on real folders, templates and result files; PDFs read back with
// poppler. The main window is a fake host recording what the window hands it.
#include "balancing/ui/FrmRelatorioBal.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "support/Aguarda.h"
#include "support/ArquivosTeste.h"
#include "support/Catalogo.h"
#include "support/Pdf.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Stands in for the main window. The getters return whatever folder string was set last, so a
// folder handed over by the window is the one it reads back on its next question.
struct HostFalso final : IHostRelatorio {
    QString modelos, resultados;
    // Each hand-over is logged in order, which lets a test tell a second hand-over of the same
    // folder from none at all; the plain resultados string could not show that.
    QStringList resultadosAlterados, editados;
    QString PastaModelos() const override { return modelos; }
    void AlteraPastaModelos(const QString& p) override { modelos = p; }
    QString PastaResultados() const override { return resultados; }
    void AlteraPastaResultados(const QString& p) override
    {
        resultados = p;
        resultadosAlterados << p;
    }
    void EditaModelo(const QString& arquivo) override { editados << arquivo; }
};

// First-column texts of the top-level rows in display order. Comparing the result with a
// QStringList therefore checks order and count too, and an empty tree gives an empty list.
QStringList itens(const QTreeWidget* l)
{
    QStringList r;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        r << l->topLevelItem(i)->text(0);
    return r;
}

// Each test gets its own temporary folder, writes its files there and then calls cria to build the
// window. The window is declared after dir, fs and msgs, so it is destroyed before the folder is
// removed and before the message recorder goes away.
class JanelaRelatorio : public testing::Test {
protected:
    QTemporaryDir dir;
    // The decimal comma that the PDF expectations rely on: 1500.5 in a result file has to print as
    // 1500,50.
    FormatSettingsScope fs{QLatin1Char(',')};
    ScriptedMessages msgs;
    // Not owned: the window holds the host, so this pointer is good only as long as w is.
    HostFalso* host = nullptr;
    std::unique_ptr<TFrmRelatorioBal> w;
    // An empty string means the user cancelled. The value stays set between dialogs, so a test has
    // to change it before the next one asks.
    QString resposta;                    // the dialogs' answer
    QStringList dialogos, abertos;

    // Builds a path below the temporary folder from a UTF-8 literal; nothing is created on disk.
    QString caminho(const char* n) const { return dir.filePath(QString::fromUtf8(n)); }

    // Files written before this call have to be found by the window's first listing; files written
    // afterwards appear only through folder watching.
    void cria(const QString& modelos, const QString& resultados)
    {
        auto h = std::make_unique<HostFalso>();
        h->modelos = modelos;
        h->resultados = resultados;
        // The raw pointer is taken before the move, because h is empty afterwards.
        host = h.get();
        w = std::make_unique<TFrmRelatorioBal>(std::move(h));
        // Answers every file dialog with resposta and logs its kind and extension, such as "salvar
        // pdf", so a test can check which dialogs were asked and in what order.
        w->RespondeDialogo = [this](bool salvar, const QString&, const QString& ext) {
            dialogos << (salvar ? QStringLiteral("salvar ") : QStringLiteral("abrir ")) + ext;
            return resposta;
        };
        // Records the path instead of starting a viewer. Returning true reports success, so
        // exports that work show no warning.
        w->AbreArquivo = [this](const QString& a) {
            abertos << a;
            return true;
        };
    }
    // Only the folders are made here. The window is left to each test, since some need files,
    // missing folders or another language in place before it is built.
    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("modelos"));
        QDir(dir.path()).mkpath(QStringLiteral("dados"));
    }

    // A template with these additional fields and one text box.
    void modelo(const char* nome, const QStringList& adicionais, const QString& texto)
    {
        TModeloRelatorio m;
        for (const QString& a : adicionais)
            m.Variaveis.append({a, CategoriaDadosAdicionais, QStringLiteral(" ")});
        // A balancing variable is always declared next to the additional ones. It must not get an
        // edit, so a template with one additional field is expected to show exactly one.
        m.Variaveis.append({QStringLiteral("RPM Trabalho"), CategoriaBalanceamento, QStringLiteral(" ")});
        TItemModelo t;
        t.Texto = texto;
        t.Geometria = QRectF(0, 0, 700, 60);
        m.Itens = {t};
        // A failed ASSERT leaves only this helper, not the calling test, which carries on and
        // fails later on the missing template.
        ASSERT_TRUE(m.salva(caminho("modelos/") + QString::fromUtf8(nome)));
    }
    // Exports through the button's handler and returns the text of the written file. It leaves
    // resposta pointing at that PDF, so set it again before any other dialog.
    QString pdf(const char* nome)
    {
        resposta = caminho(nome);
        w->tlbtnGeraRelatorioClick();
        return textoDoPdf(resposta);
    }
};

} // namespace

TEST_F(JanelaRelatorio, AdditionalFieldsAreTypedSavedReopenedAndShownAfterRebuilding)
{
    // The angle brackets are literal text around the placeholders: an empty value then shows as <>
    // and can be told from a missing one.
    modelo("Bomba.RelBal", {QStringLiteral("Cliente Final"), QStringLiteral("Nota")},
           QStringLiteral("Cliente: <[Cliente Final]> Nota: <[Nota]> RPM: [RPM Trabalho]"));
    // Nota has a stored value and Cliente Final has none, which covers both the filled and the
    // empty edit. The decimal point and decimal comma are mixed so that saving can be checked to
    // leave both as written.
    const QByteArray resultado = "[Dados]\r\nRPMTrabalho=1500.5\r\nPesoRotor=12\r\n[Dados Adicionais]\r\nNota=antiga\r\n"
                                 "[Gramas]\r\nFinal1=29,11\r\n";
    ASSERT_TRUE(escreveArquivo(caminho("dados/job.BalDados"), resultado));
    cria(caminho("modelos"), caminho("dados"));
    EXPECT_EQ(itens(w->lstvwRelatorio), QStringList{QStringLiteral("Bomba.RelBal")});
    EXPECT_EQ(itens(w->lstvwDados), QStringList{QStringLiteral("job.BalDados")});

    // A template chosen before any result: no report, the data buttons disabled.
    w->lstvwRelatorio->setCurrentItem(w->lstvwRelatorio->topLevelItem(0));
    EXPECT_FALSE(w->TemRelatorio());
    EXPECT_FALSE(w->btnSalvarDados->isEnabled());
    EXPECT_FALSE(w->btnAbrirDados->isEnabled());
    EXPECT_FALSE(w->tlbtnGeraRelatorio->isEnabled());

    // Selecting the row is enough to build the report, since the template was already chosen
    // above.
    w->lstvwDados->setCurrentItem(w->lstvwDados->topLevelItem(0));
    ASSERT_TRUE(w->TemRelatorio());
    EXPECT_TRUE(w->btnSalvarDados->isEnabled() && w->btnAbrirDados->isEnabled());
    EXPECT_EQ(w->grpPreview->title(), QStringLiteral("Bomba"));
    // Two and not three: RPM Trabalho belongs to the balancing category and is not typed by the
    // user.
    ASSERT_EQ(w->EditsDadosAdicionais().size(), 2);
    QLineEdit* cliente = w->EditsDadosAdicionais()[0];
    QLineEdit* nota = w->EditsDadosAdicionais()[1];
    // The object name carries the field's name unchanged, space included, and so identifies the
    // edit.
    EXPECT_EQ(cliente->objectName(), QStringLiteral("Cliente Final"));
    EXPECT_EQ(nota->text(), QStringLiteral("antiga"));
    EXPECT_TRUE(msgs.texts().isEmpty()) << msgs.texts().join(QLatin1Char('\n')).toStdString();

    // Typed values print only after "Remontar Relatório", as typed.
    cliente->setText(QStringLiteral("Bomba d'água"));
    // Cliente Final was typed but still prints as <>, because the report holds the values it was
    // last built with.
    EXPECT_TRUE(pdf("antes.pdf").contains(QStringLiteral("Cliente: <> Nota: <antiga> RPM: 1500,50")));
    EXPECT_EQ(abertos, QStringList{caminho("antes.pdf")});
    w->TlbtnReDoClick();
    EXPECT_TRUE(pdf("depois.pdf").contains(QStringLiteral("Cliente: <Bomba d'água> Nota: <antiga>")))
        << textoDoPdf(caminho("depois.pdf")).toStdString();

    // Saved into [Dados Adicionais]; every other line stays.
    resposta = caminho("dados/job.BalDados");
    w->btnSalvarDadosClick();
    // The new key goes at the end of its own section, before [Gramas], and Nota keeps its place.
    // The á is written as the single byte E1, not as UTF-8; the escape ends at the g, which is no
    // hex digit.
    EXPECT_EQ(leArquivo(resposta), QByteArray("[Dados]\r\nRPMTrabalho=1500.5\r\nPesoRotor=12\r\n[Dados Adicionais]\r\n"
                                              "Nota=antiga\r\nCliente Final=Bomba d'\xe1gua\r\n[Gramas]\r\nFinal1=29,11\r\n"));
    // Opened from another result: absent keys empty the edits.
    ASSERT_TRUE(escreveArquivo(caminho("outro.BalDados"), "[Dados Adicionais]\r\nnota=da outra\r\n"));
    resposta = caminho("outro.BalDados");
    w->btnAbrirDadosClick();
    EXPECT_EQ(cliente->text(), QString());
    EXPECT_EQ(nota->text(), QStringLiteral("da outra"));
    // Choosing the result again fills them back from it.
    w->EscolheDados(caminho("dados/job.BalDados"));
    // The edits are fetched again here and not read through the earlier pointers, as choosing a
    // result may replace them.
    EXPECT_EQ(w->EditsDadosAdicionais()[0]->text(), QStringLiteral("Bomba d'água"));
    // Four dialogs for two exports, one save and one open. Rebuilding and choosing a result by
    // path ask for nothing.
    EXPECT_EQ(dialogos, (QStringList{"salvar pdf", "salvar pdf", "salvar BalDados", "abrir BalDados"}));

    // "Editar Relatório" hands the chosen template to the designer.
    w->tlbtnEditarRelatorio->click();
    EXPECT_EQ(host->editados, QStringList{caminho("modelos/Bomba.RelBal")});
}

TEST_F(JanelaRelatorio, CancelledOrFailedExportsWriteNothingAndOpenNothing)
{
    modelo("M.RelBal", {}, QStringLiteral("[RPM Trabalho]"));
    ASSERT_TRUE(escreveArquivo(caminho("dados/a.BalDados"), "[Dados]\r\nRPMTrabalho=3\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    w->EscolheModelo(caminho("modelos/M.RelBal"));
    w->EscolheDados(caminho("dados/a.BalDados"));
    ASSERT_TRUE(w->TemRelatorio());
    // From here both dialogs are cancelled. The size check below proves that they were asked, so
    // the unchanged files are not the result of a button that did nothing.
    resposta.clear();
    w->tlbtnGeraRelatorioClick();
    w->btnSalvarDadosClick();
    EXPECT_EQ(dialogos.size(), 2);
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.pdf")}).isEmpty());
    EXPECT_EQ(leArquivo(caminho("dados/a.BalDados")), QByteArray("[Dados]\r\nRPMTrabalho=3\r\n"));
    // The parent folder does not exist, so the PDF cannot be created even though a name was given.
    resposta = caminho("nao/existe/r.pdf");
    w->tlbtnGeraRelatorioClick();
    EXPECT_FALSE(QFile::exists(resposta));
    EXPECT_TRUE(abertos.isEmpty());
    // The single message belongs to the failed export; the two cancelled dialogs must stay silent.
    EXPECT_EQ(msgs.texts().size(), 1);
}

// The PDF is written; when no application takes it (the desktop's opener missing, or refusing)
// the box names the file.
TEST_F(JanelaRelatorio, AWrittenPdfThatCannotBeOpenedIsNamedInTheBox)
{
    modelo("M.RelBal", {}, QStringLiteral("[RPM Trabalho]"));
    ASSERT_TRUE(escreveArquivo(caminho("dados/a.BalDados"), "[Dados]\r\nRPMTrabalho=3\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    w->EscolheModelo(caminho("modelos/M.RelBal"));
    w->EscolheDados(caminho("dados/a.BalDados"));
    // Checked first because click() on a disabled button does nothing, and the test would then
    // fail further on for an unclear reason.
    ASSERT_TRUE(w->tlbtnGeraRelatorio->isEnabled());

    // The desktop's own opener, with no program to run.
    w->AbreArquivo = abridorDesktop();
    // PATH belongs to the whole process, so it is kept here to be put back for the tests that
    // follow.
    const QByteArray path = qgetenv("PATH");
    // The folder "vazia" is never created, so no program can be found by name through PATH.
    qputenv("PATH", caminho("vazia").toUtf8());
    resposta = caminho("r.pdf");
    w->tlbtnGeraRelatorio->click();
    // Restored before the checks, since a failing ASSERT returns at once and would leave the
    // changed PATH behind.
    qputenv("PATH", path);
    EXPECT_TRUE(textoDoPdf(resposta).contains(QStringLiteral("3,00")));
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_EQ(msgs.last(), QStringLiteral("Não foi possível abrir o arquivo ") + resposta);

    // The other way to fail: an opener that runs and refuses. Messages are not cleared in between,
    // so the warning count goes from 1 to 2.
    w->AbreArquivo = [](const QString&) { return false; };
    resposta = caminho("s.pdf");
    w->tlbtnGeraRelatorio->click();
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 2);
    EXPECT_EQ(msgs.last(), QStringLiteral("Não foi possível abrir o arquivo ") + resposta);
}

TEST_F(JanelaRelatorio, BadFieldNamesAndUnknownPlaceholdersAreNamedOnce)
{
    // "nota" repeats "Nota" when case is ignored, and "a=b" contains the sign that parts key from
    // value in the result file. Only the first field is left to get an edit.
    modelo("Dup.RelBal", {QStringLiteral("Nota"), QStringLiteral("nota"), QStringLiteral("a=b")},
           QStringLiteral("[Nota] [Falta] [Falta] [Outra]"));
    ASSERT_TRUE(escreveArquivo(caminho("dados/a.BalDados"), "[Dados]\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    w->EscolheModelo(caminho("modelos/Dup.RelBal"));
    w->EscolheDados(caminho("dados/a.BalDados"));
    ASSERT_TRUE(w->TemRelatorio());
    ASSERT_EQ(w->EditsDadosAdicionais().size(), 1);
    // Bad field names and unknown placeholders share one message box.
    ASSERT_EQ(msgs.texts().size(), 1);
    const QString m = msgs.last();
    EXPECT_TRUE(m.contains(QStringLiteral("\"nota\"")) && m.contains(QStringLiteral("\"a=b\""))) << m.toStdString();
    // [Falta] stands twice in the template but is listed once, in order of first appearance.
    EXPECT_TRUE(m.contains(QStringLiteral("[Falta], [Outra]"))) << m.toStdString();
    // Unknown placeholders print as they are written, both occurrences of [Falta] included.
    EXPECT_TRUE(pdf("r.pdf").contains(QStringLiteral("[Falta] [Falta] [Outra]")));
    // Another result read into the same template is not warned about again.
    ASSERT_TRUE(escreveArquivo(caminho("dados/b.BalDados"), "[Dados]\r\n"));
    w->EscolheDados(caminho("dados/b.BalDados"));
    EXPECT_TRUE(w->TemRelatorio());
    EXPECT_EQ(msgs.texts().size(), 1);

    // More than eight fields: the first eight get edits.
    QStringList muitos;
    for (int i = 1; i <= 10; ++i)
        muitos << QStringLiteral("Campo %1").arg(i);
    modelo("Muitos.RelBal", muitos, QStringLiteral("x"));
    // No result is chosen again: the one already selected is read into the new template.
    w->EscolheModelo(caminho("modelos/Muitos.RelBal"));
    ASSERT_EQ(w->EditsDadosAdicionais().size(), 8);
    EXPECT_EQ(w->EditsDadosAdicionais().last()->objectName(), QStringLiteral("Campo 8"));

    // A template that cannot be read is said and gives no report.
    ASSERT_TRUE(escreveArquivo(caminho("modelos/Ruim.RelBal"), "{"));
    // Cleared so that the count below covers the unreadable template alone.
    msgs.clear();
    w->EscolheModelo(caminho("modelos/Ruim.RelBal"));
    EXPECT_FALSE(w->TemRelatorio());
    EXPECT_EQ(msgs.texts().size(), 1);
    // The eight edits of the previous template must go as well, or they would belong to no report.
    EXPECT_TRUE(w->EditsDadosAdicionais().isEmpty());
}

TEST_F(JanelaRelatorio, FoldersAreCreatedListedWatchedAndHandedToTheMainWindow)
{
    // The parent "novos" is missing too, so the window has to create the whole path.
    const QString modelos = caminho("novos/modelos"), dados = caminho("novos/dados");
    cria(modelos, dados);
    EXPECT_TRUE(QFileInfo(modelos).isDir());
    EXPECT_TRUE(QFileInfo(dados).isDir());
    EXPECT_TRUE(itens(w->lstvwRelatorio).isEmpty());

    // Files dropped in are listed; old-engine templates are not.
    ASSERT_TRUE(escreveArquivo(modelos + QStringLiteral("/b.RelBal"), "{}"));
    ASSERT_TRUE(escreveArquivo(modelos + QStringLiteral("/velho.fr3"), "<xml/>"));
    ASSERT_TRUE(escreveArquivo(dados + QStringLiteral("/r.BalDados"), "[Dados]\r\n"));
    // Folder changes are noticed some time after the write, so the lists are checked through ate
    // and not at once.
    EXPECT_TRUE(ate([&] { return itens(w->lstvwRelatorio) == QStringList{QStringLiteral("b.RelBal")}; }));
    EXPECT_TRUE(ate([&] { return itens(w->lstvwDados) == QStringList{QStringLiteral("r.BalDados")}; }));

    // Changed here: the templates folder is kept by the main window, the results folder goes to
    // the preferences.
    w->DirectoryModeloRelatorio->setText(caminho("modelos"));
    // setText does not emit editingFinished, so the end of typing is signalled by hand.
    emit w->DirectoryModeloRelatorio->editingFinished();
    EXPECT_EQ(host->modelos, caminho("modelos"));
    w->DirectoryDadosBalChange(caminho("dados"));
    EXPECT_EQ(host->resultadosAlterados, QStringList{caminho("dados")});
    // Written after the folder was changed, so its appearance proves that the watch moved to the
    // new folder along with the list.
    ASSERT_TRUE(escreveArquivo(caminho("dados/z.BalDados"), "[Dados]\r\n"));
    EXPECT_TRUE(ate([&] { return itens(w->lstvwDados) == QStringList{QStringLiteral("z.BalDados")}; }));
    // Changed in the preferences: the list follows without handing it back.
    w->MostraPastaResultados(dados);
    EXPECT_EQ(w->DirectoryDadosBal->text(), dados);
    // Checked without waiting: the list has to be filled by the time the call returns.
    EXPECT_EQ(itens(w->lstvwDados), QStringList{QStringLiteral("r.BalDados")});
    // Still 1, from the change made in the window. Handing a folder back that came from the
    // preferences would raise it to 2.
    EXPECT_EQ(host->resultadosAlterados.size(), 1);
}

TEST_F(JanelaRelatorio, ZoomAndClosing)
{
    modelo("M.RelBal", {QStringLiteral("A")}, QStringLiteral("x"));
    ASSERT_TRUE(escreveArquivo(caminho("dados/a.BalDados"), "[Dados]\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    w->EscolheModelo(caminho("modelos/M.RelBal"));
    w->EscolheDados(caminho("dados/a.BalDados"));
    EXPECT_EQ(w->frxPreview->zoomMode(), QPrintPreviewWidget::FitInView);
    // Choices 0 to 3 are fixed scales in this order; 4 is the whole page and 5 the page width.
    const double zooms[] = {0.25, 0.5, 0.75, 1.0};
    for (int i = 0; i < 4; ++i) {
        w->cmbxZoomChange(i);
        EXPECT_EQ(w->frxPreview->zoomMode(), QPrintPreviewWidget::CustomZoom);
        EXPECT_DOUBLE_EQ(w->frxPreview->zoomFactor(), zooms[i]);
    }
    // Choice 5 is tried before 4 so that the return to FitInView, which is also the starting mode,
    // is seen as a real change.
    w->cmbxZoomChange(5);
    EXPECT_EQ(w->frxPreview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    w->cmbxZoomChange(4);
    EXPECT_EQ(w->frxPreview->zoomMode(), QPrintPreviewWidget::FitInView);

    // Closing lets go of the report: its edits disappear and the data buttons are disabled, while
    // the window object itself lives on.
    w->FormClose();
    EXPECT_FALSE(w->TemRelatorio());
    EXPECT_TRUE(w->EditsDadosAdicionais().isEmpty());
    EXPECT_FALSE(w->btnSalvarDados->isEnabled());
}

TEST_F(JanelaRelatorio, MadeUnderEnglishItsTextsAreEnglishAndTheDataStaysPortuguese)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    setLanguage(QStringLiteral("en"));
    modelo("M.RelBal", {QStringLiteral("Nota")}, QStringLiteral("[RPM Trabalho]"));
    ASSERT_TRUE(escreveArquivo(caminho("dados/a.BalDados"), "[Dados]\r\nRPMTrabalho=2\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    // English is in force only while the window is built. Its texts must stay English after the
    // switch back, and the template and data are then read under Portuguese.
    setLanguage(QStringLiteral("pt"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(w->TlbtnReDo->text(), QStringLiteral("Rebuild Report"));
    EXPECT_EQ(w->cmbxZoom->itemText(4), QStringLiteral("Whole page"));
    w->EscolheModelo(caminho("modelos/M.RelBal"));
    w->EscolheDados(caminho("dados/a.BalDados"));
    // Field names, variable names and categories are data that templates refer to, so they must
    // not follow the window's language.
    EXPECT_EQ(w->EditsDadosAdicionais()[0]->objectName(), QStringLiteral("Nota"));
    EXPECT_EQ(w->Variaveis().front().Nome, QStringLiteral("RPM Trabalho"));
    EXPECT_EQ(w->Variaveis().front().Categoria, CategoriaBalanceamento);

    // findChildren does not return the object it is called on, so the window is put in first to
    // have its own texts checked too.
    QList<QObject*> objetos{w.get()};
    for (QObject* o : w->findChildren<QObject*>())
        objetos << o;
    QStringList fontes = fontesDeTexto(objetos);
    fontes << QStringLiteral("Toda página") << QStringLiteral("Largura da página") << QStringLiteral("Arquivo de Relatório")
           << QStringLiteral("Arquivo de Dados de Balanceamento");
    // Guards against an empty collection, which would let the loop below pass with nothing
    // checked. Four texts are added by hand, so more than eight must come from the window.
    EXPECT_GT(fontes.size(), 12);
    // Joining the untranslated texts into one string makes a failure print them by name.
    for (const char* lingua : {"en", "es"})
        EXPECT_EQ(semTraducao(fontes, QString::fromLatin1(lingua)).join(QLatin1Char('|')).toStdString(), "") << lingua;
}

// Made in Portuguese and switched: the window's texts, its list headers and zoom choices follow;
// the report, the chosen zoom, the template's name over the preview and its field names stay.
TEST_F(JanelaRelatorio, ALanguageSwitchTranslatesTheWindowAndKeepsItsReport)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    modelo("Bomba.RelBal", {QStringLiteral("Nota")}, QStringLiteral("[Nota]"));
    ASSERT_TRUE(escreveArquivo(caminho("dados/a.BalDados"), "[Dados]\r\n[Dados Adicionais]\r\nNota=x\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    w->EscolheModelo(caminho("modelos/Bomba.RelBal"));
    w->EscolheDados(caminho("dados/a.BalDados"));
    // Both steps are done by hand: the first moves the box, the second gives the choice to the
    // handler that sets the preview.
    w->cmbxZoom->setCurrentIndex(5);
    w->cmbxZoomChange(5);

    setLanguage(QStringLiteral("en"));
    // The window is retranslated by this call, not by setLanguage, so switching back on the next
    // line must leave the English texts standing.
    w->Traduz();
    setLanguage(QStringLiteral("pt"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Report"));
    EXPECT_EQ(w->grpDadosAdicionais->title(), QStringLiteral("Additional Data"));
    EXPECT_EQ(w->lstvwRelatorio->headerItem()->text(0), QStringLiteral("Templates"));
    EXPECT_EQ(w->lstvwDados->headerItem()->text(0), QStringLiteral("Files"));
    EXPECT_EQ(w->cmbxZoom->itemText(4), QStringLiteral("Whole page"));
    // The choices are given new texts, yet the selected index must survive, and with it the
    // preview's zoom mode.
    EXPECT_EQ(w->cmbxZoom->currentIndex(), 5);
    EXPECT_EQ(w->frxPreview->zoomMode(), QPrintPreviewWidget::FitToWidth);
    EXPECT_TRUE(w->TemRelatorio());
    EXPECT_EQ(w->grpPreview->title(), QStringLiteral("Bomba"));
    ASSERT_EQ(w->EditsDadosAdicionais().size(), 1);
    EXPECT_EQ(w->EditsDadosAdicionais()[0]->text(), QStringLiteral("x"));
    EXPECT_EQ(itens(w->lstvwRelatorio), QStringList{QStringLiteral("Bomba.RelBal")});

    // Without a report the preview's group takes its own name again.
    w->FormClose();
    // Portuguese is the language in force by now, so this second call also shows that the switch
    // works in the other direction.
    w->Traduz();
    EXPECT_EQ(w->grpPreview->title(), QStringLiteral("Preview"));
    EXPECT_EQ(w->lblSemRelatorio->text(), QStringLiteral("Escolha um modelo e um arquivo de dados."));
    EXPECT_EQ(w->lstvwRelatorio->headerItem()->text(0), QStringLiteral("Modelos"));
}

// Pictures of the window with a report and of its PDF page, for a person to look at
// (KORU_SCREENSHOT names the PNG file).
TEST_F(JanelaRelatorio, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    // Skipped in ordinary runs, as it writes pictures outside the temporary folder.
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    // Built by hand because the modelo helper makes just one plain text box, and the picture
    // should show lines, frames and fills as well.
    TModeloRelatorio m;
    m.Variaveis = {{QStringLiteral("Cliente Final"), CategoriaDadosAdicionais, QString()},
                   {QStringLiteral("Nota"), CategoriaDadosAdicionais, QString()}};
    TItemModelo titulo;
    titulo.Texto = QStringLiteral("Relatório de Balanceamento");
    titulo.Geometria = QRectF(0, 0, 680, 40);
    titulo.Tamanho = 18;
    titulo.Negrito = true;
    titulo.Alinhamento = AlinhamentoTexto::Centro;
    TItemModelo corpo;
    corpo.Texto = QStringLiteral("Cliente: [Cliente Final]\nRPM de trabalho: [RPM Trabalho]\nPeso final plano 1: [Peso Final 1] g"
                                 "\nÂngulo final plano 1: [Ângulo Final 1]°\nResidual por plano: [Residual por Plano]\nNota: [Nota]");
    corpo.Geometria = QRectF(20, 80, 640, 140);
    corpo.Moldura = true;
    TItemModelo linha;
    linha.Tipo = TipoItemModelo::Linha;
    // Zero height makes the line horizontal. At y 50 it lies between the title, which ends at 40,
    // and the body, which starts at 80.
    linha.Geometria = QRectF(0, 50, 680, 0);
    linha.Espessura = 2;
    TItemModelo ret;
    ret.Tipo = TipoItemModelo::Retangulo;
    ret.Geometria = QRectF(20, 250, 200, 80);
    ret.Preenchimento = QColor(220, 235, 255);
    m.Itens = {titulo, linha, corpo, ret};
    ASSERT_TRUE(m.salva(caminho("modelos/Balanceamento.RelBal")));
    ASSERT_TRUE(escreveArquivo(caminho("dados/Ventilador.BalDados"),
                               "[Dados]\r\nRPMTrabalho=1780\r\nResidualPlano=397,89\r\n[Gramas]\r\nFinal1=29,11\r\n[Fase]\r\n"
                               "Final1=103,6\r\n[Dados Adicionais]\r\nCliente Final=Usina Norte\r\nNota=Mancal lado acoplamento\r\n"));
    cria(caminho("modelos"), caminho("dados"));
    // Shown before the choices are made; the events are then processed so that layout and preview
    // are drawn before the picture is taken.
    w->show();
    w->lstvwRelatorio->setCurrentItem(w->lstvwRelatorio->topLevelItem(0));
    w->lstvwDados->setCurrentItem(w->lstvwDados->topLevelItem(0));
    QApplication::processEvents();
    EXPECT_TRUE(w->grab().save(destino));
    resposta = caminho("r.pdf");
    w->tlbtnGeraRelatorioClick();
    // The page picture is named after the first one: shot.png gives shot-pdf.png. The variable
    // must contain ".png" for the two names to differ.
    EXPECT_TRUE(paginaDoPdf(resposta, 72).save(QString(destino).replace(QStringLiteral(".png"), QStringLiteral("-pdf.png"))));
}
