/*
 * Shows a stored colour as a framed swatch on a button and lets the user pick another.
 */
#include "balancing/ui/BotaoCor.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace koru {

TBotaoCor::TBotaoCor(QWidget* parent) : QToolButton(parent)
{
    setMinimumSize(48, 22);
    setIconSize(QSize(40, 14));
    setCor(clBlack);
    connect(this, &QToolButton::clicked, this, &TBotaoCor::escolhe);
}

QColor TBotaoCor::corTela() const { return QColor::fromRgb(CorRGB(m_cor)); }

void TBotaoCor::setCor(TCor cor)
{
    // Noted before m_cor is replaced; setting the same colour redraws the swatch without emitting
    // mudou.
    const bool mudouCor = cor != m_cor;
    m_cor = cor;
    QPixmap p(iconSize());
    p.fill(corTela());
    {
        QPainter g(&p);
        g.setPen(Qt::darkGray);
        g.drawRect(p.rect().adjusted(0, 0, -1, -1));
    }
    setIcon(QIcon(p));
    if (mudouCor)
        emit mudou();
}

void TBotaoCor::escolhe()
{
    const QColor c = QColorDialog::getColor(corTela(), this, QString(), QColorDialog::DontUseNativeDialog);
    // Red goes into the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
    if (c.isValid())
        setCor(TCor(c.red() | (c.green() << 8) | (c.blue() << 16)));
}

} // namespace koru
