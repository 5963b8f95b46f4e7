#pragma once
// Permissible residual unbalance after ISO 1940: from a quality grade G (mm/s), the rotor's mass
// (kg) and working speed (RPM), the permissible unbalance of the rotor and of each correction
// plane, and the grade that a residual mass at a radius reaches.
//
// Values are kept in grams; with Miligramas every read-only value is given in milligrams
// (mg, mg.mm). CalcularISO always takes grams.

namespace koru {

class TISO1940 {
public:
    float ISOG() const { return FISOG; }
    float Peso() const { return FPeso; }
    float RPM() const { return FRPM; }
    float Raio1() const { return FRaio1; }
    float Raio2() const { return FRaio2; }
    void setISOG(float v) { FISOG = v; }
    void setPeso(float v) { FPeso = v; }
    void setRPM(float v) { FRPM = v; }
    void setRaio1(float v) { FRaio1 = v; }
    void setRaio2(float v) { FRaio2 = v; }
    bool Miligramas = false;
    bool UmPlano = false;

    // Recomputes the permissible values; does nothing unless grade, mass and speed are above 0.
    void CalcularQualidade();
    // The grade reached by a residual of Gramas (g) at Raio (mm); 0 without mass or speed.
    float CalcularISO(float Raio, float Gramas) const;

    // Permissible mass in plane 1 and 2 (0 when that radius is not above 0).
    float ResidualPlano1() const;
    float ResidualPlano2() const;
    float ResidualPlanoPorPlanoGmm() const { return escala(FResidualPorPlanoGmm); }
    float ResidualRotorGmm() const { return escala(FResidualRotorGmm); }
    float ResidualRotorGmmKg() const { return escala(FResidualRotorGmmKg); }

private:
    float escala(float v) const { return Miligramas ? v * 1000.0f : v; }

    float FISOG = 0, FPeso = 0, FRPM = 0, FRaio1 = 0, FRaio2 = 0;
    float FOmega = 0, FE = 0, FGramaMM = 0;
    float FResidualRotorGmm = 0, FResidualRotorGmmKg = 0, FResidualPorPlanoGmm = 0;
};

} // namespace koru
