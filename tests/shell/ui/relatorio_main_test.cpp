// The balance report window inside the real main window: opened by the balancing window's
// "Novo Relatório", its results folder shared with the preferences and the balancing window's
// dialogs, its templates folder kept, both written to the settings at the end.
#include "ShellTeste.h"
#include "support/Aguarda.h"
#include "support/ArquivosTeste.h"

#include "balancing/ui/FrmBalance.h"
#include "balancing/ui/FrmRelatorioBal.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "shell/ModeloPreferencias.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/FrmPreferencias.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(FormMainRelatorio, FoldersAreSharedWithThePreferencesAndStoredAtTheEnd)
{
    Usuario u;
    AmbienteUsuario& amb = u.amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* r = qobject_cast<TFrmRelatorioBal*>(m->Ferramenta("TFrmRelatorioBal").janela());
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramenta("TfrmBalance").janela());
    ASSERT_TRUE(r && b);
    EXPECT_FALSE(r->isVisible());
    // The default results folder is there from the start.
    EXPECT_TRUE(QFileInfo(r->DirectoryDadosBal->text()).isDir()) << r->DirectoryDadosBal->text().toStdString();
    ASSERT_TRUE(b->NovoRelatorio->isEnabled());
    b->NovoRelatorio->trigger();
    EXPECT_TRUE(r->isVisible());

    // Changed here: the preferences and the balancing window's dialogs take it.
    const QString dados = amb.dir.filePath(QStringLiteral("Resultados")), modelos = amb.dir.filePath(QStringLiteral("Modelos"));
    r->DirectoryDadosBalChange(dados);
    EXPECT_TRUE(QFileInfo(dados).isDir());
    EXPECT_EQ(m->Prefs->valores().DirectoryEditBal, dados);
    auto* p = qobject_cast<TFrmPreferencias*>(m->Ferramenta("TFrmPreferencias").janela());
    ASSERT_TRUE(p);
    EXPECT_EQ(QDir::cleanPath(p->DirectoryEditBal->text()), dados);
    QString pastaDialogo;
    b->RespondeDialogo = [&](bool, const QString& pasta, const QString&) {
        pastaDialogo = pasta;
        return QString();
    };
    b->tlbtnAbrirClick();
    EXPECT_EQ(QDir::cleanPath(pastaDialogo), dados);

    // Changed in the preferences: the list follows; a file dropped in is listed.
    const QString outra = amb.dir.filePath(QStringLiteral("Outra"));
    ASSERT_TRUE(escreveArquivo(outra + QStringLiteral("/a.BalDados"), "[Dados]\r\n"));
    m->Prefs->altera([&](ValoresPreferencias& v) { v.DirectoryEditBal = outra; });
    EXPECT_EQ(QDir::cleanPath(r->DirectoryDadosBal->text()), outra);
    ASSERT_EQ(r->lstvwDados->topLevelItemCount(), 1);
    ASSERT_TRUE(escreveArquivo(outra + QStringLiteral("/b.BalDados"), "[Dados]\r\n"));
    EXPECT_TRUE(ate([&] { return r->lstvwDados->topLevelItemCount() == 2; }));

    r->DirectoryModeloRelatorioChange(modelos);
    EXPECT_TRUE(QFileInfo(modelos).isDir());
    m->FechaSemPerguntas();
    const IniFile ini(amb.ini());
    const QStringList chaves = ini.ReadSection(QStringLiteral("Balanceamento"));
    EXPECT_EQ(chaves.mid(chaves.size() - 2), (QStringList{QStringLiteral("DirRelBal"), QStringLiteral("DirDadosBal")}));
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(ini.ReadString(QStringLiteral("Balanceamento"), QStringLiteral("DirRelBal")))),
              modelos);
    EXPECT_EQ(QDir::cleanPath(QDir::fromNativeSeparators(ini.ReadString(QStringLiteral("Balanceamento"), QStringLiteral("DirDadosBal")))),
              outra);
}
