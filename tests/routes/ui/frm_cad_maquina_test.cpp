/*
 * Checks the machine record window against real record files: loading, editing, saving, the
 * question asked when an edited record is left, and the copy sent to a dashboard folder. The
 * helper writes a known record through the program's own save function, the window opens it, and
 * the tests compare widgets, the change flag and the bytes on disk. The change flag links the
 * cases: loading must leave it off, editing turns it on, and a refused or failed save must keep it
 * on. Answers to questions are queued before the call that asks them, because the question comes
 * up inside that call.
 */
#include "platform/FormatSettings.h"
#include "routes/CadastroMaquina.h"
#include "routes/ui/FrmCadMaquina.h"
#include "support/ArquivosTeste.h"
#include "support/CelulaTeste.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::digitaNaCelula;
using teste::escreveArquivo;
using teste::leArquivo;

// One folder is the base that holds the machines, the other is the dashboard that receives copies.
// Keeping them apart lets a test compare a record with its copy.
struct Dados {
    QTemporaryDir dir, painel;
    QString caminho(const QString& rel) const { return QDir(dir.path()).filePath(rel); }
    // A record of machine m (below "Fabrica") with a diagnosis and two history entries.
    QString cadastro(const QString& m)
    {
        // A record is named after its machine's folder, for example Fabrica/A/A.CDT1. The window
        // takes its title and the machine's name from this path.
        const QString nome = caminho(QStringLiteral("Fabrica/") + m + QLatin1Char('/') + m + QStringLiteral(".CDT1"));
        TCadastro c;
        c.Linhas = {{QStringLiteral("Motor"), QStringLiteral("WEG")}, {QStringLiteral("Rolamento"), QStringLiteral("6205")}};
        c.Bold = {{true, false}, {false, false}};
        c.PeriodoColeta = 15;
        c.Diagnostico = QStringLiteral("Folga");
        c.DataDiagnostico = 45300.5;
        c.Historico = {{45271.5, QStringLiteral("Troca"), QStringLiteral("rolamento")}};
        // EXPECT is used because the function returns a value, and the ASSERT macros compile only
        // in functions that return void.
        EXPECT_TRUE(QDir().mkpath(QFileInfo(nome).absolutePath()));
        EXPECT_TRUE(SalvaCadastro(nome, c));
        return nome;
    }
};

TEST(FrmCadMaquina, LoadsARecordAndEmptiesForAFolderWithoutOne)
{
    FormatSettingsScope fs(QLatin1Char(','));
    ScriptedMessages msg;
    Dados d;
    TFrmCadMaquina w;
    int atualizacoes = 0;
    w.Atualiza_Todos = [&] { ++atualizacoes; };
    w.setBase(d.dir.path());
    const QString bomba = d.cadastro(QStringLiteral("Bomba 1"));
    w.Abre_Cadastro(bomba);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Fabrica\\Bomba 1"));
    EXPECT_EQ(w.LabelNomeMaquina->text(), QStringLiteral("Bomba 1"));
    EXPECT_EQ(w.GridCadastro->item(1, 1)->text(), QStringLiteral("6205"));
    EXPECT_TRUE(w.GridCadastro->item(0, 0)->font().bold());
    EXPECT_EQ(w.MemoDiagnostico->toPlainText(), QStringLiteral("Folga"));
    EXPECT_EQ(w.SpinDiasColeta->value(), 15);
    ASSERT_EQ(w.Historico().size(), 1u);
    EXPECT_EQ(w.Historico()[0].Titulo, QStringLiteral("Troca"));
    // Loading writes to the same widgets a user edits, so this checks that filling them is not
    // taken for an edit. Otherwise leaving an untouched record would ask to save.
    EXPECT_FALSE(w.Alterado());
    // A lower bound, because what matters is that the hook runs, not how many times one load calls
    // it.
    EXPECT_GE(atualizacoes, 1);

    // A machine folder without a record: everything empty, nothing asked.
    w.Abre_Cadastro(d.caminho(QStringLiteral("Fabrica/Motor/Motor.CDT1")));
    EXPECT_EQ(w.MemoDiagnostico->toPlainText(), QString());
    EXPECT_EQ(w.MemoProvidencia->toPlainText(), QString());
    // Zero is how a record without a diagnosis date reads. The date of the previous machine must
    // not stay behind under an empty memo.
    EXPECT_EQ(w.Conteudo().DataDiagnostico, 0);
    EXPECT_TRUE(w.Historico().empty());
    EXPECT_EQ(w.GridCadastro->rowCount(), 2);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Cadastro de Máquinas"));
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST(FrmCadMaquina, SwitchingWithAnUnsavedEditAsksAndSavesThePreviousRecordOnly)
{
    ScriptedMessages msg;
    Dados d;
    TFrmCadMaquina w;
    w.setBase(d.dir.path());
    const QString a = d.cadastro(QStringLiteral("A"));
    const QString b = d.cadastro(QStringLiteral("B"));
    // The bytes of the second record are kept to prove that saving the first one does not write
    // the pending edit to the file being opened.
    const QByteArray bAntes = leArquivo(b);
    w.Abre_Cadastro(a);
    w.MemoProvidencia->setPlainText(QStringLiteral("Alinhar"));
    EXPECT_TRUE(w.Alterado());
    msg.answer(Resposta::Sim);
    // The save has to finish with the first record's path and contents before the window takes the
    // second record in. Otherwise the edit would be lost or land in the wrong file.
    w.Abre_Cadastro(b);
    EXPECT_EQ(msg.last(), QStringLiteral("O Cadastro da Máquina foi alterado.\nSalvar as Alterações?"));
    EXPECT_EQ(leArquivo(b), bAntes);
    TCadastro ca;
    ASSERT_TRUE(LeCadastro(a, &ca));
    EXPECT_EQ(ca.Providencias, QStringLiteral("Alinhar"));
    EXPECT_TRUE(temData(ca.DataProvidencias));  // dated when saved
    EXPECT_DOUBLE_EQ(ca.DataDiagnostico, 45300.5);  // unchanged memo keeps its date
    // The second record has no action text, so the memo is emptied and the text typed for the
    // first machine does not carry over.
    EXPECT_EQ(w.MemoProvidencia->toPlainText(), QString());

    // No: nothing written.
    w.SpinDiasColeta->setValue(99);
    msg.answer(Resposta::Nao);
    w.Abre_Cadastro(a);
    EXPECT_EQ(leArquivo(b), bAntes);
}

TEST(FrmCadMaquina, WithoutARecordNothingIsTypedAndALineSaysWhy)
{
    ScriptedMessages msg;
    Dados d;
    TFrmCadMaquina w;
    w.setBase(d.dir.path());
    // The window must be on screen, because isVisible on the label is false while its window is
    // hidden.
    w.show();
    w.Abre_Cadastro(QString());
    EXPECT_TRUE(w.LabelSemCadastro->isVisible());
    EXPECT_FALSE(digitaNaCelula(w.GridCadastro, 0, 0, QStringLiteral("WEG")));
    EXPECT_FALSE(digitaNaCelula(w.GridHistorico, 0, 1, QStringLiteral("Troca")));
    w.Paginas->setCurrentIndex(2);
    // Real key presses are sent, because setPlainText would write to a memo that refuses typing
    // and the test would prove nothing. The page holding the memo is brought to the front first.
    QTest::keyClicks(w.MemoDiagnostico, QStringLiteral("Folga"));
    EXPECT_EQ(w.MemoDiagnostico->toPlainText(), QString());
    EXPECT_FALSE(w.BtnAddRowCadastro->isEnabled());
    EXPECT_FALSE(w.Alterado());

    // A machine folder's record, new or not: typing is on, and the line goes.
    w.Abre_Cadastro(d.caminho(QStringLiteral("Fabrica/Motor/Motor.CDT1")));
    EXPECT_FALSE(w.LabelSemCadastro->isVisible());
    // The table is on the first page, so that page must be in front again before a cell can be
    // typed into.
    w.Paginas->setCurrentIndex(0);
    EXPECT_TRUE(digitaNaCelula(w.GridCadastro, 0, 0, QStringLiteral("WEG")));
    EXPECT_EQ(w.GridCadastro->item(0, 0)->text(), QStringLiteral("WEG"));
    EXPECT_TRUE(w.BtnAddRowCadastro->isEnabled());
    EXPECT_TRUE(w.Alterado());
    EXPECT_TRUE(msg.texts().isEmpty());
}

TEST(FrmCadMaquina, TrendMarksSortIntoTheHistoryAndSaveToTheRecordAndDashboard)
{
    ScriptedMessages msg;
    Dados d;
    TFrmCadMaquina w;
    w.setBase(d.dir.path());
    w.setDashBoard(d.painel.path());
    const QString nome = d.cadastro(QStringLiteral("Bomba 1"));
    // The photo is only copied and compared byte by byte here, so any content will do and it need
    // not be a real picture.
    ASSERT_TRUE(escreveArquivo(FotoDoCadastro(nome), "JPEG"));
    w.Abre_Cadastro(nome);
    // The helper's event is dated 45271.5, so a mark at 45200.25 belongs before it and must come
    // out at index 0.
    ASSERT_TRUE(w.AdicionaHistorico(45200.25, QStringLiteral("Marca")));
    const std::vector<TEventoHistorico> h = w.Historico();
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].Titulo, QStringLiteral("Marca"));
    EXPECT_DOUBLE_EQ(h[0].Data, 45200.25);
    // Adding a mark saves at once, so the window has nothing pending afterwards and the file
    // already holds both events.
    EXPECT_FALSE(w.Alterado());
    TCadastro c;
    ASSERT_TRUE(LeCadastro(nome, &c));
    ASSERT_EQ(c.Historico.size(), 2u);
    EXPECT_EQ(c.Historico[0].Titulo, QStringLiteral("Marca"));
    // The copy keeps the record's path relative to the base folder, so the same Fabrica/Bomba 1
    // folders appear below the dashboard.
    const QString copia = QDir(d.painel.path()).filePath(QStringLiteral("Fabrica/Bomba 1/Bomba 1.CDT1"));
    EXPECT_EQ(leArquivo(copia), leArquivo(nome));
    EXPECT_EQ(leArquivo(FotoDoCadastro(copia)), QByteArray("JPEG"));

    // "Remove Linha" on the table removes the row that holds the cursor.
    w.GridCadastro->setCurrentCell(0, 1);
    msg.answer(Resposta::Sim);
    w.BtnDelRowCadastro->click();
    ASSERT_EQ(w.GridCadastro->rowCount(), 1);
    EXPECT_EQ(w.GridCadastro->item(0, 0)->text(), QStringLiteral("Rolamento"));
    // Removing a row changes only the window. Unlike adding a mark, it waits for a save and
    // therefore sets the change flag.
    EXPECT_TRUE(w.Alterado());
}

TEST(FrmCadMaquina, ARecordThatCannotBeReadOrWrittenIsReported)
{
    ScriptedMessages msg;
    Dados d;
    TFrmCadMaquina w;
    w.setBase(d.dir.path());
    const QString nome = d.caminho(QStringLiteral("Fabrica/X/X.CDT1"));
    ASSERT_TRUE(escreveArquivo(nome, "{ damaged"));
    w.Abre_Cadastro(nome);
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    w.MemoDiagnostico->setPlainText(QStringLiteral("novo"));
    // Saving over a document that could not be read asks first. With No the damaged bytes stay as
    // they were, so whatever can still be recovered from them is not overwritten.
    msg.answer(Resposta::Nao);
    EXPECT_FALSE(w.BtnSaveCadastroClick());
    EXPECT_EQ(leArquivo(nome), QByteArray("{ damaged"));
    EXPECT_TRUE(w.Alterado());

    // A record whose place is taken by a folder cannot be written: said, still changed.
    const QString preso = d.caminho(QStringLiteral("Fabrica/Y/Y.CDT1"));
    w.Abre_Cadastro(preso);
    // The folder is made after opening, so the window has accepted the path as a new record and
    // the failure shows up only when it saves.
    ASSERT_TRUE(QDir().mkpath(preso));
    w.SpinDiasColeta->setValue(5);
    // Cleared so that the count below is of the failed save alone and leaves out the warning about
    // the damaged record.
    msg.clear();
    EXPECT_FALSE(w.BtnSaveCadastroClick());
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(w.Alterado());
}

TEST(FrmCadMaquina, LooksRightOnEveryPage)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    ScriptedMessages msg;
    Dados d;
    TFrmCadMaquina w;
    w.setBase(d.dir.path());
    const QString nome = d.cadastro(QStringLiteral("Bomba 1"));
    QImage foto(640, 480, QImage::Format_RGB32);
    foto.fill(Qt::darkCyan);
    foto.save(FotoDoCadastro(nome), "JPG");
    w.Abre_Cadastro(nome);
    w.AdicionaHistorico(45300.25, QStringLiteral("Vibração alta"));
    w.show();
    // Pages run from 0 to 3, and the page number goes into the name, giving four pictures from
    // _cadastro0.png to _cadastro3.png.
    for (int p = 0; p < 4; ++p) {
        w.Paginas->setCurrentIndex(p);
        w.grab().save(destino + QStringLiteral("_cadastro%1.png").arg(p));
    }
}

} // namespace
} // namespace koru
