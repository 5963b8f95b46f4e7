// The main window: creation, activation, settings, language, documents and the close sequence.
#include "shell/ui/FormMain.h"

#include "routes/ui/FrmRotas.h"

#include "balancing/LeituraOrbita.h"
#include "balancing/ui/FrmBalance.h"
#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "channel/ui/FrmWizard.h"
#include "channel/ui/PainelBuscaRol.h"
#include "device/MonitorUsb.h"
#include "device/ui/FrmConfigUDP.h"
#include "files/ui/FrmArquivos.h"
#include "files/ui/IPrincipalArquivos.h"
#include "files/ui/FrmWord.h"
#include "files/ui/IPrincipalWord.h"
#include "core/Geral.h"
#include "platform/AtomicSave.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/SemEspera.h"
#include "platform/Translate.h"
#include "platform/ui/AposMenu.h"
#include "platform/ui/JanelaDona.h"
#include "platform/ui/Traducao.h"
#include "routes/ExecucaoAgenda.h"
#include "routes/ui/FrmAgendador.h"
#include "routes/ui/FrmEditorRotas.h"
#include "routes/ui/FrmLogRota.h"
#include "shell/Atualizador.h"
#include "shell/ComandoExterno.h"
#include "shell/DocumentoConfig.h"
#include "shell/Guardado.h"
#include "shell/Inicio.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/PainelDirBase.h"
#include "shell/ui/PainelImpWave.h"
#include "shell/ui/PrincipalConfig.h"
#include "shell/ui/PrincipalWizard.h"
#include "shell/ui/Sobre.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

namespace koru {

// Builds in dependency order: the link, adapters and document first, then actions, menus, bar and
// status bar, then the connections between them, and SetIniMain last because it writes into those
// widgets. Startup is not finished here. SetIni completes it and sets m_iniciado, and until then
// GravaAjustes writes nothing.
TFormMain::TFormMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("KORU - Ostrelin"));
    Link = new LinkColetor(*this, this);
    Link->NumeroCanais = 8;
    Link->setCanais(this);
    Link->setSimulador(this);
    Prefs = new ModeloPreferencias(this);
    // m_config must exist before Documento and ComandoExt, which are built on references to it.
    // ComandoExt also takes Documento, so the destructor resets the three in the opposite order.
    m_config = std::make_unique<TPrincipalConfig>(*this);
    Documento = std::make_unique<TDocumentoConfig>(*m_config);
    ComandoExt = std::make_unique<TComandoExterno>(*Documento, *m_config, *m_config);
    m_wizard = std::make_unique<TPrincipalWizard>(*this);
    Portao = new PortaoExterno(this);
    // A predicate run when the gate asks, so it sees the state of that moment: a busy window, a
    // configuration being opened, a CSV import, or an open modal box or menu each close the gate.
    Portao->FechadoPor = [this] {
        return AlgumaJanelaOcupada() || Canais.AbrindoConfig || m_importandoCSV || QApplication::activeModalWidget()
               || QApplication::activePopupWidget();
    };
    Documento->Portao = Portao;
    ComandoExt->Portao = Portao;

    // An empty path means there is no settings file. No folder is made, SetIniMain skips the load
    // and SalvaPreferencias returns false.
    EnderIniKoru = CaminhoArquivoIni();
    if (!EnderIniKoru.isEmpty())
        QDir().mkpath(QFileInfo(EnderIniKoru).path());

    Pastas = new TarefasPastas(true, this);
    AreaJanelas = new QMdiArea(this);
    AreaJanelas->setObjectName(QStringLiteral("AreaJanelas"));
    AreaJanelas->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    AreaJanelas->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(AreaJanelas);
    montaAcoes();
    montaMenus();
    montaBarra();
    montaStatus();

    // Here the closing and command timers get just their interval and slot. The clock timer alone
    // is started, and atualizaRelogio is called once by hand so the pane is not blank for the
    // first second.
    TimerFormClose = new QTimer(this);
    TimerFormClose->setInterval(200);
    connect(TimerFormClose, &QTimer::timeout, this, &TFormMain::TimerFormCloseTimer);
    TimerComandoExt = new QTimer(this);
    TimerComandoExt->setInterval(1000);
    connect(TimerComandoExt, &QTimer::timeout, this, &TFormMain::TimerComandoExtTimer);
    m_relogio = new QTimer(this);
    m_relogio->setInterval(1000);
    connect(m_relogio, &QTimer::timeout, this, &TFormMain::atualizaRelogio);
    m_relogio->start();
    atualizaRelogio();

    MenuUSBItem->setChecked(true);
    connect(MenuOstrelin, &QAction::triggered, this, [this] {
        // One about box at a time.
        if (m_sobre)
            return;
        TFormSobre sobre(this);
        m_sobre = &sobre;
        sobre.exec();
    });
    const QString ajuda = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("KORU.pdf"));
    // The manual is looked for once, beside the program. A file put there while KORU runs is not
    // noticed by this check.
    actAjuda->setEnabled(QFileInfo(ajuda).isFile());
    connect(actAjuda, &QAction::triggered, this, [ajuda] { QDesktopServices::openUrl(QUrl::fromLocalFile(ajuda)); });
    connect(MenuVerificaAtualizacoes, &QAction::triggered, this, [] { IniciaAtualizador(VersaoPrograma(), true); });
    // Collectors plugged in and removed.
    UsbDevice = new TUsbClass(this);
    Chegada = new ChegadaUsb(*Link, *this, *this, nullptr, this);
    UsbDevice->FOnUsbInsertion = [this](const DispositivoUsb& d) { Chegada->UsbInsercao(d); };
    UsbDevice->FOnUsbRemoval = [this](const DispositivoUsb& d) { Chegada->UsbRemocao(d); };
    connect(MenuTransferencia, &QAction::triggered, this, [this] { Chegada->MenuTransferenciaClick(); });
    DiretorioTemp = m_pastaTemp.isValid() ? ComBarra(m_pastaTemp.path()) : QString();
    Link->DiretorioTemp = DiretorioTemp;

    ligaPreferencias();
    ligaTeclasEUsuarios();
    ligaPastas();
    desabilitaAcoesSemEfeito();
    montaAquisicao();
    montaImportacoes();
    SetIniMain();
    Link->SetVersaoHardware();
    habilitaPorQuantidade();
    Gera_Menu_Canais();
    // editingFinished comes on Enter or when the field loses focus, not on each key. The fields
    // are copied into the link first because SalvaPreferencias takes the connection values from
    // the link.
    for (QLineEdit* e : {IPAddressMain, EditPortaRede, EditInternet, EditNomeIP})
        connect(e, &QLineEdit::editingFinished, this, [this] {
            leCamposConexao();
            GravaAjustes();
        });
    if (isMinimized())
        showNormal();
}

TFormMain::~TFormMain()
{
    // The channel windows and the virtual machine go while the main window and the link they
    // use still stand.
    Canais.FCanal.clear();
    // subWindowList() returns a list by value, so deleting the windows does not disturb the loop.
    for (QMdiSubWindow* w : AreaJanelas->subWindowList())
        delete w;
    // The link is a child of this window and is destroyed after this body has run. Its pointers to
    // the channels, the simulator and the network window are taken away first, so it cannot call
    // objects that are already gone.
    Link->setCanais(nullptr);
    Link->setSimulador(nullptr);
    Link->setRede(nullptr);
    delete Chegada;
    Chegada = nullptr;
    delete FrmSimula;
    FrmSimula = nullptr;
    // The files window goes before the main window it reaches through its adapter, and the
    // route runner lets its report list go first.
    if (FrmRotas)
        FrmRotas->setListaRelatorio(nullptr);
    delete FrmArquivos;
    FrmArquivos = nullptr;
    m_principalArquivos.reset();
    delete FrmWord;
    FrmWord = nullptr;
    m_principalWord.reset();
    ComandoExt.reset();
    Documento.reset();
    m_config.reset();
    delete FrmWizard;
    FrmWizard = nullptr;
    m_wizard.reset();
}

// Indexing adds an empty entry for a class that has no window yet, so the reference can be used at
// once. Callers must still test janela() or the callback they want, since both are empty in such
// an entry.
TJanelaFerramenta& TFormMain::Ferramenta(const char* classe) { return Ferramentas[QString::fromLatin1(classe)]; }

bool TFormMain::CriaFerramenta(const QString& classe)
{
    if (!criaJanelaFerramenta(classe))
        return false;
    // A window of its own stays above the main window until it is closed, also after a click on
    // the main window or after a box of the main window.
    if (const auto f = Ferramentas.find(classe); f != Ferramentas.end())
        if (QWidget* w = f->second.janela(); w && w->isWindow())
            TornaFerramenta(w, this);
    return true;
}

// Each helper returns true when it handled the class, and the chain stops at the first that does.
// The branches below make the window hidden and register it in Ferramentas with its callbacks.
// They do not look for an earlier window: a second call for the same class makes another one and
// replaces the entry.
bool TFormMain::criaJanelaFerramenta(const QString& classe)
{
    if (criaFerramentaTeclasUsuarios(classe) || criaFerramentaModelosRelatorio(classe)
        || criaFerramentaRelatorioBal(classe) || criaFerramentaAgendador(classe) || criaFerramentaEditorLogRota(classe)
        || criaFerramentaRotas(classe) || criaFerramentaTransferencia(classe) || criaFerramentaCadastro(classe)
        || criaFerramentaCamera(classe) || criaFerramentaArquivos(classe) || criaFerramentaWord(classe))
        return true;
    if (classe == QLatin1String("TFrmSimula")) {
        FrmSimula = new TFrmSimula(this);
        FrmSimula->setObjectName(classe);
        FrmSimula->setLink(Link, this);
        // The folder is given here because DefDirBase passes it just to a simulator that already
        // exists.
        FrmSimula->setDiretorioBase(m_diretorioBase);
        FrmSimula->hide();
        // Its "Fecha" ends the virtual link: no link item stays checked.
        connect(FrmSimula, &TFrmSimula::Fechou, this, [this] {
            Link->conexao = Conexao::Nenhuma;
            sincronizaMenuConexao();
        });
        TJanelaFerramenta f(FrmSimula);
        f.Retraduz = [s = FrmSimula] { s->Traduz(); };
        Ferramentas[classe] = f;
        return true;
    }
    if (classe == QLatin1String("TfrmConfigUDP")) {
        frmConfigUDP = new TfrmConfigUDP(this);
        frmConfigUDP->setWindowFlags(Qt::Window);
        frmConfigUDP->setLink(Link);
        frmConfigUDP->setURLFirmware(Ini.Conexao.URLFirmware);
        frmConfigUDP->hide();
        Link->setRede(frmConfigUDP);
        connect(frmConfigUDP, &TfrmConfigUDP::statusMudou, this, &TFormMain::status450);
        // "Usar Esse" gave the intranet link a collector: its fields show it.
        connect(frmConfigUDP, &TfrmConfigUDP::coletorEscolhido, this, [this] {
            mostraCamposConexao();
            sincronizaMenuConexao();
        });
        TJanelaFerramenta f(frmConfigUDP);
        f.Retraduz = [w = frmConfigUDP] { w->Traduz(); };
        Ferramentas[classe] = f;
        return true;
    }
    if (classe == QLatin1String("TFrmWizard")) {
        FrmWizard = new TFrmWizard(*m_wizard, this);
        FrmWizard->setObjectName(classe);
        FrmWizard->hide();
        TJanelaFerramenta f(FrmWizard);
        f.Retraduz = [w = FrmWizard] { w->Traduz(); };
        Ferramentas[classe] = f;
        return true;
    }
    if (classe == QLatin1String("TfrmBalance")) {
        // The balancing window starts in the base folder and the preferences' balancing folder.
        class Host final : public IHostBalanceamento {
        public:
            // Holds the main window alone and asks it at each call. A base folder changed later,
            // or an acquisition object made or removed later, is therefore seen without telling
            // the balancing window.
            explicit Host(TFormMain* m) : m_m(m) {}
            QString DiretorioBase() const override { return m_m->DiretorioBase(); }
            QString PastaBalanceamento() const override { return m_m->Prefs->valores().DirectoryEditBal; }
            // Readings go through the main window's link and acquisition.
            LinkColetor* Link() override { return m_m->Link; }
            IMaquinaVirtual* MaquinaVirtual() override
            {
                // Null unless the virtual machine is the current connection, so the simulator
                // window merely existing does not make it the source of readings.
                return m_m->Link->conexao == Conexao::MaquinaVirtual ? m_m->MaquinaVirtual() : nullptr;
            }
            // With no acquisition object the host answers false here and in Mede_RPM, 0 in
            // Aleatorio, and does nothing in Leitura_Habilitada.
            bool Le_Nivel(int entrada) override { return m_m->Aquisicao && m_m->Aquisicao->Le_Nivel(entrada); }
            bool Mede_RPM() override { return m_m->Aquisicao && m_m->Aquisicao->Mede_RPM(); }
            void Leitura_Habilitada(bool ativo) override
            {
                if (m_m->Aquisicao)
                    m_m->Aquisicao->Leitura_Habilitada(ativo);
            }
            int Aleatorio() override
            {
                return m_m->Aquisicao && m_m->Aquisicao->Aleatorio ? m_m->Aquisicao->Aleatorio() : 0;
            }

        private:
            TFormMain* m_m;
        };
        // The window takes ownership of the host through the unique_ptr, and the main window owns
        // the balancing window as its parent.
        auto* b = new TfrmBalance(std::make_unique<Host>(this), this);
        b->hide();
        b->SetIniBalance(Ini.Balanceamento);
        connect(b, &TfrmBalance::Fechou, this, [this] { BtnBalance->setChecked(false); });
        b->NovoModelo->setEnabled(true);
        LigaAposMenu(b->NovoModelo, b->tlbtnRelatorio->menu(), this, [this] { AbreWizardRelatorio(); });
        ligaRelatorioBal(b);
        TJanelaFerramenta f(b);
        // FechaJanelasDepois runs this callback in the close sequence. Entries without a FormClose
        // callback are passed over there.
        f.FormClose = [b] { b->FormClose(); };
        f.Retraduz = [b] { b->Traduz(); };
        f.HabilitaLeitura = [b](bool ativo) { b->HabilitaLeitura(ativo); };
        Ferramentas[classe] = f;
        return true;
    }
    if (classe == QLatin1String("TFrmOrbita")) {
        criaOrbita();
        return true;
    }
    qWarning("KORU: no tool window is made for the class %s", qPrintable(classe));
    return false;
}

// ---- Activation ---------------------------------------------------------------------------

void TFormMain::FormActivate()
{
    if (!isWindow() || isMaximized() || isFullScreen())
        return;
    const QScreen* tela = screen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // The position is handed over relative to the screen's work area and turned back afterwards.
    // With a work area starting at x 1920, a window at x 2000 is passed as 80, and an answer of 0
    // moves it to 1920. When the answer equals the input, no move is made.
    const TPosicao p = AjustaAtivacao(x() - area.x(), y() - area.y(), area.width(), area.height());
    if (p.x != x() - area.x() || p.y != y() - area.y())
        move(area.x() + p.x, area.y() + p.y);
}

void TFormMain::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // Qt sends ActivationChange for losing activation as well, so isActiveWindow() keeps the
    // adjustment to the moment the window gains it.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        FormActivate();
        if (MenuMqVirtual())
            if (QWidget* s = Ferramenta("TFrmSimula").janela())
                s->update();
    }
}

// update() merely schedules a paint, so the simulator is not painted inside this event.
void TFormMain::paintEvent(QPaintEvent* e)
{
    QMainWindow::paintEvent(e);
    if (MenuMqVirtual())
        if (QWidget* s = Ferramenta("TFrmSimula").janela())
            s->update();
}

void TFormMain::atualizaRelogio()
{
    const double agora = agoraNumero();
    StatusPaneRelogio->setText(DateToStr(agora) + QLatin1Char(' ') + QTime::currentTime().toString(QStringLiteral("HH:mm")));
    // The pane keeps room for the whole text, whatever the date format and the font.
    const int largura = StatusPaneRelogio->fontMetrics().horizontalAdvance(StatusPaneRelogio->text())
                        + 2 * (StatusPaneRelogio->margin() + StatusPaneRelogio->frameWidth()) + 6;
    // The minimum width grows and is not reduced here, which keeps the pane from jumping as digits
    // change. If 131 pixels are needed and the minimum is 120 it becomes 131; a later text needing
    // 128 leaves it at 131.
    if (StatusPaneRelogio->minimumWidth() < largura)
        StatusPaneRelogio->setMinimumWidth(largura);
}

void TFormMain::TrazParaFrente()
{
    // A minimised window comes back maximised, not at its earlier size. raise() changes the
    // stacking order and activateWindow() asks for the keyboard focus, so both are called.
    if (isMinimized())
        showMaximized();
    else
        show();
    raise();
    activateWindow();
}

// ---- Settings -------------------------------------------------------------------------------

void TFormMain::SetIniMain()
{
    Link->Stop = true;
    IniFile ini;
    // Taken before the load, from the path alone: no path or no file means a new user, whose
    // window is sized from the screen further down.
    const bool usuarioNovo = EnderIniKoru.isEmpty() || !QFileInfo::exists(EnderIniKoru);
    // The flag makes SalvaPreferencias refuse to write, so a file that failed to load is not
    // replaced by this session's values. SetIni tells the user later.
    if (!EnderIniKoru.isEmpty() && !ini.load(EnderIniKoru))
        m_iniIlegivel = true;
    Ini.Le(ini);

    // The menu items must be checked before selecionaIdioma runs, because Idiomas() reads the
    // language from them.
    EnglishMenu->setChecked(Ini.English);
    PortuguesMenu->setChecked(Ini.Portugues);
    EspanholMenu->setChecked(Ini.Espanhol);
    // The windows made from here on start in the stored language.
    selecionaIdioma();
    retraduzJanela(this);
    ajustaCaptionIdioma();

    move(Ini.Left, Ini.Top);
    // The floor of 200 by 150 keeps a missing or tiny stored size usable: a stored width of 50
    // opens at 200.
    resize(std::max(Ini.Width, 200), std::max(Ini.Height, 150));
    // A new user's window takes most of the screen's work area, in its middle.
    if (const QScreen* tela = screen(); usuarioNovo && tela) {
        const QRect area = tela->availableGeometry();
        // On a work area of 1920 by 1040 at the origin this gives 1728 by 936. The centre is (959,
        // 519), so the window goes to (95, 51).
        const QSize tamanho(std::max(area.width() * 9 / 10, 200), std::max(area.height() * 9 / 10, 150));
        resize(tamanho);
        move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    }

    aplicaConexaoGuardada();

    const TPastas p = PastasEfetivas(Ini);
    m_diretorioBase = p.DiretorioBase;
    DiretorioRotas = p.DiretorioRotas;
    DiretorioDashBoard = p.DiretorioDashBoard;
    m_baseAusente = p.baseAusente;
    // The stored path is kept apart from the folder in use, so that the warning in SetIni can name
    // the folder that was not found.
    m_baseGuardada = Ini.Prefs.DirectoryEditBase;
    DefDirBase();
    CarregaMarcasRol();
}

void TFormMain::SetIniPreferencias()
{
    Documento->ListaMenuArquivos = Ini.Arquivos;
    Prefs->define(Ini.Prefs);
    AtualizaMenuRecentes();
}

// The second stage of startup, which needs the stored settings from SetIniMain. It restores the
// simulator's place, the connection and the language, then starts listening for USB devices, gives
// the pending warnings and finally allows saving.
void TFormMain::SetIni()
{
    DirIniFotos = Ini.DirIniFotos;
    DirIniDocs = Ini.DirIniDocs;
    if (QWidget* s = Ferramenta("TFrmSimula").janela()) {
        // Without a place of its own: the main window's lower right corner, above the status bar.
        const QRect g = geometry();
        // bottom() is the last pixel inside the rectangle, hence the + 1. With a window area from
        // y 100 to 899, a simulator 200 high and a status bar of 20, the top is 900 - 200 - 20 =
        // 680.
        const int topo = Ini.FrmSimulaTop.value_or(g.bottom() + 1 - s->height() - statusBar()->height());
        const int esquerda = Ini.FrmSimulaLeft.value_or(g.right() + 1 - s->width());
        s->move(esquerda, topo);
    }
    // The stored connection is restored through the same handlers as a menu click. Any other value
    // just has the connection panels adjusted.
    switch (Link->conexao) {
    case Conexao::Intranet: Link->MenuIntranetClick(); break;
    case Conexao::Internet: Link->MenuInternetClick(); break;
    case Conexao::MaquinaVirtual: Link->MenuMqVirtualClick(); break;
    default: Link->AjustaPaineisConexao(); break;
    }
    DefDirBase();
    EspanholMenuClick();
    SetIniAgendador();
    // From now on devices plugged in are handled; a collector attached already counts as one.
    UsbDevice->RegisterUsbNotification();
    Chegada->inicia();
    {
        // KORU may start with nobody at the screen (driven by the command file): these warnings
        // stay on screen without holding the program until someone clicks.
        SemEspera semEspera;
        if (m_iniIlegivel)
            My_Message(tr_("O arquivo de configurações não pôde ser lido; as alterações desta sessão não serão gravadas nele:")
                       + QLatin1Char(' ') + EnderIniKoru);
        if (m_baseAusente)
            My_Message(tr_("O Diretório Base não foi encontrado:") + QLatin1Char(' ') + m_baseGuardada);
    }
    // Set last: while it is false, GravaAjustes ignores requests raised by the restoring steps
    // above, which would otherwise store a half-restored state.
    m_iniciado = true;
}

// The save for changes made during use, silent before startup ends, after the close was agreed and
// after Interrompe. A direct call of SalvaPreferencias does not pass these tests.
void TFormMain::GravaAjustes()
{
    if (m_iniciado && !m_fechado && !m_interrompido)
        SalvaPreferencias();
}

bool TFormMain::SalvaPreferencias()
{
    if (EnderIniKoru.isEmpty() || m_iniIlegivel)
        return false;
    // Works on a copy of the settings. Values of windows that were not made this session keep what
    // was stored, and a failed save leaves Ini unchanged.
    TConfiguracoes c = Ini;
    if (FrmAgendador) {
        c.Agendador.FonteName = FrmAgendador->agenda().fonteNome;
        c.Agendador.FonteSize = FrmAgendador->agenda().fonteTamanho;
    }
    c.English = EnglishMenu->isChecked();
    c.Portugues = PortuguesMenu->isChecked();
    c.Espanhol = EspanholMenu->isChecked();
    // The position of the frame and the size of the window, as they are restored.
    const bool normal = !(isMaximized() || isMinimized() || isFullScreen()) || !normalGeometry().isValid();
    const QPoint pos = normal ? this->pos() : normalGeometry().topLeft();
    const QSize tam = normal ? size() : normalGeometry().size();
    c.Top = pos.y();
    c.Left = pos.x();
    c.Height = tam.height();
    c.Width = tam.width();
    c.Canais = Link->NumeroCanais;
    c.PortSerial = Link->PortaSerial;
    c.VersaoHardware = Link->Versao_Hardware;
    c.Prefs = Prefs->valores();
    webcamParaIni(c.Webcam);
    if (auto* b = qobject_cast<TfrmBalance*>(Ferramenta("TfrmBalance").janela())) {
        // The report window's folders stay those of the settings.
        TIniBalanceamento ib = b->IniBalance();
        ib.DirRelBal = c.Balanceamento.DirRelBal;
        ib.DirDadosBal = c.Balanceamento.DirDadosBal;
        c.Balanceamento = ib;
    }
    if (FrmArquivos) {
        c.RelatorioPadrao = FrmArquivos->RelatorioPadrao();
        c.DiretorioCSV = FrmArquivos->DiretorioCSV();
        c.DiretorioODS = FrmArquivos->DiretorioODS();
    }
    if (QWidget* s = Ferramenta("TFrmSimula").janela()) {
        c.FrmSimulaTop = s->y();
        c.FrmSimulaLeft = s->x();
    }
    // Must come before the connection values are taken from the link, so that text still being
    // typed in a field is stored too.
    leCamposConexao();
    c.Conexao.PortaRemota = Link->EditPortaRede;
    c.Conexao.Ip = Link->IPAddressMain;
    c.Conexao.URL = Link->EditInternet;
    c.Conexao.NomeIP = Link->EditNomeIP;
    // The three flags come from one value, so at most one is true. All three are false when the
    // link is neither Internet, intranet nor virtual machine.
    c.Conexao.Internet = Link->conexao == Conexao::Internet;
    c.Conexao.Intranet = Link->conexao == Conexao::Intranet;
    c.Conexao.MaquinaVirtual = Link->conexao == Conexao::MaquinaVirtual;
    if (frmConfigUDP)
        c.Conexao.URLFirmware = frmConfigUDP->rede().URLFirmware;
    c.Arquivos = Documento->ListaMenuArquivos;
    c.DirIniFotos = DirIniFotos;
    c.DirIniDocs = DirIniDocs;

    IniFile ini;
    QString erro;
    bool ok = ini.load(EnderIniKoru, &erro);
    if (ok) {
        c.Grava(ini);
        ok = ini.save(&erro);
    }
    if (!ok) {
        const QString t = tr_("Não foi possível salvar o arquivo") + QLatin1Char(' ') + EnderIniKoru + QStringLiteral(": ") + erro;
        // During a close without questions the failure goes to the log, since a message box could
        // hold up the exit.
        if (m_semPerguntas)
            qWarning().noquote() << t;
        else
            My_Message(t);
        return false;
    }
    Ini = c;
    return true;
}

// Hands m_diretorioBase to the parts that use it, so callers set that member first. Code such as
// SalvaDirResumo appends a file name directly to it, which needs the ending separator. The users
// are loaded again because their table is kept in the base folder.
void TFormMain::DefDirBase()
{
    m_diretorioBase = ComBarra(m_diretorioBase);
    Pastas->setDiretorioBase(m_diretorioBase);
    PanelDirBaseDrop->setDiretorioBase(m_diretorioBase);
    ControlDropDownDirBase->setToolTip(QDir::toNativeSeparators(m_diretorioBase));
    if (FrmSimula)
        FrmSimula->setDiretorioBase(m_diretorioBase);
    if (FrmEditorRotas)
        FrmEditorRotas->AtualizaBase();
    if (FrmArquivos)
        FrmArquivos->SetDiretorioBase(m_diretorioBase);
    StatusPaneDir->setText(QDir::toNativeSeparators(m_diretorioBase));
    carregaUsuarios();
}

void TFormMain::SalvaDirResumo()
{
    // The marker names the dashboard folder; with no dashboard folder there is nothing to name.
    if (DiretorioDashBoard.isEmpty() || !QFileInfo(m_diretorioBase).isDir())
        return;
    const QString caminho = m_diretorioBase + QStringLiteral("ENDKORU.END");
    QFile f(caminho);
    // A successful save leaves the marker read-only, so the owner's write permission is restored
    // before the next one. If the save fails, that permission stays.
    if (f.exists())
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (salvaAtomico(caminho, paraWindows1252(QDir::toNativeSeparators(DiretorioDashBoard) + QStringLiteral("\r\n"))))
        f.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

// ---- Language ---------------------------------------------------------------------------------

TIdiomas TFormMain::Idiomas() const
{
    return {EnglishMenu->isChecked(), PortuguesMenu->isChecked(), EspanholMenu->isChecked()};
}

void TFormMain::ajustaCaptionIdioma() { IdiomaMenu->setTitle(CaptionIdiomaMenu(Idiomas())); }

void TFormMain::selecionaIdioma()
{
    // The link's state in the command pane, the end of an acquisition in the communication
    // pane and the relay test button's state are said again in the new language.
    QString estado, comunica;
    // The panes hold translated text, so the source phrase is found by comparing with each
    // translation while the old language is still active. Text that matches none of the phrases is
    // left as it is.
    for (const char* fonte : {"USB", "Intranet", "Internet", "Simulador", "Parado"})
        if (StatusPaneComando->text() == tr_(fonte))
            estado = QString::fromUtf8(fonte);
    for (const char* fonte : {"Pronto", "Sem Resposta!"})
        if (StatusPaneComunica->text() == tr_(fonte))
            comunica = QString::fromUtf8(fonte);
    auto captionRele = [](const char* estado) { return tr_("Teste de Relê") + QStringLiteral(": ") + tr_(estado); };
    const char* rele = nullptr;
    for (const char* e : {"Ligado", "Desligado"})
        if (BtnRele->text() == captionRele(e))
            rele = e;
    // From here tr_ answers in the new language. The comparisons above must stay before this call
    // and the new texts after it.
    SelecionaIdioma(Idiomas());
    if (rele)
        BtnRele->setText(captionRele(rele));
    if (!estado.isEmpty())
        StatusPaneComando->setText(tr_(estado));
    if (!comunica.isEmpty())
        StatusPaneComunica->setText(tr_(comunica));
}

// Serves all three languages despite its name, since selecionaIdioma reads whichever menu item is
// checked. SetIni also calls it, to bring the windows already made into the stored language.
void TFormMain::EspanholMenuClick()
{
    selecionaIdioma();
    retraduzJanela(this);
    // The content of these drop-downs is the widget of the menu's first action. An empty menu
    // gives a null action, which the cast turns into a skip.
    for (QToolButton* b : {ControlDropDownPortaUSB, ControlDropDownRede})
        if (auto* wa = qobject_cast<QWidgetAction*>(b->menu()->actions().value(0)))
            retraduz(wa->defaultWidget());
    PanelDirBaseDrop->traduz();
    PanelBaseRol->Traduz();
    PanelDirBaseDrop->TreeDirDadosChange();  // the drop-down's text
    // The wave import's status: said again when shown, said when it is next shown.
    if (PanelImpWave && PanelImpWave->isVisible())
        FileNameEditWaveChange();
    else if (PanelImpWave)
        PanelImpWave->StatusWaveErro->clear();
    ajustaCaptionIdioma();
    // Every tool window, shown or not.
    for (auto& [classe, janela] : Ferramentas)
        guardado([&] { janela.retraduzJanela(); });
    for (int i = 0; i < Canais.Quantidade(); ++i)
        guardado([&] { Janela(i)->Traduz(); });
    for (QMdiSubWindow* s : AreaJanelas->subWindowList())
        retraduzMenuSistema(s);
}

// ---- Closing ----------------------------------------------------------------------------------

void TFormMain::closeEvent(QCloseEvent* e)
{
    // Once the close has been agreed, m_fechado lets later close events through without running
    // the sequence again. A refusal ignores the event and the window stays open.
    if (m_fechado || fechamento(false)) {
        e->accept();
        return;
    }
    e->ignore();
}

// Stops the activity but does not close the window. m_interrompido also blocks GravaAjustes from
// here on.
void TFormMain::Interrompe()
{
    m_interrompido = true;
    Portao->Descarta();
    TimerComandoExt->stop();
    Link->Stop = true;
    Link->StopBuscaPorta = true;
}

void TFormMain::FechaSemPerguntas()
{
    // Set before fechamento so that a failed settings save within the sequence is logged and not
    // shown in a box.
    m_semPerguntas = true;
    if (!m_fechado)
        fechamento(true);
    close();
}

bool TFormMain::fechamento(bool semPerguntas)
{
    // A false answer leaves m_fechado unset, so the program goes on and a later close runs the
    // whole sequence again.
    if (!FormClose(*this, semPerguntas))
        return false;
    m_fechado = true;
    // The channel windows go without their own close questions.
    FechaTodas();
    return true;
}

// The callback may not be set, and that counts as a scheduler that is not running.
bool TFormMain::AgendadorRodando() const { return Vizinhos.agendadorAtivo && Vizinhos.agendadorAtivo(); }

bool TFormMain::agendadorAtivo() const { return AgendadorRodando(); }

bool TFormMain::RotaAtrapalha() const
{
    // Uses find because Ferramenta would add an entry, which a const method cannot do. A visible
    // routes window is in the way unless rotaEmAnalise is set and answers true; a hidden or unmade
    // one is not.
    auto it = Ferramentas.find(QStringLiteral("TfrmRotas"));
    const bool visivel = it != Ferramentas.end() && it->second.Visivel();
    return visivel && !(Vizinhos.rotaEmAnalise && Vizinhos.rotaEmAnalise());
}

void TFormMain::MinimizaRota()
{
    if (FrmRotas)
        FrmRotas->Minimiza();
}

void TFormMain::RestauraRota()
{
    if (FrmRotas)
        FrmRotas->Restaura();
}

void TFormMain::GravaListasWord()
{
    // The lists go into the folder of the settings file, so without a settings path nothing is
    // written.
    if (Vizinhos.gravaListasWord && !EnderIniKoru.isEmpty())
        Vizinhos.gravaListasWord(QFileInfo(EnderIniKoru).path());
}

void TFormMain::FechaJanelasAntes()
{
    for (const char* classe : {"TFrmCamera", "TFrmRelatorioBal", "TfrmEditorRotas", "TFrmOrbita"})
        guardado([&] {
            // A class whose window was not made yields an empty entry with no FormClose, so it is
            // skipped.
            if (auto& f = Ferramenta(classe); f.FormClose)
                f.FormClose();
        });
}

void TFormMain::EsperaTrabalhadores()
{
    // Waits for the folder tasks of the Pastas object that the constructor made.
    Pastas->aguardaTarefas();
}

void TFormMain::FechaJanelasDepois()
{
    for (const char* classe : {"TfrmWzdTeclas", "TfrmConfigUDP", "TfrmAgendador", "TfrmReport", "TfrmBalance"})
        guardado([&] {
            if (auto& f = Ferramenta(classe); f.FormClose)
                f.FormClose();
        });
    MenuRecentes->clear();
}

} // namespace koru
