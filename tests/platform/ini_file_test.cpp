/*
 * Checks how koru::IniFile reads, changes and saves INI text while keeping the bytes it has no
 * reason to touch. A case fills a document from bytes with parse, or from a path with the
 * constructor or load, looks values up raw or typed, writes keys, then compares toBytes or the
 * saved file with the exact bytes expected. Text crosses between QString and Windows-1252 on the
 * way, so those bytes are spelled as hex escapes. Later cases cover the link to the disk: a failed
 * load blocks saving over that path until acceptOverwrite is called.
 */
#include "platform/IniFile.h"
#include "support/ArquivoSemLeitura.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using koru::IniFile;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE returns from the function it stands in, so this one has to be void, and a failure
// ends the helper but not the calling test. The QFile destructor flushes and closes the file.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

const QString kFixture = QStringLiteral(KORU_TEST_DATA "/platform/medida.KORU8");

QByteArray allSampleBytes()
{
    QByteArray b;
    // The 217 codes from 0x22 to 0xFA take in "=", ";" and "[", which mean something elsewhere in
    // an INI file. Neither end is a blank or tab, so trimming leaves the value whole. The counter
    // is an int because a signed char cannot reach 0xFA.
    for (int c = 0x22; c <= 0xFA; ++c)
        b.append(static_cast<char>(c));
    return b;
}

// A settings file with accented section and key names, as the program writes it.
QByteArray paraWindows1252Test()
{
    return koru::paraWindows1252(QStringLiteral("[Opções]\r\nCasasDecimais=3\r\nTop=0\r\n"
                                                "[Conexão]\r\nIp=10.0.0.5\r\n"
                                                "[Preferências]\r\nAtualizações=1\r\n"));
}

} // namespace

// A measurement file with sample lines over the whole code range, comments, a key without
// value separator and blanks around "=" is read, one key changed and written back: only that
// line differs.
TEST(IniFile, MeasurementFileSurvivesUpdateByteForByte)
{
    const QByteArray original = readAll(kFixture);
    ASSERT_FALSE(original.isEmpty());

    IniFile ini(kFixture);
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.toBytes(), original);  // untouched: identical

    // The value itself holds "=" and ";", so this passes only if the first "=" splits the line and
    // a semicolon inside a value starts no comment.
    EXPECT_EQ(ini.readRaw(QStringLiteral("Tempo"), QStringLiteral("Sinal1")), allSampleBytes());
    ini.WriteString(QStringLiteral("Geral"), QStringLiteral("Data"), QStringLiteral("44931,5"));

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("copia.KORU8"));
    QString error;
    ASSERT_TRUE(ini.saveAs(out, &error)) << error.toStdString();

    QByteArray expected = original;
    expected.replace("Data=44931,4270833333\r\n", "Data=44931,5\r\n");
    EXPECT_EQ(readAll(out), expected);

    IniFile back(out);
    EXPECT_EQ(back.readRaw(QStringLiteral("Tempo"), QStringLiteral("Sinal1")), allSampleBytes());
    EXPECT_DOUBLE_EQ(back.ReadFloat(QStringLiteral("Geral"), QStringLiteral("Data")), 44931.5);
}

TEST(IniFile, ValuesAreVerbatimAndTrimmedOfBlanksAndTabsOnly)
{
    IniFile ini(kFixture);
    struct Case { const char* section; const char* key; QByteArray value; };
    const Case cases[] = {
        {"Geral", "Coletor", "\"ZR310\""},                        // quotes kept
        {"Geral", "RMS", "3,25"},                                 // blanks around "=" trimmed
        {"Geral", "NomeConfig", "Linha1\\Bomba 2\\Bomba.CFG9"},   // backslashes not unescaped
        {"Notas", "Nota0", "Rolamento \xe0 esquerda; ver \"[Fase]\" = ok"},
        {"Freq_Pri", "AP1", "1,02\xa0"},                          // 0xA0 is not a blank
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.readRaw(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.value)
            << c.section << "/" << c.key;

    IniFile tabs;
    tabs.parse("[S]\r\n\t k \t=\t v  x \t\r\n");
    EXPECT_EQ(tabs.readRaw(QStringLiteral("S"), QStringLiteral("k")), QByteArray("v  x"));
}

TEST(IniFile, LookupIgnoresCaseOfSectionsAndKeys)
{
    IniFile ini;
    ini.parse(paraWindows1252Test());
    struct Case { QString section, key; QString value; };
    // Folding has to cover accented letters too: "OPÇÕES" finds "Opções", which an ASCII-only
    // lower-casing of the bytes would miss.
    const Case cases[] = {
        {QStringLiteral("Opções"), QStringLiteral("CasasDecimais"), QStringLiteral("3")},
        {QStringLiteral("OPÇÕES"), QStringLiteral("casasdecimais"), QStringLiteral("3")},
        {QStringLiteral("opções"), QStringLiteral("CASASDECIMAIS"), QStringLiteral("3")},
        {QStringLiteral("Conexão"), QStringLiteral("ip"), QStringLiteral("10.0.0.5")},
        {QStringLiteral("Preferências"), QStringLiteral("Atualizações"), QStringLiteral("1")},
        {QStringLiteral("PREFERÊNCIAS"), QStringLiteral("ATUALIZAÇÕES"), QStringLiteral("1")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, QStringLiteral("?")), c.value)
            << c.section.toStdString() << "/" << c.key.toStdString();
    EXPECT_TRUE(ini.SectionExists(QStringLiteral("CONEXÃO")));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Conexao")));
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("conexão"), QStringLiteral("IP")));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("Conexão"), QStringLiteral("Porta")));

    // Names are trimmed of blanks and tabs only: a no-break space (0xA0) belongs to the name.
    IniFile nbsp;
    nbsp.parse("[S\xa0]\r\nNota\xa0=1\r\n[S]\r\n");
    EXPECT_FALSE(nbsp.ValueExists(QStringLiteral("S\u00a0"), QStringLiteral("Nota")));
    EXPECT_EQ(nbsp.ReadString(QStringLiteral(" S\u00a0\t"), QStringLiteral("\tNota\u00a0 ")), QStringLiteral("1"));
    // Plain "S" has no such key yet, so the line is added under the second header and the first
    // section keeps its value 1.
    nbsp.WriteInteger(QStringLiteral("S"), QStringLiteral("Nota"), 2);
    EXPECT_EQ(nbsp.toBytes(), QByteArray("[S\xa0]\r\nNota\xa0=1\r\n[S]\r\nNota=2\r\n"));

    // An update through another spelling keeps the file's spelling of the key.
    ini.WriteInteger(QStringLiteral("OPÇÕES"), QStringLiteral("CASASDECIMAIS"), 4);
    EXPECT_TRUE(ini.toBytes().contains("\r\nCasasDecimais=4\r\n"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Opções")).size(), 2);
}

TEST(IniFile, TypedReadersTable)
{
    IniFile ini;
    ini.parse("[T]\n"
              "a=12\nb= -7 \nc=12a\nd=\ne=0x10\nf=2\ng=abc\nh=0\n"
              "r1=1,5\nr2=1.5\nr3=-0,25\nr4=1E3\nr5=1.2.3\nr6=abc\nr7=44931,4270833333\nr8= 2,5 \nr9=1.000,5\n");
    const QString s = QStringLiteral("T");
    struct IntCase { const char* key; int expected; };
    // An integer has to fill the whole trimmed value: "-7" between blanks counts, while "12a", the
    // empty value, "0x10" and the missing key "zz" give the default 99.
    for (const IntCase& c : {IntCase{"a", 12}, {"b", -7}, {"c", 99}, {"d", 99}, {"e", 99}, {"f", 2}, {"zz", 99}})
        EXPECT_EQ(ini.ReadInteger(s, QString::fromLatin1(c.key), 99), c.expected) << c.key;

    struct BoolCase { const char* key; bool def; bool expected; };
    // The stored numbers 12, 2 and -7 read as true and 0 as false, each tried with the opposite
    // default so that the default cannot produce the result. Text, an empty value and a missing
    // key give the default back.
    for (const BoolCase& c : {BoolCase{"a", false, true}, {"h", true, false}, {"f", false, true}, {"b", false, true},
                              {"g", true, true}, {"g", false, false}, {"zz", true, true}, {"d", false, false}})
        EXPECT_EQ(ini.ReadBool(s, QString::fromLatin1(c.key), c.def), c.expected) << c.key;

    struct FloatCase { const char* key; double expected; };
    // Comma and dot both serve as the decimal separator, but a value may hold only one: "1.2.3"
    // and "1.000,5" are refused, so there is no thousands separator. The default -1 is none of the
    // stored values.
    for (const FloatCase& c : {FloatCase{"r1", 1.5}, {"r2", 1.5}, {"r3", -0.25}, {"r4", 1000}, {"r5", -1},
                               {"r6", -1}, {"r7", 44931.4270833333}, {"r8", 2.5}, {"r9", -1}, {"zz", -1}})
        EXPECT_DOUBLE_EQ(ini.ReadFloat(s, QString::fromLatin1(c.key), -1), c.expected) << c.key;
}

TEST(IniFile, FloatsAreWrittenWithFifteenDigitsAndTheGivenSeparator)
{
    struct Case { double value; QChar sep; const char* text; };
    // Up to 15 significant digits, trailing zeros dropped. Zero and sizes from 0.0001 to
    // 999999999999999 stay in plain notation; 0.00001 becomes 1E-5 and 1e15 becomes 1E15, with no
    // plus sign or padding in the exponent. For 1/3 that gives "0," and fifteen threes.
    const Case cases[] = {
        {44931.4270833333, QLatin1Char(','), "44931,4270833333"},
        {44562.4375, QLatin1Char('.'), "44562.4375"},
        {0.1, QLatin1Char('.'), "0.1"},
        {1.0 / 3.0, QLatin1Char(','), "0,333333333333333"},
        {100, QLatin1Char(','), "100"},
        {-2.5, QLatin1Char(','), "-2,5"},
        {0, QLatin1Char(','), "0"},
        {0.0001, QLatin1Char('.'), "0.0001"},
        {0.00001, QLatin1Char('.'), "1E-5"},
        {0.000012345, QLatin1Char(','), "1,2345E-5"},
        {0.000001, QLatin1Char('.'), "1E-6"},
        {1.5e-7, QLatin1Char(','), "1,5E-7"},
        {123456789012345678.0, QLatin1Char('.'), "1.23456789012346E17"},
        {1e15, QLatin1Char(','), "1E15"},
        {999999999999999.0, QLatin1Char('.'), "999999999999999"},
        // The largest doubles: 15 digits would round them above the range of a double.
        {1.7976931348623157e308, QLatin1Char('.'), "1.79769313486231E308"},
        {-1.797693134862315e308, QLatin1Char(','), "-1,79769313486231E308"},
        {1.79769313486231e308, QLatin1Char('.'), "1.79769313486231E308"},
        {2.2250738585072014e-308, QLatin1Char('.'), "2.2250738585072E-308"},
    };
    for (const Case& c : cases) {
        IniFile ini;
        ini.WriteFloat(QStringLiteral("S"), QStringLiteral("v"), c.value, c.sep);
        EXPECT_EQ(ini.readRaw(QStringLiteral("S"), QStringLiteral("v")), QByteArray(c.text)) << c.text;
        // ReadFloat is not told the separator. Dropping the digits past the fifteenth changes a
        // value by less than one part in 1e14, which sets the tolerance; for 0 it is 0 and the
        // match has to be exact.
        EXPECT_NEAR(ini.ReadFloat(QStringLiteral("S"), QStringLiteral("v")), c.value, std::abs(c.value) * 1e-14) << c.text;
    }
}

TEST(IniFile, TextIsWindows1252)
{
    IniFile ini;
    ini.WriteString(QStringLiteral("Notas"), QStringLiteral("Nota0"), QStringLiteral("Ação – 5 €"));
    ini.WriteString(QStringLiteral("Notas"), QStringLiteral("Nota1"), QStringLiteral("✓ ok"));
    // The dash and the euro sign sit at 0x96 and 0x80, codes where Latin-1 has control characters.
    // The check mark has no Windows-1252 code, so it is written as "?".
    EXPECT_EQ(ini.toBytes(), QByteArray("[Notas]\r\nNota0=A\xe7\xe3o \x96 5 \x80\r\nNota1=? ok\r\n"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Notas"), QStringLiteral("Nota0")), QStringLiteral("Ação – 5 €"));

    // Every byte survives a text read and write.
    QByteArray all;
    // Windows-1252 leaves five codes, such as 0x81 and 0x8D, without a character. They are in the
    // loop too, so decoding has to map them to something that encodes back to the same byte.
    for (int c = 1; c < 256; ++c)
        if (c != '\r' && c != '\n')
            all.append(static_cast<char>(c));
    all = "x" + all + "x";  // no blank at either end
    EXPECT_EQ(koru::paraWindows1252(koru::deWindows1252(all)), all);
}

TEST(IniFile, LineEndsCrlfOrLfInCrlfOut)
{
    IniFile ini;
    ini.parse("[A]\nk=1\n\n[B]\r\nj=2\r\n");
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k")), 1);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("B"), QStringLiteral("j")), 2);
    EXPECT_EQ(ini.toBytes(), QByteArray("[A]\r\nk=1\r\n\r\n[B]\r\nj=2\r\n"));

    IniFile bom;  // an editor's byte-order mark before the first section
    bom.parse("\xEF\xBB\xBF[A]\r\nk=1\r\n");
    EXPECT_EQ(bom.ReadInteger(QStringLiteral("A"), QStringLiteral("k")), 1);
    EXPECT_EQ(bom.toBytes(), QByteArray("\xEF\xBB\xBF[A]\r\nk=1\r\n"));

    IniFile noFinalEnd;
    noFinalEnd.parse("[A]\r\nk=1");
    EXPECT_EQ(noFinalEnd.toBytes(), QByteArray("[A]\r\nk=1\r\n"));
}

TEST(IniFile, UpdatesKeepOrderAndUnknownKeys)
{
    IniFile ini;
    ini.parse(koru::paraWindows1252(QStringLiteral("; cabeçalho\r\n"
                                                   "[Arquivos]\r\nArqu0=a\r\nArqu1=b\r\nOutra=x\r\n\r\n"
                                                   "[Opções]\r\nTop=5\r\n")));
    ini.WriteString(QStringLiteral("Arquivos"), QStringLiteral("Arqu0"), QStringLiteral("z"));
    // The empty line that closes [Arquivos] stays last: the new key goes after Outra=x, before
    // that line, and not right above the next header.
    ini.WriteString(QStringLiteral("Arquivos"), QStringLiteral("Arqu2"), QStringLiteral("c"));   // new: end of section
    ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("Left"), -3);                      // new: end of file
    ini.WriteBool(QStringLiteral("Idioma"), QStringLiteral("English"), true);                   // new section
    // The literal is split after \xe7 because the next letter "a" is a hex digit and would become
    // part of the escape; the same goes for \xf5 before "es".
    EXPECT_EQ(ini.toBytes(), QByteArray("; cabe\xe7" "alho\r\n"
                                        "[Arquivos]\r\nArqu0=z\r\nArqu1=b\r\nOutra=x\r\nArqu2=c\r\n\r\n"
                                        "[Op\xe7\xf5" "es]\r\nTop=5\r\nLeft=-3\r\n"
                                        "[Idioma]\r\nEnglish=1\r\n"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("arquivos")),
              (QStringList{QStringLiteral("Arqu0"), QStringLiteral("Arqu1"), QStringLiteral("Outra"), QStringLiteral("Arqu2")}));
    EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("Opções")),
              (QStringList{QStringLiteral("Top=5"), QStringLiteral("Left=-3")}));
    EXPECT_EQ(ini.ReadSections(),
              (QStringList{QStringLiteral("Arquivos"), QStringLiteral("Opções"), QStringLiteral("Idioma")}));

    ini.DeleteKey(QStringLiteral("ARQUIVOS"), QStringLiteral("arqu1"));
    ini.DeleteKey(QStringLiteral("Arquivos"), QStringLiteral("Nenhuma"));  // nothing happens
    // The header goes along with its keys. The empty line above it belongs to [Arquivos] and is
    // kept, so it ends up before [Idioma].
    ini.EraseSection(QStringLiteral("opções"));
    EXPECT_EQ(ini.toBytes(), QByteArray("; cabe\xe7" "alho\r\n"
                                        "[Arquivos]\r\nArqu0=z\r\nOutra=x\r\nArqu2=c\r\n\r\n"
                                        "[Idioma]\r\nEnglish=1\r\n"));
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Opções")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Opções"), QStringLiteral("Top"), 7), 7);
}

// Lines that are not "key=value" are kept where they are and ignored by lookups; keys before
// the first section belong to none.
TEST(IniFile, CorruptLinesAreSkippedAndKept)
{
    // "[sem fecho" has no closing bracket and opens no section, so Pico still belongs to [Geral].
    // The line "=sem chave" has a separator but an empty key, and does not count as a key.
    const QByteArray text = "solta=1\r\n"
                            "[Geral]\r\n"
                            "linha sem separador\r\n"
                            "=sem chave\r\n"
                            "[sem fecho\r\n"
                            "Pico=2\r\n"
                            "\x01\x02\xff\r\n";
    IniFile ini;
    ini.parse(text);
    EXPECT_FALSE(ini.ValueExists(QString(), QStringLiteral("solta")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Geral")), QStringList{QStringLiteral("Pico")});
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Geral"), QStringLiteral("Pico")), 2);
    ini.WriteInteger(QStringLiteral("Geral"), QStringLiteral("RMS"), 1);
    QByteArray expected = text;
    // The new key goes after the last line that is not empty, even one that is no key, so the
    // damaged bytes keep their place.
    expected.append("RMS=1\r\n");
    EXPECT_EQ(ini.toBytes(), expected);
}

TEST(IniFile, MissingFileIsEmptyAndSavesCreateIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KORU.ini"));
    // A missing path is no error: the document starts empty and remembers the path, which save
    // uses later without being given it again.
    IniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Opções"), QStringLiteral("Height"), 600), 600);
    ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("Height"), 700);
    EXPECT_TRUE(ini.isModified());
    QString error;
    ASSERT_TRUE(ini.save(&error)) << error.toStdString();
    EXPECT_FALSE(ini.isModified());
    EXPECT_EQ(readAll(path), QByteArray("[Op\xe7\xf5" "es]\r\nHeight=700\r\n"));
}

// A file that cannot be read to its end is an error, not an empty or partial document that a
// later save would put in place of the file.
TEST(IniFile, UnreadableFileIsAnError)
{
    QTemporaryDir dir;
    // A folder where a file is expected: the path exists, so load may not treat it like a missing
    // file, which gives an empty document.
    const QString folder = dir.filePath(QStringLiteral("pasta.ini"));
    ASSERT_TRUE(QDir().mkdir(folder));
    QStringList paths{folder};
    // Opens, then fails on the first read.
    if (QFile::exists(QStringLiteral("/proc/self/mem")))
        paths.append(QStringLiteral("/proc/self/mem"));
    for (const QString& path : paths) {
        IniFile ini;
        QString error;
        EXPECT_FALSE(ini.load(path, &error)) << path.toStdString();
        EXPECT_FALSE(error.isEmpty()) << path.toStdString();
    }
}

// The settings file is read at start and written at close: a file that could not be read is
// never saved over, whatever was written into the document meanwhile.
TEST(IniFile, FileThatCouldNotBeReadIsNeverSavedOver)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KORU.ini"));
    const QByteArray conteudo = paraWindows1252Test();
    writeAll(path, conteudo);
    IniFile ini;
    {
        // The block limits the life of this object to the failing load; readAll further down needs
        // to read the file again.
        koru::teste::ArquivoSemLeitura semLeitura(path);
        if (!semLeitura.ativo())
            GTEST_SKIP() << "this system reads the file whatever its permissions";
        QString error;
        EXPECT_FALSE(ini.load(path, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    ini.WriteInteger(QStringLiteral("Opções"), QStringLiteral("Top"), 5);
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_EQ(error, QStringLiteral("O arquivo não pôde ser lido e não foi sobrescrito: ") + path);
    // The same file by a roundabout path: the folder x does not exist, so the guard has to compare
    // cleaned-up paths and not their text.
    EXPECT_FALSE(ini.saveAs(dir.filePath(QStringLiteral("x/../KORU.ini")), &error));
    EXPECT_EQ(readAll(path), conteudo);
    // Hidden files are listed too, so a temporary file left behind by a refused save would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("KORU.ini")});

    // Elsewhere it can be saved; over the file only once the caller accepts it.
    EXPECT_TRUE(ini.saveAs(dir.filePath(QStringLiteral("Outro.ini")), &error)) << error.toStdString();
    ini.acceptOverwrite();
    EXPECT_TRUE(ini.saveAs(path, &error)) << error.toStdString();
    // The failed load left the document empty, so the file now holds just the key written since.
    // That loss of the old content is what acceptOverwrite agrees to.
    EXPECT_EQ(readAll(path), QByteArray("[Op\xe7\xf5" "es]\r\nTop=5\r\n"));

    // A read that succeeds lifts the guard; a missing file never sets it.
    IniFile outro;
    // For a missing file load returns true, and the save that follows needs no change to the
    // document and no acceptOverwrite.
    ASSERT_TRUE(outro.load(dir.filePath(QStringLiteral("novo.ini"))));
    EXPECT_TRUE(outro.save(&error)) << error.toStdString();
}

// An editor's byte-order mark before the first section is no part of its name.
TEST(IniFile, ByteOrderMarkBeforeTheFirstSection)
{
    IniFile ini;
    ini.parse("\xEF\xBB\xBF[A]\r\nk=1\r\n[B]\r\n");
    EXPECT_EQ(ini.ReadSections(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("A"), QStringLiteral("k")), 1);
    ini.WriteInteger(QStringLiteral("A"), QStringLiteral("k"), 2);
    EXPECT_EQ(ini.toBytes(), QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n[B]\r\n"));
}

TEST(IniFile, FailedSaveKeepsThePreviousFileAndReports)
{
    QTemporaryDir dir;
    // A name so long that no temporary file can be made beside it: the save fails even for a
    // privileged user, and the existing file stays as it was.
    const QString path = dir.filePath(QString(250, QLatin1Char('m')) + QStringLiteral(".ini"));
    writeAll(path, "[A]\r\nk=old\r\n");
    IniFile ini(path);
    ini.WriteString(QStringLiteral("A"), QStringLiteral("k"), QStringLiteral("new"));
    QString error;
    EXPECT_FALSE(ini.save(&error));
    EXPECT_FALSE(error.isEmpty());
    // Still marked as changed, so the caller can tell that the new value has not reached the disk.
    EXPECT_TRUE(ini.isModified());
    EXPECT_EQ(readAll(path), QByteArray("[A]\r\nk=old\r\n"));

    EXPECT_FALSE(ini.saveAs(dir.filePath(QStringLiteral("nao/existe/x.ini")), &error));
    EXPECT_FALSE(error.isEmpty());
}
