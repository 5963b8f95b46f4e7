#include "core/Geral.h"
#include "core/Preferencias.h"
#include "platform/FormatSettings.h"
#include "support/DecimaisScope.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cmath>

#include <sys/stat.h>

using namespace koru;
using koru::teste::DecimaisScope;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

void escreve(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
    f.write(data);
}

QByteArray le(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

bool existe(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

} // namespace

// ---- Numbers and texts --------------------------------------------------------------------

TEST(Preferencias, DecimalsDefaultRangeAndSignal)
{
    Preferencias p;
    EXPECT_EQ(p.Decimais(), 2);
    QSignalSpy spy(&p, &Preferencias::DecimaisChanged);
    p.setDecimais(4);
    p.setDecimais(4);
    p.setDecimais(9);
    p.setDecimais(-3);
    ASSERT_EQ(spy.count(), 3);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 4);
    EXPECT_EQ(spy.at(1).at(0).toInt(), 6);
    EXPECT_EQ(spy.at(2).at(0).toInt(), 0);
    EXPECT_EQ(p.property("Decimais").toInt(), 0);
}

TEST(FormataValor, UsesTheDecimalsOfThePreferencesAndTheSystemSeparator)
{
    struct Case {
        float x;
        int decimais;
        const char* texto; // with '#' for the decimal separator
    } cases[] = {
        {1.5f, 2, "1#50"},        {1.5f, 0, "2"},          {2.5f, 0, "3"}, // ties away from zero, as printed
        {-0.25f, 1, "-0#3"},     {3.14159f, 6, "3#141590"}, {0.0f, 2, "0#00"},
        {-0.001f, 2, "0#00"},    {12345.678f, 1, "12345#7"}, {1e7f, 2, "10000000#00"},
    };
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope fs(sep);
        for (const Case& c : cases) {
            DecimaisScope d(c.decimais);
            EXPECT_EQ(FormataValor(c.x), S(c.texto).replace(QLatin1Char('#'), sep)) << c.x << " " << c.decimais;
        }
    }
}

TEST(AjustaSeparadorDecimal, EveryPointAndCommaBecomesTheSystemSeparator)
{
    struct Case {
        const char* in;
        const char* comma;
        const char* point;
    } cases[] = {{"", "0", "0"}, {"1.234,5", "1,234,5", "1.234.5"}, {"12", "12", "12"}, {"0.5", "0,5", "0.5"},
                 {"7,25", "7,25", "7.25"}};
    for (const Case& c : cases) {
        {
            FormatSettingsScope fs(QLatin1Char(','));
            QString s = S(c.in);
            AjustaSeparadorDecimal(s);
            EXPECT_EQ(s, S(c.comma));
            QByteArray b(c.in);
            AjustaSeparadorDecimal(b);
            EXPECT_EQ(b, QByteArray(c.comma));
        }
        {
            FormatSettingsScope fs(QLatin1Char('.'));
            QString s = S(c.in);
            AjustaSeparadorDecimal(s);
            EXPECT_EQ(s, S(c.point));
        }
    }
}

TEST(StrParaSingle, ReadsBothSeparatorsWhateverTheSystem)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope fs(sep);
        EXPECT_EQ(StrParaSingle(S("1.5")), 1.5f);
        EXPECT_EQ(StrParaSingle(S("1,5")), 1.5f);
        EXPECT_EQ(StrParaSingle(S("")), 0.0f);
        EXPECT_EQ(StrParaSingle(S(" -2,25 ")), -2.25f);
        EXPECT_EQ(StrParaSingle(S("1e3")), 1000.0f);
        EXPECT_EQ(StrParaSingle(QByteArray("0,125")), 0.125f);
        EXPECT_FLOAT_EQ(StrParaSingle(S("44931.4270833333")), 44931.4270833333f);
        for (const char* bad : {"abc", "1.234,5", "1e39", "-1e39", "5 m/s", "."})
            EXPECT_THROW(StrParaSingle(S(bad)), ConversionError) << bad;

        // The reader that does not raise: the same numbers, and no number left as it was.
        for (const char* bom : {"1.5", "1,5", "", " -2,25 ", "1e3", "3.4e38", "1e-50"}) {
            float v = -7.0f;
            EXPECT_TRUE(TryStrParaSingle(S(bom), v)) << bom;
            EXPECT_EQ(v, StrParaSingle(S(bom))) << bom;
        }
        for (const char* bad : {"abc", "-", "1.234,5", "1e39", "-1e39", "1e400", "5 m/s", ".", "2,0 mm/s"}) {
            float v = -7.0f;
            EXPECT_FALSE(TryStrParaSingle(S(bad), v)) << bad;
            EXPECT_EQ(v, -7.0f) << bad;
        }
    }
}

TEST(TextHelpers, SeparaTextoAndPegaCampo)
{
    QStringList l{S("stale")};
    SeparaTexto(QLatin1Char(';'), S("a;b;;c;"), l);
    EXPECT_EQ(l, (QStringList{S("a"), S("b"), S(""), S("c")}));
    SeparaTexto(QLatin1Char(';'), S(""), l);
    EXPECT_TRUE(l.isEmpty());
    SeparaTexto(QLatin1Char(';'), S(";x"), l);
    EXPECT_EQ(l, (QStringList{S(""), S("x")}));

    EXPECT_EQ(PegaCampo(2, S(";"), S("um;dois")), S("dois"));
    EXPECT_EQ(PegaCampo(3, S(";"), S("um;dois")), S(""));
    EXPECT_EQ(PegaCampo(1, S(";"), S("um;dois")), S("um"));
    EXPECT_EQ(PegaCampo(2, S("x"), S("aXbxc")), S("b")); // separator matched regardless of case
    EXPECT_EQ(PegaCampo(2, S("<sep>"), S("a<SEP>b<sep>c")), S("b"));
    EXPECT_EQ(PegaCampo(0, S(";"), S("a;b")), S(""));
    EXPECT_EQ(PegaCampo(2, S(";"), S("a;")), S(""));

    EXPECT_TRUE(ComecaCom(S("ZR313 coletor"), S("ZR313")));
    EXPECT_FALSE(ComecaCom(S("zr313"), S("ZR313")));
    EXPECT_FALSE(ComecaCom(S("ZR"), S("ZR313")));
    EXPECT_TRUE(ComecaCom(S("abc"), S("")));

    EXPECT_TRUE(ComparaPrefixo(S("RESPOSTA1"), S("RESPX")));  // first 4 of B
    EXPECT_FALSE(ComparaPrefixo(S("RESX"), S("RESPX")));
    EXPECT_TRUE(ComparaPrefixo(S("anything"), S("Z")));      // one character matches anything
    EXPECT_TRUE(ComparaPrefixo(S(""), S("")));
    EXPECT_FALSE(ComparaPrefixo(S("RE"), S("RESPX")));
}

TEST(TextHelpers, EmailValido)
{
    struct Case {
        const char* s;
        bool ok;
    } cases[] = {{"a@b.c", true},      {"nome@empresa.com.br", true}, {"@b.c", false},  {"ab.c", false},
                 {"a@bc", false},      {"a@.bc", false},              {"a@bc.", false}, {"a@b.c.", true},
                 {"a@b@c.d", true},    {"", false},                   {"a@", false}};
    for (const Case& c : cases)
        EXPECT_EQ(EmailValido(S(c.s)), c.ok) << c.s;
}

TEST(TextHelpers, DiaDaSemana)
{
    struct Case {
        const char* s;
        int d;
    } cases[] = {{"Domingo", 1}, {"segunda", 2}, {"Terça", 3}, {"TERCA", 3},  {"quarta", 4},  {"Quinta", 5},
                 {"SEXTA", 6},   {"Sábado", 7},  {"sabado", 7}, {"Monday", 0}, {"", 0},       {"Segunda-feira", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DiaDaSemana(S(c.s)), c.d) << c.s;
}

TEST(TextHelpers, CodigoBase36)
{
    EXPECT_EQ(CodigoBase36(0), S("00"));
    EXPECT_EQ(CodigoBase36(1), S("01"));
    EXPECT_EQ(CodigoBase36(36), S("10"));
    EXPECT_EQ(CodigoBase36(37), S("11"));
    EXPECT_EQ(CodigoBase36(35), S("0Z"));
    EXPECT_EQ(CodigoBase36(1295), S("ZZ"));
    EXPECT_EQ(CodigoBase36(1296), S(""));
    EXPECT_EQ(CodigoBase36(-1), S(""));
}

TEST(TextHelpers, FiltraCaracterNome)
{
    for (const QChar c : S("\"./:<>?[\\]`{|}´"))
        EXPECT_EQ(FiltraCaracterNome(c), QChar(0)) << int(c.unicode());
    for (const QChar c : S("aZ09 -_çÃ'!@#$%&()*+,;="))
        EXPECT_EQ(FiltraCaracterNome(c), c) << int(c.unicode());
}

TEST(TextHelpers, FiltroSugerido)
{
    struct Case {
        float cpm;
        const char* faixa; // nullptr: empty
    } cases[] = {{0.0f, nullptr},     {-60.0f, nullptr},       {NAN, nullptr},        {1.0f, "50Hz"},
                 {2400.0f, "50Hz"},   {2999.0f, "50Hz"},       {3000.0f, "100Hz"},    {6000.0f, "200Hz"},
                 {12000.0f, "500Hz"}, {30000.0f, "1kHz"},      {60000.0f, "2kHz"},    {120000.0f, "5kHz"},
                 {300000.0f, "10kHz"}, {599999.0f, "10kHz"},   {600000.0f, "> 10kHz"}};
    for (const Case& c : cases) {
        const QString expected = c.faixa ? S("Filtro sugerido: ") + S(c.faixa) : QString();
        EXPECT_EQ(FiltroSugerido(c.cpm), expected) << c.cpm;
    }
}

TEST(TextHelpers, ByteAndBitOrder)
{
    EXPECT_EQ(InverteBytes32(0x0100A8C0u), 0xC0A80001u); // 192.168.0.1
    EXPECT_EQ(InverteBytes32(InverteBytes32(0x12345678u)), 0x12345678u);
    EXPECT_EQ(InverteBits8(0x01), 0x80);
    EXPECT_EQ(InverteBits8(0xF0), 0x0F);
    EXPECT_EQ(InverteBits8(0xA5), 0xA5);
    EXPECT_EQ(InverteBits8(0x13), 0xC8);
    for (int b = 0; b < 256; ++b)
        ASSERT_EQ(InverteBits8(InverteBits8(quint8(b))), b);
}

// ---- Dates and versions -------------------------------------------------------------------

TEST(DateNames, FileNameStemAndItsDisplayForm)
{
    EXPECT_EQ(NomeArquivoDaData(dataHoraParaNumero(QDate(2024, 3, 5), QTime(7, 8, 9))), S("240305_070809"));
    EXPECT_EQ(NomeArquivoDaData(44931.4270833333), S("230105_101500")); // rounded, not 10:14:59
    EXPECT_EQ(NomeArquivoDaData(dataHoraParaNumero(QDate(2000, 12, 31), QTime(23, 59, 59, 999))), S("001231_235959"));
    EXPECT_EQ(NomeArquivoDaData(std::nan("")), S(""));

    EXPECT_EQ(DataDoNomeArquivo(S("240305_070809")), S("05/03/24 07:08:09"));
    EXPECT_EQ(DataDoNomeArquivo(S("240305_070809.KORU8")), S("05/03/24 07:08:09"));
    EXPECT_EQ(DataDoNomeArquivo(S("2403")), S("/03/24 ::")); // not checked, never out of bounds

    // The display form reads back as the date in a day-month-year system format.
    FormatSettingsScope fs(QLatin1Char(','), S("dd/MM/yyyy"), S("HH:mm:ss"));
    EXPECT_EQ(NomeArquivoDaData(StrToDateTime(DataDoNomeArquivo(S("240305_070809")))), S("240305_070809"));
}

TEST(DateNames, DataArquivoHasTwoSecondResolution)
{
    QTemporaryDir tmp;
    const QString f = tmp.filePath(S("x.json"));
    escreve(f, "{}");
    {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 3, 700)), QFileDevice::FileModificationTime));
    }
    EXPECT_DOUBLE_EQ(DataArquivo(f), dataHoraParaNumero(QDate(2024, 3, 5), QTime(10, 15, 2)));
    EXPECT_EQ(DataArquivo(tmp.filePath(S("missing"))), 0.0);
    EXPECT_EQ(DataArquivo(tmp.path()), 0.0);
    EXPECT_EQ(DataArquivo(QString()), 0.0);
}

TEST(DateNames, VersaoPrograma)
{
    const QString old = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(S("3.14.15.926"));
    EXPECT_EQ(VersaoPrograma(), S("3.14.15"));
    QCoreApplication::setApplicationVersion(S("2.1"));
    EXPECT_EQ(VersaoPrograma(), S("2.1.0"));
    QCoreApplication::setApplicationVersion(old);
}

// ---- Folders and files --------------------------------------------------------------------

class Pastas : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString p(const char* rel) const { return tmp.filePath(S(rel)); }
};

// The user's temporary folder as the system gives it (TMPDIR), the second form with exactly
// one separator at the end however the variable is written.
TEST_F(Pastas, TemporaryFolder)
{
    const bool tinha = qEnvironmentVariableIsSet("TMPDIR");
    const QByteArray antes = qgetenv("TMPDIR");
    const QString pasta = p("temporarios");
    ASSERT_TRUE(QDir().mkpath(pasta));
    for (const QString& valor : {pasta, pasta + QLatin1Char('/'), pasta + S("//")}) {
        qputenv("TMPDIR", QFile::encodeName(valor));
        EXPECT_EQ(PastaTemp(), pasta) << valor.toStdString();
        EXPECT_EQ(PastaTempComBarra(), pasta + QLatin1Char('/')) << valor.toStdString();
    }
    if (tinha)
        qputenv("TMPDIR", antes);
    else
        qunsetenv("TMPDIR");
}

TEST_F(Pastas, ContaArquivos)
{
    escreve(p("d/a.txt"), "1");
    escreve(p("d/B.TXT"), "2");
    escreve(p("d/.lista.txt"), "3");
    escreve(p("d/c.dat"), "4");
    escreve(p("d/noext"), "5");
    QDir().mkpath(p("d/pasta.txt"));
    EXPECT_EQ(ContaArquivos(p("d"), S("*.txt")), 3); // a.txt, B.TXT and the folder
    EXPECT_EQ(ContaArquivos(p("d/"), S("*.TXT")), 3);
    EXPECT_EQ(ContaArquivos(p("d"), S("*.*")), 5);   // every name, with or without a dot
    EXPECT_EQ(ContaArquivos(p("d"), S("*.CFG9")), 0);
    EXPECT_EQ(ContaArquivos(p("missing"), S("*.*")), 0);
    EXPECT_EQ(ContaArquivos(QString(), S("*.*")), 0);
}

TEST_F(Pastas, ApagaArquivosPastaKeepsDotFilesAndFolders)
{
    escreve(p("d/a.txt"), "1");
    escreve(p("d/b.txt"), "2");
    escreve(p("d/.lista"), "3");
    escreve(p("d/sub/inner.txt"), "4");
    escreve(p("outside/target.txt"), "5");
    ASSERT_TRUE(QFile::link(p("outside/target.txt"), p("d/link.txt")));
    ASSERT_TRUE(QFile::link(p("outside"), p("d/linkdir")));
    ApagaArquivosPasta(p("d/"));
    EXPECT_FALSE(existe(p("d/a.txt")));
    EXPECT_FALSE(existe(p("d/b.txt")));
    EXPECT_FALSE(existe(p("d/link.txt")));
    EXPECT_TRUE(existe(p("d/.lista")));
    EXPECT_TRUE(existe(p("d/sub/inner.txt")));
    EXPECT_TRUE(existe(p("d/linkdir")));
    EXPECT_EQ(le(p("outside/target.txt")), QByteArray("5")); // what a link points to stays
    ApagaArquivosPasta(QString()); // nothing, and never the working folder
}

TEST_F(Pastas, TamanhoPastaCountsSubFoldersButNotLinks)
{
    escreve(p("d/a"), QByteArray(100, 'a'));
    escreve(p("d/.h"), QByteArray(10, 'h'));
    escreve(p("d/s/b"), QByteArray(1000, 'b'));
    escreve(p("d/s/t/c"), QByteArray(5, 'c'));
    escreve(p("big"), QByteArray(50000, 'x'));
    ASSERT_TRUE(QFile::link(p("big"), p("d/linkfile")));
    ASSERT_TRUE(QFile::link(tmp.path(), p("d/s/loop")));
    EXPECT_EQ(TamanhoPasta(p("d")), 1115);
    EXPECT_EQ(TamanhoPasta(p("d/")), 1115);
    EXPECT_EQ(TamanhoPasta(p("missing")), 0);
    EXPECT_EQ(TamanhoPasta(QString()), 0);
}

// The mounted volumes: the one that holds the root and the one that holds the temporary
// folder are listed once each, in order; a place that does not exist has no label.
TEST_F(Pastas, Volumes)
{
    EXPECT_EQ(NomeVolume(QString()), S(""));
    EXPECT_EQ(NomeVolume(p("no/such/place")), S(""));
    const QStringList roots = RaizesVolumes();
    EXPECT_TRUE(roots.contains(S("/")));
    const QString daPasta = QStorageInfo(tmp.path()).rootPath();
    EXPECT_TRUE(roots.contains(daPasta)) << daPasta.toStdString();
    for (const QString& r : roots)
        EXPECT_TRUE(QFileInfo(r).isDir()) << r.toStdString();
    QStringList sorted = roots;
    sorted.sort();
    sorted.removeDuplicates();
    EXPECT_EQ(roots, sorted);
}

TEST_F(Pastas, ApagaShellDeletesFilesAndFoldersPermanently)
{
    ScriptedMessages msgs;
    escreve(p("f.txt"), "x");
    escreve(p("d/a/b.txt"), "y");
    escreve(p("keep/k.txt"), "k");
    ASSERT_TRUE(QFile::link(p("keep"), p("d/link")));
    EXPECT_TRUE(ApagaShell(p("f.txt"), false));
    EXPECT_FALSE(existe(p("f.txt")));
    EXPECT_TRUE(ApagaShell(p("d"), false));
    EXPECT_FALSE(existe(p("d")));
    EXPECT_EQ(le(p("keep/k.txt")), QByteArray("k")); // the link went, not its target
    EXPECT_TRUE(msgs.shown().isEmpty());

    // With confirmation: No keeps the item, Yes deletes it.
    escreve(p("c.txt"), "c");
    msgs.answer(Resposta::Nao);
    EXPECT_FALSE(ApagaShell(p("c.txt"), true));
    EXPECT_TRUE(existe(p("c.txt")));
    msgs.answer(Resposta::Sim);
    EXPECT_TRUE(ApagaShell(p("c.txt"), true));
    EXPECT_FALSE(existe(p("c.txt")));
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Question).size(), 2);

    EXPECT_FALSE(ApagaShell(p("missing"), false));
    EXPECT_FALSE(ApagaShell(QString(), false));
    EXPECT_FALSE(ApagaShell(S("/"), false));
    EXPECT_FALSE(ApagaShell(QDir::homePath(), false));
    EXPECT_FALSE(ApagaShell(QDir::homePath() + S("/"), false));
}

class Lixeira : public Pastas {
protected:
    void SetUp() override
    {
        m_old = qgetenv("XDG_DATA_HOME");
        m_had = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(p("data")));
    }
    void TearDown() override
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_old);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QByteArray m_old;
    bool m_had = false;
};

TEST_F(Lixeira, EnviaLixeiraMovesIntoTheDesktopTrash)
{
    escreve(p("work/Medição 1.txt"), "m1");
    const QString original = p("work/Medição 1.txt");
    const double antes = agoraNumero();
    ASSERT_TRUE(EnviaLixeira(original));
    EXPECT_FALSE(existe(original));
    EXPECT_EQ(le(p("data/Trash/files/Medição 1.txt")), QByteArray("m1"));
    const QByteArray info = le(p("data/Trash/info/Medição 1.txt.trashinfo"));
    const QList<QByteArray> lines = info.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], QByteArray("[Trash Info]"));
    EXPECT_EQ(lines[1], "Path=" + QUrl::toPercentEncoding(original, "/"));
    EXPECT_TRUE(lines[1].contains("Medi%C3%A7%C3%A3o%201.txt"));
    ASSERT_TRUE(lines[2].startsWith("DeletionDate="));
    const QDateTime when = QDateTime::fromString(QString::fromLatin1(lines[2].mid(13)), Qt::ISODate);
    ASSERT_TRUE(when.isValid());
    EXPECT_GE(dataHoraParaNumero(when), antes - 2.0 / 86400);

    // A second item of the same name gets a free name; folders go whole.
    escreve(p("work/Medição 1.txt"), "m2");
    ASSERT_TRUE(EnviaLixeira(p("work/Medição 1.txt")));
    EXPECT_EQ(le(p("data/Trash/files/Medição 1.txt.2")), QByteArray("m2"));
    EXPECT_TRUE(existe(p("data/Trash/info/Medição 1.txt.2.trashinfo")));
    escreve(p("work/pasta/a/b.txt"), "b");
    ASSERT_TRUE(EnviaLixeira(p("work/pasta")));
    EXPECT_EQ(le(p("data/Trash/files/pasta/a/b.txt")), QByteArray("b"));
    EXPECT_FALSE(existe(p("work/pasta")));

    EXPECT_FALSE(EnviaLixeira(p("work/missing")));
    EXPECT_FALSE(existe(p("data/Trash/info/missing.trashinfo")));
    EXPECT_FALSE(EnviaLixeira(QString()));
    EXPECT_FALSE(EnviaLixeira(p("data/Trash/files/pasta"))); // already in the trash
}

TEST_F(Pastas, MoveShell)
{
    // Into an existing folder.
    escreve(p("a.txt"), "a");
    QDir().mkpath(p("dest"));
    EXPECT_TRUE(MoveShell(p("a.txt"), p("dest")));
    EXPECT_EQ(le(p("dest/a.txt")), QByteArray("a"));
    EXPECT_FALSE(existe(p("a.txt")));

    // To a new path whose parents are missing.
    EXPECT_TRUE(MoveShell(p("dest/a.txt"), p("x/y/renamed.txt")));
    EXPECT_EQ(le(p("x/y/renamed.txt")), QByteArray("a"));

    // A folder meeting a folder of the same name is merged; same-named files are replaced.
    escreve(p("Dados/Maq/V 1kHz 8k/240305_070809.KORU8"), "new");
    escreve(p("Dados/Maq/V 1kHz 8k/240306_000000.KORU8"), "only new");
    escreve(p("BKP/Maq/V 1kHz 8k/240305_070809.KORU8"), "old");
    escreve(p("BKP/Maq/V 1kHz 8k/230101_000000.KORU8"), "only old");
    EXPECT_TRUE(MoveShell(p("Dados/Maq"), p("BKP")));
    EXPECT_FALSE(existe(p("Dados/Maq")));
    EXPECT_EQ(le(p("BKP/Maq/V 1kHz 8k/240305_070809.KORU8")), QByteArray("new"));
    EXPECT_EQ(le(p("BKP/Maq/V 1kHz 8k/240306_000000.KORU8")), QByteArray("only new"));
    EXPECT_EQ(le(p("BKP/Maq/V 1kHz 8k/230101_000000.KORU8")), QByteArray("only old"));

    // Links move as links.
    escreve(p("target.txt"), "t");
    ASSERT_TRUE(QFile::link(p("target.txt"), p("lnk")));
    EXPECT_TRUE(MoveShell(p("lnk"), p("dest/lnk")));
    EXPECT_TRUE(QFileInfo(p("dest/lnk")).isSymLink());
    EXPECT_EQ(le(p("dest/lnk")), QByteArray("t"));

    // Refused: onto itself, into itself, missing source, empty names, a file onto a folder.
    QDir().mkpath(p("self/sub"));
    EXPECT_FALSE(MoveShell(p("self"), p("self")));
    EXPECT_FALSE(MoveShell(p("self"), p("self/sub")));
    EXPECT_TRUE(existe(p("self/sub")));
    EXPECT_FALSE(MoveShell(p("missing"), p("dest")));
    EXPECT_FALSE(MoveShell(QString(), p("dest")));
    EXPECT_FALSE(MoveShell(p("target.txt"), QString()));
    escreve(p("f"), "f");
    QDir().mkpath(p("g/f/inner"));
    EXPECT_FALSE(MoveShell(p("f"), p("g")));
    EXPECT_EQ(le(p("f")), QByteArray("f"));
}

// Moving without replacing: an existing target (file or folder, even an empty one) is left
// alone and so is the source; links move as links; parents are created.
TEST_F(Pastas, MoveSemSubstituir)
{
    escreve(p("Dados/L1/Motor/M.CFG9"), "m");
    QDir().mkpath(p("BKP/L1/Motor"));
    EXPECT_FALSE(MoveSemSubstituir(p("Dados/L1/Motor"), p("BKP/L1/Motor")));  // an empty folder too
    EXPECT_EQ(le(p("Dados/L1/Motor/M.CFG9")), QByteArray("m"));
    escreve(p("Dados/L1/Outro.CFG9"), "o");
    EXPECT_FALSE(MoveSemSubstituir(p("Dados/L1/Motor/M.CFG9"), p("Dados/L1/Outro.CFG9")));
    EXPECT_EQ(le(p("Dados/L1/Outro.CFG9")), QByteArray("o"));

    EXPECT_TRUE(MoveSemSubstituir(p("Dados/L1/Motor"), p("BKP2/L1/Motor")));
    EXPECT_EQ(le(p("BKP2/L1/Motor/M.CFG9")), QByteArray("m"));
    EXPECT_FALSE(existe(p("Dados/L1/Motor")));

    ASSERT_TRUE(QFile::link(p("Dados/L1/Outro.CFG9"), p("Dados/lnk")));
    EXPECT_TRUE(MoveSemSubstituir(p("Dados/lnk"), p("Dados/lnk2")));
    EXPECT_TRUE(QFileInfo(p("Dados/lnk2")).isSymLink());

    QDir().mkpath(p("self/sub"));
    EXPECT_FALSE(MoveSemSubstituir(p("self"), p("self/sub/x")));
    EXPECT_FALSE(MoveSemSubstituir(p("missing"), p("x")));
    EXPECT_FALSE(MoveSemSubstituir(p("self"), QString()));
}

// Across disks the folder is copied, then the source removed. Shared memory is another file
// system on most machines; where it is not, there is nothing to show.
TEST(PastasDiscos, MoveSemSubstituirAcrossDisks)
{
    QTemporaryDir aqui;
    QTemporaryDir outro(QStringLiteral("/dev/shm/koru-XXXXXX"));
    if (!outro.isValid())
        GTEST_SKIP() << "no /dev/shm";
    struct stat a {}, b {};
    ::stat(QFile::encodeName(aqui.path()).constData(), &a);
    ::stat(QFile::encodeName(outro.path()).constData(), &b);
    if (a.st_dev == b.st_dev)
        GTEST_SKIP() << "/dev/shm is on the same file system";
    escreve(aqui.filePath(S("L1/Motor/X/V 1kHz 8k/a.KORU8")), "k");
    escreve(aqui.filePath(S("L1/Motor/M.CFG9")), "m");
    EXPECT_TRUE(MoveSemSubstituir(aqui.filePath(S("L1/Motor")), outro.filePath(S("L1/Motor"))));
    EXPECT_EQ(le(outro.filePath(S("L1/Motor/X/V 1kHz 8k/a.KORU8"))), QByteArray("k"));
    EXPECT_EQ(le(outro.filePath(S("L1/Motor/M.CFG9"))), QByteArray("m"));
    EXPECT_FALSE(existe(aqui.filePath(S("L1/Motor"))));
}

TEST_F(Pastas, CopiaShellKeepsTimesAndLinks)
{
    escreve(p("src/a.txt"), "a");
    escreve(p("src/sub/b.txt"), "b");
    ASSERT_TRUE(QFile::link(S("sub/b.txt"), p("src/rel-link")));
    const QDateTime stamp(QDate(2023, 1, 5), QTime(10, 15, 0));
    {
        QFile f(p("src/a.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    QDir().mkpath(p("dst"));
    // One file into a folder.
    EXPECT_TRUE(CopiaShell(p("src/a.txt"), p("dst")));
    EXPECT_EQ(le(p("dst/a.txt")), QByteArray("a"));
    EXPECT_EQ(QFileInfo(p("dst/a.txt")).lastModified(), stamp);
    EXPECT_EQ(le(p("src/a.txt")), QByteArray("a"));
    // A whole folder to a new name.
    EXPECT_TRUE(CopiaShell(p("src"), p("copy")));
    EXPECT_EQ(le(p("copy/sub/b.txt")), QByteArray("b"));
    EXPECT_TRUE(QFileInfo(p("copy/rel-link")).isSymLink());
    EXPECT_EQ(le(p("copy/rel-link")), QByteArray("b"));
    // "copy" exists now: the folder goes into it; files of the same name are replaced.
    escreve(p("src/sub/b.txt"), "b2");
    EXPECT_TRUE(CopiaShell(p("src"), p("copy")));
    EXPECT_EQ(le(p("copy/src/sub/b.txt")), QByteArray("b2"));
    escreve(p("src/sub/b.txt"), "b3");
    EXPECT_TRUE(CopiaShell(p("src"), p("copy")));
    EXPECT_EQ(le(p("copy/src/sub/b.txt")), QByteArray("b3"));
    // Refused: onto itself, into itself, missing source.
    EXPECT_FALSE(CopiaShell(p("src"), p("copy/..")));
    EXPECT_EQ(le(p("src/sub/b.txt")), QByteArray("b3"));
    EXPECT_FALSE(CopiaShell(p("src"), p("src/sub")));
    EXPECT_FALSE(existe(p("src/sub/src")));
    EXPECT_FALSE(CopiaShell(p("missing"), p("dst")));
}

TEST_F(Pastas, CopiaImagensShowsItsFailure)
{
    ScriptedMessages msgs;
    escreve(p("fotos/1.jpg"), "jpg");
    EXPECT_TRUE(CopiaImagens(p("fotos"), p("painel/fotos")));
    EXPECT_EQ(le(p("painel/fotos/1.jpg")), QByteArray("jpg"));
    EXPECT_TRUE(msgs.shown().isEmpty());

    escreve(p("blocked"), "a file where a folder should be");
    QDir().mkpath(p("fotos2/x"));
    escreve(p("fotos2/x/2.jpg"), "2");
    escreve(p("painel2/fotos2/x"), "file in the way");
    EXPECT_FALSE(CopiaImagens(p("fotos2"), p("painel2")));
    ASSERT_EQ(msgs.texts(ScriptedMessages::Kind::Warning).size(), 1);
    EXPECT_TRUE(msgs.last().startsWith(S(" Houve um erro na cópia das imagens: "))) << msgs.last().toStdString();
}

// ---- Network ------------------------------------------------------------------------------

TEST(Rede, NomeDoHost)
{
    EXPECT_EQ(NomeDoHost(S("")), S(""));
    EXPECT_EQ(NomeDoHost(S("not an address")), S(""));
    EXPECT_EQ(NomeDoHost(S("300.1.1.1")), S(""));
    EXPECT_EQ(NomeDoHost(S("::1")), S(""));
    EXPECT_FALSE(NomeDoHost(S("127.0.0.1")).isEmpty()); // answered by the hosts file
}
