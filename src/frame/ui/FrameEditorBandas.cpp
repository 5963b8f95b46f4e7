// The alarm band editor: showing, activating, editing and deleting a band, the levels from the
// current value or the trend mean, the excluded ranges of bands 0..2, and the bands drawn on the
// spectrum.
#include "frame/ui/FrameFerramentas.h"

#include "core/Geral.h"
#include "frame/IArquivos.h"
#include "frame/IPrincipal.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <limits>

namespace koru {

namespace {

// Zero, negative and NaN values all fail v > 0 and give an empty text, so a level of 0 shows as a
// blank cell.
QString textoPositivo(float v) { return v > 0 ? FormataValor(v) : QString(); }

// Colours of the bands on the spectrum: up to level 1, up to level 2, above level 2.
constexpr unsigned CorAteNivel1 = 0xCAFF70, CorAteNivel2 = 0xFFF68F, CorAcimaNivel2 = 0xF08080;

} // namespace

void TFrameSinalFerramentas::redesenhaTendencia(int b)
{
    if (b == BandaTendencia())
        ComboBoxTendenciaChange();
}

int TFrameSinalFerramentas::linhaDoCampo(const QString& texto) const
{
    return LinhaDoCursor(ValorCampo(texto), Get_EixoX(isCPM, 1), std::numeric_limits<int>::min(),
                         std::numeric_limits<int>::max());
}

void TFrameSinalFerramentas::AtualizaCPM()
{
    TFrameSinalGraficos::AtualizaCPM();
    const size_t k = size_t(bandaEditor());
    // The limits are stored as line numbers, so a change of unit rewrites the texts and leaves the
    // alarm data alone. A limit at 100 Hz then reads 6 in kCPM.
    NumIOFreqInf = FormataValor(Get_EixoX(isCPM, Alarme.FreqInf[k]));
    NumIOFreqSup = FormataValor(Get_EixoX(isCPM, Alarme.FreqSup[k]));
    EditNomeBanda = NomeBandaMostrado(int(k));
}

void TFrameSinalFerramentas::BtnAlarmeClick()
{
    if (BtnAlarme.Down) {
        MenuCursorRelativoFreq = true;
        // The fields show the selected band from the start: its "Ativa" box then takes its
        // levels on the first click instead of refusing empty ones.
        SpinEditContaBandaChange();
    } else {
        // The box is cleared before its handler runs, so the handler takes its clearing path: it
        // removes the coloured bands and draws the plain spectrum again.
        CheckBoxVerBandas = false;
        CheckBoxVerBandasClick();
    }
    MenuCursorRelativoFreqClick();
}

void TFrameSinalFerramentas::SpinEditContaBandaChange()
{
    const int b = bandaEditor();
    const size_t k = size_t(b);
    // Indices 0..2 are the fixed bands, whose names cannot be edited; the spin field counts from
    // 1, so its value 4 is the first band with a free name. The excluded ranges are offered for
    // exactly the other group.
    EditNomeBandaHabilitado = b > 2;
    GrBoxBandaExcluidasVisivel = b < 3;
    NumIOBandaNivel1 = FormataValor(Alarme.Nivel1[k]);
    NumIOBandaNivel2 = FormataValor(Alarme.Nivel2[k]);
    EditNomeBanda = NomeBandaMostrado(int(k));
    NumIOFreqInf = FormataValor(Get_EixoX(isCPM, Alarme.FreqInf[k]));
    NumIOFreqSup = FormataValor(Get_EixoX(isCPM, Alarme.FreqSup[k]));
    CheckBoxBanda = Alarme.Ativo[k];
    CheckBoxRele = Alarme.Rele[k];
    MoveCursoresFreq(Alarme.FreqSup[k], Alarme.FreqInf[k]);
    CoresNiveisBanda();
}

void TFrameSinalFerramentas::CheckBoxBandaClick()
{
    const int b = bandaEditor();
    const size_t k = size_t(b);
    // Column b + 4 of the trend table belongs to band b: band 0 is in column 4. The other handlers
    // of the editor use the same offset.
    const int c = b + 4;
    const float n1 = ValorCampo(NumIOBandaNivel1), n2 = ValorCampo(NumIOBandaNivel2);
    // The two warnings stay silent while the files window runs its batch jobs.
    const IArquivos* arq = Arquivos();
    const bool lote = arq && (arq->tlbtnRefazHist() || arq->btn_Gera_CSV());
    auto aviso = [lote](const char* texto) {
        if (!lote)
            My_Message(tr_(texto));
    };
    // Levels 2 and 3 pass; 0 and 3, or 3 and 3, do not. Failing here gives no message: the box
    // just goes back to unchecked below.
    bool ativa = CheckBoxBanda && n1 > 0 && n1 < n2;
    // Equal limits are accepted. The test reads the stored line numbers, not the texts of the
    // fields, so a limit must have been stored by its own handler before this click.
    if (ativa && (Alarme.FreqInf[k] > Alarme.FreqSup[k] || Alarme.FreqInf[k] < 0)) {
        aviso("Ajuste as Freqüências da Banda");
        ativa = false;
    } else if (ativa && Alarme.Nome[k].isEmpty()) {
        aviso("Defina um nome para esta Banda");
        ativa = false;
    }
    Principal().SetMudouConfig(true);
    Alarme.Ativo[k] = ativa;
    // The result goes back to the check box, which the user may have ticked for a band that was
    // refused.
    CheckBoxBanda = ativa;
    if (!ativa) {
        // Icon -1 takes the marker away. The stored levels and limits and their cells stay, so the
        // band can be activated again without typing them.
        TabTendencia.SetIcone(c, LinhaMarcador, -1);
        redesenhaTendencia(b);
        return;
    }
    // From here on the band is active. Its levels are taken from the fields, and the column is
    // filled in full so that the table agrees with the alarm data.
    Alarme.Nivel1[k] = n1;
    Alarme.Nivel2[k] = n2;
    TabTendencia.SetCells(c, LinhaNivel1, textoPositivo(n1));
    TabTendencia.SetCells(c, LinhaNivel2, textoPositivo(n2));
    TabTendencia.SetCells(c, LinhaSup, FormataValor(Get_EixoX(isCPM, Alarme.FreqSup[k])));
    TabTendencia.SetCells(c, LinhaInf, FormataValor(Get_EixoX(isCPM, Alarme.FreqInf[k])));
    TabTendencia.SetIcone(c, LinhaMarcador, IconeBandaAtiva);
    TabelaDesatualizada = true;
    BtnSalvaTendencia.Enabled = true;
    CheckBoxReleHabilitado = true;
    redesenhaTendencia(b);
}

void TFrameSinalFerramentas::CheckBoxReleClick()
{
    Alarme.Rele[size_t(bandaEditor())] = CheckBoxRele;
    Principal().SetMudouConfig(true);
}

void TFrameSinalFerramentas::guardaNivel(const QString& campo, std::array<float, NumeroBandas>& niveis, int linha)
{
    const int b = bandaEditor();
    const float v = ValorCampo(campo);
    // The value is stored as typed, with no check against the other level; that order is tested
    // when the band is activated. A level of 0 or less is kept in the array while its cell goes
    // blank.
    niveis[size_t(b)] = v;
    TabTendencia.SetCells(b + 4, linha, textoPositivo(v));
    Principal().SetMudouConfig(true);
    redesenhaTendencia(b);
}

void TFrameSinalFerramentas::guardaLimite(const QString& campo, std::array<int32_t, NumeroBandas>& limites, int linha)
{
    const int b = bandaEditor();
    // The band keeps a whole line number, while the cell keeps the value as typed, which may lie
    // between two lines.
    limites[size_t(b)] = linhaDoCampo(campo);
    TabTendencia.SetCells(b + 4, linha, textoPositivo(ValorCampo(campo)));
    Principal().SetMudouConfig(true);
    // Both cursors move, the upper limit on the first, so the user sees the new limit together
    // with the one that did not change.
    MoveCursoresFreq(Alarme.FreqSup[size_t(b)], Alarme.FreqInf[size_t(b)]);
}

void TFrameSinalFerramentas::NumIOBandaNivel1Change() { guardaNivel(NumIOBandaNivel1, Alarme.Nivel1, LinhaNivel1); }
void TFrameSinalFerramentas::NumIOBandaNivel2Change() { guardaNivel(NumIOBandaNivel2, Alarme.Nivel2, LinhaNivel2); }
void TFrameSinalFerramentas::NumIOFreqInfChange() { guardaLimite(NumIOFreqInf, Alarme.FreqInf, LinhaInf); }
void TFrameSinalFerramentas::NumIOFreqSupChange() { guardaLimite(NumIOFreqSup, Alarme.FreqSup, LinhaSup); }

void TFrameSinalFerramentas::EditNomeBandaChange()
{
    // An empty field is ignored, so clearing it while typing keeps the stored name and its table
    // cells.
    if (EditNomeBanda.isEmpty())
        return;
    const int b = bandaEditor();
    // The fixed bands keep their names even if the field holds another text; the table then gets
    // the name read back through NomeBandaMostrado.
    if (b > 2)
        Alarme.Nome[size_t(b)] = EditNomeBanda;
    const QString nome = NomeBandaMostrado(b);
    TabTendencia.SetCells(b + 4, LinhaNome, nome);
    TabTendencia.SetCells(b + 4, LinhaNome2, nome);
    Principal().SetMudouConfig(true);
    // The list of names is rebuilt before the trend is drawn, so that the chart finds the new
    // name.
    ListaNomesBandas();
    ComboBoxTendenciaChange();
}

void TFrameSinalFerramentas::BtnEliminaBandaClick()
{
    const int b = bandaEditor();
    if (b < 3)
        return;
    // A band with history takes its history with it, when the user agrees.
    const bool comHistorico = LinhasDadosTendencia() > 0;
    // The question comes before the first change: a refusal leaves the alarm data and the history
    // as they were. Without history the band goes at once.
    if (comHistorico && messages().question(tr_("Apagar a banda e o seu histórico?")) != Resposta::Sim)
        return;
    // The bands above move down by one; their excluded ranges stay where they are.
    for (size_t i = size_t(b); i + 1 < size_t(NumeroBandas); ++i) {
        Alarme.Ativo[i] = Alarme.Ativo[i + 1];
        Alarme.Rele[i] = Alarme.Rele[i + 1];
        Alarme.Nome[i] = Alarme.Nome[i + 1];
        Alarme.FreqInf[i] = Alarme.FreqInf[i + 1];
        Alarme.FreqSup[i] = Alarme.FreqSup[i + 1];
        Alarme.Nivel1[i] = Alarme.Nivel1[i + 1];
        Alarme.Nivel2[i] = Alarme.Nivel2[i + 1];
    }
    // The last slot is emptied after the shift; otherwise the last band would appear twice.
    const size_t u = size_t(NumeroBandas - 1);
    Alarme.Ativo[u] = Alarme.Rele[u] = false;
    Alarme.Nome[u] = QString();
    Alarme.FreqInf[u] = Alarme.FreqSup[u] = 0;
    Alarme.Nivel1[u] = Alarme.Nivel2[u] = 0;
    Principal().SetMudouConfig(true);
    SetAlarme();
    // b still means the place of the deleted band here, which is what the history needs to drop.
    if (comHistorico)
        RemoveBandaDoHistorico(b);
    ListaNomesBandas();
    ComboBoxTendenciaChange();
    // The spin field has not moved, so the fields must be loaded again: its index now holds the
    // band that came down, or an empty one.
    SpinEditContaBandaChange();
}

void TFrameSinalFerramentas::BtnAjustaFiltroClick()
{
    const int b = bandaEditor();
    const size_t k = size_t(b);
    // The preference is a percentage held to 10..200. With 50 the factor is 1.5, and a value of 2
    // gives level 1 = 3 and level 2 = 4.5. A factor of at least 1.1 keeps level 1 below level 2
    // for positive values, before the texts are rounded.
    const float f = 1.0f + float(std::clamp(Principal().Preferencias().SpinEditAlarPadrao, 10, 200)) / 100.0f;
    float v = Dados.Bandas[k];
    if (b > 2) {
        // A user band takes the limits of the two cursors and the RMS between them.
        const int inf = std::min(ScrollBarF1.Position, ScrollBarF2.Position);
        const int sup = std::max(ScrollBarF1.Position, ScrollBarF2.Position);
        NumIOFreqInf = FormataValor(Get_EixoX(isCPM, inf));
        NumIOFreqSup = FormataValor(Get_EixoX(isCPM, sup));
        NumIOFreqInfChange();
        NumIOFreqSupChange();
        // The exact lines replace those the handlers read back from formatted texts, so rounding
        // in a text cannot shift a limit by a line.
        Alarme.FreqInf[k] = inf;
        Alarme.FreqSup[k] = sup;
        v = RMSLinhas(EspectroCursor(), inf, sup);
    }
    NumIOBandaNivel1 = FormataValor(v * f);
    NumIOBandaNivel2 = FormataValor(v * f * f);
    NumIOBandaNivel1Change();
    NumIOBandaNivel2Change();
    // Empty limits: from the integration cutoff to 1000 Hz.
    if (StepHz > 0 && Alarme.FreqInf[k] == 0) {
        NumIOFreqInf = FormataValor(Get_EixoX(isCPM, int(std::nearbyint(ValorFreqIntegral() / StepHz))));
        NumIOFreqInfChange();
    }
    if (StepHz > 0 && Alarme.FreqSup[k] == 0) {
        NumIOFreqSup = FormataValor(Get_EixoX(isCPM, int(std::nearbyint(1000.0f / StepHz))));
        NumIOFreqSupChange();
    }
}

void TFrameSinalFerramentas::BtnAjustaPelaMediaClick()
{
    float n1 = 0, n2 = 0;
    // Without usable levels from the mean, the fields and the stored levels stay as they are.
    if (!NiveisPelaMedia(bandaEditor(), n1, n2))
        return;
    NumIOBandaNivel1 = FormataValor(n1);
    NumIOBandaNivel2 = FormataValor(n2);
    // Assigning the fields runs nothing, so the handlers are called to store the levels and fill
    // the table, as if the values had been typed.
    NumIOBandaNivel1Change();
    NumIOBandaNivel2Change();
}

void TFrameSinalFerramentas::SpinEditBandaExclChange()
{
    const size_t e = size_t(faixaExcluida());
    NumIOExclInf = textoPositivo(Get_EixoX(isCPM, Alarme.ExclInf[e]));
    NumIOExclSup = textoPositivo(Get_EixoX(isCPM, Alarme.ExclSup[e]));
    CkBxBandaExclAtiva = Alarme.ExclAtivo[e];
    MoveCursoresFreq(Alarme.ExclSup[e], Alarme.ExclInf[e]);
}

void TFrameSinalFerramentas::BtnDefFreqExclClick()
{
    const size_t e = size_t(faixaExcluida());
    // The smaller position becomes the lower limit, so the cursors may stand in either order.
    Alarme.ExclInf[e] = std::min(ScrollBarF1.Position, ScrollBarF2.Position);
    Alarme.ExclSup[e] = std::max(ScrollBarF1.Position, ScrollBarF2.Position);
    NumIOExclInf = textoPositivo(Get_EixoX(isCPM, Alarme.ExclInf[e]));
    NumIOExclSup = textoPositivo(Get_EixoX(isCPM, Alarme.ExclSup[e]));
    Principal().SetMudouConfig(true);
}

void TFrameSinalFerramentas::guardaExcluida(const QString& campo, std::array<int32_t, NumeroBandas>& limites)
{
    const size_t e = size_t(faixaExcluida());
    // The excluded ranges have no cells in the trend table; the alarm data and the cursors are all
    // that change.
    limites[e] = linhaDoCampo(campo);
    Principal().SetMudouConfig(true);
    MoveCursoresFreq(Alarme.ExclSup[e], Alarme.ExclInf[e]);
}

void TFrameSinalFerramentas::NumIOExclInfChange() { guardaExcluida(NumIOExclInf, Alarme.ExclInf); }
void TFrameSinalFerramentas::NumIOExclSupChange() { guardaExcluida(NumIOExclSup, Alarme.ExclSup); }

void TFrameSinalFerramentas::CkBxBandaExclAtivaClick()
{
    Alarme.ExclAtivo[size_t(faixaExcluida())] = CkBxBandaExclAtiva;
    Principal().SetMudouConfig(true);
}

void TFrameSinalFerramentas::CheckBoxVerBandasClick()
{
    IGraficoFrame& g = Graficos();
    // The old rectangles and name labels go in both states of the box, so a second run does not
    // pile them up and unticking needs no branch of its own.
    g.RemoveClasse(TGrafico::Freq, 9);
    g.DesligaRotulos(TGrafico::Freq, 1, 12);
    if (CheckBoxVerBandas) {
        const float p = 1.0f + float(std::clamp(Principal().Preferencias().SpinEditAlarPadrao, 10, 200)) / 100.0f;
        // The highest top is found anew from the bands drawn now; AutoEscalaFreq uses it to fit
        // the scale while the box is ticked.
        Max.Banda = 0;
        for (int i = 3; i < NumeroBandas; ++i) {
            const size_t k = size_t(i);
            if (!Alarme.Ativo[k])
                continue;
            const double x1 = Get_EixoX(isCPM, Alarme.FreqInf[k]), x2 = Get_EixoX(isCPM, Alarme.FreqSup[k]);
            // The colours are stacked. With levels 2 and 4 and p = 1.5 they cover 0 to 2, 2 to 4
            // and 4 to 6; the top zone has no limit of its own and ends at p times level 2.
            const float n1 = Alarme.Nivel1[k], n2 = Alarme.Nivel2[k], topo = p * n2;
            g.Retangulo(TGrafico::Freq, 9, x1, 0, x2, n1, CorAteNivel1);
            g.Retangulo(TGrafico::Freq, 9, x1, n1, x2, n2, CorAteNivel2);
            g.Retangulo(TGrafico::Freq, 9, x1, n2, x2, topo, CorAcimaNivel2);
            Max.Banda = std::max(Max.Banda, topo);
            TRotulo r;
            r.Texto = Alarme.Nome[k].toString();
            r.Estilo = TEstiloRotulo::Simples;
            r.NosDados = true;
            r.X = x1;
            r.Y = topo;
            r.Angulo = 90;
            r.Transparente = true;
            r.Tamanho = TamanhoFonteRotulos() - 3;
            // Band 3 takes slot 1 and band 14 slot 12, the same slots that are switched off at the
            // start.
            g.Rotulo(TGrafico::Freq, i - 2, r);
        }
    }
    // The spectrum over the bands, with its marks and captions.
    g.RemoveClasse(TGrafico::Freq, 1);
    GraficoFreq();
    MarcaK0();
}

} // namespace koru
