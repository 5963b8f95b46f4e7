#pragma once
// The fake collector behind real transports: a loopback TCP server, a pseudo-terminal and an
// in-process HID transport that the link takes in place of hidapi.
#include "device/TransporteHid.h"
#include "support/FakeCollector.h"
#include "support/Pty.h"

#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

namespace koru::teste {

// Serves the fake collector on 127.0.0.1, one client at a time.
class FakeCollectorTcp : public QObject {
    Q_OBJECT
public:
    explicit FakeCollectorTcp(QObject* parent = nullptr);
    // Listens on 127.0.0.1:porta (0: any free port). False when the port is taken.
    bool escuta(quint16 porta = 0);
    quint16 porta() const;
    // Stops listening (nothing answers on the port any more).
    void fechaServidor();
    // Closes the client's connection (the collector drops the link).
    void derruba();
    bool clienteConectado() const;
    // Bytes written to the client and not yet handed to the system.
    qint64 aEnviar() const;
    int conexoes() const { return m_conexoes; }

    FakeCollector coletor;

private:
    void novaConexao();

    QTcpServer* m_servidor;
    QPointer<QTcpSocket> m_cliente;
    int m_conexoes = 0;
};

// Serves the fake collector on the master side of a pseudo-terminal.
class FakeCollectorPty : public QObject {
    Q_OBJECT
public:
    explicit FakeCollectorPty(QObject* parent = nullptr);
    bool abre() { return pty.abre(); }
    QString caminho() const { return pty.caminhoEscravo(); }
    // The collector goes away (the pseudo-terminal closes) and comes back on a new path.
    bool derruba();

    Pty pty;
    FakeCollector coletor;
};

// An in-process HID route collector: reports of 65 bytes in, 64-byte input reports out, one
// reply line per report. `plugado` says whether the device is attached.
class FakeHidTransport : public TransporteHid {
public:
    FakeHidTransport();
    ~FakeHidTransport() override;

    bool abre() override;
    void fecha() override;
    bool presente() const override { return m_aberto; }
    quint16 produto() const override { return m_aberto ? produtoId : 0; }
    int comprimentoRelatorioSaida() const override { return HidTamanhoRelatorio; }
    bool escreve(const QByteArray& relatorio) override;

    // Unplugs the device (it closes and reports its removal) or plugs it in again.
    void desliga();
    void liga() { plugado = true; }

    bool plugado = true;
    quint16 produtoId = HidProdutoColetor;
    QList<QByteArray> relatoriosEscritos; // every output report, as written
    int aberturas = 0;
    FakeCollector coletor;

private:
    bool m_aberto = false;
    QObject m_contexto;
};

} // namespace koru::teste
