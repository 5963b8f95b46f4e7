#pragma once
// The gear calculators of the analysis panel: a chain of seven parallel-shaft stages
// ("Redutor") and a chain of five planetary stages ("Red.  Planetário"), the marks of their
// cells, and the gearbox exchange file ".bdred". Speeds in RPM, frequencies in CPM.
#include "channel/Cinematica.h"
#include "channel/Marcadores.h"

#include <QString>

#include <array>

namespace koru {

// The marks of a calculator cell, the filter text it suggests, and for the gearbox's teeth
// rows the two spectrum cursors of the tabs that read sidebands.
struct TMarcaCelula {
    TMarcasFreq Marcas;
    QString Filtro;
    bool Cursores = false;
    float Cursor1 = 0;   // main cursor: the mesh frequency, chart unit
    float Cursor2 = 0;   // relative cursor: one input-shaft speed above it, chart unit
};

// ---- Gearbox ---------------------------------------------------------------------------

// A tooth count typed in a cell: a whole number of 0 or more; anything else is 0.
int DentesDoTexto(const QString& texto);
// The ratio text: empty when a count is below 1; ND1 < ND2 gives round(ND2 / ND1) ":1",
// otherwise "1:" round(ND1 / ND2) (halves to even).
QString TextoRelacao(int32_t ND1, int32_t ND2);
// Stage 1 takes entrada; every stage gives RotSaida = ND1 x RotEntrada / ND2 (0 when
// ND2 <= 0) and FreqEngrenamento = ND1 x RotEntrada, and feeds the next stage.
void CalculaRedutor(TRedutor& redutor, float entrada);
// The output of the last stage whose output is above 0; 0 when none.
float SaidaRedutor(const TRedutor& redutor);
// Click on row 0 .. 4 of the gearbox grid for stage n (1 .. 7): 0 input speed, 1 to 3 mesh
// frequency (rows 2 and 3 with the sideband cursors), 4 output speed. Other rows: nothing.
TMarcaCelula MarcasRedutor(const TEstagioRedutor& estagio, int n, int linha, bool kcpm, double xMax);
// "Apaga": every stage zeroed (speeds, frequencies, teeth and bearings).
void ApagaRedutor(TRedutor& redutor);

// ".bdred": section "Redutor" with Estagio<i>ND1 and Estagio<i>ND2 (i = 0 .. 6), section
// "RolRedutor" with Marca<i><j> ... BPFI<i><j> (bearing j = 0 .. 9 of stage i). Export writes
// all seven stages and their ten bearings into a new file, atomically.
bool ExportaRedutor(const QString& caminho, const TRedutor& redutor, QString* erro = nullptr);
// Import reads the teeth and bearings of all seven stages (missing keys give 0 and empty
// texts); speeds and frequencies are left for the chain to recompute. False (nothing
// changed) when the file cannot be read.
bool ImportaRedutor(const QString& caminho, TRedutor& redutor, QString* erro = nullptr);

// ---- Planetary -------------------------------------------------------------------------

// CalculaEstagioPlanetario: speeds and frequencies of one stage from its input, its teeth,
// its fixed and driving members. With a zero tooth count, or without a fixed and a different
// driving member, every speed but the input and every frequency is 0. With a ring of as many teeth as the sun the planet speed of the sun-fixed
// and ring-fixed cases is 0.
void CalculaEstagioPlanetario(TEstagioPlanetario& Estagio);
// Stage 1 takes entrada; every stage is computed and feeds the next.
void CalculaCadeiaPlanetaria(TRedPlanetario& planetario, float entrada);
// The output of the last stage whose output is above 0; 0 when none.
float SaidaPlanetario(const TRedPlanetario& planetario);

// Editing a tooth cell of the planetary grid: row 2 sun (Zs), 3 ring (Zr), 4 planet (Zp).
// A text that is no whole number counts as 0. Refused (false, nothing stored): a negative
// count, a sun or planet above 255. A count of 0 stops the stage (a zero output).
bool SetDentesPlanetario(TEstagioPlanetario& Estagio, int linha, const QString& texto);
// "Satelites:": the number of planets, held between 2 and 255.
void SetNrSatelites(TEstagioPlanetario& Estagio, int n);
// "Estacionária" (fixo true) or "Entrada Rot." takes membro (mpGaiola .. mpCircular). The
// member already chosen in the other group is refused: false, nothing stored.
bool EscolheMembro(TEstagioPlanetario& Estagio, bool fixo, uint8_t membro);

// The value of row 1 .. 5 of the planetary grid, in CPM (or RPM for the carrier): carrier
// speed, sun, ring, planet and mesh frequencies; 0 for other rows.
float ValorLinhaPlanetario(const TEstagioPlanetario& Estagio, int linha);
// Click on row 1 .. 5 of the planetary grid of stage n.
TMarcaCelula MarcasPlanetario(const TEstagioPlanetario& Estagio, int n, int linha, bool kcpm, double xMax);
// The speed row of the planetary bearing grid: columns 1 .. 4 carrier, sun, ring and planet
// speeds (the planet's own speed).
float RotLinhaRolPlanetario(const TEstagioPlanetario& Estagio, int coluna);
// Click on the speed row, column 1 .. 4, of stage n; another column clears the marks.
TMarcaCelula MarcasRotPlanetario(const TEstagioPlanetario& Estagio, int n, int coluna, bool kcpm, double xMax);
// The speed a member's bearings turn at: carrier, sun, ring as they turn; the planet's
// bearings at its speed relative to the carrier, |sun - carrier| x Zs / Zp.
float RotRolPlanetario(const TEstagioPlanetario& Estagio, int coluna);
// The bearings of a column of the bearing grid: 1 carrier, 2 sun, 3 ring, 4 planet; any
// other column the sun.
TRolEixo& RolPlanetario(TEstagioPlanetario& Estagio, int coluna);
const TRolEixo& RolPlanetario(const TEstagioPlanetario& Estagio, int coluna);

} // namespace koru
