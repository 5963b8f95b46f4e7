/*
 * Runs Files_To_Bal over a folder of balancing jobs and checks the calibration files, the result
 * files and the log it leaves. A complete job passes through IBalanceColetor in a fixed order:
 * open the calibration file, calculate, set the initial mass, refine, save. BalanceGravado sits in
 * that path and hands each call on to the real computation, so both the numbers and the order can
 * be checked.
 */
#include "routes/BalanceColetor.h"

#include "platform/FormatSettings.h"
#include "platform/IniFile.h"
#include "support/ArquivosTeste.h"
#include "support/DecimaisScope.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

using namespace koru;
using namespace koru::teste;

namespace {

// With comRaio false the Raio_Rotor key is absent, and the calculation refuses the job.
QByteArray ventilador(const QByteArray& nome, bool comRaio = true)
{
    QByteArray b = "[Dados]\r\nNome=" + nome + "\r\nData=07/03/2024\r\nUmPlano=1\r\nPesoRotor=100\r\nClasseISOG=6.3\r\n"
                   "RPM_Rotor=1500\r\nRPM_Bal=1500\r\nMassa_Teste=10\r\nDivP1=8\r\nPlano1SM Amp=10\r\nPlano1SM Fase=0\r\n"
                   "Plano1M1 Amp=20\r\nPlano1M1 Fase=0\r\nPlano1Ref Amp=2\r\nPlano1Ref Fase=30\r\nMassa_Qualidade=12.5\r\n";
    if (comRaio)
        b += "Raio_Rotor=100\r\n";
    return b;
}

QString ler(const QString& arq, const char* secao, const char* chave)
{
    // The default <nada> tells a missing key from one that is empty or 0.
    return IniFile(arq).ReadString(QString::fromLatin1(secao), QString::fromLatin1(chave), QStringLiteral("<nada>"));
}

// Records the calls a window would get, and computes with the real computation.
class BalanceGravado : public IBalanceColetor {
public:
    explicit BalanceGravado(const QString& base) : real(CriaBalanceSemJanela(base)) {}
    bool AbreCalBal(const QString& a, QString* e) override { chamadas << "Abre " + QFileInfo(a).fileName(); return real->AbreCalBal(a, e); }
    // The name is noted before the call, so a calculation that fails still appears in chamadas.
    bool CalculaBalanceamento(QString* m) override { chamadas << "Calcula"; return real->CalculaBalanceamento(m); }
    bool DefineInicial() override { chamadas << "DefineInicial"; return real->DefineInicial(); }
    bool RefinaManual() override { chamadas << "RefinaManual"; return real->RefinaManual(); }
    bool SalvaBalDados(const QString& a, QString* e) override { chamadas << "Salva " + QFileInfo(a).fileName(); return real->SalvaBalDados(a, e); }
    QStringList chamadas;
    std::unique_ptr<IBalanceColetor> real;
};

} // namespace

TEST(BalanceColetor, JobsBecomeCalibrationAndResultFiles)
{
    // Jobs hold decimal points, such as 6.3, while the files written follow this comma, 6,3; the
    // two decimals turn 10 into 10,00.
    FormatSettingsScope formato(QLatin1Char(','));
    DecimaisScope decimais(2);
    QTemporaryDir temp, base;
    const QString bal = base.filePath("Bal"), dados = base.filePath("DadosBal");
    // Jobs run by file name, A before B, although B is written first; the output files are named
    // after Nome, not after the job file.
    ASSERT_TRUE(escreveArquivo(QDir(temp.path()).filePath("B.TXT"), ventilador("Sem Raio", false)));
    ASSERT_TRUE(escreveArquivo(QDir(temp.path()).filePath("A.TXT"), ventilador("Ventilador")));
    ASSERT_TRUE(escreveArquivo(QDir(temp.path()).filePath("C.TXT"), ventilador("..\\x")));
    ASSERT_TRUE(escreveArquivo(QDir(temp.path()).filePath("D.txt"), ventilador("Segundo")));
    BalanceGravado janela(base.path());
    const QStringList log = Files_To_Bal(temp.path(), bal, dados, janela);

    const QString cal = bal + "/Ventilador.CalBal";
    EXPECT_EQ(ler(cal, "Balanceamento", "Planos"), "0");
    EXPECT_EQ(ler(cal, "Balanceamento", "Mancal1"), "1");
    EXPECT_EQ(ler(cal, "Gramas", "Ideal1"), "12,5");
    EXPECT_EQ(ler(cal, "Gramas", "Ideal2"), "12,5");
    EXPECT_EQ(ler(cal, "massa", "AnguloP1"), "0");
    EXPECT_EQ(ler(cal, "massa", "DivP1"), "8");
    EXPECT_EQ(ler(cal, "Qualidade", "Iso"), "1");
    EXPECT_EQ(ler(cal, "Qualidade", "IsoG"), "6,3");
    EXPECT_EQ(ler(cal, "Dados", "Data"), "07/03/2024");
    const QString res = dados + "/Ventilador.BalDados";
    // The 10 g trial mass moves the reading from 10 to 20 at 0 degrees, so 1 g is worth 1 unit.
    // The initial 10 at 0 is cancelled by 10 g at 180, and the refined reading of 2 at 30 by 2 g
    // at 30 + 180 = 210.
    EXPECT_EQ(ler(res, "Gramas", "Inicial1"), "10,00");
    EXPECT_EQ(ler(res, "Gramas", "Final1"), "2,00");
    EXPECT_EQ(ler(res, "Fase", "Inicial1"), "180,00");
    EXPECT_EQ(ler(res, "Fase", "Final1"), "210,00");

    // Without a radius: calibration file, no result, the reason in the log; the next job follows.
    EXPECT_EQ(ler(bal + "/Sem Raio.CalBal", "massa", "RaioP1"), "0");
    EXPECT_FALSE(QFile::exists(dados + "/Sem Raio.BalDados"));
    EXPECT_TRUE(QFile::exists(dados + "/Segundo.BalDados"));
    ASSERT_EQ(log.size(), 2) << log.join('|').toStdString();
    EXPECT_TRUE(log[0].contains("Informe o Raio da massa de Prova")) << log[0].toStdString();
    EXPECT_TRUE(log[1].startsWith("C.TXT"));
    EXPECT_EQ(QDir(bal).entryList(QDir::Files).size(), 3);  // nothing for "..\x"
    // Sem Raio stops after Calcula, with no result to refine or save, and job C does not reach the
    // window at all.
    EXPECT_EQ(janela.chamadas, (QStringList{"Abre Ventilador.CalBal", "Calcula", "DefineInicial", "RefinaManual",
                                            "Salva Ventilador.BalDados", "Abre Sem Raio.CalBal", "Calcula",
                                            "Abre Segundo.CalBal", "Calcula", "DefineInicial", "RefinaManual",
                                            "Salva Segundo.BalDados"}));
}
