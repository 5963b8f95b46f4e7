/*
 * Plays one local audio file at a time through a QMediaPlayer created at the first successful
 * abre. A non-empty m_arquivo marks a file as open: toca needs it, and errors are reported only
 * while it is set. Before a player exists the control calls do nothing.
 */
#include "channel/ReprodutorAudio.h"

#include "platform/Translate.h"

#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QUrl>

namespace koru {

TReprodutorAudio::~TReprodutorAudio()
{
    if (m_player)
        m_player->stop();
}

QString TReprodutorAudio::MensagemArquivo(const QString& arquivo)
{
    return tr_("Verifique o caminho do arquivo.") + QLatin1Char(' ') + QDir::toNativeSeparators(arquivo)
           + QStringLiteral(" !");
}

void TReprodutorAudio::criaPlayer()
{
    if (m_player)
        return;
    // Player and output are children of this object, which frees them.
    m_player = new QMediaPlayer(this);
    m_saida = new QAudioOutput(this);
    m_player->setAudioOutput(m_saida);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e, const QString&) {
        if (e != QMediaPlayer::NoError && !m_arquivo.isEmpty())
            emit falhou(MensagemArquivo(m_arquivo));
    });
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &TReprodutorAudio::estadoMudou);
}

bool TReprodutorAudio::abre(const QString& arquivo)
{
    // Closing first means a failed open leaves no earlier file loaded.
    fecha();
    QFile f(arquivo);
    // A trial open reports a missing or unreadable file at once, before the player is involved.
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        emit falhou(MensagemArquivo(arquivo));
        return false;
    }
    f.close();
    criaPlayer();
    // Set before the source, so an error raised while loading can name the file.
    m_arquivo = arquivo;
    m_player->setSource(QUrl::fromLocalFile(arquivo));
    return true;
}

void TReprodutorAudio::toca()
{
    if (m_player && !m_arquivo.isEmpty())
        m_player->play();
}

void TReprodutorAudio::pausa()
{
    if (m_player)
        m_player->pause();
}

void TReprodutorAudio::para()
{
    if (m_player)
        m_player->stop();
}

void TReprodutorAudio::fecha()
{
    // Cleared first, so an error raised by the stop or the empty source is not reported.
    m_arquivo.clear();
    if (m_player) {
        m_player->stop();
        m_player->setSource(QUrl());
    }
}

bool TReprodutorAudio::tocando() const
{
    return m_player && m_player->playbackState() == QMediaPlayer::PlayingState;
}

// Qt learns the duration while loading, so it can still be 0 just after abre.
qint64 TReprodutorAudio::duracaoMs() const { return m_player ? m_player->duration() : 0; }

} // namespace koru
