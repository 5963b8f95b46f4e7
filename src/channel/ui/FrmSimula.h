#pragma once
// The virtual machine window: a small borderless tool window of the main window, showing the
// machine train (motor, coupling, two-stage gearbox, pump with 8 vanes). The user sets the motor speed
// and the defect levels, places sensors 1 and 2 on measuring points by dragging them, switches
// the machine off and strikes it with the hammer. The synthesis is its model, `Simula`
// (channel/Simula.h), which the acquisition reads through IMaquinaVirtual.
#include "channel/Simula.h"
#include "device/LinkHost.h"

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSlider;
class QSoundEffect;
class QSpinBox;
class QToolButton;

namespace koru {

class LinkColetor;
class SimulaNoLink;

class TFrmSimula : public QWidget, public SimuladorHost {
    Q_OBJECT
public:
    explicit TFrmSimula(QWidget* parent = nullptr);
    ~TFrmSimula() override;

    // The synthesis and its state.
    TSimula Simula;

    // The main window's link: the synthesis reports to it (panes, progress, end of samples,
    // watchdog). Without one, the acquisition time pauses here.
    void setLink(LinkColetor* link, LinkHost* host);
    // Where the level file dialogs start (the base data folder) and where the hammer sounds
    // lie (the program's folder by default).
    void setDiretorioBase(const QString& pasta) { m_diretorioBase = pasta; }
    void setPastaSons(const QString& pasta) { m_pastaSons = pasta; }

    // SimuladorHost: shown on top while the virtual machine is the link.
    void mostraSimulador() override;
    void escondeSimulador() override;

    // ---- Handlers ---------------------------------------------------------------------------
    void ComboBoxDefeitosChange();
    void TrackBarNivelChange();
    void NumIOFaseChange();
    void SpinEditRPMChange();
    void BtnZeraTodosClick();
    void spdbtnLigaClick();
    void BtnTransparenteClick();
    // Hides the window; the main window then ends the virtual link (signal Fechou).
    void BtnFechaClick();
    // Level files through the file dialogs; the work is AbreNiveis and SalvaNiveis.
    void BtnAbrirClick();
    void BtnSalvarClick();
    bool AbreNiveis(const QString& arquivo);
    bool SalvaNiveis(const QString& arquivo);
    // Drops sensor 1 or 2 on a position (0 its home, 1..7 the measuring points); false (and
    // nothing moves) when the point holds a sensor already.
    bool SoltaSensor(int sensor, int posicao);
    // Where a sensor released at a point of the window goes: the point or home panel under it,
    // else the nearest free point within 25 pixels; -1 for none.
    int AlvoDaSoltura(int sensor, QPoint ponto) const;
    // The hammer: moved inside the picture, and a blow (double click).
    void MoveMartelo(QPoint posicao);
    void MarteloDblClick();
    // The texts in the interface language (the selected defect stays selected).
    void Traduz();

    // The sound file of the last blow (name only) and whether it was found.
    QString UltimoSom;
    bool UltimoSomTocado = false;

    // ---- Controls ---------------------------------------------------------------------------
    QComboBox* ComboBoxDefeitos = nullptr;
    QSlider* TrackBarNivel = nullptr;
    QLabel* LabelPorCento = nullptr;
    QLabel* LabelFase = nullptr;
    QLineEdit* NumIOFase = nullptr;
    QSpinBox* SpinEditRPM = nullptr;
    QToolButton* spdbtnLiga = nullptr;
    QToolButton *BtnZeraTodos = nullptr, *BtnAbrir = nullptr, *BtnSalvar = nullptr;
    QToolButton *BtnTransparente = nullptr, *BtnFecha = nullptr;
    QLabel* LabelFechar = nullptr;  // the close indicator "X"
    QLabel* LabelPas = nullptr;     // "8 Pás"
    QFrame* panelOrigemSensor = nullptr;
    // The measuring points by position code 1..7 (index 0 unused): PanelMLOV, PanelMLOH,
    // PanelMLAH, PanelMLAA, PanelMLAV, PanelRedH, PanelBOMBAH.
    std::array<QFrame*, NumeroPosicoes> Paineis{};
    std::array<QLabel*, 2> Sensores{};
    QLabel* Martelo = nullptr;

signals:
    void Fechou();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void mouseReleaseEvent(QMouseEvent* evento) override;

private:
    void montaTela();
    void mostraAlvos(bool destaque);
    QPixmap imagemSensor(int sensor, int posicao) const;
    void arrastaSensor(int sensor, QEvent* evento);
    void arrastaMartelo(QEvent* evento);
    void treme();
    void espera(int ms);

    std::unique_ptr<SimulaHost> m_hostLocal;
    std::unique_ptr<SimulaNoLink> m_hostLink;
    QSoundEffect* m_som = nullptr;
    QString m_diretorioBase;
    QString m_pastaSons;
    QPixmap m_maquina, m_martelo, m_marteloBatendo;
    QPoint m_marcaDefeito{-1, -1};
    // Drags: of a sensor (0 none, else its number), of the hammer, of the window.
    int m_sensorArrastado = 0;
    QPoint m_pegaSensor;
    bool m_arrastandoMartelo = false;
    QPoint m_pegaMartelo;
    bool m_arrastandoJanela = false;
    QPoint m_pegaJanela;
};

} // namespace koru
