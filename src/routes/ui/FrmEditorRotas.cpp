/*
 * Builds and runs the window where a route is put together: a folder browser on the left, the tree
 * of the route's points in the middle and the focused point's photo on the right. Configurations
 * reach the tree by drop, by a folder search that a timer runs step by step, or from a route
 * document. The tree model m_arvore is what gets saved; the view shows it through the proxy
 * m_imagens, so indexes are mapped whenever they pass between the two. Paths are taken relative to
 * m_base, which the host supplies through setHost and AtualizaBase, so that comes before adding
 * points.
 */
#include "routes/ui/FrmEditorRotas.h"

#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/FiltroPastasOcultas.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"
#include "routes/ArvoreRota.h"
#include "routes/DocumentoRota.h"
#include "routes/LogRota.h"
#include "routes/ui/DialogoArquivoRota.h"
#include "routes/ui/FotoPonto.h"
#include "routes/ui/ImagensRota.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace koru {

namespace {

// A widget that takes files dropped on it (their addresses) and hands them on.
template <class Base>
class ComSoltura : public Base {
public:
    using Base::Base;
    // Called by dropEvent after the drop is accepted; while it is empty, a drop is accepted and
    // nothing more happens. The data belongs to the event, so a handler has to read it before
    // returning.
    std::function<void(const QMimeData*)> solta;

protected:
    // The base widget's handling is replaced, not extended: an item view no longer asks its model
    // whether the data fits, and carrying URLs is the only test.
    void dragEnterEvent(QDragEnterEvent* e) override
    {
        if (e->mimeData()->hasUrls())
            e->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent* e) override
    {
        if (e->mimeData()->hasUrls()) {
            // Copied: the browser's files stay where they are.
            e->setDropAction(Qt::CopyAction);
            // Plain accept(), because acceptProposedAction() would put the proposed action back
            // over the CopyAction just set.
            e->accept();
        }
    }
    void dropEvent(QDropEvent* e) override
    {
        if (!e->mimeData()->hasUrls())
            return;
        e->setDropAction(Qt::CopyAction);
        e->accept();
        if (solta)
            solta(e->mimeData());
    }
};

// The folder tree: the base folder as its single top item (its siblings stay out), the hidden
// folders out under "Esconder Sub-Pastas".
class PastasDaBase : public FiltroPastasOcultas {
public:
    using FiltroPastasOcultas::FiltroPastasOcultas;
    // The base is compared as plain text with the paths of QFileSystemModel, so it must come
    // cleaned and with forward slashes, as AtualizaBase passes it. Rows already judged against the
    // old base are judged again by invalidateFilter().
    void setBase(const QString& base)
    {
        m_base = base;
        invalidateFilter();
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        // The cast holds as long as the source model is the QFileSystemModel that montaNavegador
        // sets.
        const auto* fs = static_cast<const QFileSystemModel*>(sourceModel());
        const QString caminho = fs->filePath(fs->index(linha, 0, pai));
        // Rows directly under the base's parent are decided here. With the base D:/dados/planta,
        // the row D:/dados/planta passes, whatever the hidden-folder rule says, and D:/dados/outra
        // is refused; rows under other folders go on to the inherited rule.
        if (!m_base.isEmpty() && fs->filePath(pai) == QFileInfo(m_base).path())
            return caminho == m_base;
        return FiltroPastasOcultas::filterAcceptsRow(linha, pai);
    }

private:
    QString m_base;
};

// Keeps the order of the drop and leaves out addresses that are not local files; null data gives
// an empty list.
QStringList arquivosLocais(const QMimeData* dados)
{
    QStringList l;
    if (dados)
        for (const QUrl& u : dados->urls())
            if (u.isLocalFile())
                l << u.toLocalFile();
    return l;
}

// Expects the backslash form of a relative path: "M1\P1\a.CFG9" gives "M1\P1", and a file lying
// directly in the base gives an empty string.
QString pastaDe(const QString& relativo)
{
    const qsizetype i = relativo.lastIndexOf(QLatin1Char('\\'));
    return i < 0 ? QString() : relativo.left(i);
}

QString filtroRota() { return tr_("Arquivos de Rota") + QStringLiteral(" KORU (*.ROTA8 *.rota8)"); }

} // namespace

TfrmEditorRotas::TfrmEditorRotas(QWidget* parent) : QWidget(parent, Qt::Window)
{
    defineTexto(this, "Editor de Rotas");
    m_arvore = new QStandardItemModel(this);
    m_imagens = new ModeloImagensRota(this);
    m_imagens->setSourceModel(m_arvore);
    m_passo = new QTimer(this);
    // With interval 0 the timer fires whenever the event loop has dealt with its pending events,
    // so the search advances in small steps while the window still paints and "Cancela" can still
    // be pressed.
    m_passo->setInterval(0);
    connect(m_passo, &QTimer::timeout, this, &TfrmEditorRotas::PassoVarredura);

    auto* barra = new QToolBar(this);
    barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ButtonNovaRota = barra->addAction(QString(), this, &TfrmEditorRotas::ButtonNovaRotaClick);
    defineTexto(ButtonNovaRota, "Nova");
    defineDica(ButtonNovaRota, "Cria Nova Rota");
    ButtonSalvarRota = barra->addAction(QString(), this, [this] { ButtonSalvarRotaClick(); });
    defineTexto(ButtonSalvarRota, "Salvar");
    defineDica(ButtonSalvarRota, "Salvar Rota (pode usar Leitor de barras)");
    ButtonEditarRota = barra->addAction(QString(), this, [this] { ButtonEditarRotaClick(); });
    defineTexto(ButtonEditarRota, "Editar");
    barra->addSeparator();
    // The path is read at the click, so the search covers the folder the file list is showing at
    // that moment.
    ToolButtonScanDir = barra->addAction(QString(), this, [this] { IncluiPasta(ShellListRotaPath); });
    defineTexto(ToolButtonScanDir, "Incluir Todo Diretório");
    BtnCanceLaTodoDiretorio = barra->addAction(QString(), this, &TfrmEditorRotas::CancelaVarredura);
    defineTexto(BtnCanceLaTodoDiretorio, "Cancela");
    defineDica(BtnCanceLaTodoDiretorio, "Cancela");
    BtnCanceLaTodoDiretorio->setVisible(false);
    barra->addSeparator();
    tlbtnUp = barra->addAction(QString(), this, [this] { MoveFocado(true); });
    defineTexto(tlbtnUp, "Subir");
    defineDica(tlbtnUp, "Subir máquina um nível");
    tlbtnDown = barra->addAction(QString(), this, [this] { MoveFocado(false); });
    defineTexto(tlbtnDown, "Descer");
    defineDica(tlbtnDown, "Descer máquina um nível");
    tlbtnUp->setEnabled(false);
    tlbtnDown->setEnabled(false);

    auto* divisao = new QSplitter(Qt::Horizontal, this);
    montaNavegador(divisao);

    auto* arvore = new ComSoltura<QTreeView>(divisao);
    TreeViewEditRota = arvore;
    TreeViewEditRota->setObjectName(QStringLiteral("TreeViewEditRota"));
    // The route's points are the data folders' own names.
    TreeViewEditRota->setProperty("koruConteudo", true);
    TreeViewEditRota->setModel(m_imagens);
    TreeViewEditRota->setHeaderHidden(true);
    TreeViewEditRota->setSelectionMode(QAbstractItemView::ExtendedSelection);
    TreeViewEditRota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeViewEditRota->setAcceptDrops(true);
    // The tree takes drops but starts no drags, so points change their order through MoveFocado
    // and not by being dragged.
    TreeViewEditRota->setDragDropMode(QAbstractItemView::DropOnly);
    TreeViewEditRota->setMinimumWidth(220);
    arvore->solta = [this](const QMimeData* d) { SoltaNaArvore(d); };
    connect(TreeViewEditRota->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { focoMudou(); });
    // Clicking the item that is already current emits no currentChanged. This second connection
    // brings back the point's own photo, for example after another picture was opened in the
    // panel.
    connect(TreeViewEditRota, &QTreeView::clicked, this, [this] { focoMudou(); });

    auto* menu = new QMenu(TreeViewEditRota);
    ExpandirTodos = menu->addAction(QString(), TreeViewEditRota, &QTreeView::expandAll);
    defineTexto(ExpandirTodos, "Expandir todos");
    ComprimirTodos = menu->addAction(QString(), TreeViewEditRota, &QTreeView::collapseAll);
    defineTexto(ComprimirTodos, "Comprimir todos");
    // The view works on the proxy's indexes while Focado returns an item of m_arvore, hence the
    // mapping before expanding or collapsing.
    ExpandirNo = menu->addAction(QString(), this, [this] {
        if (QStandardItem* f = Focado())
            TreeViewEditRota->expandRecursively(m_imagens->mapFromSource(f->index()));
    });
    defineTexto(ExpandirNo, "Expandir Nó");
    ComprimirNo = menu->addAction(QString(), this, [this] {
        if (QStandardItem* f = Focado())
            TreeViewEditRota->collapse(m_imagens->mapFromSource(f->index()));
    });
    defineTexto(ComprimirNo, "Comprimir Nó");
    menu->addSeparator();
    Limpar = menu->addAction(QString(), this, &TfrmEditorRotas::LimparClick);
    defineTexto(Limpar, "Limpar");
    ExcluirConfig = menu->addAction(QString(), this, &TfrmEditorRotas::ExcluirConfigClick);
    defineTexto(ExcluirConfig, "Excluir config");
    TreeViewEditRota->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TreeViewEditRota, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(TreeViewEditRota->viewport()->mapToGlobal(p)); });

    montaFoto(divisao);
    divisao->setStretchFactor(0, 3);
    divisao->setStretchFactor(1, 3);
    divisao->setStretchFactor(2, 2);

    auto* status = new QWidget(this);
    auto* ls = new QHBoxLayout(status);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(2);
    StatusPaneNomeConfig = PainelStatus(status, 120);
    StatusPaneNumArq = PainelStatus(status, 110);
    StatusPaneNomeRota = PainelStatus(status, 120);
    StatusPaneDiretorio = PainelStatus(status, 120);
    for (QLabel* l : {StatusPaneNomeConfig, StatusPaneNumArq, StatusPaneNomeRota, StatusPaneDiretorio})
        l->setProperty("koruConteudo", true);
    ls->addWidget(StatusPaneNomeConfig, 2);
    ls->addWidget(StatusPaneNumArq, 1);
    ls->addWidget(StatusPaneNomeRota, 2);
    ls->addWidget(StatusPaneDiretorio, 2);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(barra);
    l->addWidget(divisao, 1);
    l->addWidget(status);

    // The dialogs are held as callables, so they can be replaced without touching the handlers.
    // Those take an empty answer as cancelled, and the filter text is translated at each opening
    // instead of once here.
    dialogoSalvarRota = [this](const QString& pasta, const QString& nome) {
        return DialogoArquivoRota(this, true, pasta, nome, filtroRota());
    };
    dialogoAbrirRota = [this](const QString& pasta) { return DialogoArquivoRota(this, false, pasta, {}, filtroRota()); };
    dialogoFoto = [this](const QString& pasta) {
        return DialogoArquivoRota(this, false, pasta, {},
                              tr_("Arquivos de imagens") + QStringLiteral(" (*.jpg *.JPG *.jpeg *.png *.bmp)"));
    };
    resize(1000, 560);
}

TfrmEditorRotas::~TfrmEditorRotas() = default;

// Two separate file system models feed this column: m_pastas, seen through the filter, gives the
// folder tree, and m_arquivos gives the configurations to both file views. The current folder of
// the tree drives the file views through mostraPasta.
void TfrmEditorRotas::montaNavegador(QWidget* pai)
{
    auto* navegador = new QSplitter(Qt::Vertical, pai);
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_pastas->setReadOnly(true);
    m_filtroPastas = new PastasDaBase(this);
    m_filtroPastas->setSourceModel(m_pastas);
    ShellTreeRota = new QTreeView(navegador);
    ShellTreeRota->setObjectName(QStringLiteral("ShellTreeRota"));
    ShellTreeRota->setProperty("koruConteudo", true);
    ShellTreeRota->setModel(m_filtroPastas);
    ShellTreeRota->setHeaderHidden(true);
    // QFileSystemModel has four columns; only the name, column 0, stays visible.
    for (int c = 1; c < 4; ++c)
        ShellTreeRota->hideColumn(c);
    ShellTreeRota->setDragEnabled(true);
    // The index belongs to the filter and must be mapped back before m_pastas can give its path.
    // An invalid index yields an empty path, which mostraPasta ignores.
    connect(ShellTreeRota->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) { mostraPasta(m_pastas->filePath(m_filtroPastas->mapToSource(i))); });

    auto* lista = new QWidget(navegador);
    auto* ll = new QVBoxLayout(lista);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->setSpacing(2);
    auto* estilos = new QToolBar(lista);
    estilos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    spdbtnNivelAcima = estilos->addAction(QString(), this, [this] {
        if (ShellListRotaPath.isEmpty())
            return;
        // At the top of the file system path() returns the same folder, and the comparison then
        // leaves the list as it is. The list may climb above the base folder, but IncluiPasta
        // refuses to search there.
        const QString acima = QFileInfo(QDir::cleanPath(ShellListRotaPath)).path();
        if (acima != QDir::cleanPath(ShellListRotaPath))
            mostraPasta(acima);
    });
    defineTexto(spdbtnNivelAcima, "Acima");
    defineDica(spdbtnNivelAcima, "Um nível acima");
    estilos->addSeparator();

    m_arquivos = new QFileSystemModel(this);
    m_arquivos->setFilter(QDir::Files);
    m_arquivos->setNameFilters({QStringLiteral("*.CFG9")});
    // Files that do not match the name filter are hidden; by default the model would show them
    // greyed out.
    m_arquivos->setNameFilterDisables(false);
    m_arquivos->setReadOnly(true);
    auto* pilha = new QStackedWidget(lista);
    ShellListRota = new QListView(pilha);
    ShellListRotaDetalhes = new QTreeView(pilha);
    ShellListRota->setObjectName(QStringLiteral("ShellListRota"));
    ShellListRota->setModel(m_arquivos);
    ShellListRotaDetalhes->setModel(m_arquivos);
    ShellListRotaDetalhes->setRootIsDecorated(false);
    ShellListRotaDetalhes->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(ShellListRota), static_cast<QAbstractItemView*>(ShellListRotaDetalhes)}) {
        v->setProperty("koruConteudo", true);
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
        v->setDragEnabled(true);
        v->setDragDropMode(QAbstractItemView::DragOnly);
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
            StatusPaneNomeConfig->setText(QDir::toNativeSeparators(QFileInfo(m_arquivos->filePath(i)).path()));
        });
        pilha->addWidget(v);
    }
    // An action group is exclusive by default, so checking one list style unchecks the previous
    // one.
    auto* grupo = new QActionGroup(this);
    struct Estilo {
        const char* texto;
        std::function<void()> aplica;
    };
    // The first three styles set up the same QListView differently; "Detalhes" turns the stack to
    // the tree view. Both views share m_arquivos, so the folder shown is the same in either.
    const Estilo estilosLista[] = {
        {"Ícones", [this, pilha] {
             ShellListRota->setViewMode(QListView::IconMode);
             ShellListRota->setIconSize(QSize(32, 32));
             ShellListRota->setGridSize(QSize(110, 64));
             pilha->setCurrentWidget(ShellListRota);
         }},
        {"Miniaturas", [this, pilha] {
             ShellListRota->setViewMode(QListView::IconMode);
             ShellListRota->setIconSize(QSize(16, 16));
             ShellListRota->setGridSize(QSize(140, 24));
             pilha->setCurrentWidget(ShellListRota);
         }},
        {"Lista", [this, pilha] {
             ShellListRota->setViewMode(QListView::ListMode);
             ShellListRota->setIconSize(QSize(16, 16));
             ShellListRota->setGridSize(QSize());
             pilha->setCurrentWidget(ShellListRota);
         }},
        {"Detalhes", [this, pilha] { pilha->setCurrentWidget(ShellListRotaDetalhes); }},
    };
    for (const Estilo& e : estilosLista) {
        QAction* a = estilos->addAction(QString(), this, e.aplica);
        defineTexto(a, e.texto);
        a->setCheckable(true);
        grupo->addAction(a);
        // Wrapping the text in QByteArray compares its characters instead of two pointers.
        // Checking an action from code does not emit triggered, so the starting style is also
        // applied by hand.
        if (QByteArray(e.texto) == "Lista") {
            a->setChecked(true);
            e.aplica();
        }
    }
    ShellListRota->setMovement(QListView::Static);
    ll->addWidget(estilos);
    ll->addWidget(pilha, 1);
}

void TfrmEditorRotas::montaFoto(QWidget* pai)
{
    auto* painel = new QWidget(pai);
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(0, 0, 0, 0);
    auto* foto = new ComSoltura<QLabel>(painel);
    ImageEditRota = foto;
    ImageEditRota->setObjectName(QStringLiteral("ImageEditRota"));
    defineDica(ImageEditRota, "Arraste a Foto Aqui");
    ImageEditRota->setAlignment(Qt::AlignCenter);
    ImageEditRota->setFrameShape(QFrame::StyledPanel);
    ImageEditRota->setMinimumSize(200, 150);
    // A label's size hint follows its pixmap. Ignoring the hint keeps a large photo from pushing
    // the panel wider; the minimum size set above still holds.
    ImageEditRota->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    ImageEditRota->setAcceptDrops(true);
    foto->solta = [this](const QMimeData* d) { SoltaFoto(d); };
    l->addWidget(ImageEditRota, 1);
    auto* botoes = new QWidget(painel);
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    // Each call appends its button to the row, so the order of the calls below is the order on the
    // screen.
    auto botao = [&](const char* texto, auto&& acao) {
        auto* b = new QPushButton(botoes);
        defineTexto(b, texto);
        connect(b, &QPushButton::clicked, this, acao);
        lb->addWidget(b);
        return b;
    };
    BtnBuscaFoto = botao("Busca", [this] { BtnBuscaFotoClick(); });
    // Pictures from the camera come with the camera window; until then the button rests.
    BtnCapturaDaCamera = botao("Camera", [] {});
    BtnCapturaDaCamera->setEnabled(false);
    ButtonAssociarRota = botao("Associar", [this] { ButtonAssociarRotaClick(); });
    ButtonRemoveRota = botao("Remover", [this] { ButtonRemoveRotaClick(); });
    l->addWidget(botoes);
}

// The raw pointer is kept and used later by AtualizaBase and ButtonSalvarRotaClick, so the host
// must stay alive while either can run. Both accept a null host and then do nothing.
void TfrmEditorRotas::setHost(IHostEditorRotas* host)
{
    m_host = host;
    AtualizaBase();
}

void TfrmEditorRotas::AtualizaBase()
{
    if (!m_host)
        return;
    // Applied before the comparison of the base, so a change of the hidden-folder setting takes
    // effect even when the base folder is the same.
    m_filtroPastas->setAtivo(m_host->EscondePastas());
    const QString base = QDir::cleanPath(m_host->DiretorioBase());
    // An unchanged base ends here, which keeps the folder the user has browsed to each time the
    // window is shown.
    if (base == m_base)
        return;
    // A running search stops before m_base changes, otherwise its next findings would be made
    // relative to the new base.
    CancelaVarredura();
    m_base = base;
    if (m_base.isEmpty())
        return;
    // The filter must know the new base before the mappings below. With the old one it could
    // refuse the new base's row, and mapFromSource would return an invalid index. The cast relies
    // on montaNavegador having created a PastasDaBase.
    static_cast<PastasDaBase*>(m_filtroPastas)->setBase(m_base);
    m_pastas->setRootPath(QFileInfo(m_base).path());
    // The base folder itself is the tree's single top item.
    ShellTreeRota->setRootIndex(m_filtroPastas->mapFromSource(m_pastas->index(QFileInfo(m_base).path())));
    const QModelIndex b = m_filtroPastas->mapFromSource(m_pastas->index(m_base));
    ShellTreeRota->expand(b);
    ShellTreeRota->setCurrentIndex(b);
    // Called directly too, because setCurrentIndex reaches mostraPasta only through
    // currentChanged, which is not emitted when the current index stays the same.
    mostraPasta(m_base);
    mostraNomeRota();
}

// The timer is the only record of a running search, so each way of ending one has to pass through
// fimVarredura, which stops it.
bool TfrmEditorRotas::Varrendo() const { return m_passo->isActive(); }

// The panels are numbered 0 to 3 from left to right; another number gives an empty string.
QString TfrmEditorRotas::TextoPainel(int i) const
{
    const QLabel* p[] = {StatusPaneNomeConfig, StatusPaneNumArq, StatusPaneNomeRota, StatusPaneDiretorio};
    return i >= 0 && i < 4 ? p[i]->text() : QString();
}

// Both file views get the root index returned by setRootPath, so they stay on the same folder.
// ShellListRotaPath is also what the folder search and the "Acima" button start from; an empty
// path leaves everything as it was.
void TfrmEditorRotas::mostraPasta(const QString& pasta)
{
    if (pasta.isEmpty())
        return;
    ShellListRotaPath = QDir::cleanPath(pasta);
    const QModelIndex r = m_arquivos->setRootPath(ShellListRotaPath);
    ShellListRota->setRootIndex(r);
    ShellListRotaDetalhes->setRootIndex(r);
}

void TfrmEditorRotas::mostraNomeRota()
{
    if (m_nomeRota.isEmpty()) {
        StatusPaneNomeRota->clear();
        return;
    }
    // A route saved where no path relative to the base can be given is shown with its full path.
    const QString rel = caminhoRelativo(m_base, m_nomeRota);
    StatusPaneNomeRota->setText(rel.isEmpty() ? QDir::toNativeSeparators(m_nomeRota) : rel);
}

// ---- Adding points ------------------------------------------------------------------------------

int TfrmEditorRotas::adicionaPontos(const QStringList& configs)
{
    // The same configuration is one point, however it came (dropped, searched or loaded).
    QSet<QString> naArvore;
    // Folder and machine items carry no TRotaFile and are passed over. The set is rebuilt from the
    // tree on each call, so points that came from a loaded route count as well.
    for (const QStandardItem* it : ItensEmOrdem(*m_arvore))
        if (const TRotaFile* r = RotaDoItem(it))
            naArvore.insert(ArquivoDoPonto(m_base, r->FileName));
    int novos = 0;
    for (const QString& config : configs) {
        const QString rel = caminhoRelativo(m_base, config);
        if (rel.isEmpty() || naArvore.contains(ArquivoDoPonto(m_base, rel)))
            continue;
        // Entered at once, so a repeat within the same list is caught too. With B already in the
        // tree, the list A, B, A adds A, skips B and the second A, and returns 1.
        naArvore.insert(ArquivoDoPonto(m_base, rel));
        const QString pasta = pastaDe(rel);
        if (!DirListaMaquinasEditor.contains(pasta))
            DirListaMaquinasEditor << pasta;
        // The number passed is the position of the file's folder in DirListaMaquinasEditor,
        // counted from 1: files of the first folder get 1, those of the second get 2, and a later
        // file of the first gets 1 again.
        QStandardItem* item = AddRotaNode(rel, *m_arvore, false, 0, int(DirListaMaquinasEditor.indexOf(pasta)) + 1, {});
        for (QStandardItem* p = item->parent(); p; p = p->parent())
            TreeViewEditRota->expand(m_imagens->mapFromSource(p->index()));
        ++novos;
    }
    return novos;
}

// Returns how many points were added. Configurations outside the base are gathered into one
// message and do not keep the others of the same drop from going in.
int TfrmEditorRotas::SoltaNaArvore(const QMimeData* dados)
{
    if (m_base.isEmpty())
        return 0;
    QStringList configs, fora;
    for (const QString& f : arquivosLocais(dados)) {
        const QFileInfo fi(f);
        // Folders and other files add nothing.
        if (!fi.isFile() || fi.suffix().compare(QStringLiteral("CFG9"), Qt::CaseInsensitive) != 0)
            continue;
        (dentroDe(m_base, f) ? configs : fora) << f;
    }
    if (!fora.isEmpty()) {
        for (QString& f : fora)
            f = QDir::toNativeSeparators(f);
        My_Message(tr_("Configuração fora do Diretório Base:") + QLatin1Char('\n') + fora.join(QLatin1Char('\n')));
    }
    return adicionaPontos(configs);
}

// ---- The folder search --------------------------------------------------------------------------

void TfrmEditorRotas::IncluiPasta(const QString& pasta)
{
    // Does nothing while another search runs, without a base, or for a folder outside it, since
    // points are stored relative to the base.
    if (Varrendo() || pasta.isEmpty() || m_base.isEmpty() || !dentroDe(m_base, pasta, true))
        return;
    m_contaArquivos = 0;
    m_varredura.Inicia(pasta);
    BtnCanceLaTodoDiretorio->setVisible(true);
    // Saving and loading rest while the tree is still growing; fimVarredura enables them again.
    // Their handlers also test Varrendo(), for calls that do not come from the buttons.
    for (QAction* a : {ToolButtonScanDir, ButtonSalvarRota, ButtonEditarRota})
        a->setEnabled(false);
    m_passo->start();
}

// One tick of the timer: a step of the search, its findings put into the tree, the panels brought
// up to date, and the end tested last so that the final step's findings are not lost.
void TfrmEditorRotas::PassoVarredura()
{
    QString pasta;
    const QStringList achados = m_varredura.Passo(&pasta);
    if (!pasta.isEmpty())
        StatusPaneDiretorio->setText(caminhoRelativo(m_base, pasta));
    adicionaPontos(achados);
    // Counts files found, not points added: 5 findings of which 2 are already in the tree raise
    // the number by 5 and the tree by 3 points.
    m_contaArquivos += int(achados.size());
    StatusPaneNumArq->setText(tr_("Arquivos") + QStringLiteral(" = ") + QString::number(m_contaArquivos));
    if (m_varredura.Terminada())
        fimVarredura();
}

// The points found so far stay in the tree. It is also called with no search running, by limpaTudo
// and AtualizaBase.
void TfrmEditorRotas::CancelaVarredura()
{
    m_varredura.Para();
    fimVarredura();
}

void TfrmEditorRotas::fimVarredura()
{
    m_passo->stop();
    BtnCanceLaTodoDiretorio->setVisible(false);
    for (QAction* a : {ToolButtonScanDir, ButtonSalvarRota, ButtonEditarRota})
        a->setEnabled(true);
}

// ---- New, save, load ----------------------------------------------------------------------------

void TfrmEditorRotas::limpaTudo()
{
    // Stopped first, or the next tick would add points to the tree just emptied.
    CancelaVarredura();
    m_arvore->clear();
    DirListaMaquinasEditor.clear();
    // With no item in focus this only switches off "Subir" and "Descer". The photo, the route's
    // name and the panels are left for the callers to reset.
    focoMudou();
}

void TfrmEditorRotas::ButtonNovaRotaClick()
{
    limpaTudo();
    mostraFoto(QImage());
    m_nomeRota.clear();
    for (QLabel* l : {StatusPaneNomeConfig, StatusPaneNumArq, StatusPaneNomeRota})
        l->clear();
}

bool TfrmEditorRotas::ButtonSalvarRotaClick()
{
    if (!m_host || Varrendo())
        return false;
    // Without a routes folder from the host, the dialog starts in the base folder.
    QString pasta = m_host->DiretorioRotas();
    if (pasta.isEmpty())
        pasta = m_base;
    QString nome = dialogoSalvarRota ? dialogoSalvarRota(pasta, QFileInfo(m_nomeRota).fileName()) : QString();
    if (nome.isEmpty())
        return false;
    // "linha" becomes "linha.ROTA8", while "linha.rota8" stays as typed. This has to precede the
    // checks below, which must see the final name.
    if (!nome.endsWith(QStringLiteral(".ROTA8"), Qt::CaseInsensitive))
        nome += QStringLiteral(".ROTA8");
    // The route's log beside it takes the route's name with a longer extension.
    if (const QString motivo = motivoNomeLongo(QFileInfo(NomeLogRota(nome)).fileName()); !motivo.isEmpty()) {
        My_Message(tr_("Nome inválido") + QLatin1Char('\n') + motivo);
        return false;
    }
    // Writing over the route that is already open needs no question; one is asked only when the
    // name belongs to another existing file.
    if (QFileInfo::exists(nome) && !mesmoCaminho(nome, m_nomeRota)
        && messages().question(tr_("Arquivo já existe. Reescrever?") + QLatin1Char('\n') + QDir::toNativeSeparators(nome))
               != Resposta::Sim)
        return false;
    return SalvaRota(nome);
}

// Writes the points in the order ItensEmOrdem gives. Only their file names are handed on, not the
// Lido and Alarme values of a loaded route. m_nomeRota changes only after a successful write, so a
// failure leaves the earlier name in force.
bool TfrmEditorRotas::SalvaRota(const QString& nome)
{
    QStringList arquivos;
    for (const QStandardItem* it : ItensEmOrdem(*m_arvore))
        if (const TRotaFile* r = RotaDoItem(it))
            arquivos << r->FileName;
    QString erro;
    if (!SalvaRotaNova(nome, arquivos, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + QDir::toNativeSeparators(nome) + QLatin1Char('\n') + erro);
        return false;
    }
    m_nomeRota = nome;
    mostraNomeRota();
    return true;
}

bool TfrmEditorRotas::ButtonEditarRotaClick()
{
    if (!dialogoAbrirRota || Varrendo())
        return false;
    const QString nome = dialogoAbrirRota(m_base);
    return !nome.isEmpty() && CarregaRota(nome);
}

bool TfrmEditorRotas::CarregaRota(const QString& nome)
{
    std::vector<TPontoRota> pontos;
    QString erro;
    // Read first: a document that cannot be read leaves the tree as it is.
    if (!LeRota(nome, &pontos, &erro)) {
        My_Message(tr_("O arquivo não é uma rota") + QLatin1Char('\n') + QDir::toNativeSeparators(nome) + QLatin1Char('\n') + erro);
        return false;
    }
    limpaTudo();
    mostraFoto(QImage());
    StatusPaneNomeConfig->clear();
    StatusPaneNumArq->clear();
    m_nomeRota = nome;
    // Points go in as the document lists them, with their own state and number and without the
    // duplicate test of adicionaPontos.
    for (const TPontoRota& p : pontos)
        AddRotaNode(p.Arquivo, *m_arvore, p.Lido, p.Alarme, p.Index, {});
    TreeViewEditRota->expandAll();
    mostraNomeRota();
    return true;
}

// ---- Order ----------------------------------------------------------------------------------------

void TfrmEditorRotas::MoveFocado(bool cima)
{
    QStandardItem* item = Focado();
    // The same pointer is used after the move, so this relies on MoveItem relocating the item
    // instead of replacing it. Foca then makes it current at its new row, so repeated clicks keep
    // moving the same item.
    if (item && MoveItem(*m_arvore, item, cima))
        Foca(item);
}

// Returns an item of m_arvore, or null when nothing is current; callers must allow for a folder or
// machine as well as a point.
QStandardItem* TfrmEditorRotas::Focado() const
{
    const QModelIndex i = TreeViewEditRota->currentIndex();
    return i.isValid() ? m_arvore->itemFromIndex(m_imagens->mapToSource(i)) : nullptr;
}

void TfrmEditorRotas::Foca(QStandardItem* item)
{
    TreeViewEditRota->setCurrentIndex(item ? m_imagens->mapFromSource(item->index()) : QModelIndex());
    // Called directly because a current index that does not change emits no signal, and the arrows
    // must still be set again.
    focoMudou();
}

void TfrmEditorRotas::focoMudou()
{
    QStandardItem* item = Focado();
    // parent() is null for a top-level item, so the invisible root supplies the number of its
    // siblings.
    const QStandardItem* pai = item ? (item->parent() ? item->parent() : m_arvore->invisibleRootItem()) : nullptr;
    tlbtnUp->setEnabled(item && item->row() > 0);
    // Of three siblings, the one at row 2 gives 2 + 1 < 3, which is false, so "Descer" rests; the
    // one at row 0 has "Subir" resting.
    tlbtnDown->setEnabled(item && item->row() + 1 < pai->rowCount());
    const TRotaFile* r = RotaDoItem(item);
    // On a folder or machine the name and photo shown last stay in place.
    if (!r)
        return;
    StatusPaneNomeConfig->setText(ArquivoDoPonto(m_base, r->FileName));
    // This replaces m_foto, so a picture opened but not yet associated is dropped once a point
    // gets the focus.
    mostraFoto(CarregaFoto(CaminhoFotoPonto(m_base, r->FileName)));
}

// ---- Photos ---------------------------------------------------------------------------------------

void TfrmEditorRotas::mostraFoto(const QImage& foto)
{
    // The full-size picture is kept for ButtonAssociarRotaClick to save; the label only gets a
    // scaled copy.
    m_foto = foto;
    if (foto.isNull()) {
        ImageEditRota->clear();
        return;
    }
    // Limits the area to 160x120 at least and 640x480 at most. A label of 900x400 gives 640x400,
    // and a 4000x3000 photo then fits as 533x400 with its proportions kept.
    const QSize area = ImageEditRota->size().boundedTo(QSize(640, 480)).expandedTo(QSize(160, 120));
    ImageEditRota->setPixmap(QPixmap::fromImage(foto.scaled(area, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool TfrmEditorRotas::CarregaFotoPainel(const QString& arquivo)
{
    QImageReader leitor(arquivo);
    // Turns the picture as its stored orientation asks. It must be set before read(), and the
    // turned picture is also the one that gets associated later.
    leitor.setAutoTransform(true);
    const QImage foto = leitor.read();
    if (foto.isNull()) {
        My_Message(tr_("Arquivo Inválido") + QLatin1Char('\n') + QDir::toNativeSeparators(arquivo));
        return false;
    }
    mostraFoto(foto);
    return true;
}

void TfrmEditorRotas::BtnBuscaFotoClick()
{
    const QString arquivo = dialogoFoto ? dialogoFoto(m_base) : QString();
    if (!arquivo.isEmpty())
        CarregaFotoPainel(arquivo);
}

// Only local files count: none returns false without a message, and more than one is refused as a
// whole instead of taking the first.
bool TfrmEditorRotas::SoltaFoto(const QMimeData* dados)
{
    const QStringList arquivos = arquivosLocais(dados);
    if (arquivos.size() > 1) {
        My_Message(tr_("Só um Arquivo por vez"));
        return false;
    }
    return arquivos.size() == 1 && CarregaFotoPainel(arquivos.constFirst());
}

bool TfrmEditorRotas::ButtonAssociarRotaClick()
{
    const TRotaFile* r = RotaDoItem(Focado());
    if (!r || m_foto.isNull())
        return false;
    // The target path comes from the point's own configuration, so focoMudou finds the photo again
    // when the point gets the focus.
    const QString foto = CaminhoFotoPonto(m_base, r->FileName);
    if (foto.isEmpty()) {
        My_Message(tr_("O ponto está fora do Diretório Base"));
        return false;
    }
    if (QFileInfo::exists(foto) && messages().question(tr_("Arquivo existe. substituir?")) != Resposta::Sim)
        return false;
    QString erro;
    if (!Salva_JPG(foto, m_foto, &erro)) {
        My_Message(tr_("Erro ao salvar arquivo") + QLatin1Char('\n') + QDir::toNativeSeparators(foto) + QLatin1Char('\n') + erro);
        return false;
    }
    return true;
}

// Deletes the photo's file, while the point and its configuration stay. True also covers a point
// that has no photo file, as clearing the panel is then all there is to do.
bool TfrmEditorRotas::ButtonRemoveRotaClick()
{
    const TRotaFile* r = RotaDoItem(Focado());
    if (!r)
        return false;
    if (messages().question(tr_("Tem certeza que deseja excluir este arquivo?"), false, tr_("Informação")) == Resposta::Nao)
        return false;
    mostraFoto(QImage());
    const QString foto = CaminhoFotoPonto(m_base, r->FileName);
    if (foto.isEmpty() || !QFileInfo::exists(foto))
        return true;
    QFile f(foto);
    if (!f.remove()) {
        My_Message(tr_("Não foi possível excluir") + QLatin1Char('\n') + QDir::toNativeSeparators(foto) + QLatin1Char('\n') + f.errorString());
        return false;
    }
    return true;
}

// ---- Removing points --------------------------------------------------------------------------------

void TfrmEditorRotas::removeComPaisVazios(QStandardItem* item)
{
    // A machine or folder left without points goes with its last one.
    while (item) {
        // Read before removeRow, which deletes the item. A top-level item has no parent, so its
        // row is taken from the invisible root.
        QStandardItem* pai = item->parent();
        (pai ? pai : m_arvore->invisibleRootItem())->removeRow(item->row());
        // If folder A holds only machine M and M only point P, removing P empties M, removing M
        // empties A, and A goes last. The climb stops at the first parent that still has rows.
        item = pai && pai->rowCount() == 0 ? pai : nullptr;
    }
}

void TfrmEditorRotas::ExcluirConfigClick()
{
    if (messages().question(tr_("Tem certeza de que deseja excluir este arquivo de config?")) != Resposta::Sim)
        return;
    // The focus decides whether anything is removed, and the selection decides what.
    if (!EhPonto(Focado()))
        return;
    // Each removal shifts the rows after it, so plain indexes would soon point at other items;
    // persistent ones follow their item or become invalid.
    QList<QPersistentModelIndex> selecionados;
    for (const QModelIndex& i : TreeViewEditRota->selectionModel()->selectedRows())
        selecionados << QPersistentModelIndex(m_imagens->mapToSource(i));
    for (const QPersistentModelIndex& i : selecionados)
        if (i.isValid())
            removeComPaisVazios(m_arvore->itemFromIndex(i));
    focoMudou();
}

// The route's name is kept, so the next save proposes the same file; ButtonNovaRotaClick is the
// one that forgets it.
void TfrmEditorRotas::LimparClick()
{
    if (messages().question(tr_("Tem certeza de que deseja limpar o arquivo de rotas?")) != Resposta::Sim)
        return;
    limpaTudo();
}

// ---- Window ---------------------------------------------------------------------------------------

void TfrmEditorRotas::closeEvent(QCloseEvent* e)
{
    // Closing only hides the window: the route being edited stays, and a running search goes on,
    // since its timer is not stopped here.
    e->ignore();
    hide();
}

void TfrmEditorRotas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The host's base folder or hidden-folder setting may have changed while the window was
    // hidden, so both are read again at each showing.
    AtualizaBase();
}

void TfrmEditorRotas::Traduz() { retraduzJanela(this); }

} // namespace koru
