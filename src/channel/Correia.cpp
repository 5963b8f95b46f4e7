/*
 * Computes a two-pulley belt drive and turns the result into panel texts and spectrum marks.
 * CalculaCorreia() works in stages (pulley speeds, belt length and frequency, tension) and sets a
 * flag in TResultadoCorreia as each is reached; TextosCorreia() tests those flags in the same
 * order. Speeds and the belt frequency are kept per minute in TCorreia, which the mark functions
 * read afterwards.
 */
#include "channel/Correia.h"

#include "core/Geral.h"
#include "platform/Translate.h"

#include <cmath>
#include <numbers>

namespace koru {

namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int Arredonda(float x)
{
    return int(std::nearbyint(x));
}

} // namespace

int MinimoBarraTensao(float T)
{
    return Arredonda(T / 2.0f);
}

// The bar spans about half to one and a half times T: 50 to 150 for T = 100.
int MaximoBarraTensao(float T)
{
    return Arredonda(T) + MinimoBarraTensao(T);
}

TResultadoCorreia CalculaCorreia(const TDadosCorreia& d, float a, TCorreia& correia)
{
    TResultadoCorreia r;
    r.Entrada = a;
    correia.Compr = 0.0f;
    correia.Freq = 0.0f;
    // The negated test also rejects NaN. Equal pulleys are accepted.
    if (!(d.D1 > 0.0f) || d.D1 > d.D2)
        return r;
    r.Polias = true;
    if (correia.P1In) {
        correia.RotP1 = a;
        correia.RotP2 = d.D1 / d.D2 * correia.RotP1;
    } else {
        correia.RotP2 = a;
        correia.RotP1 = d.D2 / d.D1 * correia.RotP2;
    }

    // Past this test o is below C / 2, which keeps the square root and the arcsine below in their
    // domains.
    if (d.C == 0.0f || d.D2 >= d.C)
        return r;
    const float o = (d.D2 - d.D1) / 2.0f;
    constexpr float pi = std::numbers::pi_v<float>;
    // Two straight spans, half of each pulley's circumference and the extra wrap on the larger
    // one. With D1 = D2 = 100 and C = 500 it gives 1000 + 314.16 = 1314.16 mm.
    correia.Compr = 2.0f * std::sqrt(d.C * d.C - o * o) + pi * (d.D1 + d.D2) / 2.0f + 2.0f * o * std::asin(o / d.C);
    correia.Freq = d.D1 * (correia.RotP1 * pi) / correia.Compr;
    r.Comprimento = true;

    if (!d.Tensionamento)
        return r;
    r.Tensao = true;
    const float s2 = d.C * d.C - o * o;  // free span squared, mm^2
    // The 4e-9 joins the 4 of T = 4·m·L²·f² with the change from g/m and mm² to kg/m and m². For
    // 100 g/m and s2 = 250000, k is 0.1, so 90 N gives 30 Hz and a cursor at 27 Hz gives W = 72.9
    // N.
    const float k = d.Massa * 4e-9f * s2;
    if (!(k > 0.0f) || !(d.Tensao > 0.0f)) {
        r.ErroTensao = true;
        return r;
    }
    r.FreqNatural = std::sqrt(d.Tensao / k);
    r.W = k * d.FreqCursor * d.FreqCursor;
    r.PosicaoBarra = Arredonda(r.W);
    r.Ponteiro = r.W < 0.97f * d.Tensao    ? TPonteiroTensao::Esquerda
                 : r.W <= 1.03f * d.Tensao ? TPonteiroTensao::Centro
                                           : TPonteiroTensao::Direita;
    if (r.W > 0.0f) {
        r.TemPercentual = true;
        // An integer, so a tension a hair below the set one reads "0%", never "-0%".
        r.Percentual = r.W < d.Tensao ? Arredonda((d.Tensao / r.W - 1.0f) * -100.0f)
                                      : Arredonda((r.W / d.Tensao - 1.0f) * 100.0f);
    }
    return r;
}

TTextosCorreia TextosCorreia(const TResultadoCorreia& r, const TDadosCorreia& d, const TCorreia& correia, bool kcpm)
{
    TTextosCorreia t;
    const QString unidade = kcpm ? QStringLiteral(" CPM") : QStringLiteral(" Hz");
    // A CPM value as the panel shows it: CPM in kCPM mode, Hz otherwise.
    auto freq = [&](float cpm) { return FormataValor(kcpm ? cpm : cpm / 60.0f) + unidade; };
    t.P1 = QStringLiteral("P1= ");
    t.P2 = QStringLiteral("P2= ");
    if (!r.Polias)
        return t;
    t.P1 += freq(correia.P1In ? r.Entrada : correia.RotP1);
    t.P2 += freq(correia.P1In ? correia.RotP2 : r.Entrada);

    // Pulleys too large for the distance show the bare label without a value.
    if (d.C != 0.0f && d.D2 >= d.C)
        t.Perimetro = tr_("Perímetro da Correia");
    if (!r.Comprimento)
        return t;
    t.Perimetro = tr_("Perímetro da Correia") + QStringLiteral(" = ") + QLatin1Char('\n')
                  + QString::number(Arredonda(correia.Compr / 25.4f)) + QLatin1Char('"');
    t.Correia = tr_("Correia") + QStringLiteral("= ") + freq(correia.Freq);

    if (!r.Tensao)
        return t;
    if (r.ErroTensao) {
        t.Resultado = unidade;
        return t;
    }
    // freq() expects CPM, hence the 60 for values held in Hz.
    t.Resultado = QStringLiteral(" = ") + freq(r.FreqNatural * 60.0f);
    if (r.W > 0.0f) {
        t.TensaoCursor = tr_("Tensão a ") + freq(d.FreqCursor * 60.0f) + QStringLiteral(" = ") + FormataValor(r.W)
                         + QStringLiteral(" N");
        t.Percentual = QString::number(r.Percentual) + QLatin1Char('%');
    }
    return t;
}

float FreqMarcadaCorreia(const TCorreia& correia, TFreqCorreia escolha)
{
    switch (escolha) {
    case TFreqCorreia::P1: return correia.RotP1;
    case TFreqCorreia::P2: return correia.RotP2;
    case TFreqCorreia::Correia: break;
    }
    return correia.Freq;
}

TMarcasCorreia MarcasPolia(const TCorreia& correia, TFreqCorreia escolha, bool kcpm, double xMax)
{
    TMarcasCorreia m;
    if (correia.RotP1 == 0.0f && correia.RotP2 == 0.0f)
        return m;
    const float b = FreqMarcadaCorreia(correia, escolha);
    // Indexed by the enumerator's value, so the order must follow TFreqCorreia.
    static const char* const rotulos[] = {"Correia", "Polia 1", "Polia 2"};
    m.Filtro = FiltroSugerido(3.0f * b);
    m.Marcas = MarcasCorreia(b, tr_(rotulos[int(escolha)]), kcpm, xMax);
    return m;
}

TMarcasFreq MarcasFreqNatural(float freqNaturalHz, bool kcpm, double xMax)
{
    // The input is in Hz, unlike the speeds in TCorreia: 30 Hz is passed on as 1800000.
    return MarcasPosRol(tr_("Frequencia Natural da Correia"), QString(), false, 1.0f, freqNaturalHz * 60000.0f, kcpm,
                        xMax);
}

} // namespace koru
