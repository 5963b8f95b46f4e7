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
    doc.put(QStringLiteral("Canais[]"), Json::object());
    doc.put(QStringLiteral("Canais[0].Nr_Canal"), 1);
    doc.put(QStringLiteral("Canais[0].Abas"), Json::array());
    doc.put(QStringLiteral("Canais[0].Extra"), Json::object());
    doc.put(QStringLiteral("Data[]"), Json::array({"44562.4375", true, "1780"}));
    doc.put(QStringLiteral("Data[]"), Json::array());
    doc.put(QStringLiteral("Numero"), 44931.4270833333);
    doc.put(QStringLiteral("Nada"), nullptr);
    doc.put(QStringLiteral("Alfa"), -3);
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
    for (const double v : {1.7976931348623157e308, -1.7976931348623157e308, 1.7976931348623e308,
                           2.2250738585072014e-308, 4.9406564584124654e-324, -1e-300, 123.456}) {
        const QByteArray bytes = koru::escreveJson(Json::array({v}));
        Json back;
        QString error;
        ASSERT_TRUE(koru::leJson(bytes, &back, &error)) << bytes.toStdString() << ": " << error.toStdString();
        const double lido = back[0].get<double>();
        EXPECT_TRUE(std::isfinite(lido)) << bytes.toStdString();
        EXPECT_NEAR(lido, v, std::abs(v) * 1e-14) << bytes.toStdString();
    }
}

TEST(JsonReader, DecodesUtf16Utf8AndLatin1)
{
    const QString text = QStringLiteral("{\"Nome\": \"Ação €\"}");
    QByteArray utf16("\xFF\xFE", 2);
    utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    struct Case { const char* name; QByteArray bytes; QString expected; };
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
    const QString path = dir.filePath(QString(250, QLatin1Char('h')) + QStringLiteral(".HST9"));
    writeAll(path, "{\"Data\": []}");
    JsonDoc doc;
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
    for (const Find& f : {Find{"Bandas", true}, {"Bandas.Nivel1", true}, {"Bandas.Nivel1[1]", true},
                          {"Bandas.Nivel1[3]", false}, {"Bandas.Nivel2", false}, {"Bandas.Nivel1.x", false},
                          {"Data[1][0]", true}, {"Data[0][1]", false}, {"Data.x", false}, {"Estado da Data", true},
                          {"bandas", false}, {"", false}, {"Data[]", false}})
        EXPECT_EQ(doc.contains(QString::fromLatin1(f.path)), f.present) << f.path;

    // Malformed paths and steps through values of another type change nothing.
    const Json before = doc.root();
    for (const char* bad : {"", "a..b", ".a", "a.", "a[", "a[x]", "a[-1]", "a[]b", "a[].b", "Data[]x",
                            "Estado da Data.x", "Estado da Data[0]", "Bandas[0]", "Data.x", "[0]"})
        EXPECT_FALSE(doc.put(QString::fromLatin1(bad), 1)) << bad;
    EXPECT_EQ(doc.root(), before);

    EXPECT_TRUE(doc.remove(QStringLiteral("Bandas.Nivel1[1]")));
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
    EXPECT_FALSE(rota.put(QStringLiteral("Arquivo"), 1));
}

TEST(JsonPath, TypedReadsTable)
{
    JsonDoc doc;
    ASSERT_TRUE(doc.parse(R"({"s":"12","sf":"1,5","sp":" 2.5 ","sb":"true","sx":"abc","i":7,"f":2.75,
        "b":true,"n":null,"o":{},"a":[1], "neg":-2.9})"));
    struct Case { const char* path; QString str; qint64 integer; double real; int boolean; };  // boolean -1: default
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
        if (c.boolean < 0) {
            EXPECT_TRUE(doc.boolean(p, true)) << c.path;
            EXPECT_FALSE(doc.boolean(p, false)) << c.path;
        } else {
            EXPECT_EQ(doc.boolean(p, false), c.boolean == 1) << c.path;
        }
    }
}
