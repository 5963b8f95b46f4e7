/*
 * Checks how a machine's record is saved to and read from its .CDT1 JSON file, and how it is
 * copied with its photo to the dashboard folder. One test saves a TCadastro and reads it back into
 * a fresh one; another feeds LeCadastro hand-written text in older or damaged forms. The decimal
 * separator is shared state that decides how SalvaCadastro writes dates, so the tests that handle
 * dates set it first.
 */
#include "RotaTeste.h"

#include "platform/FormatSettings.h"
#include "routes/CadastroMaquina.h"
#include "support/ArquivosTeste.h"

#include <QDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::BaseRota;
using teste::escreveArquivo;
using teste::leArquivo;

std::vector<QString> titulos(const TCadastro& c)
{
    std::vector<QString> t;
    for (const auto& e : c.Historico)
        t.push_back(e.Titulo);
    return t;
}

TEST(CadastroMaquina, RoundTripsTableHistoryMemosAndPeriodUnderBothSeparators)
{
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope fs(sep);
        BaseRota b;
        const QString nome = b.caminho(QStringLiteral("Fabrica/Bomba 1/Bomba 1.CDT1"));
        ASSERT_TRUE(QDir().mkpath(b.caminho(QStringLiteral("Fabrica/Bomba 1"))));
        TCadastro c;
        c.Linhas = {{QStringLiteral("Motor"), QStringLiteral("WEG"), QStringLiteral("75 cv"), QStringLiteral("1780 rpm")},
                    {QStringLiteral("Bomba"), QStringLiteral("KSB"), QString(), QStringLiteral("Ação")}};
        c.Bold = {{true, false, false, true}, {false, false, true, false}};
        c.PeriodoColeta = 30;
        c.Diagnostico = QStringLiteral("Desbalanceamento\nleve");
        // Dates are day numbers with the time as the fraction, so .75 is 18:00.
        c.DataDiagnostico = 45300.75;
        c.Providencias = QStringLiteral("Balancear");
        // The entries are out of order: reading back must give X (45271.5) first, then A and B,
        // which share a date and are ordered by title, and C last, since Data 0 means no date.
        c.Historico = {{45300.25, QStringLiteral("B"), QStringLiteral("segundo")},
                       {45271.5, QStringLiteral("X"), QStringLiteral("primeiro")},
                       {45300.25, QStringLiteral("A"), QString()},
                       {0, QStringLiteral("C"), QStringLiteral("sem data")}};
        ASSERT_TRUE(SalvaCadastro(nome, c));
        TCadastro l;
        ASSERT_TRUE(LeCadastro(nome, &l));
        EXPECT_EQ(l.Linhas, c.Linhas);
        EXPECT_EQ(l.Bold, c.Bold);
        EXPECT_EQ(l.PeriodoColeta, 30);
        EXPECT_EQ(l.Diagnostico, c.Diagnostico);
        EXPECT_DOUBLE_EQ(l.DataDiagnostico, 45300.75);
        EXPECT_EQ(l.Providencias, c.Providencias);
        EXPECT_EQ(l.DataProvidencias, 0);
        EXPECT_EQ(titulos(l), (std::vector<QString>{QStringLiteral("X"), QStringLiteral("A"), QStringLiteral("B"),
                                                     QStringLiteral("C")}));
        EXPECT_DOUBLE_EQ(l.Historico[0].Data, 45271.5);
        EXPECT_EQ(l.Historico[0].Descritivo, QStringLiteral("primeiro"));
        EXPECT_EQ(l.Historico[3].Data, 0);
        EXPECT_EQ(l.Historico[3].Descritivo, QStringLiteral("sem data"));
        const QByteArray bytes = leArquivo(nome);
        // The bytes are checked as well, since a matching read alone would not show which
        // separator was written.
        EXPECT_TRUE(bytes.contains(sep == QLatin1Char(',') ? "\"45300,75\"" : "\"45300.75\"")) << bytes.constData();
    }
}

TEST(CadastroMaquina, ReadsOlderFormsAndSkipsWhatDoesNotRead)
{
    FormatSettingsScope fs(QLatin1Char(','));
    BaseRota b;
    const QString nome = b.caminho(QStringLiteral("M/M.CDT1"));
    // The period at the root, dates with the other separator, a history of plain values, a
    // "Bold" shorter than the table and a damaged "Linhas" row.
    ASSERT_TRUE(escreveArquivo(nome, R"({
 "PeriodoColeta": 7,
 "Diagnostico": "ok", "DataDiagnostico": "45300.5",
 "Providencias": "p", "DataProvidencias": "amanhã",
 "Cadastro": {"Linhas": [["a", "b", "c"], 5], "Bold": [[false, true]]},
 "Historico": {"Data": [45300.25, [45200]], "Titulo": [["T1"]], "Descritivo": []}
})"));
    TCadastro c;
    ASSERT_TRUE(LeCadastro(nome, &c));
    EXPECT_EQ(c.PeriodoColeta, 7);
    EXPECT_DOUBLE_EQ(c.DataDiagnostico, 45300.5);
    EXPECT_EQ(c.Providencias, QStringLiteral("p"));
    // A date that does not parse becomes 0, and the text beside it is kept.
    EXPECT_EQ(c.DataProvidencias, 0);
    ASSERT_EQ(c.Linhas.size(), 2u);
    // The row 5 is no list, yet it stays as an empty row, so row numbers do not shift.
    EXPECT_EQ(c.Linhas[1], QStringList());
    // The row has three cells but two flags; the missing one is filled with false.
    EXPECT_EQ(c.Bold[0], (std::vector<bool>{false, true, false}));
    ASSERT_EQ(c.Historico.size(), 2u);
    // Two dates make two entries even though there is one title. T1 belongs to the first date,
    // 45300.25, and moves to second place once 45200 is sorted ahead of it.
    EXPECT_EQ(c.Historico[0].Data, 45200);
    EXPECT_EQ(c.Historico[1].Titulo, QStringLiteral("T1"));

    // This is valid JSON, but the root must be an object.
    ASSERT_TRUE(escreveArquivo(nome, "[1, 2]"));
    EXPECT_FALSE(LeCadastro(nome, &c));
    EXPECT_FALSE(LeCadastro(b.caminho(QStringLiteral("N/N.CDT1")), &c));
}

TEST(CadastroMaquina, CopiesRecordAndPhotoBelowTheDashboardFolder)
{
    BaseRota dados;
    BaseRota painel;
    const QString nome = NomeCadastroDaPasta(dados.caminho(QStringLiteral("Fabrica/Bomba 1")));
    EXPECT_EQ(nome, dados.caminho(QStringLiteral("Fabrica/Bomba 1/Bomba 1.CDT1")));
    EXPECT_EQ(FotoDoCadastro(nome), dados.caminho(QStringLiteral("Fabrica/Bomba 1/Bomba 1.jpg")));
    ASSERT_TRUE(escreveArquivo(nome, "{}"));
    ASSERT_TRUE(escreveArquivo(FotoDoCadastro(nome), "JPEG"));
    // The path relative to the first base, Fabrica/Bomba 1, is rebuilt below the second.
    ASSERT_TRUE(CopiaCadastroDashBoard(dados.base(), painel.base(), nome));
    EXPECT_EQ(leArquivo(painel.caminho(QStringLiteral("Fabrica/Bomba 1/Bomba 1.CDT1"))), QByteArray("{}"));
    EXPECT_EQ(leArquivo(painel.caminho(QStringLiteral("Fabrica/Bomba 1/Bomba 1.jpg"))), QByteArray("JPEG"));

    // No dashboard folder: nothing to do. A record outside the base: refused.
    EXPECT_TRUE(CopiaCadastroDashBoard(dados.base(), painel.caminho(QStringLiteral("nada")), nome));
    EXPECT_FALSE(QFileInfo::exists(painel.caminho(QStringLiteral("nada"))));
    // This record lies below painel, not dados, so it has no place relative to the data base.
    const QString fora = painel.caminho(QStringLiteral("X/X.CDT1"));
    ASSERT_TRUE(escreveArquivo(fora, "{}"));
    EXPECT_FALSE(CopiaCadastroDashBoard(dados.base(), painel.base(), fora));
}

} // namespace
} // namespace koru
