#pragma once
// Where a recording's sound comes from: the computer's microphone (the default audio input), or
// in tests a file. A source delivers 16-bit PCM, interleaved, at one of the MP3 encoder's rates.
#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QAudioSource;
class QIODevice;

namespace koru {

class IFonteAudio : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~IFonteAudio() override = default;

    // Starts the capture; the format is known once it has started. False, with the reason in
    // error, when there is nothing to capture from.
    virtual bool inicia(QString* error) = 0;
    // Ends the capture. What the source still held is delivered (amostras) before it returns.
    virtual void para() = 0;
    virtual int taxa() const = 0;    // frames per second
    virtual int canais() const = 0;  // 1 or 2

signals:
    // Interleaved 16-bit samples in the machine's byte order.
    void amostras(const QByteArray& pcm);
    // The capture stopped on its own by an error.
    void falhou(const QString& error);
};

// The default audio input through Qt Multimedia: 16-bit, at most two channels, at the device's
// own rate when that is 32, 44.1 or 48 kHz, else 48 kHz.
class TFonteMicrofone final : public IFonteAudio {
    Q_OBJECT
public:
    explicit TFonteMicrofone(QObject* parent = nullptr);
    ~TFonteMicrofone() override;

    bool inicia(QString* error) override;
    void para() override;
    int taxa() const override { return m_taxa; }
    int canais() const override { return m_canais; }

private:
    void le();

    QAudioSource* m_source = nullptr;
    QIODevice* m_io = nullptr;
    int m_taxa = 0;
    int m_canais = 0;
    bool m_parando = false;
};

// Makes the source of each new recording (the microphone in the program, a file in tests).
using FabricaFonteAudio = std::function<std::unique_ptr<IFonteAudio>()>;

} // namespace koru
