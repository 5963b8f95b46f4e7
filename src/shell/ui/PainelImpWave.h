#pragma once
// The wave import panel of the main window: the ".wave" file and the point name, and for each
// of the sensor's three axes its direction, the units of its measurement and its number of
// points, with a status pane that blinks while the import cannot start. The main window reads
// the controls and runs the import (FormMainImporta.cpp).
#include "shell/ImportaWave.h"

#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;

namespace koru {

class PainelImpWave : public QFrame {
    Q_OBJECT
public:
    explicit PainelImpWave(QWidget* parent = nullptr);

    // One axis: "Sentido", "Unidade" ("Aceleração", "Velocidade") and "Nr. Pontos".
    struct Eixo {
        QGroupBox* GrpBox = nullptr;
        QGroupBox* RadioGroupSentido = nullptr;
        QButtonGroup* Sentido = nullptr;
        QGroupBox* GrpUnidade = nullptr;
        QCheckBox* Aceleracao = nullptr;
        QCheckBox* Velocidade = nullptr;
        QGroupBox* GrpPontos = nullptr;
        QButtonGroup* Pontos = nullptr;

        SentidoEixo sentido() const;
        void setSentido(SentidoEixo s);
        // The checked item of "Nr. Pontos" ("  2k" .. "32k": 0 .. 4).
        int itemPontos() const;
        void setItemPontos(int item);
    };

    QWidget* PnlTopWave = nullptr;
    QLineEdit* FileNameEditWave = nullptr;
    QToolButton* BtnProcuraWave = nullptr;   // the file edit's open dialog (the main window's)
    QLineEdit* LbldEditPonto = nullptr;
    QPushButton* BtnImpWave = nullptr;
    QToolButton* BtnFechaWave = nullptr;     // hides the panel without importing
    Eixo X, Y, Z;
    QStatusBar* StatusBarWave = nullptr;
    QLabel* StatusWaveErro = nullptr;

    // Wide enough for its top bar and for three axes side by side.
    void AjustaTamanho();
    // The status pane blinks (while the import cannot start) or stays.
    void Pisca(bool pisca);
    bool Piscando() const;

signals:
    // The file name or the point name was edited.
    void mudou();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    Eixo montaEixo(const char* titulo, SentidoEixo sentido, bool aceleracao);
    QTimer* m_pisca = nullptr;
    bool m_aceso = true;
};

} // namespace koru
