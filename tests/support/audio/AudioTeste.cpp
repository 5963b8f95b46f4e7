#include "support/audio/AudioTeste.h"

#include <QAudioBuffer>
#include <QAudioDecoder>
#include <QAudioFormat>
#include <QEventLoop>
#include <QFile>
#include <QUrl>
#include <QWaveDecoder>

#include <cmath>
#include <numbers>

namespace koru::teste {

std::vector<int16_t> senoide(int taxa, double freq, double segundos, const std::vector<double>& picos)
{
    const size_t canais = picos.size();
    const size_t frames = size_t(std::lround(taxa * segundos));
    std::vector<int16_t> a(frames * canais);
    for (size_t i = 0; i < frames; ++i) {
        const double s = std::sin(2 * std::numbers::pi * freq * double(i) / taxa);
        for (size_t c = 0; c < canais; ++c)
            a[i * canais + c] = int16_t(std::lround(picos[c] * 32767.0 * s));
    }
    return a;
}

bool escreveWav(const QString& arquivo, int taxa, int canais, const std::vector<int16_t>& amostras)
{
    QAudioFormat f;
    f.setSampleRate(taxa);
    f.setChannelCount(canais);
    f.setSampleFormat(QAudioFormat::Int16);
    QFile file(arquivo);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QWaveDecoder wav(&file, f);
    if (!wav.open(QIODevice::WriteOnly))
        return false;
    const qint64 n = qint64(amostras.size() * sizeof(int16_t));
    const bool ok = wav.write(reinterpret_cast<const char*>(amostras.data()), n) == n;
    wav.close();  // writes the data length into the header
    return ok;
}

// ---- WAV source ----------------------------------------------------------------------------

TFonteWav::TFonteWav(QString arquivo, bool tempoReal, int blocoMs, QObject* parent)
    : IFonteAudio(parent), m_arquivo(std::move(arquivo)), m_tempoReal(tempoReal), m_blocoMs(blocoMs)
{
    m_timer.setInterval(tempoReal ? blocoMs : 0);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        entrega(qsizetype(m_taxa) * m_canais * 2 * m_blocoMs / 1000);
        if (esgotada() && repete)
            m_pos = 0;
        if (esgotada())
            m_timer.stop();
    });
}

bool TFonteWav::inicia(QString* error)
{
    QFile file(m_arquivo);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QWaveDecoder wav(&file);
    if (!wav.open(QIODevice::ReadOnly) || wav.audioFormat().sampleFormat() != QAudioFormat::Int16) {
        *error = QStringLiteral("not a 16-bit WAV file");
        return false;
    }
    m_pcm = wav.readAll();
    m_pos = 0;
    m_taxa = wav.audioFormat().sampleRate();
    m_canais = wav.audioFormat().channelCount();
    m_timer.start();
    return true;
}

void TFonteWav::entrega(qsizetype bytes)
{
    bytes = std::min(bytes, m_pcm.size() - m_pos);
    if (bytes <= 0)
        return;
    emit amostras(m_pcm.mid(m_pos, bytes));
    m_pos += bytes;
}

void TFonteWav::para()
{
    m_timer.stop();
    if (!m_tempoReal)
        entrega(m_pcm.size() - m_pos);
}

bool TFonteAusente::inicia(QString* error)
{
    *error = QStringLiteral("Nenhum dispositivo de entrada de áudio");
    return false;
}

// ---- Decoding ------------------------------------------------------------------------------

int TAudioDecodificado::cruzamentosZero(int c, double t0, double t1) const
{
    const size_t i0 = size_t(t0 * taxa), i1 = std::min(size_t(t1 * taxa), amostras.size() / size_t(canais));
    int n = 0;
    for (size_t i = i0 + 1; i < i1; ++i)
        if ((amostras[(i - 1) * canais + c] < 0) != (amostras[i * canais + c] < 0))
            ++n;
    return n;
}

TAudioDecodificado decodifica(const QString& arquivo)
{
    TAudioDecodificado r;
    QAudioDecoder d;
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Float);
    d.setAudioFormat(f);
    d.setSource(QUrl::fromLocalFile(arquivo));
    QEventLoop loop;
    QObject::connect(&d, &QAudioDecoder::bufferReady, &loop, [&] {
        const QAudioBuffer b = d.read();
        r.taxa = b.format().sampleRate();
        r.canais = b.format().channelCount();
        if (b.format().sampleFormat() != QAudioFormat::Float) {
            r.erro = QStringLiteral("decoder gave no floats");
            return;
        }
        const float* p = b.constData<float>();
        r.amostras.insert(r.amostras.end(), p, p + b.sampleCount());
    });
    QObject::connect(&d, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&d, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), &loop, [&] {
        r.erro = d.errorString();
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, [&] {
        r.erro = QStringLiteral("decoder timed out");
        loop.quit();
    });
    d.start();
    loop.exec();
    r.ok = r.erro.isEmpty() && !r.amostras.empty();
    return r;
}

} // namespace koru::teste
