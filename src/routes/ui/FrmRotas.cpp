/*
 * Builds and drives the window in which a user walks a measuring route: a tree of machines and
 * points, with tool bars, a photo, a machine checklist and status panes. The route's data and
 * files belong to m_rota, and measuring, saving and opening configurations go through m_principal,
 * so the methods here mostly order calls between the two. A change of the tree's current item runs
 * focoMudou, which refreshes the panes that depend on focus, while abre makes an item the current
 * point and opens its configuration. The save calls back through PerguntaSubstituir and
 * AtualizaRota, which act when the open configuration is that of the current point. In analysis
 * mode the same widget sits inside the main window's dock, and Docada tells the two states apart.
 */
#include "routes/ui/FrmRotas.h"

#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/JanelaDona.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"
#include "routes/DocumentoRota.h"
#include "routes/ExportaInspecao.h"
#include "routes/Inspecao.h"
#include "routes/ui/FotoPonto.h"
#include "routes/ui/ImagensRota.h"
#include "routes/ui/PaginaInspecao.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QSpinBox>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace koru {

namespace {

// The button belongs to pai through Qt's parent ownership, so callers keep the pointer without
// deleting it.
QToolButton* botaoAcao(QWidget* pai, Qt::ToolButtonStyle estilo = Qt::ToolButtonTextBesideIcon)
{
    auto* b = new QToolButton(pai);
    b->setToolButtonStyle(estilo);
    b->setAutoRaise(false);
    return b;
}

// Outside requests wait while the runner measures, saves and moves on.
class Segura {
public:
    // Ties the hold to a scope, so the early returns of the measuring methods release it as well.
    explicit Segura(IPrincipalRotas& p) : m_p(p) { m_p.SeguraPedidos(true); }
    ~Segura() { m_p.SeguraPedidos(false); }
    // A copy would release the hold a second time when it was destroyed, so copying is ruled out.
    Segura(const Segura&) = delete;
    Segura& operator=(const Segura&) = delete;

private:
    IPrincipalRotas& m_p;
};

} // namespace

// The order matters: monta creates the widgets and ends by giving m_camera a value, and
// habilitaRota then uses both. Traduz comes after them because it writes into the panes and the
// checklist page.
TfrmRotas::TfrmRotas(IPrincipalRotas& principal, QWidget* parent) : QWidget(parent), m_principal(principal)
{
    setObjectName(QStringLiteral("TfrmRotas"));
    setWindowFlags(Qt::Window);
    m_rota.setBase(m_principal.DiretorioBase());
    monta();
    habilitaRota(false);
    Traduz();
    resize(740, 435);
    hide();
}

TfrmRotas::~TfrmRotas() = default;

// Creates the widgets from top to bottom, then their texts, then the connections. The buttons
// served by main window actions stay without behaviour here until setAcoes gives them one.
void TfrmRotas::monta()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(4, 4, 4, 4);
    raiz->setSpacing(3);

    // The route's own tool bar: the file, the run, the analysis mode.
    auto* topo = new QHBoxLayout;
    BtnAbrirRota = botaoAcao(this);
    ButtonEditarRota = new QPushButton(this);
    BitBtnFechaRota = botaoAcao(this, Qt::ToolButtonIconOnly);
    BitBtnFechaRota->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    BitBtnZeraRota = botaoAcao(this, Qt::ToolButtonIconOnly);
    BitBtnZeraRota->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    btnExportaTodaInspec = new QPushButton(this);
    chkbxAnaliseBox = new QCheckBox(this);
    chkbxAnaliseBox->setObjectName(QStringLiteral("chkbxAnalise"));
    topo->addWidget(BtnAbrirRota);
    topo->addWidget(ButtonEditarRota);
    topo->addWidget(BitBtnFechaRota);
    topo->addWidget(BitBtnZeraRota);
    topo->addWidget(btnExportaTodaInspec);
    topo->addStretch(1);
    topo->addWidget(chkbxAnaliseBox);
    raiz->addLayout(topo);

    // The measuring bar.
    m_barra = new QToolBar(this);
    m_barra->setIconSize(QSize(16, 16));
    glwbtnMeasure = new QPushButton(this);
    glwbtnMeasure->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    GBtnMSAPP_RPM = new QPushButton(this);
    m_painelVelocidade = new QWidget(this);
    auto* vel = new QHBoxLayout(m_painelVelocidade);
    vel->setContentsMargins(4, 0, 4, 0);
    auto* rotuloRpm = new QLabel(m_painelVelocidade);
    rotuloRpm->setObjectName(QStringLiteral("RotuloRPM"));
    LabeledEditRPM = new QLineEdit(m_painelVelocidade);
    // The pattern accepts digits or nothing at all, so the text handed to DefineRPM later may be
    // empty but holds no sign, letter or decimal separator.
    LabeledEditRPM->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), LabeledEditRPM));
    LabeledEditRPM->setMaximumWidth(60);
    rotuloRpm->setBuddy(LabeledEditRPM);
    vel->addWidget(rotuloRpm);
    vel->addWidget(LabeledEditRPM);
    BtnPrevMaq = botaoAcao(this);
    BtnNextMaq = botaoAcao(this);
    BtnAbrirConfig = botaoAcao(this);
    glwbtnSave = botaoAcao(this);
    m_painelVelocidade->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    m_barra->addWidget(glwbtnMeasure);
    m_barra->addWidget(GBtnMSAPP_RPM);
    m_barra->addWidget(m_painelVelocidade);
    raiz->addWidget(m_barra);
    // The machines, the point and the save, on a bar of their own.
    m_barraNav = new QToolBar(this);
    m_barraNav->setIconSize(QSize(16, 16));
    m_barraNav->addWidget(BtnPrevMaq);
    m_barraNav->addWidget(BtnNextMaq);
    m_barraNav->addWidget(BtnAbrirConfig);
    m_barraNav->addWidget(glwbtnSave);
    raiz->addWidget(m_barraNav);

    // The command panel on the left, the tree on the right.
    m_divisor = new QSplitter(Qt::Horizontal, this);
    m_comandos = new QWidget(m_divisor);
    auto* cmd = new QVBoxLayout(m_comandos);
    cmd->setContentsMargins(0, 0, 0, 0);
    btnPrevious = botaoAcao(m_comandos);
    BtnNext = botaoAcao(m_comandos);
    btnMSP = botaoAcao(m_comandos);
    // The list order sets the layout order: BtnNext comes first, above btnPrevious, although it
    // was created after it.
    for (QToolButton* b : {BtnNext, btnPrevious, btnMSP}) {
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        cmd->addWidget(b);
    }
    BtnNext->setMinimumHeight(40);
    m_painelMover = new QWidget(m_comandos);
    auto* mover = new QHBoxLayout(m_painelMover);
    mover->setContentsMargins(0, 0, 0, 0);
    btnUp = new QPushButton(m_painelMover);
    btnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnDown = new QPushButton(m_painelMover);
    btnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    mover->addWidget(btnUp);
    mover->addWidget(btnDown);
    cmd->addWidget(m_painelMover);
    m_painelJustifica = new QWidget(m_comandos);
    auto* just = new QVBoxLayout(m_painelJustifica);
    just->setContentsMargins(0, 0, 0, 0);
    BitBtnJustificaRota = new QPushButton(m_painelJustifica);
    EditJustifica = new QLineEdit(m_painelJustifica);
    just->addWidget(BitBtnJustificaRota);
    just->addWidget(EditJustifica);
    cmd->addWidget(m_painelJustifica);
    auto* fonte = new QHBoxLayout;
    auto* rotuloFonte = new QLabel(m_comandos);
    rotuloFonte->setObjectName(QStringLiteral("RotuloFonte"));
    spnedtFonte = new QSpinBox(m_comandos);
    spnedtFonte->setRange(6, 24);
    spnedtFonte->setValue(8);
    rotuloFonte->setBuddy(spnedtFonte);
    fonte->addWidget(rotuloFonte);
    fonte->addWidget(spnedtFonte);
    fonte->addStretch(1);
    cmd->addLayout(fonte);
    m_grupoFoto = new QGroupBox(m_comandos);
    auto* foto = new QVBoxLayout(m_grupoFoto);
    ImageRota = new QLabel(m_grupoFoto);
    ImageRota->setObjectName(QStringLiteral("ImageRota"));
    ImageRota->setAlignment(Qt::AlignCenter);
    ImageRota->setMinimumSize(160, 100);
    // With the Ignored policy the pixmap's own size does not drive the layout. Otherwise a scaled
    // photo would raise the label's size hint, and ajustaFoto, which scales to the label, would
    // feed on its own result.
    ImageRota->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    BtnCameraRota = new QPushButton(m_grupoFoto);
    foto->addWidget(ImageRota, 1);
    foto->addWidget(BtnCameraRota);
    cmd->addWidget(m_grupoFoto, 1);

    auto* direita = new QWidget(m_divisor);
    auto* dir = new QVBoxLayout(direita);
    dir->setContentsMargins(0, 0, 0, 0);
    EditBusca = new QLineEdit(direita);
    TreeViewRota = new QTreeView(direita);
    TreeViewRota->setObjectName(QStringLiteral("TreeViewRota"));
    // The view shows this proxy and not the route's tree itself, so its indexes belong to
    // m_imagens. Focado and Foca translate between the two; a view index must not be passed
    // directly to m_rota.Arvore().
    m_imagens = new ModeloImagensRota(this);
    m_imagens->setSourceModel(&m_rota.Arvore());
    TreeViewRota->setModel(m_imagens);
    TreeViewRota->setIconSize(QSize(16, 16));
    TreeViewRota->setHeaderHidden(true);
    TreeViewRota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewRota->setContextMenuPolicy(Qt::CustomContextMenu);
    // Sends the tree's key presses through eventFilter, where Enter opens the focused item.
    TreeViewRota->installEventFilter(this);
    // The machine's checklist below the tree, while a machine is focused.
    m_divisorInspec = new QSplitter(Qt::Vertical, direita);
    // Keeps the user from dragging the tree or the checklist down to nothing.
    m_divisorInspec->setChildrenCollapsible(false);
    PageControlInspec = new QTabWidget(m_divisorInspec);
    PageControlInspec->setObjectName(QStringLiteral("PageControlInspec"));
    PaginaInspecao = new TPaginaInspecao(m_principal, PageControlInspec);
    PageControlInspec->addTab(PaginaInspecao, QString());
    m_divisorInspec->addWidget(TreeViewRota);
    m_divisorInspec->addWidget(PageControlInspec);
    m_divisorInspec->setStretchFactor(0, 2);
    m_divisorInspec->setStretchFactor(1, 2);
    // Stays hidden until mostraInspecao has a checklist to show.
    PageControlInspec->hide();
    dir->addWidget(EditBusca);
    dir->addWidget(m_divisorInspec, 1);
    m_divisor->addWidget(m_comandos);
    m_divisor->addWidget(direita);
    m_divisor->setStretchFactor(1, 1);
    m_divisor->setSizes({210, 520});
    raiz->addWidget(m_divisor, 1);

    auto* status = new QHBoxLayout;
    StatusPaneNomeArq = PainelStatus(this, 60);
    StatusPaneArqNome = PainelStatus(this, 60);
    StatusPanePathArq = PainelStatus(this, 60);
    StatusPaneContaPontoRota = PainelStatus(this, 50);
    StatusPaneUsuario = PainelStatus(this);
    ProgressStatusRota = new QProgressBar(this);
    ProgressStatusRota->setRange(0, 100);
    ProgressStatusRota->setMaximumWidth(120);
    status->addWidget(StatusPaneNomeArq, 3);
    status->addWidget(StatusPaneArqNome, 2);
    status->addWidget(StatusPanePathArq, 2);
    status->addWidget(StatusPaneContaPontoRota);
    status->addWidget(ProgressStatusRota);
    status->addWidget(StatusPaneUsuario);
    raiz->addLayout(status);

    MenuArvore = new QMenu(this);
    QAction* expandir = MenuArvore->addAction(QString());
    defineTexto(expandir, "Expandir nós");
    QAction* contrair = MenuArvore->addAction(QString());
    defineTexto(contrair, "Contrair nós");
    MenuArvore->addSeparator();
    MenuAdicLista = MenuArvore->addAction(QString());
    defineTexto(MenuAdicLista, "Adic. Lista Relatório");
    MenuRemoveLista = MenuArvore->addAction(QString());
    defineTexto(MenuRemoveLista, "Remove Lista Relatório");
    MenuLimpaLista = MenuArvore->addAction(QString());
    defineTexto(MenuLimpaLista, "LimparLista Relatório");

    // Texts.
    defineTexto(this, "Rotas e Inspeção");
    defineTexto(ButtonEditarRota, "Edita Rota");
    defineDica(BitBtnFechaRota, "Fechar Rota");
    defineDica(BitBtnZeraRota, "Inicia as leituras da Rota novamente");
    defineTexto(btnExportaTodaInspec, "Exporta Inspeção");
    defineTexto(chkbxAnaliseBox, "Análise");
    defineTexto(glwbtnMeasure, "Mede");
    defineTexto(GBtnMSAPP_RPM, "Mede, Salva e Abre Próximo Ponto com RPM padrão");
    defineTexto(rotuloRpm, "RPM= ");
    defineTexto(BitBtnJustificaRota, "Não disponível Justificar:");
    defineTexto(btnUp, " Mover para cima");
    defineTexto(btnDown, "Mover para baixo");
    defineTexto(rotuloFonte, "Fonte");
    defineTexto(BtnCameraRota, "Foto");
    defineDica(BtnCameraRota, "Foto do Ponto");
    defineTexto(m_grupoFoto, "Foto");

    // Behaviour.
    connect(ButtonEditarRota, &QPushButton::clicked, this, [this] {
        if (Docada())
            return;
        resize(740, 435);
        if (m_acaoEditar)
            m_acaoEditar->trigger();
    });
    connect(BitBtnFechaRota, &QToolButton::clicked, this, &TfrmRotas::FechaRota);
    connect(BitBtnZeraRota, &QToolButton::clicked, this, &TfrmRotas::ZeraRota);
    connect(BtnCameraRota, &QPushButton::clicked, this, &TfrmRotas::BtnCameraRotaClick);
    connect(btnExportaTodaInspec, &QPushButton::clicked, this, &TfrmRotas::btnExportaTodaInspecClick);
    connect(chkbxAnaliseBox, &QCheckBox::toggled, this, &TfrmRotas::setAnalise);
    connect(glwbtnMeasure, &QPushButton::clicked, this, &TfrmRotas::Mede);
    connect(GBtnMSAPP_RPM, &QPushButton::clicked, this, &TfrmRotas::MedeSalvaComRPM);
    connect(BitBtnJustificaRota, &QPushButton::clicked, this, &TfrmRotas::Justifica);
    connect(btnUp, &QPushButton::clicked, this, [this] { Move(true); });
    connect(btnDown, &QPushButton::clicked, this, [this] { Move(false); });
    // Changes the point size on a copy of the current font, so family and weight stay as they are.
    connect(spnedtFonte, &QSpinBox::valueChanged, this, [this](int t) {
        QFont f = TreeViewRota->font();
        f.setPointSize(t);
        TreeViewRota->setFont(f);
    });
    // Must come after setModel, which gives the view a new selection model; a connection made to
    // an earlier one would not see the route's focus changes.
    connect(TreeViewRota->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { focoMudou(); });
    connect(TreeViewRota, &QTreeView::doubleClicked, this, [this] { AbreFocado(); });
    // A single click opens the item in analysis mode alone. This also covers a click on the item
    // already focused, which changes no current index and so does not reach focoMudou.
    connect(TreeViewRota, &QTreeView::clicked, this, [this] {
        if (chkbxAnalise())
            AbreFocado();
    });
    // The position arrives in viewport coordinates, as Qt does for scroll areas, so it is mapped
    // from the viewport and not from the tree widget.
    connect(TreeViewRota, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        MenuArvore->popup(TreeViewRota->viewport()->mapToGlobal(p));
    });
    connect(expandir, &QAction::triggered, TreeViewRota, &QTreeView::expandAll);
    connect(contrair, &QAction::triggered, TreeViewRota, &QTreeView::collapseAll);
    connect(MenuAdicLista, &QAction::triggered, this, &TfrmRotas::AdicionaListaRelatorio);
    connect(MenuRemoveLista, &QAction::triggered, this, &TfrmRotas::RemoveListaRelatorio);
    connect(MenuLimpaLista, &QAction::triggered, this, &TfrmRotas::LimpaListaRelatorio);
    // Runs once BtnCameraRota exists, and leaves m_camera pointing at m_semCamera until a real
    // camera is given.
    setCamera(nullptr);
    ButtonEditarRota->setEnabled(false);
}

// Hands the main window's actions to the buttons. A default action gives its button text, icon and
// enabled state and is triggered by the click, so these buttons need no connection of their own.
void TfrmRotas::setAcoes(const TAcoesRota& a)
{
    const std::pair<QToolButton*, QAction*> pares[] = {{BtnAbrirRota, a.AbrirRota}, {btnPrevious, a.PreviousConfig},
                                                      {BtnNext, a.NextConfig},       {BtnAbrirConfig, a.AbrirConfigRota},
                                                      {BtnNextMaq, a.NextMaq},       {BtnPrevMaq, a.PrevMaq},
                                                      {btnMSP, a.MSN},               {glwbtnSave, a.SalvarTodos}};
    // An action left null is skipped and its button keeps the look it got in monta.
    for (const auto& [botao, acao] : pares)
        if (acao)
            botao->setDefaultAction(acao);
    // "Edita Rota" shows the editor through the main window's action, and is enabled with it.
    m_acaoEditar = a.EditarRotas;
    // The state is copied once here because the changed signal reports later changes only. A null
    // action leaves the button disabled.
    ButtonEditarRota->setEnabled(m_acaoEditar && m_acaoEditar->isEnabled());
    // With the button as context object, Qt drops the connection when the button is destroyed, so
    // the captured pointer is not used after that.
    if (m_acaoEditar)
        connect(m_acaoEditar, &QAction::changed, ButtonEditarRota,
                [b = ButtonEditarRota, e = m_acaoEditar] { b->setEnabled(e->isEnabled()); });
}

// The pointer is kept, not owned: the caller must keep the camera alive or call again with null.
// Null selects m_semCamera, which lets the other methods use m_camera without a null test.
void TfrmRotas::setCamera(ICameraRota* c)
{
    m_camera = c ? c : &m_semCamera;
    BtnCameraRota->setEnabled(m_rota.Aberta() && m_camera->Disponivel());
}

// Tab title and placeholders are set by hand, apart from the texts given through defineTexto and
// defineDica. The status and user panes are written again as well, so their text is produced anew.
void TfrmRotas::Traduz()
{
    retraduz(this);
    PaginaInspecao->Traduz();
    PageControlInspec->setTabText(0, tr_("Inspeção"));
    EditBusca->setPlaceholderText(tr_("Digite o nome ou use Leitor de Barras"));
    EditJustifica->setPlaceholderText(tr_("Justificar Ponto não lido"));
    Set_Status_Rota();
    Set_Usuario_Rota();
}

// ---- Route ------------------------------------------------------------------------------------

bool TfrmRotas::AbreRota(const QString& S)
{
    // Checked before m_rota is touched, so a path that is not a file leaves the route already open
    // as it was.
    if (!QFileInfo(S).isFile()) {
        My_Message(tr_("Diretório não encontrado.") + QLatin1Char('\n') + tr_("Verifique o diretório base em Preferências")
                   + QLatin1Char('\n') + tr_("Os Arquivos de configurações devem estar localizados") + QLatin1Char('\n')
                   + tr_("na mesma pasta onde os sinais serão salvos"));
        return false;
    }
    // Base directory and log setting are read again at each opening, so a change in the main
    // window since the last route takes effect. Both must be set before m_rota.AbreRota.
    m_rota.setBase(m_principal.DiretorioBase());
    m_rota.setLogOculto(m_principal.LogOculto());
    QString erro, erroLog, separado;
    if (!m_rota.AbreRota(S, &erro, &erroLog, &separado)) {
        My_Message(tr_("Erro ao abrir arquivo") + QLatin1Char('\n') + S + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        return false;
    }
    // Clears what the previous route left in the panes before the new name and count are written.
    limpaPaineis();
    StatusPanePathArq->setText(QFileInfo(S).fileName());
    // The route's name shows whole; the point's path gives way.
    StatusPanePathArq->setMinimumWidth(StatusPanePathArq->fontMetrics().horizontalAdvance(StatusPanePathArq->text()) + 10);
    Set_Status_Rota();
    TreeViewRota->expandAll();
    TreeViewRota->setFocus();
    habilitaRota(true);
    // The route opens on its first unread point.
    QStandardItem* primeiro = nullptr;
    // Walks the tree in order and keeps the first point whose WasChecked is false. With points
    // read, read, unread, unread the third one is kept; the test on primeiro stops the fourth from
    // replacing it.
    for (QStandardItem* it : ItensEmOrdem(m_rota.Arvore()))
        if (const TRotaFile* r = RotaDoItem(it); r && !primeiro && !r->WasChecked)
            primeiro = it;
    // With every point already read, primeiro stays null and the search for a point starts from
    // the first top-level item.
    Foca(primeiro ? primeiro : PrimeiroPontoDesde(m_rota.Arvore(), m_rota.Arvore().invisibleRootItem()->child(0)));
    // An unreadable log does not stop the opening: the route is already shown and enabled, the
    // user gets a notice and the method still returns true. The text in separado is added on its
    // own line when there is one.
    if (!erroLog.isEmpty())
        messages().notice(tr_("O relatório da rota não pôde ser lido e começa vazio") + QLatin1Char('\n') + erroLog
                          + (separado.isEmpty() ? QString() : QLatin1Char('\n') + separado));
    return true;
}

// Does nothing while docked, because raising and activating apply to a window of its own. A
// minimised window needs showNormal, as show alone would leave it minimised.
void TfrmRotas::mostraNaFrente()
{
    if (Docada())
        return;
    isMinimized() ? showNormal() : show();
    raise();
    activateWindow();
}

bool TfrmRotas::MostraEAbreRota(const QString& S)
{
    mostraNaFrente();
    return AbreRota(S);
}

void TfrmRotas::actAbrirRotaExecute()
{
    mostraNaFrente();
    const QString pasta = m_principal.DiretorioRotas();
    // dialogoAbrirRota, when set, takes the place of the file dialog and receives the same
    // starting folder.
    const QString escolhido = dialogoAbrirRota
                                  ? dialogoAbrirRota(pasta)
                                  : QFileDialog::getOpenFileName(this, QString(), pasta,
                                                                 tr_("Arquivos de Rota") + QStringLiteral(" KORU (*.ROTA8)"));
    // A cancelled dialog gives an empty name and ends here. The suffix is what follows the last
    // dot, in either case: "linha.rota8" passes, "linha.rota8.bak" does not.
    if (escolhido.isEmpty() || QFileInfo(escolhido).suffix().compare(QLatin1String("ROTA8"), Qt::CaseInsensitive) != 0)
        return;
    // The guard puts the cursor back on leaving the method, whether or not the route opened.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto fim = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // NomeRota changes after a successful opening only, so a failed one keeps the earlier name.
    if (AbreRota(escolhido))
        NomeRota = escolhido;
}

// m_rota closes first, because the count and the focus-dependent controls refreshed afterwards are
// read from it.
void TfrmRotas::FechaRota()
{
    m_rota.Fecha();
    limpaPaineis();
    StatusPanePathArq->clear();
    Set_Status_Rota();
    habilitaRota(false);
}

void TfrmRotas::ZeraRota()
{
    if (!m_rota.Aberta())
        return;
    // An answer other than yes, including a closed question, leaves the readings in place.
    if (messages().question(tr_("Apagar registro dos pontos medidos?")) != Resposta::Sim)
        return;
    QString erro;
    // If the route cannot be reset the method stops here, so the checklists keep their answers
    // too.
    if (!m_rota.Zera(&erro)) {
        erroRota(erro);
        return;
    }
    Set_Status_Rota();
    // The answers of the route's checklists go too; one that does not read stays as it is.
    const TZeraInspecoes z = ZeraInspecoesRota(m_rota.Base(), pontosRota());
    // The checklist files have just changed on disk, so the focused item is shown again even
    // though the focus did not move. This comes before the error message, which lists the files
    // that failed.
    focoMudou();
    if (!z.falhas.isEmpty())
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + z.falhas.join(QLatin1Char('\n')));
}

// Gathers the full file path of each point in tree order. Items without route data, such as
// machines, are passed over.
std::vector<TPontoRota> TfrmRotas::pontosRota() const
{
    std::vector<TPontoRota> pontos;
    for (QStandardItem* it : ItensEmOrdem(m_rota.Arvore()))
        if (const TRotaFile* r = RotaDoItem(it))
            pontos.push_back({ArquivoDoPonto(m_rota.Base(), r->FileName)});
    return pontos;
}

void TfrmRotas::btnExportaTodaInspecClick()
{
    if (!m_rota.Aberta())
        return;
    TExportacaoInspecao r;
    // Gets the checklists from the route's points and names the sheet after the route file. A
    // message appears on failure alone; abridorPlanilha is passed on to the export.
    if (!ExportaInspecExcel(m_rota.Base(), ListaInspecRota(m_rota.Base(), pontosRota()),
                            PlanilhaDaRota(m_rota.NomeArquivoRota()), QDateTime::currentDateTime(), abridorPlanilha, &r))
        My_Message(r.erro);
}

// Shared message for failures to write the route document; the detail in erro goes on a third line
// when it is not empty.
void TfrmRotas::erroRota(const QString& erro)
{
    My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + m_rota.NomeArquivoRota()
               + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
}

// Single place that switches the controls needing an open route. The camera button also needs a
// camera that is available. focoMudou runs at the end because the move, justify and list controls
// depend on the focused item as well.
void TfrmRotas::habilitaRota(bool aberta)
{
    glwbtnMeasure->setEnabled(aberta);
    GBtnMSAPP_RPM->setEnabled(aberta);
    BitBtnFechaRota->setEnabled(aberta);
    BitBtnZeraRota->setEnabled(aberta);
    btnExportaTodaInspec->setEnabled(aberta);
    BtnCameraRota->setEnabled(aberta && m_camera->Disponivel());
    m_principal.HabilitaAcoesRota(aberta);
    focoMudou();
}

void TfrmRotas::limpaPaineis()
{
    StatusPaneNomeArq->clear();
    StatusPaneArqNome->clear();
    ImageRota->clear();
    // The kept image must go with the label's picture, or the next resize would draw the old photo
    // again through ajustaFoto.
    m_foto = QImage();
}

void TfrmRotas::Set_Status_Rota()
{
    const TContagemRota c = m_rota.Contagem();
    StatusPaneContaPontoRota->setText(c.Texto());
    ProgressStatusRota->setValue(c.Percentual());
}

// A level of zero or less means no user to show: the name is emptied and the pane is hidden. The
// checklist page is told in either case.
void TfrmRotas::Set_Usuario_Rota()
{
    const int nivel = m_principal.NivelUsuario();
    StatusPaneUsuario->setText(nivel > 0 ? m_principal.NomeUsuario() : QString());
    StatusPaneUsuario->setVisible(nivel > 0);
    PaginaInspecao->Set_Usuario();
}

// ---- Walking ----------------------------------------------------------------------------------

QStandardItem* TfrmRotas::Focado() const
{
    // The view's index is a proxy index and has to be mapped before the source model can find the
    // item. Without a current row the result is null, which callers test for.
    const QModelIndex i = m_imagens->mapToSource(TreeViewRota->currentIndex());
    return i.isValid() ? m_rota.Arvore().itemFromIndex(i) : nullptr;
}

// Null is accepted and changes nothing, so the result of a search can be passed straight in. When
// the index differs from the current one, focoMudou runs inside setCurrentIndex, before this
// method returns.
void TfrmRotas::Foca(QStandardItem* item)
{
    if (!item)
        return;
    const QModelIndex i = m_imagens->mapFromSource(item->index());
    TreeViewRota->setCurrentIndex(i);
    TreeViewRota->scrollTo(i);
}

// Brings the controls into line with the focused item. There are four outcomes: nothing focused
// clears the panes, analysis mode opens a point, a point shows name and photo, and another item
// shows its machine checklist.
void TfrmRotas::focoMudou()
{
    QStandardItem* item = Focado();
    const bool analise = chkbxAnalise();
    btnUp->setEnabled(item && !analise);
    btnDown->setEnabled(item && !analise);
    BitBtnJustificaRota->setEnabled(item != nullptr);
    // Off by default, and turned on at the end only for an item whose machine folder is known; the
    // early returns therefore leave it disabled.
    MenuAdicLista->setEnabled(false);
    if (!item || analise)
        mostraInspecao({});
    if (!item) {
        limpaPaineis();
        return;
    }
    // In analysis mode moving the focus onto a point is enough to open it. Outside it the point
    // waits for Enter, a double click or a command.
    if (analise) {
        if (EhPonto(item))
            AbreFocado();
        return;
    }
    if (const TRotaFile* r = RotaDoItem(item)) {
        StatusPaneNomeArq->setText(r->FileName);
        StatusPaneArqNome->setText(item->text());
        mostraFoto(item);
        mostraInspecao({});
        return;
    }
    limpaPaineis();
    const QString pasta = pastaMaquina(item);
    MenuAdicLista->setEnabled(!pasta.isEmpty());
    mostraInspecao(pasta);
}

// Takes a folder as given by pastaMaquina and finds the checklist in it, resolved against the
// route's base. No folder and no resolved path end alike: the page is hidden and emptied, so it
// does not keep the previous machine's checklist.
void TfrmRotas::mostraInspecao(const QString& pastaMaquina)
{
    const QString checklist = pastaMaquina.isEmpty() ? QString() : resolveDentroDe(m_rota.Base(), InspecaoDaPasta(pastaMaquina));
    if (checklist.isEmpty()) {
        PageControlInspec->hide();
        PaginaInspecao->Mostra({});
        return;
    }
    PaginaInspecao->Mostra(checklist);
    PageControlInspec->show();
}

void TfrmRotas::AjustaFonteInspec(int tamanho) { PaginaInspecao->AjustaFonteInspec(tamanho); }

void TfrmRotas::AlinhaMenu(int posicao) { PaginaInspecao->AlinhaMenu(posicao); }

void TfrmRotas::BtnCameraRotaClick()
{
    // With the camera off, a click only turns it on; taking the picture needs another click.
    if (!m_camera->Ligada()) {
        m_camera->Liga();
        return;
    }
    const QImage foto = m_camera->Foto();
    if (foto.isNull())
        return;
    // The new picture is shown before it is known whether it can be stored. Without a point in
    // focus, or without a file name for it, the picture stays on screen and is not written.
    m_foto = foto;
    ajustaFoto();
    QStandardItem* item = Focado();
    const QString arquivo = EhPonto(item) ? m_rota.FotoDoPonto(item) : QString();
    if (arquivo.isEmpty())
        return;
    // When the user declines, the stored photo is loaded again, so that the panel shows what is on
    // disk and not the rejected picture. A failed save below does the same.
    if (QFileInfo::exists(arquivo) && messages().question(tr_("Arquivo existe. substituir?")) != Resposta::Sim) {
        mostraFoto(item);
        return;
    }
    QString erro;
    if (!Salva_JPG(arquivo, foto, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + QDir::toNativeSeparators(arquivo)
                   + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        mostraFoto(item);
    }
}

void TfrmRotas::mostraFoto(const QStandardItem* item)
{
    m_foto = CarregaFoto(m_rota.FotoDoPonto(item));
    ajustaFoto();
}

// Scales from the full image in m_foto each time, so repeated resizing does not degrade the
// picture. A 1600 by 1200 photo in a 200 by 120 label becomes 160 by 120, the height being the
// tighter limit.
void TfrmRotas::ajustaFoto()
{
    if (m_foto.isNull())
        ImageRota->clear();
    else
        ImageRota->setPixmap(QPixmap::fromImage(m_foto.scaled(ImageRota->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TfrmRotas::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The pixmap has a fixed size, so it is made again for the new label size.
    ajustaFoto();
}

void TfrmRotas::actNextConfigExecute()
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    // In analysis mode this focus change already opens the point through focoMudou. The call to
    // AbreFocado then ends early in abre if that configuration is the open one.
    Foca(ProximoPonto(m_rota.Arvore(), item));
    AbreFocado();
}

void TfrmRotas::actPreviousConfigExecute()
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    Foca(PontoAnterior(m_rota.Arvore(), item));
    AbreFocado();
}

// Moves between machines change the focus only; unlike the moves between points, they do not ask
// for an item to be opened.
void TfrmRotas::ActNextMaqExecute()
{
    if (QStandardItem* item = Focado())
        Foca(ProximaMaquina(m_rota.Arvore(), item));
}

void TfrmRotas::ActPrevMaqExecute()
{
    if (QStandardItem* item = Focado())
        Foca(MaquinaAnterior(m_rota.Arvore(), item));
}

void TfrmRotas::AbreFocado()
{
    if (QStandardItem* item = Focado())
        abre(item);
}

// Makes the item current in the route and opens its configuration if it is a point. The callbacks
// of the save compare against this current point, so a point must pass through setPontoAtual
// before its reading is saved.
void TfrmRotas::abre(QStandardItem* item)
{
    m_rota.setPontoAtual(item);
    const TRotaFile* r = RotaDoItem(item);
    if (!r)
        return;
    m_principal.HabilitaLerTodosCanais();
    const QString config = m_rota.ConfigDoPonto(item);
    // An empty path means the point's file could not be placed under the base directory, so
    // nothing is opened.
    if (config.isEmpty()) {
        My_Message(tr_("Esse arquivo não está no Diretório Base") + QLatin1Char('\n') + r->FileName);
        return;
    }
    // The configuration is already open, so it is not opened again and its windows stay as they
    // are. The window count is tested first because a name alone does not show that something is
    // open.
    if (m_principal.NumeroJanelas() > 0 && mesmoCaminho(m_principal.NomeConfig(), config))
        return;
    if (m_principal.AbreConfigPonto(config) && chkbxAnalise())
        m_principal.MostraUltimaLeitura();
    // Gives the keyboard back to the tree, so the user can go on walking the route after a window
    // has opened.
    TreeViewRota->setFocus();
}

void TfrmRotas::Mede()
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    // Locals are destroyed in reverse order, so on leaving, the window is restored first and the
    // held requests are released after that.
    const Segura segura(m_principal);
    Minimiza();
    const auto fim = qScopeGuard([this] { Restaura(); });
    // Set before the test for a point, so a focused machine becomes the current item too, although
    // nothing is measured for it.
    m_rota.setPontoAtual(item);
    if (!EhPonto(item))
        return;
    // Opens the point only when no window is open; otherwise the measurement runs on the windows
    // already there.
    if (m_principal.NumeroJanelas() == 0)
        abre(item);
    m_principal.Adquire();
}

// Runs one full step of the route: open, measure, save, advance. The focus must not move before
// SalvarTodos, because the reading is filed under the current point.
void TfrmRotas::actMSNExecute()
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    const Segura segura(m_principal);
    Minimiza();
    const auto fim = qScopeGuard([this] { Restaura(); });
    abre(item);
    // Stops for a machine, and also for a point whose configuration did not open and left no
    // window to measure with.
    if (!EhPonto(item) || m_principal.NumeroJanelas() == 0)
        return;
    // After a failed reading nothing is saved and the focus stays, so the same point can be
    // measured again.
    if (!m_principal.Adquire()) {
        My_Message(tr_("Ocorreu um erro na leitura"));
        return;
    }
    m_principal.SalvarTodos();
    QStandardItem* proximo = ProximoPonto(m_rota.Arvore(), item);
    Foca(proximo);
    // When the search gives back the same item there is no further point to go to, and it is not
    // opened again.
    if (proximo != item)
        abre(proximo);
}

void TfrmRotas::MedeSalvaComRPM()
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    const Segura segura(m_principal);
    if (m_principal.NumeroJanelas() == 0)
        abre(item);
    Mede();
    if (!EhPonto(item) || m_principal.NumeroJanelas() == 0)
        return;
    // The typed speed is set after the measurement and before the save, so that the save runs with
    // it in place.
    m_principal.DefineRPM(LabeledEditRPM->text());
    m_principal.SalvarTodos();
    actNextConfigExecute();
}

void TfrmRotas::Justifica()
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    QString erro;
    const QList<QStandardItem*> pontos = m_rota.Justifica(item, &erro);
    // An empty list without an error text means there was nothing to justify, and passes without a
    // message.
    if (pontos.isEmpty() && !erro.isEmpty())
        erroRota(erro);
    // On to the next machine, also when the document could not be written.
    const QList<QStandardItem*> maquina = PontosDaMaquina(m_rota.Arvore(), item);
    // The search starts at the machine's last point, so it goes on past this machine wherever in
    // it the focus was. An item with no machine points leaves the focus alone.
    if (!maquina.isEmpty())
        Foca(ProximaMaquina(m_rota.Arvore(), maquina.constLast()));
}

void TfrmRotas::Move(bool cima)
{
    QStandardItem* item = Focado();
    if (!item)
        return;
    QString erro;
    // A refused move, as at the end of a list, carries no error text and stays silent; a message
    // means the route could not be written.
    if (!m_rota.Move(item, cima, &erro) && !erro.isEmpty())
        erroRota(erro);
    // The focus is set on the same item again, moved or not, so repeated clicks keep moving the
    // same one.
    Foca(item);
}

// ---- Report list -------------------------------------------------------------------------------

QString TfrmRotas::pastaMaquina(const QStandardItem* maquina) const
{
    // The folder is taken from the first child alone, which must be a point. A null item, a point
    // without children, or a group whose first child is not a point gives an empty result, which
    // callers read as "not a machine".
    const TRotaFile* r = maquina && maquina->hasChildren() ? RotaDoItem(maquina->child(0)) : nullptr;
    if (!r)
        return {};
    QString arquivo = ArquivoDoPonto(m_rota.Base(), r->FileName);
    // Cuts after the last backslash and keeps it: "D:\Base\Prensa\P1.cfg" gives "D:\Base\Prensa\".
    // The list compares folders as plain text, so this form has to stay the same for adding and
    // removing.
    const qsizetype barra = arquivo.lastIndexOf(QLatin1Char('\\'));
    return barra < 0 ? QString() : arquivo.left(barra + 1);
}

void TfrmRotas::AdicionaListaRelatorio()
{
    QStandardItem* item = Focado();
    const QString pasta = pastaMaquina(item);
    if (pasta.isEmpty())
        return;
    QStringList pastas = m_lista->Pastas();
    // A folder enters the list once; adding it again only sets the mark on the item.
    if (!pastas.contains(pasta)) {
        pastas << pasta;
        m_lista->setPastas(pastas);
    }
    // The mark in the tree is what LimpaListaRelatorio later looks for, so it must be set together
    // with the list entry.
    PoeImagem(item, ImagemListaRelatorio);
}

void TfrmRotas::RemoveListaRelatorio()
{
    QStandardItem* item = Focado();
    const QString pasta = pastaMaquina(item);
    if (pasta.isEmpty())
        return;
    QStringList pastas = m_lista->Pastas();
    // When the folder is not listed the list is left untouched, but the item's mark is still taken
    // off.
    if (const qsizetype i = pastas.lastIndexOf(pasta); i >= 0) {
        pastas.removeAt(i);
        m_lista->setPastas(pastas);
    }
    PoeImagem(item, ImagemSemLeitura);
}

void TfrmRotas::LimpaListaRelatorio()
{
    // Empties the list and then takes the mark off the machines. Points are skipped and items with
    // another image keep it, so the reading state shown on the points survives.
    m_lista->setPastas({});
    for (QStandardItem* it : ItensEmOrdem(m_rota.Arvore()))
        if (!EhPonto(it) && ImagemDoItem(it) == ImagemListaRelatorio)
            PoeImagem(it, ImagemSemLeitura);
}

// ---- The save of all tabs ----------------------------------------------------------------------

TSubstituicao TfrmRotas::PerguntaSubstituir()
{
    // No question is needed when the window is hidden, when the open configuration is not the
    // current point's, or when the route itself sees no reason to ask.
    if (!Visivel() || !m_rota.EhConfigDoPontoAtual(m_principal.NomeConfig()) || !m_rota.PerguntaSubstituir())
        return TSubstituicao::SemPergunta;
    // Nobody answers while the scheduler runs: the earlier reading stays beside the new one.
    if (m_principal.AgendadorRodando())
        return TSubstituicao::Mantem;
    // Has no effect if a measuring method has already minimised the window. The matching Restaura
    // then brings it back here, and the later one finds nothing to do.
    Minimiza();
    const Resposta r = messages().question(tr_("Esse Ponto já foi Lido") + QLatin1Char('\n')
                                               + tr_("Substituir a leitura Anterior") + QLatin1Char('?'),
                                           true);
    Restaura();
    // Whatever is neither yes nor no counts as cancel, so an unanswered question does not replace
    // a reading.
    switch (r) {
    case Resposta::Sim: return TSubstituicao::Substitui;
    case Resposta::Nao: return TSubstituicao::Mantem;
    default: return TSubstituicao::Cancela;
    }
}

// Called with the reading after a save, and records it in the route. A save made for a
// configuration that is not the current point's leaves the route unchanged.
void TfrmRotas::AtualizaRota(const TLeituraRota& leitura)
{
    if (!Visivel() || !m_rota.EhConfigDoPontoAtual(m_principal.NomeConfig()))
        return;
    m_rota.setLogOculto(m_principal.LogOculto());
    QString erro;
    switch (m_rota.AtualizaAposSalvar(leitura, &erro)) {
    case TResultadoRota::Inalterada:
        return;
    case TResultadoRota::ErroRota:
        erroRota(erro);
        return;
    // A log failure is reported but does not return: the count and the name below are still
    // refreshed, unlike after a failure of the route itself.
    case TResultadoRota::ErroLog:
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + NomeLogRota(m_rota.NomeArquivoRota())
                   + (erro.isEmpty() ? QString() : QLatin1Char('\n') + erro));
        break;
    case TResultadoRota::Atualizada:
        break;
    }
    Set_Status_Rota();
    // The pane describes the focused item, so the new text is written there only while the focus
    // is still on the point just saved.
    if (Focado() == m_rota.PontoAtual())
        StatusPaneArqNome->setText(Focado()->text());
}

// ---- Analysis mode ---------------------------------------------------------------------------

bool TfrmRotas::Docada() const { return !isWindow(); }

// Moves the window into the main window's dock and back. It serves both the check box and direct
// calls, so the box and the docked state are brought to agree on each path.
void TfrmRotas::setAnalise(bool analise)
{
    QDockWidget* dock = m_principal.PainelDock();
    // Entering is refused when already docked, when there is no dock, or while files are in
    // analysis. In the last two cases the box is unticked again; already docked, it stays as it
    // is.
    if (analise && (Docada() || !dock || m_principal.ArquivosEmAnalise())) {
        if (!Docada()) {
            // Unticking would emit toggled and call this method again from inside itself, so the
            // box's signals are blocked meanwhile.
            const QSignalBlocker b(chkbxAnaliseBox);
            chkbxAnaliseBox->setChecked(false);
        }
        return;
    }
    if (!analise && !Docada())
        return;
    // Needed for a direct call; after a click the box already has the new value.
    if (chkbxAnaliseBox->isChecked() != analise) {
        const QSignalBlocker b(chkbxAnaliseBox);
        chkbxAnaliseBox->setChecked(analise);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{m_barra, m_barraNav, m_painelMover, EditBusca, m_painelJustifica, m_grupoFoto,
                                                      btnMSP, m_painelVelocidade})
        w->setVisible(!analise);
    if (analise) {
        // Geometry and splitter state are taken while the window is still free, since docking
        // changes both. They are what the way back restores.
        m_geometria = geometry();
        m_divisorEstado = m_divisor->saveState();
        m_divisor->setOrientation(Qt::Vertical);
        // The dock becomes the parent, so isWindow turns false and Docada true from here on.
        dock->setWidget(this);
        dock->show();
        show();
    } else {
        // The dock's parent is read first, to become the owner of the window once it is free
        // again.
        QWidget* dono = dock ? dock->parentWidget() : nullptr;
        if (dock) {
            dock->setWidget(nullptr);
            dock->hide();
        }
        // The widget must be a window of its own before setGeometry, because m_geometria holds the
        // position of a free window and not one inside a parent.
        TornaFerramenta(this, dono);
        m_divisor->setOrientation(Qt::Horizontal);
        m_divisor->restoreState(m_divisorEstado);
        setGeometry(m_geometria);
        show();
        raise();
    }
    // Comes last because focoMudou asks chkbxAnalise, which needs both the box and the docking in
    // their final state. On entering, this opens the focused point.
    focoMudou();
}

// ---- IRotas -----------------------------------------------------------------------------------

// Minimised counts as visible.
bool TfrmRotas::Visivel() const { return isVisible(); }

// The box alone is not enough: between the click and the docking it is already ticked while the
// window is still free, and analysis mode has not begun.
bool TfrmRotas::chkbxAnalise() const { return chkbxAnaliseBox->isChecked() && Docada(); }

// The state is saved once. A second call while minimised returns early, as it would otherwise
// store the minimised state and lose whether the window had been maximised.
void TfrmRotas::Minimiza()
{
    if (Docada() || !isVisible() || m_minimizada)
        return;
    m_estado = windowState();
    m_minimizada = true;
    showMinimized();
}

// Does nothing without a preceding Minimiza, so it may be called more than once. If the window was
// docked in the meantime the mark is cleared and the dock keeps control of its display.
void TfrmRotas::Restaura()
{
    if (!m_minimizada)
        return;
    m_minimizada = false;
    if (Docada())
        return;
    (m_estado & Qt::WindowMaximized) ? showMaximized() : showNormal();
}

// ---- Events -----------------------------------------------------------------------------------

void TfrmRotas::closeEvent(QCloseEvent* e)
{
    // Docked, the window stays: the analysis box takes it out first.
    if (Docada()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

bool TfrmRotas::eventFilter(QObject* o, QEvent* e)
{
    if (o == TreeViewRota && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Qt reports the main Enter key and the one on the number pad as different keys, so both
        // are tested. Returning true ends the event here, and the tree does not handle the key as
        // well.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            AbreFocado();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace koru
