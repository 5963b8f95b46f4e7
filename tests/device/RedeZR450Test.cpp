// The ZR450's network set-up over UDP against fake collectors on loopback.
#include "core/Geral.h"
#include "device/RedeZR450.h"
#include "support/Aguarda.h"
#include "support/FakeRedeUdp.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>


#include <functional>
#include <memory>

namespace koru {
namespace {

using teste::FakeColetorUdp;
using teste::FakeSegmentoUdp;
using teste::RegistroTeste;

using teste::ate;

// Lets datagrams that are on their way arrive.
void assenta(int ms = 100) { ate([] { return false; }, ms); }

class HostRede : public RedeZR450Host {
public:
    void mostraRegistro(const APPCONFIG& r, int i, int) override
    {
        mostrado = r;
        indice = i;
    }
    void limpaCampos() override { ++limpezas; }
    void status(const QString& s) override { ultimoStatus = s; }
    void botoes(const BotoesRede& b) override { estado = b; }
    APPCONFIG mostrado;
    int indice = -1, limpezas = 0;
    QString ultimoStatus;
    BotoesRede estado;
};

QByteArray hex(const QByteArray& b) { return b.toHex(' ').toUpper(); }

class RedeFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QList<QHostAddress> enderecos{QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("127.0.0.2")),
                                           QHostAddress(QStringLiteral("127.0.0.3")), QHostAddress(QStringLiteral("127.0.0.4"))};
        porta = teste::PortaUdpLivre(enderecos);
        portaTftp = teste::PortaUdpLivre(enderecos.mid(1));
        ASSERT_NE(porta, 0);
        ASSERT_NE(portaTftp, 0);
        ASSERT_TRUE(segmento.abre(enderecos[0], porta));
        for (int i = 0; i < 3; ++i) {
            const QString ip = QStringLiteral("127.0.0.%1").arg(i + 2);
            auto c = std::make_unique<FakeColetorUdp>(QHostAddress(ip), RegistroTeste(ip, quint8(0x10 + i)));
            ASSERT_TRUE(c->abre(porta, portaTftp));
            segmento.adiciona(c.get());
            coletores.push_back(std::move(c));
        }
        ParametrosRede p;
        p.broadcast = enderecos[0];
        p.portaUdp = porta;
        p.portaTftp = portaTftp;
        p.portaLocalAplicar = 0;
        p.esperaDescoberta = 300;
        p.pausaReabre = 0;
        p.pausaFirmware = 0;
        rede.setParametros(p);
    }

    FakeColetorUdp& coletor(int i) { return *coletores[size_t(i)]; }

    // A discovery and the answers of every collector that answers.
    void descobre(int esperados)
    {
        rede.btnDiscoverClick();
        ASSERT_TRUE(ate([&] { return int(rede.ZR450s.size()) >= esperados; }));
        assenta();
    }

    quint16 porta = 0, portaTftp = 0;
    FakeSegmentoUdp segmento;
    std::vector<std::unique_ptr<FakeColetorUdp>> coletores;
    HostRede host;
    RedeZR450 rede{host};
    ScriptedMessages mensagens;
};

TEST(RegistroZR450, CamposNasPosicoesDoRegistro)
{
    APPCONFIG r;
    ASSERT_TRUE(EnderecoDoTexto(QStringLiteral("127.0.0.9"), r.MyIPAddr));
    ASSERT_TRUE(EnderecoDoTexto(QStringLiteral("255.255.0.0"), r.MyMask));
    r.NetBIOSName[0] = 'Z';
    r.Flags = FlagDHCP;
    r.MyMACAddr = {0x00, 0x04, 0xA3, 0x12, 0x34, 0x56};
    r.MyPort = 9704;
    r.MyVersion = 0x0106;
    r.ResetFactory = 8;
    const QByteArray b = r.paraBytes();
    ASSERT_EQ(b.size(), 56);
    EXPECT_EQ(hex(b.mid(0, 4)), "7F 00 00 09");
    EXPECT_EQ(hex(b.mid(4, 4)), "FF FF 00 00");
    EXPECT_EQ(b[28], 'Z');
    EXPECT_EQ(quint8(b[44]), 0x40);
    EXPECT_EQ(hex(b.mid(45, 6)), "00 04 A3 12 34 56");
    EXPECT_EQ(hex(b.mid(51, 2)), "E8 25");
    EXPECT_EQ(hex(b.mid(53, 2)), "06 01");
    EXPECT_EQ(quint8(b[55]), 8);

    APPCONFIG lido;
    ASSERT_TRUE(APPCONFIG::deBytes(b + QByteArray("extra"), lido));
    EXPECT_EQ(lido, r);
    EXPECT_FALSE(APPCONFIG::deBytes(b.left(55), lido));

    EXPECT_EQ(GetIpAddress(r.MyIPAddr), "127.0.0.9");
    EXPECT_EQ(GetMacAddress(r.MyMACAddr), "00-04-A3-12-34-56");
    EXPECT_EQ(InverteBytes32(r.MyIPAddr), 0x7F000009u); // the address as a number, first octet high
    for (const char* invalido : {"", "1.2.3", "1.2.3.256", "a.b.c.d", "1.2.3.4.5", "1..2.3"})
        EXPECT_FALSE(EnderecoDoTexto(QString::fromLatin1(invalido), r.MyIPAddr)) << invalido;
}

TEST_F(RedeFixture, DescobertaListaOsTresColetores)
{
    descobre(3);
    ASSERT_FALSE(segmento.difundidos.isEmpty());
    EXPECT_EQ(segmento.difundidos.first(), QByteArray(56, '\0'));
    EXPECT_EQ(rede.ZR450s.size(), 3u);
    EXPECT_EQ(host.ultimoStatus, "Encontrados 3 monitores na rede");
    EXPECT_EQ(rede.IndiceMonitor, 2);
    EXPECT_EQ(host.indice, 2);
    EXPECT_TRUE(host.estado.aplicar && host.estado.update && host.estado.factoryReset && host.estado.resetRemoto);
    EXPECT_TRUE(host.estado.upDown);
    EXPECT_FALSE(rede.descobrindo());

    // Browsing: previous and next stay within the list.
    rede.UPDownUpRightClick();
    EXPECT_EQ(rede.IndiceMonitor, 2);
    rede.UPDownDownLeftClick();
    rede.UPDownDownLeftClick();
    rede.UPDownDownLeftClick();
    EXPECT_EQ(rede.IndiceMonitor, 0);
    EXPECT_EQ(host.indice, 0);
    EXPECT_EQ(host.mostrado, rede.ZR450s[0]);
}

TEST_F(RedeFixture, RespostasSemEnderecoOuCurtasNaoSaoListadas)
{
    coletor(0).config.MyIPAddr = 0;         // an answer without an address
    coletor(1).tamanhoResposta = 55;        // a datagram shorter than the record
    descobre(1);
    assenta(200);
    ASSERT_EQ(rede.ZR450s.size(), 1u);
    EXPECT_EQ(GetIpAddress(rede.ZR450s[0].MyIPAddr), "127.0.0.4");
    EXPECT_EQ(host.ultimoStatus, "Encontrado 1 monitor na rede");
    EXPECT_FALSE(host.estado.upDown);
}

TEST_F(RedeFixture, SilencioDizQueNenhumFoiEncontrado)
{
    for (auto& c : coletores)
        c->silencioso = true;
    rede.btnDiscoverClick();
    EXPECT_TRUE(rede.descobrindo());
    ASSERT_TRUE(ate([&] { return !rede.descobrindo(); }));
    EXPECT_EQ(host.ultimoStatus, "Nenhum monitor foi encontrado na rede");
    EXPECT_EQ(host.estado, BotoesRede{});
    EXPECT_TRUE(rede.ZR450s.empty());
}

TEST_F(RedeFixture, AplicarVaiAoEnderecoAntigoESoARepeticaoConfirma)
{
    for (auto& c : coletores)
        c->respostasPorPedido = 2;  // every answer comes twice
    descobre(3);
    // Repeated answers during a discovery give one record each, and neither the success box
    // nor a restart.
    EXPECT_EQ(rede.ZR450s.size(), 3u);
    EXPECT_TRUE(mensagens.texts().isEmpty());
    EXPECT_EQ(coletor(0).erres + coletor(1).erres + coletor(2).erres, 0);

    rede.UPDownDownLeftClick();
    rede.UPDownDownLeftClick();
    ASSERT_EQ(GetIpAddress(rede.selecionado()->MyIPAddr), "127.0.0.2");
    quint32 novo = 0;
    ASSERT_TRUE(EnderecoDoTexto(QStringLiteral("127.0.0.9"), novo));
    rede.IPAddressChange(novo);
    rede.EdtPortChange(QStringLiteral("9704"));
    rede.EdtPortChange(QStringLiteral("99999"));  // not a port: ignored
    rede.chckbxDHCPClick(true);
    mensagens.answer(Resposta::Sim);
    ASSERT_TRUE(rede.RzToolButton2Click(QStringLiteral("MAQUINA-01-COMPRESSOR")));
    EXPECT_EQ(mensagens.texts(ScriptedMessages::Kind::Question).value(0),
              "Aplicar estas mudanças ao monitor ZR450 com MAC 00-04-A3-00-00-10?");
    EXPECT_EQ(mensagens.shown().value(0).caption, "Informação");
    EXPECT_TRUE(rede.ZR450s.empty());

    ASSERT_TRUE(ate([&] { return !coletor(0).aplicados.isEmpty(); }));
    const QByteArray b = coletor(0).aplicados.first();
    EXPECT_EQ(hex(b.mid(0, 4)), "7F 00 00 09");
    EXPECT_EQ(hex(b.mid(51, 2)), "E8 25");
    EXPECT_EQ(quint8(b[44]), 0x40);
    EXPECT_EQ(b.mid(28, 16), QByteArray("MAQUINA-01-COMPR"));
    EXPECT_TRUE(coletor(1).aplicados.isEmpty());

    // The collector's repeated answer confirms the change and restarts it, once.
    ASSERT_TRUE(ate([&] { return coletor(0).erres > 0; }));
    assenta(200);
    EXPECT_EQ(coletor(0).erres, 1);
    EXPECT_EQ(mensagens.texts(ScriptedMessages::Kind::Notice), QStringList{"Configuração efetuada com sucesso!"});
    EXPECT_EQ(GetIpAddress(rede.selecionado()->MyIPAddr), "127.0.0.9");
}

TEST_F(RedeFixture, AplicarSemRespostaNaoEnviaNada)
{
    descobre(3);
    mensagens.answer(Resposta::Nao);
    EXPECT_FALSE(rede.RzToolButton2Click(QStringLiteral("X")));
    assenta();
    for (auto& c : coletores)
        EXPECT_TRUE(c->aplicados.isEmpty());
    EXPECT_EQ(rede.ZR450s.size(), 3u);

    // With nothing listed there is nothing to apply, and edits change nothing.
    rede.ClearConfig();
    rede.chckbxDHCPClick(true);
    rede.EdtPortChange(QStringLiteral("1"));
    EXPECT_FALSE(rede.RzToolButton2Click(QStringLiteral("X")));
    EXPECT_EQ(mensagens.texts(ScriptedMessages::Kind::Warning), QStringList{"Verifique as Configurações de Rede"});
}

TEST_F(RedeFixture, NovaDescobertaEsqueceOsEnderecosDaAnterior)
{
    descobre(3);
    coletor(0).silencioso = true;
    coletor(1).silencioso = true;
    descobre(1);
    assenta(200);
    ASSERT_EQ(rede.ZR450s.size(), 1u);
    ASSERT_EQ(rede.EnderecosOriginais.size(), 1u);
    mensagens.answer(Resposta::Sim);
    ASSERT_TRUE(rede.RzToolButton2Click(QStringLiteral("ZR450")));
    ASSERT_TRUE(ate([&] { return !coletor(2).aplicados.isEmpty(); }));
    assenta();
    EXPECT_EQ(coletor(0).recebidos.size(), 2);  // the two discoveries, not the change
}

TEST_F(RedeFixture, ResetRemotoEPadraoDeFabricaSaoDifundidos)
{
    ASSERT_TRUE(rede.ResetZR450(QStringLiteral("127.0.0.3")));
    ASSERT_TRUE(ate([&] { return coletor(1).reinicios == 1; }));
    const QByteArray reset = segmento.difundidos.last();
    EXPECT_EQ(hex(reset.left(8)), "7F 00 00 03 99 99 99 99");
    EXPECT_EQ(reset.mid(8), QByteArray(48, '\0'));
    EXPECT_EQ(coletor(0).reinicios + coletor(2).reinicios, 0);
    EXPECT_FALSE(rede.ResetZR450(QStringLiteral("não é um endereço")));

    mensagens.answer(Resposta::Nao);
    EXPECT_FALSE(rede.RzToolButton4Click());
    mensagens.answer(Resposta::Sim);
    ASSERT_TRUE(rede.RzToolButton4Click());
    ASSERT_TRUE(ate([&] { return coletor(2).padraoFabrica == 1; }));
    EXPECT_EQ(segmento.difundidos.last(), QByteArray(55, '\0') + '\x08');
    EXPECT_EQ(coletor(0).padraoFabrica, 1);
    EXPECT_EQ(coletor(1).padraoFabrica, 1);
    EXPECT_EQ(segmento.difundidos.size(), 2);
    EXPECT_EQ(mensagens.texts(ScriptedMessages::Kind::Question).last(),
              "Resetar todos os monitores ZR450 da rede para o padrão de fábrica?");
}

} // namespace
} // namespace koru
