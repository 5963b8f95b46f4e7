#pragma once
// A collector link with fake windows around it and short watchdog times.
#include "device/LinkColetor.h"
#include "support/Aguarda.h"
#include "support/FakeCollectorTransportes.h"
#include "support/FakeLinkHost.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QCoreApplication>

namespace koru::teste {

inline Tempos temposDeTeste()
{
    Tempos t;
    t.tick = 20;
    t.pausa = 5;
    t.escritaSerial = 0;
    t.relatorioHid = 0;
    t.verificaInternet = 1000;
    return t;
}

class LinkFixture : public ::testing::Test {
protected:
    LinkFixture()
    {
        auto hid = std::make_unique<FakeHidTransport>();
        fakeHid = hid.get();
        link.setTransporteHid(std::move(hid));
        link.setTempos(temposDeTeste());
        link.setCanais(&canais);
        link.setRede(&rede);
        link.setSimulador(&simulador);
        link.setTransferencia(&transf);
        link.setListaPortas([this] { return portas; });
    }

    // Processes events until cond holds or ms pass.
    static bool ate(const std::function<bool()>& cond, int ms = 3000) { return teste::ate(cond, ms); }

    // Feeds one reply line to the receive path as if it came from the serial port.
    void linha(const QByteArray& l) { link.Separa_Comando(l + '\r'); }

    FakeLinkHost host;
    FakeCanais canais;
    FakeRede rede;
    FakeSimulador simulador;
    FakeTransferencia transf;
    MensagensGravadas mensagens;
    QStringList portas;
    LinkColetor link{host};
    FakeHidTransport* fakeHid = nullptr;
};

// The link on the USB serial link, with the fake collector on a pseudo-terminal.
class LinkSerial : public LinkFixture {
protected:
    void SetUp() override
    {
        if (!fake.abre())
            GTEST_SKIP() << "no pseudo-terminals on this machine";
        portas = {fake.caminho()};
        link.conexao = Conexao::USB;
    }

    // Opens the port as the footer button does and waits for the identification.
    void abre()
    {
        link.AtualizaPortas();
        link.ControlDropDownPortaUSBDropDownFooterButtonClick();
        ASSERT_TRUE(link.portaAberta());
        ASSERT_TRUE(ate([this] { return link.Versao_Hardware == 12; }));
        link.Stop = false;
    }

    FakeCollectorPty fake;
};

// The link on the fake collector over one of the two real transports a test is run with: the
// USB serial link on a pseudo-terminal or the intranet link on loopback TCP, identified.
enum class Transporte { Serial, Tcp };
// The name of a transport in the test names.
inline std::string NomeTransporte(const ::testing::TestParamInfo<Transporte>& i)
{
    return i.param == Transporte::Serial ? "Pty" : "Tcp";
}

class LinkTransporte : public LinkFixture, public ::testing::WithParamInterface<Transporte> {
protected:
    void SetUp() override
    {
        if (GetParam() == Transporte::Serial) {
            if (!pty.abre())
                GTEST_SKIP() << "no pseudo-terminals on this machine";
            portas = {pty.caminho()};
            link.conexao = Conexao::USB;
            link.AtualizaPortas();
            link.ControlDropDownPortaUSBDropDownFooterButtonClick();
            ASSERT_TRUE(link.portaAberta());
        } else {
            ASSERT_TRUE(tcp.escuta());
            link.conexao = Conexao::Intranet;
            link.IPAddressMain = "127.0.0.1";
            link.EditPortaRede = QString::number(tcp.porta());
            ASSERT_TRUE(link.ConectaRede());
        }
        ASSERT_TRUE(ate([this] { return link.Versao_Hardware == 12; }));
        link.Stop = false;
    }

    FakeCollector& coletor() { return GetParam() == Transporte::Serial ? pty.coletor : tcp.coletor; }

    FakeCollectorPty pty;
    FakeCollectorTcp tcp;
};

} // namespace koru::teste
