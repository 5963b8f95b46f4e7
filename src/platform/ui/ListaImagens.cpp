#include "platform/ui/ListaImagens.h"

#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>

namespace koru {

namespace {

QPixmap quadro(const QColor& fundo, const QString& texto, const QColor& tinta = Qt::white)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(fundo.darker(140), 1.5));
    g.setBrush(fundo);
    g.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 6, 6);
    QFont f;
    f.setPixelSize(texto.size() > 1 ? 16 : 20);
    f.setBold(true);
    g.setFont(f);
    g.setPen(tinta);
    g.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, texto);
    return p;
}

QPixmap ponto(const QColor& cor)
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(cor.darker(150), 2));
    g.setBrush(cor);
    g.drawEllipse(QRectF(6, 6, 20, 20));
    return p;
}

// A read point without an alarm state (justified): a grey dot with a tick.
QPixmap pontoJustificado()
{
    QPixmap p = ponto(QColor(150, 150, 150));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    g.drawPolyline(QPolygonF({QPointF(11, 16.5), QPointF(14.5, 20), QPointF(21, 12)}));
    return p;
}

// A machine in the report list: a sheet with lines.
QPixmap folhaRelatorio()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 70, 120), 1.5));
    g.setBrush(Qt::white);
    g.drawRect(QRectF(7.5, 3.5, 17, 25));
    g.setPen(QPen(QColor(40, 70, 120), 2));
    for (int y = 10; y <= 22; y += 4)
        g.drawLine(QPointF(11, y), QPointF(21, y));
    return p;
}

QPixmap desenha(int i)
{
    static const QColor cores[4] = {QColor(120, 60, 160), QColor(200, 90, 20), QColor(20, 110, 190), QColor(90, 90, 90)};
    static const char* letras[4] = {"E", "A", "V", "X"};
    if (i >= 4 && i <= 7)
        return quadro(cores[i - 4], QString::fromLatin1(letras[i - 4]));
    if (i >= 37 && i <= 40)
        return quadro(cores[i - 37], QString::fromLatin1(letras[i - 37]));
    switch (i) {
    case 16: return ponto(QColor(70, 130, 200));
    case 19: return pontoJustificado();
    case 20: return ponto(QColor(60, 170, 60));
    case 21: return ponto(QColor(255, 215, 0));
    case 22: return ponto(QColor(255, 48, 48));
    case 28: return folhaRelatorio();
    default: break;
    }
    if (i >= 85 && i <= 85 + 99)
        return quadro(QColor(0, 90, 110), QString::number(i - 85));
    return quadro(QColor(150, 150, 150), QString());
}

} // namespace

QIcon ImagemPequena(int indice)
{
    static QHash<int, QIcon> cache;
    auto it = cache.find(indice);
    if (it == cache.end())
        it = cache.insert(indice, QIcon(desenha(indice)));
    return *it;
}

QIcon IconeKoru()
{
    static const QIcon icone = [] {
        QIcon i;
        for (int lado : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap p(lado, lado);
            p.fill(Qt::transparent);
            QPainter g(&p);
            g.setRenderHint(QPainter::Antialiasing);
            const double k = lado / 32.0;
            g.scale(k, k);
            g.setPen(QPen(QColor(0, 60, 75), 1.5));
            g.setBrush(QColor(0, 100, 122));
            g.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
            // The trace of a vibration across the square, under the letter.
            QPainterPath onda;
            onda.moveTo(3, 22);
            for (int x = 3; x <= 29; ++x)
                onda.lineTo(x, 22 + 4 * std::sin((x - 3) * 0.75));
            g.setPen(QPen(QColor(255, 170, 40), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            g.setBrush(Qt::NoBrush);
            g.drawPath(onda);
            QFont f;
            f.setPixelSize(21);
            f.setBold(true);
            g.setFont(f);
            g.setPen(Qt::white);
            g.drawText(QRectF(0, -2, 32, 28), Qt::AlignCenter, QStringLiteral("K"));
            g.end();
            i.addPixmap(p);
        }
        return i;
    }();
    return icone;
}

} // namespace koru
