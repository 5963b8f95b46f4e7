#pragma once
// Small builders of the analysis panel's controls: radio groups, number fields and grids whose
// cells the calculators fill. Captions are Portuguese source texts, kept for the language switch.
#include <QString>

#include <initializer_list>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace koru {

// A group box with one radio button per item (ids 0, 1, ...), in `colunas` columns; the first
// item checked.
QButtonGroup* GrupoRadio(QGroupBox* caixa, std::initializer_list<const char*> itens, int colunas = 1);
// Checks item id of a radio group, or none for an id outside it.
void MarcaItem(QButtonGroup* g, int id);
// A number field: digits only, or a real number where "," and "." both enter the system's
// decimal separator.
QLineEdit* CampoNumero(QWidget* pai, bool inteiro, const QString& texto = QStringLiteral("0"));
// A grid without headers of its own (row 0 and column 0 are cells, as the calculators fill
// them), rows selected by cell, nothing editable unless a cell says so.
QTableWidget* GradeAnalise(QWidget* pai, int linhas, int colunas);
// Writes a cell; editavel lets the user type in it.
void Celula(QTableWidget* g, int r, int c, const QString& texto, bool editavel = false);
QString TextoCelula(const QTableWidget* g, int r, int c);
// The grid as tall as its rows, so that the bar scrolls rather than the grid.
void AjustaAltura(QTableWidget* g);

} // namespace koru
