#pragma once
// The balancing window ("Calibração 2 Planos"): the steps of a balancing job as pages (options,
// ISO 1940 target and rotor, readings without mass and with each trial mass, the two vector
// displays), the solution of balancing/Balanceamento.h shown on the displays with its texts,
// and the calibration and result files. One instance, made at start-up and hidden when closed.
// The main window hands its folders through IHostBalanceamento and its settings through
// SetIniBalance / IniBalance. "Iniciar Leitura" runs the read cycle of balancing/CicloBalance.h
// over the main window's link; the window shows what the cycle reports.
#include "balancing/Balanceamento.h"
#include "balancing/CicloBalance.h"
#include "balancing/IBalanceColetor.h"
#include "balancing/IHostBalanceamento.h"
#include "balancing/IniBalanceamento.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QButtonGroup;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QToolButton;
class QAction;

namespace koru {

class TBotaoCor;
class TVectormeter;

class TfrmBalance : public QWidget, public IBalanceColetor, private IVistaCicloBalance {
    Q_OBJECT
public:
    explicit TfrmBalance(std::unique_ptr<IHostBalanceamento> host, QWidget* parent = nullptr);
    ~TfrmBalance() override;

    // ---- Settings -----------------------------------------------------------------------
    // The stored settings into the controls, then applied to both displays.
    void SetIniBalance(const TIniBalanceamento& ini);
    // The controls' settings (the report window's folders as they were handed over).
    TIniBalanceamento IniBalance() const;

    // ---- Operations ---------------------------------------------------------------------
    // Each says whether it did its part; a failure is shown in a box.
    bool AbreCalBal(const QString& arq);
    bool CalculaBalanceamento();
    bool SalvaBalDados(const QString& arq);
    bool RefinaManual() override;   // a trim from the displays' residual fields
    bool DefineInicial() override;
    // The same for the collector's balancing jobs: no box, the failure as text. The window
    // shows each job in turn.
    bool AbreCalBal(const QString& arq, QString* erro) override;
    bool CalculaBalanceamento(QString* motivo) override;
    bool SalvaBalDados(const QString& arq, QString* erro) override;

    // Tool bar.
    void tlbtnAbrirClick();
    void tlbtnSalvarClick();
    void tlbtnValorFinalClick();
    void tlbtnValorInicialClick();
    void tlbtnEscalaClick();
    void tlbtnSimetriaClick();

    // Readings.
    void BtnLerBalanceClick();   // the read cycle; refused while one runs
    void BtnStopClick();
    // The read button enabled (on the reading pages) or disabled by the main window, while a
    // channel acquisition runs.
    void HabilitaLeitura(bool ativo);
    TCicloBalance& Ciclo() { return *m_ciclo; }

    void Traduz();
    // At shutdown.
    void FormClose();

    // The open and save dialogs (the chosen file, empty for Cancel); a test answers them.
    std::function<QString(bool salvar, const QString& pasta, const QString& filtro)> RespondeDialogo;

    TBalanceamento& Modelo() { return m; }
    TVectormeter* Vetometro(int plano) const { return Plano(m_vetometro, plano); }
    QLineEdit* IOSensi(int plano) const { return Plano(m_sensi, plano); }
    // The amplitude or phase edit of a plane and run, the fields of a trial mass.
    QLineEdit* NumIOVetor(int plano, Corrida c, bool amplitude) const;
    QLineEdit* NumIOMassa(int plano, CampoBalance campo) const;
    QLineEdit* EditReacao(int plano, int massa) const;
    QLabel* LabelSugestao(int massa) const { return Plano(m_sugestao, massa); }
    QLabel* LabelPoucaReacao(int massa) const { return Plano(m_avisoReacao, massa); }
    QLabel* LabelQualidade(int massa) const { return Plano(m_qualidade, massa); }

    // ---- Controls -----------------------------------------------------------------------
    QToolBar* ToolBar = nullptr;
    QToolButton *tlbtnEscala = nullptr, *tlbtnValorInicial = nullptr, *tlbtnValorFinal = nullptr, *BtnLerBalance = nullptr,
                *BtnStop = nullptr, *BtnCalcBal = nullptr, *tlbtnRelatorio = nullptr, *tlbtnAbrir = nullptr,
                *tlbtnSalvar = nullptr;
    QAction *NovoRelatorio = nullptr, *NovoModelo = nullptr;
    QLabel *StatusPaneOver = nullptr, *LabelRPM = nullptr, *LabelRPMRef = nullptr, *LabelMedia = nullptr;
    QComboBox* cmbxMedia = nullptr;
    QLabel *StatusMensagem = nullptr, *StatusArquivo = nullptr;

    QTabWidget* PageCalibra = nullptr;
    QWidget *TabOpcoes = nullptr, *TabISO = nullptr, *TabBalSM = nullptr, *TabBalM1 = nullptr, *TabBalM2 = nullptr,
            *TabVectometros = nullptr;

    // Options.
    QCheckBox *chckbx2Planos = nullptr, *CheckBoxManual = nullptr, *CheckBoxGost = nullptr;
    QRadioButton *RadioResultadoGramas = nullptr, *RadioResultadoISOG = nullptr, *RadioResultadoGmm = nullptr;
    QSpinBox *SpinnerFonteSize = nullptr, *SpinEditEspLinhaQuali = nullptr, *SpinEditCirculos = nullptr,
             *SpinEditEspessuraLinha = nullptr;
    QComboBox *cmbxDivisorStyle = nullptr, *cmbxResultadoStyle = nullptr, *cmbxResidualStyle = nullptr;
    TBotaoCor *edtColorDivisor1 = nullptr, *edtColorDivisor2 = nullptr, *edtColorResultado1 = nullptr,
              *edtColorResultado2 = nullptr, *edtColorResidual1 = nullptr, *edtColorResidual2 = nullptr;
    TBotaoCor *ColorEditLinhaQuali = nullptr, *ColorEditAbaixoQuali = nullptr, *ColorEditAcimaQuali = nullptr,
              *ColorEditLinha = nullptr, *ColorEditFundo = nullptr;
    QCheckBox *CheckBoxAcel = nullptr, *CheckBoxICP = nullptr;
    QLineEdit* EditUnidade = nullptr;
    // Acquisition: maximum frequency, sample count, automatic set-up, gains, input pair.
    QComboBox *ComboBoxFiltro = nullptr, *ComboBoxLinhas = nullptr;
    QCheckBox *CheckBoxAuto = nullptr, *CheckBoxGanhoAuto = nullptr;
    std::array<QComboBox*, 2> ComboBoxGanho{};
    QButtonGroup* RdGrpCanais = nullptr;
    QSlider* TrackBarRPM = nullptr;     // the speed against the reference
    QLabel* LblAdquire = nullptr;       // revolutions and samples of the last reading

    // ISO 1940 and the rotor.
    QRadioButton *RBtnIso = nullptr, *RadioButtonGramas = nullptr, *RadioButtonGmm = nullptr;
    QComboBox* ComboBoxISO = nullptr;
    QLineEdit *NumIOGramas1 = nullptr, *NumIOGramas2 = nullptr;
    QLabel *LabelGramas1 = nullptr, *LabelGramas2 = nullptr;
    QCheckBox* CheckBoxmg = nullptr;
    QRadioButton *ButtonDoisPlanos = nullptr, *ButtonUmPlano = nullptr;
    QLineEdit *NumIOPesoRotor = nullptr, *NumIORPM = nullptr;
    QLabel *ImagemPeca = nullptr, *LabelFigura = nullptr;
    QToolButton* BtnLimpaFigura = nullptr;
    QLineEdit *EditNome = nullptr, *EditPeca = nullptr, *EditOperador = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    std::array<QLineEdit*, 5> Campos{};
    std::array<QLabel*, 5> LabelCampos{};
    QToolButton* tlbtnSimetria = nullptr;

signals:
    // The window was closed by its close box (and hidden).
    void Fechou();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    QWidget* montaOpcoes();
    QWidget* montaISO();
    QWidget* montaSemMassa();
    QWidget* montaMassa(int massa);
    void montaBarra();
    // The window is never narrower than its whole tool bar, so that no control of the bar falls
    // into its overflow: the averages' label with room for its widest count and the read
    // range's pane as when shown, in the language shown.
    void ajustaLarguraBarra();
    void montaAquisicao(QWidget* pg, QGridLayout* g, int linha);

    // The read cycle's view.
    TAjustesLeitura Ajustes() override;
    void PrimeiroPar() override;
    void MostraAjuste(int indexFreq, int indexPontos) override;
    void MostraGanho(int plano, int indexGanho) override;
    void MostraMedia(int conta, int medias) override;
    void MostraRotacao(float rotacao, EstadoRotacao e) override;
    void MostraFaixa(const QString& texto) override;
    void MostraCiclos(const QString& texto) override;
    void MostraStatus(const QString& texto) override;
    void Fantasmas() override;
    void MostraLeitura(const std::array<TVetorBalance, 2>& v, float rotacao, bool inicial) override;
    void FimCiclo() override;
    bool paginaDeLeitura() const;
    void preencheListas();

    // Job texts between the edits and the model.
    void juntaTrabalho();
    void mostraTrabalho();
    void marcaTitulosCampos();
    void mostraFigura();

    void ButtonUmPlanoClick();
    void CheckBoxmgClick(bool on);
    void captionsMg();
    void PageCalibraChange();
    void SugerePeso();
    void NumIOA1M1Change();
    void MostraResultado(int plano);
    void MostraQualidade(int plano);
    void MostraForca();
    void mostraSolucao();
    void aplicaAparencia();
    void linkaBotao(int plano, int qual);
    void focaFalha(const TFalhaValidacao& f);
    ResultadoCalculo calcula(std::optional<TFalhaValidacao>* falha);
    bool abre(const QString& arq, QString* erro, QStringList* avisos);
    QString dialogo(bool salvar, const QString& filtro);
    void atualizaDicas();

    std::unique_ptr<IHostBalanceamento> m_host;
    TBalanceamento m;
    TIniBalanceamento m_ini;
    std::array<TVectormeter*, 2> m_vetometro{};
    std::array<QLineEdit*, 2> m_sensi{};
    std::array<std::array<QLineEdit*, 3>, 2> m_amp{}, m_fase{};
    std::array<QLineEdit*, 2> m_peso{}, m_angulo{}, m_raio{}, m_div{};
    std::array<std::array<QLineEdit*, 2>, 2> m_reacao{};   // [plane][mass]
    std::array<QLabel*, 2> m_sugestao{}, m_avisoReacao{}, m_qualidade{}, m_rotuloPeso{};
    std::array<QGroupBox*, 2> m_grupoPlano2{};              // plane 2 on the pages without mass and of mass 1
    std::unique_ptr<TCicloBalance> m_ciclo;
    // The tool bar's actions of the read button and of the read range's pane: they carry the
    // visibility of their widgets on the bar.
    QAction *m_acaoLer = nullptr, *m_acaoFaixa = nullptr;
    bool m_leituraHabilitada = true;
    bool m_carregando = false;
    QWidget* m_paginaAnterior = nullptr;
};

} // namespace koru
