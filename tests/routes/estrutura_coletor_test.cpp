/*
 * Checks the files built for a data collector from a list of points and their configurations.
 * MontaEstruturaColetor writes name tables, one file for each accepted point, inspection items and
 * a total into a folder, and the tests compare names and bytes exactly. Table numbers in a file
 * name run from the deepest folder upwards, and each point file ends with the point's ordinal over
 * the whole export. The helpers for levels, base 36 and prefixes are tested alone, and the
 * inspector list is written by a separate call.
 */
#include "routes/EstruturaColetor.h"

#include "routes/ColetorTeste.h"
#include "support/ArquivosTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace koru;
using namespace koru::teste;

namespace {

QStringList arquivosDe(const QString& pasta)
{
    // Hidden files are listed too, so a temporary file left behind would break the comparison.
    QStringList l = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
    // Sorted by character code, which puts "0.TXT" before "00.TXT" because '.' comes before '0'.
    std::sort(l.begin(), l.end());
    return l;
}

} // namespace

TEST(EstruturaColetor, NameTablesPointFilesInspectionItemsAndTotal)
{
    BaseColetor dados;
    QTemporaryDir temp;
    QStringList vistos;
    const ResultadoEstrutura r = MontaEstruturaColetor(BaseColetor::pontos(), dados.base(), temp.path(),
                                                       [&](const QString& a) { vistos << a; });
    EXPECT_FALSE(r.invalida);
    EXPECT_TRUE(r.erro.isEmpty());
    EXPECT_TRUE(r.memoLog.isEmpty());
    EXPECT_EQ(r.pontos, 3);
    EXPECT_EQ(vistos.size(), 3);
    // The last number before the dot is the highest level: 0201 is the second machine (Motor) of
    // sector 01. The point's place in its table is in the extension, so 0101.N02 is "Ponto B".
    EXPECT_EQ(arquivosDe(temp.path()), (QStringList{"0.TXT", "00.TXT", "01.TXT", "0101.ISP", "0101.N01", "0101.N02",
                                                    "0101.TXT", "0201.N01", "0201.TXT", "TOTAL.RTT"}));
    const auto f = [&](const char* n) { return leArquivo(QDir(temp.path()).filePath(n)); };
    EXPECT_EQ(f("00.TXT"), crlf({"Planta"}));
    EXPECT_EQ(f("0.TXT"), crlf({"Setor"}));
    EXPECT_EQ(f("01.TXT"), crlf({"Bomba", "Motor"}));
    EXPECT_EQ(f("0101.TXT"), crlf({"Ponto A", "Ponto B"}));
    EXPECT_EQ(f("0201.TXT"), crlf({"Ponto C"}));
    EXPECT_EQ(f("0101.N01"), crlf({"A1,45,20,0", "A2,71,40,0", "F540", "P220", "M490", "1"}));
    EXPECT_EQ(f("0101.N02"), crlf({"A1,45,20,0", "A2,71,40,0", "F540", "P220", "M490", "2"}));
    // The ordinal runs on across folders: Motor's only point is N01 in its table but 3 in the
    // export.
    EXPECT_EQ(f("0201.N01").right(3), QByteArray("3\r\n"));
    // Latin-1, one byte for í. The literal is split because the 'd' of "do" would otherwise be
    // read as another hex digit of \xED.
    EXPECT_EQ(f("0101.ISP"), QByteArray("Ru\xED" "do\r\nVazamento\r\n"));
    // LF before CR here, the reverse of the other files.
    EXPECT_EQ(f("TOTAL.RTT"), QByteArray("3\n\r"));
}

TEST(EstruturaColetor, LevelsAndBase36)
{
    // Levels are given in tenths, with comma or dot. Exact halves go to the even neighbour: 24.5
    // gives 24 and 2.5 gives 2, but 3.5 gives 4. Text that isn't a number, or one far out of range
    // such as 1e40, gives 0.
    const std::pair<const char*, const char*> niveis[] = {
        {"0.35", "4"}, {"2.45", "24"}, {"0,25", "2"}, {"abc", "0"}, {"4,50", "45"}, {"", "0"}, {" 7.1 ", "71"},
        {"-0,5", "-5"}, {"1e40", "0"},
    };
    for (const auto& [texto, nivel] : niveis)
        EXPECT_EQ(NivelParaColetorNormalizado(QString::fromUtf8(texto)), QString::fromUtf8(nivel)) << texto;
    // Zero gives an empty text, not "0". 1234 is 34 * 36 + 10, so the digits are Y and A.
    const std::pair<quint64, const char*> numeros[] = {{0, ""}, {9, "9"}, {35, "Z"}, {36, "10"}, {1234, "YA"}, {1295, "ZZ"}};
    for (const auto& [n, texto] : numeros)
        EXPECT_EQ(ParaBase36(n), QString::fromLatin1(texto)) << n;
    EXPECT_EQ(PrefixoTabela({}), "0");
    // The path's numbers are joined in reverse, deepest first; an empty path gives the single "0"
    // of the top table.
    EXPECT_EQ(PrefixoTabela({"01", "03", "02"}), "020301");
}

// Names of 45 characters pass, longer ones leave their point out and are listed; the last
// channel decides the set-up; a point without a tab of 2k to 8k lines in its last channel gets
// no ordinal.
TEST(EstruturaColetor, PointsLeftOutAndTheLastChannelDecides)
{
    BaseColetor dados;
    // One character on each side of the limit.
    const QString n45(45, 'x'), n46(46, 'y');
    dados.config("Planta/Setor/" + n45 + "/P", configColetor({{AbaVelocidade}}));
    dados.config("Planta/Setor/" + n46 + "/P", configColetor({{AbaVelocidade}}));
    // The level values 1.1 and 2.2 of the last channel's first tab come out as A1,11 and A2,22
    // below; its second tab's 9 is not used.
    dados.config("Planta/Setor/Dois/P",
                 configColetor({{AbaVelocidade}, {{2, 6, 1, 20, 0, "1.1", "2.2"}, {7, 1, 1, 1, 0, "9", "9"}}}));
    dados.config("Planta/Setor/Dezesseis/P", configColetor({{AbaVelocidade}, {{2, 6, 3, 2, 0, "1", "2"}}}));
    QTemporaryDir temp;
    // The last path is written with slashes and the .CFG9 ending, and must be understood like the
    // others. "Falta" has no configuration and is simply left out.
    const ResultadoEstrutura r = MontaEstruturaColetor(
        BaseColetor::pontos({"Planta\\Setor\\Dezesseis\\P", "Planta\\Setor\\" + n46 + "\\P", "Planta\\Setor\\Falta\\P",
                             "Planta\\Setor\\" + n45 + "\\P", "Planta/Setor/Dois/P.CFG9"}),
        dados.base(), temp.path());
    EXPECT_FALSE(r.invalida);
    EXPECT_EQ(r.pontos, 2);
    EXPECT_EQ(r.nomesLongos, QStringList{n46});
    ASSERT_EQ(r.memoLog.size(), 1);
    EXPECT_TRUE(r.memoLog[0].endsWith(n46));
    // Only accepted points leave a name here, so "Dezesseis" is missing although it came first.
    EXPECT_EQ(leArquivo(QDir(temp.path()).filePath("01.TXT")), crlf({n45, "Dois"}));
    // Fourth in the list but ordinal 1: points left out don't use up a number.
    EXPECT_EQ(leArquivo(QDir(temp.path()).filePath("0101.N01")).right(3), QByteArray("1\r\n"));
    EXPECT_EQ(leArquivo(QDir(temp.path()).filePath("0201.N01")), crlf({"A1,11,0,0", "A2,22,0,0", "F600", "P100", "M900", "2"}));
    EXPECT_EQ(leArquivo(QDir(temp.path()).filePath("TOTAL.RTT")), QByteArray("2\n\r"));
}

// Six parts (the top folder and five levels) fit; a seventh ends the export, as does a second
// top folder, whose readings would come back below the first.
TEST(EstruturaColetor, TooDeepOrTwoTopFoldersAreRefused)
{
    BaseColetor dados;
    dados.config("Planta/a/b/c/d/e", configColetor({{AbaVelocidade}}));
    dados.config("Planta/a/b/c/d/e/f", configColetor({{AbaVelocidade}}));
    dados.config("Outra/a/p", configColetor({{AbaVelocidade}}));
    {
        QTemporaryDir temp;
        const ResultadoEstrutura r = MontaEstruturaColetor(BaseColetor::pontos({"Planta\\a\\b\\c\\d\\e"}), dados.base(), temp.path());
        EXPECT_FALSE(r.invalida);
        EXPECT_EQ(r.pontos, 1);
        // Four pairs for d, c, b and a; the point itself is in the extension.
        EXPECT_TRUE(QFile::exists(QDir(temp.path()).filePath("01010101.N01")));
    }
    {
        QTemporaryDir temp;
        const ResultadoEstrutura r = MontaEstruturaColetor(
            BaseColetor::pontos({"Planta\\Setor\\Bomba\\Ponto A", "Planta\\a\\b\\c\\d\\e\\f"}), dados.base(), temp.path());
        EXPECT_TRUE(r.invalida);
        // The warning names the path down to the fifth part only. The valid point ahead of it
        // doesn't rescue the export.
        EXPECT_TRUE(r.aviso.endsWith("Planta\na\nb\nc\nd")) << r.aviso.toStdString();
    }
    {
        QTemporaryDir temp;
        const ResultadoEstrutura r = MontaEstruturaColetor(
            BaseColetor::pontos({"Planta\\Setor\\Bomba\\Ponto A", "Outra\\a\\p"}), dados.base(), temp.path());
        EXPECT_TRUE(r.invalida);
        EXPECT_TRUE(r.aviso.contains("Planta") && r.aviso.contains("Outra"));
    }
}

// PINs in base 36 on the names' lines; a row without one in neither file; a volume that refuses
// modes still gets both files.
TEST(EstruturaColetor, InspectorList)
{
    QTemporaryDir pasta;
    // Having no PIN and having PIN 0 are different: Caio is left out of both files, while Eva
    // keeps her name and gets an empty line, so line n of one file still belongs to line n of the
    // other.
    const QList<InspetorColetor> lista = {{"Ana", 35}, {"Bia", 36}, {"Caio", std::nullopt}, {"Davi", 1234}, {"Eva", 0}};
    ASSERT_TRUE(EscreveListaInspetores(pasta.path(), lista));
    EXPECT_EQ(leArquivo(QDir(pasta.path()).filePath("Inspec.txt")), crlf({"Ana", "Bia", "Davi", "Eva"}));
    EXPECT_EQ(leArquivo(QDir(pasta.path()).filePath("Senhas.txt")), crlf({"Z", "10", "YA", ""}));
    EXPECT_EQ(QFile(QDir(pasta.path()).filePath("Senhas.txt")).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());

    QTemporaryDir fat;
    // The third argument replaces the step that writes with restricted permissions. Returning
    // false makes it fail, and the list must then be written in the ordinary way.
    ASSERT_TRUE(EscreveListaInspetores(fat.path(), lista, [](const QString&, const QByteArray&) { return false; }));
    EXPECT_EQ(leArquivo(QDir(fat.path()).filePath("Senhas.txt")), crlf({"Z", "10", "YA", ""}));

    // A link in either file's place: nothing is written through it, on any volume.
    for (const char* nome : {"Senhas.txt", "Inspec.txt"}) {
        QTemporaryDir vol;
        const QString alheio = QDir(vol.path()).filePath("alheio");
        {
            QFile f(alheio);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("do usuario");
        }
        ASSERT_TRUE(QFile::link(alheio, QDir(vol.path()).filePath(nome)));
        EXPECT_FALSE(EscreveListaInspetores(vol.path(), lista)) << nome;
        // The fallback has to refuse the link as well, since an ordinary write would follow it
        // into the other file.
        EXPECT_FALSE(EscreveListaInspetores(vol.path(), lista, [](const QString&, const QByteArray&) { return false; }));
        EXPECT_EQ(leArquivo(alheio), QByteArray("do usuario")) << nome;
    }
}
