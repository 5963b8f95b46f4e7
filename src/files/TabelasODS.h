#pragma once
// The operating-deflection-shape tables of a folder's configurations: the synchronised
// waveforms of their first tabs with the first one's once-per-revolution marks ("_ODS_T.csv":
// header "K0;ms;<channel>;...", one line per sample up to the first configuration's last
// pulse, each ended by CR alone) and the 1x vector of each ("_ODS_V.csv": "<channel>;<RMS
// amplitude>;<phase in degrees>", CR LF). Two ";" text tables, Windows-1252; a channel name
// holding ";", a quote or a line break stands in double quotes, its quotes doubled.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace koru {

// The 1x component of a waveform over the whole revolutions between its first and its
// second-to-last pulse: its RMS amplitude and its phase (0 to 360 degrees). Not valid with
// fewer than three pulses or pulses that do not lie inside the waveform in increasing order.
struct TVetor1X {
    bool Valido = false;
    double Amplitude = 0;
    double Fase = 0;
};
TVetor1X Vetor1X(const std::vector<float>& x, const std::vector<int>& pulsos);

class TTabelasODS {
public:
    // One configuration's first tab, in the order they are handled: the first one's pulses
    // and sample interval (ms) make the "K0" and "ms" columns.
    void Adiciona(const QString& canal, const std::vector<float>& sinal, float taqu, const std::vector<int>& pulsos);
    int Colunas() const { return int(m_colunas.size()); }
    // The channels whose 1x vector could not be computed ("Mancal LA;;" in the table).
    const QStringList& SemVetor() const { return m_semVetor; }

    QByteArray TextoTempo() const;
    QByteArray TextoVetores() const;

private:
    struct Coluna {
        QString Canal;
        std::vector<float> Sinal;
    };
    std::vector<Coluna> m_colunas;
    std::vector<int> m_pulsos;  // of the first configuration
    double m_taqu = 0;
    QStringList m_vetores, m_semVetor;
};

// The name both tables start with: the ODS base folder, then the chosen folder's path below
// the base data folder ("Planta/L1" gives <ods>/Planta/L1); the base data folder itself gives
// its own name. Empty for a folder outside the base data folder.
QString NomeSaidaODS(const QString& base, const QString& pastaODS, const QString& pasta);

// Writes <saida>_ODS_V.csv and <saida>_ODS_T.csv (creating the missing folders); false with
// the reason when one of them could not be written.
bool GravaTabelasODS(const QString& saida, const TTabelasODS& tabelas, QString* erro = nullptr);

} // namespace koru
