// The balancing solution: ISO 1940 targets, one and two planes by influence coefficients,
// trims, the machine's reaction, the force of the corrections and the validation of a job.
#include "balancing/Balanceamento.h"
#include "balancing/DivisaoMassa.h"
#include "platform/FormatSettings.h"
#include "support/DecimaisScope.h"

#include <gtest/gtest.h>

using namespace koru;
using koru::teste::DecimaisScope;

namespace {

// A reading as it is typed: amplitude, then phase, both as text, because that is how the job holds
// them.
TVetorTexto vt(const char* a, const char* f) { return {QString::fromLatin1(a), QString::fromLatin1(f)}; }

// 100 kg at 3000 RPM, G 2,5, trial masses of 30 g at 0 degrees on a radius of 200 mm, 8 positions.
TBalanceamento doisPlanos()
{
    TBalanceamento b;
    TTrabalhoBalance& j = b.Job;
    j.PesoRotor = QStringLiteral("100");
    j.RPMRotor = QStringLiteral("3000");
    j.IsoG = QStringLiteral("2,5");
    // The rows give a plane's reading without trial mass, with the mass in plane 1 and with the
    // mass in plane 2. Mass 1, for instance, takes plane 1 from 8 at 40 degrees to 12 at 80.
    j.Vetor(1, Corrida::SM) = vt("8", "40");
    j.Vetor(2, Corrida::SM) = vt("5", "200");
    j.Vetor(1, Corrida::M1) = vt("12", "80");
    j.Vetor(2, Corrida::M1) = vt("6", "230");
    j.Vetor(1, Corrida::M2) = vt("7", "20");
    j.Vetor(2, Corrida::M2) = vt("10", "150");
    for (int p : {1, 2})
        Plano(j.Massas, p) = {QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("200"), QStringLiteral("8")};
    b.RPMReferencia = 3000;
    return b;
}

// Starts from the two-plane job, so the texts of plane 2 stay filled in while DoisPlanos is off. A
// trial mass of 100 g turns 7 at 160 degrees into 5 at 70; its angle is a parameter.
TBalanceamento umPlano(const char* anguloProva = "0")
{
    TBalanceamento b = doisPlanos();
    b.Job.DoisPlanos = false;
    b.Job.Vetor(1, Corrida::SM) = vt("7", "160");
    b.Job.Vetor(1, Corrida::M1) = vt("5", "70");
    Plano(b.Job.Massas, 1) = {QStringLiteral("100"), QString::fromLatin1(anguloProva), QStringLiteral("200"), QStringLiteral("8")};
    return b;
}

} // namespace

TEST(ISO1940, PermissibleUnbalancePerPlaneAndReachedGrade)
{
    TISO1940 iso;
    iso.setISOG(6.3f);
    iso.setPeso(100);
    iso.setRPM(3000);
    iso.setRaio1(200);
    iso.setRaio2(200);
    iso.CalcularQualidade();
    // 6.3 x 1000 / (2 pi 3000 / 60) x 100; the rounded 9549 form would give 2005.29.
    EXPECT_NEAR(iso.ResidualRotorGmm(), 2005.352f, 0.005f);
    // The permissible unbalance is halved between the planes and divided by the radius: 2005,35 /
    // 2 / 200 = 5,0134 g.
    EXPECT_NEAR(iso.ResidualPlano1(), 5.0134f, 1e-4f);
    EXPECT_NEAR(iso.ResidualPlano2(), 5.0134f, 1e-4f);
    // The way back rates the mass of one plane against the whole rotor: half the unbalance gives
    // half the grade, 6,3 / 2 = 3,15.
    EXPECT_NEAR(iso.CalcularISO(200, 5.0134f), 3.150f, 1e-3f);

    // The flag counts from the next CalcularQualidade on. One plane carries it all: 2005,35 / 200
    // = 10,027 g, which rates the full 6,3 again.
    iso.UmPlano = true;
    iso.CalcularQualidade();
    EXPECT_NEAR(iso.ResidualPlano1(), 10.027f, 1e-3f);
    EXPECT_NEAR(iso.CalcularISO(200, iso.ResidualPlano1()), 6.300f, 1e-3f);

    // Milligrams: the read values scale, the stored ones stay grams.
    iso.UmPlano = false;
    iso.CalcularQualidade();
    iso.Miligramas = true;
    EXPECT_NEAR(iso.ResidualPlano1(), 5013.4f, 0.05f);
    iso.Miligramas = false;
    EXPECT_NEAR(iso.ResidualPlano1(), 5.0134f, 1e-4f);

    // Nothing computed without grade, mass or speed: the previous values stay.
    iso.setISOG(0);
    iso.CalcularQualidade();
    EXPECT_NEAR(iso.ResidualPlano1(), 5.0134f, 1e-4f);
    TISO1940 vazio;
    EXPECT_EQ(vazio.CalcularISO(200, 5), 0.0f);
}

TEST(ISO1940, TargetsAndSuggestionOfTheJob)
{
    FormatSettingsScope fs(QLatin1Char(','));
    DecimaisScope d(2);
    TBalanceamento b = doisPlanos();
    b.Job.IsoG = QStringLiteral("6.3");  // either separator
    b.CalculaIdeal();
    EXPECT_NEAR(Plano(b.Gramas.Ideal, 1), 5.0134f, 1e-4f);
    // The suggested range fits five to ten times the target, rounded up to one digit: 5 x 5,0134 =
    // 25,07 gives 30 and 10 x 5,0134 = 50,13 gives 60.
    EXPECT_EQ(b.TextoSugestao(1), QStringLiteral("Massa Sugerida: 30,00 a 60,00 Gramas"));
    EXPECT_EQ(b.TextoQualidadeCalculada(2), QStringLiteral("ISO G = 6,30\nGramas = 5,01\ng.mm = 1002,68"));

    // Milligrams: targets in mg; the grade of a residual is computed from grams.
    b.Job.mg = true;
    b.Job.Modo = ModoQualidade::Gramas;
    // In this mode the typed mass is the target and the grade is derived from it: 5013,4 mg are
    // 5,0134 g, again 3,150.
    b.Job.PesoGramaP1 = QStringLiteral("5013,4");
    b.CalculaIdeal();
    EXPECT_NEAR(Plano(b.ISOG.Ideal, 1), 3.150f, 1e-3f);
    // The product stays in the chosen unit: 5013,4 mg x 200 mm, so here it is mg.mm.
    EXPECT_NEAR(Plano(b.gmm.Ideal, 1), 1002680.0f, 1.0f);
    EXPECT_EQ(b.TextoSugestao(2), QStringLiteral("Massa Sugerida: 0,00 a 0,00 mili Gramas"));
    b.Job.PesoGramaP2 = QStringLiteral("200000"); // a heavy rotor's target in mg: one digit exactly
    b.CalculaIdeal();
    EXPECT_EQ(b.TextoSugestao(2), QStringLiteral("Massa Sugerida: 1000000,00 a 2000000,00 mili Gramas"));

    // g.mm stated: the mass follows from the radius.
    b.Job.mg = false;
    b.Job.Modo = ModoQualidade::Gmm;
    // The same field now holds g.mm; the mode decides how it is read. 1000 / 200 mm = 5 g.
    b.Job.PesoGramaP1 = QStringLiteral("1000");
    b.CalculaIdeal();
    EXPECT_FLOAT_EQ(Plano(b.Gramas.Ideal, 1), 5.0f);
}

TEST(Balanceamento, OnePlaneSolutionAndTrim)
{
    struct Caso {
        const char* anguloProva;
        float fase;
    };
    // The trial mass changed the reading by 5 at 70 degrees minus 7 at 160, a vector of 8,6023 at
    // 15,538: over 100 g that is 0,086023 per gram. The correction must cancel 7 at 160: 7 /
    // 0,086023 = 81,373 g at 160 + 180 - 15,538 = 324,462 degrees. A trial mass set at 30 degrees
    // moves the correction by 30 and leaves the rest.
    for (const Caso c : {Caso{"0", 324.462f}, Caso{"30", 354.462f}}) {
        SCOPED_TRACE(c.anguloProva);
        TBalanceamento b = umPlano(c.anguloProva);
        ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
        EXPECT_NEAR(b.RespostaPorGrama(), 0.086023f, 1e-5f);
        EXPECT_NEAR(b.AnguloResposta(), 15.538f, 1e-3f);
        EXPECT_NEAR(Plano(b.Gramas.Final, 1), 81.373f, 1e-3f);
        EXPECT_NEAR(Plano(b.Fase.Final, 1), c.fase, 1e-3f);
    }
    TBalanceamento b = umPlano();
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    // The residual of 1 at 300 degrees is divided by the coefficients already found: 1 / 0,086023
    // = 11,625 g, at 300 + 180 - 15,538 - 360 = 104,462 degrees. The second residual is empty
    // because the job has one plane.
    ASSERT_TRUE(b.Refina({1, 300}, {}));
    EXPECT_NEAR(Plano(b.Gramas.Final, 1), 11.625f, 1e-3f);
    EXPECT_NEAR(Plano(b.Fase.Final, 1), 104.462f, 1e-3f);
    // The trim kept the coefficients of the solution.
    EXPECT_NEAR(b.RespostaPorGrama(), 0.086023f, 1e-5f);
    EXPECT_FALSE(b.Refina({0, 300}, {}));
}

TEST(Balanceamento, TwoPlaneSolutionForcesReactionsAndTrim)
{
    FormatSettingsScope fs(QLatin1Char(','));
    DecimaisScope d(2);
    TBalanceamento b = doisPlanos();
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    EXPECT_NEAR(Plano(b.Gramas.Final, 1), 29.110f, 1e-3f);
    EXPECT_NEAR(Plano(b.Fase.Final, 1), 103.600f, 1e-3f);
    EXPECT_NEAR(Plano(b.Gramas.Final, 2), 8.4075f, 1e-4f);
    EXPECT_NEAR(Plano(b.Fase.Final, 2), 246.219f, 1e-3f);
    EXPECT_NEAR(Plano(b.gmm.Final, 1), 5821.91f, 0.01f);
    // Rated against the whole rotor, as in the ISO1940 tests: 5821,91 g.mm x 314,16 / (1000 x 100
    // kg) = 18,29.
    EXPECT_NEAR(Plano(b.ISOG.Final, 1), 18.29f, 0.005f);
    // The first solution is the initial unbalance.
    EXPECT_FLOAT_EQ(Plano(b.gmm.Inicial, 1), Plano(b.gmm.Final, 1));
    EXPECT_FLOAT_EQ(Plano(b.Gramas.Inicial, 1), 0.0f);
    EXPECT_TRUE(b.Calculado());

    b.CalculaForca({Plano(b.Gramas.Final, 1), Plano(b.Gramas.Final, 2)});
    // Mass x radius x angular speed squared, in kilogram-force: 0,02911 kg x 0,2 m x 314,16² =
    // 574,6 N, over 9,8 = 58,63.
    EXPECT_NEAR(Plano(b.ForcaPlano, 1), 58.63f, 0.005f);
    EXPECT_NEAR(Plano(b.ForcaPlano, 2), 16.93f, 0.005f);

    const TReacoes r = b.Reacoes();
    // The first digit is the plane, the second the trial mass. The values match the amplitude
    // change over the smaller amplitude plus the phase change over 180 degrees, cut to a whole:
    // R11 has 4/8 + 40/180 = 72%, R12 1/7 + 20/180 = 25%.
    EXPECT_EQ(QStringList({r.R11, r.R21, r.R12, r.R22}), QStringList({"72%", "36%", "25%", "127%"}));
    EXPECT_EQ(r.AvisoM1, QString());
    EXPECT_EQ(r.AvisoM2, QString());

    // Must come before the trim: Refina replaces Final, and DefineInicial first copies the present
    // correction into Inicial, where 29,110 is still found at the end.
    b.DefineInicial();
    ASSERT_TRUE(b.Refina({1.5f, 60}, {0.8f, 300}));
    EXPECT_NEAR(Plano(b.Gramas.Final, 1), 5.5521f, 1e-4f);
    EXPECT_NEAR(Plano(b.Fase.Final, 1), 105.587f, 1e-3f);
    EXPECT_NEAR(Plano(b.Gramas.Final, 2), 3.6945f, 1e-4f);
    EXPECT_NEAR(Plano(b.Fase.Final, 2), 34.857f, 1e-3f);
    EXPECT_NEAR(Plano(b.Gramas.Inicial, 1), 29.110f, 1e-3f);
    EXPECT_FALSE(b.Refina({1.5f, 60}, {0, 300}));  // a residual of 0 trims nothing
}

TEST(Balanceamento, NoReactionComputesNothingAndLeavesNoCoefficients)
{
    struct Caso {
        const char* nome;
        TBalanceamento job;
    };
    // Readings with mass 2 equal to those without mass give mass 2 a coefficient of zero in both
    // planes, and the two-plane equations then have no solution.
    TBalanceamento iguais = doisPlanos();
    iguais.Job.Vetor(1, Corrida::M2) = iguais.Job.Vetor(1, Corrida::SM);
    iguais.Job.Vetor(2, Corrida::M2) = iguais.Job.Vetor(2, Corrida::SM);
    TBalanceamento um = umPlano();
    um.Job.Vetor(1, Corrida::M1) = vt("7", "160");
    for (Caso c : {Caso{"two planes, mass 2 changes nothing", iguais}, Caso{"one plane, no response", um}}) {
        SCOPED_TRACE(c.nome);
        TBalanceamento& b = c.job;
        // A good solution first: its results stay, its coefficients go.
        TBalanceamento bom = c.job.Job.DoisPlanos ? doisPlanos() : umPlano();
        ASSERT_EQ(bom.CalculaBalanceamento(), ResultadoCalculo::Calculado);
        // The job is swapped under a solved object, so results and coefficients of the good job
        // are present when the calculation refuses.
        bom.Job = b.Job;
        const TValoresBalance antes = bom.Gramas;
        EXPECT_EQ(bom.CalculaBalanceamento(), ResultadoCalculo::PoucaReacao);
        EXPECT_EQ(bom.Gramas.Final, antes.Final);
        EXPECT_FALSE(bom.Calculado());
        EXPECT_FALSE(bom.TemCoeficientes());
        // A trim accepted here would use the coefficients of a job that is no longer there.
        EXPECT_FALSE(bom.Refina({1.5f, 60}, {0.8f, 300}));
        EXPECT_EQ(bom.Gramas.Final, antes.Final);
    }
}

TEST(Balanceamento, OnePlaneJobKeepsWhatWasTypedForPlaneTwo)
{
    TBalanceamento b = doisPlanos();
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    const TValoresBalance doisGramas = b.Gramas, doisFase = b.Fase;
    Plano(b.Job.Residuos, 2) = vt("0,8", "300");
    const TTrabalhoBalance tipado = b.Job;
    b.Job.DoisPlanos = false;
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    // Plane 2 is ignored, not cleared: its vectors, trial mass and residual stay as typed.
    EXPECT_EQ(b.Job.Vetores, tipado.Vetores);
    EXPECT_EQ(b.Job.Massas, tipado.Massas);
    EXPECT_EQ(b.Job.Residuos, tipado.Residuos);
    // Its results are those of no solution; its target follows its radius (one plane holds
    // the whole rotor's unbalance: 2,5 x 1000 / 314,16 x 100 / 200 = 3,98 g).
    EXPECT_EQ(Plano(b.Gramas.Final, 2), 0.0f);
    EXPECT_EQ(Plano(b.ISOG.Inicial, 2), 0.0f);
    EXPECT_NEAR(Plano(b.Gramas.Ideal, 2), 3.979f, 1e-3f);
    EXPECT_NEAR(Plano(b.ISOG.Ideal, 2), 2.5f, 1e-6f);
    // Back to two planes: the same solution as before.
    b.Job.DoisPlanos = true;
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    EXPECT_EQ(b.Gramas.Final, doisGramas.Final);
    EXPECT_EQ(b.Fase.Final, doisFase.Final);
}

TEST(Balanceamento, ReactionToTheTrialMass)
{
    struct Caso {
        float ampCom, faseCom, ampSem, faseSem;
        uint16_t reacao;
    };
    // The fourth row follows the sum of both changes: 2/8 + 60/180 = 58. An amplitude or phase of
    // 0 in the run with mass gives 0, as the third and fifth rows show, and two identical readings
    // give 2, not 0.
    for (const Caso c : {Caso{12.5f, 40, 10, 40, 26}, Caso{10, 40, 10, 40, 2}, Caso{10, 0, 10, 40, 0},
                         Caso{10, 40, 8, 100, 58}, Caso{0, 0, 8, 100, 0}}) {
        SCOPED_TRACE(testing::Message() << c.ampCom << "@" << c.faseCom << " vs " << c.ampSem << "@" << c.faseSem);
        EXPECT_EQ(TBalanceamento::Reacao(c.ampCom, c.faseCom, c.ampSem, c.faseSem), c.reacao);
    }
    // Little reaction, and trial masses whose planes differ fifty-fold, are warned of.
    TBalanceamento b = doisPlanos();
    // One degree is the whole change in plane 1; plane 2 still goes from 5 at 200 to 6 at 230 and
    // is not named.
    b.Job.Vetor(1, Corrida::M1) = vt("8", "41");
    TReacoes r = b.Reacoes();
    EXPECT_EQ(r.AvisoM1, QStringLiteral("Pouca Reação da Máquina - Plano1"));
    // Plane 2 itself reacts well to mass 2, from 0,1 at 200 to 0,15 at 150, so the warning for
    // mass 2 has to come from the gap between the planes: plane 1 reads 7 in the same run.
    b.Job.Vetor(2, Corrida::SM) = vt("0,1", "200");
    b.Job.Vetor(2, Corrida::M1) = vt("0,12", "230");
    b.Job.Vetor(2, Corrida::M2) = vt("0,15", "150");
    r = b.Reacoes();
    EXPECT_EQ(r.AvisoM2, QStringLiteral("Pouca Reação da Máquina - Plano1\nPouca Reação da Máquina - Plano2"));
    TBalanceamento u = umPlano();
    u.Job.Vetor(1, Corrida::M1) = vt("7", "161");
    EXPECT_EQ(u.Reacoes().AvisoM1, QStringLiteral("Pouca Reação da Máquina"));
}

TEST(Balanceamento, ForceAtTheReferenceSpeedInGramsAndMilligrams)
{
    FormatSettingsScope fs(QLatin1Char(','));
    DecimaisScope d(2);
    for (bool mg : {false, true}) {
        SCOPED_TRACE(mg);
        TBalanceamento b = doisPlanos();
        b.Job.mg = mg;
        // With Rotacao at 0 the force is that of RPMReferencia: 0,01 kg x 0,1 m x 157,08² = 24,67
        // N, over 9,8 = 2,518.
        b.Rotacao = 0;
        b.RPMReferencia = 1500;
        Plano(b.Job.Massas, 1).Raio = QStringLiteral("100");
        b.CalculaForca({mg ? 10000.0f : 10.0f, 0});
        EXPECT_NEAR(Plano(b.ForcaPlano, 1), 2.518f, 1e-3f);
        EXPECT_EQ(b.TextoVelocidade(1, QStringLiteral("1,5"), true), QStringLiteral("1,5 mm/s\nF= 2,52 kg"));
        EXPECT_EQ(b.TextoVelocidade(1, QString(), true), QStringLiteral("F= 2,52 kg"));
    }
}

TEST(Balanceamento, ValidationNamesTheFirstMissingValue)
{
    struct Caso {
        const char* nome;
        // Takes a valid job and spoils it, so the failure reported can be traced to that change
        // alone.
        std::function<void(TBalanceamento&)> muda;
        PaginaBalance pagina;
        CampoBalance campo;
        const char* mensagem;
    };
    // The page follows the run, not the plane: a missing plane 2 phase in the run with mass 1
    // belongs to Massa1.
    const Caso casos[] = {
        {"grade not a number", [](TBalanceamento& b) { b.Job.IsoG = QStringLiteral("abc"); }, PaginaBalance::ISO,
         CampoBalance::ISOG, "Informe a Qualidade de\nBalanceamento"},
        {"grade 0", [](TBalanceamento& b) { b.Job.IsoG = QStringLiteral("0"); }, PaginaBalance::ISO, CampoBalance::ISOG,
         "Informe a Qualidade de\nBalanceamento"},
        {"rotor mass", [](TBalanceamento& b) { b.Job.PesoRotor.clear(); }, PaginaBalance::ISO, CampoBalance::PesoRotor,
         "Informe o Peso do Rotor"},
        {"phase without mass", [](TBalanceamento& b) { b.Job.Vetor(1, Corrida::SM).Fase = QStringLiteral("400"); },
         PaginaBalance::SemMassa, CampoBalance::Fase, "Informe a Fase\nsem massa de prova (-360º -> 360º)"},
        {"plane 2 phase with mass 1", [](TBalanceamento& b) { b.Job.Vetor(2, Corrida::M1).Fase.clear(); },
         PaginaBalance::Massa1, CampoBalance::Fase, "Informe a Fase\nPlano 2 (-360º -> 360º)"},
        {"divisions of mass 2", [](TBalanceamento& b) { Plano(b.Job.Massas, 2).Div = QStringLiteral("0"); },
         PaginaBalance::Massa2, CampoBalance::Div, "Informe quantas divisões tem o Plano"},
        {"grams target", [](TBalanceamento& b) { b.Job.Modo = ModoQualidade::Gramas; }, PaginaBalance::ISO,
         CampoBalance::Gramas1, "Informe a Qualidade de Balanceamento em Gramas"},
        // A number beyond the single range is no value (it would be computed as infinite).
        {"grade 1e39", [](TBalanceamento& b) { b.Job.IsoG = QStringLiteral("1e39"); }, PaginaBalance::ISO,
         CampoBalance::ISOG, "Informe a Qualidade de\nBalanceamento"},
        {"rotor mass 1e39", [](TBalanceamento& b) { b.Job.PesoRotor = QStringLiteral("1e39"); }, PaginaBalance::ISO,
         CampoBalance::PesoRotor, "Informe o Peso do Rotor"},
        {"speed 1e39", [](TBalanceamento& b) { b.Job.RPMRotor = QStringLiteral("1E39"); }, PaginaBalance::ISO,
         CampoBalance::RPMRotor, "Informe a Rotação de Trabalho do Rotor"},
        {"grams target 1e39",
         [](TBalanceamento& b) {
             b.Job.Modo = ModoQualidade::Gramas;
             b.Job.PesoGramaP1 = QStringLiteral("1e39");
         },
         PaginaBalance::ISO, CampoBalance::Gramas1, "Informe a Qualidade de Balanceamento em Gramas"},
        {"amplitude 1e39", [](TBalanceamento& b) { b.Job.Vetor(1, Corrida::SM).Amp = QStringLiteral("1e39"); },
         PaginaBalance::SemMassa, CampoBalance::Amp, "Informe a Amplitude\nsem massa de prova"},
        {"trial mass 1e39", [](TBalanceamento& b) { Plano(b.Job.Massas, 1).Peso = QStringLiteral("1e39"); },
         PaginaBalance::Massa1, CampoBalance::Peso, "Informe a massa de Prova"},
        {"divisions 1e39", [](TBalanceamento& b) { Plano(b.Job.Massas, 1).Div = QStringLiteral("1e39"); },
         PaginaBalance::Massa1, CampoBalance::Div, "Informe quantas divisões tem o Plano"},
        {"radius 2 1e39", [](TBalanceamento& b) { Plano(b.Job.Massas, 2).Raio = QStringLiteral("1e39"); },
         PaginaBalance::Massa2, CampoBalance::Raio, "Informe o Raio da massa de Prova"},
        // Values that each fit but whose products do not: the correction in g.mm and its grade.
        {"trial mass and radius 1e30",
         [](TBalanceamento& b) {
             // A single holds up to about 3,4e38, so 1e30 passes by itself, but mass x radius is
             // 1e60.
             Plano(b.Job.Massas, 1).Peso = QStringLiteral("1e30");
             Plano(b.Job.Massas, 1).Raio = QStringLiteral("1e30");
         },
         PaginaBalance::ISO, CampoBalance::Resultado,
         "O resultado do cálculo passa do alcance dos números: confira os valores informados"},
        // ... the permissible unbalance of the rotor.
        {"grade and rotor mass 1e30",
         [](TBalanceamento& b) {
             b.Job.IsoG = QStringLiteral("1e30");
             b.Job.PesoRotor = QStringLiteral("1e30");
         },
         PaginaBalance::ISO, CampoBalance::Resultado,
         "O resultado do cálculo passa do alcance dos números: confira os valores informados"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh job is solved before it is spoiled, so there are results that a refused
        // calculation could damage.
        TBalanceamento b = doisPlanos();
        ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
        const TValoresBalance antes = b.Gramas;
        c.muda(b);
        std::optional<TFalhaValidacao> f;
        EXPECT_EQ(b.CalculaBalanceamento(&f), ResultadoCalculo::Invalido);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Pagina, c.pagina);
        EXPECT_EQ(f->Campo, c.campo);
        EXPECT_EQ(f->Mensagem, QString::fromUtf8(c.mensagem));
        // Results and targets must both survive, also in the last two rows, where the inputs pass
        // by themselves and the products do not.
        EXPECT_EQ(b.Gramas.Final, antes.Final);
        EXPECT_EQ(b.Gramas.Ideal, antes.Ideal);
    }
    // A one-plane job does not ask for plane 2.
    TBalanceamento u = umPlano();
    Plano(u.Job.Massas, 2).Div.clear();
    // ValidaDados returns the failure, so an empty result means the job is valid.
    EXPECT_FALSE(u.ValidaDados());
}

TEST(DivisaoMassa, SplitOverTheNeighbouringPositions)
{
    struct Caso {
        float defasagem, fase;
        float m1;
        int a1;
        float m2;
        int a2, arc1, arc2;
    };
    // Eight positions lie 45 degrees apart from the offset on, and the mass is split as vectors
    // between the two around the phase. At 100 degrees: 10 x sin 35 / sin 45 = 8,11 at 90 and 10 x
    // sin 10 / sin 45 = 2,46 at 135. A phase right on a position puts it all on the second one.
    // The arcs count positions from the offset, and position 0 can appear as 8.
    for (const Caso c : {Caso{0, 100, 8.11f, 90, 2.46f, 135, 2, 3}, Caso{10, 5, 1.2326f, 325, 9.0904f, 10, 7, 8},
                         Caso{90, 20, 5.977f, 0, 4.837f, 45, 6, 7}, Caso{-30, 340, 8.1116f, 330, 2.4558f, 15, 0, 1},
                         Caso{0, 0, 0.0f, 315, 10.0f, 0, 7, 8}, Caso{0, 45, 0.0f, 0, 10.0f, 45, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << c.defasagem << " " << c.fase);
        const TDivisaoMassa d = DivideMassa(10, c.fase, 8, c.defasagem);
        EXPECT_NEAR(d.Mass1, c.m1, 0.006f);
        EXPECT_NEAR(d.Mass2, c.m2, 0.006f);
        EXPECT_EQ(d.Angle1, c.a1);
        EXPECT_EQ(d.Angle2, c.a2);
        EXPECT_EQ(d.Arc1, c.arc1);
        EXPECT_EQ(d.Arc2, c.arc2);
    }
    EXPECT_NEAR(ArcoPosicoes(104, 8, 0), 2.3111f, 1e-4f);
    // The angles are not brought back under 360, so they rise along the table: 360 and 405 are the
    // positions at 0 and 45 degrees, arcs 6 and 7 in the third row above.
    EXPECT_EQ(TabelaPosicoes(8, 90), (std::vector<int>{90, 135, 180, 225, 270, 315, 360, 405}));
    EXPECT_EQ(DivideMassa(10, 100, 0, 0).Mass1, 0.0f);
}
