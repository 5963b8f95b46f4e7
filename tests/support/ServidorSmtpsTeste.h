#pragma once
// An SMTP server with implicit TLS on loopback for the e-mail tests: a certificate made by the
// test for a host name (127.0.0.1 unless told), PLAIN login checked against one account, and a
// record of every accepted message's envelope, header and body.
#include "support/ServidoresFirmware.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

class QSslServer;

namespace koru::teste {

class ServidorSmtpsTeste : public QObject {
    Q_OBJECT
public:
    explicit ServidorSmtpsTeste(QObject* parent = nullptr);
    ~ServidorSmtpsTeste() override;
    // Listens on 127.0.0.1 with a certificate for `host`.
    bool abre(const QString& host = QStringLiteral("127.0.0.1"));
    void fecha();
    quint16 porta() const;
    // The certificate as a PEM file that a client can trust.
    QString arquivoCertificado() const;

    QByteArray usuario = "a@b.test", senha = "segredo";

    struct Mensagem {
        QByteArray de;              // MAIL FROM argument
        QList<QByteArray> para;     // RCPT TO arguments
        QByteArray dados;           // DATA as received, dot-stuffing undone, without the final "."
        bool autenticado = false;
    };
    QList<Mensagem> mensagens;
    QList<QByteArray> logins;       // every AUTH attempt's decoded "user\0user\0password" user part
    int conexoes = 0;

private:
    QSslServer* m_servidor;
    QTemporaryDir m_pasta;
};

} // namespace koru::teste
