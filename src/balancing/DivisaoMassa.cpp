/*
 * Splits a correction vector into two masses on neighbouring positions of an evenly divided rotor.
 * DivideMassa builds the angle table, finds the pair around the phase measured from position 0,
 * and solves a two-by-two system for the masses. Nothing is kept between calls.
 */
#include "balancing/DivisaoMassa.h"

#include <cmath>
#include <numbers>

namespace koru {

namespace {
double faseRelativa(float Phase, float AngleDefasagem)
{
    double p = std::fmod(double(Phase) - AngleDefasagem, 360.0);
    // fmod keeps the sign of its dividend, so phase 10 with offset 30 gives -20 and becomes 340
    // here.
    if (p < 0)
        p += 360.0;
    return p;
}
} // namespace

std::vector<int> TabelaPosicoes(int Divisions, float AngleDefasagem)
{
    std::vector<int> t;
    if (Divisions <= 0)
        return t;
    t.reserve(size_t(Divisions));
    for (int i = 0; i < Divisions; ++i)
        t.push_back(int(std::trunc(360.0 / Divisions * i + AngleDefasagem)));
    return t;
}

int AnguloReduzido(int graus)
{
    const int a = graus % 360;
    return a < 0 ? a + 360 : a;
}

float ArcoPosicoes(float Phase, int Divisions, float AngleDefasagem)
{
    return float(Divisions * faseRelativa(Phase, AngleDefasagem) / 360.0);
}

TDivisaoMassa DivideMassa(float Amplitude, float Phase, int Divisions, float AngleDefasagem)
{
    TDivisaoMassa r;
    const std::vector<int> t = TabelaPosicoes(Divisions, AngleDefasagem);
    if (t.empty())
        return r;
    const double p = faseRelativa(Phase, AngleDefasagem);
    const int n = int(t.size());
    // The pair across position 0 is the default and stays when the search finds nothing: 8
    // divisions, offset 0 and phase 350 keep a = 7, b = 0, numbered 7 and 8.
    int a = n - 1, b = 0;
    if (p > t[0] - double(AngleDefasagem)) {
        for (int i = 1; i < n; ++i)
            if (t[size_t(i)] - double(AngleDefasagem) >= p) {
                a = i - 1;
                b = i;
                break;
            }
    }
    const bool volta = b == 0;
    r.Arc1 = volta ? n - 1 : a;
    r.Arc2 = volta ? n : b;
    constexpr double rad = std::numbers::pi / 180.0;
    const double A = t[size_t(a)] * rad, B = t[size_t(b)] * rad;
    const double X = Amplitude * std::cos(Phase * rad), Y = Amplitude * std::sin(Phase * rad);
    // D equals sin(B - A); a single division makes both angles equal, and the masses stay 0.
    const double D = std::cos(A) * std::sin(B) - std::sin(A) * std::cos(B);
    if (D != 0.0) {
        r.Mass1 = float((std::sin(B) * X - std::cos(B) * Y) / D);
        r.Mass2 = float((std::cos(A) * Y - std::sin(A) * X) / D);
    }
    r.Angle1 = AnguloReduzido(t[size_t(a)]);
    r.Angle2 = AnguloReduzido(t[size_t(b)]);
    return r;
}

} // namespace koru
