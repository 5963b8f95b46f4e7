// The machine record through the main window: the selected folder's record loaded into its
// window, the "Cadastro" button, and the record's question at close.
#include "ShellTeste.h"

#include "frame/IRotas.h"
#include "platform/Translate.h"
#include "routes/CadastroMaquina.h"
#include "routes/ui/FrmCadMaquina.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"
#include "support/CelulaTeste.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct ComCadastro {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    QString base, nome;
    std::unique_ptr<TFormMain> m;
    ComCadastro()
    {
        base = amb.dir.filePath(S("Dados"));
        QDir().mkpath(base + S("/L1/Motor"));
        QFile f(base + S("/L1/Motor/M.CFG9"));
        f.open(QIODevice::WriteOnly);
        f.write("{\"Canais\": []}");
        f.close();
        nome = base + S("/L1/Motor/Motor.CDT1");
        TCadastro c;
        c.Diagnostico = S("Folga");
        c.Historico = {{45271.5, S("Troca"), QString()}};
        SalvaCadastro(nome, c);
        amb.escreveIni(base);
        m = IniciaKoru({});
        msg.clear();
    }
    ~ComCadastro()
    {
        if (m)
            m->FechaSemPerguntas();
    }
    // The record window, once the machine folder is selected.
    TFrmCadMaquina* janela()
    {
        m->PanelDirBaseDrop->selecionaPasta(base + QStringLiteral("/L1/Motor"));
        return dynamic_cast<TFrmCadMaquina*>(m->CadastroMaquina());
    }
};

} // namespace

// The README's order: a new folder selected in "Diretório Base", then the configuration saved
// into it. Until then the record takes no typing and says why; from the save on it is the
// folder's record, and what is typed is asked about before another folder is selected.
TEST(FormMainCadastro, ANewFoldersRecordFromTheSaveOfItsConfiguration)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    const QString base = amb.dir.filePath(S("Dados"));
    const QString bomba = base + S("/Bomba");
    QDir().mkpath(bomba);
    amb.escreveIni(base);
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->RespondeDialogo = [&](auto, const QString&, const QString&) { return bomba + S("/Bomba.CFG9"); };
    auto* c = qobject_cast<TFrmCadMaquina*>(m->Ferramentas[S("TFrmCadMaquina")].janela());
    ASSERT_TRUE(c);
    m->BtnCadastro->setChecked(true);
    ASSERT_TRUE(c->isVisible());

    m->actNovaJanela->trigger();
    m->Janela(0)->SetEditNomeCanal(S("MOTOR LA H"));
    m->PanelDirBaseDrop->selecionaPasta(bomba);
    EXPECT_TRUE(c->NomeCadastro().isEmpty());
    EXPECT_TRUE(c->LabelSemCadastro->isVisible());
    EXPECT_FALSE(digitaNaCelula(c->GridCadastro, 0, 0, S("WEG")));
    TFrameSinalWidget* aba = m->Janela(0)->Frame(0);
    ASSERT_TRUE(aba);
    EXPECT_FALSE(aba->Tend.BtnEditNotasTend->isEnabled());

    m->MenuSalvaConfig->trigger();
    ASSERT_TRUE(QFileInfo::exists(bomba + S("/Bomba.CFG9")));
    EXPECT_EQ(c->NomeCadastro(), bomba + S("/Bomba.CDT1"));
    EXPECT_EQ(c->LabelNomeMaquina->text(), S("Bomba"));
    EXPECT_FALSE(c->LabelSemCadastro->isVisible());
    EXPECT_EQ(m->CadastroMaquina(), static_cast<ICadastroMaquina*>(c));
    EXPECT_TRUE(aba->Tend.BtnEditNotasTend->isEnabled()) << "the trend marks are not offered";
    ASSERT_TRUE(digitaNaCelula(c->GridCadastro, 0, 0, S("WEG")));
    EXPECT_TRUE(c->BtnSaveCadastro->isEnabled());

    // Another folder: the typed cell is asked about, and saved on Yes.
    msg.clear();
    msg.answer(Resposta::Sim);
    m->PanelDirBaseDrop->selecionaPasta(base);
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Question),
              QStringList{S("O Cadastro da Máquina foi alterado.\nSalvar as Alterações?")});
    TCadastro lido;
    ASSERT_TRUE(LeCadastro(bomba + S("/Bomba.CDT1"), &lido));
    ASSERT_FALSE(lido.Linhas.empty());
    EXPECT_EQ(lido.Linhas[0].value(0), S("WEG"));
    m->PanelDirBaseDrop->selecionaPasta(bomba);
    EXPECT_EQ(c->GridCadastro->item(0, 0)->text(), S("WEG"));
    m->FechaSemPerguntas();
}

TEST(FormMainCadastro, TheSelectedFoldersRecordAndItsButton)
{
    ComCadastro t;
    TFrmCadMaquina* c = t.janela();
    ASSERT_TRUE(c);
    EXPECT_EQ(QFileInfo(c->NomeCadastro()).fileName(), S("Motor.CDT1"));
    ASSERT_EQ(t.m->CadastroMaquina()->Historico().size(), 1u);
    EXPECT_EQ(c->MemoDiagnostico->toPlainText(), S("Folga"));

    // The base folder holds no record: no record for the frames' marks.
    t.m->PanelDirBaseDrop->selecionaPasta(t.base);
    EXPECT_EQ(t.m->CadastroMaquina(), nullptr);
    t.m->BtnCadastro->setChecked(true);
    EXPECT_TRUE(c->isVisible());
    c->close();
    EXPECT_FALSE(c->isVisible());
    EXPECT_FALSE(t.m->BtnCadastro->isChecked());
}

TEST(FormMainCadastro, ARecordThatCannotBeSavedAtCloseKeepsTheProgramOpen)
{
    ComCadastro t;
    TFrmCadMaquina* c = t.janela();
    ASSERT_TRUE(c);
    c->MemoProvidencia->setPlainText(S("Alinhar"));
    // The record's place is taken by a folder: the save fails.
    ASSERT_TRUE(QFile::remove(t.nome));
    ASSERT_TRUE(QDir().mkpath(t.nome));
    t.msg.answer(Resposta::Sim);  // close?
    t.msg.answer(Resposta::Sim);  // save the record?
    EXPECT_FALSE(t.m->close());
    EXPECT_TRUE(t.msg.texts(ScriptedMessages::Kind::Warning).size() >= 1);
    EXPECT_TRUE(c->Alterado());

    // Written once its place is free again.
    ASSERT_TRUE(QDir().rmdir(t.nome));
    t.msg.answer(Resposta::Sim);
    t.msg.answer(Resposta::Sim);
    EXPECT_TRUE(t.m->close());
    TCadastro lido;
    ASSERT_TRUE(LeCadastro(t.nome, &lido));
    EXPECT_EQ(lido.Providencias, S("Alinhar"));
    t.m.reset();
}
