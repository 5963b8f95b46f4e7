#pragma once
// The chart side of a signal frame without widgets: the waveform, spectrum and polar charts of
// a processed measurement (scale ladder, automatic scales, logarithmic or linear spectrum, mouse
// modes and zoom history, the polar plot), their captions and value labels, and the texts and
// names of the copies, pictures and prints. Everything is drawn through IGraficoFrame, so tests
// record it; TFrameSinalWidget shows it.
#include "frame/FrameSinal.h"

#include <QPointF>
#include <QSizeF>

namespace koru {

// Where a printed chart goes on the page, in printer pixels.
struct TPaginaImpressao {
    QPointF Cabecalho;   // base line start of the header text
    QPointF Grafico;     // top left of the chart
    double Escala = 1;   // chart pixels to printer pixels
};

// The page of a printed chart: the header at (100, 40) and the chart at (100, 200), both in
// screen pixels (96 per inch) turned into printer pixels, the chart at its screen size unless
// that leaves the printable width or height, when it is shrunk to fit.
TPaginaImpressao LayoutImpressao(QSizeF grafico, double dpi, QSizeF pagina);

class TFrameSinalGraficos : public TFrameSinal {
public:
    using TFrameSinal::TFrameSinal;

    // ---- Chart controls as values --------------------------------------------------------
    TBotao BtnAutoTempo{true, true};     // "Escala Automática" of the waveform
    TBotao BtnAutoEscFreq{true, true};   // "Escala Automática" of the spectrum
    TBotao BtnCPB;                       // "A.B.A." (automatic band alarms)
    bool MenuEscalaLinear = false;       // "Lo&garítimica" checked: logarithmic amplitude
    QString MenuEscalaLinearCaption;     // "Logarítimica" or "Linear"
    bool MenuFiltro = false, MenuLinha = false; // "&Dados": maximum frequency, lines in captions
    bool BtnPolar = false;
    bool CkBoxManterCursorJanela = false; // "Manter Cursor na Janela"
    TBarra ScrollBarZeroPolar{0, 0, 100};
    TModoMouse ModoTempo = TModoMouse::Cursor, ModoFreq = TModoMouse::Cursor;
    bool CursorTempo = true, MenuCursorFreq = true; // the "Cursor" items
    QString StatusPaneNomeArquivo;       // caption shown above the charts
    // Axis names: the waveform's abscissa and ordinate, the spectrum's abscissa (the
    // spectrum's ordinate is TituloFreqY).
    QString TituloTempoX, TituloTempoY, TituloFreqX = QStringLiteral("Hz");
    // The frame's caption text (the chart caption) and its folder part.
    QString CaptionTexto, CaptionPastas;

    // ---- Creation and set-up -------------------------------------------------------------
    void FrameCreate() override;
    void AtualizaCPM() override;

    // ---- Drawing ----------------------------------------------------------------------------
    void AutoEscalaTempo() override;
    void AutoEscalaFreq() override;
    void SetRangeTempo();
    void SetRangeFreq();
    void GraficoPolar() override;
    void LegendaTempo() override;
    void LegendaFreq() override;
    void SetCaptionRchart();
    void LimpaGraficos() override;
    // A saved measurement names its file in the captions (the pass drew them before the file was).
    void AposSalvar() override;
    // The font size of the value labels (SpinnerFonteSize + 8).
    int TamanhoFonteRotulos() const;
    // The label of mark i (slot SlotMarcaFreq + i) as LegendaFreq draws it.
    TRotulo RotuloMarca(int i) const;

    // ---- Scale and zoom handlers ---------------------------------------------------------
    void BtnAutoTempoClick();
    void BtnAutoEscFreqClick();
    void MenuEscalaAutoTempoClick();
    void MenuEscalaAutoFreqClick();
    void ButtonMaisTempoClick();
    void ButtonMenosTempoClick();
    void ButtonMaisFreqClick();
    void ButtonMenosFreqClick();
    void MenuEscalaLinearClick();
    // "Janela", "Zoom", "Arrastar" of either chart, and the "Cursor" items.
    void ModoMouseTempo(TModoMouse modo);
    void ModoMouseFreq(TModoMouse modo);
    void VoltarZoomClick();
    void VoltarZoomTempoClick();
    // After a zoom or pan by the mouse.
    void RChartFreqZoomPan();
    void RChartTempoZoomPan();
    // The waveform cursors and their read-outs (the cursor code extends it).
    virtual void ScrollBarT2Change();
    void BtnsPosPolarClick(int passo);

    // ---- Copies, pictures and names ------------------------------------------------------
    QString TextoAmplitudeFreq() const;
    QString TextoAmplitudeTempo() const;
    QString TextoAmplitudeEixoXFreq() const;
    QString TextoAmplitudeEixoXTempo() const;
    QString TextoDadosPolar() const;
    QString TextoNomeJanela() const;
    // The name proposed when the spectrum is saved as a picture.
    QString NomeFiguraEspectro() const;
    // The name proposed when the trend chart is saved as a picture.
    QString NomeFiguraTendencia() const;
    // The band names for the trend selector.
    QStringList NomesBandas() const;

    // The waveform the charts read at a sample ("Filtro", else "Intregral", else the signal).
    const std::vector<float>& SinalCursor() const;
    // The spectrum of the value labels and copies ("Intregral" or the signal's).
    const std::vector<float>& EspectroLegenda() const;

private:
    int m_slotsMarcas = 0;  // mark label slots drawn by the last LegendaFreq
};

} // namespace koru
