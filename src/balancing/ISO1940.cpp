/*
 * Turns a quality grade into permissible unbalance through the angular speed, and a residual mass
 * back into a grade.
 */
#include "balancing/ISO1940.h"

#include <numbers>

namespace koru {

void TISO1940::CalcularQualidade()
{
    if (!(FISOG > 0 && FPeso > 0 && FRPM > 0))
        return;
    const double omega = double(FRPM) * 2.0 * std::numbers::pi / 60.0;
    // Grade 6.3 at 3000 RPM gives 6300 / 314.16, about 20.05 g.mm per kg.
    const double e = double(FISOG) * 1000.0 / omega;
    const double u = e * double(FPeso);
    FOmega = float(omega);
    FE = FResidualRotorGmmKg = float(e);
    FResidualRotorGmm = float(u);
    FGramaMM = FResidualPorPlanoGmm = float(UmPlano ? u : u / 2.0);
}

float TISO1940::CalcularISO(float Raio, float Gramas) const
{
    if (!(FPeso > 0 && FRPM > 0))
        return 0.0f;
    // Inverse of CalcularQualidade: 9549 is 60000 / (2 pi) rounded, joining the RPM and mm
    // conversions.
    return float(double(Gramas) * Raio * FRPM / (double(FPeso) * 9549.0));
}

float TISO1940::ResidualPlano1() const { return FRaio1 > 0 ? escala(float(double(FGramaMM) / FRaio1)) : 0.0f; }
float TISO1940::ResidualPlano2() const { return FRaio2 > 0 ? escala(float(double(FGramaMM) / FRaio2)) : 0.0f; }

} // namespace koru
