/*
 * Shows a route log as a two-level tree and links its rows to the route and machine folders they
 * came from. A log arrives from the open route, through an observer callback, or from a file read
 * by `AbreLog`; both ways end in `mostra`, which refills the model and puts back the groups the
 * user had collapsed. Tree positions and log row numbers are converted into each other by the
 * model, and the double click works on log row numbers. Closing a route, opening one and showing a
 * folder are left to the host.
 */
#include "routes/ui/FrmLogRota.h"

#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/PainelStatus.h"
#include "platform/ui/Traducao.h"
#include "routes/RotaAberta.h"
#include "routes/ui/DialogoArquivoRota.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTreeView>
#include <QVBoxLayout>

namespace koru {

// The log's rows as a tree: each group (a point row and the rows below it) a top item with its
// rows as children; the header row and rows outside any group stand alone at the top.
class ModeloLogRota : public QAbstractItemModel {
public:
    using QAbstractItemModel::QAbstractItemModel;

    // Walks the log once, matching rows against the groups, whose pairs are first and last row,
    // both included. The groups must come in ascending order without overlapping, since only the
    // next one is compared. Six rows with groups {1,3} and {4,5} give the top items {0,0}, {1,3}
    // and {4,5}. The reset makes the view forget which items were expanded, which is why `mostra`
    // saves that beforehand.
    void define(const TLogRota& log)
    {
        beginResetModel();
        m_log = log;
        m_topo.clear();
        const auto grupos = log.Grupos();
        size_t g = 0;
        for (int i = 0; i < log.RowCount(); ++i) {
            if (g < grupos.size() && grupos[g].first == i) {
                m_topo.push_back({i, grupos[g].second});
                // Jumps to the group's last row; the loop's own increment then moves past it.
                i = grupos[g].second;
                ++g;
            } else {
                m_topo.push_back({i, i});
            }
        }
        endResetModel();
    }
    // The log row of an index; -1 for none.
    int linha(const QModelIndex& i) const
    {
        if (!i.isValid())
            return -1;
        // The internal id tells the levels apart: 0 for a top item, and for a child its parent's
        // position plus 1. With top items {0,0} and {1,3}, the second child of the group has id 2
        // and row 1, so its log row is 1 + 1 + 1 = 3.
        const quintptr pai = i.internalId();
        return pai == 0 ? m_topo[size_t(i.row())].primeira : m_topo[size_t(pai - 1)].primeira + 1 + i.row();
    }
    // The reverse of `linha`, for column 0: with the group {1,3} at position 1, log row 3 becomes
    // child row 3 - 1 - 1 = 1 with id 2. A row outside the log gives an invalid index.
    QModelIndex indiceDaLinha(int linha) const
    {
        for (size_t t = 0; t < m_topo.size(); ++t) {
            const Topo& g = m_topo[t];
            if (linha == g.primeira)
                return createIndex(int(t), 0, quintptr(0));
            if (linha > g.primeira && linha <= g.ultima)
                return createIndex(linha - g.primeira - 1, 0, quintptr(t + 1));
        }
        return {};
    }
    // A group's key (its point row's texts), to keep it collapsed across updates.
    QString chave(const QModelIndex& i) const { return m_log.TextosLinha(linha(i)).join(QLatin1Char('\\')); }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override
    {
        if (row < 0 || column < 0 || column >= columnCount(parent))
            return {};
        if (!parent.isValid())
            return row < int(m_topo.size()) ? createIndex(row, column, quintptr(0)) : QModelIndex();
        // Only top items have children, so the tree never goes below two levels.
        if (parent.internalId() != 0 || row >= rowCount(parent))
            return {};
        return createIndex(row, column, quintptr(parent.row() + 1));
    }
    QModelIndex parent(const QModelIndex& child) const override
    {
        if (!child.isValid() || child.internalId() == 0)
            return {};
        // A parent index is given in column 0, the only column for which `rowCount` reports
        // children.
        return createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (!parent.isValid())
            return int(m_topo.size());
        if (parent.internalId() != 0 || parent.column() != 0)
            return 0;
        const Topo& g = m_topo[size_t(parent.row())];
        // The group's own row is the parent, not a child: {1,3} has two children, and a row
        // standing alone has none.
        return g.ultima - g.primeira;
    }
    // At least two columns, so that the margin column has a text column beside it even for a log
    // with fewer.
    int columnCount(const QModelIndex& = {}) const override { return std::max(m_log.ColCount(), 2); }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        const TCelulaLog c = m_log.Celula(linha(i), i.column());
        if (papel == Qt::DisplayRole)
            return c.Texto;
        // A negative image number means the cell has no picture.
        if (papel == Qt::DecorationRole && c.Imagem >= 0)
            return ImagemPequena(c.Imagem);
        return {};
    }

private:
    // A range of log rows, both ends included; the two are equal for a row that stands alone.
    struct Topo {
        int primeira;
        int ultima;
    };
    // A copy, so the model does not depend on the caller's log staying unchanged between resets.
    TLogRota m_log;
    std::vector<Topo> m_topo;
};

TFrmLogRota::TFrmLogRota(QWidget* parent) : QWidget(parent, Qt::Window)
{
    defineTexto(this, "Relatório de Rota");
    m_modelo = new ModeloLogRota(this);

    auto* barra = new QWidget(this);
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(0, 0, 0, 0);
    auto botao = [&](const char* texto, auto&& acao) {
        auto* b = new QPushButton(barra);
        defineTexto(b, texto);
        connect(b, &QPushButton::clicked, this, acao);
        lb->addWidget(b);
        return b;
    };
    // These actions use widgets created further down, which is fine because they run only on a
    // click, after the constructor has finished.
    BtnAbreRelatorio = botao("Abre Relatório de Rota", [this] { BtnAbreRelatorioClick(); });
    BtnAbreRota = botao("Abre essa Rota", [this] { BtnAbreRotaClick(); });
    BtnExpandir = botao("Expandir tudo", [this] { StringGridLogRota->expandAll(); });
    BtnContrair = botao("Contrair tudo", [this] { StringGridLogRota->collapseAll(); });
    lb->addStretch(1);

    StringGridLogRota = new QTreeView(this);
    StringGridLogRota->setObjectName(QStringLiteral("StringGridLogRota"));
    // The log's cells are the route's names and the texts written with each reading.
    StringGridLogRota->setProperty("koruConteudo", true);
    StringGridLogRota->setModel(m_modelo);
    // The log's own row 0 holds the column titles and is shown as an ordinary item.
    StringGridLogRota->setHeaderHidden(true);
    // Lets the view take one row's height for all instead of measuring each row.
    StringGridLogRota->setUniformRowHeights(true);
    StringGridLogRota->setAlternatingRowColors(true);
    StringGridLogRota->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGridLogRota->setIndentation(12);
    StringGridLogRota->header()->setStretchLastSection(true);
    connect(StringGridLogRota, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& i) { DuploClique(m_modelo->linha(i)); });

    StatusPaneArquivo = PainelStatus(this);
    StatusPaneArquivo->setProperty("koruConteudo", true);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(barra);
    l->addWidget(StringGridLogRota, 1);
    l->addWidget(StatusPaneArquivo);

    dialogoAbrirLog = [this](const QString& pasta) {
        return DialogoArquivoRota(this, false, pasta, {}, tr_("Relatório de Rota") + QStringLiteral(" (*.LogRota8 *.logrota8)"));
    };
    // Stays disabled until `AbreLog` has read a log file, because the route is looked up from that
    // file's name.
    BtnAbreRota->setEnabled(false);
    mostra(TLogRota(), QString());
    resize(640, 420);
}

TFrmLogRota::~TFrmLogRota() = default;

// The conversion to the base class needs the full model type, which is defined in this source.
QAbstractItemModel* TFrmLogRota::Modelo() const { return m_modelo; }

QString TFrmLogRota::NomeMostrado() const { return StatusPaneArquivo->text(); }

QModelIndex TFrmLogRota::IndiceDaLinha(int linha) const { return m_modelo->indiceDaLinha(linha); }

void TFrmLogRota::setRota(TRotaAberta* rota)
{
    m_rota = rota;
    if (!rota)
        return;
    // The callback holds a guarded pointer, so a call made after the window is destroyed does
    // nothing.
    QPointer<TFrmLogRota> eu(this);
    rota->ObservaLog([eu] {
        if (eu)
            eu->mostraRota();
    });
    // Shows the current log at once, without waiting for the first callback.
    mostraRota();
}

void TFrmLogRota::mostraRota()
{
    mostra(m_rota->Log(), m_rota->Aberta() ? QFileInfo(m_rota->NomeArquivoRota()).fileName() : QString());
}

void TFrmLogRota::mostra(const TLogRota& log, const QString& nome)
{
    // Groups collapsed by the user stay so while readings come in; the others show open.
    QSet<QString> fechados;
    // Read before the model is refilled, while the old indexes and their expanded state still
    // exist. Rows without children cannot be collapsed and are skipped.
    for (int r = 0; r < m_modelo->rowCount(); ++r) {
        const QModelIndex i = m_modelo->index(r, 0);
        if (m_modelo->rowCount(i) > 0 && !StringGridLogRota->isExpanded(i))
            fechados.insert(m_modelo->chave(i));
    }
    // Kept in step with the model, because `DuploClique` looks up the model's row numbers in this
    // copy.
    m_log = log;
    m_modelo->define(log);
    StringGridLogRota->expandAll();
    // Groups are found again by their texts, since a new reading shifts the row numbers. Groups
    // with equal texts share a key and are collapsed together.
    if (!fechados.isEmpty())
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            if (const QModelIndex i = m_modelo->index(r, 0); fechados.contains(m_modelo->chave(i)))
                StringGridLogRota->collapse(i);
    StatusPaneArquivo->setText(nome);
    ajustaColunas();
}

void TFrmLogRota::ajustaColunas()
{
    QHeaderView* h = StringGridLogRota->header();
    // Starts at 1 because column 0 gets a fixed width below: 20 plus the indentation of 12 makes
    // 32 pixels.
    for (int c = 1; c < m_modelo->columnCount(); ++c)
        StringGridLogRota->resizeColumnToContents(c);
    // Column 0 is the margin that holds the group's button.
    h->resizeSection(0, 20 + StringGridLogRota->indentation());
}

bool TFrmLogRota::BtnAbreRelatorioClick()
{
    if (m_rota && m_rota->Aberta()) {
        if (messages().question(tr_("Arquivo de rota já está aberto") + QLatin1Char('\n') + tr_("Fechar Arquivo?"))
            != Resposta::Sim)
            return false;
        // Goes on only if the route is really closed: without a host, after a refusal, or with the
        // route still open, nothing is changed here.
        if (!m_host || !m_host->FechaRota() || m_rota->Aberta())
            return false;
    }
    const QString nome = dialogoAbrirLog ? dialogoAbrirLog(m_host ? m_host->DiretorioBase() : QString()) : QString();
    // Cancelling the dialog returns false, but a route closed just before stays closed.
    return !nome.isEmpty() && AbreLog(nome);
}

bool TFrmLogRota::AbreLog(const QString& nome)
{
    QFile f(nome);
    // The file is read into a local log, so a failure leaves the grid, the last viewed name and
    // the button untouched. `erro` carries either the reason the file did not open or the one
    // given by the parser.
    TLogRota log;
    QString erro;
    if (!f.open(QIODevice::ReadOnly)) {
        erro = f.errorString();
    } else if (log.DeBytes(f.readAll(), &erro)) {
        m_logVisto = nome;
        BtnAbreRota->setEnabled(true);
        mostra(log, QFileInfo(nome).fileName());
        return true;
    }
    My_Message(tr_("O arquivo não é um relatório de rota") + QLatin1Char('\n') + QDir::toNativeSeparators(nome)
               + QLatin1Char('\n') + erro);
    return false;
}

bool TFrmLogRota::BtnAbreRotaClick()
{
    if (m_logVisto.isEmpty() || !m_host)
        return false;
    // Only the last extension is replaced: "A.B.LogRota8" leads to "A.B.ROTA8" in the same folder.
    const QFileInfo fi(m_logVisto);
    const QDir dir = fi.dir();
    QString rota = dir.filePath(fi.completeBaseName() + QStringLiteral(".ROTA8"));
    // The route beside the log, whatever the case of its extension.
    if (!QFileInfo::exists(rota))
        for (const QString& e : dir.entryList({fi.completeBaseName() + QStringLiteral(".ROTA8")}, QDir::Files))
            rota = dir.filePath(e);
    // With no matching file the plain ".ROTA8" path is still passed on; true means the host was
    // asked, not that a route opened.
    m_host->AbreRota(rota);
    return true;
}

bool TFrmLogRota::DuploClique(int linha)
{
    // Row 0 is the header and belongs to no point; -1, the answer for an invalid index, is turned
    // away here too.
    if (linha <= 0 || linha >= m_log.RowCount() || !m_host)
        return false;
    // Up to the point row: the first from here up whose column 1 holds a name.
    while (linha > 1 && m_log.Celula(linha, 1).Texto.isEmpty())
        --linha;
    // The names run from column 1 to the first empty cell. "Area", "Maquina", "Config" lose the
    // last one below, which leaves the folder "Area\Maquina".
    QStringList componentes;
    for (int c = 1; c < m_log.ColCount() && !m_log.Celula(linha, c).Texto.isEmpty(); ++c)
        componentes << m_log.Celula(linha, c).Texto;
    if (componentes.isEmpty())
        return false;
    // The point is a configuration of its machine's folder, which must lie in the base folder.
    componentes.removeLast();
    const QString base = m_host->DiretorioBase();
    // A point with a single name lies directly in the base folder. Otherwise an empty result means
    // the path was not accepted, and no folder is shown.
    const QString pasta = componentes.isEmpty() ? QDir::cleanPath(base) : resolveDentroDe(base, componentes.join(QLatin1Char('\\')));
    if (pasta.isEmpty())
        return false;
    m_host->MostraArquivos(pasta);
    return true;
}

void TFrmLogRota::closeEvent(QCloseEvent* e)
{
    // The hidden window goes on following the route, as the observer does not look at whether it
    // is visible.
    e->ignore();
    hide();
}

// The open dialog's filter needs no update here, since its text is translated each time the dialog
// opens.
void TFrmLogRota::Traduz() { retraduzJanela(this); }

} // namespace koru
