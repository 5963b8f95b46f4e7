#pragma once
// The three calculators that can feed each other: the gearbox takes the window's speed, the
// planetary output or the belt's output pulley; the planetary takes the speed, the gearbox
// output or the belt; the belt takes the speed, the gearbox output or the planetary output.
// After a change every calculator that depends on it is computed once, in order of
// dependence; a loop of selectors (the gearbox on the belt and the belt on the gearbox) reads
// the other calculator's last values and never recurses.
#include "channel/Cinematica.h"
#include "channel/Correia.h"
#include "core/Tipos.h"

namespace koru {

// Items of the radio groups "Entrada:", by index.
enum class TEntradaRedutor { RPMPrincipal = 0, SaidaPlanetario = 1, SaidaPolia = 2 };
enum class TEntradaPlanetario { RPMPrincipal = 0, SaidaRedutor = 1, SaidaPolia = 2 };
enum class TEntradaCorreia { RPMPrincipal = 0, SaidaRedutor = 1, SaidaPlanetario = 2 };

// The speed a belt drive hands on: pulley 2 when pulley 1 is the input, else pulley 1.
float SaidaPolia(const TCorreia& correia);

class TCadeiaCinematica {
public:
    enum class TCalculo { Redutor, Planetario, Correia };

    // The records are the channel window's; they must outlive this object.
    TCadeiaCinematica(TRedutor& redutor, TRedPlanetario& planetario, TCorreia& correia);

    float RPM = 0;               // the window's speed
    TDadosCorreia DadosCorreia;  // the belt calculator's fields
    TResultadoCorreia ResultadoCorreia;  // its last result

    TEntradaRedutor EntradaRedutor() const { return m_entradaRedutor; }
    TEntradaPlanetario EntradaPlanetario() const { return m_entradaPlanetario; }
    TEntradaCorreia EntradaCorreia() const { return m_entradaCorreia; }
    // Choosing a source. The gearbox and the planetary never feed each other: choosing one's
    // output for the other puts the other back on "RPM Principal" (true is returned then).
    // The chains are recomputed.
    bool SetEntradaRedutor(TEntradaRedutor e);
    bool SetEntradaPlanetario(TEntradaPlanetario e);
    void SetEntradaCorreia(TEntradaCorreia e);
    // Sets a selector as a stored document holds it, without the rule and without computing.
    void CarregaEntradas(TEntradaRedutor r, TEntradaPlanetario p, TEntradaCorreia c);

    // After a change of one calculator's own inputs (teeth, members, belt fields): that one
    // and every one that depends on it, each once.
    void Recalcula(TCalculo origem);
    // After a change of the window's speed (or to compute everything): all three.
    void RecalculaTudo();

private:
    void Calcula(TCalculo c);
    // The calculator that c reads; c itself when it reads the window's speed.
    TCalculo Fonte(TCalculo c) const;
    bool LeRPM(TCalculo c) const;
    void RecalculaDesde(bool afetados[3], TCalculo primeiro);

    TRedutor& m_redutor;
    TRedPlanetario& m_planetario;
    TCorreia& m_correia;
    TEntradaRedutor m_entradaRedutor = TEntradaRedutor::RPMPrincipal;
    TEntradaPlanetario m_entradaPlanetario = TEntradaPlanetario::RPMPrincipal;
    TEntradaCorreia m_entradaCorreia = TEntradaCorreia::RPMPrincipal;
};

} // namespace koru
