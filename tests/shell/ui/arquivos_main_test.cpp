// The files window inside the real main window: toggled and docked by the main window's
// button and dock panel, the channel windows' files window, its settings kept, and outside
// requests held while its jobs run.
#include "ShellTeste.h"

#include "channel/ui/FrmCanal.h"
#include "files/ConfigsTeste.h"
#include "files/GradeRelatorio.h"
#include "files/ui/FrmArquivos.h"
#include "frame/IArquivos.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/PastaTrabalho.h"
#include "platform/Translate.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "support/Aguarda.h"
#include "support/MenuTeste.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

void clica(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

} // namespace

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
    // Out of the dock, still owned by the main window.
    EXPECT_EQ(a->parentWidget(), m.get());
    EXPECT_EQ(a->windowType(), Qt::Dialog);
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

// Every job of the files window started by a mouse click on its own controls, in the real main
// window with the outside-request gate as the program sets it and from the program's main loop:
// each runs to its end and none hears "Aguarde o fim da operação em andamento". The report's
// outputs live in the "Relatório" drop-down, whose own loop runs while it is open.
TEST(FormMainArquivos, CadaTarefaCorreDoSeuBotao)
{
    Planta t;
    QTemporaryDir painel, csv, backup, planilhas;
    Usuario u([&](IniFile& ini) {
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), t.base);
        ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioDashBoard"), painel.path() + QLatin1Char('/'));
    });
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    definePastaPlanilhas(planilhas.path());
    const auto restaura = qScopeGuard([] { definePastaPlanilhas(QString()); });
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    m->Portao->NivelMaximo = 1;  // as the program: outside requests from its main loop only
    TFrmArquivos* a = m->FrmArquivos;
    QStringList abertos;
    a->Abridor = [&](const QString& c) {
        abertos << c;
        return true;
    };
    a->EscolhePastaBackup = [&] { return backup.path(); };
    m->BtnArquivos->setChecked(true);
    a->SelecionaPasta(t.caminho(QStringLiteral("Planta")));
    const QString config = t.caminho(QStringLiteral("Planta/M1/M1.CFG9"));
    const auto semEspera = [&] { return !t.msgs.texts().contains(QStringLiteral("Aguarde o fim da operação em andamento")); };

    noLacoPrincipal([&] {
        // The report into the grid, an ".xlsx" and an ".ods", each from the drop-down.
        a->PickerInicio->setDate(QDate(2024, 2, 28));
        a->PickerFim->setDate(QDate(2024, 3, 6));
        struct Saida {
            QToolButton* botao;
            const char* sufixo;
        };
        for (const Saida s : {Saida{a->BtnVerAbaixo, nullptr}, Saida{a->btnExpExcel, ".xlsx"}, Saida{a->BtnExpCalc, ".ods"}}) {
            SCOPED_TRACE(s.botao->objectName().toStdString());
            abertos.clear();
            t.msgs.clear();
            ASSERT_TRUE(clicaMenu(a->ControlDropDownArquivos, [&](QMenu*) { clica(s.botao); }));
            EXPECT_TRUE(ate([&] { return !s.botao->isChecked() && (s.sufixo ? !abertos.isEmpty() : a->TipoGrade() >= 0); }, 20000));
            EXPECT_TRUE(semEspera()) << t.msgs.texts().join('|').toStdString();
            if (s.sufixo)
                EXPECT_TRUE(abertos.value(0).endsWith(QLatin1String(s.sufixo))) << abertos.join('|').toStdString();
            else
                EXPECT_GT(a->Grade().linhas(), 1);
            EXPECT_GT(a->EstadoUltimoRelatorio().arquivosLidos, 0);
        }

        // Global alarms: the velocity tab's RMS levels of the folder's configuration.
        t.msgs.clear();
        clica(a->ButtonAlaGlobal);
        ASSERT_TRUE(a->PanelAlaGlobal->isVisible());
        a->DefAlaGlobalBandaNivel1->setText(QStringLiteral("2,8"));
        a->DefAlaGlobalBandaNivel2->setText(QStringLiteral("4,5"));
        clica(a->ChkBoxNaoAlteraPrevio);
        ASSERT_FALSE(a->ChkBoxNaoAlteraPrevio->isChecked());
        t.msgs.answer(Resposta::Sim);
        clica(a->ButtonDefAlaGlobal);
        EXPECT_TRUE(semEspera()) << t.msgs.texts().join('|').toStdString();
        JsonDoc d;
        ASSERT_TRUE(d.load(config));
        EXPECT_EQ(d.string(QStringLiteral("Canais[0].Abas[0].Bandas.Nivel1[0]")), QStringLiteral("2,8"));

        // The trend rebuild and the dashboard rewrite, from the tool bar.
        t.msgs.clear();
        a->StatusPaneArquivo->clear();
        clica(a->tlbtnRefazHistBtn);
        EXPECT_TRUE(semEspera()) << t.msgs.texts().join('|').toStdString();
        EXPECT_EQ(a->StatusPaneArquivo->text(), QStringLiteral("Pronto"));
        EXPECT_EQ(QDir::cleanPath(m->NomeConfig()), QDir::cleanPath(config));
        const QString json = painel.path() + QStringLiteral("/Planta/M1/M1.json");
        QFile::remove(json);
        clica(a->btn_RefazDash);
        EXPECT_TRUE(semEspera());
        EXPECT_TRUE(QFileInfo::exists(json));

        // The history CSV files (into the base folder's "Arquivos CSV").
        clica(a->btnCriaCSVBtn);
        ASSERT_TRUE(a->PanelCSV->isVisible());
        clica(a->chk_Global_CSV);
        a->DirectoryEditBase_CSVEdit->setText(csv.path());
        ASSERT_TRUE(a->btn_Gera_CSVBtn->isEnabled());
        t.msgs.clear();
        clica(a->btn_Gera_CSVBtn);
        EXPECT_TRUE(semEspera()) << t.msgs.texts().join('|').toStdString();
        EXPECT_TRUE(QFileInfo::exists(t.base + QStringLiteral("Arquivos CSV/Planta/M1/P1/") + QDir(t.vel).dirName() + QStringLiteral(".csv")));

        // The date change, then the clean-up, of the folder (the open configuration closes first).
        clica(a->btn_panel_limpar);
        ASSERT_TRUE(a->Panel_Limpar_Arquivos->isVisible());
        a->DateTimeOld->setDate(QDate(2024, 3, 1));
        a->DateTimeNew->setDate(QDate(2024, 3, 20));
        t.msgs.clear();
        for (int i = 0; i < 3; ++i)
            t.msgs.answer(Resposta::Sim);
        clica(a->btnMudaData);
        EXPECT_TRUE(semEspera()) << t.msgs.texts().join('|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(t.vel + NomeArquivoDaData(dia(1)) + QStringLiteral(".KORU8")));
        EXPECT_TRUE(QFileInfo::exists(t.vel + NomeArquivoDaData(dataHoraParaNumero(QDate(2024, 3, 20), QTime(9, 0))) + QStringLiteral(".KORU8")));
        a->DatePickerLimpa->setDate(QDate(2024, 3, 3));
        ASSERT_TRUE(a->RdBtnData->isChecked());
        t.msgs.clear();
        for (int i = 0; i < 3; ++i)
            t.msgs.answer(Resposta::Sim);
        clica(a->btnLimpar);
        EXPECT_TRUE(semEspera()) << t.msgs.texts().join('|').toStdString();
        EXPECT_FALSE(QFileInfo::exists(t.vel + NomeArquivoDaData(dia(2)) + QStringLiteral(".KORU8")));
        EXPECT_TRUE(QFileInfo::exists(t.vel + NomeArquivoDaData(dia(3)) + QStringLiteral(".KORU8")));

        // The backup.
        t.msgs.clear();
        t.msgs.answer(Resposta::Sim);
        clica(a->tlbtnBackup);
        EXPECT_EQ(t.msgs.last(), QStringLiteral("Transferência concluída"));
        EXPECT_FALSE(QFileInfo::exists(t.vel + NomeArquivoDaData(dia(3)) + QStringLiteral(".KORU8")));
    });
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
