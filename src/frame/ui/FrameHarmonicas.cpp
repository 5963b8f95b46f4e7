// The frequency cursors' read-outs with the sidebands, band RMS and relative values; peak
// location with the harmonic table and its fine adjustment; the machine speed from a located
// peak; the speed, bearing and period marks and the relative-phase meter.
#include "frame/ui/FrameFerramentas.h"

#include "core/Geral.h"
#include "frame/ICanal.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// std::clamp needs low <= high, so the upper bound is raised to Min when a bar has Max below Min;
// the result is then Min.
int limita(int v, const TBarra& b) { return std::clamp(v, b.Min, std::max(b.Min, b.Max)); }

const QString Tab = QStringLiteral("\t");
const QString Quebra = QStringLiteral("\n");

// Markers of one class at whole multiples of a line, while the multiple lies above 0 and below
// the bar's maximum.
void marcaMultiplos(IGraficoFrame& g, int classe, int linha, int max, const std::vector<float>& spec,
                    const TFrameSinal& f)
{
    if (linha <= 0)
        return;
    for (long long l = linha; l > 0 && l < max; l += linha) {
        const float v = l < static_cast<long long>(spec.size()) ? spec[size_t(l)] : 0.0f;
        g.Marcador(TGrafico::Freq, classe, f.Get_EixoX(f.isCPM, int(l)), v, 9);
    }
}

} // namespace

// ---- Frequency cursors ------------------------------------------------------------------------

void TFrameSinalFerramentas::ScrollBarF1Change(TBarraCursor sender)
{
    // Shared handler of both frequency bars; sender tells which one moved, and just that one's
    // multiples are redrawn. The main cursor is drawn first, and the relative cursor, sidebands
    // and band values follow if that cursor is on. Class 5 holds the cursor markers and sideband
    // lines and is cleared on each call, while classes 2 and 3 keep the multiples of the main and
    // the relative cursor.
    IGraficoFrame& g = Graficos();
    const std::vector<float>& spec = EspectroCursor();
    auto valor = [&spec](int i) { return i >= 0 && i < int(spec.size()) ? spec[size_t(i)] : 0.0f; };

    // Main cursor.
    g.RemoveClasse(TGrafico::Freq, 5);
    const int P1 = ScrollBarF1.Position;
    const float A1 = valor(P1);
    const float F1 = Get_EixoX(isCPM, P1);
    g.Cursor(TGrafico::Freq, 1, F1, A1);
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor1);
    g.Marcador(TGrafico::Freq, 5, F1, A1, 9);
    StatusPaneA1 = FormataValor(A1) + QLatin1Char(' ') + TituloFreqY;
    StatusPaneF1 = FormataValor(F1) + QLatin1Char(' ') + TituloFreqX;
    if (BtnLocate.Down && sender == TBarraCursor::F1) {
        g.RemoveClasse(TGrafico::Freq, 2);
        // Truncated to whole lines: P1 = 100 marks 50, 33 and 25. The float third lies slightly
        // above 1/3, so multiples of three do not fall one line short (99 gives 33). Style 34 sets
        // these fractions apart from the multiples, drawn with 9.
        for (const double r : {0.5, double(0.33333334f), 0.25}) {
            const int l = int(std::trunc(P1 * r));
            g.Marcador(TGrafico::Freq, 2, Get_EixoX(isCPM, l), valor(l), 34);
        }
        marcaMultiplos(g, 2, P1, ScrollBarF1.Max, spec, *this);
    }
    // The window follows the cursor, keeping its width.
    const TFaixa f = g.Faixa(TGrafico::Freq);
    // Outside the visible range the window is centred on the cursor: a range of 0 to 100 with F1
    // at 120 becomes 70 to 170.
    if (F1 < f.XMin || F1 > f.XMax) {
        const double w = f.XMax - f.XMin;
        g.FaixaX(TGrafico::Freq, F1 - w / 2, F1 + w / 2);
    }
    // Shown here already because the method may leave below, when the relative cursor is off.
    g.Mostra(TGrafico::Freq);
    if (Canal().BtnAnalise() && Canal().GroupAberto(TGrupoAnalise::FreqCorreias)) {
        // The belt calculation gets the axis value with the CPM flag off, whatever unit the chart
        // shows, and the value must be set before CalculaCorreia runs.
        Canal().SetFreqCursor(Get_EixoX(false, P1));
        Canal().CalculaCorreia();
    }
    // Without the relative cursor the sideband table, relative values and band RMS keep their last
    // contents, and no band filtering is done.
    if (!MenuCursorRelativoFreq)
        return;

    // Relative cursor.
    const int P2 = ScrollBarF2.Position;
    const float A2 = valor(P2);
    const float F2 = Get_EixoX(isCPM, P2);
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor2);
    if (BtnLocateR.Down && sender == TBarraCursor::F2) {
        g.RemoveClasse(TGrafico::Freq, 3);
        marcaMultiplos(g, 3, P2, ScrollBarF2.Max, spec, *this);
    }
    g.Cursor(TGrafico::Freq, 2, F2, A2);
    g.Marcador(TGrafico::Freq, 5, F2, A2, 9);

    // Sidebands.
    TBandasLaterais b;
    if (CheckCursorBandas) {
        b = CalculaBandasLaterais(spec, P1, P2, F1, F2);
        // Five vertical lines on either side rise from the spectrum amplitude to the common top;
        // the horizontal line after the loop joins the outermost pair, index 4.
        for (size_t i = 0; i < 5; ++i) {
            g.Linha(TGrafico::Freq, 5, b.fL[i], b.L[i], b.fL[i], b.Topo);
            g.Linha(TGrafico::Freq, 5, b.fU[i], b.U[i], b.fU[i], b.Topo);
        }
        g.Linha(TGrafico::Freq, 5, b.fL[4], b.Topo, b.fU[4], b.Topo);
    }
    // Row 0 is the heading and row 6 the main cursor. Lower sidebands fill rows 5 down to 1 and
    // upper ones rows 7 up to 11, so the table reads in order around the centre: i = 1 writes "/2"
    // in row 5 and "*2" in row 7, i = 5 writes "/6" in row 1 and "*6" in row 11.
    TGridBandasLaterais& t = GridBandasLaterais;
    t[0] = {tr_("Harm"), TituloFreqX, TituloFreqY};
    t[6] = {QStringLiteral("-->"), FormataValor(F1), FormataValor(b.Topo)};
    for (int i = 1; i <= 5; ++i) {
        const size_t k = size_t(i - 1);
        const QString n = QString::number(i + 1);
        t[size_t(6 - i)] = {QLatin1Char('/') + n, FormataValor(b.fL[k]), FormataValor(b.L[k])};
        t[size_t(6 + i)] = {QLatin1Char('*') + n, FormataValor(b.fU[k]), FormataValor(b.U[k])};
    }
    StatusPaneA2 = FormataValor(A2) + TituloFreqY;
    StatusPaneF2 = FormataValor(F2) + QLatin1Char(' ') + TituloFreqX;
    FreqRelativa();

    // RMS of the band between the cursors.
    RMSBanda = RMSLinhas(spec, std::min(P1, P2), std::max(P1, P2));
    StPane_RMS = FormataValor(RMSBanda) + QStringLiteral(" (RMS)");
    g.Mostra(TGrafico::Freq);
    // With the band filter on, a move of either cursor changes the band, so the waveform is
    // filtered again, cleared and redrawn.
    if (BtnFiltraFaixa) {
        FiltraBanda();
        g.Limpa(TGrafico::Tempo);
        GraficoTempo();
    }
}

void TFrameSinalFerramentas::FreqRelativa()
{
    // Works from the bar positions, that is whole spectrum lines, even after a peak has been
    // located between two lines. Amplitudes outside Dados.AmpF count as 0.
    const int p1 = ScrollBarF1.Position, p2 = ScrollBarF2.Position;
    auto amp = [this](int i) { return i >= 0 && i < int(Dados.AmpF.size()) ? Dados.AmpF[size_t(i)] : 0.0f; };
    const TValoresRelativos v =
        ValoresRelativos(Get_EixoX(isCPM, p1), Get_EixoX(isCPM, p2), amp(p1), amp(p2), isCPM);
    StPane_F_SUB_FR = v.SubFr;
    PanelDifBandaLat = v.SubFr;
    StPane_F_DIV_FR = v.DivFr;
    StPane_FR_DIV_F = v.FrDivF;
    StPane_DB = v.Db;
}

void TFrameSinalFerramentas::StPane_F_SUB_FRDblClick()
{
    // The distance between the cursors is offered as a speed, whichever is higher. The CPM axis is
    // in thousands, hence 1000; in Hz the factor is 60, so 2.5 Hz gives 150 RPM.
    const float d = std::fabs(Get_EixoX(isCPM, ScrollBarF1.Position) - Get_EixoX(isCPM, ScrollBarF2.Position));
    Canal().SetEditRPM(d * (isCPM ? 1000.0f : 60.0f));
}

// ---- Peak location and the harmonic table ------------------------------------------------------

void TFrameSinalFerramentas::desenhaCurvaLocate(const TCurvaPico& curva, int classe)
{
    // The loop below reads up to index 190, so a shorter curve is not drawn.
    const size_t n = std::min(curva.X.size(), curva.Y.size());
    if (n < 191)
        return;
    // A move to point 0, then lines through points 10 to 190, on the chart's abscissa.
    std::vector<float> x, y;
    x.reserve(182);
    y.reserve(182);
    // The index jumps from 0 to 10 and then runs by one to 190, which makes the 182 points
    // reserved above. X is in spectrum lines; StepHz turns it into Hz and 0.06 (60 / 1000) into
    // thousands of CPM.
    for (size_t j = 0; j <= 190; j = j == 0 ? 10 : j + 1) {
        const double a = double(curva.X[j]) * double(StepHz);
        x.push_back(float(isCPM ? a * 0.06 : a));
        y.push_back(curva.Y[j]);
    }
    Graficos().SerieXY(TGrafico::Freq, classe, x.data(), y.data(), int(x.size()));
}

TCurvaPico TFrameSinalFerramentas::localizaPico(TBarra& barra, TBarraCursor sender, TLocate& local)
{
    // The refined peak near the cursor: the cursor goes to its line, the frequency is on the axis.
    TLocate pico;
    TCurvaPico curva;
    RefinaPico(EspectroCursor(), barra.Position, pico, curva);
    local.MaxAmp = pico.MaxAmp;
    barra.Position = limita(int(std::trunc(double(pico.MaxFreq) + 0.5)), barra);
    ScrollBarF1Change(sender);
    const double f = double(pico.MaxFreq) * double(StepHz);
    local.MaxFreq = float(isCPM ? f * 0.06 : f);
    return curva;
}

void TFrameSinalFerramentas::BtnLocateClick()
{
    const bool down = BtnLocate.Down;
    // Marks and the speed can be defined from a located peak just while the button is down.
    MenuDefinirMarcaFreq.Enabled = BtnDefinirMarca.Enabled = down;
    Canal().SetMenuDefineRPMEnabled(down);
    IGraficoFrame& g = Graficos();
    if (!down) {
        g.RemoveClasse(TGrafico::Freq, 2);
        g.Mostra(TGrafico::Freq);
        GridHarmonicas.Linhas.clear();
        return;
    }
    const TCurvaPico curva = localizaPico(ScrollBarF1, TBarraCursor::F1, VarLocate);
    g.Cursor(TGrafico::Freq, 1, VarLocate.MaxFreq, VarLocate.MaxAmp);
    StatusPaneA1 = FormataValor(VarLocate.MaxAmp) + QLatin1Char(' ') + TituloFreqY;
    StatusPaneF1 = FormataValor(VarLocate.MaxFreq) + QLatin1Char(' ') + TituloFreqX;
    // Needs VarLocate filled by localizaPico, since the handler builds the markers and the
    // harmonic table from it. It is called directly so that the table is built even if the
    // adjustment was already 0.
    TrackBarMicroChange = 0;
    TrackBarMicroChangeChange();
    Canal().SetEditRPM(Dados.RPM);
    // The order is the peak's speed over the machine speed, guarded against a speed of 0. A peak
    // at 90.1 Hz with 1800 RPM gives 5406 / 1800 = 3.003, and 3 is proposed for
    // BtnDefRPMbyORDClick.
    if (Dados.RPM > 0) {
        ValorOrdem = VarLocate.MaxFreq * (isCPM ? 1000.0f : 60.0f) / Dados.RPM;
        NumericEditORD = float(std::trunc(double(ValorOrdem) + 0.5));
    }
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor1);
    // Drawn after the fine adjustment handler, which clears class 2 and would erase the curve.
    desenhaCurvaLocate(curva, 2);
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::BtnLocateRClick()
{
    IGraficoFrame& g = Graficos();
    if (!BtnLocateR.Down) {
        g.RemoveClasse(TGrafico::Freq, 3);
        g.Mostra(TGrafico::Freq);
        return;
    }
    // Same course as BtnLocateClick, for the relative cursor: its marks are class 3 and the result
    // goes to VarLocateR. There is no harmonic table here.
    const TCurvaPico curva = localizaPico(ScrollBarF2, TBarraCursor::F2, VarLocateR);
    g.Cursor(TGrafico::Freq, 2, VarLocateR.MaxFreq, VarLocateR.MaxAmp);
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor2);
    StatusPaneF2 = FormataValor(VarLocateR.MaxFreq) + QLatin1Char(' ') + TituloFreqX;
    StatusPaneA2 = FormataValor(VarLocateR.MaxAmp) + QLatin1Char(' ') + TituloFreqY;
    desenhaCurvaLocate(curva, 3);
    FreqRelativa();
    const int P2 = ScrollBarF2.Position;
    const float a = Get_EixoX(isCPM, P2);
    // The line's axis value is the divisor of the ratio below, so a cursor at 0 gets no multiples.
    if (a != 0) {
        if (TrackBarMicroChange != 0) {
            TrackBarMicroChange = 0;
            TrackBarMicroChangeChange();
        }
        const double razao = double(VarLocateR.MaxFreq) / double(a);
        const std::vector<float>& spec = EspectroCursor();
        // Set again because the fine adjustment handler above switches the colour to that of
        // cursor 1.
        g.CorDados(TGrafico::Freq, TCorGrafico::Cursor2);
        for (int i = 1; i <= 99; ++i) {
            const double l = std::trunc(double(i) * P2 * razao + 0.5);
            // Written as a negation so that a result that is not a number also ends the loop
            // before the cast to int.
            if (!(l < ScrollBarF2.Max))
                break;
            const int li = int(l);
            g.Marcador(TGrafico::Freq, 3, Get_EixoX(isCPM, li),
                       li >= 0 && li < int(spec.size()) ? spec[size_t(li)] : 0.0f, 9);
        }
    }
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::TrackBarMicroChangeChange()
{
    // Rebuilds the class 2 marks and the harmonic table from VarLocate, the cursor line and the
    // fine adjustment. The multiplier is stored in MultMicroLocate, where BtnDefRPMClick picks it
    // up.
    IGraficoFrame& g = Graficos();
    g.RemoveClasse(TGrafico::Freq, 2);
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor1);
    const int P1 = ScrollBarF1.Position;
    const float f0 = Get_EixoX(isCPM, P1);
    MultMicroLocate = MultMicro(Adquirido.Taqu, Adquirido.NP, TrackBarMicroChange);
    TrackBarMicroChangeRotulo =
        FloatToStrFixed(double(VarLocate.MaxFreq) * MultMicroLocate, 4) + QStringLiteral("  ") + TituloFreqX;
    if (f0 == 0)
        return;
    StatusPaneF1 = TrackBarMicroChangeRotulo;
    // Corrects the multiples of the whole line P1 to the refined and adjusted frequency: 50.2 Hz
    // on a line at 50 Hz, with a multiplier of 1, gives 1.004.
    const float q = VarLocate.MaxFreq * MultMicroLocate / f0;
    // The third heading follows the same RdGroupTabHarm choice as the value picked in the loop
    // below; a new option has to be added in both places.
    GridHarmonicas.Cabecalho = {tr_("HAR."), TituloFreqX,
                                RdGroupTabHarm == 1   ? QStringLiteral("%")
                                : RdGroupTabHarm == 2 ? QStringLiteral("db")
                                                      : TituloFreqY};
    GridHarmonicas.Linhas.clear();
    for (const THarmonica& h :
         Harmonicas(EspectroCursor(), P1, q, ScrollBarF1.Max, StepHz, isCPM, VarLocate.MaxAmp)) {
        // Harmonics that are not listed still get their marker; fractions are told apart by style
        // 34. The numbers are kept in the row beside their texts so that GridHarmonicasSelectCell
        // need not parse them.
        g.Marcador(TGrafico::Freq, 2, h.X, h.V, h.Fracao ? 34 : 9);
        if (!h.Listada())
            continue;
        const float v = RdGroupTabHarm == 1 ? h.Pct : RdGroupTabHarm == 2 ? h.Db : h.V;
        GridHarmonicas.Linhas.push_back({h.Ordem, FormataValor(h.X), FormataValor(v), h.X, v});
    }
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::GridHarmonicasSelectCell(int coluna, int linha)
{
    // A click on the order column, or outside the filled rows, leaves the cursor where it is.
    if ((coluna != 1 && coluna != 2) || linha < 0 || linha >= int(GridHarmonicas.Linhas.size()))
        return;
    const TGridHarmonicas::Linha& l = GridHarmonicas.Linhas[size_t(linha)];
    Graficos().Cursor(TGrafico::Freq, 1, l.XNum, l.ValorNum);
    Graficos().Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::GridPrincFreqSelectCell(int linha)
{
    if (linha < 0 || linha >= int(FreqPrinc.size()))
        return;
    const TFreqPrinc& p = FreqPrinc[size_t(linha)];
    Graficos().Cursor(TGrafico::Freq, 1, p.Freq, p.Amp);
    ScrollBarF1.Position = LinhaDoCursor(p.Freq, Get_EixoX(isCPM, 1), ScrollBarF1.Min, ScrollBarF1.Max);
    ScrollBarF1Change(TBarraCursor::F1);
}

QString TFrameSinalFerramentas::TextoTabelaHarmonicas() const
{
    // Tab-separated columns with one row to a line, heading first, so the text can be pasted into
    // a spreadsheet.
    const auto& c = GridHarmonicas.Cabecalho;
    QString t = c[0] + Tab + c[1] + Tab + c[2] + Quebra;
    for (const auto& l : GridHarmonicas.Linhas)
        t += l.Ordem + Tab + l.X + Tab + l.Valor + Quebra;
    return t;
}

QString TFrameSinalFerramentas::TextoTabelaPrincFreq() const
{
    QString t = GridPrincFreq.TituloFreq + Tab + GridPrincFreq.TituloAmp + Quebra;
    for (int i = 0; i < GridPrincFreq.Freq.size(); ++i)
        t += GridPrincFreq.Freq.value(i) + Tab + GridPrincFreq.Amp.value(i) + Quebra;
    return t;
}

// ---- Speed -------------------------------------------------------------------------------------

void TFrameSinalFerramentas::DefineRPM(float Valor)
{
    // A new speed ends the fine adjustment of the harmonics.
    if (TrackBarMicroChange != 0) {
        // The reset recalculates MultMicroLocate. Valor is passed by value, so the speed that
        // BtnDefRPMClick worked out with the old multiplier is not affected.
        TrackBarMicroChange = 0;
        TrackBarMicroChangeChange();
    }
    TFrameSinal::DefineRPM(Valor);
}

void TFrameSinalFerramentas::BtnDefRPMClick()
{
    // Located frequency with the fine adjustment, turned into RPM; this takes the peak as the
    // first order.
    DefineRPM(MultMicroLocate * VarLocate.MaxFreq * (isCPM ? 1000.0f : 60.0f));
}

void TFrameSinalFerramentas::BtnDefRPMbyORDClick()
{
    // The order is a divisor, so zero and non-finite entries are ignored.
    if (NumericEditORD == 0 || !std::isfinite(NumericEditORD))
        return;
    // The exact speed from a peak of known order: 90.1 Hz entered as order 3 gives 5406 / 3 = 1802
    // RPM.
    DefineRPM(VarLocate.MaxFreq * (isCPM ? 1000.0f : 60.0f) / NumericEditORD);
}

// ---- Speed, bearing, period and phase marks ------------------------------------------------------

void TFrameSinalFerramentas::MarcaK0()
{
    IGraficoFrame& g = Graficos();
    // Removed before the preference is checked, so switching it off clears the marks at the next
    // call.
    g.RemoveClasse(TGrafico::Freq, 6);
    if (Principal().Preferencias().chk_Harm_Rot) {
        g.CorRGB(TGrafico::Freq, 0x008000);
        const std::vector<float>& spec = EspectroCursor();
        // The spectrum is indexed without a check here, so LinhasVelocidade must return lines from
        // 0 up to below the size passed to it.
        for (int l : LinhasVelocidade(Dados.RPM, StepHz, int(spec.size())))
            g.Marcador(TGrafico::Freq, 6, Get_EixoX(isCPM, l), spec[size_t(l)], 34);
    }
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::PutAllRol(const TRol& Rol, int Rot)
{
    IGraficoFrame& g = Graficos();
    // The period lines of Harmonicas_no_Tempo share class 4 on the waveform, so they go when
    // another bearing is marked.
    g.RemoveClasse(TGrafico::Tempo, 4);
    g.Mostra(TGrafico::Tempo);
    g.RemoveClasse(TGrafico::Freq, 4);
    g.CorDados(TGrafico::Freq, TCorGrafico::Cursor3);
    const TFaixa f = g.Faixa(TGrafico::Freq);
    const struct {
        const char* nome;
        int32_t fator;
    } falhas[] = {{"BSF", Rol.BSF}, {"FTF", Rol.FTF}, {"BPFO", Rol.BPFO}, {"BPFI", Rol.BPFI}};
    for (const auto& fa : falhas) {
        const float x = FatorRolParaFreq(fa.fator, float(Rot), isCPM);
        g.Linha(TGrafico::Freq, 4, x, 0, x, 500);
        // Names stand at 80 % of the chart's height and the title at 90 %, both from the range
        // read before the loop. The title is cut to 19 characters.
        g.TextoClasse(TGrafico::Freq, 4, x, 0.8 * f.YMax, QString::fromLatin1(fa.nome), 8);
    }
    g.CorDados(TGrafico::Freq, TCorGrafico::Linha);
    const QString titulo = (Rol.Marca.toString() + QLatin1Char(' ') + Rol.Tipo.toString()).left(19);
    g.TextoClasse(TGrafico::Freq, 4, 0.8 * f.XMax, 0.9 * f.YMax, titulo, 8);
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::Harmonicas_no_Tempo()
{
    IGraficoFrame& g = Graficos();
    // Old lines are removed before the conditions, so a period that is out of range or a closed
    // analysis group draws none in their place.
    g.RemoveClasse(TGrafico::Tempo, 4);
    if (EspacoNoTempo == 0 || EspacoNoTempo > 1e6f)
        return;
    const ICanal& c = Canal();
    const bool grupo = c.GroupAberto(TGrupoAnalise::RolSel) || c.GroupAberto(TGrupoAnalise::Redutor)
                       || c.GroupAberto(TGrupoAnalise::Planetario) || c.GroupAberto(TGrupoAnalise::FF)
                       || c.GroupAberto(TGrupoAnalise::FreqCorreias);
    if (!c.BtnAnalise() || !grupo)
        return;
    g.CorDados(TGrafico::Tempo, TCorGrafico::Cursor3);
    const TFaixa f = g.Faixa(TGrafico::Tempo);
    // The lines are laid out from the first waveform cursor, its sample number times the sampling
    // interval giving the time, and are limited to the range now shown.
    for (double t : TemposPeriodo(ScrollBarT1.Position * double(Adquirido.Taqu), EspacoNoTempo, f.XMin, f.XMax))
        g.LinhaVertical(TGrafico::Tempo, 4, t);
    g.Mostra(TGrafico::Tempo);
}

void TFrameSinalFerramentas::BtnDefineCicloTempoClick()
{
    IGraficoFrame& g = Graficos();
    g.RemoveClasse(TGrafico::Tempo, 2);
    // The samples between the two waveform cursors are taken as one cycle, in either order. A
    // distance of 0 is excluded because it is the divisor of the phase and the step of the loop.
    const int c = std::abs(ScrollBarT1.Position - ScrollBarT2.Position);
    if (BtnDefineCicloTempo && c != 0) {
        g.CorDados(TGrafico::Tempo, TCorGrafico::Cursor1);
        // Degrees for one sample: cursors at 50 and 250 make a cycle of 200 samples and 1.8
        // degrees.
        Fase_por_Ponto = 360.0f / float(c);
        const std::vector<float>& s = SinalCursor();
        // Marks start at the earlier cursor and repeat each cycle to the end of the signal, at 50,
        // 250, 450 and so on. The lower limit of 0 keeps the index valid.
        for (int k = std::max(0, std::min(ScrollBarT1.Position, ScrollBarT2.Position)); k < int(s.size()); k += c)
            g.Marcador(TGrafico::Tempo, 2, k * double(Adquirido.Taqu), s[size_t(k)], 34);
    }
    g.Mostra(TGrafico::Tempo);
}

} // namespace koru
