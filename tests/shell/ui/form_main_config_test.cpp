// Configuration documents through the main window: channel windows saved with save-as into a
// data folder and opened again in a new session, windows reused and closed by an open, the
// recent list in the menu and the settings, the document's link, and the command file.
#include "ShellTeste.h"

#include "channel/ConfigCanal.h"
#include "balancing/ui/FrmOrbita.h"
#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "frame/ui/MenuGrafico.h"
#include "platform/IniFile.h"
#include "platform/JsonDoc.h"
#include "platform/Translate.h"
#include "shell/ComandoExterno.h"
#include "shell/DocumentoConfig.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/FrmPreferencias.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/Programa.h"
#include "support/AbasTeste.h"
#include "support/ArquivosTeste.h"
#include "support/FakeCollectorTransportes.h"
#include "support/SemRotaDeRede.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/QtMessageService.h"
#include "support/Aguarda.h"
#include <QAbstractButton>
#include <QMessageBox>
#include <QScopeGuard>

#include "device/RedeZR450.h"
#include "device/ui/FrmConfigUDP.h"
#include <QHostAddress>
#include <gtest/gtest.h>

#include <deque>

using namespace koru;
using namespace koru::teste;

namespace {

// One run of the program with scripted messages and dialogs.
struct Sessao {
    ScriptedMessages msg;
    RoteiroDialogos dialogos;
    std::deque<QString>& respostas = dialogos.respostas;  // the dialogs' answers, in order (none: Cancel)
    QStringList& pedidos = dialogos.pedidos;              // each dialog shown: its folder, and the name it proposed
    std::unique_ptr<TFormMain> m;

    explicit Sessao(const QStringList& argumentos = {})
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        m = IniciaKoru(argumentos);
        m->RespondeDialogo = dialogos.responde();
    }
    ~Sessao()
    {
        if (m)
            m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
    // A new window named `nome` with n tabs.
    TFrmCanal& novaJanela(const QString& nome, int nAbas = 1)
    {
        m->actNovaJanela->trigger();
        TFrmCanal& j = *m->Janela(m->Canais.Quantidade() - 1);
        j.SetEditNomeCanal(nome);
        while (j.NumeroAbas() < nAbas)
            j.NovaAba();
        return j;
    }
    QStringList recentes() const
    {
        QStringList l;
        for (QAction* a : m->MenuRecentes->actions())
            l << a->text();
        return l;
    }
};

// Three channels of 2, 3 and 1 tabs on the inputs 1 to 3, each with its own sensor, gain and
// kinematics data, and each tab with its own set-up, bands, automatic bands and a mark.
const QStringList NomesCanais{QStringLiteral("Mancal LA"), QStringLiteral("Acoplamento ç"), QStringLiteral("Mancal LOA")};
constexpr int AbasCanais[] = {2, 3, 1};

void preencheJanelas(Sessao& s)
{
    for (int i = 0; i < 3; ++i) {
        TFrmCanal& j = s.novaJanela(NomesCanais[i], AbasCanais[i]);
        j.SetNrCanal(i + 1);
        (i == 1 ? j.RdBtnOutro : j.RdBtnProx)->click();
        j.EditUnidadeEdit->setText(QStringLiteral("mil"));
        j.NumIOSensiEdit->setText(QStringLiteral("%1,5").arg(10 * (i + 1)));
        j.ComboBoxGanhoBox->setCurrentIndex(i + 2);
        j.CheckBoxGanhoAuto->setChecked(i != 0);
        j.BtnK0->setChecked(i == 2);
        j.Cinematica.Correia.Massa = QStringLiteral("%1").arg(100 + i);
        j.Cinematica.Corrente.Nr_Polos = QStringLiteral("4");
        j.Cinematica.FSincXRPM = QStringList{QStringLiteral("1"), QStringLiteral("2,5"), QString()};
        j.Cinematica.FSincDesc = QStringList{QStringLiteral("Desbalanceamento"), QStringLiteral("Folga"), QString()};
        j.Cinematica.RedutorEntradaRPM = i;
        for (int k = 0; k < j.NumeroAbas(); ++k)
            preencheAba(*j.Frame(k), i + 1, k);
    }
}

QString doc(const Usuario& u, const char* nome) { return u.motor + QLatin1Char('/') + QString::fromUtf8(nome) + QStringLiteral(".CFG9"); }

// Saves the channel windows with "&Salva Configuração" in the data folder Motor.
bool salvaComo(Sessao& s, const Usuario& u, const QString& arquivo)
{
    s.m->PanelDirBaseDrop->selecionaPasta(u.motor);
    s.respostas = {arquivo};
    s.m->MenuSalvaConfig->trigger();
    return s.respostas.empty() && QFileInfo::exists(arquivo.endsWith(QStringLiteral(".CFG9")) ? arquivo : arquivo + QStringLiteral(".CFG9"));
}

} // namespace

TEST(ConfigMain, SalvaComoEAbreNumaNovaSessao)
{
    Usuario u;
    const QString bomba = doc(u, "Bomba");
    std::vector<Json> canais;  // each window's own fields as it saved them
    {
        Sessao s;
        TFormMain& m = *s.m;
        EXPECT_EQ(m.DiretorioDados(), u.base);
        preencheJanelas(s);
        m.IPAddressMain->setText(QStringLiteral("192.168.0.20"));
        m.EditPortaRede->setText(QStringLiteral("9704"));
        m.EditNomeIP->setText(QStringLiteral("ZR450"));
        m.BtnHabTermometro->setChecked(true);
        m.SetMudouConfig(true);

        // The save dialog opens in the data folder selected in the tree; the extension follows
        // the name.
        ASSERT_TRUE(salvaComo(s, u, u.motor + QStringLiteral("/Bomba")));
        EXPECT_EQ(s.pedidos, (QStringList{QDir::cleanPath(u.motor), QStringLiteral("*.CFG9")}));
        EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Motor"));
        EXPECT_EQ(m.NomeConfig(), bomba);
        EXPECT_FALSE(m.MudouConfig());
        EXPECT_EQ(s.recentes(), QStringList{QStringLiteral("Motor/Bomba")});
        // Each tab's set-up folder holds its trend document, named after the configuration.
        JsonDoc hist;
        ASSERT_TRUE(hist.load(m.Janela(1)->Frame(2)->NomeHistorico));
        EXPECT_EQ(hist.string(QStringLiteral("NomeConfig")), QStringLiteral("Motor\\Bomba.CFG9"));

        for (int i = 0; i < 3; ++i)
            canais.push_back(EscreveObjetoCanal(m.Janela(i)->Config()));

        // F6 saves in place and says so.
        m.actSalvaConfig->trigger();
        EXPECT_EQ(s.msg.last(), QStringLiteral("Configuração Salva"));
    }
    // The settings keep the recent list.
    IniFile ini(u.amb.ini());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Arquivos"), QStringLiteral("Arqu0")), QStringLiteral("Motor\\Bomba"));

    // A new session with a window of its own and other link fields opens it from the list.
    Sessao s;
    TFormMain& m = *s.m;
    s.novaJanela(QStringLiteral("Outro"), 4);
    m.EditPortaRede->setText(QStringLiteral("1"));
    m.IPAddressMain->setText(QStringLiteral("0.0.0.0"));
    ASSERT_EQ(s.recentes(), QStringList{QStringLiteral("Motor/Bomba")});
    m.MenuRecentes->actions().at(0)->trigger();
    EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(m.NomeConfig(), bomba);
    EXPECT_EQ(m.DiretorioDados(), u.motor + QLatin1Char('/'));
    EXPECT_EQ(m.ControlDropDownDirBase->text(), QStringLiteral("Motor"));
    EXPECT_EQ(m.windowTitle(), QStringLiteral("Motor"));
    EXPECT_TRUE(m.MenuSalvaConfig->isEnabled());
    EXPECT_TRUE(m.BtnLerTodosCanais->isEnabled());
    // A document of the virtual machine names no link: the link, address and port in use stay.
    EXPECT_EQ(m.EditPortaRede->text(), QStringLiteral("1"));
    EXPECT_EQ(m.Link->EditPortaRede, QStringLiteral("1"));
    EXPECT_EQ(m.IPAddressMain->text(), QStringLiteral("0.0.0.0"));
    EXPECT_TRUE(m.BtnHabTermometro->isChecked());
    EXPECT_TRUE(m.MenuMqVirtual());
    ASSERT_EQ(m.Canais.Quantidade(), 3);
    TPrincipalDados principal;
    principal.diretorioBase = u.base;
    principal.diretorioDados = u.motor + QLatin1Char('/');
    for (int i = 0; i < 3; ++i) {
        TFrmCanal& j = *m.Janela(i);
        EXPECT_EQ(j.EditNomeCanal(), NomesCanais[i]);
        EXPECT_EQ(j.NrCanal(), i + 1);
        EXPECT_EQ(EscreveObjetoCanal(j.Config()).dump(2), canais[size_t(i)].dump(2));
        ASSERT_EQ(j.NumeroAbas(), AbasCanais[i]);
        TCanalDados canal;
        canal.nome = NomesCanais[i];
        for (int k = 0; k < j.NumeroAbas(); ++k) {
            TFrameSinal esperada(&canal, &principal);
            esperada.FrameCreate();
            preencheAba(esperada, i + 1, k);
            esperada.MontaNome();
            SCOPED_TRACE(QStringLiteral("janela %1 aba %2").arg(i).arg(k).toStdString());
            comparaAbas(*j.Frame(k), esperada);
        }
    }
    // The "&Canais" menu lists the windows read; reopening from the list changes no entry.
    EXPECT_EQ(m.MainMenuCanais->actions().size(), 3);
    EXPECT_EQ(s.recentes(), QStringList{QStringLiteral("Motor/Bomba")});
}

TEST(ConfigMain, AberturaReusaJanelasEFechaAsQueSobramDaUltima)
{
    Usuario u;
    Sessao s;
    TFormMain& m = *s.m;
    for (const QString& n : NomesCanais)
        s.novaJanela(n);
    ASSERT_TRUE(salvaComo(s, u, doc(u, "Tres")));
    s.novaJanela(QStringLiteral("Quarta"));
    s.novaJanela(QStringLiteral("Quinta"));
    for (int i = 0; i < 3; ++i)
        m.Janela(i)->SetEditNomeCanal(QStringLiteral("mudou"));
    QList<QPointer<TFrmCanal>> antes;
    for (int i = 0; i < 5; ++i)
        antes << m.Janela(i);

    // The close of each window, in order.
    QStringList fechadas;
    struct Fechamentos : QObject {
        QStringList* lista;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Close)
                *lista << static_cast<TFrmCanal*>(o)->EditNomeCanal();
            return false;
        }
    } filtro;
    filtro.lista = &fechadas;
    for (auto& j : antes)
        j->installEventFilter(&filtro);

    m.SetMudouConfig(true);
    ASSERT_TRUE(m.AbreConfig(doc(u, "Tres")));
    EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(fechadas, (QStringList{"Quinta", "Quarta"}));
    ASSERT_EQ(m.Canais.Quantidade(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m.Janela(i), antes[i].data());
        EXPECT_EQ(m.Janela(i)->EditNomeCanal(), NomesCanais[i]);
        EXPECT_EQ(m.Janela(i)->MyIndex(), i);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(antes[3].isNull() && antes[4].isNull());
    int janelasCanal = 0;
    for (QMdiSubWindow* w : m.AreaJanelas->subWindowList())
        janelasCanal += w->widget() != m.FrmOrbita ? 1 : 0;  // the orbit window stays, hidden
    EXPECT_EQ(janelasCanal, 3);
    EXPECT_EQ(m.MainMenuCanais->actions().size(), 3);
}

TEST(ConfigMain, ListaDeRecentes)
{
    // Ten entries of an older session, the last one naming "Motor\C".
    Usuario u([](IniFile& ini) {
        for (int i = 0; i < 10; ++i)
            ini.WriteString(QStringLiteral("Arquivos"), QStringLiteral("Arqu%1").arg(i),
                            i == 9 ? QStringLiteral("Motor\\C") : QStringLiteral("Velho\\%1").arg(i));
    });
    Sessao s;
    TFormMain& m = *s.m;
    ASSERT_EQ(s.recentes().size(), 10);
    s.novaJanela(QStringLiteral("P1"));
    for (const char* n : {"A", "B", "C"})
        ASSERT_TRUE(salvaComo(s, u, doc(u, n)));
    // Save-as puts each first; "Motor\C" is not there twice, and the list keeps ten.
    EXPECT_EQ(s.recentes().mid(0, 4), (QStringList{"Motor/C", "Motor/B", "Motor/A", "Velho/0"}));
    EXPECT_EQ(s.recentes().size(), 10);
    EXPECT_EQ(s.recentes().count(QStringLiteral("Motor/C")), 1);

    // The open dialog puts the document first.
    s.respostas = {doc(u, "A")};
    m.actAbreConfig->trigger();
    EXPECT_EQ(m.NomeConfig(), doc(u, "A"));
    EXPECT_EQ(s.recentes().mid(0, 3), (QStringList{"Motor/A", "Motor/C", "Motor/B"}));
    // So does the command line.
    m.AbreParametro(doc(u, "B"));
    EXPECT_EQ(s.recentes().mid(0, 3), (QStringList{"Motor/B", "Motor/A", "Motor/C"}));
    // Reopening from the list leaves it as it is.
    const QStringList antes = s.recentes();
    m.MenuRecentes->actions().at(2)->trigger();
    EXPECT_EQ(m.NomeConfig(), doc(u, "C"));
    EXPECT_EQ(s.recentes(), antes);
    // An entry whose document is gone opens nothing and stays.
    m.MenuRecentes->actions().at(5)->trigger();
    EXPECT_EQ(m.NomeConfig(), doc(u, "C"));
    EXPECT_TRUE(s.msg.last().startsWith(QStringLiteral("Diretório não encontrado.")));
    EXPECT_EQ(s.recentes(), antes);

    m.FechaSemPerguntas();
    IniFile ini(u.amb.ini());
    QStringList gravadas;
    for (int i = 0; i < 10; ++i)
        gravadas << ini.ReadString(QStringLiteral("Arquivos"), QStringLiteral("Arqu%1").arg(i));
    EXPECT_EQ(gravadas.mid(0, 3), (QStringList{"Motor\\B", "Motor\\A", "Motor\\C"}));
    EXPECT_EQ(gravadas.size(), 10);
}

TEST(ConfigMain, SalvarComoRecusasEPerguntas)
{
    Usuario u;
    Sessao s;
    TFormMain& m = *s.m;
    QDir().mkpath(u.amb.dir.filePath(QStringLiteral("Dados2")));
    TFrmCanal& j = s.novaJanela(QStringLiteral("  "));

    // The base folder itself: no dialog, the drop-down opens.
    m.MenuSalvaConfig->trigger();
    EXPECT_EQ(s.msg.last(), QStringLiteral("Defina um Diretório de Dados\nou um Diretório Base"));
    EXPECT_TRUE(m.ControlDropDownDirBase->menu()->isVisible());
    m.ControlDropDownDirBase->menu()->hide();
    EXPECT_TRUE(s.pedidos.isEmpty());

    // A channel without a name is brought forward.
    m.PanelDirBaseDrop->selecionaPasta(u.motor);
    s.novaJanela(QStringLiteral("P2"));
    m.MenuSalvaConfig->trigger();
    EXPECT_EQ(s.msg.last(), QStringLiteral("Defina um Nome para o Canal 1"));
    EXPECT_EQ(m.AreaJanelas->activeSubWindow(), &j);
    // Its drop-down stays open with the name field: the window closes with it at the end.
    EXPECT_TRUE(j.ControlDropDownCanal->menu()->isVisible());

    // A file outside the base folder is refused; an existing one is replaced only on Yes.
    j.SetEditNomeCanal(QStringLiteral("P1"));
    s.respostas = {u.amb.dir.filePath(QStringLiteral("Dados2/Fora.CFG9"))};
    m.MenuSalvaConfig->trigger();
    EXPECT_TRUE(s.msg.last().startsWith(QStringLiteral("Esse arquivo não está no Diretório Base")));
    EXPECT_TRUE(m.NomeConfig().isEmpty());
    const QString existente = doc(u, "Existente");
    escreveArquivo(existente, "{}");
    s.respostas = {existente};
    s.msg.answer(Resposta::Nao);
    m.MenuSalvaConfig->trigger();
    EXPECT_EQ(s.msg.last(), QStringLiteral("Arquivo já existe. Reescrever?\n") + QDir::toNativeSeparators(existente));
    EXPECT_EQ(leArquivo(existente), QByteArray("{}"));
    EXPECT_TRUE(m.NomeConfig().isEmpty());
    s.respostas = {existente};
    s.msg.answer(Resposta::Sim);
    m.MenuSalvaConfig->trigger();
    EXPECT_EQ(m.NomeConfig(), existente);
    EXPECT_TRUE(leArquivo(existente).contains("\"Canais\""));
}

// The link and the switches of a document: a USB document selects USB; the link's re-open of
// the document brings back an address and a port that were emptied.
TEST(ConfigMain, ConexaoDoDocumento)
{
    Usuario u;
    Sessao s;
    TFormMain& m = *s.m;
    const QString usb = doc(u, "Usb");
    escreveArquivo(usb, R"({"Internet": false, "Intranet": false, "USB": true, "IP": "10.0.0.7", "NOMEIP": "",
        "URL": "", "Porta": "9704", "Termometro": true, "Old_Wave": true,
        "Canais": [{"Nome": "P1", "Nr_Canal": 2, "Abas": [{"Norma": 1, "FreqMax": 3, "NroPontos": 1}]}]})");
    ASSERT_TRUE(m.MenuMqVirtual());
    ASSERT_TRUE(m.AbreConfig(usb));
    EXPECT_EQ(m.Link->conexao, Conexao::USB);
    EXPECT_TRUE(m.MenuUSBItem->isChecked());
    EXPECT_FALSE(m.MenuMqVirtualItem->isChecked());
    EXPECT_TRUE(m.BtnHabTermometro->isChecked());
    EXPECT_TRUE(m.ENABLE_Old_Wave());
    ASSERT_EQ(m.Canais.Quantidade(), 1);
    EXPECT_EQ(m.Janela(0)->NrCanal(), 2);
    m.Janela(0)->Frame(0)->DropDownConfig->click();
    EXPECT_EQ(m.Janela(0)->Frame(0)->ComboBoxFiltroBox->currentText(), QStringLiteral("500Hz"));

    m.EditPortaRede->setText(QString());
    m.IPAddressMain->setText(QString());
    m.reabreConfiguracao();
    EXPECT_EQ(m.EditPortaRede->text(), QStringLiteral("9704"));
    EXPECT_EQ(m.Link->IPAddressMain, QStringLiteral("10.0.0.7"));
}

// The command file inside the program: the preference starts the poll; a request opens the
// configuration and answers "Opened", "Start" runs "Adquire e Salva" and answers with its result.
TEST(ConfigMain, ArquivoDeComando)
{
    Usuario u;
    Sessao s;
    TFormMain& m = *s.m;
    s.novaJanela(QStringLiteral("P1"));
    ASSERT_TRUE(salvaComo(s, u, doc(u, "Bomba")));
    s.msg.answer(Resposta::Sim);
    m.actFechar->trigger();
    ASSERT_EQ(m.Canais.Quantidade(), 0);

    // The preferences' button writes a new command file for the configuration chosen.
    m.MenuPrefrencias->trigger();
    s.respostas = {doc(u, "Bomba")};
    m.FrmPreferencias->BtnCriaArqComando->click();
    EXPECT_TRUE(s.respostas.empty());
    m.FrmPreferencias->hide();
    const QString comando = u.base + QStringLiteral("Command.json");
    JsonDoc d;
    ASSERT_TRUE(d.load(comando));
    EXPECT_EQ(d.string(QStringLiteral("Config")), QStringLiteral("Motor\\Bomba.CFG9"));

    EXPECT_FALSE(m.TimerComandoExt->isActive());
    m.Prefs->altera([](ValoresPreferencias& v) { v.ChkBoxHabilitaComandoExt = true; });
    EXPECT_TRUE(m.TimerComandoExt->isActive());
    m.TimerComandoExtTimer();
    ASSERT_TRUE(d.load(comando));
    EXPECT_EQ(d.string(QStringLiteral("Result")), QStringLiteral("Opened"));
    EXPECT_EQ(m.NomeConfig(), doc(u, "Bomba"));
    EXPECT_EQ(m.Canais.Quantidade(), 1);

    // "Start" runs "Adquire e Salva" with the virtual machine: the measurement is on disk.
    escreveArquivo(comando, R"({"Config": "Motor/Bomba.CFG9", "Result": "Opened", "Start": true})");
    m.TimerComandoExtTimer();
    ASSERT_TRUE(d.load(comando));
    EXPECT_EQ(d.string(QStringLiteral("Result")), QStringLiteral("Saved")) << leArquivo(comando).constData();
    EXPECT_FALSE(d.boolean(QStringLiteral("Start")));
    const QString pastaSetup = QFileInfo(m.Janela(0)->Frame(0)->NomeHistorico).absolutePath();
    EXPECT_EQ(QDir(pastaSetup).entryList({QStringLiteral("*.KORU8")}, QDir::Files).size(), 1);

    // An acquisition that does not happen answers why: no data folder is selected.
    m.PanelDirBaseDrop->selecionaPasta(u.base);
    escreveArquivo(comando, R"({"Config": "Motor\\Bomba.CFG9", "Result": "", "Start": true})");
    m.TimerComandoExtTimer();
    ASSERT_TRUE(d.load(comando));
    EXPECT_EQ(d.string(QStringLiteral("Result")), QStringLiteral("Failed"));
    EXPECT_FALSE(d.boolean(QStringLiteral("Start")));
    EXPECT_EQ(d.string(QStringLiteral("Message")), QStringLiteral("Defina um Diretório de Dados"));
}

// Pictures of the configuration dialogs and of the main window with an open configuration, for
// a person to look at (KORU_SCREENSHOT is the file name's stem).
TEST(ConfigMain, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Usuario u;
    Sessao s;
    TFormMain& m = *s.m;
    m.resize(1415, 919);
    preencheJanelas(s);
    ASSERT_TRUE(salvaComo(s, u, doc(u, "Bomba")));
    m.actJanelasVer->trigger();
    for (QAction* idioma : {m.PortuguesMenu, m.EnglishMenu, m.EspanholMenu}) {
        idioma->trigger();
        QApplication::processEvents();
        for (Dialogo d : {Dialogo::SalvarConfig, Dialogo::AbrirConfig}) {
            std::unique_ptr<QWidget> w(m.CriaDialogo(d, u.motor, QStringLiteral("Ponto P1.CFG9")));
            w->show();
            QApplication::processEvents();
            ASSERT_TRUE(w->grab().save(destino + QStringLiteral("_dialogo%1_").arg(int(d)) + language() + QStringLiteral(".png")));
        }
        ASSERT_TRUE(m.grab().save(destino + QStringLiteral("_janela_") + language() + QStringLiteral(".png")));
        m.MenuArquivosMain->popup(m.mapToGlobal(QPoint(10, 20)));
        m.MenuRecentes->popup(m.mapToGlobal(QPoint(120, 40)));
        QApplication::processEvents();
        ASSERT_TRUE(m.MenuRecentes->grab().save(destino + QStringLiteral("_recentes_") + language() + QStringLiteral(".png")));
        m.MenuRecentes->hide();
        m.MenuArquivosMain->hide();
        m.ControlDropDownDirBase->menu()->popup(m.mapToGlobal(QPoint(10, 60)));
        QApplication::processEvents();
        ASSERT_TRUE(m.ControlDropDownDirBase->menu()->grab().save(destino + QStringLiteral("_dirbase_") + language()
                                                                   + QStringLiteral(".png")));
        m.ControlDropDownDirBase->menu()->hide();
    }
}

// A document handed over while a message box is open waits for the box: it is opened once the
// box is closed, never inside it.
TEST(ConfigMain, EntregaEsperaACaixa)
{
    Usuario u;
    const QString cfg = QStringLiteral(R"({"Canais": [{"Nr_Canal": 1, "Nome": "P1", "Abas": [{"Norma": 2, "Medias": %1}]}]})");
    const QString faixa = doc(u, "Faixa"), outra = doc(u, "Outra");
    escreveArquivo(faixa, cfg.arg(400).toUtf8());
    escreveArquivo(outra, cfg.arg(2).toUtf8());
    Sessao s;
    ASSERT_TRUE(s.msg.shown().isEmpty());
    QtMessageService caixas(s.m.get());
    installMessageService(&caixas);
    const auto fim = qScopeGuard([&] { installMessageService(&s.msg); });

    QString durante;
    bool clicado = false;
    QTimer::singleShot(100, s.m.get(), [&] {
        ASSERT_TRUE(QApplication::activeModalWidget());
        s.m->RecebeParametro(outra);
        QTimer::singleShot(300, s.m.get(), [&] {
            durante = s.m->NomeConfig();
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                box->button(QMessageBox::Ok)->click();
                clicado = true;
            }
        });
    });
    ASSERT_TRUE(s.m->AbreConfig(faixa));
    EXPECT_TRUE(clicado);
    EXPECT_EQ(durante, faixa);
    EXPECT_TRUE(ate([&] { return s.m->NomeConfig() == outra; }));
}

// The address and port the user typed, and the link chosen, are written to the settings at once
// and survive opening a configuration saved with the virtual machine (which names no link).
TEST(ConfigMain, EnderecoEPortaGuardados)
{
    Usuario u;
    const QString virtual_ = doc(u, "Virtual");
    escreveArquivo(virtual_, R"({"Internet": false, "Intranet": false, "USB": false, "IP": "0.0.0.0", "NOMEIP": "",
        "URL": "", "Porta": "40", "Canais": [{"Nome": "P1", "Nr_Canal": 1, "Abas": [{"Norma": 2}]}]})");
    Sessao s;
    TFormMain& m = *s.m;
    // The discovery that selecting the intranet link sends stays on loopback, on a port where
    // nobody answers.
    ParametrosRede rede = m.frmConfigUDP->rede().parametros();
    rede.broadcast = QHostAddress::LocalHost;
    rede.portaUdp = 9;
    m.frmConfigUDP->rede().setParametros(rede);

    m.IPAddressMain->setText(QStringLiteral("127.0.0.1"));
    m.EditPortaRede->setText(QStringLiteral("40400"));
    emit m.EditPortaRede->editingFinished();
    m.MenuIntranetItem->trigger();
    ASSERT_EQ(m.Link->conexao, Conexao::Intranet);
    IniFile ini(u.amb.ini());
    EXPECT_TRUE(ini.ReadBool(QStringLiteral("Conexão"), QStringLiteral("Intranet"), false));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Conexão"), QStringLiteral("Ip")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Conexão"), QStringLiteral("PortaRemota")), QStringLiteral("40400"));

    ASSERT_TRUE(m.AbreConfig(virtual_));
    EXPECT_EQ(m.Link->conexao, Conexao::Intranet);
    EXPECT_EQ(m.IPAddressMain->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m.EditPortaRede->text(), QStringLiteral("40400"));
    EXPECT_EQ(m.Link->IPAddressMain, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(m.Link->EditPortaRede, QStringLiteral("40400"));
    EXPECT_TRUE(s.msg.texts(ScriptedMessages::Kind::Warning).isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
}

// A start with the intranet link, address and port stored: the fields show them, no box opens
// (the discovery sent at start finds no route), and the first pass reaches the collector on that
// port, also after a configuration saved under the virtual machine was opened.
TEST(ConfigMain, ConexaoGuardadaVoltaNoInicio)
{
    if (!semRotaDeRede())
        GTEST_SKIP() << "needs a network namespace without routes: the discovery at start broadcasts";
    FakeCollectorTcp coletor;
    ASSERT_TRUE(coletor.escuta(40400) || coletor.escuta());
    const QString porta = QString::number(coletor.porta());
    Usuario u([&](IniFile& ini) {
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual"), false);
        ini.WriteBool(QStringLiteral("Conexão"), QStringLiteral("Intranet"), true);
        ini.WriteString(QStringLiteral("Conexão"), QStringLiteral("Ip"), QStringLiteral("127.0.0.1"));
        ini.WriteString(QStringLiteral("Conexão"), QStringLiteral("PortaRemota"), porta);
    });
    const QString virtual_ = doc(u, "Virtual");
    escreveArquivo(virtual_, R"({"Internet": false, "Intranet": false, "USB": false, "IP": "0.0.0.0", "NOMEIP": "",
        "URL": "", "Porta": "40", "Canais": [{"Nome": "P1", "Nr_Canal": 1, "Abas": [{"Norma": 2, "FreqMax": 4, "NroPontos": 0, "Medias": 1}]}]})");
    Sessao s;
    TFormMain& m = *s.m;
    const auto mostra = [&](const char* quando) {
        SCOPED_TRACE(quando);
        EXPECT_EQ(m.Link->conexao, Conexao::Intranet);
        EXPECT_TRUE(m.MenuIntranetItem->isChecked());
        EXPECT_EQ(m.IPAddressMain->text(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(m.EditPortaRede->text(), porta);
        EXPECT_EQ(m.Link->IPAddressMain, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(m.Link->EditPortaRede, porta);
        EXPECT_TRUE(s.msg.texts().isEmpty()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    };
    mostra("at start");
    ASSERT_TRUE(m.AbreConfig(virtual_));
    mostra("after opening a configuration of the virtual machine");
    EXPECT_TRUE(m.actAdquireExecute()) << s.msg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GE(coletor.conexoes(), 1);
    EXPECT_TRUE(m.Janela(0)->Frame(0)->Sinal_Lido);
}

// The spectrum's "Marcações" "Salvar" saves the configuration through the main window: a
// configuration never saved through save-as, then under its name; the folder it went into has
// its machine record from then on. Without a machine record the trend marks are not offered.
TEST(ConfigMain, MarcasSalvamAConfiguracao)
{
    Usuario u;
    Sessao s;
    TFormMain& m = *s.m;
    TFrameSinalWidget& f = *s.novaJanela(QStringLiteral("Mancal LA")).Frame(0);
    m.PanelDirBaseDrop->selecionaPasta(u.motor);

    ASSERT_EQ(m.CadastroMaquina(), nullptr);
    EXPECT_FALSE(f.Tend.BtnEditNotasTend->isEnabled());
    abreMenuDoGrafico(f.RChartTendencia);
    EXPECT_FALSE(f.Tend.DefinirMarcaAcao->isEnabled());
    EXPECT_FALSE(f.Tend.EditarMarcaAcao->isEnabled());
    f.DefineMarcaTendencia();
    EXPECT_EQ(s.msg.unanswered(), 0);
    EXPECT_TRUE(s.msg.texts(ScriptedMessages::Kind::Input).isEmpty());

    s.respostas = {u.motor + QStringLiteral("/Bomba")};
    EXPECT_TRUE(f.MenuSalvarMarcaFreqClick());
    EXPECT_TRUE(s.respostas.empty());
    EXPECT_EQ(m.NomeConfig(), doc(u, "Bomba"));
    EXPECT_TRUE(QFileInfo::exists(doc(u, "Bomba")));
    EXPECT_TRUE(f.MenuSalvarMarcaFreqClick());
    EXPECT_EQ(s.msg.last(), QStringLiteral("Configuração Salva"));
    EXPECT_NE(m.CadastroMaquina(), nullptr);
}
