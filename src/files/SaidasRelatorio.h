#pragma once
// What the finished report grid is saved as: an ".xlsx" workbook (through the workbook layer)
// and an HTML table. Both hold the grid's lines as they stand, line 0 (the period title)
// included, without the hidden configuration-path column; texts are written as texts (never
// formulas, never markup).
#include "platform/PastaTrabalho.h"

#include <QString>

namespace koru {

class GradeRelatorio;

// The grid as a workbook: cell (column c, line r) at (row r + 1, column c + 1) of its sheet.
PastaTrabalho PlanilhaDaGrade(const GradeRelatorio& grade);
// The grid as an HTML document (UTF-8): one table row per line, each cell's text escaped and
// coloured as the grid shows it.
QByteArray HtmlDaGrade(const GradeRelatorio& grade);

// Writes either file atomically over caminho (the user chose it, an existing file is
// replaced). False with a message in erro.
bool SalvaGradeXlsx(const GradeRelatorio& grade, const QString& caminho, QString* erro = nullptr);
bool SalvaGradeHtml(const GradeRelatorio& grade, const QString& caminho, QString* erro = nullptr);

} // namespace koru
