#pragma once
// Where a report is written: the window's grid (GradeRelatorio), a new ".xlsx" workbook or a
// new ".ods" sheet. The builder (ConstrutorRelatorio) addresses every cell as (column, line) of
// the grid, line 0 holding the period title; each target maps that to its own cells:
//   grid                 (column c, line r)
//   ".xlsx" workbook     (row r, column c + 1), both from 1: line 0's title goes to A1
//   ".ods" sheet         (column c, row r), both from 0, on the sheet "Planilha1"
// Cells are always texts, never formulas. The colour and the image are shown by the grid only.
//
// A spreadsheet target writes its file when the run ends (or is cancelled), into the private
// folder of the workbook layer (pastaPlanilhas), and hands it to the desktop's opener.
#include "platform/PastaTrabalho.h"

#include <QString>

#include <memory>

namespace koru {

// Font colours of report cells (grid only): black, blue (0,0,255), maroon (128,0,0) and red
// (255,0,0).
enum class CorRelatorio : quint8 { Preto, Azul, Marrom, Vermelho };

// The images of report cells are indices of the small image list (ImagemPequena); none is -1.
inline constexpr int SemImagem = -1;

class RelatorioDestino {
public:
    enum class Alvo { Grade, Planilha, Calc };

    virtual ~RelatorioDestino() = default;
    virtual Alvo alvo() const = 0;

    // The start of a run: the grid empties itself to `colunas` columns and `linhas` lines;
    // a spreadsheet target starts empty anyway.
    virtual void prepara(int /*colunas*/, int /*linhas*/) {}
    // The period title at line 0 ("10/03/2024 a 12/03/2024").
    virtual void titulo(const QString& texto) = 0;
    // One cell at (column, line) of the report, mapped as said above.
    virtual void escreve(int coluna, int linha, const QString& texto,
                         CorRelatorio cor = CorRelatorio::Preto, int imagem = SemImagem) = 0;
    // The grid's line count: at least n / exactly n. Spreadsheets have no count.
    virtual void garanteLinhas(int /*n*/) {}
    virtual void defineLinhas(int /*n*/) {}
    // A document was finished (the grid's view sizes its columns then).
    virtual void documentoConcluido() {}

    // The end of the run (also after a cancel): a spreadsheet writes its file and opens it.
    // False when that failed, with the text for the user in erro (the path included when the
    // file was written). The grid has nothing to do.
    virtual bool conclui(QString* /*erro*/) { return true; }
    // The path of the written file (spreadsheets, after conclui); empty otherwise.
    virtual QString caminho() const { return {}; }
};

// The ".xlsx" target: a PastaTrabalho filled as the report runs; conclui() presents it as
// "Relatorio.xlsx" (numbered when taken) through the opener. On failure: "Verifique se o Excel
// está instalado" and the path.
std::unique_ptr<RelatorioDestino> criaDestinoXlsx(AbridorDocumento abridor);
// The ".ods" target, alike (one sheet "Planilha1"). On failure: "Verifique se o OpenOffice Calc
// está instalado" and the path.
std::unique_ptr<RelatorioDestino> criaDestinoOds(AbridorDocumento abridor);

} // namespace koru
