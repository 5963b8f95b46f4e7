// The trend reader of the reports and the history export against the general document reader:
// for every kind of document a data folder may hold (the program's own, date texts, short and
// empty rows, rows that are no lists, numbers and flags, escapes, UTF-16, Latin-1, half a
// surrogate pair, a member named twice, damaged ones) it gives what JsonDoc gives: the same
// refusal, the same rows and elements, texts, numbers and dates.
#include "files/TendenciaLida.h"

#include "core/Geral.h"
#include "frame/DocumentoTendencia.h"
#include "platform/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;

namespace {

// Rows of every shape; the dates as the program writes them, as date texts and as numbers.
const QByteArray Linhas =
    R"([["45292,4270833333",true,"1780","25","0,10","1.5","-2,25"," 3,5 ","1e3","","abc"],)"
    R"(["01/02/2024 10:15:00",false,"1780,00"],["01/02/2024","1"],["10:15:00"],)"
    R"(["45292.5",true],["45292",true,"7"],["00045292,5","x"],["12.5","x"],["4529,25","x"],)"
    R"([45293.25,true,1,-2,2.5,-0,-0.0,1.0,18446744073709551615,true,null,[],{}],)"
    R"([],"[]",5,{"a":1},[null],[true],["N\u00edvel \/ \"x\" \\ \t",1E2],)"
    R"(["45300,5",true,"\u00e9\u00e7","1,5"],[[1,2],"45301"]])";

// The bands mix level texts with a decimal comma, plain numbers and an escaped letter, so
// comparing their written-out JSON covers each of these forms.
const QByteArray BandasJson =
    R"({"Nome":["RMS","N\u00edvel"],"Ativo":[true,false],"Nivel1":["2,80",1],"Nivel2":["4,50",2.5]})";

// Only the rows vary from case to case. The Bode and Bandas members stay fixed, so a case that
// passes its own rows differs from the others in Data alone.
QByteArray documento(const QByteArray& linhas = Linhas)
{
    // In a raw literal the two backslashes reach the JSON as they stand, where they are the escape
    // for a single one.
    return R"({"NomeConfig":"Planta\\M1.CFG9","Data":)" + linhas + R"(,"Bode":[],"Bandas":)" + BandasJson + "}";
}

QByteArray utf16(const QByteArray& utf8)
{
    const QString t = QString::fromUtf8(utf8);
    // size() counts 16-bit units, hence the doubling to get bytes; a surrogate pair is two units,
    // four bytes. The units are copied in the machine's own byte order, so the FF FE mark is right
    // only on a little-endian machine.
    return QByteArray("\xFF\xFE", 2)
           + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

struct Caso {
    const char* nome;
    QByteArray bytes;
};

// No case states an expected outcome: comparaComArvore takes the verdict from JsonDoc, so a new
// case needs only a name and its bytes. The single bytes of the Latin-1 and UTF-8 cases come from
// ordinary literals, because a raw literal would keep \xED as four characters.
std::vector<Caso> casos()
{
    return {
        {"program-written", documento()},
        {"indented with CRLF", documento().replace(",", ",\r\n  ")},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + documento()},
        {"UTF-16LE", utf16(documento())},
        {"Latin-1", documento(R"([["45292,5",true,"N)" + QByteArray("\xEDvel") + R"(","2,5"]])")},
        {"raw UTF-8 text", documento(R"([["45292,5",true,"N)" + QByteArray("\xC3\xADvel") + R"(","2,5"]])")},
        {"half a surrogate pair", documento(R"([["45292,5",true,"a\ud800b","\udc00"],["45293,5",true,"\ud83d\ude00"]])")},
        {"Data named twice", R"({"Data":[["45000,5",true,"1"]],"Data":[["45292,5",true,"2"]]})"},
        {"Bandas named twice", R"({"Bandas":{"Nome":["a"]},"Data":[],"Bandas":{"Nome":["b"],"Nome":["c"]}})"},
        {"integer beyond 64 bits", documento(R"([["45292,5",true,123456789012345678901234567890]])")},
        {"negative integer beyond 64 bits", documento(R"([["45292,5",true,-123456789012345678901234567890]])")},
        {"number beyond a double", documento(R"([["45292,5",true,1e400]])")},
        {"tiny number", documento(R"([["45292,5",true,1e-400]])")},
        {"nested too deep", "{\"Data\":" + QByteArray(300, '[') + QByteArray(300, ']') + "}"},
        {"nested deep enough", "{\"Data\":" + QByteArray(200, '[') + QByteArray(200, ']') + "}"},
        {"Data no list", R"({"Data":{"a":1}})"},
        {"Data a text", R"({"Data":"[]"})"},
        {"Bode no list", R"({"Data":[],"Bode":3})"},
        {"no Data", R"({"Bandas":{}})"},
        {"root a list", R"([["45292,5"]])"},
        {"root a text", R"("x")"},
        {"cut short", documento().left(200)},
        {"trailing text", documento() + "x"},
        {"empty", ""},
        {"blanks", " \r\n "},
        {"control character in a text", documento("[[\"45292,5\",\"a\x01z\"]]")},
        {"invalid escape", documento(R"([["45292,5","\x"]])")},
    };
}

// The reference: the tree JsonDoc reads.
void comparaComArvore(const char* nome, const QString& arquivo)
{
    // All cases are written to the same path, so a failure can be told apart only by this name.
    SCOPED_TRACE(nome);
    TendenciaLida t;
    JsonDoc doc;
    const bool lido = doc.load(arquivo);
    // An ASSERT here leaves only this helper; the calling loop goes on to the next case.
    ASSERT_EQ(t.carrega(arquivo) == TendenciaLida::Resultado::Lida, lido);
    if (!lido) {
        // The file exists and can be opened, so the refusal must be Ilegivel and not NaoAbre. It
        // is loaded a second time to get the exact value, which also shows that the refusal
        // repeats on the same reader.
        EXPECT_EQ(t.carrega(arquivo), TendenciaLida::Resultado::Ilegivel);
        return;
    }
    const Json& raiz = doc.root();
    EXPECT_EQ(t.objeto(), raiz.is_object());
    // Members are looked up only in an object. For a root that is a list or a text the three
    // pointers stay null, and the reader must then report no Data and null bands.
    const Json* dados = raiz.is_object() ? membro(raiz, "Data") : nullptr;
    const Json* bode = raiz.is_object() ? membro(raiz, "Bode") : nullptr;
    const Json* bandas = raiz.is_object() ? membro(raiz, "Bandas") : nullptr;
    EXPECT_EQ(t.temDados(), dados != nullptr);
    EXPECT_EQ(t.dadosSaoLista(), dados && dados->is_array());
    JsonDoc tendencia;
    EXPECT_EQ(t.ehTendencia(), CarregaTendencia(arquivo, tendencia) == TEstadoTendencia::Lido);
    // A missing Data or Bode is accepted, but one that is present must be a list: {"Bandas":{}} is
    // a trend, while "Bode":3 is not.
    EXPECT_EQ(t.ehTendencia(), raiz.is_object() && (!dados || dados->is_array()) && (!bode || bode->is_array()));
    EXPECT_EQ(escreveJson(t.bandas()), escreveJson(bandas ? *bandas : Json()));
    if (!dados || !dados->is_array()) {
        EXPECT_EQ(t.linhas(), 0u);
        return;
    }
    // The loop below indexes both sides by the same i, so a different count has to stop here.
    ASSERT_EQ(t.linhas(), dados->size());
    for (size_t i = 0; i < dados->size(); ++i) {
        SCOPED_TRACE(i);
        const Json& linha = (*dados)[i];
        EXPECT_EQ(t.ehLista(i), linha.is_array());
        // A row that is no list, such as 5 or {"a":1}, still keeps its place in the count, with
        // size 0.
        EXPECT_EQ(t.tamanho(i), linha.is_array() ? linha.size() : 0u);
        // Empty rows and rows that are no lists have no first element from which to take the
        // reference date.
        if (linha.is_array() && !linha.empty()) {
            EXPECT_EQ(t.data(i), DataDoElementoTendencia(linha[0]));
        }
        // One index past the end is read on purpose. For a row of 3 elements k runs from 0 to 3,
        // and the last must give a null text and the number 0.
        for (size_t k = 0; k < t.tamanho(i) + 1; ++k) {
            const QString texto = linha.is_array() && k < linha.size() ? JsonDoc::asString(linha[k]) : QString();
            EXPECT_EQ(t.texto(i, k), texto) << k;
            // QString's == takes null and empty as equal, so a missing element and an empty text
            // are told apart only by this check.
            EXPECT_EQ(t.texto(i, k).isNull(), texto.isNull()) << k;
            double v = 0;
            // Where LeReal refuses the text, as for a missing element, the reader's number must be
            // 0.
            EXPECT_EQ(t.elemento(i, k).numero(), LeReal(texto, v) ? v : 0.0) << k;
            if (linha.is_array() && k < linha.size()) {
                // A nested list or object is expected back empty, without its contents: for the
                // row [[1,2],"45301"] element 0 must come out as [].
                EXPECT_EQ(escreveJson(t.elemento(i, k).comoJson()),
                          escreveJson(linha[k].is_array() ? Json::array() : linha[k].is_object() ? Json::object() : linha[k]))
                    << k;
            }
        }
    }
}

TEST(TendenciaLida, LeOQueODocumentoGeralLe)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("V 1kHz 4k.HST9");
    for (const QChar decimal : {QLatin1Char(','), QLatin1Char('.')}) {
        for (const auto& [data, hora] : {std::pair{"dd/MM/yyyy", "HH:mm:ss"}, std::pair{"yyyy.MM.dd", "HH.mm.ss"},
                                         std::pair{"MM-dd-yy", "h:mm:ss AP"}}) {
            // The scope object lives to the end of this loop body, so both readers run under the
            // same formats. The whole case list runs six times, for two decimal signs and three
            // date and time pairs.
            FormatSettingsScope formato(decimal, QString::fromLatin1(data), QString::fromLatin1(hora));
            for (const Caso& c : casos()) {
                QFile f(arquivo);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                f.write(c.bytes);
                // Closing flushes the buffered bytes; without it the readers could find the file
                // incomplete.
                f.close();
                comparaComArvore(c.nome, arquivo);
            }
        }
    }
    QFile::remove(arquivo);
    TendenciaLida t;
    // With the file gone the outcome is NaoAbre, which is kept apart from the Ilegivel of a file
    // with bad contents.
    EXPECT_EQ(t.carrega(arquivo), TendenciaLida::Resultado::NaoAbre);
    EXPECT_EQ(t.linhas(), 0u);
}

// A reader kept from one document to the next forgets the previous one.
TEST(TendenciaLida, LeituraSeguinteNaoGuardaAAnterior)
{
    QTemporaryDir dir;
    const QString a = dir.filePath("a.HST9"), b = dir.filePath("b.HST9");
    // The second document differs where leftovers would show: its Data is a text and it has no
    // Bandas. Each file is closed when f goes out of scope, before the reader loads it.
    for (const auto& [nome, bytes] : {std::pair{a, documento()}, std::pair{b, QByteArray(R"({"Data":"x"})")}}) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    TendenciaLida t;
    ASSERT_EQ(t.carrega(a), TendenciaLida::Resultado::Lida);
    // Without rows from the first document, the zero expected after the second would prove
    // nothing.
    ASSERT_GT(t.linhas(), 0u);
    ASSERT_EQ(t.carrega(b), TendenciaLida::Resultado::Lida);
    EXPECT_TRUE(t.temDados());
    EXPECT_FALSE(t.dadosSaoLista());
    EXPECT_EQ(t.linhas(), 0u);
    EXPECT_TRUE(t.bandas().is_null());
}

// The day numbers read directly are the ones the date reader takes as numbers, whatever the
// user's date and time formats.
TEST(TendenciaLida, DataDoTextoComoOLeitorDeDatas)
{
    // Many of these sit at the edge of a day number: leading zeros, nothing on one side of the
    // separator, two separators, a sign, a leading blank or a trailing letter. Others, such as
    // 31.12 and 10.15, also look like a date or a time.
    const char* textos[] = {"45292,4270833333", "45292.4270833333", "45292", "4529", "04529,5", "00012.5", "00012,5", "12.5", "12,5",
                            "31.12", "1.1.2024", "45292,", ",5", "45292,5x", " 45292,5", "-45292,5", "45292,5,5",
                            "10:15", "10.15", "1234567890123.5", "01/02/2024 10:15:00", "", "abc"};
    // The pair with commas makes the date separator the same character as the decimal comma, a
    // clash the first test's formats do not have.
    for (const auto& [data, hora] : {std::pair{"dd/MM/yyyy", "HH:mm:ss"}, std::pair{"yyyy.MM.dd", "HH.mm.ss"},
                                     std::pair{"dd,MM,yyyy", "HH,mm,ss"}, std::pair{"MM-dd-yy", "h:mm:ss AP"}}) {
        for (const QChar decimal : {QLatin1Char(','), QLatin1Char('.')}) {
            FormatSettingsScope formato(decimal, QString::fromLatin1(data), QString::fromLatin1(hora));
            for (const char* texto : textos)
                EXPECT_EQ(DataDoTextoTendencia(texto), DataDoElementoTendencia(Json(texto))) << texto << " " << data;
        }
    }
}

} // namespace
