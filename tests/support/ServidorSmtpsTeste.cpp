#include "support/ServidorSmtpsTeste.h"

#include <QFile>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>

#include <memory>

namespace koru::teste {

namespace {

struct Sessao {
    QByteArray entrada;
    ServidorSmtpsTeste::Mensagem atual;
    bool autenticado = false;
    bool emDados = false;
    bool esperandoAuth = false;
};

} // namespace

ServidorSmtpsTeste::ServidorSmtpsTeste(QObject* parent) : QObject(parent), m_servidor(new QSslServer(this))
{
    connect(m_servidor, &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* s = m_servidor->nextPendingConnection()) {
            ++conexoes;
            auto sessao = std::make_shared<Sessao>();
            s->write("220 teste ESMTP\r\n");
            auto verificaLogin = [this, sessao, s](const QByteArray& b64) {
                const QList<QByteArray> p = QByteArray::fromBase64(b64).split('\0');
                logins << p.value(1);
                sessao->autenticado = p.value(1) == usuario && p.value(2) == senha;
                s->write(sessao->autenticado ? "235 ok\r\n" : "535 recusado\r\n");
            };
            connect(s, &QTcpSocket::readyRead, s, [this, s, sessao, verificaLogin] {
                sessao->entrada += s->readAll();
                qsizetype fim;
                while ((fim = sessao->entrada.indexOf("\r\n")) >= 0) {
                    const QByteArray linha = sessao->entrada.left(fim);
                    sessao->entrada.remove(0, fim + 2);
                    if (sessao->emDados) {
                        if (linha == ".") {
                            sessao->emDados = false;
                            sessao->atual.autenticado = sessao->autenticado;
                            mensagens << sessao->atual;
                            sessao->atual = {};
                            s->write("250 aceita\r\n");
                        } else {
                            sessao->atual.dados += (linha.startsWith('.') ? linha.mid(1) : linha) + "\r\n";
                        }
                        continue;
                    }
                    if (sessao->esperandoAuth) {
                        sessao->esperandoAuth = false;
                        verificaLogin(linha);
                        continue;
                    }
                    const QByteArray cmd = linha.left(4).toUpper();
                    if (cmd == "EHLO") {
                        s->write("250-teste\r\n250-AUTH PLAIN\r\n250 8BITMIME\r\n");
                    } else if (cmd == "HELO") {
                        s->write("250 teste\r\n");
                    } else if (cmd == "AUTH") {
                        const QList<QByteArray> p = linha.split(' ');
                        if (p.value(1).toUpper() != "PLAIN") {
                            s->write("504 nao\r\n");
                        } else if (p.size() > 2) {
                            verificaLogin(p.value(2));
                        } else {
                            sessao->esperandoAuth = true;
                            s->write("334 \r\n");
                        }
                    } else if (cmd == "MAIL") {
                        sessao->atual.de = linha.mid(linha.indexOf(':') + 1).trimmed();
                        s->write("250 ok\r\n");
                    } else if (cmd == "RCPT") {
                        sessao->atual.para << linha.mid(linha.indexOf(':') + 1).trimmed();
                        s->write("250 ok\r\n");
                    } else if (cmd == "DATA") {
                        sessao->emDados = true;
                        s->write("354 envie\r\n");
                    } else if (cmd == "QUIT") {
                        s->write("221 tchau\r\n");
                        s->disconnectFromHost();
                    } else if (cmd == "RSET" || cmd == "NOOP") {
                        s->write("250 ok\r\n");
                    } else {
                        s->write("500 desconhecido\r\n");
                    }
                }
            });
            connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

ServidorSmtpsTeste::~ServidorSmtpsTeste() = default;

bool ServidorSmtpsTeste::abre(const QString& host)
{
    return m_pasta.isValid() && AbreServidorTls(*m_servidor, arquivoCertificado(), host);
}

void ServidorSmtpsTeste::fecha() { m_servidor->close(); }

quint16 ServidorSmtpsTeste::porta() const { return m_servidor->serverPort(); }

QString ServidorSmtpsTeste::arquivoCertificado() const { return m_pasta.filePath(QStringLiteral("smtp.pem")); }

} // namespace koru::teste
