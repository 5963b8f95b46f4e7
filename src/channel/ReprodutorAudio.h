#pragma once
// Playback of a listed recording (Qt Multimedia's media player on the default audio output).
// The player is made when the first file is opened, so a window that never plays sets up no
// audio output.
#include <QObject>
#include <QString>

class QAudioOutput;
class QMediaPlayer;

namespace koru {

class TReprodutorAudio : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~TReprodutorAudio() override;

    // Opens a file for playing (it plays on toca()). A file that is missing or cannot be read,
    // and a file the player then fails to load or play, give falhou with the message of
    // MensagemArquivo; abre() returns false for the first kind.
    bool abre(const QString& arquivo);
    void toca();
    void pausa();
    void para();
    // Stops and lets the file go.
    void fecha();

    QString arquivo() const { return m_arquivo; }
    bool tocando() const;
    // Length of the open file in ms once the player has read it (0 before).
    qint64 duracaoMs() const;
    // The player, once made (tests wait on its signals).
    QMediaPlayer* player() const { return m_player; }

    // "Verifique o caminho do arquivo." and the file's name with " !".
    static QString MensagemArquivo(const QString& arquivo);

signals:
    void falhou(const QString& mensagem);
    // Playing, paused or stopped changed.
    void estadoMudou();

private:
    void criaPlayer();

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_saida = nullptr;
    QString m_arquivo;
};

} // namespace koru
