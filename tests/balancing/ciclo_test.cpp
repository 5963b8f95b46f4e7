// The balancing read cycle against the fake collector on a pseudo-terminal and on loopback TCP:
// the 1x vectors of a two-plane job read through the two-channel and the single-input commands
// give the job's solution; the speed of 0 restarts the cycle; failures end it with a message and
// a stop aborts the collector's reading.
#include "balancing/CicloBalance.h"
#include "device/LinkFixture.h"
#include "core/Geral.h"
#include "frame/IMaquinaVirtual.h"
#include "support/DecimaisScope.h"
#include "platform/FormatSettings.h"

#include <QRegularExpression>
#include <QTimer>

#include <cmath>
#include <numbers>

using namespace koru;
using namespace koru::teste;

namespace {

// The main window as the acquisition answers the balancing window.
class HostCiclo final : public IHostBalanceamento {
public:
    explicit HostCiclo(LinkColetor& l) : link(l) {}
    QString DiretorioBase() const override { return {}; }
    QString PastaBalanceamento() const override { return {}; }
    LinkColetor* Link() override { return &link; }
    IMaquinaVirtual* MaquinaVirtual() override { return vm; }
    bool Le_Nivel(int entrada) override
    {
        link.Over = link.Under = false;
        return link.Envia_Comando(QStringLiteral("NIVEL%17").arg(entrada - 1));
    }
    bool Mede_RPM() override
    {
        link.RotacaoMain = -1;
        if (vm) {
            link.RotacaoMain = float(vm->RotacaoMotor());
            return true;
        }
        if (!link.Envia_Comando(QStringLiteral("CPM")))
            return false;
        link.ContadorWDT = 0;
        const auto fim = link.Wdt.esperaAte([this] { return link.RotacaoMain >= 0; });
        link.Wdt.desliga();
        return fim == EsperaDispositivo::Fim::Condicao;
    }
    void Leitura_Habilitada(bool ativo) override { habilitada << ativo; }

    LinkColetor& link;
    IMaquinaVirtual* vm = nullptr;
    QList<bool> habilitada;
};

class VistaCiclo final : public IVistaCicloBalance {
public:
    TAjustesLeitura Ajustes() override { return ajustes; }
    void MostraRotacao(float r, EstadoRotacao) override
    {
        if (r == 0 && aoZero)
            aoZero();
    }
    void MostraFaixa(const QString& t) override { faixa = t; }
    void MostraCiclos(const QString& t) override { ciclos = t; }
    void MostraGanho(int plano, int index) override { ganhos << QStringLiteral("%1:%2").arg(plano).arg(index); }
    void FimCiclo() override { ++fins; }

    TAjustesLeitura ajustes;
    std::function<void()> aoZero;
    QString faixa, ciclos;
    QStringList ganhos;
    int fins = 0;
};

class Ciclo : public LinkTransporte {
protected:
    void SetUp() override
    {
        Tempos t = temposDeTeste();
        t.icp = 0;
        t.ganhoBalanceamento = 1;
        t.ajusteGanho = 0;
        link.setTempos(t);
        LinkTransporte::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // 1500 RPM (hardware code 12 counts 312.5 MHz), one mark every 200 samples.
        coletor().opcoes.periodoCpm = "00032DCD";
        coletor().opcoes.amostrasEntreK0 = 200;
        modelo.RPMReferencia = 1500;
        vista.ajustes.Medias = 2;
        coletor().comandos.clear();
    }


    // The cosine of an input that reads as the velocity vector (mm/s, degrees) at 1500 RPM,
    // sensitivity 100 mV/g and gain 8: peak counts = v · 1.4142 · 2π·25 / 9820 · 400.
    static OpcoesColetor::Cosseno cossenoDe(float velocidade, float fase)
    {
        const double contas = velocidade * 1.4142 * (2 * std::numbers::pi * 25) / 9820.0 * 400.0;
        return {contas, fase - 90.0};
    }

    HostCiclo hostCiclo{link};
    VistaCiclo vista;
    TBalanceamento modelo;
    TCicloBalance ciclo{hostCiclo, vista, modelo};
};

// The two-plane job of the solution's test: each run's vectors read through the collector
// (scaled by ten to fill the counts; the solution does not change).
TEST_P(Ciclo, ReadingsOfATwoPlaneJobGiveItsSolution)
{
    FormatSettingsScope fs(QLatin1Char(','));
    DecimaisScope d(2);
    struct Corridas {
        Corrida corrida;
        float a1, f1, a2, f2;
    };
    const Corridas corridas[] = {
        {Corrida::SM, 8, 40, 5, 200}, {Corrida::M1, 12, 80, 6, 230}, {Corrida::M2, 7, 20, 10, 150}};
    for (const int hw : {12, 7}) {
        SCOPED_TRACE(hw);
        link.Versao_Hardware = quint8(hw);
        // Hardware code 7 counts its speed at 75 MHz.
        coletor().opcoes.periodoCpm = hw == 12 ? "00032DCD" : "0000C350";
        TTrabalhoBalance& j = modelo.Job;
        j.PesoRotor = QStringLiteral("100");
        j.RPMRotor = QStringLiteral("3000");
        j.IsoG = QStringLiteral("2,5");
        for (int p : {1, 2})
            Plano(j.Massas, p) = {QStringLiteral("30"), QStringLiteral("0"), QStringLiteral("200"), QStringLiteral("8")};
        for (const Corridas& c : corridas) {
            coletor().comandos.clear();
            coletor().opcoes.cossenos[1] = cossenoDe(10 * c.a1, c.f1);
            coletor().opcoes.cossenos[2] = cossenoDe(10 * c.a2, c.f2);
            ASSERT_TRUE(ciclo.Executa()) << ciclo.Motivo.toStdString();
            for (int p : {1, 2}) {
                const TVetor m = ciclo.VetorBalance[size_t(p - 1)].Media;
                j.Vetor(p, c.corrida) = TVetorTexto{FormataValor(m.Amp / 10), FormataValor(m.Fase)};
            }
            const QStringList aquisicoes =
                hw == 12 ? QStringList{"O15113", "O15113"} : QStringList{"015113", "115113", "015113", "115113"};
            QStringList lidos = coletor().comandos.filter(QRegularExpression("^(O1|[01]1)5113$"));
            EXPECT_EQ(lidos, aquisicoes);
            EXPECT_EQ(coletor().comandos.value(0), "I11");
            EXPECT_TRUE(coletor().comandos.contains("G13"));
            EXPECT_TRUE(coletor().comandos.contains("G23"));
        }
        EXPECT_EQ(vista.ciclos, "10Ciclos / 200 Pontos por ciclo");
        EXPECT_TRUE(vista.faixa.isEmpty());
        ASSERT_EQ(modelo.CalculaBalanceamento(), ResultadoCalculo::Calculado);
        EXPECT_NEAR(Plano(modelo.Gramas.Final, 1), 29.11f, 29.11f * 0.03f);
        EXPECT_NEAR(Plano(modelo.Fase.Final, 1), 103.60f, 2.0f);
        EXPECT_NEAR(Plano(modelo.Gramas.Final, 2), 8.41f, 8.41f * 0.03f);
        EXPECT_NEAR(Plano(modelo.Fase.Final, 2), 246.22f, 2.0f);
    }
    // Each cycle released the read button and gave the read controls back.
    EXPECT_EQ(vista.fins, 6);
    EXPECT_EQ(hostCiclo.habilitada.count(false), 6);
    EXPECT_EQ(hostCiclo.habilitada.back(), true);
}

TEST_P(Ciclo, SpeedOfZeroRestartsTheCycleWhichRefusesASecondStart)
{
    vista.ajustes.Medias = 1;
    coletor().opcoes.respostasCpm = QList<QByteArray>(50, "00000000");
    int recusados = 0;
    vista.aoZero = [&] { recusados += ciclo.Executa() ? 0 : 1; };
    ASSERT_TRUE(ciclo.Executa()) << ciclo.Motivo.toStdString();
    EXPECT_EQ(ciclo.Reinicios, 50);
    EXPECT_EQ(recusados, 50);
    EXPECT_EQ(coletor().comandos.count("CPM"), 52);
    EXPECT_EQ(coletor().comandos.count("O15113"), 1);
    EXPECT_EQ(vista.fins, 1);
}

TEST_P(Ciclo, FailuresEndTheCycleWithTheirMessage)
{
    const QByteArray duasMarcas = "K0K0" + QByteArray("OOOO").repeated(1024) + "K0K0" + QByteArray("OOOO").repeated(1024);
    struct Caso {
        const char* nome;
        QList<QByteArray> linhas;
        QList<QByteArray> cpm;
        QString motivo;
        int aquisicoes;
    };
    const Caso casos[] = {
        {"no line", {"", "", ""}, {}, "Média incompleta: 0 de 2048 amostras", 3},
        {"two marks", {duasMarcas, duasMarcas, duasMarcas}, {}, "Pontos insuficientes", 3},
        {"silent speed at the start", {}, {""}, "Sem leitura de rotação", 0},
        {"silent speed before an average", {}, {"00032DCD", ""}, "Sem leitura de rotação", 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        mensagens.avisos.clear();
        coletor().comandos.clear();
        coletor().opcoes.amostrasProgramadas = c.linhas;
        coletor().opcoes.respostasCpm = c.cpm;
        ciclo.VetorBalance = {};
        EXPECT_FALSE(ciclo.Executa());
        EXPECT_EQ(ciclo.Motivo, c.motivo);
        EXPECT_EQ(mensagens.avisos, QStringList{c.motivo});
        EXPECT_EQ(coletor().comandos.count("O15113"), c.aquisicoes);
        for (const TVetorBalance& v : ciclo.VetorBalance) {
            EXPECT_FALSE(std::isnan(v.Media.Amp));
            EXPECT_FALSE(std::isnan(v.Media.Fase));
            EXPECT_EQ(v.Media.Amp, 0.0f);
        }
        if (c.motivo == "Pontos insuficientes") {
            EXPECT_EQ(vista.ciclos, c.motivo);
        }
        EXPECT_TRUE(link.Stop);
        ASSERT_TRUE(ate([this] { return coletor().pendentes() == 0; }));
    }
    // An empty sensitivity of the second plane names its input ("3 e 4").
    vista.ajustes.Par = 1;
    vista.ajustes.Sensi[1].clear();
    mensagens.avisos.clear();
    coletor().comandos.clear();
    EXPECT_FALSE(ciclo.Executa());
    EXPECT_EQ(mensagens.avisos, QStringList{"Defina Sensibilidade 4"});
    EXPECT_EQ(coletor().comandos.count("O15113"), 0);
}

TEST_P(Ciclo, StopDuringTheReadingAbortsIt)
{
    coletor().opcoes.mudoAposEco = true;
    coletor().aoComando = [this](const QString& c) {
        if (c == "O15113")
            QTimer::singleShot(20, [this] { ciclo.Para(); });
    };
    mensagens.avisos.clear();
    EXPECT_FALSE(ciclo.Executa());
    EXPECT_EQ(coletor().comandos.back(), "R");
    EXPECT_TRUE(ciclo.Motivo.isEmpty());
    EXPECT_TRUE(mensagens.avisos.isEmpty());
    EXPECT_EQ(ciclo.VetorBalance[0].Media.Amp, 0.0f);
    EXPECT_EQ(vista.fins, 1);
}

TEST_P(Ciclo, AutomaticGainLowersAnOverRangeInputAndDoesNotRaiseItAgain)
{
    vista.ajustes.Medias = 1;
    vista.ajustes.Par = 1;   // "3 e 4"
    // Over range above gain index 2; once lowered, the level check says under range.
    coletor().opcoes.ganhoMaximoNivel = 2;
    coletor().aoComando = [this](const QString& c) {
        if (c == "G32")
            coletor().opcoes.nivel = "UNDER";
    };
    ASSERT_TRUE(ciclo.Executa()) << ciclo.Motivo.toStdString();
    const QStringList& k = coletor().comandos;
    EXPECT_EQ(k.mid(0, 2), (QStringList{"I31", "I41"}));
    EXPECT_EQ(k.filter(QRegularExpression("^G[34]\\d$")), (QStringList{"G33", "G43", "G32", "G42"}));
    EXPECT_EQ(vista.ganhos, (QStringList{"1:2", "2:2"}));
    EXPECT_EQ(vista.faixa, "UNDER");
    EXPECT_EQ(k.filter(QRegularExpression("^O1")), QStringList{"O15112"});
}

INSTANTIATE_TEST_SUITE_P(Transportes, Ciclo, ::testing::Values(Transporte::Serial, Transporte::Tcp),
                         NomeTransporte);

} // namespace

namespace {

// A virtual machine whose level swings with the gain: over range at gain 8, under range at 4.
class MaquinaOscilante final : public IMaquinaVirtual {
public:
    void GeraSeno(const TNorma&, int canal, int ganho, bool usaK0, std::vector<int>& k0,
                  std::vector<float>& sinal) override
    {
        ++chamadas;
        m_max = ganho >= 8 ? 300.0f : 50.0f;
        k0.clear();
        for (size_t j = 0; j < sinal.size(); ++j) {
            if (usaK0 && j % 100 == 0)
                k0.push_back(int(j));
            sinal[j] = float(m_max * std::cos(2 * std::numbers::pi * double(j) / 100 - (canal == 1 ? 0.5 : 1.0)));
        }
    }
    float MaxSimula() const override { return m_max; }
    void SetLeNivel(bool) override {}
    int RotacaoMotor() const override { return 1800; }

    int chamadas = 0;

private:
    float m_max = 0;
};

class CicloVirtual : public LinkFixture {
protected:
    CicloVirtual()
    {
        Tempos t = temposDeTeste();
        t.ajusteGanho = 0;
        link.setTempos(t);
        link.conexao = Conexao::MaquinaVirtual;
        hostCiclo.vm = &vm;
        modelo.RPMReferencia = 1800;
        vista.ajustes.Medias = 2;
    }
    MaquinaOscilante vm;
    HostCiclo hostCiclo{link};
    VistaCiclo vista;
    TBalanceamento modelo;
    TCicloBalance ciclo{hostCiclo, vista, modelo};
};

// An input that reads over range at one gain and under range at the next lower one settles at
// the lower gain instead of swinging between them for ever.
TEST_F(CicloVirtual, GainOfASwingingInputSettles)
{
    ASSERT_TRUE(ciclo.Executa()) << ciclo.Motivo.toStdString();
    EXPECT_EQ(vista.ganhos, (QStringList{"1:2", "2:2"}));
    // First average: input 1 at 8 (over), at 4 (under, not raised again), input 2 at 8 (over),
    // both again at 4; second average: both at 4 once.
    EXPECT_EQ(vm.chamadas, 5 + 2);
    EXPECT_TRUE(ciclo.Under[0]);
    EXPECT_TRUE(ciclo.Under[1]);
    for (const TVetorBalance& v : ciclo.VetorBalance)
        EXPECT_GT(v.Media.Amp, 0.0f);
}

} // namespace
