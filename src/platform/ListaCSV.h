#pragma once
// Text files of comma-separated values: their text, and the one-column lists the program keeps
// of ready-made texts (the word-processor report's diagnoses and recommendations).
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace koru {

// The text of a CSV file: UTF-8 when the bytes are valid UTF-8, else Windows-1252; a byte-order
// mark is dropped.
QString TextoCSV(const QByteArray& bytes);

// A one-column list: one row a line (CR LF, LF or CR); a cell in double quotes may hold commas
// and line breaks, a doubled quote standing for one. A comma outside quotes stays in the cell.
// A line break at the end of the text starts no further row.
QStringList LeListaCSV(const QString& texto);
// The list as UTF-8, each row ended by CR LF; a cell holding a quote, a comma or a line break
// is quoted, its quotes doubled.
QByteArray EscreveListaCSV(const QStringList& linhas);

// A field of a table whose fields are separated by separador: as it is, or in double quotes
// with its quotes doubled when it holds a quote, the separator or a line break.
QString CampoCSV(const QString& campo, QChar separador);

// The list file read (false with a message when it cannot be) and written atomically.
bool CarregaListaCSV(const QString& caminho, QStringList& linhas, QString* erro = nullptr);
bool SalvaListaCSV(const QString& caminho, const QStringList& linhas, QString* erro = nullptr);

} // namespace koru
