#pragma once
// The signal frame on screen: one tab of a channel window with its set-up panel, the waveform,
// spectrum, polar and trend charts, the trend and Bode tables and the tool bars. It is the
// frame itself (TFrameSinal through TFrameSinalFerramentas) and a widget: the controls show the
// frame's fields and their handlers call the frame's operations.
#include "frame/ui/ControlesTendencia.h"
#include "frame/ui/FrameFerramentas.h"
#include "frame/ui/GraficosChart.h"

#include <QImage>
#include <QSet>
#include <QWidget>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QScrollBar;
class QSlider;
class QSpinBox;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QTableWidget;
class QToolBar;
class QToolButton;
class QWidget;
class QHBoxLayout;
class QVBoxLayout;

namespace koru {

class ChartWidget;

// No chart of a tab gets less height than this, however small its window is made: the window
// keeps that as its smallest size (a window area scrolls instead).
inline constexpr int AlturaMinimaGrafico = 120;

class TFrameSinalWidget : public QWidget, public TFrameSinalFerramentas {
    Q_OBJECT
public:
    // Without comControles the controls wait until the tab is first shown (Monta).
    TFrameSinalWidget(ICanal* canal, IPrincipal* principal, IArquivos* arquivos = nullptr, QWidget* parent = nullptr,
                      bool comControles = true);
    ~TFrameSinalWidget() override;

    // ---- The frame's operations with their effect on the controls -----------------------
    void FrameCreate() override;
    void SetNorma() override;
    void MostraTempoAquisicao() override;
    void AposSalvar() override;
    void AtualizaCPM() override;
    void Inicia_Leitura() override;
    void FimLeitura() override;
    void IniGraficos() override;
    void LimpaGraficos() override;
    void LegendaFreq() override;
    void SetFiguraGrafico();
    void AjustaIconesLaterias();
    void AjustaGrid();
    void ListaNomesBandas() override;
    // Shows the frame's fields in the controls.
    void AtualizaControles() override;
    // Translates the frame's texts into the interface language (also after a language change).
    void Traduz();
    // The tab's controls, made at once or when the tab is first shown; until then the frame
    // works on its fields and chart models alone. With AdiaMontagem set (from a construction
    // without controls until the owner clears it), showing the tab does not make them: a
    // channel object being read shows each new tab in turn.
    void Monta();
    // The controls and with them every panel and menu that is otherwise made only when first
    // shown or opened (a walk over every text of the window, a picture of each part).
    void MontaTudo();
    bool Montado() const { return m_montado; }
    bool AdiaMontagem = false;
    void setVisible(bool visivel) override;
    // Places the angle captions of the polar chart for its size.
    void PosicionaRotulosPolar();
    // Keeps the polar panel square beside the waveform.
    void AjustaPainelPolar();

    // ---- Copies, prints and pictures ------------------------------------------------------
    void AmplitudeFreqClick();
    void AmplitudeTempoClick();
    void AmplitudeeEixoXFreqClick();
    void AmplitudeeEixoXTempoClick();
    void MenuCopiarDadosPolarClick();
    void MenuNomedaJanelaClick();
    void CopiarcomoFiguraFreqClick();
    void CopiarcomoFiguraTempoClick();
    void MenuCopiarFiguraPolarClick();
    void ImprimirFreqClick();
    void ImprimirTempoClick();
    void MenuSalvaFiguraEspectroClick();
    void BtnCopyTabTendenciaClick();
    // One printed page of a chart on a painter of the given resolution and page size.
    void ImprimeGrafico(TGrafico g, QPainter& painter, double dpi, QSizeF pagina);
    // Writes the spectrum as a JPEG file named like `escolhido` with the extension ".jpg";
    // false (with a message) when it cannot be written.
    bool SalvaFiguraEspectro(const QString& escolhido);
    // The maker logo put into the chart corner for copies, prints and pictures.
    static void DefineLogo(const QImage& logo);
    static QImage Logo();

    // ---- Trend view ------------------------------------------------------------------------
    void ComboBoxTendenciaChange() override;
    void ScrollBarTendenciaChange() override;
    // Shows the trend view's fields in its controls.
    void AtualizaControlesTendencia();
    void CopiarcomoFiguraTendClick();
    void CopiarDadosTendClick();
    void ImprimirTendClick();
    void MenuSalvaFiguraTendClick();
    // Writes the trend chart as a JPEG file named like `escolhido` with the extension ".jpg";
    // false (with a message) when it cannot be written.
    bool SalvaFiguraTendencia(const QString& escolhido);
    // Opens the backup folder of the set-up in the desktop's file manager.
    void GlyphStatusVerPastaClick();
    TControlesTendencia Tend;

    ChartWidget* Grafico(TGrafico g) const;
    TGraficosChart& GraficosChart() { return m_graficos; }

    // ---- Controls (named as the frame's users know them) ----------------------------------
    // Frame tool bar.
    QToolBar* ToolbarFrame = nullptr;
    QToolButton *DropDownConfig = nullptr, *BtnAlarmeBotao = nullptr, *BtnCPBBotao = nullptr, *BtnHarmonica = nullptr;
    QToolButton *BtnIntegralBotao = nullptr, *BtnFiltraFaixaBotao = nullptr, *ButtonSalvarSinalBotao = nullptr;
    QToolButton* BtnMostraNorma = nullptr;
    QLabel* PanelNomeCanal = nullptr;
    // Set-up panel.
    QFrame* PanelBaseConfig = nullptr;
    QToolButton* BtnAtivoBotao = nullptr;
    QPushButton* BtnNormaBotao = nullptr;
    QComboBox *ComboBoxFiltroBox = nullptr, *ComboBoxLinhasBox = nullptr;
    QSpinBox* SpinEditMediaBox = nullptr;
    QLineEdit* NumFreqIntegralEdit = nullptr;
    QLabel *StatusPaneTaquiLabel = nullptr, *StatusPaneTTotalLabel = nullptr, *StatusPaneStepLabel = nullptr;
    // Frame status bar.
    QLabel *StatusPaneNomeArquivoLabel = nullptr, *StatusPaneTendenciaLabel = nullptr;
    QScrollBar* ScrollBarTendenciaBarra = nullptr;
    // Signal area (the splitters and the side panels of the tools).
    QWidget* PanelBaseSinal = nullptr;
    QSplitter *SplitterCentral = nullptr, *SplitterEsquerdo = nullptr, *SplitterDireito = nullptr;
    QWidget *PanelTendencia = nullptr, *PanelTabela = nullptr, *PanelEspectro = nullptr, *PanelTempo = nullptr;
    ChartWidget *RChartTendencia = nullptr, *RChartFreq = nullptr, *RChartTempo = nullptr, *RChartPolar = nullptr;
    QComboBox* ComboBoxTendenciaBox = nullptr;
    // The views of the frame's trend and Bode tables (TabTendencia, TabBode).
    QTableView *TabTendenciaView = nullptr, *TabBodeView = nullptr;
    QToolButton *BtnCopyTabTendencia = nullptr, *BtnBodeBotao = nullptr;
    QToolBar *ToolbarFreq = nullptr, *ToolbarTempo = nullptr;
    QToolButton *BtnAutoEscFreqBotao = nullptr, *ButtonMaisFreq = nullptr, *ButtonMenosFreq = nullptr;
    QToolButton *BtnCursorFreq = nullptr, *ToolBtnPrincFreq = nullptr, *BtnCursorRelativoFreq = nullptr;
    QToolButton *BtnDefinirMarcaBotao = nullptr, *ToolButtonLocate = nullptr, *BtnEditNotasFreq = nullptr;
    QToolButton *BtnAutoTempoBotao = nullptr, *ButtonMaisTempo = nullptr, *ButtonMenosTempo = nullptr;
    QToolButton *BtnCursorTempo = nullptr, *BtnCursorRelativoTempo = nullptr, *BtnVerK0Botao = nullptr;
    QToolButton *BtnPolarBotao = nullptr, *BtnDefineCicloTempoBotao = nullptr;
    QLabel *StatusPaneA1Label = nullptr, *StatusPaneF1Label = nullptr, *StatusPaneAmpLabel = nullptr, *StatusPaneTLabel = nullptr;
    QLabel *StatusPaneMSLabel = nullptr, *StatusPaneHzLabel = nullptr, *StatusPaneDifLabel = nullptr, *StatusPaneFaseLabel = nullptr;
    QScrollBar *ScrollBarF1Barra = nullptr, *ScrollBarT1Barra = nullptr, *ScrollBarT2Barra = nullptr;
    QFrame *StatusBarTempoRel = nullptr, *PanelPolar = nullptr;
    QScrollBar* ScrollBarZeroPolarBarra = nullptr;
    QFrame* PanelPrincFreq = nullptr;
    QTableView* GridPrincFreqView = nullptr;
    QStandardItemModel* ModeloPrincFreq = nullptr;
    // Pop-up menus and their checkable items.
    QMenu *PopupMenuEspetro = nullptr, *PopupMenuTempo = nullptr, *PopupMenuPolar = nullptr;
    QAction *MenuEscalaLinearAcao = nullptr, *MenuCursorFreqAcao = nullptr, *CursorTempoAcao = nullptr;
    QAction *MenuFiltroAcao = nullptr, *MenuLinhaAcao = nullptr;
    QAction *MenuCursorRelativoFreqAcao = nullptr, *MenuCursorRelativoTempoAcao = nullptr;

    // ---- The tools' controls -------------------------------------------------------------
    // Spectrum cursor bars and the relative values.
    QFrame *StatusBarCursor1 = nullptr, *StatusBarCursor2 = nullptr, *StatusBarRel = nullptr;
    QLabel *StatusPaneA2Label = nullptr, *StatusPaneF2Label = nullptr;
    QScrollBar* ScrollBarF2Barra = nullptr;
    QToolButton *BtnLocateBotao = nullptr, *BtnLocateRBotao = nullptr, *Def_RPMBotao = nullptr;
    QCheckBox *CkBoxManterCursorJanelaBox = nullptr, *CheckCursorBandasBox = nullptr;
    QLabel *StPane_F_SUB_FRLabel = nullptr, *StPane_F_DIV_FRLabel = nullptr, *StPane_FR_DIV_FLabel = nullptr;
    QLabel *StPane_RMSLabel = nullptr, *StPane_DBLabel = nullptr;
    // Notes.
    QFrame* PanelNotas = nullptr;
    QTableWidget* GridNotasView = nullptr;
    QPushButton *BtnRealocaNotas = nullptr, *ButtonSalvaNotas = nullptr, *BitBtnMoverNotas = nullptr;
    // Marks ("&Marcações") and their run-time items.
    QAction *MenuDefinirMarcaFreqAcao = nullptr;
    QMenu *MenuMostrarMarcaFreq = nullptr, *MenuEditarMarcaFreq = nullptr, *MenuRemoverMarcaFreq = nullptr;
    // Sidebands.
    QFrame* PanelBandas = nullptr;
    QTableWidget* GridBandasLateraisView = nullptr;
    QLabel* PanelDifBandaLatLabel = nullptr;
    // Harmonics and speed.
    QFrame* PanelHarmonica = nullptr;
    QSlider* TrackBarMicroChangeBarra = nullptr;
    QLabel* PanelMicro = nullptr;
    QPushButton *BtnDefRPMBotao = nullptr, *BtnDefRPMbyORDBotao = nullptr, *BtnCopiaTabelaHar = nullptr;
    QPushButton* BtnCopyFreqPrinc = nullptr;
    QLineEdit* NumericEditORDEdit = nullptr;
    QTableWidget* GridHarmonicasView = nullptr;
    QButtonGroup* RdGroupTabHarmGrupo = nullptr;
    // A.B.A.
    QFrame *PanelCPB = nullptr, *PanelGridCPB = nullptr;
    QSpinBox *SpinEditAlaCPBBox = nullptr, *SpinEditFreqCPBBox = nullptr;
    QLineEdit *NumFreqIniCPBEdit = nullptr, *NumAlaMinCPBEdit = nullptr, *NumIOAjuste_CPBEdit = nullptr;
    QCheckBox *ChkBoxValCPBBox = nullptr, *ChkBoxAla1CPBBox = nullptr, *ChkBoxAla2CPBBox = nullptr;
    QLabel *LblCPBIni = nullptr, *LabelAjuste_CPBLabel = nullptr;
    QPushButton *BtnDefCPBBotao = nullptr, *Btn_Ajuste_CPB_OKBotao = nullptr;
    QToolButton *BtnTabelaCPBBotao = nullptr, *BtnCPB_UPBotao = nullptr, *BtnCPB_DownBotao = nullptr;
    QTableWidget* GridCPBView = nullptr;
    // Band editor.
    QFrame* PanelBaseAlarmes = nullptr;
    QSpinBox *SpinEditContaBandaBox = nullptr, *SpinEditBandaExclBox = nullptr;
    QLineEdit* EditNomeBandaEdit = nullptr;
    QLineEdit *NumIOBandaNivel1Edit = nullptr, *NumIOBandaNivel2Edit = nullptr;
    QLineEdit *NumIOFreqInfEdit = nullptr, *NumIOFreqSupEdit = nullptr, *NumIOExclInfEdit = nullptr, *NumIOExclSupEdit = nullptr;
    QLabel *LabelAla1 = nullptr, *LabelAla2 = nullptr;
    QLabel *LabelFreqInf = nullptr, *LabelFreqSup = nullptr, *LabelFreqInfExc = nullptr, *LabelFreqSupExc = nullptr;
    QPushButton *BtnEliminaBandaBotao = nullptr, *BtnAjustaFiltroBotao = nullptr, *BtnAjustaPelaMediaBotao = nullptr;
    QPushButton *BtnDefFreqExclBotao = nullptr, *BtnExBDS = nullptr, *BtnIpBDS = nullptr;
    QCheckBox *CheckBoxBandaBox = nullptr, *CheckBoxReleBox = nullptr, *CheckBoxVerBandasBox = nullptr;
    QCheckBox *CkBxBandaExclAtivaBox = nullptr, *CkBxFiltraBandasBox = nullptr;
    QGroupBox* GrBoxBandaExcluidas = nullptr;

    // ---- The tools' operations with their effect on the controls ---------------------------
    void ListaTxtLabelFreq() override;
    void MostraNotas() override;
    void AposAbreConfigFrame() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    // The controls' share of FrameCreate, and the labels in the cursors' colours.
    void preparaControles();
    void coresRotulos();
    void traduzControles();
    void escreveCabecalhos();
    // The charts' pop-up menus, made when one first pops up, and their items as the frame stands.
    void garanteMenus();
    void montaMenuTendencia();
    void atualizaMenus();
    // The bar of the waveform's relative cursor, made when first shown.
    void garanteBarraTempoRel();
    void atualizaBarraTempoRel();
    // The set-up panel ("Config.") and the polar panel, made when first shown.
    void garanteConfig();
    void atualizaConfig();
    void garantePolar();
    void atualizaPolar();
    QString letraNorma() const;
    // A scroll bar set to the frame's bar, without calling its handler.
    static void mostraBarra(QScrollBar* barra, const TBarra& b);
    void ligaSinais();
    void aplicaModoMouse();
    void comLogo(ChartWidget* c, const std::function<void()>& f);
    void copiaTexto(const QString& texto);
    void imprime(TGrafico g);
    void atualizaPrincFreq();
    // The tools' panels, bars and menus, their signals and their refresh from the frame.
    void montaFerramentas();
    void montaBarraCursor();
    // The bars of the spectrum's relative cursor, made when it is first turned on.
    void garanteBarrasRelativas();
    // The side panels of the tools are made when first shown; their pointers stay null until
    // then and the frame keeps what they show. Each takes its place in the order of the panels
    // beside the spectrum or beside the charts, whichever of them were made before.
    void garantePrincFreq();
    void garanteNotas();
    void garanteBandasLaterais();
    void garanteHarmonicas();
    void garanteCPB();
    void garanteEditorBandas();
    void colocaPainel(QWidget* painel);
    void mostraNotasNaGrade();
    void montaMenuMarcas(QMenu* marcas);
    // The marks' menus as the frame's marks stand.
    void listaMenusMarcas();
    void ligaFerramentas();
    void atualizaFerramentas();
    void atualizaCPB();
    void atualizaEditorBandas();
    // Events of the tools' controls (the Shift quote panel, the double click on a pane).
    bool ferramentasEvento(QObject* o, QEvent* e);
    // The trend panel, the tables' panel and their connections.
    void montaPainelTendencia();
    void montaPainelTabela();
    void montaOpcoesTendencia();
    // The trend side's parts made when first shown: the extrapolation panel, the Bode table's
    // view and the history options.
    void garanteExtrapolacao();
    void atualizaExtrapolacao();
    void garanteTabelaBode();
    void garanteOpcoesTendencia();
    void atualizaOpcoesTendencia();
    void ajustaColunasAoMudar(QTableView* vista);
    // The columns of the table fitted to the rows in view (at the next turn of the loop).
    void ajustaColunas(QTableView* vista);
    void ligaTendencia();
    void iniciaGraficoTendencia();
    bool salvaFigura(ChartWidget* c, const QString& escolhido);
    bool m_sincronizaTabelas = false;  // the views follow the tables' current cells

    TGraficosChart m_graficos;
    bool m_criado = false;
    bool m_montado = false;
    QString m_freqIntegralValida = QStringLiteral("2");
};

} // namespace koru
