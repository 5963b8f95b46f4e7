#pragma once
// The machine record (".CDT1"): in the machine folder, a JSON document named after the folder,
// with a free table of the machine's data (bold cells), a dated history of events, the
// analyst's diagnosis and measures with their dates, and the collection period. The machine's
// photo is the record's path with ".jpg".
//
//   "Diagnostico", "Providencias"            memo texts
//   "DataDiagnostico", "DataProvidencias"    day numbers as texts ("0" for none)
//   "Cadastro"."PeriodoColeta"               days, 0..500 (also read at the root)
//   "Cadastro"."Linhas", "Cadastro"."Bold"   rows of cell texts and of bold flags
//   "Historico"."Data"/"Titulo"/"Descritivo" one-element arrays per entry
//
// Each part is read on its own: a part that does not read is left empty.
#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

inline constexpr int PeriodoColetaMaximo = 500;

struct TEntradaHistorico {
    double Data = 0;  // day number; below the first measurement date (temData) the entry has none
    QString Titulo;
    QString Descritivo;
};

struct TCadastro {
    std::vector<QStringList> Linhas;   // the table's rows of cells
    std::vector<std::vector<bool>> Bold;
    int PeriodoColeta = 0;
    QString Diagnostico;
    double DataDiagnostico = 0;
    QString Providencias;
    double DataProvidencias = 0;
    std::vector<TEntradaHistorico> Historico;
};

// The record's document bytes (history entries with text but no date are kept with date 0).
QByteArray DocumentoCadastro(const TCadastro& c);
// Reads a record; false with erro when the file cannot be read or is no JSON object (the
// record is then empty).
bool LeCadastro(const QString& nome, TCadastro* c, QString* erro = nullptr);
// Writes a record atomically; false with erro when it could not be written.
bool SalvaCadastro(const QString& nome, const TCadastro& c, QString* erro = nullptr);

// History order: by date, entries of the same date by title, then description; entries without
// a date last, in the order they had.
void OrdenaHistorico(std::vector<TEntradaHistorico>& h);

// The record of a machine folder ("<folder>/<folder name>.CDT1") and its photo.
QString NomeCadastroDaPasta(const QString& pasta);
QString FotoDoCadastro(const QString& nomeCadastro);

// Copies the record and its photo (when they exist) to the same place below the dashboard
// folder, which must exist; the record must lie inside base. The target folder is created.
// False with erro when a copy failed; true when there was nothing to copy.
bool CopiaCadastroDashBoard(const QString& base, const QString& dashBoard, const QString& nomeCadastro,
                            QString* erro = nullptr);

} // namespace koru
