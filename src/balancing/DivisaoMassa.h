#pragma once
// The correction positions of a rotor and the split of a correction over the two positions
// next to it (what the vector display shows with its mass divider).
#include <vector>

namespace koru {

// Angle of position i: trunc(360 / Divisions x i + AngleDefasagem), not reduced.
std::vector<int> TabelaPosicoes(int Divisions, float AngleDefasagem);
// An angle in whole degrees reduced into 0..359.
int AnguloReduzido(int graus);

struct TDivisaoMassa {
    float Mass1 = 0, Mass2 = 0;   // along the position before and the one after the vector
    int Angle1 = 0, Angle2 = 0;   // their angles, 0..359
    int Arc1 = 0, Arc2 = 0;       // their numbers; Divisions - 1 and Divisions across position 0
};

// The positions are searched with the phase taken from position 0 ((Phase - AngleDefasagem)
// mod 360): the first position not below it is the one after; a phase beyond the last position,
// or on position 0 itself, lies between the last position and position 0.
TDivisaoMassa DivideMassa(float Amplitude, float Phase, int Divisions, float AngleDefasagem);
// The phase in position units, from position 0.
float ArcoPosicoes(float Phase, int Divisions, float AngleDefasagem);

} // namespace koru
