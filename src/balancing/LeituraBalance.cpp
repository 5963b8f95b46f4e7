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

int codigo(char c) { return uchar(c); }
int codigo(char16_t c) { return c; }

template <class Ch>
int amostra(Ch c1, Ch c2) { return (codigo(c1) - 48) * 64 + (codigo(c2) - 48) - 2047; }

void centra(std::span<float> s, double soma, qsizetype n)
{
    if (n == 0)
        return;
    const float media = float(soma / double(n));
    for (float& v : s)
        v -= media;
}

// The walk shared by both line forms: largura characters per sample, marks passing the mark
// and one group after it.
template <class Ch, class Grava>
qsizetype decodifica(const Ch* p, qsizetype n, qsizetype np, int largura, std::vector<int>& tabelaK0, Grava grava)
{
    tabelaK0.clear();
    qsizetype j = 0, i = 0;
    while (j < n && i < np) {
        if (j + 4 <= n && p[j] == 'K' && p[j + 1] == '0' && p[j + 2] == 'K' && p[j + 3] == '0') {
            tabelaK0.push_back(int(i));
            j += 4 + largura;
        } else if (p[j] == '\t') {
            tabelaK0.push_back(int(i));
            while (j < n && p[j] == '\t')
                ++j;
            j += largura;
        } else {
            if (j + largura > n)
                break;
            grava(i, p + j);
            j += largura;
        }
        ++i;
    }
    return i;
}

} // namespace

QByteArray ComandoDoisCanais(int indexFreq, int indexPontos, bool k0, int indexGanho)
{
    QByteArray c("O1");
    c += digito(indexFreq);
    c += digito(indexPontos);
    c += k0 ? '1' : '0';
    c += digito(indexGanho);
    return c;
}

QByteArray ComandoCanal(int plano, int indexFreq, int indexPontos, int indexGanho)
{
    QByteArray c;
    c += digito(plano - 1);
    c += '1';
    c += digito(indexFreq);
    c += digito(indexPontos);
    c += '1';
    c += digito(indexGanho);
    return c;
}

QString LinhaParametros(const QByteArray& comando)
{
    if (comando.size() < 6)
        return {};
    const char* nomes[] = {"E=", " N=", " F=", " P=", " K=", " G="};
    QString s;
    for (int k = 0; k < 6; ++k)
        s += QLatin1String(nomes[k]) + QLatin1Char(comando[k]);
    return s;
}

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
    if (versaoHardware != 12 || par < 0 || par > 3)
        return 1;
    return 2 * par + 1;
}

namespace {

template <class Ch>
qsizetype doisCanais(const Ch* p, qsizetype n, std::span<float> plano1, std::span<float> plano2,
                     std::vector<int>& tabelaK0, bool centraMedia)
{
    const qsizetype np = qsizetype(std::min(plano1.size(), plano2.size()));
    double soma1 = 0, soma2 = 0;
    qsizetype conta = 0;
    const qsizetype posicoes = decodifica(p, n, np, 4, tabelaK0, [&](qsizetype i, const Ch* g) {
        const int a = amostra(g[0], g[1]), b = amostra(g[2], g[3]);
        plano1[size_t(i)] = float(a);
        plano2[size_t(i)] = float(b);
        soma1 += a;
        soma2 += b;
        ++conta;
    });
    if (centraMedia) {
        centra(plano1, soma1, conta);
        centra(plano2, soma2, conta);
    }
    return posicoes;
}

template <class Ch>
qsizetype umCanal(const Ch* p, qsizetype n, std::span<float> plano, std::vector<int>& tabelaK0, bool centraMedia)
{
    double soma = 0;
    qsizetype conta = 0;
    const qsizetype posicoes = decodifica(p, n, qsizetype(plano.size()), 2, tabelaK0, [&](qsizetype i, const Ch* g) {
        const int a = amostra(g[0], g[1]);
        plano[size_t(i)] = float(a);
        soma += a;
        ++conta;
    });
    if (centraMedia)
        centra(plano, soma, conta);
    return posicoes;
}

const char16_t* utf16(const QString& s) { return reinterpret_cast<const char16_t*>(s.constData()); }

} // namespace

qsizetype DecodificaDoisCanais(const QByteArray& linha, std::span<float> plano1, std::span<float> plano2,
                               std::vector<int>& tabelaK0, bool centraMedia)
{
    return doisCanais(linha.constData(), linha.size(), plano1, plano2, tabelaK0, centraMedia);
}

qsizetype DecodificaDoisCanais(const QString& linha, std::span<float> plano1, std::span<float> plano2,
                               std::vector<int>& tabelaK0, bool centraMedia)
{
    return doisCanais(utf16(linha), linha.size(), plano1, plano2, tabelaK0, centraMedia);
}

qsizetype DecodificaCanal(const QByteArray& linha, std::span<float> plano, std::vector<int>& tabelaK0, bool centraMedia)
{
    return umCanal(linha.constData(), linha.size(), plano, tabelaK0, centraMedia);
}

qsizetype DecodificaCanal(const QString& linha, std::span<float> plano, std::vector<int>& tabelaK0, bool centraMedia)
{
    return umCanal(utf16(linha), linha.size(), plano, tabelaK0, centraMedia);
}

void EscalaPlano(std::span<float> sinal, float sensibilidade, int ganho)
{
    const float divisor = sensibilidade * float(ganho) / 2.0f;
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
    const int R = int(m) - 2;
    const int fim = K[size_t(R)];
    const int L = fim - K[0];
    double re = 0, im = 0;
    for (int j = 0; j < L; ++j) {
        const double angulo = 2.0 * std::numbers::pi * R * j / L;
        const double s = x[size_t(K[0] + j)];
        re += s * std::cos(angulo);
        im -= s * std::sin(angulo);
    }
    const double a = 2.0 * re / L, b = 2.0 * im / L;
    TVetor v;
    v.Amp = float(std::sqrt(a * a + b * b) / 1.4142);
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
    v->Amp = float(v->Amp * 9.82 * 1000.0 / (2.0 * std::numbers::pi * rotacao / 60.0));
    v->Fase += 90.0f;
    return v;
}

void AcumulaMedia(TVetorBalance& v, int n)
{
    if (n < 1)
        return;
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
    return QString::number(marcas.size() - 1) + tr_("Ciclos") + QStringLiteral(" / ") +
           QString::number(marcas[1] - marcas[0]) + QLatin1Char(' ') + tr_("Pontos por ciclo");
}

TAjusteBalance AjusteAutomatico(float rotacao)
{
    TAjusteBalance a;
    const int rpm = int(std::trunc(rotacao));
    a.IndexFreq = std::clamp(rpm / 300, 0, 7);
    const int f = int(std::trunc(rotacao / 60.0f));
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
