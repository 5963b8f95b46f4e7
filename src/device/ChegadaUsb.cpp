/*
 * Turns USB and HID arrivals and removals into changes of the link state and of the transfer
 * screen. Notices pass through a queue that runs one handler at a time, in order of arrival.
 * Serial adapters are opened and asked for identification, while HID collectors are found by
 * EnumeraHid, which compares the product noted in the link with the state of the transport and
 * reports an arrival or a removal. Both the constructor and EnumeraHid make sure the transport
 * exists and reports its failed reads back here.
 */
#include "device/ChegadaUsb.h"

#include "device/LinkColetor.h"
#include "platform/Translate.h"

namespace koru {

// Without a transfer screen m_transf points to a member of this object, so the handlers can call
// it without testing for null.
ChegadaUsb::ChegadaUsb(LinkColetor& link, LinkHost& host, UsbHost& usb, TransferenciaHost* transferencia,
                       QObject* parent)
    : QObject(parent), m_link(link), m_host(host), m_usb(usb),
      m_transf(transferencia ? transferencia : &m_semTransferencia)
{
    transporte();
}

ChegadaUsb::~ChegadaUsb()
{
    // The callback captures this object, while the transport belongs to the link and may live on,
    // so it has to be detached here.
    if (TransporteHid* t = m_link.transporteHid())
        t->aoDesconectar = nullptr;
}

TransporteHid& ChegadaUsb::transporte()
{
    if (!m_link.transporteHid())
        m_link.setTransporteHid(criaTransporteHidApi());
    // Also a transport the link was given since: its failed reads report the removal here.
    TransporteHid& t = *m_link.transporteHid();
    // An existing callback is left alone. The removal goes through the queue because a read can
    // fail while another handler is still running.
    if (!t.aoDesconectar)
        t.aoDesconectar = [this](quint16 produto) {
            executa([this, produto] { JvHidDeviceControllerDeviceUnplug(produto); });
        };
    return t;
}

void ChegadaUsb::executa(std::function<void()> f)
{
    // A handler waiting for a collector processes events: a notice arriving meanwhile waits.
    m_fila.push_back(std::move(f));
    // A nested call just leaves its entry; the outermost loop runs it once the current handler has
    // returned. Queue and flag have no lock, so the calls must come from one thread.
    if (m_ocupado)
        return;
    m_ocupado = true;
    while (!m_fila.empty()) {
        // The entry is taken out before it runs, since the handler may append further entries.
        const std::function<void()> proximo = std::move(m_fila.front());
        m_fila.pop_front();
        proximo();
    }
    m_ocupado = false;
}

// Finds a collector that was plugged in before any notice could arrive.
void ChegadaUsb::inicia() { executa([this] { EnumeraHid(); }); }

void ChegadaUsb::desmarcaUSB()
{
    // Other kinds of connection are left as they are; the screen is told in either case.
    if (m_link.conexao == Conexao::USB)
        m_link.conexao = Conexao::Nenhuma;
    m_usb.conexaoMudou();
}

// ---- USB notices --------------------------------------------------------------------------------

void ChegadaUsb::UsbInsercao(const DispositivoUsb& d)
{
    // The notice is captured by copy, because the handler may run after the caller's object is
    // gone. The tests below do not exclude one another.
    executa([this, d] {
        if (d.AFriendlyName.contains(QLatin1String("ZR31x"), Qt::CaseInsensitive)) {
            // A collector drive: once it has settled, the route transfer lists its routes.
            m_usb.cursorEspera(true);
            m_link.Wdt.pausa(EsperaDrive);
            m_usb.cursorEspera(false);
            MenuTransferenciaClick();
        }
        if (d.ADevType.contains(QLatin1String("USB Serial Converter")))
            identificaSerial(d.no, QStringLiteral("ATT"));
        if (d.ADevType.contains(QLatin1String("Dispositivo Serial USB")))
            identificaSerial(d.no, QStringLiteral("RATT"));
        if (d.ADevType.contains(QLatin1String("hid.devicedesc"))) {
            desmarcaUSB();
            EnumeraHid();
        }
    });
}

void ChegadaUsb::identificaSerial(const QString& porta, const QString& comando)
{
    // The old port is closed and the list refreshed before the new port is opened. Stop is cleared
    // before the command is sent.
    m_link.fechaPorta();
    m_link.USBPresent = true;
    m_link.conexao = Conexao::USB;
    m_link.AtualizaPortas();
    m_usb.conexaoMudou();
    m_link.Stop = false;
    // The port that arrived is the one asked; when it cannot be opened the command probes the
    // listed ports. Without an answer the link closes the port again.
    if (!porta.isEmpty())
        m_link.AbrePorta(porta);
    m_link.Envia_Comando(comando);
    // A running acquisition is stopped.
    m_link.Stop = true;
    // Told a second time, as the command may have changed the connection.
    m_usb.conexaoMudou();
}

void ChegadaUsb::UsbRemocao(const DispositivoUsb& d)
{
    executa([this, d] {
        if (d.ADevType.contains(QLatin1String("Dispositivo Serial USB"))
            || d.ADevType.contains(QLatin1String("USB Serial Converter"))) {
            m_link.AtualizaPortas();
            m_usb.conexaoMudou();
        }
        m_host.statusComunica(QString());
        if (d.ADevType.contains(QLatin1String("hid.devicedesc")))
            EnumeraHid();
    });
}

// ---- HID ------------------------------------------------------------------------------------------

void ChegadaUsb::EnumeraHid()
{
    TransporteHid& t = transporte();
    // A noted collector that no longer answers as connected is a removal. The unplug handler
    // clears Hid_Type and calls back here, so the second pass goes on to look for another device.
    if (m_link.Hid_Type != 0 && !t.conectado()) {
        JvHidDeviceControllerDeviceUnplug(m_link.Hid_Type);
        return;
    }
    if (!t.presente() && t.abre())
        JvHidDeviceControllerArrival(t.produto());
}

void ChegadaUsb::JvHidDeviceControllerArrival(quint16 produto)
{
    const QString conectado = tr_("Coletor") + QLatin1Char(' ') + tr_("Conectado");
    if (produto == HidProdutoColetor) {
        // Noted before the screen is shown and pending events are processed, because a removal is
        // matched against this value. An unknown product changes nothing.
        m_link.Hid_Type = produto;
        desmarcaUSB();
        m_link.Versao_Hardware = 14;
        m_transf->Set_Btn_State(true);
        m_link.SetVersaoHardware();
        m_host.statusComunica(conectado);
        m_transf->mostra();
        m_link.Wdt.processaPendentes();
        m_transf->selecionaPagina(PaginaTransferencia::Coletor);
        MenuTransferenciaClick();
    } else if (produto == HidProdutoColetor2) {
        m_link.Hid_Type = produto;
        m_transf->mostra();
        m_transf->selecionaPagina(PaginaTransferencia::ZR310);
        desmarcaUSB();
        m_host.statusComunica(conectado);
    }
}

void ChegadaUsb::JvHidDeviceControllerDeviceUnplug(quint16 produto)
{
    // Reported once, by whichever notice comes first (the failed read or the device event).
    if (produto == 0 || m_link.Hid_Type != produto)
        return;
    // Cleared first, so that a second notice for the same removal returns at once and the closing
    // EnumeraHid does not report it again.
    m_link.Hid_Type = 0;
    TransporteHid& t = transporte();
    if (t.presente())
        t.fecha();
    m_transf->statusExpRota(tr_("Coletor") + QLatin1Char(' ') + tr_("Retirado"));
    m_transf->limpaRotas();
    if (produto == HidProdutoColetor) {
        for (const BotaoTransferencia b : {BotaoTransferencia::ExportaRota310, BotaoTransferencia::ImportaRota31x,
                                           BotaoTransferencia::DadosBalance, BotaoTransferencia::DadosInsp,
                                           BotaoTransferencia::GetLog})
            m_transf->habilitaBotao(b, false);
        m_transf->paraAnimacao();
    } else {
        m_transf->habilitaBotao(BotaoTransferencia::ImportaRota31x, false);
        m_transf->habilitaBotao(BotaoTransferencia::ImportaRota310, true);
    }
    // Another collector may still be attached.
    EnumeraHid();
}

void ChegadaUsb::MenuTransferenciaClick()
{
    m_transf->mostra();
    // Stop may still be set from a serial identification. The routes are asked over HID only when
    // the transfer screen could not list them itself.
    m_link.Stop = false;
    if (!m_transf->Lista_Rotas_ZR31x())
        m_link.Envia_Comando_HID(QStringLiteral("GET_ROTAS"));
}

} // namespace koru
