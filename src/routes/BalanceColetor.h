#pragma once
// The balancing jobs a ZR31x collector carried out on its own ("DIRBAL", one INI file each,
// keys in "Dados"): each becomes a calibration file (".CalBal") that the balancing window opens
// and computes, and a result file (".BalDados") for the balance report.
#include "balancing/IBalanceColetor.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace koru {

// The computation alone, with the data folder as the base of stored pictures.
std::unique_ptr<IBalanceColetor> CriaBalanceSemJanela(const QString& base);

// Writes the calibration file of one job file (key by key into an existing file of that name).
// False with erro when the job has no safe name or the file cannot be written; nome gets the
// job's name.
bool EscreveCalBalColetor(const QString& arquivoJob, const QString& pastaBal, QString* nome, QString* erro);

// Every "*.TXT" job of pasta in name order: calibration file into pastaBal, computed by balance,
// result file into pastaDadosBal. A job that cannot be converted or computed is skipped with a
// line in the returned log; the next follows.
QStringList Files_To_Bal(const QString& pasta, const QString& pastaBal, const QString& pastaDadosBal,
                         IBalanceColetor& balance);

} // namespace koru
