/*
 * Prepares collector settings and reduces sampled signals to an averaged 1x vector. A plane's
 * samples are scaled, correlated over whole revolutions between marks, converted to velocity if
 * they are acceleration, and added to running sums. The functions hold no state: the gain latch
 * and the sums live in the caller's variables, so a record must be initialised before its first
 * average and not between averages.
 */
#include "balancing/LeituraBalance.h"

#include "balancing/Balanceamento.h"
#include "core/Espectro.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace koru {

namespace {

char digito(int d) { return char('0' + d); }

} // namespace

QByteArray ComandoICP(int entrada, bool ligado)
{
    return QByteArray("I") + QByteArray::number(entrada) + (ligado ? '1' : '0');
}

QByteArray ComandoGanho(int entrada, int indexGanho)
{
    return QByteArray("G") + QByteArray::number(entrada) + digito(indexGanho);
}

bool AjustaGanhoAuto(bool over, bool under, int& indexGanho, bool& baixado)
{
    if (over && indexGanho > 0) {
        --indexGanho;
        baixado = true;
        return true;
    }
    // The latch stops the gain from swinging: once an over range has lowered index 4 to 3, a later
    // under range leaves it at 3 and returns false.
    if (under && indexGanho < 5 && !baixado) {
        ++indexGanho;
        return true;
    }
    return false;
}

QString TextoFaixa(std::span<const bool> over, std::span<const bool> under)
{
    if (std::find(under.begin(), under.end(), true) != under.end())
        return QStringLiteral("UNDER");
    if (std::find(over.begin(), over.end(), true) != over.end())
        return QStringLiteral("OVER");
    return {};
}

int PrimeiraEntrada(int par, int versaoHardware)
{
    // A hardware code other than 12 or a pair outside 0..3 falls back to input 1.
    if (versaoHardware != 12 || par < 0 || par > 3)
        return 1;
    return 2 * par + 1;
}

void EscalaPlano(std::span<float> sinal, float sensibilidade, int ganho)
{
    const float divisor = sensibilidade * float(ganho) / 2.0f;
    // Written as a negated test so that a NaN divisor also leaves the samples unscaled.
    if (!(divisor > 0))
        return;
    for (float& v : sinal)
        v /= divisor;
}

std::optional<TVetor> CalculaVetor1X(std::span<const float> x, const std::vector<int>& K)
{
    const size_t m = K.size();
    if (m < 3 || K[0] < 0)
        return std::nullopt;
    for (size_t k = 0; k < m; ++k)
        if (size_t(K[k]) >= x.size() || (k > 0 && K[k] <= K[k - 1]))
            return std::nullopt;
    // The last mark only has to be valid; its interval is left out. Marks 10, 110, 210, 310 give R
    // = 2 and L = 200, the samples 10 to 209.
    const int R = int(m) - 2;
    const int fim = K[size_t(R)];
    const int L = fim - K[0];
    double re = 0, im = 0;
    for (int j = 0; j < L; ++j) {
        // With R revolutions in L samples, the 1x component is harmonic R of the window, so it
        // completes whole periods and a constant offset cancels out.
        const double angulo = 2.0 * std::numbers::pi * R * j / L;
        const double s = x[size_t(K[0] + j)];
        re += s * std::cos(angulo);
        im -= s * std::sin(angulo);
    }
    const double a = 2.0 * re / L, b = 2.0 * im / L;
    TVetor v;
    v.Amp = float(std::sqrt(a * a + b * b) / 1.4142);
    // A peak 90 degrees after the mark makes atan2 return -90, hence 450. The value is left
    // unreduced, which the sine and cosine in AcumulaMedia tolerate.
    v.Fase = float(360.0 - std::atan2(b, a) * 180.0 / std::numbers::pi);
    return v;
}

std::optional<TVetor> CalculaVetorPlano(std::span<const float> x, const std::vector<int>& marcas, bool acelerometro,
                                        float rotacao)
{
    std::optional<TVetor> v = CalculaVetor1X(x, marcas);
    if (!v || !acelerometro)
        return v;
    if (!(rotacao > 0))
        return std::nullopt;
    // Integrating a sine divides it by the angular speed and delays it by 90 degrees: 1 g at 3000
    // RPM becomes 9820 / 314.16, about 31.26 mm/s.
    v->Amp = float(v->Amp * 9.82 * 1000.0 / (2.0 * std::numbers::pi * rotacao / 60.0));
    v->Fase += 90.0f;
    return v;
}

void AcumulaMedia(TVetorBalance& v, int n)
{
    if (n < 1)
        return;
    // Averaging goes through components because angles wrap: equal amplitudes at 350 and 10
    // degrees average to 0, not 180. n must match the number of readings already summed, this one
    // included.
    const double beta = v.Fase * std::numbers::pi / 180.0;
    v.SomaCos += float(std::cos(beta) * v.Amp);
    v.SomaSen += float(std::sin(beta) * v.Amp);
    v.MediaCos = v.SomaCos / float(n);
    v.MediaSen = v.SomaSen / float(n);
    v.Media.Amp = std::sqrt(v.MediaCos * v.MediaCos + v.MediaSen * v.MediaSen);
    float fase = float(std::atan2(v.MediaSen, v.MediaCos) * 180.0 / std::numbers::pi);
    NormalizaAngulo(fase);
    v.Media.Fase = fase;
}

void InicializaVetor(TVetorBalance& v, int32_t np, float taqu)
{
    v = TVetorBalance{};
    v.NP = np;
    v.Sinal.assign(size_t(np), 0.0f);
    v.Taqu = taqu;
}

QString TextoCiclos(const std::vector<int>& marcas)
{
    if (marcas.size() < 4)
        return tr_("Pontos insuficientes");
    // Counts every interval between marks, one more than CalculaVetor1X uses, and takes the points
    // per cycle from the first interval alone.
    return QString::number(marcas.size() - 1) + tr_("Ciclos") + QStringLiteral(" / ") +
           QString::number(marcas[1] - marcas[0]) + QLatin1Char(' ') + tr_("Pontos por ciclo");
}

TAjusteBalance AjusteAutomatico(float rotacao)
{
    TAjusteBalance a;
    const int rpm = int(std::trunc(rotacao));
    a.IndexFreq = std::clamp(rpm / 300, 0, 7);
    const int f = int(std::trunc(rotacao / 60.0f));
    // The sample index rises with speed below filter index 7 and falls again at 7, reached from
    // 2100 RPM. 1500 RPM gives filter 5 and, at 25 Hz, sample index 1; 3600 RPM gives 7 and 2.
    if (a.IndexFreq < 7)
        a.IndexPontos = f < 21 ? 0 : f <= 30 ? 1 : f <= 35 ? 2 : 3;
    else
        a.IndexPontos = f < 51 ? 3 : f <= 100 ? 2 : f <= 200 ? 1 : 0;
    return a;
}

EstadoRotacao VerificaRotacao(float rotacao, float referencia)
{
    if (!(rotacao > 0))
        return EstadoRotacao::SemRotacao;
    // With a reference of 0 both limits are 0, so any positive speed is judged Acima.
    const double r = rotacao, baixo = 0.97 * referencia, alto = 1.03 * referencia;
    if (baixo <= r && r < alto)
        return EstadoRotacao::OK;
    if (baixo > r)
        return EstadoRotacao::Abaixo;
    if (r > alto)
        return EstadoRotacao::Acima;
    return EstadoRotacao::Limite;
}

QString TextoRotacao(EstadoRotacao e)
{
    switch (e) {
    case EstadoRotacao::OK:
        return tr_("Rotação") + QStringLiteral(" OK");
    case EstadoRotacao::Abaixo:
        return tr_("Rotação abaixo da Referência");
    case EstadoRotacao::Acima:
        return tr_("Rotação acima da Referência");
    default:
        return {};
    }
}

TFaixaRotacao FaixaRotacao(float referencia)
{
    // nearbyint rounds halves to even in the default mode: reference 1002 gives 751.5 to 752 as
    // Min, and 1002 + 250 = 1252 as Max.
    auto arredonda = [](double x) { return int(std::nearbyint(x)); };
    return {arredonda(0.75 * referencia), arredonda(referencia) + arredonda(0.25 * referencia)};
}

std::optional<QString> VerificaSensibilidade(const QString& texto, int entrada)
{
    if (!texto.trimmed().isEmpty() && TBalanceamento::Valor(texto) > 0)
        return std::nullopt;
    return tr_("Defina Sensibilidade") + QLatin1Char(' ') + QString::number(entrada);
}

} // namespace koru
