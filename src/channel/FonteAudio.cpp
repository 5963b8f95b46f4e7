/*
 * Captures sound from the default input device and passes it on as blocks of 16-bit samples.
 * Starting opens the device and connects its signals, each arrival of data is forwarded at once,
 * and stopping drains what is left. The device pointer m_io belongs to m_source and is null
 * whenever no capture runs.
 */
#include "channel/FonteAudio.h"

#include "channel/CodificadorMp3.h"
#include "platform/Translate.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace koru {

namespace {

// The capture format: 16-bit, one or two channels, an MP3 rate (the sound server converts).
QAudioFormat formatoCaptura(const QAudioDevice& dispositivo)
{
    const QAudioFormat preferido = dispositivo.preferredFormat();
    QAudioFormat f;
    f.setSampleFormat(QAudioFormat::Int16);
    f.setChannelCount(qBound(1, preferido.channelCount() > 0 ? preferido.channelCount() : 2, 2));
    const int taxa = preferido.sampleRate();
    // The channel count is set first because the rate is tested together with it; a rate the
    // encoder does not accept becomes 48000.
    f.setSampleRate(TCodificadorMp3::formatoAceito(taxa, f.channelCount()) ? taxa : 48000);
    return f;
}

} // namespace

TFonteMicrofone::TFonteMicrofone(QObject* parent) : IFonteAudio(parent) {}

TFonteMicrofone::~TFonteMicrofone()
{
    if (m_source)
        m_source->stop();
}

bool TFonteMicrofone::inicia(QString* error)
{
    const QAudioDevice dispositivo = QMediaDevices::defaultAudioInput();
    if (dispositivo.isNull()) {
        if (error)
            *error = tr_("Nenhum dispositivo de entrada de áudio");
        return false;
    }
    const QAudioFormat formato = formatoCaptura(dispositivo);
    delete m_source;
    m_source = new QAudioSource(dispositivo, formato, this);
    m_io = m_source->start();
    // The signals are connected only after this test, so a failed start is reported by the return
    // value and not also by falhou.
    if (!m_io || m_source->error() != QAudio::NoError) {
        if (error)
            *error = tr_("O dispositivo de entrada de áudio não pôde ser aberto") + QStringLiteral(": ")
                     + dispositivo.description();
        m_source->stop();
        m_io = nullptr;
        return false;
    }
    m_taxa = formato.sampleRate();
    m_canais = formato.channelCount();
    connect(m_io, &QIODevice::readyRead, this, &TFonteMicrofone::le);
    connect(m_source, &QAudioSource::stateChanged, this, [this](QAudio::State s) {
        if (s == QAudio::StoppedState && !m_parando && m_source->error() != QAudio::NoError)
            emit falhou(tr_("A captura de áudio parou por um erro do dispositivo"));
    });
    return true;
}

void TFonteMicrofone::le()
{
    if (!m_io)
        return;
    const QByteArray dados = m_io->readAll();
    if (!dados.isEmpty())
        emit amostras(dados);
}

void TFonteMicrofone::para()
{
    if (!m_source)
        return;
    // The flag keeps the state handler quiet during a wanted stop. The last samples are read
    // before stop(), while m_io is still valid.
    m_parando = true;
    le();
    m_source->stop();
    m_io = nullptr;
    m_parando = false;
}

} // namespace koru
