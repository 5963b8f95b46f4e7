// The bearing database: coefficient codes, makers, search, the shipped sample.
#include "channel/BaseRolamentos.h"
#include "platform/IniFile.h"
#include "Separador.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// The parent folder must already exist, because opening a QFile for writing creates the file but
// no folders. The file is closed and flushed when `f` goes out of scope, so the returned path
// names complete content. EXPECT is used because ASSERT cannot return from a function that has a
// result.
QString escreve(const QTemporaryDir& dir, const QByteArray& dados, const char* nome = "KORUR.dll")
{
    const QString caminho = dir.filePath(QLatin1String(nome));
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
    return caminho;
}

QStringList modelos(const std::vector<TLinhaRol>& linhas)
{
    QStringList l;
    for (const TLinhaRol& r : linhas)
        l << r.Modelo;
    return l;
}

// The makers' example: mixed case, CR LF, no line end after the last line.
const QByteArray Exemplo = "EXM\t6205 2Z\t9\t06>\t0Te\t0h1\t1DW\r\n"
                           "exm\t6205/2Z\t9\t06>\t0Te\t0h1\t1DW\r\n"
                           "ABC\t6205-2Z\t8\t07d\t0Te\t0h1\t1DW\r\n"
                           "EXM\t6203\t0\t05n\t0O:\t0_]\t1=C";

} // namespace

TEST(CodigoRol, ThreeCharactersOfSixBitsFromZero)
{
    // Each character is worth its code minus that of "0", the first one weighing most: "07d" is 0,
    // 7 and 52, so 7 * 64 + 52 = 500; "1DW" is 1 * 4096 + 20 * 64 + 39 = 5415. "?oo" is 15, 63,
    // 63, the largest 16-bit value.
    const std::pair<const char*, int> casos[] = {
        {"07d", 500}, {"0h1", 3585}, {"1DW", 5415}, {"06>", 398}, {"0Te", 2357}, {"000", 0}, {"?oo", 65535}, {"", 0},
    };
    for (auto [codigo, valor] : casos) {
        EXPECT_EQ(DecodificaRol(S(codigo)), valor) << codigo;
        // An empty code reads as 0, but 0 is written as "000", so it has no round trip.
        if (*codigo) {
            EXPECT_EQ(CodificaRol(uint16_t(valor)), S(codigo)) << valor;
        }
    }
    // Taken as an unsigned 16-bit number: a character below "0" wraps.
    EXPECT_EQ(DecodificaRol(S("/00")), uint16_t(-4096));
}

TEST(CodigoRol, SearchKeyDropsBlanksSlashesBracketsAndDashes)
{
    // Letters are also raised to upper case, so the key does not depend on how the user typed
    // them.
    EXPECT_EQ(NormalizaBuscaRol(S("6205-2z")), S("62052Z"));
    EXPECT_EQ(NormalizaBuscaRol(S(" 62(05)/[2rs] ")), S("62052RS"));
    EXPECT_EQ(NormalizaBuscaRol(S(" - -/ ")), QString());
}

class BaseRol : public Separador {};
// Runs each TEST_P of this suite once per separator; without an instantiation none of them would
// run.
KORU_COM_SEPARADORES(BaseRol);

TEST_P(BaseRol, MakersAreGroupedWithoutRegardToCase)
{
    QTemporaryDir dir;
    TBaseRolamentos base(escreve(dir, Exemplo));
    ASSERT_TRUE(base.CarregaMarcas());
    // The entry for all makers comes first, then the makers in alphabetical order, not file order.
    // "EXM" and "exm" count as one maker, shown in upper case.
    EXPECT_EQ(base.TextosMarcas(), (QStringList{S("Todos (4)"), S("ABC (1)"), S("EXM (3)")}));
    EXPECT_EQ(TBaseRolamentos::FiltroDoTexto(S("EXM (3)"), 2), S("EXM"));
    EXPECT_EQ(TBaseRolamentos::FiltroDoTexto(S("Todos (4)"), 0), QString());
}

TEST_P(BaseRol, SearchFindsEveryWritingOfAModelAndTheLastLine)
{
    QTemporaryDir dir;
    // The maker list is not loaded here: a search works without CarregaMarcas.
    const TBaseRolamentos base(escreve(dir, Exemplo));
    bool ok = false;
    // Key and models are compared in normalized form, so all three writings become "62052Z".
    // Results keep the order of the file.
    EXPECT_EQ(modelos(base.Busca(S("6205-2z"), {}, &ok)), (QStringList{S("6205 2Z"), S("6205/2Z"), S("6205-2Z")}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(modelos(base.Busca(S("6203"))), QStringList{S("6203")});
    EXPECT_EQ(modelos(base.Busca(S("6205"), S("EXM"))), (QStringList{S("6205 2Z"), S("6205/2Z")}));
    EXPECT_EQ(modelos(base.Busca(S("6205"), S("abc"))), QStringList{S("6205-2Z")});
    EXPECT_TRUE(base.Busca(S(" -/ ")).empty());
    EXPECT_TRUE(base.Busca(S("6206")).empty());

    // A line with 0 elements shows "?" and selects a bearing with 0 elements.
    const TLinhaRol l = base.Busca(S("6203")).at(0);
    EXPECT_EQ(l.ElementosTexto(), S("?"));
    const TRol r = l.Rol();
    EXPECT_EQ(r.Marca.toString(), S("EXM"));
    EXPECT_EQ(r.QtEle, 0);
    EXPECT_EQ(r.FTF, 382);
    // From "1=C": 4096 + 13 * 64 + 19 = 4947.
    EXPECT_EQ(r.BPFI, 4947);
    // The maker filter is needed: the EXM lines have the same normalized model and come earlier in
    // the file.
    const TRol abc = base.Busca(S("6205-2Z"), S("ABC")).at(0).Rol();
    EXPECT_EQ(abc.FTF, 500);
    EXPECT_EQ(abc.QtEle, 8);
    // Coefficients are stored in thousandths. 500 loses its trailing zeros, and 398 keeps three
    // decimals although the fixture sets two.
    EXPECT_EQ(S("FTF = ") + TextoCoeficienteRol(abc.FTF), S("FTF = ") + N("0.5"));
    EXPECT_EQ(TextoCoeficienteRol(398), N("0.398"));
}

TEST_P(BaseRol, LineEndsLongLinesEmptyLinesAndWindows1252)
{
    QByteArray dados = "GEN\t6205\t9\t06>\t0Te\t0h1\t1DW\n\n   \n";
    QByteArray longa = "GEN\t6205LONGA\t9\t06>\t0Te\t0h1\t1DW\t";
    dados += longa + QByteArray(255 - longa.size(), 'x') + "\n";           // 255 characters: skipped
    // The limit leaves out the line end: 254 characters plus CR LF still make a bearing. The
    // padding sits in an extra column after the last coefficient.
    dados += longa + QByteArray(254 - longa.size(), 'y') + "\r\n";         // 254: a bearing
    dados += "Gén\t6205 Ç\t9\t06>\t0Te\t0h1\t1DW\r\n";
    dados += "GEN\t6206 ROLAMENTO\t9\t06>\t0Te\t0h1\t1DW\n";
    QTemporaryDir dir;
    // The literals are UTF-8, so the text is converted first to give the accented letters their
    // single Windows-1252 bytes.
    TBaseRolamentos base(escreve(dir, paraWindows1252(QString::fromUtf8(dados))));
    ASSERT_TRUE(base.CarregaMarcas());
    EXPECT_EQ(base.Marcas()[0].Total, 4);
    // Case is folded for accented letters too, but the accent itself counts: "Gén" becomes "GÉN"
    // and stays apart from "GEN".
    EXPECT_EQ(base.TextosMarcas(), (QStringList{S("Todos (4)"), S("GEN (3)"), S("GÉN (1)")}));

    const auto achados = base.Busca(S("6205"));
    EXPECT_EQ(modelos(achados), (QStringList{S("6205"), S("6205LONGA"), S("6205 Ç")}));
    ASSERT_EQ(achados.size(), 3u);
    EXPECT_EQ(achados[2].Marca, S("Gén"));
    // The key may match anywhere in the model, here across the dropped blank of "6205 Ç".
    EXPECT_EQ(modelos(base.Busca(S("5ç"))), QStringList{S("6205 Ç")});
    EXPECT_EQ(modelos(base.Busca(S("6205"), S("gén"))), QStringList{S("6205 Ç")});
    EXPECT_EQ(modelos(base.Busca(S("rolamento"))), QStringList{S("6206 ROLAMENTO")});
}

TEST(BaseRolFaltando, WarnsAndFindsNothing)
{
    ScriptedMessages msgs;
    QTemporaryDir dir;
    TBaseRolamentos base(dir.filePath(S("KORUR.dll")));
    EXPECT_FALSE(base.Existe());
    EXPECT_FALSE(base.CarregaMarcas());
    EXPECT_EQ(base.TextosMarcas(), QStringList{S("Todos (0)")});
    // Starts as true so that the false below can only come from the search.
    bool ok = true;
    EXPECT_TRUE(base.Busca(S("6205"), {}, &ok).empty());
    EXPECT_FALSE(ok);
    // Only the search warns: the maker list is read at start, where no box may wait.
    EXPECT_EQ(msgs.texts(ScriptedMessages::Kind::Warning), QStringList{S("Arquivo de Rolamentos não encontrado!")});

    // An empty key does nothing, not even the warning.
    msgs.clear();
    EXPECT_TRUE(base.Busca(S("--")).empty());
    EXPECT_TRUE(msgs.texts().isEmpty());

    // A folder of that name is no database either.
    QDir(dir.path()).mkdir(S("KORUR.dll"));
    EXPECT_FALSE(TBaseRolamentos(dir.filePath(S("KORUR.dll"))).Existe());
}

TEST(BaseRolLocal, FoundInTheInstalledDataFolder)
{
    QTemporaryDir dados;
    const QByteArray antes = qgetenv("XDG_DATA_HOME");
    // Must be set before the lookups below, which follow this variable to the temporary folder.
    qputenv("XDG_DATA_HOME", dados.path().toUtf8());
    QDir(dados.path()).mkpath(S("koru"));
    const QString caminho = escreve(dados, Exemplo, "koru/KORUR.dll");
    EXPECT_TRUE(PastasBaseRolamentos().contains(dados.path() + S("/koru")));
    EXPECT_EQ(LocalizaBaseRolamentos(), caminho);
    EXPECT_EQ(TBaseRolamentos().Caminho(), caminho);
    qputenv("XDG_DATA_HOME", antes);
}

TEST(BaseRolAmostra, TheShippedSampleHoldsThe6205And6203)
{
    const QString caminho = QStringLiteral(KORU_SOURCE_DIR "/data/KORUR.dll");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dados = f.readAll();
    // Checked on the raw bytes, so a change of tabs or CR LF line ends in the sample fails here
    // even if the reader would accept it.
    EXPECT_TRUE(dados.contains("GEN\t6205\t9\t06>\t0Te\t0h1\t1DW\r\n"));
    EXPECT_TRUE(dados.contains("GEN\t6203\t8\t05n\t0O:\t0_]\t1=C\r\n"));

    const TBaseRolamentos base(caminho);
    const auto achados = base.Busca(S("6205"));
    // Stops the test before front() is called on an empty result, which would be undefined.
    ASSERT_FALSE(achados.empty());
    const TRol r = achados.front().Rol();
    EXPECT_EQ(r.Marca.toString(), S("GEN"));
    EXPECT_EQ(r.Tipo.toString(), S("6205"));
    EXPECT_EQ(r.QtEle, 9);
    // The same codes as in the line checked above; for example "0Te" is 36 * 64 + 53 = 2357.
    EXPECT_EQ(std::vector<int>({r.FTF, r.BSF, r.BPFO, r.BPFI}), std::vector<int>({398, 2357, 3585, 5415}));
}
