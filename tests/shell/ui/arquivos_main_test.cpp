// The files window inside the real main window: toggled and docked by the main window's
// button and dock panel, the channel windows' files window, its settings kept, and outside
// requests held while its jobs run.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "files/ConfigsTeste.h"
#include "files/ui/FrmArquivos.h"
#include "frame/IArquivos.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "support/Aguarda.h"

#include <QComboBox>
#include <QLabel>
#include <QDockWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

TEST(FormMainArquivos, AlternadoAcopladoEComAjustesGuardados)
{
    Usuario u;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    TFrmArquivos* a = m->FrmArquivos;
    ASSERT_TRUE(a);
    EXPECT_EQ(m->Ferramentas[QStringLiteral("TFrmArquivos")].janela(), a);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(a->PastaSelecionada(), QDir::cleanPath(u.base));

    m->BtnArquivos->setChecked(true);
    EXPECT_TRUE(a->isVisible());
    a->btn_Modo_Analise->click();
    EXPECT_FALSE(m->PainelDock()->isHidden());
    EXPECT_EQ(m->PainelDock()->widget(), a);
    EXPECT_TRUE(m->Vizinhos.arquivosEmAnalise());
    // The route runner's report list is this window's.
    ASSERT_TRUE(m->FrmRotas);
    // Released, "Arquivos" undocks the window first, then hides it.
    m->BtnArquivos->setChecked(false);
    EXPECT_TRUE(m->PainelDock()->isHidden());
    EXPECT_FALSE(m->Vizinhos.arquivosEmAnalise());
    EXPECT_FALSE(a->ModoAnalise());
    EXPECT_TRUE(a->isWindow());
    EXPECT_FALSE(a->isVisible());
    // The close box releases the button.
    m->BtnArquivos->setChecked(true);
    a->close();
    EXPECT_FALSE(m->BtnArquivos->isChecked());

    // Every channel window's frames read the files window's buttons.
    m->NovaJanela();
    ASSERT_TRUE(m->Janela(0) && m->Janela(0)->Frame(0));
    EXPECT_EQ(m->Janela(0)->Frame(0)->Arquivos(), static_cast<IArquivos*>(a));

    a->cmbxReport->setCurrentIndex(3);
    a->SetIni(3, u.base + "CSV", u.base + "ODS");
    m->FechaSemPerguntas();
    m.reset();
    const IniFile ini(u.amb.ini());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Opções"), QStringLiteral("RelatorioPadrao")), 3);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Opções"), QStringLiteral("DiretorioCSV")), u.base + "CSV");

    std::unique_ptr<TFormMain> n = IniciaKoru({});
    EXPECT_EQ(n->FrmArquivos->cmbxReport->currentIndex(), 3);
    EXPECT_EQ(n->FrmArquivos->DiretorioODS(), u.base + "ODS");
    n->FechaSemPerguntas();
}

TEST(FormMainArquivos, PedidosDeForaEsperamOFimDoBackup)
{
    Usuario u;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    TFrmArquivos* a = m->FrmArquivos;
    QTemporaryDir destino;
    QDir().mkpath(u.motor + "/P1/V 1kHz 4k");
    QFile f(u.motor + "/P1/V 1kHz 4k/240311_150000.KORU8");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    a->EscolhePastaBackup = [&] { return destino.path(); };

    // While a scheduled run or a command holds the program, the backup does not start.
    {
        PortaoExterno::Fecho fecho(*m->Portao);
        msg.answer(Resposta::Sim);
        a->tlbtnBackup->click();
        EXPECT_EQ(msg.last(), QStringLiteral("Aguarde o fim da operação em andamento"));
        EXPECT_TRUE(QFileInfo::exists(f.fileName()));
        msg.clear();
    }

    // A request that arrives during the backup waits for its end.
    bool durante = true, entregue = false;
    QTimer::singleShot(0, m.get(), [&] {
        m->Portao->Entrega([&] {
            durante = a->TarefaRodando();
            entregue = true;
        });
    });
    msg.answer(Resposta::Sim);
    a->tlbtnBackup->click();
    EXPECT_EQ(msg.last(), QStringLiteral("Transferência concluída"));
    EXPECT_FALSE(QFileInfo::exists(f.fileName()));
    EXPECT_TRUE(ate([&] { return entregue; }));
    EXPECT_FALSE(durante);
    m->FechaSemPerguntas();
}

// The files window's jobs open configuration after configuration in the real channel windows:
// the trends of a tree rebuilt from their measurement files, then the dashboard files rewritten.
TEST(FormMainArquivos, RefazHistoricoEDashBoardPelasJanelasDosCanais)
{
    Planta t;
    QTemporaryDir painel;
    Usuario u([&](IniFile& ini) {
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), t.base);
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioDashBoard"), painel.path() + QLatin1Char('/'));
    });
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    TFrmArquivos* a = m->FrmArquivos;
    const QString config = t.caminho(QStringLiteral("Planta/M1/M1.CFG9"));
    const QString json = painel.path() + QStringLiteral("/Planta/M1/M1.json");
    // A backup moved two of the velocity tab's four measurements away.
    for (int d : {1, 2})
        ASSERT_TRUE(QFile::rename(t.vel + NomeArquivoDaData(dia(d)) + QStringLiteral(".KORU8"),
                                  t.tmp.path() + QLatin1Char('/') + QString::number(d)));
    a->SelecionaPasta(t.caminho(QStringLiteral("Planta")));
    t.msgs.answer(Resposta::Sim);
    a->tlbtnRefazHistBtn->click();
    EXPECT_TRUE(t.msgs.last().contains(QStringLiteral(": 2\r"))) << t.msgs.texts().join('|').toStdString();
    EXPECT_EQ(linhasDaTendencia(t.tendencia(t.vel)), 2);
    EXPECT_EQ(linhasDaTendencia(t.vel + QDir(t.vel).dirName() + QStringLiteral(".BK1_HST9")), 4);
    EXPECT_EQ(linhasDaTendencia(t.tendencia(t.env)), 4);
    // The configuration stays open, no longer marked as being opened, its frames' flags off.
    EXPECT_EQ(QDir::cleanPath(m->NomeConfig()), QDir::cleanPath(config));
    EXPECT_FALSE(m->Canais.AbrindoConfig);
    ASSERT_EQ(m->Canais.Quantidade(), 1);
    ASSERT_EQ(m->Janela(0)->NumeroAbas(), 2);
    for (int k = 0; k < 2; ++k)
        EXPECT_FALSE(m->Janela(0)->Frame(k)->Gera_CSV_T || m->Janela(0)->Frame(k)->Gera_CSV_F);
    EXPECT_EQ(a->StatusPaneArquivo->text(), QStringLiteral("Pronto"));
    EXPECT_TRUE(QFileInfo::exists(json));

    ASSERT_TRUE(QFile::remove(json));
    a->btn_RefazDash->click();
    EXPECT_TRUE(QFileInfo::exists(json));
    EXPECT_FALSE(a->btn_RefazDash->isChecked());
    m->FechaSemPerguntas();
}

// A picture of the files window docked in the main window (KORU_SCREENSHOT is the stem).
TEST(FormMainArquivos, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Usuario u;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->NovaJanela();
    m->BtnArquivos->setChecked(true);
    m->FrmArquivos->btn_Modo_Analise->click();
    ate([] { return false; }, 600);
    EXPECT_TRUE(m->grab().save(destino + "_arquivos_acoplada.png"));
    m->BtnArquivos->setChecked(false);
    m->FechaSemPerguntas();
}
