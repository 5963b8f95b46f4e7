#pragma once
// The analyst's tools on the charts of a signal frame, without widgets: the two cursors of the
// waveform and of the spectrum with their read-outs, the notes and the frequency marks, the
// peak location with the harmonic table and its fine adjustment, the sidebands, the band RMS and
// the relative values of the cursors, the machine speed from a located peak, the speed, bearing
// and period marks, the relative-phase meter, and the automatic constant-percentage band alarms
// ("A.B.A."). Everything is drawn through IGraficoFrame, so tests record it; TFrameSinalWidget
// shows the controls.
#include "core/Espectro.h"
#include "frame/BandasCPB.h"
#include "frame/Ferramentas.h"
#include "frame/ui/FrameGraficos.h"

#include <algorithm>
#include <array>

namespace koru {

// The scroll bar whose change runs ScrollBarF1Change.
enum class TBarraCursor { Nenhuma, F1, F2 };

// The harmonic table (GridHarmonicas) as displayed.
struct TGridHarmonicas {
    std::array<QString, 3> Cabecalho;     // "HAR.", abscissa name, ordinate name / "%" / "db"
    struct Linha {
        QString Ordem, X, Valor;
        float XNum = 0, ValorNum = 0;     // the numbers of columns 1 and 2
    };
    std::vector<Linha> Linhas;
};

// The sideband table (GridBandasLaterais): 12 rows of 3 texts, row 0 the header.
using TGridBandasLaterais = std::array<std::array<QString, 3>, 12>;

// The colour of a level cell of the automatic-band table.
enum class TCorCelulaCPB { Info, Amarelo, Vermelho };

// The automatic-band table (GridCPB): the header row and one row per band.
struct TGridCPB {
    std::array<QString, 4> Cabecalho;
    struct Linha {
        std::array<QString, 4> Texto;     // "start - end", value, level 1, level 2
        TCorCelulaCPB Cor1 = TCorCelulaCPB::Info, Cor2 = TCorCelulaCPB::Info;
    };
    std::vector<Linha> Linhas;            // grid row r + 1 is band r
    int ColunaSel = 0, LinhaSel = 0;      // the selected cell (grid row, 0 for none)
};

class TFrameSinalFerramentas : public TFrameSinalGraficos {
public:
    using TFrameSinalGraficos::TFrameSinalGraficos;

    // ---- Controls as values ----------------------------------------------------------------
    // Cursor read-outs of the waveform and of the spectrum.
    bool MenuCursorRelativoTempo = false;         // "Cursor Relativo" of the waveform
    QString StatusPaneAmp, StatusPaneT, StatusPaneMS, StatusPaneHz, StatusPaneDif, StatusPaneFase;
    QString StatusPaneA1, StatusPaneF1, StatusPaneA2, StatusPaneF2;
    QString StPane_F_SUB_FR, StPane_F_DIV_FR, StPane_FR_DIV_F, StPane_RMS, StPane_DB, PanelDifBandaLat;
    TBotao BtnLocateR;
    bool CheckCursorBandas = false;               // "Cursor de Bandas"
    // Marks: "Definir" of the mark menu and the tool button "Definir Marca".
    TBotao MenuDefinirMarcaFreq{false, false};
    TBotao BtnDefinirMarca{false, false};
    // Harmonics, speed and phase.
    int TrackBarMicroChange = 0;                  // "Micro Ajuste Harmônicas", -2000..2000
    QString TrackBarMicroChangeRotulo;
    float NumericEditORD = 0;                     // "Número de Ordem"
    int RdGroupTabHarm = 0;                       // "Resultado em:" 0 "Valor", 1 "%", 2 "db"
    TGridHarmonicas GridHarmonicas;
    TGridBandasLaterais GridBandasLaterais;
    bool BtnDefineCicloTempo = false;             // "Medidor de Fase Relativa"
    // A.B.A.
    int SpinEditAlaCPB = 60;                      // "Nível Alarme" %, 1..500
    int SpinEditFreqCPB = 23;                     // "Banda Freq." %, 5..100
    float NumFreqIniCPB = 10;                     // "Banda Freq. Inicial" Hz
    float NumAlaMinCPB = 0.1f;                    // "Alar. Mín."
    bool ChkBoxValCPB = true, ChkBoxAla1CPB = true, ChkBoxAla2CPB = true;
    bool BtnTabelaCPB = false;                    // "Tabela "
    int BtnCPBImagem = IconeSemAlarme;            // 20 no alarm, 21 level 1, 22 level 2
    bool MenuEscalaLinearHabilitado = true;       // the logarithmic item, off while A.B.A. is on
    TGridCPB GridCPB;
    QString NumIOAjuste_CPB;                      // the adjust field
    QString LabelAjuste_CPB;
    bool AjusteCPBVisivel = false;                // the adjust field and its label

    // Band editor ("Alarmes").
    TBotao BtnAlarme;                             // the editor panel is shown while down
    QString EditNomeBanda;
    bool EditNomeBandaHabilitado = false;         // the name field and "X": user bands 3..14 only
    bool CheckBoxBanda = false;                   // "Ativa"
    bool CheckBoxRele = false;                    // "Relê"
    bool CheckBoxReleHabilitado = false;          // enabled once a band has been activated
    QString NumIOBandaNivel1, NumIOBandaNivel2, NumIOFreqInf, NumIOFreqSup;
    bool GrBoxBandaExcluidasVisivel = true;       // the excluded ranges: bands 0..2 only
    int SpinEditBandaExcl = 1;                    // excluded range shown, 1..15
    bool CkBxBandaExclAtiva = false;
    QString NumIOExclInf, NumIOExclSup;

    // ---- Creation ----------------------------------------------------------------------------
    void FrameCreate() override;
    // After a frame object was read: the automatic-band table, the excluded-range editor and the
    // mark labels with their menus show what was read.
    void AposAbreConfigFrame() override;
    // The unit of the abscissa; the band editor shows its band's limits in it.
    void AtualizaCPM() override;

    // ---- Waveform cursors ------------------------------------------------------------------
    void ScrollBarT2Change() override;
    void RChartTempoMouseUp();
    void RChartTempoCrossHairMove(int indice);
    void MenuCursorRelativoTempoClick();

    // ---- Spectrum cursors ------------------------------------------------------------------
    void ScrollBarF1Change() override { ScrollBarF1Change(TBarraCursor::Nenhuma); }
    void ScrollBarF1Change(TBarraCursor sender);
    // Moves the spectrum cursors to two lines, with the read-outs.
    void MoveCursoresFreq(int linha1, int linha2);
    void FreqMouseUp();
    void RChartFreqCrossHairMove(int indice);
    void RChartFreqDblClick();
    void MenuCursorRelativoFreqClick() override;
    // The middle mouse button: zoom window with position or cursor drag.
    void AlternaModoMouse(TGrafico g);
    void CkBoxManterCursorJanelaClick() { RChartFreqZoomPan(); }

    // ---- Notes -------------------------------------------------------------------------------
    TRotulo RotuloNota(int i) const;
    void MostraNotas() override;
    void RealocaNotas(int i);
    void BtnRealocaNotasClick();
    // A note's text or its check box changed (grid row 1..5).
    void GridNotasEditCellDone(int linha);
    void GridNotasCheckBoxClick(int linha);
    // A note label was dragged to a new pixel place.
    void NotaMovida(int i, double x, double y);
    void BitBtnMoverNotasClick();
    void MenuMoverMarcaFreqClick();
    bool ButtonSalvaNotasClick();

    // ---- Frequency marks ---------------------------------------------------------------------
    void MenuDefinirMarcaFreqClick();
    void BtnDefinirMarcaClick();
    void ItemEditaFreqClick(int i);
    void ItemMostraFreqClick(int i, bool mostra);
    void ItemRemoveMarcaFreqClick(int i);
    virtual void ListaTxtLabelFreq();
    bool MenuSalvarMarcaFreqClick();

    // ---- Peak location, harmonics and relative values ---------------------------------------
    void BtnLocateClick();
    void BtnLocateRClick();
    void TrackBarMicroChangeChange();
    void RdGroupTabHarmClick() { TrackBarMicroChangeChange(); }
    void FreqRelativa();
    void StPane_F_SUB_FRDblClick();
    void GridHarmonicasSelectCell(int coluna, int linha);
    void GridPrincFreqSelectCell(int linha);
    QString TextoTabelaHarmonicas() const;
    QString TextoTabelaPrincFreq() const;
    // The spectrum of the cursor tools ("Intregral" or the signal's).
    const std::vector<float>& EspectroCursor() const { return EspectroLegenda(); }

    // ---- Speed, bearing, period and phase marks ------------------------------------------------
    // The speed, with the fine adjustment of the harmonics back at 0.
    void DefineRPM(float Valor) override;
    void BtnDefRPMClick();
    void MenuDefineRPMClick() { BtnDefRPMClick(); }
    void BtnDefRPMbyORDClick();
    void MarcaK0() override;
    void PutAllRol(const TRol& Rol, int Rot);
    void Harmonicas_no_Tempo();
    void BtnDefineCicloTempoClick();

    // ---- A.B.A. --------------------------------------------------------------------------------
    TParametrosCPB ParametrosCPB() const;
    void GeraBandasCPB();
    void GeraTab_CPB();
    void CalculaValCPB() override;
    void EstadoAlarmeCPB() override;
    void PlotaCPB() override;
    void AtualizaLinhaCPB();
    void BtnCPBClick();
    void BtnTabelaCPBClick();
    void BtnDefCPBClick();
    void GridCPBCellChanging(int coluna, int linha);
    void Btn_Ajuste_CPB_OKClick();
    void BtnCPB_UPClick();
    void BtnCPB_DownClick();
    void ChkBoxAla1CPBClick() { PlotaCPB(); }

    // ---- Band editor -------------------------------------------------------------------------
    void BtnAlarmeClick();
    // Shows band SpinEditContaBanda - 1 in the fields (running none of their handlers) and puts
    // the spectrum cursors on its limits.
    void SpinEditContaBandaChange() override;
    // Activation: the band is active only with level 1 above 0 and below level 2, limits in order
    // and a name; otherwise it ends inactive, unchecked and without its marker.
    void CheckBoxBandaClick();
    void CheckBoxReleClick();
    void NumIOBandaNivel1Change();
    void NumIOBandaNivel2Change();
    void NumIOFreqInfChange();
    void NumIOFreqSupChange();
    void EditNomeBandaChange();
    void BtnEliminaBandaClick();
    // "Define %Atual" and "Define %Média".
    void BtnAjustaFiltroClick();
    void BtnAjustaPelaMediaClick();
    void SpinEditBandaExclChange();
    void BtnDefFreqExclClick();
    void NumIOExclInfChange();
    void NumIOExclSupChange();
    void CkBxBandaExclAtivaClick();
    // "Visualizar Bandas no Gráfico": the active user bands as coloured levels on the spectrum.
    void CheckBoxVerBandasClick() override;

protected:
    // The editor's band and excluded range (0-based).
    int bandaEditor() const { return std::clamp(SpinEditContaBanda - 1, 0, NumeroBandas - 1); }
    int faixaExcluida() const { return std::clamp(SpinEditBandaExcl - 1, 0, NumeroBandas - 1); }
    // A limit field's value as a line of the spectrum.
    int linhaDoCampo(const QString& texto) const;
    // A level, limit or excluded-range field of the editor stored into its band.
    void guardaNivel(const QString& campo, std::array<float, NumeroBandas>& niveis, int linha);
    void guardaLimite(const QString& campo, std::array<int32_t, NumeroBandas>& limites, int linha);
    void guardaExcluida(const QString& campo, std::array<int32_t, NumeroBandas>& limites);
    // The trend chart drawn again when it shows band b (its levels or activation changed).
    void redesenhaTendencia(int b);
    // The header and one band's row of the A.B.A. table; with ultimaAteOFim the last band is
    // shown up to the last line of the spectrum.
    void escreveCabecalhoCPB();
    void escreveLinhaCPB(int banda, bool ultimaAteOFim);
    // Locates the peak at a frequency cursor (its bar, the bar's sender) into `local`; the curve.
    TCurvaPico localizaPico(TBarra& barra, TBarraCursor sender, TLocate& local);
    // Draws the interpolation curve of a locate in the given class.
    void desenhaCurvaLocate(const TCurvaPico& curva, int classe);
    // The position the middle button toggles back to.
    TModoMouse m_modoAntesMover = TModoMouse::Cursor;
};

} // namespace koru
