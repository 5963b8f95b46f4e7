#pragma once
// The channel window of one measuring point: one collector input with its sensor, supply, gain
// and speed, and one tab per signal frame. It is a child window of the main window's window
// area; its frames reach it as their channel (ICanal), the main window as one of its channel
// windows (IJanelaCanal) and the microphone recorder as its host (IHostGravador). Its settings
// go to and from its channel object of the configuration document (TConfigCanal). It closes only
// when its configuration is saved, never while a reading writes into it, and then leaves the
// main window's channel-window array at once.
#include "channel/ConfigCanal.h"
#include "channel/ICanalAquisicao.h"
#include "channel/IHostGravador.h"
#include "channel/IJanelaCanal.h"
#include "channel/Marcadores.h"
#include "frame/ICanal.h"

#include <QMdiSubWindow>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace koru {

class IArquivos;
class IPrincipal;
class TFrameSinal;
class TFrameSinalWidget;
class TGravadorAudioWidget;
class TPainelAnalise;
struct TDiagnostico;

// The peaks that the broken-bar evaluation located on the active tab: the line frequency's
// amplitude A1 and its slip sideband's A2, at the sideband frequency in Hz.
struct TPicosBarras {
    float FreqLateral = 0;
    float A1 = 0;
    float A2 = 0;
};

class TFrmCanal : public QMdiSubWindow, public ICanal, public IJanelaCanal, public IHostGravador, public ICanalAquisicao {
    Q_OBJECT
public:
    TFrmCanal(IPrincipalCanal& principalCanal, IPrincipal& principal, IArquivos* arquivos = nullptr, QWidget* parent = nullptr);
    ~TFrmCanal() override;

    // ---- Fields -----------------------------------------------------------------------------
    // The automatic gain lowered the gain during the current reading (no raise again in it),
    // and an over range was reported during its averages; the acquisition clears both.
    bool FlagSubiuGanho = false;
    bool FlagOver = false;
    // Tabs close as a whole (the window closes, an import replaces them): the last tab may go.
    bool FecharTodosTabs = false;
    // A tab's close asks first; set once the window has been filled from a document.
    bool ConfirmaFechaAba = false;
    // The stored kinematics of the point (bearings, gearbox and planetary stages, belt and
    // motor fields, fault-frequency table, electrical frequency), edited by the analysis panel.
    // Its sensor and tab fields are not used: the controls and the frames hold those.
    TConfigCanal Cinematica;
    // The automatic diagnosis of the last velocity spectrum.
    std::array<float, 13> Val_Bandas{};

    // ---- Controls ---------------------------------------------------------------------------
    QToolBar* ToolbarCanal = nullptr;
    QToolButton* BtnNrCanalBotao = nullptr;      // the collector input in large red digits
    QToolButton* ControlDropDownCanal = nullptr; // "Canal n"; drops PanelCanal
    QWidget* PanelCanal = nullptr;
    QLineEdit* EditNomeCanalEdit = nullptr;      // the point name, upper case
    QRadioButton *RdBtnAcelBotao = nullptr, *RdBtnCorr = nullptr, *RdBtnProx = nullptr, *RdBtnMic = nullptr,
                 *RdBtnOutro = nullptr;
    QLineEdit* NumIOSensiEdit = nullptr;         // sensitivity, mV per unit
    QLineEdit* EditUnidadeEdit = nullptr;        // editable for "Outro" only
    QCheckBox* CheckBoxICP = nullptr;            // sensor supply
    QCheckBox* ckbxCabo = nullptr;               // cable check (hardware codes 12 and above)
    QComboBox* ComboBoxGanhoBox = nullptr;       // gain 1..32, index 0..5
    QCheckBox* CheckBoxGanhoAuto = nullptr;
    QPushButton* BtnRodapeCanal = nullptr;       // the drop-down's footer: "Nr. Canal = n"
    QFrame* PanelRPM = nullptr;
    QLineEdit* EditRPMEdit = nullptr;            // the machine speed, RPM
    QMenu* PopupMenuRPM = nullptr;
    QAction *MenuDefineRPM = nullptr, *MenuDefineRPMTodas = nullptr, *MenuColarTodas = nullptr;
    QAction *MenuCopiarRPM = nullptr, *MenuColarRPM = nullptr;
    QToolButton* BtnK0 = nullptr;                // once-per-revolution sensor in use
    QToolButton* BtnCPMBotao = nullptr;          // down: frequencies in kCPM
    QToolButton* BtnNovaAba = nullptr;
    QToolButton* BtnLerCanal = nullptr;          // "Ler esse Canal"
    QToolButton* BtnAnaliseBotao = nullptr;      // shows the analysis panel
    TGravadorAudioWidget* GravadorAudio = nullptr; // its buttons in the tool bar, its list at the right
    QSplitter* SplitterCanal = nullptr;          // tabs | recordings list | analysis panel
    QTabWidget* PageControlCanal = nullptr;
    // The kinematics calculators, hidden: made when first asked for (the analysis button),
    // from the window's stored inputs.
    TPainelAnalise* PainelAnalise();
    QLabel *StatusPaneStatus = nullptr, *StatusPaneOver = nullptr, *StatusPaneFiltro = nullptr;

    // The frame of tab j, or null.
    TFrameSinalWidget* Frame(int j) const;

    // ---- IJanelaCanal ---------------------------------------------------------------------
    int MyIndex() const override { return m_myIndex; }
    void SetMyIndex(int indice) override;
    int NrCanal() const override { return m_nrCanal; }
    QString NomeCanal() const override { return EditNomeCanal(); }
    int NumeroAbas() const override;
    TAbaCanal Aba(int j) const override;
    void SetCaptionAba(int j, int imagem, const QString& caption) override;
    // A tab sheet with a new signal frame of this window, made the active page.
    int NovaAba() override;
    void Posiciona(int left, int top) override;

    // ---- ICanal -------------------------------------------------------------------------------
    QString EditNomeCanal() const override;
    void SetEditNomeCanal(const QString& nome) override;
    QString EditUnidade() const override;
    QString BtnNrCanal() const override { return QString::number(m_nrCanal); }
    QString NumIOSensiTexto() const override;
    float NumIOSensi() const override;
    bool RdBtnAcel() const override;
    void SetRdBtnAcel(bool acelerometro) override;
    int ComboBoxGanho() const override;
    bool BtnCPM() const override;
    void SetEditRPM(float rpm) override;
    float EditRPM() const override { return ValorRPM(); }
    void SetMenuDefineRPMEnabled(bool habilitado) override;
    void SetStatusPaneStatus(const QString& texto) override;
    void SetStatusPaneFonte(const char* fonte, const QString& resto) override;
    void SetImagemAba(int aba, int imagem) override;
    void MostraAba(int aba) override;
    bool MovendoSplit() const override;
    // Gives splitter S ('E' left, 'D' right, 'C' centre) of every frame the position pos
    // (pixels), or pos percent of the splitter with SetPosSplitterPorCento.
    void SetPosSplitter(QChar S, int pos) override;
    void SetPosSplitterPorCento(QChar S, int porCento);
    void Calcula_Diag_IA(TFrameSinal& frame) override;
    // The alarm colour on tab `aba` and around the window (none: the plain colours).
    void SetCorAlarme(int aba, uint8_t alarmeFrame) override;

    // ---- IHostGravador --------------------------------------------------------------------------
    QString NomeConfig() const override;
    QString DiretorioDados() const override;
    QString DiretorioBase() const override;
    QString NomePonto() const override { return EditNomeCanal(); }
    QString EnderArquivoAudio() const override { return m_enderArquivoAudio; }
    void SetEnderArquivoAudio(const QString& pasta) override { m_enderArquivoAudio = pasta; }

    // ---- Channel set-up -----------------------------------------------------------------------
    void SetNrCanal(int nr);
    // The collector input with every tab's trend table saying "Canal n".
    void DefineNrCanal(int nr);
    // The number cycles 1, 2, ... up to the hardware's number of inputs; the tabs' trend tables,
    // the captions and the channel menu follow.
    void BtnNrCanalClick();
    // The drop-down closed: another window with the same number or name is warned about.
    void ControlDropDownCanalCloseUp();
    // The sensor kind chosen by the user: the unit follows, only an accelerometer keeps the
    // supply, only "Outro" edits its unit.
    void RdBtnAcelClick();
    // The sensor group and the analysis panel back to their defaults (the preferences' sensor).
    void ResetJanela();
    // The cable check shown (hardware codes 12 and above); hidden, it is unchecked.
    void MostraCabo(bool visivel);
    // The read button and the point name enabled for readings (Leitura_Habilitada).
    void HabilitaLeitura(bool habilitado) override;

    // ---- Sensor commands and automatic gain -----------------------------------------------------
    // The sensor supply ("I", input, 1 or 0) and gain ("G", input, gain index) commands through
    // the link, then a pause of 100 and 200 ms. Nothing is sent while a configuration opens
    // (true). Hardware code 6 gets the text straight on the serial port, with no CR and no
    // reply; false when the port is closed.
    bool ICPClick() override;
    bool SetBoxGanho() override;
    // One automatic gain step after a level check: over range lowers the gain, under range
    // raises it unless it went down in this reading. The new gain is not sent here. True when
    // the gain changed.
    bool AjustaGanho() override;
    // The level pane after a level check: "OVER", "UNDER" (hidden at the highest gain), or the
    // cable texts through SetStatusPaneOver.
    void IndicaNivel() override;
    void SetStatusPaneOver(const QString& texto) override;

    // ---- Speed ----------------------------------------------------------------------------------
    // The speed field's value (0 when empty).
    float ValorRPM() const override;
    // A new speed goes to every frame (its marks and, on a velocity tab, the diagnosis).
    void EditRPMChange();
    // Double click on the speed panel: the speed from the active tab's located peak.
    void PanelRPMDblClick();
    // "Define RPM": the active tab's speed from its located peak, written into its measurement
    // and trend. "Define RPM em Todas": the speed field's value given the same way to every tab.
    void MenuDefineRPMClick();
    void DefineRPMTodasClick();
    // "Colar em Todas": this window's speed into every channel window.
    void ColarEmTodasClick();
    // kCPM or Hz on every frame.
    void BtnCPMClick();

    // ---- Tabs -----------------------------------------------------------------------------------
    // "Nova Aba": a tab, the frame's mark menus, the channel menu.
    void BtnNovaAbaClick();
    // The close of tab j (its close button): refused for the only tab, on "No" to the question,
    // while a reading writes into the window, or by FrameClose. True when the tab went.
    bool FechaAba(int j);
    // The clean-up of a closing tab's frame; an out-of-date trend table is offered for saving.
    // False on Cancel: the tab and its table stay.
    bool FrameClose(TFrameSinal& frame);
    // "Ler esse Canal": the main window reads this window.
    void BtnLerCanalClick();
    // A reading or a sensor command runs in this window, or a frame still processes averages:
    // neither the window nor a tab may close.
    bool Ocupada() const;

    // ---- Channel object ----------------------------------------------------------------------------
    // The window's settings as the channel object stores them (without the tabs).
    TConfigCanal Config() const;
    // The channel object of the window with one frame object per tab; with overWriteHst false
    // each tab's trend document is saved too. Without a configuration name the configuration's
    // save-as runs instead and there is no object.
    std::optional<Json> SalvaConfigCanal(bool OverWriteHst);
    // Fills the window from its channel object: every key on its own, the speed emptied, the
    // tabs made as many as the frame objects (one at least; closing surplus tabs stops at a
    // refusal), each reading its frame object and trend document. False for no object.
    bool AbreConfigCanal(const Json& V_OBJ, QStringList* avisos = nullptr);
    // A window made for a channel object: its first tab waits for its controls until the
    // object is read into it.
    void AdiaAbas();

    // Translates the window and its frames into the interface language.
    void Traduz();

    // ---- The acquisition's view of the window (FrmCanalAquisicao.cpp) ---------------------------
    bool GanhoAutomatico() const override;
    bool VerificaCabo() const override;
    bool UsaK0() const override;
    void LimpaEditRPM() override;
    bool OverNosDados() const override { return FlagOver; }
    void SetFlagOver(bool v) override { FlagOver = v; }
    void SetFlagSubiuGanho(bool v) override { FlagSubiuGanho = v; }
    void SetCaption(const QString& caption) override;
    void AbasEmVermelho() override;
    // The broken-bar report of the analysis panel, cleared before each acquisition.
    void LimpaDiagnostico() override;
    void TrazParaFrente() override;
    void AbreDropDownCanal() override;
    void SetDropDownCanalHabilitado(bool h) override;
    void SetEditNomeCanalHabilitado(bool h) override;
    void HabilitaSensor() override;
    TFrameSinal* FrameAba(int j) const override;

    // ---- Analysis panel and kinematic markers (FrmCanalAnalise.cpp) ---------------------------
    // BtnAnaliseClick: the panel shown while the button is down; hidden, its groups close and
    // the search panel leaves; the markers are cleared and the selected ones drawn again.
    void BtnAnaliseClick();
    // The marks of one frequency on every tab: Rot RPM x Val thousandths of an order; lines at
    // its harmonics with ShowAll, labels S1 and S2. Nothing but the clearing without a speed or
    // a coefficient.
    void PosRol(const QString& S1, const QString& S2, bool ShowAll, float Rot, float Val);
    // Removes every kinematic marker (item class 4) from both charts of every tab.
    void LimpaHarmonicas();
    // The markers that marcas gives for each tab's spectrum (its upper X bound passed in),
    // with the period marks on the waveform; a failure on one tab leaves the others drawn.
    void DesenhaMarcas(const std::function<TMarcasFreq(double xMax)>& marcas);
    // The four lines of a bearing at a speed on every tab.
    void PutAllRol(const TRol& Rol, float Rot);
    // The main and relative spectrum cursors, in the charts' unit, on every tab whose band
    // cursor option is checked.
    void CursoresBandas(float cursor1, float cursor2);
    // The broken-bar evaluation's cursors on the active tab: the main one on the line
    // frequency F, the relative one on its slip sideband, both moved onto the peaks nearby.
    // None without a spectrum.
    std::optional<TPicosBarras> LocalizaPicosBarras(float F, int P, float rpm);
    // The diagnosis again on every velocity tab (the electrical frequency changed).
    void DiagnosticoTodasAbas();
    // The main window's bearing search panel docked over this window: at its right, beside the
    // analysis panel, under the tool bar.
    void AcomodaPainelBuscaRol(QWidget* painel);
    void SetStatusPaneFiltro(const QString& texto);
    // A stored setting changed: the configuration has unsaved changes.
    void MarcaAlterada() { alterou(); }
    IPrincipalCanal& PrincipalCanal() const { return m_principalCanal; }
    IPrincipal& Principal() const { return m_principal; }

    // ---- ICanal: the analysis panel as the frames read it -----------------------------------------
    bool BtnAnalise() const override;
    bool GroupAberto(TGrupoAnalise g) const override;
    void SetFreqCursor(float hz) override;
    void CalculaCorreia() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The layout (FrmCanalTela.cpp, with SetCorAlarme).
    void montaTela();
    QWidget* montaPainelCanal();
    void montaRPM();
    void ligaSinais();
    void mostraNrCanal();
    void aplicaSensor();
    void selecionaSensor(std::optional<TipoSensor> tipo);
    void aplicaConfig(const TConfigCanal& c, bool posicao);
    bool enviaComandoSensor(const QString& comando, int pausaMs);
    void abaMudou(int j);
    void mostraBotaoFechar();
    void alterou();
    void porFrame(const std::function<void(TFrameSinalWidget&)>& f) const;
    void aplicaPosicao(QChar S, const std::function<void(QSplitter*)>& f);
    void posicionaBuscaRol(QWidget* painel);

    IPrincipalCanal& m_principalCanal;
    IPrincipal& m_principal;
    IArquivos* m_arquivos;
    int m_myIndex = 0;
    int m_nrCanal = 1;
    // The status pane's source text and the rest after it, while the pane shows them.
    QByteArray m_statusFonte;
    // "Não Lido" in the language the caption was given in (a caption may end with it).
    QString m_naoLido;
    QString m_statusResto;
    QString m_enderArquivoAudio;
    QString m_nomeQueCabe;  // the point name as it last fitted in a folder name
    QButtonGroup* m_sensores = nullptr;
    QWidget* m_corpo = nullptr;
    int m_ocupada = 0;  // readings and commands running in this window
    TPainelAnalise* m_painelAnalise = nullptr;
    float m_freqCursor = 0;                         // kept for the panel until it is made
    std::unique_ptr<TDiagnostico> m_diagnostico;    // the last diagnosis, until the panel is made
    bool m_abrindoAbas = false;  // the channel object's tabs are being made
    bool m_mostraAposLer = false;
    bool leObjetoCanal(const Json& V_OBJ, QStringList* avisos);
    void mostraAbas();
};

} // namespace koru
