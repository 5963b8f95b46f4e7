#pragma once
// The signal frame of one tab: the set-up of a measurement, the raw text and decoded signal of
// each average, the processing into waveform and spectrum, the derived signals and the
// measurement file. This is the frame's model; it runs without widgets. The widget that shows
// it (charts, tables, tool bars) wraps it, reads its fields and calls its handlers.
//
// The controls of the frame that hold set-up values are plain typed fields here, named after
// the controls. The channel window, the main window and the files window are reached through
// small interfaces (ICanal, IPrincipal, IArquivos); drawing goes through IGraficoFrame.
#include "core/Tipos.h"
#include "frame/EscritaTendencia.h"
#include "frame/Extrapolacao.h"
#include "frame/GradeTabela.h"
#include "frame/IGraficoFrame.h"

#include <nlohmann/json_fwd.hpp>

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace koru {

struct TTendenciaLida;

using Json = nlohmann::ordered_json;

class ICanal;
class IPrincipal;
class IArquivos;
class IMaquinaVirtual;
class TThreadGrafico;
enum class TEstadoTendencia;

// The speed in RPM that once-per-revolution pulses give (the acquisition's rule): with more
// than three pulses, 60000 / (m × taqu), m the mean interval in samples between the second and
// the second-to-last pulse; 0 with three pulses or fewer.
float RotacaoDosPulsos(const std::vector<int>& k0, float taqu);

// A tool button: pressed state and enabled state.
struct TBotao {
    bool Down = false;
    bool Enabled = true;
};

// A scroll bar of the cursors: position and limits.
struct TBarra {
    int Position = 0;
    int Min = 0;
    int Max = 100;
};

// One row of the notes grid (GridNotas): the check box, the text and the position of the
// note's label on the spectrum chart (label 16 + row index).
struct TNotaFrame {
    bool Show = false;
    QString Texto;
    int X = 500;
    int Y = 40;
};

// The trend table: header rows 0..10, data rows from row 11 (newest first), one empty row after
// them; columns: date, inclusion check box, RPM, temperature, the 15 bands. The Bode table:
// header row 0, an empty row 1, data rows from row 2 (trend row r and Bode row r - 9 are the
// same measurement), one empty row after them; columns: date, empty, RPM, harmonics 1 to 5.
inline constexpr int LinhaDadosTendencia = 11;
inline constexpr int LinhaDadosBode = 2;
inline constexpr int ColunasTendencia = 4 + NumeroBandas;
inline constexpr int ColunasBode = 3 + NumeroBode;
// Header rows of a band's column (band b in column b + 4) of the trend table.
inline constexpr int LinhaNome = 3, LinhaMarcador = 4, LinhaNivel1 = 5, LinhaNivel2 = 6, LinhaInf = 7, LinhaSup = 8,
                     LinhaNome2 = 10;

// The principal-frequency grid (GridPrincFreq) as displayed.
struct TGridPrincFreq {
    QString TituloFreq;  // header of column 1: the abscissa unit
    QString TituloAmp;   // header of column 2: the ordinate title
    QStringList Freq;    // one text per data row
    QStringList Amp;
};

class TFrameSinal {
public:
    // The three interfaces must outlive the frame; graficos may be null (nothing is drawn).
    TFrameSinal(ICanal* canal, IPrincipal* principal, IArquivos* arquivos = nullptr,
                IGraficoFrame* graficos = nullptr);
    virtual ~TFrameSinal();
    TFrameSinal(const TFrameSinal&) = delete;
    TFrameSinal& operator=(const TFrameSinal&) = delete;

    ICanal& Canal() const { return *m_canal; }
    IPrincipal& Principal() const { return *m_principal; }
    IArquivos* Arquivos() const { return m_arquivos; }
    IGraficoFrame& Graficos() const { return *m_graficos; }
    void SetGraficos(IGraficoFrame* g);

    // ---- Fields (all public, as the frame's users read and write them) -----------------
    float RMSBanda = 0;
    int HAnt = 0, WAnt = 0, TAnt = 0, LAnt = 0;
    uint8_t CrossF = 1, CrossT = 1;
    int ContaPilha = 0;
    uint8_t CrossTend = 0;
    int ContaZoomFreq = 0, ContaZoomTempo = 0;
    bool ArquivosActive = false;
    TAdquirido Adquirido;
    TNorma Norma;
    TAlarme Alarme;
    TDados Dados;
    TFiltro SinalExclBandas, SinalIntegrado, SinalFiltro;
    TMax Max;
    QString DiretorioDeDados;
    QString NomeHistorico;
    QString NomeHistoricoLido;          // the trend document the tables were last read from
    QString NomeHistoricoCPB;
    QString ColetorUsado;
    QString NomeArquivoSinal;
    QString NomeArquivoSinalOld;
    QString NomeArquivoJanela;
    int ContaMedia = 1;
    int ContaArquivo = 0;
    uint8_t ContaEscalaTendencia = 13, ContaEscalaT = 13, ContaEscalaF = 13, ContaEscalaP = 13;
    std::vector<QByteArray> StrDados;   // raw sample line of each average (collector bytes)
    float ValorOrdem = 0;
    int ContaTendencia = 0;
    bool FimThreadGrafico = true;
    uint8_t Estado_Ala_CPB = 0;
    std::unique_ptr<TThreadGrafico> ThreadGrafico;
    QStringList ListaArquivoPilha;
    std::array<uint8_t, NumeroBandas> FlagAlarme{};
    uint8_t AlarmeFrame = 1;
    bool SalvouSinal = true;
    // Once-per-revolution marks of the last save that the file's code cannot hold (indexes
    // above 17855, possible with 32768 samples): left out of the file and reported.
    int MarcasDescartadas = 0;
    bool Salvando = false;
    bool MudouParametro = false;
    bool MudouAlarme = false;
    std::vector<TMarca> MarcasLblFreq;
    float MediaCPM = 0;
    bool isCPM = false;
    bool TabelaDesatualizada = false;
    bool UseK0 = false;
    float Fase_por_Ponto = 0;
    TMediaSpec MediaSpec;
    float StepHz = 0;
    float Sensi = 0;
    int Row_Bode = 0, Col_Bode = 0;
    uint8_t MyForm = 0, MyIndex = 0;
    int LimiteSinal = 0;
    int NrBandas_CPB = 0;
    TLocate VarLocate, VarLocateR;
    std::vector<int> Tabela_K0;         // sample indexes of the once-per-revolution pulses
    float MultMicroLocate = 0;
    float EspacoNoTempo = 0;
    uint8_t IndexPontosAnt = 0, IndexFreqAnt = 0;
    std::vector<float> TabelaFasePolar, TabelaSenPolar, TabelaCosPolar, TabelaXPolar, TabelaYPolar;
    bool Sinal_Lido = false;
    std::vector<TAla_CPB> Ala_CPB;
    std::vector<float> Val_CPB;
    std::vector<TFreqPrinc> FreqPrinc;
    TWave Wave;
    bool Gera_CSV_T = false, Gera_CSV_F = false;

    // ---- Set-up controls, as values ------------------------------------------------------
    TBotao BtnAtivo{true, true};        // the tab takes part in acquisitions while down
    int BtnNormaImagem = 39;            // 37 envelope, 38 acceleration, 39 velocity, 40 other
    QString BtnNormaHint;
    // The hint of the kind's button again, in the language of now.
    void TraduzDicaNorma();
    QStringList ComboBoxFiltroItens;    // maximum frequencies
    int ComboBoxFiltro = 4;             // selected index, -1 when none
    QStringList ComboBoxLinhasItens;    // lines
    int ComboBoxLinhas = 2;
    bool SetupHabilitado = true;        // BtnNorma, ComboBoxLinhas, ComboBoxFiltro enabled
    int SpinEditMedia = 3;              // averages, 1..100
    QString NumFreqIntegral = QStringLiteral("2"); // high-pass frequency in Hz, as typed
    QString StatusPaneTaqui, StatusPaneTTotal, StatusPaneStep;

    // ---- Trend options panel: the pile of spectra and the clean-up of old measurements ----
    bool CheckBoxPilha = false;         // "Pilha de"
    int SpinnerPilhaEspectro = 11;      // spectra kept before the first alarm, from 1
    bool ChkBxEliminaEspectros = false; // old spectra are moved away
    int SpinnerEliminaEspectro = 3;     // their age limit, from 1
    int ComboBoxEliminaEspectro = 0;    // its unit: 0 "Meses", 1 "Dias"
    bool ChkBxEliminaLinhas = false;    // old trend rows and their spectra are removed
    int SpinnerEliminaLinhas = 3;       // their age limit, from 1
    int ComboBoxEliminaLinhas = 0;      // its unit: 0 "Meses", 1 "Dias"

    // ---- Tool controls the processing reads or sets --------------------------------------
    TBotao BtnIntegral{false, false};   // "Intregral"
    bool BtnFiltraFaixa = false;        // "Filtro"
    bool CkBxFiltraBandas = false;      // "Exclui Bandas"
    bool CheckBoxVerBandas = false;
    TBotao BtnLocate;
    TBotao ButtonSalvarSinal;           // "Salvar este sinal"
    bool MenuCursorRelativoFreq = false;
    bool BtnVerK0 = false;
    TBarra ScrollBarF1, ScrollBarF2, ScrollBarT1, ScrollBarT2;
    std::array<TNotaFrame, 5> GridNotas;
    TGridPrincFreq GridPrincFreq;
    QString TituloFreqY;                // ordinate title of the spectrum chart

    // ---- Trend and Bode tables, trend position, band editor --------------------------------
    TGrade TabTendencia{LinhaDadosTendencia + 1, ColunasTendencia};
    TGrade TabBode{LinhaDadosBode + 1, ColunasBode};
    // Position p of the trend bar stands for trend row 11 + Max - p (the newest at Max).
    TBarra ScrollBarTendencia{1, 1, 1}, ScrollBarExtraIni{1, 1, 1}, ScrollBarExtraFim{1, 1, 1};
    QString StatusPaneTendencia = QStringLiteral("0/0");
    TBotao BtnSalvaTendencia{false, false}; // "Salva Tendencia": the tables hold changes to write
    int SpinEditContaBanda = 1;         // band shown in the band editor, 1..15
    // The editor's level fields turn red while the band shown is above that level.
    bool NumIOBandaNivel1Vermelho = false, NumIOBandaNivel2Vermelho = false;

    // ---- Set-up -----------------------------------------------------------------------------
    // The creation defaults (the data side of the frame's creation). The widget extends the
    // set-up operations to show their results in its controls.
    virtual void FrameCreate();
    virtual void SetNorma();
    void SetaNrPontos();
    virtual void Inicia_Leitura();
    virtual void MostraTempoAquisicao();
    float Get_EixoX(bool cpm, int i) const;
    virtual void AtualizaCPM();
    // The high-pass frequency in Hz (NumFreqIntegral read with either separator; 0 when no number).
    float ValorFreqIntegral() const;
    // Handlers of the set-up panel.
    void BtnNormaClick();
    void ComboBoxLinhasChange();
    void SpinEditMediaChange();
    // Switches every frequency mark's label off and empties the mark (its line no longer fits).
    void LimpaMarcas();

    // ---- Frame object of the configuration document ---------------------------------------
    // Fills Root_Obj (one element of the channel object's "Abas") with the set-up, the trend
    // options, the automatic bands, the 15 alarm bands and the marks, copies the band set and
    // the configuration's name into the set-up's trend document and creates the set-up's folder
    // (MontaNome has run); the channel folder is hidden under "Esconder Sub-Pastas", shown
    // otherwise. Root_Obj is filled in any case; false, with a message, when the trend
    // document could not be read or written (one that could not be read is left as it is).
    bool SalvaConfigFrame(Json& Root_Obj);
    // Reads a frame object into the frame. A member that is missing or cannot be read leaves its
    // value as it was; a count or an index outside its range is clamped or skipped, and named in
    // avisos. The set-up controls stay locked until the trend reader decides. An existing channel
    // folder is hidden or shown as "Esconder Sub-Pastas" says.
    void AbreConfigFrame(const Json& Root_Obj, QStringList* avisos = nullptr);
    // The display's share of reading a frame object: the set-up controls, the band list of the
    // trend chart, the automatic-band table (GeraTab_CPB), the excluded-band editor and the mark
    // labels with their menu (ListaTxtLabelFreq) follow the values just read.
    virtual void AposAbreConfigFrame() {}
    // The tab's share of saving the configuration, as the channel writer runs it for each tab:
    // MontaNome, SetNorma and the frame object; with OverWriteHst false the trend document is
    // then rewritten from the tables (after reading it into them when they do not hold it).
    // False when a trend document could not be read or written (said to the user).
    bool SalvaConfigAba(Json& Root_Obj, bool OverWriteHst);

    // ---- Processing of a measurement ------------------------------------------------------
    // Hands the processing of the current average to a worker that runs GeraGrafico on the
    // main thread.
    void InitThreadGrafico(uint8_t index);
    // One average synthesised by the virtual machine into Adquirido.Sinal (its length as it
    // stands) and Tabela_K0 (with UseK0), in place of a collector's sample line. The previous
    // average's worker has finished with the buffer before the new average is written.
    void GeraSinalVirtual(IMaquinaVirtual& maquina);
    // The decoding of the current average's sample line into Adquirido.Sinal and Tabela_K0.
    // Returns how many samples the line holds (up to NP); both are replaced only when it
    // holds the whole record.
    int DecodificaSinal();
    // The processing of the current average (and after the last one, the final step). False,
    // with nothing changed but the channel's status, when its sample line does not hold NP
    // samples: the same average can then be asked again.
    bool GeraGrafico();
    // The worker's processing of average `media` (0-based): it runs only when that average is
    // the one the frame expects next (an average refused before it, or one of an acquisition
    // that was started again since, is not processed out of its turn). False when not run.
    bool GeraGraficoDaMedia(int media);
    // The end of a tab's averages in an acquisition: the measurement can be saved, the speed
    // locate is offered again, the alarms count as not edited, the trend shows the kind's band.
    virtual void FimLeitura();
    void EscalaSinal(std::vector<float>& x) const;
    void IntegraSinal();
    void GeraSinalExclBandas();
    // The excluded-bands signal of the current average, drawn while the averages arrive.
    void GeraSinalExclBandasMedia();
    void FiltraBanda();
    void CalculaBode();
    void Cal_FreqPrinc(const std::vector<float>& values);
    void BtnIntegralClick();
    void BtnFiltraFaixaClick();
    void CkBxFiltraBandasClick();

    // Waveform and spectrum drawing with their overall values (Dados.Bandas 0..2).
    void GraficoTempo();
    void GraficoFreq();
    // The waveform and spectrum shown, by the signal variant buttons.
    const std::vector<float>& SinalMostrado() const;
    const std::vector<float>& EspectroMostrado() const;

    // ---- Measurement file ---------------------------------------------------------------------
    void MontaNome();
    // Writes NomeArquivoSinal; sets SalvouSinal. A failure is reported and leaves it false.
    bool SalvaSinal();
    // The user's save: folder, overwrite question, file, trend row.
    bool ButtonSalvarSinalClick();
    void AbreArquivo();
    // Clears the charts and the measurement arrays (the data side of LimpaGraficos).
    virtual void LimpaGraficos();

    // Steps that belong to the display, alarm and trend code. They do nothing here; the code
    // that owns them overrides them.
    // The frame's fields shown again in its controls.
    virtual void AtualizaControles() {}
    virtual void MarcaK0() {}
    virtual void EstadoAlarmeCPB() {}
    virtual void CalculaValCPB() {}
    virtual void PlotaCPB() {}
    // The automatic scales of the waveform and the spectrum, run while each is drawn.
    virtual void AutoEscalaTempo() {}
    virtual void AutoEscalaFreq() {}
    virtual void LegendaTempo() {}
    virtual void LegendaFreq() {}
    virtual void GraficoPolar() {}
    virtual void IniGraficos() {}
    virtual void ScrollBarF1Change() {}
    virtual void CheckBoxVerBandasClick() { GraficoFreq(); }
    virtual void MenuCursorRelativoFreqClick() {}
    // The labels of the notes of GridNotas on the spectrum.
    virtual void MostraNotas() {}
    // The band editor's display of a band.
    virtual void SpinEditContaBandaChange() {}
    // The trend selector's list of band names rebuilt: the band shown goes back to the kind's
    // default (the chart is not redrawn here).
    virtual void ListaNomesBandas();

    // ---- Speed -----------------------------------------------------------------------------------
    // Sets the measurement speed: the 1X..5X values and the speed marks; for a saved measurement
    // also its file's "RPM", its trend and Bode rows and the trend document. An unsaved reading
    // changes nothing stored.
    virtual void DefineRPM(float Valor);
    // The measurement on screen as saved: -1 when its file is not the one saved under its date,
    // else its trend row (0 when the table has no row of its date).
    int LinhaDaMedidaNaTela() const;
    // "Def RPM": the speed of the located peak (kCPM while the channel window shows kCPM).
    void Def_RPMClick();

    // ---- Alarm bands --------------------------------------------------------------------------
    // The values of the user bands 3..14 over the spectrum shown, the state of all 15 bands
    // (FlagAlarme) and of the frame (AlarmeFrame), their colours on the tab, the channel window
    // and the charts, the relay at level 2 and the scheduler's alarm list; then the redraw.
    virtual void GetAlarme();
    // The editor's level fields red while the band shown is active and above that level.
    void CoresNiveisBanda();
    // Moves every band limit from the set-up in IndexPontosAnt/IndexFreqAnt to the current one.
    void AjustaBandas();
    // The trend table's header columns of the bands from the band set.
    void SetAlarme();
    // "Define %Média": level 1 and level 2 of band b from the mean of its trend column, by the
    // preference "Alarme Padrão". False (and nothing set) when the table has no data row.
    bool NiveisPelaMedia(int b, float& nivel1, float& nivel2) const;
    // The band-set file: export of the band set, and import (then the header and the editor).
    // False with a message when the file cannot be written or read; a refused import leaves the
    // band set as it was.
    bool ExportaBandas(const QString& nome);
    bool ImportaBandas(const QString& nome);
    // The alarm icons of one data row of the trend table, or of rows de..ate, from the levels
    // in the header.
    void SetMark(int linha);
    void SetMark(int de, int ate);

    // ---- Trend view: chart, cursor and marks ------------------------------------------------
    // The trend chart plots the band of ComboBoxTendencia against date over the checked rows of
    // the trend table, with the band's levels, the value at the position bar and the events of
    // the machine record. Band cells are read as the table shows them (empty for a band that is
    // off); the rewrite of the document alone uses the values kept beside them.
    int ComboBoxTendencia = -1;          // band shown (item i is band i), -1 none
    TBotao BtnAutoTend{true, true};      // "Escala Automática" of the trend
    bool BtnAutoEscTend = true;          // the tool button and the menu item "Escala Auto"
    TModoMouse ModoTendencia = TModoMouse::Cursor;
    bool CursorTend = true;              // the menu item "Cursor"
    bool tlbtnMostraAlarmes = true;      // "Mostra Alarmes": rows 3 to 8 of the table shown
    TBotao BtnRemoveLinha{false, false}; // "Remove Linha"
    bool BtnBode = false;                // "Tend / Bodê": the Bode view
    TBotao BtnRefaz, BtnRefazTendencia;  // "Refaz Tabela a partir dos Arquivos", "Atualiza Tendencia"
    QString TituloTendenciaY;            // ordinate title: unit and band

    // The band shown (the kind's default when none is selected) and its name. The kind's
    // default: 1, the peak, for kinds 0 and 1, else 0, the RMS.
    int BandaTendencia() const;
    int BandaTendenciaInicial() const;
    QString TextoBandaTendencia() const;
    // The trend chart's ordinate title (unit and band), in the language of now.
    void TituloTendencia();
    virtual void ComboBoxTendenciaChange();
    void SetRangeTendencia();
    virtual void BtnAutoTendClick();
    void ButtonMaisTendeciaClick();      // "Diminuir Escala"
    void ButtonMenosTendenciaClick();    // "Aumentar Escala"
    void MenuEscalaAutoTendClick();      // "Escala Auto" and BtnAutoEscTend
    void ModoMouseTendencia(TModoMouse modo);
    // The mouse released on the chart in cursor mode, x the abscissa of cross-hair CrossTend:
    // the cursor snaps to the nearest measurement (speed in the Bode view).
    void RChartTendenciaMouseUp(double x);
    virtual void ScrollBarTendenciaChange();
    void StatusPaneTendenciaClick();
    // The two levels between two dates: lines of class 10, labels 14 and 15.
    void PlotaLinhaAlarme(double DataIni, double DataFim, float Nivel1, float Nivel2);
    // "Definir" of "Marcações": a mark at the measurement of the position bar, kept in the
    // machine record's history; "Editar" shows the machine record.
    void DefineMarcaTendencia();
    void EditaMarcaTendencia();
    // The trend marks ("Notas", "Definir", "Editar") are offered only with a machine record.
    bool MarcasTendenciaHabilitadas() const;
    // "Copiar Dados": the caption, the band and the date and value of every row.
    QString TextoDadosTendencia(const QString& caption) const;

    // ---- Trend rows, Bode view and history marks -----------------------------------------------
    // The unsaved measurement shown may be replaced: true when it was saved or when the user
    // lets it go ("O Sinal não foi salvo. Descartar?").
    bool ConfirmaDescarte();
    // Opens the measurement of a trend row selected in the table (the change is allowed); false
    // when nothing was opened.
    bool TabTendenciaCellChanging(int oldRow, int oldCol, int newRow, int newCol);
    // Makes a cell of the trend table the current one, as a click on it does.
    void SelecionaCelulaTendencia(int linha, int coluna);
    // Removes a data row with its Bode row and its measurement file: the file is deleted only
    // after a verified copy below the backup folder, or moved to the desktop trash without one.
    // False (nothing removed, said) when that fails, or when the user declines.
    bool RemoveLinha(int linha, bool confirma);
    void BtnRemoveLinhaClick();
    virtual void BtnBodeClick();
    void GraficoBode();
    void TabBodeCellChanging(int oldRow, int oldCol, int newRow, int newCol);
    void TabBodeClickCell(int linha, int coluna);
    // Double click on the current cell of the trend table: on a data row, the channel window's
    // speed becomes the frame's and the row's (DefineRPM) and the current column moves one to
    // the right. False on a header row or the empty last row.
    bool TabTendenciaDblClick();
    void Atualiza_Hist_Maquina();

    // ---- Trend extrapolation ------------------------------------------------------------------
    bool BtnShowExtrapola = false;       // "Extrapolação": the panel shown
    bool BtnExtrapola = false;           // "Extrapolar"
    int SpinEditGrauCurva = 3, SpinEditGrauCurvaMax = 9;  // "Grau da curva:"
    TAlvoExtrapolacao AlvoExtrapolacao = TAlvoExtrapolacao::Nivel2;
    QString RadioButtonAla1, RadioButtonAla2;  // captions of the level options
    bool RadioButtonAla1Enabled = false, RadioButtonAla2Enabled = false;
    bool RadioButtonNivelEnabled = false;
    QString NumericEditNivelExtrapola;   // "Nivel:" as typed
    double DateTimePickerExtrapola = 0;  // "Data:"
    QString LabelIni, LabelFim;          // dates of the range ends
    // Runs (button down) or removes the extrapolation of the band shown.
    void BtnExtrapolaClick();
    // A range bar moved: 1 the start, 2 the end, 0 none. Keeps the range ordered.
    void ScrollBarExtraIniChange(int barra = 0);
    void BtnShowExtrapolaClick();
    // The degree, the target or the date changed: a shown extrapolation runs again.
    void RefazExtrapolacao();
    void NumericEditNivelExtrapolaChange();

    // ---- Trend rebuild and exports ----------------------------------------------------------------
    // "Refaz Tabela a partir dos Arquivos": the trend document backed up and emptied, rebuilt
    // from the set-up folder's measurement files and recomputed. False when it did not run.
    bool BtnRefazClick();
    // The trend document and both tables made anew from the measurement files of the folder.
    bool RefazHistorico();
    // "Atualiza Tendencia": every row recomputed from its measurement file with the current
    // bands; principal frequencies into the files, the automatic-band history, the exports
    // when asked for, and the rewrite of the trend document. False when it did not run or the
    // rewrite failed (then the table stays marked as out of date).
    bool BtnRefazTendenciaClick();
    // The measurement file of date x renamed after its last modification time, which becomes
    // its "Data"; x when it cannot be.
    double RenomeiaPorData(double x);
    // The time a date repair of the rebuild gives a file: its creation time (its last
    // modification when the file system keeps none), local.
    std::function<double(const QString&)> DataCriacaoArquivo;

    // ---- Measurement backups and trend clean-up -----------------------------------------------
    QString StatusPaneBKP;               // "Arquivo de Backup = ..."
    // The backup folder "BKP" of the set-up folder.
    QString PastaBackup() const;
    // The two clean-up options run after a saved measurement.
    virtual void AposSalvar();
    void CheckBoxPilhaClick();
    void PilhaEspectros();
    void ChkBxEliminaEspectrosClick();
    // Moves the files of the oldest rows dated before limite into the backup folder, from the
    // oldest row on; the first row that is not ends the walk. The number of files moved.
    int MoveEspectrosAntigos(double limite);
    // Removes the rows older than the limit with their files, after a backup of the trend
    // document; false (nothing removed) when that backup fails.
    bool ChkBxEliminaLinhasClick();
    void TamanhoBackup();

    // ---- Trend document ---------------------------------------------------------------------
    // Appends the measurement in Dados to both tables and to the trend document. An unreadable
    // document is set aside (renamed) and the row starts a new one. False with a message when
    // the document could not be written (the tables keep the row).
    virtual bool SalvaLinhaHistorico();
    // Rewrites the rows and the band set of the trend document from the tables, each row with
    // the elements it was read with. A missing document is created (with "NomeConfig") only
    // for rows whose append failed; otherwise it is reported. False, with a message, when
    // nothing was written.
    bool BtnSalvaTendenciaClick();
    // The save of every tab: the measurement (ButtonSalvarSinalClick) and the trend document
    // rewritten from the tables with its new row, in one write of the document. The same
    // result, and the same messages, as ButtonSalvarSinalClick followed by
    // BtnSalvaTendenciaClick.
    bool SalvaSinalETendencia();
    // Copies the document to its next numbered backup, then empties its rows and both tables.
    // A missing document, or one set aside as unreadable, needs no backup. False (nothing
    // emptied) when the backup or the save fails, with a message.
    bool BtnLimpaHistoricoClick();
    // Reads the trend document into both tables, rows ordered by date and Bode rows paired
    // with the trend rows of the same date. A read that waited is let go: this one replaces it.
    void AbreHistorico();
    // The trend document read later, the first time the tab or its trend is needed: the tables
    // wait for it (any use of either reads it first), and so does every operation of the trend.
    // Then it is read as AbreHistorico and BtnAutoTendClick read it now, under the name it has
    // now (MontaNome reads it before giving the tab another). Its warning about an unreadable
    // document does not wait for an OK (the read may come in the middle of another operation).
    // What the read sets whatever the document holds is set at once: the tables are the
    // document's (NomeHistoricoLido), hold no changes and show no current cell.
    void AdiaHistorico();
    void GaranteHistorico()
    {
        if (m_historicoPendente) [[unlikely]]
            leHistoricoPendente();
    }
    bool HistoricoPendente() const { return m_historicoPendente; }
    // The set-up opened or closed as readings are allowed or not: open only while readings are
    // allowed and the trend holds no row. A tab whose history waits keeps it waiting and decides
    // when the history is read.
    void LiberaSetup(bool leituraHabilitada);
    // The read that waits let go unread: the tab closes, or takes a frame object and a history
    // anew.
    void DescartaHistoricoPendente();
    // The tables filled with a document's rows as read (see LeituraTendencia.h), the alarm
    // icons and the trend chart with them.
    void PoeHistorico(TTendenciaLida& lida);
    // The band set and newest rows of the trend document without reading it, while it is the
    // one these tables were written to or confirmed against (see TTendenciaRetida::Recente).
    std::optional<Json> TendenciaRecente(size_t linhas) const
    {
        if (m_historicoPendente)
            return std::nullopt;  // the document was not read: it is read by the caller
        return m_tendenciaRetida.Recente(NomeHistorico, TabTendencia, TabBode, linhas);
    }
    // The date of a trend row: 0 for a header row or a row without a date.
    double Get_Data_Tend(int linha) const;
    // The history of a deleted band: in every data row the values of the bands after it move
    // down by one and band 14's are emptied; then the trend document is rewritten (band set
    // included). False, with the table marked as out of date, when the rewrite failed.
    bool RemoveBandaDoHistorico(int banda);
    // Removes a data row of the trend table with its Bode row; the next newer row becomes current.
    void RemoveLinhaTendencia(int linha);
    // The position bar at trend row `linha`, the bars' maximum (the number of data rows, at
    // least 1) and the status pane.
    void PosicionaBarrasTendencia(int linha);
    // The fixed captions of both tables (also after a language change).
    void EscreveCabecalhosTendencia();
    // The name of a band as shown: the overall bands 0 to 2 in the interface language, the
    // user bands as typed.
    QString NomeBandaMostrado(int banda) const;
    int LinhasDadosTendencia() const { return TabTendencia.RowCount() - LinhaDadosTendencia - 1; }

private:
    // Scratch samples of one step of the processing, shared by every frame (frames process
    // on the main thread, one at a time).
    static std::vector<float>& work(int n);
    // The trend table's edits: the temperature column is the user's, check boxes redraw.
    void LigaTabelaTendencia();
    // The trend chart's last drawing: its first date and the end of the extrapolation.
    double m_dataMinTend = 0, m_fimExtrapolacao = 0;
    int m_rotulosHistorico = 0;          // history labels drawn
    bool m_refazendo = false;            // a rebuild or recompute runs
    // The tables hold a row whose append to the trend document failed: the rewrite may create
    // a missing document for it.
    bool m_anexoPendente = false;
    // The trend document last read or written; the append of SalvaSinalETendencia writes it
    // whole from the tables.
    TTendenciaRetida m_tendenciaRetida;
    bool m_reescreveAoAnexar = false;
    bool m_historicoPendente = false;
    bool m_leituraHabilitada = true;
    // The bands' levels as the trend table's header shows them, read once for many rows, and
    // the icon a band's value gets against them (-1: none; so has a band that is off, or 0).
    struct TNiveisMarca {
        std::array<bool, NumeroBandas> ativa{};
        std::array<float, NumeroBandas> nivel1{}, nivel2{};
        int Icone(int banda, float v) const
        {
            const size_t k = size_t(banda);
            if (!ativa[k] || v == 0)
                return -1;
            return v > nivel2[k] ? IconeNivel2 : v > nivel1[k] ? IconeNivel1 : -1;
        }
    };
    TNiveisMarca NiveisMarca() const;
    void leHistoricoPendente();
    // The members of the trend document to write over: those held while the file is the one
    // last read or written, else read (none for a missing or unreadable document).
    TEstadoTendencia MembrosTendencia(Json& membros, QString& erro);
    // Writes the document from the tables over `membros` (with the band set put when `bandas`)
    // and holds it. False, said, on failure.
    bool GravaTendencia(Json membros, bool bandas);
    // The rows of the trend document are what the tables hold (the first time after a read,
    // found by comparing the file with the tables written).
    bool TabelasEmDiaComOHistorico();
    // The append of SalvaSinalETendencia: the document (a missing one, or an unreadable one set
    // aside, starts anew) written from the tables with its band set.
    bool AnexaReescrevendo();
    ICanal* m_canal;
    IPrincipal* m_principal;
    IArquivos* m_arquivos;
    IGraficoFrame* m_graficos;
    TGraficosNulos m_nulos;
};

} // namespace koru
