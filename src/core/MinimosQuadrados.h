#pragma once
// Least-squares polynomial fit: normal equations solved by Gauss-Jordan elimination with
// full pivoting, on Double vectors and matrices addressed from 0.
#include <cstdint>
#include <vector>

namespace koru {

using TVetorReal = std::vector<double>;
using TVetorInteiro = std::vector<int32_t>;
using TMatrizReal = std::vector<std::vector<double>>; // rows 0..Ub1, each 0..Ub2

// Error state of the last fit.
constexpr int ErroAjusteOk = 0;
constexpr int ErroAjusteArgumentos = -1; // point range outside X or Y, or negative degree
constexpr int ErroAjusteSingular = -2;   // the normal system is singular
constexpr int ErroAjustePontos = -3;     // fewer points than the degree needs
// The error state of the last AjustePolinomial on this thread.
int ErroAjuste();

// Zero-filled vector 0..Ub; empty when Ub < 0, Ub > 268435454 or memory runs out.
void CriaVetorReal(TVetorReal& V, int Ub);
// Zero-filled vector 0..Ub; empty when Ub < 0, Ub > 536870910 or memory runs out.
void CriaVetorInteiro(TVetorInteiro& V, int Ub);
// Zero-filled matrix (Ub1 + 1) x (Ub2 + 1); empty when a bound is negative or too large.
void CriaMatrizReal(TMatrizReal& A, int Ub1, int Ub2);
void LiberaVetorReal(TVetorReal& V, int Ub = 0);
void LiberaVetorInteiro(TVetorInteiro& V, int Ub = 0);

// Fits y = B[0] + B[1] x + ... + B[Deg] x^Deg to points Lb..Ub of X and Y. B receives the
// coefficients (Deg + 1 values) and V the inverse of the normal matrix ((Deg + 1) squared);
// both are sized as needed. Too few points (-3) leave B untouched; a singular system (-2)
// stops the elimination where it stands.
void AjustePolinomial(const TVetorReal& X, const TVetorReal& Y, int Lb, int Ub, int Deg, TVetorReal& B,
                      TMatrizReal& V);

// B[0] + B[1] x + ... + B[Deg] x^Deg by Horner's scheme.
double AvaliaPolinomio(const TVetorReal& B, int Deg, double x);

} // namespace koru
