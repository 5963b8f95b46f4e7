#pragma once
// The rule-based reading of a velocity spectrum ("Diagnóstico I.A."): its energy split into
// bands around fractions and multiples of the running speed and of the electrical frequency,
// turned into seven whole percentages that add up to 100.
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace koru {

class TFrameSinal;

// Indexes of `Val_Bandas`.
enum TIndiceDiag {
    idGlobal = 0,          // sqrt(sum of squares of all lines) x 0.366
    idAmplPrincipal = 1,   // amplitude of the largest line, mm/s
    idFreqPrincipal = 2,   // its frequency, Hz
    idFolgaEixo = 3,       // "Folga no Eixo"
    idFolgasMecanicas = 4, // "Folgas Mecânicas"
    idDesbalanceamento = 5,// "Desbalanceamento"
    idDesalinhamento = 6,  // "Desalinhamento"
    idEletrica = 7,        // "Freq. Elétrica / Inversor:"
    idFreqBaixas = 8,      // "Frequências Baixas"
    idFreqAltas = 9,       // "Frequências Altas"
};

struct TDiagnostico {
    std::array<float, 13> Val_Bandas{};
    // Why no diagnosis was made: "Defina a Rotação", "Baixa resolução de Espectro"; empty
    // when the bars hold one.
    QString Mensagem;  // a source text, translated where shown
};

// EnergiaBanda: sqrt(sum of the squares of lines Lo .. Hi of A) x 0.366, Hi lowered to the
// last line and Lo raised to 0; every line used becomes 0. An empty range gives 0.
float EnergiaBanda(int Lo, int Hi, std::vector<float>& A);

// Calcula_Diag_IA over a spectrum: AmpF (mm/s per line), its line spacing, the set-up's lines
// index n (2^(n + 10) samples) and maximum-frequency index, the speed and the electrical
// frequency (Hz). Without a spectrum (no line, or a line spacing not above 0) nothing is
// computed and there is no message.
TDiagnostico Calcula_Diag_IA(const std::vector<float>& AmpF, float stepHz, int indexLinhas, int indexFreq, float rpm,
                             float fEletrica);
// The same over a tab: nothing unless it is a velocity tab holding a spectrum.
std::optional<TDiagnostico> Calcula_Diag_IA(const TFrameSinal& frame, float rpm, float fEletrica);

// Step 10: results 3 .. 9 as whole percentages of their sum (halves to even), the difference
// to 100 added to the largest (the first of equal ones). Nothing when the sum is not above 0.
void PercentuaisDiag(std::array<float, 13>& v);

// The display: a bar shows its value truncated; red above 75, yellow above 50, blue otherwise.
enum class TCorBarraDiag { Azul, Amarela, Vermelha };
int ValorBarraDiag(float v);
TCorBarraDiag CorBarraDiag(float v);
// "Freq. Principal": "<f> Hz", or "<f x 0.06> kCPM"; "Ampl. Principal": "<a> mm/s".
QString TextoFreqPrincipal(float hz, bool kcpm);
QString TextoAmplPrincipal(float mms);

} // namespace koru
