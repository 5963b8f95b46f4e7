#pragma once
// The link to the collector: the choice of link (USB serial, intranet or internet TCP, the
// virtual machine), the HID channel to the route collectors, the text command exchange with
// its watchdog and reconnection, the reply dispatcher and the hardware identification.
//
// The main window holds one LinkColetor. The link takes its settings (address, port, serial
// port) from its holder, reports through the LinkHost interfaces and keeps the state that
// the other windows read (`Stop`, `Versao_Hardware`, `RespostaRecebida`, `StrDadosMain`...).
// Everything runs on the main thread.
#include "device/Espera.h"
#include "device/LinkHost.h"
#include "device/TransporteHid.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QSerialPort;
class QTcpSocket;

namespace koru {

// The four link items of the menu "&Conexão"; Nenhuma when none is checked.
enum class Conexao { Nenhuma, USB, Intranet, Internet, MaquinaVirtual };

// The maximum-frequency list of a tab: a ninth item ("20kHz") is removed, and when nothing is
// selected then, the eighth ("10kHz") is selected. selected is an index, -1 for none.
void AjustaListaFiltro(QStringList& itens, int& selecionado);
// The lines list of a tab: with 32k/64k a list of 4 items gets "32k" and "64k"; without, a
// list of 6 items loses its last two and "16k" is selected when nothing is selected then.
void AjustaListaLinhas(QStringList& itens, int& selecionado, bool mede64kLinhas);

// The capabilities of a hardware code, applied to the state before (the buttons that a code
// leaves as they were keep their value). ajustaCanais is false for the route collector (14),
// fechaSerial true for codes 14 and 15.
struct ResultadoCapacidades {
    Capacidades cap;
    bool fechaSerial = false;
    bool ajustaCanais = true;
};
ResultadoCapacidades CapacidadesDoHardware(quint8 codigo, const Capacidades& antes);

class LinkColetor : public QObject {
    Q_OBJECT
public:
    explicit LinkColetor(LinkHost& host, QObject* parent = nullptr);
    ~LinkColetor() override;

    // ---- Neighbours (optional; set by the holder) -----------------------------------
    void setCanais(CanaisHost* c) { m_canais = c; }
    void setSimulador(SimuladorHost* s) { m_simulador = s; }
    void setRede(RedeHost* r) { m_rede = r; }
    void setTransferencia(TransferenciaHost* t) { m_transf = t; }
    // The HID channel (the hidapi transport, made at the first HID reconnection, unless one
    // is set here).
    void setTransporteHid(std::unique_ptr<TransporteHid> t);
    TransporteHid* transporteHid() const { return m_hid.get(); }
    // The serial ports offered in the port list (default: the ports that exist, up to 50).
    void setListaPortas(std::function<QStringList()> f) { m_listaPortas = std::move(f); }
    void setTempos(const Tempos& t) { Wdt.setTempos(t); }

    // ---- The shared wait ----------------------------------------------------------------
    EsperaDispositivo Wdt;
    bool& Stop;
    quint8& ContadorWDT;
    quint8& LimiteWDT;

    // ---- Link choice and settings --------------------------------------------------------
    Conexao conexao = Conexao::USB;    // MenuUSB checked (form default)
    QString IPAddressMain = QStringLiteral("0.0.0.0");
    QString EditPortaRede;             // TCP port as text
    QString EditInternet;              // internet host name or address
    QString EditNomeIP;                // name of the networked collector
    bool CheckBoxFixaSerial = false;   // never probe other ports
    QStringList PortComboBox;          // the serial ports listed
    int PortComboBoxIndex = -1;        // the chosen one
    QString PortaSerial;               // the port of ComPort; empty = none (port number 0)
    // The internet reachability check (in place of an ICMP echo): a TCP connection to this
    // host and port within `Tempos::verificaInternet`.
    QString HostVerificaInternet = QStringLiteral("dns.google");
    quint16 PortaVerificaInternet = 443;
    // The maker's default remote server (BtnSetEnderOstrelin); a setting.
    QString ServidorPadrao;
    QString PortaServidorPadrao = QStringLiteral("9704");

    // ---- Link state ------------------------------------------------------------------------
    bool StopBuscaPorta = false;
    bool USBPresent = false;
    bool ServidorRespondeu = false;
    bool FlagReconectouPorta = false;  // the serial link was re-established by a probe
    quint16 Hid_Type = 0;
    QString LastLine;                  // receive accumulator
    int Percent = 0;
    int ContaRecebeSerial = 0;         // samples expected; 0 = no progress display
    bool Convertendo_Dados = false;
    bool PeerAceito = false;           // the internet peer identified as a collector
    bool AbortoPendente = false;       // "R" sent, its "AGUARDANDO" not yet received
    // Longest reply line kept: well above the longest sample line (32768 samples of two
    // inputs with their marks). What passes it is dropped up to the next line end.
    static constexpr qsizetype LimiteLinha = 1 << 20;

    // ---- Protocol state --------------------------------------------------------------------
    bool RespostaRecebida = false;
    bool ErroComando = false;
    bool ErroMount = false;
    QString EcoParametros;
    QString LinhaParametros;
    std::optional<QStringList> ListaArquivoRecebido;
    QString NomeArquivoRecebido;
    QString StrDadosMain;
    bool Over = false, Under = false, Nivel_Ok = false;
    bool FlagCaboAberto = false, FlagCaboCurto = false;
    bool FimPontos = false;
    float RotacaoMain = 0;
    float SomaRotacaoMain = 0;
    int ContaMediaRotacao = 0;
    quint8 Bat = 0;
    float TemperaturaMain = 0;
    quint16 Nr_Rota_Atual = 0;
    QString CMD_TXT;
    bool FlagTotalRota = false, Flag_ini_Importa = false, Flag_ini_Bal = false, Flag_ini_Log = false;
    QString DiretorioTemp;             // folder (with trailing separator) of received files
    int ProgressSinal = 0;             // percent shown on the signal progress pane

    // ---- Hardware ----------------------------------------------------------------------------
    quint8 Versao_Hardware = 0;
    quint8 NumeroCanais = 8;
    bool Mede64kLinhas = true;
    Capacidades capacidadesAtuais() const { return m_cap; }

    // ---- Link selection and transports --------------------------------------------------------
    void MenuUSBClick();
    void MenuIntranetClick();
    void MenuInternetClick();
    void MenuMqVirtualClick();
    void AjustaPaineisConexao();
    // Refreshes the port list from the ports that exist.
    void AtualizaPortas();
    // Opens the port chosen in the port list and asks the collector to identify itself.
    void ControlDropDownPortaUSBDropDownFooterButtonClick();
    // Opens a serial port (a device that just arrived) without writing to it, selected in the
    // port list when listed. False when it cannot be opened.
    bool AbrePorta(const QString& porta);
    bool VerificaPortaRede();
    bool ConectaRede();
    void BtnRedeOkClick();
    bool ReconectaPorta();
    bool ReconectaRede();
    bool ReconectaHID();
    void BtnSetEnderOstrelinClick();
    void BtnZR450Click();
    void btnZR450InfoClick();
    void LEDTemperaturaDblClick();
    // Reachability of the internet (TCP connection to HostVerificaInternet).
    bool VerificaInternet();

    bool portaAberta() const;
    bool socketConectado() const;
    bool Device_HID() const { return m_hid && m_hid->presente(); }
    void fechaPorta();
    void fechaSocket();

    // Socket events.
    void WSocketSessionConnected();
    void WSocketSessionClosed();
    void WSocketError();
    void WSocketSocksError(int erro);

    // ---- Command exchange ---------------------------------------------------------------------
    // Sends S on the active link and waits for a recognised reply. True when one arrived, when
    // the user stopped the wait, or at once for the virtual machine. False when `Stop` was
    // already set, when the wait ran out, when nothing could be sent (closed port or socket:
    // the link is re-established for the next command) or when a reconnection failed. The
    // identification ("ATT") on a closed link is answered by the re-establishing itself.
    bool Envia_Comando(QString S);
    // The same over the HID route collector.
    bool Envia_Comando_HID(QString S);
    // Writes S straight to the open serial port as single-byte characters, with no line
    // terminator and no reply wait (the sensor commands of hardware code 6). False when the
    // port is closed or the write fails.
    bool EscreveSerialDireto(const QString& S);
    // Writes the abort command "R" on the open link even while `Stop` is set, then waits,
    // within `LimiteWDT` ticks and whatever `Stop` says, for the collector's "AGUARDANDO", so
    // that this reply never answers the next command; one that comes after the wait is dropped
    // when it arrives. False when no link is open or no "AGUARDANDO" came within the wait.
    bool Envia_Abortar(bool viaHid = false);
    // One average of an acquisition (six-digit command): sends it, then waits for "PRONTO";
    // the sample line is then in `StrDadosMain` (emptied before each send, so that a line
    // that never came does not pass for the previous one). The average is asked
    // `TentativasMedia` times at most: after a silence (the collector gets "R" first), after a
    // line that is missing or holds fewer samples than the command's NP (the count goes to
    // StatusPaneComando), and after a command that could not be sent. At `Stop` the collector
    // gets "R" and the result is false. `FalhaMedia` tells why the last call failed. viaHid
    // sends it to the HID collector instead of the active link.
    bool Adquire_Media(const QString& comando, bool viaHid = false);
    int TentativasMedia = 3;
    enum class Falha { Nenhuma, Parado, SemResposta, Incompleta, Envio };
    Falha FalhaMedia = Falha::Nenhuma;

    // ---- Two-channel reading ---------------------------------------------------------------------
    // What the balancing and orbit windows ask of one reading: the acquisition command's
    // parameters and how the reply is taken.
    struct PedidoCanais {
        int indexFreq = 4;     // maximum-frequency digit
        int indexPontos = 2;   // sample-count digit: NP = 2^(indexPontos + 10) per input
        bool k0 = true;        // the once-per-revolution marks
        int indexGanho = 3;    // gain index digit of the command (the first input's)
        // 0: both inputs of the selected pair ("O1..." command, four characters per pair);
        // 1 or 2: the single-input command of that plane (hardware code 7, two characters).
        int plano = 0;
        bool centra = true;    // the mean of the decoded samples taken from every sample
        // A reply with fewer marks than this is a failed try ("Pontos insuficientes").
        int minimoMarcas = 0;
        QByteArray comando() const;
        qsizetype np() const;
    };
    // The result of a reading: on success NP samples of each input read (plano2 stays empty
    // for a single-input reading of plane 1, plano1 for plane 2) and the sample indexes of the
    // marks; on failure nothing but the cause.
    struct LeituraCanais {
        std::vector<float> plano1, plano2;
        std::vector<int> k0;
        Falha falha = Falha::Nenhuma;
        QString causa;         // the status text of the last failed try; empty on success
    };
    // One two-channel (or single-input) reading. The command is sent with its expected echo in
    // `LinhaParametros`; a different echo gets "R" and the command again, as often as it comes.
    // A reply is whole when "PRONTO" follows the right echo and a sample line filling NP
    // positions (samples and marks) with at least `minimoMarcas` marks; no reply, no line, a
    // short line or too few marks is a failed try, the reading is asked `TentativasMedia` times
    // in all. A sample line or "PRONTO" received before the command's echo belongs to an
    // aborted command and is dropped. `Stop` (the stop button, a page change, the window
    // closing) ends every wait: the collector gets "R" through `Envia_Abortar` and the
    // result is false with `Falha::Parado`. No virtual-machine path: the windows synthesise
    // their signals themselves.
    bool Le_Canais(const PedidoCanais& pedido, LeituraCanais& resultado);

    void Recebe_Serial();
    void Separa_Comando(const QByteArray& bloco);
    void GetData(quint16 vendor, quint16 produto, const QByteArray& dados);
    void TimerWDTTimer() { Wdt.TimerWDTTimer(); }

    // ---- Replies and hardware ------------------------------------------------------------------
    void InterpretaResposta(const QString& S);
    void SetVersaoHardware();
    bool Busca_Hard();
    void MostraTemperatura(const QString& S);

    // The expected echo of an acquisition command.
    static QString LinhaParametrosDe(const QString& comando);
    // The samples of one average that an acquisition command asks for (NP of its lines
    // digit; 0 for no such digit).
    static qsizetype AmostrasDoComando(const QString& comando);

private:
    enum class Origem { Outra, Rede };
    bool abrePortaSerial(const QString& porta);
    bool escreveSerial(const QByteArray& bytes);
    bool escreveSocket(const QByteArray& bytes);
    QString enderecoRede() const;
    bool camposRedeOk() const;
    void esperaResposta(bool rede, bool hid, bool& reconectou);
    bool identificacao(const QString& norm);
    void fimDaLinha();
    void salvaArquivoRecebido();
    void dadosSocket();
    void novoEnlace();

    bool m_descartaLinha = false;      // dropping the rest of an over-long line

    LinkHost& m_host;
    CanaisHost* m_canais = nullptr;
    SimuladorHost* m_simulador = nullptr;
    RedeHost* m_rede = nullptr;
    TransferenciaHost* m_transf = nullptr;
    std::unique_ptr<TransporteHid> m_hid;
    std::function<QStringList()> m_listaPortas;
    QSerialPort* m_serial;
    QTcpSocket* m_socket;
    Capacidades m_cap;
    Origem m_origem = Origem::Outra;
};

} // namespace koru
