// The channel window: its tabs of signal frames, the channel object written and read back, the
// point name as a folder name, the sensor set-up, the supply and gain commands through a real
// link, the automatic gain, the tab and window close paths, and a virtual-machine measurement.
#include "JanelaCanalTeste.h"

#include "channel/Simula.h"
#include "channel/ui/GravadorAudioWidget.h"
#include "core/Geral.h"
#include "device/LinkColetor.h"
#include "frame/IPrincipal.h"
#include "frame/ThreadGrafico.h"
#include "frame/ui/FrameSinalWidget.h"
#include "frame/ui/MenuGrafico.h"
#include "platform/ui/ChartWidget.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "support/Aguarda.h"
#include "support/AquisicaoVirtual.h"
#include "support/ArquivosTeste.h"
#include "support/Catalogo.h"
#include "support/FakeCollectorTransportes.h"
#include "support/FakeLinkHost.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace koru;
using namespace koru::teste;

namespace {

// The stored kinematics of a point: bearings, gearbox, planetary, belt, motor, fault table.
void preencheCinematica(TConfigCanal& c)
{
    c.TabelaRol = {rolamento("SKF", "6205", 9, 398), rolamento("FAG", "NU2210", 14, 0), TRol{}};
    c.RedutorEntradaRPM = 1;
    c.Redutor[0].ND1 = 12;
    c.Redutor[0].ND2 = 25;
    c.Redutor[0].Rol[0] = rolamento("NSK", "6306", 8, 0);
    c.Redutor[0].Rol[1] = rolamento("NSK", "6307", 8, 383);
    c.Redutor[1].ND1 = 16;
    c.Redutor[1].ND2 = 34;
    c.PlanetarioEntradaRPM = 2;
    c.RedPlanetario[0].ND_Central = 20;
    c.RedPlanetario[0].ND_Satelites = 31;
    c.RedPlanetario[0].ND_Circular = 82;
    c.RedPlanetario[0].Nr_Satelites = 3;
    c.RedPlanetario[0].Estacionario = mpCircular;
    c.RedPlanetario[0].Entrada = mpCentral;
    c.RedPlanetario[0].Rol_Satelite[0] = rolamento("INA", "NK20", 12, 410);
    c.Correia = {QStringLiteral("120,5"), QStringLiteral("300"), QStringLiteral("800"), false, QStringLiteral("95"),
                 QStringLiteral("450")};
    c.Corrente = {QStringLiteral("4"), QStringLiteral("28"), QStringLiteral("60")};
    c.FSincXRPM = {QStringLiteral("1"), QStringLiteral("2,5")};
    c.FSincDesc = {QStringLiteral("Desbalanceamento"), QStringLiteral("Pás")};
    c.NumIO_Fre_Eletrica = QStringLiteral("50");
}

// The channel object of a window's settings, without the speed and the placement (neither is
// read back: the speed comes from the link, the placement only without window arrangement).
Json semRotacaoNemPosicao(TConfigCanal c)
{
    Json o = EscreveObjetoCanal(c);
    for (const char* k : {"RPM", "Top", "Left", "Height", "Width"})
        o.erase(k);
    return o;
}

} // namespace

TEST(FrmCanal, AbasComFramesDaJanela)
{
    Janela w;
    w.j->SetMyIndex(3);
    EXPECT_EQ(w.j->NovaAba(), 1);
    ASSERT_EQ(w.j->NumeroAbas(), 2);
    EXPECT_EQ(w.j->PageControlCanal->currentIndex(), 1);
    for (int a = 0; a < 2; ++a) {
        TFrameSinalWidget* f = w.j->Frame(a);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->MyForm, 3);
        EXPECT_EQ(f->MyIndex, a);
        EXPECT_EQ(&f->Canal(), static_cast<ICanal*>(w.j.data()));
    }
    const TAbaCanal aba = w.j->Aba(0);
    EXPECT_TRUE(aba.temFrame);
    EXPECT_EQ(aba.filtro, w.j->Frame(0)->ComboBoxFiltroItens.value(w.j->Frame(0)->ComboBoxFiltro));
    w.j->SetCaptionAba(0, 6, QStringLiteral("1kHz 8k"));
    EXPECT_EQ(w.j->PageControlCanal->tabText(0), QStringLiteral("1kHz 8k"));

    // The point name is the window's caption and each frame's name panel.
    w.j->SetEditNomeCanal(QStringLiteral("BOMBA 2 LA"));
    EXPECT_EQ(w.j->windowTitle(), QStringLiteral("BOMBA 2 LA"));
    EXPECT_EQ(w.j->Frame(1)->PanelNomeCanal->text(), QStringLiteral("BOMBA 2 LA"));
    EXPECT_EQ(w.j->NomeCanal(), QStringLiteral("BOMBA 2 LA"));

    // Selecting a tab makes it the main window's active tab; a frame brings its tab forward.
    w.j->PageControlCanal->setCurrentIndex(0);
    EXPECT_EQ(w.p.abaAtiva, std::make_pair(3, 0));
    w.j->Frame(1)->Canal().MostraAba(1);
    EXPECT_EQ(w.j->PageControlCanal->currentIndex(), 1);

    // The frames follow their tabs when the tabs are dragged into another order.
    TFrameSinalWidget* primeiro = w.j->Frame(0);
    w.j->PageControlCanal->tabBar()->moveTab(0, 1);
    EXPECT_EQ(w.j->Frame(1), primeiro);
    EXPECT_EQ(primeiro->MyIndex, 1);
    EXPECT_EQ(w.j->Frame(0)->MyIndex, 0);
}

TEST(FrmCanal, SplitterMoveTodasAsAbasDaJanela)
{
    Janela w, outra;
    w.j->NovaAba();
    for (QMdiSubWindow* j : {static_cast<QMdiSubWindow*>(w.j), static_cast<QMdiSubWindow*>(outra.j)})
        j->resize(1100, 900);
    QCoreApplication::processEvents();
    const QList<int> antes = outra.j->Frame(0)->SplitterDireito->sizes();
    w.j->SetPosSplitterPorCento(QLatin1Char('D'), 40);
    for (int a = 0; a < 2; ++a) {
        w.j->PageControlCanal->setCurrentIndex(a);
        QCoreApplication::processEvents();
        const QList<int> s = w.j->Frame(a)->SplitterDireito->sizes();
        EXPECT_NEAR(double(s[0]) / (s[0] + s[1]), 0.40, 0.03) << a;
    }
    EXPECT_EQ(outra.j->Frame(0)->SplitterDireito->sizes(), antes);
    EXPECT_FALSE(w.p.movendo);
    // A frame's splitter moved by the user reaches the window through the frame's channel.
    ICanal& canal = w.j->Frame(1)->Canal();
    const int total = w.j->Frame(0)->SplitterEsquerdo->sizes().value(0) + w.j->Frame(0)->SplitterEsquerdo->sizes().value(1);
    canal.SetPosSplitter(QLatin1Char('E'), total / 4);
    EXPECT_EQ(w.j->Frame(0)->SplitterEsquerdo->sizes().value(0), total / 4);
    // While a configuration opens nothing moves.
    w.p.abrindo = true;
    const QList<int> fixo = w.j->Frame(0)->SplitterEsquerdo->sizes();
    w.j->SetPosSplitterPorCento(QLatin1Char('E'), 80);
    EXPECT_EQ(w.j->Frame(0)->SplitterEsquerdo->sizes(), fixo);
}

// Written by one window and read by a new one, the channel object brings back every field that
// the reader reads; the speed starts empty.
TEST(FrmCanal, ObjetoDoCanalVoltaEmJanelaNova)
{
    Pastas pastas;
    Janela a;
    pastas.aplica(a);
    a.p.nomeConfig = pastas.dados + QStringLiteral("/Maq.CFG9");
    a.j->SetNrCanal(5);
    a.j->SetEditNomeCanal(QStringLiteral("MOTOR LOA"));
    a.j->RdBtnOutro->click();
    a.j->EditUnidadeEdit->setText(QStringLiteral("mil"));
    a.j->NumIOSensiEdit->setText(QStringLiteral("10,5"));
    a.j->BtnK0->setChecked(true);
    a.j->CheckBoxGanhoAuto->setChecked(false);
    a.j->MostraCabo(true);
    a.j->ckbxCabo->setChecked(true);
    a.j->EditRPMEdit->setText(QStringLiteral("1780"));
    preencheCinematica(a.j->Cinematica);
    a.j->NovaAba();
    TFrameSinalWidget& aba = *a.j->Frame(1);
    aba.BtnNormaImagem = 38;  // acceleration, 200Hz, 4k, 5 averages
    aba.ComboBoxFiltro = 2;
    aba.ComboBoxLinhas = 1;
    aba.SpinEditMedia = 5;
    a.dados.nomeConfig = a.p.nomeConfig;
    a.dados.mudouConfig = true;

    const std::optional<Json> objeto = a.j->SalvaConfigCanal(true);
    ASSERT_TRUE(objeto.has_value());
    EXPECT_FALSE(a.dados.mudouConfig);
    ASSERT_EQ((*objeto)["Abas"].size(), 2u);
    EXPECT_EQ((*objeto)["RPM"], FormataValor(1780).toStdString());

    Janela b;
    pastas.aplica(b);
    b.dados.mudouConfig = true;
    ASSERT_TRUE(b.j->AbreConfigCanal(*objeto));
    EXPECT_EQ(semRotacaoNemPosicao(b.j->Config()).dump(2), semRotacaoNemPosicao(a.j->Config()).dump(2));
    ASSERT_EQ(b.j->NumeroAbas(), 2);
    const TFrameSinalWidget& lida = *b.j->Frame(1);
    EXPECT_EQ(lida.BtnNormaImagem, 38);
    EXPECT_EQ(lida.ComboBoxFiltro, 2);
    EXPECT_EQ(lida.ComboBoxLinhas, 1);
    EXPECT_EQ(lida.SpinEditMedia, 5);
    EXPECT_EQ(lida.NomeHistorico.toStdString(), aba.NomeHistorico.toStdString());
    EXPECT_EQ((*objeto)["Historico"][1], QFileInfo(aba.NomeHistorico).fileName().toStdString());
    EXPECT_TRUE(b.j->EditRPMEdit->text().isEmpty());
    EXPECT_EQ(b.j->ControlDropDownCanal->text(), QStringLiteral("Canal 5"));
    EXPECT_EQ(b.j->BtnRodapeCanal->text(), QStringLiteral("Nr. Canal = 5"));
    EXPECT_FALSE(b.j->EditUnidadeEdit->isReadOnly());
    EXPECT_TRUE(b.j->ConfirmaFechaAba);
    EXPECT_FALSE(b.dados.mudouConfig);
    // The recordings are listed from the point's folder, and their list stands beside the tabs.
    EXPECT_EQ(b.j->EnderArquivoAudio(), PastaDoCanal(pastas.dados, pastas.base, QStringLiteral("MOTOR LOA")));
    EXPECT_EQ(b.j->GravadorAudio->PanelListaAudio->parentWidget(), b.j->SplitterCanal);

    // Placement is read only when new windows are left where they are.
    Janela c;
    c.p.prefs.OrganizaNenhum = true;
    Json colocado = *objeto;
    colocado["Top"] = 40;
    colocado["Left"] = 70;
    colocado["Width"] = 900;
    colocado["Height"] = 500;
    c.j->AbreConfigCanal(colocado);
    EXPECT_EQ(c.j->geometry(), QRect(70, 40, 900, 500));

    // Without a configuration name the save-as runs instead and there is no object.
    a.p.nomeConfig.clear();
    EXPECT_FALSE(a.j->SalvaConfigCanal(true).has_value());
    EXPECT_EQ(a.p.salvamentos, 1);
}

// The sensor kinds: the unit follows, the supply stays with the accelerometer, only "Outro"
// edits its unit; a microphone's object comes back with no kind.
TEST(FrmCanal, TipoDoSensor)
{
    Janela w;
    w.j->EditUnidadeEdit->setText(QStringLiteral("mm"));
    struct Caso {
        QRadioButton* TFrmCanal::*botao;
        const char* unidade;
        bool icpVisivel;
        bool unidadeEditavel;
    };
    const Caso casos[] = {
        {&TFrmCanal::RdBtnOutro, "mm", false, true},   {&TFrmCanal::RdBtnCorr, "Amp", false, false},
        {&TFrmCanal::RdBtnProx, "µm", false, false},   {&TFrmCanal::RdBtnMic, "db", true, false},
        {&TFrmCanal::RdBtnAcelBotao, "g", true, false},
    };
    for (const Caso& c : casos) {
        w.dados.mudouConfig = false;
        (w.j->*c.botao)->click();
        const QString nome = (w.j->*c.botao)->text();
        EXPECT_EQ(w.j->EditUnidade(), QString::fromUtf8(c.unidade)) << nome.toStdString();
        EXPECT_EQ(w.j->CheckBoxICP->isVisibleTo(w.j->PanelCanal), c.icpVisivel) << nome.toStdString();
        EXPECT_FALSE(w.j->CheckBoxICP->isChecked()) << nome.toStdString();
        EXPECT_EQ(!w.j->EditUnidadeEdit->isReadOnly(), c.unidadeEditavel) << nome.toStdString();
        EXPECT_TRUE(w.dados.mudouConfig) << nome.toStdString();
    }

    w.j->RdBtnMic->click();
    w.p.nomeConfig = QStringLiteral("/x/Maq.CFG9");
    const std::optional<Json> objeto = w.j->SalvaConfigCanal(true);
    ASSERT_TRUE(objeto.has_value());
    Janela nova;
    nova.j->AbreConfigCanal(*objeto);
    for (QRadioButton* b : {nova.j->RdBtnAcelBotao, nova.j->RdBtnCorr, nova.j->RdBtnProx, nova.j->RdBtnOutro})
        EXPECT_FALSE(b->isChecked()) << b->text().toStdString();
    EXPECT_TRUE(nova.j->RdBtnMic->isChecked());
    EXPECT_EQ(nova.j->EditUnidade(), QStringLiteral("db"));
    EXPECT_FALSE(nova.j->RdBtnAcel());

    // A new window takes the preferences' default sensor.
    Janela padrao;
    padrao.p.prefs.CheckBoxAcelPadrao = false;
    padrao.p.prefs.CheckBoxICPPadrao = false;
    padrao.p.prefs.NumIOSensiPadrao = QStringLiteral("50");
    padrao.p.prefs.EditUnidadePadrao = QStringLiteral("mV");
    padrao.j->ResetJanela();
    EXPECT_FALSE(padrao.j->RdBtnAcel());
    EXPECT_FALSE(padrao.j->CheckBoxICP->isChecked());
    EXPECT_EQ(padrao.j->NumIOSensi(), 50.0f);
    EXPECT_EQ(padrao.j->EditUnidade(), QStringLiteral("mV"));
}

// The tabs follow the frame objects: without "Abas" one tab is left; closing surplus tabs stops
// at a refusal and never asks twice.
TEST(FrmCanal, AbasDoDocumento)
{
    ScriptedMessages msg;
    Janela w;
    w.j->NovaAba();
    w.j->NovaAba();
    ASSERT_TRUE(w.j->AbreConfigCanal(Json::parse(R"({"Nome": "A"})")));
    EXPECT_EQ(w.j->NumeroAbas(), 1);
    EXPECT_EQ(w.j->Frame(0)->MyIndex, 0);
    EXPECT_TRUE(msg.shown().isEmpty());

    ASSERT_TRUE(w.j->AbreConfigCanal(Json::parse(R"({"Abas": [{}, {}, {}]})")));
    ASSERT_EQ(w.j->NumeroAbas(), 3);
    for (int a = 0; a < 3; ++a)
        EXPECT_EQ(w.j->Frame(a)->MyIndex, a);

    // The last tab's trend table is out of date and the user cancels: the tabs stay.
    w.j->Frame(2)->TabelaDesatualizada = true;
    msg.answer(Resposta::Cancelar);
    ASSERT_TRUE(w.j->AbreConfigCanal(Json::parse(R"({"Abas": [{}]})")));
    EXPECT_EQ(w.j->NumeroAbas(), 3);
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Question),
              QStringList{QStringLiteral("A tabela de dados está desatualizada, deseja atualizá-la agora?")});
    EXPECT_TRUE(w.j->Frame(2)->TabelaDesatualizada);
    EXPECT_TRUE(w.j->ConfirmaFechaAba);

    EXPECT_FALSE(w.j->AbreConfigCanal(Json::array()));
}

// Typed, pasted or read from a document, the point name is a folder name inside the data
// folder; a key in it takes the configuration's name away.
TEST(FrmCanal, NomeDoPonto)
{
    Pastas pastas;
    Janela w;
    pastas.aplica(w);
    QLineEdit* e = w.j->EditNomeCanalEdit;
    w.p.nomeConfig = QStringLiteral("/x/Maq.CFG9");
    QTest::keyClicks(e, QStringLiteral("..\\x mancal"));
    EXPECT_EQ(e->text(), QStringLiteral("X MANCAL"));
    // The caption and the tab show the name as it stands, never the key as it was typed.
    EXPECT_EQ(w.j->windowTitle(), QStringLiteral("X MANCAL"));
    ASSERT_TRUE(w.j->Frame(0)->Montado());
    EXPECT_EQ(w.j->Frame(0)->PanelNomeCanal->text(), QStringLiteral("X MANCAL"));
    EXPECT_TRUE(w.p.nomeConfig.isEmpty());
    EXPECT_TRUE(w.dados.mudouConfig);

    // A key that changes nothing still takes the name away.
    w.p.nomeConfig = QStringLiteral("/x/Maq.CFG9");
    QTest::keyClick(e, Qt::Key_Left);
    EXPECT_EQ(e->text(), QStringLiteral("X MANCAL"));
    EXPECT_TRUE(w.p.nomeConfig.isEmpty());

    e->clear();
    QApplication::clipboard()->setText(QStringLiteral("../../etc/motor:1"));
    e->paste();
    EXPECT_EQ(e->text(), QStringLiteral("ETCMOTOR1"));

    // The tab's folder lies in the point's folder inside the data folder.
    w.j->Frame(0)->MontaNome();
    EXPECT_TRUE(w.j->Frame(0)->DiretorioDeDados.startsWith(pastas.dados + QStringLiteral("/ETCMOTOR1/")));

    // A name read from a document stands as stored, or is refused and left empty.
    ASSERT_TRUE(w.j->AbreConfigCanal(Json::parse(R"({"Nome": "M1: Vert"})")));
    EXPECT_EQ(w.j->EditNomeCanal(), QStringLiteral("M1: Vert"));
    EXPECT_EQ(QDir(pastas.dados).relativeFilePath(w.j->EnderArquivoAudio()), QStringLiteral("M1: Vert"));
    ASSERT_TRUE(w.j->AbreConfigCanal(Json::parse(R"({"Nome": "..\\x"})")));
    EXPECT_TRUE(w.j->EditNomeCanal().isEmpty());
}

// A point name longer than a folder name can be is refused where it is typed or pasted, with
// the reason, and the name stays as it last fitted; read from a document it is left empty and
// the reason given.
TEST(FrmCanal, NomeDoPontoQueNaoCabeNumaPasta)
{
    ScriptedMessages msg;
    Pastas pastas;
    Janela w;
    pastas.aplica(w);
    QLineEdit* e = w.j->EditNomeCanalEdit;
    const QString longo(300, QLatin1Char('A'));
    QApplication::clipboard()->setText(longo);
    e->paste();
    EXPECT_TRUE(e->text().isEmpty());
    EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning), QStringList{motivoNomeLongo(longo)});
    EXPECT_TRUE(msg.last().contains(QStringLiteral("300"))) << msg.last().toStdString();

    // Up to 255 bytes it is taken; the key beyond is refused.
    msg.clear();
    QApplication::clipboard()->setText(QString(254, QLatin1Char('b')));
    e->paste();
    QTest::keyClicks(e, QStringLiteral("cd"));
    const QString cabe = QString(254, QLatin1Char('B')) + QLatin1Char('C');
    EXPECT_EQ(e->text(), cabe);
    EXPECT_EQ(w.j->windowTitle(), cabe);
    ASSERT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msg.last().contains(QStringLiteral("256"))) << msg.last().toStdString();
    // The 255-byte name is the tab's folder.
    w.j->Frame(0)->MontaNome();
    EXPECT_TRUE(w.j->Frame(0)->DiretorioDeDados.startsWith(pastas.dados + QLatin1Char('/') + cabe + QLatin1Char('/')));

    msg.clear();
    ASSERT_TRUE(w.j->AbreConfigCanal(Json::parse(QStringLiteral(R"({"Nome": "%1"})").arg(longo).toStdString())));
    EXPECT_TRUE(w.j->EditNomeCanal().isEmpty());
    ASSERT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msg.last().endsWith(motivoNomeLongo(longo))) << msg.last().toStdString();
}

// The number cycles up to the hardware's inputs and shows in the tabs' trend tables; windows
// with the same number or name are warned about when the drop-down closes, and keep them.
TEST(FrmCanal, NumeroDoCanal)
{
    ScriptedMessages msg;
    teste::FakeLinkHost host;
    LinkColetor link(host);
    link.NumeroCanais = 2;
    Janela a(&link), b(&link);
    a.p.janelas = b.p.janelas = {a.j, b.j};
    a.j->NovaAba();
    a.j->BtnNrCanalClick();
    EXPECT_EQ(a.j->NrCanal(), 2);
    EXPECT_EQ(a.j->Frame(1)->TabTendencia.Cells(0, 2), QStringLiteral("Canal 2"));
    a.j->BtnNrCanalClick();
    EXPECT_EQ(a.j->NrCanal(), 1);
    EXPECT_EQ(a.j->BtnNrCanal(), QStringLiteral("1"));

    a.j->ControlDropDownCanalCloseUp();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Canal já existe")});
    msg.clear();
    a.j->SetEditNomeCanal(QStringLiteral("Bomba"));
    b.j->SetEditNomeCanal(QStringLiteral("BOMBA"));
    b.j->BtnNrCanalClick();
    a.j->ControlDropDownCanalCloseUp();
    EXPECT_EQ(msg.texts(), QStringList{QStringLiteral("Nome já existe")});
    EXPECT_EQ(a.j->NrCanal(), 1);
    EXPECT_EQ(b.j->NrCanal(), 2);
}

// The speed: typed it reaches every tab; from the active tab's located peak by a double click
// (times 60 from Hz, 1000 from kCPM); pasted into every window; a pasted text that is no speed
// is refused.
TEST(FrmCanal, Rotacao)
{
    Janela a, b;
    a.p.janelas = {a.j, b.j};
    a.j->NovaAba();
    a.j->EditRPMEdit->setText(QStringLiteral("1500,5"));
    for (int j = 0; j < 2; ++j)
        EXPECT_FLOAT_EQ(a.j->Frame(j)->Dados.RPM, 1500.5f);

    a.j->PageControlCanal->setCurrentIndex(1);
    a.j->Frame(1)->VarLocate.MaxFreq = 29.5f;
    QTest::mouseDClick(a.j->PanelRPM, Qt::LeftButton);
    EXPECT_FLOAT_EQ(a.j->ValorRPM(), 1770.0f);
    a.j->BtnCPMBotao->click();
    EXPECT_TRUE(a.j->BtnCPM());
    a.j->Frame(1)->VarLocate.MaxFreq = 1.78f;
    a.j->PanelRPMDblClick();
    EXPECT_NEAR(a.j->ValorRPM(), 1780.0f, 0.01f);
    EXPECT_NEAR(a.j->Frame(0)->Dados.RPM, 1780.0f, 0.01f);

    a.j->MenuColarTodas->trigger();
    EXPECT_EQ(b.j->EditRPMEdit->text(), a.j->EditRPMEdit->text());
    a.j->MenuCopiarRPM->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), a.j->EditRPMEdit->text());
    QApplication::clipboard()->setText(QStringLiteral("rápido"));
    b.j->MenuColarRPM->trigger();
    EXPECT_EQ(b.j->EditRPMEdit->text(), a.j->EditRPMEdit->text());
    QApplication::clipboard()->setText(QStringLiteral("900"));
    b.j->MenuColarRPM->trigger();
    EXPECT_FLOAT_EQ(b.j->ValorRPM(), 900.0f);
}

// "Define RPM" is offered while the active tab's peak is located and sets that tab's speed from
// it; "Define RPM em Todas" gives every tab the speed field's value as a speed definition (the
// fine adjustment of the harmonics ends).
TEST(FrmCanal, DefineRotacaoNasAbas)
{
    Janela a;
    a.j->NovaAba();
    EXPECT_FALSE(a.j->MenuDefineRPM->isEnabled());
    EXPECT_TRUE(a.j->MenuDefineRPMTodas->isEnabled());
    a.j->SetMenuDefineRPMEnabled(true);
    EXPECT_TRUE(a.j->MenuDefineRPM->isEnabled());

    a.j->PageControlCanal->setCurrentIndex(1);
    a.j->Frame(1)->VarLocate.MaxFreq = 25;
    a.j->Frame(1)->TrackBarMicroChange = 40;
    a.j->MenuDefineRPM->trigger();
    EXPECT_FLOAT_EQ(a.j->Frame(1)->Dados.RPM, 1500);
    EXPECT_EQ(a.j->Frame(1)->TrackBarMicroChange, 0);
    EXPECT_FLOAT_EQ(a.j->ValorRPM(), 1500);

    a.j->EditRPMEdit->setText(QStringLiteral("1200"));
    for (int j = 0; j < 2; ++j)
        a.j->Frame(j)->TrackBarMicroChange = 40;
    a.j->MenuDefineRPMTodas->trigger();
    for (int j = 0; j < 2; ++j) {
        EXPECT_FLOAT_EQ(a.j->Frame(j)->Dados.RPM, 1200) << j;
        EXPECT_EQ(a.j->Frame(j)->TrackBarMicroChange, 0) << j;
    }
    a.j->SetMenuDefineRPMEnabled(false);
    EXPECT_FALSE(a.j->MenuDefineRPM->isEnabled());
}

// The supply and gain commands go through a real link to the fake collector; hardware code 6
// writes them straight to the serial port with no CR, and fails when the port is closed.
TEST(FrmCanal, ComandosDoSensorPeloLink)
{
    teste::FakeCollectorPty fake;
    if (!fake.abre())
        GTEST_SKIP() << "no pseudo-terminals on this machine";
    teste::FakeLinkHost host;
    LinkColetor link(host);
    Tempos tempos;
    tempos.tick = 20;
    tempos.pausa = 5;
    tempos.escritaSerial = 0;
    link.setTempos(tempos);
    link.setListaPortas([&] { return QStringList{fake.caminho()}; });
    link.conexao = Conexao::USB;
    link.AtualizaPortas();
    link.ControlDropDownPortaUSBDropDownFooterButtonClick();
    ASSERT_TRUE(teste::ate([&] { return link.Versao_Hardware == 12; }));
    fake.coletor.comandos.clear();

    Janela w(&link);
    w.j->SetNrCanal(3);
    EXPECT_TRUE(w.j->ICPClick());
    w.j->ComboBoxGanhoBox->setCurrentIndex(2);
    EXPECT_TRUE(w.j->SetBoxGanho());
    EXPECT_EQ(fake.coletor.comandos, (QStringList{"I31", "G32"}));

    // Nothing goes out while a configuration opens.
    w.p.abrindo = true;
    EXPECT_TRUE(w.j->ICPClick());
    w.p.abrindo = false;

    // The automatic gain changes the gain without sending it.
    link.Over = true;
    EXPECT_TRUE(w.j->AjustaGanho());
    EXPECT_EQ(w.j->ComboBoxGanho(), 1);
    EXPECT_TRUE(w.j->FlagSubiuGanho);
    EXPECT_EQ(w.j->StatusPaneStatus->text(), QStringLiteral("Ajustando Ganho Canal 3"));
    w.j->IndicaNivel();
    EXPECT_EQ(w.j->StatusPaneOver->text(), QStringLiteral("OVER"));
    EXPECT_TRUE(w.j->StatusPaneOver->isVisibleTo(w.j));
    link.Over = false;
    link.Under = true;
    EXPECT_FALSE(w.j->AjustaGanho());  // it went down in this reading
    QTest::qWait(50);
    EXPECT_EQ(fake.coletor.comandos.size(), 2);

    link.Versao_Hardware = 6;
    w.j->CheckBoxICP->setChecked(false);
    EXPECT_TRUE(w.j->ICPClick());
    EXPECT_TRUE(w.j->SetBoxGanho());
    EXPECT_TRUE(link.EscreveSerialDireto(QStringLiteral("\r")));
    ASSERT_TRUE(teste::ate([&] { return fake.coletor.comandos.size() == 3; }));
    EXPECT_EQ(fake.coletor.comandos.last(), QStringLiteral("I30G31"));

    link.fechaPorta();
    EXPECT_FALSE(w.j->ICPClick());
    EXPECT_FALSE(w.j->SetBoxGanho());
}

// A tab closes on its close button only when it is not the only one, the user agrees, nothing
// writes into the window and its out-of-date trend table is dealt with.
TEST(FrmCanal, FechaAba)
{
    ScriptedMessages msg;
    Janela w;
    EXPECT_FALSE(w.j->FechaAba(0));
    w.j->NovaAba();
    w.j->NovaAba();
    w.j->ConfirmaFechaAba = true;

    msg.answer(Resposta::Nao);
    EXPECT_FALSE(w.j->FechaAba(1));
    EXPECT_EQ(msg.last(), QStringLiteral("Fechar Janela"));

    w.p.adquirindo = true;
    msg.answer(Resposta::Sim);
    EXPECT_FALSE(w.j->FechaAba(1));
    EXPECT_EQ(msg.last(), QStringLiteral("O KORU está Adquirindo"));
    w.p.adquirindo = false;

    TFrameSinalWidget* terceiro = w.j->Frame(2);
    w.j->Frame(1)->TabelaDesatualizada = true;
    msg.answer(Resposta::Sim);
    msg.answer(Resposta::Cancelar);
    EXPECT_FALSE(w.j->FechaAba(1));
    EXPECT_EQ(w.j->NumeroAbas(), 3);

    msg.answer(Resposta::Sim);
    msg.answer(Resposta::Sim);
    w.dados.mudouConfig = false;
    EXPECT_TRUE(w.j->FechaAba(1));
    EXPECT_TRUE(w.dados.mudouConfig);
    ASSERT_EQ(w.j->NumeroAbas(), 2);
    EXPECT_EQ(w.j->Frame(1), terceiro);
    EXPECT_EQ(terceiro->MyIndex, 1);
    EXPECT_EQ(msg.unanswered(), 0);
}

// While "Ler esse Canal" reads the window, neither the window nor a tab closes.
TEST(FrmCanal, NadaFechaDuranteALeitura)
{
    QTemporaryDir dir;
    ScriptedMessages msg;
    Janela w;
    EXPECT_FALSE(w.j->BtnLerCanal->isEnabled());
    w.p.salvaComo = dir.filePath(QStringLiteral("Maq.CFG9"));
    w.j->NovaAba();
    w.j->SetMyIndex(4);
    QList<int> lidas;
    bool fechou = true;
    w.p.ler = [&](int i) {
        lidas << i;
        fechou = w.j->close() || w.j->FechaAba(1);
        return true;
    };
    w.j->HabilitaLeitura(true);
    ASSERT_TRUE(w.j->BtnLerCanal->isEnabled());
    w.j->BtnLerCanal->click();
    EXPECT_EQ(lidas, QList<int>{4});
    EXPECT_FALSE(fechou);
    EXPECT_EQ(msg.texts(), (QStringList{"O KORU está Adquirindo", "O KORU está Adquirindo"}));
    EXPECT_FALSE(w.j->Ocupada());

    // A frame still processing its averages keeps the window open too.
    w.j->Frame(0)->FimThreadGrafico = false;
    EXPECT_FALSE(w.j->close());
    w.j->Frame(0)->FimThreadGrafico = true;
}

TEST(FrmCanal, FecharPedeConfiguracaoSalva)
{
    QTemporaryDir dir;
    ScriptedMessages msg;
    Janela w;
    w.j->SetMyIndex(2);

    w.p.adquirindo = true;
    EXPECT_FALSE(w.j->close());
    EXPECT_EQ(msg.last(), QStringLiteral("O KORU está Adquirindo"));
    w.p.adquirindo = false;

    // No configuration and the save-as cancelled: the window stays.
    EXPECT_FALSE(w.j->close());
    EXPECT_EQ(w.p.salvamentos, 1);
    EXPECT_EQ(msg.last(), QStringLiteral("Salve a Configuração antes de salvar o Sinal"));
    EXPECT_TRUE(w.p.fechadas.isEmpty());

    // Saved by the save-as: the window closes and leaves the main window's array at once.
    w.p.salvaComo = dir.filePath(QStringLiteral("Maq.CFG9"));
    EXPECT_TRUE(w.j->close());
    EXPECT_EQ(w.p.fechadas, QList<int>{2});
    EXPECT_TRUE(w.j->FecharTodosTabs);
}

// The alarm state colours its tab and the window's border; no alarm takes the colour away.
TEST(FrmCanal, CoresDoAlarme)
{
    Janela w;
    w.j->NovaAba();
    ICanal& canal = w.j->Frame(1)->Canal();
    canal.SetCorAlarme(1, 3);
    QTabBar* abas = w.j->PageControlCanal->tabBar();
    EXPECT_EQ(abas->tabData(1).value<QColor>(), QColor(0xFF, 0x30, 0x30));
    EXPECT_FALSE(abas->tabData(0).value<QColor>().isValid());
    const QImage alarme = w.j->widget()->grab().toImage();
    EXPECT_EQ(alarme.pixelColor(1, alarme.height() / 2), QColor(0xFF, 0x30, 0x30));
    canal.SetCorAlarme(1, 1);
    EXPECT_FALSE(abas->tabData(1).value<QColor>().isValid());
    const QImage sem = w.j->widget()->grab().toImage();
    EXPECT_NE(sem.pixelColor(1, sem.height() / 2), QColor(0xFF, 0x30, 0x30));
}

// A velocity tab measuring the virtual machine's unbalance: the spectrum's largest line is the
// motor speed, which the once-per-revolution pulses write into the window's speed.
// KORU_SCREENSHOT names the pictures' stem (one per language).
TEST(FrmCanal, MedidaDaMaquinaVirtual)
{
    Janela w;
    w.dados.mqVirtual = true;
    w.area.resize(1300, 860);
    w.j->setGeometry(0, 0, 1280, 840);
    w.j->SetEditNomeCanal(QStringLiteral("MOTOR LOA VERTICAL"));
    TFrameSinalWidget& f = *w.j->Frame(0);
    f.ComboBoxFiltro = 2;   // 200Hz
    f.ComboBoxLinhas = 1;   // 4k
    f.SpinEditMedia = 2;
    f.UseK0 = true;
    f.AtualizaControles();
    w.j->ComboBoxGanhoBox->setCurrentIndex(1);

    TSimula maquina;
    teste::soDesbalanceamento(maquina);
    f.Inicia_Leitura();
    teste::adquireVirtual(f, maquina);
    ASSERT_TRUE(f.Sinal_Lido);

    const auto pico = std::max_element(f.Dados.AmpF.begin() + 20, f.Dados.AmpF.end());
    EXPECT_NEAR(double(pico - f.Dados.AmpF.begin()) * f.StepHz, 1780.0 / 60, 2 * f.StepHz);
    // The acquisition's speed from the pulses, written into the speed field, reaches the tabs.
    w.j->NovaAba();
    w.j->SetEditRPM(RotacaoDosPulsos(f.Tabela_K0, f.Adquirido.Taqu));
    EXPECT_NEAR(w.j->ValorRPM(), 1780.0f, 1.0f);
    EXPECT_EQ(f.Dados.RPM, w.j->ValorRPM());
    EXPECT_EQ(w.j->Frame(1)->Dados.RPM, w.j->ValorRPM());
    w.j->PageControlCanal->setCurrentIndex(0);

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        return;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    for (const char* lingua : {"pt", "en"}) {
        setLanguage(QString::fromLatin1(lingua));
        w.j->Traduz();
        QApplication::processEvents();
        const QString sufixo = QString::fromLatin1(lingua) + QStringLiteral(".png");
        EXPECT_TRUE(w.j->grab().save(destino + QStringLiteral("_canal_") + sufixo));
        w.j->PanelCanal->adjustSize();
        EXPECT_TRUE(w.j->PanelCanal->grab().save(destino + QStringLiteral("_canal_painel_") + sufixo));
    }
    setLanguage(QStringLiteral("pt"));
    w.j->Traduz();
}

// Every text of the window, its channel drop-down and its speed menu has its translation.
TEST(FrmCanal, TodoTextoTemTraducao)
{
    Janela w;
    QList<QObject*> objetos = w.j->findChildren<QObject*>();
    objetos += w.j->PanelCanal->findChildren<QObject*>();
    QStringList fontes = teste::fontesDeTexto(objetos);
    for (const char* s : {"O KORU está Adquirindo", "Fechar Janela", "A tabela de dados está desatualizada, deseja atualizá-la agora?",
                          "Nr. Canal = ", "Canal já existe", "Nome já existe", "Ajustando Ganho Canal"})
        fontes << QString::fromUtf8(s);
    ASSERT_GT(fontes.size(), 30);
    for (const char* lingua : {"en", "es"})
        EXPECT_EQ(teste::semTraducao(fontes, QString::fromLatin1(lingua)), QStringList()) << lingua;
}

// The tabs a channel object makes get their controls when they are first shown: until then the
// frame holds its whole set-up, its marks and its chart drawing, and the object written back is
// the same; once shown, the marks stand in the marks menu and the charts show what was drawn.
TEST(FrmCanal, AbasDoObjetoGanhamControlesAoAparecer)
{
    Pastas pastas;
    Janela a;
    pastas.aplica(a);
    a.p.nomeConfig = pastas.dados + QStringLiteral("/Maq.CFG9");
    while (a.j->NumeroAbas() < 3)
        a.j->NovaAba();
    TFrameSinalWidget& marcada = *a.j->Frame(1);
    marcada.BtnNormaImagem = 38;
    marcada.ComboBoxLinhas = 1;
    marcada.MarcasLblFreq = {{true, 120, QStringLiteral("Engrenamento")}, {true, 60, QStringLiteral("Rotação")}, {}};
    const std::optional<Json> objeto = a.j->SalvaConfigCanal(true);
    ASSERT_TRUE(objeto.has_value());

    Janela b;
    pastas.aplica(b);
    b.p.nomeConfig = a.p.nomeConfig;
    ASSERT_TRUE(b.j->AbreConfigCanal(*objeto));
    ASSERT_EQ(b.j->NumeroAbas(), 3);
    EXPECT_EQ(b.j->PageControlCanal->currentIndex(), 2);
    EXPECT_TRUE(b.j->Frame(0)->Montado());  // the window's own first tab
    EXPECT_FALSE(b.j->Frame(1)->Montado());
    EXPECT_TRUE(b.j->Frame(2)->Montado());
    TFrameSinalWidget& lida = *b.j->Frame(1);
    EXPECT_EQ(lida.BtnNormaImagem, 38);
    EXPECT_EQ(lida.ComboBoxLinhas, 1);
    ASSERT_GE(lida.MarcasLblFreq.size(), 2u);
    EXPECT_EQ(lida.MarcasLblFreq[0].Coment.toString(), QStringLiteral("Engrenamento"));
    // Drawn before the tab has a window.
    const float amostras[] = {1, 2, 3};
    lida.Graficos().Serie(TGrafico::Freq, 1, 0, 1, amostras, 3);
    const std::optional<Json> relido = b.j->SalvaConfigCanal(true);
    ASSERT_TRUE(relido.has_value());
    EXPECT_EQ((*relido)["Abas"].dump(2), (*objeto)["Abas"].dump(2));

    b.j->MostraAba(1);
    ASSERT_TRUE(lida.Montado());
    EXPECT_TRUE(lida.isVisible());
    QStringList marcas;
    abreMenuDoGrafico(lida.RChartFreq);
    for (QAction* m : lida.MenuMostrarMarcaFreq->actions())
        marcas << m->text();
    EXPECT_EQ(marcas, (QStringList{QStringLiteral("Engrenamento"), QStringLiteral("Rotação")}));
    EXPECT_EQ(lida.RChartFreq->model().itemCount(1), 1u);
    lida.BtnPolarBotao->click();
    EXPECT_EQ(lida.RChartPolar->model().margins().left, 44);
}

// The tabs a channel object makes read their trend history when first shown: the tab on show
// at once, the others when shown (their whole history, as a tab that read it at once). A tab
// closed, a window closed or a new object read over them before that reads nothing: a document
// that cannot be read then gives no warning and keeps its bytes.
TEST(FrmCanal, AbasDoObjetoLeemOHistoricoAoAparecer)
{
    Pastas pastas;
    Janela a;
    pastas.aplica(a);
    a.p.nomeConfig = pastas.dados + QStringLiteral("/Maq.CFG9");
    a.j->SetEditNomeCanal(QStringLiteral("Bomba"));
    while (a.j->NumeroAbas() < 3)
        a.j->NovaAba();
    a.j->Frame(1)->ComboBoxLinhas = 1;
    a.j->Frame(2)->ComboBoxLinhas = 3;
    const std::optional<Json> objeto = a.j->SalvaConfigCanal(true);
    ASSERT_TRUE(objeto.has_value());
    const QByteArray historico(R"({"Data": [["44000.5", true, "1500", "40", "1,5", "2"],
        ["44001.5", true, "1510", "41", "1,6", "2,5"], ["44002.5", false, "1490", "39", "1,4", "1,9"]], "Bode": []})");
    QStringList nomes;
    for (int k = 0; k < 3; ++k) {
        nomes << a.j->Frame(k)->NomeHistorico;
        ASSERT_TRUE(escreveArquivo(nomes.last(), historico));
    }

    ScriptedMessages msgs;
    {
        Janela b;
        pastas.aplica(b);
        b.p.nomeConfig = a.p.nomeConfig;
        ASSERT_TRUE(b.j->AbreConfigCanal(*objeto));
        ASSERT_EQ(b.j->PageControlCanal->currentIndex(), 2);
        EXPECT_FALSE(b.j->Frame(0)->HistoricoPendente());  // the window's own first tab has its controls
        EXPECT_TRUE(b.j->Frame(1)->HistoricoPendente());
        EXPECT_FALSE(b.j->Frame(2)->HistoricoPendente());
        EXPECT_EQ(b.j->Frame(2)->StatusPaneTendencia, QStringLiteral("3/3"));
        b.j->MostraAba(1);
        TFrameSinalWidget& lida = *b.j->Frame(1);
        EXPECT_FALSE(lida.HistoricoPendente());
        EXPECT_EQ(lida.LinhasDadosTendencia(), 3);
        EXPECT_EQ(lida.StatusPaneTendenciaLabel->text(), QStringLiteral("3/3"));
        EXPECT_EQ(lida.TabTendenciaView->model()->rowCount(), LinhaDadosTendencia + 4);
        EXPECT_EQ(lida.TabTendencia.Cells(0, LinhaDadosTendencia), b.j->Frame(2)->TabTendencia.Cells(0, LinhaDadosTendencia));
        EXPECT_FALSE(lida.SetupHabilitado);
    }

    // Unreadable documents: reading any of them would say so.
    const QByteArray ilegivel("{\"Data\": [[\"44000.5\", tr");
    const QDateTime antes = QDateTime::currentDateTime().addDays(-2);
    for (const QString& n : nomes) {
        ASSERT_TRUE(escreveArquivo(n, ilegivel));
        QFile f(n);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite | QIODevice::Append) && f.setFileTime(antes, QFileDevice::FileModificationTime));
    }
    {
        Janela c;
        pastas.aplica(c);
        c.p.nomeConfig = a.p.nomeConfig;
        ASSERT_TRUE(c.j->AbreConfigCanal(*objeto));
        ASSERT_EQ(msgs.texts().size(), 2);  // the tabs read now: the first and the one on show
        msgs.clear();
        ASSERT_TRUE(c.j->Frame(1)->HistoricoPendente());
        // A new object read over the window, then a tab closed.
        ASSERT_TRUE(c.j->AbreConfigCanal(*objeto));
        EXPECT_EQ(msgs.texts().size(), 2);
        msgs.clear();
        c.j->NovaAba();
        ASSERT_TRUE(c.j->AbreConfigCanal(*objeto));  // the fourth tab closes
        msgs.clear();
        c.j->ConfirmaFechaAba = false;
        ASSERT_TRUE(c.j->Frame(1)->HistoricoPendente());
        ASSERT_TRUE(c.j->FechaAba(1));
        EXPECT_EQ(c.j->NumeroAbas(), 2);
    }
    {
        // A window closes with a tab that waits (its configuration saved and unchanged).
        ASSERT_TRUE(escreveArquivo(a.p.nomeConfig, "{}"));
        Janela d;
        pastas.aplica(d);
        d.p.nomeConfig = a.p.nomeConfig;
        ASSERT_TRUE(d.j->AbreConfigCanal(*objeto));
        ASSERT_TRUE(d.j->Frame(1)->HistoricoPendente());
        msgs.clear();
        d.j->close();
    }
    EXPECT_EQ(msgs.texts(), QStringList());
    for (const QString& n : nomes) {
        EXPECT_EQ(leArquivo(n), ilegivel);
        EXPECT_EQ(QFileInfo(n).lastModified(), antes);
    }
}
