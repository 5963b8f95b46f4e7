/*
 * Shows the base folder as a tree read on demand, above a list of the ".CFG9" files of the
 * selected folder, with a popup menu for folder work. A change of the tree's current node leads to
 * one directory read that refreshes both the node's children and the list, and then to the
 * pastaEscolhida signal. A watcher on the listed folder leads to the same read through a short
 * timer. Changes on disk are asked of TarefasPastas, after which the tree is read again instead of
 * being edited in place. Nodes hold clean paths without a final slash while pastaSelecionada()
 * returns one with it, so paths go through limpo() before they are compared.
 */
#include "shell/ui/PainelDirBase.h"

#include "platform/PastaOculta.h"
#include "platform/Translate.h"

#include "platform/ConteudoPasta.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStringListModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <vector>

namespace koru {

namespace {

// Gives the absolute form without "." or ".." parts or a final slash, so "/dados/rota/" becomes
// "/dados/rota" and can be compared as text with a node's path.
QString limpo(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }

// Strictly below: a folder does not count as below itself.
bool abaixoDe(const QString& pai, const QString& filho)
{
    // The separator keeps "/dados2" from passing as a sub-folder of "/dados". The root "/" already
    // ends with it and gets no second one.
    return filho.startsWith(pai == QLatin1String("/") ? pai : pai + QLatin1Char('/'));
}

} // namespace

// The base folder as the single top node and its sub-folders below it, each folder read once
// when it is first opened (one pass over its directory) and again when it is opened, selected or
// refreshed; under "Esconder Sub-Pastas" the folders their parent's ".hidden" names stay out. A
// name typed in the tree goes to the folder jobs.
class ArvorePastas : public QAbstractItemModel {
public:
    // Called by setData() with the folder's path and the typed name; true when the rename was
    // accepted. While it is not set, edits are refused.
    std::function<bool(const QString& pasta, const QString& nome)> renomeia;

    explicit ArvorePastas(QObject* pai) : QAbstractItemModel(pai) {}

    // Starts a new tree under a model reset, so all earlier indexes and nodes are gone afterwards.
    // An empty base leaves a tree without rows.
    void define(const QString& base, bool esconde)
    {
        beginResetModel();
        m_esconde = esconde;
        m_raiz.filhos.clear();
        // The invisible root has no folder to read; marking it as read lets hasChildren() answer
        // from its children alone.
        m_raiz.lido = true;
        if (!base.isEmpty()) {
            auto no = std::make_unique<No>();
            no->caminho = base;
            no->nome = QFileInfo(base).fileName();
            no->pai = &m_raiz;
            m_raiz.filhos.push_back(std::move(no));
        }
        endResetModel();
    }
    // The names filtered out are not kept anywhere, so a change of the setting has to read the
    // folders from disk again.
    void setEsconde(bool esconde)
    {
        if (esconde == m_esconde)
            return;
        m_esconde = esconde;
        releTudo();
    }
    // Every folder that has been read, read again.
    void releTudo()
    {
        std::function<void(No*)> rele = [&](No* no) {
            if (!no->lido)
                return;
            // Read before going down, so that folders gone from disk are dropped first. Children
            // just inserted are still unread and return at once, which limits the work to the
            // parts already opened.
            le(no);
            for (size_t i = 0; i < no->filhos.size(); ++i)
                rele(no->filhos[i].get());
        };
        for (size_t i = 0; i < m_raiz.filhos.size(); ++i)
            rele(m_raiz.filhos[i].get());
    }

    QString caminho(const QModelIndex& i) const { return i.isValid() ? no(i)->caminho : QString(); }

    // The node of a folder at or below the base, reading the folders on its way (again where a
    // name is missing: it may have just been made). Invalid when there is none.
    QModelIndex indice(const QString& pasta)
    {
        // Expects a path as limpo() gives it, since it is compared as text with the base's path.
        if (m_raiz.filhos.empty())
            return {};
        No* atual = m_raiz.filhos.front().get();
        if (pasta == atual->caminho)
            return indiceDe(atual);
        if (!abaixoDe(atual->caminho, pasta))
            return {};
        // With the base "/dados", the folder "/dados/a/b" leaves "/a/b", which gives the steps "a"
        // and "b".
        const QStringList partes = pasta.mid(atual->caminho.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        for (const QString& nome : partes) {
            No* filho = nullptr;
            // The first try uses the children already known, reading them only if the node is
            // unread; the second reads the folder again. A name still missing then, or one hidden
            // by the setting, ends the search.
            for (int tentativa = 0; tentativa < 2 && !filho; ++tentativa) {
                if (!atual->lido || tentativa == 1)
                    le(atual);
                for (const auto& f : atual->filhos)
                    if (f->nome == nome)
                        filho = f.get();
            }
            if (!filho)
                return {};
            atual = filho;
        }
        return indiceDe(atual);
    }

    // The sub-folders of a node as one read of its folder gave them.
    void aplica(const QModelIndex& i, QStringList nomes)
    {
        if (i.isValid())
            aplica(no(i), std::move(nomes));
    }
    void le(const QModelIndex& i)
    {
        if (i.isValid())
            le(no(i));
    }
    bool esconde() const { return m_esconde; }

    QModelIndex index(int linha, int coluna, const QModelIndex& pai) const override
    {
        const No* p = pai.isValid() ? no(pai) : &m_raiz;
        if (coluna != 0 || linha < 0 || size_t(linha) >= p->filhos.size())
            return {};
        // The index carries the node's address. Each node is held by its own unique_ptr, so the
        // address stays the same when rows are inserted or removed around it.
        return createIndex(linha, 0, p->filhos[size_t(linha)].get());
    }
    QModelIndex parent(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return {};
        const No* p = no(i)->pai;
        // The invisible root is never given out as an index; the base folder's parent is the
        // invalid index.
        return p == &m_raiz ? QModelIndex() : indiceDe(p);
    }
    // Counts the children known so far and reads nothing; the reading is left to fetchMore().
    int rowCount(const QModelIndex& pai) const override
    {
        if (pai.column() > 0)
            return 0;
        return int((pai.isValid() ? no(pai) : &m_raiz)->filhos.size());
    }
    int columnCount(const QModelIndex&) const override { return 1; }
    // A folder not read yet may have sub-folders; once read, it shows a branch only with them.
    bool hasChildren(const QModelIndex& pai) const override
    {
        const No* p = pai.isValid() ? no(pai) : &m_raiz;
        return !p->lido || !p->filhos.empty();
    }
    // Turns false after the first read, because aplica() marks the node as read even when it found
    // no sub-folder.
    bool canFetchMore(const QModelIndex& pai) const override { return pai.isValid() && !no(pai)->lido; }
    void fetchMore(const QModelIndex& pai) override
    {
        if (pai.isValid())
            le(no(pai));
    }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (!i.isValid())
            return {};
        if (papel == Qt::DisplayRole || papel == Qt::EditRole)
            return no(i)->nome;
        if (papel == Qt::DecorationRole) {
            // Asked of the system once and shared by all rows.
            static const QIcon pasta = QFileIconProvider().icon(QFileIconProvider::Folder);
            return pasta;
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        if (!i.isValid())
            return Qt::NoItemFlags;
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        // The base folder hangs directly on the invisible root and cannot be renamed in the tree.
        if (no(i)->pai != &m_raiz)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& i, const QVariant& valor, int papel) override
    {
        if (!i.isValid() || papel != Qt::EditRole || !renomeia)
            return false;
        // The node keeps its old name here, and no dataChanged is sent; the new name comes in with
        // the later read of the parent folder.
        return renomeia(caminho(i), valor.toString());
    }

private:
    // A folder of the tree. It owns its children, while pai is a plain pointer back to the owner
    // and is null in the invisible root.
    struct No {
        QString caminho, nome;
        No* pai = nullptr;
        std::vector<std::unique_ptr<No>> filhos;
        bool lido = false;
    };
    static No* no(const QModelIndex& i) { return static_cast<No*>(i.internalPointer()); }
    // Finds the row by searching the siblings, so it must not be called with the invisible root,
    // which has no parent.
    QModelIndex indiceDe(const No* n) const
    {
        const auto& irmaos = n->pai->filhos;
        for (size_t r = 0; r < irmaos.size(); ++r)
            if (irmaos[r].get() == n)
                return createIndex(int(r), 0, const_cast<No*>(n));
        return {};
    }
    void le(No* n) { aplica(n, LeConteudoPasta(n->caminho, QString()).pastas); }
    // Brings the children to the sorted names: the ones gone are removed, the new ones inserted
    // in their place, the others (and the indexes on them) stay.
    void aplica(No* n, QStringList nomes)
    {
        // The filter runs before the comparison below, so a folder that has just become hidden is
        // removed like one deleted from disk.
        if (m_esconde && !nomes.isEmpty()) {
            const QStringList ocultos = nomesOcultos(n->caminho);
            nomes.removeIf([&ocultos](const QString& nome) { return ocultos.contains(nome); });
        }
        const QModelIndex pai = indiceDe(n);
        const bool primeira = !n->lido;
        // Set before the row signals, so that a view asking during them does not start another
        // read of the same folder.
        n->lido = true;
        // From the last row to the first, so that a removal does not shift the rows still to be
        // checked.
        for (int r = int(n->filhos.size()) - 1; r >= 0; --r) {
            if (nomes.contains(n->filhos[size_t(r)]->nome))
                continue;
            beginRemoveRows(pai, r, r);
            n->filhos.erase(n->filhos.begin() + r);
            endRemoveRows();
        }
        // Works because the children left stand in the same order as the names. With children a,
        // c, d and names a, b, c, the loop above removes d; here a matches, b is inserted at row 1
        // and c then matches at row 2.
        for (int r = 0; r < nomes.size(); ++r) {
            if (size_t(r) < n->filhos.size() && n->filhos[size_t(r)]->nome == nomes[r])
                continue;
            beginInsertRows(pai, r, r);
            auto filho = std::make_unique<No>();
            filho->nome = nomes[r];
            filho->caminho = n->caminho + QLatin1Char('/') + nomes[r];
            filho->pai = n;
            n->filhos.insert(n->filhos.begin() + r, std::move(filho));
            endInsertRows();
        }
        if (primeira && nomes.isEmpty())
            emit dataChanged(pai, pai);  // no branch to open any more
    }

    No m_raiz;
    bool m_esconde = true;
};

PainelDirBase::PainelDirBase(TarefasPastas& tarefas, QWidget* parent) : QWidget(parent), m_tarefas(tarefas)
{
    setObjectName(QStringLiteral("PanelDirBaseDrop"));
    m_pastas = new ArvorePastas(this);
    // The path is not used: the rename works on the selected folder, which is the one being
    // edited.
    m_pastas->renomeia = [this](const QString&, const QString& nome) { return TreeDirDadosEdited(nome); };
    m_arquivos = new QStringListModel(this);
    // The selected folder is read again when its entries change (a configuration saved into it,
    // a folder made), once the changes have settled.
    m_vigia = new QFileSystemWatcher(this);
    m_releitura = new QTimer(this);
    m_releitura->setSingleShot(true);
    // Each further change starts the wait again: changes at 0, 100 and 150 ms lead to one read at
    // 350 ms.
    m_releitura->setInterval(200);
    connect(m_vigia, &QFileSystemWatcher::directoryChanged, m_releitura, qOverload<>(&QTimer::start));
    connect(m_releitura, &QTimer::timeout, this, [this] { ReleiaPasta(); });

    auto* layout = new QVBoxLayout(this);
    auto* divisor = new QSplitter(Qt::Vertical, this);
    TreeDirDados = new QTreeView(divisor);
    TreeDirDados->setModel(m_pastas);
    TreeDirDados->setHeaderHidden(true);
    TreeDirDados->setUniformRowHeights(true);
    // A mouse click does not open the name editor; the platform's edit key and the calls of edit()
    // do.
    TreeDirDados->setEditTriggers(QAbstractItemView::EditKeyPressed);
    TreeDirDados->setContextMenuPolicy(Qt::CustomContextMenu);
    ShellListConfigMain = new QListView(divisor);
    ShellListConfigMain->setModel(m_arquivos);
    ShellListConfigMain->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ShellListConfigMain->setUniformItemSizes(true);
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    layout->addWidget(divisor, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    BtnAbreConfig = new QPushButton(this);
    BtnAbreConfig->setEnabled(false);
    rodape->addWidget(BtnAbreConfig);
    layout->addLayout(rodape);

    PopupMenuArquivos = new QMenu(this);
    MenuNovaPastaArquivos = PopupMenuArquivos->addAction(QString());
    MenuApagarPasta = PopupMenuArquivos->addAction(QString());
    MenuAtualizarArquivos = PopupMenuArquivos->addAction(QString());
    MenuRenomearArquivos = PopupMenuArquivos->addAction(QString());
    MenuCopiaPasta = PopupMenuArquivos->addAction(QString());
    MenuExportaInspec = PopupMenuArquivos->addAction(QString());  // the main window binds it

    connect(TreeDirDados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuArquivos->popup(TreeDirDados->viewport()->mapToGlobal(p)); });
    // Must come after setModel(), which gives the view a new selection model.
    connect(TreeDirDados->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TreeDirDadosChange(); });
    // A folder opened again shows what it holds now.
    connect(TreeDirDados, &QTreeView::expanded, this, [this](const QModelIndex& i) {
        // A folder not read yet is left to fetchMore(), which the view calls itself, so that it is
        // not read twice.
        if (!m_pastas->canFetchMore(i))
            m_pastas->le(i);
    });
    connect(ShellListConfigMain->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { atualizaArquivo(); });
    connect(ShellListConfigMain, &QListView::doubleClicked, this, [this] {
        if (m_abreConfig && !arquivoSelecionado().isEmpty())
            emit abreConfig(arquivoSelecionado());
    });
    connect(BtnAbreConfig, &QPushButton::clicked, this, [this] {
        if (m_abreConfig && !arquivoSelecionado().isEmpty())
            emit abreConfig(arquivoSelecionado());
    });
    connect(MenuNovaPastaArquivos, &QAction::triggered, this, [this] { MenuNovaPastaArquivosClick(); });
    connect(MenuApagarPasta, &QAction::triggered, this, [this] { MenuApagarPastaClick(); });
    connect(MenuAtualizarArquivos, &QAction::triggered, this, [this] { MenuAtualizarArquivosClick(); });
    connect(MenuRenomearArquivos, &QAction::triggered, this, [this] { MenuRenomearArquivosClick(); });
    connect(MenuCopiaPasta, &QAction::triggered, this, [this] { MenuCopiaPastaClick(); });
    // Refreshes the copy entry, which is disabled while a copy runs.
    connect(&m_tarefas, &TarefasPastas::copiaMudou, this, [this] { habilitaMenus(); });

    traduz();
    habilitaMenus();
    resize(360, 480);
}

void PainelDirBase::traduz()
{
    TreeDirDados->setToolTip(tr_("Diretório de Dados"));
    ShellListConfigMain->setToolTip(tr_("Lista de Configurações"));
    BtnAbreConfig->setText(tr_("Abre Config."));
    MenuNovaPastaArquivos->setText(tr_("Nova Pasta"));
    MenuApagarPasta->setText(tr_("Apagar Pasta"));
    MenuAtualizarArquivos->setText(tr_("Atualizar"));
    MenuRenomearArquivos->setText(tr_("Renomear"));
    MenuCopiaPasta->setText(tr_("Copia Pasta e Config."));
    MenuExportaInspec->setText(tr_("Exporta Inspeção"));
}

// A blank path or one that is not a folder empties the tree and the list and ends the watch,
// without a pastaEscolhida signal. Otherwise the base is selected, which reads it and sends the
// signal.
void PainelDirBase::setDiretorioBase(const QString& base)
{
    m_base = base.trimmed().isEmpty() || !QFileInfo(base).isDir() ? QString() : limpo(base);
    m_pastas->define(m_base, m_tarefas.escondePastas());
    if (m_base.isEmpty()) {
        mostraArquivos(QString(), {});
        habilitaMenus();
        return;
    }
    selecionaPasta(m_base);
    TreeDirDados->expand(m_pastas->indice(m_base));
}

void PainelDirBase::setEscondePastas(bool esconde)
{
    // Both must be told: the model filters with its own flag, and the next setDiretorioBase()
    // takes the setting from m_tarefas.
    m_tarefas.setEscondePastas(esconde);
    m_pastas->setEsconde(esconde);
}

// The current folder with a final slash, such as "/dados/rota/". Without a current node, or with
// one outside the base, it is the base itself; without a base it is empty.
QString PainelDirBase::pastaSelecionada() const
{
    const QString p = m_pastas->caminho(TreeDirDados->currentIndex());
    const QString pasta = p.isEmpty() || !(p == m_base || abaixoDe(m_base, p)) ? m_base : p;
    return pasta.isEmpty() ? QString() : pasta + QLatin1Char('/');
}

void PainelDirBase::selecionaPasta(const QString& pasta)
{
    // A folder that is gone, hidden or outside the base leaves the selection as it was.
    const QModelIndex i = m_pastas->indice(limpo(pasta));
    if (!i.isValid())
        return;
    // A new current folder is read by the selection's own signal; the same one again here.
    if (TreeDirDados->currentIndex() != i)
        TreeDirDados->setCurrentIndex(i);
    else
        TreeDirDadosChange();
    TreeDirDados->scrollTo(i);
}

QString PainelDirBase::arquivoSelecionado() const
{
    const QModelIndex i = ShellListConfigMain->currentIndex();
    if (!i.isValid())
        return QString();
    const QString arquivo = m_pastaLista + i.data().toString();
    // Looked up on disk at each call, so a configuration deleted since the list was read counts as
    // none selected.
    return QFileInfo(arquivo).isFile() ? arquivo : QString();
}

void PainelDirBase::atualizaArquivo() { BtnAbreConfig->setEnabled(m_abreConfig && !arquivoSelecionado().isEmpty()); }

void PainelDirBase::HabilitaAbreConfig(bool h)
{
    m_abreConfig = h;
    atualizaArquivo();
}

void PainelDirBase::habilitaMenus()
{
    const QString f = pastaSelecionada();
    // True strictly below the base, which keeps the base folder itself from being deleted, renamed
    // or copied from the menu.
    const bool dentro = !f.isEmpty() && !m_base.isEmpty() && limpo(f) != m_base;
    MenuApagarPasta->setEnabled(dentro);
    MenuRenomearArquivos->setEnabled(dentro);
    MenuCopiaPasta->setEnabled(dentro && !m_tarefas.copiando());
    MenuNovaPastaArquivos->setEnabled(!f.isEmpty());
    MenuExportaInspec->setEnabled(!f.isEmpty());
}

void PainelDirBase::TreeDirDadosChange()
{
    habilitaMenus();
    const QString f = pastaSelecionada();
    if (f.isEmpty())
        return;
    lePastaSelecionada();
    // mostraArquivos() keeps a selected name that also exists in the new list; a folder choice
    // starts with no configuration selected.
    ShellListConfigMain->setCurrentIndex(QModelIndex());
    atualizaArquivo();
    // Comes last because the signal uses the number of rows the read has just put in the list.
    escolhe(f);
}

void PainelDirBase::escolhe(const QString& pasta)
{
    // Remembered for ReleiaPasta(), which compares it with the list after a later read.
    m_comConfig = m_arquivos->rowCount() > 0;
    emit pastaEscolhida(SelecionaPasta(m_base, pasta, m_arquivos->rowCount()));
}

// Unlike a choice in the tree, this keeps the selected configuration and sends the signal only
// when the list turns from empty to filled or back: from 0 to 1 file it is sent, from 1 to 2 it is
// not.
void PainelDirBase::ReleiaPasta()
{
    lePastaSelecionada();
    const QString f = pastaSelecionada();
    if (!f.isEmpty() && (m_arquivos->rowCount() > 0) != m_comConfig)
        escolhe(f);
}

void PainelDirBase::lePastaSelecionada()
{
    const QString f = pastaSelecionada();
    if (f.isEmpty())
        return;
    // One read of the folder gives both its configurations and its sub-folders.
    const TConteudoPasta c = LeConteudoPasta(f, QStringLiteral(".CFG9"));
    const QModelIndex i = m_pastas->indice(limpo(f));
    // When the folder could not be read, the tree keeps the children it had.
    if (c.lida && i.isValid())
        m_pastas->aplica(i, c.pastas);
    mostraArquivos(f, c.arquivos);
}

void PainelDirBase::mostraArquivos(const QString& pasta, const QStringList& nomes)
{
    // Just the listed folder is watched, so the old watch is dropped before the new one is set.
    // The paths are tested because an empty one stands for no folder.
    if (pasta != m_pastaLista) {
        if (!m_pastaLista.isEmpty())
            m_vigia->removePath(m_pastaLista);
        m_pastaLista = pasta;
        if (!pasta.isEmpty())
            m_vigia->addPath(pasta);
    }
    // Setting the same names again would reset the list and lose its current row for nothing.
    if (m_arquivos->stringList() == nomes)
        return;
    // The configuration selected stays selected while it is still there.
    const QString escolhido = ShellListConfigMain->currentIndex().data().toString();
    m_arquivos->setStringList(nomes);
    const int linha = escolhido.isEmpty() ? -1 : int(nomes.indexOf(escolhido));
    if (linha >= 0)
        ShellListConfigMain->setCurrentIndex(m_arquivos->index(linha));
    atualizaArquivo();
}

void PainelDirBase::MenuNovaPastaArquivosClick()
{
    const QString nova = m_tarefas.NovaPasta(pastaSelecionada());
    if (nova.isEmpty()) {
        setDiretorioBase(QString());  // the tree's root is cleared
        return;
    }
    // The search reads the parent folder again when the new name is not among its known children,
    // so no separate refresh is needed.
    const QModelIndex i = m_pastas->indice(limpo(nova));
    if (!i.isValid())
        return;
    // Made current before its editor opens, since the rename that follows acts on the selected
    // folder.
    TreeDirDados->setCurrentIndex(i);
    TreeDirDados->edit(i);
}

void PainelDirBase::MenuApagarPastaClick()
{
    const QString f = pastaSelecionada();
    if (m_tarefas.ApagaPasta(f) == TarefasPastas::Apagado::Nao)
        return;
    // The final slash has to go first: absolutePath() of "/dados/rota/" is "/dados/rota", while
    // without the slash it is the parent "/dados".
    const QString pai = QFileInfo(limpo(f)).absolutePath();
    m_pastas->le(m_pastas->indice(pai));
    selecionaPasta(pai);
}

void PainelDirBase::MenuAtualizarArquivosClick()
{
    m_pastas->releTudo();
    // The pass over the tree does not touch the list; this reads the selected folder's
    // configurations and sends pastaEscolhida again.
    TreeDirDadosChange();
}

void PainelDirBase::MenuRenomearArquivosClick()
{
    if (MenuRenomearArquivos->isEnabled())
        TreeDirDados->edit(TreeDirDados->currentIndex());
}

void PainelDirBase::MenuCopiaPastaClick()
{
    if (MenuCopiaPasta->isEnabled())
        m_tarefas.CopiaPasta(pastaSelecionada());
    // Brings the copy entry in line with copiando() right after the request.
    habilitaMenus();
}

// Runs inside the tree's setData(). False means nothing was renamed, either because the job gave
// no path or because the name is the same.
bool PainelDirBase::TreeDirDadosEdited(const QString& novoNome)
{
    const QString atual = pastaSelecionada();
    const QString novo = m_tarefas.RenomeiaPasta(atual, novoNome);
    if (novo.isEmpty() || limpo(novo) == limpo(atual))
        return false;
    // The tree follows once its editor has closed.
    const QString pai = QFileInfo(limpo(atual)).absolutePath();
    // Queued because reading the parent now would remove the row whose editor is still open. The
    // paths are captured by value, as this method has returned by then. The renamed folder comes
    // back as a new, unread node and is selected again.
    QMetaObject::invokeMethod(this, [this, pai, novo] {
        m_pastas->le(m_pastas->indice(pai));
        selecionaPasta(novo);
    }, Qt::QueuedConnection);
    return true;
}

} // namespace koru
