// The balance report's data on real result files: reading, the variables, the additional fields
// in [Dados Adicionais], the folder lists, and a real job's result in a PDF read back.
#include "balancing/Balanceamento.h"
#include "balancing/RelatorioBal.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "support/ArquivoSemLeitura.h"
#include "support/ArquivosTeste.h"
#include "support/DecimaisScope.h"
#include "support/Pdf.h"
#include "support/TrabalhoBalance.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace koru;
using namespace koru::teste;

namespace {

// Returns the first variable in the list whose name matches. A name that is not there gives
// "<ausente>", so a missing variable cannot be mistaken for one whose value is empty. Names carry
// accents, as in "Ângulo Final 1", and so are read as UTF-8.
QString valor(const QVector<TVariavelModelo>& vars, const char* nome)
{
    for (const TVariavelModelo& v : vars)
        if (v.Nome == QString::fromUtf8(nome))
            return v.Valor;
    return QStringLiteral("<ausente>");
}

class RelatorioBal : public testing::Test {
protected:
    QTemporaryDir dir;
    QString arq(const char* nome) const { return dir.filePath(QString::fromUtf8(nome)); }
    // Writes the text to r.BalDados over what was there and reads it into a fresh report. EXPECT
    // stands here because a fatal ASSERT needs a function that returns void; after a failed read
    // the variables are still built, from whatever r holds.
    QVector<TVariavelModelo> le(const QByteArray& conteudo, QStringList nomes = {})
    {
        EXPECT_TRUE(escreveArquivo(arq("r.BalDados"), conteudo));
        TRelatorio r;
        QString erro;
        EXPECT_TRUE(LeBalDados(arq("r.BalDados"), nomes, r, &erro)) << erro.toStdString();
        return MontaVariaveis(r);
    }
};

} // namespace

TEST_F(RelatorioBal, ResultKeysBecomeTheReportsValues)
{
    // A number in the file may use either separator, while the output follows the setting: both
    // files give "1500,50" under the comma and "1500.50" under the point.
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope fs(sep);
        const QString esperado = QStringLiteral("1500") + sep + QStringLiteral("50");
        EXPECT_EQ(valor(le("[Dados]\r\nRPMTrabalho=1500,5\r\n"), "RPM Trabalho"), esperado);
        EXPECT_EQ(valor(le("[Dados]\r\nRPMTrabalho=1500.5\r\n"), "RPM Trabalho"), esperado);
    }
    FormatSettingsScope fs(QLatin1Char(','));
    // UmPlano is stored the other way round from DoisPlanos, and an absent key means two planes.
    // PlanoUsado is no plain plane number: 0 gives plane 2, while 2, "x" and an absent key give
    // plane 1.
    const struct {
        const char* conteudo;
        bool doisPlanos;
        int planoUsado;
        const char* miligramas;
    } casos[] = {
        {"[Dados]\r\n", true, 1, "False"},
        {"[Dados]\r\nUmPlano=1\r\nPlanoUsado=0\r\nMiligramas=1\r\n", false, 2, "True"},
        {"[Dados]\r\nUmPlano=0\r\nPlanoUsado=2\r\nMiligramas=0\r\n", true, 1, "False"},
        {"[Dados]\r\nPlanoUsado=x\r\n", true, 1, "False"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        ASSERT_TRUE(escreveArquivo(arq("r.BalDados"), c.conteudo));
        TRelatorio r;
        ASSERT_TRUE(LeBalDados(arq("r.BalDados"), {}, r));
        EXPECT_EQ(r.DoisPlanos, c.doisPlanos);
        EXPECT_EQ(r.PlanoUsado, c.planoUsado);
        EXPECT_EQ(valor(MontaVariaveis(r), "Miligramas"), QString::fromLatin1(c.miligramas));
    }
    // Each section's keys land on their own variables; a value that is no number reads 0.
    const auto vars = le("[Dados]\r\nPesoRotor=12\r\nRaio2=3,25\r\nResidualPlano=abc\r\n[Fase]\r\nInicial2=45\r\nFinal1=-10\r\n"
                         "[Gramas]\r\nIdeal2=1.5\r\nFinal2=7\r\n[gmm]\r\nIdeal1=99\r\n[ISOG]\r\nInicial1=6,3\r\n");
    EXPECT_EQ(valor(vars, "Peso Rotor"), QStringLiteral("12,00"));
    EXPECT_EQ(valor(vars, "Raio 2"), QStringLiteral("3,25"));
    EXPECT_EQ(valor(vars, "Residual por Plano"), QStringLiteral("0,00"));
    EXPECT_EQ(valor(vars, "Ângulo Inicial 2"), QStringLiteral("45,00"));
    EXPECT_EQ(valor(vars, "Ângulo Final 1"), QStringLiteral("-10,00"));
    EXPECT_EQ(valor(vars, "Ideal Gramas 2"), QStringLiteral("1,50"));
    EXPECT_EQ(valor(vars, "Peso Final 2"), QStringLiteral("7,00"));
    // One key feeds two variables: Final2 of [Gramas] is both "Peso Final 2" and "Atual Gramas 2".
    EXPECT_EQ(valor(vars, "Atual Gramas 2"), QStringLiteral("7,00"));
    EXPECT_EQ(valor(vars, "Ideal gmm 1"), QStringLiteral("99,00"));
    EXPECT_EQ(valor(vars, "ISOG Inicial 1"), QStringLiteral("6,30"));
    // The file held nine keys and the list still has 32 entries: the variables do not depend on
    // which keys are present. Adding a variable changes this count.
    EXPECT_EQ(vars.size(), 32);
    EXPECT_EQ(vars.front().Nome, QStringLiteral("RPM Trabalho"));
    EXPECT_EQ(vars.back().Nome, QStringLiteral("Miligramas"));
    for (const TVariavelModelo& v : vars)
        EXPECT_EQ(v.Categoria, CategoriaBalanceamento);
}

TEST_F(RelatorioBal, EveryReadStartsFromAnEmptyReport)
{
    FormatSettingsScope fs(QLatin1Char(','));
    // The same report object goes through the reads of this test, so a value left over from the
    // first file would show after the second.
    TRelatorio r;
    ASSERT_TRUE(escreveArquivo(arq("a.BalDados"), "[Dados]\r\nResidualRotorKg=7,96\r\nUmPlano=1\r\n"
                                                   "[Dados Adicionais]\r\nNota=x\r\n"));
    ASSERT_TRUE(escreveArquivo(arq("b.BalDados"), "[Dados]\r\nPesoRotor=1\r\n"));
    ASSERT_TRUE(LeBalDados(arq("a.BalDados"), {QStringLiteral("Nota")}, r));
    EXPECT_EQ(valor(MontaVariaveis(r), "Residual Rotor Kg"), QStringLiteral("7,96"));
    EXPECT_EQ(valor(MontaVariaveis(r), "Nota"), QStringLiteral("x"));
    ASSERT_TRUE(LeBalDados(arq("b.BalDados"), {}, r));
    const auto vars = MontaVariaveis(r);
    EXPECT_EQ(valor(vars, "Residual Rotor Kg"), QStringLiteral("0,00"));
    EXPECT_EQ(valor(vars, "Nota"), QStringLiteral("<ausente>"));
    // UmPlano=1 had made this false; b.BalDados has no such key, so the default of two planes must
    // be back.
    EXPECT_TRUE(r.DoisPlanos);
    // A file that is gone or cannot be read gives no report.
    QString erro;
    EXPECT_FALSE(LeBalDados(arq("falta.BalDados"), {}, r, &erro));
    EXPECT_FALSE(erro.isEmpty());
    ArquivoSemLeitura bloqueio(arq("a.BalDados"));
    if (bloqueio.ativo()) {
        EXPECT_FALSE(LeBalDados(arq("a.BalDados"), {}, r, &erro));
        EXPECT_EQ(r.ResidualRotorKg, 0.0f);
    }
}

TEST_F(RelatorioBal, AdditionalFieldsGoIntoTheirSectionAndEveryOtherLineStays)
{
    // The text is built to catch a careless rewrite: a comment, a blank line, a "#13" that must
    // stay plain characters, a key in another case than the name asked for, a key nobody asks for,
    // and a section after the one that grows.
    const QByteArray antes = "; resultado\r\n[Dados]\r\nPesoRotor=12,5\r\nObs=a#13b\r\n\r\n[Dados Adicionais]\r\n"
                             "nota=velha\r\nOutro=fica\r\n[Gramas]\r\nFinal1=29,11\r\n";
    ASSERT_TRUE(escreveArquivo(arq("r.BalDados"), antes));
    const QStringList nomes = {QStringLiteral("Cliente Final"), QStringLiteral("Nota")};
    QString erro;
    ASSERT_TRUE(SalvaDadosAdicionais(arq("r.BalDados"), nomes, {QStringLiteral("Bomba d'água"), QStringLiteral("linha\r\nnova")},
                                     &erro)) << erro.toStdString();
    const QByteArray depois = leArquivo(arq("r.BalDados"));
    // The existing key keeps its place and spelling; the new one goes to the end of its section,
    // before [Gramas]. A value has to stay on one line, so CR and LF become a space apiece, hence
    // the two spaces. "á" is the single byte E1, and the hex escape ends at "g", which is no hex
    // digit.
    EXPECT_EQ(depois, QByteArray("; resultado\r\n[Dados]\r\nPesoRotor=12,5\r\nObs=a#13b\r\n\r\n[Dados Adicionais]\r\n"
                                 "nota=linha  nova\r\nOutro=fica\r\nCliente Final=Bomba d'\xe1gua\r\n[Gramas]\r\nFinal1=29,11\r\n"));
    QStringList valores;
    // Names match without regard to case, the values come back in the order asked, and a name the
    // file lacks gives an empty text, not a failure.
    ASSERT_TRUE(LeDadosAdicionais(arq("r.BalDados"), {QStringLiteral("NOTA"), QStringLiteral("Cliente Final"), QStringLiteral("Falta")},
                                  &valores));
    EXPECT_EQ(valores, (QStringList{QStringLiteral("linha  nova"), QStringLiteral("Bomba d'água"), QString()}));

    // A file that could not be read is not written.
    ArquivoSemLeitura bloqueio(arq("r.BalDados"));
    if (bloqueio.ativo()) {
        EXPECT_FALSE(SalvaDadosAdicionais(arq("r.BalDados"), nomes, {QStringLiteral("x"), QStringLiteral("y")}, &erro));
        EXPECT_FALSE(LeDadosAdicionais(arq("r.BalDados"), nomes, &valores, &erro));
    }
}

TEST_F(RelatorioBal, AdditionalFieldsTheFileCannotHoldAreNamedAndNothingIsWritten)
{
    // The file's text is Windows-1252: "ç", "€" and "—" fit, a Greek letter, a CJK character and
    // an emoji would come back as "?".
    const QByteArray antes = "[Dados]\r\nPesoRotor=12,5\r\n[Dados Adicionais]\r\nNota=velha\r\n";
    ASSERT_TRUE(escreveArquivo(arq("r.BalDados"), antes));
    // "Local" is the one name of the four whose value fits, so it is absent from the message
    // below.
    const QStringList nomes = {QStringLiteral("Nota"), QStringLiteral("Local"), QStringLiteral("Ordem"), QStringLiteral("Obs")};
    QString erro;
    EXPECT_FALSE(SalvaDadosAdicionais(arq("r.BalDados"), nomes,
                                      {QStringLiteral("ω = 314"), QStringLiteral("Ação — 5 €"), QStringLiteral("工场"),
                                       QStringLiteral("ok 👍")},
                                      &erro));
    EXPECT_EQ(erro, QStringLiteral("Estes campos não podem ser salvos:\n"
                                   "\"Nota\": contém caracteres que o arquivo não guarda\n"
                                   "\"Ordem\": contém caracteres que o arquivo não guarda\n"
                                   "\"Obs\": contém caracteres que o arquivo não guarda"));
    // One bad value holds back the whole save: "Local" would fit, yet the file stays the same byte
    // for byte.
    EXPECT_EQ(leArquivo(arq("r.BalDados")), antes);
    // Values it can hold are written as typed.
    ASSERT_TRUE(SalvaDadosAdicionais(arq("r.BalDados"), nomes.mid(1, 1), {QStringLiteral("Ação — 5 €")}, &erro));
    QStringList valores;
    ASSERT_TRUE(LeDadosAdicionais(arq("r.BalDados"), nomes.mid(1, 1), &valores));
    EXPECT_EQ(valores, QStringList{QStringLiteral("Ação — 5 €")});
}

TEST_F(RelatorioBal, FolderListsHoldOnlyTheirOwnFiles)
{
    for (const char* n : {"b.RelBal", "A.relbal", "velho.fr3", "r.BalDados", "x.RelBal.bak"})
        ASSERT_TRUE(escreveArquivo(arq(n), "x"));
    // A folder whose name carries the extension must not be listed as a template.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub.RelBal")));
    // Nor may a template from a subfolder: the list covers the folder itself, not what lies below
    // it.
    ASSERT_TRUE(escreveArquivo(arq("sub/c.RelBal"), "x"));
    // The extension matches in either case, "x.RelBal.bak" does not count, and the entries are
    // full paths with A before b.
    EXPECT_EQ(ArquivosDaPasta(dir.path(), ExtModelo), (QStringList{arq("A.relbal"), arq("b.RelBal")}));
    EXPECT_EQ(ArquivosDaPasta(dir.path(), ExtResultado), QStringList{arq("r.BalDados")});
    // An empty path must give nothing: Qt reads an empty QDir path as the current directory, whose
    // files would otherwise be listed.
    EXPECT_TRUE(ArquivosDaPasta(QString(), ExtModelo).isEmpty());
}

TEST_F(RelatorioBal, TwoPlaneJobsResultPrintsItsValues)
{
    FormatSettingsScope fs(QLatin1Char(','));
    DecimaisScope decimais(2);
    TBalanceamento b = trabalhoDoisPlanos();
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    QString erro;
    ASSERT_TRUE(b.SalvaBalDados(arq("job.BalDados"), dir.path(), &erro)) << erro.toStdString();

    TRelatorio r;
    ASSERT_TRUE(LeBalDados(arq("job.BalDados"), {}, r, &erro));
    TModeloRelatorio m;
    TItemModelo t;
    t.Texto = QStringLiteral("[Peso Final 1] | [Ideal Gramas 1] | [Ângulo Final 1] | [Atual ISOG 1] | [Residual Rotor Kg] | "
                             "[Residual por Plano] | [Miligramas]");
    t.Geometria = QRectF(0, 0, 700, 40);
    m.Itens = {t};
    ASSERT_TRUE(ExportaPdf(m, MontaVariaveis(r), arq("job.pdf"), &erro)) << erro.toStdString();
    // The targets hang together: G 2,5 at 3000 RPM allows 2,5 x 1000 / 314,16 = 7,96 g.mm per kg
    // of rotor; 100 kg over two planes makes 397,89 g.mm a plane, and on a radius of 200 mm 1,99
    // g.
    EXPECT_TRUE(textoDoPdf(arq("job.pdf")).contains(QStringLiteral("29,11 | 1,99 | 103,60 | 18,29 | 7,96 | 397,89 | False")))
        << textoDoPdf(arq("job.pdf")).toStdString();
}
