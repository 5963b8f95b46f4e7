// The two-channel reading of the balancing and orbit windows through the link, against the fake
// collector on a pseudo-terminal and on loopback TCP: the command and its echo, the sample pairs
// and marks, the failed tries, a wrong echo and the late line of the command it aborted, and the
// stop.
#include "device/LinkFixture.h"

#include <QTimer>

#include <cmath>
#include <numbers>

using namespace koru;
using namespace koru::teste;

namespace {

class LeCanais : public LinkTransporte {
protected:
    void SetUp() override
    {
        LinkTransporte::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Inputs 3 and 4: 1x cosines of one revolution (200 samples between marks).
        coletor().opcoes.amostrasEntreK0 = 200;
        coletor().opcoes.cossenos[3] = {800, 30};
        coletor().opcoes.cossenos[4] = {400, 250};
        coletor().comandos.clear();
    }

    // "O15013": 1024 sample pairs with marks, gain index 3.
    static LinkColetor::PedidoCanais pedido()
    {
        LinkColetor::PedidoCanais p;
        p.indexFreq = 5;
        p.indexPontos = 0;
        p.indexGanho = 3;
        p.centra = false;
        return p;
    }

    // The counts the fake sends for a cosine at sample j.
    static float cosseno(double amplitude, double fase, int j)
    {
        return float(std::lround(amplitude * std::cos(2 * std::numbers::pi * j / 200 - fase * std::numbers::pi / 180)));
    }

    // A line of n pairs of the same two characters per input.
    static QByteArray linhaConstante(int n, const QByteArray& par) { return par.repeated(n); }

};

TEST_P(LeCanais, ReadsBothInputsOfThePairWithTheirMarks)
{
    ASSERT_TRUE(link.Envia_Comando("G33"));
    ASSERT_TRUE(link.Envia_Comando("G43"));
    LinkColetor::LeituraCanais r;
    ASSERT_TRUE(link.Le_Canais(pedido(), r));
    EXPECT_EQ(coletor().comandos, (QStringList{"G33", "G43", "O15013"}));
    EXPECT_EQ(link.LinhaParametros, "E=O N=1 F=5 P=0 K=1 G=3");
    EXPECT_EQ(link.EcoParametros, link.LinhaParametros);
    EXPECT_EQ(link.ContaRecebeSerial, 2048);
    EXPECT_EQ(r.falha, LinkColetor::Falha::Nenhuma);
    EXPECT_TRUE(r.causa.isEmpty());
    EXPECT_EQ(r.k0, (std::vector<int>{0, 200, 400, 600, 800, 1000}));
    ASSERT_EQ(r.plano1.size(), 1024u);
    ASSERT_EQ(r.plano2.size(), 1024u);
    // The sample after a mark stays as it was (0); every other is the input's own.
    EXPECT_EQ(r.plano1[200], 0.0f);
    for (const int j : {1, 57, 199, 201, 1023}) {
        SCOPED_TRACE(j);
        EXPECT_EQ(r.plano1[size_t(j)], cosseno(800, 30, j));
        EXPECT_EQ(r.plano2[size_t(j)], cosseno(400, 250, j));
    }

    // Centred: the mean of the decoded samples taken from all of them.
    LinkColetor::PedidoCanais centrado = pedido();
    centrado.centra = true;
    LinkColetor::LeituraCanais c;
    ASSERT_TRUE(link.Le_Canais(centrado, c));
    double soma = 0;
    for (const float v : c.plano1)
        soma += v;
    EXPECT_NEAR(soma, 6 * c.plano1[0], 0.05);  // the six unread samples hold minus the mean
    EXPECT_NE(c.plano1[0], 0.0f);
}

TEST_P(LeCanais, SingleInputReadingFillsItsPlaneOnly)
{
    LinkColetor::PedidoCanais p = pedido();
    p.plano = 2;
    coletor().opcoes.cossenos[2] = {600, 90};
    LinkColetor::LeituraCanais r;
    ASSERT_TRUE(link.Le_Canais(p, r));
    EXPECT_EQ(coletor().comandos, QStringList{"115013"});
    EXPECT_EQ(link.ContaRecebeSerial, 1024);
    EXPECT_TRUE(r.plano1.empty());
    ASSERT_EQ(r.plano2.size(), 1024u);
    EXPECT_EQ(r.k0.size(), 6u);
    EXPECT_EQ(r.plano2[50], cosseno(600, 90, 50));
}

TEST_P(LeCanais, FailedTriesAreAskedAgainThenNamed)
{
    const QByteArray inteira = coletor().linhaDoisCanais(0, true, 1);
    const QByteArray metade = linhaConstante(512, "OOOO");
    const QByteArray duasMarcas = "K0K0" + linhaConstante(301, "OOOO") + "K0K0" + linhaConstante(723, "OOOO");
    struct Caso {
        const char* nome;
        QList<QByteArray> linhas;   // the lines of the tries, in order
        bool mudo;                  // the collector falls silent after the echo
        int minimoMarcas;
        bool lida;
        int comandos;               // acquisition commands sent
        QString causa;
        LinkColetor::Falha falha;
    };
    const Caso casos[] = {
        {"no line", {"", "", ""}, false, 0, false, 3, "Média incompleta: 0 de 1024 amostras",
         LinkColetor::Falha::Incompleta},
        {"half a line", {metade, metade, metade}, false, 0, false, 3, "Média incompleta: 512 de 1024 amostras",
         LinkColetor::Falha::Incompleta},
        {"two marks", {duasMarcas, duasMarcas, duasMarcas}, false, 3, false, 3, "Pontos insuficientes",
         LinkColetor::Falha::Incompleta},
        {"two marks are enough without a minimum", {duasMarcas}, false, 0, true, 1, {}, LinkColetor::Falha::Nenhuma},
        {"silence", {}, true, 0, false, 3, "Sem Resposta!", LinkColetor::Falha::SemResposta},
        {"a bad try then a good one", {"", inteira}, false, 3, true, 2, {}, LinkColetor::Falha::Nenhuma},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        coletor().comandos.clear();
        coletor().opcoes.amostrasProgramadas = c.linhas;
        coletor().opcoes.mudoAposEco = c.mudo;
        LinkColetor::PedidoCanais p = pedido();
        p.minimoMarcas = c.minimoMarcas;
        LinkColetor::LeituraCanais r;
        EXPECT_EQ(link.Le_Canais(p, r), c.lida);
        EXPECT_EQ(coletor().comandos.count("O15013"), c.comandos);
        EXPECT_EQ(r.causa, c.causa);
        EXPECT_EQ(r.falha, c.falha);
        if (!c.lida) {
            EXPECT_TRUE(r.plano1.empty());
            EXPECT_TRUE(r.plano2.empty());
            EXPECT_TRUE(r.k0.empty());
        }
        if (c.falha == LinkColetor::Falha::Incompleta) {
            EXPECT_EQ(host.comando, c.causa);
        }
        // A silent collector gets "R" before each new try.
        EXPECT_EQ(coletor().comandos.count("R"), c.mudo ? 3 : 0);
        coletor().opcoes.mudoAposEco = false;
        ASSERT_TRUE(ate([this] { return coletor().pendentes() == 0; }));
        link.Stop = false;
    }
}

TEST_P(LeCanais, WrongEchoIsAbortedAndResentTheResendsOwnLineDecoded)
{
    // The aborted command's line (all -1983) comes late, after the resend went out.
    coletor().opcoes.ecosErrados = 1;
    coletor().opcoes.linhaTardia = true;
    coletor().opcoes.amostrasProgramadas = {linhaConstante(1024, "1111"), linhaConstante(1024, "8888")};
    LinkColetor::LeituraCanais r;
    ASSERT_TRUE(link.Le_Canais(pedido(), r));
    EXPECT_EQ(coletor().comandos, (QStringList{"O15013", "R", "O15013"}));
    EXPECT_EQ(r.plano1.front(), -1527.0f);
    EXPECT_EQ(r.plano2.back(), -1527.0f);
    EXPECT_TRUE(r.k0.empty());

    // More wrong echoes than tries: the command goes again as long as they come.
    coletor().comandos.clear();
    coletor().opcoes.linhaTardia = false;
    coletor().opcoes.ecosErrados = 5;
    ASSERT_TRUE(link.Le_Canais(pedido(), r));
    EXPECT_EQ(coletor().comandos.count("O15013"), 6);
    EXPECT_EQ(coletor().comandos.count("R"), 5);
    EXPECT_EQ(r.k0.size(), 6u);
}

TEST_P(LeCanais, StopEndsTheWaitWithAnAbort)
{
    coletor().opcoes.mudoAposEco = true;
    coletor().aoComando = [this](const QString& c) {
        if (c == "O15013")
            QTimer::singleShot(30, [this] { link.Stop = true; });
    };
    LinkColetor::LeituraCanais r;
    r.plano1.assign(3, 1.0f);
    EXPECT_FALSE(link.Le_Canais(pedido(), r));
    EXPECT_EQ(r.falha, LinkColetor::Falha::Parado);
    EXPECT_TRUE(r.plano1.empty());
    EXPECT_EQ(coletor().comandos, (QStringList{"O15013", "R"}));
    // A stop set before the call sends nothing but the abort.
    coletor().comandos.clear();
    EXPECT_FALSE(link.Le_Canais(pedido(), r));
    EXPECT_EQ(coletor().comandos, QStringList{"R"});
}

INSTANTIATE_TEST_SUITE_P(Transportes, LeCanais, ::testing::Values(Transporte::Serial, Transporte::Tcp),
                         NomeTransporte);

} // namespace
