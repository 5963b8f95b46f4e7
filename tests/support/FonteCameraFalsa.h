#pragma once
// A webcam source of the tests: devices plugged and unplugged by the test, frames sent by it.
#include "routes/ui/FonteCamera.h"

namespace koru::teste {

class FonteFalsa final : public IFonteCamera {
public:
    QStringList dispositivos{QStringLiteral("A"), QStringLiteral("B")};
    int rodando = -1;
    int formato = -1;
    int recusa = -1;  // a device that does not start
    QStringList Dispositivos() const override { return dispositivos; }
    bool Inicia(int i) override
    {
        if (i < 0 || i >= dispositivos.size() || i == recusa)
            return false;
        rodando = i;
        return true;
    }
    void Para() override { rodando = -1; }
    bool Rodando() const override { return rodando >= 0; }
    QStringList Formatos() const override
    {
        return {QStringLiteral("640 x 480, 30 fps"), QStringLiteral("1280 x 720, 30 fps")};
    }
    bool SelecionaFormato(int i) override
    {
        formato = i;
        return true;
    }
    void desliga(const QString& nome)
    {
        dispositivos.removeAll(nome);
        emit DispositivosMudaram();
    }
    void envia(const QImage& img) { emit Quadro(img); }
};

} // namespace koru::teste
