/*
 * Builds the widgets the frame's panels are assembled from, and the dots their tables show. Each
 * builder creates its widget under the parent it is given, which then owns it through Qt's object
 * tree, and texts go through texto and dica instead of being set directly. IconesTabela stands
 * between a model and its view: it takes the image number a cell holds under PapelIcone and
 * answers with the picture from imagemPequena, which is drawn once per colour and then shared.
 */
#include "frame/ui/ElementosFrame.h"

#include "frame/Alarmes.h"
#include "frame/GradeTabela.h"
#include "platform/ui/BotaoTexto.h"
#include "platform/ui/PainelStatus.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QToolButton>

namespace koru::elementos {

// With no default label, a compiler can warn when a mode is added without a case. The return after
// the switch covers a value outside the enumeration.
ChartMouseAction acaoDe(TModoMouse m)
{
    switch (m) {
    case TModoMouse::Cursor: return ChartMouseAction::DragCrossHair;
    case TModoMouse::Janela: return ChartMouseAction::ZoomWindow;
    case TModoMouse::Zoom: return ChartMouseAction::ZoomDrag;
    case TModoMouse::Arrastar: return ChartMouseAction::Pan;
    case TModoMouse::MoverRotulo: return ChartMouseAction::DragLabel;
    }
    return ChartMouseAction::DragCrossHair;
}

QLabel* painel(QWidget* pai, int largura) { return PainelStatus(pai, largura); }

QFrame* barraStatus(QWidget* pai)
{
    auto* f = new QFrame(pai);
    // Constructing the layout with f installs it there, so callers add their widgets through
    // f->layout().
    auto* l = new QHBoxLayout(f);
    l->setContentsMargins(1, 1, 1, 1);
    l->setSpacing(2);
    return f;
}

QLabel* rotulo(QWidget* pai, const char* fonte)
{
    auto* l = new QLabel(pai);
    texto(l, fonte);
    return l;
}

QToolButton* botao(QToolBar* barra, const char* txt, const char* dc, bool marcavel)
{
    return BotaoTexto(barra, txt, dc, marcavel);
}

QPushButton* botaoPush(QWidget* pai, const char* txt, const char* dc, bool marcavel)
{
    auto* b = new QPushButton(pai);
    texto(b, txt);
    if (dc)
        dica(b, dc);
    b->setCheckable(marcavel);
    return b;
}

QToolButton* botaoBarra(QWidget* pai, const char* txt, bool marcavel)
{
    auto* b = new QToolButton(pai);
    texto(b, txt);
    b->setCheckable(marcavel);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QCheckBox* caixa(QWidget* pai, const char* txt)
{
    auto* c = new QCheckBox(pai);
    texto(c, txt);
    return c;
}

QMenu* submenu(QMenu* menu, const char* fonte)
{
    QMenu* m = menu->addMenu(QString());
    texto(m, fonte);
    return m;
}

// Reads the display text of the top-level rows, without headers. The last row also ends in a line
// break: rows a, b and c, d give "a\tb\nc\td\n".
QString textoTabela(const QAbstractItemModel* m)
{
    QString t;
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList campos;
        for (int c = 0; c < m->columnCount(); ++c)
            campos << m->index(r, c).data().toString();
        t += campos.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return t;
}

QTableWidget* gradeTextos(QWidget* pai, int colunas)
{
    auto* t = new QTableWidget(0, colunas, pai);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(20);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

// Row and column must already exist, as gradeTextos starts with no rows and setItem stores only
// inside the table's size.
QTableWidgetItem* celulaTexto(QTableWidget* t, int linha, int coluna, const QString& texto)
{
    QTableWidgetItem* it = t->item(linha, coluna);
    if (!it) {
        it = new QTableWidgetItem;
        t->setItem(linha, coluna, it);
    }
    if (it->text() != texto)
        it->setText(texto);
    return it;
}

// One character replaces one, so the length holds and ligaCampoNumerico can restore the cursor
// position. Grouping is not recognised: with "," as separator, "1.234,5" becomes "1,234,5".
QString comSeparador(QString s)
{
    const QChar sep = FormatSettings::current().decimalSeparator();
    for (QChar& c : s)
        if (c == QLatin1Char(',') || c == QLatin1Char('.'))
            c = sep;
    return s;
}

QPixmap imagemPequena(int imagem)
{
    unsigned rgb = 0;
    switch (imagem) {
    case IconeBandaAtiva:
    case IconeSemAlarme: rgb = 0x00A000; break;
    case IconeNivel1: rgb = CorAlarmeNivel1; break;
    case IconeNivel2: rgb = CorAlarmeNivel2; break;
    default: return {};
    }
    // One picture per colour for the whole run: the icons and views that show it keep their
    // scaled copies by the picture's identity, and a new picture at every update (each pass of
    // a continuous reading) would pile up copies in that cache.
    static QHash<unsigned, QPixmap> feitas;
    // The key is the colour, so the active band and no alarm share one picture. The hash has no
    // lock: call this from the GUI thread, as QPixmap requires anyway.
    auto it = feitas.find(rgb);
    if (it != feitas.end())
        return *it;
    QPixmap p(10, 10);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor::fromRgb(QRgb(rgb)));
    g.drawEllipse(QRectF(1, 1, 8, 8));
    // The painter ends before the copy into the hash, because a pixmap still being painted is not
    // simply shared when copied.
    g.end();
    return *feitas.insert(rgb, p);
}

// A cell without PapelIcone converts to 0 and is looked up as image 0. A null picture becomes an
// empty QVariant, so the view sees no decoration at all.
QVariant IconesTabela::data(const QModelIndex& i, int papel) const
{
    if (papel != Qt::DecorationRole)
        return QIdentityProxyModel::data(i, papel);
    const QPixmap p = imagemPequena(QIdentityProxyModel::data(i, PapelIcone).toInt());
    return p.isNull() ? QVariant() : QVariant(p);
}

} // namespace koru::elementos
