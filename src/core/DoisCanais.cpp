/*
 * Builds the six-character acquisition commands and their expected echo, and decodes the sample
 * lines that hold one or two inputs. The decoders pick a character type and hand over to umCanal
 * or doisCanais, which run the shared walk decodifica with a callback that stores each group and
 * adds to the sums. Centring waits until the walk ends, because the mean needs the whole line.
 * Marks take up a position but add nothing to the sums, so positions and decoded samples are
 * counted apart.
 */
#include "core/DoisCanais.h"

#include <algorithm>

namespace koru {

namespace {

char digito(int d) { return char('0' + d); }

// Through uchar, so that a byte above 127 stays positive and matches the same character in the
// UTF-16 form.
int codigo(char c) { return uchar(c); }
int codigo(char16_t c) { return c; }

template <class Ch>
int amostra(Ch c1, Ch c2) { return (codigo(c1) - 48) * 64 + (codigo(c2) - 48) - 2047; }

// The mean comes from the n decoded samples, but it is subtracted from the whole span, mark
// positions and any unfilled tail included.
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
    // With two characters per sample, "00K0K0ooOo" stores -2047 at 0, records a mark at 1 while
    // passing "oo", and stores 0 at 2: three positions, two samples. Marks are tested first
    // because their characters would also pass as a group.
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
            // Leaves before the index advances, so an incomplete last group is not counted as a
            // position.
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

// Each index must be 0 to 9 to stay one digit; 4, 2, true and 3 give "O14213".
QByteArray ComandoDoisCanais(int indexFreq, int indexPontos, bool k0, int indexGanho)
{
    QByteArray c("O1");
    c += digito(indexFreq);
    c += digito(indexPontos);
    c += k0 ? '1' : '0';
    c += digito(indexGanho);
    return c;
}

// Six characters as well, so LinhaParametros can label it: plane 1 with 4, 2 and 3 gives "014213".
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

namespace {

template <class Ch>
qsizetype doisCanais(const Ch* p, qsizetype n, std::span<float> plano1, std::span<float> plano2,
                     std::vector<int>& tabelaK0, bool centraMedia)
{
    // The shorter buffer bounds the walk, since every group writes to both.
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
    // Divides by conta, not posicoes: mark positions hold old values that never entered the sums.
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

// Points into the string's own data, so the string must outlive the walk unchanged.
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

} // namespace koru
