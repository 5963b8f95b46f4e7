/*
 * Finds out over a local socket whether another instance runs, and passes it a request to come
 * forward and a list of paths. The sender writes one stream of typed messages and disconnects; the
 * listener decodes it piece by piece and turns each message into a signal. DecidePartida joins the
 * two sides: it tries the hand-over first and starts listening only when that does not succeed.
 */
#include "shell/InstanciaUnica.h"

#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace koru {

namespace {

// Messages: a kind byte, then for an argument its text.
constexpr quint8 MsgFrente = 'F';
constexpr quint8 MsgArgumento = 'A';
constexpr qint64 MaxMensagem = 1024 * 1024;  // far more than any list of paths; more is dropped

} // namespace

QString InstanciaUnica::CaminhoPadrao()
{
    QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pasta.isEmpty())
        pasta = QDir::tempPath();
    return QDir(pasta).filePath(QStringLiteral("koru-instancia"));
}

InstanciaUnica::InstanciaUnica(const QString& caminho, QObject* parent) : QObject(parent), m_caminho(caminho) {}

InstanciaUnica::~InstanciaUnica()
{
    if (m_servidor)
        m_servidor->close();
}

bool InstanciaUnica::InstanciaAnterior(int esperaMs) const
{
    QLocalSocket s;
    s.connectToServer(m_caminho);
    const bool ok = s.waitForConnected(esperaMs);
    // The probe sends nothing, so the listener merely sees a connection that closes without
    // messages.
    s.abort();
    return ok;
}

bool InstanciaUnica::EnviaParametros(const QStringList& argumentos, const QString& pastaAtual, int esperaMs) const
{
    QLocalSocket s;
    s.connectToServer(m_caminho);
    if (!s.waitForConnected(esperaMs))
        return false;
    QByteArray dados;
    QDataStream out(&dados, QIODevice::WriteOnly);
    out << MsgFrente;
    const QDir atual(pastaAtual);
    // Relative paths are resolved here because the receiver may have another current folder. From
    // "/dados", "x/../b.dat" is sent as "/dados/b.dat"; absolute paths only get cleaned.
    for (const QString& a : argumentos)
        out << MsgArgumento << QDir::cleanPath(atual.absoluteFilePath(a));
    qint64 escrito = 0;
    while (escrito < dados.size()) {
        const qint64 n = s.write(dados.constData() + escrito, dados.size() - escrito);
        if (n < 0)
            return false;
        escrito += n;
        // The wait also returns false when nothing is left to write, so it counts as a failure
        // only while bytes are pending.
        if (!s.waitForBytesWritten(esperaMs) && s.bytesToWrite() > 0)
            return false;
    }
    s.disconnectFromServer();
    if (s.state() != QLocalSocket::UnconnectedState)
        s.waitForDisconnected(esperaMs);
    return true;
}

bool InstanciaUnica::Escuta()
{
    if (m_servidor && m_servidor->isListening())
        return true;
    // This probe must precede removeServer, which would otherwise take the socket away from a live
    // instance.
    if (InstanciaAnterior(300))
        return false;
    // The server object is created and connected once, so a retry after a failed listen does not
    // connect novaConexao twice. The access option has to be set before listen to take effect.
    if (!m_servidor) {
        m_servidor = new QLocalServer(this);
        m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::novaConexao);
    }
    // Nobody answers: a socket file still there was left by an instance that ended.
    QLocalServer::removeServer(m_caminho);
    return m_servidor->listen(m_caminho);
}

bool InstanciaUnica::Escutando() const { return m_servidor && m_servidor->isListening(); }

void InstanciaUnica::novaConexao()
{
    while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
        connect(s, &QLocalSocket::readyRead, this, [this, s] { leMensagens(s); });
        // The sender disconnects right after writing, so what remains is read before the socket is
        // released.
        connect(s, &QLocalSocket::disconnected, this, [this, s] {
            leMensagens(s);
            s->deleteLater();
        });
        // Data that arrived before the connections above were made would not announce itself
        // again.
        leMensagens(s);
    }
}

void InstanciaUnica::leMensagens(QLocalSocket* s)
{
    if (s->bytesAvailable() > MaxMensagem) {
        s->abort();
        return;
    }
    QDataStream in(s);
    for (;;) {
        // A message may arrive in pieces. When it is incomplete the commit fails and rewinds the
        // stream, and the next readyRead decodes it again from its kind byte.
        in.startTransaction();
        quint8 tipo = 0;
        in >> tipo;
        QString argumento;
        if (tipo == MsgArgumento)
            in >> argumento;
        if (!in.commitTransaction())
            return;
        if (tipo == MsgFrente)
            emit trazerParaFrente();
        else if (tipo == MsgArgumento)
            emit parametroRecebido(argumento);
        else {
            // The length of an unknown kind cannot be told, so the start of the next message
            // cannot be found.
            s->abort();
            return;
        }
    }
}

Partida DecidePartida(InstanciaUnica& instancia, const QStringList& argumentos, const QString& pastaAtual)
{
    // Even an empty argument list sends the request to come forward, and then gives
    // SegundaCompleta.
    if (instancia.InstanciaAnterior() && instancia.EnviaParametros(argumentos, pastaAtual))
        return argumentos.isEmpty() ? Partida::SegundaCompleta : Partida::Entregue;
    instancia.Escuta();
    return Partida::Primeira;
}

} // namespace koru
