/*
 * Checks the JSON layer in two parts: the free functions escreveJson and leJson, which turn a tree
 * into bytes and back, and JsonDoc, which holds one tree, reaches into it by paths such as
 * "Canais[0].Nr_Canal" and ties it to files. Written bytes are compared exactly or read back, and
 * the reader is also measured against nlohmann's own parser. A parse or load that fails reports an
 * error; after a failed load of an existing file, save refuses that same path until
 * acceptOverwrite is called.
 */
#include "platform/JsonDoc.h"
#include "support/ArquivoSemLeitura.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using koru::Json;
using koru::JsonDoc;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

bool pureAscii(const QByteArray& b)
{
    // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it is
    // unsigned they fail the upper one. A raw tab is refused too, since the writer indents with
    // blanks and escapes tabs.
    for (char c : b)
        if (!(c == '\r' || c == '\n' || (c >= 0x20 && c <= 0x7E)))
            return false;
    return true;
}

} // namespace

TEST(JsonWriter, StringEscapesTable)
{
    struct Case { QString text; const char* written; };
    const Case cases[] = {
        {QStringLiteral("Linha1\\Bomba.CFG9"), R"("Linha1\\Bomba.CFG9")"},
        {QStringLiteral("a/b"), R"("a\/b")"},
        {QStringLiteral("diz \"oi\""), R"("diz \"oi\"")"},
        {QStringLiteral("\b\t\n\f\r"), R"("\b\t\n\f\r")"},
        {QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F), R"("\u0001\u001f\u007f")"},
        {QStringLiteral("Satisfatório"), R"("Satisfat\u00f3rio")"},
        {QStringLiteral("ATENÇÃO"), R"("ATEN\u00c7\u00c3O")"},
        {QStringLiteral("5 €"), R"("5 \u20ac")"},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), R"("\ud83d\ude00")"},
        {QStringLiteral(" ~!"), R"(" ~!")"},
        {QString(), R"("")"},
    };
    for (const Case& c : cases) {
        const QByteArray out = koru::escreveJson(koru::jsonTexto(c.text));
        EXPECT_EQ(out, QByteArray(c.written)) << c.written;
        Json back;
        ASSERT_TRUE(koru::leJson(out, &back));
        EXPECT_EQ(koru::textoJson(back.get<std::string>()), c.text) << c.written;
    }
}

TEST(JsonWriter, IndentedLayoutInInsertionOrder)
{
    JsonDoc doc;
    doc.put(QStringLiteral("Internet"), false);
    doc.put(QStringLiteral("Porta"), "40");
    // "[]" appends an element and creates the array if it is missing; the element then has index
    // 0, which the next paths use to fill it in.
    doc.put(QStringLiteral("Canais[]"), Json::object());
    doc.put(QStringLiteral("Canais[0].Nr_Canal"), 1);
    doc.put(QStringLiteral("Canais[0].Abas"), Json::array());
    doc.put(QStringLiteral("Canais[0].Extra"), Json::object());
    doc.put(QStringLiteral("Data[]"), Json::array({"44562.4375", true, "1780"}));
    doc.put(QStringLiteral("Data[]"), Json::array());
    doc.put(QStringLiteral("Numero"), 44931.4270833333);
    doc.put(QStringLiteral("Nada"), nullptr);
    doc.put(QStringLiteral("Alfa"), -3);
    // One blank per level, CRLF between lines, empty arrays and objects closed on the same line,
    // and no line end after the last brace. Members stay in the order of the put calls, which is
    // why Alfa comes last.
    const QByteArray expected =
        "{\r\n"
        " \"Internet\": false,\r\n"
        " \"Porta\": \"40\",\r\n"
        " \"Canais\": [\r\n"
        "  {\r\n"
        "   \"Nr_Canal\": 1,\r\n"
        "   \"Abas\": [],\r\n"
        "   \"Extra\": {}\r\n"
        "  }\r\n"
        " ],\r\n"
        " \"Data\": [\r\n"
        "  [\r\n"
        "   \"44562.4375\",\r\n"
        "   true,\r\n"
        "   \"1780\"\r\n"
        "  ],\r\n"
        "  []\r\n"
        " ],\r\n"
        " \"Numero\": 44931.4270833333,\r\n"
        " \"Nada\": null,\r\n"
        " \"Alfa\": -3\r\n"
        "}";
    EXPECT_EQ(doc.toBytes(), expected);
    EXPECT_EQ(koru::escreveJson(doc.root(), false),
              QByteArray(R"({"Internet":false,"Porta":"40","Canais":[{"Nr_Canal":1,"Abas":[],"Extra":{}}],)"
                         R"("Data":[["44562.4375",true,"1780"],[]],"Numero":44931.4270833333,"Nada":null,"Alfa":-3})"));
    EXPECT_EQ(koru::escreveJson(Json::array({"Nome", "RMS", "Pico Max"}), false), QByteArray(R"(["Nome","RMS","Pico Max"])"));
}

// Non-ASCII keys and values come back the same after a write and a read; the bytes are ASCII.
TEST(JsonWriter, RoundTripIsPureAscii)
{
    JsonDoc doc;
    // The value ends in a backslash; left unescaped it would swallow the closing quote.
    doc.put(QStringLiteral("Nome_da_Configuração"), koru::jsonTexto(QStringLiteral("Linha1\\Bomba\\")));
    doc.put(QStringLiteral("Estado da Data"), koru::jsonTexto(QStringLiteral("Inaceitável – ç/€\t")));
    doc.put(QStringLiteral("Bandas.Nome"), Json::array({"RMS", "Pico Max", "F. Crista"}));
    const QByteArray bytes = doc.toBytes();
    EXPECT_TRUE(pureAscii(bytes));
    JsonDoc back;
    ASSERT_TRUE(back.parse(bytes));
    EXPECT_EQ(back.root(), doc.root());
    EXPECT_EQ(back.toBytes(), bytes);
    EXPECT_EQ(back.string(QStringLiteral("Estado da Data")), QStringLiteral("Inaceitável – ç/€\t"));
}

// Every finite double written reads back, the largest ones too.
TEST(JsonWriter, ExtremeNumbersReadBack)
{
    // Rounded to 15 digits, the first value would become 1.79769313486232e308, which is beyond the
    // range of a double and could not be read back as a finite number, so the writer may not round
    // it that way.
    for (const double v : {1.7976931348623157e308, -1.7976931348623157e308, 1.7976931348623e308,
                           2.2250738585072014e-308, 4.9406564584124654e-324, -1e-300, 123.456}) {
        const QByteArray bytes = koru::escreveJson(Json::array({v}));
        Json back;
        QString error;
        ASSERT_TRUE(koru::leJson(bytes, &back, &error)) << bytes.toStdString() << ": " << error.toStdString();
        const double lido = back[0].get<double>();
        EXPECT_TRUE(std::isfinite(lido)) << bytes.toStdString();
        // For the smallest value, 4.94e-324, the product underflows to 0, so there the number has
        // to come back exactly.
        EXPECT_NEAR(lido, v, std::abs(v) * 1e-14) << bytes.toStdString();
    }
}

TEST(JsonReader, DecodesUtf16Utf8AndLatin1)
{
    const QString text = QStringLiteral("{\"Nome\": \"Ação €\"}");
    QByteArray utf16("\xFF\xFE", 2);
    // utf16() gives units in the machine's byte order, which matches the FF FE mark on a
    // little-endian machine. Each unit takes two bytes, hence the size times 2.
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    struct Case { const char* name; QByteArray bytes; QString expected; };
    // Without a mark the bytes decide: E7 E3 is no valid UTF-8 sequence, so the reader falls back
    // to one byte per character and gets "ção". That sample leaves out the euro sign, which
    // Latin-1 does not have.
    const Case cases[] = {
        {"utf16le bom", utf16, QStringLiteral("Ação €")},
        {"utf8 bom", QByteArray("\xEF\xBB\xBF") + text.toUtf8(), QStringLiteral("Ação €")},
        {"utf8", text.toUtf8(), QStringLiteral("Ação €")},
        {"latin1", QByteArray("{\"Nome\": \"A\xE7\xE3o\"}"), QStringLiteral("Ação")},
        {"escaped", QByteArray(R"({"Nome": "A\u00e7\u00e3o \u20ac"})"), QStringLiteral("Ação €")},
    };
    for (const Case& c : cases) {
        JsonDoc doc;
        QString error;
        ASSERT_TRUE(doc.parse(c.bytes, &error)) << c.name << ": " << error.toStdString();
        EXPECT_EQ(doc.string(QStringLiteral("Nome")), c.expected) << c.name;
    }
}

// Bad input gives an error and leaves the document as it was.
TEST(JsonReader, BadInputIsAnErrorAndChangesNothing)
{
    // The run of 100000 brackets and the 300 balanced levels exceed the depth the reader accepts,
    // so it has to give up with an error and not follow them down. FF FE 7B is a byte-order mark
    // followed by half a UTF-16 unit.
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("   \r\n"),
        QByteArray("{\"Canais\": [ {\"Nr_Canal\": 1}, "),  // truncated
        QByteArray("[Geral]\r\nData=1\r\n"),            // an INI file
        QByteArray("{\"a\": 1} lixo"),
        QByteArray("\xFF\xFE\x7B"),                       // odd UTF-16
        QByteArray("{'a': 1}"),
        QByteArray(100000, '['),                          // absurdly deep
        QByteArray(300, '[') + QByteArray(300, ']'),
        QByteArray("3E312"),                              // beyond the range of a double
        QByteArray("{\"a\": [1, -1e400]}"),
    };
    for (const QByteArray& bytes : cases) {
        JsonDoc doc;
        doc.put(QStringLiteral("Antes"), true);
        const Json before = doc.root();
        QString error;
        EXPECT_FALSE(doc.parse(bytes, &error)) << bytes.toStdString();
        EXPECT_FALSE(error.isEmpty()) << bytes.toStdString();
        EXPECT_EQ(doc.root(), before);
    }
}

// Escapes of surrogate pairs give the character; half a pair (a text cut inside the pair by a
// writer that escapes UTF-16 units) gives U+FFFD and the rest of the document reads as written.
TEST(JsonReader, SurrogateEscapes)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // U+1F600
    const QString bad(QChar(0xFFFD));
    struct Case { const char* json; QString expected; };
    const Case cases[] = {
        {R"({"a": "\ud83d\ude00"})", emoji},
        {R"({"a": "\uD83D\uDE00"})", emoji},
        {R"({"a": "x\ud800y"})", QStringLiteral("x") + bad + QStringLiteral("y")},
        {R"({"a": "\ud83d"})", bad},
        {R"({"a": "\udc00\ud83d\ude00"})", bad + emoji},
        {R"({"a": "\ud800\u0041"})", bad + QStringLiteral("A")},
        {R"({"a": "\ud800\ud800\udc00"})", bad + QString::fromUtf8("\xF0\x90\x80\x80")},
        {R"({"a": "\\ud800"})", QStringLiteral("\\ud800")},  // an escaped backslash, then text
        {R"({"a": "\"\ud800"})", QStringLiteral("\"") + bad},
    };
    for (const Case& c : cases) {
        JsonDoc doc;
        QString error;
        ASSERT_TRUE(doc.parse(QByteArray(c.json), &error)) << c.json << ": " << error.toStdString();
        EXPECT_EQ(doc.string(QStringLiteral("a")), c.expected) << c.json;
    }
    JsonDoc key;
    ASSERT_TRUE(key.parse(R"({"Nome\udbff": [1, "\ud83d\ude00"]})"));
    EXPECT_EQ(koru::escreveJson(key.root(), false), QByteArray(R"({"Nome\ufffd":[1,"\ud83d\ude00"]})"));
}

// The same tree in every respect the parser gives: kinds of numbers and the order of members.
static ::testing::AssertionResult mesmaArvore(const Json& a, const Json& b, const std::string& onde = "$")
{
    // "-0" is the integer 0 either way, signed or not.
    const bool zeros = a.is_number_integer() && b.is_number_integer() && a == 0 && b == 0;
    // Kinds are compared first, because nlohmann's == takes the integer 1 and the float 1.0 as
    // equal.
    if (a.type() != b.type() && !zeros)
        return ::testing::AssertionFailure() << onde << ": " << a.type_name() << " / " << b.type_name();
    if (a.is_object() || a.is_array()) {
        if (a.size() != b.size())
            return ::testing::AssertionFailure() << onde << ": " << a.size() << " / " << b.size() << " elements";
        // Equal sizes, checked above, keep both iterators valid together. Members are matched by
        // position and not looked up by name, so a different order is a mismatch.
        auto i = a.begin();
        auto j = b.begin();
        for (size_t k = 0; i != a.end(); ++i, ++j, ++k) {
            const std::string aqui = a.is_object() ? onde + "." + i.key() : onde + "[" + std::to_string(k) + "]";
            if (a.is_object() && i.key() != j.key())
                return ::testing::AssertionFailure() << aqui << ": member " << j.key();
            if (auto r = mesmaArvore(*i, *j, aqui); !r)
                return r;
        }
        return ::testing::AssertionSuccess();
    }
    // 0.0 and -0.0 compare equal with ==, so the sign needs its own check.
    if (a.is_number_float() && std::signbit(a.get<double>()) != std::signbit(b.get<double>()))
        return ::testing::AssertionFailure() << onde << ": sign of " << a.dump();
    if (a != b)
        return ::testing::AssertionFailure() << onde << ": " << a.dump() << " / " << b.dump();
    return ::testing::AssertionSuccess();
}

// UTF-8 documents read into the tree nlohmann's own parser makes of them, and what it refuses
// is refused: hand-picked corners, then a trend document's bytes damaged at random.
TEST(JsonReader, ReadsWhatTheTreeParserReads)
{
    // 256 levels are the deepest the reader takes; the end of the test shows that 257 are refused.
    QByteArray fundo(256, '[');
    fundo += "1" + QByteArray(256, ']');
    // No expected result is written down, as it comes from Json::parse below. The long integers
    // lie around the limits of 64 bits, where a number stops fitting an integer and becomes a
    // float: 9223372036854775807 is the last signed one, 18446744073709551615 the last unsigned
    // one.
    std::vector<QByteArray> casos = {
        "0", "-0", "-0.0", "0.0", "1", "-1", "9223372036854775807", "9223372036854775808",
        "18446744073709551615", "18446744073709551616", "-9223372036854775808", "-9223372036854775809",
        "1e2", "1E-2", "2.5e-400", "1.7976931348623157e308", "4.9e-324", "123456789012345678901234567890",
        "0.1", "-12.5e+3", "true", "false", "null", R"("")", R"("\u0000a\"\\\/\b\f\n\r\t")",
        R"({"a": 1, "b": 2, "a": 3})", R"({"": {}, "x": [], "y": [[], {}]})",
        "{\"Nome\": \"A\xC3\xA7\xC3\xA3o \xE2\x82\xAC \xF0\x9F\x98\x80\"}", R"(["\ud83d\ude00", "\u00e7"])",
        " \t\r\n[1 , 2]\r\n ", "[1,]", "[01]", "[.5]", "[1.]", "[+1]", "[-]", "[1e]", "{\"a\" 1}",
        "[\"a\tb\"]", "[\"a\x01\"]", "[1] [2]", "[nul]", "[True]", "{\"a\":1,}", "[\"\\x\"]", fundo,
    };
    // A trend document as the program writes it.
    QByteArray tendencia = "{\r\n \"NomeConfig\": \"Linha\\/A.CFG9\",\r\n \"Data\": [\r\n";
    for (int i = 0; i < 3; ++i)
        tendencia += "  [\r\n   \"45123,5\",\r\n   true,\r\n   \"1780\",\r\n   \"0,25\",\r\n   -1.5e3,\r\n   7\r\n  ],\r\n";
    tendencia += "  []\r\n ],\r\n \"Bode\": null\r\n}";
    casos.push_back(tendencia);
    // Damage that keeps the bytes ASCII and makes no \u escape of half a surrogate pair (no 'd').
    const char trocas[] = "{}[],:\" 0123456789.-+eE\\/tfnrulabc\t\r\n";
    // A fixed seed gives the same damaged documents on each run, so a failure can be repeated.
    uint32_t semente = 12345;
    auto aleatorio = [&semente](uint32_t n) {
        // Unsigned arithmetic wraps at 2^32 by definition. The low eight bits are dropped because
        // they repeat soonest in this kind of generator, and n has to be above 0 for the
        // remainder.
        semente = semente * 1664525u + 1013904223u;
        return (semente >> 8) % n;
    };
    for (int k = 0; k < 3000; ++k) {
        QByteArray b = tendencia;
        for (int m = 1 + int(aleatorio(3)); m > 0; --m) {
            // At most three rounds remove at most four bytes each, far fewer than the document
            // holds, so its size stays above 0 here.
            const int i = int(aleatorio(uint32_t(b.size())));
            switch (aleatorio(3)) {
            case 0: b[i] = trocas[aleatorio(sizeof trocas - 1)]; break;
            case 1: b.remove(i, 1 + int(aleatorio(4))); break;
            default: b.insert(i, trocas[aleatorio(sizeof trocas - 1)]); break;
            }
        }
        casos.push_back(b);
    }
    int lidos = 0;
    for (const QByteArray& bytes : casos) {
        Json esperado;
        bool aceito = true;
        try {
            esperado = Json::parse(bytes.toStdString());
        } catch (const Json::exception&) {
            // Json::exception is the common base, so this covers both syntax errors and numbers
            // beyond the range of a double, which nlohmann reports with different types.
            aceito = false;
        }
        Json lido;
        QString erro;
        const bool ok = koru::leJson(bytes, &lido, &erro);
        ASSERT_EQ(ok, aceito) << bytes.toStdString() << ": " << erro.toStdString();
        if (ok) {
            ++lidos;
            EXPECT_TRUE(mesmaArvore(lido, esperado)) << bytes.toStdString();
        }
    }
    EXPECT_GT(lidos, 100);  // the damage leaves many documents whole
    // One nesting level more than the reader takes is refused.
    EXPECT_FALSE(koru::leJson(QByteArray(257, '[') + QByteArray(257, ']'), nullptr));
}

// A long document read twice, after a short one, reads the same (the parser's room grows).
TEST(JsonReader, ReadsLongDocumentsAfterShortOnes)
{
    Json linhas = Json::array();
    for (int i = 0; i < 20000; ++i)
        linhas.push_back(Json::array({std::to_string(45000 + i) + ",5", true, i, -i * 0.25}));
    const QByteArray bytes = koru::escreveJson(Json::object({{"Data", linhas}}));
    // The short documents in between would show remains of a longer one, and the second long pass
    // reads into room that has already been used.
    for (const QByteArray& b : {QByteArray("[1]"), bytes, QByteArray("{}"), bytes}) {
        Json lido;
        ASSERT_TRUE(koru::leJson(b, &lido));
        EXPECT_EQ(koru::escreveJson(lido), koru::escreveJson(Json::parse(b.toStdString())));
    }
}

// A document that failed to load is not saved over its file until the caller accepts it.
TEST(JsonDocFile, DamagedDocumentIsNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bomba.CFG9"));
    const QByteArray damaged = "{\"Internet\": false, \"Canais\": [";
    writeAll(path, damaged);

    JsonDoc doc;
    QString error;
    EXPECT_FALSE(doc.load(path, &error));
    EXPECT_FALSE(error.isEmpty());
    // The failed load leaves an empty object and not the part read before the cut, which is why
    // saving it over the file would lose the rest.
    EXPECT_TRUE(doc.root().empty());

    EXPECT_FALSE(doc.save(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), damaged);

    const QString other = dir.filePath(QStringLiteral("Outro.CFG9"));
    EXPECT_TRUE(doc.save(other, &error)) << error.toStdString();
    EXPECT_EQ(readAll(other), QByteArray("{}"));

    doc.acceptOverwrite();
    doc.put(QStringLiteral("Internet"), true);
    ASSERT_TRUE(doc.save(path, &error)) << error.toStdString();
    JsonDoc back;
    ASSERT_TRUE(back.load(path, &error)) << error.toStdString();
    EXPECT_TRUE(back.boolean(QStringLiteral("Internet")));

    // A missing file is an error for load here, and the tree already in the document survives it.
    EXPECT_FALSE(back.load(dir.filePath(QStringLiteral("nao_existe.CFG9")), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(back.boolean(QStringLiteral("Internet")));  // unchanged
}

// A document whose file is there but cannot be read is not saved over it either.
TEST(JsonDocFile, UnreadableDocumentIsNotOverwritten)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bomba.CFG9"));
    writeAll(path, "{\"Canais\": [1, 2]}");
    JsonDoc doc;
    {
        koru::teste::ArquivoSemLeitura semLeitura(path);
        if (!semLeitura.ativo())
            GTEST_SKIP() << "this system reads the file whatever its permissions";
        QString error;
        EXPECT_FALSE(doc.load(path, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    doc.put(QStringLiteral("Internet"), true);
    QString error;
    EXPECT_FALSE(doc.save(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("{\"Canais\": [1, 2]}"));
}

TEST(JsonDocFile, FailedSaveKeepsThePreviousFile)
{
    QTemporaryDir dir;
    // 250 letters and ".HST9" make 255 characters, the longest name common file systems allow, so
    // a longer temporary name beside it cannot be made.
    const QString path = dir.filePath(QString(250, QLatin1Char('h')) + QStringLiteral(".HST9"));
    writeAll(path, "{\"Data\": []}");
    JsonDoc doc;
    // The load succeeds, so the refusal below comes from the write itself and not from the guard
    // of an unread file.
    ASSERT_TRUE(doc.load(path));
    doc.put(QStringLiteral("Data[]"), Json::array({"1"}));
    QString error;
    EXPECT_FALSE(doc.save(path, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("{\"Data\": []}"));
}

TEST(JsonPath, PutFindRemove)
{
    JsonDoc doc;
    EXPECT_TRUE(doc.put(QStringLiteral("Bandas.Nivel1[0]"), "1,50"));
    EXPECT_TRUE(doc.put(QStringLiteral("Bandas.Nivel1[2]"), "3,00"));  // grows with null
    EXPECT_TRUE(doc.put(QStringLiteral("Data[]"), Json::array({"a"})));
    EXPECT_TRUE(doc.put(QStringLiteral("Data[]"), Json::array({"b"})));
    EXPECT_TRUE(doc.put(QStringLiteral("Data[1][0]"), "c"));
    EXPECT_TRUE(doc.put(QStringLiteral("Estado da Data"), "ok"));
    EXPECT_EQ(doc.root(), Json::parse(R"({"Bandas":{"Nivel1":["1,50",null,"3,00"]},"Data":[["a"],["c"]],"Estado da Data":"ok"})"));

    struct Find { const char* path; bool present; };
    // Names are matched with case, an element holding null counts as present, and "[]" names a new
    // element, so a lookup finds nothing there.
    for (const Find& f : {Find{"Bandas", true}, {"Bandas.Nivel1", true}, {"Bandas.Nivel1[1]", true},
                          {"Bandas.Nivel1[3]", false}, {"Bandas.Nivel2", false}, {"Bandas.Nivel1.x", false},
                          {"Data[1][0]", true}, {"Data[0][1]", false}, {"Data.x", false}, {"Estado da Data", true},
                          {"bandas", false}, {"", false}, {"Data[]", false}})
        EXPECT_EQ(doc.contains(QString::fromLatin1(f.path)), f.present) << f.path;

    // Malformed paths and steps through values of another type change nothing.
    const Json before = doc.root();
    // The whole path has to be checked before anything is created: "a..b" or "a[].b" handled step
    // by step would leave an "a" behind, which the comparison below would catch.
    for (const char* bad : {"", "a..b", ".a", "a.", "a[", "a[x]", "a[-1]", "a[]b", "a[].b", "Data[]x",
                            "Estado da Data.x", "Estado da Data[0]", "Bandas[0]", "Data.x", "[0]"})
        EXPECT_FALSE(doc.put(QString::fromLatin1(bad), 1)) << bad;
    EXPECT_EQ(doc.root(), before);

    EXPECT_TRUE(doc.remove(QStringLiteral("Bandas.Nivel1[1]")));
    // Removing index 1 closes the gap, so "3,00" moves from index 2 to 1.
    EXPECT_EQ(*doc.find(QStringLiteral("Bandas.Nivel1")), Json::array({"1,50", "3,00"}));
    EXPECT_TRUE(doc.remove(QStringLiteral("Estado da Data")));
    EXPECT_FALSE(doc.remove(QStringLiteral("Estado da Data")));
    EXPECT_FALSE(doc.remove(QStringLiteral("Data[5]")));
    EXPECT_FALSE(doc.remove(QStringLiteral("Data[]")));
    EXPECT_FALSE(doc.contains(QStringLiteral("Estado da Data")));

    // A route document: the root is an array.
    JsonDoc rota(Json::array());
    EXPECT_TRUE(rota.put(QStringLiteral("[]"), Json::object()));
    EXPECT_TRUE(rota.put(QStringLiteral("[0].Arquivo"), "Linha1\\Bomba"));
    EXPECT_TRUE(rota.put(QStringLiteral("[0].Lido"), false));
    EXPECT_EQ(rota.string(QStringLiteral("[0].Arquivo")), QStringLiteral("Linha1\\Bomba"));
    // An array root takes an index, not a member name, and is not turned into an object.
    EXPECT_FALSE(rota.put(QStringLiteral("Arquivo"), 1));
}

TEST(JsonPath, TypedReadsTable)
{
    JsonDoc doc;
    ASSERT_TRUE(doc.parse(R"({"s":"12","sf":"1,5","sp":" 2.5 ","sb":"true","sx":"abc","i":7,"f":2.75,
        "b":true,"n":null,"o":{},"a":[1], "neg":-2.9})"));
    struct Case { const char* path; QString str; qint64 integer; double real; int boolean; };  // boolean -1: default
    // Text counts as a number only when all of it is one: "12" gives the integer 12, while "1,5"
    // gives 1.5 as real but the default as integer. A stored number is cut toward zero, so 2.75
    // reads as 2 and -2.9 as -2. The text "12" is no boolean, though the number 7 reads as true.
    const Case cases[] = {
        {"s", QStringLiteral("12"), 12, 12, -1},
        {"sf", QStringLiteral("1,5"), -99, 1.5, -1},
        {"sp", QStringLiteral(" 2.5 "), -99, 2.5, -1},
        {"sb", QStringLiteral("true"), -99, -99, 1},
        {"sx", QStringLiteral("abc"), -99, -99, -1},
        {"i", QStringLiteral("7"), 7, 7, 1},
        {"f", QStringLiteral("2.75"), 2, 2.75, 1},
        {"neg", QStringLiteral("-2.9"), -2, -2.9, 1},
        {"b", QStringLiteral("true"), 1, 1, 1},
        {"n", QStringLiteral("def"), -99, -99, -1},
        {"o", QStringLiteral("def"), -99, -99, -1},
        {"a", QStringLiteral("def"), -99, -99, -1},
        {"falta", QStringLiteral("def"), -99, -99, -1},
    };
    for (const Case& c : cases) {
        const QString p = QString::fromLatin1(c.path);
        EXPECT_EQ(doc.string(p, QStringLiteral("def")), c.str) << c.path;
        EXPECT_EQ(doc.integer(p, -99), c.integer) << c.path;
        EXPECT_DOUBLE_EQ(doc.real(p, -99), c.real) << c.path;
        // With both defaults tried, a result that follows the default proves that nothing was read
        // from the value.
        if (c.boolean < 0) {
            EXPECT_TRUE(doc.boolean(p, true)) << c.path;
            EXPECT_FALSE(doc.boolean(p, false)) << c.path;
        } else {
            EXPECT_EQ(doc.boolean(p, false), c.boolean == 1) << c.path;
        }
    }
}
