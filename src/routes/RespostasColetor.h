#pragma once
// The inspection answers a ZR31x collector keeps beside each machine's inspection items
// ("<prefix>.ISP" items, "<prefix>.RSP" answers: one digit per item on its first line), as
// sheets of a workbook: one sheet per machine with its names, the answers' date and one row
// per item (text, digit, meaning).
#include <QString>
#include <QStringList>

namespace koru {

class PastaTrabalho;

// The names from the top folder down to the machine of an inspection file, read through the
// name tables beside it ("0101.ISP": "01.TXT" entry 1, "0.TXT" entry 1, "00.TXT"). Empty when
// the tables do not give them.
QStringList NomesDaMaquinaColetor(const QString& arquivoIsp);

// Walks pasta and its sub-folders (sorted by name, links not followed) and writes every
// machine whose answers file exists onto the active sheet, from row 1 and column 1, then adds
// a new sheet for the next. Returns the number of machines written.
int ExportaRespostasColetor(const QString& pasta, PastaTrabalho& planilha);

} // namespace koru
