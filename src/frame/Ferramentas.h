#pragma once
// The computations of the spectrum and waveform tools of a signal frame, without a frame: the
// abscissa of a spectral line, band RMS, sidebands around the main cursor, the harmonic orders
// of a located peak, the values of the two frequency cursors against each other, the frequency
// marks list, the speed and bearing marks and the period marks on the waveform.
#include "core/Tipos.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace koru {

// The number typed in a field or held in a table cell, with either decimal separator. LeCampo
// is false when the text holds no finite number; ValorCampo then gives 0.
bool LeCampo(const QString& texto, float& valor);
float ValorCampo(const QString& texto);

// The abscissa of line i: i x stepHz in Hz, times 0.06 in kCPM (thousands of cycles per minute).
float EixoX(int i, float stepHz, bool cpm);

// The line of a cursor dragged to abscissa x on a spectrum whose line 1 lies at s: x / s rounded
// (half to even) and kept within min..max.
int LinhaDoCursor(double x, double s, int min, int max);

// 0.366 times the root of the sum of the squared amplitudes of lines a..b (both included; none
// when b is below a); lines outside the spectrum count as nothing.
float RMSLinhas(std::span<const float> amp, int a, int b);

// The five sidebands a side of the main cursor (line P1, abscissa F1) spaced by the distance to
// the relative cursor (line P2, abscissa F2). Lower sideband i lies at P1 - i d (amplitude 0 when
// that is line 0 or below), upper sideband i at P1 + i d (0 unless below the last line); their
// abscissae F1 -+ i |F1 - F2| (a lower one 0 when it would be 0 or below). Topo is the largest of
// the main cursor's amplitude and the ten sideband amplitudes.
struct TBandasLaterais {
    std::array<float, 5> L{}, U{};    // amplitudes, sideband i at index i - 1
    std::array<float, 5> fL{}, fU{};  // abscissae
    float Topo = 0;
};
TBandasLaterais CalculaBandasLaterais(std::span<const float> amp, int P1, int P2, float F1, float F2);

// The fine-adjustment factor of the located fundamental for the slider position (-2000..2000):
// 0.1 / taqu x posicao / np + 1, so the whole slider covers +-200 / (taqu np) of it.
float MultMicro(float taqu, int np, int posicao);

// One order of the harmonic table of a located peak.
struct THarmonica {
    QString Ordem;      // "1/4", "1/3", "1/2" or the whole order
    bool Fracao = false; // a fractional order (marker code 34; whole orders 9)
    int Linha = 0;
    float X = 0;        // abscissa of the line
    float V = 0;        // amplitude
    float Pct = 0;      // amplitude in percent of the located peak (0 without one)
    float Db = 0;       // 20 log10 of amplitude / located peak (0 without one)
    bool Listada() const { return Pct > 0.05f; }
};
// The orders 1/4, 1/3, 1/2, 1, 2, 3 ... of the fundamental at line P1 times q: order r lies at
// line Trunc(P1 r q + 0.5); the walk stops at the first line at or below 0 or at or above
// maxBarra - 1. The percentages and decibels are against maxAmp.
std::vector<THarmonica> Harmonicas(std::span<const float> amp, int P1, float q, int maxBarra, float stepHz, bool cpm,
                                   float maxAmp);

// The read-outs of the two frequency cursors against each other: F - Fr (in RPM when the axis is
// in kCPM, else in Hz), F / Fr, Fr / F (0 for a zero divisor), and the level of A over Ar in dB
// (empty unless both are above 0).
struct TValoresRelativos {
    QString SubFr, DivFr, FrDivF, Db;
};
TValoresRelativos ValoresRelativos(float F, float Fr, float A, float Ar, bool cpm);

// Frequency marks: the list always ends with an empty spare element.
// The spare takes the mark (comment cut to 50 characters, shown) and a new spare is appended.
void DefineMarca(std::vector<TMarca>& marcas, int posicao, const QString& comentario);
// Drops the first element before the spare whose comment is empty; one per call, nothing with
// fewer than two elements.
void CompactaMarcas(std::vector<TMarca>& marcas);

// The lines of the 1X..10X speed marks: Round(i rpm / 60 / stepHz) for the orders whose line lies
// on a spectrum of nLinhas lines.
std::vector<int> LinhasVelocidade(float rpm, float stepHz, int nLinhas);

// A bearing fault factor (an order times 1000) at rot RPM on the chart's abscissa: Hz, or kCPM.
float FatorRolParaFreq(int32_t fator, float rot, bool cpm);

// The times t0 + k periodo (k a whole number) that lie within lo..hi, at most maximo of them.
std::vector<double> TemposPeriodo(double t0, double periodo, double lo, double hi, int maximo = 10000);

} // namespace koru
