// The balancing window inside the real main window: made hidden at start, toggled by its tool
// button, hidden by its close box with the button released, its settings written at the end.
#include "ShellTeste.h"

#include "balancing/ui/FrmBalance.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(FormMainBalance, ToggledClosedAndItsSettingsKept)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* b = qobject_cast<TfrmBalance*>(m->Ferramentas[QStringLiteral("TfrmBalance")].janela());
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->isVisible());
    m->BtnBalance->setChecked(true);
    EXPECT_TRUE(b->isVisible());
    b->close();
    EXPECT_FALSE(b->isVisible());
    EXPECT_FALSE(m->BtnBalance->isChecked());
    b->SpinEditCirculos->setValue(7);
    m->FechaSemPerguntas();
    const IniFile ini(amb.ini());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Balanceamento"), QStringLiteral("Circulos")), QStringLiteral("7"));
    // The charts' button face stays stored as it was.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Balanceamento"), QStringLiteral("CorFundo")), QStringLiteral("-16777201"));
}
