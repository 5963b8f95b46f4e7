#pragma once
// The bearings kept by a measuring point: the point's own list (`TabelaRol`, shown in the
// bearing grid with an empty last row for input), the ten slots of each gear shaft and
// planetary member, the ".bdrol" exchange file, and the display of the selected bearing's
// fault frequencies. Questions and warnings go through the message service.
#include "channel/Cinematica.h"
#include "channel/Marcadores.h"
#include "core/Tipos.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace koru {

class IniFile;

// Maker, a blank and model: the bearing's text in the grids.
QString TextoRol(const TRol& rol);
// Same maker, model and number of elements.
bool MesmoRol(const TRol& a, const TRol& b);

// One bearing under keys with a suffix ("Marca" + suffix, "Tipo", "QtEle", "FTF", "BSF",
// "BPFO", "BPFI"); reading cuts the maker to 3 and the model to 15 characters, integers that
// are missing or no number read 0.
void EscreveRol(IniFile& ini, const QString& secao, const QString& sufixo, const TRol& rol);
TRol LeRol(const IniFile& ini, const QString& secao, const QString& sufixo);

// Closes the first gap of a table: for i from 0 while i < Count, when entry i has no maker
// and entry i + 1 has one, every later entry up to Count moves down one place (each moved
// source cleared) and the walk ends.
void CompactaRolamentos(std::vector<TRol>& Tabela, int Count);

enum class TColocaRol {
    Repetido,     // the list already holds the bearing: warned, nothing changed
    Cancelado,    // the user kept the bearing in the slot
    Colocado,     // an empty slot received the bearing
    Substituido,  // the bearing in the slot was replaced
};

// The gear and planetary grids need a bearing chosen in the search grid: without one (an
// empty maker) the warning "Selecione um rolamento" is shown and true returned.
bool AvisaSemSelecao(const TRol& sel);

// Places sel into lista[i]: a bearing of the list with the same maker, model and elements is
// refused ("Rolamento <maker> <model> já está cadastrado"); a filled slot is replaced only after
// "Substituir o rolamento <text>?" (Yes/No).
TColocaRol ColocaRolamento(std::span<TRol> lista, int i, const TRol& sel);

// ---- The point's list (TabelaRol) --------------------------------------------------------
// The table holds the bearings of grid rows 1, 2, ... followed by one empty entry (the empty
// input row); never shorter than one entry.

// Keeps the used entries in order and ends the table with one empty entry.
void NormalizaTabelaRol(std::vector<TRol>& tabela);
// Double click on grid row r (1 ..) with the bearing chosen in the search grid: as
// ColocaRolamento; a bearing placed on the empty last row gets a new empty row after it.
TColocaRol ColocaRolTabela(std::vector<TRol>& tabela, int r, const TRol& sel);
// Delete on grid row r: after "Remover rolamento <text>?" (Yes) the bearing leaves the table.
// False when the row is empty or the user said No.
bool RemoveRolTabela(std::vector<TRol>& tabela, int r);
// "Apaga": one empty entry.
void ApagaTabelaRol(std::vector<TRol>& tabela);

// ".bdrol": section "Rol", keys Marca0, Tipo0, QtEle0, FTF0, BSF0, BPFO0, BPFI0, Marca1, ...
// Export writes every entry of the table (the trailing empty one included) into a new file,
// atomically; false with the error text when the file cannot be written.
bool ExportaRol(const QString& caminho, const std::vector<TRol>& tabela, QString* erro = nullptr);
// Import reads entry 0, then entries 1, 2, ... while "Marca" with that index is not empty,
// into a normalised table. False (the table untouched) when the file cannot be read.
bool ImportaRol(const QString& caminho, std::vector<TRol>& tabela, QString* erro = nullptr);

// ---- The ten slots of a shaft or member ----------------------------------------------------

// Delete on slot j: after "Remover rolamento <text>?" (Yes) the later slots move up one place
// and the tenth is cleared. False when the slot is empty or the user said No.
bool RemoveRolEixo(TRolEixo& eixo, int j);

// ---- The selected bearing ("Rol. Selecionado") ---------------------------------------------

// The texts of the group: items 0 "Todos", 1 .. 4 "Gaiola-FTF - ", "Elemento-BSF - ",
// "Pista Ext.-BPFO - ", "Pista Int.-BPFI - " with coefficient x speed in the chart's unit;
// the group caption (maker and model, or "Defina a Rotação!" without a speed) and the radio
// group's caption "Freq. (<speed> RPM)". The speed is the one the bearing is shown at.
struct TTextosRolamento {
    std::array<QString, 5> Itens;
    QString Grupo;
    QString Freq;
};
TTextosRolamento TextosRolamento(const TShowRol& rol, bool kcpm);
// The coefficient of item 1 .. 4 (FTF, BSF, BPFO, BPFI); 0 for another item.
int32_t CoeficienteRol(const TRol& rol, int item);
// The label of item 1 .. 4: "FTF", "BSF", "BPFO", "BPFI".
QString RotuloRol(int item);
// The marks of item 1 .. 4 (all harmonics, labelled with the group caption and the item's
// label); item 0 is drawn by the frames themselves.
TMarcasFreq MarcasRolamento(const TShowRol& rol, int item, const QString& grupo, bool kcpm, double xMax);
// The filter pane for a bearing at a speed: the suggestion for speed x BPFI x 3 / 1000;
// empty without a speed.
QString FiltroRolamento(const TRol& rol, float rpm);

} // namespace koru
