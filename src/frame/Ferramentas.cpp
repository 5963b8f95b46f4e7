/*
 * Calculates values for the signal tools from what is passed in, with no state of its own: typed
 * fields, cursor lines, sidebands, harmonics, ratios and time markers. Spectra come as amplitudes
 * by line number, and a line number times the line width in Hz gives its frequency. The list of
 * marks is edited in place: DefineMarca leaves a blank entry at its end, which CompactaMarcas
 * spares.
 */
#include "frame/Ferramentas.h"

#include "core/Geral.h"

#include <algorithm>
#include <cmath>

namespace koru {

bool LeCampo(const QString& texto, float& valor)
{
    double v = 0;
    // The test is made on the float, so 1e40, which only a double can hold, is refused too, and
    // valor keeps what it had.
    if (!LeReal(texto, v) || !std::isfinite(float(v)))
        return false;
    valor = float(v);
    return true;
}

float ValorCampo(const QString& texto)
{
    float v = 0;
    return LeCampo(texto, v) ? v : 0.0f;
}

float EixoX(int i, float stepHz, bool cpm)
{
    const float x = float(double(i) * double(stepHz));
    // Thousands of cycles per minute: 50 Hz gives 3.
    return cpm ? float(double(x) * 0.06) : x;
}

int LinhaDoCursor(double x, double s, int min, int max)
{
    if (!(s != 0) || !std::isfinite(x / s))
        return min;
    // Clamping comes before the conversion to int, which a huge quotient would overflow. If max is
    // below min, min wins.
    const double l = std::nearbyint(x / s);
    return int(std::clamp(l, double(min), double(std::max(min, max))));
}

float RMSLinhas(std::span<const float> amp, int a, int b)
{
    a = std::max(a, 0);
    b = std::min(b, int(amp.size()) - 1);
    double soma = 0;
    for (int i = a; i <= b; ++i)
        soma += double(amp[size_t(i)]) * amp[size_t(i)];
    return float(std::sqrt(soma) * 0.366);
}

TBandasLaterais CalculaBandasLaterais(std::span<const float> amp, int P1, int P2, float F1, float F2)
{
    TBandasLaterais b;
    const int n = int(amp.size());
    const int ultima = n - 1;
    auto valor = [&](int i) { return i >= 0 && i < n ? amp[size_t(i)] : 0.0f; };
    const int d = std::abs(P1 - P2);
    const float df = std::fabs(F1 - F2);
    b.Topo = valor(P1);
    for (int i = 1; i <= 5; ++i) {
        const size_t k = size_t(i - 1);
        b.L[k] = P1 <= i * d ? 0.0f : valor(P1 - i * d);
        b.U[k] = P1 + i * d < ultima ? valor(P1 + i * d) : 0.0f;
        b.fL[k] = float(i) * df >= F1 ? 0.0f : F1 - float(i) * df;
        b.fU[k] = F1 + float(i) * df;
        b.Topo = std::max({b.Topo, b.L[k], b.U[k]});
    }
    return b;
}

float MultMicro(float taqu, int np, int posicao)
{
    if (!(taqu != 0) || np == 0)
        return 1.0f;
    return float(0.1 / double(taqu) * posicao / np + 1);
}

std::vector<THarmonica> Harmonicas(std::span<const float> amp, int P1, float q, int maxBarra, float stepHz, bool cpm,
                                   float maxAmp)
{
    std::vector<THarmonica> h;
    const int n = int(amp.size());
    struct Ordem {
        double r;
        const char* texto;
    };
    static constexpr Ordem fracoes[] = {{0.25, "1/4"}, {double(0.33333334f), "1/3"}, {0.5, "1/2"}};
    for (int k = 0;; ++k) {
        const bool fracao = k < 3;
        const double r = fracao ? fracoes[k].r : double(k - 2);
        const double pos = double(P1) * r * double(q) + 0.5;
        if (!std::isfinite(pos))
            break;
        const double e = std::trunc(pos);
        // This bounds the loop: the position grows with the order, or truncates to 0 at once when
        // P1 or q is 0.
        if (e <= 0 || e >= maxBarra - 1)
            break;
        THarmonica o;
        o.Fracao = fracao;
        o.Ordem = fracao ? QString::fromLatin1(fracoes[k].texto) : QString::number(k - 2);
        o.Linha = int(e);
        o.X = EixoX(o.Linha, stepHz, cpm);
        o.V = o.Linha < n ? amp[size_t(o.Linha)] : 0.0f;
        if (maxAmp > 0 && o.V > 0) {
            o.Pct = o.V * 100 / maxAmp;
            o.Db = float(20 * std::log10(double(o.V) / double(maxAmp)));
        }
        h.push_back(o);
    }
    return h;
}

TValoresRelativos ValoresRelativos(float F, float Fr, float A, float Ar, bool cpm)
{
    TValoresRelativos v;
    const float d = std::fabs(F - Fr);
    v.SubFr = cpm ? QStringLiteral("F - Fr= ") + FormataValor(d * 1000) + QStringLiteral(" RPM")
                  : QStringLiteral("F - Fr= ") + FormataValor(d) + QStringLiteral(" Hz");
    v.DivFr = QStringLiteral("F / Fr= ") + FormataValor(Fr != 0 ? F / Fr : 0.0f);
    v.FrDivF = QStringLiteral("Fr / F= ") + FormataValor(F != 0 ? Fr / F : 0.0f);
    if (A > 0 && Ar > 0) {
        const double db = 20 * std::log10(double(A) / double(Ar));
        if (std::isfinite(db))
            v.Db = FormataValor(float(db)) + QStringLiteral(" db");
    }
    return v;
}

void DefineMarca(std::vector<TMarca>& marcas, int posicao, const QString& comentario)
{
    if (marcas.empty())
        marcas.resize(1);
    TMarca& m = marcas.back();
    m.Position = posicao;
    m.Coment = comentario;
    m.Checked = true;
    // Appending may move the vector's storage, so m must not be used after this.
    marcas.emplace_back();
}

void CompactaMarcas(std::vector<TMarca>& marcas)
{
    if (marcas.size() < 2)
        return;
    // One call removes at most one mark, the first without a comment; the last entry is not looked
    // at.
    for (size_t i = 0; i + 1 < marcas.size(); ++i) {
        if (marcas[i].Coment.isEmpty()) {
            marcas.erase(marcas.begin() + std::ptrdiff_t(i));
            return;
        }
    }
}

std::vector<int> LinhasVelocidade(float rpm, float stepHz, int nLinhas)
{
    std::vector<int> l;
    if (!(stepHz > 0))
        return l;
    for (int i = 1; i <= 10; ++i) {
        const double x = std::nearbyint(double(i) * double(rpm) / 60.0 / double(stepHz));
        if (std::isfinite(x) && x >= 0 && x < nLinhas)
            l.push_back(int(x));
    }
    return l;
}

float FatorRolParaFreq(int32_t fator, float rot, bool cpm)
{
    // fator counts thousandths of the rotation: 3580 at 1800 RPM is 6444 per minute, returned as
    // 107.4 or, with cpm, 6.444.
    const double cpmFalha = double(fator) * double(rot) / 1000.0;
    return float(cpm ? cpmFalha / 1000.0 : cpmFalha / 60.0);
}

std::vector<double> TemposPeriodo(double t0, double periodo, double lo, double hi, int maximo)
{
    std::vector<double> t;
    if (!(periodo > 0) || !std::isfinite(t0) || !(hi >= lo))
        return t;
    const double k0 = std::ceil((lo - t0) / periodo);
    const double k1 = std::floor((hi - t0) / periodo);
    // Too many instants give an empty list, not a shortened one. With t0 = 0.3, a period of 1 and
    // the range 0 to 3, the result is 0.3, 1.3 and 2.3.
    if (!std::isfinite(k0) || !std::isfinite(k1) || k1 - k0 + 1 > maximo)
        return t;
    for (double k = k0; k <= k1; ++k)
        t.push_back(t0 + k * periodo);
    return t;
}

} // namespace koru
