#pragma once
// The trend rebuild without a frame: the date a measurement file gets from the file system,
// its renaming after that date, and the text of the column-wise CSV exports.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

// The creation time of a file as a local day number, or its last modification when the file
// system keeps no creation time; 0 when the file cannot be read.
double DataCriacaoDoArquivo(const QString& nome);

// A measurement file given the date `data`: renamed in its folder to the name of that date
// (never over an existing file), then its "Data" rewritten. The new path, or empty when the
// rename failed (the file is untouched) or the rewrite failed (the rename is undone).
QString RenomeiaMedida(const QString& nome, double data);

// The CSV text of columns: line i joins the i-th cell of every column with ";" and ends with a
// carriage return alone; as many lines as the first column has cells.
QByteArray TextoCSV(const std::vector<QStringList>& colunas);

} // namespace koru
