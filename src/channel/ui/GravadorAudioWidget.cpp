/*
 * Records from a channel window and plays back the results, linking the buttons, the recorder, the
 * player and the host that supplies the folders. A press of the record button goes to
 * iniciaGravacao, which picks the folder and file name and starts m_gravador; a timer then polls
 * the level. The recorder's terminou signal leads to fimDaGravacao, which restores the controls
 * and lists the folder again. The list is read from the path held by the host, so that path has to
 * be set before loading. A click on a row opens its file in m_reprodutor, whose state decides
 * which player buttons are enabled.
 */
#include "channel/ui/GravadorAudioWidget.h"

#include "channel/IHostGravador.h"
#include "core/Geral.h"
#include "platform/FormatSettings.h"
#include "platform/Messages.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace koru {

namespace {

// The record button's picture: a red dot.
QIcon iconeGravar()
{
    QPixmap p(32, 32);
    // A new QPixmap has undefined contents, so it is cleared before anything is painted on it.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(120, 0, 0), 2));
    g.setBrush(QColor(220, 30, 30));
    // The circle spans 5 to 27 in the 32-pixel square; the 2-pixel pen adds one pixel outside,
    // which leaves 4 free on each side.
    g.drawEllipse(QRectF(5, 5, 22, 22));
    return QIcon(p);
}

QToolButton* botao(QWidget* pai, const QIcon& icone, bool alterna)
{
    auto* b = new QToolButton(pai);
    b->setIcon(icone);
    b->setCheckable(alterna);
    b->setAutoRaise(true);
    return b;
}

// Joins a translated message and an optional detail on a second line. The detail is appended as it
// comes, untranslated; when it is empty no stray line break is left.
QString comDetalhe(const char* mensagem, const QString& detalhe)
{
    return detalhe.isEmpty() ? tr_(mensagem) : tr_(mensagem) + QLatin1Char('\n') + detalhe;
}

} // namespace

// The controls are built first, then connected, and the closing calls set the player buttons and
// the tooltips, so both need every button to exist. Relogio and FonteAudio get working defaults
// here and can be replaced before a recording starts.
TGravadorAudioWidget::TGravadorAudioWidget(IHostGravador& host, QWidget* parent)
    : QWidget(parent), Relogio(agoraNumero), FonteAudio([] { return std::make_unique<TFonteMicrofone>(); }),
      m_host(host)
{
    BtnSoundRedord = botao(this, iconeGravar(), true);
    BtnSoundRedord->setObjectName(QStringLiteral("BtnSoundRedord"));
    AudioLevel = new QProgressBar(this);
    AudioLevel->setRange(0, 100);
    AudioLevel->setFixedWidth(110);
    AudioLevel->setTextVisible(true);
    AudioLevel->hide();
    BtnAudio = botao(this, style()->standardIcon(QStyle::SP_FileDialogDetailedView), true);
    BtnAudio->setObjectName(QStringLiteral("BtnAudio"));
    BtnAudio->hide();

    PanelListaAudio = new QWidget(this);
    PanelListaAudio->setObjectName(QStringLiteral("PanelListaAudio"));
    BtnPlay = botao(PanelListaAudio, style()->standardIcon(QStyle::SP_MediaPlay), false);
    BtnPause = botao(PanelListaAudio, style()->standardIcon(QStyle::SP_MediaPause), false);
    BtnStop = botao(PanelListaAudio, style()->standardIcon(QStyle::SP_MediaStop), false);
    GridAudio = new QTableView(PanelListaAudio);
    GridAudio->setModel(&m_lista);
    GridAudio->horizontalHeader()->hide();
    GridAudio->verticalHeader()->hide();
    GridAudio->horizontalHeader()->setStretchLastSection(true);
    GridAudio->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAudio->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAudio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAudio->setShowGrid(false);

    auto* player = new QHBoxLayout;
    player->setContentsMargins(0, 0, 0, 0);
    player->addWidget(BtnPlay);
    player->addWidget(BtnPause);
    player->addWidget(BtnStop);
    player->addStretch();
    auto* painel = new QVBoxLayout(PanelListaAudio);
    painel->setContentsMargins(2, 2, 2, 2);
    painel->addLayout(player);
    painel->addWidget(GridAudio);
    PanelListaAudio->hide();

    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addWidget(BtnSoundRedord);
    botoes->addWidget(AudioLevel);
    botoes->addWidget(BtnAudio);
    botoes->addStretch();
    auto* tudo = new QVBoxLayout(this);
    tudo->setContentsMargins(0, 0, 0, 0);
    tudo->addLayout(botoes);
    // The stretch of 1 gives the panel the spare height; while hidden it takes no room in the
    // layout.
    tudo->addWidget(PanelListaAudio, 1);

    TimerVuAudio = new QTimer(this);
    // The polling period is the level meter's own window constant, so the bar follows the meter if
    // that constant changes.
    TimerVuAudio->setInterval(TMedidorNivel::JanelaMs);

    connect(BtnSoundRedord, &QToolButton::clicked, this, &TGravadorAudioWidget::BtnSoundRedordClick);
    connect(BtnAudio, &QToolButton::clicked, this, &TGravadorAudioWidget::BtnAudioClick);
    connect(GridAudio, &QTableView::clicked, this, &TGravadorAudioWidget::GridAudioClick);
    connect(TimerVuAudio, &QTimer::timeout, this, &TGravadorAudioWidget::TimerVuAudioTimer);
    connect(BtnPlay, &QToolButton::clicked, &m_reprodutor, &TReprodutorAudio::toca);
    connect(BtnPause, &QToolButton::clicked, &m_reprodutor, &TReprodutorAudio::pausa);
    connect(BtnStop, &QToolButton::clicked, &m_reprodutor, &TReprodutorAudio::para);
    connect(&m_reprodutor, &TReprodutorAudio::falhou, this, [](const QString& m) { My_Message(m); });
    connect(&m_reprodutor, &TReprodutorAudio::estadoMudou, this, &TGravadorAudioWidget::atualizaBotoesPlayer);
    // A stop by the user, by another window's recording or by the recorder itself is handled in
    // this one place.
    connect(&m_gravador, &TGravadorAudio::terminou, this, &TGravadorAudioWidget::fimDaGravacao);

    atualizaBotoesPlayer();
    Traduz();
}

TGravadorAudioWidget::~TGravadorAudioWidget()
{
    // The window is going: its host is not called any more.
    m_gravador.disconnect(this);
    // The disconnect has to come before this call: otherwise terminou could run fimDaGravacao,
    // which uses the host and the child controls.
    m_gravador.para();
}

void TGravadorAudioWidget::Traduz()
{
    BtnSoundRedord->setToolTip(tr_("Gravador de Som"));
    BtnAudio->setToolTip(tr_("Gravações"));
    BtnPlay->setToolTip(tr_("Tocar"));
    BtnPause->setToolTip(tr_("Pausar"));
    BtnStop->setToolTip(tr_("Parar"));
}

// Releases a toggle button from code. Signals are blocked meanwhile, so nothing listening to the
// button takes this for a user action; callers do the related work themselves.
void TGravadorAudioWidget::soltaBotao(QToolButton* b)
{
    const QSignalBlocker bloqueio(b);
    b->setChecked(false);
}

void TGravadorAudioWidget::BtnSoundRedordClick(bool down)
{
    // A running recording always stops, even when the configuration was closed meanwhile.
    if (down)
        iniciaGravacao();
    else
        FinalizaGravacao();
}

// Starts a recording, or explains why it can't. The button is already down when this runs, so each
// failing path has to release it again.
void TGravadorAudioWidget::iniciaGravacao()
{
    const QString ponto = m_host.NomePonto().trimmed();
    const QString pasta = PastaDoCanal(m_host.DiretorioDados(), m_host.DiretorioBase(), ponto);
    if (m_host.NomeConfig().isEmpty() || pasta.isEmpty()) {
        // Picks the message: with a configuration open and an unusable point name, the name is
        // asked for; in the other cases the data folder is.
        const bool semNome = !m_host.NomeConfig().isEmpty() && !nomeSeguro(ponto);
        My_Message(semNome ? tr_("Defina um Nome") : tr_("Defina um Diretório de Dados"));
        soltaBotao(BtnSoundRedord);
        return;
    }
    // A recording running in another window ends first, so that its file is there when this
    // one's name is chosen.
    if (TGravadorAudio* outro = TGravadorAudio::ativo(); outro && outro != &m_gravador)
        outro->para();
    QString erro;
    const QString nome = NomeGravacao(pasta, Relogio());
    NomeArquivoAudio = pasta + nome;
    // An empty name ends the test before inicia is called, so the bare folder path is never opened
    // as a file; erro is then empty and the message has no second line. FonteAudio makes a fresh
    // source for each attempt.
    if (nome.isEmpty() || !m_gravador.inicia(FonteAudio(), NomeArquivoAudio, &erro)) {
        My_Message(comDetalhe("Erro ao gravar audio", erro));
        // The error has just been shown, so true is passed to avoid a second message while the
        // controls are still reset and the list reloaded.
        fimDaGravacao(true, QString());
        return;
    }
    AudioLevel->setValue(0);
    AudioLevel->show();
    TimerVuAudio->start();
}

// Only asks the recorder to stop; the button, timer and bar are restored by fimDaGravacao when
// terminou arrives.
void TGravadorAudioWidget::FinalizaGravacao() { m_gravador.para(); }

void TGravadorAudioWidget::fimDaGravacao(bool ok, const QString& erro)
{
    soltaBotao(BtnSoundRedord);
    TimerVuAudio->stop();
    AudioLevel->hide();
    if (!ok)
        My_Message(comDetalhe("Erro ao gravar audio", erro));
    AtualizaPastaAudio();
}

void TGravadorAudioWidget::TimerVuAudioTimer() { AudioLevel->setValue(m_gravador.nivel()); }

void TGravadorAudioWidget::AtualizaPastaAudio()
{
    // CarregaListaAudio reads this path back from the host, so it is set first.
    m_host.SetEnderArquivoAudio(PastaDoCanal(m_host.DiretorioDados(), m_host.DiretorioBase(), m_host.NomePonto()));
    CarregaListaAudio();
}

void TGravadorAudioWidget::CarregaListaAudio()
{
    const int n = m_lista.carrega(m_host.EnderArquivoAudio());
    BtnAudio->setVisible(n > 0);
    GridAudio->resizeColumnsToContents();
    // Releasing the button does not emit clicked, so the handler is called directly to hide the
    // panel and close the player.
    if (n == 0) {
        soltaBotao(BtnAudio);
        BtnAudioClick(false);
    }
}

// Hiding the panel also closes the player's file, so nothing goes on playing without visible
// controls.
void TGravadorAudioWidget::BtnAudioClick(bool down)
{
    PanelListaAudio->setVisible(down);
    if (!down)
        m_reprodutor.fecha();
    atualizaBotoesPlayer();
}

void TGravadorAudioWidget::GridAudioClick(const QModelIndex& index)
{
    const QString arquivo = m_lista.arquivo(index.row());
    if (arquivo.isEmpty())
        return;
    // Override cursors form a stack, so this call needs its matching restore after the file is
    // opened.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_reprodutor.abre(arquivo);
    QGuiApplication::restoreOverrideCursor();
    atualizaBotoesPlayer();
}

// Derives the three buttons from the player's state. With a file open and playing, Play is off
// while Pause and Stop are on; open but not playing, Play and Stop are on; with no file open and
// nothing playing, all three are off.
void TGravadorAudioWidget::atualizaBotoesPlayer()
{
    const bool aberto = !m_reprodutor.arquivo().isEmpty();
    BtnPlay->setEnabled(aberto && !m_reprodutor.tocando());
    BtnPause->setEnabled(m_reprodutor.tocando());
    BtnStop->setEnabled(aberto);
}

} // namespace koru
