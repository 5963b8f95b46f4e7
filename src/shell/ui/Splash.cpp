/*
 * Shows progress while its caller works, without an event loop of its own. `Inicia` comes first,
 * as it sets the range that `Passo` limits its position to and shows the window; each `Passo` then
 * updates bar and text and has them painted before returning. The picture is painted by hand in
 * the space that the layout's stretch leaves between the titles and the version.
 */
#include "shell/ui/Splash.h"

#include "core/Geral.h"
#include "platform/Translate.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

namespace koru {

TfrmSplash::TfrmSplash(QWidget* dono) : QWidget(dono, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setFixedSize(396, 350);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 12, 16, 12);
    Label_KORU = new QLabel(QStringLiteral("KORU"), this);
    QFont f = Label_KORU->font();
    f.setPixelSize(40);
    f.setBold(true);
    Label_KORU->setFont(f);
    LabelTitulo = new QLabel(QStringLiteral("Mirathel"), this);
    QFont t = LabelTitulo->font();
    t.setPixelSize(18);
    t.setBold(true);
    LabelTitulo->setFont(t);
    for (QLabel* x : {Label_KORU, LabelTitulo}) {
        x->setAlignment(Qt::AlignCenter);
        x->setTextFormat(Qt::PlainText);
    }
    l->addWidget(Label_KORU);
    l->addWidget(LabelTitulo);
    l->addStretch(1);
    LabelVersao = new QLabel(tr_("Versão") + QLatin1Char(' ') + VersaoPrograma(), this);
    LabelVersao->setAlignment(Qt::AlignRight);
    lbStep = new QLabel(this);
    lbStep->setTextFormat(Qt::PlainText);
    prgbStep = new QProgressBar(this);
    prgbStep->setTextVisible(false);
    prgbStep->setFixedHeight(12);
    l->addWidget(LabelVersao);
    l->addWidget(lbStep);
    l->addWidget(prgbStep);
    // Centred in the area that panels and task bars leave free.
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TfrmSplash::Inicia(int total)
{
    // At least one step: a range of 0 to 0 would turn the bar into a busy indicator without a
    // position.
    prgbStep->setRange(0, std::max(total, 1));
    show();
}

void TfrmSplash::Passo(int posicao, const QString& texto)
{
    // A position past the end shows a full bar; `QProgressBar` ignores values outside its range,
    // so without the limit the bar would stay where it was.
    prgbStep->setValue(std::min(posicao, prgbStep->maximum()));
    lbStep->setText(texto);
    // The caller is busy between steps, so the window is painted here at once, and pending events
    // are handled next. User input stays queued, so no click or key is acted on in the middle of a
    // step.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmSplash::paintEvent(QPaintEvent*)
{
    // A spectrum over a waveform, the program's picture.
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fundo(0, 0, 0, height());
    fundo.setColorAt(0, QColor(235, 242, 250));
    fundo.setColorAt(1, QColor(200, 215, 235));
    g.fillRect(rect(), fundo);
    g.setPen(QPen(QColor(0, 70, 140), 1));
    // One pixel less each way, as the outline would otherwise fall outside the window at the right
    // and bottom.
    g.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRectF area(30, 120, width() - 60, 120);
    QPainterPath onda;
    // One point per pixel, both ends included: 337 points over 336 pixels. The two sines add up to
    // at most 0.26 around the middle, so the curve stays inside the area.
    for (int i = 0; i <= int(area.width()); ++i) {
        const double x = i / area.width();
        const double y = 0.5 + 0.18 * std::sin(2 * M_PI * 6 * x) + 0.08 * std::sin(2 * M_PI * 23 * x);
        const QPointF p(area.left() + i, area.top() + y * area.height());
        i == 0 ? onda.moveTo(p) : onda.lineTo(p);
    }
    g.setPen(QPen(QColor(0, 110, 190, 150), 1.5));
    g.drawPath(onda);
    g.setPen(QPen(QColor(200, 60, 20), 2));
    const double picos[] = {0.9, 0.25, 0.55, 0.15, 0.35, 0.1, 0.2, 0.08};
    for (int k = 0; k < 8; ++k) {
        // Eight lines at ninths of the width, 37.3 pixels apart, so that none lies on an edge. A
        // peak of 0.9 rises 108 of the 120 pixels.
        const double x = area.left() + (k + 1) * area.width() / 9;
        g.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() - picos[k] * area.height()));
    }
}

void TfrmSplash::moveEvent(QMoveEvent* e)
{
    QWidget::moveEvent(e);
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect t = s->geometry();
    const TPosicao p = MantemNaTela(x() - t.x(), y() - t.y(), width(), height(), t.width(), t.height());
    // Only a changed position is set, since `move` leads back into this handler.
    if (p.x != x() - t.x() || p.y != y() - t.y())
        move(t.x() + p.x, t.y() + p.y);
}

} // namespace koru
