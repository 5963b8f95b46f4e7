// Trend extrapolation: the fit and its stepping, and the extrapolation panel of a signal frame.
#include "frame/Extrapolacao.h"

#include "core/Geral.h"
#include "core/MinimosQuadrados.h"
#include "frame/FrameSinal.h"
#include "frame/IPrincipal.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/Translate.h"

#include <algorithm>

namespace koru {

// A polynomial of degree m - 1 already passes through m points, so 4 points allow degree 3 and 10
// or more stay at 9; no points give 0 rather than -1.
int GrauMaximoExtrapolacao(int m) { return m < 10 ? std::max(m - 1, 0) : 9; }

double TExtrapolacao::Avalia(double x) const
{
    // The coefficients belong to the scaled abscissa, so x is scaled exactly as in the fit: with
    // XEscala0 = 10 and XEscala = 40, x = 30 is evaluated at 0.5.
    return AvaliaPolinomio(Coeficientes, Grau, (x - XEscala0) / XEscala);
}

TExtrapolacao Extrapola(const std::vector<double>& x, const std::vector<double>& y, int grau, bool paraData,
                        double alvo)
{
    TExtrapolacao e;
    const int m = int(std::min(x.size(), y.size()));
    // The stepping starts at x[1], so fewer than two points give back an empty curve.
    if (m < 2)
        return e;
    e.Grau = std::clamp(grau, 0, m - 1);
    e.XEscala0 = x[0];
    // When the points span no time the scale is 1, which keeps the scaling below from dividing by
    // zero.
    e.XEscala = x[size_t(m - 1)] - x[0] > 0 ? x[size_t(m - 1)] - x[0] : 1.0;
    TVetorReal u(static_cast<size_t>(m));
    const TVetorReal v(y.begin(), y.begin() + m);
    for (int i = 0; i < m; ++i)
        u[size_t(i)] = (x[size_t(i)] - e.XEscala0) / e.XEscala;
    TMatrizReal trabalho;
    AjustePolinomial(u, v, 0, m - 1, e.Grau, e.Coeficientes, trabalho);
    // A failed fit becomes the zero polynomial, whose value of 0 ends the stepping after its first
    // step at the latest.
    if (ErroAjuste() != ErroAjusteOk)
        e.Coeficientes.assign(size_t(e.Grau) + 1, 0.0);

    e.X.push_back(x[0]);
    e.Y.push_back(e.Avalia(x[0]));
    double xa = x[1];
    double ya = e.Avalia(xa);
    // One step: the next point of the curve; false when the stepping must end.
    auto passo = [&](double nx) {
        xa = nx;
        ya = e.Avalia(xa);
        e.X.push_back(xa);
        e.Y.push_back(ya);
        ++e.Passos;
        // The point is stored before this test, so the curve keeps the one that fell to 0 or
        // below.
        return e.Passos < MaxPassosExtrapolacao && ya > 0;
    };
    if (paraData) {
        if (alvo > x[1]) {
            const int n = std::min(20 * m, MaxPassosExtrapolacao);
            e.Passo = (alvo - x[1]) / n;
            // Each position is counted from x[1] so that rounding does not add up, and the last is
            // alvo itself. With 4 points, x[1] = 10 and alvo = 110, n is 80 and the step 1.25
            // days.
            for (int k = 1; k <= n; ++k)
                if (!passo(k == n ? alvo : x[1] + e.Passo * k))
                    break;
        }
    } else {
        e.Passo = (x[size_t(m - 1)] - x[0]) / m / 20;
        // A step of 0 would repeat the same point up to the step limit. Four points over 30 days
        // give steps of 0.375 days.
        if (e.Passo > 0)
            while (ya < alvo)
                if (!passo(xa + e.Passo))
                    break;
    }
    e.XFim = xa;
    e.YFim = ya;
    return e;
}

// ---- The extrapolation panel of a signal frame ----------------------------------------------

namespace {

constexpr TGrafico T = TGrafico::Tendencia;
constexpr int ClasseExtrapolacao = 7;
constexpr int RotuloFim = 1;
constexpr unsigned VerdeExtrapolacao = 0x008000;

double nivelDigitado(const QString& texto)
{
    double v = 0;
    return LeReal(texto, v) ? v : 0.0;
}

} // namespace

// BtnExtrapola holds the state wanted when this runs; each refusal below sets it back to false, so
// the button does not stay on without a new curve.
void TFrameSinal::BtnExtrapolaClick()
{
    GaranteHistorico();
    IGraficoFrame& g = *m_graficos;
    if (AlvoExtrapolacao == TAlvoExtrapolacao::Nivel && !(nivelDigitado(NumericEditNivelExtrapola) > 0)) {
        BtnExtrapola = false;
        My_Message(tr_("Defina um nível para extrapolação"));
        return;
    }
    if (!BtnExtrapola) {
        g.DesligaRotulos(T, RotuloFim, RotuloFim);
        ComboBoxTendenciaChange();
        return;
    }
    const TGrade& t = TabTendencia;
    const int max = std::max(ScrollBarExtraIni.Max, 1);
    // Rows run from newest to oldest while positions grow towards the newest: with Max 100,
    // position 100 is the first data row and position 1 lies 99 rows below it.
    const int inicio = LinhaDadosTendencia + max - ScrollBarExtraIni.Position;
    const int fim = LinhaDadosTendencia + max - ScrollBarExtraFim.Position;
    const double x0 = Get_Data_Tend(inicio);
    if (x0 == 0) {
        BtnExtrapola = false;
        return;
    }
    // The checked rows of the range, oldest first, with a date and a value.
    const int c = BandaTendencia() + 4;
    std::vector<double> x, y;
    // Walking up the table gives the ascending dates that Extrapola needs. A value of 0 is left
    // out like a missing one.
    for (int r = inicio; r >= fim && r >= LinhaDadosTendencia; --r) {
        const double d = Get_Data_Tend(r), v = t.Numero(c, r);
        if (t.Marcado(1, r) && d != 0 && v != 0) {
            x.push_back(d - x0);
            y.push_back(v);
        }
    }
    const int m = int(x.size());
    if (m < MinPontosExtrapolacao) {
        BtnExtrapola = false;
        My_Message(tr_("Pontos insuficientes para extrapolação"));
        return;
    }
    // The degree follows the points left in the range: with 5 points, a chosen degree of 8 is
    // lowered to 4.
    SpinEditGrauCurvaMax = GrauMaximoExtrapolacao(m);
    SpinEditGrauCurva = std::clamp(SpinEditGrauCurva, 1, SpinEditGrauCurvaMax);
    const float n1 = float(t.Numero(c, 5)), n2 = float(t.Numero(c, 6));
    const bool paraData = AlvoExtrapolacao == TAlvoExtrapolacao::Data;
    double alvo = 0;
    if (paraData) {
        alvo = DateTimePickerExtrapola - x0;
    } else {
        alvo = AlvoExtrapolacao == TAlvoExtrapolacao::Nivel1   ? n1
               : AlvoExtrapolacao == TAlvoExtrapolacao::Nivel2 ? n2
                                                               : nivelDigitado(NumericEditNivelExtrapola);
        if (alvo == 0) {
            BtnExtrapola = false;
            return;
        }
    }
    const TExtrapolacao e = Extrapola(x, y, SpinEditGrauCurva, paraData, alvo);

    // The curve, green and two pixels wide, from the first point of the range.
    std::vector<double> cx(e.X.size());
    std::vector<float> cy(e.Y.size());
    for (size_t i = 0; i < cx.size(); ++i) {
        cx[i] = x0 + e.X[i];
        cy[i] = float(e.Y[i]);
    }
    // The old curve goes first, so a repeated run replaces it instead of drawing a second one over
    // it.
    g.RemoveClasse(T, ClasseExtrapolacao);
    g.CorRGB(T, VerdeExtrapolacao);
    g.EspessuraLinha(T, 2);
    g.SerieDatas(T, ClasseExtrapolacao, cx.data(), cy.data(), int(cx.size()));
    g.EspessuraLinha(T, float(std::clamp(m_principal->Preferencias().SpinnerEditLinha, 1, 5)));
    g.CorDados(T, TCorGrafico::Linha);

    const double xFim = x0 + e.XFim;
    TRotulo rot;
    rot.Texto = DateToStr(xFim) + QLatin1Char('\r') + FormataValor(float(e.YFim)) + QLatin1Char(' ') + Norma.Unidade;
    rot.Estilo = TEstiloRotulo::Caixa;
    rot.NosDados = true;
    rot.X = xFim;
    // The label sits a tenth below the end of the curve: an end value of 5 puts it at 4.5.
    rot.Y = 0.9 * e.YFim;
    rot.Alinha = TAlinhaRotulo::Centro;
    rot.Tamanho = std::clamp(m_principal->Preferencias().SpinnerFonteSize, 1, 5) + 8;
    g.Rotulo(T, RotuloFim, rot);
    m_fimExtrapolacao = xFim;
    // The levels across the trend drawn and the curve.
    if (n1 != 0 && n2 != 0)
        PlotaLinhaAlarme(m_dataMinTend > 0 ? std::min(m_dataMinTend, x0) : x0, xFim, n1, n2);
    if (BtnAutoEscTend)
        g.AutoFaixa(T, 10);
    g.Mostra(T);
}

void TFrameSinal::ScrollBarExtraIniChange(int barra)
{
    GaranteHistorico();
    if (Salvando)
        return;
    TBarra& ini = ScrollBarExtraIni;
    TBarra& fim = ScrollBarExtraFim;
    const int max = std::max(ini.Max, 1);
    // The bar just moved keeps its place where it can and the other gives way, so the start stays
    // before the end. With Max 100, a start dragged to 100 falls back to 99 and the end goes to
    // 100.
    if (barra == 1) {
        if (ini.Position >= max)
            ini.Position = max - 1;
        if (fim.Position <= ini.Position)
            fim.Position = ini.Position + 1;
    } else {
        if (fim.Position <= 1)
            fim.Position = 2;
        if (fim.Position <= ini.Position)
            ini.Position = fim.Position - 1;
    }
    // With Max 1 there is only one position, and both bars end up on it.
    ini.Position = std::clamp(ini.Position, 1, max);
    fim.Position = std::clamp(fim.Position, 1, max);
    const int linhaIni = LinhaDadosTendencia + max - ini.Position;
    const int linhaFim = LinhaDadosTendencia + max - fim.Position;
    LabelIni = tr_("Inicio") + QStringLiteral(": ") + TabTendencia.Cells(0, linhaIni);
    LabelFim = tr_("Fim") + QStringLiteral(": ") + TabTendencia.Cells(0, linhaFim);
    m_graficos->Cursor(T, 2, Get_Data_Tend(linhaIni), 0);
    m_graficos->Cursor(T, 3, Get_Data_Tend(linhaFim), 0);
    if (BtnExtrapola)
        RefazExtrapolacao();
    else
        m_graficos->Mostra(T);
}

void TFrameSinal::BtnShowExtrapolaClick()
{
    GaranteHistorico();
    const TModoCursor modo = BtnShowExtrapola ? TModoCursor::Vertical : TModoCursor::Desligado;
    m_graficos->ModoCursor(T, 2, modo);
    m_graficos->ModoCursor(T, 3, modo);
    if (!BtnShowExtrapola && BtnExtrapola) {
        // The flag must be false before the call, because the click handler reads it to choose
        // between drawing and switching off.
        BtnExtrapola = false;
        BtnExtrapolaClick();
    }
    ScrollBarExtraIniChange();
}

void TFrameSinal::RefazExtrapolacao()
{
    GaranteHistorico();
    // The trend is drawn again, and with it the extrapolation.
    if (BtnExtrapola)
        ComboBoxTendenciaChange();
}

void TFrameSinal::NumericEditNivelExtrapolaChange()
{
    GaranteHistorico();
    // A typed level that is not above 0 cannot be the target; if it was, level 2 takes its place.
    RadioButtonNivelEnabled = nivelDigitado(NumericEditNivelExtrapola) > 0;
    if (RadioButtonNivelEnabled)
        RefazExtrapolacao();
    else if (AlvoExtrapolacao == TAlvoExtrapolacao::Nivel)
        AlvoExtrapolacao = TAlvoExtrapolacao::Nivel2;
}

} // namespace koru
