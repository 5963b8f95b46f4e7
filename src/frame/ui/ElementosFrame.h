#pragma once
// Building blocks of the signal frame's panels: status bars, tool buttons and menu items whose
// texts follow the language, and the frame's tables with the icons of their cells.
#include "frame/IGraficoFrame.h"
#include "platform/ui/ChartTypes.h"
#include "platform/ui/Traducao.h"

#include <QIdentityProxyModel>
#include <QMenu>
#include <QPixmap>

class QAbstractItemModel;
class QFrame;
class QToolBar;
class QToolButton;
class QWidget;

namespace koru::elementos {

// What a drag of the mouse does on a chart in each mouse mode of the frame.
ChartMouseAction acaoDe(TModoMouse m);

// A frame with a horizontal layout of narrow margins, for a row of panes and bars.
QFrame* barraStatus(QWidget* pai);
// A text-only tool button on a tool bar, with its text and hint (either may be null).
QToolButton* botao(QToolBar* barra, const char* txt, const char* dc, bool marcavel = false);
// A menu item running f, and a submenu.
template <class F>
QAction* acao(QMenu* menu, QObject* contexto, const char* fonte, F f)
{
    QAction* a = menu->addAction(QString(), contexto, f);
    defineTexto(a, fonte);
    return a;
}
QMenu* submenu(QMenu* menu, const char* fonte);
// The cells of a table as text: a TAB between the cells of a row, a line break after each row.
QString textoTabela(const QAbstractItemModel* m);

// A table of the frame with the icons of its cells: the active-band marker and the two alarm
// levels as coloured dots.
class IconesTabela : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& i, int papel) const override;

private:
    static QPixmap ponto(unsigned rgb);
};

} // namespace koru::elementos
