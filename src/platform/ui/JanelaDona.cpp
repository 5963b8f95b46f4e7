#include "platform/ui/JanelaDona.h"

#include <QApplication>
#include <QWidget>

namespace koru {

void TornaFerramenta(QWidget* janela, QWidget* dono)
{
    if (!janela)
        return;
    // A window of an owned kind already (the virtual machine's tool window) keeps its kind.
    const Qt::WindowType tipo = janela->windowType();
    if (tipo != Qt::Widget && tipo != Qt::Window && tipo != Qt::Dialog) {
        if (janela->parentWidget() != dono)
            janela->setParent(dono, janela->windowFlags());
        return;
    }
    Qt::WindowFlags f = janela->windowFlags();
    const Qt::WindowFlags botoes = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                                   | Qt::WindowCloseButtonHint;
    // A plain window shows its buttons without asking; as an owned window it asks for them.
    if (!(f & (Qt::CustomizeWindowHint | Qt::FramelessWindowHint | botoes)))
        f |= botoes;
    // On X11 only the owned kinds of window name their owner (WM_TRANSIENT_FOR) to the window
    // manager; a plain window with a parent is stacked as any other and falls under it. Of those
    // kinds a dialog is the one that window managers give the focus back to when a box of its
    // own closes (a utility window counts as a helper of its owner and is passed over).
    f = (f & ~Qt::WindowType_Mask) | (dono ? Qt::Dialog : Qt::Window);
    if (janela->parentWidget() == dono && janela->windowFlags() == f)
        return;
    const QPoint lugar = janela->pos();
    const QSize tamanho = janela->size();
    const bool movida = janela->testAttribute(Qt::WA_Moved), medida = janela->testAttribute(Qt::WA_Resized);
    janela->setParent(dono, f);
    if (movida)
        janela->move(lugar);
    if (medida)
        janela->resize(tamanho);
}

QWidget* DonoDaCaixa(QWidget* padrao)
{
    QWidget* ativa = QApplication::activeWindow();
    return ativa && ativa->isVisible() ? ativa : padrao;
}

} // namespace koru
