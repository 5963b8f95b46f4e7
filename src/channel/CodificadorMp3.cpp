/*
 * Drives one LAME encoder through a fixed order of calls: inicia(), then codifica() as often as
 * needed, finaliza() and last quadroEtiqueta(). The handle m_lame tells whether a stream exists.
 * The flag m_falhou latches the first encoding failure, after which codifica() and finaliza()
 * return empty arrays until inicia() runs again.
 */
#include "channel/CodificadorMp3.h"

#include "platform/Translate.h"

#include <lame/lame.h>

namespace koru {

TCodificadorMp3::~TCodificadorMp3() { libera(); }

void TCodificadorMp3::libera()
{
    if (m_lame)
        lame_close(m_lame);
    m_lame = nullptr;
}

bool TCodificadorMp3::formatoAceito(int sampleRate, int channels)
{
    return (sampleRate == 32000 || sampleRate == 44100 || sampleRate == 48000) && (channels == 1 || channels == 2);
}

bool TCodificadorMp3::inicia(int sampleRate, int channels, QString* error)
{
    // The previous stream goes first, so a rejected format also leaves the object without an
    // encoder.
    libera();
    m_falhou = false;
    m_canais = 0;
    if (!formatoAceito(sampleRate, channels)) {
        if (error)
            *error = tr_("Formato de áudio não aceito pelo codificador de MP3")
                     + QStringLiteral(" (%1 Hz, %2)").arg(sampleRate).arg(channels);
        return false;
    }
    m_lame = lame_init();
    if (!m_lame) {
        if (error)
            *error = tr_("O codificador de MP3 falhou");
        return false;
    }
    lame_set_in_samplerate(m_lame, sampleRate);
    lame_set_out_samplerate(m_lame, sampleRate);
    lame_set_num_channels(m_lame, channels);
    lame_set_mode(m_lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_VBR(m_lame, vbr_off);
    lame_set_brate(m_lame, KbitsPorSegundo);
    lame_set_quality(m_lame, 5);
    lame_set_bWriteVbrTag(m_lame, 1);
    // The settings above take effect here, so they must come first. Freeing the handle on failure
    // keeps a non-null m_lame meaning "ready to encode".
    if (lame_init_params(m_lame) < 0) {
        libera();
        if (error)
            *error = tr_("O codificador de MP3 falhou");
        return false;
    }
    m_canais = channels;
    return true;
}

QByteArray TCodificadorMp3::codifica(const int16_t* amostras, int frames)
{
    if (!m_lame || m_falhou || frames <= 0)
        return {};
    // The worst case the library names: 1.25 × samples + 7200 bytes.
    const int tamanho = frames + frames / 4 + 7200;
    // The buffer only grows, so blocks of similar size reuse it without allocating.
    if (m_saida.size() < tamanho)
        m_saida.resize(tamanho);
    auto* pcm = const_cast<short*>(reinterpret_cast<const short*>(amostras));
    auto* mp3 = reinterpret_cast<unsigned char*>(m_saida.data());
    // Both calls count samples per channel. Mono passes the same buffer as left and right.
    const int n = m_canais == 2 ? lame_encode_buffer_interleaved(m_lame, pcm, frames, mp3, tamanho)
                                : lame_encode_buffer(m_lame, pcm, pcm, frames, mp3, tamanho);
    if (n < 0) {
        m_falhou = true;
        return {};
    }
    // Returns a deep copy, because the next call overwrites m_saida.
    return QByteArray(m_saida.constData(), n);
}

QByteArray TCodificadorMp3::finaliza()
{
    if (!m_lame || m_falhou)
        return {};
    QByteArray fim(7200, Qt::Uninitialized);
    const int n = lame_encode_flush(m_lame, reinterpret_cast<unsigned char*>(fim.data()), int(fim.size()));
    if (n < 0) {
        m_falhou = true;
        return {};
    }
    fim.truncate(n);
    return fim;
}

QByteArray TCodificadorMp3::quadroEtiqueta() const
{
    if (!m_lame)
        return {};
    // With no buffer, the call only reports the size needed.
    const size_t precisa = lame_get_lametag_frame(m_lame, nullptr, 0);
    if (precisa == 0)
        return {};
    QByteArray q(qsizetype(precisa), Qt::Uninitialized);
    const size_t n = lame_get_lametag_frame(m_lame, reinterpret_cast<unsigned char*>(q.data()), precisa);
    // A result above the buffer size means that nothing was written.
    if (n == 0 || n > precisa)
        return {};
    q.truncate(qsizetype(n));
    return q;
}

} // namespace koru
