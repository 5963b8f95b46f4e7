#pragma once
// Sound for the recorder's tests: WAV files made by the tests, a recording source that plays a
// WAV file in place of the microphone, and the MP3 decoder of the player's backend to read back
// what was recorded.
#include "channel/FonteAudio.h"

#include <QByteArray>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <vector>

namespace koru::teste {

// Interleaved 16-bit frames of a sine of freq Hz, each channel at its own peak (fraction of
// full scale), for segundos seconds.
std::vector<int16_t> senoide(int taxa, double freq, double segundos, const std::vector<double>& picos);

// Writes a 16-bit PCM WAV file; false when it cannot be written.
bool escreveWav(const QString& arquivo, int taxa, int canais, const std::vector<int16_t>& amostras);

// A source that plays a 16-bit WAV file. At its own pace it hands over blocks of blocoMs as
// fast as the event loop turns, and para() hands over what is left, so a recording of it always
// holds the whole file; in real time the blocks come at the pace of the sound and para() ends
// there.
class TFonteWav final : public IFonteAudio {
    Q_OBJECT
public:
    explicit TFonteWav(QString arquivo, bool tempoReal = false, int blocoMs = 100, QObject* parent = nullptr);

    bool inicia(QString* error) override;
    void para() override;
    int taxa() const override { return m_taxa; }
    int canais() const override { return m_canais; }
    // Everything was handed over.
    bool esgotada() const { return m_pos >= m_pcm.size(); }
    // A source whose file ran out starts again at its beginning (screenshots).
    bool repete = false;

private:
    void entrega(qsizetype bytes);

    QString m_arquivo;
    bool m_tempoReal;
    int m_blocoMs;
    QTimer m_timer;
    QByteArray m_pcm;
    qsizetype m_pos = 0;
    int m_taxa = 0;
    int m_canais = 0;
};

// A source that never starts: no input device.
class TFonteAusente final : public IFonteAudio {
    Q_OBJECT
public:
    bool inicia(QString* error) override;
    void para() override {}
    int taxa() const override { return 0; }
    int canais() const override { return 0; }
};

// An MP3 file decoded by Qt Multimedia (QAudioDecoder): samples as floats, interleaved.
struct TAudioDecodificado {
    bool ok = false;
    QString erro;
    int taxa = 0;
    int canais = 0;
    std::vector<float> amostras;
    double segundos() const { return taxa && canais ? double(amostras.size()) / canais / taxa : 0; }
    // Sign changes of channel c between the times t0 and t1 (seconds).
    int cruzamentosZero(int c, double t0, double t1) const;
};
TAudioDecodificado decodifica(const QString& arquivo);

} // namespace koru::teste
