/*
 * Turns the texts of a balancing job into correction masses and judges them against a quality
 * target. A calculation validates the texts, works out the targets, finds how the vibration vector
 * moved with each trial mass and solves for the mass that cancels the vibration measured without
 * one. The response is kept as coefficients, so Refina can trim from residual vectors alone,
 * provided the coefficients match the one-plane or two-plane kind of the job. Both paths write the
 * Final values through aplicaCorrecao and are undone when resultadosFinitos finds a value that is
 * not finite.
 */
#include "balancing/Balanceamento.h"

#include "core/Espectro.h"
#include "core/Geral.h"
#include "platform/Translate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace koru {

namespace {

constexpr double Rad = std::numbers::pi / 180.0;
const QChar CR = QLatin1Char('\n');  // a line break of the labels and messages

// A vector as a complex number, so that runs can be subtracted and responses divided directly:
// amplitude 2 at 90 degrees becomes 0 + 2i.
std::complex<double> complexo(const TVetor& v) { return std::polar(double(v.Amp), v.Fase * Rad); }
// The angle comes back between -180 and 180 degrees, so sums built on it still have to pass
// through normalizado.
double graus(std::complex<double> c) { return std::arg(c) / Rad; }

// Narrows to single before normalising, so that the range is applied to the value that is stored:
// 359.99999999 already rounds to 360 as a single.
float normalizado(double angulo)
{
    float a = float(angulo);
    NormalizaAngulo(a);
    return a;
}

QString plano(int n) { return tr_("Plano") + QLatin1Char(' ') + QString::number(n); }

} // namespace

float TBalanceamento::Valor(const QString& texto)
{
    double v = 0;
    // A text that does not parse, or whose number no single can hold, counts as 0. Callers
    // therefore test for a value above 0 instead of handling a parse error.
    if (!LeReal(texto, v) || !CabeEmSingle(v))
        return 0.0f;
    return float(v);
}

QString TBalanceamento::MensagemForaDoAlcance()
{
    return tr_("O resultado do cálculo passa do alcance dos números: confira os valores informados");
}

TVetor TBalanceamento::Vetor(int p, Corrida c) const
{
    const TVetorTexto& t = Job.Vetor(p, c);
    return {Valor(t.Amp), Valor(t.Fase)};
}

TVetor TBalanceamento::Residuo(int p) const
{
    const TVetorTexto& t = Plano(Job.Residuos, p);
    return {Valor(t.Amp), Valor(t.Fase)};
}

// ---- Targets ------------------------------------------------------------------------------

void TBalanceamento::CalculaIdeal()
{
    // CalcularISO takes just a radius and a mass as arguments, so the rest of the rotor data is
    // handed over here, ahead of the switch and in every mode.
    ISO1940.UmPlano = !Job.DoisPlanos;
    ISO1940.Miligramas = Job.mg;
    ISO1940.setRPM(Valor(Job.RPMRotor));
    ISO1940.setPeso(Valor(Job.PesoRotor));
    ISO1940.setRaio1(Raio(1));
    ISO1940.setRaio2(Raio(2));
    switch (Job.Modo) {
    case ModoQualidade::ISO: {
        double g = 0;
        ISO1940.setISOG(LeReal(Job.IsoG, g) && CabeEmSingle(g) ? float(g) : 0.0f);
        ISO1940.CalcularQualidade();
        Plano(Gramas.Ideal, 1) = ISO1940.ResidualPlano1();
        Plano(Gramas.Ideal, 2) = ISO1940.ResidualPlano2();
        // Both planes share one g.mm target, and the G grade asked for is the target of both; the
        // masses above can differ because each plane has its own radius.
        gmm.Ideal = {ISO1940.ResidualPlanoPorPlanoGmm(), ISO1940.ResidualPlanoPorPlanoGmm()};
        ISOG.Ideal = {ISO1940.ISOG(), ISO1940.ISOG()};
        break;
    }
    case ModoQualidade::Gramas:
        for (int p : {1, 2}) {
            const float v = Valor(p == 1 ? Job.PesoGramaP1 : Job.PesoGramaP2);
            // The stated mass is the target and the others follow from it: 5 g at a radius of 100
            // mm gives 500 g.mm. CalcularISO gets the mass in grams even when the job is in
            // milligrams.
            Plano(Gramas.Ideal, p) = v;
            Plano(gmm.Ideal, p) = Raio(p) * v;
            Plano(ISOG.Ideal, p) = ISO1940.CalcularISO(Raio(p), gramas(v));
        }
        break;
    case ModoQualidade::Gmm:
        for (int p : {1, 2}) {
            const float v = Valor(p == 1 ? Job.PesoGramaP1 : Job.PesoGramaP2);
            Plano(gmm.Ideal, p) = v;
            // Here the mass is the derived value, g.mm over radius, so 500 g.mm at 100 mm gives 5
            // g. Without a radius above 0 the division has no meaning and is not made.
            if (Raio(p) > 0) {
                Plano(Gramas.Ideal, p) = v / Raio(p);
                Plano(ISOG.Ideal, p) = ISO1940.CalcularISO(Raio(p), gramas(v / Raio(p)));
            }
        }
        break;
    }
}

QString TBalanceamento::TextoSugestao(int p) const
{
    QString s = tr_("Massa Sugerida") + QStringLiteral(": ");
    if (Raio(p) > 0) {
        const float ideal = Plano(Gramas.Ideal, p);
        // The suggestion starts at five times the permissible residual and ends at twice that
        // figure: a target of 2 g gives 10 to 20 g, the lower figure being rounded first and then
        // doubled.
        const float a = ideal > 0 ? ArredondaSignificativo(5.0f * ideal) : 0.0f;
        s += FormataValor(a) + QLatin1Char(' ') + tr_("a") + QLatin1Char(' ') + FormataValor(2.0f * a);
    }
    if (Job.mg)
        s += QLatin1Char(' ') + tr_("mili");
    return s + QLatin1Char(' ') + tr_("Gramas");
}

QString TBalanceamento::TextoQualidadeCalculada(int p) const
{
    if (!(Raio(p) > 0))
        return {};
    return QStringLiteral("ISO G = ") + FormataValor(Plano(ISOG.Ideal, p)) + CR + tr_("Gramas") + QStringLiteral(" = ")
           + FormataValor(Plano(Gramas.Ideal, p)) + CR + QStringLiteral("g.mm = ") + FormataValor(Plano(gmm.Ideal, p));
}

// ---- Validation ---------------------------------------------------------------------------

std::optional<TFalhaValidacao> TBalanceamento::ValidaDados() const
{
    std::optional<TFalhaValidacao> falha;
    // A value above 0, or an angle from -360 to 360; never an empty text.
    auto campo = [&](const QString& texto, bool angulo, PaginaBalance pg, CampoBalance c, int p, Corrida cr,
                     const QString& descricao) {
        // The first failure wins and later calls do nothing, so the order of the calls below is
        // the order in which the user is asked for values.
        if (falha)
            return;
        double v = 0;
        // Emptiness is tested apart from the number, so a blank field is refused whatever LeReal
        // makes of it. A typed 0 passes as an angle but not as an amplitude, mass, radius or
        // number of divisions.
        const bool numero = !texto.trimmed().isEmpty() && LeReal(texto, v) && CabeEmSingle(v);
        if (numero && (angulo ? (v >= -360 && v <= 360) : v > 0))
            return;
        QString m = tr_("Informe") + QLatin1Char(' ') + descricao;
        if (angulo)
            m += QStringLiteral(" (-360º -> 360º)");
        falha = TFalhaValidacao{pg, c, p, cr, m};
    };
    auto vetor = [&](int p, Corrida cr, PaginaBalance pg, const QString& sufixo) {
        const TVetorTexto& t = Job.Vetor(p, cr);
        campo(t.Amp, false, pg, CampoBalance::Amp, p, cr, tr_("a Amplitude") + sufixo);
        campo(t.Fase, true, pg, CampoBalance::Fase, p, cr, tr_("a Fase") + sufixo);
    };
    auto massa = [&](int p, PaginaBalance pg) {
        const TMassaProva& m = Plano(Job.Massas, p);
        campo(m.Peso, false, pg, CampoBalance::Peso, p, Corrida::SM, tr_("a massa de Prova"));
        campo(m.Angulo, true, pg, CampoBalance::Angulo, p, Corrida::SM, tr_("o ângulo da massa de Prova"));
        campo(m.Div, false, pg, CampoBalance::Div, p, Corrida::SM, tr_("quantas divisões tem o Plano"));
        campo(m.Raio, false, pg, CampoBalance::Raio, p, Corrida::SM, tr_("o Raio da massa de Prova"));
    };
    const QString sem = CR + tr_("sem massa de prova"), com = CR + tr_("com massa de prova");
    const auto ISO = PaginaBalance::ISO;

    // The G grade is also needed when only the result panels judge by it, whatever way the target
    // is stated. Rotor weight and speed are asked for only when the target itself comes from the
    // grade.
    if (Job.Modo == ModoQualidade::ISO || Resultado == ModoResultado::ISOG) {
        double g = 0;
        // Returning at once is equivalent to recording the failure, since nothing has been checked
        // before this point.
        if (!(LeReal(Job.IsoG, g) && CabeEmSingle(g) && g > 0) || Job.IsoG.trimmed().isEmpty())
            return TFalhaValidacao{ISO, CampoBalance::ISOG, 1, Corrida::SM,
                                   tr_("Informe a Qualidade de") + CR + tr_("Balanceamento")};
        if (Job.Modo == ModoQualidade::ISO) {
            campo(Job.PesoRotor, false, ISO, CampoBalance::PesoRotor, 1, Corrida::SM, tr_("o Peso do Rotor"));
            campo(Job.RPMRotor, false, ISO, CampoBalance::RPMRotor, 1, Corrida::SM,
                  tr_("a Rotação de Trabalho do Rotor"));
        }
    }
    if (Job.Modo == ModoQualidade::Gramas)
        campo(Job.PesoGramaP1, false, ISO, CampoBalance::Gramas1, 1, Corrida::SM,
              tr_("a Qualidade de Balanceamento em Gramas"));
    vetor(1, Corrida::SM, PaginaBalance::SemMassa, sem);
    vetor(1, Corrida::M1, PaginaBalance::Massa1, com);
    massa(1, PaginaBalance::Massa1);
    if (Job.DoisPlanos) {
        if (Job.Modo == ModoQualidade::Gramas)
            campo(Job.PesoGramaP2, false, ISO, CampoBalance::Gramas2, 2, Corrida::SM,
                  tr_("a Qualidade de Balanceamento em Gramas"));
        vetor(2, Corrida::SM, PaginaBalance::SemMassa, sem);
        vetor(2, Corrida::M2, PaginaBalance::Massa2, com);
        massa(2, PaginaBalance::Massa2);
        // The cross readings, each plane measured with the trial mass on the other one. They come
        // last and name the plane in the message, because the page they belong to also holds the
        // other plane's vector.
        vetor(1, Corrida::M2, PaginaBalance::Massa2, CR + plano(1));
        vetor(2, Corrida::M1, PaginaBalance::Massa1, CR + plano(2));
    }
    return falha;
}

// ---- Solution -----------------------------------------------------------------------------

void TBalanceamento::limpaResultadosPlano2()
{
    // Only results: what was typed for plane 2 stays, for a later two-plane calculation and
    // for the files (its radius and target still give the plane's permissible values).
    for (TValoresBalance* v : {&Gramas, &Fase, &gmm, &ISOG}) {
        Plano(v->Inicial, 2) = 0;
        Plano(v->Final, 2) = 0;
    }
    Plano(ForcaPlano, 2) = 0;
}

ResultadoCalculo TBalanceamento::CalculaBalanceamento(std::optional<TFalhaValidacao>* falha)
{
    // With no speed read yet, the job runs at the reference speed. This comes before the snapshot
    // below, so it stays even when the calculation is refused.
    if (Rotacao == 0)
        Rotacao = RPMReferencia;
    if (auto f = ValidaDados()) {
        if (falha)
            *falha = f;
        return ResultadoCalculo::Invalido;
    }
    // A copy of the whole object, coefficients and targets included, because the steps below
    // overwrite them before the result can be checked for overflow.
    const TBalanceamento antes = *this;
    if (!Job.DoisPlanos)
        limpaResultadosPlano2();
    // Must precede the solution: it passes the rotor data to ISO1940, which the CalcularISO calls
    // on the corrections use afterwards.
    CalculaIdeal();
    if (Job.DoisPlanos) {
        const TVetor X1 = Vetor(1, Corrida::SM), X2 = Vetor(2, Corrida::SM);
        // Each term is the change a trial mass caused: the first index is the plane measured, the
        // second the trial mass mounted. Subtracting the run without mass leaves the effect of
        // that mass alone.
        const auto a11 = complexo(Vetor(1, Corrida::M1)) - complexo(X1);
        const auto a21 = complexo(Vetor(2, Corrida::M1)) - complexo(X2);
        const auto a12 = complexo(Vetor(1, Corrida::M2)) - complexo(X1);
        const auto a22 = complexo(Vetor(2, Corrida::M2)) - complexo(X2);
        const auto det = a11 * a22 - a12 * a21;
        // The squared magnitude of the determinant. Zero means that the two trial masses gave
        // proportional responses, which cannot be told apart; the negated comparison also catches
        // a NaN.
        const double n = std::norm(det);
        if (!(n > 0) || !std::isfinite(n)) {
            m_coef1 = m_coef2 = m_calculado = false;
            return ResultadoCalculo::PoucaReacao;
        }
        // The inverse of the 2x2 response matrix, written out term by term. It is stored so that a
        // later trim needs only new residual vectors and no further trial runs.
        const auto inv = 1.0 / det;
        m_inv[0][0] = a22 * inv;
        m_inv[0][1] = -a12 * inv;
        m_inv[1][0] = -a21 * inv;
        m_inv[1][1] = a11 * inv;
        m_coef2 = true;
        m_coef1 = false;
        // The vectors are negated because the correction has to produce a vibration equal and
        // opposite to the one measured without mass.
        calculaCorrecao(-complexo(X1), -complexo(X2));
    } else if (!calculaUmPlano()) {
        m_coef1 = m_coef2 = m_calculado = false;
        return ResultadoCalculo::PoucaReacao;
    }
    for (int p = 1; p <= (Job.DoisPlanos ? 2 : 1); ++p) {
        // The correction just found also measures the unbalance the rotor started with, so its G
        // and g.mm values fill Inicial. The initial mass and phase are copied only by
        // DefineInicial.
        Plano(ISOG.Inicial, p) = ISO1940.CalcularISO(Raio(p), gramas(Plano(Gramas.Final, p)));
        Plano(gmm.Inicial, p) = Raio(p) * Plano(Gramas.Final, p);
    }
    if (!resultadosFinitos()) {
        *this = antes;
        // The restored copy may come from a calculation that succeeded, so the flag is cleared
        // apart. The earlier coefficients do come back with the copy.
        m_calculado = false;
        if (falha)
            *falha = TFalhaValidacao{PaginaBalance::ISO, CampoBalance::Resultado, 1, Corrida::SM, MensagemForaDoAlcance()};
        return ResultadoCalculo::Invalido;
    }
    m_calculado = true;
    return ResultadoCalculo::Calculado;
}

bool TBalanceamento::resultadosFinitos() const
{
    // Inputs that each fit a single can still overflow when multiplied or divided, so the stored
    // results are checked after the fact. CalculaBalanceamento and Refina both roll back when this
    // returns false.
    for (const TValoresBalance* v : {&Gramas, &Fase, &gmm, &ISOG})
        for (const auto* par : {&v->Inicial, &v->Final, &v->Ideal})
            for (float x : *par)
                if (!std::isfinite(x))
                    return false;
    return std::isfinite(m_respostaPorGrama) && std::isfinite(ISO1940.ResidualRotorGmmKg())
           && std::isfinite(ISO1940.ResidualPlanoPorPlanoGmm());
}

// Keeps the four Final values of a plane in step; a correction written elsewhere would leave them
// disagreeing. In milligram mode 500 mg at 100 mm is stored as 50000 mg.mm, while CalcularISO
// receives 0.5 g.
void TBalanceamento::aplicaCorrecao(int p, float massa, float angulo)
{
    Plano(Gramas.Final, p) = massa;
    Plano(Fase.Final, p) = angulo;
    Plano(gmm.Final, p) = Raio(p) * massa;
    Plano(ISOG.Final, p) = ISO1940.CalcularISO(Raio(p), gramas(massa));
}

void TBalanceamento::calculaCorrecao(std::complex<double> x1, std::complex<double> x2)
{
    // Each result is a ratio to that plane's trial mass, not a mass: its size scales the mass and
    // its angle turns it from the trial position. A ratio of 0.5 at 30 degrees with a trial mass
    // of 10 g at 45 degrees gives 5 g at 75 degrees.
    const std::complex<double> W[2] = {m_inv[0][0] * x1 + m_inv[0][1] * x2, m_inv[1][0] * x1 + m_inv[1][1] * x2};
    for (int p : {1, 2}) {
        const TMassaProva& m = Plano(Job.Massas, p);
        const std::complex<double> w = W[p - 1];
        aplicaCorrecao(p, float(Valor(m.Peso) * std::abs(w)), normalizado(graus(w) + Valor(m.Angulo)));
    }
}

// The single-plane form of the same solution, with the response kept as an amplitude per unit of
// trial mass and an angle. For 4 at 0 degrees without mass, 4 at 90 degrees with it and 10 g
// mounted at 0 degrees, the change is 5.66 at 135 degrees and the correction 7.07 g at 45 degrees.
bool TBalanceamento::calculaUmPlano()
{
    constexpr float rad = 0.017453292f;
    const TVetor X = Vetor(1, Corrida::SM), V = Vetor(1, Corrida::M1);
    const TMassaProva& m = Plano(Job.Massas, 1);
    const double re = V.Amp * std::cos(double(V.Fase * rad)) - X.Amp * std::cos(double(X.Fase * rad));
    const double im = V.Amp * std::sin(double(V.Fase * rad)) - X.Amp * std::sin(double(X.Fase * rad));
    const double L = std::hypot(re, im);
    // No change between the runs means no response to divide by. The caller then clears the
    // coefficients and reports too little reaction.
    if (!(L > 0) || !std::isfinite(L))
        return false;
    m_anguloResposta = float(std::atan2(im, re) / Rad);
    // The division relies on ValidaDados having refused a trial mass that is not above 0. In
    // milligram mode the response is per milligram.
    m_respostaPorGrama = float(L / Valor(m.Peso));
    // At most one of the two flags is set, so Refina cannot trim a job with coefficients of the
    // other kind.
    m_coef1 = true;
    m_coef2 = false;
    // The half turn puts the correction opposite the unbalance, and subtracting the response angle
    // removes the lag between a mass and the vibration it causes.
    aplicaCorrecao(1, float(X.Amp * Valor(m.Peso) / L),
                   normalizado(double(Valor(m.Angulo)) + X.Fase + 180.0 - m_anguloResposta));
    return true;
}

bool TBalanceamento::Refina(const TVetor& r1, const TVetor& r2)
{
    // Only these four sets are saved, since a trim changes neither the coefficients nor the
    // targets.
    const TValoresBalance g = Gramas, f = Fase, gm = gmm, iso = ISOG;
    if (Job.DoisPlanos) {
        if (!m_coef2 || !(r1.Amp > 0) || !(r2.Amp > 0))
            return false;
        // The stored matrix yields ratios to the trial masses, so Job.Massas must still hold the
        // masses and angles of the calculation that produced it.
        calculaCorrecao(-complexo(r1), -complexo(r2));
    } else {
        const TMassaProva& m = Plano(Job.Massas, 1);
        if (!m_coef1 || !(r1.Amp > 0) || !(Valor(m.Peso) > 0) || m_respostaPorGrama == 0)
            return false;
        // The same rule as in calculaUmPlano with the residual in place of the first reading. With
        // a response of 0.566 per gram, a residual of 1 asks for about 1.77 g.
        aplicaCorrecao(1, r1.Amp / m_respostaPorGrama,
                       normalizado(double(Valor(m.Angulo)) - m_anguloResposta + r1.Fase + 180.0));
    }
    if (!resultadosFinitos()) {
        Gramas = g;
        Fase = f;
        gmm = gm;
        ISOG = iso;
        return false;
    }
    return true;
}

void TBalanceamento::DefineInicial()
{
    for (int p = 1; p <= (Job.DoisPlanos ? 2 : 1); ++p)
        for (TValoresBalance* v : {&Gramas, &Fase, &gmm, &ISOG})
            Plano(v->Inicial, p) = Plano(v->Final, p);
}

// ---- Reaction, force ----------------------------------------------------------------------

uint16_t TBalanceamento::Reacao(float ampCom, float faseCom, float ampSem, float faseSem)
{
    double amp = 0;
    // An amplitude of 0 adds nothing, which also avoids a division by zero. Larger over smaller
    // makes a fall count like a rise: going from 2 to 3 and from 3 to 2 both give 50 percent.
    if (ampCom != 0 && ampSem != 0)
        amp = std::fabs((double(std::max(ampCom, ampSem)) / std::min(ampCom, ampSem) - 1.0) * 100.0);
    double fase = 0;
    if (faseCom != 0) {
        double d = std::fabs(double(faseSem) - faseCom);
        // Takes the short way round the circle: phases of 350 and 10 degrees differ by 340, which
        // becomes 20.
        if (d > 180)
            d = 360 - d;
        fase = std::fabs(d / 1.8 - 1.0);
    }
    const double r = std::nearbyint(amp + fase + 0.5);
    // Limited to what 16 bits hold. A tiny smaller amplitude can push the percentage far beyond
    // that, and a sum that is not finite also gives the maximum.
    return r >= 65535 || !std::isfinite(r) ? 65535 : uint16_t(std::max(0.0, r));
}

TReacoes TBalanceamento::Reacoes() const
{
    TReacoes r;
    const QString pouca = tr_("Pouca Reação da Máquina");
    auto pct = [](uint16_t v) { return QString::number(v) + QLatin1Char('%'); };
    auto reacao = [&](int p, Corrida c) {
        const TVetor com = Vetor(p, c), sem = Vetor(p, Corrida::SM);
        return Reacao(com.Amp, com.Fase, sem.Amp, sem.Fase);
    };
    auto aviso = [&](bool plano1, bool plano2) {
        QStringList l;
        if (plano1)
            l << pouca + QStringLiteral(" - ") + tr_("Plano") + QLatin1Char('1');
        if (plano2)
            l << pouca + QStringLiteral(" - ") + tr_("Plano") + QLatin1Char('2');
        return l.join(CR);
    };
    const float A1SM = Vetor(1, Corrida::SM).Amp, A2SM = Vetor(2, Corrida::SM).Amp;
    const float A1M1 = Vetor(1, Corrida::M1).Amp, A2M1 = Vetor(2, Corrida::M1).Amp;
    const float A1M2 = Vetor(1, Corrida::M2).Amp, A2M2 = Vetor(2, Corrida::M2).Amp;
    if (!Job.DoisPlanos) {
        if (A1M1 > 0 && A1SM > 0) {
            const uint16_t r11 = reacao(1, Corrida::M1);
            r.R11 = pct(r11);
            // Below 20 percent the trial mass hardly changed the reading, so the coefficients
            // would rest mostly on measuring noise.
            if (r11 < 20)
                r.AvisoM1 = pouca;
        }
        return r;
    }
    // The reaction is relative to the run without mass, so with two planes nothing is shown until
    // both planes have that reading.
    if (!(A1SM > 0 && A2SM > 0))
        return r;
    float P1 = 0;
    if (A1M1 > 0 && A2M1 > 0) {
        const uint16_t r11 = reacao(1, Corrida::M1), r21 = reacao(2, Corrida::M1);
        r.R11 = pct(r11);
        r.R21 = pct(r21);
        P1 = std::max({A1SM, A1M1, A1M2});
        r.AvisoM1 = aviso(r11 < 20, r21 < 20);
    }
    if (A2M1 > 0 && A2M2 > 0) {
        const uint16_t r12 = reacao(1, Corrida::M2), r22 = reacao(2, Corrida::M2);
        r.R12 = pct(r12);
        r.R22 = pct(r22);
        const float P2 = std::max({A2SM, A2M1, A2M2});
        const float menor = std::min(P1, P2), maior = std::max(P1, P2);
        // Compares the largest amplitudes of the two planes. A ratio above 50 raises the warning
        // for both, even if each reaction is large enough. P1 is still 0 when the first block was
        // skipped, and the ratio then counts as 0.
        const float Q = menor > 0 ? maior / menor : 0.0f;
        r.AvisoM2 = aviso(r12 < 20 || Q > 50, r22 < 20 || Q > 50);
    }
    return r;
}

void TBalanceamento::CalculaForca(const std::array<float, 2>& massas)
{
    const double rpm = Rotacao > 0 ? Rotacao : RPMReferencia;
    // The force grows with the square of the speed and uses the mass in grams: 10 g at 100 mm and
    // 3000 RPM gives about 10.07, at 6000 RPM four times as much.
    for (int p : {1, 2})
        Plano(ForcaPlano, p) = float(Raio(p) * double(gramas(Plano(massas, p))) * rpm * rpm / 893653000.0);
}

QString TBalanceamento::TextoVelocidade(int p, const QString& amplitude, bool acelerometro) const
{
    QString s = amplitude;
    if (acelerometro && !amplitude.isEmpty())
        s += QStringLiteral(" mm/s") + CR;
    return s + QStringLiteral("F= ") + FormataValor(Plano(ForcaPlano, p)) + QStringLiteral(" kg");
}

QString TBalanceamento::TextoResidual(int p, bool* abaixo) const
{
    QString unidade;
    float ideal = 0, atual = 0;
    switch (Resultado) {
    case ModoResultado::Gramas:
        unidade = UnidadeMassa();
        ideal = Plano(Gramas.Ideal, p);
        atual = Plano(Gramas.Final, p);
        break;
    case ModoResultado::ISOG:
        unidade = QStringLiteral("G");
        ideal = Plano(ISOG.Ideal, p);
        atual = Plano(ISOG.Final, p);
        break;
    case ModoResultado::Gmm:
        unidade = Job.mg ? QStringLiteral("mg.mm") : QStringLiteral("g.mm");
        ideal = Plano(gmm.Ideal, p);
        atual = Plano(gmm.Final, p);
        break;
    }
    // Judged on the masses whatever unit the panel shows, and set before the missing-data return,
    // so the caller gets a value in that case too.
    if (abaixo)
        *abaixo = Plano(Gramas.Final, p) >= Plano(Gramas.Ideal, p);
    if (!(ideal > 0 && atual > 0))
        return tr_("Faltam dados");
    return tr_("Ideal:") + QLatin1Char(' ') + FormataValor(ideal) + unidade + CR + tr_("Atual:") + QLatin1Char(' ')
           + FormataValor(atual) + unidade;
}

} // namespace koru
