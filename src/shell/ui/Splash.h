#pragma once
// The start-up splash: the product name, a picture, the version and the step being done with
// its progress bar, while the main window and the tool windows are created. It keeps itself on
// the screen.
#include "shell/Inicio.h"

#include <QWidget>

class QLabel;
class QProgressBar;

namespace koru {

class TfrmSplash : public QWidget, public ISplashTela {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* dono = nullptr);

    QLabel *Label_KORU, *LabelTitulo, *LabelVersao, *lbStep;
    QProgressBar* prgbStep;

    void Inicia(int total) override;
    void Passo(int posicao, const QString& texto) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
};

} // namespace koru
