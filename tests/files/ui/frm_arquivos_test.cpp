// The files window over a data folder in a temporary folder, with a main window of our own.
#include "files/ui/FrmArquivos.h"

#include "../ArvoreTeste.h"
#include "channel/ReprodutorAudio.h"
#include "PrincipalArquivosFake.h"
#include "platform/FormatSettings.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"
#include "support/Catalogo.h"
#include "support/MenuTeste.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTreeView>
#include <QLayout>
#include <QToolButton>
#include <QDockWidget>
#include <QMainWindow>

using namespace koru;
using namespace koru::teste;

namespace {

// Drives a real files window through its own widgets and handlers over a temporary tree of
// measurements, histories and configurations, and checks labels, panels, masks and the files left
// on disk. Each test gets a fresh fixture: arvore writes and reads the tree, msgs answers and
// records the message boxes, and p plays the main window with switches such as ocupado and
// fechaTodas and counters such as seguras and soltas. A job test writes its files, selects a
// folder, queues the answer and then clicks, in that order, because the click asks its question at
// once. Results are read right after click(), so the handlers must have finished the job before
// they return.
struct Janela : ::testing::Test {
    // The expected texts depend on this format: a decimal comma gives "3,20" and the day-first
    // date gives "11/03/2019". The scope is declared before the window, so it is still in force
    // while the window is destroyed.
    FormatSettingsScope formato{QLatin1Char(','), QStringLiteral("dd/MM/yyyy"), QStringLiteral("HH:mm:ss")};
    ScriptedMessages msgs;
    ArvoreDados arvore;
    PrincipalFake p;
    std::unique_ptr<TFrmArquivos> j;

    Janela()
    {
        // Catalogue and language are set before the window is built, so that texts made in its
        // constructor already come in Portuguese, the language the expectations are written in.
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        setLanguage("pt");
        // The base handed to the main window and to the files window ends in a slash, while
        // arvore.base does not. Tests that pass arvore.base itself therefore also exercise the
        // form without the slash.
        p.base = arvore.base + QLatin1Char('/');
        j = std::make_unique<TFrmArquivos>(p, &p.principal);
        j->SetDiretorioBase(p.base);
    }
    // The window is a child of p.principal and uses p, so it has to go first. Were the main window
    // destroyed earlier, Qt would delete its child and the unique_ptr would then delete it a
    // second time.
    ~Janela() override { j.reset(); }
    // Gives the absolute path in the cleaned form the window reports, so that the two can be
    // compared as plain strings. A trailing slash is dropped: "Planta/M1/" gives the path ending
    // in "Planta/M1".
    QString c(const QString& rel) const { return QDir::cleanPath(arvore.caminho(rel)); }
};

// Builds a configuration with one channel, one tab and one band, whose first level is the given
// text. The text goes into the JSON unescaped, so it must hold no quote or backslash;
// configVel("2,5") yields "Nivel1":["2,5"]. Medias starts at "1" so that a job writing another
// value there can be seen.
QByteArray configVel(const char* nivel1)
{
    return QByteArray(R"({"NomeConfig":"Planta\\M1.CFG9","Canais":[{"Nome":"P1","K0":true,"Abas":[)")
           + R"({"Norma":2,"Medias":"1","Bandas":{"Ativo":[false],"Nivel1":[")" + nivel1 + R"("],"Nivel2":["0,00"]}}]}]})";
}

} // namespace

// One window goes through all the selections in a row, so each step also checks that the preview
// of the previous item was put away: the notes give way to the photo, the photo to the player, and
// the player to the configuration's name.
TEST_F(Janela, PreviaDoArquivoSelecionado)
{
    // The values mix a decimal comma and a point, and both must be read: 3,2 becomes "3,20" and
    // 9.1 becomes "9,10". Data 45362,625 is 11 March 2024 at 15:00, unlike the date in the file
    // name, which shows that the label comes from the contents. The "#13" is literal text in the
    // file and turns into a line break in the grid.
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/240305_070809.KORU8",
                   "[Geral]\r\nRMS=3,2\r\nPico=9.1\r\nData=45362,625\r\n[Notas]\r\nNota0=Folga#13no mancal\r\nNota2=x\r\n");
    arvore.escreve("Planta/M1/P1/240305_070809.mp3", "ID3");
    arvore.escreve("Planta/M1/M1.CFG9", R"({"NomeConfig":"Planta\\M1\\M1.cfg9"})");
    // The photo is a real JPEG because the preview has to decode it into a pixmap. The mp3 needs
    // no sound in it, since the test checks just that the player appears and holds that path.
    QImage foto(64, 48, QImage::Format_RGB32);
    foto.fill(Qt::red);
    ASSERT_TRUE(foto.save(arvore.caminho("Planta/M1/foto.jpg"), "JPG"));

    j->SelecionaPasta(c("Planta/M1"));
    EXPECT_EQ(j->ShellListPath, c("Planta/M1"));
    // The pane shows the folder relative to the base, with the platform's separators, and the
    // clean-up panel repeats the same text.
    EXPECT_EQ(j->StatusPaneArquivo->text(), QStringLiteral("Planta/M1").replace('/', QDir::separator()));
    EXPECT_EQ(j->Panel_Limpa->text(), j->StatusPaneArquivo->text());

    j->SelecionaItem(c("Planta/M1/P1/V 1kHz 4k/240305_070809.KORU8"));
    EXPECT_FALSE(j->GridNotasArquivo->isHidden());
    EXPECT_EQ(j->LabelRMS->text(), QStringLiteral("RMS = 3,20"));
    EXPECT_EQ(j->LabelPICO->text(), QStringLiteral("Pico = 9,10"));
    EXPECT_EQ(j->LabelData->text(), QStringLiteral("Data = 45362,625"));
    // Row 0 holds the heading and note n goes to row n + 1, so Nota0 lands in row 1 and Nota2 in
    // row 3. The missing Nota1 does not pull the later note up.
    EXPECT_EQ(j->GridNotasArquivo->item(0, 0)->text(), QStringLiteral("Notas do Espectro:"));
    EXPECT_EQ(j->GridNotasArquivo->item(1, 0)->text(), QStringLiteral("Folga\nno mancal"));
    EXPECT_EQ(j->GridNotasArquivo->item(3, 0)->text(), QStringLiteral("x"));
    // Selecting a file leaves the report folder.
    EXPECT_EQ(j->ShellListPath, c("Planta/M1"));

    j->SelecionaItem(c("Planta/M1/foto.jpg"));
    EXPECT_TRUE(j->GridNotasArquivo->isHidden());
    EXPECT_FALSE(j->ImageRota->isHidden());
    EXPECT_FALSE(j->ImageRota->pixmap().isNull());
    // The label keeps its caption and loses the number, so a photo is never shown beside the
    // values of the measurement selected before it.
    EXPECT_EQ(j->LabelRMS->text(), QStringLiteral("RMS = "));

    j->SelecionaItem(c("Planta/M1/P1/240305_070809.mp3"));
    EXPECT_TRUE(j->ImageRota->isHidden());
    EXPECT_FALSE(j->MPlayer->isHidden());
    EXPECT_EQ(j->Reprodutor->arquivo(), c("Planta/M1/P1/240305_070809.mp3"));

    j->SelecionaItem(c("Planta/M1/M1.CFG9"));
    EXPECT_TRUE(j->MPlayer->isHidden());
    EXPECT_EQ(j->LblDir->text(), QStringLiteral("Planta\\M1\\M1"));

    // A folder selected in the list becomes the report folder.
    j->SelecionaItem(c("Planta/M1/P1"));
    EXPECT_EQ(j->ShellListPath, c("Planta/M1/P1"));
    EXPECT_TRUE(j->LblDir->text().isEmpty());
}

// Four items are opened and two openings are expected. A measurement leads to the configuration
// named in the history of its own folder, which carries the folder's name; a configuration opens
// directly; the history file itself opens nothing.
TEST_F(Janela, DuploCliqueAbreAConfiguracao)
{
    const QString medida = "Planta/M1/P1/V 1kHz 4k/240311_150000.KORU8";
    arvore.escreve(medida, "[Geral]\r\n");
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", R"({"NomeConfig":"Planta\\M1\\M1.CFG9","Data":[]})");
    arvore.escreve("Planta/M1/M1.CFG9", "{}");
    j->AbreItem(c(medida));
    j->AbreItem(c("Planta/M1/M1.CFG9"));
    // The history now names a path that climbs out of the data folder with "..". Opening the same
    // measurement must then add nothing to p.abertas, although it worked two calls earlier.
    arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", R"({"NomeConfig":"..\\x.CFG9","Data":[]})");
    j->AbreItem(c(medida));
    j->AbreItem(c("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9"));
    EXPECT_EQ(p.abertas, (QStringList{c("Planta/M1/M1.CFG9"), c("Planta/M1/M1.CFG9")}));
}

TEST_F(Janela, PaineisDaBarraEMascara)
{
    // The starting mask is kept for the comparison further down: the alarm panel replaces it with
    // its own, and hiding that panel has to bring back all four kinds in the same order.
    const QStringList primeira = j->MascaraLista();
    EXPECT_EQ(primeira, (QStringList{"*.KORU8", "*.JPG", "*.MP3", "*.CFG9"}));

    j->btn_panel_limpar->click();
    EXPECT_FALSE(j->Panel_Limpar_Arquivos->isHidden());
    // The panels exclude one another. Pressing this button has to release the clean-up button and
    // hide its panel as well as show its own, and the list narrows to configurations, the files
    // the alarm job changes.
    j->ButtonAlaGlobal->click();
    EXPECT_FALSE(j->btn_panel_limpar->isChecked());
    EXPECT_TRUE(j->Panel_Limpar_Arquivos->isHidden());
    EXPECT_FALSE(j->PanelAlaGlobal->isHidden());
    EXPECT_EQ(j->MascaraLista(), QStringList{"*.CFG9"});
    // "Todo Diretório" off: the list offers check boxes and the job takes the checked items.
    arvore.escreve("Planta/A.CFG9", "{}");
    j->ChckBoxTodoDiretorio->setChecked(false);
    j->MarcaItem(c("Planta/A.CFG9"), true);
    EXPECT_EQ(j->ItensMarcados(), QStringList{c("Planta/A.CFG9")});
    // Going back to the whole folder must empty the marked items even though A.CFG9 was ticked a
    // moment ago; a mark left behind would otherwise reach a later job.
    j->ChckBoxTodoDiretorio->setChecked(true);
    EXPECT_TRUE(j->ItensMarcados().isEmpty());
    // The first mask comes back when the panel hides.
    j->btnCriaCSVBtn->click();
    EXPECT_TRUE(j->PanelAlaGlobal->isHidden());
    EXPECT_FALSE(j->PanelCSV->isHidden());
    EXPECT_EQ(j->MascaraLista(), primeira);
    EXPECT_TRUE(j->btnCriaCSV());
    j->btnCriaCSVBtn->click();
    EXPECT_TRUE(j->PanelCSV->isHidden());

    // "Ajustar Filtro" enables the filter field.
    EXPECT_FALSE(j->NumIOFiltro->isEnabled());
    j->ChkBoxFiltro->setChecked(true);
    EXPECT_TRUE(j->NumIOFiltro->isEnabled());
}

TEST_F(Janela, RegrasDeHabilitacaoDosPaineis)
{
    struct Caso { int tipo; bool soMaq, ultima, niveis; };
    // Each row gives a report type and which of the three options it leaves enabled. Type 1, for
    // example, allows the machine-only option but neither the last measurement nor the levels.
    for (const Caso k : {Caso{0, true, true, true}, Caso{1, true, false, false}, Caso{2, true, false, true},
                         Caso{3, false, false, true}, Caso{6, false, false, true}}) {
        // The box is ticked before each type is chosen, so that finding it unticked afterwards
        // proves the change of type cleared it, even for types that leave it enabled.
        j->CheckBoxSoMaqAla->setChecked(true);
        j->cmbxReport->setCurrentIndex(k.tipo);
        // The handler is called directly because Qt emits no index change when the index stays the
        // same, as may happen with type 0 on a new window.
        j->cmbxReportChange();
        EXPECT_FALSE(j->CheckBoxSoMaqAla->isChecked()) << k.tipo;
        EXPECT_EQ(j->CheckBoxSoMaqAla->isEnabled(), k.soMaq) << k.tipo;
        EXPECT_EQ(j->CheckBoxUltimaMedida->isEnabled(), k.ultima) << k.tipo;
        EXPECT_EQ(j->CheckBoxIncluiNiveis->isEnabled(), k.niveis) << k.tipo;
    }
    // With no type chosen, opening the drop-down must settle on type 1, so the panel is not shown
    // without a report type.
    j->cmbxReport->setCurrentIndex(-1);
    j->ControlDropDownArquivosDropDown();
    EXPECT_EQ(j->cmbxReport->currentIndex(), 1);

    // "Usar Lista Rota" shows the route list and widens the report panel; the panel is 320
    // wide, or as wide as its layout needs (its report buttons are never narrower than their
    // captions).
    const int largura = std::max(320, j->PanelRelatorio->layout()->minimumSize().width());
    EXPECT_EQ(j->PanelRelatorio->width(), largura);
    j->RdBtnUsarLista->setChecked(true);
    // The wider panel follows the same rule with 720 in place of 320. If the layout needs 400, the
    // widths are 400 and then 720; if it needs 800, both are 800.
    EXPECT_EQ(j->PanelRelatorio->width(), std::max(720, largura));
    EXPECT_FALSE(j->PanelRelDir->isHidden());
    j->SetListaRelatorio({QStringLiteral("Planta\\M1\\"), QStringLiteral("Planta\\M2\\")});
    EXPECT_EQ(j->MemoListaDir->toPlainText(), QStringLiteral("Planta\\M1\\\nPlanta\\M2\\"));
    EXPECT_EQ(j->ListaRelatorio(), (QStringList{QStringLiteral("Planta\\M1\\"), QStringLiteral("Planta\\M2\\")}));

    // "Gerar Arquivos": one of the three files asked for and an existing folder; the ODS one
    // while its folder exists.
    EXPECT_FALSE(j->btn_Gera_CSVBtn->isEnabled());
    EXPECT_FALSE(j->btn_Gera_ODS->isEnabled());
    j->DirectoryEditBase_ODS->setText(arvore.base);
    EXPECT_TRUE(j->btn_Gera_ODS->isEnabled());
    j->DirectoryEditBase_ODS->setText(arvore.base + "/naoexiste");
    EXPECT_FALSE(j->btn_Gera_ODS->isEnabled());
    // The two conditions are broken one at a time: a file kind with no folder, then with a folder
    // that does not exist, then both met, then the folder without a kind. Just the third state may
    // enable the button.
    j->chk_Espec_CSV->setChecked(true);
    EXPECT_FALSE(j->btn_Gera_CSVBtn->isEnabled());
    j->DirectoryEditBase_CSVEdit->setText(arvore.base + "/naoexiste");
    EXPECT_FALSE(j->btn_Gera_CSVBtn->isEnabled());
    j->DirectoryEditBase_CSVEdit->setText(arvore.base);
    EXPECT_TRUE(j->btn_Gera_CSVBtn->isEnabled());
    EXPECT_EQ(j->DirectoryEditBase_CSV(), arvore.base);
    j->chk_Espec_CSV->setChecked(false);
    EXPECT_FALSE(j->btn_Gera_CSVBtn->isEnabled());
    // The window runs its own reports and rebuilds; the inspection export waits for its run.
    j->SetExecucoes({});
    EXPECT_TRUE(j->BtnVerAbaixo->isEnabled());
    EXPECT_TRUE(j->tlbtnRefazHistBtn->isEnabled());
    EXPECT_TRUE(j->btn_RefazDash->isEnabled());
    EXPECT_FALSE(j->btnExportaInspec->isEnabled());

    // The settings go back as the window has them.
    j->SetIni(3, QStringLiteral("/csv"), QStringLiteral("/ods"));
    EXPECT_EQ(j->RelatorioPadrao(), 3);
    EXPECT_EQ(j->DiretorioCSV(), QStringLiteral("/csv"));
    EXPECT_EQ(j->DiretorioODS(), QStringLiteral("/ods"));
    // A report number outside the list, as a damaged settings file might hold, falls back to 0,
    // while the valid 3 above is kept.
    j->SetIni(42, {}, {});
    EXPECT_EQ(j->RelatorioPadrao(), 0);
}

TEST_F(Janela, ModoAnaliseAcoplaERestaura)
{
    p.principal.show();
    j->setGeometry(130, 140, 900, 600);
    j->show();
    // The geometry is read after show() and not copied from the call above, because the platform
    // may adjust it when the window appears. Undocking has to restore this rectangle.
    const QRect antes = j->geometry();
    // A panel is left open on purpose, with its narrowed mask. Docking must close it and release
    // its button, and after undocking the list must show the four kinds again.
    j->ButtonAlaGlobal->click();

    j->btn_Modo_Analise->click();
    QApplication::processEvents();  // the tool bar lays its buttons out again
    EXPECT_TRUE(j->ModoAnalise());
    EXPECT_FALSE(p.dock->isHidden());
    EXPECT_EQ(p.dock->widget(), j.get());
    EXPECT_FALSE(j->isWindow());
    EXPECT_TRUE(j->isVisible());
    EXPECT_TRUE(j->SplitterTop->isHidden());
    EXPECT_FALSE(j->tlbtnBackup->isVisible());
    EXPECT_TRUE(j->AreaRelatorio->isHidden());  // until a report is made
    EXPECT_TRUE(j->PanelAlaGlobal->isHidden());
    EXPECT_FALSE(j->ButtonAlaGlobal->isChecked());

    j->btn_Modo_Analise->click();
    QApplication::processEvents();
    EXPECT_TRUE(p.dock->isHidden());
    EXPECT_TRUE(j->isWindow());
    EXPECT_EQ(j->parentWidget(), &p.principal);
    EXPECT_EQ(j->geometry(), antes);
    EXPECT_FALSE(j->SplitterTop->isHidden());
    EXPECT_TRUE(j->tlbtnBackup->isVisible());
    EXPECT_EQ(j->MascaraLista(), (QStringList{"*.KORU8", "*.JPG", "*.MP3", "*.CFG9"}));

    // Docked, releasing "Arquivos" undocks the same way, then hides.
    j->btn_Modo_Analise->click();
    // SoltaArquivos has to undo the docking before it hides, otherwise the next show would find
    // the window still in the dock with its geometry lost.
    j->SoltaArquivos();
    EXPECT_FALSE(j->ModoAnalise());
    EXPECT_TRUE(p.dock->isHidden());
    EXPECT_TRUE(j->isWindow());
    EXPECT_EQ(j->geometry(), antes);
    EXPECT_FALSE(j->isVisible());

    // While another window (the route runner) is in the dock panel, this one stays out.
    QWidget runner;
    p.dock->setWidget(&runner);
    j->show();
    j->btn_Modo_Analise->click();
    EXPECT_FALSE(j->ModoAnalise());
    EXPECT_TRUE(j->isWindow());
    EXPECT_EQ(p.dock->widget(), &runner);
    // The runner lives on this test's stack, so the dock is emptied while the widget still exists.
    p.dock->setWidget(nullptr);

    // The close box hides and releases the main window's button.
    j->show();
    // close() returns false because the window refuses the close event and hides instead, which
    // keeps it alive for the next opening. The single release counted in soltas comes from here:
    // neither the undocking nor SoltaArquivos above added one.
    EXPECT_FALSE(j->close());
    EXPECT_FALSE(j->isVisible());
    EXPECT_EQ(p.soltas, 1);
}

// Docked in a narrow dock beside the channel windows, the buttons the tool bar has no room for
// are reached from its "»" list: the clean-up and CSV panels open, and the dashboard rebuild runs
// once the list has closed (not inside it, where the program counts as busy).
TEST_F(Janela, ModoAnaliseEstreitoAlcancaOsBotoesPeloExcedente)
{
    arvore.escreve("Planta/M1/M1.CFG9", "{}");
    j->SelecionaPasta(c("Planta"));
    p.principal.setCentralWidget(new QWidget);  // the channel windows' area beside the dock
    p.principal.resize(1000, 700);
    p.principal.show();
    j->show();
    j->btn_Modo_Analise->click();
    ASSERT_EQ(p.dock->widget(), j.get());
    QApplication::processEvents();
    // The new width takes effect as the event loop lays things out, so the test waits for two
    // signs: the window narrower than 400 and the clean-up button hidden, meaning the tool bar ran
    // out of room for it.
    p.principal.resizeDocks({p.dock}, {280}, Qt::Horizontal);
    ASSERT_TRUE(ate([&] { return j->width() < 400 && j->btn_panel_limpar->isHidden(); }))
        << j->width() << " " << j->minimumSizeHint().width();

    Execucao refaz;
    QObject::connect(j->btn_RefazDash, &QToolButton::clicked, j.get(), refaz());
    // The steps run from within the main loop, so that the loop level noted at the click can be
    // compared with it. An ASSERT in here leaves just this lambda, and the checks after it still
    // run.
    noLacoPrincipal([&] {
        ASSERT_TRUE(escolheNoExcedente(j->tlbrArquivos, QStringLiteral("Limpar Arquivos Antigos")));
        EXPECT_TRUE(ate([&] { return !j->Panel_Limpar_Arquivos->isHidden(); }));
        EXPECT_TRUE(j->btn_panel_limpar->isChecked());

        ASSERT_TRUE(escolheNoExcedente(j->tlbrArquivos, QStringLiteral("Cria CSV")));
        EXPECT_TRUE(ate([&] { return !j->PanelCSV->isHidden(); }));
        EXPECT_TRUE(j->Panel_Limpar_Arquivos->isHidden());
        // The list shows which panel is up.
        QMenu* m = abreExcedente(j->tlbrArquivos);
        ASSERT_TRUE(m);
        ASSERT_TRUE(entradaDe(m, QStringLiteral("Cria CSV")));
        EXPECT_TRUE(entradaDe(m, QStringLiteral("Cria CSV"))->isChecked());
        EXPECT_FALSE(entradaDe(m, QStringLiteral("Limpar Arquivos Antigos"))->isChecked());
        // The list was opened merely to read its check marks, so it is closed before the next
        // choice opens it again.
        m->close();

        ASSERT_TRUE(escolheNoExcedente(j->tlbrArquivos, QStringLiteral("Refaz DashBoard")));
        EXPECT_TRUE(ate([&] { return j->StatusPaneArquivo->text() == QStringLiteral("Pronto"); }));
    });
    // These are the values noted when the button fired: the first loop level and no popup open.
    // Started from inside the list, the rebuild would see a deeper level and an open popup.
    EXPECT_EQ(refaz.nivel, 1);
    EXPECT_FALSE(refaz.popup);
    EXPECT_EQ(p.maiorSegura, 1);
    EXPECT_FALSE(j->btn_RefazDash->isChecked());
    EXPECT_TRUE(msgs.texts().isEmpty());
    j->btn_Modo_Analise->click();
}

TEST_F(Janela, AlarmesGlobaisPelaJanela)
{
    arvore.escreve("Planta/M1.CFG9", configVel("0,00"));
    arvore.escreve("Planta/M2.CFG9", configVel("0,00"));
    arvore.escreve("Planta/Ruim.CFG9", "nada");
    j->SelecionaPasta(c("Planta"));
    j->ButtonAlaGlobal->click();
    // Level 1 has to lie below level 2, so 5 and 4 are refused. The refusal comes before the
    // confirmation, which is why no question may have been shown.
    j->DefAlaGlobalBandaNivel1->setText(QStringLiteral("5"));
    j->DefAlaGlobalBandaNivel2->setText(QStringLiteral("4"));
    j->ButtonDefAlaGlobal->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("Ajuste os níveis de Alarme"));
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question).size(), 0);
    EXPECT_FALSE(j->ButtonDefAlaGlobal->isChecked());

    // M2 is open in the channel windows: it is left and named.
    p.janelas = 1;
    p.nomeConfig = c("Planta/M2.CFG9");
    // The bytes of the open configuration are kept to prove that the job does not touch it on
    // disk, where a later save from the channel windows could undo the change.
    const QByteArray m2 = arvore.le("Planta/M2.CFG9");
    j->DefAlaGlobalBandaNivel1->setText(QStringLiteral("2,8"));
    j->DefAlaGlobalBandaNivel2->setText(QStringLiteral("4,5"));
    msgs.clear();
    msgs.answer(Resposta::Sim);
    j->ButtonDefAlaGlobal->click();
    const QStringList textos = msgs.texts();
    // The three boxes come in order: the confirmation, the file that could not be read, and the
    // closing list that names the open configuration left alone.
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[0], "Definir esses alarmes para todos os arquivos da pasta " + QDir::toNativeSeparators(c("Planta") + "/") + "?");
    EXPECT_EQ(textos[1], QStringLiteral("Planta\\Ruim.CFG9\rArquivo Corrompido"));
    EXPECT_TRUE(textos[2].endsWith(QStringLiteral("Planta\\M2.CFG9")));
    // Three configurations lie in the folder but one is counted: Ruim does not parse and M2 is
    // skipped because it is open.
    EXPECT_EQ(j->PanelContaMudaAlarme->text(), QStringLiteral("Arquivos Lidos= 1"));
    EXPECT_EQ(arvore.le("Planta/M2.CFG9"), m2);
    JsonDoc d;
    ASSERT_TRUE(d.load(arvore.caminho("Planta/M1.CFG9")));
    EXPECT_EQ(d.string("Canais[0].Abas[0].Bandas.Nivel1[0]"), QStringLiteral("2,8"));
    // Besides the levels typed in the panel, the job writes Medias, here from the "1" of configVel
    // to "3".
    EXPECT_EQ(d.string("Canais[0].Abas[0].Medias"), QStringLiteral("3"));
    EXPECT_FALSE(j->ButtonDefAlaGlobal->isChecked());
    EXPECT_EQ(j->ButtonDefAlaGlobal->text(), QStringLiteral("OK"));
    EXPECT_EQ(p.maiorSegura, 1);
    EXPECT_EQ(p.seguras, 0);
}

// Texts that are no numbers, typed in the fields or stored in the files, through the window's
// handlers: the window says so and goes on.
TEST_F(Janela, TextosQueNaoSaoNumerosNaoEncerram)
{
    arvore.escreve("Planta/M1.CFG9", configVel("0,00"));
    j->SelecionaPasta(c("Planta"));
    j->ButtonAlaGlobal->click();
    const QByteArray m1 = arvore.le("Planta/M1.CFG9");
    struct Caso { const char *n1, *n2; QLineEdit* campo; const char* erro; };
    // Each row spoils one field and keeps the other valid, so the message must name the right one.
    // The lone "-" is tried apart from "abc" because it begins like a number and still is none.
    for (const Caso k : {Caso{"abc", "5", j->DefAlaGlobalBandaNivel1, "Digite um número em \"Alarme 1\""},
                         Caso{"-", "5", j->DefAlaGlobalBandaNivel1, "Digite um número em \"Alarme 1\""},
                         Caso{"1", "abc", j->DefAlaGlobalBandaNivel2, "Digite um número em \"Alarme 2\""},
                         Caso{"1", "-", j->DefAlaGlobalBandaNivel2, "Digite um número em \"Alarme 2\""}}) {
        msgs.clear();
        // A Yes is queued although no question should come: if the check let the text through, the
        // job would go ahead and the comparison with m1 would catch the change.
        msgs.answer(Resposta::Sim);
        j->DefAlaGlobalBandaNivel1->setText(QString::fromUtf8(k.n1));
        j->DefAlaGlobalBandaNivel2->setText(QString::fromUtf8(k.n2));
        j->ButtonDefAlaGlobal->click();
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(k.erro)}) << k.n1 << " " << k.n2;
        // The whole wrong text is left selected in its field, so that typing replaces it.
        EXPECT_EQ(k.campo->selectedText(), k.campo->text());
        EXPECT_FALSE(j->ButtonDefAlaGlobal->isChecked());
        EXPECT_EQ(arvore.le("Planta/M1.CFG9"), m1);
    }

    // A stored level 1 that is no number counts as 0: "Não Alterar Valores Anteriores" writes over it.
    arvore.escreve("Planta/M1.CFG9", configVel("2,0 mm/s"));
    // M2 is the counterpart of M1: its level 2,5 is a real number, so with the option ticked it
    // must survive, while the unreadable "2,0 mm/s" gives way to 2,8. Both files count as read,
    // hence the 2 in the panel.
    arvore.escreve("Planta/M2.CFG9", configVel("2,5"));
    ASSERT_TRUE(j->ChkBoxNaoAlteraPrevio->isChecked());
    msgs.clear();
    msgs.answer(Resposta::Sim);
    j->DefAlaGlobalBandaNivel1->setText(QStringLiteral("2,8"));
    j->DefAlaGlobalBandaNivel2->setText(QStringLiteral("4,5"));
    j->ButtonDefAlaGlobal->click();
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning), QStringList());
    JsonDoc d;
    ASSERT_TRUE(d.load(arvore.caminho("Planta/M1.CFG9")));
    EXPECT_EQ(d.string("Canais[0].Abas[0].Bandas.Nivel1[0]"), QStringLiteral("2,8"));
    ASSERT_TRUE(d.load(arvore.caminho("Planta/M2.CFG9")));
    EXPECT_EQ(d.string("Canais[0].Abas[0].Bandas.Nivel1[0]"), QStringLiteral("2,5"));
    EXPECT_EQ(j->PanelContaMudaAlarme->text(), QStringLiteral("Arquivos Lidos= 2"));

    // The preview of a measurement whose values are no numbers (or beyond a single) shows them empty.
    j->ButtonAlaGlobal->click();
    // 1e39 is a valid number but exceeds the largest single, about 3.4e38, so it is shown empty
    // like "abc". The date, written with a point, still reads and appears with a comma.
    arvore.escreve("Planta/M1/P1/V/240305_070809.KORU8", "[Geral]\r\nRMS=abc\r\nPico=1e39\r\nData=45362.625\r\n");
    j->SelecionaItem(c("Planta/M1/P1/V/240305_070809.KORU8"));
    EXPECT_EQ(j->LabelRMS->text(), QStringLiteral("RMS = "));
    EXPECT_EQ(j->LabelPICO->text(), QStringLiteral("Pico = "));
    EXPECT_EQ(j->LabelData->text(), QStringLiteral("Data = 45362,625"));
}

TEST_F(Janela, MudancaDeDataExigeQueTodasAsJanelasFechem)
{
    const QString setup = "Planta/M1/P1/V 1kHz 4k/";
    // The name and the stored number say the same moment: 44562 is 1 January 2022 and 0,4270833333
    // of a day is 10:15. The history holds the same value, so the measurement and its trend line
    // start in agreement.
    arvore.escreve(setup + "220101_101500.KORU8", "[Geral]\r\nData=44562,4270833333\r\n");
    arvore.escreve(setup + "V 1kHz 4k.HST9", R"({"Data":[["44562,4270833333",false,"1780,00"]]})");
    j->SelecionaPasta(c("Planta"));
    j->DateTimeOld->setDate(QDate(2022, 1, 1));
    // The two dates are three days apart, and the job moves the data by that distance and keeps
    // the time: 220101_101500 becomes 220104_101500. A measurement taken on the old date itself is
    // included.
    j->DateTimeNew->setDate(QDate(2022, 1, 4));
    const auto antes = arvore.fotografia();

    // A window that stays open: nothing changes.
    p.janelas = 1;
    // The user confirms but one window refuses to close. The attempt is counted, yet the job must
    // give up before it holds the outside operations, so maiorSegura stays 0 and the tree is
    // unchanged.
    p.fechaTodas = false;
    msgs.answer(Resposta::Sim);
    j->btnMudaData->click();
    EXPECT_EQ(p.fechamentos, 1);
    EXPECT_EQ(arvore.fotografia(), antes);
    EXPECT_FALSE(j->btnMudaData->isChecked());
    EXPECT_EQ(p.maiorSegura, 0);

    // During an outside-driven run the job does not start.
    p.fechaTodas = true;
    p.ocupado = true;
    msgs.answer(Resposta::Sim);
    j->btnMudaData->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("Aguarde o fim da operação em andamento"));
    EXPECT_EQ(arvore.fotografia(), antes);

    p.ocupado = false;
    msgs.clear();
    msgs.answer(Resposta::Sim);
    j->btnMudaData->click();
    EXPECT_TRUE(msgs.texts(ScriptedMessages::Kind::Question)
                    .value(0)
                    .startsWith(QStringLiteral("Mudar a Data dos dados anteriores a \r01/01/2022\rEssa operação não pode ser desfeita.")));
    EXPECT_TRUE(arvore.existe(setup + "220104_101500.KORU8"));
    EXPECT_FALSE(arvore.existe(setup + "220101_101500.KORU8"));
    EXPECT_EQ(j->Panel_Conta->text(), QStringLiteral("Alterados = 1"));
    EXPECT_EQ(j->Panel_Limpa->text(), QStringLiteral("Pronto"));
    EXPECT_EQ(p.maiorSegura, 1);
    EXPECT_EQ(p.seguras, 0);
    EXPECT_FALSE(j->btnMudaData->isChecked());
}

TEST_F(Janela, LimpezaComRelogioDeTeste)
{
    const QString setup = "Planta/M1/P1/V 1kHz 4k/";
    // The three names cover the cases around the limit: the day before it, the limit day itself,
    // and a name without a date. The last cannot be judged by age, so it stays and is named in the
    // closing message.
    arvore.escreve(setup + "190310_120000.KORU8", "x");
    arvore.escreve(setup + "190311_130000.KORU8", "x");
    arvore.escreve(setup + "nota.KORU8", "x");
    // A fixed clock makes the limit predictable. With the period the panel starts with, noon on 11
    // March 2024 gives 11/03/2019, five years earlier.
    j->Relogio = [] { return dataHoraParaNumero(QDate(2024, 3, 11), QTime(12, 0)); };

    // The base itself is refused.
    j->SelecionaPasta(arvore.base);
    j->btnLimpar->click();
    EXPECT_EQ(msgs.last(), QStringLiteral("Defina um Diretório de Dados"));

    j->SelecionaPasta(c("Planta"));
    msgs.clear();
    msgs.answer(Resposta::Sim);
    j->btnLimpar->click();
    EXPECT_EQ(msgs.texts().value(0),
              QStringLiteral("Apagar os dados anteriores a data\r11/03/2019\rEssa operação não pode ser desfeita.\r\rPlanta"));
    EXPECT_FALSE(arvore.existe(setup + "190310_120000.KORU8"));
    EXPECT_TRUE(arvore.existe(setup + "190311_130000.KORU8"));
    EXPECT_TRUE(arvore.existe(setup + "nota.KORU8"));
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("nota.KORU8")));
    // One closing in the whole test: the refusal of the base folder came before the channel
    // windows were asked to close.
    EXPECT_EQ(p.fechamentos, 1);

    // Each of the panel's three date pickers chooses the date option.
    for (QDateTimeEdit* d : {j->DateTimeOld, j->DateTimeNew, j->DatePickerLimpa}) {
        // The years option is chosen again for each picker, so that a switch to the date option
        // can be credited to that picker alone.
        j->RdBtnAnos->setChecked(true);
        // Moving one day from the current value ensures a real change; setting the same date again
        // would emit no signal.
        d->setDate(d->date().addDays(-1));
        EXPECT_TRUE(j->RdBtnData->isChecked()) << d->objectName().toStdString();
    }
}

TEST_F(Janela, BackupNumaLinhaDeTrabalho)
{
    QTemporaryDir destino;
    const QString setup = "Planta/M1/P1/V 1kHz 4k/";
    arvore.escreve(setup + "240311_150000.KORU8", "m1");
    arvore.escreve(setup + "V 1kHz 4k.HST9", R"({"Data":[]})");
    // This function stands in for the folder dialog, which would otherwise wait for a person.
    j->EscolhePastaBackup = [&] { return destino.path(); };

    // No: nothing happens.
    j->tlbtnBackup->click();
    EXPECT_TRUE(arvore.existe(setup + "240311_150000.KORU8"));

    // Inside the base: refused, nothing moved.
    j->EscolhePastaBackup = [&] { return arvore.caminho("Planta"); };
    msgs.answer(Resposta::Sim);
    j->tlbtnBackup->click();
    EXPECT_TRUE(arvore.existe(setup + "240311_150000.KORU8"));
    EXPECT_TRUE(j->tlbtnBackup->isEnabled());

    j->EscolhePastaBackup = [&] { return destino.path(); };
    msgs.clear();
    msgs.answer(Resposta::Sim);
    j->tlbtnBackup->click();
    EXPECT_EQ(msgs.shown().value(0).caption, QStringLiteral("ATENÇÃO"));
    EXPECT_EQ(msgs.last(), QStringLiteral("Transferência concluída"));
    // Measurements are moved but histories are copied, so the first is gone from the base and the
    // second stays. The copy repeats the path relative to the base under the destination.
    EXPECT_FALSE(arvore.existe(setup + "240311_150000.KORU8"));
    EXPECT_TRUE(arvore.existe(setup + "V 1kHz 4k.HST9"));
    EXPECT_EQ(leArquivo(destino.filePath("Planta/M1/P1/V 1kHz 4k/240311_150000.KORU8")), "m1");
    EXPECT_TRUE(j->tlbtnBackup->isEnabled());
    EXPECT_EQ(p.maiorSegura, 1);
    EXPECT_EQ(p.seguras, 0);

    // A folder where a measurement should go: that one stays, its count shown.
    arvore.escreve(setup + "240312_150000.KORU8", "m2");
    // A folder with the measurement's own name makes the move fail for that file. The source must
    // then still exist, since losing it would leave no copy anywhere.
    QDir().mkpath(destino.filePath("Planta/M1/P1/V 1kHz 4k/240312_150000.KORU8"));
    msgs.answer(Resposta::Sim);
    j->tlbtnBackup->click();
    EXPECT_TRUE(arvore.existe(setup + "240312_150000.KORU8"));
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("Arquivos que não puderam ser transferidos: 1\r")));
}

TEST_F(Janela, TextosNosCatalogos)
{
    QList<QObject*> objetos = j->findChildren<QObject*>();
    // findChildren does not return the window itself, and the report panel is added with its
    // children by hand, so that its texts are checked wherever it is parented.
    objetos << j.get() << j->PanelRelatorio << j->PanelRelatorio->findChildren<QObject*>();
    QStringList fontes = fontesDeTexto(objetos);
    // Texts put together in code cannot be gathered from the widgets, so they are listed here, and
    // a new message has to be added by hand. The lookup is exact: the space that ends "Mudar a
    // Data dos dados anteriores a " is part of the key.
    fontes << "Notas do Espectro:" << "Relatório Padrão" << "Relatório de crescimento" << "Verificar Erros de Alarmes"
           << "Pontos Fora da Média" << "Arquivos de Áudio" << "Arquivos Lidos" << "Pico" << "Aguarde o fim da operação em andamento"
           << "Deixados como estavam:" << "Falharam:" << "A configuração aberta não foi alterada; feche-a e repita para ela:"
           << "Feche as janelas dos canais antes de continuar" << "Mudar a Data dos dados anteriores a "
           << "Essa operação não pode ser desfeita." << "Apagar os dados anteriores a data" << "Apagados"
           << "Tem certeza que deseja efetuar o backup da sua pasta de dados?"
           << "Tenha em mente que os arquivos de medição serão movidos e os arquivos de histórico serão copiados para a pasta de destino"
           << "Transferência concluída" << "Arquivos que não puderam ser transferidos:" << "Pronto" << "Arquivo Corrompido"
           << "Definir esses alarmes para todos os arquivos da pasta " << "Ajuste os níveis de Alarme"
           << "Digite um número em \"%1\"" << "Alarme 1" << "Alarme 2";
    // Portuguese is left out because the source texts are themselves Portuguese and serve as the
    // keys.
    for (const char* lingua : {"en", "es"}) {
        const QSet<QString> ids = idsDoCatalogo(QString::fromLatin1(lingua));
        for (const QString& f : fontes)
            EXPECT_TRUE(ids.contains(f)) << lingua << ": " << f.toStdString();
    }
}

// Pictures of the window for a person to look at (KORU_SCREENSHOT is the file names' stem): a
// measurement selected, a photo, the global-alarm panel.
TEST_F(Janela, Picture)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    const QString setup = "Planta/M1/P1/V 1kHz 4k/";
    // The literal is split after \xed because the "d" that follows is a hexadecimal digit and
    // would be taken into the escape. That byte is "í" in Latin-1, so the picture also shows an
    // accented note.
    arvore.escreve(setup + "240305_070809.KORU8",
                   "[Geral]\r\nRMS=3,2\r\nPico=9.1\r\nData=45362,625\r\n[Notas]\r\nNota0=Folga#13no mancal\r\nNota2=Ru\xed" "do alto\r\n");
    arvore.escreve(setup + "240306_070809.KORU8", "[Geral]\r\nRMS=2,9\r\n");
    arvore.escreve(setup + "V 1kHz 4k.HST9", "{}");
    arvore.escreve("Planta/M1/P1.CFG9", configVel("0,00"));
    QImage foto(640, 480, QImage::Format_RGB32);
    foto.fill(QColor(40, 110, 160));
    foto.save(arvore.caminho("Planta/M1/P1/foto.jpg"), "JPG");
    j->show();
    j->ShellTreeRelatorio->expandAll();
    j->SelecionaPasta(c(setup));
    // The waits let the event loop fill and paint the views before the next selection or picture.
    QTest::qWait(400);
    j->SelecionaItem(c(setup + "240305_070809.KORU8"));
    QTest::qWait(200);
    EXPECT_TRUE(j->grab().save(destino + "_arquivos_medida.png"));
    j->SelecionaPasta(c("Planta/M1/P1"));
    QTest::qWait(300);
    j->SelecionaItem(c("Planta/M1/P1/foto.jpg"));
    QTest::qWait(200);
    EXPECT_TRUE(j->grab().save(destino + "_arquivos_foto.png"));
    j->SelecionaPasta(c("Planta/M1"));
    j->ButtonAlaGlobal->click();
    j->ChckBoxTodoDiretorio->setChecked(false);
    QTest::qWait(300);
    EXPECT_TRUE(j->grab().save(destino + "_arquivos_alarmes.png"));
    j->ButtonAlaGlobal->click();
    j->btn_panel_limpar->click();
    QTest::qWait(200);
    EXPECT_TRUE(j->grab().save(destino + "_arquivos_limpeza.png"));
}
