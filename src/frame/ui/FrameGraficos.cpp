// The chart side of the signal frame: scales, zoom, polar plot, captions, value labels and the
// texts of the copies.
#include "frame/ui/FrameGraficos.h"

#include "core/Espectro.h"
#include "core/Geral.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace koru {

namespace {

// The deepest step back that the zoom counters reach.
constexpr int MaxVoltarZoom = 15;
const QString Tab = QStringLiteral("\t");
const QString Quebra = QStringLiteral("\n");

// The folders of a path from the innermost outwards (the file's own name first).
QStringList partesCaminho(const QString& caminho)
{
    QString c = caminho;
    // Backslashes become slashes first, so a path written in the Windows manner splits the same
    // way on other platforms.
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    c = QDir::cleanPath(c);
    QStringList partes = c.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // For "D:/Planta/Bomba/Canal/x.dat" the result is x.dat, Canal, Bomba, Planta, D:. An empty
    // path gives an empty list.
    std::reverse(partes.begin(), partes.end());
    return partes;
}

// std::clamp needs its upper bound at or above the lower one. For a bar whose Max is below Min,
// the inner max makes both bounds Min.
int limita(int v, const TBarra& b) { return std::clamp(v, b.Min, std::max(b.Min, b.Max)); }

} // namespace

TPaginaImpressao LayoutImpressao(QSizeF grafico, double dpi, QSizeF pagina)
{
    TPaginaImpressao p;
    // The layout is given in pixels at 96 dpi and scaled to the printer: 600 dpi gives k = 6.25,
    // the header at (625, 250) and the chart at (625, 1250). A dpi of zero or less counts as 96.
    const double k = dpi > 0 ? dpi / 96.0 : 1.0;
    p.Cabecalho = QPointF(100 * k, 40 * k);
    p.Grafico = QPointF(100 * k, 200 * k);
    p.Escala = k;
    if (grafico.width() > 0 && grafico.height() > 0) {
        // The right margin equals the left one, and so does the bottom margin. On a page 4960 wide
        // at 600 dpi, 3710 remain; a chart 800 wide would take 5000, so its scale drops from 6.25
        // to 4.6375.
        const double largura = pagina.width() - 2 * p.Grafico.x();
        const double altura = pagina.height() - p.Grafico.y() - p.Grafico.x();
        if (largura > 0 && grafico.width() * k > largura)
            p.Escala = largura / grafico.width();
        // The height is tested with the scale the width has left, so this step can reduce it
        // further but not enlarge it. One factor serves both directions and keeps the proportions.
        if (altura > 0 && grafico.height() * p.Escala > altura)
            p.Escala = altura / grafico.height();
    }
    return p;
}

// ---- Creation and set-up -----------------------------------------------------------------

void TFrameSinalGraficos::FrameCreate()
{
    TFrameSinal::FrameCreate();
    const TPreferenciasFrame& prefs = Principal().Preferencias();
    IGraficoFrame& g = Graficos();
    TituloTempoX = tr_("Tempo (ms)");
    BtnAutoTempo.Down = true;
    BtnAutoEscFreq.Down = true;
    ContaZoomFreq = ContaZoomTempo = 0;
    ModoTempo = ModoFreq = TModoMouse::Cursor;
    CursorTempo = MenuCursorFreq = true;
    g.FaixaX(TGrafico::Tempo, 0, 10000);
    g.FaixaX(TGrafico::Freq, 0, 1000);
    // The amplitude scale of the spectrum follows the preference from the start: the item
    // and the axis agree.
    MenuEscalaLinear = !prefs.RadioButtonEspLin;
    MenuEscalaLinearCaption = MenuEscalaLinear ? tr_("Linear") : tr_("Logarítimica");
    // A logarithmic axis needs a lower end above zero, so the floor depends on the flag and is set
    // before the axis type.
    g.FaixaY(TGrafico::Freq, MenuEscalaLinear ? 0.0001 : 0.0, 13);
    g.EscalaLog(TGrafico::Freq, MenuEscalaLinear);
    // Value labels: off, in pixels, left-justified.
    TRotulo r;
    r.Tamanho = TamanhoFonteRotulos();
    r.Cabecalho = true;
    // These are the slots and x places that LegendaTempo and LegendaFreq fill later; a change here
    // has to be made there too.
    for (const auto& [grafico, slot, x] : {std::tuple{TGrafico::Freq, 13, 100}, {TGrafico::Freq, 14, 200},
                                           {TGrafico::Tempo, 13, 100}, {TGrafico::Tempo, 14, 200},
                                           {TGrafico::Tempo, 15, 360}}) {
        r.X = x;
        r.Y = 40;
        g.Rotulo(grafico, slot, r);
    }
    g.Titulos(TGrafico::Tempo, TituloTempoX, TituloTempoY);
    g.Titulos(TGrafico::Freq, TituloFreqX, TituloFreqY);
}

void TFrameSinalGraficos::AtualizaCPM()
{
    TFrameSinal::AtualizaCPM();
    // RotuloMarca and the copied texts use this title as the unit, so it must follow isCPM.
    TituloFreqX = isCPM ? QStringLiteral("kCPM") : QStringLiteral("Hz");
    Graficos().Titulos(TGrafico::Freq, TituloFreqX, TituloFreqY);
}

int TFrameSinalGraficos::TamanhoFonteRotulos() const
{
    // Preferences 1 to 5 give sizes 9 to 13; values outside are held to the ends.
    // CheckBoxVerBandasClick takes 3 off this for the band names, which leaves at least 6.
    return std::clamp(Principal().Preferencias().SpinnerFonteSize, 1, 5) + 8;
}

const std::vector<float>& TFrameSinalGraficos::SinalCursor() const
{
    // The filtered signal comes before the integrated one, and that before the acquired one.
    // AutoEscalaTempo and GraficoPolar choose their peak in the same order, so the three must
    // change together.
    if (BtnFiltraFaixa)
        return SinalFiltro.Sinal;
    if (BtnIntegral.Down)
        return SinalIntegrado.Sinal;
    return Dados.Sinal;
}

const std::vector<float>& TFrameSinalGraficos::EspectroLegenda() const
{
    // The band filter has no part in this choice: the spectrum is the integrated or the acquired
    // one even while the filtered waveform is shown.
    return BtnIntegral.Down ? SinalIntegrado.AmpF : Dados.AmpF;
}

// ---- Scales ---------------------------------------------------------------------------------

void TFrameSinalGraficos::SetRangeTempo()
{
    const double sup = Escala(ContaEscalaT);
    Graficos().FaixaY(TGrafico::Tempo, -sup, sup);
    // The decimals come from the whole span, which is twice the upper end: an axis of -5 to 5
    // counts as 10.
    Graficos().CasasY(TGrafico::Tempo, CasasDecimais(float(2 * sup)));
    Graficos().Mostra(TGrafico::Tempo);
}

void TFrameSinalGraficos::SetRangeFreq()
{
    const double sup = Escala(ContaEscalaF);
    // The lower end is taken from the chart, so a floor set just before by AutoEscalaFreq or
    // MenuEscalaLinearClick survives, unless it does not suit the axis.
    double inf = Graficos().Faixa(TGrafico::Freq).YMin;
    // A logarithmic axis cannot start at zero or below.
    if (MenuEscalaLinear && !(inf > 0))
        inf = 0.0001;
    // After a change to a smaller scale, the old lower end may lie at or above the new top; the
    // floor then goes back to its default, or the range would be empty or inverted.
    if (inf >= sup)
        inf = MenuEscalaLinear ? 0.0001 : 0.0;
    Graficos().FaixaY(TGrafico::Freq, inf, sup);
    Graficos().CasasY(TGrafico::Freq, MenuEscalaLinear ? 4 : CasasDecimais(float(sup - inf)));
    Graficos().Mostra(TGrafico::Freq);
}

void TFrameSinalGraficos::AutoEscalaTempo()
{
    if (!BtnAutoTempo.Down)
        return;
    const double taqu = Adquirido.Taqu;
    // LimiteSinal samples are left out at both ends. With 10 of them, 1000 samples and a step of
    // 0.5, the axis runs from 5 to 495.
    Graficos().FaixaX(TGrafico::Tempo, LimiteSinal * taqu, (Adquirido.NP - LimiteSinal) * taqu);
    const float pico = BtnFiltraFaixa ? SinalFiltro.Pico : BtnIntegral.Down ? SinalIntegrado.Pico : Dados.Bandas[1];
    ContaEscalaT = IndiceEscala(pico);
    SetRangeTempo();
}

void TFrameSinalGraficos::AutoEscalaFreq()
{
    // With the automatic scale off, the scale index the user chose is applied and the X range
    // stays, so a zoom is kept.
    if (!BtnAutoEscFreq.Down) {
        SetRangeFreq();
        return;
    }
    const double xSup = std::nearbyint(double(Get_EixoX(isCPM, int(Adquirido.Spec.size()) - 1)));
    // The scale must hold the highest thing drawn: the spectrum, and with their buttons on also
    // the integrated spectrum, the coloured bands and the A.B.A. levels.
    float v = Dados.MaxAmpF;
    if (BtnIntegral.Down)
        v = std::max(v, SinalIntegrado.MaxAmpF);
    if (CheckBoxVerBandas)
        v = std::max(v, Max.Banda);
    if (BtnCPB.Down)
        v = std::max(v, Max.CPB);
    // When all the maxima are 0 there is nothing to fit, and scale index 13 is used.
    ContaEscalaF = v != 0 ? IndiceEscala(v) : 13;
    double xInf = 0, yInf = 0;
    if (BtnCPB.Down) {
        const float fc = ValorFreqIntegral();
        if (fc <= 0.1f || !(StepHz > 0))
            xInf = isCPM ? 0.1 * 0.06 : 0.1;
        else
            xInf = Get_EixoX(isCPM, int(std::nearbyint(fc / StepHz)));
        yInf = 0.001;
    } else if (MenuEscalaLinear) {
        yInf = 0.0001;
    }
    // The range keeps a width of at least one unit, even when the spectrum is empty and its last
    // line comes out as -1.
    Graficos().FaixaX(TGrafico::Freq, xInf, std::max(xSup, xInf + 1));
    // The floor has to be on the chart before SetRangeFreq, which reads it back from there.
    Graficos().FaixaY(TGrafico::Freq, yInf, Escala(ContaEscalaF));
    SetRangeFreq();
}

void TFrameSinalGraficos::BtnAutoTempoClick() { AutoEscalaTempo(); }

void TFrameSinalGraficos::BtnAutoEscFreqClick() { AutoEscalaFreq(); }

void TFrameSinalGraficos::MenuEscalaAutoTempoClick()
{
    // The button goes down first, because AutoEscalaTempo returns at once while it is up.
    BtnAutoTempo.Down = true;
    BtnAutoTempoClick();
}

void TFrameSinalGraficos::MenuEscalaAutoFreqClick()
{
    BtnAutoEscFreq.Down = true;
    BtnAutoEscFreqClick();
}

void TFrameSinalGraficos::ButtonMaisTempoClick()
{
    BtnAutoTempo.Down = false;
    // The subtraction is done in int before the cast, so index 1 gives 0 and is held at 1 instead
    // of wrapping round to 255.
    ContaEscalaT = uint8_t(std::max(1, ContaEscalaT - 1));
    SetRangeTempo();
}

void TFrameSinalGraficos::ButtonMenosTempoClick()
{
    // A scale chosen by hand switches the automatic one off; otherwise the next call of
    // AutoEscalaTempo would replace it.
    BtnAutoTempo.Down = false;
    ContaEscalaT = uint8_t(std::min(NumeroEscalas, ContaEscalaT + 1));
    SetRangeTempo();
}

void TFrameSinalGraficos::ButtonMaisFreqClick()
{
    BtnAutoEscFreq.Down = false;
    ContaEscalaF = uint8_t(std::max(1, ContaEscalaF - 1));
    SetRangeFreq();
}

void TFrameSinalGraficos::ButtonMenosFreqClick()
{
    BtnAutoEscFreq.Down = false;
    // The sum is held to NumeroEscalas before it is narrowed to the stored byte.
    ContaEscalaF = uint8_t(std::min(NumeroEscalas, ContaEscalaF + 1));
    SetRangeFreq();
}

void TFrameSinalGraficos::MenuEscalaLinearClick()
{
    MenuEscalaLinear = !MenuEscalaLinear;
    const double sup = Graficos().Faixa(TGrafico::Freq).YMax;
    if (MenuEscalaLinear) {
        MenuEscalaLinearCaption = tr_("Linear");
        // The order differs between the two branches: here the range is made positive before the
        // axis turns logarithmic, and below the axis turns linear before its floor goes to 0. A
        // logarithmic axis thus does not meet a zero floor.
        Graficos().FaixaY(TGrafico::Freq, 0.0001, sup);
        Graficos().EscalaLog(TGrafico::Freq, true);
    } else {
        MenuEscalaLinearCaption = tr_("Logarítimica");
        Graficos().EscalaLog(TGrafico::Freq, false);
        Graficos().FaixaY(TGrafico::Freq, 0, sup);
    }
    SetRangeFreq();
}

// ---- Mouse modes and zoom history -----------------------------------------------------------

void TFrameSinalGraficos::ModoMouseTempo(TModoMouse modo)
{
    ModoTempo = modo;
    CursorTempo = modo == TModoMouse::Cursor;
    // Entering a zoom or drag mode starts the way back afresh, so the next "back" begins at step
    // -1. Returning to the cursor keeps the count.
    if (modo == TModoMouse::Janela || modo == TModoMouse::Zoom || modo == TModoMouse::Arrastar)
        ContaZoomTempo = 0;
}

void TFrameSinalGraficos::ModoMouseFreq(TModoMouse modo)
{
    ModoFreq = modo;
    MenuCursorFreq = modo == TModoMouse::Cursor;
    if (modo == TModoMouse::Janela || modo == TModoMouse::Zoom || modo == TModoMouse::Arrastar)
        ContaZoomFreq = 0;
}

void TFrameSinalGraficos::VoltarZoomClick()
{
    // The spectrum goes back to the cursor first; that mode leaves the counter alone, so repeated
    // clicks go on counting.
    ModoMouseFreq(TModoMouse::Cursor);
    if (ContaZoomFreq > 0)
        ContaZoomFreq = 0;
    // The counter runs 0, -1, -2 down to -15 and stays there; VoltaZoom gets the step counted from
    // the current window.
    ContaZoomFreq = std::max(ContaZoomFreq - 1, -MaxVoltarZoom);
    Graficos().VoltaZoom(TGrafico::Freq, ContaZoomFreq);
    Graficos().Mostra(TGrafico::Freq);
}

void TFrameSinalGraficos::VoltarZoomTempoClick()
{
    // The same count as for the spectrum, but the mouse mode of the waveform is not changed.
    if (ContaZoomTempo > 0)
        ContaZoomTempo = 0;
    ContaZoomTempo = std::max(ContaZoomTempo - 1, -MaxVoltarZoom);
    Graficos().VoltaZoom(TGrafico::Tempo, ContaZoomTempo);
    Graficos().Mostra(TGrafico::Tempo);
}

void TFrameSinalGraficos::RChartFreqZoomPan()
{
    if (!(StepHz > 0))
        return;
    const TFaixa f = Graficos().Faixa(TGrafico::Freq);
    const double s = Get_EixoX(isCPM, 1);
    const bool pan = ModoFreq == TModoMouse::Arrastar;
    auto traz = [&](TBarra& b, double d) {
        const double x = Get_EixoX(isCPM, b.Position);
        if (s > 0 && (x < f.XMin || x > f.XMax))
            b.Position = limita(int(std::trunc((f.XMax + f.XMin) / d / s + 0.5)), b);
    };
    traz(ScrollBarF1, pan ? 1.8 : 2.0);
    if (CkBoxManterCursorJanela)
        traz(ScrollBarF2, pan ? 2.2 : 2.0);
    // The window now belongs to the user, so the automatic scale goes off before the cursor
    // handler runs.
    BtnAutoEscFreq.Down = false;
    ScrollBarF1Change();
}

void TFrameSinalGraficos::RChartTempoZoomPan()
{
    const double taqu = Adquirido.Taqu;
    if (!(taqu > 0))
        return;
    BtnAutoTempo.Down = false;
    const TFaixa f = Graficos().Faixa(TGrafico::Tempo);
    const double t1 = ScrollBarT1.Position * taqu;
    // The bar counts samples, so the middle of the window is divided by the sampling step: 100 to
    // 300 with a step of 0.25 gives sample 800.
    if (t1 < f.XMin || t1 > f.XMax)
        ScrollBarT1.Position = limita(int(std::trunc((f.XMax + f.XMin) / 2 / taqu + 0.5)), ScrollBarT1);
    Graficos().Mostra(TGrafico::Tempo);
    CursorTempo = false;
    ScrollBarT2Change();
}

void TFrameSinalGraficos::ScrollBarT2Change()
{
    // The polar plot shows the stretch between the two cursors, so it must follow them when they
    // move.
    if (BtnPolar)
        GraficoPolar();
}

void TFrameSinalGraficos::BtnsPosPolarClick(int passo)
{
    // Both cursors move together or not at all: the stretch of waveform in the polar plot
    // keeps its length when one of them is at the end of its bar.
    const int t1 = ScrollBarT1.Position + passo, t2 = ScrollBarT2.Position + passo;
    // With the first cursor at its maximum of 1000, a step of 10 would be cut from 1010 to 1000;
    // the two values differ, so neither bar moves.
    if (t1 != limita(t1, ScrollBarT1) || t2 != limita(t2, ScrollBarT2))
        return;
    ScrollBarT1.Position = t1;
    ScrollBarT2.Position = t2;
    ScrollBarT2Change();
}

// ---- Polar plot -----------------------------------------------------------------------------

void TFrameSinalGraficos::GraficoPolar()
{
    IGraficoFrame& g = Graficos();
    // The cursors may stand in either order; after the swap, a is the first sample and b the one
    // after the last.
    int a = ScrollBarT2.Position, b = ScrollBarT1.Position;
    if (a > b)
        std::swap(a, b);
    const int n = b - a;
    const std::vector<float>& s = SinalCursor();
    // At least 10 samples are needed, and they must lie inside the signal, which may have become
    // shorter than the bars' positions. Otherwise the plot is left empty.
    if (n <= 9 || a < 0 || b > int(s.size())) {
        g.Limpa(TGrafico::Polar);
        g.Mostra(TGrafico::Polar);
        return;
    }
    const float p = BtnFiltraFaixa ? SinalFiltro.Pico : BtnIntegral.Down ? SinalIntegrado.Pico : Dados.Bandas[1];
    // The zero circle gets a radius in proportion to the peak: position 50 of 100 with a peak of 4
    // gives 2. A bar with Max 0 gives 0 instead of a division by zero.
    const float zero = ScrollBarZeroPolar.Max != 0
                           ? float(ScrollBarZeroPolar.Position) * p / float(ScrollBarZeroPolar.Max)
                           : 0.0f;
    for (auto* t : {&TabelaFasePolar, &TabelaSenPolar, &TabelaCosPolar, &TabelaXPolar, &TabelaYPolar})
        t->resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        // The stretch is spread over one full turn. With 10 samples the step is 36 degrees and the
        // last point is at 324, one step short of closing the circle.
        const double teta = double(i) * 360.0 / n;
        const double rad = teta * M_PI / 180.0;
        const double sn = std::sin(rad), cs = std::cos(rad);
        const float v = s[size_t(a + i)];
        TabelaFasePolar[size_t(i)] = float(teta);
        TabelaSenPolar[size_t(i)] = float(zero * sn);
        TabelaCosPolar[size_t(i)] = float(zero * cs);
        // The sample is added to the zero radius, so a value of -1 on a circle of 2 is drawn at 1
        // from the centre. Sine on X and cosine on Y put phase 0 at the top and make it grow
        // clockwise.
        TabelaXPolar[size_t(i)] = float((zero + v) * sn);
        TabelaYPolar[size_t(i)] = float((zero + v) * cs);
    }
    g.Limpa(TGrafico::Polar);
    // The colour applies to what is drawn next, so it is set before the zero circle, the waveform
    // and the mark of the first sample in turn.
    g.CorDados(TGrafico::Polar, TCorGrafico::Cursor2);
    g.SerieXY(TGrafico::Polar, 1, TabelaSenPolar.data(), TabelaCosPolar.data(), n);
    g.CorDados(TGrafico::Polar, TCorGrafico::Linha);
    g.SerieXY(TGrafico::Polar, 1, TabelaXPolar.data(), TabelaYPolar.data(), n);
    g.CorDados(TGrafico::Polar, TCorGrafico::Cursor1);
    g.Marcador(TGrafico::Polar, 1, TabelaXPolar[0], TabelaYPolar[0], 12);
    // The radius follows the amplitude scale of the waveform, so both charts show a value at the
    // same full scale. The same limit on both axes keeps the zero circle centred.
    double r = g.Faixa(TGrafico::Tempo).YMax;
    if (!(r > 0))
        r = Escala(ContaEscalaT);
    g.FaixaX(TGrafico::Polar, -r, r);
    g.FaixaY(TGrafico::Polar, -r, r);
    g.Mostra(TGrafico::Polar);
}

// ---- Captions and value labels ----------------------------------------------------------------

void TFrameSinalGraficos::LegendaTempo()
{
    QString sufixo;
    // Integration changes the quantity: acceleration, index 1, becomes velocity in mm/s; the other
    // kinds are shown in µm.
    if (BtnIntegral.Down) {
        TituloTempoY = Norma.Index == 1 ? QStringLiteral("mm/s") : QStringLiteral("µm");
        sufixo = Norma.Index == 1 ? QStringLiteral(" PkMax") : QStringLiteral(" P-P");
    } else {
        TituloTempoY = Norma.Unidade;
        sufixo = (Norma.Index == 1 || Norma.Index == 2) ? QStringLiteral(" PkMax") : QStringLiteral(" P-P");
    }
    IGraficoFrame& g = Graficos();
    g.Titulos(TGrafico::Tempo, TituloTempoX, TituloTempoY);
    TRotulo r;
    r.Estilo = TEstiloRotulo::Caixa;
    r.Tamanho = TamanhoFonteRotulos();
    r.Cabecalho = true;
    r.Y = 40;
    r.X = 100;
    r.Texto = FormataValor(Dados.Bandas[0]) + QStringLiteral(" RMS");
    g.Rotulo(TGrafico::Tempo, 13, r);
    r.X = 200;
    r.Texto = FormataValor(Dados.Bandas[1]) + sufixo;
    g.Rotulo(TGrafico::Tempo, 14, r);
    r.X = 360;
    r.Texto = tr_("FC= ") + FormataValor(Dados.Bandas[2]);
    g.Rotulo(TGrafico::Tempo, 15, r);
}

TRotulo TFrameSinalGraficos::RotuloMarca(int i) const
{
    TRotulo r;
    // An index outside the list gives a default label instead of reading past the vector.
    if (i < 0 || i >= int(MarcasLblFreq.size()))
        return r;
    const TMarca& m = MarcasLblFreq[size_t(i)];
    const std::vector<float>& amp = EspectroLegenda();
    const QString comentario = m.Coment.toString();
    r.NosDados = true;
    r.X = Get_EixoX(isCPM, m.Position);
    // The label sits on the curve now shown, integrated or not. A mark beyond the end of the
    // spectrum, as after loading a shorter one, goes to height 0.
    r.Y = (m.Position >= 0 && m.Position < int(amp.size())) ? amp[size_t(m.Position)] : 0.0f;
    r.Angulo = Principal().Preferencias().SpinEditInclinaTexto;
    r.Alinha = TAlinhaRotulo::Esquerda;
    r.Transparente = true;
    r.Cor = TCorGrafico::Cursor3;
    r.Tamanho = TamanhoFonteRotulos();
    r.Texto = FormataValor(float(r.X)) + TituloFreqX + QLatin1Char(' ') + comentario;
    // A mark needs both its tick and a comment to be shown. The label is filled in even when it is
    // off.
    r.Estilo = (m.Checked && !comentario.isEmpty()) ? TEstiloRotulo::Simples : TEstiloRotulo::Desligado;
    return r;
}

void TFrameSinalGraficos::LegendaFreq()
{
    IGraficoFrame& g = Graficos();
    // The old mark symbols are removed before the loop draws the present ones, or those of removed
    // or moved marks would remain.
    g.RemoveClasse(TGrafico::Freq, 8);
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor3);
    TRotulo r13, r14;
    r13.Estilo = r14.Estilo = TEstiloRotulo::Caixa;
    r13.Cabecalho = r14.Cabecalho = true;
    r13.Tamanho = r14.Tamanho = TamanhoFonteRotulos();
    r13.X = 100;
    r14.X = 200;
    r13.Y = r14.Y = 40;
    if (BtnIntegral.Down) {
        r13.Texto = FormataValor(SinalIntegrado.RMS) + QStringLiteral(" RMS");
        // An integrated acceleration is labelled with its peak, the other kinds with their
        // peak-to-peak value.
        if (Norma.Index == 1) {
            TituloFreqY = QStringLiteral("mm/s");
            r14.Texto = FormataValor(SinalIntegrado.Pico) + QStringLiteral(" PkMax");
        } else {
            TituloFreqY = QStringLiteral("µm");
            r14.Texto = FormataValor(SinalIntegrado.PP) + QStringLiteral(" P-P");
        }
    } else {
        TituloFreqY = Norma.Unidade;
        r14.Texto = FormataValor(Dados.Bandas[1])
                    + ((Norma.Index == 1 || Norma.Index == 2) ? QStringLiteral(" PkMax") : QStringLiteral(" P-P"));
        r13.Texto = FormataValor(Dados.Bandas[0]) + QStringLiteral(" RMS");
    }
    g.Rotulo(TGrafico::Freq, 13, r13);
    g.Rotulo(TGrafico::Freq, 14, r14);
    g.Titulos(TGrafico::Freq, TituloFreqX, TituloFreqY);
    const int n = int(MarcasLblFreq.size());
    for (int i = 0; i < n; ++i) {
        const TRotulo r = RotuloMarca(i);
        // Slots are written for hidden marks as well: that is what switches a label off when its
        // mark has been unticked.
        g.Rotulo(TGrafico::Freq, SlotMarcaFreq + i, r);
        if (r.Estilo != TEstiloRotulo::Desligado)
            g.Marcador(TGrafico::Freq, 8, r.X, r.Y, 15);
    }
    // The slots of marks removed since the last drawing go off.
    if (m_slotsMarcas > n)
        g.DesligaRotulos(TGrafico::Freq, SlotMarcaFreq + n, SlotMarcaFreq + m_slotsMarcas - 1);
    m_slotsMarcas = n;
    // This call also shows both charts again, so it comes last, after the labels and titles are
    // set.
    SetCaptionRchart();
}

void TFrameSinalGraficos::SetCaptionRchart()
{
    const QStringList partes = partesCaminho(NomeArquivoSinal);
    // Part 0 is the file and part 1 its folder, so the caption takes the two folders above:
    // ".../Planta/Bomba/Canal/x.dat" gives "Planta - Bomba". A path with fewer than four parts
    // gives no folder names.
    CaptionPastas = partes.size() >= 4 ? partes[3] + QStringLiteral(" - ") + partes[2] : QString();
    QString c;
    // The file is looked up on disk at each call, so the caption has to be rebuilt when the file
    // is created or removed.
    if (!NomeArquivoSinal.isEmpty() && QFileInfo(NomeArquivoSinal).isFile()) {
        c = CaptionPastas;
        if (Dados.DataHora != 0)
            c += QStringLiteral(" - ") + DateTimeToStr(Dados.DataHora);
    } else {
        c = tr_("Arquivo inexistente");
    }
    // The collector goes in front of what has been built so far, while the filter and the number
    // of lines are added after it; the order of these blocks is the order of the text.
    if (!ColetorUsado.isEmpty())
        c = tr_("Coletado por") + QLatin1Char(' ') + ColetorUsado + QStringLiteral(" - ") + c;
    if (MenuFiltro)
        c += QStringLiteral(" - ") + ComboBoxFiltroItens.value(ComboBoxFiltro);
    if (MenuLinha)
        c += QStringLiteral(" - ") + ComboBoxLinhasItens.value(ComboBoxLinhas) + QLatin1Char(' ') + tr_("Linhas");
    CaptionTexto = c;
    StatusPaneNomeArquivo = c;
    IGraficoFrame& g = Graficos();
    g.Legenda(TGrafico::Tempo, c);
    g.Legenda(TGrafico::Freq, c);
    g.Legenda(TGrafico::Tendencia, c);
    g.Mostra(TGrafico::Tempo);
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalGraficos::AposSalvar()
{
    TFrameSinal::AposSalvar();
    // Saving can create the file and change its name, and the caption depends on both.
    SetCaptionRchart();
}

void TFrameSinalGraficos::LimpaGraficos()
{
    IGraficoFrame& g = Graficos();
    g.Limpa(TGrafico::Freq);
    g.Limpa(TGrafico::Tempo);
    g.DesligaRotulos(TGrafico::Freq, 1, 50);
    g.DesligaRotulos(TGrafico::Tempo, 1, 50);
    // The base class clears its own part before the charts are shown, so the display is renewed
    // once everything is empty.
    TFrameSinal::LimpaGraficos();
    g.Legenda(TGrafico::Freq, QString());
    g.Legenda(TGrafico::Tempo, QString());
    g.Mostra(TGrafico::Freq);
    g.Mostra(TGrafico::Tempo);
    g.Mostra(TGrafico::Tendencia);
    StatusPaneTendencia.clear();
    StatusPaneNomeArquivo.clear();
}

// ---- Copies and names -----------------------------------------------------------------------

QString TFrameSinalGraficos::TextoAmplitudeFreq() const
{
    QString t = CaptionTexto + QStringLiteral(" (") + Norma.Unidade + QLatin1Char(')') + Quebra;
    for (float a : EspectroLegenda())
        t += FormataValor(a) + Quebra;
    return t;
}

QString TFrameSinalGraficos::TextoAmplitudeTempo() const
{
    QString t = CaptionTexto + QStringLiteral(" (") + Norma.Unidade + QLatin1Char(')') + Quebra;
    // This copy takes the acquired waveform even while a filter or the integral is on;
    // TextoAmplitudeEixoXTempo copies the signal that SinalCursor chooses.
    for (float a : Dados.Sinal)
        t += FormataValor(a) + Quebra;
    return t;
}

QString TFrameSinalGraficos::TextoAmplitudeEixoXFreq() const
{
    QString t = TituloFreqX + Tab + CaptionTexto + QStringLiteral(" (") + Norma.Unidade + QLatin1Char(')') + Quebra;
    const std::vector<float>& amp = EspectroLegenda();
    for (int i = 0; i < int(amp.size()); ++i)
        t += FormataValor(Get_EixoX(isCPM, i)) + Tab + FormataValor(amp[size_t(i)]) + Quebra;
    return t;
}

QString TFrameSinalGraficos::TextoAmplitudeEixoXTempo() const
{
    QString t = TituloTempoX + Tab + CaptionTexto + QStringLiteral(" (") + Norma.Unidade + QLatin1Char(')') + Quebra;
    const std::vector<float>& s = SinalCursor();
    // The time is worked out from the index in double, so no rounding builds up along the signal:
    // sample 200 with a step of 0.25 is at 50.
    for (int k = 0; k < int(s.size()); ++k)
        t += FormataValor(float(double(k) * Adquirido.Taqu)) + Tab + FormataValor(s[size_t(k)]) + Quebra;
    return t;
}

QString TFrameSinalGraficos::TextoDadosPolar() const
{
    QString t = TituloTempoX + Tab + CaptionTexto + QStringLiteral(" (") + Norma.Unidade + QLatin1Char(')') + Quebra;
    // The shortest table sets the number of rows, so tables of unequal length are not read past
    // their ends. The columns are X and Y of the waveform, then X and Y of the zero circle.
    const size_t n = std::min({TabelaXPolar.size(), TabelaYPolar.size(), TabelaSenPolar.size(), TabelaCosPolar.size()});
    for (size_t i = 0; i < n; ++i)
        t += FormataValor(TabelaXPolar[i]) + Tab + FormataValor(TabelaYPolar[i]) + Tab + FormataValor(TabelaSenPolar[i])
             + Tab + FormataValor(TabelaCosPolar[i]) + Quebra;
    return t;
}

QString TFrameSinalGraficos::TextoNomeJanela() const { return CaptionPastas + Quebra; }

// The kind of measurement and the channel folder (two levels above the trend document,
// relative to the base folder, its separators as blanks) of a picture's proposed name; kind 3
// takes the ordinate title given.
static QString tipoEPasta(const TFrameSinalGraficos& f, const QString& tituloY, QString& caminho)
{
    const QString base = f.Principal().DiretorioBase();
    if (!f.NomeHistorico.isEmpty()) {
        QString h = f.NomeHistorico;
        h.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The first path() drops the file name and the second its folder:
        // ".../Bomba/Canal/Hist/t.x" gives ".../Bomba/Canal".
        const QString canal = QFileInfo(QFileInfo(h).path()).path();
        caminho = base.isEmpty() ? canal : QDir(base).relativeFilePath(canal);
        // Separators left in the text would be taken as folders in the file name:
        // "Planta/Bomba/Canal" becomes "Planta Bomba Canal".
        caminho.replace(QLatin1Char('/'), QLatin1Char(' '));
        caminho.replace(QLatin1Char('\\'), QLatin1Char(' '));
    }
    switch (f.Norma.Index) {
    case 0: return tr_("Envelope");
    case 1: return tr_("Aceleração");
    case 2: return tr_("Velocidade");
    default: return tituloY;
    }
}

QString TFrameSinalGraficos::NomeFiguraEspectro() const
{
    QString caminho;
    // The call also fills caminho, so it has to run before the name is put together. Without a
    // trend document the folder part stays empty.
    const QString tipo = tipoEPasta(*this, TituloFreqY, caminho);
    return tr_("Espectro") + QLatin1Char(' ') + tipo + QStringLiteral(" - ") + caminho + QStringLiteral(".JPG");
}

QString TFrameSinalGraficos::NomeFiguraTendencia() const
{
    QString caminho;
    const QString tipo = tipoEPasta(*this, TituloTendenciaY, caminho);
    return tr_("Curva de Tendência") + QLatin1Char(' ') + tipo + QStringLiteral(" (") + TextoBandaTendencia()
           + QStringLiteral(") ") + caminho + QStringLiteral(".JPG");
}

QStringList TFrameSinalGraficos::NomesBandas() const
{
    QStringList l;
    // Entry b of the list is band b, unnamed bands included, so a position in the list can serve
    // as the band index.
    for (int b = 0; b < NumeroBandas; ++b)
        l << NomeBandaMostrado(b);
    return l;
}

} // namespace koru
