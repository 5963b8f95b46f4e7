// The main window's layout: actions, menus, tool bar with the link drop-downs, status bar.
#include "shell/ui/FormMain.h"

#include "files/ui/FrmArquivos.h"

#include "shell/ui/PainelDirBase.h"

#include "core/Geral.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace koru {

namespace {

// Builds the fixed parts of the main window: actions, menus, tool bar with the connection panels,
// and status bar. The small helpers create an element and give it its text through defineTexto or
// defineDica, while the window's methods keep the results in members that the rest of the window
// uses. The actions must exist before the menus, and the menus before the tool bar, since each
// later step places objects made by the earlier ones. Menus and buttons share the same QAction
// objects, so enabling, checking or triggering an action shows in each place that holds it.
QLabel* painel(QWidget* pai, const char* dica = nullptr, int largura = 0)
{
    QLabel* l = PainelStatus(pai, largura);
    if (dica)
        defineDica(l, dica);
    return l;
}

// The menu is created with an empty title and gets its caption through defineTexto, as item does
// for single entries. A caption set directly would bypass that function, as the language names do
// on purpose in montaMenus.
QMenu* menu(QMenuBar* barra, const char* titulo)
{
    QMenu* m = barra->addMenu(QString());
    defineTexto(m, titulo);
    return m;
}

QAction* item(QMenu* m, const char* caption)
{
    QAction* a = m->addAction(QString());
    defineTexto(a, caption);
    return a;
}

// A drop-down whose content is a panel.
QToolButton* dropDown(QToolBar* barra, const char* caption, const char* dica, QWidget* conteudo)
{
    auto* b = new QToolButton(barra);
    defineTexto(b, caption);
    if (dica)
        defineDica(b, dica);
    // A click opens the panel at once; the button has no action of its own.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* m = new QMenu(b);
    auto* wa = new QWidgetAction(m);
    // The widget action takes ownership of the panel, so callers pass a widget created without a
    // parent and must not delete it.
    wa->setDefaultWidget(conteudo);
    m->addAction(wa);
    b->setMenu(m);
    return b;
}

} // namespace

QAction* TFormMain::acao(const char* caption, const QKeySequence& atalho)
{
    auto* a = new QAction(this);
    defineTexto(a, caption);
    if (!atalho.isEmpty())
        a->setShortcut(atalho);
    // Adding the action to the window makes its shortcut work even when no menu or button shows
    // the action.
    addAction(a);
    return a;
}

// Must run before montaMenus and montaBarra, which place these actions. Only the window's own
// actions are connected here; the route steps get their handlers in criaFerramentaRotas, once the
// route runner exists.
void TFormMain::montaAcoes()
{
    actAjuda = acao("Ajuda", Qt::Key_F1);
    actSalvarTodos = acao("Salvar Todos", Qt::Key_F2);
    actAbreConfig = acao("Abre Configuração", Qt::Key_F3);
    actAdquire = acao("Aquisição", Qt::Key_F4);
    actMedirSalvar = acao("Adquire e Salva", Qt::Key_F5);
    actSalvaConfig = acao("Salva Configuração", Qt::Key_F6);
    actRotas = acao("Rotas", Qt::Key_F7);
    actAbrirRota = acao("Abrir Rota", QKeySequence(Qt::ALT | Qt::Key_R));
    actPreviousConfig = acao("Config. Anterior", QKeySequence(Qt::ALT | Qt::Key_E));
    // F7 belongs to "Rotas", the first action that has it.
    actNextConfig = acao("Próxima Config.");
    actAbrirConfigRota = acao("Abrir Config Rota", Qt::Key_F8);
    actReportRota = acao("Abrir Relatório de Rota", Qt::Key_F9);
    // setShortcuts replaces the whole list, so F9 is given again beside Ctrl+R; with Ctrl+R alone
    // the F9 set one line above would be lost.
    actReportRota->setShortcuts({QKeySequence(Qt::Key_F9), QKeySequence(Qt::CTRL | Qt::Key_R)});
    ActNextMaq = acao("Próxima Máquina", Qt::Key_F10);
    ActPrevMaq = acao("Máquina Anterior", Qt::Key_F11);
    // ligaTeclasEUsuarios reads this shortcut to register the system-wide key, so it has to run
    // after this method. A different default here changes that key too.
    actMSN = acao("Mede, Salva e Abre Próximo Ponto", QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F12));
    actEditarRotas = acao("Editar Rota");
    actNovaJanela = acao("Nova Janela", QKeySequence(Qt::ALT | Qt::Key_J));
    actJanelasHor = acao("Janelas Hor.", QKeySequence(Qt::ALT | Qt::Key_H));
    defineDica(actJanelasHor, "Ajusta Janelas Horizontalmente");
    actJanelasVer = acao("Janelas Ver.", QKeySequence(Qt::ALT | Qt::Key_V));
    defineDica(actJanelasVer, "Ajusta Janelas Verticalmente");
    actCascata = acao("Cascata");
    actMinimizar = acao("Minimizar Todas");
    actFechar = acao("Fechar Todas");
    ActStop = acao("Stop");
    defineDica(ActStop, "Parar");
    // The action starts checked, and BtnParar takes over both the check mark and the icon when
    // montaBarra makes this its default action.
    ActStop->setCheckable(true);
    ActStop->setChecked(true);
    ActStop->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    actNovaJanela->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    actSalvarTodos->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    actAbrirRota->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    actSalvarTodos->setEnabled(false);
    // No route is open yet.
    habilitaPassosRota();

    connect(actNovaJanela, &QAction::triggered, this, &TFormMain::actNovaJanelaExecute);
    connect(actJanelasHor, &QAction::triggered, this, &TFormMain::actJanelasHorExecute);
    connect(actJanelasVer, &QAction::triggered, this, &TFormMain::actJanelasVerExecute);
    connect(actCascata, &QAction::triggered, this, &TFormMain::actCascataExecute);
    connect(actMinimizar, &QAction::triggered, this, &TFormMain::actMinimizarExecute);
    connect(actFechar, &QAction::triggered, this, &TFormMain::actFecharExecute);
    connect(ActStop, &QAction::triggered, this, &TFormMain::ActStopExecute);
    // The lambda drops the checked flag that triggered carries, so it is not passed on as an
    // argument.
    connect(actAbreConfig, &QAction::triggered, this, [this] { actAbreConfigExecute(); });
    connect(actSalvaConfig, &QAction::triggered, this, [this] { actSalvaConfigExecute(); });
    // Esc in the main window stops whatever runs.
    QAction* esc = new QAction(this);
    esc->setShortcut(Qt::Key_Escape);
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, [this] {
        // The link's stop flag is raised before the window's own stop runs, so the link is already
        // told to end when ActStopExecute does its part.
        Link->Stop = true;
        ActStopExecute();
    });
    // This action is in no menu and on no button; without being added to the window its key would
    // never fire.
    addAction(esc);
}

// Needs the actions of montaAcoes. The two popup menus made at the end are attached to tool
// buttons by montaBarra, so this has to run before it.
void TFormMain::montaMenus()
{
    QMenuBar* mb = menuBar();
    MenuArquivosMain = menu(mb, "&Arquivos");
    MenuRecentes = MenuArquivosMain->addMenu(QString());
    defineTexto(MenuRecentes, "Recentes");

    MainMenuCanais = menu(mb, "&Canais");

    MenuHardware = menu(mb, "&Conexão");
    // The group is exclusive by default, so checking one link unchecks the one before.
    m_grupoConexao = new QActionGroup(this);
    MenuUSBItem = item(MenuHardware, "&USB");
    MenuInternetItem = item(MenuHardware, "Int&ernet");
    MenuIntranetItem = item(MenuHardware, "Intr&anet");
    MenuMqVirtualItem = item(MenuHardware, "Máquina &Virtual");
    for (QAction* a : {MenuUSBItem, MenuInternetItem, MenuIntranetItem, MenuMqVirtualItem}) {
        a->setCheckable(true);
        m_grupoConexao->addAction(a);
    }
    // Pairs each menu item with the LinkColetor method that selects its link, so a single loop can
    // connect all four with the same steps around the call.
    const std::pair<QAction*, void (LinkColetor::*)()> selecao[] = {
        {MenuUSBItem, &LinkColetor::MenuUSBClick}, {MenuIntranetItem, &LinkColetor::MenuIntranetClick},
        {MenuInternetItem, &LinkColetor::MenuInternetClick}, {MenuMqVirtualItem, &LinkColetor::MenuMqVirtualClick}};
    // The method pointer is copied into the lambda under a new name, because a structured binding
    // cannot be captured directly before C++20.
    for (const auto& [item, handler] : selecao)
        connect(item, &QAction::triggered, this, [this, h = handler] {
            // The order matters: the typed fields are read first so the link selects with current
            // values, then the check marks are set again from the link's state, and the settings
            // are written last so that they hold the result.
            leCamposConexao();
            (Link->*h)();
            sincronizaMenuConexao();
            GravaAjustes();
        });

    Funcoes = menu(mb, "&Funções");
    Funcoes->addActions({actSalvarTodos, actAbreConfig, actSalvaConfig, actAdquire, actMedirSalvar});
    Funcoes->addSeparator();
    mnAgendador = item(Funcoes, "Agendador de medidas...");
    EditarTeclasdeAtalho = item(Funcoes, "Editar Teclas de Atalho...");
    MenuImportaWave = item(Funcoes, "Importa Wave");
    ImportarCSVTempo = item(Funcoes, "Importar CSV &Tempo");
    connect(mnAgendador, &QAction::triggered, this, [this] { Ferramenta("TfrmAgendador").Mostra(); });
    connect(EditarTeclasdeAtalho, &QAction::triggered, this, [this] {
        // With no window to show, the click does nothing.
        if (QWidget* w = Ferramenta("TfrmWzdTeclas").janela()) {
            // Modality takes effect only when a window is shown, so it is set before Mostra.
            w->setWindowModality(Qt::ApplicationModal);
            Ferramenta("TfrmWzdTeclas").Mostra();
        }
    });

    MenuRotaMain = menu(mb, "&Rota");
    MenuRotaMain->addActions({actRotas, actEditarRotas});
    MenuTransferencia = item(MenuRotaMain, "Transferência");
    MenuRotaMain->addActions({actAbrirRota, actPreviousConfig, actNextConfig, actAbrirConfigRota, actReportRota});

    MenuPrefrencias = mb->addAction(QString());
    defineTexto(MenuPrefrencias, "&Preferências");
    connect(MenuPrefrencias, &QAction::triggered, this, [this] { Ferramenta("TFrmPreferencias").Mostra(); });

    IdiomaMenu = mb->addMenu(QString());
    m_grupoIdioma = new QActionGroup(this);
    // The language names are plain text and not set through defineTexto, so each language is
    // listed under its own name whatever language is in use.
    PortuguesMenu = IdiomaMenu->addAction(QStringLiteral("Português"));
    EnglishMenu = IdiomaMenu->addAction(QStringLiteral("English"));
    EspanholMenu = IdiomaMenu->addAction(QStringLiteral("Español"));
    // Every item may be unchecked (settings with no language), so the group does not force one.
    m_grupoIdioma->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (QAction* a : {PortuguesMenu, EnglishMenu, EspanholMenu}) {
        a->setCheckable(true);
        m_grupoIdioma->addAction(a);
        connect(a, &QAction::triggered, this, [this, a] {
            // With an optional exclusive group, clicking the checked language would uncheck it. If
            // English is checked and clicked again, Qt clears it and this line sets it back before
            // the menu state is used, so a click never ends with no language chosen.
            a->setChecked(true);
            // One handler serves all three languages; the item just checked is what tells them
            // apart, so the check must come first.
            EspanholMenuClick();
            GravaAjustes();
        });
    }
    PortuguesMenu->setChecked(true);

    MenuSobreMain = menu(mb, "&Sobre");
    MenuSobreMain->addAction(actAjuda);
    MenuVerificaAtualizacoes = item(MenuSobreMain, "Verificar &Atualizações");
    MenuVerificaAtualizacoes->setVisible(false);
    MenuOstrelin = MenuSobreMain->addAction(QStringLiteral("&Ostrelin"));
    defineDica(MenuOstrelin, "Sobre");

    PopupMenuJanela = new QMenu(this);
    PopupMenuJanela->addActions({actNovaJanela, actJanelasVer, actJanelasHor, actCascata, actMinimizar, actFechar});
    PopupMenuConfig = new QMenu(this);
    PopupMenuConfig->addAction(actAbreConfig);
    MenuSalvaConfig = item(PopupMenuConfig, "&Salva Configuração");
    MenuSalvaConfig->setShortcut(Qt::Key_F6);
    // A second window-wide F6 would be ambiguous with actSalvaConfig, and Qt then triggers neither
    // of them. Limited to its own widget, the key here mainly serves to be shown beside the menu
    // entry.
    MenuSalvaConfig->setShortcutContext(Qt::WidgetShortcut);  // F6 is the action's
    MenuSalvaConfig->setEnabled(false);
    connect(MenuSalvaConfig, &QAction::triggered, this, [this] { MenuSalvaConfigClick(); });
    MenuWizard = item(PopupMenuConfig, "&Wizard");
    connect(MenuWizard, &QAction::triggered, this, [this] { Ferramenta("TFrmWizard").Mostra(); });
    QAction* renomeia = item(PopupMenuConfig, "Renomeia Configuração");
    QAction* copia = item(PopupMenuConfig, "Copia Configuração");
    connect(renomeia, &QAction::triggered, this, [this] { MenuRenomeiaConfigClick(); });
    connect(copia, &QAction::triggered, this, [this] { MenuCopiaConfigClick(); });
}

// Buttons appear from left to right in the order they are created here, so moving a line moves its
// button. The actions and the popup menus must already exist.
void TFormMain::montaBarra()
{
    ToolbarMain = addToolBar(QString());
    // QMainWindow finds a tool bar by its object name when saving and restoring its layout, so the
    // name must stay the same.
    ToolbarMain->setObjectName(QStringLiteral("ToolbarMain"));
    defineTexto(ToolbarMain, "Barra de Ferramentas");
    ToolbarMain->setMovable(false);
    ToolbarMain->setIconSize(QSize(20, 20));
    ToolbarMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Creates a button and adds it to the bar at once. Without a caption it shows only the icon;
    // captions and hints are left null for buttons that get theirs from a default action
    // afterwards.
    auto botao = [this](const char* caption, const char* dica, bool alterna, QStyle::StandardPixmap icone) {
        auto* b = new QToolButton(ToolbarMain);
        if (caption)
            defineTexto(b, caption);
        if (dica)
            defineDica(b, dica);
        b->setCheckable(alterna);
        b->setIcon(style()->standardIcon(icone));
        b->setToolButtonStyle(caption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
        b->setAutoRaise(true);
        ToolbarMain->addWidget(b);
        return b;
    };

    // Created without a parent, since dropDown hands it over to the button's menu.
    PanelDirBaseDrop = new PainelDirBase(*Pastas);
    ControlDropDownDirBase = dropDown(ToolbarMain, "Diretório Base", "Diretório de Dados", PanelDirBaseDrop);
    ControlDropDownDirBase->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    ToolbarMain->addWidget(ControlDropDownDirBase);
    BtnArquivos = botao(nullptr, "Relatórios", true, QStyle::SP_FileDialogDetailedView);
    ButtonJanela = botao(nullptr, nullptr, false, QStyle::SP_TitleBarNormalButton);
    ButtonJanela->setMenu(PopupMenuJanela);
    // The button has two parts: its face triggers the default action, a new window, and the arrow
    // opens the menu with the window arrangements.
    ButtonJanela->setPopupMode(QToolButton::MenuButtonPopup);
    ButtonJanela->setDefaultAction(actNovaJanela);
    ButtonJanela->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BtnConfig = botao(nullptr, "Configurações de Leitura", false, QStyle::SP_FileDialogContentsView);
    BtnConfig->setMenu(PopupMenuConfig);
    BtnConfig->setPopupMode(QToolButton::InstantPopup);
    ToolbarMain->addSeparator();
    BtnParar = botao(nullptr, nullptr, true, QStyle::SP_BrowserStop);
    // The default action replaces the button's text, icon, hint and checked state, and keeps them
    // in step with ActStop from then on.
    BtnParar->setDefaultAction(ActStop);
    BtnParar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    BtnRepeatBotao = botao(nullptr, "Leituras contínuas", true, QStyle::SP_BrowserReload);
    BtnLerTodosCanais = botao("Aquisição", "Iniciar as Leituras", true, QStyle::SP_MediaPlay);
    // Stays disabled until something enables it, such as the route runner through
    // HabilitaLerTodosCanais.
    BtnLerTodosCanais->setEnabled(false);
    ButtonSalvarTodos = botao(nullptr, nullptr, false, QStyle::SP_DialogSaveButton);
    ButtonSalvarTodos->setDefaultAction(actSalvarTodos);
    ButtonSalvarTodos->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolbarMain->addSeparator();
    BtnOrbita = botao("Órbita", nullptr, true, QStyle::SP_DialogResetButton);
    btn_Abre_Rota = botao(nullptr, nullptr, false, QStyle::SP_DirOpenIcon);
    btn_Abre_Rota->setDefaultAction(actAbrirRota);
    BtnBalance = botao("Balanceamento", nullptr, true, QStyle::SP_DialogApplyButton);
    BtnCascata = botao(nullptr, nullptr, false, QStyle::SP_TitleBarNormalButton);
    BtnCascata->setDefaultAction(actCascata);
    // In a tool bar a widget's visibility belongs to the action that addWidget returns, so that
    // action is hidden and not the button. The action just added is the last in the list, which
    // means this line must directly follow the creation of its button. The same holds for the two
    // further uses below.
    ToolbarMain->actions().last()->setVisible(false);
    BtnCadastro = botao("Cadastro", "Cadastro de Máquina e Histórico", true, QStyle::SP_FileDialogInfoView);
    BtnFoto = botao("Foto", nullptr, false, QStyle::SP_DesktopIcon);
    BtnFoto->setEnabled(false);
    LEDTemperatura = new QLabel(QStringLiteral("--.- C"), ToolbarMain);
    LEDTemperatura->setTextFormat(Qt::PlainText);
    LEDTemperatura->setMargin(4);
    defineDica(LEDTemperatura, "Duplo click para comunicar");
    ToolbarMain->addWidget(LEDTemperatura)->setVisible(false);
    BtnHabTermometro = botao("Termometro", nullptr, true, QStyle::SP_ComputerIcon);
    ToolbarMain->actions().last()->setVisible(false);
    BtnRelatorioWord = botao("Word", nullptr, true, QStyle::SP_FileIcon);
    BtnRele = botao(nullptr, nullptr, true, QStyle::SP_MediaVolume);
    // Created without a caption, the button would be icon-only; this style lets a text set later
    // show beside the icon.
    BtnRele->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolbarMain->actions().last()->setVisible(false);
    ToolbarMain->addSeparator();
    // Called between the separators because it adds its widgets at the current end of the bar, as
    // montaConexao does after it.
    montaRolamentos();
    ToolbarMain->addSeparator();
    montaConexao();

    // The tool-window toggles show their window in front, or hide it.
    auto alterna = [this](QToolButton* b, const char* classe) {
        // Connected to toggled and not to clicked, so a change of the button made by code also
        // shows or hides the window. The class name is captured as a bare pointer, which is fine
        // for string literals but not for a temporary string.
        connect(b, &QToolButton::toggled, this, [this, classe](bool d) {
            TJanelaFerramenta& f = Ferramenta(classe);
            d ? f.Mostra() : f.Esconde();
        });
    };
    // Released, the files window leaves its analysis mode first, then hides.
    connect(BtnArquivos, &QToolButton::toggled, this, [this](bool d) {
        if (d)
            Ferramenta("TFrmArquivos").Mostra();
        else if (FrmArquivos)
            FrmArquivos->SoltaArquivos();
        else
            Ferramenta("TFrmArquivos").Esconde();
    });
    alterna(BtnCadastro, "TFrmCadMaquina");
    alterna(BtnBalance, "TfrmBalance");
    alterna(BtnRelatorioWord, "TFrmWord");
    alterna(BtnOrbita, "TFrmOrbita");
    connect(BtnLerTodosCanais, &QToolButton::toggled, this, [this](bool d) {
        // Unchecking the button here sends toggled again with false, and that second call matches
        // neither branch, so there is no loop. For the same reason releasing the button does
        // nothing in this handler.
        if (d && !actAdquire->isEnabled())
            BtnLerTodosCanais->setChecked(false);  // no acquisition to run
        else if (d)
            actAdquire->trigger();
    });
}

// Builds the two connection panels and hangs each on a drop-down button. The lambdas use the
// drop-down members before these are assigned further down; that works because they are read
// through the window only when a button is clicked.
void TFormMain::montaConexao()
{
    // The serial link: the port list, "Fixa", and the footer that opens the chosen port.
    auto* serial = new QWidget;
    serial->setObjectName(QStringLiteral("PanelPortaSerial"));
    {
        auto* l = new QHBoxLayout(serial);
        CheckBoxFixaSerial = new QCheckBox(serial);
        defineTexto(CheckBoxFixaSerial, "Fixa");
        PortComboBox = new QComboBox(serial);
        PortComboBox->setMinimumWidth(160);
        defineDica(PortComboBox, "Número da Porta");
        auto* ok = new QPushButton(serial);
        defineTexto(ok, "OK");
        l->addWidget(CheckBoxFixaSerial);
        l->addWidget(PortComboBox, 1);
        l->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this] {
            leCamposConexao();
            // An open popup holds mouse and keyboard input, so it is closed before the link opens
            // the port.
            ControlDropDownPortaUSB->menu()->close();
            Link->ControlDropDownPortaUSBDropDownFooterButtonClick();
        });
    }
    ControlDropDownPortaUSB = dropDown(ToolbarMain, "Porta USB", nullptr, serial);
    ControlDropDownPortaUSB->setIcon(style()->standardIcon(QStyle::SP_DriveHDIcon));
    // The ports are listed anew each time the menu opens, so a device plugged in meanwhile appears
    // without a restart.
    connect(ControlDropDownPortaUSB->menu(), &QMenu::aboutToShow, this, [this] {
        Link->AtualizaPortas();
        // Taken before the list is cleared, as clearing also empties the current text.
        const QString atual = PortComboBox->currentText();
        PortComboBox->clear();
        PortComboBox->addItems(Link->PortComboBox);
        // Keeps the chosen port if it is still there. If COM5 was chosen and only COM3 is left,
        // indexOf gives -1, max turns it into 0 and COM3 is selected. The cast gives both
        // arguments of max the same type.
        PortComboBox->setCurrentIndex(std::max(0, int(Link->PortComboBox.indexOf(atual))));
    });

    // The network link: address, port, name and the buttons of the networked collector.
    auto* rede = new QWidget;
    rede->setObjectName(QStringLiteral("PanelPortaRede"));
    {
        auto* f = new QFormLayout(rede);
        LabelIP = new QLabel(QStringLiteral("IP:"), rede);
        IPAddressMain = new QLineEdit(QStringLiteral("0.0.0.0"), rede);
        IPAddressMain->setInputMask(QString());
        EditInternet = new QLineEdit(rede);
        defineDica(EditInternet, "Endereço do servidor externo");
        // Both address fields share this one form row under a single label.
        auto* endereco = new QWidget(rede);
        auto* le = new QHBoxLayout(endereco);
        le->setContentsMargins(0, 0, 0, 0);
        le->addWidget(IPAddressMain);
        le->addWidget(EditInternet);
        f->addRow(LabelIP, endereco);
        EditPortaRede = new QLineEdit(rede);
        EditPortaRede->setValidator(nullptr);
        auto* rotuloPorta = new QLabel(rede);
        defineTexto(rotuloPorta, "Porta:");
        f->addRow(rotuloPorta, EditPortaRede);
        LabelNomeIP = new QLabel(rede);
        defineTexto(LabelNomeIP, "Nome:");
        EditNomeIP = new QLineEdit(rede);
        f->addRow(LabelNomeIP, EditNomeIP);
        auto* botoes = new QWidget(rede);
        auto* lb = new QHBoxLayout(botoes);
        lb->setContentsMargins(0, 0, 0, 0);
        BtnRedeOk = new QPushButton(botoes);
        defineTexto(BtnRedeOk, "OK");
        BtnZR450 = new QPushButton(QStringLiteral("ZR450"), botoes);
        btnZR450Info = new QPushButton(botoes);
        defineTexto(btnZR450Info, "ZR450 Info.");
        BtnKORUService = new QPushButton(QStringLiteral("KORU Service"), botoes);
        defineDica(BtnKORUService, "Porcura KORU USB na Rede IP");
        BtnSetEnderOstrelin = new QPushButton(QStringLiteral("Ostrelin"), botoes);
        defineDica(BtnSetEnderOstrelin, "Conectar ao Endereço da Ostrelin");
        for (QPushButton* b : {BtnRedeOk, BtnZR450, btnZR450Info, BtnKORUService, BtnSetEnderOstrelin})
            lb->addWidget(b);
        f->addRow(botoes);
        connect(BtnRedeOk, &QPushButton::clicked, this, [this] {
            leCamposConexao();
            ControlDropDownRede->menu()->close();
            Link->BtnRedeOkClick();
        });
        connect(BtnZR450, &QPushButton::clicked, this, [this] { Link->BtnZR450Click(); });
        connect(btnZR450Info, &QPushButton::clicked, this, [this] { Link->btnZR450InfoClick(); });
        connect(BtnSetEnderOstrelin, &QPushButton::clicked, this, [this] {
            // The fields go to the link first, so that other values typed so far are not lost;
            // after the link has set the address, the fields are filled again from it.
            leCamposConexao();
            Link->BtnSetEnderOstrelinClick();
            mostraCamposConexao();
        });
        // Fires on Enter or when a field loses the focus, so the typed values reach the window's
        // settings even if OK is never clicked.
        for (QLineEdit* e : {IPAddressMain, EditPortaRede, EditInternet, EditNomeIP})
            connect(e, &QLineEdit::editingFinished, this, &TFormMain::leCamposConexao);
    }
    ControlDropDownRede = dropDown(ToolbarMain, "Porta Rede", "Define Porta de comunicação de Rede", rede);
    ControlDropDownRede->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    // Shown for their link once it is selected.
    ToolbarMain->addWidget(ControlDropDownPortaUSB)->setVisible(false);
    // As with the hidden buttons, the visibility is set on the returned action, so showing the
    // drop-down later also has to go through that action.
    ToolbarMain->addWidget(ControlDropDownRede)->setVisible(false);
}

// Panes added with addWidget stand on the left and are covered while the status bar shows a
// temporary message; those added with addPermanentWidget stand on the right and stay visible.
void TFormMain::montaStatus()
{
    QStatusBar* sb = statusBar();
    // The panes fit side by side in the 800-pixel window of a fresh installation; those with a
    // stretch take what a wider window gives.
    StatusPaneFiltro = painel(sb, "Filtro sugerido para este componente", 60);
    StatusPaneDir = painel(sb, "Diretório de Dados Atual", 100);
    StatusPaneComando = painel(sb, nullptr, 60);
    StatusPaneComunica = painel(sb, nullptr, 60);
    ProgressSinal = new QProgressBar(sb);
    ProgressSinal->setRange(0, 100);
    ProgressSinal->setValue(0);
    ProgressSinal->setMaximumWidth(60);
    ProgressSinal->setTextVisible(false);
    StatusPaneWDT = painel(sb, nullptr, 40);
    StatusPane450Main = painel(sb, nullptr, 50);
    sb->addWidget(StatusPaneFiltro);
    sb->addWidget(StatusPaneDir, 1);
    sb->addWidget(StatusPaneComando);
    sb->addWidget(StatusPaneComunica, 1);
    sb->addWidget(ProgressSinal);
    sb->addWidget(StatusPaneWDT);
    sb->addWidget(StatusPane450Main);
    ProgressStatusBarBat = new QProgressBar(sb);
    ProgressStatusBarBat->setRange(0, 100);
    ProgressStatusBarBat->setMaximumWidth(70);
    // Hidden explicitly before it is added, because the status bar shows an added widget unless it
    // was hidden on purpose.
    ProgressStatusBarBat->setVisible(false);
    StatusPaneRelogio = painel(sb, nullptr, 110);
    StatusPaneVersao = painel(sb);
    // The label and the version number are separate panes, so only the label goes through
    // defineTexto and the number is set as plain text.
    defineTexto(StatusPaneVersao, "Versão:");
    VersionInfoStatus = painel(sb, nullptr, 50);
    VersionInfoStatus->setText(VersaoPrograma());
    sb->addPermanentWidget(ProgressStatusBarBat);
    sb->addPermanentWidget(StatusPaneRelogio);
    sb->addPermanentWidget(StatusPaneVersao);
    sb->addPermanentWidget(VersionInfoStatus);
}

// Must run after montaMenus, which creates the entry, and before criaFerramentaTransferencia,
// which enables it; run later, it would switch a working entry off again.
void TFormMain::desabilitaAcoesSemEfeito()
{
    // The collector transfer binds its effect to this and enables it; until then it does nothing
    // and stays disabled.
    for (QAction* a : {MenuTransferencia})
        a->setEnabled(false);
}

} // namespace koru
