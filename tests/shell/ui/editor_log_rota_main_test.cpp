// The route editor and the route log as the main window holds them: reached by their actions,
// the editor on the main window's base folder, the log window's requests to the route runner.
#include "ShellTeste.h"

#include "platform/Translate.h"
#include "routes/ui/FrmEditorRotas.h"
#include "routes/ui/FrmLogRota.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "support/ArquivosTeste.h"

#include <QAction>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(EditorLogRotaMain, ActionsShowTheWindowsOverTheMainWindowsFolders)
{
    Usuario u;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    auto* editor = qobject_cast<TfrmEditorRotas*>(m->Ferramenta("TfrmEditorRotas").janela());
    auto* log = qobject_cast<TFrmLogRota*>(m->Ferramenta("TFrmLogRota").janela());
    ASSERT_TRUE(editor && log);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(log->isVisible());

    ASSERT_TRUE(m->actEditarRotas->isEnabled());
    m->actEditarRotas->trigger();
    EXPECT_TRUE(editor->isVisible());
    // A configuration of the base folder's machine becomes a point.
    const QString config = u.motor + QStringLiteral("/Mancal.CFG9");
    ASSERT_TRUE(escreveArquivo(config, "{}"));
    QMimeData d;
    d.setUrls({QUrl::fromLocalFile(config)});
    EXPECT_EQ(editor->SoltaNaArvore(&d), 1);

    ASSERT_TRUE(m->actReportRota->isEnabled());
    m->actReportRota->trigger();
    EXPECT_TRUE(log->isVisible());
    // "Abre essa Rota" goes to the runner's open.
    TLogRota vazio;
    const QString nomeLog = u.base + QStringLiteral("R.LogRota8");
    ASSERT_TRUE(vazio.Salva(nomeLog, false));
    QStringList abertas;
    m->Vizinhos.abreRota = [&](const QString& r) { abertas << r; };
    ASSERT_TRUE(log->AbreLog(nomeLog));
    EXPECT_TRUE(log->BtnAbreRotaClick());
    EXPECT_EQ(abertas, QStringList{u.base + QStringLiteral("R.ROTA8")});
    EXPECT_TRUE(msg.shown().isEmpty());
    m->FechaSemPerguntas();
}
