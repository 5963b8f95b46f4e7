#pragma once
// Stored records of a measuring point's machine kinematics: the gearbox stages and the
// planetary stages, each with the bearings of its shafts or members. The channel window holds
// seven gearbox stages (`Redutor`) and five planetary stages (`RedPlanetario`); the
// computations over them are in Engrenagens.h.
#include "core/Tipos.h"

#include <array>
#include <cstdint>

namespace koru {

inline constexpr int NumeroEstagiosRedutor = 7;
inline constexpr int NumeroEstagiosPlanetario = 5;
inline constexpr int RolamentosPorEixo = 10;

using TRolEixo = std::array<TRol, RolamentosPorEixo>;

// One parallel-shaft gear stage. Speeds in RPM, frequencies in CPM.
struct TEstagioRedutor {
    float RotEntrada = 0.0f;        // input shaft speed
    float RotSaida = 0.0f;          // output shaft speed
    float FreqEngrenamento = 0.0f;  // mesh frequency
    int32_t ND1 = 0;                // teeth of the driving gear
    int32_t ND2 = 0;                // teeth of the driven gear
    TRolEixo Rol{};                 // bearings of the input shaft; an empty maker is a free slot
    friend bool operator==(const TEstagioRedutor&, const TEstagioRedutor&) = default;
};

// Members of a planetary stage, as stored in `Estacionario` and `Entrada` (0: none chosen).
enum TMembroPlanetario : uint8_t {
    mpNenhum = 0,
    mpGaiola = 1,    // carrier
    mpCentral = 2,   // sun
    mpCircular = 3,  // ring
};

// One planetary stage. Speeds in RPM, frequencies in CPM.
struct TEstagioPlanetario {
    uint8_t ND_Central = 0;     // sun teeth Zs
    uint8_t ND_Satelites = 0;   // planet teeth Zp
    uint8_t Nr_Satelites = 0;   // number of planets Np
    int32_t ND_Circular = 0;    // ring teeth Zr
    uint8_t Estacionario = mpNenhum;  // fixed member
    uint8_t Entrada = mpNenhum;       // driving member
    float RotEntrada = 0.0f;
    float RotSaida = 0.0f;
    float RotCentral = 0.0f;    // sun
    float RotSatelite = 0.0f;   // planet
    float RotGaiola = 0.0f;     // carrier
    float RotCircular = 0.0f;   // ring
    float FreqEngrenamento = 0.0f;
    float FreqCentral = 0.0f;
    float FreqCircular = 0.0f;
    float FreqSatelite = 0.0f;
    float FreqMaxima = 0.0f;    // largest of the four
    TRolEixo Rol_Central{};
    TRolEixo Rol_Satelite{};
    TRolEixo Rol_Gaiola{};
    TRolEixo Rol_Circular{};
    friend bool operator==(const TEstagioPlanetario&, const TEstagioPlanetario&) = default;
};

using TRedutor = std::array<TEstagioRedutor, NumeroEstagiosRedutor>;
using TRedPlanetario = std::array<TEstagioPlanetario, NumeroEstagiosPlanetario>;

} // namespace koru
