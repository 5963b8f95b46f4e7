#pragma once
// The ZR310 collector's exchange files, in a folder the collector and the program share:
//
//   <collector>/<route>/<route>.RotaZR1      [Geral] Nome (the route document relative to the
//                                            base, no extension), NR_P (point files), PL = 0;
//                                            copied to "<route>.RotaZR1bck" after writing
//   <collector>/<route>/<route>_<n>.ZRRT1    one per exported channel, n from 0:
//       [Dir] 0, 1, ...                      the point's path parts (configuration name last)
//       [Geral] Nr_Dir, Coletor = ZR310, Nome (the channel's), Lido, Nr_N
//       [N_<tab>] N (kind), AR1/AR2 (band 0 levels), AP1/AP2 (band 1 levels), in tenths;
//                 D_0, D_1, ... readings appended by the collector: date TAB RMS TAB peak
//
// The ZR310 measures velocity to 2 kHz, envelope to 1 kHz and acceleration to 5 kHz, 8k
// lines: a channel is exported when its last tab is set up so. The import turns the readings
// of the points the collector has read into trend rows and measurement files.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

class TransporteHid;

// A level text (either decimal separator) as whole tenths: level x 10 in single precision,
// halves to the even one; false when the text is no number.
bool NivelParaColetor(const QString& nivel, qint64* decimos);
double NivelDeColetor(qint64 decimos);
// The set-up of a ZR310 kind: 0 "E 1kHz 8k", 1 "A 5kHz 8k", 2 "V 2kHz 8k"; empty otherwise.
QString NomeSetupZR310(int norma);

// Progress of a long job: parts done, total and what is being worked on; returns false to stop.
using ProgressoZR310 = std::function<bool(int feito, int total, const QString& item)>;

struct TResultadoZR310 {
    bool ok = false;
    QString erro;        // why nothing (or not all) was done
    int pontos = 0;      // point files written (export), readings added (import), files cleared
    QStringList avisos;  // items skipped with their reason
};

// Writes the route document rota (below base) as exchange files in the collector folder.
TResultadoZR310 ExportaRotaZR310(const QString& base, const QString& rota, const QString& pastaColetor,
                                 const ProgressoZR310& progresso = {});

// The route folder named by pastaRota, which must lie directly in the collector folder; its
// name, or empty with erro.
QString NomeRotaZR310(const QString& pastaColetor, const QString& pastaRota, QString* erro = nullptr);
// The readings of the read points of the route folder into trends and measurement files below
// base.
TResultadoZR310 ImportaRotaZR310(const QString& base, const QString& pastaColetor, const QString& pastaRota,
                                 const ProgressoZR310& progresso = {});
// Every point of the route folder unread ("Lido" 0); with apagaLeituras its readings deleted.
TResultadoZR310 LimpaRotaZR310(const QString& pastaColetor, const QString& pastaRota, bool apagaLeituras,
                               const ProgressoZR310& progresso = {});

// The clock-set report of a ZR310: report id 0, "DATA", day, month, year - 2000, hour, minute,
// second, day of the week (1 Sunday .. 7 Saturday), CR, zeros up to comprimento bytes.
QByteArray RelatorioDataHoraZR310(const QDateTime& agora, int comprimento);
// Sends it when a collector is open on hid; false when none is (or the write failed).
bool EnviaDataHoraZR310(TransporteHid* hid, const QDateTime& agora);

} // namespace koru
