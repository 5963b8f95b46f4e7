/*
 * Plays collectors and their network segment over real UDP sockets, driven by the Qt event loop. A
 * request reaches recebe either from the collector's own socket or from FakeSegmentoUdp, which
 * passes on what arrives at the broadcast address. There it is recorded, classified and, where
 * due, answered through responde. The two free functions prepare a test's records and port.
 */
#include "support/FakeRedeUdp.h"

#include <QNetworkDatagram>

namespace koru::teste {

FakeColetorUdp::FakeColetorUdp(const QHostAddress& endereco, const APPCONFIG& c, QObject* parent)
    : QObject(parent), config(c), m_endereco(endereco)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
        // Drains the queue, because one readyRead may stand for several datagrams.
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            recebe(d.data(), d.senderAddress(), quint16(d.senderPort()));
        }
    });
    connect(&m_tftp, &QUdpSocket::readyRead, this, [this] {
        while (m_tftp.hasPendingDatagrams())
            if (m_tftp.receiveDatagram().data() == "R")
                ++erres;
    });
}

bool FakeColetorUdp::abre(quint16 portaUdp, quint16 portaTftp)
{
    // DontShareAddress makes the bind fail on a port already in use instead of sharing it. With
    // portaTftp 0 the second socket stays unbound and erres stays 0.
    if (!m_socket.bind(m_endereco, portaUdp, QAbstractSocket::DontShareAddress))
        return false;
    return portaTftp == 0 || m_tftp.bind(m_endereco, portaTftp, QAbstractSocket::DontShareAddress);
}

void FakeColetorUdp::recebe(const QByteArray& dados, const QHostAddress& de, quint16 porta)
{
    APPCONFIG r;
    if (!APPCONFIG::deBytes(dados, r))
        return;
    // Recorded before the silence check, so a silent collector still shows what reached it. Data
    // that deBytes rejects is not recorded.
    recebidos << dados.left(APPCONFIG::Tamanho);
    if (silencioso)
        return;
    // The order matters: restart and factory-reset requests are recognised by their marker fields
    // before the hardware address is compared, so they are never applied as a configuration.
    if (r == APPCONFIG{}) {
        responde(de, porta);
    } else if (r.MyMask == MascaraResetRemoto) {
        if (r.MyIPAddr == config.MyIPAddr)
            ++reinicios;
    } else if (r.ResetFactory == PedidoPadraoFabrica) {
        ++padraoFabrica;
    } else if (r.MyMACAddr == config.MyMACAddr) {
        aplicados << dados.left(APPCONFIG::Tamanho);
        // Replaced before answering, so the reply carries the new record. The sockets stay bound
        // to m_endereco even if MyIPAddr changes, while later restart requests are matched against
        // the new address.
        config = r;
        responde(de, porta);
    }
}

void FakeColetorUdp::responde(const QHostAddress& para, quint16 porta)
{
    // A tamanhoResposta of 20 sends just the first 20 bytes. With respostasPorPedido at 2 the same
    // answer goes out twice, at 0 not at all. Sending from m_socket makes the collector's own
    // address the sender, even for a request that came through the segment.
    const QByteArray resposta = config.paraBytes().left(tamanhoResposta);
    for (int i = 0; i < respostasPorPedido; ++i)
        m_socket.writeDatagram(resposta, para, porta);
}

FakeSegmentoUdp::FakeSegmentoUdp(QObject* parent) : QObject(parent)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, [this] {
        while (m_socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = m_socket.receiveDatagram();
            difundidos << d.data();
            // Called directly, in the order of adiciona. The segment does not own the collectors,
            // so they must stay alive while it receives.
            for (FakeColetorUdp* c : m_coletores)
                c->recebe(d.data(), d.senderAddress(), quint16(d.senderPort()));
        }
    });
}

bool FakeSegmentoUdp::abre(const QHostAddress& broadcast, quint16 porta) { return m_socket.bind(broadcast, porta, QAbstractSocket::DontShareAddress); }

APPCONFIG RegistroTeste(const QString& ip, quint8 mac, const QString& nome, quint16 porta, quint16 versao)
{
    APPCONFIG r;
    EnderecoDoTexto(ip, r.MyIPAddr);
    EnderecoDoTexto(QStringLiteral("255.0.0.0"), r.MyMask);
    EnderecoDoTexto(QStringLiteral("127.0.0.1"), r.MyGateway);
    r.DefaultIPAddr = r.MyIPAddr;
    r.DefaultMask = r.MyMask;
    // Copies at most 16 characters; "ZR450" fills five and leaves the other bytes at their
    // defaults.
    for (int i = 0; i < nome.size() && i < 16; ++i)
        r.NetBIOSName[size_t(i)] = quint8(nome.at(i).toLatin1());
    // Give each collector its own mac: recebe picks the target of a configuration by this address.
    r.MyMACAddr = {0x00, 0x04, 0xA3, 0x00, 0x00, mac};
    r.MyPort = porta;
    r.MyVersion = versao;
    return r;
}

quint16 PortaUdpLivre(const QList<QHostAddress>& enderecos)
{
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        QUdpSocket primeiro;
        // The system picks the port here, and the other addresses are then tried with it while
        // this socket holds it. An empty list falls back to the local host.
        if (!primeiro.bind(enderecos.value(0, QHostAddress::LocalHost), 0, QAbstractSocket::DontShareAddress))
            return 0;
        const quint16 porta = primeiro.localPort();
        bool livre = true;
        for (int i = 1; i < enderecos.size() && livre; ++i) {
            QUdpSocket s;
            livre = s.bind(enderecos[i], porta, QAbstractSocket::DontShareAddress);
        }
        // The probe sockets close on return, so the port is not reserved and abre can still fail.
        if (livre)
            return porta;
    }
    return 0;
}

} // namespace koru::teste
