// The main window's hot keys and login: the key file applied to its actions at start, the
// editor on its menu, an enabled action's Alt key before a menu mnemonic, the system-wide key,
// and the login on the preferences window setting the user level.
#include "ShellTeste.h"

#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "shell/Usuarios.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelUsuarios.h"
#include "shell/ui/Programa.h"
#include "shell/ui/WzdTeclas.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

struct Janela {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m;
    explicit Janela(const QByteArray& teclas = {})
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        QDir().mkpath(QFileInfo(amb.ini()).path());
        IniFile ini(amb.ini());
        ini.WriteBool(S("Idioma"), S("Portugues"), true);
        ini.save();
        if (!teclas.isEmpty()) {
            QFile f(QFileInfo(amb.ini()).dir().filePath(S("Teclas.cfg")));
            f.open(QIODevice::WriteOnly);
            f.write(teclas);
        }
        m = IniciaKoru({});
    }
    ~Janela()
    {
        if (m)
            m->FechaSemPerguntas();
        setLanguage(S("pt"));
    }
    QString teclasCfg() const { return QFileInfo(amb.ini()).dir().filePath(S("Teclas.cfg")); }
};

} // namespace

TEST(FormMainTeclas, KeyFileAndEditor)
{
    {
        // Without a file the designed shortcuts stay: F7 the routes, Alt+R a route.
        Janela j;
        EXPECT_EQ(j.m->actRotas->shortcut(), QKeySequence(Qt::Key_F7));
        EXPECT_EQ(j.m->actAbrirRota->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
        EXPECT_EQ(j.m->ActionList().size(), 23);
        EXPECT_EQ(j.m->ActionList()[14], j.m->actMSN);
        ASSERT_TRUE(j.m->frmWzdTeclas);
        j.m->EditarTeclasdeAtalho->trigger();
        EXPECT_TRUE(j.m->frmWzdTeclas->isVisible());
        EXPECT_TRUE(j.m->frmWzdTeclas->isModal());
        j.m->frmWzdTeclas->jvwzdTeclasFinishButtonClick();
        EXPECT_FALSE(j.m->frmWzdTeclas->isVisible());
        EXPECT_EQ(j.m->actPreviousConfig->shortcut(), QKeySequence(Qt::Key_F7));
        EXPECT_EQ(j.m->actRotas->shortcut(), QKeySequence(Qt::ALT | Qt::Key_R));
        ASSERT_TRUE(QFile::exists(j.teclasCfg()));
    }
    // The next start applies the file to the actions.
    Janela j("Ajuda=F2\r\nSalvar Todos=F1\r\n");
    EXPECT_EQ(j.m->actAjuda->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(j.m->actSalvarTodos->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(j.m->actRotas->shortcut(), QKeySequence(Qt::Key_F7));
}

// An enabled action's Alt key runs the action instead of opening the menu of that mnemonic.
TEST(FormMainTeclas, AltKeyOfAnEnabledActionBeatsTheMenuMnemonic)
{
    Janela j;
    j.m->activateWindow();
    QApplication::setActiveWindow(j.m.get());
    j.m->actAbrirRota->setEnabled(true);
    j.m->RespondeDialogo = [](Dialogo, const QString&, const QString&) { return QString(); };
    QSignalSpy rota(j.m->actAbrirRota, &QAction::triggered);
    QTest::keyClick(j.m.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(rota.count(), 1);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    // Disabled, the key is the menu's again.
    j.m->actAbrirRota->setEnabled(false);
    QTest::keyClick(j.m.get(), Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(rota.count(), 1);
    if (QWidget* p = QApplication::activePopupWidget())
        p->close();
}

// The system-wide key runs "Adquire e Salva" once, and nothing during an acquisition.
TEST(FormMainTeclas, SystemKeyRunsAcquireAndSave)
{
    Janela j;
    j.m->actMedirSalvar->setEnabled(true);
    QSignalSpy medir(j.m->actMedirSalvar, &QAction::triggered);
    j.m->TeclaSistemaPressionada();
    EXPECT_EQ(medir.count(), 1);
    // An acquisition runs (the button stays down: no acquisition is built to run here).
    const QSignalBlocker semAquisicao(j.m->BtnLerTodosCanais);
    j.m->BtnLerTodosCanais->setChecked(true);
    ASSERT_TRUE(j.m->Adquirindo());
    j.m->TeclaSistemaPressionada();
    EXPECT_EQ(medir.count(), 1);
    j.m->BtnLerTodosCanais->setChecked(false);
}

TEST(FormMainTeclas, LoginOnThePreferencesWindowSetsTheUserLevel)
{
    Janela j;
    ASSERT_TRUE(j.m->PainelLogin);
    EXPECT_EQ(j.m->PainelLogin->window(), j.m->Ferramenta("TFrmPreferencias").janela());
    EXPECT_EQ(j.m->Nivel_Usuario(), NivelNenhum);
    EXPECT_EQ(j.m->Usuarios->arquivo(), QDir(j.m->DiretorioBase()).filePath(S("KORU.USUARIOS")));
    j.m->PainelLogin->EditSenhaAdmin->setText(S("5555"));
    j.m->PainelLogin->EditSenhaAdminConfirma->setText(S("5555"));
    j.m->PainelLogin->BtnDefineSenhaAdminClick();
    EXPECT_EQ(j.m->Nivel_Usuario(), NivelAdministrador);
    j.m->PainelLogin->MaskEditSenha->setText(S("1"));
    EXPECT_EQ(j.m->Nivel_Usuario(), NivelNenhum);
    QTest::keyClicks(j.m->PainelLogin->MaskEditSenha, S("555"));  // "1555"
    EXPECT_EQ(j.m->Nivel_Usuario(), NivelNenhum);
    j.m->PainelLogin->MaskEditSenha->setText(S("5555"));
    EXPECT_EQ(j.m->Nivel_Usuario(), NivelAdministrador);
    // A picture of the window for a person to look at (KORU_SCREENSHOT names a folder).
    if (const QString pasta = qEnvironmentVariable("KORU_SCREENSHOT"); !pasta.isEmpty()) {
        j.m->Ferramenta("TFrmPreferencias").Mostra();
        QApplication::processEvents();
        EXPECT_TRUE(j.m->Ferramenta("TFrmPreferencias").janela()->grab().save(pasta + S("/preferencias-login.png")));
    }
}
