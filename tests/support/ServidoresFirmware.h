#pragma once
// Servers for the firmware update tests, on loopback only: an https server with a certificate
// made by the test for 127.0.0.1, a TFTP server that takes one write request, and a helper that
// builds archives in memory.
#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>
#include <QTemporaryDir>
#include <QUdpSocket>

class QSslServer;

namespace koru::teste {

// A self-signed certificate for a host (subject alternative name IP:127.0.0.1 by default, DNS:
// for a host name) and its key, both in PEM.
struct CertificadoTeste {
    QByteArray certificado;
    QByteArray chave;
};
CertificadoTeste GeraCertificadoTeste(const QString& host = QStringLiteral("127.0.0.1"));

// Makes `servidor` listen on loopback with a fresh certificate for `host`, written as PEM to
// `arquivoCertificado` for the client to trust.
bool AbreServidorTls(QSslServer& servidor, const QString& arquivoCertificado,
                     const QString& host = QStringLiteral("127.0.0.1"));

// Serves the files of `arquivos` by GET on https://127.0.0.1:porta/<name>; anything else is 404.
class ServidorHttpsTeste : public QObject {
    Q_OBJECT
public:
    explicit ServidorHttpsTeste(QObject* parent = nullptr);
    ~ServidorHttpsTeste() override;
    bool abre();
    QString url(const QString& nome) const;
    // The certificate as a PEM file that a client can trust.
    QString arquivoCertificado() const;

    QMap<QString, QByteArray> arquivos;
    int pedidos = 0;

private:
    QSslServer* m_servidor;
    QTemporaryDir m_pasta;
};

// Takes one TFTP write (RFC 1350) at an address and records it; counts the "R" datagrams
// that reach its port.
class ServidorTftpTeste : public QObject {
    Q_OBJECT
public:
    explicit ServidorTftpTeste(QObject* parent = nullptr);
    bool abre(const QHostAddress& endereco, quint16 porta = 0);
    quint16 porta() const { return m_escuta.localPort(); }

    int erres = 0;
    QList<QByteArray> ordem;        // "R", "WRQ", "FIM" in the order they happened
    QByteArray nome, modo;
    QList<QByteArray> opcoes;       // any option fields after the mode
    QByteArray recebido;
    bool completo = false;

private:
    void dadosEscuta();
    void dadosTransferencia();
    void ack(quint16 bloco);

    QHostAddress m_endereco;
    QUdpSocket m_escuta;
    QUdpSocket m_transferencia;
    QHostAddress m_cliente;
    quint16 m_portaCliente = 0;
    quint16 m_bloco = 0;
};

// A zip archive in memory holding the given entries (name, content).
QByteArray ArquivoZip(const QList<QPair<QString, QByteArray>>& entradas);

} // namespace koru::teste
