/*
 * Splits an amplitude spectrum into adjoining bands whose width grows by a factor, gives each a
 * value and two alarm levels, and lets those bands be edited afterwards. Generation fills the
 * level and value arrays together; later spectra only refresh the values, which are then compared
 * with the levels. Neighbouring bands share one stored boundary, so moving a band's start also
 * moves the previous band's end. The edits leave the values as they were until they are calculated
 * again.
 */
#include "frame/BandasCPB.h"

#include "frame/Ferramentas.h"

#include <cmath>
#include <limits>

namespace koru {

namespace {

// A line number from a real, half to even; out-of-range values are held at the int range.
int linha(double x)
{
    // The negated comparisons also catch NaN, which gives the int minimum; converting such a real
    // to int would be undefined.
    const double r = std::nearbyint(x);
    if (!(r > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    if (!(r < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    return int(r);
}

float vezes(float a, double f) { return float(double(a) * f); }

} // namespace

bool GeraBandasCPB(std::span<const float> amp, const TParametrosCPB& p, std::vector<TAla_CPB>& ala,
                   std::vector<float>& val, float& maxNivel2)
{
    // Written negated so that a NaN step is refused too.
    if (!(p.StepHz > 0) || amp.empty())
        return false;
    const int ultima = int(amp.size()) - 1;
    ala.assign(2, TAla_CPB{});
    val.assign(1, 0.0f);
    maxNivel2 = 0;
    int inicio = linha(double(p.CorteHz) / double(p.StepHz));
    if (inicio <= 0)
        inicio = 1;
    ala[0].Freq = inicio;
    int d = linha(double(p.FreqIniHz) / double(p.StepHz));
    size_t i = 0;
    while (d < ultima) {
        // Each end lies beyond the one before, so the bands always reach the last line.
        if (i > 0)
            d = std::max(linha(double(d) * p.FatorFreq), d + 1);
        d = std::min(d, ultima);
        ala[i + 1].Freq = d;
        const float v = RMSLinhas(amp, ala[i].Freq, d);
        val[i] = v;
        // A value of 2 with factor 1.6 gives levels 3.2 and 5.12; a value of 0.01 is raised to the
        // minimum 0.1, giving 0.16 as level 2.
        ala[i].Ala1 = std::max(vezes(v, p.FatorAlarme), p.AlarmeMinimo);
        ala[i].Ala2 = vezes(ala[i].Ala1, p.FatorAlarme);
        maxNivel2 = std::max(maxNivel2, ala[i].Ala2);
        // Growing only while lines remain keeps the level array exactly one element longer than
        // the values.
        if (d < ultima) {
            ++i;
            ala.emplace_back();
            val.push_back(0.0f);
            ala[i].Freq = d;
        }
    }
    return true;
}

void CalculaValoresCPB(std::span<const float> amp, const std::vector<TAla_CPB>& ala, std::vector<float>& val)
{
    const int ultima = int(amp.size()) - 1;
    for (size_t k = 0; k < val.size() && k < ala.size(); ++k) {
        const int fim = k + 1 < ala.size() ? ala[k + 1].Freq : ultima;
        val[k] = RMSLinhas(amp, ala[k].Freq, fim - 1);
    }
}

uint8_t EstadoCPB(float valor, const TAla_CPB& a)
{
    if (valor > a.Ala2)
        return 2;
    return valor > a.Ala1 ? 1 : 0;
}

bool SobeCPB(std::vector<TAla_CPB>& ala, int banda, int coluna)
{
    // The last element is only an end line, so it cannot be adjusted as a band.
    if (banda < 0 || size_t(banda) + 1 >= ala.size())
        return false;
    TAla_CPB& a = ala[size_t(banda)];
    switch (coluna) {
    case 0:
        if (a.Freq >= ala[size_t(banda) + 1].Freq)
            return false;
        ++a.Freq;
        return true;
    case 2:
        a.Ala1 = vezes(a.Ala1, 1.05);
        // Levels 1.00 and 1.04 become 1.05 and 1.092.
        if (!(a.Ala1 < a.Ala2))
            a.Ala2 = vezes(a.Ala2, 1.05);
        return true;
    case 3:
        a.Ala2 = vezes(a.Ala2, 1.05);
        return true;
    default:
        return false;
    }
}

bool DesceCPB(std::vector<TAla_CPB>& ala, int banda, int coluna, float linhaCorte)
{
    if (banda < 0 || size_t(banda) + 1 >= ala.size())
        return false;
    TAla_CPB& a = ala[size_t(banda)];
    switch (coluna) {
    case 0:
        if (banda > 0 ? a.Freq <= ala[size_t(banda) - 1].Freq : !(float(a.Freq) > linhaCorte))
            return false;
        --a.Freq;
        return true;
    case 2:
        a.Ala1 = vezes(a.Ala1, 0.95);
        return true;
    case 3:
        a.Ala2 = vezes(a.Ala2, 0.95);
        if (!(a.Ala2 > a.Ala1))
            a.Ala1 = vezes(a.Ala1, 0.95);
        return true;
    default:
        return false;
    }
}

bool AjustaNivelCPB(TAla_CPB& a, int coluna, float valor)
{
    // An infinite value would otherwise pass as level 2.
    if (!std::isfinite(valor))
        return false;
    if (coluna == 2 && valor < a.Ala2) {
        a.Ala1 = valor;
        return true;
    }
    if (coluna == 3 && valor > a.Ala1) {
        a.Ala2 = valor;
        return true;
    }
    return false;
}

} // namespace koru
