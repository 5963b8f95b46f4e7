/*
 * Turns samples, K0 indexes and multi-line notes into printable text and back. Collector lines go
 * through one template walk, decodificaLinha, which either fills a buffer and a mark list or
 * merely counts, so decoding and counting agree on where a sample starts. The file code rests on
 * escrevePar and codigoDoPar, which share one digit alphabet; callers bring the code into 0..33855
 * first, since escrevePar checks nothing. No state is kept between calls, so reading needs the
 * same FS as writing.
 */
#include "Amostras.h"

#include "platform/Translate.h"

#include <array>
#include <cmath>

namespace koru {

namespace {

// Character of a base-184 digit (0..183): d + 34 below 93, d + 67 from 93 on.
constexpr char caractereDoDigito(int d) { return char(d < 93 ? d + 34 : d + 67); }

// Digit of a character byte: b - 34 below 160, b - 67 from 160 on, taken as a byte, so that
// the bytes below 0x22 (only in corrupt or hand-edited files) wrap to 222..255.
constexpr std::array<int, 256> tabelaDigitos()
{
    std::array<int, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[size_t(b)] = (b < 160 ? b - 34 : b - 67) & 0xFF;
    return t;
}
constexpr std::array<int, 256> Digito = tabelaDigitos();

// The mask keeps the table index within 0..255 even for a UTF-16 unit above 0xFF, which counts by
// its low byte. Bytes 120 and 243 give digits 86 and 176, so 86 * 184 + 176 = 16000, the code of
// zero.
inline int codigoDoPar(unsigned c1, unsigned c2) { return Digito[c1 & 0xFF] * 184 + Digito[c2 & 0xFF]; }

inline void escrevePar(char* out, int code)
{
    out[0] = caractereDoDigito(code / 184);
    out[1] = caractereDoDigito(code % 184);
}

// Decodes up to total samples into out and the marks into k0, or only counts the samples.
template <bool Decodifica, typename Ch>
qsizetype decodificaLinha(const Ch* s, qsizetype n, float* out, qsizetype total, std::vector<int>* k0)
{
    if constexpr (Decodifica)
        k0->clear();
    qsizetype i = 0;
    qsizetype j = 0;
    while (j < total && i < n) {
        const unsigned c = unsigned(s[i]);
        // Tested before the plain pair, because "K0" also decodes as one (27 * 64 + 0 - 2047 =
        // -319). A mark stores j without advancing it, so it names the sample that follows.
        if (c == 'K' && i + 3 < n && unsigned(s[i + 1]) == '0' && unsigned(s[i + 2]) == 'K'
            && unsigned(s[i + 3]) == '0') {
            if constexpr (Decodifica)
                k0->push_back(int(j));
            i += 4;
        } else if (c == '\t') {
            if constexpr (Decodifica)
                k0->push_back(int(j));
            while (i < n && unsigned(s[i]) == '\t')
                ++i;
        } else if (i + 1 < n) {
            const int c2 = int(unsigned(s[i + 1]));
            // "Oo" gives 31 * 64 + 63 - 2047 = 0; characters from '0' to 'o' span -2047 to 2048.
            if constexpr (Decodifica)
                out[j] = float((int(c) - 48) * 64 + (c2 - 48) - 2047);
            ++j;
            i += 2;
        } else {
            break; // a single trailing character is not a sample
        }
    }
    return j;
}

} // namespace

// ---- Collector sample line ----------------------------------------------------------------

qsizetype DecodificaSinal(const QByteArray& linha, std::span<float> sinal, std::vector<int>& tabelaK0)
{
    // Read as unsigned char so that a byte above 127 keeps its value where char is signed, and
    // both overloads give the same sample.
    return decodificaLinha<true>(reinterpret_cast<const unsigned char*>(linha.constData()), linha.size(),
                                 sinal.data(), qsizetype(sinal.size()), &tabelaK0);
}

qsizetype DecodificaSinal(const QString& linha, std::span<float> sinal, std::vector<int>& tabelaK0)
{
    return decodificaLinha<true>(reinterpret_cast<const char16_t*>(linha.constData()), linha.size(), sinal.data(),
                                 qsizetype(sinal.size()), &tabelaK0);
}

// Runs the decoding walk with its writes compiled out, which is why the buffer and the mark list
// may be null.
qsizetype ContaAmostras(const QString& linha, qsizetype np)
{
    return decodificaLinha<false>(reinterpret_cast<const char16_t*>(linha.constData()), linha.size(), nullptr, np,
                                  nullptr);
}

QString TextoMediaIncompleta(qsizetype amostras, qsizetype np)
{
    return tr_("Média incompleta: %1 de %2 amostras").arg(amostras).arg(np);
}

// ---- File sample code ---------------------------------------------------------------------

int CodigoAmostra(float FS, float v)
{
    // Each step rounded to single precision, as the stored files were written.
    const float a = v * 16000.0f;
    const float b = a / FS;
    // The offset goes in before the truncation, so negative values are cut downwards too: FS =
    // 16000 and v = -0.5 give 15999.5, stored as 15999 and read back as -1.
    const float c = b + 16000.0f;
    // Must precede the range tests: comparisons with NaN are false, so it would reach the int
    // conversion, which is undefined for it.
    if (std::isnan(c))
        return CodigoAmostraZero;
    if (c <= 0.0f)
        return 0;
    if (c >= float(CodigoAmostraMax + 1))
        return CodigoAmostraMax;
    return int(c); // truncation toward zero
}

int CodigoDoPar(char c1, char c2) { return codigoDoPar(unsigned(uchar(c1)), unsigned(uchar(c2))); }

// Codes run past the full scale: with FS = 10, code 20000 is 4000 * 10 / 16000 = 2.5, and the top
// code 33855 is about 11.16.
float ValorDoCodigo(int code, float FS)
{
    return float(double(code - CodigoAmostraZero) * double(FS) / double(CodigoAmostraZero));
}

bool CodificaAmostra(QString& S, float FS, float v)
{
    if (FS == 0.0f)
        return false;
    char pair[2];
    escrevePar(pair, CodigoAmostra(FS, v));
    S = QString::fromLatin1(pair, 2);
    return true;
}

float DecodificaAmostra(const QString& S, float FS)
{
    if (S.size() < 2)
        return 0.0f;
    return ValorDoCodigo(codigoDoPar(S.at(0).unicode(), S.at(1).unicode()), FS);
}

float DecodificaAmostra(const QByteArray& S, float FS)
{
    if (S.size() < 2)
        return 0.0f;
    return ValorDoCodigo(CodigoDoPar(S.at(0), S.at(1)), FS);
}

bool AnexaAmostras(QByteArray& out, std::span<const float> v, float FS)
{
    if (FS == 0.0f)
        return false;
    const qsizetype start = out.size();
    out.resize(start + 2 * qsizetype(v.size()));
    // Taken after the resize, which may move the buffer.
    char* p = out.data() + start;
    for (const float x : v) {
        escrevePar(p, CodigoAmostra(FS, x));
        p += 2;
    }
    return true;
}

qsizetype DecodificaAmostras(const char* text, qsizetype length, float FS, std::span<float> out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    const qsizetype pares = length / 2;
    const qsizetype n = pares < qsizetype(out.size()) ? pares : qsizetype(out.size());
    const double fs = double(FS);
    float* o = out.data();
    for (qsizetype k = 0; k < n; ++k) {
        const int code = codigoDoPar(s[2 * k], s[2 * k + 1]);
        // Same arithmetic as ValorDoCodigo, with FS widened once outside the loop; the two must
        // stay in step or bulk and single reads would differ.
        o[k] = float(double(code - CodigoAmostraZero) * fs / double(CodigoAmostraZero));
    }
    return n;
}

bool CodificaIndiceK0(QByteArray& out, int k)
{
    // Refused rather than clamped, since a clamped index would mark a wrong sample. An accepted
    // index of 100 becomes code 16100 = 87 * 184 + 92, the characters "y~".
    if (k < 0 || k > IndiceK0Max)
        return false;
    char pair[2];
    escrevePar(pair, k + CodigoAmostraZero);
    out.append(pair, 2);
    return true;
}

qsizetype AnexaIndicesK0(QByteArray& out, std::span<const int> k)
{
    qsizetype dropped = 0;
    out.reserve(out.size() + 2 * qsizetype(k.size()));
    // A dropped index leaves no gap: those after it follow directly.
    for (const int x : k)
        if (!CodificaIndiceK0(out, x))
            ++dropped;
    return dropped;
}

void DecodificaIndicesK0(const QByteArray& text, std::vector<int>& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.constData());
    const qsizetype pares = text.size() / 2;
    out.reserve(out.size() + size_t(pares));
    for (qsizetype k = 0; k < pares; ++k) {
        // Trunc(value at full scale 16000) is the code minus 16000 exactly.
        out.push_back(codigoDoPar(s[2 * k], s[2 * k + 1]) - CodigoAmostraZero);
    }
}

// ---- One-line text ------------------------------------------------------------------------

QString CodificaQuebraLinha(const QString& S)
{
    QString out;
    out.reserve(S.size() + S.size() / 8);
    for (const QChar c : S) {
        // "a\r\nb" becomes "a#13b" and is read back as "a\rb"; a lone LF disappears and joins its
        // two lines.
        if (c == QLatin1Char('\r'))
            out.append(QLatin1String("#13"));
        else if (c != QLatin1Char('\n'))
            out.append(c);
    }
    return out;
}

QString DecodificaQuebraLinha(const QString& S)
{
    QString out;
    out.reserve(S.size());
    const qsizetype n = S.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (S.at(i) == QLatin1Char('#') && i + 2 < n && S.at(i + 1) == QLatin1Char('1') && S.at(i + 2) == QLatin1Char('3')) {
            out.append(QLatin1Char('\r'));
            // With the loop's own increment this passes all three characters. A partial match is
            // copied one character at a time, so "#1#13" still yields its CR.
            i += 2;
        } else {
            out.append(S.at(i));
        }
    }
    return out;
}

} // namespace koru
