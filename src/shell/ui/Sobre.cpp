/*
 * Builds a dialog of fixed size whose lower part is made of labels in layouts and whose top strip
 * is painted by hand. The constructor leaves that strip free, and `paintEvent` fills it at
 * absolute coordinates, so the margins and the painted positions must change together. `moveEvent`
 * corrects each position that `MantemNaTela` finds unsuitable for the current screen.
 */
#include "shell/ui/Sobre.h"

#include "core/Geral.h"
#include "shell/Inicio.h"

#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPolygon>
#include <QScreen>
#include <QVBoxLayout>

namespace koru {

const char* const TFormSobre::EnderecoWeb = "https://www.ostrelin.example";

namespace {

// The label belongs to `pai`, which frees it. `altura` is in pixels, so the text keeps its size
// inside the fixed dialog whatever the screen's resolution.
QLabel* rotulo(QWidget* pai, const QString& texto, int altura, bool negrito)
{
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Eurostile"));
    f.setPixelSize(altura);
    f.setBold(negrito);
    l->setFont(f);
    return l;
}

} // namespace

TFormSobre::TFormSobre(QWidget* parent) : QDialog(parent)
{
    // Not translated: the product's and maker's names and addresses.
    setWindowTitle(QStringLiteral("Mirathel - ") + VersaoPrograma());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(390, 299);
    QPalette p = palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Light));
    setPalette(p);
    setAutoFillBackground(true);

    auto* raiz = new QVBoxLayout(this);
    // The top 90 pixels stay empty for what `paintEvent` draws, which child widgets would cover.
    // With blocks of 72 and 75 pixels, the stretch between them takes the remaining 62 of the 299.
    raiz->setContentsMargins(0, 90, 0, 0);
    raiz->setSpacing(0);
    auto* topo = new QWidget(this);
    topo->setFixedHeight(72);
    auto* lt = new QVBoxLayout(topo);
    lt->setContentsMargins(4, 0, 4, 0);
    lt->setSpacing(0);
    auto* koru = rotulo(topo, QStringLiteral("K.O.R.U."), 37, true);
    koru->setObjectName(QStringLiteral("Label_KORU"));
    auto* titulo = rotulo(topo, QStringLiteral("Mirathel"), 19, true);
    titulo->setObjectName(QStringLiteral("LabelTitulo"));
    titulo->setWordWrap(true);
    lt->addWidget(koru);
    lt->addWidget(titulo);
    raiz->addWidget(topo);
    raiz->addStretch(1);

    auto* base = new QWidget(this);
    base->setFixedHeight(75);
    auto* lb = new QVBoxLayout(base);
    // The maker's web address as a link, opened in the browser.
    auto* web = new QLabel(base);
    web->setObjectName(QStringLiteral("Label1"));
    const QString url = QString::fromLatin1(EnderecoWeb);
    web->setTextFormat(Qt::RichText);
    web->setText(QStringLiteral("<a href=\"%1\" style=\"color: blue\">%2</a>").arg(url, url.mid(8)));
    web->setOpenExternalLinks(true);
    web->setAlignment(Qt::AlignCenter);
    web->setCursor(Qt::PointingHandCursor);
    web->setToolTip(QStringLiteral("Entra na web"));
    auto* endereco = new QLabel(QStringLiteral("Rua do Exemplo, 100 - Centro"), base);
    auto* cep = new QLabel(QStringLiteral("CEP 00000-000 - Tel. +55 (00) 0000-0000"), base);
    for (QLabel* l : {endereco, cep}) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
    }
    lb->addWidget(web);
    lb->addWidget(endereco);
    lb->addWidget(cep);
    raiz->addWidget(base);
    // The parent's centre less half of this dialog gives the corner: a centre of (800, 500) leads
    // to (606, 351). Without a parent the position is left to the window system.
    if (parent)
        move(parent->geometry().center() - rect().center());
}

void TFormSobre::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter g(this);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(Qt::black);
    // The maker's mark: four shapes inside (30, 30)-(69, 66).
    g.drawPolygon(QPolygon({{30, 48}, {38, 32}, {50, 30}, {46, 38}, {40, 42}, {38, 50}, {33, 56}}));
    g.drawPolygon(QPolygon({{52, 30}, {64, 34}, {69, 46}, {63, 44}, {58, 40}, {52, 38}, {47, 38}, {50, 33}}));
    g.drawPolygon(QPolygon({{69, 50}, {66, 60}, {56, 66}, {58, 58}, {62, 54}, {65, 48}}));
    g.drawPolygon(QPolygon({{52, 66}, {40, 64}, {32, 58}, {40, 56}, {46, 60}}));
    // A cell height of 58 pixels, narrowed where the desktop's serif font runs wider.
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setPixelSize(46);
    // The name starts at x = 75 and keeps 8 pixels free on the right, so it has 390 - 75 - 8 =
    // 307. The size falls by 2 from 46 and stops at 20, even if the text is still wider.
    while (f.pixelSize() > 20 && QFontMetrics(f).horizontalAdvance(QStringLiteral("OSTRELIN")) > width() - 75 - 8)
        f.setPixelSize(f.pixelSize() - 2);
    g.setFont(f);
    g.setPen(Qt::black);
    const QFontMetrics fm(f);
    // `drawText` takes the baseline, so adding the ascent puts the top of the letters' cell at y =
    // 19.
    g.drawText(QPoint(75, 19 + fm.ascent()), QStringLiteral("OSTRELIN"));
}

void TFormSobre::moveEvent(QMoveEvent* e)
{
    QDialog::moveEvent(e);
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect t = s->geometry();
    const QRect j = frameGeometry();
    // Positions are passed relative to the screen, which may not begin at 0: a window at x = 2000
    // on a screen starting at 1920 is passed as 80. The frame's rectangle is used because `move`
    // also places the frame.
    const TPosicao p = MantemNaTela(j.x() - t.x(), j.y() - t.y(), j.width(), j.height(), t.width(), t.height());
    // `move` raises another move event; moving only on a difference lets this end once the
    // position is accepted.
    if (p.x != j.x() - t.x() || p.y != j.y() - t.y())
        move(t.x() + p.x, t.y() + p.y);
}

} // namespace koru
