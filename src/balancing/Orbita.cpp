/*
 * Turns the sampled signals of two shaft sensors into scaled spectra, band-passed signals,
 * revolution marks and the values shown for each channel. The free functions keep no state of
 * their own: buffers sized once for a reading pass from step to step in the caller's records.
 * Scaling comes first, then the spectrum, which may replace the samples with velocity, then the
 * filter, which reads those samples. Marks are searched in both filtered signals and cut to the
 * time window before RMS, peak-to-peak and phase are computed. The relative readings compare the
 * spectra of the two raw channels at one line, and the rest serves the display.
 */
#include "balancing/Orbita.h"

#include "core/Espectro.h"
#include "core/Geral.h"
#include "core/ZuvFFT.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace koru {

namespace {

constexpr double GrausPorRadiano = 180.0 / std::numbers::pi;

} // namespace

TDimensaoOrbita DimensionaOrbita(int indexFreq, int indexPontos, int versaoHardware)
{
    TDimensaoOrbita d;
    // Older hardware is capped before the clamp, so an index of 9 gives 3 below code 12 and 5 from
    // code 12 on.
    if (indexPontos >= 4 && versaoHardware < 12)
        indexPontos = 3;
    d.IndexFreq = std::clamp(indexFreq, 0, 8);
    d.IndexPontos = std::clamp(indexPontos, 0, 5);
    d.NP = NumeroPontos(d.IndexPontos);
    d.Taqu = TabelaTaqu[size_t(d.IndexFreq)];
    d.df = StepHzMedia(d.Taqu, d.NP);
    // np samples span np - 1 intervals, and the part second is dropped: 1024 points at 2 ms last
    // 2.046 s and give 2.
    d.MaximoProgresso = int(std::trunc(float(d.NP - 1) * d.Taqu / 1000.0f));
    return d;
}

void DimensionaBuffers(const TDimensaoOrbita& d, TOrbita& c, TFiltrado& f)
{
    // The spectrum and filter steps return without doing anything when Sinal does not hold exactly
    // NP samples, so the arrays and NP must be set together.
    const size_t n = size_t(d.NP);
    c.Fase.assign(n, 0.0f);
    c.Sinal.assign(n, 0.0f);
    c.AmpF.assign(n, 0.0f);
    c.Spec.assign(n, {});
    c.Taqu = d.Taqu;
    c.NP = d.NP;
    f.Sinal.assign(n, 0.0f);
    f.Fase.assign(n, 0.0f);
    f.AmpF.assign(n, 0.0f);
    f.Spec.assign(n, {});
}

void EscalaOrbita(std::span<float> sinal, int indexGanho, float sensibilidade, bool acelerometro)
{
    const float ganho = TabelaGanho[size_t(std::clamp(indexGanho, 0, 5))];
    const float divisor = ganho * sensibilidade / 2.0f;
    // The negated test also catches NaN; with no usable divisor the samples stay in counts, the g
    // conversion included. With gain 10 and sensitivity 0.5 the divisor is 2.5, so 100 counts
    // become 40, or 392.8 with an accelerometer.
    if (!(divisor > 0))
        return;
    for (float& v : sinal) {
        v /= divisor;
        if (acelerometro)
            v *= 9.82f;
    }
}

void EspectroOrbita(TOrbita& c, float df, float passaAlta, bool velocidade, float& MaxP)
{
    const int np = c.NP;
    if (np < 2 || c.Sinal.size() != size_t(np))
        return;
    const double dt = c.Taqu / 1000.0;
    ZoomDFT(c.Sinal, 0.0, dt, c.Spec, 0.0, df);
    MagnitudePhase(c.Spec, c.AmpF, c.Fase);
    ScaleArray(c.AmpF, 1.4142f / float(np - 1));
    for (int i = 0; i < np && float(i) * df <= passaAlta; ++i)
        c.AmpF[size_t(i)] = 0.0f;
    // The spectrum is integrated in place and is then the source of both the new samples and the
    // new amplitudes and phases, so the integration must come first. The amplitudes computed above
    // are overwritten here; the high-pass reaches this branch through passaAlta.
    if (velocidade) {
        IntegraEspectro(c.Spec, c.Spec, df, passaAlta);
        InverseZoomDFT(c.Spec, 0.0, df, c.Sinal, 0.0, dt, 800.0f / float(np - 1));
        MagnitudePhase(c.Spec, c.AmpF, c.Fase);
        ScaleArray(c.AmpF, 1600.0f / float(np - 1));
    }
    double soma = 0;
    for (float v : c.Sinal)
        soma += v;
    // The peak is taken after the mean is removed, so a constant offset does not count. MaxP is
    // only ever raised, which lets both channels share one maximum; the caller has to reset it for
    // a new reading.
    const float media = float(soma / np);
    for (float& v : c.Sinal) {
        v -= media;
        MaxP = std::max(MaxP, std::fabs(v));
    }
}

void FiltraOrbita(const TOrbita& c, TFiltrado& f, float df, int inicio, int largura)
{
    const int np = c.NP;
    if (df == 0.0f || np < 2 || c.Sinal.size() != size_t(np))
        return;
    f.Spec.resize(size_t(np));
    f.AmpF.resize(size_t(np));
    f.Fase.resize(size_t(np));
    f.Sinal.resize(size_t(np));
    const double dt = c.Taqu / 1000.0;
    ZoomDFT(c.Sinal, 0.0, dt, f.Spec, 0.0, df);
    MagnitudePhase(f.Spec, f.AmpF, f.Fase);
    for (int i = 0; i < np; ++i)
        if (i <= inicio || i >= inicio + largura)
            f.AmpF[size_t(i)] = 0.0f;
    // The complex spectrum must be rebuilt from the cut amplitudes before the inverse transform,
    // which reads only Spec. AmpF is not scaled to RMS here, unlike the raw channel's.
    PolarToComplex(f.AmpF, f.Fase, f.Spec);
    InverseZoomDFT(f.Spec, 0.0, df, f.Sinal, 0.0, dt, 0.8f / float(np - 1));
}

std::vector<int> DetectaK0(const TFiltrado& f1, const TFiltrado& f2)
{
    std::vector<int> marcas;
    // Starting from 0 makes a signal with no positive sample count as 0.
    auto maximo = [](const std::vector<float>& s) {
        float m = 0.0f;
        for (float v : s)
            m = std::max(m, v);
        return m;
    };
    const float m1 = maximo(f1.Sinal), m2 = maximo(f2.Sinal);
    if (m1 == 0.0f && m2 == 0.0f)
        return marcas;
    const std::vector<float>& s = m1 > m2 ? f1.Sinal : f2.Sinal;
    const qsizetype ultimo = qsizetype(s.size()) - 1;
    qsizetype i = 0;
    // Each pass skips a negative stretch, notes where it ended and then skips the non-negative
    // one. The samples -1, 2, 1, -1, 3, 2 give marks 1 and 4.
    while (i < ultimo) {
        while (i < ultimo && s[size_t(i)] < 0.0f)
            ++i;
        marcas.push_back(int(i));
        while (i < ultimo && s[size_t(i)] >= 0.0f)
            ++i;
    }
    return marcas;
}

// Marks stay indexes into the whole signal, not into the window, because the values are computed
// from the full Sinal. Two channels given the same marks get phases with a common reference.
void MarcasJanela(const std::vector<int>& marcas, int inicio, int comprimento, TFiltrado& f)
{
    f.Tabela_K0.clear();
    for (int k : marcas)
        if (inicio <= k && k < inicio + comprimento)
            f.Tabela_K0.push_back(k);
    CalculaParametros(f);
}

void CalculaParametros(TFiltrado& f)
{
    // Cleared first, so every early return leaves zeros instead of the values of an earlier
    // window.
    f.RMS = f.PP = f.FC = f.FaseSinal = 0.0f;
    const size_t n = f.Tabela_K0.size();
    if (n < 4)
        return;
    // From the first mark to the one before the last there are n - 2 revolutions. Marks 100, 200,
    // 300 and 400 give a = 100 and b = 300, two revolutions over 200 samples; b itself is
    // excluded, so it may equal the size of the signal.
    const int a = f.Tabela_K0.front(), b = f.Tabela_K0[n - 2];
    if (a < 0 || b <= a || size_t(b) > f.Sinal.size())
        return;
    double soma2 = 0, C = 0, S = 0;
    float maximo = f.Sinal[size_t(a)], minimo = maximo;
    for (int k = a, j = 0; k < b; ++k, ++j) {
        const double s = f.Sinal[size_t(k)];
        // The angle advances n - 2 full turns from a to b, which spreads any unevenness between
        // the marks over the whole span.
        const double teta = 2.0 * std::numbers::pi * j * double(n - 2) / double(b - a);
        soma2 += s * s;
        C += s * std::cos(teta);
        // The minus sign makes the result the phase of a cosine that starts at the first mark: a
        // pure sine rising from zero there reads -90 degrees.
        S -= s * std::sin(teta);
        maximo = std::max(maximo, float(s));
        minimo = std::min(minimo, float(s));
    }
    f.RMS = float(std::sqrt(soma2 / (b - a)));
    f.PP = maximo - minimo;
    // A signal of zeros has no ratio, so FC is fixed at 5 instead of dividing by 0.
    f.FC = f.RMS > 0 ? f.PP / f.RMS : 5.0f;
    f.FaseSinal = float(std::atan2(S, C) * GrausPorRadiano);
}

float FaseRelativa(const TOrbita& c1, const TOrbita& c2, int linha)
{
    if (linha < 0 || size_t(linha) >= c1.Fase.size() || size_t(linha) >= c2.Fase.size())
        return 0.0f;
    double f = (double(c1.Fase[size_t(linha)]) - double(c2.Fase[size_t(linha)])) * GrausPorRadiano;
    // One turn is enough while each phase lies within half a turn of zero: 170 less -170 is 340,
    // which becomes -20.
    if (f < -180.0)
        f += 360.0;
    if (f > 180.0)
        f -= 360.0;
    return float(f);
}

float AmplitudeRelativa(const TOrbita& c1, const TOrbita& c2, int linha)
{
    if (linha < 0 || size_t(linha) >= c1.AmpF.size() || size_t(linha) >= c2.AmpF.size())
        return 0.0f;
    const double a2 = c2.AmpF[size_t(linha)];
    if (a2 == 0.0)
        return 0.0f;
    const double db = 20.0 * std::log10(c1.AmpF[size_t(linha)] / a2);
    // A zero amplitude in channel 1, such as a line cleared by the high-pass, has an infinite
    // logarithm and reads 0 dB, the same as equal amplitudes.
    return std::isfinite(db) ? float(db) : 0.0f;
}

QString TextoFaseRelativa(float graus)
{
    return tr_("Fase Relativa") + QStringLiteral(" = ") + FormataValor(graus) + QStringLiteral(" °");
}

QString TextoAmplitudeRelativa(float db)
{
    return tr_("Amplitude Relativa") + QStringLiteral(" = ") + FormataValor(db) + QStringLiteral(" db");
}

float FrequenciaLinha(int linha, float df, bool kcpm)
{
    const float f = float(linha) * df;
    // 1 Hz is 60 cycles per minute, or 0.06 kCPM, so 50 Hz reads 3.
    return kcpm ? f * 0.06f : f;
}

QString UnidadeFrequencia(bool kcpm) { return kcpm ? QStringLiteral("kCPM") : QStringLiteral("Hz"); }

QString TextoBanda(int inicio, int largura, float df, bool kcpm)
{
    return FormataValor(FrequenciaLinha(inicio, df, kcpm)) + QLatin1Char(' ') + tr_("a") + QLatin1Char(' ') +
           FormataValor(FrequenciaLinha(largura, df, kcpm)) + QLatin1Char(' ') + UnidadeFrequencia(kcpm);
}

TBanda BandaHarmonico(int harmonico, float rpm, float df, int meiaLargura)
{
    if (!(df > 0))
        return {};
    const int c = int(std::trunc(float(harmonico) * rpm / 60.0f / df));
    return {c - meiaLargura, 2 * meiaLargura};
}

float RPMDaLinha(int linha, float df) { return float(linha) * df * 60.0f; }

int IndiceEscalaOrbita(float m, int atual)
{
    int indice = atual;
    // Steps count from 1 and the table from 0. The loop does not stop at the first match, so the
    // highest matching step wins.
    for (int i = 1; i <= NumeroEscalas; ++i)
        if (TabelaEscala[size_t(i - 1)] < m)
            indice = i;
    return indice;
}

int SobeEscala(int indice)
{
    // Step 3 goes to 2 and step 2 stays, while an index already at 1 is left there.
    if (indice > 2)
        --indice;
    return std::max(indice, 1);
}

int DesceEscala(int indice) { return std::min(std::max(indice, 1) + 1, NumeroEscalas); }

} // namespace koru
