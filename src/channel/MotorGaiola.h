#pragma once
// Squirrel-cage induction motors: the rotor slot frequencies from the line frequency F (Hz),
// the poles P, the rotor slots R and the measured speed (through the slip), and the
// broken-bar evaluation from a current spectrum: the line frequency against its lower slip
// sideband F - 2 s F, in decibels, with its verdict.
#include "channel/Marcadores.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

// CalcFreqRanhuras.
struct TRanhuras {
    bool TemRotacaoNominal = false;   // F and P read: "Rotação Nominal" shows Ns
    float RotacaoNominal = 0;         // Ns = F x 120 / P, RPM
    bool Ok = false;                  // the list holds the slot frequencies
    bool LimpaMarcas = false;         // negative slip: the marks are cleared
    std::vector<float> Freq_Ranhuras; // Hz: (1 - s) R F / P, then for j = 2, 4, ... < P the
                                      // pair (1 - s) R F / (P + j), (1 - s) R F / (P - j)
    // The radio group's caption: "Frequências de Ranhuras", or "Verifique dados do Motor ou
    // Rotação" when a value is missing or wrong.
    QString Titulo() const;
};
inline constexpr int MaxPolosMotor = 200;
// F must read as a real number and P as a whole number from 2 to MaxPolosMotor (then Ns is known);
// R must be a whole number above 0, the speed above 0, P even and F not 0; a speed above Ns
// gives no list and clears the marks.
TRanhuras CalcFreqRanhuras(const QString& F, const QString& P, const QString& R, float rpm);
// The items of the list: "<f> Hz", or "<f x 0.06> kCPM".
QStringList TextosRanhuras(const std::vector<float>& freqHz, bool kcpm);
// GroupFreqRanhurasClick: the chosen frequency and its harmonics, labelled "Ranhuras" and
// the item's text; nothing for an index outside the list.
TMarcasFreq MarcasRanhura(const std::vector<float>& freqHz, int indice, bool kcpm, double xMax);

// ButtonCalcBarrasClick, the checks in order before anything is computed.
enum class TFaltaBarras {
    Nenhuma,
    FreqRede,    // "Qual o valor da frequencia de rede elétrica?" (empty, "0" or no number)
    Polos,       // "Qual o Número de Polos do Motor?" (empty, "0" or no whole number)
    Rotacao,     // "Qual o valor da rotação real?" (speed not above 0)
    PolosImpar,  // warning "O Numero de polos do Motor não pode ser impar."
};
TFaltaBarras VerificaDadosBarras(const QString& F, const QString& P, float rpm);
// The text shown for a check that failed (empty for Nenhuma).
QString TextoFaltaBarras(TFaltaBarras falta);

// Where the active tab's two spectrum cursors go: the main cursor on the line of F, the
// relative one on the line of the sideband d = F - 2 s F; lines rounded half to even and held
// within 0 .. nLinhas - 1. Without a spectrum (stepHz 0 or no line) Ok is false.
struct TCursoresBarras {
    bool Ok = false;
    float Escorregamento = 0;  // s
    float FreqLateral = 0;     // d, Hz
    int LinhaRede = 0;
    int LinhaLateral = 0;
};
TCursoresBarras CursoresBarras(float F, int P, float rpm, float stepHz, int nLinhas);

// The report of the memo from the located amplitudes A1 (line frequency) and A2 (sideband):
// "Freq. Escorreg.= <d>Hz", "", "Severidade = <D>db", "" with D = 20 log10(A1 / A2), and when
// D > 0 the verdict lines, "" and the source of the table. Empty when A1 or A2 is not above 0.
QStringList RelatorioBarras(float freqLateral, float A1, float A2);
// The verdict lines for D dB (D > 0).
QStringList VeredictoBarras(float D);

} // namespace koru
