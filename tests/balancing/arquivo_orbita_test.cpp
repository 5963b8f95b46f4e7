// The orbit file: its keys and byte codes, the split of marks and samples over keys, defaults,
// and a file written anew over a longer one.
#include "balancing/ArquivoOrbita.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "support/ArquivosTeste.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Builds a reading with np samples per channel on a ramp that repeats after 41 samples and touches
// both ends of the scale: (i % 41) - 20 runs from -20 to 20, so i = 0 gives -maxP, i = 20 gives 0
// and i = 40 gives +maxP. Marks and notes are left for the tests to add.
TArquivoOrbita leitura(int np, float maxP)
{
    TArquivoOrbita d;
    d.Nome = QStringLiteral("261217_101500.Orbita");
    d.Data = 46373.4270833333;
    d.NomeCanal = {QStringLiteral("Mancal LA"), QStringLiteral("Mancal LOA")};
    d.Norma = 1;
    d.Taqu = 4;
    d.Pontos = 3;
    d.MaxP = maxP;
    for (auto& s : d.Sinal) {
        s.resize(size_t(np));
        for (int i = 0; i < np; ++i)
            s[size_t(i)] = maxP * float((i % 41) - 20) / 20.0f;
    }
    return d;
}

IniFile le(const QString& arq)
{
    IniFile ini;
    // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form returns without a value and does not
    // compile in a function that returns an IniFile.
    EXPECT_TRUE(ini.load(arq));
    return ini;
}

} // namespace

TEST(ArquivoOrbita, ByteCodesOfSamplesMarksAndNotes)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("a.Orbita"));
    // With np = 0 the channels start empty. Samples are then given to the first one, so the second
    // shows how an empty channel is written.
    TArquivoOrbita d = leitura(0, 2.0f);
    d.Sinal[0] = {2.0f, -2.0f, 0.0f, 1.0f};
    d.Marcas = {0, 100};
    d.Notas[0].Texto = QStringLiteral("a\r\nb");
    d.Notas[0].Show = true;
    ASSERT_TRUE(SalvaOrbita(arq, d, nullptr));
    const IniFile ini = le(arq);
    // readRaw gives the stored bytes before any text decoding. A value takes two bytes: the four
    // samples make eight, the two marks below make four.
    EXPECT_EQ(ini.readRaw(QStringLiteral("Tempo1"), QStringLiteral("Sinal1")), QByteArray("\xF0\xEB\x22\x22\x78\xF3\xC5\x72"));
    EXPECT_EQ(ini.readRaw(QStringLiteral("Fase"), QStringLiteral("K00")), QByteArray("\x78\xF3\x79\x7E"));
    // The break CR LF is stored as the single mark #13, since an INI value has to stay on one
    // line. Reading gives back CR alone, so "a\r\nb" returns as "a\rb" and not as it was typed.
    EXPECT_EQ(ini.ReadString(QStringLiteral("Notas"), QStringLiteral("Nota1")), QStringLiteral("a#13b"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Notas"), QStringLiteral("Nota2")));
    // An empty channel still has its first key.
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Tempo2"), QStringLiteral("Sinal1")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Geral"), QStringLiteral("Taqu")), 4);

    TArquivoOrbita r;
    ASSERT_TRUE(AbreOrbita(arq, 4, r, nullptr));
    EXPECT_EQ(r.Notas[0].Texto, QStringLiteral("a\rb"));
    EXPECT_TRUE(r.Notas[0].Show);
    EXPECT_EQ(r.Marcas, (std::vector<int>{0, 100}));
    EXPECT_EQ(r.Sinal[0], (std::vector<float>{2.0f, -2.0f, 0.0f, 1.0f}));
}

TEST(ArquivoOrbita, KeysSplitAndReadBack)
{
    // The file's numbers follow the decimal separator in force, so the scale 3.5 is stored as
    // "3,5" or "3.5". The whole round trip has to work with both.
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope fs(sep);
        QTemporaryDir dir;
        const QString arq = dir.filePath(QStringLiteral("b.Orbita"));
        TArquivoOrbita d = leitura(1024, 3.5f);
        // 600 marks spaced 17 apart end at 599 * 17 = 10183, which the code can still hold, and
        // are enough to need a second key.
        for (int k = 0; k < 600; ++k)
            d.Marcas.push_back(k * 17);
        d.Marcas.push_back(20000); // beyond the code: left out and counted
        qsizetype fora = 0;
        ASSERT_TRUE(SalvaOrbita(arq, d, nullptr, &fora));
        EXPECT_EQ(fora, 1);
        const IniFile ini = le(arq);
        // Keys are not filled evenly: 1024 samples split into 514 + 510 and 600 marks into 513 +
        // 87, at two bytes a value. A reader that assumed 512 values per key would misplace
        // samples.
        EXPECT_EQ(ini.readRaw(QStringLiteral("Tempo1"), QStringLiteral("Sinal1")).size(), 2 * 514);
        EXPECT_EQ(ini.readRaw(QStringLiteral("Tempo1"), QStringLiteral("Sinal2")).size(), 2 * 510);
        EXPECT_FALSE(ini.ValueExists(QStringLiteral("Tempo1"), QStringLiteral("Sinal3")));
        EXPECT_EQ(ini.readRaw(QStringLiteral("Fase"), QStringLiteral("K00")).size(), 2 * 513);
        EXPECT_EQ(ini.readRaw(QStringLiteral("Fase"), QStringLiteral("K01")).size(), 2 * 87);
        EXPECT_EQ(ini.ReadString(QStringLiteral("Geral"), QStringLiteral("MaxP")), QStringLiteral("3") + sep + "5");

        TArquivoOrbita r;
        ASSERT_TRUE(AbreOrbita(arq, 1024, r, nullptr));
        // The mark at 20000 was never written, so it is taken off before the lists are compared.
        d.Marcas.pop_back();
        EXPECT_EQ(r.Marcas, d.Marcas);
        EXPECT_EQ(r.MaxP, 3.5f);
        EXPECT_EQ(r.NomeCanal, d.NomeCanal);
        EXPECT_EQ(r.Norma, 1);
        EXPECT_EQ(r.Pontos, 3);
        ASSERT_EQ(r.Sinal[1].size(), 1024u);
        // Samples come back rounded to the step of their code, so each may differ by 3.5 / 16000,
        // about 0.0002.
        for (size_t i = 0; i < 1024; ++i)
            ASSERT_NEAR(r.Sinal[1][i], d.Sinal[1][i], 3.5 / 16000.0) << i;

        // A smaller buffer takes the first samples only.
        ASSERT_TRUE(AbreOrbita(arq, 100, r, nullptr));
        EXPECT_EQ(r.Sinal[0].size(), 100u);
    }
}

TEST(ArquivoOrbita, DefaultsAndNoMarks)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("c.Orbita"));
    // One sample and the scale are all this file holds, so the values checked below are defaults.
    // The second channel has no section and is filled with zeros up to the 8 samples asked for.
    ASSERT_TRUE(teste::escreveArquivo(arq, "[Geral]\r\nMaxP=1\r\n[Tempo1]\r\nSinal1=xx\r\n"));
    TArquivoOrbita r;
    ASSERT_TRUE(AbreOrbita(arq, 8, r, nullptr));
    EXPECT_EQ(r.Norma, 2);
    EXPECT_EQ(r.Sensi[0], QStringLiteral("100"));
    EXPECT_EQ(r.Filtro, QStringLiteral("5"));
    EXPECT_TRUE(r.Acel);
    EXPECT_TRUE(r.Marcas.empty());
    EXPECT_EQ(r.Notas[2].Y, 120);
    EXPECT_EQ(r.Notas[2].X, 500);
    EXPECT_EQ(r.Sinal[1], std::vector<float>(8, 0.0f));

    TArquivoOrbita d = leitura(16, 1.0f);
    ASSERT_TRUE(SalvaOrbita(arq, d, nullptr));
    // A reading without marks writes no [Fase] section at all, unlike an empty channel, which
    // keeps its first key.
    EXPECT_FALSE(le(arq).SectionExists(QStringLiteral("Fase")));
    ASSERT_TRUE(AbreOrbita(arq, 16, r, nullptr));
    EXPECT_TRUE(r.Marcas.empty());

    QString erro;
    EXPECT_FALSE(AbreOrbita(dir.filePath(QStringLiteral("nada.Orbita")), 16, r, &erro));
    EXPECT_FALSE(SalvaOrbita(dir.filePath(QStringLiteral("falta/d.Orbita")), d, &erro));
    EXPECT_FALSE(erro.isEmpty());
}

TEST(ArquivoOrbita, NumbersTheFileCannotHoldRefuseIt)
{
    // A full scale beyond the single range, not above 0 or no number, with samples to scale,
    // and a note position beyond the int range: the file is refused, the key named.
    struct Caso {
        const char* texto;
        const char* chave;
    };
    // The largest float is about 3.4e38, so 1e39 does not fit, while 1e-50 is so small that it
    // would turn into 0. 2147483648 is one above the largest int. A negative scale is refused even
    // without samples.
    const Caso casos[] = {
        {"[Geral]\r\nMaxP=1e39\r\n[Tempo1]\r\nSinal1=xxxx\r\n", "[Geral] MaxP"},
        {"[Geral]\r\nMaxP=-1e39\r\n[Tempo1]\r\nSinal1=xxxx\r\n", "[Geral] MaxP"},
        {"[Geral]\r\nMaxP=0\r\n[Tempo2]\r\nSinal1=xxxx\r\n", "[Geral] MaxP"},
        {"[Geral]\r\nMaxP=-3\r\n[Tempo1]\r\nSinal1=xxxx\r\n", "[Geral] MaxP"},
        {"[Geral]\r\nMaxP=abc\r\n[Tempo1]\r\nSinal1=xxxx\r\n", "[Geral] MaxP"},
        {"[Geral]\r\nMaxP=1e-50\r\n[Tempo1]\r\nSinal1=xxxx\r\n", "[Geral] MaxP"},
        {"[Geral]\r\nMaxP=-3\r\n", "[Geral] MaxP"},
        {"[Notas]\r\nNota1=a\r\nX1=1e300\r\n[Geral]\r\nMaxP=1\r\n", "[Notas] X1"},
        {"[Notas]\r\nNota4=a\r\nX4=2147483648\r\n", "[Notas] X4"},
        {"[Notas]\r\nNota2=a\r\nY2=-1e300\r\n", "[Notas] Y2"},
    };
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("e.Orbita"));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        ASSERT_TRUE(teste::escreveArquivo(arq, c.texto));
        // The reading starts with a scale of 2, so a refused file that had altered it would show.
        TArquivoOrbita r = leitura(4, 2.0f);
        QString erro;
        EXPECT_FALSE(AbreOrbita(arq, 4, r, &erro));
        EXPECT_EQ(erro, QStringLiteral("Valor fora da faixa: ") + QString::fromLatin1(c.chave));
        EXPECT_EQ(r.MaxP, 2.0f);  // nothing taken
    }
    // The extremes that fit open; a reading of zeros (full scale 0, no samples) opens as
    // zeros, as it was written.
    ASSERT_TRUE(teste::escreveArquivo(arq, "[Notas]\r\nX1=2147483647\r\nY1=-2147483648\r\n[Geral]\r\nMaxP=3e38\r\n"));
    TArquivoOrbita r;
    ASSERT_TRUE(AbreOrbita(arq, 4, r, nullptr));
    EXPECT_EQ(r.Notas[0].X, 2147483647);
    // The literal 2147483648 does not fit an int, so the lowest int is written as -2147483647 - 1.
    EXPECT_EQ(r.Notas[0].Y, -2147483647 - 1);
    EXPECT_EQ(r.MaxP, 3e38f);
    TArquivoOrbita zeros = leitura(8, 0.0f);
    ASSERT_TRUE(SalvaOrbita(arq, zeros, nullptr));
    ASSERT_TRUE(AbreOrbita(arq, 8, r, nullptr));
    EXPECT_EQ(r.MaxP, 0.0f);
    EXPECT_EQ(r.Sinal[0], std::vector<float>(8, 0.0f));
}

TEST(ArquivoOrbita, ShorterReadingReplacesALongerFileWhole)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath(QStringLiteral("d.Orbita"));
    ASSERT_TRUE(SalvaOrbita(arq, leitura(32768, 1.0f), nullptr));
    // 32768 samples take 64 keys and 8192 take 16. If the second save merged into the old file,
    // Sinal17 to Sinal64 would stay behind and be read as samples.
    EXPECT_TRUE(le(arq).ValueExists(QStringLiteral("Tempo1"), QStringLiteral("Sinal64")));
    ASSERT_TRUE(SalvaOrbita(arq, leitura(8192, 1.0f), nullptr));
    const IniFile ini = le(arq);
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Tempo1")).size(), 16);
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("Tempo2"), QStringLiteral("Sinal16")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Tempo2"), QStringLiteral("Sinal17")));
    TArquivoOrbita r;
    ASSERT_TRUE(AbreOrbita(arq, 32768, r, nullptr));
    // Index 8192 is the first one past the short reading. The longer ramp had (8192 % 41 - 20) /
    // 20 = 0.65 there, so a leftover would not pass for the zero fill.
    EXPECT_EQ(r.Sinal[0][8192], 0.0f);
}
