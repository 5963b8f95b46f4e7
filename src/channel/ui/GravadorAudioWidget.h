#pragma once
// The microphone recorder of a channel window: the record button with its level bar and the
// button of the recordings list, and the list panel (player buttons and the list of the point's
// recordings). The widget lays the panel out below its buttons; a channel window that wants the
// panel elsewhere (at the right of its tabs) moves it into its own layout, and the widget's
// buttons keep driving it.
#include "channel/FonteAudio.h"
#include "channel/GravadorAudio.h"
#include "channel/ListaAudio.h"
#include "channel/ReprodutorAudio.h"

#include <QWidget>

#include <functional>

class QModelIndex;
class QProgressBar;
class QTableView;
class QTimer;
class QToolButton;

namespace koru {

class IHostGravador;

class TGravadorAudioWidget : public QWidget {
    Q_OBJECT
public:
    explicit TGravadorAudioWidget(IHostGravador& host, QWidget* parent = nullptr);
    // A running recording is finished (its file kept) without calling on the host.
    ~TGravadorAudioWidget() override;

    // ---- Controls -----------------------------------------------------------------------
    QToolButton* BtnSoundRedord = nullptr;  // toggle: down while recording
    QProgressBar* AudioLevel = nullptr;     // level in percent, shown while recording
    QToolButton* BtnAudio = nullptr;        // toggle: shows the list; hidden while it is empty
    QWidget* PanelListaAudio = nullptr;     // the list panel, hidden at first
    QToolButton* BtnPlay = nullptr;         // the player's buttons
    QToolButton* BtnPause = nullptr;
    QToolButton* BtnStop = nullptr;
    QTableView* GridAudio = nullptr;        // one recording per row
    QTimer* TimerVuAudio = nullptr;         // 300 ms, running while recording

    // Name of the recording in progress or last made.
    QString NomeArquivoAudio;
    // The moment a recording starts (a day number) and the source it records from.
    std::function<double()> Relogio;
    FabricaFonteAudio FonteAudio;

    // Points the host's recordings folder at the point's folder (selected data folder and
    // point name) and lists it: on opening a configuration, on renaming, after each recording.
    void AtualizaPastaAudio();
    // Lists the recordings of the host's recordings folder.
    void CarregaListaAudio();
    // Ends a running recording (the window or the program closes).
    void FinalizaGravacao();
    // Translates the texts into the interface language.
    void Traduz();

    const TListaAudio& ListaAudio() const { return m_lista; }
    TGravadorAudio& Gravador() { return m_gravador; }
    TReprodutorAudio& Reprodutor() { return m_reprodutor; }

    // Handlers, public for the tests as the window's events would run them.
    void BtnSoundRedordClick(bool down);
    void BtnAudioClick(bool down);
    void GridAudioClick(const QModelIndex& index);
    void TimerVuAudioTimer();

private:
    void iniciaGravacao();
    void fimDaGravacao(bool ok, const QString& erro);
    void soltaBotao(QToolButton* b);
    void atualizaBotoesPlayer();

    IHostGravador& m_host;
    TGravadorAudio m_gravador;
    TListaAudio m_lista;
    TReprodutorAudio m_reprodutor;
};

} // namespace koru
