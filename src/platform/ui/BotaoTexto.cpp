#include "platform/ui/BotaoTexto.h"

#include "platform/ui/Traducao.h"

#include <QToolBar>
#include <QToolButton>

namespace koru {

QToolButton* BotaoTexto(QToolBar* barra, const char* texto, const char* dica, bool alterna)
{
    auto* b = new QToolButton(barra);
    if (texto)
        defineTexto(b, texto);
    if (dica)
        defineDica(b, dica);
    b->setCheckable(alterna);
    b->setAutoRaise(true);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    barra->addWidget(b);
    return b;
}

} // namespace koru
