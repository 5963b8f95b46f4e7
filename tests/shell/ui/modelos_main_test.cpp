// The report template wizard and designer inside the real main window: "Novo Modelo" of the
// balancing window opens the wizard on the answers kept beside the settings file, its finish
// shows the designer with the new template, and the shutdown asks nothing of the designer.
#include "ShellTeste.h"

#include "balancing/ui/FrmBalance.h"
#include "balancing/ui/FrmReport.h"
#include "balancing/ui/FrmReportWizard.h"
#include "platform/IniFile.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(FormMainModelos, NovoModeloOpensTheWizardWhoseFinishShowsTheDesigner)
{
    Usuario u;
    AmbienteUsuario& amb = u.amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    auto* w = qobject_cast<TfrmReportWizard*>(m->Ferramentas[QStringLiteral("TfrmReportWizard")].janela());
    auto* d = qobject_cast<TfrmReport*>(m->Ferramentas[QStringLiteral("TfrmReport")].janela());
    ASSERT_TRUE(b && w && d);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(d->isVisible());
    ASSERT_TRUE(b->NovoModelo->isEnabled());

    // Answers kept from an earlier run come back.
    const QString arq = QFileInfo(amb.ini()).absoluteDir().filePath(QStringLiteral("Relatório.ini"));
    IniFile antes(arq);
    antes.WriteString(QStringLiteral("Relatório"), QStringLiteral("QualMancal"), QStringLiteral("2"));
    antes.WriteString(QStringLiteral("Relatório"), QStringLiteral("DoisPlanos"), QStringLiteral("0"));
    antes.WriteString(QStringLiteral("Relatório"), QStringLiteral("MostrarRPMTrabalho"), QStringLiteral("1"));
    ASSERT_TRUE(antes.save());
    b->NovoModelo->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->ArquivoIni(), arq);
    EXPECT_TRUE(w->rdMancal2->isChecked());

    w->JvWizardFinishButtonClick();
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->modelo().NomesDaCategoria(CategoriaBalanceamento), QStringList({QStringLiteral("RPM Trabalho")}));
    EXPECT_FALSE(d->Desfazer->isClean());

    // The new template is not saved; the shutdown closes the designer without a question.
    m->FechaSemPerguntas();
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Question), QStringList());
    EXPECT_FALSE(d->isVisible());
}

TEST(FormMainModelos, EditarRelatorioOpensTheChosenTemplateOrTheCurrentDocument)
{
    Usuario u;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* d = qobject_cast<TfrmReport*>(m->Ferramentas[QStringLiteral("TfrmReport")].janela());
    ASSERT_TRUE(d);
    TModeloRelatorio t;
    t.Variaveis << TVariavelModelo{QStringLiteral("Nota"), CategoriaDadosAdicionais, QString()};
    const QString arq = u.base + QStringLiteral("nota.RelBal");
    ASSERT_TRUE(t.salva(arq));

    // A template that cannot be read: the message, no designer.
    QFile ruim(u.base + QStringLiteral("ruim.RelBal"));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("{");
    ruim.close();
    m->EditaModeloRelatorio(ruim.fileName());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);

    m->EditaModeloRelatorio(arq);
    EXPECT_TRUE(d->isVisible());
    EXPECT_TRUE(d->modelo() == t);
    d->hide();
    // None chosen: the designer shows what it holds.
    m->EditaModeloRelatorio(QString());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Arquivo(), arq);
    m->FechaSemPerguntas();
}
