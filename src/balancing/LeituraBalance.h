#pragma once
// The balancing readings without the window: the collector commands of a two-channel and a
// single-input acquisition and their parameter echo, the decoding of the sample lines with
// their once-per-revolution marks, the scaling to engineering units, the 1x vector over whole
// revolutions and its average, the automatic set-up by speed and the speed window around the
// reference speed.
#include "core/DoisCanais.h"
#include "core/Tipos.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace koru {

// ---- Commands -----------------------------------------------------------------------------

// Sensor supply of an input: "I" + input + "1" (on) or "0".
QByteArray ComandoICP(int entrada, bool ligado);
// Gain of an input: "G" + input + gain index digit.
QByteArray ComandoGanho(int entrada, int indexGanho);

// One step of the automatic gain of an input: an over range lowers the index (not below 0) and
// marks the input as lowered; an under range raises it (not above 5) unless it was lowered in
// this cycle. True when the index changed.
bool AjustaGanhoAuto(bool over, bool under, int& indexGanho, bool& baixado);
// The range pane: "UNDER" when any input is under range, else "OVER" when any is over, else empty.
QString TextoFaixa(std::span<const bool> over, std::span<const bool> under);

// The first input (1, 3, 5, 7) of a pair index (0..3); below hardware code 12 always input 1.
int PrimeiraEntrada(int par, int versaoHardware);

// ---- Scaling ------------------------------------------------------------------------------

// Counts into the sensor's unit: every sample divided by (sensitivity mV/unit × gain / 2).
void EscalaPlano(std::span<float> sinal, float sensibilidade, int ganho);

// ---- 1x vector ----------------------------------------------------------------------------

// The 1x vector of x over the m - 2 whole revolutions from the first mark: Amp is the RMS of the
// component (peak / 1.4142), Fase the lag behind the mark in degrees (180..540). None with
// fewer than three marks, marks out of order or outside x.
std::optional<TVetor> CalculaVetor1X(std::span<const float> x, const std::vector<int>& marcas);
// CalculaVetor1X converted from acceleration in g to velocity in mm/s at rotacao RPM, phase
// + 90, when acelerometro; none also when that speed is not above 0.
std::optional<TVetor> CalculaVetorPlano(std::span<const float> x, const std::vector<int>& marcas, bool acelerometro,
                                        float rotacao);
// Adds the record's Amp/Fase into its average, n being the number of this reading (from 1).
void AcumulaMedia(TVetorBalance& v, int n);
// Clears the record and sizes it for np samples at the interval taqu.
void InicializaVetor(TVetorBalance& v, int32_t np, float taqu);

// The cycle label: "Pontos insuficientes" under four marks, else "nCiclos / m Pontos por ciclo".
QString TextoCiclos(const std::vector<int>& marcas);

// ---- Set-up and speed ---------------------------------------------------------------------

struct TAjusteBalance {
    int IndexFreq = 4;    // 0..7
    int IndexPontos = 2;  // 0..3
};
// The filter and sample-count indexes chosen for a speed in RPM.
TAjusteBalance AjusteAutomatico(float rotacao);

enum class EstadoRotacao {
    SemRotacao,  // not above 0: nothing to judge
    Abaixo,      // below 0.97 × reference
    OK,          // 0.97 × reference <= speed < 1.03 × reference
    Acima,       // above 1.03 × reference
    Limite       // exactly 1.03 × reference: neither accepted nor reported
};
EstadoRotacao VerificaRotacao(float rotacao, float referencia);
// The status text of a state (empty for SemRotacao and Limite).
QString TextoRotacao(EstadoRotacao e);
// The speed track bar's range around a reference speed.
struct TFaixaRotacao {
    int Min = 0, Max = 0;
};
TFaixaRotacao FaixaRotacao(float referencia);

// "Defina Sensibilidade" + " " + input when a sensitivity text is empty or not above 0.
std::optional<QString> VerificaSensibilidade(const QString& texto, int entrada);

} // namespace koru
