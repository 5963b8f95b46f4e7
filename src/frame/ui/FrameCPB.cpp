// Automatic constant-percentage band alarms ("A.B.A."): generation from the spectrum, the band
// table with its colours, the evaluation, the staircases on logarithmic axes and the adjustments.
#include "frame/ui/FrameFerramentas.h"

#include "frame/GradeTabela.h"

#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

QString fixo1(float v) { return FloatToStrFixed(double(v), 1); }

// Colours as 0xRRGGBB for the staircases in PlotaCPB: measured values, level 1 and level 2, in
// that order.
constexpr unsigned AzulCPB = 0x0000FF, VerdeCPB = 0x008000, VermelhoCPB = 0xFF0000;

} // namespace

// Gathers the generator's inputs from the frame's fields. Percentages become factors: 20 in
// SpinEditAlaCPB gives 1.2, and dividing by 100.0 keeps the fraction.
TParametrosCPB TFrameSinalFerramentas::ParametrosCPB() const
{
    TParametrosCPB p;
    p.StepHz = StepHz;
    p.CorteHz = ValorFreqIntegral();
    p.FreqIniHz = NumFreqIniCPB;
    p.FatorAlarme = 1 + SpinEditAlaCPB / 100.0;
    p.FatorFreq = 1 + SpinEditFreqCPB / 100.0;
    p.AlarmeMinimo = NumAlaMinCPB;
    return p;
}

// The koru:: prefix is needed because this method's name hides the free function it calls. Only
// the band data changes here; table, colours and chart follow in BtnDefCPBClick.
void TFrameSinalFerramentas::GeraBandasCPB()
{
    float maxNivel2 = 0;
    // Without a spectrum the band set stays as it was.
    if (!koru::GeraBandasCPB(Dados.AmpF, ParametrosCPB(), Ala_CPB, Val_CPB, maxNivel2))
        return;
    NrBandas_CPB = int(Val_CPB.size());
    Max.CPB = maxNivel2;
}

void TFrameSinalFerramentas::escreveCabecalhoCPB()
{
    const QString q = QStringLiteral("\n");
    GridCPB.Cabecalho = {tr_("F.Inf. - F.Sup.") + q + TituloFreqX, tr_("Val.") + q + TituloFreqY,
                         tr_("Ala 1") + q + TituloFreqY, tr_("Ala 2") + q + TituloFreqY};
}

// A band ends where the next entry of Ala_CPB starts, so that vector needs one entry more than
// there are bands: four entries describe three bands. A band without a following entry is not
// written.
void TFrameSinalFerramentas::escreveLinhaCPB(int banda, bool ultimaAteOFim)
{
    if (banda < 0 || banda >= int(GridCPB.Linhas.size()) || size_t(banda) + 1 >= Ala_CPB.size())
        return;
    const TAla_CPB& a = Ala_CPB[size_t(banda)];
    int fim = Ala_CPB[size_t(banda) + 1].Freq;
    if (ultimaAteOFim && banda + 1 == int(GridCPB.Linhas.size()) && !Dados.AmpF.empty())
        fim = int(Dados.AmpF.size()) - 1;
    auto& t = GridCPB.Linhas[size_t(banda)].Texto;
    t[0] = fixo1(Get_EixoX(isCPM, a.Freq)) + QStringLiteral(" - ") + fixo1(Get_EixoX(isCPM, fim));
    t[1] = size_t(banda) < Val_CPB.size() ? fixo1(Val_CPB[size_t(banda)]) : QString();
    t[2] = fixo1(a.Ala1);
    t[3] = fixo1(a.Ala2);
}

void TFrameSinalFerramentas::GeraTab_CPB()
{
    escreveCabecalhoCPB();
    // The row count is limited by the shortest source, less one for the closing entry: 10 bands,
    // 10 values and 11 entries give 10 rows. An empty Ala_CPB gives -1, which the outer max raises
    // to 0.
    const int n = std::max(0, std::min({NrBandas_CPB, int(Val_CPB.size()), int(Ala_CPB.size()) - 1}));
    // Rows are made afresh, so their colours are lost until EstadoAlarmeCPB runs again.
    GridCPB.Linhas.assign(size_t(n), TGridCPB::Linha{});
    for (int k = 0; k < n; ++k)
        escreveLinhaCPB(k, false);
    // LinhaSel counts from 1, with 0 meaning no band, so n itself is still a valid selection.
    if (GridCPB.LinhaSel > n)
        GridCPB.LinhaSel = 0;
}

void TFrameSinalFerramentas::CalculaValCPB()
{
    if (Val_CPB.empty())
        return;
    CalculaValoresCPB(Dados.AmpF, Ala_CPB, Val_CPB);
    // With equal counts the texts are rewritten in place and the cell colours survive; otherwise
    // the whole table is rebuilt.
    if (GridCPB.Linhas.size() != Val_CPB.size()) {
        GeraTab_CPB();
        return;
    }
    // The limits too: they read on the line step of this spectrum.
    for (int k = 0; k < int(Val_CPB.size()); ++k)
        escreveLinhaCPB(k, false);
    escreveCabecalhoCPB();
}

// Colours each band's level cells and keeps the worst state found as the state of the whole set:
// bands at 1, 2 and 1 give 2.
void TFrameSinalFerramentas::EstadoAlarmeCPB()
{
    Estado_Ala_CPB = 0;
    const size_t n = std::min({Val_CPB.size(), Ala_CPB.size(), GridCPB.Linhas.size()});
    for (size_t k = 0; k < n; ++k) {
        TGridCPB::Linha& l = GridCPB.Linhas[k];
        // A band at level 2 leaves its level-1 cell as it was.
        switch (EstadoCPB(Val_CPB[k], Ala_CPB[k])) {
        case 2:
            Estado_Ala_CPB = 2;
            l.Cor2 = TCorCelulaCPB::Vermelho;
            break;
        case 1:
            // The maximum keeps a level 2 found in an earlier band from being lowered to 1.
            Estado_Ala_CPB = std::max<uint8_t>(Estado_Ala_CPB, 1);
            l.Cor2 = TCorCelulaCPB::Info;
            l.Cor1 = TCorCelulaCPB::Amarelo;
            break;
        default:
            l.Cor2 = TCorCelulaCPB::Info;
            l.Cor1 = TCorCelulaCPB::Info;
            break;
        }
    }
    // The state 0 to 2 is added to the first image number, so the images of levels 1 and 2 must
    // directly follow IconeSemAlarme.
    BtnCPBImagem = IconeSemAlarme + Estado_Ala_CPB;
}

void TFrameSinalFerramentas::PlotaCPB()
{
    if (!BtnCPB.Down)
        return;
    IGraficoFrame& g = Graficos();
    // Class 11 holds the staircases. It is emptied first, so repeated calls do not pile up curves,
    // and old ones go even when no new ones are drawn.
    g.RemoveClasse(TGrafico::Freq, 11);
    // Three entries mean two bands; a single band draws no staircase.
    if (Ala_CPB.size() >= 3) {
        const size_t n = std::min(Val_CPB.size(), Ala_CPB.size() - 1);
        auto eixo = [this](int linha) { return Get_EixoX(isCPM, linha); };
        std::vector<float> a1(n), a2(n);
        for (size_t k = 0; k < n; ++k) {
            a1[k] = Ala_CPB[k].Ala1;
            a2[k] = Ala_CPB[k].Ala2;
        }
        // The table keeps references to the heights, so a1 and a2 must outlive the loop below.
        const struct {
            bool mostra;
            const std::vector<float>& alturas;
            unsigned cor;
        } degraus[] = {{ChkBoxValCPB, Val_CPB, AzulCPB}, {ChkBoxAla1CPB, a1, VerdeCPB}, {ChkBoxAla2CPB, a2, VermelhoCPB}};
        for (const auto& d : degraus) {
            if (!d.mostra)
                continue;
            const TDegraus s = DegrausCPB(Ala_CPB, d.alturas, eixo);
            g.CorRGB(TGrafico::Freq, d.cor);
            g.SerieXY(TGrafico::Freq, 11, s.X.data(), s.Y.data(), int(s.X.size()));
        }
    }
    BtnAutoEscFreqClick();
}

void TFrameSinalFerramentas::AtualizaLinhaCPB()
{
    const int b = GridCPB.LinhaSel - 1;
    if (b < 0 || b >= int(GridCPB.Linhas.size()))
        return;
    // The last band is shown up to the last line of the spectrum.
    escreveLinhaCPB(b, true);
    // The last band has no row after it and leaves the cursors where they are.
    if (b + 1 < int(GridCPB.Linhas.size()))
        MoveCursoresFreq(Ala_CPB[size_t(b)].Freq, Ala_CPB[size_t(b) + 1].Freq);
    // The field takes back the cell's rounded text: a level stored as 2.34 reads 2.3 here.
    if (GridCPB.ColunaSel >= 0 && GridCPB.ColunaSel < 4)
        NumIOAjuste_CPB = GridCPB.Linhas[size_t(b)].Texto[size_t(GridCPB.ColunaSel)];
}

void TFrameSinalFerramentas::BtnCPBClick()
{
    IGraficoFrame& g = Graficos();
    const bool on = BtnCPB.Down;
    MenuEscalaLinearHabilitado = !on;
    if (on) {
        PlotaCPB();
    } else {
        g.RemoveClasse(TGrafico::Freq, 11);
        g.RemoveClasse(TGrafico::Freq, 9);
        BtnTabelaCPB = false;
    }
    // Both axes are logarithmic while A.B.A. is on; a logarithmic axis starts above 0.
    g.EscalaLogX(TGrafico::Freq, on);
    // When A.B.A. goes off, the amplitude axis returns to the menu's setting; MenuEscalaLinear
    // being true selects the logarithmic scale.
    g.EscalaLog(TGrafico::Freq, on || MenuEscalaLinear);
    BtnAutoEscFreqClick();
    // The range is read only after the autoscale handler has run, since that may change it. The
    // negated comparisons below also catch a minimum that is not a number.
    const TFaixa f = g.Faixa(TGrafico::Freq);
    if (on && !(f.XMin > 0))
        g.FaixaX(TGrafico::Freq, isCPM ? 0.1 * 0.06 : 0.1, f.XMax);
    if (on && !(f.YMin > 0))
        g.FaixaY(TGrafico::Freq, 0.001, f.YMax);
    // Back on a linear axis with autoscale on, the amplitude starts at 0 again.
    if (!on && !MenuEscalaLinear && f.YMin > 0 && BtnAutoEscFreq.Down)
        g.FaixaY(TGrafico::Freq, 0, f.YMax);
    g.Mostra(TGrafico::Freq);
}

void TFrameSinalFerramentas::BtnTabelaCPBClick()
{
    if (!BtnTabelaCPB)
        return;
    // A band is marked by two cursors, its start and its end, so the table needs the relative one.
    // The flag is set first because the handler reads it.
    MenuCursorRelativoFreq = true;
    MenuCursorRelativoFreqClick();
}

void TFrameSinalFerramentas::BtnDefCPBClick()
{
    // The order matters: the table is built from the new bands, the evaluation colours the rows
    // just made, and the chart comes last. Without a spectrum the later steps work on the previous
    // bands.
    GeraBandasCPB();
    GeraTab_CPB();
    EstadoAlarmeCPB();
    PlotaCPB();
}

void TFrameSinalFerramentas::GridCPBCellChanging(int coluna, int linha)
{
    // The selection is stored before it is checked, so a click on the header is remembered too;
    // AtualizaLinhaCPB and the adjustment handlers therefore deal with row 0 themselves.
    GridCPB.ColunaSel = coluna;
    GridCPB.LinhaSel = linha;
    const int b = linha - 1;
    if (b < 0 || b >= int(GridCPB.Linhas.size()) || coluna < 0 || coluna > 3 || size_t(b) + 1 >= Ala_CPB.size())
        return;
    NumIOAjuste_CPB = GridCPB.Linhas[size_t(b)].Texto[size_t(coluna)];
    MoveCursoresFreq(Ala_CPB[size_t(b)].Freq, Ala_CPB[size_t(b) + 1].Freq);
    LabelAjuste_CPB = GridCPB.Cabecalho[size_t(coluna)];
    // Only the two level columns can be adjusted; limits and measured values are just shown.
    AjusteCPBVisivel = coluna == 2 || coluna == 3;
}

void TFrameSinalFerramentas::Btn_Ajuste_CPB_OKClick()
{
    const int b = GridCPB.LinhaSel - 1;
    if (b < 0 || size_t(b) + 1 >= Ala_CPB.size())
        return;
    float v = 0;
    // An unreadable number or a refused adjustment ends here, before colours, table or chart are
    // refreshed.
    if (!LeCampo(NumIOAjuste_CPB, v) || !AjustaNivelCPB(Ala_CPB[size_t(b)], GridCPB.ColunaSel, v))
        return;
    // The levels just set are evaluated at once, so colours and icon follow them.
    EstadoAlarmeCPB();
    AtualizaLinhaCPB();
    PlotaCPB();
}

void TFrameSinalFerramentas::BtnCPB_UPClick()
{
    if (!SobeCPB(Ala_CPB, GridCPB.LinhaSel - 1, GridCPB.ColunaSel))
        return;
    EstadoAlarmeCPB();
    AtualizaLinhaCPB();
    PlotaCPB();
}

void TFrameSinalFerramentas::BtnCPB_DownClick()
{
    // The cut-off is passed as a count of spectral lines: 10 Hz at a step of 0.5 Hz gives 20. A
    // step of 0 gives 0 instead of dividing by it.
    const float corte = StepHz > 0 ? ValorFreqIntegral() / StepHz : 0.0f;
    if (!DesceCPB(Ala_CPB, GridCPB.LinhaSel - 1, GridCPB.ColunaSel, corte))
        return;
    EstadoAlarmeCPB();
    AtualizaLinhaCPB();
    PlotaCPB();
}

} // namespace koru
