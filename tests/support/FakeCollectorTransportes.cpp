/*
 * Connects the fake collector to three kinds of link: a loopback TCP server, a pseudo-terminal and
 * an in-process HID device. Each adapter passes the bytes it gets to the collector and installs
 * the callback through which replies leave. The TCP and terminal adapters also install the one
 * that closes the link. A new connection or opening resets the collector's pending input and
 * replies, so a test does not receive remains of the previous session.
 */
#include "support/FakeCollectorTransportes.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace koru::teste {

// ---- TCP ---------------------------------------------------------------------------------

FakeCollectorTcp::FakeCollectorTcp(QObject* parent) : QObject(parent), m_servidor(new QTcpServer(this))
{
    connect(m_servidor, &QTcpServer::newConnection, this, &FakeCollectorTcp::novaConexao);
    coletor.envia = [this](const QByteArray& b) {
        // Replies that come due while no client is connected are dropped.
        if (m_cliente && m_cliente->state() == QAbstractSocket::ConnectedState)
            m_cliente->write(b);
    };
    coletor.desconecta = [this] { derruba(); };
}

// Port 0 lets the system choose a free one, which porta() then returns.
bool FakeCollectorTcp::escuta(quint16 porta) { return m_servidor->listen(QHostAddress::LocalHost, porta); }

// Stops new connections; a client already connected stays.
void FakeCollectorTcp::fechaServidor() { m_servidor->close(); }

quint16 FakeCollectorTcp::porta() const { return m_servidor->serverPort(); }

bool FakeCollectorTcp::clienteConectado() const
{
    return m_cliente && m_cliente->state() == QAbstractSocket::ConnectedState;
}

qint64 FakeCollectorTcp::aEnviar() const { return m_cliente ? m_cliente->bytesToWrite() : 0; }

void FakeCollectorTcp::novaConexao()
{
    while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
        if (m_cliente) {
            // One client at a time, as the collector.
            s->abort();
            s->deleteLater();
            continue;
        }
        ++m_conexoes;
        m_cliente = s;
        // Each reply line goes out at once, as the collector sends it (no coalescing wait).
        s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        // Reset before the signals are connected, so the first bytes of this client meet an empty
        // buffer.
        coletor.reinicia();
        connect(s, &QTcpSocket::readyRead, this, [this, s] { coletor.recebe(s->readAll()); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            // derruba may already have cleared the pointer, and a newer client must not be
            // forgotten when an older socket closes.
            if (m_cliente == s)
                m_cliente = nullptr;
            s->deleteLater();
        });
    }
}

void FakeCollectorTcp::derruba()
{
    coletor.reinicia();
    if (m_cliente) {
        QTcpSocket* s = m_cliente;
        // Cleared before disconnecting, since the disconnected signal can arrive during that call
        // and its handler compares against this pointer.
        m_cliente = nullptr;
        s->disconnectFromHost();
        // With unsent data the socket would linger in its closing state; abort ends it at once.
        if (s->state() != QAbstractSocket::UnconnectedState)
            s->abort();
        s->deleteLater();
    }
}

// ---- Pseudo-terminal -------------------------------------------------------------------------

FakeCollectorPty::FakeCollectorPty(QObject* parent) : QObject(parent)
{
    connect(&pty, &Pty::recebido, this, [this](const QByteArray& b) { coletor.recebe(b); });
    coletor.envia = [this](const QByteArray& b) { pty.escreve(b); };
    coletor.desconecta = [this] { derruba(); };
}

// Closing and opening again leaves a terminal ready for the next connection. The result is that of
// the new opening.
bool FakeCollectorPty::derruba()
{
    coletor.reinicia();
    pty.fecha();
    return pty.abre();
}

// ---- HID ------------------------------------------------------------------------------------

FakeHidTransport::FakeHidTransport()
{
    coletor.opcoes.identificacao = "ATT=COLETOR_ZR";
    coletor.envia = [this](const QByteArray& bloco) {
        if (!m_aberto)
            return;
        // One line per input report of 64 bytes; a longer block goes in several reports.
        for (qsizetype i = 0; i < bloco.size(); i += 64) {
            // Short pieces are filled with zeros to the fixed report size: a block of 96 bytes
            // gives one full report and one with 32 bytes of padding.
            QByteArray dados = bloco.mid(i, 64);
            dados.append(QByteArray(64 - dados.size(), '\0'));
            const quint16 pid = produtoId;
            // Delivery is queued, so the receiver is not called from inside the send. The device
            // may be closed in between, hence the second check of m_aberto; the product ID is the
            // one from the time of sending.
            QMetaObject::invokeMethod(&m_contexto, [this, dados, pid] {
                if (m_aberto && aoReceber)
                    aoReceber(HidVendor, pid, dados);
            }, Qt::QueuedConnection);
        }
    };
}

FakeHidTransport::~FakeHidTransport() { aoReceber = nullptr; }

bool FakeHidTransport::abre()
{
    // Failed attempts count as well.
    ++aberturas;
    m_aberto = plugado;
    if (m_aberto)
        coletor.reinicia();
    return m_aberto;
}

void FakeHidTransport::fecha() { m_aberto = false; }

void FakeHidTransport::desliga()
{
    // Unlike fecha, this also makes later openings fail while plugado stays false. A device that
    // was not open reports no removal.
    plugado = false;
    coletor.reinicia();
    if (!m_aberto)
        return;
    // As the hidapi transport: the next read fails, the handle is closed and the removal is
    // reported on the main thread.
    m_aberto = false;
    const quint16 pid = produtoId;
    QMetaObject::invokeMethod(&m_contexto, [this, pid] {
        if (aoDesconectar)
            aoDesconectar(pid);
    }, Qt::QueuedConnection);
}

bool FakeHidTransport::escreve(const QByteArray& relatorio)
{
    if (!m_aberto)
        return false;
    // Keeps the report as written, with its ID and padding, for the test to inspect.
    relatoriosEscritos.append(relatorio);
    // Report ID 0, then a zero-terminated text.
    QByteArray texto = relatorio.mid(1);
    // The text ends at the first zero, or at the report's end when there is none.
    const int zero = texto.indexOf('\0');
    if (zero >= 0)
        texto.truncate(zero);
    if (!texto.isEmpty())
        QTimer::singleShot(0, &m_contexto, [this, texto] { coletor.recebe(texto); });
    return true;
}

} // namespace koru::teste
