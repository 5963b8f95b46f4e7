#pragma once
// Where the camera window's pictures come from: the webcams present, starting and stopping a
// capture on one of them, its picture formats, and the frames as they arrive. The program's
// source goes through Qt Multimedia; tests give the window a scripted one.
#include <QImage>
#include <QObject>
#include <QStringList>

#include <memory>

class QWidget;

namespace koru {

class IFonteCamera : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~IFonteCamera() override = default;

    // The names of the devices present, in the system's order.
    virtual QStringList Dispositivos() const = 0;
    // Starts capturing on device i; false when it could not start (nothing runs then).
    virtual bool Inicia(int i) = 0;
    virtual void Para() = 0;
    virtual bool Rodando() const = 0;
    // The running device's formats ("1280 x 720, 30 fps") and the choice of one.
    virtual QStringList Formatos() const = 0;
    virtual bool SelecionaFormato(int i) = 0;
    // The picture controls the device offers (exposure, white balance), in a small dialog.
    virtual void MostraOpcoesImagem(QWidget* /*dono*/) {}

signals:
    // A frame arrived (it may be empty).
    void Quadro(const QImage& imagem);
    // Devices were plugged in or unplugged.
    void DispositivosMudaram();
};

// The program's source: Qt Multimedia's cameras.
std::unique_ptr<IFonteCamera> CriaFonteCameraQt(QObject* parent = nullptr);

} // namespace koru
