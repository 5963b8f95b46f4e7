#pragma once
// Sample codecs: samples travel and rest as printable text.
//
// 1. The collector's sample line: two characters per 12-bit sample, value
//    (c1 - 48) * 64 + (c2 - 48) - 2047, with once-per-revolution (K0) marks between samples:
//    the four characters "K0K0" or a run of TABs, meaning "a pulse arrived before the next
//    sample".
// 2. The two-character file code of the measurement file: base 184 with an offset of 16000,
//    relative to a full scale FS (v = -FS is code 0, v = 0 code 16000, v = +FS code 32000).
//    A digit d is the character d + 34 (d < 93) or d + 67 (d >= 93); codes 0 .. 33855.
//    In files the characters are single bytes of the same value.
// 3. The one-line form of a multi-line note: CR as "#13", LF dropped.
//
// The bulk forms work on byte buffers without allocating per sample.
#include <QByteArray>
#include <QString>

#include <span>
#include <vector>

namespace koru {

// ---- Collector sample line ----------------------------------------------------------------

// Decodes the sample line of one average into sinal (counts) and fills tabelaK0 (cleared
// first) with the sample index of every K0 mark, in order. Decoding stops when sinal is full
// or the line ends; a single trailing character is not a sample. Samples beyond those in the
// line keep their values. No character is checked: any pair yields a value by the formula.
// Returns the number of samples decoded. (Without a speed the frame drops the marks.)
qsizetype DecodificaSinal(const QByteArray& linha, std::span<float> sinal, std::vector<int>& tabelaK0);
qsizetype DecodificaSinal(const QString& linha, std::span<float> sinal, std::vector<int>& tabelaK0);
// How many samples the decoding of linha fills in a record of np samples (np when the line
// holds the whole record).
qsizetype ContaAmostras(const QString& linha, qsizetype np);
// The status text of an average whose sample line holds fewer samples than the record.
QString TextoMediaIncompleta(qsizetype amostras, qsizetype np);

// ---- File sample code ---------------------------------------------------------------------

inline constexpr int CodigoAmostraMax = 33855;   // 183 * 184 + 183
inline constexpr int CodigoAmostraZero = 16000;  // the code of 0
inline constexpr float FundoEscalaK0 = 16000.0f; // K0 index k is stored as code k + 16000
inline constexpr int IndiceK0Max = CodigoAmostraMax - CodigoAmostraZero; // 17855

// The code of v for the full scale FS (not 0): Trunc(v * 16000 / FS + 16000) computed step by
// step in single precision, kept within 0 .. 33855 (a value beyond the full scale, infinite
// or not a number would otherwise give characters outside the alphabet; not a number gets
// the code of 0, 16000).
int CodigoAmostra(float FS, float v);
// The code of a two-character pair. Each character is taken as a byte and its digit as a
// byte too: a byte below 0x22 gives a digit from 222 to 255, never a negative one.
int CodigoDoPar(char c1, char c2);
float ValorDoCodigo(int code, float FS);

// S receives the two characters of v; when FS is 0, S is left as it was and false returned.
bool CodificaAmostra(QString& S, float FS, float v);
// The value of the first two characters of S (0 when S has fewer than two).
float DecodificaAmostra(const QString& S, float FS);
float DecodificaAmostra(const QByteArray& S, float FS);

// Appends the two bytes of every value to out. FS = 0 appends nothing and returns false.
bool AnexaAmostras(QByteArray& out, std::span<const float> v, float FS);
// Decodes the full pairs of text into out (at most out.size() values); a last odd character
// is ignored. Returns the number of values written.
qsizetype DecodificaAmostras(const char* text, qsizetype length, float FS, std::span<float> out);
inline qsizetype DecodificaAmostras(const QByteArray& text, float FS, std::span<float> out)
{
    return DecodificaAmostras(text.constData(), text.size(), FS, out);
}

// Appends the two bytes of a K0 index (code k + 16000). An index the code cannot hold
// (negative, or above IndiceK0Max = 17855) appends nothing and returns false: the caller
// drops it and reports it.
bool CodificaIndiceK0(QByteArray& out, int k);
// Appends the K0 indexes that fit; returns how many were dropped.
qsizetype AnexaIndicesK0(QByteArray& out, std::span<const int> k);
// Appends to out the index of every full pair of text (Trunc of the value at FS 16000).
void DecodificaIndicesK0(const QByteArray& text, std::vector<int>& out);

// ---- One-line text ------------------------------------------------------------------------

// Every CR becomes "#13"; every LF is dropped.
QString CodificaQuebraLinha(const QString& S);
// Every "#13" becomes one CR.
QString DecodificaQuebraLinha(const QString& S);

} // namespace koru
