#pragma once
// The readings of a route that came back from a ZR31x collector, in its route structure (name
// tables, one readings file per point, waveform files), become measurements and trend rows:
// for every point the configuration it belongs to is found in the data folder, and every tab of
// every channel gets one measurement file (".KORU8") and one row in its trend document.
//
// A readings line: date and time, velocity RMS, envelope peak, acceleration peak, temperature,
// speed. A waveform (two characters per sample, 0..4095) is averaged over its blocks in the
// frequency domain, transformed back and scaled so that its overall value is the collector's.
//
// Names from the collector pass the safe-name check and configurations are found inside the
// data folder only; a point that cannot be converted is left with a line in `log`.
#include "core/Tipos.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

// The readings line's date and time: the system's short date and long time, else
// dd/MM/yyyy HH:mm:ss. False when it is neither.
bool DataLeituraColetor(const QString& texto, double& dia);

// The set-up name of a tab: "V 2kHz 8k"; empty for an unsupported lines index (not 1..3) or a
// frequency index above 8.
QString NomeNormaColetor(int idxNorma, int idxFreq, int idxPontos);

// One block of samples into the running sum of magnitude spectra (`ProcessaBlocoSinal`):
// DC removed, spectrum of NrPontos lines with the given line step, integrated once above 4 Hz
// for velocity (kind 2), magnitudes scaled by 1.4142 / (NrPontos - 1). fase gets the phases.
void ProcessaBlocoSinal(std::vector<float>& bloco, int idxNorma, float taquMs, float passoHz,
                        std::vector<float>& soma, std::vector<float>& fase);

class ConversaoColetor {
public:
    explicit ConversaoColetor(QString base);

    // Called before each point with its configuration's file name.
    std::function<void(const QString& nomeConfig)> antesDoPonto;
    // Called after each point with its configuration's path (the dashboard status).
    std::function<void(const QString& config)> aposPonto;
    // Lines for the memo: points and tabs left out, and why.
    QStringList log;
    // Called with the first line of "TOTAL.RTT", the number of points, when it is one.
    std::function<void(int pontos)> totalLido;

    // Converts the route structure in pasta. False when it holds no "00.TXT" or "0.TXT".
    bool converte(const QString& pasta);
    // One point: its name table and position (from 0) in it, its path below the top folder.
    void ConvertePontoColetor(const QString& tabela, int indice, const QString& caminhoPonto);

    TColetor Coletor;

private:
    bool Salva_Sinal_Coletor(const QString& tabela);
    QString arquivo(const QString& nome) const;  // an entry of the folder, any case
    void visita(const QStringList& codigosAcima, const QString& tabela, const QString& caminho, int nivel);

    QString m_base;
    QString m_pasta;
    QString m_topo;
    QString m_config;
    QHash<QString, QString> m_entradas;  // upper-case name -> name
};

} // namespace koru
