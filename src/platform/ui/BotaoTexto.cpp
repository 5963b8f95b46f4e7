#include "platform/ui/BotaoTexto.h"

#include "platform/ui/MenuExcedente.h"
#include "platform/ui/Traducao.h"

#include <QToolBar>
#include <QToolButton>

namespace koru {

QToolButton* BotaoTexto(QToolBar* barra, const char* texto, const char* dica, bool alterna)
{
    // Made without a parent: the tool bar takes it out of any parent it had before it adopts
    // it, which inside a large window walks the window's whole focus chain.
    auto* b = new QToolButton;
    if (texto)
        defineTexto(b, texto);
    if (dica)
        defineDica(b, dica);
    b->setCheckable(alterna);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    // A bar narrower than its buttons (a channel window beside the docked files window) lists
    // those cut off in its "»".
    MenuExcedente(barra);
    return b;
}

} // namespace koru
