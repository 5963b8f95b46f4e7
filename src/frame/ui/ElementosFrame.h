#pragma once
// Building blocks of the signal frame's panels: status panes and bars, tool buttons, buttons,
// check boxes, labels and menu items whose texts keep their Portuguese source (so that the frame
// translates itself again), numeric fields, the texts of a table for the clipboard, and the
// frame's tables with the icons of their cells.
#include "frame/IGraficoFrame.h"
#include "platform/FormatSettings.h"
#include "platform/ui/ChartTypes.h"
#include "platform/ui/Traducao.h"

#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>

class QAbstractItemModel;
class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QToolBar;
class QToolButton;
class QWidget;

namespace koru::elementos {

// What a drag of the mouse does on a chart in each mouse mode of the frame.
ChartMouseAction acaoDe(TModoMouse m);

// A status pane at least `largura` pixels wide.
QLabel* painel(QWidget* pai, int largura = 0);
// A frame with a horizontal layout of narrow margins, for a row of panes and bars.
QFrame* barraStatus(QWidget* pai);
// The text and the hint of a control from their Portuguese source.
inline void texto(QObject* o, const char* fonte) { defineTexto(o, fonte); }
inline void dica(QWidget* w, const char* fonte) { defineDica(w, fonte); }
// A label with a text.
QLabel* rotulo(QWidget* pai, const char* fonte);
// A text-only tool button on a tool bar, with its text and hint (either may be null).
QToolButton* botao(QToolBar* barra, const char* txt, const char* dc, bool marcavel = false);
// A push button, and a compact button of a status bar.
QPushButton* botaoPush(QWidget* pai, const char* txt, const char* dc = nullptr, bool marcavel = false);
QToolButton* botaoBarra(QWidget* pai, const char* txt, bool marcavel = false);
QCheckBox* caixa(QWidget* pai, const char* txt);
// A menu item running f, and a submenu.
template <class F>
QAction* acao(QMenu* menu, QObject* contexto, const char* fonte, F f)
{
    QAction* a = menu->addAction(QString(), contexto, f);
    texto(a, fonte);
    return a;
}
QMenu* submenu(QMenu* menu, const char* fonte);

// The cells of a table as text: a TAB between the cells of a row, a line break after each row.
QString textoTabela(const QAbstractItemModel* m);
// A table of texts the user reads and selects but does not edit.
QTableWidget* gradeTextos(QWidget* pai, int colunas);
// The text of a cell, its item made when missing.
QTableWidgetItem* celulaTexto(QTableWidget* t, int linha, int coluna, const QString& texto);

// A typed "," or "." as the system's decimal separator.
QString comSeparador(QString s);
// A numeric field: a typed "," or "." becomes the system's decimal separator as the key is
// pressed; f receives the text after each edit by the user.
template <class F>
void ligaCampoNumerico(QLineEdit* e, QObject* contexto, F f)
{
    QObject::connect(e, &QLineEdit::textEdited, contexto, [e, f](const QString& t) {
        const QString s = comSeparador(t);
        if (s != t) {
            const int pos = e->cursorPosition();
            e->setText(s);
            e->setCursorPosition(pos);
        }
        f(s);
    });
}

// Images of the main window's small image list as coloured dots: the active band, no alarm,
// level 1 and level 2; a null picture for any other image.
QPixmap imagemPequena(int imagem);

// A table of the frame with the icons of its cells (imagemPequena).
class IconesTabela : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& i, int papel) const override;
};

} // namespace koru::elementos
