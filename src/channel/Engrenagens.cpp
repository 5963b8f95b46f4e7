/*
 * Computes gear trains stage by stage, for parallel shafts and for planetary sets, and prepares
 * the spectrum marks of the cells. In both chains the output speed of a stage is the input of the
 * next, so a stage without usable teeth passes 0 to the ones after it. The editing and import
 * functions store only the set-up; speeds and frequencies stay as they were until the chain is
 * calculated again. The mark functions read those stored results, so they need a calculated chain.
 */
#include "channel/Engrenagens.h"

#include "channel/ListaRolamentos.h"
#include "channel/TextoNumero.h"
#include "core/Geral.h"
#include "platform/IniFile.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

QString TextoEstagio(int n)
{
    return tr_("Estágio") + QStringLiteral(": ") + QString::number(n);
}

// The output of the last stage of a chain whose output is above 0; 0 when none.
template <typename Cadeia>
float UltimaSaida(const Cadeia& estagios)
{
    float s = 0.0f;
    // Stages that are not set up have output 0 and are passed over, so the result is the speed
    // leaving the last working stage.
    for (const auto& e : estagios)
        if (e.RotSaida > 0.0f)
            s = e.RotSaida;
    return s;
}

} // namespace

// ---- Gearbox ---------------------------------------------------------------------------

int DentesDoTexto(const QString& texto)
{
    int n = 0;
    return LeInteiro(texto, n) && n > 0 ? n : 0;
}

// The rounding shows whole ratios only: 20 and 61 teeth give "3:1", 25 and 10 give 2.5 and so
// "1:2". Equal counts take the last branch and give "1:1".
QString TextoRelacao(int32_t ND1, int32_t ND2)
{
    if (ND1 < 1 || ND2 < 1)
        return {};
    if (ND1 < ND2)
        return QString::number(int64_t(std::nearbyint(double(ND2) / ND1))) + QStringLiteral(":1");
    return QStringLiteral("1:") + QString::number(int64_t(std::nearbyint(double(ND1) / ND2)));
}

void CalculaRedutor(TRedutor& redutor, float entrada)
{
    for (TEstagioRedutor& e : redutor) {
        e.RotEntrada = entrada;
        // At 1800 RPM, 20 teeth driving 40 give an output of 900 RPM and a mesh frequency of 36000
        // CPM. The test on ND2 keeps the division from a zero count.
        e.RotSaida = e.ND2 > 0 ? float(e.ND1) * e.RotEntrada / float(e.ND2) : 0.0f;
        e.FreqEngrenamento = float(e.ND1) * e.RotEntrada;
        entrada = e.RotSaida;
    }
}

float SaidaRedutor(const TRedutor& redutor)
{
    return UltimaSaida(redutor);
}

TMarcaCelula MarcasRedutor(const TEstagioRedutor& e, int n, int linha, bool kcpm, double xMax)
{
    TMarcaCelula c;
    switch (linha) {
    case 0:
        c.Marcas = MarcasPosRol(tr_("Entrada"), QString(), true, 1000.0f, e.RotEntrada, kcpm, xMax);
        c.Filtro = FiltroSugerido(10.0f * e.RotEntrada);
        break;
    case 1:
    case 2:
    case 3:
        // Here the tooth count goes into the last factor; as in the other rows, the two numbers
        // multiply to 1000 times the frequency of the row.
        c.Marcas = MarcasPosRol(TextoEstagio(n), QString(), true, e.RotEntrada, float(e.ND1) * 1000.0f, kcpm, xMax);
        c.Filtro = FiltroSugerido(3.0f * float(e.ND1) * e.RotEntrada);
        if (linha >= 2) {
            c.Cursores = true;
            // The distance between the cursors is the sideband spacing: a mesh at 36000 CPM on a
            // shaft of 1800 RPM puts them at 36000 and 37800 CPM, both converted to the chart
            // unit.
            c.Cursor1 = CPMnoGrafico(e.FreqEngrenamento, kcpm);
            c.Cursor2 = CPMnoGrafico(e.FreqEngrenamento + e.RotEntrada, kcpm);
        }
        break;
    case 4:
        c.Marcas = MarcasPosRol(tr_("Saída"), QString(), true, 1000.0f, e.RotSaida, kcpm, xMax);
        c.Filtro = FiltroSugerido(10.0f * e.RotSaida);
        break;
    default:
        break;
    }
    return c;
}

void ApagaRedutor(TRedutor& redutor)
{
    redutor.fill(TEstagioRedutor{});
}

namespace {

// Stage and bearing are joined without a separator, so stage 3, bearing 4 gives "34". This stays
// unambiguous only while both indexes have a single digit.
QString Sufixo(int i, int j)
{
    return QString::number(i) + QString::number(j);
}

} // namespace

bool ExportaRedutor(const QString& caminho, const TRedutor& redutor, QString* erro)
{
    // The file is built from an empty IniFile, so it holds nothing but the teeth and bearings
    // written here.
    IniFile ini;
    for (int i = 0; i < NumeroEstagiosRedutor; ++i) {
        const QString estagio = QStringLiteral("Estagio") + QString::number(i);
        ini.WriteInteger(QStringLiteral("Redutor"), estagio + QStringLiteral("ND1"), redutor[size_t(i)].ND1);
        ini.WriteInteger(QStringLiteral("Redutor"), estagio + QStringLiteral("ND2"), redutor[size_t(i)].ND2);
    }
    for (int i = 0; i < NumeroEstagiosRedutor; ++i)
        for (int j = 0; j < RolamentosPorEixo; ++j)
            EscreveRol(ini, QStringLiteral("RolRedutor"), Sufixo(i, j), redutor[size_t(i)].Rol[size_t(j)]);
    return ini.saveAs(caminho, erro);
}

bool ImportaRedutor(const QString& caminho, TRedutor& redutor, QString* erro)
{
    IniFile ini;
    // Loading comes before the first assignment, which is what leaves redutor untouched when the
    // file cannot be read.
    if (!ini.load(caminho, erro))
        return false;
    for (int i = 0; i < NumeroEstagiosRedutor; ++i) {
        TEstagioRedutor& e = redutor[size_t(i)];
        const QString estagio = QStringLiteral("Estagio") + QString::number(i);
        e.ND1 = ini.ReadInteger(QStringLiteral("Redutor"), estagio + QStringLiteral("ND1"));
        e.ND2 = ini.ReadInteger(QStringLiteral("Redutor"), estagio + QStringLiteral("ND2"));
        for (int j = 0; j < RolamentosPorEixo; ++j)
            e.Rol[size_t(j)] = LeRol(ini, QStringLiteral("RolRedutor"), Sufixo(i, j));
    }
    return true;
}

// ---- Planetary -------------------------------------------------------------------------

void CalculaEstagioPlanetario(TEstagioPlanetario& E)
{
    // A stage that cannot turn shows no speed and no frequency of an earlier set-up.
    E.RotGaiola = E.RotCentral = E.RotCircular = E.RotSatelite = E.RotSaida = 0.0f;
    E.FreqEngrenamento = E.FreqCentral = E.FreqCircular = E.FreqSatelite = E.FreqMaxima = 0.0f;
    // The results are cleared before this test, so a stage that stops here, or at the return
    // below, reports zeros and feeds 0 to the next one.
    if (E.ND_Central == 0 || E.ND_Satelites == 0 || E.ND_Circular == 0)
        return;
    const float zs = E.ND_Central, zp = E.ND_Satelites, zr = float(E.ND_Circular), np = E.Nr_Satelites;
    const float in = E.RotEntrada;
    // The planet speed of the sun-fixed and ring-fixed cases divides by Zr - Zs.
    auto porDiferenca = [&](float x) { return zr == zs ? 0.0f : x / (zr - zs); };

    // Each case sets the speeds of the two moving members, and the fixed one keeps the 0 from
    // above. With the ring fixed, Zs = 20, Zr = 80 and the sun driven at 1000 RPM, the carrier
    // turns at 1000 x 20 / 100 = 200 RPM.
    const uint8_t fixo = E.Estacionario, entrada = E.Entrada;
    if (fixo == mpGaiola && entrada == mpCentral) {
        E.RotCentral = in;
        E.RotCircular = E.RotCentral * zs / zr;
        E.RotSaida = E.RotCircular;
    } else if (fixo == mpGaiola && entrada == mpCircular) {
        E.RotCircular = in;
        E.RotCentral = E.RotCircular * zr / zs;
        E.RotSaida = E.RotCentral;
    } else if (fixo == mpCentral && entrada == mpGaiola) {
        E.RotGaiola = in;
        E.RotCircular = E.RotGaiola * (zr + zs) / zr;
        E.RotSaida = E.RotCircular;
    } else if (fixo == mpCentral && entrada == mpCircular) {
        E.RotCircular = in;
        E.RotGaiola = E.RotCircular * zr / (zr + zs);
        E.RotSaida = E.RotGaiola;
    } else if (fixo == mpCircular && entrada == mpCentral) {
        E.RotCentral = in;
        E.RotGaiola = E.RotCentral * zs / (zr + zs);
        E.RotSaida = E.RotGaiola;
    } else if (fixo == mpCircular && entrada == mpGaiola) {
        E.RotGaiola = in;
        E.RotCentral = E.RotGaiola * (zr + zs) / zs;
        E.RotSaida = E.RotCentral;
    } else {
        return;  // no fixed member, no driving member, or both the same
    }

    // The fixed member alone selects the formulas, because both moving speeds are known by now,
    // whichever of them drives. In the same example with Zp = 30 and three planets the mesh is 80
    // x 200 = 16000 CPM, the sun frequency 2400, the ring 600 and the planet about 1067.
    switch (fixo) {
    case mpGaiola:
        E.RotSatelite = E.RotCentral * zs / zp;
        E.FreqEngrenamento = zs * E.RotCentral;
        E.FreqCentral = np * E.RotCentral;
        E.FreqCircular = np * E.RotCircular;
        E.FreqSatelite = 2.0f * E.RotSatelite;
        break;
    case mpCentral:
        E.RotSatelite = porDiferenca(zr * E.RotCircular);
        E.FreqEngrenamento = zs * E.RotGaiola;
        E.FreqCentral = np * E.RotGaiola;
        E.FreqCircular = np * zs * E.RotGaiola / zr;
        E.FreqSatelite = 2.0f * zs * E.RotGaiola / zp;
        break;
    default:  // ring fixed
        E.RotSatelite = porDiferenca(E.RotCentral * zs);
        E.FreqEngrenamento = zr * E.RotGaiola;
        E.FreqCentral = np * zr * E.RotGaiola / zs;
        E.FreqCircular = np * E.RotGaiola;
        E.FreqSatelite = 2.0f * zr * E.RotGaiola / zp;
        break;
    }

    E.RotGaiola = std::fabs(E.RotGaiola);
    E.RotCentral = std::fabs(E.RotCentral);
    // The output loses its sign, so the next stage of the chain never gets a negative input from
    // this one.
    E.RotSaida = std::fabs(E.RotSaida);
    E.FreqEngrenamento = std::fabs(E.FreqEngrenamento);
    E.FreqCentral = std::fabs(E.FreqCentral);
    E.FreqCircular = std::fabs(E.FreqCircular);
    E.FreqSatelite = std::fabs(E.FreqSatelite);
    // The maximum starts from the 0 set at the top and covers the four frequencies, not the shaft
    // speeds; in the example it is the mesh, 16000 CPM.
    for (float f : {E.FreqCentral, E.FreqCircular, E.FreqEngrenamento, E.FreqSatelite})
        if (f > E.FreqMaxima)
            E.FreqMaxima = f;
}

void CalculaCadeiaPlanetaria(TRedPlanetario& planetario, float entrada)
{
    for (TEstagioPlanetario& e : planetario) {
        e.RotEntrada = entrada;
        CalculaEstagioPlanetario(e);
        entrada = e.RotSaida;
    }
}

float SaidaPlanetario(const TRedPlanetario& planetario)
{
    return UltimaSaida(planetario);
}

bool SetDentesPlanetario(TEstagioPlanetario& E, int linha, const QString& texto)
{
    int n = 0;
    // An unreadable text is set to 0 here, whatever the failed reading left in n.
    if (!LeInteiro(texto, n))
        n = 0;
    if (n < 0)
        return false;
    switch (linha) {
    case 2:
        // The sun count is stored in 8 bits, where 256 would wrap to 0 and stop the stage. The
        // ring count below is a wider integer and needs no such limit.
        if (n > 255)
            return false;
        E.ND_Central = uint8_t(n);
        return true;
    case 3:
        E.ND_Circular = n;
        return true;
    case 4:
        // No planet teeth, like no sun or ring teeth, stops the stage (a zero output).
        if (n > 255)
            return false;
        E.ND_Satelites = uint8_t(n);
        return true;
    default:
        return false;
    }
}

void SetNrSatelites(TEstagioPlanetario& E, int n)
{
    E.Nr_Satelites = uint8_t(std::clamp(n, 2, 255));
}

bool EscolheMembro(TEstagioPlanetario& E, bool fixo, uint8_t membro)
{
    // Refusing the member held by the other group keeps the fixed and the driving member
    // different, as the stage calculation requires. To swap the two, one group must first move to
    // the third member. The range test relies on mpGaiola being the lowest value and mpCircular
    // the highest.
    if (membro < mpGaiola || membro > mpCircular || membro == (fixo ? E.Entrada : E.Estacionario))
        return false;
    (fixo ? E.Estacionario : E.Entrada) = membro;
    return true;
}

float ValorLinhaPlanetario(const TEstagioPlanetario& E, int linha)
{
    switch (linha) {
    case 1: return E.RotGaiola;
    case 2: return E.FreqCentral;
    case 3: return E.FreqCircular;
    case 4: return E.FreqSatelite;
    case 5: return E.FreqEngrenamento;
    default: return 0.0f;
    }
}

TMarcaCelula MarcasPlanetario(const TEstagioPlanetario& E, int n, int linha, bool kcpm, double xMax)
{
    TMarcaCelula c;
    static const char* const rotulos[] = {"Gaiola", "Central", "Circular", "Satelite", "Engrenamento"};
    // The row must be checked before it indexes the label table, which starts at row 1.
    if (linha < 1 || linha > 5)
        return c;
    const float v = ValorLinhaPlanetario(E, linha);
    c.Marcas = MarcasPosRol(TextoEstagio(n), tr_(rotulos[linha - 1]), true, 1000.0f, v, kcpm, xMax);
    c.Filtro = FiltroSugerido(3.0f * v);
    return c;
}

float RotLinhaRolPlanetario(const TEstagioPlanetario& E, int coluna)
{
    switch (coluna) {
    case 1: return E.RotGaiola;
    case 2: return E.RotCentral;
    case 3: return E.RotCircular;
    case 4: return E.RotSatelite;
    default: return 0.0f;
    }
}

TMarcaCelula MarcasRotPlanetario(const TEstagioPlanetario& E, int n, int coluna, bool kcpm, double xMax)
{
    TMarcaCelula c;
    static const char* const rotulos[] = {"Rot. da Gaiola", "Freq. da Central", "Freq. da Circular", "Freq. da Satelite"};
    if (coluna < 1 || coluna > 4)
        return c;  // "Freq. Engrenamento" at 0: the marks are cleared
    // The filter text stays empty here, unlike in the frequency rows, which suggest one from three
    // times their value.
    c.Marcas = MarcasPosRol(TextoEstagio(n), tr_(rotulos[coluna - 1]), true, 1000.0f, RotLinhaRolPlanetario(E, coluna),
                            kcpm, xMax);
    return c;
}

float RotRolPlanetario(const TEstagioPlanetario& E, int coluna)
{
    // The planet's bearings sit on the carrier, so the carrier's own turning is taken off: sun
    // 1000, carrier 200, Zs = 20 and Zp = 30 give 800 x 20 / 30 = 533 RPM.
    if (coluna == 4)
        return E.ND_Satelites == 0 ? 0.0f
                                   : std::fabs(E.RotCentral - E.RotGaiola) * float(E.ND_Central) / float(E.ND_Satelites);
    return std::fabs(RotLinhaRolPlanetario(E, coluna));
}

TRolEixo& RolPlanetario(TEstagioPlanetario& E, int coluna)
{
    switch (coluna) {
    case 1: return E.Rol_Gaiola;
    case 3: return E.Rol_Circular;
    case 4: return E.Rol_Satelite;
    default: return E.Rol_Central;
    }
}

const TRolEixo& RolPlanetario(const TEstagioPlanetario& E, int coluna)
{
    // The cast only lets both overloads share one selection: the other one changes nothing in E,
    // and the result is const again on return.
    return RolPlanetario(const_cast<TEstagioPlanetario&>(E), coluna);
}

} // namespace koru
