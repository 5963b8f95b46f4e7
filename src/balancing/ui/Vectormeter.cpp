/*
 * Draws an amplitude and phase as a marker on a polar dial, with an optional ghost marker, a
 * target disc, rings and labelled radial lines, and surrounds the dial with buttons and panels.
 * Setters store a value, recompute what depends on it, emit their signals and ask for a repaint.
 * atualizaDivisao keeps the derived arcs, masses and angles current and runs before the signals,
 * so a slot sees matching values. paintEvent only reads this state, placing everything through
 * larguraCirculo, centro and PontoPolar. dispoe lays out the child widgets after a resize and
 * after settings that affect the layout.
 */
#include "balancing/ui/Vectormeter.h"

#include "core/Espectro.h"
#include "core/Tipos.h"
#include "platform/FormatSettings.h"
#include "platform/ui/Traducao.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace koru {

namespace {
constexpr double Rad = std::numbers::pi / 180.0;
constexpr int TamMarcador = 16;

// In the default rounding mode halves go to the even neighbour, so 12.5 gives 12 and 13.5 gives
// 14.
float arredonda(float v) { return float(std::nearbyint(double(v))); }

// NormalizaAngulo changes its argument in place; this wrapper works on a copy, so the result can
// be used inside an expression.
float normalizado(float a)
{
    NormalizaAngulo(a);
    return a;
}
} // namespace

// ---- Panels -------------------------------------------------------------------------------

TPainelVetor::TPainelVetor(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TPainelVetor::setVisualStyle(int estilo)
{
    // paintEvent knows styles 0 to 2, and other numbers are pulled to the nearest of them.
    m_estilo = std::clamp(estilo, 0, 2);
    update();
}

void TPainelVetor::setCor(const QColor& c)
{
    m_cor = c;
    update();
}

void TPainelVetor::setCorFinal(const QColor& c)
{
    m_corFinal = c;
    update();
}

void TPainelVetor::paintEvent(QPaintEvent* e)
{
    {
        // The inner block ends this painter before QLabel::paintEvent opens its own. Two painters
        // active on one widget at a time are not allowed, and the label text has to go on top of
        // the background.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, m_estilo == 1);
        // Half a pixel inwards on each side, so that the one pixel outline of the rounded style
        // lies wholly inside the widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        switch (m_estilo) {
        case 1:
            p.setPen(m_cor.darker(150));
            p.setBrush(m_cor);
            p.drawRoundedRect(r, 6, 6);
            break;
        case 2: {
            // The only style that uses m_corFinal: the gradient runs from m_cor at the top to
            // m_corFinal at the bottom.
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            g.setColorAt(0, m_cor);
            g.setColorAt(1, m_corFinal);
            p.fillRect(rect(), g);
            break;
        }
        default:
            p.fillRect(rect(), m_cor);
            // Dark lines along the top and left and light ones along the bottom and right make the
            // panel look sunken.
            p.setPen(m_cor.darker(170));
            p.drawLine(0, 0, width() - 1, 0);
            p.drawLine(0, 0, 0, height() - 1);
            p.setPen(m_cor.lighter(150));
            p.drawLine(0, height() - 1, width() - 1, height() - 1);
            p.drawLine(width() - 1, 0, width() - 1, height() - 1);
            break;
        }
    }
    QLabel::paintEvent(e);
}

void TPainelVetor::mouseDoubleClickEvent(QMouseEvent* e)
{
    emit duploClique();
    QLabel::mouseDoubleClickEvent(e);
}

// ---- The display --------------------------------------------------------------------------

TVectormeter::TVectormeter(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(false);
    auto botao = [this](const QString& simbolo, bool alterna) {
        auto* b = new QToolButton(this);
        b->setText(simbolo);
        b->setCheckable(alterna);
        b->setFixedSize(48, 48);
        QFont f = b->font();
        f.setPointSize(16);
        f.setBold(true);
        b->setFont(f);
        return b;
    };
    ButtonInvertAngle = botao(QStringLiteral("+/−"), true);
    ButtonArc = botao(QStringLiteral("⌒"), true);
    ButtonMassDivider = botao(QStringLiteral("÷"), true);
    ButtonRight = botao(QStringLiteral("›"), false);
    ButtonRight->setAutoRaise(true);
    auto painel = [this] { return new TPainelVetor(this); };
    PanelResidual = painel();
    PanelResultado = painel();
    PanelDivisor = painel();
    PanelPlano = painel();
    PanelVelocidade = painel();
    PanelInfo1 = painel();
    PanelInfo2 = painel();
    PanelVelocidade->setVisible(false);
    // Slider, label and edits are children of their panels, so the coordinates dispoe gives them
    // count from the panel's corner and they hide along with it.
    TrackScale = new QSlider(Qt::Horizontal, PanelPlano);
    // The slider value is a step index starting at 0, not a scale value.
    TrackScale->setRange(0, NumeroEscalas - 1);
    LabelScale = new QLabel(PanelPlano);
    defineTexto(LabelScale, "Escala: ");
    EditAmplitude = new QLineEdit(PanelInfo2);
    EditFase = new QLineEdit(PanelInfo2);
    m_captionAmp = new QLabel(PanelInfo2);
    m_captionFase = new QLabel(PanelInfo2);
    defineTexto(m_captionAmp, "Amplitude");
    defineTexto(m_captionFase, "Fase");
    defineDica(ButtonArc, "Arco / Graus");
    defineDica(ButtonInvertAngle, "Adicionar Massa");
    defineDica(ButtonMassDivider, "Divisão de Massa");
    for (TPainelVetor* p : {PanelPlano, PanelInfo1, PanelInfo2})
        p->setCor(m_fundo);
    resize(300, 300);
    // Fills the arcs, masses and angles from the initial settings, so they can be read before any
    // setter has run.
    atualizaDivisao();
}

void TVectormeter::Traduz() { retraduz(this); }

// Returns the first entry of TabelaEscala strictly above x, so a value equal to a step moves on to
// a later one. It is the smallest such step only while the table is in ascending order. From
// 1000000 upwards, or when no entry is larger, the result is 0, which callers take as "keep the
// present scale".
float TVectormeter::PassoEscala(float x)
{
    if (x >= 1000000.0f)
        return 0;
    for (float e : TabelaEscala)
        if (e > x)
            return e;
    return 0;
}

QString TVectormeter::FormataRotulo(float v)
{
    // Small values get more decimals: 0.0005 is written with four, 0.005 with three, 12.5 as 12.50
    // and 250.6 as 251. Exactly zero is handled first and gives 0.0. The sign plays no part in the
    // choice.
    const float a = std::fabs(v);
    int casas = 0;
    if (v == 0)
        casas = 1;
    else if (a <= 0.001f)
        casas = 4;
    else if (a <= 0.01f)
        casas = 3;
    else if (a <= 100.0f)
        casas = 2;
    QString s = QString::number(double(v), 'f', casas);
    return s.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator());
}

void TVectormeter::setAmplitude(float v)
{
    // An unchanged amplitude ends here, with no signal and no new choice of scale.
    if (v == m_amplitude)
        return;
    m_amplitude = v;
    if (m_autoScale) {
        // PassoEscala gives 0 when it has no step to offer; the test keeps that 0 out of m_scale,
        // which paintEvent divides by.
        if (const float e = PassoEscala(std::max(m_amplitude, m_targetValue)); e > 0)
            m_scale = e;
        if (m_ghost && m_ghostAmplitude > m_amplitude)
            if (const float e = PassoEscala(m_ghostAmplitude); e > 0)
                m_scale = e;
    }
    atualizaDivisao();
    emit AmplitudeChange();
    emit ScaleChange();
    update();
}

void TVectormeter::setPhase(float v)
{
    // The phase is kept in whole degrees. With inversion on, the turned angle is what is stored:
    // 45 becomes 225. Passing the stored value back in would therefore turn it a second time.
    float f = arredonda(v);
    if (m_invertAngle)
        f = normalizado(f + 180);
    if (f == m_phase)
        return;
    m_phase = f;
    atualizaDivisao();
    emit PhaseChange();
    update();
}

void TVectormeter::setGhostAmplitude(float v)
{
    // The ghost has its own scale. Its marker is placed by m_ghostAmplitude over GhostScale and
    // not by m_scale, so its distance compares with the vector's only when the two scales are
    // equal.
    m_ghostAmplitude = v;
    if (const float e = PassoEscala(v); e > 0)
        GhostScale = e;
    update();
}

void TVectormeter::setGhostPhase(float v)
{
    m_ghostPhase = v;
    update();
}

void TVectormeter::setGhost(bool v)
{
    m_ghost = v;
    update();
}

void TVectormeter::setMassDivider(bool v)
{
    if (v == m_massDivider)
        return;
    m_massDivider = v;
    atualizaDivisao();
    emit MassDividerChange();
    update();
}

void TVectormeter::setInvertAngle(bool v)
{
    if (v == m_invertAngle)
        return;
    m_invertAngle = v;
    // Half a turn is added both when switching on and when switching off, so two switches bring
    // the phase back to the same direction. setPhase adds the same half turn to values that arrive
    // while inversion is on.
    m_phase = normalizado(m_phase + 180);
    m_ghostPhase = m_phase;
    atualizaDivisao();
    emit PhaseChange();
    update();
}

void TVectormeter::setDivisions(int v)
{
    // Numbers outside 3 to 360 are ignored without a signal, and the old division stays. Setting
    // the present number again does emit the signal.
    if (v < 3 || v > 360)
        return;
    m_divisions = v;
    atualizaDivisao();
    emit DivisionsChange();
    update();
}

void TVectormeter::setCircleDivisions(int v)
{
    // 0 is allowed and draws no rings. The rings are only a drawing aid, so the arcs and masses
    // need no new calculation.
    if (v < 0 || v > 10 || v == m_circleDivisions)
        return;
    m_circleDivisions = v;
    emit CircleDivisionsChange();
    update();
}

void TVectormeter::setFontSize(int v)
{
    m_fontSize = v;
    // The size is not used directly: dispoe derives the font of the residual panel from it and
    // then repaints.
    dispoe();
}

void TVectormeter::setTargetValue(float v)
{
    m_targetValue = v;
    update();
}

void TVectormeter::setTargetLineWidth(int v)
{
    m_targetLineWidth = v;
    update();
}

void TVectormeter::setTargetLineColor(const QColor& c)
{
    m_targetLineColor = c;
    update();
}

void TVectormeter::setLineWidth(int v)
{
    m_lineWidth = v;
    update();
}

void TVectormeter::setLineColor(const QColor& c)
{
    m_lineColor = c;
    update();
}

void TVectormeter::setMarkColor(const QColor& c)
{
    m_markColor = c;
    update();
}

void TVectormeter::setCorFundo(const QColor& c)
{
    m_fundo = c;
    for (TPainelVetor* p : {PanelPlano, PanelInfo1, PanelInfo2})
        p->setCor(c);
    update();
}

void TVectormeter::setScale(float v)
{
    // Written as a negated test so that NaN is refused along with zero and negative values. While
    // auto scale is on, a scale set here lasts only until an amplitude change picks another step.
    if (!(v > 0) || v == m_scale)
        return;
    m_scale = v;
    emit ScaleChange();
    update();
}

void TVectormeter::setUnitType(TUnitType t)
{
    m_unitType = t;
    update();
}

void TVectormeter::setAutoScale(bool v)
{
    m_autoScale = v;
    if (v)
        if (const float e = PassoEscala(std::max(m_amplitude, m_targetValue)); e > 0)
            setScale(e);
}

void TVectormeter::setShowVelocidade(bool v)
{
    m_showVelocidade = v;
    PanelVelocidade->setVisible(v);
    dispoe();
}

void TVectormeter::setAngleDefasagem(float v)
{
    m_angleDefasagem = v;
    atualizaDivisao();
    update();
}

void TVectormeter::atualizaDivisao()
{
    // Must run after every change of amplitude, phase, division count, angle offset or divider
    // mode, and before the matching signal is emitted.
    Arc = ArcoPosicoes(m_phase, m_divisions, m_angleDefasagem);
    if (m_massDivider) {
        const TDivisaoMassa d = DivideMassa(m_amplitude, m_phase, m_divisions, m_angleDefasagem);
        Mass1 = d.Mass1;
        Mass2 = d.Mass2;
        Angle1 = d.Angle1;
        Angle2 = d.Angle2;
        Arc1 = d.Arc1;
        Arc2 = d.Arc2;
    } else {
        // Without the divider the whole amplitude counts as the first mass and the second is 0,
        // with both angles at the phase. An amplitude of 10 at 90 degrees gives masses 10 and 0.
        Mass1 = m_amplitude;
        Mass2 = 0;
        Angle1 = Angle2 = AnguloReduzido(int(m_phase));
    }
}

// grab() renders the child panels and buttons too, not just the dial.
QImage TVectormeter::CopyToBitmap() { return grab().toImage(); }

// ---- Geometry -----------------------------------------------------------------------------

int TVectormeter::alturaResultado() const { return std::max(64, height() / 6); }

double TVectormeter::larguraCirculo() const
{
    // The rings stay inside the widget, their labels too.
    // The rings leave the corners to the panels and stay inside the widget with their labels.
    const double w = height() - alturaResultado() - BorderOffset / 2 + 25 - 24;
    // The width leaves 55 pixels on each side for the labels, so a widget 300 wide gets a circle
    // of at most 190. The lower limit of 10 keeps the diameter positive in a very small widget.
    return std::max(10.0, std::min(w, double(width()) - 110.0));
}

// Integer division keeps the centre on whole pixels, in the area above the result panels: a widget
// of 300 by 300 has a result height of 64 and its centre at 150, 118.
QPointF TVectormeter::centro() const { return QPointF(width() / 2, (height() - alturaResultado()) / 2); }

// Angle 0 points straight up and angles grow clockwise, because 270 degrees are added and y runs
// downwards on screen: 90 lies to the right. A fracao of 1 is the end of the radial lines, and
// larger values fall outside.
QPointF TVectormeter::PontoPolar(float angulo, float fracao) const
{
    const double R = larguraCirculo() / 2.0;
    const double a = (angulo + 270.0) * Rad;
    const QPointF c = centro();
    return QPointF(std::trunc(c.x() + std::cos(a) * R * fracao), std::trunc(c.y() + std::sin(a) * R * fracao));
}

void TVectormeter::resizeEvent(QResizeEvent*) { dispoe(); }

void TVectormeter::dispoe()
{
    const int W = width(), H = height();
    // Order matters in this method: later positions are read from widgets already placed, the
    // buttons first, then the residual panel for the speed panel. The fonts come last because one
    // of them needs the final height of its panel.
    ButtonInvertAngle->move(4, 4);
    ButtonArc->move(ButtonInvertAngle->geometry().right() + 2, 4);
    ButtonMassDivider->move(4, ButtonInvertAngle->geometry().bottom() + 2);
    ButtonRight->move(ButtonArc->geometry().right() + 2, 4);
    // A widget 300 wide gives 25 here; the floor of 24 applies to narrower ones. The scale panel
    // puts its label in the upper half of this height and the slider in the lower.
    const int hRes = std::max(24, int(std::lround(W / 12.0)));
    PanelResidual->setGeometry(W - (W / 3 - 8) - 4, 4, W / 3 - 8, std::max(hRes, 2 * fontMetrics().height() + 6));
    // The scale sits beside the divider button, the speed panel left of the residual one, both
    // above the rings.
    PanelPlano->setGeometry(ButtonMassDivider->geometry().right() + 2, ButtonMassDivider->y(), W / 4 - 4, hRes);
    PanelVelocidade->setGeometry(PanelResidual->x() - (W / 4 - 8) - 4, 4, W / 4 - 8,
                                 2 * PanelVelocidade->fontMetrics().height() + 8);
    const int hR = alturaResultado();
    PanelResultado->setGeometry(2, H - hR - 2, W / 2 - 4, hR);
    PanelDivisor->setGeometry(W / 2 + 2, H - hR - 2, W / 2 - 4, hR);
    const int hInfo = std::max(48, W / 10);
    PanelInfo1->setGeometry(2, H - hR - hInfo - 4, W / 4 - 4, hInfo);
    PanelInfo2->setGeometry(W - (W / 4 - 4) - 2, H - hR - hInfo - 4, W / 4 - 4, hInfo);
    const int wi = PanelInfo2->width();
    const int meio = hInfo / 2;
    m_captionAmp->setGeometry(4, 2, wi / 2 - 6, meio - 2);
    m_captionFase->setGeometry(wi / 2 + 2, 2, wi / 2 - 6, meio - 2);
    EditAmplitude->setGeometry(4, meio, wi / 2 - 6, hInfo - meio - 4);
    EditFase->setGeometry(wi / 2 + 2, meio, wi / 2 - 6, hInfo - meio - 4);
    TrackScale->setGeometry(4, hRes / 2, PanelPlano->width() - 8, hRes / 2 - 2);
    LabelScale->setGeometry(4, 0, PanelPlano->width() - 8, hRes / 2);
    auto fonte = [](QWidget* w, int px, bool negrito = false) {
        QFont f = w->font();
        // Narrow widgets would give tiny or zero sizes: at a width of 300, W / 60 is 5 and is
        // raised to 8.
        f.setPixelSize(std::max(8, px));
        f.setBold(negrito);
        w->setFont(f);
    };
    fonte(PanelDivisor, W / 30, true);
    fonte(PanelInfo1, W / 30, true);
    fonte(PanelPlano, W / 60);
    fonte(PanelInfo2, W / 60);
    // The owner sizes the result panel's font; the residual panel's follows FontSize.
    const int div = std::max(1, 13 - m_fontSize);
    fonte(PanelResidual, std::min((W / 4) / div, PanelResidual->height() / 2 - 2), true);
    update();
}

// ---- Painting -----------------------------------------------------------------------------

void TVectormeter::desenhaMarcador(QPainter& p, float angulo, float fracao, const QString& rotulo, bool cheio)
{
    const QPointF c = PontoPolar(angulo, fracao);
    // The vector's markers are filled with a dark outline, while the ghost is an empty circle with
    // a thicker one.
    p.setPen(QPen(cheio ? m_markColor.darker(150) : m_markColor, cheio ? 1 : 2));
    p.setBrush(cheio ? QBrush(m_markColor) : Qt::NoBrush);
    p.drawEllipse(c, TamMarcador / 2.0, TamMarcador / 2.0);
    // The label goes towards the centre, or outwards when the marker lies close to it, clear of
    // the marker whatever its direction.
    QFont f = font();
    f.setPointSize(10);
    f.setBold(true);
    p.setFont(f);
    const QFontMetrics fm(f);
    // Adding 90 instead of PontoPolar's 270 reverses the direction, so the label moves back
    // towards the centre.
    const double a = (angulo + (fracao < 0.3f ? 270.0 : 90.0)) * Rad;
    // The distance is 11.2 pixels plus half the label's extent in that direction: mostly half its
    // width when it sits beside the marker, half its height when above or below.
    const double d = TamMarcador * 0.7 + std::fabs(std::cos(a)) * fm.horizontalAdvance(rotulo) / 2.0
                     + std::fabs(std::sin(a)) * fm.height() / 2.0;
    const QPointF l(c.x() + std::cos(a) * d, c.y() + std::sin(a) * d);
    p.setPen(cheio ? Qt::black : m_markColor);
    const QRectF r(l.x() - 60, l.y() - 10, 120, 20);
    p.drawText(r, Qt::AlignCenter, rotulo);
}

void TVectormeter::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // What is drawn later covers what came before: disc, rings, radial lines, ghost and finally
    // the vector, which stays on top.
    p.fillRect(rect(), m_fundo);
    p.setRenderHint(QPainter::Antialiasing);
    const double W = larguraCirculo();
    const QPointF c = centro();

    // Target disc: the acceptable residual at its scale, at most a little wider than the rings.
    if (m_targetValue > 0 && m_scale > 0) {
        // The diameter is the target's share of the scale times W, the same measure as the
        // markers: target 5 on scale 10 with W 200 gives 100. A target beyond the scale is drawn 5
        // percent wider than W, here 210, however large it is.
        double d = std::trunc(double(m_targetValue) * 100.0 / m_scale * (W / 100.0));
        if (d > W)
            d = W + std::nearbyint(W * 0.05);
        QColor fill = m_targetLineColor;
        fill.setAlpha(70);
        p.setPen(QPen(m_targetLineColor, m_targetLineWidth));
        p.setBrush(fill);
        p.drawEllipse(c, d / 2.0, d / 2.0);
    }
    // Rings.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(m_lineColor, m_lineWidth));
    if (m_circleDivisions > 0) {
        // The 2.25 keeps the outermost ring a little inside the ends of the radial lines. With W
        // 180 and four rings the step is 20, so the radii are 20, 40, 60 and 80, while the lines
        // reach 90.
        const double passo = W / (m_circleDivisions * 2.25);
        for (int n = 1; n <= m_circleDivisions; ++n) {
            const double r = std::trunc(n * passo + 0.5);
            p.drawEllipse(c, r, r);
        }
    }
    // Radial lines and position labels.
    const std::vector<int> posicoes = TabelaPosicoes(m_divisions, m_angleDefasagem);
    QFont fg = font();
    fg.setPointSize(9);
    p.setFont(fg);
    for (size_t i = 0; i < posicoes.size(); ++i) {
        const int ang = AnguloReduzido(posicoes[i]);
        const QPointF fim = PontoPolar(float(ang), 1.0f);
        p.setPen(QPen(m_lineColor, m_lineWidth));
        p.drawLine(c, fim);
        // Labels show either the angle in degrees or the position number, which starts at 0.
        const QString texto = m_unitType == TUnitType::utAngle ? QString::number(ang) : QString::number(i);
        const double a = (ang + 270.0) * Rad;
        // Longer texts are pushed further out sideways so they clear the line: three digits get 20
        // pixels, one digit 12. The vertical shift is the same for all.
        const QPointF l(fim.x() + std::cos(a) * (8 + 4 * texto.size()), fim.y() + std::sin(a) * 10);
        p.setPen(Qt::black);
        p.drawText(QRectF(l.x() - 20, l.y() - 8, 40, 16), Qt::AlignCenter, texto);
    }
    // The ghost, then the vector or its split.
    if (m_ghost && GhostScale > 0)
        desenhaMarcador(p, m_ghostPhase, std::min(1.2f, m_ghostAmplitude / GhostScale),
                        QString::number(double(m_ghostAmplitude), 'f', 1).replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator()),
                        false);
    // An amplitude above the scale stops at 1.2 radii, just outside the dial: 30 on a scale of 10
    // would be 3 and is drawn at 1.2. Without a valid scale the marker sits at the centre.
    const float fr = m_scale > 0 ? std::min(1.2f, m_amplitude / m_scale) : 0.0f;
    if (m_massDivider) {
        // Both parts are drawn at the distance of the whole amplitude; only their labels tell the
        // two masses apart.
        desenhaMarcador(p, float(Angle1), fr, FormataRotulo(Mass1), true);
        desenhaMarcador(p, float(Angle2), fr, FormataRotulo(Mass2), true);
    } else {
        desenhaMarcador(p, m_phase, fr, FormataRotulo(m_amplitude), true);
    }
}

} // namespace koru
