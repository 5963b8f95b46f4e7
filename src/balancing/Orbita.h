#pragma once
// The orbit of a shaft without the window: the buffers of a two-channel reading, the scaling,
// the spectra with their high-pass and integration to velocity, the band-pass filter, the
// once-per-revolution marks found from the filtered signals, the values of each channel inside
// the time window, the relative phase and amplitude of the two channels at one line, and the
// band, preset and scale helpers of the window.
#include "core/Tipos.h"

#include <QString>

#include <span>
#include <vector>

namespace koru {

// A raw channel.
struct TOrbita {
    std::vector<float> Fase;        // phase of each line, radians
    std::vector<float> Sinal;       // samples, engineering units
    std::vector<float> AmpF;        // amplitude of each line
    std::vector<TFFTComplex> Spec;
    float Taqu = 0.0f;              // sample interval, ms
    int32_t NP = 0;
};

// A band-pass filtered channel and its values over the time window.
struct TFiltrado {
    std::vector<float> Sinal, Fase, AmpF;
    std::vector<TFFTComplex> Spec;
    float RMS = 0.0f, PP = 0.0f, FC = 0.0f;
    float FaseSinal = 0.0f;         // 1x phase, degrees
    std::vector<int> Tabela_K0;     // the marks inside the time window
};

// The set-up of a reading.
struct TDimensaoOrbita {
    int IndexFreq = 0;              // 0..8
    int IndexPontos = 0;            // 0..5, at most 3 below hardware code 12
    int32_t NP = 0;
    float Taqu = 0.0f;
    float df = 0.0f;                // Hz per line
    int MaximoProgresso = 0;        // duration in whole seconds
};
TDimensaoOrbita DimensionaOrbita(int indexFreq, int indexPontos, int versaoHardware);
// Sizes every array of both records to NP (zeros) and sets the raw record's Taqu and NP.
void DimensionaBuffers(const TDimensaoOrbita& d, TOrbita& canal, TFiltrado& filtrado);

// Counts to the sensor's unit (÷ gain · sensitivity / 2), then g to m/s² with an accelerometer.
void EscalaOrbita(std::span<float> sinal, int indexGanho, float sensibilidade, bool acelerometro);

// The raw spectrum of a channel (amplitudes as RMS), its lines up to the high-pass frequency
// zeroed; for velocity the spectrum is integrated and the samples rebuilt from it (mm/s).
// Then the mean is taken from the samples and MaxP raised to the largest absolute sample.
void EspectroOrbita(TOrbita& canal, float df, float passaAlta, bool velocidade, float& MaxP);

// Band-pass: the raw samples keep the lines strictly between inicio and inicio + largura.
// Nothing while df is 0.
void FiltraOrbita(const TOrbita& canal, TFiltrado& filtrado, float df, int inicio, int largura);

// Marks without the optical sensor: the first sample of every non-negative run of the filtered
// channel with the larger maximum (channel 2 on a tie); none when both maxima are 0.
std::vector<int> DetectaK0(const TFiltrado& f1, const TFiltrado& f2);

// The marks with inicio <= index < inicio + comprimento go to the filtered record, whose values
// are then computed (CalculaParametros).
void MarcasJanela(const std::vector<int>& marcas, int inicio, int comprimento, TFiltrado& filtrado);
// RMS, PP, FC and the 1x phase over the whole revolutions between the first mark and the one
// before the last; all 0 with fewer than four marks.
void CalculaParametros(TFiltrado& filtrado);

// Relative phase of channel 1 to channel 2 at a line, degrees in -180..180; relative amplitude
// in dB (0 when channel 2's amplitude is 0 or the ratio has no logarithm).
float FaseRelativa(const TOrbita& c1, const TOrbita& c2, int linha);
float AmplitudeRelativa(const TOrbita& c1, const TOrbita& c2, int linha);
QString TextoFaseRelativa(float graus);
QString TextoAmplitudeRelativa(float db);

// ---- Window helpers -----------------------------------------------------------------------

// The frequency of a line in the display unit: Hz, or kCPM.
float FrequenciaLinha(int linha, float df, bool kcpm);
QString UnidadeFrequencia(bool kcpm);
// The band pane: start frequency " a " width frequency + unit.
QString TextoBanda(int inicio, int largura, float df, bool kcpm);
// The band around harmonico × the speed (1n, 2n): start and width in lines.
struct TBanda {
    int Inicio = 0, Largura = 0;
};
TBanda BandaHarmonico(int harmonico, float rpm, float df, int meiaLargura);
// The speed whose 1x falls on a line.
float RPMDaLinha(int linha, float df);
// The largest scale step (1..26) whose entry is below m; atual when none is.
int IndiceEscalaOrbita(float m, int atual);
// The scale buttons: a smaller range stops at step 2, a larger one at 26.
int SobeEscala(int indice);
int DesceEscala(int indice);

} // namespace koru
