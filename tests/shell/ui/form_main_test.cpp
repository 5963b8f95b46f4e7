// The main window as a user meets it: a fresh start with its tool windows and the virtual
// machine, channel windows placed, renumbered and listed, the language switched at run time,
// and the close with its questions and the settings written.
#include "routes/ColetorRotas.h"
#include "routes/ui/FrmImpExpRota.h"
#include "ShellTeste.h"
#include "support/ArquivoSemLeitura.h"
#include "support/Aguarda.h"
#include "support/Catalogo.h"
#include "support/FakeCollectorTransportes.h"

#include "balancing/ui/FrmOrbita.h"
#include "channel/ui/FrmCanal.h"
#include "device/MonitorUsb.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/IniFile.h"
#include "platform/ui/ChartWidget.h"
#include "platform/ui/ListaImagens.h"
#include "platform/Translate.h"
#include "shell/Inicio.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"
#include "shell/ui/Sobre.h"
#include "shell/ui/Splash.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QSet>
#include <QToolButton>
#include <QWidgetAction>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

struct Inicio {
    AmbienteUsuario amb;
    ScriptedMessages msg;
    std::unique_ptr<TFormMain> m;
    explicit Inicio(bool novasJanelasComoEstao = true)
    {
        setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
        if (novasJanelasComoEstao) {
            // New windows keep their own places ("Nenhum").
            IniFile ini(amb.ini());
            QDir().mkpath(QFileInfo(amb.ini()).path());
            ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("OrganizaNovaJanela"), 3);
            ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("Portugues"), true);
            ini.save();
        }
        m = IniciaKoru({});
    }
    ~Inicio()
    {
        if (m)
            m->FechaSemPerguntas();
        setLanguage(QStringLiteral("pt"));
    }
    QStringList captionsMenuCanais() const
    {
        QStringList l;
        for (QAction* a : m->MainMenuCanais->actions())
            l << a->text();
        return l;
    }
};

} // namespace

TEST(FormMain, InicioDeUmUsuarioNovo)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->windowTitle(), QStringLiteral("KORU - Ostrelin"));
    // Every tool window stands, hidden but the virtual machine's, the link of a fresh user.
    EXPECT_EQ(m->Ferramentas.size(), 19u);
    for (const auto& [classe, f] : m->Ferramentas)
        EXPECT_EQ(f.Visivel(), classe == QLatin1String("TFrmSimula")) << classe.toStdString();
    // Each class of the start list stands as a window of that class; a class without a window
    // makes nothing.
    for (const TJanelaInicio& j : JanelasInicio) {
        if (QByteArrayView(j.classe) == "TFormMain")
            continue;
        const QWidget* w = m->Ferramenta(j.classe).janela();
        ASSERT_TRUE(w) << j.classe;
        // A window of its own is owned by the main window, so that it stays above it.
        if (w->isWindow()) {
            EXPECT_EQ(w->parentWidget(), m.get()) << j.classe;
            EXPECT_TRUE(w->windowType() == Qt::Dialog || w->windowType() == Qt::Tool) << j.classe;
        }
        if (const auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            w = sub->widget();  // the orbit stands among the channel windows
        ASSERT_TRUE(w) << j.classe;
        EXPECT_EQ(std::string(w->metaObject()->className()), std::string("koru::") + j.classe);
    }
    // KORU's icon on the main window and on the orbit's sub-window, not the toolkit's.
    EXPECT_EQ(m->windowIcon().cacheKey(), IconeKoru().cacheKey());
    EXPECT_EQ(m->Ferramenta("TFrmOrbita").janela()->windowIcon().cacheKey(), IconeKoru().cacheKey());
    EXPECT_FALSE(m->CriaFerramenta(QStringLiteral("TFrmSemJanela")));
    EXPECT_EQ(m->Ferramentas.count(QStringLiteral("TFrmSemJanela")), 0u);
    EXPECT_TRUE(m->MenuMqVirtual());
    EXPECT_TRUE(m->MenuMqVirtualItem->isChecked());
    EXPECT_EQ(m->StatusPaneComando->text(), tr_("Simulador"));
    EXPECT_EQ(m->DiretorioBase(), amb.home() + QLatin1Char('/'));
    EXPECT_EQ(m->Preferencias().SpinEditInclinaTexto, 90);
    EXPECT_FALSE(m->BtnLerTodosCanais->isEnabled());
    EXPECT_TRUE(msg.shown().isEmpty());
    // A fresh installation of no settings writes none until the end.
    EXPECT_FALSE(QFileInfo::exists(amb.ini()));
    m->FechaSemPerguntas();
    EXPECT_TRUE(QFileInfo::exists(amb.ini()));
    EXPECT_EQ(IniFile(amb.ini()).ReadString(QStringLiteral("Conexão"), QStringLiteral("MaquinaVirtual")), QStringLiteral("1"));
    setLanguage(QStringLiteral("pt"));
}

TEST(FormMain, JanelasDeCanalNumeradasEListadas)
{
    Inicio t;
    TFormMain& m = *t.m;
    for (int i = 0; i < 3; ++i)
        m.actNovaJanela->trigger();
    ASSERT_EQ(m.Canais.Quantidade(), 3);
    EXPECT_EQ(m.Janela(1)->pos(), QPoint(30, 30));
    EXPECT_EQ(m.Janela(2)->pos(), QPoint(60, 60));
    EXPECT_TRUE(m.BtnLerTodosCanais->isEnabled());
    for (int i = 0; i < 3; ++i)
        m.Janela(i)->SetEditNomeCanal(QStringLiteral("Ponto %1").arg(i));
    m.Gera_Menu_Canais();
    EXPECT_EQ(t.captionsMenuCanais(), (QStringList{"Ponto 0", "Ponto 1", "Ponto 2"}));
    const QMenu* sub = m.MainMenuCanais->actions().at(0)->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 1);
    TFrameSinalWidget* f = m.Janela(0)->Frame(0);
    EXPECT_EQ(sub->actions().at(0)->text(), f->ComboBoxLinhasItens.value(f->ComboBoxLinhas) + QLatin1Char(' ')
                                                + f->ComboBoxFiltroItens.value(f->ComboBoxFiltro));

    // The middle one closes with its configuration saved: the last becomes index 1.
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("Maq.CFG9"));
    QFile(cfg).open(QIODevice::WriteOnly);
    m.Canais.NomeConfig = cfg;
    TFrmCanal* ultima = m.Janela(2);
    ASSERT_TRUE(m.Janela(1)->close());
    ASSERT_EQ(m.Canais.Quantidade(), 2);
    EXPECT_EQ(m.Janela(1), ultima);
    EXPECT_EQ(ultima->MyIndex(), 1);
    EXPECT_EQ(ultima->Frame(0)->MyForm, 1);
    EXPECT_EQ(m.NomeConfig(), cfg);
    EXPECT_EQ(t.captionsMenuCanais(), (QStringList{"Ponto 0", "Ponto 2"}));

    // "Fechar Todas" asks first; No keeps them.
    t.msg.answer(Resposta::Nao);
    m.actFechar->trigger();
    EXPECT_EQ(m.Canais.Quantidade(), 2);
    t.msg.answer(Resposta::Sim);
    m.actFechar->trigger();
    EXPECT_EQ(m.Canais.Quantidade(), 0);
    // Only the orbit window, hidden, stays in the window area.
    for (QMdiSubWindow* w : m.AreaJanelas->subWindowList())
        EXPECT_EQ(w->widget(), m.FrmOrbita);
    EXPECT_FALSE(m.BtnLerTodosCanais->isEnabled());
    EXPECT_TRUE(m.MainMenuCanais->actions().isEmpty());
    // With no window "Fechar Todas" asks nothing.
    const int mostradas = int(t.msg.shown().size());
    m.actFechar->trigger();
    EXPECT_EQ(t.msg.shown().size(), mostradas);
}

// While "Ler esse Canal" reads a window no channel window closes, not even with "Fechar Todas",
// so that the array keeps its order; the identified hardware shows or hides the cable check.
TEST(FormMain, LeituraDeUmCanal)
{
    Inicio t;
    TFormMain& m = *t.m;
    QList<int> lidas;
    m.Vizinhos.lerCanal = [&](int i) {
        lidas << i;
        m.actFechar->trigger();
        m.Janela(0)->close();
        return true;
    };
    m.actNovaJanela->trigger();
    m.actNovaJanela->trigger();
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("Maq.CFG9"));
    QFile(cfg).open(QIODevice::WriteOnly);
    m.Canais.NomeConfig = cfg;
    ASSERT_TRUE(m.Janela(1)->BtnLerCanal->isEnabled());
    m.Janela(1)->BtnLerCanal->click();
    EXPECT_EQ(lidas, QList<int>{1});
    EXPECT_EQ(m.Canais.Quantidade(), 2);
    EXPECT_EQ(t.msg.texts(), (QStringList{"O KORU está Adquirindo", "O KORU está Adquirindo"}));
    EXPECT_FALSE(m.Adquirindo());

    m.ajustaCanais(true, true);
    EXPECT_TRUE(m.Janela(0)->ckbxCabo->isVisibleTo(m.Janela(0)->PanelCanal));
    m.Janela(0)->ckbxCabo->setChecked(true);
    m.ajustaCanais(false, true);
    EXPECT_FALSE(m.Janela(1)->ckbxCabo->isVisibleTo(m.Janela(1)->PanelCanal));
    EXPECT_FALSE(m.Janela(0)->ckbxCabo->isChecked());
}

TEST(FormMain, TrocaDeIdiomaRetraduzAJanela)
{
    Inicio t;
    TFormMain& m = *t.m;
    m.actNovaJanela->trigger();
    m.ActStopExecute();
    EXPECT_EQ(m.IdiomaMenu->title(), QStringLiteral("Idioma"));
    EXPECT_EQ(m.MenuHardware->title(), QStringLiteral("&Conexão"));

    m.EnglishMenu->trigger();
    EXPECT_EQ(language(), QStringLiteral("en"));
    EXPECT_EQ(m.IdiomaMenu->title(), QStringLiteral("Language"));
    EXPECT_EQ(m.MenuHardware->title(), QStringLiteral("&Connection"));
    EXPECT_EQ(m.BtnLerTodosCanais->text(), QStringLiteral("Acquisition"));
    EXPECT_EQ(m.StatusPaneVersao->text(), QStringLiteral("Version:"));
    // The channel windows and their frames follow; the frame's overall bands too.
    TFrameSinalWidget* f = m.Janela(0)->Frame(0);
    EXPECT_EQ(f->NomeBandaMostrado(1), QStringLiteral("Max. Peak"));
    EXPECT_EQ(f->NomeBandaMostrado(2), QStringLiteral("Crest F."));
    EXPECT_EQ(f->Alarme.Nome[1].toString(), QStringLiteral("Pico Max."));  // the stored name stays

    EXPECT_EQ(m.StatusPaneComando->text(), QStringLiteral("Stopped"));

    m.EspanholMenu->trigger();
    EXPECT_EQ(m.StatusPaneComando->text(), QStringLiteral("Detenido"));
    EXPECT_EQ(m.IdiomaMenu->title(), QStringLiteral("Idioma"));
    EXPECT_EQ(m.MenuHardware->title(), QStringLiteral("&Conexión"));
    EXPECT_FALSE(m.EnglishMenu->isChecked());

    m.PortuguesMenu->trigger();
    EXPECT_EQ(m.MenuHardware->title(), QStringLiteral("&Conexão"));
    EXPECT_TRUE(m.SalvaPreferencias());
    EXPECT_TRUE(IniFile(t.amb.ini()).ReadBool(QStringLiteral("Idioma"), QStringLiteral("Portugues")));
}

TEST(FormMain, FecharComPerguntas)
{
    Inicio t;
    TFormMain& m = *t.m;
    QFile::remove(t.amb.ini());

    t.msg.answer(Resposta::Nao);
    EXPECT_FALSE(m.close());
    EXPECT_EQ(t.msg.last(), QStringLiteral("Fechar KORU?"));
    EXPECT_FALSE(QFileInfo::exists(t.amb.ini()));

    // A changed configuration whose save does not happen (no data folder chosen yet) keeps the
    // program open, unwritten.
    m.actNovaJanela->trigger();
    m.SetMudouConfig(true);
    t.msg.answer(Resposta::Sim);
    t.msg.answer(Resposta::Sim);
    EXPECT_FALSE(m.close());
    EXPECT_EQ(t.msg.texts(ScriptedMessages::Kind::Question).last(), QStringLiteral("Salvar as Alterações?"));
    EXPECT_EQ(t.msg.last(), QStringLiteral("Defina um Diretório de Dados\nou um Diretório Base"));
    m.ControlDropDownDirBase->menu()->hide();
    EXPECT_FALSE(QFileInfo::exists(t.amb.ini()));

    t.msg.answer(Resposta::Sim);
    t.msg.answer(Resposta::Nao);
    m.resize(900, 640);
    EXPECT_TRUE(m.close());
    EXPECT_EQ(m.Canais.Quantidade(), 0);
    IniFile ini(t.amb.ini());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Opções"), QStringLiteral("Width")), 900);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Opções"), QStringLiteral("OrganizaNovaJanela")), 3);
    t.m.reset();
}

TEST(FormMain, ArquivoIlegivelNaoEGravado)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    QDir().mkpath(QFileInfo(amb.ini()).path());
    {
        QFile f(amb.ini());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Idioma]\r\nPortugues=1\r\n");
    }
    {
        const ArquivoSemLeitura ilegivel(amb.ini());
        if (!ilegivel.ativo())
            GTEST_SKIP() << "this system reads files without read permission";
        std::unique_ptr<TFormMain> m = IniciaKoru({});
        EXPECT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
        EXPECT_FALSE(m->SalvaPreferencias());
        m->FechaSemPerguntas();
    }
    QFile f(amb.ini());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("[Idioma]\r\nPortugues=1\r\n"));
}

TEST(FormMain, BaseAusenteAvisadaESemSobrescrever)
{
    AmbienteUsuario amb;
    ScriptedMessages msg;
    const QString sumida = amb.dir.filePath(QStringLiteral("sumida/"));
    QDir().mkpath(QFileInfo(amb.ini()).path());
    IniFile ini(amb.ini());
    ini.WriteString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase"), sumida);
    ini.save();
    std::unique_ptr<TFormMain> m = IniciaKoru({});
    EXPECT_EQ(m->DiretorioBase(), amb.home() + QLatin1Char('/'));
    ASSERT_EQ(msg.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msg.last().endsWith(sumida));
    m->FechaSemPerguntas();
    EXPECT_EQ(IniFile(amb.ini()).ReadString(QStringLiteral("Opções"), QStringLiteral("DiretorioBase")), sumida);
}

TEST(FormMain, TodoTextoDaJanelaTemTraducao)
{
    Inicio t;
    t.m->actNovaJanela->trigger();
    QList<QObject*> objetos = t.m->findChildren<QObject*>();
    for (QToolButton* b : {t.m->ControlDropDownPortaUSB, t.m->ControlDropDownRede})
        for (QAction* a : b->menu()->actions())
            if (auto* wa = qobject_cast<QWidgetAction*>(a))
                objetos += wa->defaultWidget()->findChildren<QObject*>();
    QStringList fontes = teste::fontesDeTexto(objetos);
    for (const char* s : {"Pico Max.", "F. Crista", "O KORU está Adquirindo", "Fechar KORU?", "Salvar as Alterações",
                          "Criando : ", "Inicializando...", "Finalizando...", "Parado"})
        fontes << QString::fromUtf8(s);
    ASSERT_GT(fontes.size(), 100);
    for (const char* lingua : {"en", "es"})
        EXPECT_EQ(teste::semTraducao(fontes, QString::fromLatin1(lingua)), QStringList()) << lingua;
}

// Pictures of the main window in each language, for a person to look at (KORU_SCREENSHOT is
// the file name's stem).
TEST(FormMain, Screenshot)
{
    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (destino.isEmpty())
        GTEST_SKIP() << "KORU_SCREENSHOT not set";
    Inicio t(false);
    TFormMain& m = *t.m;
    m.resize(1415, 919);
    m.actNovaJanela->trigger();
    m.actNovaJanela->trigger();
    m.Janela(0)->SetEditNomeCanal(QStringLiteral("Bomba 1 - Mancal LA"));
    m.Janela(1)->SetEditNomeCanal(QStringLiteral("Bomba 1 - Mancal LOA"));
    m.Janela(1)->NovaAba();
    m.Gera_Menu_Canais();
    m.actJanelasVer->trigger();
    for (QAction* idioma : {m.PortuguesMenu, m.EnglishMenu, m.EspanholMenu}) {
        idioma->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(m.grab().save(destino + QLatin1Char('_') + language() + QStringLiteral(".png")));
    }
    m.MenuHardware->popup(m.mapToGlobal(QPoint(100, 20)));
    QApplication::processEvents();
    ASSERT_TRUE(m.MenuHardware->grab().save(destino + QStringLiteral("_menu.png")));
    m.MenuHardware->hide();
    TfrmSplash splash;
    splash.Inicia(20);
    splash.Passo(6, tr_("Criando : ") + tr_("Máquina Virtual"));
    ASSERT_TRUE(splash.grab().save(destino + QStringLiteral("_splash.png")));
    TFormSobre sobre(&m);
    sobre.show();
    QApplication::processEvents();
    ASSERT_TRUE(sobre.grab().save(destino + QStringLiteral("_sobre.png")));
}

// A preference changed reaches every frame of every channel window at once.
TEST(FormMain, PreferenciasChegamAosFrames)
{
    Inicio t;
    TFormMain& m = *t.m;
    m.actNovaJanela->trigger();
    m.actNovaJanela->trigger();
    m.Janela(1)->NovaAba();
    m.Prefs->altera([](ValoresPreferencias& v) {
        v.Chk_Grade = true;
        v.SpinnerEspessSplit = 24;
        v.RadioButtonJanOpCentV = true;
        v.SpinEditFreqPrinc = 12;
        v.ColorEditFundoGrafico = 0x00FFFF;  // yellow
    });
    int frames = 0;
    for (int i = 0; i < m.Canais.Quantidade(); ++i)
        for (int a = 0; a < m.Janela(i)->NumeroAbas(); ++a) {
            TFrameSinalWidget* f = m.Janela(i)->Frame(a);
            EXPECT_TRUE(f->RChartFreq->model().grid());
            EXPECT_EQ(f->SplitterDireito->handleWidth(), 24);
            EXPECT_EQ(f->SplitterCentral->orientation(), Qt::Vertical);
            EXPECT_EQ(f->FreqPrinc.size(), 12u);
            EXPECT_EQ(f->RChartTempo->model().windowColor(), QColor(255, 255, 0));
            ++frames;
        }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(m.Preferencias().SpinEditFreqPrinc, 12);
}

// A route collector plugged in over HID reaches the main window through its device notices: the
// HID link (code 14) with its routes asked for; unplugged, the communication pane clears.
TEST(FormMain, ColetorHidPlugadoERetirado)
{
    Inicio t;
    TFormMain& m = *t.m;
    auto hid = std::make_unique<FakeHidTransport>();
    FakeHidTransport& fake = *hid;
    m.Link->setTransporteHid(std::move(hid));
    // No collector drive here: the transfer window's search for one ends soon.
    ASSERT_NE(m.findChild<TFrmImpExpRota*>(), nullptr);
    m.findChild<TFrmImpExpRota*>()->coletor().esperaDriveMs = 50;
    EventoUdev e;
    e.acao = QStringLiteral("add");
    e.subsistema = QStringLiteral("hidraw");
    e.no = QStringLiteral("/dev/hidraw3");
    e.syspath = QStringLiteral("/sys/devices/teste/hidraw3");
    e.propriedades = {{QStringLiteral("DEVNAME"), e.no}};
    m.UsbDevice->WMDeviceChange(e);
    EXPECT_EQ(m.Link->Versao_Hardware, 14);
    EXPECT_EQ(m.Link->Hid_Type, HidProdutoColetor);
    EXPECT_FALSE(m.MenuUSBItem->isChecked());
    EXPECT_TRUE(teste::ate([&fake] { return fake.coletor.comandos.contains(QStringLiteral("GET_ROTAS")); }));
    // The transfer window came up placed as the other tool windows are (over the main window),
    // not where the window system puts a new window.
    const TFrmImpExpRota* transferencia = m.findChild<TFrmImpExpRota*>();
    EXPECT_TRUE(transferencia->isVisible());
    EXPECT_TRUE(transferencia->testAttribute(Qt::WA_Moved));

    fake.desliga();
    e.acao = QStringLiteral("remove");
    m.UsbDevice->WMDeviceChange(e);
    EXPECT_TRUE(teste::ate([&m] { return m.Link->Hid_Type == 0; }));
    EXPECT_TRUE(m.StatusPaneComunica->text().isEmpty());
    EXPECT_TRUE(t.msg.texts().isEmpty()) << t.msg.texts().join(QLatin1Char('|')).toStdString();
}

// A tool window shown the first time goes over the middle of the main window, inside the
// screen's work area with its title bar on screen.
TEST(FormMain, FerramentaDentroDaTela)
{
    const QRect area(0, 30, 1280, 770);  // a panel of 30 pixels above
    const int titulo = 28;
    struct Caso {
        QRect dono;
        QSize tamanho;
        QPoint esperado;
    } casos[] = {
        {QRect(0, 30, 1280, 770), QSize(420, 160), QPoint(429, 334)},
        {QRect(-600, -200, 1000, 600), QSize(420, 160), QPoint(0, 58)},      // main window half off screen
        {QRect(900, 500, 1000, 600), QSize(700, 500), QPoint(580, 300)},     // beyond the right and bottom
        {QRect(0, 30, 1280, 770), QSize(900, 900), QPoint(189, 58)},         // taller than the screen
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PosicaoFerramenta(c.dono, c.tamanho, area, titulo), c.esperado) << c.dono.x();
}

// "Janelas Hor." with four channel windows in a low main window: no chart gets less than its
// smallest height; the window area scrolls to the last window instead.
TEST(FormMain, JanelasHorizontaisNaoEsprememOsGraficos)
{
    Inicio t;
    TFormMain& m = *t.m;
    m.resize(1400, 600);
    for (int i = 0; i < 4; ++i)
        m.actNovaJanela->trigger();
    m.actJanelasHor->trigger();
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        TFrameSinalWidget* f = m.Janela(i)->Frame(0);
        ASSERT_TRUE(f->Montado());
        for (const ChartWidget* c : {f->RChartFreq, f->RChartTempo})
            EXPECT_GE(c->height(), AlturaMinimaGrafico) << i;
        EXPECT_GE(m.Janela(i)->y(), i == 0 ? 0 : m.Janela(i - 1)->geometry().bottom()) << i;
    }
    EXPECT_GT(m.AreaJanelas->verticalScrollBar()->maximum(), 0);
}
