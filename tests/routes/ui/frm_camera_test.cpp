/*
 * Drives the camera window with a fake source that offers devices A and B and lets a test unplug
 * them, refuse a start or send frames. The source records which device runs and in which format,
 * with -1 for none, so the tests can compare what the window asked for with what it shows. They
 * cover starting from stored choices, falling back when a device goes, the reason given for a
 * failed start, and the photo written to disk.
 */
#include "routes/ui/FrmCamera.h"
#include "support/FonteCameraFalsa.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace koru {
namespace {

using teste::FonteFalsa;

// The window owns the source through the unique_ptr, and the plain pointer is kept only to steer
// it. It must stay declared before the window, which is built from it, and must not be deleted
// here.
struct Janela {
    FonteFalsa* fonte = new FonteFalsa;
    TFrmCamera w{std::unique_ptr<IFonteCamera>(fonte)};
    int paradas = 0;
    Janela() { QObject::connect(&w, &TFrmCamera::Parou, [this] { ++paradas; }); }
};

QImage quadro(int l, int a)
{
    QImage i(l, a, QImage::Format_RGB32);
    i.fill(Qt::darkGreen);
    return i;
}

TEST(FrmCamera, StartsOnTheStoredDeviceAndSizeAndFollowsUnplugging)
{
    Janela j;
    j.w.CameraSelect = 1;
    j.w.CameraResolucao = 1;
    ASSERT_TRUE(j.w.IniciaVideo());
    j.w.show();
    EXPECT_EQ(j.fonte->rodando, 1);
    EXPECT_EQ(j.fonte->formato, 1);
    EXPECT_EQ(j.w.ComboBoxResCan->currentIndex(), 1);
    EXPECT_TRUE(j.w.BtnSalvarFoto->isEnabled());

    // B unplugged: A takes over.
    j.fonte->desliga(QStringLiteral("B"));
    EXPECT_TRUE(j.w.Rodando());
    EXPECT_EQ(j.fonte->rodando, 0);
    EXPECT_EQ(j.w.ComboBoxCamera->currentText(), QStringLiteral("A"));
    EXPECT_EQ(j.paradas, 0);

    // The only device unplugged: stopped, hidden, the button comes up.
    j.fonte->desliga(QStringLiteral("A"));
    EXPECT_FALSE(j.w.Rodando());
    EXPECT_EQ(j.fonte->rodando, -1);
    EXPECT_FALSE(j.w.isVisible());
    EXPECT_EQ(j.paradas, 1);
    EXPECT_FALSE(j.w.BtnSalvarFoto->isEnabled());
}

TEST(FrmCamera, AStoredDeviceBeyondThosepresent)
{
    Janela j;
    // Only 0 and 1 exist. The list settles on B, but that device is not started in place of the
    // stored one, and the reason carries no device name.
    j.w.CameraSelect = 5;
    EXPECT_FALSE(j.w.IniciaVideo());
    EXPECT_FALSE(j.w.Rodando());
    EXPECT_EQ(j.fonte->rodando, -1);
    EXPECT_EQ(j.w.ComboBoxCamera->currentText(), QStringLiteral("B"));
    EXPECT_EQ(j.w.MotivoFalha(), QStringLiteral("Não foi possível iniciar a câmera"));
}

// Why a start failed, for the box of the "Foto" button: no webcam at all, or the one chosen
// refused to start (named); a start that works leaves no reason behind.
TEST(FrmCamera, AFailedStartSaysWhy)
{
    Janela j;
    // The fake refuses device 1, which is B, so the same window can fail on B and then start on A.
    j.fonte->recusa = 1;
    j.w.CameraSelect = 1;
    EXPECT_FALSE(j.w.IniciaVideo());
    EXPECT_EQ(j.w.MotivoFalha(), QStringLiteral("Não foi possível iniciar a câmera B"));
    j.w.CameraSelect = 0;
    EXPECT_TRUE(j.w.IniciaVideo());
    EXPECT_TRUE(j.w.MotivoFalha().isEmpty());
    // The video is closed before the list is emptied, so the next call is a fresh start that finds
    // no device.
    j.w.FechaVideo();
    j.fonte->dispositivos.clear();
    EXPECT_FALSE(j.w.IniciaVideo());
    EXPECT_EQ(j.w.MotivoFalha(), QStringLiteral("Nenhuma câmera encontrada"));
}

TEST(FrmCamera, SizesFramesAndPhotos)
{
    ScriptedMessages msg;
    Janela j;
    // A size change while stopped is ignored.
    j.w.ComboBoxResCanChange(1);
    EXPECT_EQ(j.fonte->formato, -1);
    ASSERT_TRUE(j.w.IniciaVideo());
    EXPECT_EQ(j.fonte->formato, 0);

    // Frames without any pixels are dropped, so neither the kept image nor the picture on screen
    // changes.
    j.fonte->envia(QImage());
    j.fonte->envia(quadro(0, 0));
    EXPECT_TRUE(j.w.Imagem().isNull());
    EXPECT_TRUE(j.w.ImageCamera->pixmap().isNull());
    j.fonte->envia(quadro(1280, 720));
    EXPECT_EQ(j.w.Imagem().size(), QSize(1280, 720));
    EXPECT_FALSE(j.w.ImageCamera->pixmap().isNull());

    QTemporaryDir dir;
    j.w.pastaFotos = dir.path();
    QString pasta;
    // The hook receives the starting folder and returns a name without an extension. The window
    // adds .jpg, as the file read back below shows.
    j.w.dialogoSalvar = [&](const QString& p) {
        pasta = p;
        return dir.filePath(QStringLiteral("foto"));
    };
    j.w.BtnSalvarFoto->click();
    EXPECT_EQ(pasta, dir.path());
    // The frame was 1280 by 720, while the photo on disk is 640 by 480: it is resized for saving,
    // and the frame kept in memory is not touched.
    EXPECT_EQ(QImageReader(dir.filePath(QStringLiteral("foto.jpg"))).size(), QSize(640, 480));
    EXPECT_TRUE(msg.texts().isEmpty());

    // A new size clears the picture.
    j.w.ComboBoxResCan->setCurrentIndex(1);
    EXPECT_EQ(j.fonte->formato, 1);
    EXPECT_EQ(j.w.CameraResolucao, 1);
    EXPECT_TRUE(j.w.Imagem().isNull());

    const QString destino = qEnvironmentVariable("KORU_SCREENSHOT");
    if (!destino.isEmpty()) {
        j.w.show();
        // The change of size above emptied the picture, so another frame is needed for the
        // screenshot to show one.
        j.fonte->envia(quadro(1280, 720));
        j.w.grab().save(destino + QStringLiteral("_camera.png"));
    }
}

} // namespace
} // namespace koru
