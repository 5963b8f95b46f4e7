// Link selection, transports and the command exchange with its watchdog.
#include "device/LinkColetor.h"

#include "core/Amostras.h"
#include "core/DoisCanais.h"
#include "core/Tipos.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QTcpSocket>

#include <algorithm>

namespace koru {

namespace {

QStringList portasExistentes()
{
    QStringList nomes;
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts())
        nomes << p.systemLocation();
    nomes.sort();
    if (nomes.size() > 50)
        nomes = nomes.mid(0, 50);
    return nomes;
}

} // namespace

LinkColetor::LinkColetor(LinkHost& host, QObject* parent)
    : QObject(parent), Wdt(this), Stop(Wdt.Stop), ContadorWDT(Wdt.ContadorWDT), LimiteWDT(Wdt.LimiteWDT),
      m_host(host), m_listaPortas(portasExistentes), m_serial(new QSerialPort(this)),
      m_socket(new QTcpSocket(this))
{
    connect(m_serial, &QSerialPort::readyRead, this, &LinkColetor::Recebe_Serial);
    connect(m_serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The converter was unplugged: the port is closed, so the next command probes the ports.
        if (e == QSerialPort::ResourceError)
            fechaPorta();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &LinkColetor::dadosSocket);
    connect(m_socket, &QTcpSocket::connected, this, &LinkColetor::WSocketSessionConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &LinkColetor::WSocketSessionClosed);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The peer closing its side is reported by the disconnect; every other error closes.
        if (e != QAbstractSocket::RemoteHostClosedError)
            WSocketError();
    });
}

LinkColetor::~LinkColetor()
{
    m_socket->disconnect(this);
    m_serial->disconnect(this);
    if (m_hid)
        m_hid->aoReceber = nullptr;
}

void LinkColetor::setTransporteHid(std::unique_ptr<TransporteHid> t)
{
    if (m_hid)
        m_hid->aoReceber = nullptr;
    m_hid = std::move(t);
    if (m_hid)
        m_hid->aoReceber = [this](quint16 v, quint16 p, const QByteArray& d) { GetData(v, p, d); };
}

// ---- Link selection ------------------------------------------------------------------------

void LinkColetor::MenuUSBClick()
{
    Stop = true;
    fechaPorta();
    m_host.botaoPararPressionado();
    m_host.statusComando(tr_("USB"));
    AtualizaPortas();
    conexao = Conexao::USB;
    AjustaPaineisConexao();
    m_host.statusComunica({});
    m_host.status450({});
}

void LinkColetor::MenuIntranetClick()
{
    Stop = true;
    m_host.botaoPararPressionado();
    conexao = Conexao::Intranet;
    m_host.statusComando(tr_("Intranet"));
    AjustaPaineisConexao();
    m_host.statusComunica({});
    m_host.status450({});
    if (m_rede)
        m_rede->descobreRede();
}

void LinkColetor::MenuInternetClick()
{
    Stop = true;
    m_host.botaoPararPressionado();
    if (!VerificaInternet()) {
        My_Message(tr_("Internet não conectada"));
        if (conexao == Conexao::Internet)
            conexao = Conexao::Nenhuma;
        return;
    }
    conexao = Conexao::Internet;
    m_host.statusComando(tr_("Internet"));
    AjustaPaineisConexao();
    m_host.statusComunica({});
    m_host.status450({});
}

void LinkColetor::MenuMqVirtualClick()
{
    if (m_simulador)
        m_simulador->mostraSimulador();
    conexao = Conexao::MaquinaVirtual;
    m_host.statusComando(tr_("Simulador"));
    Versao_Hardware = 100;
    SetVersaoHardware();
    AjustaPaineisConexao();
    m_host.statusComunica({});
    m_host.status450({});
    m_cap.balancoVisivel = true;
    m_cap.spacerBalanceVisivel = true;
    m_host.capacidades(m_cap);
}

void LinkColetor::AjustaPaineisConexao()
{
    const bool usb = conexao == Conexao::USB;
    const bool intranet = conexao == Conexao::Intranet;
    const bool internet = conexao == Conexao::Internet;
    PaineisConexao p;
    p.dropDownPortaUSB = usb;
    p.dropDownRede = intranet || internet;
    p.enderecoIntranet = intranet;
    p.koruServiceHabilitado = intranet;
    p.editInternet = internet;
    p.btnSetEnderOstrelin = internet;
    if (intranet)
        p.labelIP = tr_("IP:");
    else if (internet)
        p.labelIP = tr_("URL:");
    m_host.paineis(p);
    if (!usb)
        fechaPorta();
    fechaSocket();
    if (conexao == Conexao::MaquinaVirtual)
        Versao_Hardware = 100;
    else if (m_simulador)
        m_simulador->escondeSimulador();
    SetVersaoHardware();
}

void LinkColetor::AtualizaPortas()
{
    PortComboBox = m_listaPortas ? m_listaPortas() : QStringList();
    PortComboBoxIndex = PortComboBox.isEmpty() ? -1 : 0;
}

bool LinkColetor::VerificaInternet()
{
    QTcpSocket sonda;
    sonda.connectToHost(HostVerificaInternet, PortaVerificaInternet);
    QElapsedTimer relogio;
    relogio.start();
    while (sonda.state() != QAbstractSocket::ConnectedState && sonda.state() != QAbstractSocket::UnconnectedState
           && relogio.elapsed() < Wdt.tempos().verificaInternet)
        Wdt.pausa(std::max(1, Wdt.tempos().tick / 10));
    const bool ok = sonda.state() == QAbstractSocket::ConnectedState;
    sonda.abort();
    return ok;
}

// ---- Serial port ---------------------------------------------------------------------------

bool LinkColetor::portaAberta() const { return m_serial->isOpen(); }

void LinkColetor::fechaPorta()
{
    if (m_serial->isOpen())
        m_serial->close();
}

bool LinkColetor::abrePortaSerial(const QString& porta)
{
    fechaPorta();
    m_serial->setPortName(porta);
    m_serial->setBaudRate(QSerialPort::Baud115200);
    m_serial->setDataBits(QSerialPort::Data8);
    m_serial->setParity(QSerialPort::NoParity);
    m_serial->setStopBits(QSerialPort::OneStop);
    m_serial->setFlowControl(QSerialPort::NoFlowControl);
    m_serial->setReadBufferSize(0);
    if (!m_serial->open(QIODevice::ReadWrite))
        return false;
    novoEnlace();
    return true;
}

void LinkColetor::novoEnlace()
{
    // What the link before left half received, or still owed, is no part of this one's replies.
    LastLine.clear();
    m_descartaLinha = false;
    AbortoPendente = false;
}

bool LinkColetor::escreveSerial(const QByteArray& bytes)
{
    if (!m_serial->isOpen())
        return false;
    const bool ok = m_serial->write(bytes) == bytes.size();
    m_serial->flush();
    return ok;
}

bool LinkColetor::EscreveSerialDireto(const QString& S) { return escreveSerial(S.toLatin1()); }

void LinkColetor::ControlDropDownPortaUSBDropDownFooterButtonClick()
{
    if (m_host.refazendoHistorico())
        return;
    m_host.escondeDropDownUSB();
    fechaPorta();
    PortaSerial = (PortComboBoxIndex >= 0 && PortComboBoxIndex < PortComboBox.size())
        ? PortComboBox.at(PortComboBoxIndex) : QString();
    if (PortaSerial.isEmpty())
        return;
    if (!abrePortaSerial(PortaSerial)) {
        PortaSerial.clear();
        PortComboBoxIndex = -1;
        return;
    }
    m_host.statusComunica(tr_("Porta") + QLatin1Char(' ') + PortaSerial + QLatin1Char(' ') + tr_("Aberta"));
    escreveSerial("R");
    Wdt.pausa(Wdt.tempos().pausa);
    Wdt.processaPendentes();
    escreveSerial("ATT\r");
    Wdt.pausa(Wdt.tempos().pausa);
}

bool LinkColetor::AbrePorta(const QString& porta)
{
    if (m_host.refazendoHistorico() || !abrePortaSerial(porta))
        return false;
    PortaSerial = porta;
    if (PortComboBox.contains(porta))
        PortComboBoxIndex = int(PortComboBox.indexOf(porta));
    return true;
}

bool LinkColetor::ReconectaPorta()
{
    if (CheckBoxFixaSerial || m_host.refazendoHistorico())
        return false;
    fechaPorta();
    novoEnlace();
    AtualizaPortas();
    for (int i = 0; i < PortComboBox.size(); ++i) {
        PortComboBoxIndex = i;
        const QString porta = PortComboBox.at(i);
        if (porta.isEmpty())
            continue;
        m_host.statusComunica(tr_("Procurando KORU Porta") + QStringLiteral("  ") + porta);
        RespostaRecebida = false;
        ControlDropDownPortaUSBDropDownFooterButtonClick();
        Wdt.liga();
        LimiteWDT = 3;
        ContadorWDT = 0;
        // Each port gets three ticks: a device there that keeps sending lines without
        // identifying itself does not hold the probe.
        const quint32 inicio = Wdt.TicksTotais;
        do {
            m_host.statusWDT(QStringLiteral("%1/%2").arg(ContadorWDT).arg(LimiteWDT));
            Wdt.processa();
            if (Stop) {
                Wdt.desliga();
                return false;
            }
            if (RespostaRecebida && portaAberta()) {
                SetVersaoHardware();
                Wdt.desliga();
                FlagReconectouPorta = true;
                return true;
            }
        } while (ContadorWDT < 3 && Wdt.TicksTotais - inicio < 3);
        Wdt.desliga();
    }
    fechaPorta();
    Stop = true;
    m_host.statusComunica(tr_("Hardware não encontrado"));
    m_host.statusWDT({});
    return false;
}

void LinkColetor::Recebe_Serial()
{
    const QByteArray bloco = m_serial->readAll();
    if (!bloco.isEmpty())
        Separa_Comando(bloco);
}

// ---- Network --------------------------------------------------------------------------------

bool LinkColetor::socketConectado() const { return m_socket->state() == QAbstractSocket::ConnectedState; }

void LinkColetor::fechaSocket()
{
    PeerAceito = false;
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->abort();
}

QString LinkColetor::enderecoRede() const
{
    return conexao == Conexao::Internet ? EditInternet.trimmed() : IPAddressMain.trimmed();
}

bool LinkColetor::camposRedeOk() const
{
    bool ok = false;
    const uint porta = EditPortaRede.trimmed().toUInt(&ok);
    if (!ok || porta == 0 || porta > 65535)
        return false;
    if (conexao == Conexao::Internet)
        return !EditInternet.trimmed().isEmpty();
    const QString ip = IPAddressMain.trimmed();
    return !ip.isEmpty() && ip != QLatin1String("0.0.0.0");
}

bool LinkColetor::VerificaPortaRede()
{
    bool resultado = true;
    const bool avisa = !m_host.agendadorAtivo();
    bool ok = false;
    const uint porta = EditPortaRede.trimmed().toUInt(&ok);
    if (!ok || porta == 0 || porta > 65535) {
        if (avisa)
            My_Message(tr_("Defina uma Porta de Comunicação"));
        m_host.focaCampo(CampoRede::Porta);
        resultado = false;
    }
    if (conexao == Conexao::Intranet) {
        const QString ip = IPAddressMain.trimmed();
        if (ip.isEmpty() || ip == QLatin1String("0.0.0.0")) {
            if (avisa)
                My_Message(tr_("Defina um endereço de IP"));
            m_host.focaCampo(CampoRede::EnderecoIP);
            resultado = false;
        }
    }
    if (conexao == Conexao::Internet && EditInternet.trimmed().isEmpty()) {
        if (avisa)
            My_Message(tr_("Defina um endereço de URL"));
        m_host.focaCampo(CampoRede::EnderecoInternet);
        resultado = false;
    }
    return resultado;
}

bool LinkColetor::escreveSocket(const QByteArray& bytes)
{
    if (!socketConectado())
        return false;
    const bool ok = m_socket->write(bytes) == bytes.size();
    m_socket->flush();
    return ok;
}

bool LinkColetor::ConectaRede()
{
    Wdt.liga();
    if (conexao != Conexao::Intranet && conexao != Conexao::Internet) {
        Wdt.desliga();
        return false;
    }
    if (!VerificaPortaRede()) {
        Wdt.desliga();
        return false;
    }
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        fechaSocket();
    PeerAceito = false;
    novoEnlace();
    m_socket->connectToHost(enderecoRede(), quint16(EditPortaRede.trimmed().toUInt()));
    Wdt.pausa(Wdt.tempos().pausa);
    ContadorWDT = 0;
    while (m_socket->state() == QAbstractSocket::HostLookupState
           || m_socket->state() == QAbstractSocket::ConnectingState) {
        Wdt.processa();
        m_host.statusWDT(QStringLiteral("%1/%2").arg(ContadorWDT).arg(LimiteWDT));
        if (ContadorWDT > LimiteWDT) {
            fechaSocket();
            Wdt.desliga();
            return false;
        }
    }
    m_host.escondeDropDownRede();
    if (!socketConectado()) {
        Wdt.desliga();
        return false;
    }
    escreveSocket("R");
    Wdt.pausa(Wdt.tempos().pausa);
    escreveSocket("ATT\r");
    Wdt.pausa(Wdt.tempos().pausa);
    if (conexao == Conexao::Internet) {
        // A peer on the internet is taken only once it identifies as a known collector.
        // The wait is bounded by the network limit alone: a link selection sets `Stop`
        // before the user connects.
        ContadorWDT = 0;
        Wdt.liga();
        const quint32 inicio = Wdt.TicksTotais;
        while (!PeerAceito && socketConectado() && ContadorWDT <= 10 && Wdt.TicksTotais - inicio <= 10)
            Wdt.processa();
        if (!PeerAceito) {
            fechaSocket();
            Wdt.desliga();
            m_host.statusComunica(tr_("O servidor não se identificou como um coletor"));
            return false;
        }
    }
    return socketConectado();
}

void LinkColetor::BtnRedeOkClick()
{
    m_host.escondeDropDownRede();
    ConectaRede();
}

bool LinkColetor::ReconectaRede()
{
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        fechaSocket();
        novoEnlace();
        m_host.statusComunica(tr_("Reconectando ao socket no IP") + QStringLiteral(": ") + enderecoRede()
                              + QLatin1Char(' ') + tr_("e na porta") + QLatin1Char(' ') + EditPortaRede);
        Wdt.processaPendentes();
        if (Stop)
            return false;
        if (!camposRedeOk()) {
            VerificaPortaRede();
            Wdt.desliga();
            return false;
        }
        RespostaRecebida = false;
        ConectaRede();
        ContadorWDT = 0;
        Wdt.liga();
        // A peer that keeps sending lines without identifying itself does not hold the try.
        const quint32 inicio = Wdt.TicksTotais;
        while (ContadorWDT < LimiteWDT && Wdt.TicksTotais - inicio < LimiteWDT) {
            if (RespostaRecebida && socketConectado()) {
                SetVersaoHardware();
                return true;
            }
            Wdt.processa();
            m_host.statusWDT(QStringLiteral("%1/%2").arg(ContadorWDT).arg(LimiteWDT));
            if (Stop)
                return false;
        }
        if (RespostaRecebida && socketConectado()) {
            SetVersaoHardware();
            return true;
        }
        // Only the link in use is reset: the remote reset reaches a collector in the local network.
        if (tentativa == 0 && conexao == Conexao::Intranet && m_rede)
            m_rede->resetRemoto(IPAddressMain);
    }
    fechaSocket();
    Wdt.desliga();
    return false;
}

void LinkColetor::dadosSocket()
{
    const QByteArray bloco = m_socket->readAll();
    if (bloco.isEmpty())
        return;
    const Origem antes = m_origem;
    m_origem = Origem::Rede;
    Separa_Comando(bloco);
    m_origem = antes;
}

void LinkColetor::WSocketSessionConnected()
{
    ServidorRespondeu = true;
    m_host.statusComunica(tr_("Servidor Remoto") + QLatin1Char(' ') + enderecoRede() + QLatin1Char(' ')
                          + tr_("Conectado"));
    escreveSocket("R");
    Wdt.pausa(Wdt.tempos().pausa);
    escreveSocket("ATT");
    Wdt.pausa(Wdt.tempos().pausa);
}

void LinkColetor::WSocketSessionClosed()
{
    PeerAceito = false;
    m_host.statusComunica(tr_("Servidor Remoto") + enderecoRede() + QLatin1Char(' ') + tr_("Desconectado"));
}

void LinkColetor::WSocketError() { fechaSocket(); }

void LinkColetor::WSocketSocksError(int erro)
{
    switch (erro) {
    case 10049:
        break;
    case 10060:
    case 10061:
        My_Message(tr_("Não foi possível se conectar ao servidor.") + QLatin1Char('\r')
                   + tr_("Verifique se o mesmo está ativo."));
        fechaSocket();
        break;
    case 10053:
        fechaSocket();
        My_Message(tr_("Servidor já possui um cliente conectado. Aguarde a desconexão"));
        break;
    case 10057:
        fechaSocket();
        My_Message(tr_("Socket não conectado"));
        break;
    case 10050:
        fechaSocket();
        My_Message(tr_("Rede Intranet indisponível. Verifique sua rede interna"));
        break;
    default:
        break;
    }
}

// ---- HID ----------------------------------------------------------------------------------

bool LinkColetor::ReconectaHID()
{
    if (!m_hid)
        setTransporteHid(criaTransporteHidApi());
    if (m_hid->presente())
        m_hid->fecha();
    const bool ok = m_hid->abre();
    novoEnlace();
    Hid_Type = ok ? m_hid->produto() : 0;
    Wdt.processaPendentes();
    return Device_HID();
}

void LinkColetor::GetData(quint16 vendor, quint16 produto, const QByteArray& dados)
{
    if (vendor != HidVendor || produto != HidProdutoColetor)
        return;
    // The report's data is a zero-terminated text; a line must arrive whole within one report.
    const int zero = dados.indexOf('\0');
    const QByteArray texto = zero >= 0 ? dados.left(zero) : dados;
    if (texto.size() < 2)
        return;
    int inicio = 0;
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) != '\r')
            continue;
        LastLine.clear();
        m_descartaLinha = false;
        Separa_Comando(texto.mid(inicio, i - inicio + 1));
        inicio = i + 1;
    }
}

// ---- Other buttons -------------------------------------------------------------------------

void LinkColetor::BtnSetEnderOstrelinClick()
{
    EditInternet = ServidorPadrao;
    EditPortaRede = PortaServidorPadrao;
}

void LinkColetor::BtnZR450Click()
{
    if (m_rede)
        m_rede->descobreRede();
}

void LinkColetor::btnZR450InfoClick()
{
    if (m_rede)
        m_rede->mostraJanelaRede();
}

void LinkColetor::LEDTemperaturaDblClick()
{
    conexao = Conexao::USB;
    Stop = false;
    Envia_Comando(QStringLiteral("ATT"));
}

// ---- Command exchange ------------------------------------------------------------------------

void LinkColetor::esperaResposta(bool rede, bool hid, bool& reconectou)
{
    reconectou = false;
    ContadorWDT = 0;
    m_host.statusWDT({});
    Wdt.liga();
    while (!RespostaRecebida && ContadorWDT < LimiteWDT) {
        m_host.statusWDT(QStringLiteral("%1/%2").arg(ContadorWDT).arg(LimiteWDT));
        Wdt.processa();
        if (Stop) {
            RespostaRecebida = true;
            break;
        }
        // More than one tick passed in one round, or the network peer closed the link: the
        // link is taken as lost and re-established; the caller decides whether the command
        // goes out again.
        const bool perdido = ContadorWDT > LimiteWDT || (rede && !socketConectado());
        if (perdido && !RespostaRecebida) {
            m_host.statusComunica(tr_("Sem Resposta!"));
            reconectou = hid ? ReconectaHID() : rede ? ReconectaRede() : ReconectaPorta();
            RespostaRecebida = false;
            break;
        }
    }
    Wdt.desliga();
}

bool LinkColetor::Envia_Comando(QString S)
{
    if (!S.endsWith(QLatin1Char('\r')))
        S += QLatin1Char('\r');
    const QByteArray bytes = paraWindows1252(S);
    // Re-establishing a link asks the collector to identify itself: for the identification
    // command that is the command itself, answered.
    const bool identificacao = S == QLatin1String("ATT\r") || S == QLatin1String("RATT\r");
    // A network link lost before or during the wait is re-established and the command sent
    // again on it; a collector that drops the link at every command is not chased for ever.
    constexpr int MaxReconexoes = 2;

    for (int reconexoes = 0;; ++reconexoes) {
        m_host.statusComunica({});
        if (Stop)
            return false;
        if (conexao == Conexao::Nenhuma && !Device_HID())
            conexao = Conexao::USB;
        ContadorWDT = 0;
        LimiteWDT = (Versao_Hardware == 7 || Versao_Hardware == 12) ? 10 : 5;
        Wdt.liga();
        RespostaRecebida = false;
        ErroComando = true;

        const bool rede = conexao == Conexao::Intranet || conexao == Conexao::Internet;
        if (conexao == Conexao::USB) {
            if (!portaAberta()) {
                // Nothing is written: the ports are probed so that the next command goes out.
                const bool achou = ReconectaPorta();
                Wdt.desliga();
                RespostaRecebida = achou && identificacao && !Stop;
                return RespostaRecebida;
            }
            escreveSerial(bytes);
            Wdt.pausa(Wdt.tempos().escritaSerial);
            if (Stop) {
                Wdt.desliga();
                return false;
            }
        } else if (conexao == Conexao::MaquinaVirtual) {
            RespostaRecebida = true;
            Wdt.desliga();
            return true;
        } else if (!rede) {
            Wdt.desliga();
            return false;
        } else {
            LimiteWDT = 10;
            if (!socketConectado() || (conexao == Conexao::Internet && !PeerAceito)) {
                if (!camposRedeOk())
                    m_host.reabreConfiguracao();
                const bool conectou = ReconectaRede();
                if (conectou && !Stop && !identificacao && reconexoes < MaxReconexoes)
                    continue;
                Wdt.desliga();
                RespostaRecebida = conectou && identificacao && !Stop;
                return RespostaRecebida;
            }
            escreveSocket(bytes);
        }

        bool reconectou = false;
        esperaResposta(rede, false, reconectou);
        if (reconectou && !Stop) {
            if (identificacao) {
                RespostaRecebida = true;
            } else if (rede && reconexoes < MaxReconexoes) {
                continue;
            }
        }
        const bool resultado = RespostaRecebida;
        m_host.statusWDT({});
        if (conexao == Conexao::USB && !resultado && !reconectou)
            fechaPorta();
        return resultado;
    }
}

bool LinkColetor::Envia_Comando_HID(QString S)
{
    if (!S.endsWith(QLatin1Char('\r')))
        S += QLatin1Char('\r');
    for (int tentativa = 0;; ++tentativa) {
        m_host.statusComunica({});
        if (Stop)
            return false;
        Wdt.liga();
        RespostaRecebida = false;
        ErroComando = true;
        if (Device_HID())
            break;
        if (tentativa > 0 || !ReconectaHID() || Stop) {
            Wdt.desliga();
            return false;
        }
    }
    m_host.escondeDropDownUSB();
    const int comprimento = std::max(1, m_hid->comprimentoRelatorioSaida());
    QByteArray relatorio(std::max(comprimento, HidTamanhoRelatorio), '\0');
    int pos = 1;
    for (const QChar c : S) {
        relatorio[pos] = char(c.unicode() & 0xFF);
        if (pos == HidTamanhoRelatorio - 1) {
            m_hid->escreve(relatorio.left(comprimento));
            relatorio.fill('\0');
            Wdt.processaPendentes();
            Wdt.pausa(Wdt.tempos().relatorioHid);
            pos = 1;
        } else {
            ++pos;
        }
    }
    m_hid->escreve(relatorio.left(comprimento));

    ContadorWDT = 0;
    LimiteWDT = 3;
    bool reconectou = false;
    esperaResposta(false, true, reconectou);
    m_host.statusWDT({});
    return RespostaRecebida;
}

bool LinkColetor::Envia_Abortar(bool viaHid)
{
    static const QByteArray abortar("R\r");
    bool escrito = false;
    if (viaHid) {
        if (Device_HID()) {
            QByteArray relatorio(HidTamanhoRelatorio, '\0');
            relatorio[1] = 'R';
            relatorio[2] = '\r';
            escrito = m_hid->escreve(relatorio.left(std::max(1, m_hid->comprimentoRelatorioSaida())));
        }
    } else if (conexao == Conexao::USB) {
        escrito = escreveSerial(abortar);
    } else if (conexao == Conexao::Intranet || conexao == Conexao::Internet) {
        escrito = escreveSocket(abortar);
    }
    if (!escrito)
        return false;
    // The collector answers "R" with "AGUARDANDO": until it has, that line would pass for
    // the answer of the next command.
    AbortoPendente = true;
    Wdt.liga();
    const quint32 inicio = Wdt.TicksTotais;
    while (AbortoPendente && Wdt.TicksTotais - inicio < LimiteWDT)
        Wdt.processa();
    return !AbortoPendente;
}

bool LinkColetor::Busca_Hard()
{
    Stop = false;
    const bool ok = Envia_Comando(QStringLiteral("ATT"));
    if (!ok)
        My_Message(tr_("Hardware não encontrado"));
    Stop = true;
    return ok;
}

// ---- Receiving -----------------------------------------------------------------------------

void LinkColetor::Separa_Comando(const QByteArray& bloco)
{
    if (Convertendo_Dados)
        ContadorWDT = 0;
    int mostrado = -1;
    // The collector's 8-bit characters are Windows-1252: one character per byte.
    const QString texto = deWindows1252(bloco);
    const qsizetype n = bloco.size();
    const auto fimDeLinha = [](unsigned char b) { return b == '\r' || b == '\n' || b == 0xFF; };
    for (qsizetype i = 0; i < n; ++i) {
        if (m_descartaLinha) {
            // The rest of an over-long line goes, up to its end; its end dispatches nothing.
            while (i < n && !fimDeLinha(static_cast<unsigned char>(bloco.at(i))))
                ++i;
            if (i == n)
                break;
            m_descartaLinha = false;
            continue;
        }
        const auto b = static_cast<unsigned char>(bloco.at(i));
        if (b != '\r')
            LastLine += texto.at(i);
        if (b == 0xFF || b == '\n')
            LastLine.clear();
        if (LastLine.size() > LimiteLinha) {
            LastLine.clear();
            m_descartaLinha = true;
            m_host.statusComunica(tr_("Linha longa demais recebida do coletor: descartada"));
            continue;
        }
        if (ContaRecebeSerial > 0) {
            Percent = int(double(LastLine.size()) / ContaRecebeSerial / 2 * 100);
            if (LastLine.size() > 100 && Percent != mostrado) {
                Percent = std::min(Percent, 100);
                mostrado = Percent;
                ProgressSinal = Percent;
                m_host.progressoSinal(Percent);
            }
        }
        if (b == '\r' && LastLine.size() >= 2) {
            const QString linha = LastLine;
            LastLine.clear();
            InterpretaResposta(linha);
        }
    }
}

} // namespace koru
