#pragma once
// Automatic constant-percentage band alarms without a frame. With n bands the level array has
// n + 1 elements: element k (k < n) is band k, from line ala[k].Freq to line ala[k + 1].Freq (the
// boundary line is shared), with its two levels; the last element holds only the end line of the
// last band. The values array has n elements.
#include "core/Tipos.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace koru {

struct TParametrosCPB {
    float StepHz = 0;          // line step of the spectrum in Hz
    float CorteHz = 0;         // integration cutoff: start of the first band
    float FreqIniHz = 10;      // end of the first band ("Banda Freq. Inicial")
    double FatorAlarme = 1.6;  // 1 + "Nível Alarme" / 100
    double FatorFreq = 1.23;   // 1 + "Banda Freq." / 100
    float AlarmeMinimo = 0.1f; // "Alar. Mín.": the smallest level 1
};

// Covers the spectrum with bands: the first from the cutoff line (at least line 1) to the first
// band end, every further one ending at max(Round(end x FatorFreq), end + 1), the last cut at the
// last line. Each band's value is 0.366 times the root of the sum of its squared amplitudes (end
// line included), level 1 the value times FatorAlarme (at least AlarmeMinimo), level 2 level 1
// times FatorAlarme; maxNivel2 the largest level 2. False, with nothing changed, when there is no
// spectrum (no line step or no lines).
bool GeraBandasCPB(std::span<const float> amp, const TParametrosCPB& p, std::vector<TAla_CPB>& ala,
                   std::vector<float>& val, float& maxNivel2);

// The values of the existing bands over a new spectrum, each from its start line up to but
// excluding its end line (the last band up to the last line); lines beyond the spectrum count as
// nothing.
void CalculaValoresCPB(std::span<const float> amp, const std::vector<TAla_CPB>& ala, std::vector<float>& val);

// The state of one band: 2 above level 2, 1 above level 1, else 0 (a value equal to a level does
// not reach it).
uint8_t EstadoCPB(float valor, const TAla_CPB& a);

// Band adjustments on a table column (0 the start line, 2 level 1, 3 level 2). Up: the start line
// moves up by one line while below its end line; level 1 x 1.05, carrying level 2 along when it
// no longer lies below it; level 2 x 1.05. Down: the start line moves down by one line while
// above the previous band's start (for band 0: above linhaCorte); level 1 x 0.95; level 2 x 0.95,
// carrying level 1 along when it no longer lies above it. False when nothing changed.
bool SobeCPB(std::vector<TAla_CPB>& ala, int banda, int coluna);
bool DesceCPB(std::vector<TAla_CPB>& ala, int banda, int coluna, float linhaCorte);
// A typed level: level 1 when below level 2, level 2 when above level 1.
bool AjustaNivelCPB(TAla_CPB& a, int coluna, float valor);

// The staircase of the band heights (one per band) over the abscissae of the bands' start and end
// lines: from (0, 0) up to the first height at abscissa 0, along to the first band's end, then up
// or down at each band's start and along to its end.
struct TDegraus {
    std::vector<float> X, Y;
};
template <class Eixo>
TDegraus DegrausCPB(const std::vector<TAla_CPB>& ala, const std::vector<float>& alturas, Eixo eixo)
{
    TDegraus d;
    const size_t n = std::min(alturas.size(), ala.empty() ? size_t(0) : ala.size() - 1);
    if (n == 0)
        return d;
    d.X = {0.0f, 0.0f};
    d.Y = {0.0f, alturas[0]};
    for (size_t k = 0; k < n; ++k) {
        if (k > 0) {
            d.X.push_back(eixo(ala[k].Freq));
            d.Y.push_back(alturas[k]);
        }
        d.X.push_back(eixo(ala[k + 1].Freq));
        d.Y.push_back(alturas[k]);
    }
    return d;
}

} // namespace koru
