#pragma once
// The alarm bands without a frame: the value of a user band over a spectrum, the state of a band
// against its two levels, the colours of the states, the rescaling of the band limits across a
// change of set-up, and the band-set file (".bds": the 795-byte image of TAlarme, nothing else).
#include "core/Tipos.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace koru {

// Alarm colours, 0xRRGGBB: level 2 red, level 1 amber. Without an alarm tabs and windows take
// the button-face colour and the charts the plotting-area colour of the preferences.
inline constexpr unsigned CorAlarmeNivel2 = 0xFF3030;
inline constexpr unsigned CorAlarmeNivel1 = 0xFFD700;
// The colour of a frame's alarm state (AlarmeFrame: 1 none, 2 level 1, 3 level 2); none for 1.
std::optional<unsigned> CorDoAlarme(uint8_t alarmeFrame);

// 0.366 times the root of the sum of the squared amplitudes of lines inf..sup (0 when sup is
// below inf). A band with a limit outside lines 0..ultimaLinha, or beyond the spectrum, is 0:
// nothing outside the spectrum is read.
float ValorBanda(const std::vector<float>& amp, int32_t inf, int32_t sup, int ultimaLinha);

// The state of a band: 0 inactive or not above level 1, 1 above level 1, 2 above level 2.
// Comparisons are strict: a value equal to a level does not reach it.
uint8_t EstadoBanda(bool ativo, float valor, float nivel1, float nivel2);

// The maximum frequency in Hz of a maximum-frequency index (50 for "50Hz" ... 20000 for "20kHz");
// 0 for an index outside the table.
int FrequenciaMaxima(int indexFreq);
// A band limit (a line index) of one set-up moved to another: by 2^k for a change of k steps of
// lines, then by the ratio of the two maximum frequencies; each step truncated toward zero and
// kept within the range of the limit's type.
int32_t ReescalaLimite(int32_t limite, int pontosAnt, int freqAnt, int pontos, int freq);

// ---- Band-set file ----------------------------------------------------------------------------

// Writes the 795-byte image of the band set (atomically). False, with the reason in erro, when
// it cannot be written.
bool SalvaArquivoBandas(const QString& nome, const TAlarme& alarme, QString* erro = nullptr);
// Reads a band-set file into alarme: its first 795 bytes, the limits as stored (no rescaling).
// A file that cannot be read or is shorter than 795 bytes is refused (false, the reason in erro)
// and alarme stays as it was. A band whose levels are not finite numbers is read inactive.
bool LeArquivoBandas(const QString& nome, TAlarme& alarme, QString* erro = nullptr);

} // namespace koru
