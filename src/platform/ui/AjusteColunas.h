#pragma once
// The columns of a table view kept as wide as what it shows, at the cost of the rows it shows,
// not of every row of its model (a trend table may hold years of rows):
//
// - rows that come or change widen the columns of their cells as far as those cells need;
// - rows scrolled or resized into view widen the columns as far as they need;
// - a reset of the model, rows that go, or a fit asked for (Ajusta) fit every column to the
//   rows in view, narrower too.
//
// Each is done once per burst of changes, at the next turn of the event loop; a view that is
// not shown waits until it is. A width is the one QTableView::resizeColumnToContents gives over
// the same rows.
#include <QObject>
#include <QPersistentModelIndex>

#include <vector>

class QTableView;

namespace koru {

class AjusteColunas : public QObject {
    Q_OBJECT

public:
    // Follows the view's model; a child of the view.
    explicit AjusteColunas(QTableView* vista);

    // Every column fitted to the rows in view, at the next turn of the loop.
    void Ajusta();
    // The same now, for a view that is shown (one not shown waits until it is).
    void AjustaAgora();

    // The fitter of the view, when it has one.
    static AjusteColunas* De(QTableView* vista);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The cells whose rows came or changed, from one corner to the other.
    struct Faixa {
        QPersistentModelIndex de, ate;
    };
    void agenda();
    void executa();
    void mudou(const QModelIndex& de, const QModelIndex& ate);
    // The widths the rows from visual row `de` to `ate` need, column by column (-1 where none).
    std::vector<int> larguras(int de, int ate, int colunaDe, int colunaAte) const;
    void alarga(const std::vector<int>& w, int colunaDe);
    // The visual rows in view.
    std::pair<int, int> emVista() const;

    QTableView* m_vista;
    bool m_agendado = false;
    bool m_tudo = false;     // a fit of every column to the rows in view
    bool m_emVista = false;  // the rows in view may need wider columns
    std::vector<Faixa> m_faixas;
};

} // namespace koru
