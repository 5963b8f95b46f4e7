// The analysis panel's free fault-frequency table ("Freq. Falhas"): coefficients in orders of the
// running speed with a description, their frequencies in the window's unit, and the marks of
// the row chosen.
#include "channel/ui/PainelAnalise.h"

#include "channel/ui/ControlesAnalise.h"
#include "channel/ui/FrmCanal.h"
#include "core/Geral.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/BarraGrupos.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace koru {

namespace {

// Column 1 takes a real number of orders; the other columns plain text.
class EditorFreqFalha : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Extends the default editor with a validator in column 1: up to seven digits, then optionally
    // a comma or point and up to six decimals. "3,57" and "3.57" pass, "-1" and "12345678" do not,
    // and an empty text passes, so a cell can be cleared. The validator is owned by the editor and
    // goes away with it.
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& o, const QModelIndex& i) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, o, i);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && i.column() == 1)
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,7}([.,]\\d{0,6})?")), e));
        return w;
    }
};

} // namespace

QWidget* TPainelAnalise::montaFreqFalha()
{
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(2, 2, 2, 2);
    GridFreqFalha = GradeAnalise(w, 2, 3);
    GridFreqFalha->setObjectName(QStringLiteral("GridFreqFalha"));
    // setItemDelegate does not take ownership, so the grid is given as the parent to delete the
    // delegate.
    GridFreqFalha->setItemDelegate(new EditorFreqFalha(GridFreqFalha));
    GridFreqFalha->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->addWidget(GridFreqFalha);
    return w;
}

void TPainelAnalise::ligaFreqFalha()
{
    GridFreqFalha->installEventFilter(this);
    connect(GridFreqFalha, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // Row 0 holds the headings and column 0 the calculated frequencies, so a change there is
        // no edit. m_carregando filters out the cells that the code itself writes.
        if (!m_carregando && i->row() > 0 && i->column() > 0)
            GridFreqFalhaEditCellDone(i->row(), i->column());
    });
    connect(GridFreqFalha, &QTableWidget::currentCellChanged, this, [this](int r, int, int antes) {
        // Moving between columns of the same row keeps the marks as they are.
        if (r != antes)
            GridFreqFalhaSelectCell(r);
    });
    connect(GridFreqFalha, &QTableWidget::cellClicked, this, [this](int r) { MostraFF(r); });
}

void TPainelAnalise::mostraFreqFalha()
{
    // The earlier flag is saved and put back, not simply cleared, so a call made during a longer
    // load does not end the protection of that load.
    const bool carregando = m_carregando;
    m_carregando = true;
    const int n = TabelaFF.NumeroLinhas();
    GridFreqFalha->setRowCount(n + 1);
    Celula(GridFreqFalha, 0, 1, QStringLiteral("xRPM"));
    Celula(GridFreqFalha, 0, 2, tr_("Descrição"));
    for (int r = 1; r <= n; ++r) {
        Celula(GridFreqFalha, r, 1, TabelaFF.XRPM(r), true);
        Celula(GridFreqFalha, r, 2, TabelaFF.Desc(r), true);
    }
    m_carregando = carregando;
    // The frequencies are written before the columns are measured, so column 0 gets the width of
    // its new texts.
    Calc_Fre_Falha();
    for (int c = 0; c < 2; ++c)
        GridFreqFalha->resizeColumnToContents(c);
    // Up to ten rows shown, the rest by scrolling.
    int h = 2 * GridFreqFalha->frameWidth() + 2;
    // The limit of 11 is the heading row plus ten lines: 4 lines give 5 rows measured, 30 lines
    // give 11.
    for (int r = 0; r < std::min(GridFreqFalha->rowCount(), 11); ++r)
        h += GridFreqFalha->rowHeight(r);
    GridFreqFalha->setFixedHeight(h);
}

// Rewrites column 0 and its heading only, so it can follow a change of speed or unit without
// touching what the user typed. Grid row r is also line r of TabelaFF, both counted from 1.
void TPainelAnalise::Calc_Fre_Falha()
{
    const bool carregando = m_carregando;
    m_carregando = true;
    const bool k = kcpm();
    const float velocidade = rpm();
    Celula(GridFreqFalha, 0, 0, TTabelaFreqFalha::Cabecalho(k));
    for (int r = 1; r < GridFreqFalha->rowCount(); ++r)
        Celula(GridFreqFalha, r, 0, TabelaFF.Frequencia(r, velocidade, k));
    m_carregando = carregando;
}

void TPainelAnalise::MostraFF(int L)
{
    float c = 0;
    // No marks are drawn for a closed group, for the heading row or for a line without a usable
    // coefficient; marks already drawn are then left alone.
    if (!GroupFF->Aberto() || L <= 0 || !TabelaFF.Coeficiente(L, c))
        return;
    const float velocidade = rpm();
    const bool k = kcpm();
    m_janela.DesenhaMarcas([&](double xMax) { return TabelaFF.Marcas(L, velocidade, k, xMax); });
}

void TPainelAnalise::GridFreqFalhaSelectCell(int r)
{
    if (r <= 0)
        return;
    // The filter text is updated even while the group is closed, as only MostraFF tests for that.
    mostraFiltro(TabelaFF.FiltroLinha(r, rpm()));
    MostraFF(r);
}

void TPainelAnalise::GridFreqFalhaEditCellDone(int r, int c)
{
    const QString texto = TextoCelula(GridFreqFalha, r, c);
    // The result of SetXRPM or SetDesc tells guardaFreqFalha whether to switch the speed to 60
    // RPM.
    guardaFreqFalha(c == 1 ? TabelaFF.SetXRPM(r, texto) : TabelaFF.SetDesc(r, texto));
    // A row edited while the group is open shows its marks at once.
    if (r == GridFreqFalha->currentRow())
        MostraFF(r);
}

void TPainelAnalise::GridFreqFalhaDelete(int r)
{
    const QString desc = TabelaFF.Desc(r);
    // A line without a description cannot be named in the question, so it is not deleted.
    if (r <= 0 || desc.isEmpty())
        return;
    if (messages().question(tr_("Excluir") + QLatin1Char(' ') + desc + QLatin1Char('?')) != Resposta::Sim)
        return;
    guardaFreqFalha(TabelaFF.Remove(r));
}

void TPainelAnalise::guardaFreqFalha(bool escala)
{
    TConfigCanal& cfg = m_janela.Cinematica;
    cfg.FSincXRPM = TabelaFF.ColunaXRPM();
    cfg.FSincDesc = TabelaFF.ColunaDesc();
    alterou();
    // The just scale is read at 60 RPM.
    if (escala)
        m_janela.EditRPMEdit->setText(QStringLiteral("60"));
    // This rewrites cells from within an itemChanged handler; the flag set in mostraFreqFalha
    // keeps that from starting another edit.
    mostraFreqFalha();
}

} // namespace koru
