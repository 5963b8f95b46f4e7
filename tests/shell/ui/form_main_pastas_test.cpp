// The main window's "Diretório Base" drop-down: its tree on the base folder, the drop-down's
// text following the selected folder, the warning when the base folder is missing, and the
// close waiting for a folder copy.
#include "ShellTeste.h"

#include "files/ui/FrmArquivos.h"
#include "platform/PastaTrabalho.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"
#include "shell/PortaoExterno.h"
#include "support/MenuTeste.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QTreeView>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct ComBase {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    QString base;
    std::unique_ptr<TFormMain> m;
    explicit ComBase(bool criaBase = true)
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        base = amb.dir.filePath(S("Dados"));
        if (criaBase) {
            QDir().mkpath(base + S("/L1/Motor/X/V 1kHz 8k"));
            QFile f(base + S("/L1/Motor/M.CFG9"));
            f.open(QIODevice::WriteOnly);
            f.write("{\"NomeConfig\": \"L1\\\\Motor\\\\M.CFG9\", \"Canais\": []}");
        }
        amb.escreveIni(base);
        m = IniciaKoru({});
        msg.clear();
    }
    ~ComBase()
    {
        if (m)
            m->FechaSemPerguntas();
        setLanguage(S("pt"));
    }
};

} // namespace

TEST(FormMainPastas, DropDownTreeOnTheBaseFolder)
{
    ComBase t;
    PainelDirBase* p = t.m->PanelDirBaseDrop;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->pastaSelecionada(), t.base + S("/"));
    t.m->ControlDropDownDirBaseDropDown();
    EXPECT_TRUE(t.msg.shown().isEmpty());
    p->selecionaPasta(t.base + S("/L1/Motor"));
    EXPECT_EQ(t.m->ControlDropDownDirBase->text(), QDir::toNativeSeparators(S("L1/Motor")));
    p->selecionaPasta(t.base);
    EXPECT_EQ(t.m->ControlDropDownDirBase->text(), S("Diretório Base"));
    // A language switch translates the tree's menu and keeps the drop-down's text.
    p->selecionaPasta(t.base + S("/L1/Motor"));
    t.m->EnglishMenu->setChecked(true);
    t.m->EspanholMenuClick();
    EXPECT_EQ(p->MenuNovaPastaArquivos->text(), S("New Folder"));
    EXPECT_EQ(t.m->ControlDropDownDirBase->text(), QDir::toNativeSeparators(S("L1/Motor")));
    t.m->PortuguesMenu->setChecked(true);
    t.m->EspanholMenuClick();

    // Closing waits for a folder copy that runs.
    p->selecionaPasta(t.base + S("/L1/Motor"));
    p->MenuCopiaPasta->trigger();
    EXPECT_TRUE(t.m->Pastas->copiando());
    t.m->FechaSemPerguntas();
    t.m.reset();
    EXPECT_TRUE(QFileInfo::exists(t.base + S("/L1/Motor (Cópia)/M.CFG9")));
}

TEST(FormMainPastas, MissingBaseFolderSendsToThePreferences)
{
    ComBase t(false);
    t.m->ControlDropDownDirBaseDropDown();
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Warning), QStringList{S("Defina um Diretório de Dados")});
    EXPECT_TRUE(t.m->Ferramenta("TFrmPreferencias").Visivel());
}

// "Exporta Inspeção" of the tree's menu and of the files window: every checklist below the
// folder, whatever the case of its extension, on a new workbook that is opened.
TEST(FormMainPastas, ExportaInspecaoOfTheTreeAndOfTheFilesWindow)
{
    ComBase t;
    const QByteArray checklist = R"({"Tabelas": [{"Titulo": "Geral", "Linhas": [{"0": "Ruído", "1": 1, "2": "", "3": "0", "4": ""}]}]})";
    for (const char* c : {"/L1/a.insp1", "/L1/Motor/b.INSP1", "/L2/c.INSP1"}) {
        QFile f(t.base + S(c));
        QDir().mkpath(QFileInfo(f).path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(checklist);
    }
    QStringList abertos;
    t.m->AbridorPlanilha = [&](const QString& c) {
        abertos << c;
        return true;
    };
    auto colunas = [](const QString& arquivo) {
        PastaTrabalho p;
        EXPECT_TRUE(leXlsx(arquivo, p));
        QStringList r;
        for (int c = 1; c <= 16; ++c)
            if (const CelulaPlanilha* cel = p.celula(0, 2, c))
                r << cel->texto;
        return r;
    };
    PainelDirBase* p = t.m->PanelDirBaseDrop;
    p->selecionaPasta(t.base + S("/L1"));
    ASSERT_TRUE(p->MenuExportaInspec->isEnabled());
    const QString painel = t.m->StatusPaneDir->text();
    p->MenuExportaInspec->trigger();
    ASSERT_EQ(abertos.size(), 1);
    // Row 2: the second folder of each block, then the summary's "BOM" and its count.
    EXPECT_EQ(colunas(abertos[0]), (QStringList{S("Motor"), S("BOM"), S("2")}));
    EXPECT_TRUE(t.msg.shown().isEmpty());
    EXPECT_EQ(t.m->StatusPaneDir->text(), painel);  // "Buscando" only while it searches

    t.m->Ferramenta("TFrmArquivos").Mostra();
    TFrmArquivos* a = t.m->FrmArquivos;
    ASSERT_TRUE(a);
    a->SelecionaPasta(t.base + S("/L2"));
    ASSERT_TRUE(a->btnExportaInspec->isEnabled());
    a->btnExportaInspec->click();
    ASSERT_EQ(abertos.size(), 2);
    EXPECT_NE(abertos[1], abertos[0]);
    EXPECT_EQ(colunas(abertos[1]), (QStringList{S("BOM"), S("1")}));
}

// What the drop-down starts runs once it has closed, back in the loop it was opened from: the
// checklists' export of its tree's menu, and "Abre Config." of its list.
TEST(FormMainPastas, TarefasDoDropDownCorremDepoisDeFechado)
{
    ComBase t;
    t.m->Portao->NivelMaximo = 1;  // as the program
    PainelDirBase* p = t.m->PanelDirBaseDrop;
    QMenu* drop = t.m->ControlDropDownDirBase->menu();
    int nivel = -1;
    bool aberto = false;
    t.m->AbridorPlanilha = [&](const QString&) {
        nivel = QThread::currentThread()->loopLevel();
        aberto = t.m->Portao->Aberto();
        return true;
    };
    noLacoPrincipal([&] {
        ASSERT_TRUE(clicaMenu(t.m->ControlDropDownDirBase, [&](QMenu*) {
            p->selecionaPasta(t.base + S("/L1/Motor"));
            p->PopupMenuArquivos->popup(p->TreeDirDados->mapToGlobal(QPoint(20, 20)));
            clicaNoMenu(p->PopupMenuArquivos, p->MenuExportaInspec);
        }));
        EXPECT_TRUE(ate([&] { return nivel >= 0; }));
        EXPECT_FALSE(drop->isVisible());
        EXPECT_EQ(nivel, 1);
        EXPECT_TRUE(aberto);

        ASSERT_TRUE(clicaMenu(t.m->ControlDropDownDirBase, [&](QMenu*) {
            p->ShellListConfigMain->setCurrentIndex(p->ShellListConfigMain->model()->index(0, 0));
            ASSERT_TRUE(p->BtnAbreConfig->isEnabled());
            QTest::mouseClick(p->BtnAbreConfig, Qt::LeftButton);
            EXPECT_TRUE(t.m->NomeConfig().isEmpty()) << "opened inside the drop-down";
        }));
        EXPECT_TRUE(ate([&] { return !t.m->NomeConfig().isEmpty(); }));
        EXPECT_FALSE(drop->isVisible());
    });
    EXPECT_TRUE(t.m->NomeConfig().endsWith(S("/L1/Motor/M.CFG9"))) << t.m->NomeConfig().toStdString();
}

// Pictures of the drop-down's tree in each language, for a person to look at (KORU_SCREENSHOT
// names a folder).
TEST(FormMainPastas, Screenshots)
{
    const QString pasta = qEnvironmentVariable("KORU_SCREENSHOT");
    if (pasta.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    for (const char* idioma : {"pt", "en"}) {
        ComBase t;
        setLanguage(S(idioma));
        t.m->PanelDirBaseDrop->traduz();
        t.m->PanelDirBaseDrop->selecionaPasta(t.base + S("/L1/Motor"));
        t.m->PanelDirBaseDrop->resize(360, 420);
        t.m->PanelDirBaseDrop->show();
        QApplication::processEvents();
        QPixmap imagem = t.m->PanelDirBaseDrop->grab();
        ASSERT_TRUE(imagem.save(pasta + S("/dirbase-") + S(idioma) + S(".png")));
        t.m->PanelDirBaseDrop->PopupMenuArquivos->popup(t.m->PanelDirBaseDrop->mapToGlobal(QPoint(40, 40)));
        QApplication::processEvents();
        ASSERT_TRUE(t.m->PanelDirBaseDrop->PopupMenuArquivos->grab().save(pasta + S("/dirbase-menu-") + S(idioma) + S(".png")));
        t.m->PanelDirBaseDrop->PopupMenuArquivos->close();
    }
}
