#pragma once
// What the collector link needs of the windows that hold it. The main window implements
// these small interfaces (its status panes, tool buttons and the channel, simulator, network
// set-up and route transfer windows); the tests implement them with fakes. Every method has
// a default that does nothing, so a holder implements only what it shows.
#include <QString>
#include <QStringList>

namespace koru {

// Colour of the battery bar.
enum class CorBateria { Vermelho, Amarelo, Lima, Azul };

// The link widgets shown for the selected link.
struct PaineisConexao {
    bool dropDownPortaUSB = false;   // ControlDropDownPortaUSB
    bool dropDownRede = false;       // ControlDropDownRede, BtnZR450, btnZR450Info
    bool enderecoIntranet = false;   // IPAddressMain, EditNomeIP, LabelNomeIP
    bool koruServiceHabilitado = false; // BtnKORUService
    bool editInternet = false;       // EditInternet
    bool btnSetEnderOstrelin = false;
    QString labelIP;                 // "IP:" or "URL:" (empty: unchanged)
};

// What the identified hardware offers (the tool buttons and displays of the main window).
struct Capacidades {
    quint8 NumeroCanais = 8;
    bool Mede64kLinhas = true;
    bool bateriaVisivel = false;     // ProgressStatusBarBat
    bool termometroVisivel = false;  // LEDTemperatura
    bool orbitaVisivel = true;       // BtnOrbita
    bool balancoVisivel = true;      // BtnBalance
    bool spacerBalanceVisivel = true;
};

// The network field that a warning sends the focus to.
enum class CampoRede { Porta, EnderecoIP, EnderecoInternet };

// Status panes, indicators and questions of the main window.
class LinkHost {
public:
    virtual ~LinkHost() = default;

    virtual void statusComunica(const QString&) {}  // StatusPaneComunica
    virtual void statusComando(const QString&) {}   // StatusPaneComando
    virtual void statusWDT(const QString&) {}       // StatusPaneWDT
    virtual void status450(const QString&) {}       // StatusPane450Main
    virtual void progressoSinal(int /*percent*/) {} // ProgressSinal
    virtual void bateria(int /*percent*/, CorBateria) {}
    virtual void temperatura(const QString& /*texto*/) {} // LEDTemperatura caption
    virtual void paineis(const PaineisConexao&) {}
    virtual void capacidades(const Capacidades&) {}
    virtual void botaoPararPressionado() {}         // BtnParar shown pressed
    virtual void escondeDropDownUSB() {}            // ControlDropDownPortaUSB hidden
    virtual void escondeDropDownRede() {}           // ControlDropDownRede hidden
    virtual void focaCampo(CampoRede) {}

    // The scheduler runs (its play button is down): network-field warnings stay silent.
    virtual bool agendadorAtivo() const { return false; }
    // The files window rebuilds histories: the serial port is neither opened nor probed.
    virtual bool refazendoHistorico() const { return false; }
    // Re-opens the current configuration document, which restores the stored address and port.
    virtual void reabreConfiguracao() {}
};

// The channel windows and their tabs (subsystem 5): adapted to the identified hardware.
class CanaisHost {
public:
    virtual ~CanaisHost() = default;
    // For every channel window: the cable-test box visible (and unchecked when hidden) as
    // given; for every tab: the frequency and lines lists adjusted (see AjustaListaFiltro and
    // AjustaListaLinhas in LinkColetor.h).
    virtual void ajustaCanais(bool caboVisivel, bool mede64kLinhas) = 0;
};

// The virtual-machine window (subsystem 5): shown while the virtual machine is the link.
class SimuladorHost {
public:
    virtual ~SimuladorHost() = default;
    virtual void mostraSimulador() = 0;  // stay-on-top, shown, brought to the front
    virtual void escondeSimulador() = 0;
};

// The collector's network set-up over UDP (discovery, remote reset, settings window).
class RedeHost {
public:
    virtual ~RedeHost() = default;
    virtual void descobreRede() = 0;                 // btnDiscoverClick
    virtual void resetRemoto(const QString& ip) = 0; // btnResetRemotoClick
    virtual void mostraJanelaRede() = 0;             // the network settings window
};

// Pages of the route transfer window.
enum class PaginaTransferencia { Tablet = 0, ZR310 = 1, Coletor = 2 };
// Buttons of the route transfer window that a collector's arrival or removal enables or disables.
enum class BotaoTransferencia { ExportaRota310, ImportaRota310, ImportaRota31x, DadosBalance, DadosInsp, GetLog };

// The route transfer window (subsystem 7), fed by the replies of a route collector and told of
// the collectors' arrival and removal.
class TransferenciaHost {
public:
    virtual ~TransferenciaHost() = default;
    virtual void mostra() {}                          // shown in its normal state, brought to the front
    virtual void selecionaPagina(PaginaTransferencia) {}
    // Lista_Rotas_ZR31x: the search for a collector drive and its route listing; true when a
    // drive was found (Found_ZR31x).
    virtual bool Lista_Rotas_ZR31x() { return false; }
    virtual void habilitaBotao(BotaoTransferencia, bool) {}
    virtual void paraAnimacao() {}                    // AnimateImportaExporta hidden and stopped
    virtual void maisUmaParte() {}                    // ProgressStatusImportRota: one part more
    virtual void totalPartes(int /*total*/) {}        // parts total, parts complete := 0
    virtual void partesCompletasZero() {}             // parts complete := 0
    virtual void statusDir(const QString&) {}         // StatusPaneDir
    virtual void statusExpRota(const QString&) {}     // StatusPaneExpRotaStatus
    virtual void limpaRotas() {}                      // CmbListaRotas cleared
    virtual void adicionaRota(const QString&) {}      // one entry more
    virtual void selecionaPrimeiraRota() {}
    virtual void mostraLog(const QStringList&) {}     // MemoLog shown with these lines
    virtual void Set_Btn_State(bool) {}
    virtual void Files_To_HST() {}
    virtual void Files_To_Bal() {}
    // Every line of the collector reaches the dispatcher (a transfer is still alive).
    virtual void linhaRecebida() {}
};

} // namespace koru
