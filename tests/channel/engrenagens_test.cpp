// Gearbox and planetary stages, ".bdred" files and the chain of calculators.
#include "channel/CadeiaCinematica.h"
#include "channel/Engrenagens.h"
#include "Separador.h"
#include "core/Geral.h"

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>
#include <QTemporaryDir>

using namespace koru;

namespace {

// Tests gear stages, planetary stages, their file format and the chain that links them to the
// belt. A calculation fills the speed and mesh fields inside the stage structures, and the marks,
// texts and output functions then read those fields, so a calculation has to come first. In a
// gearbox or planetary array each stage takes its input speed from the output of the one before.
// TCadeiaCinematica goes one level higher: it works on a gearbox, a planetary and a belt owned by
// the caller and recalculates them when a source changes. Frequencies are kept per minute and
// divided by 60 for Hz.
QString S(const char* s) { return QString::fromUtf8(s); }

// Builds a stage from inputs alone; the result fields stay at their defaults until a calculation.
// The sun, planet and planet-count values are narrowed to 8 bits, so arguments above 255 would
// wrap, while the ring count is stored without a cast.
TEstagioPlanetario estagio(int zs, int zr, int zp, int np, uint8_t fixo, uint8_t entrada, float rpm)
{
    TEstagioPlanetario e;
    e.ND_Central = uint8_t(zs);
    e.ND_Circular = zr;
    e.ND_Satelites = uint8_t(zp);
    e.Nr_Satelites = uint8_t(np);
    e.Estacionario = fixo;
    e.Entrada = entrada;
    e.RotEntrada = rpm;
    return e;
}

} // namespace

TEST(Redutor, OneStageSpeedsMeshAndRatio)
{
    struct Caso {
        int nd1, nd2;
        float rpm, saida, malha;
        const char* relacao;
    };
    // Output is rpm * ND1 / ND2 and the mesh is rpm * ND1, so 20:60 at 1500 gives 500 and 30000.
    // The mesh needs only the driving gear, which is why the last case still has 30000 with no
    // second gear. The ratio text puts the rounded number on the side of the slower shaft, and is
    // empty when either gear is missing.
    const Caso casos[] = {
        {20, 60, 1500, 500, 30000, "3:1"},
        {60, 20, 1500, 4500, 90000, "1:3"},
        {10, 25, 1500, 600, 15000, "2:1"},   // 2.5 rounds to even
        {10, 35, 1500, 428.5714f, 15000, "4:1"},  // 3.5 rounds to even
        {0, 25, 1500, 0, 0, ""},
        {20, 0, 1500, 0, 30000, ""},
    };
    for (const Caso& c : casos) {
        TRedutor r{};
        r[0].ND1 = c.nd1;
        r[0].ND2 = c.nd2;
        CalculaRedutor(r, c.rpm);
        EXPECT_NEAR(r[0].RotSaida, c.saida, 1e-3) << c.nd1 << ":" << c.nd2;
        EXPECT_FLOAT_EQ(r[0].FreqEngrenamento, c.malha);
        EXPECT_EQ(TextoRelacao(c.nd1, c.nd2), S(c.relacao));
    }
}

class RedutorTextos : public Separador {};
KORU_COM_SEPARADORES(RedutorTextos);

TEST_P(RedutorTextos, TwoStagesAt1780AndTheSeventhComputedToo)
{
    TRedutor r{};
    r[0].ND1 = 12;
    r[0].ND2 = 25;
    r[1].ND1 = 16;
    r[1].ND2 = 34;
    // Stage 7 has gears while stages 3 to 6 are empty, which leaves a gap in the chain.
    r[6].ND1 = 1;
    r[6].ND2 = 1;
    CalculaRedutor(r, 1780);
    // 1780 * 12 = 21360 per minute, or 356.00 Hz. The output 1780 * 12 / 25 = 854.40 then drives
    // stage 2, whose mesh is 854.40 * 16 / 60 = 227.84.
    EXPECT_EQ(FormataValor(r[0].FreqEngrenamento / 60), N("356.00"));
    EXPECT_EQ(FormataValor(r[0].RotSaida), N("854.40"));
    EXPECT_EQ(FormataValor(r[1].FreqEngrenamento / 60), N("227.84"));
    EXPECT_EQ(FormataValor(r[1].RotSaida), N("402.07"));
    EXPECT_FLOAT_EQ(r[2].RotEntrada, r[1].RotSaida);
    EXPECT_FLOAT_EQ(r[2].RotSaida, 0.0f);  // a stage without gears stops the chain
    // The gearbox output is that of the last turning stage before the gap, not the zero of the
    // stages behind it.
    EXPECT_FLOAT_EQ(SaidaRedutor(r), r[1].RotSaida);

    // With the gap filled by four 1:2 stages the speed halves four times, and the 1:1 stage 7
    // passes on 402.07 / 16 = 25.13.
    r[2].ND1 = r[3].ND1 = r[4].ND1 = r[5].ND1 = 1;
    r[2].ND2 = r[3].ND2 = r[4].ND2 = r[5].ND2 = 2;
    CalculaRedutor(r, 1780);
    EXPECT_NEAR(r[6].RotSaida, 402.07f / 16, 1e-2);  // stage 7 gives an output of its own
    EXPECT_FLOAT_EQ(SaidaRedutor(r), r[6].RotSaida);

    // Row 2 of stage 1: the mesh, its harmonics, the sideband cursors one shaft speed apart.
    const TMarcaCelula c = MarcasRedutor(r[0], 1, 2, false, 1000);
    EXPECT_NEAR(c.Marcas.Linhas.at(0), 356.0, 1e-3);
    EXPECT_NEAR(c.Marcas.Linhas.at(1), 712.0, 1e-3);
    EXPECT_EQ(c.Marcas.Textos[0].Texto, S("Estágio: 1"));
    EXPECT_TRUE(c.Cursores);
    EXPECT_NEAR(c.Cursor1, 356.0, 1e-3);
    EXPECT_NEAR(c.Cursor2, 356.0 + 1780.0 / 60, 1e-3);
    EXPECT_EQ(c.Filtro, S("Filtro sugerido: 2kHz"));
    // Row 1 is no mesh row, so it places no sideband cursors.
    EXPECT_FALSE(MarcasRedutor(r[0], 1, 1, false, 1000).Cursores);
    // The kCPM flag changes the unit of the cursors too: 21360 per minute is 21.36.
    EXPECT_NEAR(MarcasRedutor(r[0], 1, 2, true, 100).Cursor1, 21.36, 1e-3);
    // Rows 0 and 4: the shaft speeds.
    EXPECT_NEAR(MarcasRedutor(r[0], 1, 0, false, 1000).Marcas.Valor, 1780.0 / 60, 1e-3);
    EXPECT_NEAR(MarcasRedutor(r[0], 1, 4, false, 1000).Marcas.Valor, 854.4 / 60, 1e-3);
    EXPECT_EQ(MarcasRedutor(r[0], 1, 4, false, 1000).Marcas.Textos[0].Texto, S("Saída"));
}

TEST(Planetario, RingFixedSunDriving)
{
    TEstagioPlanetario e = estagio(20, 70, 25, 3, mpCircular, mpCentral, 1000);
    CalculaEstagioPlanetario(e);
    // With the ring fixed the carrier turns at 1000 * 20 / (20 + 70) = 222.22, and it is also the
    // output.
    EXPECT_NEAR(e.RotGaiola, 222.22, 0.01);
    EXPECT_NEAR(e.RotSaida, 222.22, 0.01);
    // The planet's own speed is 1000 * 20 / (70 - 20) = 400.
    EXPECT_NEAR(e.RotSatelite, 400.0, 0.01);
    EXPECT_FLOAT_EQ(e.RotCircular, 0.0f);
    // The mesh is taken at the fixed ring, which the carrier passes at 222.22: 70 * 222.22 =
    // 15555.6.
    EXPECT_NEAR(e.FreqEngrenamento, 15555.6, 0.05);
    // Each of the 3 planets passes a sun tooth once per turn of the sun relative to the carrier: 3
    // * (1000 - 222.22) = 2333.3.
    EXPECT_NEAR(e.FreqCentral, 2333.3, 0.05);
    // The ring stands still, so the 3 planets pass one of its teeth at carrier speed: 3 * 222.22 =
    // 666.7.
    EXPECT_NEAR(e.FreqCircular, 666.7, 0.05);
    // A planet tooth meets both sun and ring in one relative turn, hence twice 622.22.
    EXPECT_NEAR(e.FreqSatelite, 1244.4, 0.05);
    EXPECT_FLOAT_EQ(e.FreqMaxima, e.FreqEngrenamento);
    // The planet's bearings turn at its speed relative to the carrier; the grid keeps 400.
    EXPECT_NEAR(RotRolPlanetario(e, 4), 622.22, 0.01);
    EXPECT_NEAR(RotLinhaRolPlanetario(e, 4), 400.0, 0.01);
    EXPECT_NEAR(RotRolPlanetario(e, 1), 222.22, 0.01);
    EXPECT_NEAR(ValorLinhaPlanetario(e, 5), 15555.6, 0.05);

    const TMarcaCelula malha = MarcasPlanetario(e, 1, 5, false, 1000);
    EXPECT_NEAR(malha.Marcas.Valor, 15555.6 / 60, 1e-2);
    EXPECT_EQ(malha.Marcas.Textos[1].Texto, S("Engrenamento"));
    EXPECT_EQ(malha.Filtro, S("Filtro sugerido: 1kHz"));
    // Row 0 has no frequency to mark, so nothing may be drawn for it.
    EXPECT_FALSE(MarcasPlanetario(e, 1, 0, false, 1000).Marcas.Desenha);
    const TMarcaCelula gaiola = MarcasRotPlanetario(e, 2, 1, false, 1000);
    EXPECT_NEAR(gaiola.Marcas.Valor, 222.22 / 60, 1e-3);
    EXPECT_EQ(gaiola.Marcas.Textos[0].Texto, S("Estágio: 2"));
    EXPECT_EQ(gaiola.Marcas.Textos[1].Texto, S("Rot. da Gaiola"));
    EXPECT_FALSE(MarcasRotPlanetario(e, 2, 0, false, 1000).Marcas.Desenha);
}

TEST(Planetario, EveryFixedAndDrivingMember)
{
    struct Caso {
        uint8_t fixo, entrada;
        float saida, satelite, malha;
    };
    // Zs 20, Zr 70, Zp 25, input 1000.
    const Caso casos[] = {
        {mpGaiola, mpCentral, 1000.0f * 20 / 70, 1000.0f * 20 / 25, 20 * 1000.0f},
        {mpGaiola, mpCircular, 1000.0f * 70 / 20, 3500.0f * 20 / 25, 20 * 3500.0f},
        {mpCentral, mpGaiola, 1000.0f * 90 / 70, 70 * (1000.0f * 90 / 70) / 50, 20 * 1000.0f},
        {mpCentral, mpCircular, 1000.0f * 70 / 90, 70 * 1000.0f / 50, 20 * (1000.0f * 70 / 90)},
        {mpCircular, mpCentral, 1000.0f * 20 / 90, 1000.0f * 20 / 50, 70 * (1000.0f * 20 / 90)},
        {mpCircular, mpGaiola, 1000.0f * 90 / 20, 4500.0f * 20 / 50, 70 * 1000.0f},
    };
    // The six cases are all ordered pairs of different members. Speeds are magnitudes: with the
    // carrier fixed the ring turns against the sun, yet 1000 * 20 / 70 is expected as positive.
    // With the sun fixed and the carrier driving, the ring gives 1000 * 90 / 70 = 1285.71 and the
    // planet 70 * 1285.71 / 50 = 1800.
    for (const Caso& c : casos) {
        TEstagioPlanetario e = estagio(20, 70, 25, 3, c.fixo, c.entrada, 1000);
        CalculaEstagioPlanetario(e);
        EXPECT_NEAR(e.RotSaida, c.saida, 0.01) << int(c.fixo) << int(c.entrada);
        EXPECT_NEAR(e.RotSatelite, c.satelite, 0.01) << int(c.fixo) << int(c.entrada);
        EXPECT_NEAR(e.FreqEngrenamento, c.malha, 0.1) << int(c.fixo) << int(c.entrada);
    }
}

TEST(Planetario, ZeroTeethMissingMembersAndAnEqualRingGiveZeros)
{
    TEstagioPlanetario e = estagio(20, 70, 25, 3, mpCircular, mpCentral, 1000);
    CalculaEstagioPlanetario(e);
    // Each change makes the stage impossible to calculate: no planet teeth, no fixed member, no
    // driving member, or one member in both roles.
    for (auto mexe : std::initializer_list<void (*)(TEstagioPlanetario&)>{
             [](TEstagioPlanetario& x) { x.ND_Satelites = 0; },
             [](TEstagioPlanetario& x) { x.Estacionario = mpNenhum; },
             [](TEstagioPlanetario& x) { x.Entrada = mpNenhum; },
             [](TEstagioPlanetario& x) { x.Entrada = x.Estacionario; }}) {
        // The copy still holds the results of the valid calculation, so the zeros below prove that
        // they are cleared. The input speed is no result and has to survive.
        TEstagioPlanetario z = e;
        mexe(z);
        CalculaEstagioPlanetario(z);
        EXPECT_FLOAT_EQ(z.RotEntrada, 1000.0f);
        for (float v : {z.RotSaida, z.RotGaiola, z.RotCentral, z.RotCircular, z.RotSatelite, z.FreqEngrenamento,
                        z.FreqCentral, z.FreqCircular, z.FreqSatelite, z.FreqMaxima})
            EXPECT_FLOAT_EQ(v, 0.0f);
    }
    // The planet speed divides by the ring teeth minus the sun teeth. With 30 and 30 that is zero,
    // so the planet speed becomes 0 while the output stays usable and no infinity reaches the
    // maximum.
    for (uint8_t fixo : {mpCentral, mpCircular}) {
        TEstagioPlanetario igual = estagio(30, 30, 10, 3, fixo, fixo == mpCentral ? mpGaiola : mpCentral, 1000);
        CalculaEstagioPlanetario(igual);
        EXPECT_FLOAT_EQ(igual.RotSatelite, 0.0f);
        EXPECT_GT(igual.RotSaida, 0.0f);
        EXPECT_TRUE(std::isfinite(igual.FreqMaxima));
    }
}

TEST(Planetario, TeethAndMembersAsTheGridAndRadioGroupsEnterThem)
{
    TEstagioPlanetario e = estagio(20, 70, 25, 3, mpCircular, mpCentral, 1000);
    struct Caso {
        int linha;
        const char* texto;
        bool aceito;
    };
    // Rows 2 and 4, sun and planet, are 8-bit fields: 256 would wrap to 0, so it is refused. Row
    // 3, the ring, takes 300. Row 1 holds no tooth count and is refused.
    const Caso casos[] = {
        {2, "255", true}, {2, "256", false}, {2, "-1", false}, {2, "abc", true},  // no number: 0 teeth
        {4, "255", true}, {4, "0", true},    {4, "300", false}, {4, "x", true},  {4, "256", false},
        {3, "300", true}, {3, "-5", false},  {1, "10", false},
    };
    for (const Caso& c : casos) {
        TEstagioPlanetario x = e;
        EXPECT_EQ(SetDentesPlanetario(x, c.linha, S(c.texto)), c.aceito) << c.linha << " " << c.texto;
        if (!c.aceito) {
            // A refused entry must leave the stage exactly as it was.
            EXPECT_EQ(x, e) << c.linha << " " << c.texto;
        }
    }
    TEstagioPlanetario x = e;
    // Any member without teeth gives a zero output.
    for (int linha : {2, 3, 4}) {
        TEstagioPlanetario z = e;
        ASSERT_TRUE(SetDentesPlanetario(z, linha, S("0"))) << linha;
        CalculaEstagioPlanetario(z);
        EXPECT_EQ(z.RotSaida, 0.0f) << linha;
    }
    SetDentesPlanetario(x, 2, S("abc"));
    EXPECT_EQ(x.ND_Central, 0);
    SetDentesPlanetario(x, 3, S("300"));
    EXPECT_EQ(x.ND_Circular, 300);

    // The number of planets is brought into the range 2 to 255 instead of being refused, so 1
    // becomes 2 and 1000 becomes 255.
    SetNrSatelites(x, 1);
    EXPECT_EQ(x.Nr_Satelites, 2);
    SetNrSatelites(x, 1000);
    EXPECT_EQ(x.Nr_Satelites, 255);

    EXPECT_FALSE(EscolheMembro(x, true, mpCentral));   // the driving member cannot be fixed
    EXPECT_EQ(x.Estacionario, mpCircular);
    // The same rule from the other side: the fixed ring cannot also drive.
    EXPECT_FALSE(EscolheMembro(x, false, mpCircular));
    EXPECT_TRUE(EscolheMembro(x, true, mpGaiola));
    EXPECT_EQ(x.Estacionario, mpGaiola);
    EXPECT_FALSE(EscolheMembro(x, false, 4));
}

TEST(Planetario, ChainFeedsEachStageWithTheOneBefore)
{
    TRedPlanetario p{};
    p[0] = estagio(20, 70, 25, 3, mpCircular, mpCentral, 0);
    p[1] = estagio(20, 70, 25, 3, mpCircular, mpCentral, 0);
    CalculaCadeiaPlanetaria(p, 1000);
    // The second stage ignores the zero it was built with and takes the first one's carrier speed;
    // its output is 222.22 * 20 / 90 = 49.38.
    EXPECT_NEAR(p[1].RotEntrada, 222.22, 0.01);
    EXPECT_NEAR(p[1].RotSaida, 222.22 * 20 / 90, 0.01);
    // The empty third stage still receives an input, but the output of the chain stays with the
    // second, the last one that turns.
    EXPECT_FLOAT_EQ(p[2].RotEntrada, p[1].RotSaida);
    EXPECT_FLOAT_EQ(SaidaPlanetario(p), p[1].RotSaida);
}

TEST(ArquivoBdred, AllSevenStagesWithTheirTenBearings)
{
    TRedutor r{};
    r[0].ND1 = 12;
    r[0].ND2 = 25;
    r[6].ND1 = 7;
    r[6].ND2 = 9;
    r[0].Rol[9].Marca = "GEN";
    r[0].Rol[9].Tipo = "6205";
    // Stage 1 gets its last bearing and stage 4 its first, so a mix-up of stage and bearing index
    // would show after reading back.
    r[0].Rol[9].BPFI = 5415;
    r[3].Rol[0].Marca = "ABC";
    r[3].Rol[0].QtEle = 8;
    CalculaRedutor(r, 1780);

    QTemporaryDir dir;
    const QString caminho = dir.filePath(S("r.bdred"));
    ASSERT_TRUE(ExportaRedutor(caminho, r));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    // Lines end in CR LF, and the tooth counts of a stage stand together with no speeds between
    // them.
    EXPECT_TRUE(dados.startsWith("[Redutor]\r\nEstagio0ND1=12\r\nEstagio0ND2=25\r\nEstagio1ND1=0\r\n"));
    EXPECT_TRUE(dados.contains("Estagio6ND2=9\r\n[RolRedutor]\r\nMarca00=\r\nTipo00=\r\n"));
    // Bearing keys end in the stage digit and then the bearing digit, both from 0: Marca09 is the
    // tenth bearing of the first stage.
    EXPECT_TRUE(dados.contains("Marca09=GEN\r\nTipo09=6205\r\n"));
    EXPECT_TRUE(dados.endsWith("BPFI69=0\r\n"));
    // 7 stages with 10 bearings each are written, empty ones included.
    EXPECT_EQ(dados.count("Marca"), 70);

    TRedutor lido{};
    ASSERT_TRUE(ImportaRedutor(caminho, lido));
    // The speeds come from the calculation, not from the file, so the comparison needs the same
    // 1780 again.
    CalculaRedutor(lido, 1780);
    EXPECT_EQ(lido, r);
}

TEST(ArquivoBdred, StagesWithoutBearingsAndMissingKeys)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(S("r.bdred"));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Plain LF line ends, a tooth count that is no number, and no bearing section at all: the
    // import must accept this and read 0 or empty text.
    f.write("[Redutor]\nEstagio0ND1=20\nEstagio0ND2=60\nEstagio1ND1=x\n");
    f.close();
    TRedutor r{};
    // Old contents that the file does not mention; the import has to replace them, not merge with
    // them.
    r[2].Rol[0].Marca = "OLD";
    r[4].ND1 = 99;
    ASSERT_TRUE(ImportaRedutor(caminho, r));
    EXPECT_EQ(r[0].ND1, 20);
    EXPECT_EQ(r[1].ND1, 0);
    EXPECT_EQ(r[4].ND1, 0);
    for (const TEstagioRedutor& e : r)
        for (const TRol& b : e.Rol)
            EXPECT_TRUE(b.Marca.isEmpty());

    // Opening a folder as a file fails, and a failed import must not have touched the stages.
    TRedutor intacto = r;
    EXPECT_FALSE(ImportaRedutor(dir.path(), r));
    EXPECT_EQ(r, intacto);
    ApagaRedutor(r);
    EXPECT_EQ(r, TRedutor{});
}

// ---- The calculators feeding each other -------------------------------------------------

class Cadeia : public ::testing::Test {
protected:
    TRedutor redutor{};
    TRedPlanetario planetario{};
    TCorreia correia{};
    // Declared last because it is built from the three calculators above, and members are
    // initialised in order of declaration. The tests read results straight from those three
    // objects.
    TCadeiaCinematica cadeia{redutor, planetario, correia};

    void SetUp() override
    {
        redutor[0].ND1 = 20;
        redutor[0].ND2 = 60;
        planetario[0] = estagio(20, 70, 25, 3, mpCircular, mpCentral, 0);
        correia.P1In = true;
        cadeia.DadosCorreia = {100, 200, 500, 300, 400, false, 0};
        cadeia.RPM = 1500;
    }
};

TEST_F(Cadeia, EachSourceFeedsItsCalculator)
{
    cadeia.RecalculaTudo();
    // At first all three take the main speed of 1500: the gearbox gives 500, the planetary 333.33
    // and the belt 750.
    EXPECT_FLOAT_EQ(redutor[0].RotSaida, 500);
    EXPECT_NEAR(planetario[0].RotSaida, 1500.0f * 20 / 90, 1e-3);
    EXPECT_FLOAT_EQ(correia.RotP2, 750);

    // Choosing a source recalculates at once; no separate call is needed before reading the new
    // input.
    cadeia.SetEntradaPlanetario(TEntradaPlanetario::SaidaRedutor);
    EXPECT_FLOAT_EQ(planetario[0].RotEntrada, 500);
    cadeia.SetEntradaCorreia(TEntradaCorreia::SaidaPlanetario);
    // 1500 becomes 500 behind the gearbox and 111.11 behind the planetary.
    EXPECT_NEAR(correia.RotP1, 500.0f * 20 / 90, 1e-3);

    // A new speed reaches the belt through the gearbox and the planetary.
    cadeia.RPM = 3000;
    cadeia.RecalculaTudo();
    EXPECT_NEAR(correia.RotP1, 1000.0f * 20 / 90, 1e-3);

    // For a moment planetary and belt feed each other; the next line ends that loop by giving the
    // belt the main speed again.
    cadeia.SetEntradaPlanetario(TEntradaPlanetario::SaidaPolia);
    cadeia.SetEntradaCorreia(TEntradaCorreia::RPMPrincipal);
    EXPECT_FLOAT_EQ(planetario[0].RotEntrada, 1500);  // P2 of a belt driven on P1 at 3000
    correia.P1In = false;
    // Changing P1In directly triggers nothing, so the belt is recalculated by hand, and the
    // planetary that depends on it follows.
    cadeia.Recalcula(TCadeiaCinematica::TCalculo::Correia);
    EXPECT_FLOAT_EQ(planetario[0].RotEntrada, 6000);  // driven on P2: P1 turns twice as fast
}

TEST_F(Cadeia, GearboxAndPlanetaryNeverFeedEachOther)
{
    // The return value tells whether the other calculator lost its source. The planetary was on
    // the main speed, so nothing had to change and the answer is false.
    EXPECT_FALSE(cadeia.SetEntradaRedutor(TEntradaRedutor::SaidaPlanetario));
    // Now the gearbox does read the planetary, so it is put back on the main speed and the answer
    // is true.
    EXPECT_TRUE(cadeia.SetEntradaPlanetario(TEntradaPlanetario::SaidaRedutor));
    EXPECT_EQ(cadeia.EntradaRedutor(), TEntradaRedutor::RPMPrincipal);
    EXPECT_FLOAT_EQ(planetario[0].RotEntrada, 500);

    EXPECT_TRUE(cadeia.SetEntradaRedutor(TEntradaRedutor::SaidaPlanetario));
    EXPECT_EQ(cadeia.EntradaPlanetario(), TEntradaPlanetario::RPMPrincipal);
    // The planetary is back on 1500 and gives 333.33, which feeds the gearbox.
    EXPECT_NEAR(redutor[0].RotEntrada, 1500.0f * 20 / 90, 1e-3);
}

TEST_F(Cadeia, ALoopThroughTheBeltReadsLastValuesOnce)
{
    cadeia.RecalculaTudo();
    cadeia.SetEntradaRedutor(TEntradaRedutor::SaidaPolia);   // gearbox <- belt (P2 = 750)
    EXPECT_FLOAT_EQ(redutor[0].RotEntrada, 750);
    cadeia.SetEntradaCorreia(TEntradaCorreia::SaidaRedutor); // belt <- gearbox: a loop
    // The belt took the gearbox's output (250), the gearbox its new P2 (125), once each.
    EXPECT_FLOAT_EQ(correia.RotP1, 250);
    EXPECT_FLOAT_EQ(redutor[0].RotEntrada, 125);
    // Starting from the gearbox, it reads the unchanged P2 of 125 and gives 41.67 to the belt. The
    // belt's new P2 does not go round again, so the gearbox input stays 125.
    cadeia.Recalcula(TCadeiaCinematica::TCalculo::Redutor);
    EXPECT_FLOAT_EQ(redutor[0].RotEntrada, 125);
    EXPECT_NEAR(correia.RotP1, 125.0f / 3, 1e-3);

    // The planetary without a turning gearbox keeps the input it had.
    TRedutor parado{};
    TRedPlanetario p{};
    p[0] = estagio(20, 70, 25, 3, mpCircular, mpCentral, 900);
    TCorreia c{};
    TCadeiaCinematica outra(parado, p, c);
    // The gearbox has no gears and gives 0, which must not overwrite the 900 already entered.
    outra.SetEntradaPlanetario(TEntradaPlanetario::SaidaRedutor);
    EXPECT_FLOAT_EQ(p[0].RotEntrada, 900);
}
