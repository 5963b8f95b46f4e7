/*
 * Draws into a set of chart slots, each selected by a TGrafico value, and hides from callers
 * whether a slot currently has a widget on screen. A slot's content lives in a ChartModel held
 * here until setChart attaches a widget; from then on the widget's own model is used. The drawing,
 * scale, label and cursor methods reach that content through modelo, so they work the same before
 * and after attachment. Mostra and Area need the widget itself and have a fallback when there is
 * none. Colours come either from the preferences or from a plain RGB number passed by the caller.
 */
#include "frame/ui/GraficosChart.h"

#include "frame/IPrincipal.h"
#include "platform/ui/ChartWidget.h"

#include <algorithm>

namespace koru {

// Keeps the low 24 bits and forces full opacity, so whatever the top byte holds is dropped:
// 0x80FF0000 becomes opaque red.
QColor CorDe(unsigned rgb) { return QColor::fromRgb(0xFF000000u | (rgb & 0xFFFFFFu)); }

// Maps a colour role to the user's preference. Texto has no preference entry and ends up black
// here, which is why Rotulo handles that role itself.
QColor TGraficosChart::cor(TCorGrafico c) const
{
    // Default-constructed preferences stand in when the object was created with a null pointer;
    // being static, they are built once, on first use.
    static const TPreferenciasFrame padrao;
    const TPreferenciasFrame& p = m_prefs ? *m_prefs : padrao;
    switch (c) {
    case TCorGrafico::Linha: return CorDe(p.ColorEditlinha);
    case TCorGrafico::Cursor1: return CorDe(p.ColorEditCursor1);
    case TCorGrafico::Cursor2: return CorDe(p.ColorEditCursor2);
    case TCorGrafico::Cursor3: return CorDe(p.ColorEditCursor3);
    case TCorGrafico::Texto: break;
    }
    return Qt::black;
}

TGraficosChart::TGraficosChart(const TPreferenciasFrame* prefs) : m_prefs(prefs)
{
    // Every slot starts with its own model, so modelo has something to return before a widget is
    // attached.
    for (auto& m : m_modelos)
        m = std::make_unique<ChartModel>();
}

TGraficosChart::~TGraficosChart() = default;

// Moves a slot's content between the local model and the widget. The rule to keep is that a slot
// without a widget owns a model, since modelo dereferences it unchecked. References obtained from
// modelo should not be kept across this call.
void TGraficosChart::setChart(TGrafico g, ChartWidget* chart)
{
    const size_t i = size_t(g);
    if (chart && m_modelos[i]) {
        chart->setModel(std::move(*m_modelos[i]));
        m_modelos[i].reset();
    } else if (!chart && m_charts[i]) {
        // Detaching copies the content back, so later calls continue from what was shown. The old
        // widget must still exist at this point because its model is read.
        m_modelos[i] = std::make_unique<ChartModel>(m_charts[i]->model());
    }
    m_charts[i] = chart;
}

ChartModel& TGraficosChart::modelo(TGrafico g)
{
    ChartWidget* c = m_charts[size_t(g)];
    return c ? c->model() : *m_modelos[size_t(g)];
}

const ChartModel& TGraficosChart::modelo(TGrafico g) const
{
    const ChartWidget* c = m_charts[size_t(g)];
    return c ? c->model() : *m_modelos[size_t(g)];
}

void TGraficosChart::Limpa(TGrafico g)
{
    modelo(g).clearItems();
}

// Copies n samples into a new vector, so the caller's buffer can be reused afterwards. With n zero
// or negative, y is not read and the default class stays as it was.
void TGraficosChart::Serie(TGrafico g, int classe, double x0, double dx, const float* y, int n)
{
    ChartModel& m = modelo(g);
    if (n <= 0)
        return;
    m.setDefaultClass(classe);
    m.addSeries(std::vector<float>(y, y + n), x0, dx);
}

// Passes the caller's vector with a start and a length instead of building a copy as Serie does.
// The window must lie inside y: first 100 with n 50 needs at least 150 elements.
void TGraficosChart::SerieFrame(TGrafico g, int classe, double x0, double dx, const std::vector<float>& y, size_t first,
                                size_t n)
{
    ChartModel& m = modelo(g);
    if (n == 0)
        return;
    m.setDefaultClass(classe);
    m.addSeriesView(y, first, n, x0, dx);
}

void TGraficosChart::Marcador(TGrafico g, int classe, double x, double y, int codigo)
{
    ChartModel& m = modelo(g);
    m.setDefaultClass(classe);
    m.addMarker(x, y, codigo);
}

// Centres the text on the point and leaves the model's default class untouched, whereas
// TextoClasse sets the class and aligns left.
void TGraficosChart::Texto(TGrafico g, double x, double y, const QString& texto, int tamanho)
{
    ChartModel& m = modelo(g);
    ChartFont f;
    f.pointSize = float(tamanho);
    m.addText(x, y, texto, f, ChartAlign::Center);
}

void TGraficosChart::TextoClasse(TGrafico g, int classe, double x, double y, const QString& texto, int tamanho)
{
    ChartModel& m = modelo(g);
    m.setDefaultClass(classe);
    ChartFont f;
    f.pointSize = float(tamanho);
    m.addText(x, y, texto, f, ChartAlign::Left);
}

// Without a widget there is nothing to repaint, so the call does nothing; the content stays in the
// local model.
void TGraficosChart::Mostra(TGrafico g)
{
    if (ChartWidget* c = chart(g))
        c->update();
}

void TGraficosChart::CorDados(TGrafico g, TCorGrafico cr)
{
    modelo(g).setDataColor(cor(cr));
}

void TGraficosChart::RemoveClasse(TGrafico g, int classe)
{
    modelo(g).removeClass(classe);
}

void TGraficosChart::SerieXY(TGrafico g, int classe, const float* x, const float* y, int n)
{
    ChartModel& m = modelo(g);
    if (n <= 0)
        return;
    m.setDefaultClass(classe);
    m.addXY(std::span<const float>(x, size_t(n)), std::span<const float>(y, size_t(n)));
}

void TGraficosChart::FaixaX(TGrafico g, double lo, double hi)
{
    modelo(g).setXRange(lo, hi);
}

void TGraficosChart::FaixaY(TGrafico g, double lo, double hi)
{
    modelo(g).setYRange(lo, hi);
}

TFaixa TGraficosChart::Faixa(TGrafico g) const
{
    const ChartRange& r = modelo(g).range();
    return TFaixa{r.xMin, r.xMax, r.yMin, r.yMax};
}

void TGraficosChart::EscalaLog(TGrafico g, bool log)
{
    modelo(g).setYLog(log);
}

void TGraficosChart::CasasY(TGrafico g, int casas)
{
    // A logarithmic axis labels each decade with the decimals it needs (0.0001 .. 100).
    ChartModel& m = modelo(g);
    // The scale is read at the moment of the call, so EscalaLog has to come first; switching the
    // scale later does not redo this choice.
    m.setYDecimals(m.yAxis().log ? -1 : casas);
}

void TGraficosChart::Rotulo(TGrafico g, int slot, const TRotulo& r)
{
    ChartModel& m = modelo(g);
    static const TPreferenciasFrame padrao;
    const TPreferenciasFrame& p = m_prefs ? *m_prefs : padrao;
    ChartLabel l;
    l.caption = r.Texto;
    l.style = r.Estilo == TEstiloRotulo::Caixa ? LabelStyle::Boxed
              : r.Estilo == TEstiloRotulo::Simples ? LabelStyle::Simple
                                                   : LabelStyle::Off;
    l.attachedToData = r.NosDados;
    // X and Y carry either data coordinates or pixels, depending on NosDados, and only the
    // matching position is filled in.
    if (r.NosDados)
        l.dataPos = QPointF(r.X, r.Y);
    else
        l.pixelPos = QPointF(r.X, r.Y);
    l.align = r.Alinha == TAlinhaRotulo::Centro ? ChartAlign::Center
              : r.Alinha == TAlinhaRotulo::Direita ? ChartAlign::Right
                                                   : ChartAlign::Left;
    l.angle = r.Angulo;
    l.font.pointSize = float(r.Tamanho);
    // The Texto role takes the model's own text colour, because cor would return black whatever
    // that colour is.
    l.textColor = r.Cor == TCorGrafico::Texto ? m.textColor() : cor(r.Cor);
    l.frameColor = m.textColor();
    l.transparent = r.Transparente;
    l.background = CorDe(p.ColorEditFundoTexto);
    // An explicit RGB replaces the colour chosen above, so these tests must follow the defaults.
    // Negative means not given; 0 is a valid value and gives black.
    if (r.CorTextoRGB >= 0)
        l.textColor = CorDe(unsigned(r.CorTextoRGB));
    if (r.FundoRGB >= 0)
        l.background = CorDe(unsigned(r.FundoRGB));
    // A label tied to data coordinates is never put in the header, even when Cabecalho is set.
    l.inHeader = r.Cabecalho && !r.NosDados;
    m.setLabel(slot, l);
}

void TGraficosChart::DesligaRotulos(TGrafico g, int de, int ate)
{
    modelo(g).setLabelsOff(de, ate);
}

void TGraficosChart::Titulos(TGrafico g, const QString& x, const QString& y)
{
    ChartModel& m = modelo(g);
    m.setXTitle(x);
    m.setYTitle(y);
}

void TGraficosChart::Legenda(TGrafico g, const QString& texto)
{
    modelo(g).setCaption(texto);
}

void TGraficosChart::VoltaZoom(TGrafico g, int passos)
{
    modelo(g).restoreZoom(passos);
}

void TGraficosChart::CorFundo(TGrafico g, unsigned rgb)
{
    modelo(g).setWindowColor(CorDe(rgb));
}

void TGraficosChart::CorRGB(TGrafico g, unsigned rgb)
{
    modelo(g).setDataColor(CorDe(rgb));
}

void TGraficosChart::Linha(TGrafico g, int classe, double x1, double y1, double x2, double y2)
{
    ChartModel& m = modelo(g);
    m.setDefaultClass(classe);
    m.addLine(x1, y1, x2, y2);
}

void TGraficosChart::LinhaVertical(TGrafico g, int classe, double x)
{
    ChartModel& m = modelo(g);
    m.setDefaultClass(classe);
    m.addVLine(x);
}

void TGraficosChart::Retangulo(TGrafico g, int classe, double x1, double y1, double x2, double y2, unsigned rgb)
{
    ChartModel& m = modelo(g);
    m.setDefaultClass(classe);
    m.addRect(x1, y1, x2, y2, CorDe(rgb));
}

void TGraficosChart::Cursor(TGrafico g, int indice, double x, double y)
{
    modelo(g).setCrossHairPos(indice, QPointF(x, y));
}

// Cursor indices start at 1 and run up to kCrossHairs inclusive; anything else, including 0,
// yields a default TPonto without touching the model.
TPonto TGraficosChart::PosicaoCursor(TGrafico g, int indice) const
{
    if (indice < 1 || indice > ChartModel::kCrossHairs)
        return {};
    const QPointF p = modelo(g).crossHair(indice).pos;
    return TPonto{p.x(), p.y()};
}

void TGraficosChart::ModoCursor(TGrafico g, int indice, TModoCursor modo)
{
    // Starting from Off means a mode value outside the four cases turns the cursor off.
    CrossHairMode m = CrossHairMode::Off;
    switch (modo) {
    case TModoCursor::Desligado: m = CrossHairMode::Off; break;
    case TModoCursor::Vertical: m = CrossHairMode::Vertical; break;
    case TModoCursor::Horizontal: m = CrossHairMode::Horizontal; break;
    case TModoCursor::Cruz: m = CrossHairMode::Both; break;
    }
    modelo(g).setCrossHairMode(indice, m);
}

void TGraficosChart::EscalaLogX(TGrafico g, bool log)
{
    modelo(g).setXLog(log);
}

// Returns the widget's size followed by the left, top, right and bottom margins around the plot,
// in pixels. For a widget 400 wide whose plot spans 50 to 380, the left margin is 50 and the right
// one 400 - 380 = 20. Without a widget the result is a default TAreaGrafico.
TAreaGrafico TGraficosChart::Area(TGrafico g) const
{
    const ChartWidget* c = chart(g);
    if (!c)
        return {};
    const QRectF p = c->plotRect();
    return TAreaGrafico{c->width(), c->height(), int(p.left()), int(p.top()), c->width() - int(p.right()),
                        c->height() - int(p.bottom())};
}

// Differs from SerieXY in taking x as double: near 45000 a float can only move in steps of 1/256,
// too coarse for closely spaced times counted in days.
void TGraficosChart::SerieDatas(TGrafico g, int classe, const double* x, const float* y, int n)
{
    ChartModel& m = modelo(g);
    if (n <= 0)
        return;
    m.setDefaultClass(classe);
    m.addXY(std::span<const double>(x, size_t(n)), std::span<const float>(y, size_t(n)));
}

void TGraficosChart::EspessuraLinha(TGrafico g, float largura)
{
    modelo(g).setLineWidth(largura);
}

// Changes only how the x axis is formatted; the x values already in the model are not converted.
void TGraficosChart::EixoXDatas(TGrafico g, bool datas)
{
    modelo(g).setXFormat(datas ? AxisFormat::DateTime : AxisFormat::Numeric);
}

bool TGraficosChart::AutoFaixa(TGrafico g, double margem)
{
    return modelo(g).autoRange(margem);
}

} // namespace koru
