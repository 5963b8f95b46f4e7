// The route editor and the route log as the main window holds them: reached by their actions,
// the editor on the main window's base folder, the log window's requests to the route runner.
#include "ShellTeste.h"

#include "platform/Translate.h"
#include "routes/DocumentoRota.h"
#include "routes/RotaAberta.h"
#include "routes/ui/FrmEditorRotas.h"
#include "routes/ui/FrmLogRota.h"
#include "routes/ui/FrmRotas.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "support/ArquivosTeste.h"

#include <QAction>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(EditorLogRotaMain, ActionsShowTheWindowsAndTheLogGoesThroughTheRunner)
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
    // Viewing another log closes the runner's route on Yes; "Abre essa Rota" opens the viewed
    // log's route in the runner, whose log the window then follows.
    const QString rota = u.base + QStringLiteral("R.ROTA8");
    const QString outra = u.base + QStringLiteral("Outra.ROTA8");
    for (const QString& r : {rota, outra})
        ASSERT_TRUE(SalvaRotaNova(r, {QStringLiteral("Motor\\Mancal")}));
    TLogRota vista;
    vista.RegistraLeitura(QStringLiteral("Motor\\Mancal"), 45000.5, 1, {});
    ASSERT_TRUE(vista.Salva(NomeLogRota(outra), false));
    ASSERT_TRUE(m->FrmRotas->AbreRota(rota));
    EXPECT_EQ(log->NomeMostrado(), QStringLiteral("R.ROTA8"));
    log->dialogoAbrirLog = [&](const QString&) { return NomeLogRota(outra); };
    msg.answer(Resposta::Sim);
    ASSERT_TRUE(log->BtnAbreRelatorioClick());
    EXPECT_FALSE(m->FrmRotas->Rota().Aberta());
    EXPECT_EQ(log->NomeMostrado(), QStringLiteral("Outra.LogRota8"));
    EXPECT_EQ(log->Log(), vista);
    EXPECT_TRUE(log->BtnAbreRotaClick());
    EXPECT_EQ(m->FrmRotas->Rota().NomeArquivoRota(), outra);
    EXPECT_EQ(log->NomeMostrado(), QStringLiteral("Outra.ROTA8"));
    EXPECT_EQ(log->Log().TextosLinha(2), vista.TextosLinha(2));
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning), QStringList());
    m->FechaSemPerguntas();
}
