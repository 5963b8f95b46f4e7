/*
 * Splits the energy of a velocity spectrum into bands placed by the running speed and the
 * electrical frequency. The main calculation turns down a missing speed or too coarse a spectrum,
 * then reads the bands out of a working copy. Reading a band sets its lines to 0, so no line
 * counts in two bands and the order of the reads decides which one gets a shared line. The band
 * values are then corrected against each other, held at 0 or more and turned into percentages.
 */
#include "channel/DiagnosticoIA.h"

#include "core/Geral.h"
#include "core/Tipos.h"
#include "frame/FrameSinal.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

constexpr float FatorEnergia = 0.366f;
constexpr int Meia = 8;  // a band is its centre line +- 8 lines

// The line of a frequency, held beyond the spectrum's end before it becomes an int: far enough
// that a third of it still lies past the last line, so every band of a larger value would be
// empty anyway. A speed or a mains frequency of any size (or none that is a number, taken as 0)
// gives a line the bands can add and multiply.
int LinhaDe(double hz, double stepHz, size_t linhas)
{
    const double x = std::nearbyint(hz / stepHz);
    const double max = 3.0 * (double(linhas) + 2.0 * Meia + 10.0);
    return x > 0.0 ? int(std::min(x, max)) : 0;
}

} // namespace

float EnergiaBanda(int Lo, int Hi, std::vector<float>& A)
{
    Hi = std::min(Hi, int(A.size()) - 1);
    Lo = std::max(Lo, 0);
    double soma = 0;
    for (int i = Lo; i <= Hi; ++i) {
        soma += double(A[size_t(i)]) * A[size_t(i)];
        A[size_t(i)] = 0.0f;
    }
    return float(std::sqrt(soma)) * FatorEnergia;
}

void PercentuaisDiag(std::array<float, 13>& v)
{
    float S = 0;
    for (int i = idFolgaEixo; i <= idFreqAltas; ++i)
        S += v[size_t(i)];
    // The negated test also returns when S is not a number.
    if (!(S > 0.0f))
        return;
    int soma = 0, maior = idFolgaEixo;
    for (int i = idFolgaEixo; i <= idFreqAltas; ++i) {
        v[size_t(i)] = std::nearbyint(v[size_t(i)] * 100.0f / S);
        soma += int(v[size_t(i)]);
        if (v[size_t(i)] > v[size_t(maior)])
            maior = i;
    }
    // Rounded shares can miss 100: three equal values give 33 each, 99 in all, and the first of
    // them becomes 34.
    v[size_t(maior)] += float(100 - soma);
}

TDiagnostico Calcula_Diag_IA(const std::vector<float>& AmpF, float stepHz, int indexLinhas, int indexFreq, float rpm,
                             float fEletrica)
{
    TDiagnostico r;
    auto& v = r.Val_Bandas;
    if (!(stepHz > 0.0f) || AmpF.empty())
        return r;
    const int e = LinhaDe(double(fEletrica), double(stepHz), AmpF.size());
    const int d = LinhaDe(double(rpm) / 60.0, double(stepHz), AmpF.size());
    if (d <= 0) {
        r.Mensagem = QStringLiteral("Defina a Rotação");
        return r;
    }
    if (indexLinhas < 0 || indexFreq < 0 || indexFreq >= int(TabelaTaqu.size())
        || indexLinhas >= int(CaptionsPontos.size())) {
        r.Mensagem = QStringLiteral("Baixa resolução de Espectro");
        return r;
    }
    const float N = float(NumeroPontos(indexLinhas));
    const float Fmax = 1000.0f / (TabelaTaqu[size_t(indexFreq)] * 2.5f);
    // With Fmax = 1000, N = 1024 gives 0.49 and is refused, while N = 2048 gives 0.24 and passes.
    if (Fmax / (2.0f * N) > 0.3f) {
        r.Mensagem = QStringLiteral("Baixa resolução de Espectro");
        return r;
    }

    // The bands erase what they read, so they work on a copy, and the global value and the largest
    // line are taken before the first band.
    std::vector<float> A = AmpF;
    double soma = 0;
    size_t maior = 0;
    for (size_t i = 0; i < A.size(); ++i) {
        soma += double(A[i]) * A[i];
        if (A[i] > A[maior])
            maior = i;
    }
    v[idGlobal] = float(std::sqrt(soma)) * FatorEnergia;
    v[idAmplPrincipal] = A[maior];
    v[idFreqPrincipal] = float(maior) * stepHz;

    auto banda = [&](int centro) { return EnergiaBanda(centro - Meia, centro + Meia, A); };
    const float terco = banda(d / 3);
    const float meio = banda(d / 2);
    v[idFolgaEixo] = meio + terco;
    v[idFreqBaixas] = EnergiaBanda(0, d - 9, A);
    v[idDesbalanceamento] = banda(d);
    v[idDesalinhamento] = banda(2 * d);
    for (int k = 1; k <= 3; ++k)
        v[idEletrica] += e < 9 ? EnergiaBanda(0, 0, A) : banda(k * e);
    std::array<float, 11> q{};  // q[1] .. q[10]
    q[1] = v[idDesbalanceamento];
    q[2] = v[idDesalinhamento];
    for (int k = 3; k <= 10; ++k) {
        q[size_t(k)] = banda(k * d);
        v[idDesbalanceamento] -= q[size_t(k)];
        v[idDesalinhamento] -= q[size_t(k)];
    }
    v[idFreqAltas] = EnergiaBanda(d + 9, 2 * d - 9, A) + EnergiaBanda(2 * d + 9, int(A.size()) - 1, A);

    // Harmonics standing far above the mean are high-frequency content, otherwise looseness.
    float m = 0;
    for (int k = 1; k <= 10; ++k)
        m += q[size_t(k)];
    m /= 10.0f;
    float razao = 0;
    if (m > 0.0f)
        for (int k = 1; k <= 10; ++k)
            razao = std::max(razao, (q[size_t(k)] / m) * (q[size_t(k)] / m));
    float harmonicas = 0;
    for (int k = 3; k <= 10; ++k)
        harmonicas += q[size_t(k)];
    // The ratio is squared, so 60 means a harmonic about 7.7 times the mean. One of 9.1 beside
    // nine of 0.1 has mean 1 and ratio 82.8, and harmonics 3 to 10 go to the high frequencies.
    v[razao >= 60.0f ? idFreqAltas : idFolgasMecanicas] += harmonicas;

    // The order counts, as the second line uses the misalignment already lowered by the first: 4
    // with looseness 2 becomes 3, and an unbalance of 10 becomes 8.5.
    v[idDesalinhamento] -= v[idFolgasMecanicas] / 2.0f;
    v[idDesbalanceamento] -= v[idDesalinhamento] / 2.0f;
    for (int i = idGlobal; i <= idFreqAltas; ++i)
        v[size_t(i)] = std::max(v[size_t(i)], 0.0f);
    PercentuaisDiag(v);
    return r;
}

std::optional<TDiagnostico> Calcula_Diag_IA(const TFrameSinal& frame, float rpm, float fEletrica)
{
    if (frame.Norma.Index != 2 || !(frame.StepHz > 0.0f) || frame.Dados.AmpF.empty())
        return std::nullopt;
    return Calcula_Diag_IA(frame.Dados.AmpF, frame.StepHz, frame.ComboBoxLinhas, frame.ComboBoxFiltro, rpm, fEletrica);
}

int ValorBarraDiag(float v)
{
    return int(std::trunc(v));
}

TCorBarraDiag CorBarraDiag(float v)
{
    const int b = ValorBarraDiag(v);
    return b > 75 ? TCorBarraDiag::Vermelha : b > 50 ? TCorBarraDiag::Amarela : TCorBarraDiag::Azul;
}

QString TextoFreqPrincipal(float hz, bool kcpm)
{
    return kcpm ? FormataValor(hz * 0.06f) + QStringLiteral(" kCPM") : FormataValor(hz) + QStringLiteral(" Hz");
}

QString TextoAmplPrincipal(float mms)
{
    return FormataValor(mms) + QStringLiteral(" mm/s");
}

} // namespace koru
