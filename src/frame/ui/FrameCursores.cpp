// The cursors of the waveform and the spectrum with the mouse, the notes on the spectrum and the
// frequency marks.
#include "frame/ui/FrameFerramentas.h"

#include "core/Geral.h"
#include "frame/IPrincipal.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// std::clamp needs its lower bound not above the upper one. The inner max ensures this for an
// empty bar: Min 0 and Max -1 give 0.
int limita(int v, const TBarra& b) { return std::clamp(v, b.Min, std::max(b.Min, b.Max)); }

} // namespace

// The base class goes first, then this level resets its own state. The band table's header is
// written after GridCPB is reset, because the reset would erase it.
void TFrameSinalFerramentas::FrameCreate()
{
    TFrameSinalGraficos::FrameCreate();
    BtnLocateR = TBotao{};
    MenuDefinirMarcaFreq = BtnDefinirMarca = TBotao{false, false};
    TrackBarMicroChange = 0;
    MultMicroLocate = 1;
    GridHarmonicas = TGridHarmonicas{};
    GridCPB = TGridCPB{};
    escreveCabecalhoCPB();
    MostraNotas();
}

// Refreshes the band table, the excluded band and the marks from the fields as they stand, so the
// configuration must already be in them.
void TFrameSinalFerramentas::AposAbreConfigFrame()
{
    GeraTab_CPB();
    SpinEditBandaExclChange();
    ListaTxtLabelFreq();
}

// ---- Waveform cursors -------------------------------------------------------------------------

void TFrameSinalFerramentas::ScrollBarT2Change()
{
    // Both waveform cursors are worked out here, whichever bar moved: the main one from
    // ScrollBarT1, the relative one from ScrollBarT2. The differences shown need both, so the
    // other handlers of this chart call this method after changing either.
    IGraficoFrame& g = Graficos();
    const std::vector<float>& s = SinalCursor();
    // A position outside the signal reads as 0 rather than past the end of the vector.
    auto amostra = [&s](int k) { return k >= 0 && k < int(s.size()) ? s[size_t(k)] : 0.0f; };
    const double taqu = Adquirido.Taqu;

    // Main cursor.
    const int k1 = ScrollBarT1.Position;
    const float y1 = amostra(k1);
    // Taqu is the time between samples in ms: sample 100 at 0.5 ms lies at 50 ms.
    const double t1 = k1 * taqu;
    g.Cursor(TGrafico::Tempo, 1, t1, y1);
    StatusPaneAmp = FormataValor(y1) + QLatin1Char(' ') + TituloTempoY;
    StatusPaneT = FormataValor(float(t1)) + QStringLiteral(" ms");

    // The window follows the cursor, keeping its width, and stays on the plotted samples.
    TFaixa f = g.Faixa(TGrafico::Tempo);
    const double w = f.XMax - f.XMin;
    // A window of 0 to 100 ms with the cursor at 150 becomes 100 to 200. At either end of the bar
    // the window is not recentred.
    if ((t1 < f.XMin || t1 > f.XMax) && k1 > 0 && k1 < ScrollBarT1.Max) {
        f.XMin = t1 - w / 2;
        f.XMax = t1 + w / 2;
        g.FaixaX(TGrafico::Tempo, f.XMin, f.XMax);
        g.Mostra(TGrafico::Tempo);
    }
    // LimiteSinal samples are left out at each end: with 1000 samples, a limit of 10 and 0.5 ms,
    // the view stays within 5 to 495 ms. The range is set again only when this cut changes it.
    const double lo = LimiteSinal * taqu, hi = (Adquirido.NP - LimiteSinal) * taqu;
    const double xMin = std::max(f.XMin, lo), xMax = std::min(f.XMax, hi);
    if (hi > lo && xMax > xMin && (xMin != f.XMin || xMax != f.XMax))
        g.FaixaX(TGrafico::Tempo, xMin, xMax);
    Harmonicas_no_Tempo();

    // Relative cursor.
    const int k2 = ScrollBarT2.Position;
    const float y2 = amostra(k2);
    const double t2 = k2 * taqu;
    g.Cursor(TGrafico::Tempo, 2, t2, y2);
    const double dt = std::fabs(t1 - t2);
    StatusPaneMS = FormataValor(float(dt)) + QStringLiteral(" ms");
    // With dt in ms, 20 ms gives 50 Hz and 3000 CPM. Cursors on the same sample leave the text
    // empty, which avoids dividing by zero.
    StatusPaneHz = dt != 0 ? FormataValor(float(1000 / dt)) + QStringLiteral(" Hz (") + FormataValor(float(60000 / dt))
                                 + QStringLiteral(" CPM)")
                           : QString();
    if (Fase_por_Ponto > 0 && BtnVerK0) {
        // The phase is the signed distance from the main to the relative cursor in samples, times
        // the degrees per sample: 100 samples at 0.9 give 90. NormalizaAngulo changes it in place.
        float fase = float(k2 - k1) * Fase_por_Ponto;
        NormalizaAngulo(fase);
        StatusPaneFase = FormataValor(fase) + QLatin1Char(' ') + tr_("graus");
    } else {
        StatusPaneFase.clear();
    }
    // The amplitude difference keeps its sign, main minus relative, unlike the time difference
    // above.
    StatusPaneDif = QStringLiteral("Dif= ") + FormataValor(y1 - y2) + QLatin1Char(' ') + TituloTempoY;
    if (BtnDefineCicloTempo)
        BtnDefineCicloTempoClick();
    g.Mostra(TGrafico::Tempo);
    TFrameSinalGraficos::ScrollBarT2Change();
}

// Remembers which cursor was dragged for RChartTempoMouseUp; an index other than 2 counts as the
// main cursor.
void TFrameSinalFerramentas::RChartTempoCrossHairMove(int indice) { CrossT = uint8_t(indice == 2 ? 2 : 1); }

void TFrameSinalFerramentas::RChartTempoMouseUp()
{
    const double taqu = Adquirido.Taqu;
    // Written as a negation so that a step that is not a number also stops here, before the
    // division below.
    if (!(taqu > 0))
        return;
    IGraficoFrame& g = Graficos();
    TFaixa f = g.Faixa(TGrafico::Tempo);
    if (f.XMin < 0) {
        f.XMin = 0;
        g.FaixaX(TGrafico::Tempo, f.XMin, f.XMax);
    }
    switch (ModoTempo) {
    case TModoMouse::Cursor: {
        TBarra& b = CrossT == 2 ? ScrollBarT2 : ScrollBarT1;
        const double x = g.PosicaoCursor(TGrafico::Tempo, CrossT == 2 ? 2 : 1).X;
        // Rounds to the nearest sample: 10.3 ms at 0.5 ms per sample is 20.6, so sample 21.
        const double k = std::trunc(x / taqu + 0.5);
        // Converting a double beyond the range of int is undefined, so the value is cut to a
        // billion either way before the cast and to the bar's limits after it. A position that is
        // not finite leaves the bar where it was.
        b.Position = std::isfinite(k) ? limita(int(std::clamp(k, -1e9, 1e9)), b) : b.Position;
        ScrollBarT2Change();
        break;
    }
    case TModoMouse::Arrastar: {
        const double lo = LimiteSinal * taqu, hi = (Adquirido.NP - LimiteSinal) * taqu;
        const double xMin = std::max(f.XMin, lo), xMax = std::min(f.XMax, hi);
        // A view dragged wholly off the plotted samples leaves no overlap and is not cut back.
        if (xMax > xMin)
            g.FaixaX(TGrafico::Tempo, xMin, xMax);
        BtnAutoTempo.Down = false;
        break;
    }
    case TModoMouse::MoverRotulo: BtnAutoTempo.Down = false; break;
    // After a zoom only the correction of a negative start, made above, applies.
    case TModoMouse::Janela:
    case TModoMouse::Zoom: break;
    }
    g.Mostra(TGrafico::Tempo);
}

void TFrameSinalFerramentas::MenuCursorRelativoTempoClick()
{
    Graficos().ModoCursor(TGrafico::Tempo, 2, MenuCursorRelativoTempo ? TModoCursor::Cruz : TModoCursor::Desligado);
    ScrollBarT2Change();
}

// ---- Spectrum cursors -------------------------------------------------------------------------

void TFrameSinalFerramentas::MoveCursoresFreq(int linha1, int linha2)
{
    // Both bars are set before the single refresh, so no state with only one cursor moved is
    // shown. Nenhuma tells the refresh that neither bar was the one the user moved.
    ScrollBarF1.Position = limita(linha1, ScrollBarF1);
    ScrollBarF2.Position = limita(linha2, ScrollBarF2);
    ScrollBarF1Change(TBarraCursor::Nenhuma);
}

void TFrameSinalFerramentas::FreqMouseUp()
{
    IGraficoFrame& g = Graficos();
    TFaixa f = g.Faixa(TGrafico::Freq);
    // With A.B.A. on the axes are logarithmic and must start above 0, hence the small positive
    // minimums.
    if (f.XMin < 0)
        g.FaixaX(TGrafico::Freq, BtnCPB.Down ? 0.01 : 0.0, f.XMax);
    if (f.YMin < 0)
        g.FaixaY(TGrafico::Freq, BtnCPB.Down ? 0.001 : 0.0, f.YMax);
    // While the relative cursor is off, a drag belongs to the main one, whatever was dragged
    // before.
    if (!MenuCursorRelativoFreq)
        CrossF = 1;
    const double s = Get_EixoX(isCPM, 1);
    if (s == 0)
        return;
    // In the other modes the drag changed the view or a label, so autoscale is released and the
    // cursors stay on their lines.
    if (ModoFreq != TModoMouse::Cursor) {
        BtnAutoEscFreq.Down = false;
        g.Mostra(TGrafico::Freq);
        return;
    }
    if (CrossF == 2) {
        // The cursor's axis position becomes a line within the bar's limits, and the refresh is
        // told which bar moved.
        ScrollBarF2.Position = LinhaDoCursor(g.PosicaoCursor(TGrafico::Freq, 2).X, s, ScrollBarF2.Min, ScrollBarF2.Max);
        ScrollBarF1Change(TBarraCursor::F2);
    } else {
        ScrollBarF1.Position = LinhaDoCursor(g.PosicaoCursor(TGrafico::Freq, 1).X, s, ScrollBarF1.Min, ScrollBarF1.Max);
        ScrollBarF1Change(TBarraCursor::F1);
    }
}

void TFrameSinalFerramentas::RChartFreqCrossHairMove(int indice)
{
    // CrossF must be set before FreqMouseUp, which uses it to choose the bar.
    CrossF = uint8_t(indice == 2 ? 2 : 1);
    FreqMouseUp();
}

void TFrameSinalFerramentas::RChartFreqDblClick()
{
    // The double click returns to cursor mode first, then presses the locate button of the cursor
    // last dragged. Down is set by hand because the click handler is called directly, not through
    // the button.
    ModoMouseFreq(TModoMouse::Cursor);
    if (CrossF == 2 && MenuCursorRelativoFreq) {
        BtnLocateR.Down = true;
        BtnLocateRClick();
    } else {
        BtnLocate.Down = true;
        BtnLocateClick();
    }
}

void TFrameSinalFerramentas::MenuCursorRelativoFreqClick()
{
    IGraficoFrame& g = Graficos();
    if (MenuCursorRelativoFreq) {
        g.ModoCursor(TGrafico::Freq, 2, TModoCursor::Vertical);
    } else {
        // Turning the relative cursor off also removes the curves of class 3, releases its locate
        // button and gives later drags back to the main cursor.
        g.ModoCursor(TGrafico::Freq, 2, TModoCursor::Desligado);
        g.RemoveClasse(TGrafico::Freq, 3);
        BtnLocateR.Down = false;
        CrossF = 1;
    }
    ScrollBarF1Change();
    g.Mostra(TGrafico::Freq);
}

// Switches between window zoom and cursor; from another mode, such as panning, it goes to window
// zoom.
void TFrameSinalFerramentas::AlternaModoMouse(TGrafico g)
{
    if (g == TGrafico::Tempo)
        ModoMouseTempo(ModoTempo == TModoMouse::Janela ? TModoMouse::Cursor : TModoMouse::Janela);
    else
        ModoMouseFreq(ModoFreq == TModoMouse::Janela ? TModoMouse::Cursor : TModoMouse::Janela);
}

// ---- Notes --------------------------------------------------------------------------------------

TRotulo TFrameSinalFerramentas::RotuloNota(int i) const
{
    // An index outside the list returns a default label.
    TRotulo r;
    if (i < 0 || i >= int(GridNotas.size()))
        return r;
    const TNotaFrame& n = GridNotas[size_t(i)];
    // Notes keep the line breaks of the file (CR, or CR LF as typed); the label breaks at each.
    r.Texto = n.Texto;
    // The pair must be replaced before the lone CR; in the other order "a\r\nb" would become two
    // line breaks instead of one.
    r.Texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    r.Texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A hidden note still yields a label with its style switched off, so sending it to the same
    // slot takes the old one off the chart.
    r.Estilo = n.Show ? TEstiloRotulo::Caixa : TEstiloRotulo::Desligado;
    r.X = n.X;
    r.Y = n.Y;
    r.Alinha = TAlinhaRotulo::Esquerda;
    r.Tamanho = TamanhoFonteRotulos() - 3;
    return r;
}

void TFrameSinalFerramentas::MostraNotas()
{
    for (int i = 0; i < int(GridNotas.size()); ++i)
        RealocaNotas(i);
}

// Pulls the note back into the plot and sends its label to the chart. The stored position itself
// changes, not just the drawn one. The chart is not redrawn here; callers that need it at once
// call Mostra.
void TFrameSinalFerramentas::RealocaNotas(int i)
{
    if (i < 0 || i >= int(GridNotas.size()))
        return;
    TNotaFrame& n = GridNotas[size_t(i)];
    const TAreaGrafico a = Graficos().Area(TGrafico::Freq);
    // Without a chart window there is no plot to keep the label in.
    if (a.W > 0 && a.H > 0) {
        // A note beyond a rim lands 20 units inside it: with a left rim of 50, X 30 becomes 70; in
        // a width of 800 with a right rim of 40, X 770 becomes 740.
        if (n.X < a.LRim)
            n.X = a.LRim + 20;
        if (n.X > a.W - a.RRim)
            n.X = a.W - a.RRim - 20;
        if (n.Y < a.TRim)
            n.Y = a.TRim + 20;
        if (n.Y > a.H - a.BRim)
            n.Y = a.H - a.BRim - 20;
    }
    // Each note has its own slot, counted from SlotNotaFreq, so sending it again replaces its
    // label.
    Graficos().Rotulo(TGrafico::Freq, SlotNotaFreq + i, RotuloNota(i));
}

void TFrameSinalFerramentas::BtnRealocaNotasClick()
{
    MostraNotas();
    Graficos().Mostra(TGrafico::Freq);
}

// Grid rows count from 1 and notes from 0. The header row gives -1, which RealocaNotas ignores.
void TFrameSinalFerramentas::GridNotasEditCellDone(int linha)
{
    // The label takes the text and stays inside the plot.
    RealocaNotas(linha - 1);
    Graficos().Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::GridNotasCheckBoxClick(int linha) { GridNotasEditCellDone(linha); }

// Records where the user dropped a label, rounded to whole units: 12.6 becomes 13. The clamp keeps
// the conversion to int defined. The position is not fitted to the plot here; that waits for the
// next RealocaNotas.
void TFrameSinalFerramentas::NotaMovida(int i, double x, double y)
{
    if (i < 0 || i >= int(GridNotas.size()) || !std::isfinite(x) || !std::isfinite(y))
        return;
    GridNotas[size_t(i)].X = int(std::nearbyint(std::clamp(x, -1e6, 1e6)));
    GridNotas[size_t(i)].Y = int(std::nearbyint(std::clamp(y, -1e6, 1e6)));
}

// This button toggles label moving, while MenuMoverMarcaFreqClick only switches it on.
void TFrameSinalFerramentas::BitBtnMoverNotasClick()
{
    ModoMouseFreq(ModoFreq == TModoMouse::MoverRotulo ? TModoMouse::Cursor : TModoMouse::MoverRotulo);
    Graficos().Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::MenuMoverMarcaFreqClick()
{
    ModoMouseFreq(TModoMouse::MoverRotulo);
    Graficos().Mostra(TGrafico::Freq);
}

bool TFrameSinalFerramentas::ButtonSalvaNotasClick() { return SalvaSinal(); }

// ---- Frequency marks ------------------------------------------------------------------------

void TFrameSinalFerramentas::MenuDefinirMarcaFreqClick()
{
    const std::optional<QString> r = messages().input(tr_("Editar Marca"), tr_("Marca"), QString());
    // Cancelling the dialog and confirming an empty text both leave the marks as they were.
    if (!r || r->isEmpty())
        return;
    DefineMarca(MarcasLblFreq, ScrollBarF1.Position, *r);
    // Both ways of defining a mark are switched off together once one is made.
    MenuDefinirMarcaFreq.Enabled = BtnDefinirMarca.Enabled = false;
    ListaTxtLabelFreq();
    MarcaK0();
}

void TFrameSinalFerramentas::BtnDefinirMarcaClick()
{
    const std::optional<QString> r = messages().input(tr_("Editar Marca"), tr_("Marca"), QString());
    if (!r || r->isEmpty())
        return;
    // The mark goes to the located peak's line.
    const double s = Get_EixoX(isCPM, 1);
    // The peak's frequency is turned into a line by the width of one line, within 0 and the end of
    // the main cursor's bar.
    const int linha = LinhaDoCursor(VarLocate.MaxFreq, s, 0, ScrollBarF1.Max);
    DefineMarca(MarcasLblFreq, linha, *r);
    MenuDefinirMarcaFreq.Enabled = BtnDefinirMarca.Enabled = false;
    ListaTxtLabelFreq();
    MarcaK0();
}

void TFrameSinalFerramentas::ItemEditaFreqClick(int i)
{
    if (i < 0 || i >= int(MarcasLblFreq.size()))
        return;
    const std::optional<QString> r =
        messages().input(tr_("Edita"), tr_("Marca"), MarcasLblFreq[size_t(i)].Coment.toString());
    // Only cancelling stops here. An empty text is accepted, unlike when a mark is defined, and
    // leaves the mark in the state that ItemRemoveMarcaFreqClick sets.
    if (!r)
        return;
    MarcasLblFreq[size_t(i)].Coment = *r;
    ListaTxtLabelFreq();
}

void TFrameSinalFerramentas::ItemMostraFreqClick(int i, bool mostra)
{
    if (i < 0 || i >= int(MarcasLblFreq.size()))
        return;
    MarcasLblFreq[size_t(i)].Checked = mostra;
    // Only visibility changed, so the legend is redrawn without compacting the list.
    LegendaFreq();
}

void TFrameSinalFerramentas::ItemRemoveMarcaFreqClick(int i)
{
    if (i < 0 || i >= int(MarcasLblFreq.size()))
        return;
    // Removal just empties the text and leaves the rest to CompactaMarcas, called through
    // ListaTxtLabelFreq. Do not reuse i after that, as positions in the list may have changed.
    MarcasLblFreq[size_t(i)].Coment = QString();
    ListaTxtLabelFreq();
}

void TFrameSinalFerramentas::ListaTxtLabelFreq()
{
    // Each mark keeps whether it is shown; only a new one starts shown (DefineMarca).
    CompactaMarcas(MarcasLblFreq);
    // The legend comes after the compaction, so it is drawn from the final list.
    LegendaFreq();
}

bool TFrameSinalFerramentas::MenuSalvarMarcaFreqClick() { return Principal().SalvaConfig(); }

} // namespace koru
