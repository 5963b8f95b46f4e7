/*
 * Passes speeds between the gearbox, planetary and belt calculators and recomputes them in the
 * order their input selectors demand. Fonte and LeRPM read the selectors as links of a small
 * graph; RecalculaDesde spreads a change along those links and picks the order, and Calcula takes
 * each input from the source's record. The records belong to the caller and carry the values from
 * one calculator to the next, so a source has to be computed before its reader. RPM and
 * DadosCorreia are plain fields: writing them has no effect until a recalculation is asked for.
 */
#include "channel/CadeiaCinematica.h"

#include "channel/Engrenagens.h"

namespace koru {

float SaidaPolia(const TCorreia& correia)
{
    return correia.P1In ? correia.RotP2 : correia.RotP1;
}

TCadeiaCinematica::TCadeiaCinematica(TRedutor& redutor, TRedPlanetario& planetario, TCorreia& correia)
    : m_redutor(redutor), m_planetario(planetario), m_correia(correia)
{
}

bool TCadeiaCinematica::SetEntradaRedutor(TEntradaRedutor e)
{
    m_entradaRedutor = e;
    // The last choice wins. With the planetary on SaidaRedutor, choosing SaidaPlanetario here puts
    // the planetary back on RPMPrincipal and returns true, so the caller can update its other
    // selector.
    const bool reset = e == TEntradaRedutor::SaidaPlanetario && m_entradaPlanetario == TEntradaPlanetario::SaidaRedutor;
    if (reset)
        m_entradaPlanetario = TEntradaPlanetario::RPMPrincipal;
    // A reset changes the planetary's input too, so starting from the gearbox alone would leave
    // the planetary with results from its old source.
    reset ? RecalculaTudo() : Recalcula(TCalculo::Redutor);
    return reset;
}

bool TCadeiaCinematica::SetEntradaPlanetario(TEntradaPlanetario e)
{
    m_entradaPlanetario = e;
    const bool reset = e == TEntradaPlanetario::SaidaRedutor && m_entradaRedutor == TEntradaRedutor::SaidaPlanetario;
    if (reset)
        m_entradaRedutor = TEntradaRedutor::RPMPrincipal;
    reset ? RecalculaTudo() : Recalcula(TCalculo::Planetario);
    return reset;
}

// No other selector is reset here: loops through the belt are accepted and broken in
// RecalculaDesde.
void TCadeiaCinematica::SetEntradaCorreia(TEntradaCorreia e)
{
    m_entradaCorreia = e;
    Recalcula(TCalculo::Correia);
}

// The records keep their old results until RecalculaTudo is called.
void TCadeiaCinematica::CarregaEntradas(TEntradaRedutor r, TEntradaPlanetario p, TEntradaCorreia c)
{
    m_entradaRedutor = r;
    m_entradaPlanetario = p;
    m_entradaCorreia = c;
}

bool TCadeiaCinematica::LeRPM(TCalculo c) const
{
    switch (c) {
    case TCalculo::Redutor: return m_entradaRedutor == TEntradaRedutor::RPMPrincipal;
    case TCalculo::Planetario: return m_entradaPlanetario == TEntradaPlanetario::RPMPrincipal;
    case TCalculo::Correia: return m_entradaCorreia == TEntradaCorreia::RPMPrincipal;
    }
    return true;
}

// Must agree with LeRPM: a calculator on the window's speed is its own source, which is why
// RecalculaDesde asks LeRPM before following this link.
TCadeiaCinematica::TCalculo TCadeiaCinematica::Fonte(TCalculo c) const
{
    switch (c) {
    case TCalculo::Redutor:
        return m_entradaRedutor == TEntradaRedutor::SaidaPlanetario ? TCalculo::Planetario
               : m_entradaRedutor == TEntradaRedutor::SaidaPolia    ? TCalculo::Correia
                                                                    : c;
    case TCalculo::Planetario:
        return m_entradaPlanetario == TEntradaPlanetario::SaidaRedutor ? TCalculo::Redutor
               : m_entradaPlanetario == TEntradaPlanetario::SaidaPolia ? TCalculo::Correia
                                                                       : c;
    case TCalculo::Correia:
        return m_entradaCorreia == TEntradaCorreia::SaidaRedutor      ? TCalculo::Redutor
               : m_entradaCorreia == TEntradaCorreia::SaidaPlanetario ? TCalculo::Planetario
                                                                      : c;
    }
    return c;
}

void TCadeiaCinematica::Calcula(TCalculo c)
{
    switch (c) {
    case TCalculo::Redutor: {
        float entrada = RPM;
        if (m_entradaRedutor == TEntradaRedutor::SaidaPlanetario)
            entrada = SaidaPlanetario(m_planetario);
        else if (m_entradaRedutor == TEntradaRedutor::SaidaPolia)
            entrada = SaidaPolia(m_correia);
        CalculaRedutor(m_redutor, entrada);
        break;
    }
    case TCalculo::Planetario: {
        float entrada = RPM;
        if (m_entradaPlanetario == TEntradaPlanetario::SaidaRedutor) {
            // Without a turning gearbox stage the input stays as it was.
            const float s = SaidaRedutor(m_redutor);
            entrada = s > 0.0f ? s : m_planetario[0].RotEntrada;
        } else if (m_entradaPlanetario == TEntradaPlanetario::SaidaPolia) {
            entrada = SaidaPolia(m_correia);
        }
        CalculaCadeiaPlanetaria(m_planetario, entrada);
        break;
    }
    case TCalculo::Correia: {
        float entrada = RPM;
        if (m_entradaCorreia == TEntradaCorreia::SaidaRedutor)
            entrada = SaidaRedutor(m_redutor);
        else if (m_entradaCorreia == TEntradaCorreia::SaidaPlanetario)
            entrada = SaidaPlanetario(m_planetario);
        ResultadoCorreia = CalculaCorreia(DadosCorreia, entrada, m_correia);
        break;
    }
    }
}

// Extends the caller's afetados array in place. The indices are the TCalculo values, so the loops
// depend on that enum running from 0 to 2.
void TCadeiaCinematica::RecalculaDesde(bool afetados[3], TCalculo primeiro)
{
    // Everything fed, directly or not, by an affected calculator is affected too.
    for (bool mudou = true; mudou;) {
        // One pass may not be enough. With the gearbox on the planetary, the planetary on the belt
        // and the belt changed, the first pass marks the planetary, the second the gearbox, and
        // the third finds nothing and ends.
        mudou = false;
        for (int i = 0; i < 3; ++i) {
            const auto c = TCalculo(i);
            if (!afetados[i] && !LeRPM(c) && afetados[int(Fonte(c))])
                afetados[i] = mudou = true;
        }
    }
    // Each affected calculator once, after the one it reads; in a loop, primeiro goes first.
    bool feito[3] = {false, false, false};
    for (;;) {
        int proximo = -1;
        for (int i = 0; i < 3 && proximo < 0; ++i) {
            const auto c = TCalculo(i);
            // Ready when its input is already current: the window's speed, a source the change
            // does not touch, or a source done in an earlier round. In that same chain the rounds
            // pick belt, planetary, gearbox.
            if (afetados[i] && !feito[i] && (LeRPM(c) || !afetados[int(Fonte(c))] || feito[int(Fonte(c))]))
                proximo = i;
        }
        if (proximo < 0) {
            // Nothing ready but work left means a loop. With gearbox and belt on each other and
            // the belt changed, the belt runs first on the gearbox's last output, then the gearbox
            // runs on the new belt speed.
            if (afetados[int(primeiro)] && !feito[int(primeiro)])
                proximo = int(primeiro);
            // Needed when primeiro is already done but others form a loop: in RecalculaTudo with
            // the gearbox on the window's speed and planetary and belt on each other, the
            // planetary is taken here.
            for (int i = 0; i < 3 && proximo < 0; ++i)
                if (afetados[i] && !feito[i])
                    proximo = i;
        }
        if (proximo < 0)
            return;
        // Each round finishes one calculator and none is taken twice, so the loop ends after three
        // computations at most.
        feito[proximo] = true;
        Calcula(TCalculo(proximo));
    }
}

void TCadeiaCinematica::Recalcula(TCalculo origem)
{
    bool afetados[3] = {false, false, false};
    afetados[int(origem)] = true;
    RecalculaDesde(afetados, origem);
}

void TCadeiaCinematica::RecalculaTudo()
{
    bool afetados[3] = {true, true, true};
    // All three are marked, so Redutor matters only as the place where a loop is entered.
    RecalculaDesde(afetados, TCalculo::Redutor);
}

} // namespace koru
