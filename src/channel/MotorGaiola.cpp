/*
 * Computes the rotor slot frequencies and the broken-bar evaluation of a motor, both resting on
 * the slip between the synchronous speed F x 120 / P and the measured one. CalcFreqRanhuras parses
 * the typed values into a list in Hz, which TextosRanhuras words and MarcasRanhura marks. For the
 * bars, VerificaDadosBarras screens the input, CursoresBarras finds the two spectrum lines, and
 * RelatorioBarras grades the amplitudes given to it. No state is kept between calls; results
 * travel in the returned values.
 */
#include "channel/MotorGaiola.h"

#include "channel/TextoNumero.h"
#include "core/Geral.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

QString TRanhuras::Titulo() const
{
    return Ok ? tr_("Frequências de Ranhuras") : tr_("Verifique dados do Motor ou Rotação");
}

TRanhuras CalcFreqRanhuras(const QString& F, const QString& P, const QString& R, float rpm)
{
    TRanhuras r;
    float f = 0;
    int p = 0, ranhuras = 0;
    // Each pair of poles adds two frequencies (and two choices to the panel): no motor has
    // more than MaxPolosMotor poles.
    if (!LeReal(F, f) || !LeInteiro(P, p) || p < 2 || p > MaxPolosMotor)
        return r;
    const float ns = f * 120.0f / float(p);
    // Set before the remaining checks, so the nominal speed is available even when the slots, the
    // measured speed or the parity of P stop the list.
    r.TemRotacaoNominal = true;
    r.RotacaoNominal = ns;
    // With f at 0 the nominal speed is 0 too, and the slip below would divide by it.
    if (!LeInteiro(R, ranhuras) || ranhuras <= 0 || !(rpm > 0.0f) || p % 2 != 0 || f == 0.0f)
        return r;
    const float s = (ns - rpm) / ns;
    if (s < 0.0f) {
        r.LimpaMarcas = true;
        return r;
    }
    // With F 60, P 4, 40 slots and 1750 RPM, Ns is 1800, s about 0.0278 and base about 2333.3; the
    // list becomes 583.3, then 388.9 and 1166.7 Hz.
    const float base = (1.0f - s) * float(ranhuras) * f;
    r.Freq_Ranhuras.push_back(base / float(p));
    // p is even and j stays below it, so p - j is at least 2 and never divides by zero.
    for (int j = 2; j < p; j += 2) {
        r.Freq_Ranhuras.push_back(base / float(p + j));
        r.Freq_Ranhuras.push_back(base / float(p - j));
    }
    r.Ok = true;
    return r;
}

QStringList TextosRanhuras(const std::vector<float>& freqHz, bool kcpm)
{
    QStringList l;
    // The factor 0.06 is 60 / 1000, Hz to thousands of cycles per minute.
    for (float f : freqHz)
        l << (kcpm ? FormataValor(f * 0.06f) + QStringLiteral(" kCPM") : FormataValor(f) + QStringLiteral(" Hz"));
    return l;
}

TMarcasFreq MarcasRanhura(const std::vector<float>& freqHz, int indice, bool kcpm, double xMax)
{
    if (indice < 0 || indice >= int(freqHz.size()))
        return {};
    const float f = freqHz[size_t(indice)];
    // MarcasPosRol computes Rot x Val / 1000 in CPM, so a speed of 1 and f x 60000 yield f x 60:
    // 50 Hz becomes 3000 CPM.
    return MarcasPosRol(tr_("Ranhuras"), TextosRanhuras({f}, kcpm).value(0), true, 1.0f, f * 60000.0f, kcpm, xMax);
}

TFaltaBarras VerificaDadosBarras(const QString& F, const QString& P, float rpm)
{
    float f = 0;
    int p = 0;
    // The first failing check decides the answer, so the user is asked for one value at a time.
    if (!LeReal(F, f) || f == 0.0f)
        return TFaltaBarras::FreqRede;
    if (!LeInteiro(P, p) || p == 0)
        return TFaltaBarras::Polos;
    if (!(rpm > 0.0f))
        return TFaltaBarras::Rotacao;
    if (p % 2 != 0)
        return TFaltaBarras::PolosImpar;
    return TFaltaBarras::Nenhuma;
}

QString TextoFaltaBarras(TFaltaBarras falta)
{
    switch (falta) {
    case TFaltaBarras::FreqRede: return tr_("Qual o valor da frequencia de rede elétrica") + QLatin1Char('?');
    case TFaltaBarras::Polos: return tr_("Qual o Número de Polos do Motor") + QLatin1Char('?');
    case TFaltaBarras::Rotacao: return tr_("Qual o valor da rotação real") + QLatin1Char('?');
    case TFaltaBarras::PolosImpar: return tr_("O Numero de polos do Motor não pode ser impar.");
    case TFaltaBarras::Nenhuma: break;
    }
    return {};
}

TCursoresBarras CursoresBarras(float F, int P, float rpm, float stepHz, int nLinhas)
{
    TCursoresBarras c;
    if (P == 0 || F == 0.0f)
        return c;
    const float ns = F * 120.0f / float(P);
    c.Escorregamento = (ns - rpm) / ns;
    // With F 60, P 4 and 1750 RPM the sideband lies near 56.67 Hz. Slip and sideband are filled in
    // even when the spectrum test below leaves Ok false.
    c.FreqLateral = F - 2.0f * c.Escorregamento * F;
    if (!(stepHz > 0.0f) || nLinhas <= 0)
        return c;
    auto linha = [&](float hz) {
        const float l = std::nearbyint(hz / stepHz);
        return l <= 0.0f ? 0 : l >= float(nLinhas - 1) ? nLinhas - 1 : int(l);
    };
    c.LinhaRede = linha(F);
    c.LinhaLateral = linha(c.FreqLateral);
    c.Ok = true;
    return c;
}

QStringList VeredictoBarras(float D)
{
    // The limits rise and the first match wins, so a value equal to a limit belongs to the next
    // better grade: 35 dB is judged by the test against 40.
    if (D < 25.0f)
        return {tr_("Condição Severa"), tr_("Desmontar ou substituir o rotor para inspeção")};
    if (D < 30.0f)
        return {tr_("Muitas barras trincadas ou quebradas"), tr_("Várias trincas nos anéis de curto"),
                tr_("Falhas severas em toda gaiola")};
    if (D < 35.0f)
        return {tr_("Provavelmente duas barras trincadas ou quebradas"), tr_("Juntas com alta resistência")};
    if (D < 40.0f)
        return {tr_("Desenvolvendo trinca na barra do rotor"), tr_("Juntas com alta resistência")};
    if (D < 44.0f)
        return {tr_("Moderada")};
    if (D < 50.0f)
        return {tr_("Boa")};
    return {tr_("Excelente")};
}

QStringList RelatorioBarras(float freqLateral, float A1, float A2)
{
    // Both amplitudes must be positive for the ratio and its logarithm to be defined.
    if (!(A2 > 0.0f) || !(A1 > 0.0f))
        return {};
    // An A1 200 times A2 gives about 46 dB, graded "Boa".
    const float D = 20.0f * std::log10(A1 / A2);
    QStringList l{tr_("Freq. Escorreg.= ") + FormataValor(freqLateral) + QStringLiteral("Hz"), QString(),
                  tr_("Severidade") + QStringLiteral(" = ") + FormataValor(D) + QStringLiteral("db"), QString()};
    // A sideband as high as the line or higher gives 0 dB or less; the report then ends after the
    // severity, without a verdict.
    if (D > 0.0f) {
        l << VeredictoBarras(D) << QString() << QStringLiteral("* ") + tr_("Recomendações baseadas na")
          << tr_("tabela usual de severidade da análise") << tr_("de corrente do motor (MCSA).");
    }
    return l;
}

} // namespace koru
