// Least-squares polynomial fit.
#include "core/MinimosQuadrados.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;

TEST(AjustePolinomial, LineAndInterpolatingParabola)
{
    TVetorReal B;
    TMatrizReal V;
    AjustePolinomial({0, 1, 2}, {1, 3, 5}, 0, 2, 1, B, V);
    EXPECT_EQ(ErroAjuste(), ErroAjusteOk);
    ASSERT_EQ(B.size(), 2u);
    EXPECT_NEAR(B[0], 1.0, 1e-12);
    EXPECT_NEAR(B[1], 2.0, 1e-12);

    AjustePolinomial({0, 1, 2}, {1, 3, 9}, 0, 2, 2, B, V);
    EXPECT_EQ(ErroAjuste(), ErroAjusteOk);
    ASSERT_EQ(B.size(), 3u);
    EXPECT_NEAR(B[0], 1.0, 1e-12);
    EXPECT_NEAR(B[1], 0.0, 1e-12);
    EXPECT_NEAR(B[2], 2.0, 1e-12);
    EXPECT_NEAR(AvaliaPolinomio(B, 2, 3.0), 19.0, 1e-11);
}

TEST(AjustePolinomial, RecoversCubicOnSubrangeAndInvertsNormalMatrix)
{
    TVetorReal X, Y;
    for (int i = 0; i < 60; ++i) {
        const double x = 0.1 * i - 2.0;
        X.push_back(x);
        Y.push_back(i < 10 ? 1.0e6 : 0.5 - 1.5 * x + 0.25 * x * x + 0.125 * x * x * x);
    }
    TVetorReal B;
    TMatrizReal V;
    AjustePolinomial(X, Y, 10, 59, 3, B, V); // the outliers before 10 are not in the range
    EXPECT_EQ(ErroAjuste(), ErroAjusteOk);
    const double esperado[] = {0.5, -1.5, 0.25, 0.125};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(B[k], esperado[k], 1e-9) << k;

    // V holds the inverse of the normal matrix sum x^(i+j).
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) {
                double a = 0.0;
                for (int p = 10; p <= 59; ++p)
                    a += std::pow(X[p], i + k);
                s += a * V[k][j];
            }
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-8) << i << "," << j;
        }
}

TEST(AjustePolinomial, TooFewPointsAndSingularSystem)
{
    TVetorReal B = {7, 7, 7, 7};
    TMatrizReal V;
    AjustePolinomial({0, 1, 2}, {1, 3, 5}, 0, 2, 3, B, V);
    EXPECT_EQ(ErroAjuste(), ErroAjustePontos);
    EXPECT_EQ(B, (TVetorReal{7, 7, 7, 7}));

    AjustePolinomial({2, 2, 2}, {1, 3, 5}, 0, 2, 1, B, V);
    EXPECT_EQ(ErroAjuste(), ErroAjusteSingular);

    AjustePolinomial({0, 1}, {1, 3}, 0, 5, 1, B, V); // range beyond the data
    EXPECT_EQ(ErroAjuste(), ErroAjusteArgumentos);
}

TEST(AjustePolinomial, HornerEvaluation)
{
    const TVetorReal B = {1.0, -2.0, 0.5, 3.0};
    for (double x : {-1.5, 0.0, 2.0})
        EXPECT_NEAR(AvaliaPolinomio(B, 3, x), 1.0 - 2.0 * x + 0.5 * x * x + 3.0 * x * x * x, 1e-12);
    EXPECT_NEAR(AvaliaPolinomio(B, 1, 2.0), -3.0, 1e-12);
}

TEST(MinimosQuadradosAlloc, LimitsAndZeroFill)
{
    TVetorReal v;
    CriaVetorReal(v, 3);
    EXPECT_EQ(v, (TVetorReal{0, 0, 0, 0}));
    CriaVetorReal(v, -1);
    EXPECT_TRUE(v.empty());
    CriaVetorReal(v, 268435455);
    EXPECT_TRUE(v.empty());
    TVetorInteiro iv;
    CriaVetorInteiro(iv, 2);
    EXPECT_EQ(iv, (TVetorInteiro{0, 0, 0}));
    CriaVetorInteiro(iv, 536870911);
    EXPECT_TRUE(iv.empty());
    TMatrizReal m;
    CriaMatrizReal(m, 2, 3);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[2], (TVetorReal{0, 0, 0, 0}));
    CriaMatrizReal(m, -1, 3);
    EXPECT_TRUE(m.empty());
    CriaVetorReal(v, 5);
    LiberaVetorReal(v, 5);
    EXPECT_TRUE(v.empty());
    LiberaVetorReal(v, 5); // already freed: nothing
    EXPECT_TRUE(v.empty());
}
