// The trend chart of a signal frame: the band of the selector against date over the checked
// rows of the trend table, its scale, the cursor that walks the history, the two alarm levels,
// the marks kept in the machine record and the text copy of the trend.
#include "frame/FrameSinal.h"

#include "core/Espectro.h"
#include "core/Geral.h"
#include "frame/IPrincipal.h"
#include "frame/IRotas.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>

namespace koru {

namespace {

// Each chart call in these methods names this one chart, also in Bode view, so code that sets
// ranges or draws labels has to check BtnBode first where the two views differ.
constexpr TGrafico T = TGrafico::Tendencia;
// Label slots of the trend chart.
constexpr int RotuloExtrapolacao = 1, RotuloCursor = 13, RotuloNivel1 = 14, RotuloNivel2 = 15;
// What is drawn belongs to one of these classes, so the level lines or the event lines can be
// taken off and drawn again with RemoveClasse while the trend curve stays.
constexpr int ClasseTendencia = 1, ClasseHistorico = 8, ClasseNiveis = 10;

int larguraLinha(const TPreferenciasFrame& p) { return std::clamp(p.SpinnerEditLinha, 1, 5); }
// The preference is a step from 1 to 5, not a size: it gives 9 to 13, and a stored value outside
// the steps is brought to the nearest end.
int tamanhoRotulo(const TPreferenciasFrame& p) { return std::clamp(p.SpinnerFonteSize, 1, 5) + 8; }

} // namespace

void TFrameSinal::LigaTabelaTendencia()
{
    // Only the temperature of a measurement is typed by the user; any edit and any switched
    // check box is a change the trend document does not hold yet.
    TabTendencia.SetColunaEditavel(3, LinhaDadosTendencia);
    // A short row of the document grows to hold what the user typed or switched.
    TabTendencia.AoEditar = [this](int coluna, int linha) {
        // Columns count from 0, so a text typed in column 3 needs a row of at least 4 elements;
        // otherwise it would be lost when the row is written back with its old count.
        TabTendencia.AlongaElementos(linha, coluna + 1);
        TabelaDesatualizada = true;
        BtnSalvaTendencia.Enabled = true;
    };
    TabTendencia.AoMarcar = [this](int coluna, int linha) {
        // Only the check box of a measurement row decides what is plotted; a switch in another
        // column or above the data rows changes nothing in the document.
        if (coluna != 1 || linha < LinhaDadosTendencia)
            return;
        TabTendencia.AlongaElementos(linha, 2);
        TabelaDesatualizada = true;
        BtnSalvaTendencia.Enabled = true;
        // The curve, the highest value and the nearest labels all come from the checked rows, so
        // the whole chart is drawn again.
        ComboBoxTendenciaChange();
    };
}

// Gives true when the caller may replace the signal shown: either it is already saved or the user
// agrees to lose it. On false the caller must leave the selection as it was.
bool TFrameSinal::ConfirmaDescarte()
{
    if (SalvouSinal)
        return true;
    // The routes window, when shown, steps aside while the question is asked.
    IRotas* rotas = m_principal->Rotas();
    // Kept before the window is minimized, because its visibility may no longer tell afterwards
    // whether it has to be restored.
    const bool afasta = rotas && rotas->Visivel();
    if (afasta)
        rotas->Minimiza();
    const bool sim = messages().question(tr_("O Sinal não foi salvo. Descartar?")) == Resposta::Sim;
    if (afasta)
        rotas->Restaura();
    // A signal given up counts as saved, so the next move through the history does not ask the
    // same question again.
    if (sim)
        SalvouSinal = true;
    return sim;
}

// The selector may hold no valid choice (-1, or an index past the bands); the initial band then
// stands in, so the result can index the alarm arrays and the table columns.
int TFrameSinal::BandaTendencia() const
{
    if (ComboBoxTendencia >= 0 && ComboBoxTendencia < NumeroBandas)
        return ComboBoxTendencia;
    return BandaTendenciaInicial();
}

int TFrameSinal::BandaTendenciaInicial() const { return (Norma.Index == 0 || Norma.Index == 1) ? 1 : 0; }

void TFrameSinal::ListaNomesBandas() { ComboBoxTendencia = BandaTendenciaInicial(); }

QString TFrameSinal::TextoBandaTendencia() const { return NomeBandaMostrado(BandaTendencia()); }

void TFrameSinal::TituloTendencia()
{
    TituloTendenciaY = Norma.Unidade + QStringLiteral(" (") + TextoBandaTendencia() + QLatin1Char(')');
    m_graficos->Titulos(T, QString(), TituloTendenciaY);
}

void TFrameSinal::ComboBoxTendenciaChange()
{
    GaranteHistorico();
    IGraficoFrame& g = *m_graficos;
    const TPreferenciasFrame& prefs = m_principal->Preferencias();
    if (BtnBode) {
        // The Bode view shows the Bode curve of the same table.
        BtnBodeClick();
        return;
    }
    g.Limpa(T);
    g.DesligaRotulos(T, RotuloExtrapolacao, RotuloExtrapolacao);
    // Back to 0 so that the end of an earlier extrapolation does not lengthen the level lines;
    // without a new one, the newest checked date wins the std::max below.
    m_fimExtrapolacao = 0;
    if (BtnExtrapola)
        BtnExtrapolaClick();
    ComboBoxTendencia = BandaTendencia();
    // The first band is in column 4 of the table, so band 2, for example, is read from column 6.
    const int b = ComboBoxTendencia, c = b + 4;
    TituloTendencia();
    g.EixoXDatas(T, true);

    // The checked rows with a date, oldest first.
    const TGrade& t = TabTendencia;
    std::vector<double> x;
    std::vector<float> y;
    // The count is held at 0 or more before the cast: a negative one would become a huge size_t
    // and the reserve would throw.
    x.reserve(size_t(std::max(LinhasDadosTendencia(), 0)));
    y.reserve(x.capacity());
    // The search for the highest value starts from the second alarm level, so the automatic scale
    // has room for its line: with a level of 10 and no value above 7, Max.Tend stays 10 and the
    // scale is chosen for 12.
    Max.Tend = Alarme.Nivel2[size_t(b)];
    double menor = agoraNumero(), maior = 0;
    // The newest measurement is in the first data row and the last row is the empty one, so the
    // walk starts at RowCount - 2 and goes up to give the series its dates in rising order.
    for (int r = t.RowCount() - 2; r >= LinhaDadosTendencia; --r) {
        if (!t.Marcado(1, r) || t.Texto(0, r).isEmpty())
            continue;
        const double d = Get_Data_Tend(r);
        const float v = float(t.Numero(c, r));
        Max.Tend = std::max(Max.Tend, v);
        menor = std::min(menor, d);
        maior = std::max(maior, d);
        x.push_back(d);
        y.push_back(v);
    }
    if (x.empty()) {
        // No checked row: an empty chart with its titles, its dates around today.
        g.DesligaRotulos(T, RotuloCursor, RotuloNivel2);
        const double agora = agoraNumero();
        g.FaixaX(T, agora - 1, agora + 1);
        g.Mostra(T);
        return;
    }
    g.CorDados(T, TCorGrafico::Linha);
    g.EspessuraLinha(T, float(larguraLinha(prefs)));
    g.SerieDatas(T, ClasseTendencia, x.data(), y.data(), int(x.size()));
    m_dataMinTend = menor;

    // The value at the position bar.
    const int r = LinhaDadosTendencia + ScrollBarTendencia.Max - ScrollBarTendencia.Position;
    if (r >= LinhaDadosTendencia && r < t.RowCount() - 1 && !t.Cells(0, r).isEmpty()) {
        TRotulo rot;
        rot.Texto = FormataValor(float(t.Numero(c, r)));
        rot.Estilo = TEstiloRotulo::Caixa;
        rot.NosDados = true;
        rot.X = Get_Data_Tend(r);
        rot.Y = t.Numero(c, r);
        rot.Tamanho = tamanhoRotulo(prefs);
        g.Rotulo(T, RotuloCursor, rot);
    } else {
        g.DesligaRotulos(T, RotuloCursor, RotuloCursor);
    }

    // The levels, and the level options of the extrapolation.
    const float n1 = float(t.Numero(c, LinhaNivel1)), n2 = float(t.Numero(c, LinhaNivel2));
    RadioButtonAla1Enabled = n1 > 0;
    RadioButtonAla2Enabled = n2 > 0;
    RadioButtonAla1 = tr_("Alarme") + (n1 > 0 ? QStringLiteral(" 1 (") + t.Cells(c, LinhaNivel1) + QLatin1Char(')')
                                             : QStringLiteral(" 1"));
    RadioButtonAla2 = tr_("Alarme") + (n2 > 0 ? QStringLiteral(" 2 (") + t.Cells(c, LinhaNivel2) + QLatin1Char(')')
                                             : QStringLiteral(" 2"));
    // The lines are drawn as a pair: one level at 0, or an alarm switched off for the band,
    // removes both lines and both labels.
    if (n1 != 0 && n2 != 0 && Alarme.Ativo[size_t(b)]) {
        // Across the extrapolated curve as well when there is one.
        PlotaLinhaAlarme(menor, std::max(maior, m_fimExtrapolacao), n1, n2);
    } else {
        g.RemoveClasse(T, ClasseNiveis);
        g.DesligaRotulos(T, RotuloNivel1, RotuloNivel2);
    }
    if (BtnAutoTend.Down)
        BtnAutoTendClick();
    // Comes last because the marks take their height from Max.Tend and their unit from
    // TituloTendenciaY, both set above; it also shows the chart.
    Atualiza_Hist_Maquina();
}

void TFrameSinal::SetRangeTendencia()
{
    GaranteHistorico();
    const float topo = Escala(ContaEscalaTendencia);
    m_graficos->FaixaY(T, 0, topo);
    m_graficos->CasasY(T, CasasDecimais(topo));
    m_graficos->Mostra(T);
}

// Fits the chart to the data while the automatic button is down. The top is 1.2 times Max.Tend,
// and SetRangeTendencia then replaces it with the entry of the scale list chosen for it, so the
// manual buttons go on from that entry.
void TFrameSinal::BtnAutoTendClick()
{
    GaranteHistorico();
    if (!BtnAutoTend.Down)
        return;
    IGraficoFrame& g = *m_graficos;
    const double topo = 1.2 * double(Max.Tend);
    if (BtnBode) {
        g.FaixaX(T, 0.95 * double(Max.Bode_Min), 1.05 * double(Max.Bode_Max));
    } else if (!g.AutoFaixa(T, 5) || g.Faixa(T).XMin <= 0) {
        // Without a usable range of dates (the fit failed, or it begins at 0 or before) the axis
        // shows one day on each side of now.
        const double agora = agoraNumero();
        g.FaixaX(T, agora - 1, agora + 1);
    }
    g.FaixaY(T, 0, topo);
    ContaEscalaTendencia = IndiceEscala(float(topo));
    SetRangeTendencia();
}

void TFrameSinal::ButtonMaisTendeciaClick()
{
    GaranteHistorico();
    BtnAutoTend.Down = false;
    // Worked out as int, so an index of 0 becomes -1 and is then raised to 1, where an unsigned
    // byte would wrap to 255. The automatic button is released first, or the next redraw would
    // undo the choice.
    ContaEscalaTendencia = uint8_t(std::max(int(ContaEscalaTendencia) - 1, 1));
    SetRangeTendencia();
}

void TFrameSinal::ButtonMenosTendenciaClick()
{
    GaranteHistorico();
    BtnAutoTend.Down = false;
    ContaEscalaTendencia = uint8_t(std::min(int(ContaEscalaTendencia) + 1, NumeroEscalas));
    SetRangeTendencia();
}

void TFrameSinal::MenuEscalaAutoTendClick()
{
    GaranteHistorico();
    // Must be set before the call below, which returns at once while the button is up.
    BtnAutoTend.Down = true;
    BtnAutoEscTend = true;
    BtnAutoTendClick();
}

void TFrameSinal::ModoMouseTendencia(TModoMouse modo)
{
    ModoTendencia = modo;
    CursorTend = modo == TModoMouse::Cursor;
    if (!CursorTend)
        BtnAutoEscTend = false;
}

// Turns a click on the chart into a bar position. In cursor mode the row nearest to x is found by
// date, or by speed in the Bode view, and the bar chosen by CrossTend moves there; in the other
// modes the click only releases the automatic scale.
void TFrameSinal::RChartTendenciaMouseUp(double x)
{
    GaranteHistorico();
    if (ModoTendencia != TModoMouse::Cursor) {
        BtnAutoTend.Down = false;
        return;
    }
    if (x <= 0 || m_principal->LendoTodosCanais())
        return;
    // At least 1, also for an empty history, since std::clamp below needs its upper limit to be no
    // less than its lower one.
    const int max = std::max(ScrollBarTendencia.Max, 1);
    int posicao = 0;
    if (!BtnBode) {
        const TGrade& t = TabTendencia;
        const int ultima = t.RowCount() - 2;
        if (ultima < LinhaDadosTendencia || t.Cells(0, ultima).isEmpty())
            return;
        // From the oldest row to newer ones while they are dated before x, then the nearer of
        // the row found and the one below it (the newer on a tie).
        int r = ultima;
        // With dates 30, 20 and 10 from the top and x at 17, the walk passes 10 and stops at 20;
        // that row is 3 away and the one below it 7, so 20 is kept.
        while (r >= LinhaDadosTendencia && !t.Cells(0, r).isEmpty() && Get_Data_Tend(r) < x)
            --r;
        // When x is later than every measurement the walk ends one row above the data; this brings
        // it back to the newest.
        r = std::max(r, LinhaDadosTendencia);
        if (r < ultima && std::fabs(Get_Data_Tend(r + 1) - x) < std::fabs(Get_Data_Tend(r) - x))
            ++r;
        // The inverse of the reading of the bar: the first data row gives max, and each row below
        // it one less.
        posicao = max - (r - LinhaDadosTendencia);
    } else {
        // The speeds are in no order: the row of the nearest speed (the newer on a tie).
        const TGrade& t = TabBode;
        int r = -1;
        double distancia = 0;
        for (int k = LinhaDadosBode; k < t.RowCount() - 1; ++k) {
            if (t.Cells(2, k).isEmpty())
                continue;
            const double d = std::fabs(t.Numero(2, k) - x);
            if (r < 0 || d < distancia) {
                r = k;
                distancia = d;
            }
        }
        if (r < 0)
            return;
        posicao = max - r + LinhaDadosBode;
    }
    posicao = std::clamp(posicao, 1, max);
    switch (CrossTend) {
    case 2:
        ScrollBarExtraIni.Position = posicao;
        ScrollBarExtraIniChange(1);
        break;
    case 3:
        ScrollBarExtraFim.Position = posicao;
        ScrollBarExtraIniChange(2);
        break;
    default:
        ScrollBarTendencia.Position = posicao;
        if (BtnBode) {
            // Set before GraficoBode so that the curve is drawn with the row just chosen.
            Row_Bode = max - posicao + LinhaDadosBode;
            GraficoBode();
        }
        ScrollBarTendenciaChange();
        break;
    }
}

// Follows the position bar: selects its row, after asking about an unsaved signal, and moves the
// cursor and its label there. The bars are placed first, so a refusal has to put them back.
void TFrameSinal::ScrollBarTendenciaChange()
{
    GaranteHistorico();
    IGraficoFrame& g = *m_graficos;
    const TGrade& t = TabTendencia;
    const int max = std::max(LinhasDadosTendencia(), 1);
    const int r = LinhaDadosTendencia + max - std::clamp(ScrollBarTendencia.Position, 1, max);
    PosicionaBarrasTendencia(r);
    if (r >= t.RowCount() - 1 || t.Cells(0, r).isEmpty() || m_principal->LendoTodosCanais()) {
        g.DesligaRotulos(T, RotuloCursor, RotuloCursor);
        g.Mostra(T);
        return;
    }
    // An unchecked row has no point on the curve: the bars stay on it, but the selection and the
    // cursor do not move.
    if (!t.Marcado(1, r))
        return;
    if (r != t.Row) {
        if (!ConfirmaDescarte()) {
            // The measurement shown stays, and so does the bar.
            if (t.Row >= LinhaDadosTendencia && t.Row < t.RowCount() - 1)
                PosicionaBarrasTendencia(t.Row);
            return;
        }
        SelecionaCelulaTendencia(r, t.Col);
        // The two tables start their data at different rows, so the same distance from the first
        // data row is kept: the third measurement of one is the third of the other.
        TabBode.Row = r - (LinhaDadosTendencia - LinhaDadosBode);
    }
    if (BtnBode)
        return;
    const int c = BandaTendencia() + 4;
    const double d = Get_Data_Tend(r);
    const double v = t.Numero(c, r);
    g.Cursor(T, 1, d, 0);
    const TFaixa f = g.Faixa(T);
    // A date outside the view moves the window without changing its width: a range of 100 to 200
    // and a date of 250 give 200 to 300. A point already in view leaves the user's zoom alone.
    if (f.XMax > f.XMin && (d < f.XMin || d > f.XMax))
        g.FaixaX(T, d - (f.XMax - f.XMin) / 2, d + (f.XMax - f.XMin) / 2);
    if (f.YMax > f.YMin && (v < f.YMin || v > f.YMax))
        g.FaixaY(T, v - (f.YMax - f.YMin) / 2, v + (f.YMax - f.YMin) / 2);
    TRotulo rot;
    rot.Texto = t.Cells(c, r);
    rot.Estilo = TEstiloRotulo::Caixa;
    rot.NosDados = true;
    rot.X = d;
    rot.Y = v;
    rot.Tamanho = tamanhoRotulo(m_principal->Preferencias());
    g.Rotulo(T, RotuloCursor, rot);
    g.Mostra(T);
}

void TFrameSinal::StatusPaneTendenciaClick()
{
    GaranteHistorico();
    const int atual = TabTendencia.Row;
    // One row up is the next newer measurement; at the first data row the selection stays.
    const int nova = atual > LinhaDadosTendencia ? atual - 1 : LinhaDadosTendencia;
    if (nova < TabTendencia.RowCount() - 1)
        SelecionaCelulaTendencia(nova, TabTendencia.Col);
    ScrollBarTendenciaChange();
}

// Draws each level as a flat line between the two dates, with a label at its start. The old lines
// go first, so a repeated call does not pile them up.
void TFrameSinal::PlotaLinhaAlarme(double DataIni, double DataFim, float Nivel1, float Nivel2)
{
    GaranteHistorico();
    IGraficoFrame& g = *m_graficos;
    const TPreferenciasFrame& prefs = m_principal->Preferencias();
    g.RemoveClasse(T, ClasseNiveis);
    g.EspessuraLinha(T, 1);
    const struct {
        float nivel;
        unsigned cor;
        int rotulo;
        const char* digito;
    } niveis[] = {{Nivel1, 0x800000, RotuloNivel1, "1"}, {Nivel2, 0xFF0000, RotuloNivel2, "2"}};
    for (const auto& n : niveis) {
        g.CorRGB(T, n.cor);
        g.Linha(T, ClasseNiveis, DataIni, n.nivel, DataFim, n.nivel);
        TRotulo rot;
        rot.Texto = tr_("Alarme") + QString::fromLatin1(n.digito);
        rot.Estilo = TEstiloRotulo::Caixa;
        rot.NosDados = true;
        rot.X = DataIni;
        rot.Y = n.nivel;
        rot.Tamanho = tamanhoRotulo(prefs);
        rot.FundoRGB = int(n.cor);
        rot.CorTextoRGB = 0xFFFFFF;
        g.Rotulo(T, n.rotulo, rot);
    }
    // Line width and colour are states of the chart, so the user's width and the data colour are
    // put back for whatever is drawn next.
    g.EspessuraLinha(T, float(larguraLinha(prefs)));
    g.CorDados(T, TCorGrafico::Linha);
}

bool TFrameSinal::MarcasTendenciaHabilitadas() const { return m_principal->CadastroMaquina() != nullptr; }

void TFrameSinal::DefineMarcaTendencia()
{
    GaranteHistorico();
    // The marks live in the machine record: without one there is nowhere to keep a text.
    ICadastroMaquina* cadastro = m_principal->CadastroMaquina();
    const int r = LinhaDadosTendencia + ScrollBarTendencia.Max - ScrollBarTendencia.Position;
    if (!cadastro || r < LinhaDadosTendencia || r >= TabTendencia.RowCount() - 1 || TabTendencia.Cells(0, r).isEmpty())
        return;
    const std::optional<QString> texto = messages().input(tr_("Editar Marca"), tr_("Marca"), QString());
    // A cancelled question and an empty text both leave the record as it was.
    if (!texto || texto->isEmpty())
        return;
    m_graficos->Mostra(T);
    cadastro->AdicionaHistorico(Get_Data_Tend(r), *texto);
    Atualiza_Hist_Maquina();
}

void TFrameSinal::EditaMarcaTendencia()
{
    GaranteHistorico();
    if (ICadastroMaquina* cadastro = m_principal->CadastroMaquina())
        cadastro->Mostra();
}

QString TFrameSinal::TextoDadosTendencia(const QString& caption) const
{
    const int c = BandaTendencia() + 4;
    QStringList linhas{caption, tr_("Tendencia") + QStringLiteral(" (") + TextoBandaTendencia() + QLatin1Char(')')};
    // Row 0 is left out; all the others go, so the copy also has the rows above the measurements
    // and the unchecked ones that the chart does not show.
    for (int r = 1; r < TabTendencia.RowCount(); ++r)
        linhas << TabTendencia.Cells(0, r) + QLatin1Char('\t') + TabTendencia.Cells(c, r);
    return linhas.join(QStringLiteral("\r\n"));
}

// Rebuilds the event marks from the machine record: for each dated event a vertical line and a
// label with its date, the band's value at the nearest measurement and its title.
void TFrameSinal::Atualiza_Hist_Maquina()
{
    GaranteHistorico();
    IGraficoFrame& g = *m_graficos;
    // Event labels use the slots from 21 on, above the fixed ones: after 3 events, slots 21 to 23
    // are switched off. The old count is needed here, so it is reset only afterwards.
    if (m_rotulosHistorico > 0)
        g.DesligaRotulos(T, 21, 20 + m_rotulosHistorico);
    m_rotulosHistorico = 0;
    g.RemoveClasse(T, ClasseHistorico);
    ICadastroMaquina* cadastro = m_principal->CadastroMaquina();
    if (BtnBode || !cadastro) {
        g.Mostra(T);
        return;
    }
    const TPreferenciasFrame& prefs = m_principal->Preferencias();
    const TGrade& t = TabTendencia;
    const int c = BandaTendencia() + 4;
    const int ultimaDados = t.RowCount() - 2;
    const double topo = 0.8 * double(Max.Tend);
    g.CorDados(T, TCorGrafico::Cursor3);
    int k = 0;
    for (const TEventoHistorico& ev : cadastro->Historico()) {
        const double h = ev.Data;
        if (!(h > 0))
            continue;
        // The nearest measurement: the walk down from row 12 while the rows are later than
        // the event, then the nearest of that row and its two neighbours.
        int r = std::min(LinhaDadosTendencia + 1, t.RowCount() - 1);
        // Starting at the second data row loses nothing, as the first is tried below as r - 1. The
        // walk stops at the empty last row when the event is older than every measurement.
        while (r < t.RowCount() - 1 && Get_Data_Tend(r) > h)
            ++r;
        int melhor = -1;
        double distancia = 0;
        for (int candidata : {r, r - 1, r + 1}) {
            if (candidata < LinhaDadosTendencia || candidata > ultimaDados)
                continue;
            const double d = Get_Data_Tend(candidata);
            if (d <= 0)
                continue;
            // The strict comparison keeps the earlier candidate on a tie, so the row where the
            // walk stopped wins over its neighbours.
            if (melhor < 0 || std::fabs(h - d) < distancia) {
                melhor = candidata;
                distancia = std::fabs(h - d);
            }
        }
        // With no dated measurement to compare, the event is still marked, with an empty middle
        // line in its label.
        const QString valor = melhor < 0 ? QString() : t.Cells(c, melhor) + QLatin1Char(' ') + TituloTendenciaY;
        ++k;
        TRotulo rot;
        rot.Texto = DateToStr(h) + QLatin1Char('\r') + valor + QLatin1Char('\r') + ev.Titulo;
        rot.Estilo = TEstiloRotulo::Simples;
        rot.NosDados = true;
        rot.X = h;
        rot.Y = topo;
        rot.Angulo = std::clamp(prefs.SpinEditInclinaTexto, 0, 90);
        rot.Tamanho = tamanhoRotulo(prefs);
        rot.Cor = TCorGrafico::Cursor3;
        rot.Transparente = true;
        g.Rotulo(T, 20 + k, rot);
        g.Linha(T, ClasseHistorico, h, 0, h, topo);
    }
    m_rotulosHistorico = k;
    g.CorDados(T, TCorGrafico::Linha);
    g.Mostra(T);
}

} // namespace koru
