// The files window: its layout, the folder tree and file list with the preview of the selected
// file, the tool-bar panels and their enabling rules, and the analysis mode (docking).
#include "files/ui/FrmArquivos.h"

#include "channel/ReprodutorAudio.h"
#include "files/ArquivoSelecionado.h"
#include "files/PercursoPastas.h"
#include "files/ui/IPrincipalArquivos.h"
#include "files/ui/ModeloMarcavel.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/JanelaDona.h"
#include "platform/ui/MenuExcedente.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCloseEvent>
#include <QDockWidget>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <algorithm>

namespace koru {

namespace {

// The list shows these kinds whenever the global-alarm panel is down; restauraMascara switches
// between this set and "*.CFG9" alone. SelecionaItem has one preview branch for each of the four
// extensions, so a kind added here shows an empty preview until it gets a branch there.
const QStringList PrimeiraMascara = {QStringLiteral("*.KORU8"), QStringLiteral("*.JPG"), QStringLiteral("*.MP3"),
                                     QStringLiteral("*.CFG9")};

// The bar owns the button. With alterna the button is checkable, and Qt flips its state before it
// emits clicked, so the handlers read isChecked() as the new state: true means the button has just
// been pressed in.
QToolButton* botaoBarra(QToolBar* barra, const char* nome, const char* caption, bool alterna, QStyle::StandardPixmap icone)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    defineTexto(b, caption);
    b->setCheckable(alterna);
    b->setIcon(barra->style()->standardIcon(icone));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setAutoRaise(true);
    barra->addWidget(b);
    return b;
}

// An icon-only button whose words go into the tooltip. It belongs to pai but is in no layout yet;
// the caller has to add it to one.
QToolButton* botaoPequeno(QWidget* pai, const char* nome, const char* dica, QStyle::StandardPixmap icone)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    defineDica(b, dica);
    b->setIcon(pai->style()->standardIcon(icone));
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Qt::Window makes this a top-level window even though it has a parent. The parent is also kept in
// m_dono, because docking gives the widget another parent and the way back needs the first one.
TFrmArquivos::TFrmArquivos(IPrincipalArquivos& principal, QWidget* parent) : QWidget(parent, Qt::Window), m_p(principal)
{
    setObjectName(QStringLiteral("TFrmArquivos"));
    m_dono = parent;
    defineTexto(this, "Relatórios");
    // Made before the parts of the window, because montaPrevia, reached through montaNavegador,
    // connects the play, pause and stop buttons straight to this object.
    Reprodutor = new TReprodutorAudio(this);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    montaBarra();
    l->addWidget(tlbrArquivos);
    montaAlaGlobal();
    montaLimpeza();
    montaCSV();
    // All four panels must exist by this point. They start hidden to match their unpressed
    // buttons; from then on escondePaineis shows each one according to its button's state.
    for (QWidget* p : {PanelAlaGlobal, Panel_Limpar_Arquivos, PanelCSV, Panel_ODS}) {
        l->addWidget(p);
        p->hide();
    }
    montaRelatorio();
    ligaGradeRelatorio();
    montaNavegador();
    montaEstatistica();
    // Comes after the browser and the report area are built, since addWidget takes both over as
    // children. The order of the two calls sets which one is on top.
    m_divisorVertical = new QSplitter(Qt::Vertical, this);
    m_divisorVertical->setObjectName(QStringLiteral("SplitterRelatorio"));
    m_divisorVertical->addWidget(m_divisorNavegador);
    m_divisorVertical->addWidget(AreaRelatorio);
    m_divisorVertical->setChildrenCollapsible(false);
    l->addWidget(m_divisorVertical, 1);
    montaStatus();
    l->addWidget(StatusBarRelatorio);

    // Creation: the report kind, the grid's one row, the pickers, the mask, the route-list choice.
    if (cmbxReport->currentIndex() < 0)
        cmbxReport->setCurrentIndex(0);
    // Called by hand because a combo box emits its change signal only when the index really
    // changes. If it already stood at 0, the check boxes would otherwise keep enabled states that
    // do not fit the report kind.
    cmbxReportChange();
    Traduz();
    AtualizaBotoesCSV();
    atualizaHabilitacao();
    MostraVista(3);
    // The size is set before the splitter's widths are worked out from it: a width() of 1200 gives
    // 300 for the tree, 600 for the list with its preview and 300 for the next panel.
    resize(1200, 720);
    m_divisorNavegador->setSizes({width() / 4, width() / 2, width() / 4});
    hide();
}

TFrmArquivos::~TFrmArquivos() = default;

// ---- Tool bar and status bar -----------------------------------------------------------------

void TFrmArquivos::montaBarra()
{
    tlbrArquivos = new QToolBar(this);
    tlbrArquivos->setObjectName(QStringLiteral("tlbrArquivos"));
    tlbrArquivos->setIconSize(QSize(18, 18));
    tlbtnRefazHistBtn = botaoBarra(tlbrArquivos, "tlbtnRefazHist", "Refaz Histórico", true, QStyle::SP_BrowserReload);
    tlbtnBackup = botaoBarra(tlbrArquivos, "tlbtnBackup", "Backup", false, QStyle::SP_DriveHDIcon);
    // The action that the bar made for the Backup button, taken while it is still the last one; a
    // button added in between would put the wrong action here. Docking needs it because the
    // visibility of a widget in a QToolBar is ruled by its action.
    m_acaoBackup = tlbrArquivos->actions().last();
    ControlDropDownArquivos = botaoBarra(tlbrArquivos, "ControlDropDownArquivos", "Relatório", false,
                                         QStyle::SP_FileDialogDetailedView);
    btn_Modo_Analise = botaoBarra(tlbrArquivos, "btn_Modo_Analise", "Modo Análise", true, QStyle::SP_TitleBarShadeButton);
    btnExportaInspec = botaoBarra(tlbrArquivos, "btnExportaInspec", "Exporta Inspeção", false, QStyle::SP_DialogSaveButton);
    tlbrArquivos->addSeparator();
    ButtonAlaGlobal = botaoBarra(tlbrArquivos, "ButtonAlaGlobal", "Def. Alarmes Globais", true, QStyle::SP_MessageBoxWarning);
    btn_panel_limpar = botaoBarra(tlbrArquivos, "btn_panel_limpar", "Limpar Arquivos Antigos", true, QStyle::SP_TrashIcon);
    btnCriaCSVBtn = botaoBarra(tlbrArquivos, "btnCriaCSV", "Cria CSV", true, QStyle::SP_FileIcon);
    btn_Cria_ODS = botaoBarra(tlbrArquivos, "btn_Cria_ODS", "Cria  ODS", true, QStyle::SP_FileIcon);
    btn_RefazDash = botaoBarra(tlbrArquivos, "btn_RefazDash", "Refaz DashBoard", true, QStyle::SP_ComputerIcon);
    // Docked beside the channel windows the bar is often narrower than its buttons: those cut
    // off are reached from its "»" list.
    MenuExcedente(tlbrArquivos);

    // The handlers hang on clicked and not on toggled. A setChecked() from code does not emit
    // clicked, so escondePaineis can release the other buttons without running their handlers in
    // turn.
    connect(btn_Modo_Analise, &QToolButton::clicked, this, [this] { btn_Modo_AnaliseClick(); });
    connect(ButtonAlaGlobal, &QToolButton::clicked, this, [this] { ButtonAlaGlobalClick(); });
    connect(btn_panel_limpar, &QToolButton::clicked, this, [this] { btn_panel_limparClick(); });
    connect(btnCriaCSVBtn, &QToolButton::clicked, this, [this] { btnCriaCSVClick(); });
    connect(btn_Cria_ODS, &QToolButton::clicked, this, [this] {
        escondePaineis(btn_Cria_ODS);
        Panel_ODS->setVisible(btn_Cria_ODS->isChecked());
    });
    connect(tlbtnBackup, &QToolButton::clicked, this, [this] { tlbtnBackupClick(); });
    // Takes a pointer to a member of Execucoes, not the function itself, so the callback is looked
    // up at each click. The bar can therefore be built before SetExecucoes delivers the callbacks,
    // and a later set replaces the earlier one without new connections.
    auto corre = [this](QToolButton* b, std::function<void()> Execucoes::*run) {
        connect(b, &QToolButton::clicked, this, [this, b, run] {
            if (b->isCheckable() && !b->isChecked())
                return;  // released: the run stops at its next item
            // An empty std::function throws when it is called, so a run that was not supplied is
            // passed over.
            if (m_exec.*run)
                (m_exec.*run)();
        });
    };
    corre(btnExportaInspec, &Execucoes::exportaInspecao);
    connect(tlbtnRefazHistBtn, &QToolButton::clicked, this, [this] { tlbtnRefazHistClick(); });
    connect(btn_RefazDash, &QToolButton::clicked, this, [this] { btn_RefazDashClick(); });
}

void TFrmArquivos::montaStatus()
{
    StatusBarRelatorio = new QStatusBar(this);
    StatusBarRelatorio->setObjectName(QStringLiteral("StatusBarRelatorio"));
    StatusBarRelatorio->setSizeGripEnabled(false);
    // Narrow enough for the docked window beside the channel windows.
    StatusPaneStatus = PainelStatus(StatusBarRelatorio, 60);
    StatusPaneLidos = PainelStatus(StatusBarRelatorio, 60);
    StatusPaneErro = PainelStatus(StatusBarRelatorio, 60);
    StatusPaneArquivo = PainelStatus(StatusBarRelatorio, 120);
    StatusPaneStatus->setObjectName(QStringLiteral("StatusPaneStatus"));
    StatusPaneLidos->setObjectName(QStringLiteral("StatusPaneLidos"));
    StatusPaneErro->setObjectName(QStringLiteral("StatusPaneErro"));
    StatusPaneArquivo->setObjectName(QStringLiteral("StatusPaneArquivo"));
    StatusBarRelatorio->addWidget(StatusPaneStatus);
    StatusBarRelatorio->addWidget(StatusPaneLidos);
    StatusBarRelatorio->addWidget(StatusPaneErro);
    // Stretch 1 gives this pane the width the other three leave. SelecionaPasta writes the chosen
    // folder into it, which can be much longer than the other texts.
    StatusBarRelatorio->addWidget(StatusPaneArquivo, 1);
}

// ---- Browser and preview -----------------------------------------------------------------------

void TFrmArquivos::montaNavegador()
{
    m_divisorNavegador = new QSplitter(Qt::Horizontal, this);
    m_divisorNavegador->setObjectName(QStringLiteral("SplitterNavegador"));
    m_divisorNavegador->setChildrenCollapsible(false);

    // Tree and list have a model each, because their filters and root paths differ: the tree holds
    // folders only and stays rooted at the base, while the list also holds files and moves its
    // root with the folder shown.
    m_arvore = new QFileSystemModel(this);
    m_arvore->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_arvore->setReadOnly(true);
    ShellTreeRelatorio = new QTreeView(m_divisorNavegador);
    ShellTreeRelatorio->setObjectName(QStringLiteral("ShellTreeRelatorio"));
    // Through the list's model kind: headers in the program's language.
    auto* arvore = new ModeloMarcavel(this);
    arvore->setSourceModel(m_arvore);
    ShellTreeRelatorio->setModel(arvore);
    ShellTreeRelatorio->setHeaderHidden(true);
    // Only the name column stays. The columns exist once the model is set, so this has to follow
    // setModel.
    for (int c = 1; c < m_arvore->columnCount(); ++c)
        ShellTreeRelatorio->hideColumn(c);
    ShellTreeRelatorio->setMinimumWidth(120);
    // Fires for mouse and keyboard alike. The index belongs to the proxy and must be mapped to the
    // source before m_arvore can give its path. Code that moves the current folder itself blocks
    // this signal, so that SelecionaPasta is not entered a second time.
    connect(ShellTreeRelatorio->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, arvore](const QModelIndex& i) {
                if (i.isValid())
                    SelecionaPasta(m_arvore->filePath(arvore->mapToSource(i)));
            });

    // The file list (four views over one model) with its small buttons and the preview beside.
    SplitterTop = new QWidget(m_divisorNavegador);
    SplitterTop->setObjectName(QStringLiteral("SplitterTop"));
    auto* lt = new QHBoxLayout(SplitterTop);
    lt->setContentsMargins(0, 0, 0, 0);
    auto* colunaLista = new QVBoxLayout;
    auto* botoes = new QHBoxLayout;
    spdbtnUp = botaoPequeno(SplitterTop, "spdbtnUp", "Um nível acima", QStyle::SP_FileDialogToParent);
    BtnIcon = botaoPequeno(SplitterTop, "BtnIcon", "Ícones", QStyle::SP_FileDialogContentsView);
    BtnSIcon = botaoPequeno(SplitterTop, "BtnSIcon", "Ícones Pequenos", QStyle::SP_FileDialogListView);
    BtnList = botaoPequeno(SplitterTop, "BtnList", "Lista", QStyle::SP_FileDialogListView);
    BtnReport = botaoPequeno(SplitterTop, "BtnReport", "Detalhes", QStyle::SP_FileDialogDetailedView);
    for (QToolButton* b : {BtnIcon, BtnSIcon, BtnList, BtnReport})
        b->setCheckable(true);
    for (QToolButton* b : {spdbtnUp, BtnIcon, BtnSIcon, BtnList, BtnReport})
        botoes->addWidget(b);
    botoes->addStretch();
    colunaLista->addLayout(botoes);
    connect(spdbtnUp, &QToolButton::clicked, this, [this] { spdbtnUpClick(); });
    connect(BtnIcon, &QToolButton::clicked, this, [this] { MostraVista(0); });
    connect(BtnSIcon, &QToolButton::clicked, this, [this] { MostraVista(1); });
    connect(BtnList, &QToolButton::clicked, this, [this] { MostraVista(2); });
    connect(BtnReport, &QToolButton::clicked, this, [this] { MostraVista(3); });

    m_lista = new QFileSystemModel(this);
    m_lista->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    // Files outside the mask are left out of the list instead of being shown greyed. Folders stay
    // whatever their names, because the filter has AllDirs.
    m_lista->setNameFilterDisables(false);
    m_lista->setNameFilters(PrimeiraMascara);
    m_lista->setReadOnly(true);
    // Both list views sit on this one proxy, so an item checked in one view is checked in the
    // other, and ItensMarcados has a single place to ask.
    m_marcavel = new ModeloMarcavel(this);
    m_marcavel->setSourceModel(m_lista);
    // The file system is read in the background: a folder not read yet has no place in the
    // model, and the list and tree find theirs once its parents are read.
    connect(m_lista, &QFileSystemModel::directoryLoaded, this, [this] {
        if (!ShellListDetalhes->rootIndex().isValid())
            mostraPastaLista();
    });
    // The selection signal is blocked while the tree catches up with m_pastaArvore. Unblocked, it
    // would run SelecionaPasta, which sends the list back to the tree's folder and clears the
    // preview, although the user may have gone up a level or picked a file while the folders were
    // being read.
    connect(m_arvore, &QFileSystemModel::directoryLoaded, this, [this] {
        const QModelIndex i = arvoreIndice(m_pastaArvore);
        if (i.isValid() && ShellTreeRelatorio->currentIndex() != i) {
            const QSignalBlocker b(ShellTreeRelatorio->selectionModel());
            ShellTreeRelatorio->setCurrentIndex(i);
            ShellTreeRelatorio->scrollTo(i);
        }
    });
    m_vistas = new QStackedWidget(SplitterTop);
    ShellListIcones = new QListView(m_vistas);
    ShellListIcones->setObjectName(QStringLiteral("ShellListView"));
    ShellListIcones->setResizeMode(QListView::Adjust);
    ShellListIcones->setWordWrap(true);
    ShellListDetalhes = new QTreeView(m_vistas);
    ShellListDetalhes->setObjectName(QStringLiteral("ShellListViewDetalhes"));
    // A flat list of one folder: no branch lines and no expanding in place, so each row is an item
    // directly inside m_pastaLista.
    ShellListDetalhes->setRootIsDecorated(false);
    ShellListDetalhes->setItemsExpandable(false);
    ShellListDetalhes->setSortingEnabled(true);
    ShellListDetalhes->sortByColumn(0, Qt::AscendingOrder);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(ShellListIcones), static_cast<QAbstractItemView*>(ShellListDetalhes)}) {
        v->setModel(m_marcavel);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_vistas->addWidget(v);
        // setModel creates a view's selection model, so this connection can only be made after it.
        // Each view has a selection of its own over the shared proxy.
        connect(v->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, v](const QModelIndex& i) {
            // Only the view on show may drive the preview; a change of current item in the hidden
            // one is ignored. An invalid index, as when the current item goes away, clears the
            // preview.
            if (v == vistaAtual())
                SelecionaItem(i.isValid() ? m_lista->filePath(m_marcavel->mapToSource(i)) : QString());
        });
        connect(v, &QAbstractItemView::doubleClicked, this,
                [this](const QModelIndex& i) { AbreItem(m_lista->filePath(m_marcavel->mapToSource(i))); });
    }
    ShellListDetalhes->header()->resizeSection(0, 200);
    ShellListDetalhes->hideColumn(2);  // the file type adds nothing to the extension
    // Size and modification date take the width of their contents. The header has these sections
    // only once the model is set, so the column settings stay below the loop.
    ShellListDetalhes->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    ShellListDetalhes->header()->setSectionResizeMode(3, QHeaderView::ResizeToContents);
    colunaLista->addWidget(m_vistas, 1);
    lt->addLayout(colunaLista, 3);
    lt->addWidget(montaPrevia(), 2);

    // The statistics of a report, and the report's machine-folder list.
    PanelTopRight = new QWidget(m_divisorNavegador);
    PanelTopRight->setObjectName(QStringLiteral("PanelTopRight"));
    PanelTopRight->hide();  // shown by the first report with its statistics
    PanelRelDir = new QWidget(m_divisorNavegador);
    PanelRelDir->setObjectName(QStringLiteral("PanelRelDir"));
    auto* lr = new QVBoxLayout(PanelRelDir);
    lr->setContentsMargins(2, 2, 2, 2);
    auto* titulo = new QLabel(PanelRelDir);
    defineTexto(titulo, "Lista Rota");
    MemoListaDir = new QPlainTextEdit(PanelRelDir);
    MemoListaDir->setObjectName(QStringLiteral("MemoListaDir"));
    MemoListaDir->setLineWrapMode(QPlainTextEdit::NoWrap);
    lr->addWidget(titulo);
    lr->addWidget(MemoListaDir, 1);
}

// Builds a block for each kind of preview, most of them hidden at first; SelecionaItem later
// decides which are visible. SplitterTop and Reprodutor must already exist.
QWidget* TFrmArquivos::montaPrevia()
{
    auto* previa = new QWidget(SplitterTop);
    previa->setObjectName(QStringLiteral("PanelPrevia"));
    auto* l = new QVBoxLayout(previa);
    l->setContentsMargins(0, 0, 0, 0);
    PanelBaseTop = new QWidget(previa);
    PanelBaseTop->setObjectName(QStringLiteral("PanelBaseTop"));
    auto* lv = new QVBoxLayout(PanelBaseTop);
    lv->setContentsMargins(4, 4, 4, 4);
    auto rotulo = [this](const char* nome) {
        auto* r = new QLabel(PanelBaseTop);
        r->setObjectName(QString::fromLatin1(nome));
        // Names and values read from files go into these labels. With QLabel's automatic format a
        // text that looks like HTML would be rendered as markup; plain text shows it as it is
        // written.
        r->setTextFormat(Qt::PlainText);
        return r;
    };
    LabelRMS = rotulo("LabelRMS");
    LabelPICO = rotulo("LabelPICO");
    LabelData = rotulo("LabelData");
    LabelRPM = rotulo("LabelRPM");
    LabelRPM->setText(QStringLiteral("RPM ="));
    LabelRPM->hide();  // the measurement files keep no speed of their own to show here
    LblDir = rotulo("LblDir");
    LblDir->setWordWrap(true);
    for (QLabel* r : {LabelRMS, LabelPICO, LabelData, LabelRPM, LblDir})
        lv->addWidget(r);
    l->addWidget(PanelBaseTop);

    // Row 0 holds the heading and rows 1 to 5 the five notes of a measurement. The loop in
    // SelecionaItem writes to r + 1, so the row count here and the loop's limit must change
    // together.
    GridNotasArquivo = new QTableWidget(6, 1, previa);
    GridNotasArquivo->setObjectName(QStringLiteral("GridNotasArquivo"));
    GridNotasArquivo->horizontalHeader()->hide();
    GridNotasArquivo->verticalHeader()->hide();
    GridNotasArquivo->horizontalHeader()->setStretchLastSection(true);
    GridNotasArquivo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridNotasArquivo->setWordWrap(true);
    GridNotasArquivo->hide();
    l->addWidget(GridNotasArquivo, 1);

    ImageRota = new QLabel(previa);
    ImageRota->setObjectName(QStringLiteral("ImageRota"));
    ImageRota->setAlignment(Qt::AlignCenter);
    ImageRota->setMinimumSize(160, 120);
    // With the Ignored policy the pixmap's own size does not count in the layout, so a picture
    // cannot push the preview wider; the minimum of 160 by 120 keeps it visible.
    ImageRota->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ImageRota->hide();
    l->addWidget(ImageRota, 1);

    MPlayer = new QWidget(previa);
    MPlayer->setObjectName(QStringLiteral("MPlayer"));
    auto* lp = new QHBoxLayout(MPlayer);
    lp->setContentsMargins(0, 0, 0, 0);
    auto* toca = botaoPequeno(MPlayer, "BtnToca", "Tocar", QStyle::SP_MediaPlay);
    auto* pausa = botaoPequeno(MPlayer, "BtnPausa", "Pausar", QStyle::SP_MediaPause);
    auto* para = botaoPequeno(MPlayer, "BtnParaAudio", "Parar", QStyle::SP_MediaStop);
    for (QToolButton* b : {toca, pausa, para})
        lp->addWidget(b);
    lp->addStretch();
    connect(toca, &QToolButton::clicked, Reprodutor, &TReprodutorAudio::toca);
    connect(pausa, &QToolButton::clicked, Reprodutor, &TReprodutorAudio::pausa);
    connect(para, &QToolButton::clicked, Reprodutor, &TReprodutorAudio::para);
    connect(Reprodutor, &TReprodutorAudio::falhou, this, [](const QString& m) { My_Message(m); });
    MPlayer->hide();
    l->addWidget(MPlayer);
    l->addStretch();
    return previa;
}

// m_base is set first because SelecionaPasta shortens the folder's text with relativo, which reads
// it. The base is kept as given, and relativo cleans it again before it compares.
void TFrmArquivos::SetDiretorioBase(const QString& base)
{
    m_base = base;
    const QString raiz = QDir::cleanPath(base);
    m_arvore->setRootPath(raiz);
    ShellTreeRelatorio->setRootIndex(arvoreIndice(raiz));
    SelecionaPasta(raiz);
}

QString TFrmArquivos::relativo(const QString& pasta) const
{
    // The base folder's text taken off the front; the base itself shows whole.
    const QString p = QDir::cleanPath(pasta);
    // With the base "/dados/koru" (11 characters), "/dados/koru/A/B" starts with the base and a
    // slash, and mid(12) leaves "A/B". "/dados/koru2" does not match, because the slash is part of
    // the test, and is shown whole.
    const QString b = QDir::cleanPath(m_base);
    if (!b.isEmpty() && p.startsWith(b + QLatin1Char('/')))
        return QDir::toNativeSeparators(p.mid(b.size() + 1));
    return QDir::toNativeSeparators(p);
}

QModelIndex TFrmArquivos::arvoreIndice(const QString& pasta) const
{
    // The cast holds because montaNavegador gives the tree a ModeloMarcavel; another kind of model
    // there would need this line changed too. The index is invalid for a folder the model does not
    // hold, so callers test it before use.
    const auto* proxy = static_cast<const ModeloMarcavel*>(ShellTreeRelatorio->model());
    return proxy->mapFromSource(m_arvore->index(pasta));
}

// Puts tree, list, status pane and clean-up panel on one folder. Tree and list have separate
// folder fields because spdbtnUpClick moves only the list; choosing a folder here brings them
// together again.
void TFrmArquivos::SelecionaPasta(const QString& pasta)
{
    m_pastaArvore = QDir::cleanPath(pasta);
    ShellListPath = m_pastaArvore;
    m_pastaLista = m_pastaArvore;
    mostraPastaLista();
    StatusPaneArquivo->setText(relativo(m_pastaArvore));
    Panel_Limpa->setText(relativo(m_pastaArvore));
    const QModelIndex i = arvoreIndice(m_pastaArvore);
    if (i.isValid() && ShellTreeRelatorio->currentIndex() != i) {
        // When the call comes from SetDiretorioBase the tree is still on another item, and setting
        // the current one would call back into this method. When it comes from the tree itself,
        // the index already matches and this block is skipped.
        const QSignalBlocker b(ShellTreeRelatorio->selectionModel());
        ShellTreeRelatorio->setCurrentIndex(i);
    }
    ShellTreeRelatorio->scrollTo(i);
    // An empty path resets the preview and m_itemLista, which may still belong to the folder just
    // left. It does not touch ShellListPath, set above.
    SelecionaItem(QString());
}

void TFrmArquivos::spdbtnUpClick()
{
    // The list goes one folder up, never above the base.
    QDir d(m_pastaLista);
    // cdUp moves only the local d. If there is no parent, or the parent fails the test against the
    // base, the method returns with m_pastaLista and the view as they were.
    if (!d.cdUp() || !dentroDe(m_base, d.absolutePath(), true))
        return;
    m_pastaLista = d.absolutePath();
    mostraPastaLista();
}

void TFrmArquivos::mostraPastaLista()
{
    // setRootPath comes first, as it makes the model read the folder. If the index is still
    // invalid, the directoryLoaded handler calls this method again. Both views get the root, so
    // changing the view keeps the folder.
    m_lista->setRootPath(m_pastaLista);
    const QModelIndex raiz = m_marcavel->mapFromSource(m_lista->index(m_pastaLista));
    ShellListIcones->setRootIndex(raiz);
    ShellListDetalhes->setRootIndex(raiz);
}

void TFrmArquivos::MostraVista(int vista)
{
    // 0 is large icons, 1 small icons, 2 list and 3 details. A value outside is brought to the
    // nearest end: -1 gives 0 and 7 gives 3.
    m_vista = std::clamp(vista, 0, 3);
    const QToolButton* botoes[] = {BtnIcon, BtnSIcon, BtnList, BtnReport};
    // Keeps exactly one button pressed. A click on the button already pressed would release it,
    // and this loop presses it again.
    for (int i = 0; i < 4; ++i)
        const_cast<QToolButton*>(botoes[i])->setChecked(i == m_vista);
    if (m_vista == 3) {
        m_vistas->setCurrentWidget(ShellListDetalhes);
        return;
    }
    // Modes 0 to 2 share one QListView and differ only in these settings. Mode 0 has large icons
    // on a 110 by 80 grid; modes 1 and 2 have small icons and no grid, as an empty QSize turns it
    // off. Mode 1 fills row by row, mode 2 column by column.
    const int icone = style()->pixelMetric(m_vista == 0 ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
    ShellListIcones->setViewMode(m_vista == 0 ? QListView::IconMode : QListView::ListMode);
    ShellListIcones->setFlow(m_vista == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    ShellListIcones->setWrapping(true);
    ShellListIcones->setIconSize(QSize(icone, icone));
    ShellListIcones->setGridSize(m_vista == 0 ? QSize(110, 80) : QSize());
    m_vistas->setCurrentWidget(ShellListIcones);
}

QAbstractItemView* TFrmArquivos::vistaAtual() const
{
    return m_vista == 3 ? static_cast<QAbstractItemView*>(ShellListDetalhes) : static_cast<QAbstractItemView*>(ShellListIcones);
}

QStringList TFrmArquivos::MascaraLista() const { return m_lista->nameFilters(); }

QStringList TFrmArquivos::ItensMarcados() const { return m_marcavel->marcados(); }

void TFrmArquivos::MarcaItem(const QString& caminho, bool marcado) { m_marcavel->marca(caminho, marcado); }

// Resets the whole preview first and then fills the part that fits the extension, so nothing of
// the item before is left on show. An empty path, a folder or an unlisted extension stops at the
// reset state.
void TFrmArquivos::SelecionaItem(const QString& caminho)
{
    GridNotasArquivo->clearContents();
    GridNotasArquivo->setItem(0, 0, new QTableWidgetItem(tr_("Notas do Espectro:")));
    const TPreviaMedida vazia = PreviaVazia();
    LabelRMS->setText(vazia.RMS);
    LabelPICO->setText(vazia.Pico);
    LabelData->setText(vazia.Data);
    const QFileInfo fi(caminho);
    m_itemLista = caminho.isEmpty() ? QString() : fi.absoluteFilePath();
    // A selected folder becomes ShellListPath. A selected file leaves it as it was, so it can
    // still name a folder picked earlier, until SelecionaPasta sets it again.
    if (!caminho.isEmpty() && fi.isDir())
        ShellListPath = fi.absoluteFilePath();
    // Only the part after the last dot counts, in capitals: "a.b.koru8" gives ".KORU8". A file
    // without a suffix gives ".", which matches no branch, and a folder gives an empty text even
    // when its name ends in one of the extensions.
    const QString extensao = caminho.isEmpty() || fi.isDir() ? QString() : QLatin1Char('.') + fi.suffix().toUpper();
    // Closed at each change of selection, before the next sound may be opened, so the player does
    // not stay on a file that is no longer selected.
    Reprodutor->fecha();
    // The values show for a measurement, the name for a configuration.
    PanelBaseTop->setVisible(extensao == QLatin1String(".KORU8") || extensao == QLatin1String(".CFG9"));
    for (QLabel* r : {LabelRMS, LabelPICO, LabelData})
        r->setVisible(extensao == QLatin1String(".KORU8"));
    MPlayer->setVisible(extensao == QLatin1String(".MP3"));
    GridNotasArquivo->setVisible(extensao == QLatin1String(".KORU8"));
    ImageRota->clear();
    ImageRota->hide();
    LblDir->clear();
    if (extensao == QLatin1String(".MP3")) {
        Reprodutor->abre(fi.absoluteFilePath());
    } else if (extensao == QLatin1String(".JPG")) {
        const QPixmap foto(fi.absoluteFilePath());
        // Fits the picture into 320 by 240 with its proportions kept: 1600 by 900 is scaled by 0.2
        // to 320 by 180.
        ImageRota->setPixmap(foto.scaled(QSize(320, 240), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        ImageRota->show();
    } else if (extensao == QLatin1String(".CFG9")) {
        LblDir->setText(NomeDaConfig(fi.absoluteFilePath()));
    } else if (extensao == QLatin1String(".KORU8")) {
        const TPreviaMedida p = LePreviaMedida(fi.absoluteFilePath());
        // value(r) gives an empty text past the end, so a measurement with fewer than five notes
        // leaves the remaining rows blank. Carriage returns become line feeds for the cell to
        // break at: "A\rB" shows as two lines.
        for (int r = 0; r < 5; ++r)
            GridNotasArquivo->setItem(r + 1, 0, new QTableWidgetItem(QString(p.Notas.value(r)).replace(QLatin1Char('\r'), QLatin1Char('\n'))));
        // Row heights depend on the wrapped texts, so they are fitted after all the notes are in.
        GridNotasArquivo->resizeRowsToContents();
        LabelRMS->setText(p.RMS);
        LabelPICO->setText(p.Pico);
        LabelData->setText(p.Data);
    }
}

void TFrmArquivos::AbreItem(const QString& caminho)
{
    // A configuration opens itself, and a measurement opens the configuration that ConfigDaMedida
    // finds for it. Any other item leaves config empty and the double click does nothing.
    const QFileInfo fi(caminho);
    QString config;
    if (TemExtensao(caminho, QStringLiteral(".CFG9")))
        config = fi.absoluteFilePath();
    else if (TemExtensao(caminho, QStringLiteral(".KORU8")))
        config = ConfigDaMedida(m_base, fi.absoluteFilePath());
    // Nothing outside the base folder is opened from here.
    if (config.isEmpty() || !dentroDe(m_base, config))
        return;
    QString motivo;
    m_p.AbreConfig(config, &motivo);
}

// ---- Tool-bar panels ----------------------------------------------------------------------------

void TFrmArquivos::escondePaineis(QToolButton* fica)
{
    // At most the button in fica stays pressed, and it may itself have just been released, in
    // which case every panel closes. The history button has no panel here but is released along
    // with the rest.
    for (QToolButton* b : {tlbtnRefazHistBtn, ButtonAlaGlobal, btn_panel_limpar, btnCriaCSVBtn, btn_Cria_ODS})
        if (b != fica)
            b->setChecked(false);
    PanelAlaGlobal->setVisible(ButtonAlaGlobal->isChecked());
    Panel_Limpar_Arquivos->setVisible(btn_panel_limpar->isChecked());
    PanelCSV->setVisible(btnCriaCSVBtn->isChecked());
    Panel_ODS->setVisible(btn_Cria_ODS->isChecked());
    // Runs after the buttons are settled, because it reads ButtonAlaGlobal to choose the mask.
    restauraMascara();
}

void TFrmArquivos::restauraMascara()
{
    // The list shows configurations only while the global-alarm panel is up; check boxes while
    // that panel works on the checked items.
    const bool alarmes = ButtonAlaGlobal->isChecked();
    const QStringList mascara = alarmes ? QStringList{QStringLiteral("*.CFG9")} : PrimeiraMascara;
    // The filters are set only when they differ, which spares the model a new filtering at each
    // click on the bar.
    if (m_lista->nameFilters() != mascara)
        m_lista->setNameFilters(mascara);
    const bool marcavel = alarmes && !ChckBoxTodoDiretorio->isChecked();
    if (m_marcavel->marcavel() != marcavel) {
        m_marcavel->setMarcavel(marcavel);
        mostraPastaLista();  // the model was reset
    }
}

// These three pass their own button, whose state the click has already flipped, so a second click
// closes the panel. btn_Modo_AnaliseClick also calls the first one with the button unticked, to
// close all the panels and bring back the normal mask.
void TFrmArquivos::ButtonAlaGlobalClick() { escondePaineis(ButtonAlaGlobal); }
void TFrmArquivos::btn_panel_limparClick() { escondePaineis(btn_panel_limpar); }
void TFrmArquivos::btnCriaCSVClick() { escondePaineis(btnCriaCSVBtn); }

// Sets the report panel's width and the route list's visibility from the "use list" choice; the
// list stays hidden while the window is docked. If the captions need 400, the width is 400 and not
// 320 without the list, and 720 with it.
void TFrmArquivos::aplicaListaRota()
{
    const bool lista = RdBtnUsarLista->isChecked();
    PanelRelDir->setVisible(lista && !btn_Modo_Analise->isChecked());
    // Wider where the captions of the language in use need it.
    PanelRelatorio->setFixedWidth(std::max(lista ? 720 : 320, PanelRelatorio->layout()->minimumSize().width()));
    PanelRelatorio->adjustSize();
}

void TFrmArquivos::ControlDropDownArquivosDropDown()
{
    // Only an empty choice is replaced, here by entry 1, while the constructor and SetIni fall
    // back to entry 0.
    if (cmbxReport->currentIndex() < 0)
        cmbxReport->setCurrentIndex(1);
}

void TFrmArquivos::cmbxReportChange()
{
    // Kind 0 enables all four boxes, kind 1 only CheckBoxSoMaqAla, kind 2 that one and
    // CheckBoxIncluiNiveis, and higher kinds only CheckBoxIncluiNiveis. CheckBoxSoMaqAla is also
    // unticked at each change; the others keep their tick while disabled.
    const int k = cmbxReport->currentIndex();
    CheckBoxSoMaqAla->setChecked(false);
    CheckBoxSoMaqAla->setEnabled(k >= 0 && k <= 2);
    CheckApenasAla->setEnabled(k == 0);
    CheckBoxUltimaMedida->setEnabled(k == 0);
    CheckBoxIncluiNiveis->setEnabled(k != 1);
}

void TFrmArquivos::AtualizaBotoesCSV()
{
    // CSV needs at least one kind of content ticked and an existing folder; ODS needs just the
    // folder. The disk is looked at only when this method runs, so it has to be called after each
    // change to the boxes or the paths.
    const bool escolha = chk_Global_CSV->isChecked() || chk_Espec_CSV->isChecked() || chk_Tempo_CSV->isChecked();
    const QString csv = DirectoryEditBase_CSVEdit->text().trimmed();
    btn_Gera_CSVBtn->setEnabled(escolha && !csv.isEmpty() && QFileInfo(csv).isDir());
    const QString ods = DirectoryEditBase_ODS->text().trimmed();
    btn_Gera_ODS->setEnabled(!ods.isEmpty() && QFileInfo(ods).isDir());
}

void TFrmArquivos::SetExecucoes(Execucoes e)
{
    // The callbacks are moved in before the buttons are updated, because atualizaHabilitacao reads
    // m_exec to decide what can be pressed.
    m_exec = std::move(e);
    atualizaHabilitacao();
    AtualizaBotoesCSV();
}

void TFrmArquivos::atualizaHabilitacao()
{
    // A std::function converts to false while it holds nothing, so the button stays grey until an
    // export is supplied.
    btnExportaInspec->setEnabled(bool(m_exec.exportaInspecao));
}

// ---- Docking ---------------------------------------------------------------------------------------

void TFrmArquivos::btn_Modo_AnaliseClick()
{
    const bool dock = btn_Modo_Analise->isChecked();
    QDockWidget* painel = m_p.PainelDock();
    // The dock panel holds one window: while the route runner is in it, this one stays out.
    if (dock && (!painel || (painel->widget() && painel->widget() != this))) {
        // Docking is refused when there is no panel or another window is in it. The click has
        // already pressed the button, so it is released again, and ModoAnalise goes on answering
        // false.
        btn_Modo_Analise->setChecked(false);
        return;
    }
    // Docked, the list and the statistics give up their room to the folder tree. The statistics
    // and the report area come back only if a report has been seen.
    SplitterTop->setVisible(!dock);
    PanelTopRight->setVisible(!dock && m_relatorioVisto);
    AreaRelatorio->setVisible(m_relatorioVisto);
    // Unticked before its handler is called, so the handler closes the panels and the list returns
    // to its usual mask and loses its check boxes in both directions.
    ButtonAlaGlobal->setChecked(false);
    ButtonAlaGlobalClick();
    aplicaListaRota();
    if (dock) {
        if (!m_dono)
            m_dono = parentWidget();
        // Taken before setWidget, because inside the dock geometry() is the place within the panel
        // and no longer that of the free window.
        m_geometriaSolta = geometry();
        painel->setWidget(this);
        painel->show();
        // Qt hides a widget when its parent changes, so it has to be shown again.
        show();
        m_divisorNavegador->setSizes({width(), 0, 0, 0});
        m_acaoBackup->setVisible(false);
        tlbtnBackup->hide();
    } else {
        // The panel is emptied and hidden only if this window is the one inside it; another window
        // docked there is left alone.
        if (painel && painel->widget() == this) {
            painel->setWidget(nullptr);
            painel->hide();
        }
        // Must come before setGeometry: the coordinates of a child widget are relative to its
        // parent, while the stored ones are those of a free window on the screen.
        TornaFerramenta(this, m_dono);
        setGeometry(m_geometriaSolta);
        show();
        m_divisorNavegador->setSizes({width() / 4, width() / 2, width() / 4, width() / 4});
        m_acaoBackup->setVisible(true);
        tlbtnBackup->show();
    }
}

void TFrmArquivos::SoltaArquivos()
{
    // setChecked does not emit clicked, so the docking handler is called directly to take the
    // window out of the panel. That handler ends by showing the window, which is why hide() comes
    // last.
    if (btn_Modo_Analise->isChecked()) {
        btn_Modo_Analise->setChecked(false);
        btn_Modo_AnaliseClick();
    }
    Reprodutor->para();
    hide();
}

void TFrmArquivos::closeEvent(QCloseEvent* e)
{
    // The close box hides the window and releases the main window's "Arquivos".
    e->ignore();
    // The window is only hidden and lives on, so a sound would go on playing if it were not
    // stopped here.
    Reprodutor->para();
    hide();
    m_p.SoltaBotaoArquivos();
}

// ---- Interfaces -----------------------------------------------------------------------------------

bool TFrmArquivos::tlbtnRefazHist() const { return tlbtnRefazHistBtn->isChecked(); }
bool TFrmArquivos::btn_Gera_CSV() const { return btn_Gera_CSVBtn->isChecked(); }
bool TFrmArquivos::btnCriaCSV() const { return btnCriaCSVBtn->isChecked(); }
QString TFrmArquivos::DirectoryEditBase_CSV() const { return DirectoryEditBase_CSVEdit->text(); }
bool TFrmArquivos::ModoAnalise() const { return btn_Modo_Analise->isChecked(); }

QStringList TFrmArquivos::ListaRelatorio() const
{
    // Blank lines are dropped, but the others are returned untrimmed: " A", an empty line and "B"
    // give " A" and "B".
    QStringList linhas;
    for (const QString& l : MemoListaDir->toPlainText().split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            linhas << l;
    return linhas;
}

// Replaces the whole text with one folder per line, the form ListaRelatorio reads back.
void TFrmArquivos::SetListaRelatorio(const QStringList& pastas) { MemoListaDir->setPlainText(pastas.join(QLatin1Char('\n'))); }

// ---- Settings and language ------------------------------------------------------------------------

void TFrmArquivos::SetIni(int relatorioPadrao, const QString& diretorioCSV, const QString& diretorioODS)
{
    // A stored index outside the list falls back to the first kind: with 5 entries, 7 or -1 gives
    // 0.
    cmbxReport->setCurrentIndex(relatorioPadrao >= 0 && relatorioPadrao < cmbxReport->count() ? relatorioPadrao : 0);
    DirectoryEditBase_CSVEdit->setText(diretorioCSV);
    DirectoryEditBase_ODS->setText(diretorioODS);
    // Comes after both folders are in place, because the two generate buttons depend on them.
    AtualizaBotoesCSV();
}

// An empty choice, index -1, is given as 0, so the result is never negative when it is handed back
// to SetIni.
int TFrmArquivos::RelatorioPadrao() const { return std::max(cmbxReport->currentIndex(), 0); }
QString TFrmArquivos::DiretorioCSV() const { return DirectoryEditBase_CSVEdit->text(); }
QString TFrmArquivos::DiretorioODS() const { return DirectoryEditBase_ODS->text(); }

} // namespace koru
