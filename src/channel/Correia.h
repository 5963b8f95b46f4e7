#pragma once
// The belt and pulley calculator: pulley speeds, belt length and belt passing frequency of a
// two-pulley drive, and in the mode "Tensionamento" the natural frequency of the free span and
// the tension that the frequency under the spectrum cursor stands for. Pulley 1 is the smaller
// one (0 < D1 <= D2). Speeds in RPM, frequencies in CPM unless named Hz.
#include "channel/Marcadores.h"
#include "core/Tipos.h"

#include <QString>

namespace koru {

// The calculator's inputs as numbers (the fields hold their texts).
struct TDadosCorreia {
    float D1 = 0;         // diameter of pulley 1, mm
    float D2 = 0;         // diameter of pulley 2, mm
    float C = 0;          // centre distance, mm
    float Massa = 0;      // belt mass, g/m
    float Tensao = 0;     // set tension, N
    bool Tensionamento = false;  // mode "Tensionamento" (else "Análise de Vibração")
    float FreqCursor = 0; // frequency under the main spectrum cursor, Hz
};

// Thumb of the relative-tension bar.
enum class TPonteiroTensao { Esquerda, Centro, Direita };

struct TResultadoCorreia {
    float Entrada = 0;          // speed of the input pulley
    bool Polias = false;        // 0 < D1 <= D2: the pulley speeds were computed
    bool Comprimento = false;   // C > D2: length and belt frequency computed
    bool Tensao = false;        // the tension step ran (mode, length) ...
    bool ErroTensao = false;    // ... and failed (no mass, no span, no tension)
    float FreqNatural = 0;      // Hz
    float W = 0;                // tension at the cursor, N
    int PosicaoBarra = 0;       // round(W)
    TPonteiroTensao Ponteiro = TPonteiroTensao::Centro;
    bool TemPercentual = false; // W > 0
    int Percentual = 0;         // relative tension, %
};

// The track bar's range for a set tension: minimum round(T / 2), maximum round(T) + minimum.
int MinimoBarraTensao(float T);
int MaximoBarraTensao(float T);

// CalculaCorreia: a is the speed of the input pulley (correia.P1In: pulley 1). Writes the
// pulley speeds, `Compr` and `Freq` into correia: with invalid pulleys the speeds stay as they
// were; without a length (invalid pulleys, C = 0 or C <= D2) `Compr` and `Freq` become 0. The length is
// 2 sqrt(C^2 - o^2) + pi (D1 + D2) / 2 + 2 o asin(o / C) with o = (D2 - D1) / 2, and the belt
// frequency D1 x pi x RotP1 / length.
TResultadoCorreia CalculaCorreia(const TDadosCorreia& d, float a, TCorreia& correia);

// The captions of the calculator in the window's unit. In kCPM mode the speeds, the belt
// frequency, the natural frequency and the cursor frequency are shown in CPM.
struct TTextosCorreia {
    QString P1;           // "P1= ..."
    QString P2;           // "P2= ..."
    QString Perimetro;    // "Perímetro da Correia = " line break, inches and '"'
    QString Correia;      // "Correia= ..."
    QString Resultado;    // " = <natural frequency><unit>", or only the unit after an error
    QString TensaoCursor; // "Tensão a <f><unit> = <W> N"
    QString Percentual;   // "<n>%"
};
TTextosCorreia TextosCorreia(const TResultadoCorreia& r, const TDadosCorreia& d, const TCorreia& correia, bool kcpm);

// The marked frequency of the "Frequências" buttons.
enum class TFreqCorreia { Correia, P1, P2 };
// The CPM that the button marks: RotP1, RotP2 or the belt frequency.
float FreqMarcadaCorreia(const TCorreia& correia, TFreqCorreia escolha);
// RadioButtonPoliaP1Click: the marks and the filter text of the chosen frequency; nothing
// while both pulley speeds are 0.
struct TMarcasCorreia {
    TMarcasFreq Marcas;
    QString Filtro;
};
TMarcasCorreia MarcasPolia(const TCorreia& correia, TFreqCorreia escolha, bool kcpm, double xMax);
// The single line at the belt's natural frequency (mode "Tensionamento").
TMarcasFreq MarcasFreqNatural(float freqNaturalHz, bool kcpm, double xMax);

} // namespace koru
