#pragma once
// The ZR450's network set-up over UDP: discovery of the collectors on the segment by
// broadcast, one collector's 56-byte configuration record shown and edited, changed settings
// sent back, factory reset, remote restart, and the firmware update (FirmwareZR450.h).
//
// The socket is bound and never connected: a connected UDP socket drops every answer that does
// not come from the address it was connected to, and the answers to a broadcast come from the
// collectors' own addresses. The broadcast address, the ports and the discovery wait are
// parameters (tests point them at loopback).
//
// The window "Configuração ZR450" is a thin view over this class: it shows what the host
// interface receives and calls the handlers named after its controls.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <optional>
#include <vector>

class QUdpSocket;

namespace koru {

// The collector's configuration record: 56 bytes, multi-byte integers little-endian. An
// address a.b.c.d is held as the 32-bit value of its four bytes in memory order, a at the
// lowest byte (network order in memory).
struct APPCONFIG {
    static constexpr int Tamanho = 56;

    quint32 MyIPAddr = 0;
    quint32 MyMask = 0;              // 0x99999999 in a remote-restart request
    quint32 MyGateway = 0;
    quint32 PrimaryDNSServer = 0;
    quint32 SecondaryDNSServer = 0;
    quint32 DefaultIPAddr = 0;       // carried, not shown
    quint32 DefaultMask = 0;         // carried, not shown
    std::array<quint8, 16> NetBIOSName{};
    quint8 Flags = 0;                // bit 6 (0x40): DHCP enabled
    std::array<quint8, 6> MyMACAddr{};
    quint16 MyPort = 0;
    quint16 MyVersion = 0;
    quint8 ResetFactory = 0;         // 8 in a factory-reset request

    QByteArray paraBytes() const;
    // The first 56 bytes of an answer; false (and nothing read) when there are fewer.
    static bool deBytes(const QByteArray& bytes, APPCONFIG& out);

    bool dhcp() const { return (Flags & 0x40) != 0; }
    QString nome() const;            // the 16 name bytes as characters, up to the first zero
    bool operator==(const APPCONFIG&) const = default;
};

inline constexpr quint32 MascaraResetRemoto = 0x99999999u;
inline constexpr quint8 FlagDHCP = 0x40;      // InverteBits8(2)
inline constexpr quint8 PedidoPadraoFabrica = 8;

// Text forms: the four bytes in memory order as decimal numbers joined by "."; the six bytes
// of a hardware address as two upper-case hexadecimal digits joined by "-".
QString GetIpAddress(quint32 Value);
QString GetMacAddress(const std::array<quint8, 6>& MAC);
// A dotted address in record order; false for a text that is no IPv4 address.
bool EnderecoDoTexto(const QString& texto, quint32& Value);
QHostAddress EnderecoHost(quint32 Value);

// The ports, addresses and times of the set-up (a setting each; tests use loopback).
struct ParametrosRede {
    QHostAddress broadcast = QHostAddress(QStringLiteral("255.255.255.255"));
    quint16 portaUdp = 30303;        // the collectors' configuration port
    quint16 portaTftp = 69;          // restart character and firmware upload
    quint16 portaLocal = 0;          // local port of the discovery (0: any)
    quint16 portaLocalAplicar = 30000; // local port taken when settings are applied (0: keep)
    int esperaDescoberta = 40000;    // ms without a new collector before "none found"
    int pausaReabre = 100;           // ms after closing the socket before it opens again
    int pausaFirmware = 300;         // ms after each status of the firmware update
};

// The enabled state of the tool buttons.
struct BotoesRede {
    bool discover = true;            // btnDiscover "Procurar"
    bool aplicar = false;            // btnAplicar "Aplicar Mudanças"
    bool update = false;             // btnUpdate "Atualizar ZR450"
    bool upDown = false;             // UPDown (browse the found collectors)
    bool factoryReset = false;       // btnFactoryReset "Padrão de Fábrica"
    bool resetRemoto = false;        // btnResetRemoto "Reset Remoto"
    bool operator==(const BotoesRede&) const = default;
};

// What the window shows. Every method has a default that does nothing.
class RedeZR450Host {
public:
    virtual ~RedeZR450Host() = default;
    // LoadConfig: the record of the collector shown (its index among those found).
    virtual void mostraRegistro(const APPCONFIG&, int /*indice*/, int /*total*/) {}
    // ClearConfig: every field emptied.
    virtual void limpaCampos() {}
    // pnl1 (and the main window's StatusPane450Main).
    virtual void status(const QString&) {}
    // ProgressStatus: bytes done of a total (0 of 0: empty).
    virtual void progresso(qint64 /*feito*/, qint64 /*total*/) {}
    virtual void botoes(const BotoesRede&) {}
};

class RedeZR450 : public QObject {
    Q_OBJECT
public:
    explicit RedeZR450(RedeZR450Host& host, QObject* parent = nullptr);
    ~RedeZR450() override;

    void setParametros(const ParametrosRede& p);
    const ParametrosRede& parametros() const { return m_param; }

    // ---- State --------------------------------------------------------------------------
    APPCONFIG ConfigZR450;                  // receive and send buffer
    std::vector<APPCONFIG> ZR450s;          // collectors found, in order of first answer
    int IndiceMonitor = 0;                  // the collector shown
    std::vector<quint32> EnderecosOriginais; // each one's address as it answered
    const APPCONFIG* selecionado() const;    // the record shown; null when none
    BotoesRede botoesAtuais() const { return m_botoes; }
    bool descobrindo() const { return m_timer.isActive(); }
    // A button of the network set-up window that the user pressed: a failed send is shown in a
    // box. Otherwise (the discovery on selecting the intranet link, the remote restart) it
    // goes to the status pane and nothing waits.
    bool PedidoDoUsuario = true;

    // ---- Handlers ---------------------------------------------------------------------------
    void btnDiscoverClick();                // broadcast a discovery request
    void TimerTimer();                      // no collector within the discovery wait
    void LoadConfig(int indice);
    void ClearConfig();
    // Copies the name field into the selected record; false when no record is selected.
    bool FillConfig(const QString& nomeCampo);
    // Index of the last record whose hardware address equals that of ConfigZR450; -1 for none.
    int FindMACAddress() const;

    // Edits of the fields: each writes into the selected record (nothing while none is).
    void IPAddressChange(quint32 registro);
    void IPMaskChange(quint32 registro);
    void IPGatewayChange(quint32 registro);
    void IPDNS1Change(quint32 registro);
    void IPDNS2Change(quint32 registro);
    void EdtPortChange(const QString& texto);
    void chckbxDHCPClick(bool marcado);

    void UPDownDownLeftClick();             // previous collector
    void UPDownUpRightClick();              // next collector

    // "Aplicar Mudanças": the name field into the record, a question, the record to the
    // collector's address as it answered. False when nothing was sent.
    bool RzToolButton2Click(const QString& nomeCampo);
    // "Padrão de Fábrica": a question, then a factory-reset request to every collector.
    bool RzToolButton4Click();
    // Remote restart of the collector at a dotted address (false for a text that is none).
    bool ResetZR450(const QString& ip);

    // The firmware update of the collector shown: the archive is downloaded from URLFirmware
    // (https only, certificates checked against the system's or, for tests, those in the
    // file CertificadosConfiaveis), its firmware file extracted into a private temporary
    // folder and, when its version is newer, written by TFTP to the collector at the address it
    // answered from (after the restart character "R"). The download and
    // the transfer run on a worker thread; the window stays responsive meanwhile. Returns
    // when the update has ended; true when the firmware was transferred.
    QString URLFirmware;
    QString CertificadosConfiaveis;
    bool btnUpdateClick();
    bool atualizando() const { return m_atualizando; }

    // Sends a datagram (the 56-byte record or the restart character) to an address. False
    // when the socket cannot be bound or the datagram does not leave.
    bool envia(const QByteArray& dados, const QHostAddress& para, quint16 porta);

    // Takes the datagrams waiting on the socket (the socket's ready-read handler).
    void WSocketUDPDataAvailable();

private:
    void trataResposta(const QByteArray& dados, const QHostAddress& de);
    void mostraContagem();
    void aplicaBotoes(const BotoesRede& b);
    void desabilitaComandos();
    bool abreSocket(quint16 portaLocal);
    void falhaEnvio(const QString& texto);
    APPCONFIG* registroSelecionado();
    void editaEndereco(quint32 APPCONFIG::*campo, quint32 v);
    bool atualizaFirmware(const APPCONFIG& alvo, quint32 endereco);
    void pausa(int ms);

    RedeZR450Host& m_host;
    ParametrosRede m_param;
    QUdpSocket* m_socket = nullptr;
    QTimer m_timer;
    BotoesRede m_botoes;
    // The hardware address of the collector whose settings were just applied: its repeated
    // answer confirms the change and restarts it.
    std::optional<std::array<quint8, 6>> m_aplicado;
    bool m_atualizando = false;
};

} // namespace koru
