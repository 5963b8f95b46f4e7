#pragma once
// The acquisition control of the main window: the action "Aquisição" with its checks, the
// passes over every channel window (validation, sensor supply and gain, level check with
// automatic gain, the averages of every active tab handed to the signal frames, the speed from
// the once-per-revolution pulses), continuous reading, the stop, the single device operations
// that other windows use (signal, level, cable, speed), the enabling of the read controls, the
// relay test, and "Salvar Todos" and "Adquire e Salva".
//
// It runs without widgets over the collector link, the main window (IPrincipalAquisicao), the
// channel windows (ICanalAquisicao) and their signal frames (TFrameSinal). Everything runs on
// the main thread; every device wait processes events and ends at the link's `Stop`.
//
// Retries are bounded: an average is asked three times at most (the link's Adquire_Media), and
// a channel that fails three passes in a row ends the run with a message that names the channel
// and the cause.
#include "routes/LeituraRota.h"
#include "shell/DashBoard.h"

#include <QString>

#include <functional>
#include <vector>

namespace koru {

class ICanalAquisicao;
class IMaquinaVirtual;
class LinkColetor;
class LinkHost;
class TFrameSinal;

// What the acquisition reads and sets on the main window.
class IPrincipalAquisicao {
public:
    virtual ~IPrincipalAquisicao() = default;

    // The channel windows, in the order of the channel-window array.
    virtual int NumeroJanelas() const = 0;
    virtual ICanalAquisicao* JanelaAquisicao(int i) const = 0;
    // The virtual machine's synthesis (used while it is the link).
    virtual IMaquinaVirtual* MaquinaVirtual() const = 0;
    // An imported waveform is processed in place of the collector's averages.
    virtual bool ImportaWave() const = 0;
    // The base data folder and the folder selected in the data-folder tree.
    virtual QString DiretorioBase() const = 0;
    virtual QString DiretorioDados() const = 0;
    // The preference "Trazer Janela para Frente".
    virtual bool JanelaParaFrente() const { return false; }
    // The configuration is no longer being opened (AbrindoConfig cleared).
    virtual void LimpaAbrindoConfig() {}

    // ---- Buttons, menus and captions ----------------------------------------------------
    // Continuous reading (BtnRepeat) is down.
    virtual bool BtnRepeat() const = 0;
    // "Aquisição" (BtnLerTodosCanais): enabled, down.
    virtual bool BtnLerTodosCanaisHabilitado() const = 0;
    virtual void SetBtnLerTodosCanaisHabilitado(bool h) = 0;
    virtual void SetBtnLerTodosCanais(bool pressionado) = 0;
    // The stop button shown down (idle).
    virtual void SetBtnParar(bool pressionado) = 0;
    // The caption of the relay test button.
    virtual void SetCaptionRele(const QString&) {}
    // The menu items that open, save and step through configurations while no pass runs.
    virtual void HabilitaMenusConfig(bool h) = 0;
    // The action "Salvar Todos".
    virtual void HabilitaSalvarTodos(bool h) = 0;
    // The read buttons of the orbit and balancing windows, when those are shown.
    virtual void HabilitaLeituraFerramentas(bool) {}
    // The route transfer window's animation stopped and its folder pane cleared.
    virtual void ParaTransferencia() {}
    // The main window's caption.
    virtual void SetCaption(const QString& caption) = 0;

    // ---- Saving ------------------------------------------------------------------------------
    // The open configuration document (full path; empty when none) and its unsaved changes.
    virtual QString NomeConfig() const = 0;
    virtual bool MudouConfig() const = 0;
    // The configuration's save-as; true when it was saved.
    virtual bool MenuSalvaConfigClick() = 0;
    // A temperature is required before saving (the thermometer button is down).
    virtual bool TermometroExigido() const { return false; }
    // Rewrites the configuration's dashboard status file, calling entreTendencias after each
    // trend document it reads; retidas gives the trend documents already in hand.
    virtual void GeraJSON(const std::function<void()>& /*entreTendencias*/, const TendenciasRetidas& /*retidas*/) {}
    // The count that every document opened and every channel window made or closed raises.
    virtual int TrocasConfig() const { return 0; }
    // The save of all tabs: `feitas` of `total` tabs written (0 of total before the first,
    // total of total at the end). The window shows it; between tabs the save lets the event
    // loop answer (user input aside).
    virtual void ProgressoSalvar(int /*feitas*/, int /*total*/) {}

    // ---- The open route ------------------------------------------------------------------
    // Before a save: the answer to replacing the route point's earlier reading (SemPergunta
    // when nothing is asked). Cancela saves nothing.
    virtual TSubstituicao PerguntaRota() { return TSubstituicao::SemPergunta; }
    // After a save: what it gave the route point.
    virtual void AtualizaRota(const TLeituraRota& /*leitura*/) {}
};

class TAquisicao {
public:
    // Why a channel could not be read.
    enum class Causa { Nenhuma, SemResposta, LinhaIncompleta, Nivel };

    TAquisicao(LinkColetor& link, LinkHost& host, IPrincipalAquisicao& principal);

    // The random 0 or 1 added to the virtual machine's speed (a generator of the program's by
    // default).
    std::function<int()> Aleatorio;
    // A channel window failing this many passes in a row ends the run.
    int FalhasPorCanal = 3;

    // ---- Actions ---------------------------------------------------------------------------
    // "Aquisição": the checks, then one pass over every channel window (or passes while
    // continuous reading is down). True when a pass read every window, without a stop. Does
    // nothing (false) while a pass runs.
    bool actAdquireExecute();
    // "Adquire e Salva": the acquisition, then "Salvar Todos" once a pass read every window.
    // Does nothing while a pass runs.
    bool actMedirSalvarExecute();
    // "Salvar Todos": the measurement file and trend row of every tab that holds a new reading.
    // True when every one of them was saved. Refused when a document was opened or a channel
    // window made or closed since the last reading began: the readings would go under another
    // configuration.
    bool actSalvarTodosExecute();
    // The stop: the link's cancel flag, the buttons and panes.
    void ActStopExecute();
    // The relay test button pressed or released: its caption and "SW=1" / "SW=0" on hardware
    // with a relay output. False when the command was not taken.
    bool BtnReleClick(bool pressionado);
    bool Rodando() const { return m_rodando; }
    // A reading that another part of the program drives channel by channel with LerCanal (the
    // scheduler): its readings count as taken under the configuration open now, and no pass
    // starts until it ends. False (nothing begun) while a pass runs.
    bool IniciaLeituraExterna();
    void TerminaLeituraExterna();

    // ---- The pass and its steps ---------------------------------------------------------
    bool LerTodosCanais();
    // Two channel windows share an input or a name (ignoring case): the first is brought to the
    // front, "Configuração Repetida!", and the stop flag is set.
    bool NomeRepetido();
    bool VerificaCanal(int janela);
    // Every active tab of one channel window; false (the cause in UltimaCausa) when it could not
    // be read. A stop ends it with true.
    bool LerCanal(int janela);
    // "Ler esse Canal": one window checked and read, the read controls locked meanwhile. Does
    // nothing (false) while a pass runs.
    bool LerEsseCanal(int janela);
    // One average of a tab into its frame.
    bool Le_Sinal(TFrameSinal& frame, ICanalAquisicao& canal);
    // Level check of collector input nrCanal (1-based); the link's Over, Under and Nivel_Ok.
    bool Le_Nivel(int nrCanal);
    // Cable check of a channel window: the pane says a short or open cable. False when the
    // command was not taken.
    bool Checa_Cabo(int janela);
    // One speed reading into the link's RotacaoMain. False when the command was not taken or
    // no reading came within the watchdog.
    bool Mede_RPM();
    // The read controls of every channel window and tab, and of the main window; they stay
    // off while the scheduler runs.
    void Leitura_Habilitada(bool ativo);

    Causa UltimaCausa = Causa::Nenhuma;
    // Why the last "Aquisição", "Adquire e Salva" or "Salvar Todos" did not read or save
    // everything (the warning shown, the channel not read, the stop); empty after a success.
    QString Motivo;
    // Each tab of the last "Salvar Todos" that held a new reading, in order, with its result.
    struct TAbaSalva {
        int Janela = 0;
        int Aba = 0;
        bool Salvo = false;
    };
    std::vector<TAbaSalva> AbasSalvas;
    // The largest alarm state and the velocity overall of the last "Salvar Todos" (the route's).
    int AlarmeSalvo = 0;
    float ValorRota = 0;
    // What the last "Salvar Todos" gave the route (also when no route is open).
    TLeituraRota LeituraRota;

    static QString TextoCausa(Causa c);
    // The six-digit acquisition command of a tab: input - 1, "1" unless envelope, maximum
    // frequency index, lines index, "1" with the once-per-revolution input, gain index.
    static QString ComandoAquisicao(int nrCanal, int normaIndex, int indexFreq, int indexPontos, bool k0, int ganho);

private:
    bool maquinaVirtual() const;
    bool semDispositivo() const;
    ICanalAquisicao& janela(int i) const;
    bool falhaVerificaCanal();
    void soltaBotaoLer();
    void preparaAbas();
    // The level step of a channel: supply, gain and level command, or the virtual machine's
    // level record. False (with the cause) when it could not be done or the user stopped.
    bool nivel(ICanalAquisicao& c);
    // The averages of one tab; refazNivel when an over range sends the channel back to the
    // level step.
    bool leAba(TFrameSinal& f, ICanalAquisicao& c, bool& refazNivel);
    void fimPorParada(TFrameSinal* f, ICanalAquisicao& c);
    bool falha(Causa c);
    // A warning box, kept as the reason of the failure.
    void aviso(const QString& texto);
    // What the save of AbasSalvas gave the route, and the earlier trend row of each saved tab
    // removed (the new reading replaces it).
    TLeituraRota leituraRota(bool algumLido, bool todos, int alarme, float valor) const;
    void substituiLeituraAnterior();
    // The trend documents of the tabs of AbasSalvas that were written, found by their file
    // (the status document spells their names its own way); the tabs are looked up again at
    // each question, as windows may close meanwhile.
    TendenciasRetidas tendenciasSalvas() const;

    LinkColetor& m_link;
    LinkHost& m_host;
    IPrincipalAquisicao& m_principal;
    bool m_rodando = false;
    int m_trocasLeitura = 0;  // TrocasConfig when the last reading began
};

} // namespace koru
