// The main window's bearing search panel and motor catalogue: the installed sample database
// read at start, a catalogue bearing searched by a double click, the panel docked over the
// channel window whose "Lista de Rolamentos" is checked, following its window's size, and sent
// home when the window closes or an acquisition starts; a bearing taken into the window's list.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/PainelAnalise.h"
#include "channel/ui/PainelBuscaRol.h"
#include "channel/ui/PainelMotores.h"
#include "platform/IniFile.h"
#include "platform/ui/BarraGrupos.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct Inicio {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m;
    explicit Inicio(bool comBase = true)
    {
        if (!comBase)
            QFile::remove(amb.dir.filePath(QStringLiteral("XDG_DATA_HOME/koru/KORUR.dll")));
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        IniFile ini(amb.ini());
        QDir().mkpath(QFileInfo(amb.ini()).path());
        ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("OrganizaNovaJanela"), 3);
        ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), true);
        ini.save();
        m = IniciaKoru({});
        m->resize(1400, 900);
        m->show();
    }
    ~Inicio()
    {
        if (m)
            m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
};

} // namespace

TEST(FormMainRolamentos, CatalogoBuscaEPainelNaJanela)
{
    Inicio t;
    TFormMain& m = *t.m;
    TPainelBuscaRol& busca = *m.PanelBaseRol;
    EXPECT_TRUE(m.btnbuscarol->isEnabled());
    EXPECT_EQ(busca.ComboBoxRol->itemText(0), S("Todos (6)"));
    EXPECT_TRUE(t.msg.shown().isEmpty());

    // A double click on a catalogue bearing searches it under the tool bar.
    m.ControlDropDownMotores->setChecked(true);
    ASSERT_TRUE(m.PanelMotores->isVisible());
    EXPECT_EQ(m.PanelMotores->CmBoxMotores->currentText(), S("WEG"));
    m.PanelMotores->ComboBoxCarcaca->setCurrentIndex(3);  // 90S-L
    m.PanelMotores->ComboBoxCarcacaChange();
    QTest::mouseDClick(m.PanelMotores->LabeledEditRolLA, Qt::LeftButton);
    EXPECT_TRUE(busca.isVisible());
    EXPECT_EQ(busca.parentWidget(), &m);
    EXPECT_EQ(busca.btnEditBuscaRol->text(), S("6205"));
    EXPECT_EQ(busca.LabelRolFound->text(), S("3 Rol Encontrados"));
    EXPECT_EQ(m.RolSelected().Tipo.toString(), S("6205"));
    // Closing the catalogue hides the panel that stands in the main window.
    m.ControlDropDownMotores->setChecked(false);
    EXPECT_FALSE(busca.isVisible());

    // "Lista de Rolamentos" docks it over the window, beside the analysis panel.
    m.actNovaJanela->trigger();
    TFrmCanal& j = *m.Janela(0);
    j.resize(1200, 760);
    j.BtnAnaliseBotao->click();
    QApplication::processEvents();
    j.PainelAnalise()->ChkBxBuscaRol->setChecked(true);
    ASSERT_EQ(busca.parentWidget(), j.widget());
    EXPECT_TRUE(busca.isVisible());
    auto esquerda = [&] { return j.widget()->width() - busca.width() - j.PainelAnalise()->width() - 20; };
    EXPECT_EQ(busca.x(), esquerda());
    EXPECT_EQ(busca.y(), j.ToolbarCanal->height());
    j.resize(1000, 760);
    QApplication::processEvents();
    EXPECT_EQ(busca.x(), esquerda());

    // A double click in the window's list takes the selected bearing.
    j.PainelAnalise()->GroupRol->Abre();
    j.PainelAnalise()->GridRolDblClickCell(1);
    EXPECT_EQ(j.Cinematica.TabelaRol.front().Tipo.toString(), S("6205"));

    // An acquisition sends it home (this one stops at once: no data folder is chosen).
    m.actAdquireExecute();
    EXPECT_EQ(busca.parentWidget(), &m);
    EXPECT_FALSE(busca.isVisible());

    // So does closing the window, even when the close is refused.
    j.PainelAnalise()->ChkBxBuscaRol->setChecked(false);
    j.PainelAnalise()->ChkBxBuscaRol->setChecked(true);
    ASSERT_EQ(busca.parentWidget(), j.widget());
    j.close();
    EXPECT_EQ(busca.parentWidget(), &m);
    EXPECT_FALSE(busca.isVisible());
}

// A start without the database is told in the status bar, never in a box that would hold an
// unattended start.
TEST(FormMainRolamentos, SemBaseAvisaNaBarraDeStatus)
{
    Inicio t(false);
    TFormMain& m = *t.m;
    EXPECT_TRUE(t.msg.shown().isEmpty());
    EXPECT_EQ(m.StatusPaneComunica->text(), S("Arquivo de Rolamentos não encontrado!"));
    EXPECT_FALSE(m.btnbuscarol->isEnabled());
    EXPECT_EQ(m.PanelBaseRol->ComboBoxRol->itemText(0), S("Todos (0)"));
}
