#pragma once
// The drawing side of a signal frame. The frame's model computes and hands its curves, markers
// and texts to this interface; the chart-backed widget draws them, tests record them, and frames
// without a screen use TGraficosNulos.
#include <QString>

#include <cstddef>
#include <vector>

namespace koru {

enum class TGrafico { Tempo, Freq, Polar, Tendencia };

// Colours of the chart items, by their role; the widget takes them from the preferences.
enum class TCorGrafico {
    Texto,      // the chart's text colour
    Linha,      // data line (ColorEditlinha)
    Cursor1,    // main cursor (ColorEditCursor1)
    Cursor2,    // relative cursor (ColorEditCursor2)
    Cursor3,    // marks (ColorEditCursor3)
};

enum class TEstiloRotulo { Desligado, Simples, Caixa };
// How a cross-hair is drawn: off, one vertical or horizontal line, or both lines.
enum class TModoCursor { Desligado, Vertical, Horizontal, Cruz };
enum class TAlinhaRotulo { Esquerda, Centro, Direita };

// What a drag of the mouse does on a chart.
enum class TModoMouse { Cursor, Janela, Zoom, Arrastar, MoverRotulo };

// A numbered text label of a chart: in pixels of the chart or attached to data coordinates.
// Its text is plain text.
struct TRotulo {
    QString Texto;
    TEstiloRotulo Estilo = TEstiloRotulo::Desligado;
    bool NosDados = false;
    double X = 0, Y = 0;
    TAlinhaRotulo Alinha = TAlinhaRotulo::Esquerda;
    double Angulo = 0;               // degrees counter-clockwise
    int Tamanho = 13;                // font size in points
    TCorGrafico Cor = TCorGrafico::Texto;
    bool Transparente = false;       // otherwise filled with the labels' background colour
    // A value label: in the row above the plot, in the order of X, kept within the chart.
    bool Cabecalho = false;
    // Colours of its own, 0xRRGGBB (-1: the text colour of Cor, the labels' background colour).
    int CorTextoRGB = -1;
    int FundoRGB = -1;
};

// The visible range of a chart.
struct TFaixa {
    double XMin = 0, XMax = 0, YMin = 0, YMax = 0;
};

// A point in data coordinates.
struct TPonto {
    double X = 0, Y = 0;
};

// A chart's size in pixels and the margins around its plotting area.
struct TAreaGrafico {
    int W = 0, H = 0;
    int LRim = 0, TRim = 0, RRim = 0, BRim = 0;
};

// Label slots of the spectrum chart: 1..12 the alarm band names, 13 and 14 the overall values,
// the five notes from SlotNotaFreq, and the frequency marks from SlotMarcaFreq on (mark i in
// slot SlotMarcaFreq + i), a range of their own so that no mark shares a slot with a note.
inline constexpr int SlotNotaFreq = 16;
inline constexpr int NumeroNotas = 5;
inline constexpr int SlotMarcaFreq = 101;

class IGraficoFrame {
public:
    virtual ~IGraficoFrame() = default;
    // Removes every item of the chart (all classes).
    virtual void Limpa(TGrafico g) = 0;
    // An evenly spaced curve of item class `classe`: point i at (x0 + i*dx, y[i]).
    virtual void Serie(TGrafico g, int classe, double x0, double dx, const float* y, int n) = 0;
    // The same curve through n samples of one of the frame's own arrays from first: a chart may
    // read them in place instead of keeping a copy, so the frame draws the curve again whenever
    // it changes the array (and the array outlives the chart's items).
    virtual void SerieFrame(TGrafico g, int classe, double x0, double dx, const std::vector<float>& y, size_t first,
                            size_t n)
    {
        Serie(g, classe, x0, dx, y.data() + first, int(n));
    }
    // A marker of item class `classe` with the marker code of the chart (34: pulse mark).
    virtual void Marcador(TGrafico g, int classe, double x, double y, int codigo) = 0;
    // A text drawn on the chart at data position (x, y).
    virtual void Texto(TGrafico g, double x, double y, const QString& texto, int tamanho) = 0;
    // Shows the chart with what it holds (redraw).
    virtual void Mostra(TGrafico g) = 0;

    // The colour the next items take.
    virtual void CorDados(TGrafico, TCorGrafico) {}
    // Removes the items of one class.
    virtual void RemoveClasse(TGrafico, int) {}
    // A polyline of item class `classe` through (x[i], y[i]).
    virtual void SerieXY(TGrafico, int, const float*, const float*, int) {}
    // Ranges, the logarithmic ordinate and the ordinate decimals.
    virtual void FaixaX(TGrafico, double, double) {}
    virtual void FaixaY(TGrafico, double, double) {}
    virtual TFaixa Faixa(TGrafico) const { return {}; }
    virtual void EscalaLog(TGrafico, bool) {}
    virtual void CasasY(TGrafico, int) {}
    // Numbered labels: one label, or every slot from `de` to `ate` switched off.
    virtual void Rotulo(TGrafico, int, const TRotulo&) {}
    virtual void DesligaRotulos(TGrafico, int, int) {}
    // Abscissa and ordinate names, and the caption above the chart.
    virtual void Titulos(TGrafico, const QString&, const QString&) {}
    virtual void Legenda(TGrafico, const QString&) {}
    // Back to the range held that many zoom steps ago (zoom history of the chart).
    virtual void VoltaZoom(TGrafico, int) {}
    // The colour of the plotting area, 0xRRGGBB.
    virtual void CorFundo(TGrafico, unsigned) {}

    // The colour the next items take, 0xRRGGBB.
    virtual void CorRGB(TGrafico, unsigned) {}
    // A line segment, a vertical line over the whole plot height, a filled rectangle and a
    // text, each of item class `classe`.
    virtual void Linha(TGrafico, int, double, double, double, double) {}
    virtual void LinhaVertical(TGrafico, int, double) {}
    virtual void Retangulo(TGrafico, int, double, double, double, double, unsigned) {}
    virtual void TextoClasse(TGrafico g, int, double x, double y, const QString& texto, int tamanho)
    {
        Texto(g, x, y, texto, tamanho);
    }
    // Cross-hair `indice` (1..4): its place in data coordinates and how it is drawn.
    virtual void Cursor(TGrafico, int, double, double) {}
    virtual TPonto PosicaoCursor(TGrafico, int) const { return {}; }
    virtual void ModoCursor(TGrafico, int, TModoCursor) {}
    // A logarithmic abscissa.
    virtual void EscalaLogX(TGrafico, bool) {}
    // The chart's size and margins in pixels (all 0 when it has no window).
    virtual TAreaGrafico Area(TGrafico) const { return {}; }

    // A polyline of item class `classe` through (x[i], y[i]), the abscissas as day numbers
    // or other values that need double precision.
    virtual void SerieDatas(TGrafico, int, const double*, const float*, int) {}
    // The width of the lines drawn next (the preferences' line width until changed).
    virtual void EspessuraLinha(TGrafico, float) {}
    // Abscissa labels as dates (day numbers) or as plain numbers.
    virtual void EixoXDatas(TGrafico, bool) {}
    // The range set to the extent of the drawn points, widened by `margem` percent on every
    // side; false (nothing changed) when nothing is drawn.
    virtual bool AutoFaixa(TGrafico, double) { return false; }
};

class TGraficosNulos : public IGraficoFrame {
public:
    void Limpa(TGrafico) override {}
    void Serie(TGrafico, int, double, double, const float*, int) override {}
    void Marcador(TGrafico, int, double, double, int) override {}
    void Texto(TGrafico, double, double, const QString&, int) override {}
    void Mostra(TGrafico) override {}
};

} // namespace koru
