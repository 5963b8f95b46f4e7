#pragma once
// The main window: the window area of the channel windows, the menus, tool bar and status bar,
// and the hub of the shared state that every other window reads. It holds the one collector
// link, the channel-window array, the settings and the preferences model, and is the frames'
// main window (IPrincipal), the channel windows' (IPrincipalCanal) and the link's (LinkHost).
// The logic lives in the models of src/shell; this class shows them.
#include "channel/IJanelaCanal.h"
#include "device/ChegadaUsb.h"
#include "device/LinkColetor.h"
#include "device/LinkHost.h"
#include "frame/IPrincipal.h"
#include "shell/Aquisicao.h"
#include "shell/Configuracoes.h"
#include "shell/Fechamento.h"
#include "shell/Idioma.h"
#include "shell/ImportaCSV.h"
#include "shell/ModeloPreferencias.h"
#include "shell/RegistroCanais.h"
#include "shell/PastasDados.h"
#include "shell/ui/JanelaFerramenta.h"

#include <QMainWindow>
#include <QPointer>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDockWidget;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;

namespace koru {

class PainelDirBase;
class PainelImpWave;
class PainelUsuarios;
class PortaoExterno;
class TComandoExterno;
class TDocumentoConfig;
class TeclaGlobal;
class TfrmBalance;
class TFrmImpExpRota;
class TfrmWzdTeclas;
class TFrmCanal;
class TFrmPreferencias;
class TFrmSimula;
class TPrincipalConfig;
class TFrmWizard;
class TFrmOrbita;
class IHostOrbita;
class TPrincipalWizard;
class UsuariosInspecao;
class TfrmConfigUDP;
class TfrmAgendador;
class TFrmCadMaquina;
class TFrmCamera;
class IHostAgenda;
class IHostEditorRotas;
class IHostLogRota;
class TfrmEditorRotas;
class TFrmLogRota;
class TUsbClass;
class TFrameSinalWidget;
class TFrmArquivos;
class TFrmWord;
class IPrincipalWord;
class IArquivos;
class IPrincipalArquivos;
class IListaRelatorio;
class TPainelBuscaRol;
class TPainelMotores;
class TfrmRotas;
class IPrincipalRotas;
class ICameraRota;

// What the main window asks of its tool windows; each has a neutral default until the window
// that answers it is made.
struct TVizinhos {
    std::function<bool()> agendadorAtivo;          // the scheduler's play button is down
    std::function<bool()> rotaEmAnalise;           // the routes window's analysis box is checked
    std::function<bool()> cadastroAlterado;        // the machine record has unsaved changes
    std::function<bool()> salvaCadastro;          // true when it was saved
    std::function<void(const QString& pasta)> gravaListasWord;  // "Recomenda.txt", "Diagnostico.txt"
    // "Ler esse Canal": the acquisition of the channel window of that index; true when read.
    std::function<bool(int indice)> lerCanal;
    // The route window opens the route document and shows itself in its normal state.
    std::function<void(const QString& rota)> abreRota;
    // The route window closes the open route ("Fechar Rota"); true when none stays open.
    std::function<bool()> fechaRota;
    // The route runner: before a save, the question about the route point's earlier reading;
    // after it, the point updated with what the save gave.
    std::function<TSubstituicao()> perguntaRota;
    std::function<void(const TLeituraRota& leitura)> atualizaRota;
    // The files window is in its own analysis mode (the route runner then refuses its own).
    std::function<bool()> arquivosEmAnalise;
};

// The main window's file dialogs: the configuration documents, the files to import and the
// route documents.
enum class Dialogo { AbrirConfig, SalvarConfig, ArquivoWave, ImportarCSV, AbrirRota };

class TFormMain : public QMainWindow,
                  public IPrincipal,
                  public IPrincipalCanal,
                  public LinkHost,
                  public CanaisHost,
                  public SimuladorHost,
                  public UsbHost,
                  public IPrincipalAquisicao,
                  private IFechamento {
    Q_OBJECT
public:
    // The main window's creation: settings read, link set up, texts in the stored language.
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // ---- Shared state -------------------------------------------------------------------
    LinkColetor* Link = nullptr;            // the one link to the collector
    ModeloPreferencias* Prefs = nullptr;    // the preferences
    TRegistroCanais Canais;                 // FCanal, FormToClose, MudouConfig, NomeConfig...
    TConfiguracoes Ini;                     // the settings file as read at start
    TVizinhos Vizinhos;
    QString EnderIniKoru;                   // the settings file; empty when there is no folder
    QString DiretorioRotas, DiretorioDashBoard, DiretorioTemp;   // with a trailing separator
    QString DirIniFotos, DirIniDocs;
    int IndexCanalAtivo = 0, IndexAbaAtiva = 0;

    // The report template wizard ("Novo Modelo"): its answers read again, shown at its first
    // page. The designer on a template file (with none, on its current document).
    void AbreWizardRelatorio();
    void EditaModeloRelatorio(const QString& arquivo);
    // The data-folder jobs with the rename timer and the rename and copy workers, and the
    // drop-down's folder tree over them (FormMainTeclas.cpp).
    TarefasPastas* Pastas = nullptr;
    PainelDirBase* PanelDirBaseDrop = nullptr;

    // ---- Tool windows, created by the start-up in their order ------------------------------
    std::map<QString, TJanelaFerramenta> Ferramentas;   // by class name ("TFrmOrbita"...)
    TFrmSimula* FrmSimula = nullptr;                     // the virtual machine, its synthesis
    TfrmConfigUDP* frmConfigUDP = nullptr;               // the collectors' network set-up
    TFrmWizard* FrmWizard = nullptr;                     // the configuration wizard
    QPointer<TFrmOrbita> FrmOrbita;                      // the orbit window (a child of the window area)
    TfrmEditorRotas* FrmEditorRotas = nullptr;           // "Editor de Rotas"
    TFrmLogRota* FrmLogRota = nullptr;                   // "Relatório de Rota", the route log
    TfrmRotas* FrmRotas = nullptr;                       // the route runner ("Rotas e Inspeção")
    // The dock panel on the left of the window area, where the route runner (and the files
    // window) go in their analysis mode; made when first asked for, hidden.
    QDockWidget* PainelDock();
    QDockWidget* pnlDock = nullptr;
    // The files and reports window (FormMainArquivos.cpp): the frames' files window; the route
    // runner reads its analysis mode and fills its report list.
    TFrmArquivos* FrmArquivos = nullptr;
    IArquivos* Arquivos() const;
    // The word-processor report window (FormMainWord.cpp): its point labels follow the active tab.
    TFrmWord* FrmWord = nullptr;
    // The device notices and their handlers (collectors plugged in and removed).
    TUsbClass* UsbDevice = nullptr;
    ChegadaUsb* Chegada = nullptr;
    TJanelaFerramenta& Ferramenta(const char* classe);
    // Creates the tool window of that class, hidden and owned by the main window. Every class of
    // the start list has one; a class without a window is a programming error: reported, and false.
    bool CriaFerramenta(const QString& classe);

    // ---- Actions (bound to their effects by the parts of the main window that own them) ---
    QAction *actAjuda, *actSalvarTodos, *actAbreConfig, *actAdquire, *actMedirSalvar, *actSalvaConfig;
    QAction *actRotas, *actAbrirRota, *actPreviousConfig, *actNextConfig, *actAbrirConfigRota, *actReportRota;
    QAction *ActNextMaq, *ActPrevMaq, *actMSN, *actEditarRotas, *actNovaJanela, *actJanelasHor, *actJanelasVer;
    QAction *actCascata, *actMinimizar, *actFechar, *ActStop;

    // The actions above in the order of the action list (the hot keys bind by that order).
    QList<QAction*> ActionList() const;

    // ---- Hot keys and inspection users (FormMainTeclas.cpp) --------------------------------
    TfrmWzdTeclas* frmWzdTeclas = nullptr;     // the hot-key editor; applies "Teclas.cfg"
    TeclaGlobal* TeclaSistema = nullptr;       // Shift+Ctrl+F12 from any program (X11)
    UsuariosInspecao* Usuarios = nullptr;      // the inspection users of the base folder
    PainelUsuarios* PainelLogin = nullptr;     // the login, on the preferences window
    // `Nivel_Usuario`: 0 nobody logged in, 1 inspector, 2 administrator.
    int Nivel_Usuario() const;
    // The system-wide key was pressed: "Adquire e Salva", unless an acquisition runs.
    void TeclaSistemaPressionada();
    // Opening the "Diretório Base" drop-down: a missing base or dashboard folder sends to the
    // preferences (FormMainPastas.cpp).
    void ControlDropDownDirBaseDropDown();
    void MenuRenomeiaConfigClick();
    void MenuCopiaConfigClick();
    // "Exporta Inspeção" of the tree's menu and of the files window: the checklists below a
    // folder on a new workbook, opened by AbridorPlanilha (the desktop's when unset).
    void ExportaInspecaoPasta(const QString& pasta);
    std::function<bool(const QString& caminho)> AbridorPlanilha;

    // ---- Preferences window and dashboard status (FormMainPreferencias.cpp) ----------------
    TFrmPreferencias* FrmPreferencias = nullptr;   // the preferences, with the login
    // Rewrites the dashboard status document of a configuration (full path): after "Salvar
    // Todos", after a trend recompute and by the batch jobs. Nothing without a dashboard folder.
    void GeraJSON(const QString& Nome_Config) override;
    // The dashboard folder of the preferences changed: the status documents kept so far in the
    // base folder's tree move to a first dashboard folder of its own; the marker file follows.
    void DirectoryEditDashBoardChange(const QString& texto);

    // ---- Acquisition --------------------------------------------------------------------------
    std::unique_ptr<TAquisicao> Aquisicao;
    // "Aquisição", "Adquire e Salva" and "Salvar Todos" with the link fields read first.
    bool actAdquireExecute();
    bool actMedirSalvarExecute();
    bool actSalvarTodosExecute();
    // Selects a folder in the data-folder tree.
    void SetDiretorioDados(const QString& pasta);

    // ---- Menus --------------------------------------------------------------------------------
    QMenu *MenuArquivosMain, *MenuRecentes, *MainMenuCanais, *MenuHardware, *Funcoes, *MenuRotaMain, *IdiomaMenu, *MenuSobreMain;
    QAction *MenuUSBItem, *MenuInternetItem, *MenuIntranetItem, *MenuMqVirtualItem;
    QAction *PortuguesMenu, *EnglishMenu, *EspanholMenu;
    QAction *MenuPrefrencias, *MenuOstrelin, *MenuVerificaAtualizacoes, *MenuSalvaConfig, *MenuWizard;
    QAction *mnAgendador, *EditarTeclasdeAtalho, *MenuImportaWave, *ImportarCSVTempo, *MenuTransferencia;
    QMenu *PopupMenuJanela, *PopupMenuConfig;

    // ---- Tool bar -------------------------------------------------------------------------------
    QToolBar* ToolbarMain;
    QToolButton *ControlDropDownDirBase, *BtnArquivos, *ButtonJanela, *BtnConfig, *BtnParar, *BtnRepeatBotao;
    QToolButton *BtnLerTodosCanais, *ButtonSalvarTodos, *BtnOrbita, *btn_Abre_Rota, *BtnBalance, *BtnCascata;
    QToolButton *BtnCadastro, *BtnFoto, *BtnHabTermometro, *BtnRelatorioWord;
    QToolButton* BtnRele;   // relay test, shown for the collector with a relay output
    QLabel* LEDTemperatura;
    // The bearing search panel and the motor catalogue (FormMainRolamentos.cpp): "Dados de
    // Rolamentos" shows the search panel under the tool bar, "Dados de Motores" the catalogue.
    QToolButton *btnbuscarol = nullptr, *ControlDropDownMotores = nullptr;
    TPainelBuscaRol* PanelBaseRol = nullptr;
    TPainelMotores* PanelMotores = nullptr;
    // The note on the unit of frequency shown while Shift is held over a window's unit button.
    QWidget* PainelCitacaoFrequencia = nullptr;
    // The maker list of the bearing database; without a database the search is disabled.
    void CarregaMarcasRol();
    // The link drop-downs and their fields.
    QToolButton *ControlDropDownPortaUSB, *ControlDropDownRede;
    QCheckBox* CheckBoxFixaSerial;
    QComboBox* PortComboBox;
    QLineEdit *IPAddressMain, *EditPortaRede, *EditInternet, *EditNomeIP;
    QLabel *LabelIP, *LabelNomeIP;
    QPushButton *BtnRedeOk, *BtnKORUService, *BtnSetEnderOstrelin, *BtnZR450, *btnZR450Info;

    // ---- Status bar ---------------------------------------------------------------------------
    QLabel *StatusPaneFiltro, *StatusPaneDir, *StatusPaneComando, *StatusPaneComunica, *StatusPaneWDT, *StatusPane450Main;
    QProgressBar *ProgressSinal, *ProgressStatusBarBat;
    QLabel *StatusPaneRelogio, *VersionInfoStatus, *StatusPaneVersao;

    QMdiArea* AreaJanelas;
    QTimer *TimerFormClose, *TimerComandoExt;

    // ---- Channel windows --------------------------------------------------------------------
    TFrmCanal* Janela(int i) const;
    // paraDocumento: the window's tabs get their controls when a channel object is read into it.
    int NovaJanela(bool Ena = true, bool paraDocumento = false);
    void TimerFormCloseTimer();
    void Organiza_Janelas();
    void FechaTodas();
    void actNovaJanelaExecute();
    void actJanelasVerExecute();
    void actJanelasHorExecute();
    void actCascataExecute();
    void actMinimizarExecute();
    void actFecharExecute();
    void ActStopExecute() override;
    // The display appliers: every frame of every channel window follows the preferences.
    void SetGraficos();
    void MostraFiguraFundo();
    void SplitCentralChange();
    void SplitDireitoChange();
    void SplitEsquerdoChange();
    void JanOpCentV();
    void JanOpDirV();
    void JanOpEsqV();
    void IconesLaterias();
    void Grid_ON();
    void Harm_RPM();
    void InclinaTexto();
    void EspessSplitChange();
    void FreqPrincChange();

    // ---- Settings, language, documents -------------------------------------------------------
    // The settings read when the main window is created, when the preferences window is
    // created, and after the main window is shown.
    void SetIniMain();
    void SetIniPreferencias();
    void SetIni();
    // Writes the settings file; false (said to the user) when it could not be written.
    bool SalvaPreferencias() override;
    // The user changed the link, its address or port, a data folder or the language: the
    // settings are written at once (not only at close), once the start is over.
    void GravaAjustes();
    void SetImportaWave(bool v) { m_importaWave = v; }
    void SetOldWave(bool v) { m_oldWave = v; }
    void DefDirBase();
    void SalvaDirResumo();
    void EspanholMenuClick();
    TIdiomas Idiomas() const;
    // The documents named on the command line, and each one a later instance hands over.
    void GetParam(const QStringList& argumentos);
    void AbreParametro(const QString& argumento);
    // A document handed over by a later instance: it waits at the gate, in arrival order.
    void RecebeParametro(const QString& argumento);
    // The gate for outside requests: closed while a pass runs, a document opens or saves, a
    // modal box or a popup is open, and for the whole of "Adquire e Salva" and "Salvar Todos".
    PortaoExterno* Portao = nullptr;

    // ---- Configuration documents (FormMainConfig.cpp) ---------------------------------------
    // The ".CFG9" document of the channel windows with the recent list (ListaMenuArquivos), and
    // the command line and command file "Command.json".
    std::unique_ptr<TDocumentoConfig> Documento;
    std::unique_ptr<TComandoExterno> ComandoExt;
    QString NomeArquivoAlarmes;             // dashboard status file of the open configuration
    bool AbreConfig(const QString& Sn);
    bool actSalvaConfigExecute();
    bool actAbreConfigExecute();
    bool AbreRecenteClick(int indice);
    void TimerComandoExtTimer();
    // The preferences' command-file button: the configuration chosen in the open dialog gets a
    // new command file. True when it was written.
    bool CriaArqCommandClick();
    // The dialogs, shown to the user; a test answers them in their place (the chosen file, or
    // empty for Cancel).
    std::function<QString(Dialogo tipo, const QString& pasta, const QString& nome)> RespondeDialogo;
    QString MostraDialogo(Dialogo tipo, const QString& pasta, const QString& nome = {});
    // A dialog as shown (not run): for pictures of it.
    QWidget* CriaDialogo(Dialogo tipo, const QString& pasta, const QString& nome = {});
    // Brought forward by a later instance: maximised when minimised, else to the front.
    void TrazParaFrente();
    // The ordered shutdown without questions (SIGTERM, SIGINT).
    void FechaSemPerguntas();
    // SIGTERM or SIGINT arrived: whatever runs stops, no request waiting at the gate runs any
    // more, and the program is to close (FechaSemPerguntas) once every operation has returned.
    void Interrompe();
    bool Interrompido() const { return m_interrompido; }

    // ---- Imports (FormMainImporta.cpp) ------------------------------------------------------
    // "Importa Wave" shows the wave import panel; its "OK" reads the file into the first channel
    // window and runs the acquisition on its samples with no collector. True when the import's
    // acquisition read the window.
    PainelImpWave* PanelImpWave = nullptr;
    void MenuImportaWaveClick();
    void FileNameEditWaveChange();
    bool BtnImpWaveClick();
    // "Importar CSV Tempo": the open dialog, then the import of the chosen file. The windows
    // open are closed first (each as its user closes it); the import's own window closes at the
    // end. True when the file was imported to its end.
    void ImportarCSVTempoClick();
    bool ImportaCSVTempoArquivo(const QString& arquivo);
    ResultadoCSV ImportacaoCSV;             // the last CSV import: its counts and error list

    // ---- IPrincipal ----------------------------------------------------------------------------
    bool MenuMqVirtual() const override;
    // The route runner.
    IRotas* Rotas() override;
    // The scheduler's finding list while it runs.
    QStringList* LStatusAgendador() override;
    bool ImportaWave() const override { return m_importaWave; }
    bool ENABLE_Old_Wave() const override { return m_oldWave; }
    bool Mede64kLinhas() const override { return Link->Mede64kLinhas; }
    bool BtnRepeat() const override;
    QString DiretorioBase() const override { return m_diretorioBase; }
    QString NomeConfig() const override { return Canais.NomeConfig; }
    // The folder selected in the data-folder tree of the "Diretório Base" drop-down.
    QString DiretorioDados() const override;
    void SetContaRecebeSerial(int n) override { Link->ContaRecebeSerial = n; }
    void IniciaProgressoSinal(int totalPartes) override;
    void SetMudouConfig(bool mudou) override { Canais.MudouConfig = mudou; }
    void MostraTemperatura(const QString& texto) override;
    void Set_Caption(int canal, int aba) override;
    void Gera_Menu_Canais() override;
    const TPreferenciasFrame& Preferencias() const override;
    TColunasCSV* ColunasCSV() override { return &m_csv; }
    bool LendoTodosCanais() const override { return Adquirindo(); }
    ICadastroMaquina* CadastroMaquina() override;
    void ProgressoSinal(int partes, int total) override { progressoSinal(total > 0 ? partes * 100 / total : 0); }
    void SetStatusPaneWDT(const QString& texto) override { statusWDT(texto); }
    void BtnReleLiga() override;
    // The open configuration saved under its name; one never saved goes through save-as.
    bool SalvaConfig() override;

    // ---- IPrincipalCanal -------------------------------------------------------------------------
    bool Adquirindo() const override;
    bool MudouConfig() const override { return Canais.MudouConfig; }
    bool MenuSalvaConfigClick() override;
    void FechouJanela(int indice) override;
    bool AbrindoConfig() const override { return Canais.AbrindoConfig; }
    bool MovendoSplit() const override { return m_movendoSplit; }
    void SetMovendoSplit(bool m) override { m_movendoSplit = m; }
    LinkColetor* Coletor() const override { return Link; }
    TPreferenciasCanal PreferenciasCanal() const override;
    void LimpaNomeConfig() override { Canais.NomeConfig.clear(); }
    int QuantidadeJanelas() const override { return Canais.Quantidade(); }
    IJanelaCanal* JanelaCanal(int i) const override;
    void SetAbaAtiva(int canal, int aba) override;
    bool LeituraDisponivel() const override { return bool(Vizinhos.lerCanal) && !m_importandoCSV; }
    bool LerEsseCanal(int indice) override;
    TRol RolSelected() const override;
    void Set_Panel_Busca_Rol(int indice) override;
    void MostraPainelCitacao(TPainelCitacao painel, bool mostra) override;

    // ---- LinkHost, CanaisHost, SimuladorHost --------------------------------------------------
    void statusComunica(const QString& s) override;
    void statusComando(const QString& s) override;
    void statusWDT(const QString& s) override;
    void status450(const QString& s) override;
    void progressoSinal(int percent) override;
    void bateria(int percent, CorBateria cor) override;
    void temperatura(const QString& texto) override;
    void paineis(const PaineisConexao& p) override;
    void capacidades(const Capacidades& c) override;
    void botaoPararPressionado() override;
    void focaCampo(CampoRede c) override;
    void escondeDropDownUSB() override;
    void escondeDropDownRede() override;
    void reabreConfiguracao() override;
    bool agendadorAtivo() const override;
    void ajustaCanais(bool caboVisivel, bool mede64kLinhas) override;
    void mostraSimulador() override;
    void escondeSimulador() override;
    void cursorEspera(bool ligado) override;
    void conexaoMudou() override;

    // ---- IPrincipalAquisicao ------------------------------------------------------------------
    int NumeroJanelas() const override { return Canais.Quantidade(); }
    ICanalAquisicao* JanelaAquisicao(int i) const override;
    IMaquinaVirtual* MaquinaVirtual() const override;
    bool JanelaParaFrente() const override;
    void LimpaAbrindoConfig() override { Canais.AbrindoConfig = false; }
    bool BtnLerTodosCanaisHabilitado() const override;
    void SetBtnLerTodosCanaisHabilitado(bool h) override;
    void SetBtnLerTodosCanais(bool pressionado) override;
    void SetBtnParar(bool pressionado) override;
    void SetCaptionRele(const QString& caption) override;
    void HabilitaMenusConfig(bool h) override;
    void HabilitaSalvarTodos(bool h) override;
    void HabilitaLeituraFerramentas(bool ativo) override;
    void ParaTransferencia() override;
    void SetCaption(const QString& caption) override { setWindowTitle(caption); }
    bool TermometroExigido() const override;
    // The open configuration's dashboard status document.
    void GeraJSON(const std::function<void()>& entreTendencias, const TendenciasRetidas& retidas) override;
    int TrocasConfig() const override { return Canais.Trocas; }
    void ProgressoSalvar(int feitas, int total) override;
    TSubstituicao PerguntaRota() override
    {
        return Vizinhos.perguntaRota ? Vizinhos.perguntaRota() : TSubstituicao::SemPergunta;
    }
    void AtualizaRota(const TLeituraRota& leitura) override
    {
        if (Vizinhos.atualizaRota)
            Vizinhos.atualizaRota(leitura);
    }

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // Layout (FormMainTela.cpp).
    void montaAcoes();
    bool criaJanelaFerramenta(const QString& classe);
    void montaMenus();
    void montaBarra();
    void montaConexao();
    void montaRolamentos();
    void posicionaPaineis();
    void montaStatus();
    void ligaTeclasEUsuarios();
    // The tool windows of the hot keys and of the login; false for any other class.
    bool criaFerramentaTeclasUsuarios(const QString& classe);
    bool criaFerramentaModelosRelatorio(const QString& classe);
    // The files window (FormMainArquivos.cpp).
    bool criaFerramentaArquivos(const QString& classe);
    class PrincipalArquivos;
    std::unique_ptr<IPrincipalArquivos> m_principalArquivos;
    class ListaRelatorioArquivos;
    std::unique_ptr<IListaRelatorio> m_listaRelatorio;
    // The word-processor report window (FormMainWord.cpp).
    bool criaFerramentaWord(const QString& classe);
    void mostraPontoWord();
    class PrincipalWord;
    std::unique_ptr<IPrincipalWord> m_principalWord;
    // The scheduler (FormMainAgendador.cpp).
    bool criaFerramentaAgendador(const QString& classe);
    // The route transfer window (FormMainTransferencia.cpp); false for any other class.
    bool criaFerramentaTransferencia(const QString& classe);
    TFrmImpExpRota* FrmImpExpRota = nullptr;
    // The machine record window (FormMainCadastro.cpp).
    bool criaFerramentaCadastro(const QString& classe);
    TFrmCadMaquina* FrmCadMaquina = nullptr;
    bool criaFerramentaCamera(const QString& classe);
    // The camera's device, size and picture options, as the settings keep them.
    void webcamParaIni(TIniWebcam& w) const;
    TFrmCamera* FrmCamera = nullptr;
    class CameraRota;
    std::unique_ptr<ICameraRota> m_cameraRota;
    void SetIniAgendador();
    // Start and pause: continuous reading, the stop, "Aquisição" and every read control follow.
    void agendadorRodando(bool rodando);
    TfrmAgendador* FrmAgendador = nullptr;
    class HostAgenda;
    std::unique_ptr<IHostAgenda> m_hostAgenda;
    // The route editor and the route log windows (FormMainEditorLogRota.cpp).
    bool criaFerramentaEditorLogRota(const QString& classe);
    std::unique_ptr<IHostEditorRotas> m_hostEditorRotas;
    std::unique_ptr<IHostLogRota> m_hostLogRota;
    // The route runner (FormMainRotas.cpp); false for any other class.
    bool criaFerramentaRotas(const QString& classe);
    class HostRotas;
    std::unique_ptr<IPrincipalRotas> m_hostRotas;
    // The balance report window (FormMainRelatorioBal.cpp); false for any other class.
    bool criaFerramentaRelatorioBal(const QString& classe);
    void ligaRelatorioBal(TfrmBalance* b);
    void criaPreferencias(const QString& classe);
    // The orbit window and what it reads through (FormMainOrbita.cpp).
    void criaOrbita();
    class HostOrbita;
    std::unique_ptr<IHostOrbita> m_hostOrbita;
    void carregaUsuarios();
    void ligaPastas();
    void ligaPreferencias();
    void desabilitaAcoesSemEfeito();
    QAction* acao(const char* caption, const QKeySequence& atalho = {});
    // Channel windows.
    void habilitaPorQuantidade();
    void aoMudarArranjo(QAction* a);
    void RedimensionaJanelas();
    void ladoALado(bool vertical);
    void porFrame(const std::function<void(TFrameSinalWidget&)>& f);
    // An acquisition runs, or a reading or a sensor command runs in a channel window.
    bool AlgumaJanelaOcupada() const;
    void MenuCanaisClick(int janela, int aba);
    // Link.
    void leCamposConexao();
    void mostraCamposConexao();
    void sincronizaMenuConexao();
    void aplicaConexaoGuardada();
    void FormActivate();
    // The recent-configuration menu.
    void AtualizaMenuRecentes();
    // The selected data folder's name as the caption.
    void captionDiretorioDados();
    void atualizaRelogio();
    void ajustaCaptionIdioma();
    // The menu's language selected, with the texts of state that the window shows said again.
    void selecionaIdioma();
    bool fechamento(bool semPerguntas);
    friend class TPrincipalWizard;

    // IFechamento.
    bool AgendadorRodando() const override;
    bool RotaAtrapalha() const override;
    void MinimizaRota() override;
    void RestauraRota() override;
    bool TemCanais() const override { return !Canais.Vazio(); }
    bool CadastroAlterado() const override;
    bool SalvaCadastro() override;
    void SetFecharTodas(bool v) override { Canais.FecharTodas = v; }
    void GravaListasWord() override;
    void LiberaConfig() override {}
    void FechaJanelasAntes() override;
    void EsperaTrabalhadores() override;
    void FechaJanelasDepois() override;

    // Acquisition (FormMainAquisicao.cpp).
    void montaAquisicao();
    // Imports (FormMainImporta.cpp).
    void montaImportacoes();
    bool fechaJanelasDoUsuario();
    friend class HostImportacaoCSV;
    QString m_diretorioBase;          // with a trailing separator
    std::vector<std::pair<QAction*, bool>> m_menusConfig;  // their state before a pass
    bool m_rotaAberta = false;        // the runner holds a route: its steps are enabled
    // The route's steps through its points and machines, by the route and the pass.
    void habilitaPassosRota();
    // The main window as the configuration document sees it (FormMainConfig.cpp).
    friend class TPrincipalConfig;
    std::unique_ptr<TPrincipalConfig> m_config;
    std::unique_ptr<TPrincipalWizard> m_wizard;  // the main window as the wizard sees it
    bool m_movendoSplit = false;
    int m_lendoCanal = 0;             // "Ler esse Canal" runs
    bool m_salvandoTodos = false;     // "Salvar Todos" writes its tabs
    bool m_importaWave = false;
    bool m_importandoCSV = false;     // a CSV import runs: no reading of a single window
    bool m_oldWave = false;
    QTimer* m_relogio = nullptr;
    QActionGroup* m_grupoConexao = nullptr;
    QActionGroup* m_grupoIdioma = nullptr;
    QTemporaryDir m_pastaTemp;
    TColunasCSV m_csv;
    bool m_iniIlegivel = false;       // the settings file could not be read: it is not written over
    bool m_semPerguntas = false;
    bool m_interrompido = false;
    bool m_iniciado = false;          // SetIni is over: changes are the user's
    bool m_fechado = false;
    bool m_baseAusente = false;
    QString m_baseGuardada;
    QPointer<QWidget> m_sobre;
};

} // namespace koru
