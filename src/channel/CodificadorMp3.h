#pragma once
// MP3 encoding of 16-bit PCM (libmp3lame): MPEG-1 Layer III at a constant 128 kbit/s, mono or
// stereo as the input. Only the MPEG-1 sample rates (32, 44.1 and 48 kHz) are taken, so the
// stream is always MPEG-1 and is written at the input's own rate.
#include <QByteArray>
#include <QString>

#include <cstdint>

struct lame_global_struct;

namespace koru {

class TCodificadorMp3 {
public:
    static constexpr int KbitsPorSegundo = 128;

    TCodificadorMp3() = default;
    ~TCodificadorMp3();
    TCodificadorMp3(const TCodificadorMp3&) = delete;
    TCodificadorMp3& operator=(const TCodificadorMp3&) = delete;

    // True when the encoder takes this input; sampleRate one of 32000, 44100, 48000 and
    // channels 1 or 2.
    static bool formatoAceito(int sampleRate, int channels);

    // Prepares a new stream. False, with the reason in error, for an input it does not take.
    bool inicia(int sampleRate, int channels, QString* error = nullptr);
    int canais() const { return m_canais; }

    // Encodes frames of interleaved samples (frames × channels values) and returns the MP3
    // bytes ready so far (possibly none: the encoder keeps a few frames back). An empty array
    // on an encoder failure too, with falhou() set.
    QByteArray codifica(const int16_t* amostras, int frames);
    // Encodes what is still held and ends the stream: the last MP3 bytes.
    QByteArray finaliza();
    // The stream's first frame as it stands after finaliza(): the LAME/Info tag, with the
    // stream's length and the encoder delay and padding for gapless decoding. It takes the
    // place of the first frame that codifica() returned (same size).
    QByteArray quadroEtiqueta() const;

    bool falhou() const { return m_falhou; }

private:
    void libera();

    lame_global_struct* m_lame = nullptr;
    int m_canais = 0;
    bool m_falhou = false;
    QByteArray m_saida;  // work buffer
};

} // namespace koru
