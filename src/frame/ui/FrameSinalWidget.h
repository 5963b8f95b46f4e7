#pragma once
// The signal frame on screen: one tab of a channel window with its set-up panel, the waveform,
// spectrum, polar and trend charts, the trend and Bode tables and the tool bars. It is the
// frame itself (TFrameSinal through TFrameSinalGraficos) and a widget: the controls show the
// frame's fields and their handlers call the frame's operations.
#include "frame/ui/ControlesTendencia.h"
#include "frame/ui/FrameGraficos.h"
#include "frame/ui/GraficosChart.h"

#include <QImage>
#include <QSet>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QScrollBar;
class QSpinBox;
class QSplitter;
class QStandardItemModel;
class QTableView;
class QToolBar;
class QToolButton;
class QWidget;

namespace koru {

class ChartWidget;

class TFrameSinalWidget : public QWidget, public TFrameSinalGraficos {
    Q_OBJECT
public:
    TFrameSinalWidget(ICanal* canal, IPrincipal* principal, IArquivos* arquivos = nullptr, QWidget* parent = nullptr);
    ~TFrameSinalWidget() override;

    // ---- The frame's operations with their effect on the controls -----------------------
    void FrameCreate() override;
    void SetNorma() override;
    void MostraTempoAquisicao() override;
    void AtualizaCPM() override;
    void Inicia_Leitura() override;
    void FimLeitura() override;
    void IniGraficos() override;
    void LimpaGraficos() override;
    void LegendaFreq() override;
    void AposAbreConfigFrame() override;
    void SetFiguraGrafico();
    void AjustaIconesLaterias();
    void AjustaGrid();
    void ListaNomesBandas();
    // Shows the frame's fields in the controls.
    void AtualizaControles() override;
    // Translates the frame's texts into the interface language (also after a language change).
    void Traduz();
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
    QToolButton *DropDownConfig = nullptr, *BtnAlarme = nullptr, *BtnCPBBotao = nullptr, *BtnHarmonica = nullptr;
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
    // Signal area.
    QSplitter *SplitterCentral = nullptr, *SplitterEsquerdo = nullptr, *SplitterDireito = nullptr;
    QWidget *PanelTendencia = nullptr, *PanelTabela = nullptr, *PanelEspectro = nullptr, *PanelTempo = nullptr;
    ChartWidget *RChartTendencia = nullptr, *RChartFreq = nullptr, *RChartTempo = nullptr, *RChartPolar = nullptr;
    QComboBox* ComboBoxTendenciaBox = nullptr;
    // The views of the frame's trend and Bode tables (TabTendencia, TabBode).
    QTableView *TabTendenciaView = nullptr, *TabBodeView = nullptr;
    QToolButton *BtnCopyTabTendencia = nullptr, *BtnBodeBotao = nullptr;
    QToolBar *ToolbarFreq = nullptr, *ToolbarTempo = nullptr;
    QToolButton *BtnAutoEscFreqBotao = nullptr, *ButtonMaisFreq = nullptr, *ButtonMenosFreq = nullptr;
    QToolButton *BtnCursorFreq = nullptr, *ToolBtnPrincFreq = nullptr;
    QToolButton *BtnAutoTempoBotao = nullptr, *ButtonMaisTempo = nullptr, *ButtonMenosTempo = nullptr;
    QToolButton *BtnCursorTempo = nullptr, *BtnCursorRelativoTempo = nullptr, *BtnVerK0Botao = nullptr;
    QToolButton* BtnPolarBotao = nullptr;
    QLabel *StatusPaneA1 = nullptr, *StatusPaneF1 = nullptr, *StatusPaneAmp = nullptr, *StatusPaneT = nullptr;
    QLabel *StatusPaneMS = nullptr, *StatusPaneHz = nullptr, *StatusPaneDif = nullptr, *StatusPaneFase = nullptr;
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

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void escreveCabecalhos();
    void montaMenus();
    void ligaSinais();
    void aplicaModoMouse();
    void comLogo(ChartWidget* c, const std::function<void()>& f);
    void copiaTexto(const QString& texto);
    void imprime(TGrafico g);
    void atualizaPrincFreq();
    // The trend panel, the tables' panel and their connections.
    void montaPainelTendencia();
    void montaPainelTabela();
    void montaOpcoesTendencia();
    void ligaTendencia();
    void iniciaGraficoTendencia();
    bool salvaFigura(ChartWidget* c, const QString& escolhido);
    bool m_sincronizaTabelas = false;  // the views follow the tables' current cells

    TGraficosChart m_graficos;
    bool m_criado = false;
    QSet<QTableView*> m_ajustePendente;  // tables whose columns fit at the next turn of the loop
    QString m_freqIntegralValida = QStringLiteral("2");
};

} // namespace koru
