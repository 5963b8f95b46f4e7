// The trend document read straight from its bytes (LeituraTendencia) against the document
// reader it stands in for: the same rows, members and refusals; the same tables, alarm icons and
// trend chart after an opening; the same bytes written back and appended to. And the date texts
// of the tables against DateTimeToStr.
#include "TendenciaTeste.h"

#include "frame/EscritaTendencia.h"
#include "frame/LeituraTendencia.h"
#include "support/ArquivosTeste.h"

#include <cmath>

using namespace koru;
using namespace koru::teste;

namespace {

// Texts of every length up to beyond the shared ones, each alike but for one character, in
// the same column row after row and in other columns: each must read as its own text.
QByteArray textosParecidos()
{
    // Each length n gives n + 1 texts: one per position p with that character changed, to "." at
    // even p and "6" at odd p, and last the plain run of fives. For n = 2 they are ".5", "56" and
    // "55".
    Json dados = Json::array();
    int dia = 0;
    // Text p of a length goes into element 2 + p, so from one length to the next the same column
    // gets texts that differ in a single character or in their length. Going up to 30 characters
    // splits the longer lengths over two rows.
    for (int n = 1; n <= 30; ++n) {
        const std::string base = std::string(size_t(n), '5');
        Json linha = Json::array({jsonTexto(FloatToStr(44600.5 + dia++)), true});
        for (int p = 0; p <= n; ++p) {
            std::string s = base;
            if (p < n)
                s[size_t(p)] = p % 2 ? '6' : '.';
            linha.push_back(s);
            // A row is full at 19 elements, date and mark plus 17 texts. For n = 30 the 31 texts
            // make a row of 17 and, under the next day and with the mark false, one of 14.
            if (linha.size() == 4 + NumeroBandas) {
                dados.push_back(linha);
                linha = Json::array({jsonTexto(FloatToStr(44600.5 + dia++)), false});
            }
        }
        // The rest of a length goes out even when no text is left: at n = 16 the 17 texts fill one
        // row exactly, and this adds a row of only date and mark.
        dados.push_back(linha);
    }
    Json raiz = Json::object();
    raiz["Data"] = std::move(dados);
    return escreveJson(raiz);
}

// A row as the writer writes it, of elements given as they stand in the document.
QByteArray linhaDoEscritor(std::initializer_list<const char*> elementos)
{
    // The elements go in raw, so a text must bring its own quotes: "\"1500\"" is a text and
    // "44605" a number. Line ends are CR LF, elements stand after three blanks and the closing
    // bracket after two; one blank more or less would make the row differ from the writer's.
    QByteArray l("[");
    bool primeiro = true;
    for (const char* e : elementos) {
        l += primeiro ? "\r\n   " : ",\r\n   ";
        l += e;
        primeiro = false;
    }
    return l + "\r\n  ]";
}

// Puts finished rows into a whole document: members after one blank, rows after two, CR LF
// throughout. The rows are not parsed here, so an odd row reaches the reader exactly as it was
// given.
QByteArray documentoDoEscritor(const std::vector<QByteArray>& dados, const std::vector<QByteArray>& bode)
{
    const auto lista = [](const std::vector<QByteArray>& linhas) {
        QByteArray b("[");
        for (size_t i = 0; i < linhas.size(); ++i)
            b += (i ? ",\r\n  " : "\r\n  ") + linhas[i];
        return b + "\r\n ]";
    };
    return "{\r\n \"NomeConfig\": \"Bomba\\\\Bomba.CFG9\",\r\n \"Data\": " + lista(dados) + ",\r\n \"Bode\": " + lista(bode)
           + "\r\n}";
}

// Rows written as the writer writes them with the decimal comma (temperature "k"), and rows
// almost so (temperature "n"): other blanks, escapes, numbers and dates written otherwise,
// rows longer than the tables take, and rows the reader leaves out in between.
QByteArray quaseComoOEscritor()
{
    // The temperature doubles as the expected result: a row with "n" must not keep its bytes. Rows
    // too short to have a temperature count with the "k" ones. The rows "[]", 5 and 39000 give no
    // table row, and the last row repeats the date of the first.
    const std::vector<QByteArray> dados = {
        linhaDoEscritor({"\"44600,5\"", "true", "\"1500\"", "\"k\"", "\"0,5\"", "\"1 2\""}),
        linhaDoEscritor({"\"44601\"", "false", "\"1500\"", "\"k\""}),
        linhaDoEscritor({"\"44602,25\""}),
        linhaDoEscritor({"\"44602,5\"", "true"}),
        "[]",
        "5",
        linhaDoEscritor({"\"39000\"", "true", "\"1\""}),
        linhaDoEscritor({"\"44603,50\"", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"44603.75\"", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"044604\"", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"44604,123456789012345\"", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"1234567890123456\"", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"44605", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"44605,25\"", "\"true\"", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"44606,5\"", "true", "\"1.5\"", "\"n\""}),
        linhaDoEscritor({"\"44607,5\"", "true", "\"\"", "\"n\""}),
        linhaDoEscritor({"\"44608,5\"", "true", "1500", "\"n\""}),
        linhaDoEscritor({"\"44609,5\"", "true", "\"\\u0031500\"", "\"n\""}),
        linhaDoEscritor({"\"44610,5\"", "true", "\"a/b\"", "\"n\""}),
        linhaDoEscritor({"\"44610,75\"", "true", "\"a\\\"b]\"", "\"n\"", "[\"]\", {\"x\": \"[\"}]"}),
        "[\r\n    \"44611,5\",\r\n    true,\r\n    \"1500\",\r\n    \"n\"\r\n  ]",
        "[\n   \"44612,5\",\n   true,\n   \"1500\",\n   \"n\"\n  ]",
        "[\"44613,5\",true,\"1500\",\"n\"]",
        linhaDoEscritor({"\"44614,5\"", "true", "\"1500\"", "\"n\"", "\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"",
                         "\"7\"", "\"8\"", "\"9\"", "\"10\"", "\"11\"", "\"12\"", "\"13\"", "\"14\"", "\"15\"", "\"16\""}),
        linhaDoEscritor({"\"44615,5\"", "true", "\"1500\"", "\"k\"", "\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"6\"",
                         "\"7\"", "\"8\"", "\"9\"", "\"10\"", "\"11\"", "\"12\"", "\"13\"", "\"14\"", "\"15\""}),
        linhaDoEscritor({"\"15/12/2020 10:30:00\"", "true", "\"1500\"", "\"n\""}),
        linhaDoEscritor({"\"44616,5\"", "true", "\"1500\"", "\"k\""}),
        linhaDoEscritor({"\"44600,5\"", "true", "\"1501\"", "\"k\""}),
    };
    // The Bode rows have no mark; the speed follows the date at once. The one of 44602,25 has
    // eight elements, one more than a Bode row takes. The unquoted 44602,5 is really two elements,
    // the numbers 44602 and 5, so its date matches no trend row.
    const std::vector<QByteArray> bode = {
        linhaDoEscritor({"\"44600,5\"", "\"1500\"", "\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\""}),
        linhaDoEscritor({"\"44601\"", "\"1500\""}),
        linhaDoEscritor({"\"44602,25\"", "\"1500\"", "\"1\"", "\"2\"", "\"3\"", "\"4\"", "\"5\"", "\"6\""}),
        linhaDoEscritor({"44602,5", "\"1500\""}),
        linhaDoEscritor({"\"44603,50\"", "\"1500\"", "\"0,5\""}),
        linhaDoEscritor({"\"44603.75\"", "\"1.5\""}),
        "[]",
        linhaDoEscritor({"\"044604\"", "\"a\\\\b\""}),
        linhaDoEscritor({"\"44605\"", "\"1500\""}),
        linhaDoEscritor({"\"44616,5\""}),
    };
    return documentoDoEscritor(dados, bode);
}

// One input of the comparisons: the bytes exactly as they would lie on disk, and a name that only
// serves to tell in a failure which document it was.
struct Documento {
    const char* nome;
    QByteArray bytes;
};

// Documents the program writes, documents of other writers and damaged ones.
std::vector<Documento> documentos()
{
    std::vector<Documento> d;
    // The one document above 100000 bytes; the rewriting test recognises it by that size and runs
    // it under the decimal comma only.
    d.push_back({"longo", documentoDeMedidas(5000)});
    d.push_back({"vazio de linhas", R"({"NomeConfig": "A.CFG9", "Data": [], "Bode": []})"});
    d.push_back({"sem membros", "{}"});
    // Dates in many spellings: signs, leading zeros, blanks around, an exponent, values around the
    // last day of the year 9999 (2958465). Which rows count may change with the date format in
    // force, but both readers must decide alike. The date 44600.5 comes twice in both lists, so
    // the order among equal dates is compared too.
    d.push_back({"ordem, separadores e datas em texto", R"({
  "Data": [
    ["44600.5", true, "1500", "40", "1.5", "2"],
    [],
    ["40000", true, "1", "1", "1"],
    ["15/12/2020 10:30:00", "TRUE", "1200,5", "38", ""],
    ["40000,01", false, "900", "30", "0.7"],
    [44562.4375, "true", "1000", "35", "1,2"],
    ["sem data", true, "5"],
    [" 44601,25 ", "True", "1", "2"],
    ["12.5", true, "3"],
    ["-44000", true, "3"],
    ["+44602", true, "3"],
    ["044603", true, "3"],
    ["012.5", true, "3"],
    ["0031,5", true, "3"],
    ["0000000044605", true, "3"],
    ["1234567890123", true, "3"],
    ["4.46e4", true, "3"],
    ["2958466", true, "3"],
    [2958465.5, true, "3"],
    [44604, true, "3"],
    ["44600.5", false, "1", "2", "3"]
  ],
  "Bode": [
    ["44562,4375", "1000", "0.1", "0.2", "0.3", "0.4", "0.5"],
    ["44600.5", "1500", "1", "2", "3", "4", "5"],
    ["44000", "700", "9", "9", "9", "9", "9"],
    ["40000.01", "900", "0.01"],
    ["44600.5", "1501"]
  ],
  "NomeConfig": "Bomba\\Bomba.CFG9"
})"});
    // The first row has 22 elements, three more than a trend row takes, and mixes numbers, nulls,
    // lists and objects with texts. The second has integers at the ends of the 64-bit range and
    // one with more digits than a double holds exactly.
    d.push_back({"elementos de todo tipo", R"({"Data": [
    ["44600.5", 1, 1500, -40, 1.5, 2e3, 1E-7, true, false, null, [], {}, "", " 1,5 ", "1.234,5", "\u00e9", "x", "1e400", "0.1", "9", "10", "11"],
    ["44601.5", "false", "18446744073709551615", -9223372036854775807, 123456789012345678, 0.30000000000000004],
    ["44602.5"],
    [[44603], true],
    [null, true],
    [true, true],
    ["44604.5", true, "\u00ba", "a\"b", "c\\d", "tab\there"]
  ],
  "Bode": [["44600.5", 1500, 1.5, true, null, "x", [], {}], ["44601.5", "1"]]})"});
    // Members the tables do not use must come through the reading unchanged, whatever their type
    // or depth and whether they stand before or after "Data".
    d.push_back({"bandas e membros desconhecidos", R"({
  "NomeConfig": "Linha/Compressor.CFG9",
  "Versao": 3,
  "Negativo": -5,
  "Real": 1.5,
  "Exp": 1e3,
  "Nulo": null,
  "Sim": true,
  "Lista": [1, "dois", [3], {"quatro": 4}],
  "Bandas": {"Nome": ["Global", "N\u00edvel \u00ba", "\ud83d\ude00"], "Ativo": [true, false], "Nivel1": ["1,5", "2.5"]},
  "Data": [["44600.5", true, "1500", "40", "1.5"]],
  "Outro": {"a": {"b": {"c": []}}}
})"});
    // The mark is a literal of its own because escapes such as \xEF are not interpreted inside a
    // raw string.
    d.push_back({"marca UTF-8", "\xEF\xBB\xBF" R"({"Data": [["44600.5", true, "1500"]]})"});
    d.push_back({"sem Bode", R"({"Data": [["44600.5", true, "1500", "40", "1", "2"]]})"});
    // Bode rows take their place from the trend rows, so this document gives empty tables although
    // it has a measurement.
    d.push_back({"so Bode", R"({"Bode": [["44600.5", "1500", "1"]]})"});
    d.push_back({"textos que diferem num so caractere", textosParecidos()});
    d.push_back({"linhas quase como o escritor as escreve", quaseComoOEscritor()});
    // What the fast reader refuses, the document reader decides.
    d.push_back({"UTF-16", QByteArray("\xFF\xFE", 2) + QByteArray::fromRawData(
                                                       reinterpret_cast<const char*>(u"{\"Data\": [[\"44600.5\", true, \"15\u00e900\"]]}"),
                                                       2 * 38)});
    // A lone byte E9 or E7 is not valid UTF-8; it stands once in a row and once in another member,
    // as the two are read for different purposes.
    d.push_back({"Latin-1", "{\"Data\": [[\"44600.5\", true, \"1500\", \"\xe9\"]], \"NomeConfig\": \"Ca\xe7\"}"});
    // One half of a surrogate pair stands for no character: here a high half alone in a row and a
    // low half alone in "NomeConfig". The next document has a complete pair, for contrast.
    d.push_back({"surrogate solto", R"({"Data": [["44600.5", true, "\ud800"]], "NomeConfig": "\udc00x"})"});
    d.push_back({"surrogate em par", R"({"Data": [["44600.5", true, "\ud83d\ude00"]]})"});
    // Nesting 301 levels deep, counting the outer object, and 101 in the next document: a depth
    // limit that only one of the readers had would show as a different state.
    d.push_back({"profundo", "{\"Data\": [], \"X\": " + QByteArray(300, '[') + QByteArray(300, ']') + "}"});
    d.push_back({"medio", "{\"Data\": [], \"X\": " + QByteArray(100, '[') + QByteArray(100, ']') + "}"});
    // 1e400 is beyond the range of a double (about 1.8e308). Here it is a number; in the document
    // of mixed elements it is a text, which has no such limit.
    d.push_back({"numero grande", R"({"Data": [["44600.5", true, 1e400]]})"});
    d.push_back({"inteiro grande", R"({"Data": [["44600.5", true, 123456789012345678901234567890]], "N": -99999999999999999999})"});
    d.push_back({"menos zero", R"({"Data": [["44600.5", true, -0, -0.0, 0.0]], "Z": -0})"});
    // The same key twice, here for the rows themselves and in the next document inside "Bandas":
    // the readers must agree on which one counts or on refusing both.
    d.push_back({"chave repetida", R"({"Data": [["44600.5", true, "1"]], "Data": [["44601.5", true, "2"]]})"});
    d.push_back({"chave repetida dentro", R"({"Data": [], "Bandas": {"Nome": [1], "Nome": [2]}})"});
    d.push_back({"vazio", ""});
    d.push_back({"brancos", " \r\n\t "});
    d.push_back({"lista", "[]"});
    d.push_back({"Data nao lista", R"({"Data": {"a": 1}})"});
    d.push_back({"Bode nulo", R"({"Data": [], "Bode": null})"});
    d.push_back({"cortado", R"({"Data": [["44600.5", true, "1500")"});
    d.push_back({"lixo depois", R"({"Data": []} x)"});
    d.push_back({"controle no texto", "{\"Data\": [[\"44600.5\", true, \"a\x01b\"]]}"});
    // The length is given because the constructor would otherwise stop at the NUL: twelve
    // characters of JSON and the zero byte make 13.
    d.push_back({"NUL", QByteArray("{\"Data\": []}\0", 13)});
    d.push_back({"duas marcas", "\xEF\xBB\xBF\xEF\xBB\xBF{}"});
    return d;
}

// Compares two readings completely: state, other members, rows and fields. An ASSERT here leaves
// only this function, so the caller goes on with its next document.
void esperaIguais(const TTendenciaLida& a, const TTendenciaLida& b, const char* nome)
{
    SCOPED_TRACE(nome);
    ASSERT_EQ(int(a.Estado), int(b.Estado));
    EXPECT_EQ(a.Membros, b.Membros);
    // Equal values can still be written differently, as 3 and 3.0 are, and the members are written
    // back to the file; so their text is compared as well.
    EXPECT_EQ(escreveJson(a.Membros), escreveJson(b.Membros));
    for (const auto& [la, lb, qual] : {std::tuple{&a.Dados, &b.Dados, "Data"}, std::tuple{&a.Bode, &b.Bode, "Bode"}}) {
        SCOPED_TRACE(qual);
        // The sizes must agree before the loop, which uses one index for both lists.
        ASSERT_EQ(la->size(), lb->size());
        for (size_t i = 0; i < la->size(); ++i) {
            const TLinhaLida& x = (*la)[i];
            const TLinhaLida& y = (*lb)[i];
            ASSERT_EQ(x.Data, y.Data) << i;
            ASSERT_EQ(x.Elementos, y.Elementos) << i;
            ASSERT_EQ(x.Campos, y.Campos) << i;
            // Only trend rows have the inclusion mark as an element, so it is not compared for
            // Bode rows.
            if (la == &a.Dados)
                ASSERT_EQ(x.Incluida, y.Incluida) << i;
            for (int k = 0; k < x.Campos; ++k) {
                // The fields are reached through the reading that owns the row, not through the
                // row alone, so x goes with a and y with b.
                const TCampoLido& cx = a.Campo(x, k);
                ASSERT_EQ(cx.Texto, b.Campo(y, k).Texto) << i << ' ' << k;
                // Qt takes a null text and an empty one as equal, so the comparison above would
                // let a null through; this asks for "" even where the stored element is empty.
                ASSERT_FALSE(cx.Texto.isNull());
                // A number worked out while reading is the one the cell would read.
                for (const TCampoLido* c : {&cx, &b.Campo(y, k)})
                    if (!std::isnan(c->Numero)) {
                        // NaN means that no number was worked out, and one reader may do so where
                        // the other does not; so each is checked against its own text. A text that
                        // is no number must count as 0, as a cell holding "" does.
                        double v = 0;
                        ASSERT_EQ(c->Numero, LeReal(c->Texto, v) ? v : 0.0) << i << ' ' << k << ' ' << c->Texto.toStdString();
                    }
            }
        }
    }
}

// Each separator and date order the program supports.
template <typename F>
void comCadaFormato(F f)
{
    // The comma and the point each come with two date orders, so that a reader that takes one
    // separator or one order for granted fails in some turn.
    const std::tuple<QChar, const char*, const char*> formatos[] = {
        {QLatin1Char(','), "dd/MM/yyyy", "HH:mm:ss"},
        {QLatin1Char('.'), "M/d/yyyy", "h:mm:ss AP"},
        {QLatin1Char(','), "dd.MM.yyyy", "HH.mm.ss"},
        {QLatin1Char('.'), "yyyy-MM-dd", "H:mm:ss"},
    };
    // The scope object lives until the end of the turn, so f runs wholly under that format, and
    // the trace names the format in a failure.
    for (const auto& [sep, data, hora] : formatos) {
        SCOPED_TRACE(std::string(data) + ' ' + hora);
        FormatSettingsScope escopo(sep, QString::fromLatin1(data), QString::fromLatin1(hora));
        f();
    }
}

TEST(LeituraTendencia, OsDoisCaminhosLeemOMesmo)
{
    // Built once, before any format is set, so that each format reads the very same bytes,
    // including dates written with the other separator.
    const std::vector<Documento> docs = documentos();
    comCadaFormato([&] {
        for (const Documento& d : docs)
            esperaIguais(LeTendenciaDeBytes(d.bytes, true), LeTendenciaDeBytes(d.bytes, false), d.nome);
    });
    // Through a file, a refused document gives the document reader's reason; a missing one is
    // absent either way.
    QTemporaryDir dir;
    const QString nome = dir.filePath(QStringLiteral("V 1kHz 8k.HST9"));
    // Must come before the loop, while the folder is still empty; from then on the same file name
    // is written over for each document.
    EXPECT_EQ(LeTendencia(nome).Estado, TEstadoTendencia::Ausente);
    for (const Documento& d : docs) {
        ASSERT_TRUE(escreveArquivo(nome, d.bytes));
        // The comparison from bytes does not look at the reason of a refusal; here Erro is
        // compared too, since it is what tells the user why.
        const TTendenciaLida a = LeTendencia(nome), b = LeTendenciaPeloDocumento(nome);
        esperaIguais(a, b, d.nome);
        EXPECT_EQ(a.Erro, b.Erro) << d.nome;
    }
}

// The old reading of the tables, element by element from the document reader's rows.
void abreComoAntes(TFrameSinal& f)
{
    // Fills the tables cell by cell and serves as the reference for AbreHistorico. It sets the
    // same state around the tables too (scroll bars, marks, set-up lock, chart), because the later
    // tests compare that as well or save from it.
    JsonDoc doc;
    CarregaTendencia(f.NomeHistorico, doc);
    // Both lists come in order of date, oldest first; the pairing below goes through them side by
    // side and depends on it.
    const std::vector<TLinhaDocumento> dados = LinhasTendencia(doc, "Data");
    const std::vector<TLinhaDocumento> bode = LinhasTendencia(doc, "Bode");
    const int n = int(dados.size());
    TGrade& t = f.TabTendencia;
    TGrade& b = f.TabBode;
    t.IniciaCarga();
    b.IniciaCarga();
    // Cutting down to the header first drops the rows of an earlier reading with all they keep.
    // Then come n rows and the empty last one: with n = 4, 11 + 4 + 1 = 16 trend rows and 2 + 4 +
    // 1 = 7 Bode rows.
    t.SetRowCount(LinhaDadosTendencia);
    t.SetRowCount(LinhaDadosTendencia + n + 1);
    b.SetRowCount(LinhaDadosBode);
    b.SetRowCount(LinhaDadosBode + n + 1);
    f.PosicionaBarrasTendencia(LinhaDadosTendencia);
    size_t proximo = 0;
    // Dates are compared with a tolerance of 1e-8 day, just under a millisecond, so that rounding
    // in a stored date does not part a pair.
    const auto mesma = [](double x, double y) { return std::fabs(x - y) < 1e-8; };
    for (int k = 0; k < n; ++k) {
        const TLinhaDocumento& l = dados[size_t(k)];
        // The newest measurement stands on top: with n = 4 the oldest, k = 0, goes to trend row 14
        // and Bode row 5, and k = 3 to rows 11 and 2.
        const int r = LinhaDadosTendencia + n - 1 - k, rb = LinhaDadosBode + n - 1 - k;
        t.SetCells(0, r, DateTimeToStr(l.Data));
        // The cell has only the formatted text; the exact day number is kept beside it, so that a
        // rewrite does not lose the fraction the text leaves out.
        t.SetData(r, l.Data);
        // Campos begins after the date: 0 is the mark, 1 the speed, 2 the temperature and 3 + j
        // band j. A missing mark reads as an empty text and so as not marked.
        t.SetMarcado(1, r, l.Campos.value(0).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0);
        for (int c = 2; c < ColunasTendencia && c - 1 < l.Campos.size(); ++c)
            t.SetCells(c, r, l.Campos[c - 1]);
        // Every band value is kept apart from its cell, because the cell of a band that is
        // switched off shows empty while a rewrite must still write the value.
        for (int j = 0; j < NumeroBandas; ++j)
            t.SetGuardado(r, j, l.Campos.value(3 + j));
        // Remembers how many elements a short row had, with 1 added for the date: ["44600.5",
        // true, "1500"] has two fields and is written back with three elements instead of being
        // filled up with empty ones.
        if (l.Campos.size() + 1 < 4 + NumeroBandas)
            t.SetElementos(r, int(l.Campos.size()) + 1);
        b.SetCells(0, rb, DateTimeToStr(l.Data));
        b.SetData(rb, l.Data);
        // Passes over Bode rows older than this measurement, which have no trend row. The
        // tolerance is asked here as well, or a partner stored a hair earlier would be passed
        // over.
        while (proximo < bode.size() && bode[proximo].Data < l.Data && !mesma(bode[proximo].Data, l.Data))
            ++proximo;
        if (proximo < bode.size() && mesma(bode[proximo].Data, l.Data)) {
            // Without a mark in the Bode row, field 0 is the speed and goes to column 2.
            const QStringList& campos = bode[proximo].Campos;
            for (int c = 2; c < ColunasBode && c - 2 < campos.size(); ++c)
                b.SetCells(c, rb, campos[c - 2]);
            if (campos.size() + 1 < 2 + NumeroBode)
                b.SetElementos(rb, int(campos.size()) + 1);
            // A Bode row is used once: of two measurements with the same date, the second takes
            // the next Bode row of that date or none.
            ++proximo;
        } else {
            // No partner: the row holds just its date, and a rewrite writes that one element.
            b.SetElementos(rb, 1);
        }
    }
    // The last row is the empty one, so the data ends at RowCount - 2. Without measurements that
    // is 10, before the first data row, and the range is empty.
    f.SetMark(LinhaDadosTendencia, t.RowCount() - 2);
    t.Row = t.Col = b.Row = b.Col = 0;
    t.FimCarga();
    b.FimCarga();
    f.NomeHistoricoLido = f.NomeHistorico;
    // The set-up may change only while no measurement has been taken with it.
    f.SetupHabilitado = n == 0;
    if (n > 0)
        f.ComboBoxTendenciaChange();
}

TEST(LeituraTendencia, TabelasIconesEGraficoComoAntes)
{
    std::vector<Documento> docs = documentos();
    comCadaFormato([&] {
        for (const Documento& d : docs) {
            SCOPED_TRACE(d.nome);
            // Two frames with a document each, so that neither reading can profit from what the
            // other left behind.
            FrameTendencia novo, antigo;
            for (FrameTendencia* t : {&novo, &antigo}) {
                // The alarm levels come before the opening, since the icons are chosen from them
                // while the rows are loaded.
                alarmesEscalonados(*t->frame);
                ASSERT_TRUE(escreveArquivo(t->frame->NomeHistorico, d.bytes));
            }
            novo.frame->AbreHistorico();
            abreComoAntes(*antigo.frame);
            esperaGradesIguais(novo.frame->TabTendencia, antigo.frame->TabTendencia);
            esperaGradesIguais(novo.frame->TabBode, antigo.frame->TabBode);
            EXPECT_EQ(novo.frame->ScrollBarTendencia.Max, antigo.frame->ScrollBarTendencia.Max);
            EXPECT_EQ(novo.frame->SetupHabilitado, antigo.frame->SetupHabilitado);
            const auto& gn = novo.graficos;
            const auto& ga = antigo.graficos;
            // The loop uses one index for both charts, so their sizes must agree first. A failed
            // ASSERT leaves the lambda: the remaining documents of this format are skipped and the
            // next format still runs.
            ASSERT_EQ(gn.itens.size(), ga.itens.size());
            for (size_t i = 0; i < gn.itens.size(); ++i) {
                EXPECT_EQ(gn.itens[i].classe, ga.itens[i].classe);
                EXPECT_EQ(gn.itens[i].x, ga.itens[i].x);
                EXPECT_EQ(gn.itens[i].y, ga.itens[i].y);
            }
            EXPECT_NEAR(gn.faixa.XMin, ga.faixa.XMin, 1e-3);  // without rows, around the time of the call
            EXPECT_EQ(gn.faixa.YMax, ga.faixa.YMax);
            EXPECT_EQ(gn.tituloY, ga.tituloY);
            EXPECT_EQ(novo.frame->Max.Tend, antigo.frame->Max.Tend);
        }
    });
}

// A document read and written back, and read and appended to, gives the bytes of the old
// reading; a document as the program writes it is written back as it was.
TEST(LeituraTendencia, RegravaEAnexaComoAntes)
{
    const std::vector<Documento> docs = documentos();
    comCadaFormato([&] {
        for (const Documento& d : docs) {
            SCOPED_TRACE(d.nome);
            // Rewritten under every format; the long one under one (the others are alike for it).
            if (d.bytes.size() > 100000 && FormatSettings::current().decimalSeparator() != QLatin1Char(','))
                continue;
            for (const bool anexa : {false, true}) {
                // The old reading kept no document: its appends take the document's own way, which
                // is the new one's unless the document is the tables' bytes (the decimal comma turns
                // a point in a text into a comma, so that none of these is).
                if (anexa && FormatSettings::current().decimalSeparator() != QLatin1Char(','))
                    continue;
                FrameTendencia novo, antigo;
                for (FrameTendencia* t : {&novo, &antigo}) {
                    alarmesEscalonados(*t->frame);
                    ASSERT_TRUE(escreveArquivo(t->frame->NomeHistorico, d.bytes));
                }
                novo.frame->AbreHistorico();
                abreComoAntes(*antigo.frame);
                if (anexa) {
                    // The appending writes to the file itself, so no save follows; the file is
                    // compared as the append left it.
                    novo.mede(47000.5, {1, 2, 3}, 1600, 0.25f);
                    antigo.mede(47000.5, {1, 2, 3}, 1600, 0.25f);
                } else {
                    // The results are not looked at, since the list also has documents that are
                    // refused; what counts is that both files hold the same bytes afterwards.
                    novo.frame->BtnSalvaTendenciaClick();
                    antigo.frame->BtnSalvaTendenciaClick();
                }
                const QByteArray bytes = leArquivo(novo.frame->NomeHistorico);
                EXPECT_EQ(bytes, leArquivo(antigo.frame->NomeHistorico));
                // What the program rewrote reads and writes back byte for byte.
                if (anexa)
                    continue;
                // A third frame, which has seen nothing but the rewritten file, so that the bytes
                // can only come from reading it.
                FrameTendencia outro;
                alarmesEscalonados(*outro.frame);
                ASSERT_TRUE(escreveArquivo(outro.frame->NomeHistorico, bytes));
                outro.frame->AbreHistorico();
                outro.frame->BtnSalvaTendenciaClick();
                EXPECT_EQ(leArquivo(outro.frame->NomeHistorico), bytes);
            }
        }
    });
}

// The rows whose bytes in the document are those the writer writes of them keep those bytes
// from the reading (the first save writes them as they are); the rows almost so do not.
TEST(LeituraTendencia, LinhasComoOEscritorGuardamSeusBytes)
{
    // The rows are written with the decimal comma, so only under this separator can their bytes be
    // those of the writer.
    FormatSettingsScope escopo(QLatin1Char(','));
    FrameTendencia t;
    ASSERT_TRUE(escreveArquivo(t.frame->NomeHistorico, quaseComoOEscritor()));
    t.frame->AbreHistorico();
    const TGrade& tab = t.frame->TabTendencia;
    const TGrade& bode = t.frame->TabBode;
    // Kept bytes are asked for with a key; this one is taken under the comma and serves up to the
    // change of separator at the end.
    const quint32 chave = ChaveEscritoTendencia();
    int guardadas = 0, caudas = 0;
    for (int r = LinhaDadosTendencia; r < tab.RowCount() - 1; ++r) {
        SCOPED_TRACE(tab.Cells(0, r).toStdString());
        const bool guardada = !tab.Escrito(r, chave).isEmpty();
        EXPECT_EQ(guardada, tab.Texto(3, r) != u"n");
        guardadas += guardada;
        // Trend data begins at row 11 and Bode data at row 2, so the partner of row r is r - 9.
        const int rb = r - (LinhaDadosTendencia - LinhaDadosBode);
        // Bode rows are judged apart from their trend rows: at 44603.5 the Bode row keeps its
        // bytes although the trend row, with its date written "44603,50", does not.
        if (!bode.Escrito(rb, ChaveEscritoBode).isEmpty()) {
            ++caudas;
            EXPECT_TRUE(QList<double>({44600.5, 44601, 44603.5, 44605, 44616.5}).contains(bode.Data(rb)));
        }
    }
    // The totals keep the loop from passing on too few rows. The seven are 44600.5 twice, 44601,
    // 44602.25, 44602.5, 44615.5 and 44616.5.
    EXPECT_EQ(guardadas, 7);
    EXPECT_EQ(caudas, 5);
    // Written as they were read: the document's rows are its own again.
    EXPECT_TRUE(t.frame->BtnSalvaTendenciaClick());
    const QByteArray escrito = leArquivo(t.frame->NomeHistorico);
    for (const char* linha : {"[\r\n   \"44600,5\",\r\n   true,\r\n   \"1500\",\r\n   \"k\",\r\n   \"0,5\",\r\n   \"1 2\"\r\n  ]",
                              "[\r\n   \"44616,5\"\r\n  ]"})
        EXPECT_TRUE(escrito.contains(linha)) << linha;
    // A change of a row lets its bytes go; under another separator no trend row's bytes are
    // the writer's.
    EXPECT_FALSE(tab.Escrito(LinhaDadosTendencia + 1, chave).isEmpty());
    // Only the first data row is changed. The one below it, just seen to have bytes, stays
    // untouched, so that its loss at the end can come from the separator alone.
    t.frame->TabTendencia.SetCells(2, LinhaDadosTendencia, QStringLiteral("1502"));
    EXPECT_TRUE(tab.Escrito(LinhaDadosTendencia, chave).isEmpty());
    FormatSettingsScope ponto(QLatin1Char('.'));
    // The key is asked for again here, under the point; the one taken at the start belongs to the
    // comma and would still find the bytes.
    EXPECT_TRUE(tab.Escrito(LinhaDadosTendencia + 1, ChaveEscritoTendencia()).isEmpty());
}

TEST(FormatoDataTendencia, MesmoTextoQueDateTimeToStr)
{
    // Chosen around the places where rounding matters: 44562.9999999 is about 9 ms before
    // midnight, 44926.99999 about 0.9 s before it, 44927.000011574 one second after it, and
    // 45000.04166666 a fraction of a millisecond short of one o'clock.
    std::vector<double> datas = {40000.0001, 44562.0, 44562.4375, 44562.999994, 44562.9999999, 45000.5, 45000.04166666,
                                 51544.25, 73050.75, 2958465.9999, 44927.000011574, 44926.99999};
    // Steps of 17.137 days spread 2000 dates over some 94 years; the added hour runs through 0 to
    // 23 and the added seconds through 0 to 6.
    for (int i = 0; i < 2000; ++i)
        datas.push_back(40000.0 + i * 17.137 + (i % 24) / 24.0 + (i % 7) * 0.000011574);
    // Besides plain digits, the patterns have quoted text, a doubled quote, names of days and
    // months, milliseconds, AM/PM and a time zone; for these too the text must be that of
    // DateTimeToStr.
    const char* padroes[][2] = {
        {"dd/MM/yyyy", "HH:mm:ss"}, {"M/d/yyyy", "h:mm:ss AP"},   {"d.M.yy", "H.mm.ss"},       {"yyyy-MM-dd", "HH:mm:ss"},
        {"dd-MM-yyyy", "hh:mm:ss ap"}, {"yyyy/M/d", "H:mm:ss.zzz"}, {"dd'x'MM yyyy", "HH'h'mm"}, {"dddd dd/MM/yyyy", "HH:mm"},
        {"MMM d, yyyy", "h:mm:ss a"},  {"dd/MM/yyyy", "HH:mm:ss t"}, {"d/M/y", "H:m:s"},        {"dd''MM", "HH:mm"},
    };
    for (const char* local : {"pt_BR", "en_US", "de_DE", "fi_FI", "ar_EG", "zh_CN", "ko_KR", "hi_IN", "C"}) {
        SCOPED_TRACE(local);
        FormatSettingsScope escopo;
        FormatSettings::current().followLocale(QLocale(QString::fromLatin1(local)));
        const auto compara = [&] {
            // Made anew in each call, after the format was set, and then used for all the dates,
            // so that anything carried over from one date to the next would show up as a wrong
            // text.
            const TFormatoDataTendencia formato;
            for (const double d : datas) {
                ASSERT_EQ(formato.Texto(d), DateTimeToStr(d)) << d;
                ASSERT_EQ(TextoDataTendencia(d), DateTimeToStr(d)) << d;
            }
        };
        // First the locale's own date and time formats; the loop then puts each pattern in their
        // place while the locale stays.
        compara();
        for (const auto& [data, hora] : padroes) {
            SCOPED_TRACE(std::string(data) + ' ' + hora);
            FormatSettings::current().set(QLatin1Char(','), QString::fromLatin1(data), QString::fromLatin1(hora));
            compara();
        }
    }
    // A day number of zero or below means no date and gives an empty text, so it is checked apart
    // from the comparison with DateTimeToStr.
    EXPECT_TRUE(TextoDataTendencia(0).isEmpty());
    EXPECT_TRUE(TextoDataTendencia(-1).isEmpty());
}

} // namespace
