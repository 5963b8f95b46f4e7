// The window "Configuração ZR450" over fake collectors on loopback.
#include "device/LinkColetor.h"
#include "device/ui/FrmConfigUDP.h"
#include "platform/Translate.h"
#include "support/Aguarda.h"
#include "support/FakeLinkHost.h"
#include "support/FakeRedeUdp.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace koru {
namespace {

using teste::ate;

// Fixture that joins a real window and a real link to three fake collectors, so each test drives
// the widgets and checks what reaches the other side. Members are destroyed in reverse order, so
// the window goes before the link, and the link before the host it was built on.
class JanelaRede : public ::testing::Test {
protected:
    // A failed ASSERT here ends SetUp, and gtest then skips the test body, so no test runs with
    // half a network.
    void SetUp() override
    {
        QList<QHostAddress> enderecos{QHostAddress(QStringLiteral("127.0.0.1"))};
        for (int i = 2; i <= 4; ++i)
            enderecos << QHostAddress(QStringLiteral("127.0.0.%1").arg(i));
        const quint16 porta = teste::PortaUdpLivre(enderecos);
        ASSERT_NE(porta, 0);
        ASSERT_TRUE(segmento.abre(enderecos[0], porta));
        const char* nomes[] = {"CALDEIRA", "COMPRESSOR", "BOMBA-03"};
        for (int i = 0; i < 3; ++i) {
            const QString ip = enderecos[i + 1].toString();
            auto c = std::make_unique<teste::FakeColetorUdp>(
                enderecos[i + 1], teste::RegistroTeste(ip, quint8(0x30 + i), QString::fromLatin1(nomes[i]), quint16(9704 + i)));
            ASSERT_TRUE(c->abre(porta));
            // The raw pointer is taken before the move. Moving the unique_ptr leaves the collector
            // where it is, so the pointer holds even when the vector grows.
            segmento.adiciona(c.get());
            coletores.push_back(std::move(c));
        }
        ParametrosRede p;
        p.broadcast = enderecos[0];
        p.portaUdp = porta;
        p.portaLocalAplicar = 0;
        p.esperaDescoberta = 2000;
        p.pausaReabre = 0;
        janela.rede().setParametros(p);
        // Both directions are needed: the link starts a search through the window, and the window
        // hands the chosen collector back to the link.
        janela.setLink(&link);
        link.setRede(&janela);
    }

    teste::FakeSegmentoUdp segmento;
    std::vector<std::unique_ptr<teste::FakeColetorUdp>> coletores;
    teste::FakeLinkHost host;
    LinkColetor link{host};
    TfrmConfigUDP janela;
    ScriptedMessages mensagens;
};

TEST_F(JanelaRede, IntranetProcuraEMostraOsColetores)
{
    // The spy must exist before the search starts, because it records only signals emitted after
    // its construction.
    QSignalSpy status(&janela, &TfrmConfigUDP::statusMudou);
    EXPECT_FALSE(janela.btnAplicar->isEnabled());
    // Selecting the intranet link starts a discovery through the window.
    link.MenuIntranetClick();
    // The answers arrive through the sockets, so the record count is awaited before any widget is
    // read.
    ASSERT_TRUE(ate([&] { return janela.rede().ZR450s.size() == 3; }));
    EXPECT_EQ(janela.pnl1->text(), "Encontrados 3 monitores na rede");
    EXPECT_EQ(status.last().value(0).toString(), "Encontrados 3 monitores na rede");
    EXPECT_EQ(janela.IPAddress->text(), "127.0.0.4");
    EXPECT_EQ(janela.edtNetBiosName->text(), "BOMBA-03");
    EXPECT_EQ(janela.edtMACAddress->text(), "00 - 04 - A3 - 00 - 00 - 32");
    EXPECT_EQ(janela.EdtPort->text(), "9706");
    EXPECT_EQ(janela.LabelIndice->text(), "3 / 3");
    EXPECT_TRUE(janela.btnAplicar->isEnabled() && janela.UPDownAnterior->isEnabled());

    janela.UPDownAnterior->click();
    EXPECT_EQ(janela.edtNetBiosName->text(), "COMPRESSOR");
    // Typing into a field changes the shown record.
    janela.IPAddress->selectAll();
    // With the old text selected, the keys replace it instead of being inserted into it.
    QTest::keyClicks(janela.IPAddress, QStringLiteral("127.0.0.7"));
    janela.chckbxDHCP->click();
    EXPECT_EQ(GetIpAddress(janela.rede().selecionado()->MyIPAddr), "127.0.0.7");
    EXPECT_TRUE(janela.rede().selecionado()->dhcp());

    QSignalSpy escolhido(&janela, &TfrmConfigUDP::coletorEscolhido);
    // The link receives the edited address together with the port and name that were left alone.
    janela.BtnUsarEsse->click();
    EXPECT_EQ(link.IPAddressMain, "127.0.0.7");
    EXPECT_EQ(link.EditPortaRede, "9705");
    EXPECT_EQ(link.EditNomeIP, "COMPRESSOR");
    EXPECT_EQ(escolhido.size(), 1);

    const QByteArray destino = qgetenv("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        janela.show();
        QApplication::processEvents();
        EXPECT_TRUE(janela.grab().save(QString::fromLocal8Bit(destino)));
    }
}

TEST_F(JanelaRede, ResetRemotoUsaOEnderecoDoLinkEFecharSoEsconde)
{
    link.IPAddressMain = QStringLiteral("127.0.0.3");
    janela.btnResetRemotoClick();
    ASSERT_TRUE(ate([&] { return coletores[1]->reinicios == 1; }));
    EXPECT_EQ(coletores[0]->reinicios, 0);

    janela.show();
    // A false result means the window refused to close, yet it is hidden, so the link's button can
    // show the same window again.
    EXPECT_FALSE(janela.close());
    EXPECT_TRUE(janela.isHidden());
    link.btnZR450InfoClick();
    EXPECT_TRUE(janela.isVisible());
}

TEST_F(JanelaRede, TraduzidaNoIdiomaEscolhido)
{
    setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    // The language outlives the test, and the other tests compare Portuguese texts, so the
    // destructor restores it however the body ends.
    struct Volta {
        ~Volta() { setLanguage(QStringLiteral("pt")); }
    } volta;
    setLanguage(QStringLiteral("en"));
    janela.Traduz();
    EXPECT_EQ(janela.windowTitle(), "ZR450 Settings");
    EXPECT_EQ(janela.btnDiscover->text(), "Search");
    EXPECT_EQ(janela.chckbxDHCP->text(), "Enable DHCP");
    setLanguage(QStringLiteral("es"));
    janela.Traduz();
    EXPECT_EQ(janela.BtnUsarEsse->text(), "Usar Este");

    const QByteArray destino = qgetenv("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        janela.show();
        QApplication::processEvents();
        QString nome = QString::fromLocal8Bit(destino);
        // Cuts a four-character extension, so "tela.png" becomes "tela-es.png" and the picture
        // saved under the plain name is not overwritten.
        EXPECT_TRUE(janela.grab().save(nome.left(nome.size() - 4) + QStringLiteral("-es.png")));
    }
}

} // namespace
} // namespace koru
