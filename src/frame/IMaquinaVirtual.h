#pragma once
// The virtual machine as a source of samples. When it is the link (IPrincipal::MenuMqVirtual),
// an acquisition asks it for each average instead of reading a collector's sample line. The
// virtual machine window implements it; the acquisition reads its largest sample for the over
// and under range decision and its motor speed as the speed reading.
#include "core/Tipos.h"

#include <vector>

namespace koru {

class IMaquinaVirtual {
public:
    virtual ~IMaquinaVirtual() = default;

    // Fills sinal (its length is the number of samples) with the signal that the sensor of
    // collector input `canal` would measure for the kind and maximum frequency of `norma` at the
    // gain factor `ganho` (1..32). With usaK0 the sample indexes of the once-per-revolution
    // pulses go into k0 (emptied first).
    virtual void GeraSeno(const TNorma& norma, int canal, int ganho, bool usaK0, std::vector<int>& k0,
                          std::vector<float>& sinal) = 0;
    // The largest absolute sample of the last synthesis.
    virtual float MaxSimula() const = 0;
    // Level-only synthesis (the level check): no simulated acquisition time.
    virtual void SetLeNivel(bool nivel) = 0;
    // The motor speed in RPM.
    virtual int RotacaoMotor() const = 0;
};

// Over and under range of a synthesised record, as the collector would report them.
inline bool OverSimula(float maxSimula) { return maxSimula >= 250.0f; }
inline bool UnderSimula(float maxSimula) { return maxSimula <= 100.0f; }

} // namespace koru
