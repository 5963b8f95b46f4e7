#pragma once
// What the files window shows of one stored file and where a double-click leads: a
// measurement's values and notes, a configuration's name, and the configuration of a
// measurement.
#include <QString>
#include <QStringList>

namespace koru {

// The preview of a measurement (".KORU8"): the five notes of [Notas] "Nota0" to "Nota4" with
// their line breaks, and the label texts "RMS = 3,20", "Pico = 9,10" (two decimals, the
// system's separator) and "Data = 45362,625" (the stored text with the system's separator).
// A missing value, or one that is no number, leaves its label without one ("RMS = ").
struct TPreviaMedida {
    QStringList Notas;  // always five
    QString RMS, Pico, Data;
};
TPreviaMedida LePreviaMedida(const QString& arquivo);
// The label texts without a measurement.
TPreviaMedida PreviaVazia();

// The "NomeConfig" of a configuration document without its ".CFG9" (case ignored); empty when
// the document cannot be read.
QString NomeDaConfig(const QString& arquivo);

// The configuration a measurement opens: data folder/channel folder name.CFG9 (the data folder
// two levels above the measurement's folder); when that file is missing, the one that its
// set-up folder's trend document names, when it lies inside the base. Empty when the
// measurement has fewer than three folder levels inside the base, or its trend names a
// configuration outside it. A missing configuration comes back as the first path, for the
// opening to report.
QString ConfigDaMedida(const QString& base, const QString& medida);

} // namespace koru
