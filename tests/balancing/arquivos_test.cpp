// The calibration (".CalBal") and result (".BalDados") files of a balancing job, on real files.
#include "balancing/Balanceamento.h"
#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "support/ArquivoSemLeitura.h"
#include "support/ArquivosTeste.h"
#include "support/DecimaisScope.h"
#include "support/TrabalhoBalance.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace koru;
using namespace koru::teste;

namespace {

// Each test gets a new fixture and with it an empty temporary folder, which also serves as the
// base folder for pictures. The comma and the two decimals are set for the whole test because
// expected texts such as "29,11" depend on both.
class ArquivosBalanceamento : public testing::Test {
protected:
    QTemporaryDir dir;
    QString base() const { return dir.path(); }
    QString arq(const char* nome) const { return dir.filePath(QString::fromLatin1(nome)); }
    FormatSettingsScope fs{QLatin1Char(',')};
    DecimaisScope decimais{2};
};

} // namespace

TEST_F(ArquivosBalanceamento, CalibrationRoundTripGivesTheSameSolution)
{
    TBalanceamento a = trabalhoDoisPlanos();
    ASSERT_TRUE(QDir(base()).mkpath(QStringLiteral("Fotos")));
    ASSERT_TRUE(escreveArquivo(arq("Fotos/rotor.png"), "png"));
    a.Job.Figura = arq("Fotos/rotor.png");
    QString erro;
    // The job is saved before it is computed, so the file carries the inputs. Both objects then
    // compute on their own, and the solutions match only if the inputs survived the trip.
    ASSERT_TRUE(a.SalvaCalBal(arq("job.CalBal"), base(), &erro)) << erro.toStdString();
    ASSERT_EQ(a.CalculaBalanceamento(), ResultadoCalculo::Calculado);

    const IniFile ini(arq("job.CalBal"));
    // A picture under the base folder is stored relative to it and with a backslash. Opening joins
    // it to the base folder again, which is why the path read back is compared as a full, cleaned
    // path.
    EXPECT_EQ(ini.readRaw(QStringLiteral("Cliente"), QStringLiteral("Figura")), QByteArray("Fotos\\rotor.png"));
    EXPECT_EQ(ini.readRaw(QStringLiteral("Cliente"), QStringLiteral("Pe\u00e7a")), QByteArray("Ventilador \xe7"));
    // The literal is split after \xe7 because a hex escape takes in all the hex digits that
    // follow, and the "a" of the key name would become part of it.
    EXPECT_TRUE(ini.toBytes().contains("Pe\xe7" "a="));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Cliente"), QStringLiteral("Obs")), QStringLiteral("linha 1#13linha 2"));
    EXPECT_EQ(ini.ReadSections().mid(0, 4), QStringList({"Qualidade", "Balanceamento", "Cliente", "Campo1"}));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Vetores")).mid(0, 3), QStringList({"Plano1SM Amp", "Plano1SM Fase", "Plano2SM Amp"}));

    TBalanceamento b;
    ASSERT_TRUE(b.AbreCalBal(arq("job.CalBal"), base(), &erro)) << erro.toStdString();
    EXPECT_EQ(b.Job.Obs, a.Job.Obs);
    EXPECT_EQ(b.Job.Peca, a.Job.Peca);
    EXPECT_EQ(b.Job.Figura, QDir::cleanPath(arq("Fotos/rotor.png")));
    EXPECT_EQ(b.Job.Medias, 4);
    EXPECT_EQ(b.Job.Campos[2].Titulo, QStringLiteral("Ordem"));
    EXPECT_EQ(b.RPMReferencia, 3000.0f);
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    // Exact float equality is intended: the same texts go through the same calculation, so a
    // difference means that an input changed in the file.
    EXPECT_EQ(b.Gramas.Final, a.Gramas.Final);
    EXPECT_EQ(b.Fase.Final, a.Fase.Final);
    EXPECT_EQ(b.Gramas.Ideal, a.Gramas.Ideal);
}

TEST_F(ArquivosBalanceamento, ResultFileHoldsTheJobsValuesAndKeepsOtherWriters)
{
    const QByteArray adicionais = "[Dados Adicionais]\r\nCampo X=valor; com espa\xe7o\r\n\r\n";
    // The result file exists beforehand with a section the job does not own. Saving has to merge
    // into it and leave these bytes as they are, at the start of the file.
    ASSERT_TRUE(escreveArquivo(arq("job.BalDados"), adicionais));
    TBalanceamento b = trabalhoDoisPlanos();
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    QString erro;
    ASSERT_TRUE(b.SalvaBalDados(arq("job.BalDados"), base(), &erro)) << erro.toStdString();
    const QByteArray bytes = leArquivo(arq("job.BalDados"));
    EXPECT_TRUE(bytes.startsWith(adicionais));
    const IniFile ini(arq("job.BalDados"));
    auto valor = [&](const char* s, const char* k) { return ini.ReadString(QString::fromLatin1(s), QString::fromLatin1(k)); };
    EXPECT_EQ(valor("Gramas", "Final1"), QStringLiteral("29,11"));
    EXPECT_EQ(valor("Gramas", "Ideal1"), QStringLiteral("1,99"));
    EXPECT_EQ(valor("Fase", "Final1"), QStringLiteral("103,60"));
    // The values agree with each other at the 200 mm radius: 5821,91 g.mm / 200 = 29,11 g. The
    // product is taken from the unrounded mass, since 29,11 * 200 would give 5822,00.
    EXPECT_EQ(valor("gmm", "Final1"), QStringLiteral("5821,91"));
    EXPECT_EQ(valor("ISOG", "Final1"), QStringLiteral("18,29"));
    EXPECT_EQ(valor("Dados", "ResidualRotorKg"), QStringLiteral("7,96"));
    // The tolerance of 7,96 g.mm per kg over a 100 kg rotor is about 795,8 g.mm. Two planes share
    // it, 397,89 each, and at 200 mm that is the 1,99 g of Ideal1.
    EXPECT_EQ(valor("Dados", "ResidualPlano"), QStringLiteral("397,89"));
    EXPECT_EQ(valor("Dados", "PlanoUsado"), QStringLiteral("1"));
    EXPECT_EQ(valor("Dados", "Cliente"), QStringLiteral("Usina Norte"));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Gramas")),
              QStringList({"Inicial1", "Final1", "Ideal1", "Inicial2", "Final2", "Ideal2"}));
    // The ideal residual is an amount without a direction, so [Fase] has no Ideal keys although
    // [Gramas] does.
    EXPECT_EQ(ini.ReadSection(QStringLiteral("Fase")), QStringList({"Inicial1", "Final1", "Inicial2", "Final2"}));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Dados Adicionais", "Dados", "Gramas", "Fase", "gmm", "ISOG", "Campo1",
                                                "Campo2", "Campo3", "Campo4", "Campo5"}));
    const QStringList dados = ini.ReadSection(QStringLiteral("Dados"));
    // The slice runs to the end of the section, so this also checks that no key follows
    // ResidualPlano.
    EXPECT_EQ(dados.mid(dados.indexOf(QStringLiteral("PlanoUsado"))), QStringList({"PlanoUsado", "ResidualRotorKg", "ResidualPlano"}));
}

TEST_F(ArquivosBalanceamento, UnreadableFilesAreNeitherReadNorOverwritten)
{
    ASSERT_TRUE(escreveArquivo(arq("job.BalDados"), "[Dados]\r\nCliente=X\r\n"));
    ASSERT_TRUE(escreveArquivo(arq("job.CalBal"), "[Qualidade]\r\nPesoRotor=55\r\n"));
    ArquivoSemLeitura r1(arq("job.BalDados")), r2(arq("job.CalBal"));
    // Where the guard cannot make the files unreadable, the calls below would succeed and the test
    // would say nothing, so it is skipped.
    if (!r1.ativo())
        GTEST_SKIP() << "the files stay readable here";
    TBalanceamento b = trabalhoDoisPlanos();
    QString erro;
    // Saving fails as well as opening. Going on without the old content would drop the sections
    // that other writers put there.
    EXPECT_FALSE(b.SalvaBalDados(arq("job.BalDados"), base(), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("job.BalDados")));
    EXPECT_FALSE(b.SalvaCalBal(arq("job.CalBal"), base(), &erro));
    EXPECT_FALSE(b.AbreCalBal(arq("job.CalBal"), base(), &erro));
    // The file says 55, so the 100 shows that a failed open leaves the job as it was.
    EXPECT_EQ(b.Job.PesoRotor, QStringLiteral("100"));
}

TEST_F(ArquivosBalanceamento, DefaultsAndDamagedValuesOfACalibrationFile)
{
    // Three kinds of input in one file: keys that are absent, numbers that are not numbers (abc,
    // x1), and a number with a point, which has to read as 12.5 under either separator.
    ASSERT_TRUE(escreveArquivo(arq("a.CalBal"), "[Balanceamento]\r\nMedias=3\r\nRPMRef=abc\r\n"
                                                 "[Cliente]\r\nFigura=C:\\x\\rotor.png\r\n"
                                                 "[Gramas]\r\nInicial1=12.5\r\nFinal1=x1\r\n"));
    for (const QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        SCOPED_TRACE(sep.toLatin1());
        FormatSettingsScope separador(sep);
        TBalanceamento b = trabalhoDoisPlanos();
        // A value other than the job's own 3000, so that keeping it can be told from setting it
        // again.
        b.RPMReferencia = 1234;
        QString erro;
        QStringList avisos;
        ASSERT_TRUE(b.AbreCalBal(arq("a.CalBal"), base(), &erro, &avisos));
        EXPECT_EQ(b.Job.Medias, 3);  // the fourth item, 10 averages
        EXPECT_EQ(b.Job.IsoG, QStringLiteral("6,3"));
        EXPECT_EQ(b.Job.Modo, ModoQualidade::ISO);
        EXPECT_TRUE(b.Job.DoisPlanos);
        // The job was full before the open, so the "0" shows that a vector absent from the file is
        // reset and does not keep its earlier text.
        EXPECT_EQ(b.Job.Vetor(2, Corrida::M2).Fase, QStringLiteral("0"));
        EXPECT_EQ(b.RPMReferencia, 1234.0f);  // not a number: unchanged
        EXPECT_EQ(b.Job.Figura, QStringLiteral("C:\\x\\rotor.png"));  // kept, found nowhere
        EXPECT_EQ(Plano(b.Gramas.Inicial, 1), 12.5f);
        EXPECT_EQ(Plano(b.Gramas.Final, 1), 0.0f);
        // The damaged Final1 is read as 0 and reported. The damaged RPMRef keeps its earlier value
        // and adds no notice.
        EXPECT_EQ(avisos.size(), 1);
        EXPECT_TRUE(avisos.value(0).endsWith(QStringLiteral("Final1")));
        EXPECT_EQ(Plano(b.Job.Residuos, 1).Amp, QStringLiteral("0"));
        // Masses read from the file do not count as a solution: the job has to be computed again.
        EXPECT_FALSE(b.Calculado());
        EXPECT_FALSE(b.AbreCalBal(arq("nenhum.CalBal"), base(), &erro));
    }
    // Numbers beyond the single range are no numbers either.
    ASSERT_TRUE(escreveArquivo(arq("b.CalBal"), "[Balanceamento]\r\nRPMRef=1e39\r\n[Gramas]\r\nInicial2=-1e39\r\n"));
    TBalanceamento b = trabalhoDoisPlanos();
    QString erro;
    QStringList avisos;
    ASSERT_TRUE(b.AbreCalBal(arq("b.CalBal"), base(), &erro, &avisos));
    EXPECT_EQ(b.RPMReferencia, 3000.0f);
    EXPECT_EQ(Plano(b.Gramas.Inicial, 2), 0.0f);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Valor inválido lido como 0: [Gramas] Inicial2")});
}

TEST_F(ArquivosBalanceamento, OnePlaneJobFromATwoPlaneCalibrationKeepsPlaneTwo)
{
    // G 6,3, 100 kg at 3000 RPM, radii of 200 mm: one plane holds the rotor's 2005,35 g.mm,
    // 10,03 g at plane 2's radius.
    TBalanceamento a = trabalhoDoisPlanos();
    a.Job.IsoG = QStringLiteral("6,3");
    QString erro;
    ASSERT_TRUE(a.SalvaCalBal(arq("dois.CalBal"), base(), &erro));
    const IniFile original(arq("dois.CalBal"));

    TBalanceamento b;
    ASSERT_TRUE(b.AbreCalBal(arq("dois.CalBal"), base(), &erro));
    // The choice of one plane comes after the open, which sets DoisPlanos from the file and would
    // undo an earlier one.
    b.Job.DoisPlanos = false;
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    ASSERT_TRUE(b.SalvaBalDados(arq("um.BalDados"), base(), &erro)) << erro.toStdString();
    const IniFile dados(arq("um.BalDados"));
    auto valor = [&](const char* s, const char* k) { return dados.ReadString(QString::fromLatin1(s), QString::fromLatin1(k)); };
    EXPECT_EQ(valor("Dados", "UmPlano"), QStringLiteral("1"));
    EXPECT_EQ(valor("Dados", "Raio2"), QStringLiteral("200"));
    // One plane takes the rotor's whole tolerance and does not halve it: 2005,35 g.mm / 200 mm =
    // 10,03 g. It appears under plane 2 although the job uses one plane.
    EXPECT_EQ(valor("Gramas", "Ideal2"), QStringLiteral("10,03"));
    EXPECT_EQ(valor("gmm", "Ideal2"), QStringLiteral("2005,35"));
    EXPECT_EQ(valor("ISOG", "Ideal2"), QStringLiteral("6,30"));
    // Plane 2's results are those of no solution, as a one-plane job always wrote them.
    for (const char* s : {"Gramas", "Fase", "gmm", "ISOG"})
        for (const char* k : {"Inicial2", "Final2"})
            EXPECT_EQ(valor(s, k), QStringLiteral("0,00")) << s << " " << k;

    // Saved again as it was typed, the calibration keeps every key of plane 2.
    ASSERT_TRUE(b.SalvaCalBal(arq("um.CalBal"), base(), &erro));
    const IniFile um(arq("um.CalBal"));
    for (const QString& secao : {QStringLiteral("Vetores"), QStringLiteral("massa")})
        for (const QString& chave : original.ReadSection(secao))
            EXPECT_EQ(um.ReadString(secao, chave), original.ReadString(secao, chave)) << chave.toStdString();
    // The loop above would also pass if the original's sections were empty, so one key of plane 2
    // is checked against a known value.
    EXPECT_EQ(um.ReadString(QStringLiteral("massa"), QStringLiteral("RaioP2")), QStringLiteral("200"));
}

TEST_F(ArquivosBalanceamento, ResultFileIsNotWrittenWithValuesBeyondTheSingleRange)
{
    TBalanceamento b = trabalhoDoisPlanos();
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    // Plano gives a reference into the results, so this puts an infinity into plane 2 after a
    // valid calculation. One such value is enough to refuse the save.
    Plano(b.gmm.Final, 2) = std::numeric_limits<float>::infinity();
    QString erro;
    EXPECT_FALSE(b.SalvaBalDados(arq("inf.BalDados"), base(), &erro));
    EXPECT_EQ(erro, QStringLiteral("O resultado do cálculo passa do alcance dos números: confira os valores informados"));
    // The check comes before the writing, so a refused save leaves no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(arq("inf.BalDados")));
}

// The collector's job order: open, compute, keep the first solution, trim with the residuals.
TEST_F(ArquivosBalanceamento, CollectorJobOrderStoresTheFirstSolutionAndTheTrim)
{
    TBalanceamento a = trabalhoDoisPlanos();
    QString erro;
    ASSERT_TRUE(a.SalvaCalBal(arq("col.CalBal"), base(), &erro));
    {
        IniFile ini(arq("col.CalBal"));
        // The residual readings are written with both separators, "1.5" here and "0,8" for plane
        // 2, and both have to be understood while the comma is in force.
        ini.WriteString(QStringLiteral("Vetores"), QStringLiteral("Plano1Ref Amp"), QStringLiteral("1.5"));
        ini.WriteString(QStringLiteral("Vetores"), QStringLiteral("Plano1Ref Fase"), QStringLiteral("60"));
        ini.WriteString(QStringLiteral("Vetores"), QStringLiteral("Plano2Ref Amp"), QStringLiteral("0,8"));
        ini.WriteString(QStringLiteral("Vetores"), QStringLiteral("Plano2Ref Fase"), QStringLiteral("300"));
        // The changes have to be on disk before AbreCalBal reads the same path.
        ASSERT_TRUE(ini.save());
    }
    TBalanceamento b;
    ASSERT_TRUE(b.AbreCalBal(arq("col.CalBal"), base(), &erro));
    ASSERT_EQ(b.CalculaBalanceamento(), ResultadoCalculo::Calculado);
    // DefineInicial has to come before Refina. It keeps the first solution, 29,11 g, as Inicial,
    // while Refina replaces Final with the trim of 5,55 g.
    b.DefineInicial();
    ASSERT_TRUE(b.Refina(b.Residuo(1), b.Residuo(2)));
    ASSERT_TRUE(b.SalvaBalDados(arq("col.BalDados"), base(), &erro));
    const IniFile ini(arq("col.BalDados"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Gramas"), QStringLiteral("Inicial1")), QStringLiteral("29,11"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Gramas"), QStringLiteral("Final1")), QStringLiteral("5,55"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Fase"), QStringLiteral("Final1")), QStringLiteral("105,59"));
}

TEST_F(ArquivosBalanceamento, PictureOutsideTheBaseFolderIsStoredWhole)
{
    // A second temporary folder, outside the base folder, so the picture has no path below it and
    // has to come back with its full path unchanged.
    QTemporaryDir fora;
    const QString foto = fora.filePath(QStringLiteral("r.png"));
    ASSERT_TRUE(escreveArquivo(foto, "png"));
    TBalanceamento a = trabalhoDoisPlanos();
    a.Job.Figura = foto;
    QString erro;
    ASSERT_TRUE(a.SalvaCalBal(arq("f.CalBal"), base(), &erro));
    TBalanceamento b;
    ASSERT_TRUE(b.AbreCalBal(arq("f.CalBal"), base(), &erro));
    EXPECT_EQ(b.Job.Figura, foto);
}
