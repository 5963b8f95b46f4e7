#pragma once
// The drawing side of a signal frame. The frame's model computes and hands its curves, markers
// and texts to this interface; the chart-backed widget draws them, tests record them, and frames
// without a screen use TGraficosNulos.
#include <QString>

namespace koru {

enum class TGrafico { Tempo, Freq, Polar, Tendencia };

class IGraficoFrame {
public:
    virtual ~IGraficoFrame() = default;
    // Removes every item of the chart (all classes).
    virtual void Limpa(TGrafico g) = 0;
    // An evenly spaced curve of item class `classe`: point i at (x0 + i*dx, y[i]).
    virtual void Serie(TGrafico g, int classe, double x0, double dx, const float* y, int n) = 0;
    // A marker of item class `classe` with the marker code of the chart (34: pulse mark).
    virtual void Marcador(TGrafico g, int classe, double x, double y, int codigo) = 0;
    // A text drawn on the chart at data position (x, y).
    virtual void Texto(TGrafico g, double x, double y, const QString& texto, int tamanho) = 0;
    // Shows the chart with what it holds (redraw).
    virtual void Mostra(TGrafico g) = 0;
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
