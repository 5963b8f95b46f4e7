#include "frame/ui/VistaGrade.h"

#include "frame/GradeTabela.h"

#include <QHash>
#include <QStyledItemDelegate>

namespace koru {

namespace {

// What a cell's size depends on: the text it shows (an empty text is not a null one), its check
// box and its icon.
struct Aparencia {
    QString texto;
    bool nulo = true;
    int8_t marca = -1;
    int icone = -1;
    bool operator==(const Aparencia& o) const
    {
        return nulo == o.nulo && marca == o.marca && icone == o.icone && texto == o.texto;
    }
};

size_t qHash(const Aparencia& a, size_t semente = 0)
{
    return ::qHash(a.texto, semente) ^ (size_t(a.icone) * 31 + size_t(a.marca + 1) * 7 + size_t(a.nulo));
}

} // namespace

// The view's delegate: while a column is fitted, the size of each appearance is worked out once
// (the view hands every cell of the column the same options).
class VistaGrade::Medida : public QStyledItemDelegate {
public:
    Medida(const TGrade& grade, QObject* pai) : QStyledItemDelegate(pai), m_grade(grade) {}

    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& i) const override
    {
        if (!m_ajustando)
            return QStyledItemDelegate::sizeHint(opcao, i);
        const int c = i.column(), r = i.row();
        const QString texto = m_grade.Cells(c, r);
        Aparencia a{texto, texto.isNull(),
                    int8_t(m_grade.TemMarca(c, r) ? (m_grade.Marcado(c, r) ? 1 : 0) : -1), m_grade.Icone(c, r)};
        const auto it = m_medidas.constFind(a);
        if (it != m_medidas.cend())
            return *it;
        const QSize s = QStyledItemDelegate::sizeHint(opcao, i);
        m_medidas.insert(std::move(a), s);
        return s;
    }

    void ajusta(bool sim)
    {
        m_ajustando = sim;
        m_medidas.clear();
    }

private:
    const TGrade& m_grade;
    bool m_ajustando = false;
    mutable QHash<Aparencia, QSize> m_medidas;
};

VistaGrade::VistaGrade(const TGrade& grade, QWidget* pai) : QTableView(pai), m_medida(new Medida(grade, this))
{
    setItemDelegate(m_medida);
}

int VistaGrade::sizeHintForColumn(int coluna) const
{
    m_medida->ajusta(true);
    const int largura = QTableView::sizeHintForColumn(coluna);
    m_medida->ajusta(false);
    return largura;
}

} // namespace koru
