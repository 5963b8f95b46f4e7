// The word-processor report window through the main window: its "Word" button, its point
// labels following the selected folder and the active tab, its lists read at start and written
// at shutdown beside the settings file.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "files/ui/FrmWord.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/IniFile.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"
#include "support/ArquivosTeste.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QTest>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(FormMainWord, ButtonLabelsAndListsAtShutdown)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    const QString base = amb.dir.filePath(QStringLiteral("Dados"));
    QDir().mkpath(base + QStringLiteral("/Planta/Bomba"));
    const QString pastaIni = QFileInfo(amb.ini()).path();
    QDir().mkpath(pastaIni);
    {
        IniFile ini(amb.ini());
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), base);
        ini.save();
        ASSERT_TRUE(escreveArquivo(pastaIni + QStringLiteral("/Diagnostico.txt"), "Desbalanceamento\r\n"));
    }
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    TFrmWord* w = m->FrmWord;
    ASSERT_TRUE(w);
    ASSERT_EQ(w->GridWordDiag->rowCount(), 2);
    EXPECT_EQ(w->GridWordDiag->item(0, 0)->text(), QStringLiteral("Desbalanceamento"));

    m->BtnRelatorioWord->setChecked(true);
    EXPECT_TRUE(w->isVisible());
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(m->BtnRelatorioWord->isChecked());

    m->PanelDirBaseDrop->selecionaPasta(base + QStringLiteral("/Planta/Bomba"));
    EXPECT_EQ(w->LabelConfig->text(), QStringLiteral("Bomba"));
    m->actNovaJanela->trigger();
    TFrmCanal* j = m->Janela(0);
    ASSERT_TRUE(j);
    j->SetEditNomeCanal(QStringLiteral("MOTOR LA H"));
    const int aba = j->NovaAba();
    EXPECT_EQ(w->LabelTituloRelatorio->text(), QStringLiteral("MOTOR LA H"));
    EXPECT_EQ(w->LabelNorma->text(), j->Frame(aba)->Norma.Nome);
    EXPECT_FALSE(w->LabelNorma->text().isEmpty());

    w->GridWordDiag->model()->setData(w->GridWordDiag->model()->index(1, 0), QStringLiteral("Folga"));
    m->FechaSemPerguntas();
    QFile f(pastaIni + QStringLiteral("/Diagnostico.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("Desbalanceamento\r\nFolga\r\n\r\n"));
    EXPECT_TRUE(QFileInfo::exists(pastaIni + QStringLiteral("/Recomenda.txt")));
}

// A picture of the screen with the "Word" window shown over a channel window, as the user sees
// it (KORU_SCREENSHOT is the file's stem; run on an X server with a window manager).
TEST(FormMainWord, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    AmbienteUsuario amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->actNovaJanela->trigger();
    TFrmCanal* j = m->Janela(0);
    ASSERT_TRUE(j);
    j->SetEditNomeCanal(QStringLiteral("MOTOR LA H"));
    j->NovaAba();
    m->BtnRelatorioWord->setChecked(true);
    QTest::qWait(500);
    QApplication::primaryScreen()->grabWindow(0).save(destino + QStringLiteral("_tela.png"));
    m->FrmWord->grab().save(destino + QStringLiteral("_word.png"));
    m->FechaSemPerguntas();
}
