/*
 * Records PCM from a source as MP3 while metering its peak level. Samples arrive by signal in
 * recebe, which cuts them into whole frames, feeds the meter and the encoder, and passes the
 * result to escreve. Whatever ends a recording goes through encerra, which drains the source,
 * completes the file and only then emits terminou. The global g_ativo, set by inicia and cleared
 * by encerra, keeps recorders from running side by side.
 */
#include "channel/GravadorAudio.h"

#include "platform/Translate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace koru {

// ---- Level ---------------------------------------------------------------------------------

void TMedidorNivel::configura(int taxa, int canais)
{
    m_canais = std::clamp(canais, 1, 2);
    // At 44100 Hz the window is 13230 frames. The minimum of 1 keeps the modulo in acrescenta from
    // dividing by zero.
    m_capacidade = std::max(1, int(std::lround(double(taxa) * JanelaMs / 1000.0)));
    m_abs.assign(size_t(m_capacidade) * size_t(m_canais), 0);
    m_proximo = 0;
    m_cheios = 0;
}

void TMedidorNivel::limpa()
{
    std::fill(m_abs.begin(), m_abs.end(), uint16_t(0));
    m_proximo = 0;
    m_cheios = 0;
}

void TMedidorNivel::acrescenta(const int16_t* amostras, int frames)
{
    if (m_capacidade <= 0 || frames <= 0)
        return;
    // Only the last 300 ms of a long block can matter.
    if (frames > m_capacidade) {
        amostras += size_t(frames - m_capacidade) * size_t(m_canais);
        frames = m_capacidade;
    }
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < m_canais; ++c) {
            // Held as int because -32768 has no positive 16-bit counterpart; its magnitude 32768
            // still fits uint16_t.
            const int v = amostras[size_t(f) * size_t(m_canais) + size_t(c)];
            m_abs[size_t(m_proximo) * size_t(m_canais) + size_t(c)] = uint16_t(v < 0 ? -v : v);
        }
        m_proximo = (m_proximo + 1) % m_capacidade;
    }
    m_cheios = std::min(m_capacidade, m_cheios + frames);
}

int TMedidorNivel::nivel() const
{
    if (m_cheios == 0)
        return 0;
    uint16_t pico[2] = {0, 0};
    // Until the ring is full the frames held are its first slots.
    const int n = m_cheios * m_canais;
    for (int i = 0; i < n; ++i)
        pico[i % m_canais] = std::max(pico[i % m_canais], m_abs[size_t(i)]);
    if (m_canais == 1)
        pico[1] = pico[0];
    // Two peaks of 4096 give 0.125, and 12.5 percent rounds to the even 12.
    const double media = (double(pico[0]) + double(pico[1])) / 2.0 / 32768.0;
    return int(std::nearbyint(media * 100.0));
}

// ---- Recorder ------------------------------------------------------------------------------

namespace {
TGravadorAudio* g_ativo = nullptr;
} // namespace

TGravadorAudio* TGravadorAudio::ativo() { return g_ativo; }

TGravadorAudio::TGravadorAudio(QObject* parent) : QObject(parent)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { para(); });
}

TGravadorAudio::~TGravadorAudio()
{
    // No one listens any more: the file is kept all the same.
    const QSignalBlocker bloqueio(this);
    // The blocker silences only this object's own signals; the source's last samples still reach
    // recebe.
    para();
}

bool TGravadorAudio::inicia(std::unique_ptr<IFonteAudio> fonte, const QString& arquivo, QString* error)
{
    para();
    if (g_ativo && g_ativo != this)
        g_ativo->para();

    auto recusa = [&](const QString& motivo) {
        if (error)
            *error = motivo;
        return false;
    };
    if (!fonte)
        return recusa(tr_("Nenhum dispositivo de entrada de áudio"));
    QString motivo;
    // The source must start first, since its rate and channel count are known only then. Every
    // later refusal therefore has to stop it again.
    if (!fonte->inicia(&motivo))
        return recusa(motivo);
    if (!m_codificador.inicia(fonte->taxa(), fonte->canais(), &motivo)) {
        fonte->para();
        return recusa(motivo);
    }
    QFileInfo(arquivo).dir().mkpath(QStringLiteral("."));  // a failure shows in the open below
    auto saida = std::make_unique<QSaveFile>(arquivo);
    if (!saida->open(QIODevice::WriteOnly)) {
        fonte->para();
        return recusa(saida->errorString());
    }

    // All steps that can refuse are behind us. The output and the meter are set up before the
    // connections, so recebe finds them ready.
    m_fonte = std::move(fonte);
    m_saida = std::move(saida);
    m_arquivo = arquivo;
    m_resto.clear();
    m_erroEscrita.clear();
    m_nivel.configura(m_fonte->taxa(), m_fonte->canais());
    connect(m_fonte.get(), &IFonteAudio::amostras, this, &TGravadorAudio::recebe);
    // The source's own failure keeps what it delivered until then.
    connect(m_fonte.get(), &IFonteAudio::falhou, this, [this](const QString& e) { encerra(true, e, nullptr); });
    g_ativo = this;
    return true;
}

void TGravadorAudio::recebe(const QByteArray& pcm)
{
    if (!m_saida || !m_erroEscrita.isEmpty())
        return;
    m_resto.append(pcm);
    // A stereo frame takes 4 bytes: of 10 bytes received, 2 frames are encoded and 2 bytes wait in
    // m_resto for the next block.
    const int bytesFrame = 2 * m_codificador.canais();
    const int frames = int(m_resto.size() / bytesFrame);
    if (frames == 0)
        return;
    const auto* amostras = reinterpret_cast<const int16_t*>(m_resto.constData());
    m_nivel.acrescenta(amostras, frames);
    const QByteArray mp3 = m_codificador.codifica(amostras, frames);
    // Only after encoding, because amostras points into this buffer.
    m_resto.remove(0, qsizetype(frames) * bytesFrame);
    if (m_codificador.falhou())
        m_erroEscrita = tr_("O codificador de MP3 falhou");
    else
        escreve(mp3);
    // While encerra drains the source the failure is just noted; encerra reads m_erroEscrita
    // itself afterwards.
    if (!m_erroEscrita.isEmpty() && !m_encerrando)
        encerra(false, m_erroEscrita, nullptr);
}

bool TGravadorAudio::escreve(const QByteArray& mp3)
{
    if (mp3.isEmpty() || !m_erroEscrita.isEmpty())
        return m_erroEscrita.isEmpty();
    if (m_saida->write(mp3) != mp3.size()) {
        m_erroEscrita = m_saida->errorString();
        return false;
    }
    return true;
}

bool TGravadorAudio::para(QString* error) { return encerra(true, QString(), error); }

bool TGravadorAudio::encerra(bool manter, QString erro, QString* errorOut)
{
    if (!m_fonte || m_encerrando)
        return true;
    // Stopping the source can emit amostras or falhou, which would otherwise enter encerra a
    // second time.
    m_encerrando = true;
    // The source is let go after the signal that may have brought us here has returned.
    IFonteAudio* fonte = m_fonte.release();
    fonte->para();  // delivers what it still held
    // Disconnected only after para(), or the samples it delivers at the end would be lost.
    fonte->disconnect(this);
    fonte->deleteLater();

    if (manter && m_erroEscrita.isEmpty()) {
        escreve(m_codificador.finaliza());
        if (m_codificador.falhou())
            m_erroEscrita = tr_("O codificador de MP3 falhou");
        // The first frame becomes the tag that gives the stream's length to the players.
        const QByteArray etiqueta = m_codificador.quadroEtiqueta();
        // The tag overwrites as many bytes at the start of the file, so that much must already
        // have been written.
        if (m_erroEscrita.isEmpty() && !etiqueta.isEmpty() && m_saida->size() >= etiqueta.size()) {
            const bool voltou = m_saida->seek(0);
            if (!voltou || !escreve(etiqueta)) {
                if (m_erroEscrita.isEmpty())
                    m_erroEscrita = m_saida->errorString();
            }
        }
    }
    bool escrito = false;
    if (manter && m_erroEscrita.isEmpty()) {
        // Until this commit the sound sits in the temporary file; on the other branch that file is
        // discarded and nothing appears under the final name.
        escrito = m_saida->commit();
        if (!escrito)
            m_erroEscrita = m_saida->errorString();
    } else {
        m_saida->cancelWriting();
    }
    // A failure of the source takes precedence over a write error in the report.
    if (erro.isEmpty())
        erro = m_erroEscrita;
    m_saida.reset();
    m_resto.clear();
    m_nivel.limpa();
    if (g_ativo == this)
        g_ativo = nullptr;
    m_encerrando = false;

    const bool ok = erro.isEmpty();
    if (errorOut)
        *errorOut = erro;
    // Emitted last, with the state already reset, so a slot may start a new recording. The return
    // value can differ from ok: after a source failure ok is false, yet escrito is true when the
    // partial file was kept.
    emit terminou(ok, erro);
    return escrito;
}

} // namespace koru
