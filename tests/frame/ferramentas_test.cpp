// The computations of the spectrum tools and of the automatic band alarms, without a frame.
#include "frame/BandasCPB.h"
#include "frame/Ferramentas.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace koru;

namespace {

std::vector<TMarca> marcas(std::initializer_list<const char*> comentarios)
{
    std::vector<TMarca> m;
    int p = 10;
    for (const char* c : comentarios) {
        TMarca x;
        x.Coment = QString::fromUtf8(c);
        x.Position = c[0] ? p : 0;
        x.Checked = c[0] != 0;
        m.push_back(x);
        p += 10;
    }
    return m;
}

// A generation of automatic bands, from the cutoff of 2 Hz at 0.25 Hz a line unless changed.
struct Geracao {
    TParametrosCPB p;
    std::vector<TAla_CPB> ala;
    std::vector<float> val;
    float max2 = 0;
    Geracao()
    {
        p.StepHz = 0.25f;
        p.CorteHz = 2;
    }
    bool gera(const std::vector<float>& amp) { return GeraBandasCPB(amp, p, ala, val, max2); }
};

QStringList comentarios(const std::vector<TMarca>& m)
{
    QStringList l;
    for (const TMarca& x : m)
        l << x.Coment.toString();
    return l;
}

} // namespace

TEST(Ferramentas, LinhaDoCursorArredondaAoPar)
{
    // Line step 0.25: the dragged abscissa becomes the nearest line, ties to the even one.
    const struct {
        double x;
        int linha;
    } casos[] = {{25.1, 100}, {25.125, 100}, {25.375, 102}, {-3, 8}, {1e6, 400}};
    for (const auto& c : casos)
        EXPECT_EQ(LinhaDoCursor(c.x, 0.25, 8, 400), c.linha) << c.x;
    EXPECT_EQ(LinhaDoCursor(5, 0, 8, 400), 8);
}

TEST(Ferramentas, RMSDasLinhasEntreOsCursores)
{
    std::vector<float> a(20, 0.0f);
    a[10] = 1;
    a[11] = 2;
    a[12] = 2;
    EXPECT_NEAR(RMSLinhas(a, 10, 12), 1.098, 1e-5);  // 3 x 0.366
    EXPECT_FLOAT_EQ(RMSLinhas(a, 12, 10), 0.0f);     // no line when the end lies before the start
    EXPECT_NEAR(RMSLinhas(a, -5, 40), 1.098, 1e-5);  // only the lines that exist
}

TEST(Ferramentas, BandasLateraisNasBordasDoEspectro)
{
    std::vector<float> a(40);
    for (int i = 0; i < 40; ++i)
        a[size_t(i)] = float(i) / 10;
    // Main cursor at line 8, relative at 11: three lines apart, step 0.5 Hz.
    const TBandasLaterais b = CalculaBandasLaterais(a, 8, 11, 4.0f, 5.5f);
    EXPECT_FLOAT_EQ(b.L[0], 0.5f);   // line 5
    EXPECT_FLOAT_EQ(b.fL[0], 2.5f);
    EXPECT_FLOAT_EQ(b.L[1], 0.2f);   // line 2
    EXPECT_FLOAT_EQ(b.L[2], 0.0f);   // line -1: none
    EXPECT_FLOAT_EQ(b.fL[2], 0.0f);
    EXPECT_FLOAT_EQ(b.U[0], 1.1f);   // line 11
    EXPECT_FLOAT_EQ(b.fU[4], 11.5f);
    EXPECT_FLOAT_EQ(b.U[4], 2.3f);   // line 23
    // Line 38 lies before the last line (39); line 41 is beyond the spectrum.
    const TBandasLaterais c = CalculaBandasLaterais(a, 26, 30, 13.0f, 15.0f);
    EXPECT_FLOAT_EQ(c.U[2], 3.8f);
    EXPECT_FLOAT_EQ(c.U[3], 0.0f);
    EXPECT_FLOAT_EQ(c.Topo, 3.8f);
}

TEST(Ferramentas, MicroAjusteCobreOCursor)
{
    EXPECT_EQ(MultMicro(0.4f, 4096, 2000), 1.1220703125f);
    EXPECT_EQ(MultMicro(0.4f, 4096, -2000), 0.8779296875f);
    EXPECT_EQ(MultMicro(0.4f, 4096, 0), 1.0f);
}

TEST(Ferramentas, HarmonicasListadasAcimaDeUmDecimoPorCento)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    std::vector<float> a(1000, 0.0f);
    a[100] = 1.0f;
    a[200] = 0.0004f;  // 0.04 %: not listed
    a[300] = 0.001f;   // 0.1 %: listed, -60 dB
    a[25] = 0.5f;
    const std::vector<THarmonica> h = Harmonicas(a, 100, 1.0f, 999, 0.25f, false, 1.0f);
    // 1/4, 1/3, 1/2, then 1..9: the 10th order would be line 1000, beyond the bar's maximum - 1.
    ASSERT_EQ(h.size(), 12u);
    EXPECT_EQ(h[0].Ordem, QStringLiteral("1/4"));
    EXPECT_EQ(h[0].Linha, 25);
    EXPECT_TRUE(h[0].Fracao);
    EXPECT_EQ(h[1].Linha, 33);
    EXPECT_EQ(h[2].Linha, 50);
    EXPECT_EQ(h[3].Ordem, QStringLiteral("1"));
    EXPECT_FALSE(h[3].Fracao);
    EXPECT_FLOAT_EQ(h[3].X, 25.0f);
    EXPECT_FALSE(h[4].Listada());
    EXPECT_TRUE(h[5].Listada());
    EXPECT_EQ(FormataValor(h[5].Pct), QStringLiteral("0,10"));
    EXPECT_EQ(FormataValor(h[5].Db), QStringLiteral("-60,00"));
    EXPECT_EQ(h.back().Ordem, QStringLiteral("9"));
    // Without a located peak nothing is relative.
    EXPECT_FLOAT_EQ(Harmonicas(a, 100, 1.0f, 999, 0.25f, false, 0.0f)[3].Pct, 0.0f);
    // A walk that starts at line 0 lists nothing.
    EXPECT_TRUE(Harmonicas(a, 1, 1.0f, 999, 0.25f, false, 1.0f).empty());
}

TEST(Ferramentas, ValoresRelativosDosCursores)
{
    FormatSettingsScope escopo(QLatin1Char(','));
    TValoresRelativos v = ValoresRelativos(50, 25, 1.0f, 0.1f, false);
    EXPECT_EQ(v.SubFr, QStringLiteral("F - Fr= 25,00 Hz"));
    EXPECT_EQ(v.DivFr, QStringLiteral("F / Fr= 2,00"));
    EXPECT_EQ(v.FrDivF, QStringLiteral("Fr / F= 0,50"));
    EXPECT_EQ(v.Db, QStringLiteral("20,00 db"));
    EXPECT_EQ(ValoresRelativos(25, 50, 0.1f, 1.0f, false).Db, QStringLiteral("-20,00 db"));
    // kCPM: the difference in RPM; a cursor at 0 gives 0, a zero amplitude no dB.
    v = ValoresRelativos(3.0f, 0.0f, 1.0f, 0.0f, true);
    EXPECT_EQ(v.SubFr, QStringLiteral("F - Fr= 3000,00 RPM"));
    EXPECT_EQ(v.DivFr, QStringLiteral("F / Fr= 0,00"));
    EXPECT_TRUE(v.Db.isEmpty());
}

TEST(Ferramentas, MarcasComSobraNoFim)
{
    std::vector<TMarca> m(1);
    DefineMarca(m, 100, QStringLiteral("a"));
    DefineMarca(m, 200, QString(60, QLatin1Char('x')));
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].Position, 100);
    EXPECT_TRUE(m[0].Checked);
    EXPECT_EQ(m[1].Coment.length(), 50);
    EXPECT_TRUE(m[2].Coment.isEmpty());

    // Compaction drops one emptied mark per call and never the spare.
    std::vector<TMarca> c = marcas({"a", "", "c", ""});
    CompactaMarcas(c);
    EXPECT_EQ(comentarios(c), (QStringList{"a", "c", ""}));
    CompactaMarcas(c);
    EXPECT_EQ(c.size(), 3u);
    c = marcas({"", "", "c", ""});
    CompactaMarcas(c);
    EXPECT_EQ(comentarios(c), (QStringList{"", "c", ""}));
    c = marcas({""});
    CompactaMarcas(c);
    EXPECT_EQ(c.size(), 1u);
}

TEST(Ferramentas, MarcasDeVelocidadeRolamentoEPeriodo)
{
    // 1500 RPM at 0.5 Hz a line: 1X at line 50, 10X at 500; orders beyond the spectrum are left out.
    std::vector<int> l = LinhasVelocidade(1500, 0.5f, 1000);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_EQ(l.front(), 50);
    EXPECT_EQ(l.back(), 500);
    EXPECT_EQ(LinhasVelocidade(1500, 0.5f, 300).size(), 5u);
    EXPECT_TRUE(LinhasVelocidade(1500, 0.0f, 1000).empty());

    EXPECT_NEAR(FatorRolParaFreq(3585, 1800, false), 107.55, 1e-4);
    EXPECT_NEAR(FatorRolParaFreq(3585, 1800, true), 6.453, 1e-6);

    const std::vector<double> t = TemposPeriodo(100, 30, 50, 200);
    EXPECT_EQ(t, (std::vector<double>{70, 100, 130, 160, 190}));
    EXPECT_TRUE(TemposPeriodo(100, 0, 50, 200).empty());
    EXPECT_TRUE(TemposPeriodo(100, 1e-6, 0, 400).empty());  // more lines than pixels: none
}

// ---- Automatic bands ------------------------------------------------------------------------

TEST(BandasCPB, LimitesCrescemVinteETresPorCento)
{
    Geracao g;
    ASSERT_TRUE(g.gera(std::vector<float>(8192, 0.0f)));
    const std::vector<TAla_CPB>& ala = g.ala;
    const std::vector<int> esperado = {8, 40, 49, 60, 74, 91, 112};
    for (size_t k = 0; k < esperado.size(); ++k)
        EXPECT_EQ(ala[k].Freq, esperado[k]) << k;
    EXPECT_EQ(ala.size(), g.val.size() + 1);
    EXPECT_EQ(ala.back().Freq, 8191);
    for (size_t k = 1; k < ala.size(); ++k)
        EXPECT_GT(ala[k].Freq, ala[k - 1].Freq);

    // Line step 4.8828125 Hz: the ends advance by a line at least, and the generation ends.
    g.p.StepHz = 4.8828125f;
    ASSERT_TRUE(g.gera(std::vector<float>(2048, 0.0f)));
    const std::vector<int> fins = {1, 2, 3, 4, 5, 6, 7, 9, 11};
    for (size_t k = 0; k < fins.size(); ++k)
        EXPECT_EQ(ala[k].Freq, fins[k]) << k;
    EXPECT_EQ(ala.back().Freq, 2047);
}

TEST(BandasCPB, ValoresENiveis)
{
    std::vector<float> amp(8192, 0.0f);
    for (int i = 8; i <= 40; ++i)
        amp[size_t(i)] = 1;
    Geracao g;
    ASSERT_TRUE(g.gera(amp));
    std::vector<TAla_CPB>& ala = g.ala;
    std::vector<float>& val = g.val;
    const float& max2 = g.max2;
    // Generated with the end line, recomputed without it.
    EXPECT_NEAR(val[0], 2.1025, 1e-4);
    EXPECT_NEAR(ala[0].Ala1, 2.1025 * 1.6, 1e-3);
    EXPECT_NEAR(ala[0].Ala2, 2.1025 * 1.6 * 1.6, 1e-3);
    EXPECT_FLOAT_EQ(max2, ala[0].Ala2);
    // Band 1 starts at line 40 (shared): only that line.
    EXPECT_NEAR(val[1], 0.366, 1e-5);
    // A quiet band gets the smallest level 1.
    EXPECT_FLOAT_EQ(ala[3].Ala1, 0.1f);
    EXPECT_FLOAT_EQ(ala[3].Ala2, 0.16f);
    CalculaValoresCPB(amp, ala, val);
    EXPECT_NEAR(val[0], 2.0704, 1e-4);
    EXPECT_NEAR(val[1], 0.366, 1e-5);  // the shared line now counts for band 1 alone

    // A value of 0.05 still gets "Alar. Mín." 0.1 and 0.16.
    std::fill(amp.begin(), amp.end(), 0.0f);
    amp[20] = float(0.05 / 0.366);
    ASSERT_TRUE(g.gera(amp));
    EXPECT_NEAR(val[0], 0.05, 1e-6);
    EXPECT_FLOAT_EQ(ala[0].Ala1, 0.1f);
    EXPECT_FLOAT_EQ(ala[0].Ala2, 0.16f);

    // Bands beyond a shorter spectrum sum only the lines that exist.
    std::vector<float> curto(30, 1.0f);
    CalculaValoresCPB(curto, ala, val);
    EXPECT_NEAR(val[0], std::sqrt(22.0) * 0.366, 1e-4);  // lines 8..29
    EXPECT_FLOAT_EQ(val[2], 0.0f);
}

TEST(BandasCPB, SemEspectroNadaMuda)
{
    std::vector<TAla_CPB> ala(4);
    ala[1].Freq = 7;
    std::vector<float> val(3, 1.0f);
    float max2 = 5;
    TParametrosCPB p;
    p.StepHz = 0;
    EXPECT_FALSE(GeraBandasCPB(std::vector<float>(100, 1.0f), p, ala, val, max2));
    p.StepHz = 0.25f;
    EXPECT_FALSE(GeraBandasCPB({}, p, ala, val, max2));
    EXPECT_EQ(ala.size(), 4u);
    EXPECT_EQ(ala[1].Freq, 7);
    EXPECT_EQ(val.size(), 3u);
    EXPECT_FLOAT_EQ(max2, 5);

    // A first band ending beyond the spectrum: one band of value 0.
    p.FreqIniHz = 1000;
    ASSERT_TRUE(GeraBandasCPB(std::vector<float>(100, 1.0f), p, ala, val, max2));
    EXPECT_EQ(val.size(), 1u);
    EXPECT_FLOAT_EQ(val[0], 0.0f);
}

TEST(BandasCPB, EstadoEAjustes)
{
    const TAla_CPB a{0.9f, 1.2f, 0};
    EXPECT_EQ(EstadoCPB(1.0f, a), 1);
    EXPECT_EQ(EstadoCPB(1.3f, a), 2);
    EXPECT_EQ(EstadoCPB(1.2f, a), 1);
    EXPECT_EQ(EstadoCPB(0.9f, a), 0);

    std::vector<TAla_CPB> ala = {{1.0f, 1.0f, 10}, {0.98f, 1.0f, 20}, {0, 0, 30}};
    EXPECT_TRUE(SobeCPB(ala, 0, 2));
    EXPECT_FLOAT_EQ(ala[0].Ala1, 1.05f);
    EXPECT_FLOAT_EQ(ala[0].Ala2, 1.05f);
    EXPECT_TRUE(DesceCPB(ala, 1, 3, 0));
    EXPECT_FLOAT_EQ(ala[1].Ala2, 0.95f);
    EXPECT_FLOAT_EQ(ala[1].Ala1, 0.931f);
    // Band limits: never past the neighbour's start, band 0 never below the cutoff line.
    ala = {{1, 2, 10}, {1, 2, 11}, {0, 0, 30}};
    EXPECT_TRUE(SobeCPB(ala, 0, 0));
    EXPECT_EQ(ala[0].Freq, 11);
    EXPECT_FALSE(SobeCPB(ala, 0, 0));
    EXPECT_FALSE(DesceCPB(ala, 1, 0, 0));
    EXPECT_FALSE(DesceCPB(ala, 0, 0, 11.0f));
    EXPECT_TRUE(DesceCPB(ala, 0, 0, 10.5f));
    EXPECT_EQ(ala[0].Freq, 10);
    EXPECT_FALSE(SobeCPB(ala, 2, 2));  // the end element is no band
    // Typed levels keep level 1 below level 2.
    TAla_CPB b{1, 2, 0};
    EXPECT_FALSE(AjustaNivelCPB(b, 2, 2.5f));
    EXPECT_TRUE(AjustaNivelCPB(b, 2, 1.5f));
    EXPECT_FALSE(AjustaNivelCPB(b, 3, 1.0f));
    EXPECT_TRUE(AjustaNivelCPB(b, 3, 3.0f));
    EXPECT_FLOAT_EQ(b.Ala1, 1.5f);
    EXPECT_FLOAT_EQ(b.Ala2, 3.0f);
}

TEST(BandasCPB, DegrausSobreOsLimites)
{
    const std::vector<TAla_CPB> ala = {{0, 0, 8}, {0, 0, 40}, {0, 0, 49}};
    const TDegraus d = DegrausCPB(ala, std::vector<float>{1.0f, 2.0f}, [](int l) { return float(l) / 4; });
    EXPECT_EQ(d.X, (std::vector<float>{0, 0, 10, 10, 12.25f}));
    EXPECT_EQ(d.Y, (std::vector<float>{0, 1, 1, 2, 2}));
}
