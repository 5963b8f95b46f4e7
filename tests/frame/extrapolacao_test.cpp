// Trend extrapolation: the fit and its stepping to a level or a date, and the extrapolation
// panel of a frame over the rows of its trend table.
#include "TendenciaTeste.h"

#include "frame/Extrapolacao.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

const std::vector<double> X{0, 10, 20, 30};
const std::vector<double> Y{1, 2.25, 3.5, 4.75};  // 1 + x / 8

// Four measurements of band 0 on 1 January 2022 and 10, 20 and 30 days later, the range over
// all of them, degree 1.
struct Extrapolacao : FrameTendencia {
    const double x0 = dia(2022, 1, 1);
    Extrapolacao()
    {
        for (size_t i = 0; i < X.size(); ++i)
            mede(x0 + X[i], {float(Y[i])});
        frame->ScrollBarExtraIni.Position = 1;
        frame->ScrollBarExtraFim.Position = 4;
        frame->SpinEditGrauCurva = 1;
        frame->BtnExtrapola = true;
    }
    const GraficoTendenciaGravado::Item* curva() const { return graficos.unico(7); }
};

} // namespace

// To a level the steps are an m-th of a twentieth of the range, from the second point; to a
// date n = 20 m steps from the second point end at the date; no step where there is nothing
// to walk.
TEST(Extrapolacao, PassosAteONivelOuAData)
{
    const TExtrapolacao nivel = Extrapola(X, Y, 1, false, 6.1);
    EXPECT_EQ(nivel.Passos, 83);
    EXPECT_DOUBLE_EQ(nivel.Passo, 0.375);
    EXPECT_DOUBLE_EQ(nivel.XFim, 41.125);
    EXPECT_NEAR(nivel.YFim, 6.140625, 1e-9);
    ASSERT_EQ(nivel.X.size(), 84u);
    EXPECT_DOUBLE_EQ(nivel.X[0], 0);
    EXPECT_NEAR(nivel.Y[0], 1, 1e-9);

    struct Caso {
        double alvo;
        int passos;
        double fim, valor;
    };
    for (const Caso& c : {Caso{40, 80, 40, 6.0}, Caso{20, 80, 20, 3.5}, Caso{30, 80, 30, 4.75}, Caso{10, 0, 10, 2.25},
                          Caso{5, 0, 10, 2.25}}) {
        SCOPED_TRACE(c.alvo);
        const TExtrapolacao e = Extrapola(X, Y, 1, true, c.alvo);
        EXPECT_EQ(e.Passos, c.passos);
        EXPECT_DOUBLE_EQ(e.XFim, c.fim);
        EXPECT_NEAR(e.YFim, c.valor, 1e-9);
    }

    // A level the fit already exceeds at the second point: no step, the end at that point.
    const TExtrapolacao passou = Extrapola(X, Y, 1, false, 2.0);
    EXPECT_EQ(passou.Passos, 0);
    EXPECT_DOUBLE_EQ(passou.XFim, 10);
    // A falling trend stops where it reaches 0.
    const TExtrapolacao cai = Extrapola(X, {4.75, 3.5, 2.25, 1}, 1, false, 10);
    EXPECT_LE(cai.YFim, 0);
    EXPECT_GT(cai.YFim, -0.375 / 8 - 1e-9);
    // A long history: the date a few hours after the last point is reached in 20 m steps.
    std::vector<double> x, y;
    for (int i = 0; i < 1000; ++i) {
        x.push_back(i);
        y.push_back(1 + 0.001 * i);
    }
    const TExtrapolacao perto = Extrapola(x, y, 1, true, 999.25);
    EXPECT_EQ(perto.Passos, 20000);
    EXPECT_DOUBLE_EQ(perto.XFim, 999.25);
    // So many points that 20 m steps exceed the limit: the limit, still ending at the date.
    const std::vector<double> muitos(3000, 1.0);
    std::vector<double> xm(3000);
    for (int i = 0; i < 3000; ++i)
        xm[size_t(i)] = i;
    const TExtrapolacao limite = Extrapola(xm, muitos, 0, true, 5000);
    EXPECT_EQ(limite.Passos, MaxPassosExtrapolacao);
    EXPECT_DOUBLE_EQ(limite.XFim, 5000);
}

// Degree 9 over years of day numbers is solvable on the scaled abscissa: the fit goes through
// ten points of a ninth-degree polynomial.
TEST(Extrapolacao, GrauAltoEmAnos)
{
    std::vector<double> x, y;
    for (int i = 0; i < 10; ++i) {
        x.push_back(150.0 * i);
        const double u = i / 9.0;
        y.push_back(2 + u - 3 * std::pow(u, 5) + 4 * std::pow(u, 9));
    }
    const TExtrapolacao e = Extrapola(x, y, 9, false, 1e9);
    EXPECT_EQ(e.Grau, 9);
    for (size_t i = 0; i < x.size(); ++i)
        EXPECT_NEAR(e.Avalia(x[i]), y[i], 1e-6) << i;
    EXPECT_EQ(GrauMaximoExtrapolacao(4), 3);
    EXPECT_EQ(GrauMaximoExtrapolacao(12), 9);
    // The degree never exceeds m - 1.
    EXPECT_EQ(Extrapola(X, Y, 9, false, 6).Grau, 3);
}

// The panel over the table: the curve from the first point, the end label with its date and
// value at 0.9 of it, the levels across the curve.
TEST(Extrapolacao, ParaUmNivelDigitado)
{
    FormatSettingsScope formato(QLatin1Char(','));
    Extrapolacao t;
    TFrameSinal& f = *t.frame;
    t.nivelBanda0(5, 8);
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Nivel;
    f.NumericEditNivelExtrapola = QStringLiteral("6,1");
    f.ComboBoxTendenciaChange();
    const auto* c = t.curva();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->rgb, 0x008000);
    EXPECT_EQ(c->largura, 2.0f);
    ASSERT_EQ(c->x.size(), 84u);
    EXPECT_DOUBLE_EQ(c->x.front(), t.x0);
    EXPECT_NEAR(c->x.back(), t.x0 + 41.125, 1e-9);
    const TRotulo& r = t.graficos.rotulos.at(1);
    EXPECT_EQ(r.Texto, QStringLiteral("11/02/2022\r6,14 mm/s"));
    EXPECT_NEAR(r.Y, 0.9 * 6.140625, 1e-6);
    EXPECT_TRUE(r.NosDados);
    // The level lines run from the first measurement to the end of the curve.
    const auto niveis = t.graficos.daClasse(10);
    ASSERT_EQ(niveis.size(), 2u);
    EXPECT_DOUBLE_EQ(niveis[0]->x[0], t.x0);
    EXPECT_NEAR(niveis[0]->x[1], t.x0 + 41.125, 1e-9);
    // The trend line is there too: the extrapolation is added to the trend.
    EXPECT_NE(t.graficos.unico(1), nullptr);

    // Up: the curve and its label go.
    f.BtnExtrapola = false;
    f.BtnExtrapolaClick();
    EXPECT_EQ(t.curva(), nullptr);
    EXPECT_FALSE(t.graficos.ligado(1));
}

// To a date, or to level 1 of the band; the degree's limit follows the points.
TEST(Extrapolacao, ParaUmaDataOuUmNivelDaBanda)
{
    FormatSettingsScope formato(QLatin1Char(','));
    Extrapolacao t;
    TFrameSinal& f = *t.frame;
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Data;
    struct Caso {
        double dias;
        size_t pontos;
        const char* rotulo;
    };
    for (const Caso& c : {Caso{40, 81, "10/02/2022\r6,00 mm/s"}, Caso{20, 81, "21/01/2022\r3,50 mm/s"}}) {
        f.DateTimePickerExtrapola = t.x0 + c.dias;
        f.BtnExtrapolaClick();
        ASSERT_NE(t.curva(), nullptr);
        EXPECT_EQ(t.curva()->x.size(), c.pontos);
        EXPECT_NEAR(t.curva()->x.back(), t.x0 + c.dias, 1e-9);
        EXPECT_EQ(t.graficos.rotulos.at(1).Texto, QString::fromUtf8(c.rotulo));
    }
    EXPECT_EQ(f.SpinEditGrauCurvaMax, 3);

    t.nivelBanda0(4, 8);
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Nivel1;
    f.BtnExtrapolaClick();
    EXPECT_NEAR(t.curva()->y.back(), 4.0, 0.375 / 8 + 1e-6);
    // Level 1 of a band without one: the button goes up without a message.
    f.Alarme.Nivel1[0] = 0;
    f.SetAlarme();
    f.BtnExtrapolaClick();
    EXPECT_FALSE(f.BtnExtrapola);
    EXPECT_TRUE(t.msgs.shown().isEmpty());
}

// Too few points, or no typed level: a warning, the button up, nothing drawn.
TEST(Extrapolacao, AvisosDeixamOBotaoLevantado)
{
    Extrapolacao t;
    TFrameSinal& f = *t.frame;
    // Three checked rows with values.
    f.TabTendencia.SetMarcado(1, 12, false);
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Nivel2;
    t.nivelBanda0(5, 8);
    f.BtnExtrapolaClick();
    EXPECT_FALSE(f.BtnExtrapola);
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Pontos insuficientes para extrapolação"));
    EXPECT_EQ(t.curva(), nullptr);

    f.TabTendencia.SetMarcado(1, 12, true);
    f.BtnExtrapola = true;
    f.AlvoExtrapolacao = TAlvoExtrapolacao::Nivel;
    f.NumericEditNivelExtrapola = QStringLiteral("0");
    f.BtnExtrapolaClick();
    EXPECT_FALSE(f.BtnExtrapola);
    EXPECT_EQ(t.msgs.last(), QStringLiteral("Defina um nível para extrapolação"));

    // A typed level enables its option; a level of nothing goes back to level 2.
    f.NumericEditNivelExtrapola = QStringLiteral("7.5");
    f.NumericEditNivelExtrapolaChange();
    EXPECT_TRUE(f.RadioButtonNivelEnabled);
    f.NumericEditNivelExtrapola = QStringLiteral("x");
    f.NumericEditNivelExtrapolaChange();
    EXPECT_FALSE(f.RadioButtonNivelEnabled);
    EXPECT_EQ(f.AlvoExtrapolacao, TAlvoExtrapolacao::Nivel2);
}

// The range bars stay ordered, show their dates and put the range cursors on them.
TEST(Extrapolacao, BarrasDoIntervalo)
{
    FormatSettingsScope formato(QLatin1Char(','));
    Extrapolacao t;
    TFrameSinal& f = *t.frame;
    f.BtnExtrapola = false;
    f.ScrollBarExtraIni.Position = 2;
    f.ScrollBarExtraFim.Position = 2;
    f.ScrollBarExtraIniChange(1);  // the start onto the end pushes the end ahead
    EXPECT_EQ(f.ScrollBarExtraIni.Position, 2);
    EXPECT_EQ(f.ScrollBarExtraFim.Position, 3);
    EXPECT_EQ(f.LabelIni, QStringLiteral("Inicio: 11/01/2022"));
    EXPECT_EQ(f.LabelFim, QStringLiteral("Fim: 21/01/2022"));
    EXPECT_DOUBLE_EQ(t.graficos.cursores.at(2).X, t.x0 + 10);
    EXPECT_DOUBLE_EQ(t.graficos.cursores.at(3).X, t.x0 + 20);
    f.ScrollBarExtraIni.Position = 4;
    f.ScrollBarExtraIniChange(1);  // the start at the maximum goes back one
    EXPECT_EQ(f.ScrollBarExtraIni.Position, 3);
    EXPECT_EQ(f.ScrollBarExtraFim.Position, 4);
    f.ScrollBarExtraFim.Position = 1;
    f.ScrollBarExtraIniChange(2);  // the end at 1 goes to 2, the start before it
    EXPECT_EQ(f.ScrollBarExtraFim.Position, 2);
    EXPECT_EQ(f.ScrollBarExtraIni.Position, 1);

    f.BtnShowExtrapola = true;
    f.BtnShowExtrapolaClick();
    EXPECT_EQ(t.graficos.modosCursor.at(2), TModoCursor::Vertical);
    f.BtnExtrapola = true;
    f.BtnShowExtrapola = false;
    f.BtnShowExtrapolaClick();
    EXPECT_FALSE(f.BtnExtrapola);
    EXPECT_EQ(t.graficos.modosCursor.at(3), TModoCursor::Desligado);
}
