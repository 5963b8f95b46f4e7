#include "shell/ui/PainelDirBase.h"

#include "platform/PastaOculta.h"
#include "platform/Translate.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

namespace koru {

namespace {

QString limpo(const QString& p) { return QDir::cleanPath(QFileInfo(p).absoluteFilePath()); }

bool abaixoDe(const QString& pai, const QString& filho)
{
    return filho.startsWith(pai == QLatin1String("/") ? pai : pai + QLatin1Char('/'));
}

} // namespace

// Shows the base folder and its sub-folders only (and the folders above it, which stand above
// the tree's root); under "Esconder Sub-Pastas" the folders their parent's ".hidden" names stay
// out. A name typed in the tree goes to the folder jobs instead of the file system model.
class FiltroPastasOcultas : public QSortFilterProxyModel {
public:
    std::function<bool(const QString& pasta, const QString& nome)> renomeia;

    void define(const QString& base, bool esconde)
    {
        m_base = base;
        m_esconde = esconde;
        invalidateFilter();
    }
    void atualiza() { invalidateFilter(); }
    QString caminho(const QModelIndex& proxy) const
    {
        return static_cast<QFileSystemModel*>(sourceModel())->filePath(mapToSource(proxy));
    }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override
    {
        if (m_base.isEmpty())
            return false;
        auto* fs = static_cast<QFileSystemModel*>(sourceModel());
        const QString p = fs->filePath(fs->index(linha, 0, pai));
        if (p == m_base || abaixoDe(p, m_base))
            return true;
        if (!abaixoDe(m_base, p))
            return false;
        if (!m_esconde)
            return true;
        const QFileInfo fi(p);
        return !nomesOcultos(fi.absolutePath()).contains(fi.fileName());
    }
    // A folder whose sub-folders are all hidden shows no branch to open, once it has been read.
    bool hasChildren(const QModelIndex& pai) const override
    {
        if (!QSortFilterProxyModel::hasChildren(pai))
            return false;
        return !pai.isValid() || canFetchMore(pai) || rowCount(pai) > 0;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = QSortFilterProxyModel::flags(index);
        if (abaixoDe(m_base, caminho(index)))
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex& index, const QVariant& valor, int papel) override
    {
        if (papel != Qt::EditRole || !renomeia)
            return false;
        return renomeia(caminho(index), valor.toString());
    }

private:
    QString m_base;
    bool m_esconde = true;
};

PainelDirBase::PainelDirBase(TarefasPastas& tarefas, QWidget* parent) : QWidget(parent), m_tarefas(tarefas)
{
    setObjectName(QStringLiteral("PanelDirBaseDrop"));
    m_pastas = new QFileSystemModel(this);
    m_pastas->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_pastas->setReadOnly(true);
    m_filtro = new FiltroPastasOcultas;
    m_filtro->setParent(this);
    m_filtro->setSourceModel(m_pastas);
    m_filtro->setDynamicSortFilter(true);
    m_filtro->renomeia = [this](const QString&, const QString& nome) { return TreeDirDadosEdited(nome); };
    m_arquivos = new QFileSystemModel(this);
    m_arquivos->setFilter(QDir::Files);
    m_arquivos->setNameFilters({QStringLiteral("*.CFG9")});
    m_arquivos->setNameFilterDisables(false);
    m_arquivos->setReadOnly(true);

    auto* layout = new QVBoxLayout(this);
    auto* divisor = new QSplitter(Qt::Vertical, this);
    TreeDirDados = new QTreeView(divisor);
    TreeDirDados->setModel(m_filtro);
    TreeDirDados->setHeaderHidden(true);
    for (int c = 1; c < m_filtro->columnCount(); ++c)
        TreeDirDados->hideColumn(c);
    TreeDirDados->setEditTriggers(QAbstractItemView::EditKeyPressed);
    TreeDirDados->setContextMenuPolicy(Qt::CustomContextMenu);
    ShellListConfigMain = new QListView(divisor);
    ShellListConfigMain->setModel(m_arquivos);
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
    MenuExportaInspec = PopupMenuArquivos->addAction(QString());
    MenuExportaInspec->setEnabled(false);  // the routes' inspection export binds it

    connect(TreeDirDados, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuArquivos->popup(TreeDirDados->viewport()->mapToGlobal(p)); });
    connect(TreeDirDados->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { TreeDirDadosChange(); });
    connect(ShellListConfigMain->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { atualizaArquivo(); });
    connect(ShellListConfigMain, &QListView::doubleClicked, this, [this] {
        if (!arquivoSelecionado().isEmpty())
            emit abreConfig(arquivoSelecionado());
    });
    connect(BtnAbreConfig, &QPushButton::clicked, this, [this] {
        if (!arquivoSelecionado().isEmpty())
            emit abreConfig(arquivoSelecionado());
    });
    connect(MenuNovaPastaArquivos, &QAction::triggered, this, [this] { MenuNovaPastaArquivosClick(); });
    connect(MenuApagarPasta, &QAction::triggered, this, [this] { MenuApagarPastaClick(); });
    connect(MenuAtualizarArquivos, &QAction::triggered, this, [this] { MenuAtualizarArquivosClick(); });
    connect(MenuRenomearArquivos, &QAction::triggered, this, [this] { MenuRenomearArquivosClick(); });
    connect(MenuCopiaPasta, &QAction::triggered, this, [this] { MenuCopiaPastaClick(); });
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

void PainelDirBase::setDiretorioBase(const QString& base)
{
    m_base = base.trimmed().isEmpty() || !QFileInfo(base).isDir() ? QString() : limpo(base);
    m_filtro->define(m_base, m_tarefas.escondePastas());
    if (m_base.isEmpty()) {
        TreeDirDados->setRootIndex(QModelIndex());
        habilitaMenus();
        return;
    }
    const QString acima = QFileInfo(m_base).absolutePath();
    m_pastas->setRootPath(acima);
    TreeDirDados->setRootIndex(m_filtro->mapFromSource(m_pastas->index(acima)));
    selecionaPasta(m_base);
    TreeDirDados->expand(m_filtro->mapFromSource(m_pastas->index(m_base)));
}

void PainelDirBase::setEscondePastas(bool esconde)
{
    m_tarefas.setEscondePastas(esconde);
    m_filtro->define(m_base, esconde);
}

QString PainelDirBase::pastaSelecionada() const
{
    const QString p = m_filtro->caminho(TreeDirDados->currentIndex());
    const QString pasta = p.isEmpty() || !(p == m_base || abaixoDe(m_base, p)) ? m_base : p;
    return pasta.isEmpty() ? QString() : pasta + QLatin1Char('/');
}

void PainelDirBase::selecionaPasta(const QString& pasta)
{
    const QModelIndex i = m_filtro->mapFromSource(m_pastas->index(limpo(pasta)));
    if (!i.isValid())
        return;
    TreeDirDados->setCurrentIndex(i);
    TreeDirDados->scrollTo(i);
    TreeDirDadosChange();
}

QString PainelDirBase::arquivoSelecionado() const
{
    const QModelIndex i = ShellListConfigMain->currentIndex();
    if (!i.isValid())
        return QString();
    const QString arquivo = m_arquivos->filePath(i);
    return QFileInfo(arquivo).isFile() ? arquivo : QString();
}

void PainelDirBase::atualizaArquivo() { BtnAbreConfig->setEnabled(!arquivoSelecionado().isEmpty()); }

void PainelDirBase::habilitaMenus()
{
    const QString f = pastaSelecionada();
    const bool dentro = !f.isEmpty() && !m_base.isEmpty() && limpo(f) != m_base;
    MenuApagarPasta->setEnabled(dentro);
    MenuRenomearArquivos->setEnabled(dentro);
    MenuCopiaPasta->setEnabled(dentro && !m_tarefas.copiando());
    MenuNovaPastaArquivos->setEnabled(!f.isEmpty());
}

void PainelDirBase::TreeDirDadosChange()
{
    habilitaMenus();
    const QString f = pastaSelecionada();
    if (f.isEmpty())
        return;
    m_arquivos->setRootPath(f);
    ShellListConfigMain->setRootIndex(m_arquivos->index(f));
    ShellListConfigMain->setCurrentIndex(QModelIndex());
    atualizaArquivo();
    emit pastaEscolhida(SelecionaPasta(m_base, f));
}

void PainelDirBase::MenuNovaPastaArquivosClick()
{
    const QString nova = m_tarefas.NovaPasta(pastaSelecionada());
    if (nova.isEmpty()) {
        setDiretorioBase(QString());  // the tree's root is cleared
        return;
    }
    const QModelIndex i = m_filtro->mapFromSource(m_pastas->index(nova));
    if (!i.isValid())
        return;
    TreeDirDados->setCurrentIndex(i);
    TreeDirDados->edit(i);
}

void PainelDirBase::MenuApagarPastaClick()
{
    const QString f = pastaSelecionada();
    if (m_tarefas.ApagaPasta(f) != TarefasPastas::Apagado::Nao)
        selecionaPasta(QFileInfo(limpo(f)).absolutePath());
}

void PainelDirBase::MenuAtualizarArquivosClick()
{
    m_filtro->atualiza();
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
    habilitaMenus();
}

bool PainelDirBase::TreeDirDadosEdited(const QString& novoNome)
{
    const QString atual = pastaSelecionada();
    const QString novo = m_tarefas.RenomeiaPasta(atual, novoNome);
    if (novo.isEmpty() || limpo(novo) == limpo(atual))
        return false;
    // Selected once the tree's editor has closed.
    QMetaObject::invokeMethod(this, [this, novo] { selecionaPasta(novo); }, Qt::QueuedConnection);
    return true;
}

} // namespace koru
