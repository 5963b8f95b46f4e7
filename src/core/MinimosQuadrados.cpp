#include "core/MinimosQuadrados.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

namespace koru {

namespace {

thread_local int g_erro = ErroAjusteOk;

constexpr int kMaxReal = 268435454;
constexpr int kMaxInteiro = 536870910;

// Gauss-Jordan elimination with full pivoting: a becomes its inverse, b the solution.
// False when a pivot is below 2^-52 in absolute value.
bool gaussJordan(TMatrizReal& a, TVetorReal& b, int n)
{
    std::vector<int> indxc(n), indxr(n), ipiv(n, 0);
    const double limite = std::ldexp(1.0, -52);
    for (int i = 0; i < n; ++i) {
        double big = 0.0;
        int irow = 0, icol = 0;
        for (int j = 0; j < n; ++j) {
            if (ipiv[j] == 1)
                continue;
            for (int k = 0; k < n; ++k) {
                if (ipiv[k] == 0 && std::fabs(a[j][k]) >= big) {
                    big = std::fabs(a[j][k]);
                    irow = j;
                    icol = k;
                }
            }
        }
        ++ipiv[icol];
        if (irow != icol) {
            std::swap(a[irow], a[icol]);
            std::swap(b[irow], b[icol]);
        }
        indxr[i] = irow;
        indxc[i] = icol;
        if (!(std::fabs(a[icol][icol]) >= limite))
            return false;
        const double pivinv = 1.0 / a[icol][icol];
        a[icol][icol] = 1.0;
        for (int l = 0; l < n; ++l)
            a[icol][l] *= pivinv;
        b[icol] *= pivinv;
        for (int ll = 0; ll < n; ++ll) {
            if (ll == icol)
                continue;
            const double dum = a[ll][icol];
            a[ll][icol] = 0.0;
            for (int l = 0; l < n; ++l)
                a[ll][l] -= a[icol][l] * dum;
            b[ll] -= b[icol] * dum;
        }
    }
    for (int l = n - 1; l >= 0; --l) {
        if (indxr[l] != indxc[l])
            for (int k = 0; k < n; ++k)
                std::swap(a[k][indxr[l]], a[k][indxc[l]]);
    }
    return true;
}

} // namespace

int ErroAjuste()
{
    return g_erro;
}

void CriaVetorReal(TVetorReal& V, int Ub)
{
    V.clear();
    if (Ub < 0 || Ub > kMaxReal)
        return;
    try {
        V.assign(std::size_t(Ub) + 1, 0.0);
    } catch (const std::bad_alloc&) {
        V.clear();
    }
}

void CriaVetorInteiro(TVetorInteiro& V, int Ub)
{
    V.clear();
    if (Ub < 0 || Ub > kMaxInteiro)
        return;
    try {
        V.assign(std::size_t(Ub) + 1, 0);
    } catch (const std::bad_alloc&) {
        V.clear();
    }
}

void CriaMatrizReal(TMatrizReal& A, int Ub1, int Ub2)
{
    A.clear();
    if (Ub1 < 0 || Ub2 < 0 || Ub1 > kMaxReal || Ub2 > kMaxReal)
        return;
    try {
        A.assign(std::size_t(Ub1) + 1, std::vector<double>(std::size_t(Ub2) + 1, 0.0));
    } catch (const std::bad_alloc&) {
        A.clear();
    }
}

void LiberaVetorReal(TVetorReal& V, int)
{
    TVetorReal().swap(V);
}

void LiberaVetorInteiro(TVetorInteiro& V, int)
{
    TVetorInteiro().swap(V);
}

void AjustePolinomial(const TVetorReal& X, const TVetorReal& Y, int Lb, int Ub, int Deg, TVetorReal& B,
                      TMatrizReal& V)
{
    if (Ub - Lb < Deg) {
        g_erro = ErroAjustePontos;
        return;
    }
    if (Deg < 0 || Lb < 0 || std::size_t(Ub) >= X.size() || std::size_t(Ub) >= Y.size()) {
        g_erro = ErroAjusteArgumentos;
        return;
    }
    const int n = Deg + 1;
    B.assign(std::size_t(n), 0.0);
    V.assign(std::size_t(n), std::vector<double>(std::size_t(n), 0.0));
    TMatrizReal& A = V;
    A[0][0] = double(Ub - Lb + 1);
    for (int i = Lb; i <= Ub; ++i) {
        const double x = X[i], y = Y[i];
        double p = x;
        B[0] += y;
        for (int k = 1; k <= Deg; ++k) {
            A[0][k] += p;
            B[k] += p * y;
            p *= x;
        }
        for (int k = 1; k <= Deg; ++k) {
            A[k][Deg] += p;
            p *= x;
        }
    }
    for (int k = 0; k < Deg; ++k)
        for (int j = 0; j < Deg; ++j)
            A[k + 1][j] = A[k][j + 1];
    if (!gaussJordan(A, B, n)) {
        g_erro = ErroAjusteSingular;
        return;
    }
    g_erro = ErroAjusteOk;
}

double AvaliaPolinomio(const TVetorReal& B, int Deg, double x)
{
    if (Deg < 0 || B.empty())
        return 0.0;
    Deg = std::min<int>(Deg, int(B.size()) - 1);
    double r = B[std::size_t(Deg)];
    for (int k = Deg - 1; k >= 0; --k)
        r = r * x + B[std::size_t(k)];
    return r;
}

} // namespace koru
