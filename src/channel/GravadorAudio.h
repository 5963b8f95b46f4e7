#pragma once
// The microphone recorder of a measuring point: the sound of a source (IFonteAudio) encoded to
// MP3 into one file, with the level of the last 300 ms. One recording runs at a time in the
// whole program: starting one finishes the one that runs, and so does quitting the program.
#include "channel/CodificadorMp3.h"
#include "channel/FonteAudio.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QSaveFile;

namespace koru {

// Peak level of the last 300 ms of sound: the mean of the left and right channels' peaks, in
// percent of full scale, rounded half to even. A mono sound is its own left and right.
class TMedidorNivel {
public:
    static constexpr int JanelaMs = 300;

    void configura(int taxa, int canais);
    void acrescenta(const int16_t* amostras, int frames);
    int nivel() const;
    void limpa();

private:
    int m_canais = 1;
    int m_capacidade = 0;         // frames in 300 ms
    std::vector<uint16_t> m_abs;  // ring of |sample|, m_capacidade × m_canais
    int m_proximo = 0;            // next frame slot
    int m_cheios = 0;             // frames held
};

class TGravadorAudio : public QObject {
    Q_OBJECT
public:
    explicit TGravadorAudio(QObject* parent = nullptr);
    // A recording still running is finished (and its file kept).
    ~TGravadorAudio() override;

    // Records from fonte into arquivo (its folder is made when missing), written through a temporary file
    // that takes the name when the recording ends. Another recorder that runs is finished first.
    // False, with the reason in error, when the source does not start, its format cannot be
    // encoded or the file cannot be created; nothing is left behind then.
    bool inicia(std::unique_ptr<IFonteAudio> fonte, const QString& arquivo, QString* error = nullptr);
    // Ends the recording: the source stops, the rest is encoded and the file takes its name.
    // False, with the reason in error, when the file could not be written (then no file is left).
    // True when nothing was recording.
    bool para(QString* error = nullptr);

    bool gravando() const { return m_fonte != nullptr; }
    QString arquivo() const { return m_arquivo; }
    int nivel() const { return m_nivel.nivel(); }

    // The recorder that runs now, if any.
    static TGravadorAudio* ativo();

signals:
    // Every recording that started ends with this signal, whatever ended it (para(), another
    // recording starting, the program quitting, a failure of the source or of the file).
    // ok false: error tells why; the file is kept only when the source failed, with what it
    // delivered until then.
    void terminou(bool ok, const QString& error);

private:
    void recebe(const QByteArray& pcm);
    bool escreve(const QByteArray& mp3);
    // Ends the recording; manter false drops the file. Returns whether the file was written.
    bool encerra(bool manter, QString erro, QString* errorOut);

    std::unique_ptr<IFonteAudio> m_fonte;
    std::unique_ptr<QSaveFile> m_saida;
    TCodificadorMp3 m_codificador;
    TMedidorNivel m_nivel;
    QByteArray m_resto;      // the part of a frame not yet complete
    QString m_arquivo;
    QString m_erroEscrita;   // first write failure of the running recording
    bool m_encerrando = false;
};

} // namespace koru
