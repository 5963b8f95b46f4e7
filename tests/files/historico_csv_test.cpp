// The history CSV export of trend documents on real folders.
#include "ArvoreTeste.h"

#include "files/HistoricoCSV.h"
#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Each item brings its own leading comma, so the result can only follow a first element. The shape
// is the same in the JSON lists and in the CSV header, so documents and expected texts share it.
QByteArray vazias(int n, const char* valor)
{
    QByteArray t;
    for (int i = 0; i < n; ++i)
        t += QByteArray(",\"") + valor + '"';
    return t;
}

QByteArray bandasVazias(int n)
{
    QByteArray t;
    for (int i = 0; i < n; ++i)
        t += ",\"\"";
    return t;
}

// A trend document: bands "RMS", "Pico" and 13 unnamed, levels 2,80/8,00 and 4,50/12,00, then
// the rows as given.
QByteArray tendencia(const QByteArray& linhas)
{
    // Two named bands plus 13 fillers make 15 entries in each of the three lists, matching the 15
    // band values of a row from linha().
    return R"({"NomeConfig":"Planta\\M1.CFG9","Bandas":{"Nome":["RMS","Pico")" + bandasVazias(13) + R"(],"Nivel1":["2,80","8,00")"
           + vazias(13, "0,00") + R"(],"Nivel2":["4,50","12,00")" + vazias(13, "0,00") + R"(]},"Data":[)" + linhas + "]}";
}

// The given start holds the date, the flag, the speed, the temperature and two band values; 13
// empty texts fill the remaining bands.
QByteArray linha(const char* inicio) { return QByteArray("[") + inicio + bandasVazias(13) + "]"; }

// The later date comes first so that the export has to sort. One date is a day number and the
// other a text, and the values mix comma and point. The empty row and the one dated 40000 must
// vanish from the output.
const QByteArray Linhas = linha(R"("45362,625",true,"1780,00","0,00","3,20","9,10")") + ","
                          + linha(R"("10/03/2024 09:00:00",false,"1785,00","0,00","2,5","7.00")") + ",[],"
                          + linha(R"("40000",true,"1,00","0,00","1,00","1,00")");

// QString's code units are copied in the machine's own byte order, which agrees with the FF FE
// mark on a little-endian machine.
QByteArray utf16(const char* utf8)
{
    const QString t = QString::fromUtf8(utf8);
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
}

// In these rows an empty band text is written as 0, so the 13 fillers of linha() become 13 times
// ",0".
QByteArray zeros(int n)
{
    QByteArray t;
    for (int i = 0; i < n; ++i)
        t += ",0";
    return t;
}

} // namespace

TEST(HistoricoCSV, CabecalhoELinhasOrdenadasPorData)
{
    // The expected bytes are the same under both decimal marks: neither the reading of "45362,625"
    // nor the point in the written values may depend on the user's setting.
    for (const QChar decimal : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(decimal.toLatin1());
        FormatSettingsScope formato(decimal);
        ArvoreDados arvore;
        arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", tendencia(Linhas));
        arvore.escreve("Planta/M1/P1/E 1kHz 4k/E 1kHz 4k.hst9",
                       tendencia(linha(R"("45362,5",true,"1780,00","0,00","1,25","2")")));
        // Not a trend document: a numbered backup and an unreadable one.
        arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.BK1_HST9", tendencia(Linhas));
        // An unreadable document is passed over without being written or listed as a failure, and
        // no folder is made for it.
        arvore.escreve("Planta/M1/P2/V 1kHz 4k/V 1kHz 4k.HST9", "{ no json");

        const TExportacaoCSV r = ExportaPastaCSV(arvore.base + '/', arvore.caminho("Planta"));
        EXPECT_EQ(r.Escritos, 2);
        EXPECT_TRUE(r.Falhas.isEmpty());
        // The flag column is dropped, and day 45362.625 becomes 11/03/2024 at 15:00, since 0.625
        // of a day is 15 hours. Header levels keep their quotes and decimal comma, as in the
        // document, while row values get a point: "2,5" becomes 2.5.
        const QByteArray esperado =
            "Nome do Ponto=,Planta,M1,P1,V 1kHz 4k,V 1kHz 4k.HST9\r\n"
            "Banda =,RPM,Temperatura,\"RMS\",\"Pico\"" + bandasVazias(13) + "\r\n"
            "Alerta =, 0,0,\"2,80\",\"8,00\"" + vazias(13, "0,00") + "\r\n"
            "Critico =,0,0,\"4,50\",\"12,00\"" + vazias(13, "0,00") + "\r\n"
            "10/03/2024 09:00:00,1785.00,0.00,2.5,7.00" + zeros(13) + "\r\n"
            "11/03/2024 15:00:00,1780.00,0.00,3.20,9.10" + zeros(13) + "\r\n";
        // The document's own folder gives way to a single file one level up, so the set-ups of one
        // channel end side by side.
        EXPECT_EQ(arvore.le("Arquivos CSV/Planta/M1/P1/V 1kHz 4k.csv"), esperado);
        // The other set-up of the channel lands beside it; a value 1,25 is written 1.25.
        EXPECT_TRUE(arvore.le("Arquivos CSV/Planta/M1/P1/E 1kHz 4k.csv").contains("11/03/2024 12:00:00,1780.00,0.00,1.25,2,0,"));
        EXPECT_FALSE(arvore.existe("Arquivos CSV/Planta/M1/P2"));

        // Exporting again replaces the files.
        arvore.escreve("Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", tendencia(linha(R"("45362,625",true,"1,00","0,00","1,00","1,00")")));
        EXPECT_EQ(ExportaPastaCSV(arvore.base + '/', arvore.caminho("Planta")).Escritos, 2);
        EXPECT_FALSE(arvore.le("Arquivos CSV/Planta/M1/P1/V 1kHz 4k.csv").contains("10/03/2024"));
    }
}

// Each document goes through the export alone and the whole file is compared. Without bands the
// three header lines remain but are empty, and rows are not padded: three values in, three values
// out. Output is Windows-1252, so the same letter gives \xE7 whether it came as an escape, UTF-8,
// UTF-16 or Latin-1.
TEST(HistoricoCSV, CasosDeDocumentoELinha)
{
    FormatSettingsScope formato(QLatin1Char(','));
    struct Caso {
        const char* nome;
        QByteArray documento;
        QByteArray esperado;  // empty: no file
    } casos[] = {
        {"only rows dated 40000 or before", tendencia(linha(R"("40000",true,"1","0","1","1")") + ",[]"), {}},
        {"no Data", R"({"Bandas":{"Nome":["RMS"]}})", {}},
        {"no band set: empty header lines", R"({"Data":[["45362,625",true,"1","2","3"]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,1,2,3\r\n"},
        // An element that holds no value keeps its column, empty.
        {"unreadable element", R"({"Data":[["45362,625",true,"1",{"x":1},"3"]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,1,,3\r\n"},
        // Escaped texts and raw UTF-8 ones read alike; the header keeps the escapes.
        {"escaped text", R"({"Bandas":{"Nome":["Vibra\u00e7\u00e3o"]},"Data":[["45362,625",true,"a\u00e7",null,"1.5"]]})",
         "Nome do Ponto=,T,T.HST9\r\nBanda =,RPM,Temperatura,\"Vibra\\u00e7\\u00e3o\"\r\n\r\n\r\n11/03/2024 15:00:00,a\xE7,,1.5\r\n"},
        {"UTF-8 text", "{\"Bandas\":{\"Nome\":[\"Vibra\xC3\xA7\xC3\xA3o\"]},\"Data\":[[\"45362,625\",true,\"a\xC3\xA7\",null,1.5]]}",
         "Nome do Ponto=,T,T.HST9\r\nBanda =,RPM,Temperatura,\"Vibra\\u00e7\\u00e3o\"\r\n\r\n\r\n11/03/2024 15:00:00,a\xE7,,1.5\r\n"},
        // Other encodings and forms read as the program's own documents.
        {"UTF-16LE", utf16(R"({"Data":[["45362,625",true,"a\u00e7","1,5"]]})"),
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,a\xE7,1.5\r\n"},
        {"Latin-1", "{\"Data\":[[\"45362,625\",true,\"a\xE7\",\"1,5\"]]}",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,a\xE7,1.5\r\n"},
        {"half a surrogate pair", R"({"Data":[["45362,625",true,"a\ud800","1,5"]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,a?,1.5\r\n"},
        // A TAB inside a text splits it as it always did; short rows end where they end.
        {"TAB in a text and short rows", R"({"Data":[["45362,625",true,"a\tb","1"],["45363,5",true],["45364,5"]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,a,b,1\r\n12/03/2024 12:00:00\r\n13/03/2024 12:00:00\r\n"},
        {"numbers and flags", R"({"Data":[[45362.625,false,1780,-2,2.5,true,1e2]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,1780,-2,2.5,true,100\r\n"},
        {"Bode no list", R"({"Data":[["45362,625",true,"1"]],"Bode":{}})", {}},
        {"Data named twice", R"({"Data":[["45000,5",true,"1"]],"Data":[["45362,625",true,"2"]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,2\r\n"},
        // Two rows of one date in the order of their whole text.
        {"same date", R"({"Data":[["45362,625",true,"9"],["45362,625",true,"10"]]})",
         "Nome do Ponto=,T,T.HST9\r\n\r\n\r\n\r\n11/03/2024 15:00:00,10\r\n11/03/2024 15:00:00,9\r\n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new tree for each case, so that "<ausente>" cannot be hidden by a file that an earlier
        // case wrote.
        ArvoreDados arvore;
        arvore.escreve("T/T.HST9", c.documento);
        const TResultadoCSV r = ExportaHistoricoCSV(arvore.base, arvore.caminho("T/T.HST9"));
        // Having nothing to export is a result of its own, Vazio, and leaves no file behind, not
        // even one with only the header.
        EXPECT_EQ(r, c.esperado.isEmpty() ? TResultadoCSV::Vazio : TResultadoCSV::Escrito);
        EXPECT_EQ(arvore.le("Arquivos CSV/T.csv"), c.esperado.isEmpty() ? QByteArray("<ausente>") : c.esperado);
    }
}

// The date texts follow the user's formats from one export to the next.
TEST(HistoricoCSV, DatasSeguemOFormatoDeCadaExportacao)
{
    ArvoreDados arvore;
    arvore.escreve("T/T.HST9", R"({"Data":[["45362,625",true,"1"]]})");
    // The first pair of formats returns in third place, after a different one, so a format
    // remembered from any earlier export would show. The tree is shared, and each export replaces
    // the previous file.
    for (const auto& [data, hora, esperado] :
         {std::tuple{"dd/MM/yyyy", "HH:mm:ss", "11/03/2024 15:00:00,1"}, std::tuple{"yyyy-MM-dd", "HH.mm", "2024-03-11 15.00,1"},
          std::tuple{"dd/MM/yyyy", "HH:mm:ss", "11/03/2024 15:00:00,1"}}) {
        FormatSettingsScope formato(QLatin1Char(','), QString::fromLatin1(data), QString::fromLatin1(hora));
        ASSERT_EQ(ExportaHistoricoCSV(arvore.base, arvore.caminho("T/T.HST9")), TResultadoCSV::Escrito);
        EXPECT_TRUE(arvore.le("Arquivos CSV/T.csv").endsWith(QByteArray(esperado) + "\r\n")) << data;
    }
}

TEST(HistoricoCSV, NomesEmWindows1252EParadaDoPercurso)
{
    FormatSettingsScope formato(QLatin1Char(','));
    ArvoreDados arvore;
    const QByteArray doc = tendencia(linha(R"("45362,625",true,"1","0","1","1")"));
    arvore.escreve(QStringLiteral("Ventilação/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9"), doc);
    arvore.escreve("Z/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9", doc);
    // Stopped before its first document: nothing written.
    TExportacaoCSV r = ExportaPastaCSV(arvore.base, arvore.base, [] { return false; });
    EXPECT_TRUE(r.Interrompido);
    EXPECT_FALSE(arvore.existe("Arquivos CSV"));
    // The first question gets true and the second false, so exactly one document is written. The
    // walk reaches "Ventilação" before "Z", which is why the Z folder must not appear.
    int pedidos = 0;
    r = ExportaPastaCSV(arvore.base, arvore.base, [&] { return ++pedidos < 2; });
    EXPECT_EQ(r.Escritos, 1);
    const QByteArray t = arvore.le(QStringLiteral("Arquivos CSV/Ventilação/M1/P1/V 1kHz 4k.csv"));
    // The names in the first line are single Windows-1252 bytes, \xE7 and \xE3. On a mismatch the
    // start of the file is printed in hexadecimal, so the encoding found can be read from the
    // message.
    EXPECT_TRUE(t.startsWith("Nome do Ponto=,Ventila\xE7\xE3o,M1,")) << t.left(40).toHex().constData();
    EXPECT_FALSE(arvore.existe("Arquivos CSV/Z"));
}

TEST(HistoricoCSV, FalhaDeEscritaEhListada)
{
    FormatSettingsScope formato(QLatin1Char(','));
    ArvoreDados arvore;
    // This document would be written to "Arquivos CSV/P/V.csv", which needs P to be a folder; the
    // plain file put there blocks it.
    arvore.escreve("P/V/V.HST9", tendencia(linha(R"("45362,625",true,"1","0","1","1")")));
    // A file where the export's folder should be.
    arvore.escreve("Arquivos CSV/P", "x");
    const TExportacaoCSV r = ExportaPastaCSV(arvore.base, arvore.caminho("P"));
    EXPECT_EQ(r.Escritos, 0);
    // Stops the test here on a wrong size, because the next check reads the first element.
    ASSERT_EQ(r.Falhas.size(), 1);
    EXPECT_TRUE(r.Falhas[0].startsWith(QStringLiteral("P\\V\\V.HST9"))) << r.Falhas[0].toStdString();
    // The file in the way is neither removed nor replaced to make room for the folder.
    EXPECT_EQ(arvore.le("Arquivos CSV/P"), "x");
}
