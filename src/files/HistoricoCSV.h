#pragma once
// The comma-separated copy of trend documents (".HST9") for a spreadsheet: a header naming the
// point, the band names and both alarm levels, then one line per stored measurement (date,
// speed, temperature, the 15 bands), oldest first. Windows-1252 text with CR LF line ends,
// below "Arquivos CSV" of the base data folder, mirroring the data tree without the tab folder:
// Planta/M1/P1/V 1kHz 4k/V 1kHz 4k.HST9 gives Arquivos CSV/Planta/M1/P1/V 1kHz 4k.csv.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

// The file a trend document is exported to; empty when the document is not inside the base.
QString NomeHistoricoCSV(const QString& base, const QString& historico);

// The text of the export of one trend document; empty when the document is missing or cannot
// be read, or keeps no row dated after 40000 (then nothing is written).
QByteArray TextoHistoricoCSV(const QString& base, const QString& historico);

enum class TResultadoCSV { Escrito, Vazio, Falhou };

// Exports one trend document, replacing an earlier export; erro tells why one failed.
TResultadoCSV ExportaHistoricoCSV(const QString& base, const QString& historico, QString* erro = nullptr);

struct TExportacaoCSV {
    int Escritos = 0;
    bool Interrompido = false;
    QStringList Falhas;  // relative paths of the exports that could not be written, and why
};

// Exports every trend document below pasta (extension matched in any case; links not
// followed). `continua` is asked before each document: false stops the walk there.
TExportacaoCSV ExportaPastaCSV(const QString& base, const QString& pasta, const std::function<bool()>& continua = {});

} // namespace koru
