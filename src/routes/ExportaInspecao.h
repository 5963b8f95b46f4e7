#pragma once
// "Exporta Inspeção": checklists set side by side on a new sheet of a workbook, six columns
// each (the machine's folders, a header row, then every table's title and items), with the
// number of items under each condition two columns after the last block.
//
// With a name (the runner: "<route>.xlsx" beside the route) the workbook is made, or reopened
// when it exists and a sheet added before the one shown, then saved under its name; without one
// (the data-folder tree, the files window) it is a new workbook in the private spreadsheet
// folder. Either way it is then opened for the user.
#include "platform/PastaTrabalho.h"
#include "routes/Inspecao.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>

namespace koru {

using ContaCondicao = std::array<int, CondicoesInspecao>;

// The sheet's name for the moment of the export: "14-12-2026 (22h27m)".
QString NomeFolhaInspecao(const QDateTime& quando);

// Writes the listed checklists (relative to base) on the active sheet; one that does not read,
// lies outside base or has no "Tabelas" is skipped. Returns the items counted per condition (an
// item whose condition lies outside 0..4 is not counted).
ContaCondicao PreencheFolhaInspecao(PastaTrabalho& pasta, const QString& base, const QStringList& lista);

struct TExportacaoInspecao {
    QString caminho;       // the workbook written, also when it could not be opened
    QString erro;          // what went wrong, for the user
    ContaCondicao Conta_Condicao{};
};

// The export; false with r->erro when the workbook could not be read (left as it is), written
// or opened. A workbook that holds anything the export does not write (formulas, formats,
// drawings) is refused and left unchanged.
bool ExportaInspecExcel(const QString& base, const QStringList& lista, const QString& nomeExcel,
                        const QDateTime& agora, const AbridorDocumento& abridor, TExportacaoInspecao* r);

// The named workbook of a route document: the same folder and name, ".xlsx".
QString PlanilhaDaRota(const QString& rota);

} // namespace koru
