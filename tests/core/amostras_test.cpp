/*
 * Pins down the text codes that carry samples, with literal pairs, exhaustive round trips and
 * damaged or oversized input. A collector line packs each sample into two characters of six bits,
 * with pulse marks in between that yield sample indexes. The file code instead scales a value by a
 * full scale into two base-184 digits around a midpoint of 16000, and pulse indexes reuse that
 * code. Scalar, bulk, Latin-1 and UTF-16 forms are held to the same results, so a change to one
 * form has to be matched in the others. The last group covers line breaks inside one-line text.
 */
#include "core/Amostras.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace koru;

namespace {

// One collector sample as its two characters.
QByteArray par(int counts)
{
    // The offset makes the lowest count, -2047, zero, so two base-64 digits above '0' cover -2047
    // to 2048. Count 1234 gives 3281 = 51 * 64 + 17, the characters 'c' and 'A'. A count outside
    // that range would leave the alphabet.
    const int x = counts + 2047;
    QByteArray b;
    b.append(char(48 + x / 64)).append(char(48 + x % 64));
    return b;
}

} // namespace

// ---- Collector sample line ----------------------------------------------------------------

TEST(SampleLine, DecodesPairsToCounts)
{
    struct Case {
        QByteArray pair;
        float counts;
    } cases[] = {{"00", -2047.0f}, {"oo", 2048.0f}, {"?o", -1024.0f}, {par(0), 0.0f}, {par(1234), 1234.0f}};
    for (const Case& c : cases) {
        // The 99 cannot be mistaken for a decoded result, as no case expects it.
        std::vector<float> s(1, 99.0f);
        std::vector<int> k0;
        EXPECT_EQ(DecodificaSinal(c.pair, s, k0), 1);
        EXPECT_EQ(s[0], c.counts) << c.pair.constData();
        EXPECT_TRUE(k0.empty());
    }
}

TEST(SampleLine, EveryCountRoundTrips)
{
    // All 4096 counts in rising order, so sample i must be i - 2047. Neighbours differ, so the
    // pair "K0" (count -319) is not doubled into a pulse mark.
    QByteArray line;
    for (int v = -2047; v <= 2048; ++v)
        line += par(v);
    std::vector<float> s(4096);
    std::vector<int> k0;
    ASSERT_EQ(DecodificaSinal(line, s, k0), 4096);
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(s[size_t(i)], float(i - 2047));
    // The same line as UTF-16 text decodes the same.
    std::vector<float> s2(4096);
    ASSERT_EQ(DecodificaSinal(QString::fromLatin1(line), s2, k0), 4096);
    EXPECT_EQ(s, s2);
}

// A mark stores the number of samples decoded before it, which is the index of the sample that
// follows. It uses up no place in the record. A run of TABs counts once, while each K0K0 counts by
// itself, so K0K0, TAB, K0K0 in a row give three equal indexes.
TEST(SampleLine, MarksOfOncePerRevolution)
{
    const QByteArray a = par(10), b = par(20), c = par(30);
    struct Case {
        const char* what;
        QByteArray line;
        std::vector<int> k0;
        qsizetype decoded;
    } cases[] = {
        {"K0K0 at the start", "K0K0" + a + b + c, {0}, 3},
        {"K0K0 between samples", a + "K0K0" + b + c, {1}, 3},
        {"one TAB", a + b + "\t" + c, {2}, 3},
        {"three TABs are one pulse", a + "\t\t\t" + b + c, {1}, 3},
        {"TAB at the start", "\t" + a + b + c, {0}, 3},
        {"marks in a row", a + "K0K0\tK0K0" + b + c, {1, 1, 1}, 3},
        {"a mark after the last sample is past the record", a + b + c + "K0K0", {}, 3},
        {"a TAB after the last sample is past the record", a + b + c + "\t", {}, 3},
        {"short line: mark then end", a + "\t", {1}, 1},
        {"K0 alone is a sample pair", a + "K0" + b, {}, 3},
        {"K0K followed by end is samples", a + "K0K", {}, 2},
    };
    for (const Case& t : cases) {
        // The record holds exactly three samples: once they are filled, decoding stops and a
        // trailing mark is not seen. With a single sample there is still room, so the mark after
        // it is kept as index 1.
        std::vector<float> s(3, -1.0f);
        // The stale 77 proves that decoding empties the index list before filling it, even when
        // the line has no mark.
        std::vector<int> k0{77};
        EXPECT_EQ(DecodificaSinal(t.line, s, k0), t.decoded) << t.what;
        EXPECT_EQ(k0, t.k0) << t.what;
        if (t.decoded == 3 && QByteArray(t.what).contains("K0 alone")) {
            EXPECT_EQ(s[1], float((75 - 48) * 64 + 0 - 2047)); // "K0" by the formula
        }
    }
}

TEST(SampleLine, ShortAndLongLines)
{
    std::vector<int> k0;
    // Shorter than the record: only the first samples change.
    std::vector<float> s(4, 5.0f);
    EXPECT_EQ(DecodificaSinal(par(1) + par(2), s, k0), 2);
    EXPECT_EQ(s, (std::vector<float>{1.0f, 2.0f, 5.0f, 5.0f}));
    // One character after the last full pair is ignored.
    s.assign(4, 5.0f);
    EXPECT_EQ(DecodificaSinal(par(1) + par(2) + "7", s, k0), 2);
    EXPECT_EQ(s[2], 5.0f);
    // Longer than the record: the rest of the line is not read.
    std::vector<float> two(2);
    // Two samples fill the record, so neither the TAB nor the third pair is reached and the index
    // list stays empty.
    EXPECT_EQ(DecodificaSinal(par(1) + par(2) + "\t" + par(3), two, k0), 2);
    EXPECT_TRUE(k0.empty());
    // Empty line, empty record.
    EXPECT_EQ(DecodificaSinal(QByteArray(), s, k0), 0);
    std::vector<float> none;
    EXPECT_EQ(DecodificaSinal(par(1), none, k0), 0);

    // The count alone, as the link checks a received line, agrees with the decoding.
    for (const QByteArray& line : {QByteArray(), par(1), par(1) + "7", "K0K0" + par(1) + "\t\t" + par(2),
                                   par(1) + par(2) + par(3) + par(4) + par(5)}) {
        // The limit given to the count must equal the record size for the two to agree: the last
        // line holds five samples and both stop at 4.
        std::vector<float> r(4);
        EXPECT_EQ(ContaAmostras(QString::fromLatin1(line), 4), DecodificaSinal(line, r, k0)) << line.constData();
    }
}

TEST(SampleLine, FullRecordWithManyPulses)
{
    // 32768 samples with a pulse before every 100th sample, alternating the two mark forms.
    const int np = 32768;
    QByteArray line;
    std::vector<int> expected;
    for (int j = 0; j < np; ++j) {
        if (j % 100 == 0) {
            // Pulse 0 is written as K0K0, pulse 1 (sample 100) as two TABs, which must still count
            // as one.
            line += (j / 100) % 2 ? QByteArray("\t\t") : QByteArray("K0K0");
            expected.push_back(j);
        }
        // Since 37 is odd, the sequence passes through all 4096 counts before repeating, and
        // neighbouring samples never match, so no two samples can form a K0K0 by chance.
        line += par((j * 37) % 4096 - 2047);
    }
    std::vector<float> s(np);
    std::vector<int> k0;
    ASSERT_EQ(DecodificaSinal(line, s, k0), np);
    EXPECT_EQ(k0, expected);
    for (int j = 0; j < np; j += 997)
        EXPECT_EQ(s[size_t(j)], float((j * 37) % 4096 - 2047));
}

// ---- File sample code ---------------------------------------------------------------------

TEST(FileCode, KnownCodes)
{
    QString s;
    ASSERT_TRUE(CodificaAmostra(s, 2.0f, 1.0f));
    // The code is 16000 + 1.0 * 16000 / 2.0 = 24000, which splits into 130 * 184 + 80. Digits up
    // to 92 are stored from 0x22 on, and those from 93 up skip to 0xA0.
    EXPECT_EQ(CodigoAmostra(2.0f, 1.0f), 24000);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s.at(0).unicode(), 0x00C5); // 130 + 67
    EXPECT_EQ(s.at(1), QLatin1Char('r')); // 80 + 34
    EXPECT_EQ(DecodificaAmostra(s, 2.0f), 1.0f);

    ASSERT_TRUE(CodificaAmostra(s, 5.0f, -5.0f));
    EXPECT_EQ(s, QStringLiteral("\"\""));
    ASSERT_TRUE(CodificaAmostra(s, 5.0f, 5.0f));
    EXPECT_EQ(s, QString(QChar(0x00F0)) + QChar(0x00EB)); // digits 173 and 168
    ASSERT_TRUE(CodificaAmostra(s, 5.0f, 0.0f));
    EXPECT_EQ(DecodificaAmostra(s, 5.0f), 0.0f);
    EXPECT_EQ(CodigoAmostra(5.0f, 0.0f), 16000);

    // The last digit below the gap and the first above it.
    EXPECT_EQ(CodigoDoPar('"', '~'), 92);
    EXPECT_EQ(CodigoDoPar('"', char(0xA0)), 93);
    // Both digits at 183 give 183 * 184 + 183 = 33855, the highest code two characters of the
    // alphabet can hold.
    EXPECT_EQ(CodigoDoPar(char(0xFA), char(0xFA)), CodigoAmostraMax);
}

// Every pair of bytes decodes by the byte rule: digit = (b - 34) below 160, else (b - 67),
// taken as a byte; code = hi * 184 + lo. Bytes below 0x22 wrap instead of giving negative
// digits (only corrupt or hand-edited files hold them).
TEST(FileCode, EveryBytePairFollowsTheByteRule)
{
    // The mask reproduces the byte wrap: byte 0x01 gives 1 - 34 = -33, which becomes 223. Bytes
    // 0x7F to 0x9F, which the encoder does not write, still decode by the lower rule.
    const auto digito = [](int b) { return (b < 160 ? b - 34 : b - 67) & 0xFF; };
    const float fs = 2.0f;
    QByteArray bytes;
    bytes.reserve(2 * 65536);
    for (int hi = 0; hi < 256; ++hi)
        for (int lo = 0; lo < 256; ++lo)
            bytes.append(char(hi)).append(char(lo));
    std::vector<float> bulk(65536);
    ASSERT_EQ(DecodificaAmostras(bytes, fs, bulk), 65536);
    for (int hi = 0; hi < 256; ++hi) {
        for (int lo = 0; lo < 256; ++lo) {
            const int code = digito(hi) * 184 + digito(lo);
            // The arithmetic runs in double and narrows once at the end; the comparisons below are
            // exact, so the decoders must round the same way.
            const float v = float(double(code - 16000) * fs / 16000.0);
            const QByteArray pair = bytes.mid(2 * (hi * 256 + lo), 2);
            ASSERT_EQ(CodigoDoPar(pair[0], pair[1]), code) << hi << " " << lo;
            ASSERT_EQ(bulk[size_t(hi * 256 + lo)], v) << hi << " " << lo;
            ASSERT_EQ(DecodificaAmostra(pair, fs), v) << hi << " " << lo;
            ASSERT_EQ(DecodificaAmostra(QString::fromLatin1(pair), fs), v) << hi << " " << lo;
        }
    }
    // "! " at full scale 2: digits 255 and 254.
    EXPECT_NEAR(DecodificaAmostra(QByteArray("! "), fs), 3.897f, 5e-4f);
    std::vector<int> k0;
    DecodificaIndicesK0(QByteArray("\x01\x01"), k0);
    EXPECT_EQ(k0, std::vector<int>{(223 * 184 + 223) - 16000});
}

// With a full scale of zero there is nothing to divide by, so encoding reports failure and leaves
// the caller's text as it was.
TEST(FileCode, ZeroFullScaleProducesNothing)
{
    QString s = QStringLiteral("keep");
    EXPECT_FALSE(CodificaAmostra(s, 0.0f, 1.0f));
    EXPECT_EQ(s, QStringLiteral("keep"));
    QByteArray out("x");
    const float v[] = {1.0f, 2.0f};
    EXPECT_FALSE(AnexaAmostras(out, v, 0.0f));
    EXPECT_EQ(out, QByteArray("x"));
}

TEST(FileCode, EveryCodeUsesTheAlphabetAndDecodesBack)
{
    // Every code 0..33855 through its characters and back, scalar and bulk forms.
    const float fs = 16000.0f; // value == code - 16000
    std::vector<float> values;
    for (int code = 0; code <= CodigoAmostraMax; ++code)
        values.push_back(float(code - 16000));
    QByteArray bytes;
    ASSERT_TRUE(AnexaAmostras(bytes, values, fs));
    ASSERT_EQ(bytes.size(), 2 * qsizetype(values.size()));
    for (const char c : bytes) {
        const int b = uchar(c);
        // The two ranges hold 93 and 91 characters, together the 184 digits.
        ASSERT_TRUE((b >= 0x22 && b <= 0x7E) || (b >= 0xA0 && b <= 0xFA)) << b;
    }
    std::vector<float> back(values.size());
    ASSERT_EQ(DecodificaAmostras(bytes, fs, back), qsizetype(values.size()));
    EXPECT_EQ(back, values);
    for (int code = 0; code <= CodigoAmostraMax; code += 1111) {
        QString s;
        ASSERT_TRUE(CodificaAmostra(s, fs, values[size_t(code)]));
        EXPECT_EQ(s.toLatin1(), bytes.mid(2 * code, 2));
        EXPECT_EQ(DecodificaAmostra(s, fs), values[size_t(code)]);
        EXPECT_EQ(DecodificaAmostra(bytes.mid(2 * code, 2), fs), values[size_t(code)]);
    }
}

TEST(FileCode, RoundTripWithinOneStepAndNeverAbove)
{
    for (const float fs : {0.0123f, 1.0f, 2.5f, 37.7f, 1000.0f}) {
        const float step = fs / 16000.0f;
        for (int i = -20000; i <= 17800; i += 7) {
            const float v = float(i) / 16000.0f * fs;
            QString s;
            ASSERT_TRUE(CodificaAmostra(s, fs, v));
            const float d = DecodificaAmostra(s, fs);
            if (v < -fs) {
                ASSERT_EQ(d, -fs) << fs << " " << v; // clamped to the lowest code
                continue;
            }
            ASSERT_LE(d, v + step * 1e-3f) << fs << " " << v;
            // One step, plus the single-precision rounding of the code's intermediate steps.
            ASSERT_GE(d, v - step * 1.01f - std::fabs(v) * 4e-7f) << fs << " " << v;
        }
    }
}

// Values up to about 1.116 times full scale (17855 / 16000) still have a code; beyond that the
// highest one is used. NaN takes the midpoint 16000, which decodes to zero.
TEST(FileCode, OutsideTheRangeIsClamped)
{
    const float fs = 2.0f;
    struct Case {
        float v;
        int code;
    } cases[] = {
        {-2.0f, 0},
        {-2.0001f, 0}, // code -0.8 truncates to 0
        {-3.0f, 0},
        {-INFINITY, 0},
        {2.0f * 1.1159f, 33854},
        {2.0f * 1.2f, CodigoAmostraMax},
        {1e30f, CodigoAmostraMax},
        {INFINITY, CodigoAmostraMax},
        {NAN, 16000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodigoAmostra(fs, c.v), c.code) << c.v;
        QString s;
        ASSERT_TRUE(CodificaAmostra(s, fs, c.v));
        for (const QChar ch : s) {
            const int b = ch.unicode();
            EXPECT_TRUE((b >= 0x22 && b <= 0x7E) || (b >= 0xA0 && b <= 0xFA)) << c.v;
        }
    }
}

TEST(FileCode, BulkDecodingStopsAtTheBufferAndIgnoresAnOddCharacter)
{
    QByteArray bytes;
    const float v[] = {1.0f, -1.0f, 0.5f};
    ASSERT_TRUE(AnexaAmostras(bytes, v, 1.0f));
    // A lone character is half a pair: the bulk form skips it, and the scalar form returns 0 for
    // fewer than two characters.
    bytes += 'x';
    std::vector<float> out(5, 9.0f);
    EXPECT_EQ(DecodificaAmostras(bytes, 1.0f, out), 3);
    EXPECT_EQ(out, (std::vector<float>{1.0f, -1.0f, 0.5f, 9.0f, 9.0f}));
    std::vector<float> two(2);
    EXPECT_EQ(DecodificaAmostras(bytes, 1.0f, two), 2);
    EXPECT_EQ(DecodificaAmostra(QByteArray("x"), 1.0f), 0.0f);
    EXPECT_EQ(DecodificaAmostra(QString(), 1.0f), 0.0f);
}

// ---- K0 indexes ---------------------------------------------------------------------------

TEST(K0Indexes, StoredAsCodePlus16000)
{
    QByteArray out;
    ASSERT_TRUE(CodificaIndiceK0(out, 0));
    ASSERT_TRUE(CodificaIndiceK0(out, 1234));
    ASSERT_TRUE(CodificaIndiceK0(out, IndiceK0Max));
    EXPECT_EQ(CodigoDoPar(out[0], out[1]), 16000);
    EXPECT_EQ(CodigoDoPar(out[2], out[3]), 17234);
    EXPECT_EQ(CodigoDoPar(out[4], out[5]), CodigoAmostraMax);
    // The same bytes as the sample code at full scale 16000.
    QString s;
    // At full scale 16000 one step is worth exactly 1, so index 1234 becomes code 17234 with no
    // loss.
    CodificaAmostra(s, FundoEscalaK0, 1234.0f);
    EXPECT_EQ(s.toLatin1(), out.mid(2, 2));
    std::vector<int> back;
    DecodificaIndicesK0(out, back);
    EXPECT_EQ(back, (std::vector<int>{0, 1234, IndiceK0Max}));
}

TEST(K0Indexes, IndexesTheCodeCannotHoldAreDropped)
{
    // The largest index is 33855 - 16000 = 17855. A refused index adds no bytes, so the pairs
    // around it stay aligned.
    QByteArray out;
    EXPECT_FALSE(CodificaIndiceK0(out, IndiceK0Max + 1)); // 17856
    EXPECT_FALSE(CodificaIndiceK0(out, 32767));
    EXPECT_FALSE(CodificaIndiceK0(out, -1));
    EXPECT_TRUE(out.isEmpty());

    const std::vector<int> k = {5, 17855, 17856, 20000, 6};
    // The result counts the dropped indexes, 17856 and 20000, and not the three written. The 6
    // after them is still stored.
    EXPECT_EQ(AnexaIndicesK0(out, k), 2);
    std::vector<int> back;
    DecodificaIndicesK0(out, back);
    EXPECT_EQ(back, (std::vector<int>{5, 17855, 6}));
}

// ---- One-line text ------------------------------------------------------------------------

TEST(LineBreakCode, EncodesAndDecodes)
{
    // Only the carriage return is coded, as "#13", and the line feed is discarded, so "\r\n" comes
    // back as "\r" alone. An incomplete "#1" passes through unchanged.
    struct Case {
        QString note, encoded, decoded;
    } cases[] = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a#13b"), QStringLiteral("a\rb")},
        {QStringLiteral("a\nb"), QStringLiteral("ab"), QStringLiteral("ab")},
        {QStringLiteral("\r\r"), QStringLiteral("#13#13"), QStringLiteral("\r\r")},
        {QString(), QString(), QString()},
        {QStringLiteral("#1"), QStringLiteral("#1"), QStringLiteral("#1")},
        {QStringLiteral("ç\r"), QStringLiteral("ç#13"), QStringLiteral("ç\r")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CodificaQuebraLinha(c.note), c.encoded);
        EXPECT_EQ(DecodificaQuebraLinha(c.encoded), c.decoded);
    }
    QString longa;
    for (int i = 0; i < 100; ++i)
        longa += QStringLiteral("ab\r");
    EXPECT_EQ(longa.size(), 300);
    EXPECT_EQ(DecodificaQuebraLinha(CodificaQuebraLinha(longa)), longa);
    // Each "ab\r" grows from 3 to 5 characters, so 100 of them make 500.
    EXPECT_EQ(CodificaQuebraLinha(longa).size(), 500);
}
