#pragma once
// A fake network segment of ZR450 collectors on loopback. Each fake collector listens on its own
// loopback address (127.0.0.2, 127.0.0.3, ...) at the configuration port and answers as the
// collector does: a discovery request (56 zero bytes) with its configuration record, a record
// carrying its hardware address with the record as applied. Restart and factory-reset requests
// are counted. The segment listens on the address that the program takes for the broadcast
// address and hands every datagram it receives to every collector, with the real sender, so
// that the collectors answer the program directly.
#include "device/RedeZR450.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

namespace koru::teste {

class FakeColetorUdp : public QObject {
    Q_OBJECT
public:
    FakeColetorUdp(const QHostAddress& endereco, const APPCONFIG& config, QObject* parent = nullptr);

    // Listens on its address at the configuration port (and at the restart port when given).
    bool abre(quint16 portaUdp, quint16 portaTftp = 0);
    QHostAddress endereco() const { return m_endereco; }

    APPCONFIG config;               // what it answers with (changed by an applied record)
    int respostasPorPedido = 1;     // answers sent to each request
    int tamanhoResposta = APPCONFIG::Tamanho; // bytes of each answer (fewer: a malformed one)
    bool silencioso = false;        // takes datagrams, answers and counts nothing

    QList<QByteArray> recebidos;    // every datagram taken, in order
    QList<QByteArray> aplicados;    // the records applied to it
    int reinicios = 0;              // remote-restart requests for its address
    int padraoFabrica = 0;          // factory-reset requests
    int erres = 0;                  // "R" datagrams at its restart port

    // A datagram from the segment or its own socket.
    void recebe(const QByteArray& dados, const QHostAddress& de, quint16 porta);

private:
    void responde(const QHostAddress& para, quint16 porta);

    QHostAddress m_endereco;
    QUdpSocket m_socket;
    QUdpSocket m_tftp;
};

class FakeSegmentoUdp : public QObject {
    Q_OBJECT
public:
    explicit FakeSegmentoUdp(QObject* parent = nullptr);
    // Listens on the address and port that stand for the broadcast.
    bool abre(const QHostAddress& broadcast, quint16 porta);
    void adiciona(FakeColetorUdp* c) { m_coletores << c; }
    QList<QByteArray> difundidos;   // every datagram broadcast, in order

private:
    QUdpSocket m_socket;
    QList<FakeColetorUdp*> m_coletores;
};

// A record for a fake collector: address a.b.c.d (text), hardware address ending in mac, the
// given name, port and firmware version.
APPCONFIG RegistroTeste(const QString& ip, quint8 mac, const QString& nome = QStringLiteral("ZR450"),
                        quint16 porta = 9704, quint16 versao = 105);

// A UDP port that is free on every loopback address given (0 when none was found).
quint16 PortaUdpLivre(const QList<QHostAddress>& enderecos);

} // namespace koru::teste
