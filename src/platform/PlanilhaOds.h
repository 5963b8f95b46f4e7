#pragma once
// OpenDocument spreadsheets (".ods") for users whose office suite is not the one that reads
// ".xlsx" best. The workbook is the same in-memory model as for ".xlsx" (PastaTrabalho); the
// file is the OpenDocument package: a zip whose first entry "mimetype" is stored uncompressed,
// then content.xml with one table per sheet, the manifest and the styles.
//
//   PastaTrabalho pasta;
//   pasta.nomeiaFolha(0, "Planilha1");
//   pasta.texto(1, 1, "10/03/2024 a 12/03/2024");   // row and column from 1
//   apresentaPlanilhaOds(pasta, "Relatorio", abridorDesktop(), &caminho, &erro);
#include "platform/PastaTrabalho.h"

namespace koru {

// Writes the workbook as an ".ods" file at caminho, through a temporary file in the same folder
// renamed into place; an existing file is replaced only when substitui is true. Texts are
// string cells (never formulas), dates date cells; the active sheet is the one shown on
// opening. False with a message in erro on failure, and no file left behind.
bool salvaOds(const PastaTrabalho& pasta, const QString& caminho, bool substitui = false,
              QString* erro = nullptr);

// Reads an ".ods" file: sheet order and names, string cells (paragraphs joined by line
// breaks) and date cells; other cells come back as the texts they show.
bool leOds(const QString& caminho, PastaTrabalho& pasta, QString* erro = nullptr);

// As apresentaPastaTrabalho, for ".ods": written into the private folder as nomeBase + ".ods"
// (never replacing a file) and opened; caminho gets the path whenever the file was written.
bool apresentaPlanilhaOds(const PastaTrabalho& pasta, const QString& nomeBase,
                          const AbridorDocumento& abridor, QString* caminho = nullptr,
                          QString* erro = nullptr);

} // namespace koru
