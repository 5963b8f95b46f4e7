#include "frame/ui/GraficosChart.h"

#include "frame/IPrincipal.h"
#include "platform/ui/ChartWidget.h"

#include <algorithm>

namespace koru {

QColor CorDe(unsigned rgb) { return QColor::fromRgb(0xFF000000u | (rgb & 0xFFFFFFu)); }

QColor TGraficosChart::cor(TCorGrafico c) const
{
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

void TGraficosChart::Limpa(TGrafico g)
{
    if (ChartWidget* c = chart(g))
        c->model().clearItems();
}

void TGraficosChart::Serie(TGrafico g, int classe, double x0, double dx, const float* y, int n)
{
    ChartWidget* c = chart(g);
    if (!c || n <= 0)
        return;
    c->model().setDefaultClass(classe);
    c->model().addSeries(std::vector<float>(y, y + n), x0, dx);
}

void TGraficosChart::Marcador(TGrafico g, int classe, double x, double y, int codigo)
{
    if (ChartWidget* c = chart(g)) {
        c->model().setDefaultClass(classe);
        c->model().addMarker(x, y, codigo);
    }
}

void TGraficosChart::Texto(TGrafico g, double x, double y, const QString& texto, int tamanho)
{
    if (ChartWidget* c = chart(g)) {
        ChartFont f;
        f.pointSize = float(tamanho);
        c->model().addText(x, y, texto, f, ChartAlign::Center);
    }
}

void TGraficosChart::TextoClasse(TGrafico g, int classe, double x, double y, const QString& texto, int tamanho)
{
    if (ChartWidget* c = chart(g)) {
        c->model().setDefaultClass(classe);
        ChartFont f;
        f.pointSize = float(tamanho);
        c->model().addText(x, y, texto, f, ChartAlign::Left);
    }
}

void TGraficosChart::Mostra(TGrafico g)
{
    if (ChartWidget* c = chart(g))
        c->update();
}

void TGraficosChart::CorDados(TGrafico g, TCorGrafico cr)
{
    if (ChartWidget* c = chart(g))
        c->model().setDataColor(cor(cr));
}

void TGraficosChart::RemoveClasse(TGrafico g, int classe)
{
    if (ChartWidget* c = chart(g))
        c->model().removeClass(classe);
}

void TGraficosChart::SerieXY(TGrafico g, int classe, const float* x, const float* y, int n)
{
    ChartWidget* c = chart(g);
    if (!c || n <= 0)
        return;
    c->model().setDefaultClass(classe);
    c->model().addXY(std::span<const float>(x, size_t(n)), std::span<const float>(y, size_t(n)));
}

void TGraficosChart::FaixaX(TGrafico g, double lo, double hi)
{
    if (ChartWidget* c = chart(g))
        c->model().setXRange(lo, hi);
}

void TGraficosChart::FaixaY(TGrafico g, double lo, double hi)
{
    if (ChartWidget* c = chart(g))
        c->model().setYRange(lo, hi);
}

TFaixa TGraficosChart::Faixa(TGrafico g) const
{
    const ChartWidget* c = chart(g);
    if (!c)
        return {};
    const ChartRange& r = c->model().range();
    return TFaixa{r.xMin, r.xMax, r.yMin, r.yMax};
}

void TGraficosChart::EscalaLog(TGrafico g, bool log)
{
    if (ChartWidget* c = chart(g))
        c->model().setYLog(log);
}

void TGraficosChart::CasasY(TGrafico g, int casas)
{
    // A logarithmic axis labels each decade with the decimals it needs (0.0001 .. 100).
    if (ChartWidget* c = chart(g))
        c->model().setYDecimals(c->model().yAxis().log ? -1 : casas);
}

void TGraficosChart::Rotulo(TGrafico g, int slot, const TRotulo& r)
{
    ChartWidget* c = chart(g);
    if (!c)
        return;
    static const TPreferenciasFrame padrao;
    const TPreferenciasFrame& p = m_prefs ? *m_prefs : padrao;
    ChartLabel l;
    l.caption = r.Texto;
    l.style = r.Estilo == TEstiloRotulo::Caixa ? LabelStyle::Boxed
              : r.Estilo == TEstiloRotulo::Simples ? LabelStyle::Simple
                                                   : LabelStyle::Off;
    l.attachedToData = r.NosDados;
    if (r.NosDados)
        l.dataPos = QPointF(r.X, r.Y);
    else
        l.pixelPos = QPointF(r.X, r.Y);
    l.align = r.Alinha == TAlinhaRotulo::Centro ? ChartAlign::Center
              : r.Alinha == TAlinhaRotulo::Direita ? ChartAlign::Right
                                                   : ChartAlign::Left;
    l.angle = r.Angulo;
    l.font.pointSize = float(r.Tamanho);
    l.textColor = r.Cor == TCorGrafico::Texto ? c->model().textColor() : cor(r.Cor);
    l.frameColor = c->model().textColor();
    l.transparent = r.Transparente;
    l.background = CorDe(p.ColorEditFundoTexto);
    if (r.CorTextoRGB >= 0)
        l.textColor = CorDe(unsigned(r.CorTextoRGB));
    if (r.FundoRGB >= 0)
        l.background = CorDe(unsigned(r.FundoRGB));
    l.inHeader = r.Cabecalho && !r.NosDados;
    c->model().setLabel(slot, l);
}

void TGraficosChart::DesligaRotulos(TGrafico g, int de, int ate)
{
    if (ChartWidget* c = chart(g))
        c->model().setLabelsOff(de, ate);
}

void TGraficosChart::Titulos(TGrafico g, const QString& x, const QString& y)
{
    if (ChartWidget* c = chart(g)) {
        c->model().setXTitle(x);
        c->model().setYTitle(y);
    }
}

void TGraficosChart::Legenda(TGrafico g, const QString& texto)
{
    if (ChartWidget* c = chart(g))
        c->model().setCaption(texto);
}

void TGraficosChart::VoltaZoom(TGrafico g, int passos)
{
    if (ChartWidget* c = chart(g))
        c->model().restoreZoom(passos);
}

void TGraficosChart::CorFundo(TGrafico g, unsigned rgb)
{
    if (ChartWidget* c = chart(g))
        c->model().setWindowColor(CorDe(rgb));
}

void TGraficosChart::CorRGB(TGrafico g, unsigned rgb)
{
    if (ChartWidget* c = chart(g))
        c->model().setDataColor(CorDe(rgb));
}

void TGraficosChart::Linha(TGrafico g, int classe, double x1, double y1, double x2, double y2)
{
    if (ChartWidget* c = chart(g)) {
        c->model().setDefaultClass(classe);
        c->model().addLine(x1, y1, x2, y2);
    }
}

void TGraficosChart::LinhaVertical(TGrafico g, int classe, double x)
{
    if (ChartWidget* c = chart(g)) {
        c->model().setDefaultClass(classe);
        c->model().addVLine(x);
    }
}

void TGraficosChart::Retangulo(TGrafico g, int classe, double x1, double y1, double x2, double y2, unsigned rgb)
{
    if (ChartWidget* c = chart(g)) {
        c->model().setDefaultClass(classe);
        c->model().addRect(x1, y1, x2, y2, CorDe(rgb));
    }
}

void TGraficosChart::Cursor(TGrafico g, int indice, double x, double y)
{
    if (ChartWidget* c = chart(g))
        c->model().setCrossHairPos(indice, QPointF(x, y));
}

TPonto TGraficosChart::PosicaoCursor(TGrafico g, int indice) const
{
    const ChartWidget* c = chart(g);
    if (!c || indice < 1 || indice > ChartModel::kCrossHairs)
        return {};
    const QPointF p = c->model().crossHair(indice).pos;
    return TPonto{p.x(), p.y()};
}

void TGraficosChart::ModoCursor(TGrafico g, int indice, TModoCursor modo)
{
    ChartWidget* c = chart(g);
    if (!c)
        return;
    CrossHairMode m = CrossHairMode::Off;
    switch (modo) {
    case TModoCursor::Desligado: m = CrossHairMode::Off; break;
    case TModoCursor::Vertical: m = CrossHairMode::Vertical; break;
    case TModoCursor::Horizontal: m = CrossHairMode::Horizontal; break;
    case TModoCursor::Cruz: m = CrossHairMode::Both; break;
    }
    c->model().setCrossHairMode(indice, m);
}

void TGraficosChart::EscalaLogX(TGrafico g, bool log)
{
    if (ChartWidget* c = chart(g))
        c->model().setXLog(log);
}

TAreaGrafico TGraficosChart::Area(TGrafico g) const
{
    const ChartWidget* c = chart(g);
    if (!c)
        return {};
    const QRectF p = c->plotRect();
    return TAreaGrafico{c->width(), c->height(), int(p.left()), int(p.top()), c->width() - int(p.right()),
                        c->height() - int(p.bottom())};
}

void TGraficosChart::SerieDatas(TGrafico g, int classe, const double* x, const float* y, int n)
{
    ChartWidget* c = chart(g);
    if (!c || n <= 0)
        return;
    c->model().setDefaultClass(classe);
    c->model().addXY(std::span<const double>(x, size_t(n)), std::span<const float>(y, size_t(n)));
}

void TGraficosChart::EspessuraLinha(TGrafico g, float largura)
{
    if (ChartWidget* c = chart(g))
        c->model().setLineWidth(largura);
}

void TGraficosChart::EixoXDatas(TGrafico g, bool datas)
{
    if (ChartWidget* c = chart(g))
        c->model().setXFormat(datas ? AxisFormat::DateTime : AxisFormat::Numeric);
}

bool TGraficosChart::AutoFaixa(TGrafico g, double margem)
{
    ChartWidget* c = chart(g);
    return c && c->model().autoRange(margem);
}

} // namespace koru
