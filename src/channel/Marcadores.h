#pragma once
// Where the kinematic calculators put their marks on a tab's charts. The calculators work in
// cycles per minute (CPM); a chart shows Hz or, with the window's unit button down, kCPM. The
// chart items themselves (item class 4: vertical lines from Y = 0 to Y = 500 and two texts in
// data coordinates) are drawn by the window from these positions.
#include <QString>

#include <vector>

namespace koru {

// Item class of every kinematic mark on the spectrum and time charts.
inline constexpr int ClasseMarcasCinematica = 4;
// Marker lines run from Y = 0 to Y = 500 in chart units.
inline constexpr double AlturaLinhaMarca = 500.0;

// A CPM value in the chart's unit: / 1000 in kCPM mode, / 60 in Hz mode.
float CPMnoGrafico(float cpm, bool kcpm);

// A text placed on the chart at a fraction of its upper bounds.
struct TTextoMarca {
    QString Texto;
    double FracaoX = 0;   // X = FracaoX x upper X bound
    double FracaoY = 0;   // Y = FracaoY x upper Y bound
    int Tamanho = 10;
};

// The marks of one frequency on every tab.
struct TMarcasFreq {
    bool Desenha = false;        // false: the charts only lose their class-4 items
    float Valor = 0;             // the frequency in the chart's unit
    float EspacoNoTempo = 0;     // period in ms for the time chart's marks
    std::vector<double> Linhas;  // abscissas of the vertical lines
    std::vector<TTextoMarca> Textos;
};

// PosRol: the frequency Rot x Val / 1000 CPM (Rot in RPM, Val in thousandths of an order).
// Nothing is drawn unless Rot > 0 and Val > 0. With ShowAll, lines at k x value for
// k = 1, 2, ... while (k - 1) x value is below xMax and k < 100; without, one line. S1 and S2
// are written at (0.5, 0.9) and (0.5, 0.8) of the upper bounds, size 10.
TMarcasFreq MarcasPosRol(const QString& S1, const QString& S2, bool ShowAll, float Rot, float Val, bool kcpm,
                         double xMax);

// The belt and pulley marks: b CPM (a pulley speed or the belt frequency), lines at
// j x b in the chart's unit for j = 1, 2, ... while j < 200 and the previous line lies below
// xMax; the period 1000 / (b / 60) ms; the label at (0.8, 0.8), size 8. Nothing when b <= 0.
TMarcasFreq MarcasCorreia(float b, const QString& rotulo, bool kcpm, double xMax);

} // namespace koru
