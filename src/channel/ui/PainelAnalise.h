#pragma once
// The analysis panel of a channel window: a bar of collapsible groups, one per calculator of
// machine fault frequencies (selected bearing, the point's bearings, gearbox, planetary stages,
// fault-frequency table, belt and pulleys, cage motor) and the automatic diagnosis, with the
// check box that docks the main window's bearing search panel over the window. Each calculator
// marks its frequency on every tab through the window (PosRol); the computations are the
// headless classes of src/channel, the stored inputs live in the window's `Cinematica`.
//
// The calculators' handlers are spread over one source file per group: PainelAnalise.cpp (the
// bar, its rules, speed and unit), PainelRolamentos.cpp, PainelRedutor.cpp, PainelCorreia.cpp,
// PainelFreqFalha.cpp, PainelMotor.cpp and PainelDiagnostico.cpp.
#include "channel/CadeiaCinematica.h"
#include "channel/DiagnosticoIA.h"
#include "channel/Engrenagens.h"
#include "channel/FreqFalha.h"
#include "channel/ListaRolamentos.h"
#include "core/Tipos.h"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTableWidget;

namespace koru {

class TBarraGrupos;
class TFrmCanal;
class TGrupoBarra;

class TPainelAnalise : public QWidget {
    Q_OBJECT
public:
    explicit TPainelAnalise(TFrmCanal& janela, QWidget* pai = nullptr);

    // ---- State of the calculators (besides the stored inputs of the window) ----------------
    TShowRol Rolamento_ToShow;          // the bearing on show in "Rol. Selecionado"
    TCorreia Correia;                   // pulley speeds, belt length and frequency
    TCadeiaCinematica Cadeia;           // gearbox, planetary and belt feeding each other
    TTabelaFreqFalha TabelaFF;          // the fault-frequency table
    float FreqCursor = 0;               // Hz under the main spectrum cursor (belt tension)
    std::vector<float> Freq_Ranhuras;   // rotor slot frequencies, Hz
    TDiagnostico Diagnostico;           // the last automatic diagnosis shown
    float FreqNaturalCorreia() const { return Cadeia.ResultadoCorreia.FreqNatural; }

    // ---- Controls -------------------------------------------------------------------------
    TBarraGrupos* Barra = nullptr;
    QCheckBox* ChkBxBuscaRol = nullptr;             // "Lista de Rolamentos"
    TGrupoBarra *GroupRolSel = nullptr, *GroupRol = nullptr, *GroupRedutor = nullptr, *GroupPlanetario = nullptr;
    TGrupoBarra *GroupFF = nullptr, *GroupFreqCorreias = nullptr, *GroupMotor = nullptr, *GroupDiagnostico = nullptr;
    // Selected bearing and the point's bearings.
    QGroupBox* RadioGroupRol = nullptr;             // "Freq.:" with items 0 "Todos" .. 4 BPFI
    std::array<QRadioButton*, 5> ItensRol{};
    QTableWidget* GridRol = nullptr;                // "Rol.", "Marca / Modelo"; last row empty
    QPushButton *BtnExportaRol = nullptr, *BtnImportaRol = nullptr, *BtnApagaRol = nullptr, *BtnSalvaConfigRol = nullptr;
    // Gearbox.
    QButtonGroup* RadioGroupEntradaRedutor = nullptr;  // "RPM Principal", "Saída Planetário", "Saída Polia"
    QSpinBox* SpinEditEstagioRed = nullptr;         // 1..7
    QTableWidget* GridRedutor = nullptr;            // 15 rows: header column and value column
    QPushButton *BtnExportaRed = nullptr, *BtnImportaRed = nullptr, *BtnApagaRed = nullptr, *BtnSalvaConfigRed = nullptr;
    // Planetary.
    QButtonGroup* RadioGroupEntradaPlanetario = nullptr;  // "RPM Principal", "Saída Redutor", "Saída Polia"
    QSpinBox *SpinEditEstagioPlanetario = nullptr, *SpinEditSatelites = nullptr;
    QButtonGroup *RadioGroupEstacionaria = nullptr, *RadioGroupEntradaRot = nullptr;  // "Gaiola", "Central", "Circular"
    QGroupBox *BoxEstacionaria = nullptr, *BoxEntradaRot = nullptr;
    QTableWidget* GridPlanetario = nullptr;         // rows 1..5: carrier, sun, ring, planet, mesh
    QTableWidget* GridRolPlanetario = nullptr;      // row 1 speeds, rows 2..11 bearings
    // Fault-frequency table.
    QTableWidget* GridFreqFalha = nullptr;          // "Hz"/"kCPM", "xRPM", "Descrição"
    // Belt and pulleys.
    QLineEdit *NumIODiamPMenor = nullptr, *NumIODiamPMaior = nullptr, *NumericEditDistanciaPolia = nullptr;
    QLineEdit *NumIOGramasPorMetro = nullptr, *NumIOTensao = nullptr;
    QRadioButton *RadioButtonEntradaP1 = nullptr, *RadioButtonEntradaP2 = nullptr;
    QButtonGroup* RadioGroupEntradaCorreia = nullptr;  // "RPM Principal", "Saída Redutor", "Saída Planetário"
    QButtonGroup* RadioGroupCalculo = nullptr;         // "Análise de Vibração", "Tensionamento"
    QWidget *PanelFrequencias = nullptr, *PanelTensao = nullptr;
    QRadioButton *RadioButtonCorreia = nullptr, *RadioButtonPoliaP1 = nullptr, *RadioButtonPoliaP2 = nullptr;
    QLabel *LabelPerimetro = nullptr, *LabelResultado = nullptr, *LabelTensaoCursor = nullptr;
    QLabel *LabelPercentual = nullptr, *LabelPonteiro = nullptr;
    QSlider* TrackBarTensao = nullptr;              // "Tensão Relativa", disabled
    // Cage motor.
    QLineEdit *EditRanhuras = nullptr, *EditPolos = nullptr, *EditFreqRede = nullptr, *EditRotacaoNominal = nullptr;
    QGroupBox* GroupFreqRanhuras = nullptr;         // "Freq. Ranhuras", two columns
    QButtonGroup* ItensRanhuras = nullptr;
    QPushButton* ButtonCalcBarras = nullptr;        // "Calcular"
    QPlainTextEdit* MemoDiagCorrente = nullptr;
    // Diagnosis.
    std::array<QProgressBar*, 7> BarrasDiag{};      // results 3..9
    QLineEdit* NumIO_Fre_Eletrica = nullptr;        // "Hz"
    QLineEdit *EditAmplPrincipal = nullptr, *lbl_Fre_Principal = nullptr;
    QLabel* PanelMensagemDiag = nullptr;

    // ---- The window's side ------------------------------------------------------------------
    // The stored inputs into the controls and the calculators (after a document is read).
    void Carrega();
    // Every group closed, the default items of the radio groups.
    void Reset();
    // BtnAnaliseClick: shown or hidden with the window's analysis button.
    void Mostra(bool mostrar);
    // A new speed reaches the calculators: the chains, then every open group.
    void AtualizaRPM();
    // The unit toggle: every display in the new unit.
    void AtualizaUnidade();
    // The open groups' choices drawn again after the markers were cleared.
    void RedesenhaSelecionado();
    void Traduz();

    // ---- Selected bearing and bearing list ------------------------------------------------------
    void Show_Rolamento();
    void GridRolClickCell(int r);
    void GridRolDblClickCell(int r);
    void GridRolDelete(int r);
    void MostraTabelaRol();
    void BtnApagaRolClick();
    bool ExportaRol(const QString& arquivo);
    bool ImportaRol(const QString& arquivo);

    // ---- Gearbox and planetary ------------------------------------------------------------------
    void GridRedutorEditCellDone();
    void SpinEditEstagioRedChange();
    void GridRedutorClickCell(int r);
    void GridRedutorDblClickCell(int r);
    void GridRedutorDelete(int r);
    void BtnApagaRedClick();
    bool ExportaRedutor(const QString& arquivo);
    bool ImportaRedutor(const QString& arquivo);
    void EntradaRedutorClick(int item);
    void Calc_Planetario();
    void SpinEditEstagioPlanetarioChange();
    void GridPlanetarioEditCellDone(int r);
    void SpinEditSatelitesChange();
    void MembroClick(bool fixo, int item);
    void EntradaPlanetarioClick(int item);
    void GridPlanetarioClickCell(int r);
    void GridRolPlanetarioClickCell(int r, int c);
    void GridRolPlanetarioDblClickCell(int r, int c);

    // ---- Fault-frequency table ------------------------------------------------------------------
    void Calc_Fre_Falha();
    void MostraFF(int L);
    void GridFreqFalhaSelectCell(int r);
    void GridFreqFalhaEditCellDone(int r, int c);
    void GridFreqFalhaDelete(int r);

    // ---- Belt -------------------------------------------------------------------------------------
    void CalculaCorreia();
    void RadioButtonPoliaP1Click();
    void TensaoChange();
    void CorreiaCampoChange();

    // ---- Cage motor ---------------------------------------------------------------------------------
    void CalcFreqRanhuras();
    void GroupFreqRanhurasClick();
    void ButtonCalcBarrasClick();

    // ---- Diagnosis ----------------------------------------------------------------------------------
    void MostraDiagnostico(const TDiagnostico& d);
    void NumIO_Fre_EletricaChange();

private:
    QWidget* montaRolSel();
    QWidget* montaRol();
    QWidget* montaRedutor();
    QWidget* montaPlanetario();
    QWidget* montaFreqFalha();
    QWidget* montaCorreia();
    QWidget* montaMotor();
    QWidget* montaDiagnostico();
    void ligaGrupos();
    void ligaRol();
    void ligaRedutor();
    void ligaPlanetario();
    void ligaFreqFalha();
    void ligaCorreia();
    void ligaMotor();
    void ligaDiagnostico();
    bool eventFilter(QObject* o, QEvent* e) override;

    // Opens the groups' rule steps without running the handlers of groups that are closed.
    void fecha(std::initializer_list<TGrupoBarra*> grupos);
    // The search panel docked here while "Lista de Rolamentos" is checked, hidden otherwise.
    void dockBusca(bool docar);
    void mostraFiltro(const QString& texto);
    // The marks of a calculator cell on every tab (made for each tab's upper X bound), its
    // filter text and, for the gearbox's teeth rows, the sideband cursors.
    void aplicaMarcaCelula(const std::function<TMarcaCelula(double xMax)>& celula);
    void mostraCadeias();
    void mostraEstagioRedutor();
    // The gearbox chain and what it feeds computed again, shown, and its cell marked again.
    void recalculaRedutor();
    void mostraTextosCorreia();
    TTextosRolamento mostraTextosRol();
    void dicaGridRol();
    void mostraFreqFalha();
    // The table into the stored columns after an edit; with the scale filled, the speed 60.
    void guardaFreqFalha(bool escala);
    // A file's export or import that failed is said to the user; its result.
    static bool avisaFalha(bool ok, const QString& erro);
    void mostraCamposCorreia();
    float rpm() const;
    bool kcpm() const;
    void alterou();
    TEstagioRedutor& estagioRedutor();
    TEstagioPlanetario& estagioPlanetario();
    void dialogoExporta(const char* filtro, const char* extensao, bool (TPainelAnalise::*f)(const QString&));
    void dialogoImporta(const char* filtro, const char* extensao, bool (TPainelAnalise::*f)(const QString&));

    TFrmCanal& m_janela;
    bool m_carregando = false;    // controls being filled: their change handlers do nothing
};

} // namespace koru
