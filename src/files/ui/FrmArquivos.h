#pragma once
// The files and reports window ("Relatórios"): the data folder tree and its file list with a
// preview of the selected file (a measurement's values and notes, a photo, a recording, a
// configuration's name), the report, CSV and ODS panels, the batch jobs over the data folder
// (global alarms, date change, clean-up, backup) and the analysis mode, in which the window
// docks into the main window. Hidden by its close box; created once and never destroyed.
#include "files/ConstrutorRelatorio.h"
#include "frame/IArquivos.h"
#include "platform/PastaTrabalho.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QModelIndex;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QFileSystemModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QStackedWidget;
class QStatusBar;
class QTableView;
class QTableWidget;
class QToolBar;
class QToolButton;
class QTreeView;

namespace koru {

class ChartWidget;
class GradeRelatorio;
struct OpcoesImpressao;
class IConfigsTarefa;
class IPrincipalArquivos;
struct TAcompanhamentoConfigs;
struct TOpcoesRefaz;
struct TResultadoConfigs;
class TReprodutorAudio;
class ModeloMarcavel;

class TFrmArquivos : public QWidget, public IArquivos {
    Q_OBJECT
public:
    TFrmArquivos(IPrincipalArquivos& principal, QWidget* parent = nullptr);
    ~TFrmArquivos() override;

    // ---- Settings: the report kind chosen and the CSV and ODS base folders ------------------
    void SetIni(int relatorioPadrao, const QString& diretorioCSV, const QString& diretorioODS);
    int RelatorioPadrao() const;
    QString DiretorioCSV() const;
    QString DiretorioODS() const;
    // The base data folder changed: the tree starts there.
    void SetDiretorioBase(const QString& base);
    void Traduz();

    // ---- IArquivos ----------------------------------------------------------------------------
    bool tlbtnRefazHist() const override;
    bool btn_Gera_CSV() const override;
    bool btnCriaCSV() const override;
    QString DirectoryEditBase_CSV() const override;

    // ---- What the route runner reads and fills -----------------------------------------------
    // Docked in the analysis mode (the runner then refuses its own).
    bool ModoAnalise() const;
    // The report's machine folders (relative to the base, ending with a separator), one a line
    // of `MemoListaDir`.
    QStringList ListaRelatorio() const;
    void SetListaRelatorio(const QStringList& pastas);

    // ---- Browser --------------------------------------------------------------------------------
    // The folder of the report walk: the tree's folder, or a folder selected in the list.
    QString ShellListPath;
    // The folder chosen in the tree (full path, empty before any).
    QString PastaSelecionada() const { return m_pastaArvore; }
    void SelecionaPasta(const QString& pasta);
    // A file or folder of the list selected, and double-clicked.
    void SelecionaItem(const QString& caminho);
    void AbreItem(const QString& caminho);
    void spdbtnUpClick();
    // The list's view: 0 icons, 1 small icons, 2 list, 3 details.
    void MostraVista(int vista);
    int Vista() const { return m_vista; }
    QStringList MascaraLista() const;
    // The items checked in the list (full paths), when "Todo Diretório" is off.
    QStringList ItensMarcados() const;
    void MarcaItem(const QString& caminho, bool marcado);

    // ---- Reports ------------------------------------------------------------------------------
    // The output buttons' click: a report of the chosen kind and period into the grid, an
    // ".xlsx" or an ".ods" file (opened by Abridor), walking the browser's folder or the route
    // list. Clicked again while it runs ("Cancelar"), no button is down: the counters are reset
    // and the run stops at its next folder entry.
    void CriaRelatorioClick();
    // The statistics chart of machines by alarm state and its labels (kinds 0 to 2).
    void MostraEstatisticaRelatorio();
    // The report tool bar: the grid saved as ".xlsx" or HTML, its print preview and print.
    void ButtonSalvaExcelClick();
    void ButtonSalvaHtmlClick();
    void ButtonPreviewClick();
    void ButtonImprimirClick();
    // The report grid's lines (the last column the line's configuration, relative to the base)
    // and the kind that made them (-1 before the first grid report).
    const GradeRelatorio& Grade() const { return *m_grade; }
    int TipoGrade() const { return m_tipoGrade; }
    // The run state of the last report: counters, machines and their alarm states.
    const EstadoRelatorio& EstadoUltimoRelatorio() const { return m_estadoRelatorio; }
    // Opens a spreadsheet report in front of the user; the desktop's application by default.
    AbridorDocumento Abridor = abridorDesktop();
    // The save dialog (filter, default suffix): the file chosen, empty when cancelled.
    std::function<QString(const QString& filtro, const QString& sufixo)> EscolheArquivoSalvar;
    // The print dialog: false when cancelled.
    std::function<bool(QPrinter&)> ConfirmaImpressao;

    // ---- Report grid followed back to the measurements -------------------------------------
    // A click on a grid cell: in the analysis mode it follows the line.
    void GridRelatorioClickCell(int linha, int coluna);
    // The grid's current cell moved (the keyboard): a move to another line is a click there.
    void GridRelatorioCellChanging(int linhaAntes, int linha, int coluna);
    // Follows a line (column and line above 0): its configuration (the last, hidden cell) is
    // opened unless it is the open one, after the question about the open one's unsaved changes,
    // and every tab of the channel windows goes to the line's measurement. Nothing while the
    // main window opens a configuration or when the line names no configuration file.
    void GridRelatorioDblClickCell(int linha, int coluna);

    // ---- Tool-bar panels and docking --------------------------------------------------------
    void btn_Modo_AnaliseClick();
    void ButtonAlaGlobalClick();
    void btn_panel_limparClick();
    void btnCriaCSVClick();
    void cmbxReportChange();
    void ControlDropDownArquivosDropDown();
    void AtualizaBotoesCSV();
    // The main window's "Arquivos" button released: undocked first, then hidden.
    void SoltaArquivos();

    // ---- Jobs ------------------------------------------------------------------------------------
    void ButtonDefAlaGlobalClick();
    void btnMudaDataClick();
    void btnLimparClick();
    void tlbtnBackupClick();
    // The backup's destination chooser; tests answer it (empty: cancelled).
    std::function<QString()> EscolhePastaBackup;
    // The clean-up's clock (day number); the system's when unset.
    std::function<double()> Relogio;
    // A job runs (its button down): the other jobs do not start.
    bool TarefaRodando() const { return m_tarefa; }
    // The jobs that open configuration after configuration in the main window, each running
    // while its button stays down: the spectrum and waveform CSV files of the chosen
    // configuration with the history CSV export ("Gerar Arquivos" of the CSV panel), the ODS
    // tables of the tree's folder, the trend rebuild of the folder's tree and the rewrite of its
    // dashboard status files.
    void btn_Gera_CSVClick();
    void btn_Gera_ODSClick();
    void tlbtnRefazHistClick();
    void btn_RefazDashClick();

    // ---- Controls (named as the form has them) ------------------------------------------------
    QToolBar* tlbrArquivos;
    QToolButton *tlbtnRefazHistBtn, *tlbtnBackup, *ControlDropDownArquivos, *btn_Modo_Analise, *btnExportaInspec;
    QToolButton *ButtonAlaGlobal, *btn_panel_limpar, *btnCriaCSVBtn, *btn_Cria_ODS, *btn_RefazDash;
    QTreeView* ShellTreeRelatorio;
    QListView* ShellListIcones;   // the icon, small-icon and list views
    QTreeView* ShellListDetalhes; // the details view
    QToolButton *spdbtnUp, *BtnIcon, *BtnSIcon, *BtnList, *BtnReport;
    QTableWidget* GridNotasArquivo;
    QLabel* ImageRota;
    QWidget* MPlayer;
    TReprodutorAudio* Reprodutor;
    QWidget* PanelBaseTop;
    QLabel *LabelRMS, *LabelPICO, *LabelData, *LabelRPM, *LblDir;
    QWidget *SplitterTop, *PanelTopRight, *PanelRelDir, *AreaRelatorio;
    QPlainTextEdit* MemoListaDir;
    QTableView* GridRelatorio;
    // Report tool bar and print panel.
    QToolBar* ToolBarPrintRel;
    QToolButton *ButtonSalvaExcel, *ButtonSalvaHtml, *ButtonPanelPrint;
    QWidget* PanelPrintRel;
    QRadioButton *RdBtnPaisagem, *RdBtnRetrato;
    QCheckBox *ChkBoxHora, *ChkBoxData, *ChkBoxPaginas, *ChkBoxBorda, *ChkBoxAjusta, *ChkBoxCentrado;
    QPushButton *ButtonPreview, *ButtonImprimir;
    // Statistics and growth chart.
    ChartWidget* RChartCresce;
    QWidget* PanelBaseEstatistica;
    QLabel *LabelMaquLidas, *LabelAlarm1, *LabelAlarm2, *LabelPontoOK, *LabelSemAlarmeDef;
    QStatusBar* StatusBarRelatorio;
    QLabel *StatusPaneStatus, *StatusPaneLidos, *StatusPaneErro, *StatusPaneArquivo;
    // Report panel.
    QWidget* PanelRelatorio;
    QDateTimeEdit *PickerInicio, *PickerFim;
    QToolButton *BtnVerAbaixo, *btnExpExcel, *BtnExpCalc;
    QGroupBox* GroupBoxOpcoes;
    QComboBox* cmbxReport;
    QCheckBox *CheckBoxSoMaqAla, *CheckApenasAla, *CheckBoxUltimaMedida, *CheckBoxIncluiNiveis;
    QCheckBox *CheckBoxAcel, *CheckBoxVel, *CheckBoxEnv;
    QRadioButton *RdBtnUsarDir, *RdBtnUsarLista;
    // Global alarms.
    QWidget* PanelAlaGlobal;
    QButtonGroup *RadioGroupNorma, *RadioGroupModoAlarme;
    QLineEdit *DefAlaGlobalBandaNivel1, *DefAlaGlobalBandaNivel2, *NumIOFiltro;
    QCheckBox *CheckBoxAtivaAlaGeral, *ChkBoxNaoAlteraPrevio, *ChkBoxFiltro, *chk_K0, *ChckBoxTodoDiretorio;
    QSpinBox* DefGlobalMedia;
    QPushButton* ButtonDefAlaGlobal;
    QLabel* PanelContaMudaAlarme;
    // Date change and clean-up.
    QWidget* Panel_Limpar_Arquivos;
    QDateTimeEdit *DateTimeOld, *DateTimeNew, *DatePickerLimpa;
    QPushButton *btnMudaData, *btnLimpar;
    QRadioButton *RdBtnData, *RdBtnAnos;
    QSpinBox* SpEditAnos;
    QLabel *Panel_Conta, *Panel_Limpa, *StatusPaneNome;
    // CSV and ODS.
    QWidget *PanelCSV, *Panel_ODS;
    QCheckBox *chk_Global_CSV, *chk_Espec_CSV, *chk_Tempo_CSV, *chk_CSV_Vel, *chk_CSV_Ace, *chk_CSV_Env;
    QLineEdit *DirectoryEditBase_CSVEdit, *DirectoryEditBase_ODS;
    QPushButton *btn_Gera_CSVBtn, *btn_Gera_ODS;

    // The inspection export's run, which the main window binds; its button stays disabled
    // without it.
    struct Execucoes {
        std::function<void()> exportaInspecao;
    };
    void SetExecucoes(Execucoes e);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montaBarra();
    void montaNavegador();
    QWidget* montaPrevia();
    void montaRelatorio();
    void montaAreaRelatorio();
    void montaEstatistica();
    void fimRelatorio();
    void ajustaColunas();
    void curvaCrescimento(const std::vector<double>& curva);
    OpcoesImpressao opcoesImpressao() const;
    QString escolheArquivo(const QString& filtro, const QString& sufixo);
    void ligaGradeRelatorio();
    void montaAlaGlobal();
    void montaLimpeza();
    void montaCSV();
    void montaStatus();
    void escondePaineis(QToolButton* fica);
    void aplicaListaRota();
    void restauraMascara();
    void mostraPastaLista();
    QModelIndex arvoreIndice(const QString& pasta) const;
    QAbstractItemView* vistaAtual() const;
    QString relativo(const QString& pasta) const;
    void mostraPastaLimpa(const QString& texto);
    void atualizaHabilitacao();
    // A job may start: no other job runs and no outside-driven run holds the program (said to
    // the user otherwise).
    bool podeComecar();
    // The question of the date change and the clean-up (its text, the day, the folder), then
    // the close-all of the channel windows: true when the job may run.
    bool confirmaTarefaPasta(const QString& pergunta, double dia, const QString& pasta);
    // The relative lists of what a job left or could not do, after its title.
    void mostraListas(const QString& titulo, const QStringList& ignorados, const QStringList& falhas);
    // The folder the jobs act on: the tree's, the base data folder before any; empty (said to
    // the user) when it is not inside the base data folder.
    QString pastaDasTarefas();
    // Before another configuration opens: the open one's unsaved changes asked about
    // ("Salvar as Alterações?") and saved by `salva` on Yes. False when the user cancels or the
    // save did not happen.
    bool confirmaTrocaConfig(const std::function<bool()>& salva);
    // Before a job opens configurations: the open one's unsaved changes saved or let go (Cancel,
    // or a save that did not happen, starts nothing); then, for the trend rebuild of refazer,
    // the rows whose measurement file is gone counted and their loss confirmed.
    bool preparaAbertura(const QStringList& refazer = {}, bool csv = false);
    // Runs a configuration job while botao stays down: the main window marked as opening
    // configurations, the opens' refusals in the status pane instead of boxes, the window's
    // events let through between items.
    TResultadoConfigs rodaConfigs(QAbstractButton* botao,
                                  const std::function<TResultadoConfigs(IConfigsTarefa&, const TAcompanhamentoConfigs&)>& job);
    // What the trend rebuild does to each tab: every tab, or in the CSV job the checked kinds
    // writing the checked files.
    TOpcoesRefaz opcoesRefaz(bool csv) const;
    // The end of a job: "Pronto" (or that it was stopped), then what it left or could not do.
    void fimTarefa(QAbstractButton* botao, bool interrompida, const QStringList& deixados, const QStringList& falhas);

    IPrincipalArquivos& m_p;
    QFileSystemModel* m_arvore;
    QFileSystemModel* m_lista;
    ModeloMarcavel* m_marcavel;
    QStackedWidget* m_vistas;
    QSplitter *m_divisorNavegador, *m_divisorVertical;
    QString m_base, m_pastaArvore, m_pastaLista;
    QString m_itemLista;  // the item selected in the file list (full path; empty when none)
    int m_vista = 3;
    bool m_tarefa = false;
    int m_lidosAlarme = 0;  // tabs counted by the last global-alarm job
    bool m_relatorioVisto = false;  // a report was made: its grid and statistics show from then on
    QRect m_geometriaSolta;
    QAction* m_acaoBackup = nullptr;  // the tool bar's place of "Backup"
    QPointer<QWidget> m_dono;   // the window it belongs to when floating
    Execucoes m_exec;
    GradeRelatorio* m_grade;
    int m_tipoGrade = -1;
    int m_tipoExecucao = 0;  // the kind of the running (or last) report
    ConstrutorRelatorio* m_construtor = nullptr;  // the running report
    EstadoRelatorio m_estadoRelatorio;
    // The grid's column widths as sized so far, and the first line changed since.
    std::vector<int> m_larguras;
    int m_sujaDesde = 0;
};

} // namespace koru
