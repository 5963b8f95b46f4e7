/*
 * Builds a sunken label that shows its text literally; a width of zero or less sets no minimum.
 */
#include "platform/ui/PainelStatus.h"

#include <QLabel>

namespace koru {

QLabel* PainelStatus(QWidget* pai, int larguraMinima)
{
    auto* l = new QLabel(pai);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    l->setMargin(1);
    if (larguraMinima > 0)
        l->setMinimumWidth(larguraMinima);
    return l;
}

} // namespace koru
