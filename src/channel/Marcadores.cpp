/*
 * Turns a frequency in cycles per minute into line positions, a time spacing and placed labels for
 * the charts. Both builders leave early with a non-drawing result unless the frequency is
 * positive, which keeps the period divisions away from zero.
 */
#include "channel/Marcadores.h"

namespace koru {

float CPMnoGrafico(float cpm, bool kcpm)
{
    return kcpm ? cpm / 1000.0f : cpm / 60.0f;
}

namespace {

// Lines at k x valor for k = 1 .. limite - 1 while the line before lies below xMax.
std::vector<double> Harmonicas(float valor, double xMax, int limite)
{
    std::vector<double> linhas;
    // Testing the line before lets one line reach or pass the bound: valor 30 with xMax 100 gives
    // 30, 60, 90 and 120.
    for (int k = 1; k < limite && double(k - 1) * valor < xMax; ++k)
        linhas.push_back(double(k) * valor);
    return linhas;
}

} // namespace

TMarcasFreq MarcasPosRol(const QString& S1, const QString& S2, bool ShowAll, float Rot, float Val, bool kcpm,
                         double xMax)
{
    TMarcasFreq m;
    // Written as a negation so that NaN is refused too.
    if (!(Rot > 0.0f && Val > 0.0f))
        return m;
    const float f = Rot * Val / 1000.0f;  // CPM
    const float fHz = f / 60.0f;
    m.Desenha = true;
    // The period comes from Hz whatever unit the chart shows: 9000 CPM is 150 Hz, about 6.67 ms.
    m.EspacoNoTempo = 1000.0f / fHz;
    m.Valor = CPMnoGrafico(f, kcpm);
    if (ShowAll)
        m.Linhas = Harmonicas(m.Valor, xMax, 100);
    else
        m.Linhas = {double(m.Valor)};
    m.Textos = {{S1, 0.5, 0.9, 10}, {S2, 0.5, 0.8, 10}};
    return m;
}

TMarcasFreq MarcasCorreia(float b, const QString& rotulo, bool kcpm, double xMax)
{
    TMarcasFreq m;
    if (!(b > 0.0f))
        return m;
    m.Desenha = true;
    m.EspacoNoTempo = 1000.0f / (b / 60.0f);
    m.Valor = CPMnoGrafico(b, kcpm);
    m.Linhas = Harmonicas(m.Valor, xMax, 200);
    m.Textos = {{rotulo, 0.8, 0.8, 8}};
    return m;
}

} // namespace koru
