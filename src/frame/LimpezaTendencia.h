#pragma once
// The clean-up of a set-up folder without a frame: the age limit of old measurements and the
// size text of the backup folder.
#include <QString>

namespace koru {

// The date `quantidade` calendar months (unidade 0, "Meses") or days (unidade 1, "Dias")
// before the day number `recente`, at the same time of day. A month without that day takes its
// last day (31 May less three months is 28 February).
double DataLimiteLimpeza(double recente, int quantidade, int unidade);

// The size of the backup folder as shown: whole megabytes ("1Mb") from 1000000 bytes, whole
// kilobytes ("999kb") below.
QString TextoTamanhoBackup(qint64 bytes);

} // namespace koru
