#pragma once
// Trend extrapolation without a frame: a least-squares polynomial through the points of a
// trend range, stepped forward from the second point until it reaches a level or a date.
#include <vector>

namespace koru {

// What the extrapolation runs to: level 1 or level 2 of the band, a typed level, or a date.
enum class TAlvoExtrapolacao { Nivel1, Nivel2, Nivel, Data };

// Fewest points of a fit, and most steps of a curve.
inline constexpr int MinPontosExtrapolacao = 4;
inline constexpr int MaxPassosExtrapolacao = 50000;

// The highest degree a fit of m points may take: m - 1, at most 9.
int GrauMaximoExtrapolacao(int m);

struct TExtrapolacao {
    int Grau = 0;
    // The fitted polynomial at x (days from the origin).
    std::vector<double> Coeficientes;   // of the scaled abscissa, see Avalia
    double XEscala0 = 0, XEscala = 1;   // u = (x - XEscala0) / XEscala
    double Avalia(double x) const;
    // The curve: the first point, then one point per step taken from the second point on.
    std::vector<double> X, Y;
    int Passos = 0;
    double Passo = 0;
    // The end of the curve: where the label goes (the second point when no step was taken).
    double XFim = 0, YFim = 0;
};

// x (ascending days from the origin) and y: at least MinPontosExtrapolacao points. The fit
// runs on x scaled into 0..1 (the same polynomial, solvable for high degrees over years);
// grau is kept within 0 .. m - 1. An unsolvable fit has all coefficients 0.
//
// To a level (paraData false, alvo the level): steps of (x[m-1] - x[0]) / m / 20 while the
// value is below the level. To a date (alvo in days): steps of (alvo - x[1]) / n with
// n = min(20 m, MaxPassosExtrapolacao), ending at alvo; no step when alvo is not after x[1].
// Either way the stepping ends after MaxPassosExtrapolacao steps or at a value of 0 or less.
TExtrapolacao Extrapola(const std::vector<double>& x, const std::vector<double>& y, int grau, bool paraData,
                        double alvo);

} // namespace koru
