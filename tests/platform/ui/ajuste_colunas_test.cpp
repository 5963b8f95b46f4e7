// The columns of a table view follow what it shows at the cost of the rows in view: a long model
// is never read row by row, new and changed rows widen their columns, rows scrolled into view
// widen them, a reset or a removal fits them to the rows in view, and a hidden view waits.
#include "platform/ui/AjusteColunas.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <gtest/gtest.h>

#include <array>
#include <set>

using namespace koru;

namespace {

// Rows of three texts; notes which rows were asked for their texts.
class Linhas : public QAbstractTableModel {
public:
    std::vector<std::array<QString, 3>> linhas;
    mutable std::set<int> lidas;

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(linhas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        lidas.insert(i.row());
        return linhas[size_t(i.row())][size_t(i.column())];
    }
    void insere(int r, std::array<QString, 3> l)
    {
        beginInsertRows({}, r, r);
        linhas.insert(linhas.begin() + r, std::move(l));
        endInsertRows();
    }
    void muda(int r, int c, const QString& t)
    {
        linhas[size_t(r)][size_t(c)] = t;
        emit dataChanged(index(r, c), index(r, c));
    }
    void remove(int r)
    {
        beginRemoveRows({}, r, r);
        linhas.erase(linhas.begin() + r);
        endRemoveRows();
    }
    void reinicia(int n)
    {
        beginResetModel();
        linhas.assign(size_t(n), {QStringLiteral("12/03/2024 10:15"), QStringLiteral("1,5"), QStringLiteral("0,25")});
        endResetModel();
    }
};

const QString Longo = QStringLiteral("um texto bem mais longo do que os outros");

struct Tabela {
    Linhas modelo;
    QTableView vista;
    AjusteColunas* ajuste;

    explicit Tabela(int n, bool mostra = true)
    {
        modelo.reinicia(n);
        vista.setModel(&modelo);
        vista.resize(420, 300);
        ajuste = new AjusteColunas(&vista);
        if (mostra)
            vista.show();
        QApplication::processEvents();
    }
    int largura(int c) const { return vista.columnWidth(c); }
    // The width a cell asks for, as the view fits it.
    int precisa(int r, int c) const
    {
        return vista.sizeHintForIndex(modelo.index(r, c)).width() + (vista.showGrid() ? 1 : 0);
    }
    int ultimaEmVista() const { return vista.rowAt(vista.viewport()->height() - 1); }
};

} // namespace

// Every row in view: the widths are those Qt's own fit gives.
TEST(AjusteColunas, ComoOAjusteDoQtSobreAsLinhasEmVista)
{
    Tabela t(6);
    t.modelo.muda(3, 1, Longo);
    t.modelo.remove(5);  // a removal fits every column
    QApplication::processEvents();
    const int w[3] = {t.largura(0), t.largura(1), t.largura(2)};
    t.vista.resizeColumnsToContents();
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(w[c], t.largura(c)) << c;
    EXPECT_EQ(AjusteColunas::De(&t.vista), t.ajuste);
}

// A long model: a new or changed row widens what it needs, and no row out of view is read.
TEST(AjusteColunas, LinhasNovasAlarganSemLerAsOutras)
{
    Tabela t(5000);
    t.modelo.linhas[4000][1] = Longo;  // out of view
    const int ultima = t.ultimaEmVista();
    ASSERT_GT(ultima, 3);
    ASSERT_LT(ultima, 100);
    const int antes0 = t.largura(0), antes1 = t.largura(1);
    EXPECT_LT(antes1, t.precisa(4000, 1));

    t.modelo.lidas.clear();
    t.modelo.insere(0, {QStringLiteral("12/03/2024 10:16"), Longo, QStringLiteral("7")});
    t.modelo.muda(2, 2, Longo + Longo);
    QApplication::processEvents();
    EXPECT_EQ(t.largura(0), antes0);
    EXPECT_EQ(t.largura(1), t.precisa(0, 1));
    EXPECT_EQ(t.largura(2), t.precisa(2, 2));
    ASSERT_FALSE(t.modelo.lidas.empty());
    EXPECT_LE(*t.modelo.lidas.rbegin(), ultima + 1);

    // A cell that shrinks leaves its column as wide as it was.
    const int largo = t.largura(2);
    t.modelo.muda(2, 2, QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_EQ(t.largura(2), largo);
}

// A hidden view reads nothing until shown; scrolled, the rows coming into view widen the
// columns; once those rows go, the columns fit the rows in view again.
TEST(AjusteColunas, VistaOcultaEsperaERolarAlarga)
{
    Tabela t(5000, false);
    t.modelo.linhas[4000][1] = Longo;
    t.modelo.lidas.clear();
    t.modelo.reinicia(5000);
    t.modelo.linhas[4000][1] = Longo;
    QApplication::processEvents();
    EXPECT_TRUE(t.modelo.lidas.empty());

    t.vista.show();
    QApplication::processEvents();
    const int curto = t.largura(1);
    EXPECT_EQ(curto, t.precisa(0, 1));
    EXPECT_LE(*t.modelo.lidas.rbegin(), t.ultimaEmVista() + 1);

    t.vista.scrollTo(t.modelo.index(4000, 1));
    QApplication::processEvents();
    EXPECT_EQ(t.largura(1), t.precisa(4000, 1));
    EXPECT_GT(t.largura(1), curto);

    t.modelo.remove(4000);
    QApplication::processEvents();
    EXPECT_EQ(t.largura(1), curto);
}
