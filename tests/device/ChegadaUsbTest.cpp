// Devices being plugged in and removed: event records of the device database go through the
// notifier into the real handlers, with the fake collector on a pseudo-terminal and in-process
// over HID.
#include "device/ChegadaUsb.h"
#include "device/LinkFixture.h"

namespace koru::teste {
namespace {

// The syspath comes from the subsystem alone, so two records of one subsystem share it: "block"
// gives /sys/devices/teste/block each time. A test that needs distinct devices has to set syspath
// itself. The node is a separate argument and stays empty by default, even when props holds a
// DEVNAME.
EventoUdev evento(const char* acao, const char* subsistema, QMap<QString, QString> props, const QString& no = {})
{
    EventoUdev e;
    e.acao = QString::fromLatin1(acao);
    e.subsistema = QString::fromLatin1(subsistema);
    e.no = no;
    e.syspath = QStringLiteral("/sys/devices/teste/") + e.subsistema;
    e.propriedades = std::move(props);
    return e;
}

// The model is the same for each driver, so a difference in the described type can only come from
// ID_USB_DRIVER. A driver without a description of its own shows up as the model text, "FT232R USB
// UART".
EventoUdev tty(const char* acao, const char* driver, const QString& no)
{
    return evento(acao, "tty", {{"ID_BUS", "usb"}, {"ID_USB_DRIVER", QString::fromLatin1(driver)}, {"ID_MODEL", "FT232R_USB_UART"}}, no);
}

EventoUdev hidraw(const char* acao) { return evento(acao, "hidraw", {{"DEVNAME", "/dev/hidraw3"}}, "/dev/hidraw3"); }

// Records the calls instead of acting on them. The cursor calls are kept as a list, not a count,
// so that a test can check that the wait cursor goes on and then off again.
class HostUsb : public UsbHost {
public:
    void cursorEspera(bool l) override { cursores << l; }
    void conexaoMudou() override { ++mudancas; }
    QList<bool> cursores;
    int mudancas = 0;
};

class Chegada : public LinkFixture {
protected:
    Chegada()
    {
        fakeHid->plugado = false;  // nothing attached until a test plugs it in
        // The notifier reaches the handlers only through these two callbacks. They capture this
        // and run when a test feeds a record to WMDeviceChange, by which time the members declared
        // below are built.
        notificador.FOnUsbInsertion = [this](const DispositivoUsb& d) { chegada.UsbInsercao(d); };
        notificador.FOnUsbRemoval = [this](const DispositivoUsb& d) { chegada.UsbRemocao(d); };
        chegada.EsperaDrive = 5;
    }

    // The hidraw record carries no product id, so the handler has to learn from the fake device
    // which collector arrived. That is why the product is set and the device attached before the
    // event is sent; in the other order the search would find nothing.
    void plugaHid(quint16 produto)
    {
        fakeHid->produtoId = produto;
        fakeHid->liga();
        notificador.WMDeviceChange(hidraw("add"));
    }

    HostUsb usb;
    TUsbClass notificador;
    // Declared last because it is built from usb, and members are constructed in declaration order
    // and destroyed in reverse.
    ChegadaUsb chegada{link, host, usb, &transf};
};

TEST(DescricaoUsb, PropriedadesDoBancoDeDispositivos)
{
    struct Caso {
        const char* nome;
        EventoUdev e;
        bool reportado;
        const char* tipo;
        const char* amigavel;
    };
    // A tty, block or net record needs more than its subsystem to be reported: the motherboard
    // port has no ID_BUS, the internal disk has "ata", and the network card is refused although it
    // is on USB. The hidraw record is reported without ID_BUS. A drive has an empty type and is
    // told apart by its friendly name, where ZR31x_Flash becomes "ZR31x Flash" and the vendor is
    // left out.
    const Caso casos[] = {
        {"ftdi", tty("add", "ftdi_sio", "/dev/ttyUSB0"), true, "USB Serial Converter", ""},
        {"cdc_acm", tty("add", "cdc_acm", "/dev/ttyACM0"), true, "Dispositivo Serial USB", ""},
        {"outro conversor", tty("add", "pl2303", "/dev/ttyUSB1"), true, "FT232R USB UART", ""},
        {"porta da placa-mãe", evento("add", "tty", {{"DEVNAME", "/dev/ttyS0"}}), false, "", ""},
        {"hid", hidraw("add"), true, "hid.devicedesc", ""},
        {"drive", evento("add", "block", {{"ID_BUS", "usb"}, {"ID_MODEL", "ZR31x_Flash"}, {"ID_VENDOR", "Ostrelin"}}), true, "",
         "ZR31x Flash"},
        {"disco interno", evento("add", "block", {{"ID_BUS", "ata"}, {"ID_MODEL", "ZR31x"}}), false, "", ""},
        {"rede", evento("add", "net", {{"ID_BUS", "usb"}}), false, "", ""},
    };
    for (const Caso& c : casos) {
        const std::optional<DispositivoUsb> d = TUsbClass::GetUsbInfo(c.e);
        ASSERT_EQ(d.has_value(), c.reportado) << c.nome;
        // The refused cases end here, since there is no description to dereference below.
        if (!d)
            continue;
        EXPECT_EQ(d->ADevType, QString::fromUtf8(c.tipo)) << c.nome;
        EXPECT_EQ(d->AFriendlyName, QString::fromUtf8(c.amigavel)) << c.nome;
        // The node is handed on unchanged, and is empty for the drive, whose record has none.
        EXPECT_EQ(d->no, c.e.no) << c.nome;
    }
}

TEST(DescricaoUsb, DriveDoColetorUmaVezPorDispositivo)
{
    TUsbClass n;
    QStringList chegadas, remocoes;
    n.FOnUsbInsertion = [&](const DispositivoUsb& d) { chegadas << d.AFriendlyName; };
    n.FOnUsbRemoval = [&](const DispositivoUsb& d) { remocoes << d.AFriendlyName; };
    EventoUdev disco = evento("add", "block", {{"ID_BUS", "usb"}, {"ID_MODEL", "Mass_Storage"}});
    disco.tipo = QStringLiteral("disk");
    // Replaces the shared syspath from evento, because here the disk and its partitions must be
    // different devices.
    disco.syspath = QStringLiteral("/sys/block/sdb");
    EventoUdev particao = evento("add", "block", {{"ID_BUS", "usb"}, {"ID_MODEL", "Mass_Storage"}, {"ID_FS_LABEL", "ZR31x"}});
    particao.tipo = QStringLiteral("partition");
    particao.syspath = QStringLiteral("/sys/block/sdb/sdb1");
    // Ties the partition to its disk. With this link, both partitions and the disk count as one
    // drive, reported once.
    particao.disco = disco.syspath;
    EventoUdev outra = particao;
    outra.syspath = QStringLiteral("/sys/block/sdb/sdb2");

    n.WMDeviceChange(disco);     // the model says nothing
    n.WMDeviceChange(particao);  // the label does
    n.WMDeviceChange(outra);     // a second partition of the same drive
    EventoUdev change = particao;
    change.acao = QStringLiteral("change");
    n.WMDeviceChange(change);
    // One arrival out of four records. The name joins the model and the label, "Mass Storage" and
    // "ZR31x", so a collector is recognised from either of them.
    EXPECT_EQ(chegadas, QStringList{"Mass Storage ZR31x"});
    // The removal comes for the disk, although the arrival was reported from a partition. It must
    // still be matched to that drive, and must forget it, or the next add would be taken for a
    // repeat.
    disco.acao = QStringLiteral("remove");
    n.WMDeviceChange(disco);
    EXPECT_EQ(remocoes.size(), 1);
    n.WMDeviceChange(particao);  // plugged in again
    EXPECT_EQ(chegadas.size(), 2);
}

TEST_F(Chegada, ConversorSerialIdentificaOColetorNaPortaQueChegou)
{
    FakeCollectorPty fake;
    if (!fake.abre())
        GTEST_SKIP() << "no pseudo-terminals on this machine";
    // The fake port is second in the list, so an index of 1 further down shows that the port was
    // chosen by the node that arrived and not by its position.
    portas = {QStringLiteral("/dev/ttyNADA"), fake.caminho()};
    // Starts on another link, so that the change to USB can only come from the handler.
    link.conexao = Conexao::Intranet;
    notificador.WMDeviceChange(tty("add", "ftdi_sio", fake.caminho()));
    // No wait is needed: the command, the answer and the version are all in place when
    // WMDeviceChange returns.
    EXPECT_EQ(fake.coletor.comandos, QStringList{"ATT"});
    EXPECT_EQ(link.Versao_Hardware, 12);
    EXPECT_TRUE(link.portaAberta());
    EXPECT_EQ(link.PortaSerial, fake.caminho());
    EXPECT_EQ(link.PortComboBoxIndex, 1);
    EXPECT_EQ(link.conexao, Conexao::USB);
    EXPECT_TRUE(link.USBPresent);
    EXPECT_TRUE(link.Stop);
    EXPECT_GT(usb.mudancas, 0);

    // Removed: the port list is refreshed and the communication pane cleared.
    portas = {QStringLiteral("/dev/ttyNADA")};
    notificador.WMDeviceChange(tty("remove", "ftdi_sio", fake.caminho()));
    EXPECT_EQ(link.PortComboBox, portas);
    EXPECT_EQ(host.comunica.last(), QString());
}

TEST_F(Chegada, ColetorSilenciosoDeixaAPortaFechada)
{
    FakeCollectorPty fake;
    if (!fake.abre())
        GTEST_SKIP() << "no pseudo-terminals on this machine";
    fake.coletor.opcoes.silencio = true;
    portas = {fake.caminho()};
    link.Versao_Hardware = 0;
    notificador.WMDeviceChange(tty("add", "ftdi_sio", fake.caminho()));
    // The command is sent and recorded even though no answer comes. value(0) gives an empty string
    // for an empty list, so a missing command fails the check instead of aborting, and further
    // attempts are not ruled out.
    EXPECT_EQ(fake.coletor.comandos.value(0), "ATT");
    EXPECT_FALSE(link.portaAberta());
    EXPECT_TRUE(link.Stop);
    EXPECT_EQ(link.Versao_Hardware, 0);
}

TEST_F(Chegada, DispositivoSerialUsbPedeRATT)
{
    FakeCollectorPty fake;
    if (!fake.abre())
        GTEST_SKIP() << "no pseudo-terminals on this machine";
    portas = {fake.caminho()};
    notificador.WMDeviceChange(tty("add", "cdc_acm", fake.caminho()));
    // The driver decides the command: cdc_acm is asked with RATT, ftdi_sio with ATT. Both lead to
    // the same version, 12.
    EXPECT_EQ(fake.coletor.comandos, QStringList{"RATT"});
    EXPECT_EQ(link.Versao_Hardware, 12);
}

TEST_F(Chegada, DriveDoColetorAbreATransferenciaEOutroDriveNao)
{
    transf.driveEncontrado = true;
    // Neither the model nor the label names ZR31x. A drive could be found, since driveEncontrado
    // is already true, so only the name keeps the transfer from opening.
    notificador.WMDeviceChange(evento("add", "block", {{"ID_BUS", "usb"}, {"ID_MODEL", "Cruzer_Blade"}, {"ID_FS_LABEL", "FOTOS"}}));
    EXPECT_EQ(transf.mostrada, 0);
    EXPECT_TRUE(usb.cursores.isEmpty());

    // Set so that the false checked below has to come from the handler.
    link.Stop = true;
    notificador.WMDeviceChange(evento("add", "block", {{"ID_BUS", "usb"}, {"ID_MODEL", "ZR31x"}}));
    EXPECT_EQ(usb.cursores, (QList<bool>{true, false}));
    EXPECT_EQ(transf.mostrada, 1);
    EXPECT_EQ(transf.buscasDrive, 1);
    EXPECT_FALSE(link.Stop);
    EXPECT_TRUE(fakeHid->coletor.comandos.isEmpty());  // the drive was found: nothing over HID
}

TEST_F(Chegada, ColetorHidChegaListaRotasESaiLimpo)
{
    // Set so that the reset to Nenhuma can be seen.
    link.conexao = Conexao::USB;
    plugaHid(HidProdutoColetor);
    EXPECT_EQ(link.Hid_Type, HidProdutoColetor);
    EXPECT_TRUE(link.Device_HID());
    EXPECT_EQ(link.Versao_Hardware, 14);
    EXPECT_EQ(link.conexao, Conexao::Nenhuma);
    EXPECT_TRUE(host.comunica.contains("Coletor Conectado"));
    EXPECT_TRUE(transf.botoes);
    EXPECT_EQ(transf.pagina, PaginaTransferencia::Coletor);
    EXPECT_EQ(fakeHid->coletor.comandos, QStringList{"GET_ROTAS"});
    // The request has already been sent, but the routes arrive later through the event loop, so
    // they have to be waited for.
    ASSERT_TRUE(ate([this] { return transf.rotas.size() == 2; }));
    EXPECT_EQ(transf.rotas, (QStringList{"1-ROTA 1", "2-ROTA 2"}));

    // Unplugged: the failed read reports it, the device event that follows changes nothing.
    fakeHid->desliga();
    // The removal record must come after the failed read has been handled. Waiting for Hid_Type to
    // reach 0 fixes that order, and animacaoParada staying at 1 then shows that the clean-up ran
    // once for the two reports.
    ASSERT_TRUE(ate([this] { return link.Hid_Type == 0; }));
    notificador.WMDeviceChange(hidraw("remove"));
    EXPECT_FALSE(link.Device_HID());
    EXPECT_EQ(transf.expRota, "Coletor Retirado");
    EXPECT_TRUE(transf.rotas.isEmpty());
    // The default of true makes a button that was never set fail the check, so each one must have
    // been disabled explicitly.
    for (const BotaoTransferencia b : {BotaoTransferencia::ExportaRota310, BotaoTransferencia::ImportaRota31x,
                                       BotaoTransferencia::DadosBalance, BotaoTransferencia::DadosInsp,
                                       BotaoTransferencia::GetLog})
        EXPECT_FALSE(transf.botao.value(b, true));
    EXPECT_EQ(transf.animacaoParada, 1);

    // Plugged in again, it is opened again.
    plugaHid(HidProdutoColetor);
    EXPECT_TRUE(link.Device_HID());
    EXPECT_EQ(fakeHid->coletor.comandos, (QStringList{"GET_ROTAS", "GET_ROTAS"}));
}

TEST_F(Chegada, ColetorZR310PresenteNoInicio)
{
    fakeHid->produtoId = HidProdutoColetor2;
    // Attached with no device event, so inicia has to find the collector by itself.
    fakeHid->liga();
    chegada.inicia();
    EXPECT_EQ(link.Hid_Type, HidProdutoColetor2);
    EXPECT_EQ(transf.pagina, PaginaTransferencia::ZR310);
    // This product opens its own page and is not asked for routes, unlike HidProdutoColetor, which
    // gets GET_ROTAS and version 14.
    EXPECT_TRUE(fakeHid->coletor.comandos.isEmpty());
    EXPECT_NE(link.Versao_Hardware, 14);

    fakeHid->desliga();
    // Nothing is awaited after the unplugging, so here the removal record itself has to clear the
    // state, where the test before relied on the failed read.
    notificador.WMDeviceChange(hidraw("remove"));
    EXPECT_EQ(link.Hid_Type, 0);
    // The defaults are chosen against the expected result: false for the button that must be on,
    // true for the one that must be off. A button left untouched fails either check.
    EXPECT_TRUE(transf.botao.value(BotaoTransferencia::ImportaRota310));
    EXPECT_FALSE(transf.botao.value(BotaoTransferencia::ImportaRota31x, true));
    EXPECT_EQ(transf.expRota, "Coletor Retirado");
}

TEST_F(Chegada, SemColetorNadaMuda)
{
    link.conexao = Conexao::USB;
    // The fixture leaves the fake unplugged, so the event arrives but the search finds no
    // collector.
    notificador.WMDeviceChange(hidraw("add"));
    EXPECT_EQ(link.Hid_Type, 0);
    EXPECT_EQ(transf.mostrada, 0);
    EXPECT_EQ(link.conexao, Conexao::Nenhuma);  // any HID device unchecks the serial link
}

} // namespace
} // namespace koru::teste
