#pragma once
// The orbit window ("Órbita"): a two-channel reading of a pair of collector inputs shown as the
// band-pass orbit, the two raw spectra and the two filtered waveforms, with the band, principal
// line and time window on scroll bars and cross-hairs, the values of each channel, the relative
// phase and amplitude, up to five notes on the orbit, copies, print, and the ".Orbita" files.
// One instance, made at start-up and hidden when closed; the reading itself is
// balancing/LeituraOrbita.h over the main window's IHostOrbita.
#include "balancing/ArquivoOrbita.h"
#include "balancing/LeituraOrbita.h"

#include <QWidget>

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPrinter;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class QToolBar;
class QToolButton;

namespace koru {

class ChartWidget;

class TFrmOrbita : public QWidget {
    Q_OBJECT
public:
    explicit TFrmOrbita(IHostOrbita& host, QWidget* parent = nullptr);
    ~TFrmOrbita() override;

    // ---- Reading ----------------------------------------------------------------------------
    void BtnLerOrbitaClick();
    void BtnStopClick();
    // The main window's read controls (enabled or not while the window is shown).
    void HabilitaLeitura(bool ativo);

    // ---- Bars and cross-hairs ------------------------------------------------------------
    void ScrollBarIniFChange();
    void ScrollBarIniTChange();
    void ScrollBarPrincipalChange();
    void ToolButtonCPMClick();
    void ToolButton1nClick();
    void ToolButton2nClick();
    void MenuDefineRPMClick();
    void ButtonNormaClick();
    void BtnSobeEscalaClick();
    void BtnDesceEscalaClick();
    void BtnAutoRangeClick();
    void BtnRealocaNotasClick();
    // The scale step from the orbit chart's range (the larger upper limit).
    void IndiceEscalaOrbita();
    int IndiceEscala() const { return m_escala; }

    // ---- Copies, print and files ----------------------------------------------------------
    QString DadosOrbita() const;
    QString DadosEspectro() const;
    QString DadosTempo() const;
    void Imprime(QPrinter& printer);
    // Each says whether it did its part.
    bool AbreArquivo(const QString& arq);
    bool SalvaArquivo(const QString& arq);
    void ToolButtonAbreArquivoOrbitaClick();
    void ToolButtonsalvarSinalClick();

    void Traduz();
    // At shutdown.
    void FormClose();

    // The open and save dialogs (the chosen file, empty for Cancel) and the print dialog (true
    // to print); a test answers them.
    std::function<QString(bool salvar, const QString& pasta)> RespondeDialogo;
    std::function<bool(QPrinter&)> RespondeImpressao;

    TLeituraOrbita& Leitura() { return m; }
    QString DiretorioDeDados() const { return m_diretorio; }
    QString NomeArquivo() const { return m_nomeArquivo; }

    // ---- Controls ---------------------------------------------------------------------------
    QToolBar* ToolBar = nullptr;
    QToolButton *BtnStop = nullptr, *BtnRepete = nullptr, *ToolButton1n = nullptr, *ToolButton2n = nullptr,
                *ToolButtonCPM = nullptr, *ToolButtonAbreArquivoOrbita = nullptr, *ToolButtonsalvarSinal = nullptr,
                *ToolButtonCopiar = nullptr, *ToolButtonGrade = nullptr, *BtnLerOrbita = nullptr, *ButtonK0 = nullptr;
    QLineEdit* EditRPM = nullptr;
    QToolButton *BtnAutoRange = nullptr, *BtnCursor = nullptr, *BtnZoon = nullptr, *BtnJanela = nullptr,
                *BtnPan = nullptr, *BtnSobeEscala = nullptr, *BtnDesceEscala = nullptr, *BtnPrint = nullptr,
                *BtnMostraK0 = nullptr;
    ChartWidget* RChartOrbita = nullptr;
    std::array<ChartWidget*, 2> RChartF{}, RchartT{};
    QScrollBar *ScrollBarIniF = nullptr, *ScrollBarBandaF = nullptr, *ScrollBarPrincipal = nullptr,
               *ScrollBarIniT = nullptr, *ScrollBarFaixaT = nullptr;
    QLabel *PaneBanda = nullptr, *PaneFaseRelativa = nullptr, *PaneAmpRelativa = nullptr, *PanePrincipal = nullptr,
           *PaneTempo = nullptr;
    // Per channel: name, peak-to-peak, RMS, 1x phase, over/under.
    std::array<QLabel*, 2> PaneNome{}, PanePP{}, PaneRMS{}, PaneFase{}, PaneOver{};

    QTabWidget* PainelLateral = nullptr;
    QComboBox *ComboBoxFiltro = nullptr, *ComboBoxLinhas = nullptr;
    QSpinBox* SpinEditBandaFiltro = nullptr;
    QToolButton* ButtonNorma = nullptr;
    QLineEdit* NumFreqIntegral = nullptr;
    std::array<QRadioButton*, 4> RadioGroupCanais{};
    QTableWidget* StringGridNotas = nullptr;
    QToolButton *BitBtnMoverNotas = nullptr, *BtnRealocaNotas = nullptr, *ButtonSalvaNotas = nullptr;
    QCheckBox *CheckBoxAcel = nullptr, *CheckBoxICP = nullptr, *CheckBoxGanhoAuto = nullptr;
    QLineEdit* EditUnidade = nullptr;
    std::array<QLineEdit*, 2> IOSensi{}, EditNomeSensor{};
    std::array<QComboBox*, 2> ComboBoxGanho{};

signals:
    // The window was closed by its close box (and hidden).
    void Fechou();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void montaTela();
    QWidget* montaOrbita();
    QWidget* montaSinais();
    QWidget* montaLateral();
    void montaBarra();
    void configuraGraficos();

    TConfigOrbita config() const;
    void mostraConfig(const TConfigOrbita& c);
    int par() const;
    void DefineNorma();
    QString unidade() const;
    float df() const { return m.Dim.df; }
    bool kcpm() const;
    float freq(int linha) const;
    void DimensionaBarras();
    void EnviaGanhos();
    void CheckBoxAcelClick();
    void CheckBoxGanhoAutoClick();
    void EditRPMChange();
    void preset(int harmonico);
    void defineBanda(int inicio, int largura);
    void Atualiza();
    void PlotaEspectro();
    void PlotaTempo();
    void PlotaOrbita();
    void AplicaGrade();
    void CursorOrbita();
    void RChartFCrossHairMove(int grafico, int cruz);
    void RChartTCrossHairMove(int grafico, int cruz);
    void escalaOrbita(int indice);
    // Cross-hairs on one spot or off the chart go apart inside the chart's range (0.3 and 0.7 of
    // it), so that their labels do not cover each other.
    void afastaCursores();
    void isometrica();
    void mostraValores();
    void limpaPaineis();
    void notaMudou(int linha);
    void mostraNota(int r);
    TArquivoOrbita arquivo() const;
    QString dialogo(bool salvar);
    void copiaFigura();

    IHostOrbita& m_host;
    TLeituraOrbita m;
    std::array<TNotaOrbita, 5> m_notas;
    QString m_diretorio, m_nomeArquivo, m_nomePonto;
    int m_escala = 0;
    int m_norma = 1;              // the kind button: 1 acceleration, 2 velocity, 3 other sensor
    bool m_marcasDoArquivo = false; // the marks shown were read from a file
    QButtonGroup* m_presets = nullptr;
};

} // namespace koru
