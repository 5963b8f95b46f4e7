#include "shell/ui/JanelaFerramenta.h"

#include "platform/ui/Traducao.h"

#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace koru {

QPoint PosicaoFerramenta(const QRect& dono, QSize tamanho, const QRect& area, int titulo)
{
    QPoint p(dono.center().x() - tamanho.width() / 2, dono.center().y() - tamanho.height() / 2);
    // Inside the screen's work area with its title bar (above the window's top) on screen.
    p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - tamanho.width())));
    p.setY(std::max(area.top() + titulo, std::min(p.y(), area.bottom() + 1 - tamanho.height())));
    return p;
}

void TJanelaFerramenta::Mostra()
{
    if (!m_janela)
        return;
    // Shown the first time without a place of its own: over the middle of its main window.
    if (!m_janela->testAttribute(Qt::WA_Moved) && m_janela->isWindow())
        if (const QScreen* tela = (m_janela->parentWidget() ? m_janela->parentWidget() : m_janela.data())->screen()) {
            const QWidget* dono = m_janela->parentWidget() ? m_janela->parentWidget()->window() : nullptr;
            const QRect area = tela->availableGeometry();
            const int titulo = m_janela->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 8;
            m_janela->move(PosicaoFerramenta(dono ? dono->geometry() : area, m_janela->size(), area, titulo));
        }
    if (m_janela->isMinimized())
        m_janela->showNormal();
    else
        m_janela->show();
    m_janela->raise();
    m_janela->activateWindow();
}

void TJanelaFerramenta::Esconde()
{
    if (m_janela)
        m_janela->hide();
}

bool TJanelaFerramenta::Visivel() const { return m_janela && m_janela->isVisible(); }

void TJanelaFerramenta::retraduzJanela()
{
    if (Retraduz)
        Retraduz();
    else if (m_janela)
        retraduz(m_janela);
}

} // namespace koru
