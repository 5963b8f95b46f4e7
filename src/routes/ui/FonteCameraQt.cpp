// The camera source over Qt Multimedia: QMediaDevices lists the cameras and tells when they
// change, a QCamera in a capture session captures into a video sink, whose frames become
// pictures.
#include "routes/ui/FonteCamera.h"

#include "platform/Translate.h"

#include <QCamera>
#include <QCameraDevice>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QSlider>
#include <QVideoFrame>
#include <QVideoSink>

namespace koru {

namespace {

// Frames flow from the camera through the capture session into the video sink, which emits them as
// Quadro. The session, sink and device watcher are made once by prepara and kept; the camera is
// made anew by each successful Inicia and dropped by Para.
class FonteCameraQt final : public IFonteCamera {
public:
    using IFonteCamera::IFonteCamera;
    ~FonteCameraQt() override { Para(); }

    QStringList Dispositivos() const override
    {
        // Listing is const for the caller, but the first use has to create the device watcher, or
        // changes of the device list would not be announced.
        const_cast<FonteCameraQt*>(this)->prepara();
        QStringList l;
        for (const QCameraDevice& d : QMediaDevices::videoInputs())
            l.append(d.description());
        return l;
    }
    bool Inicia(int i) override
    {
        // The previous camera stops before the index is checked, so a bad index also leaves
        // nothing running.
        Para();
        prepara();
        const QList<QCameraDevice> ds = QMediaDevices::videoInputs();
        if (i < 0 || i >= ds.size())
            return false;
        m_camera = std::make_unique<QCamera>(ds[i]);
        m_sessao->setCamera(m_camera.get());
        m_camera->start();
        // start returns no result, so the error state is read right after it; an error reported
        // later does not change the value returned here.
        if (m_camera->error() != QCamera::NoError) {
            Para();
            return false;
        }
        return true;
    }
    // The session lets go of the camera before the camera is destroyed. Both pointers are checked,
    // so this may run before the first Inicia and more than once.
    void Para() override
    {
        if (m_camera)
            m_camera->stop();
        if (m_sessao)
            m_sessao->setCamera(nullptr);
        m_camera.reset();
    }
    bool Rodando() const override { return m_camera && m_camera->isActive(); }
    QStringList Formatos() const override
    {
        QStringList l;
        // The list follows videoFormats in order, because SelecionaFormato takes an index into it.
        // Three significant digits turn 29.97 into "30" and keep "7.5".
        if (m_camera)
            for (const QCameraFormat& f : m_camera->cameraDevice().videoFormats())
                l.append(QStringLiteral("%1 x %2, %3 fps")
                             .arg(f.resolution().width())
                             .arg(f.resolution().height())
                             .arg(f.maxFrameRate(), 0, 'g', 3));
        return l;
    }
    bool SelecionaFormato(int i) override
    {
        if (!m_camera)
            return false;
        const QList<QCameraFormat> fs = m_camera->cameraDevice().videoFormats();
        if (i < 0 || i >= fs.size())
            return false;
        m_camera->setCameraFormat(fs[i]);
        return true;
    }
    void MostraOpcoesImagem(QWidget* dono) override
    {
        if (!m_camera)
            return;
        QDialog d(dono);
        d.setWindowTitle(tr_("Opções de Imagem"));
        auto* f = new QFormLayout(&d);
        {
            auto* s = new QSlider(Qt::Horizontal, &d);
            // The slider counts tenths: -20 to 20 stands for -2.0 to 2.0, and a compensation of
            // 0.5 sits at 5.
            s->setRange(-20, 20);
            s->setValue(int(m_camera->exposureCompensation() * 10));
            // With the camera as context object the connection ends when the camera is destroyed,
            // so the captured pointer is not used after that.
            connect(s, &QSlider::valueChanged, m_camera.get(), [c = m_camera.get()](int v) { c->setExposureCompensation(v / 10.0f); });
            f->addRow(tr_("Exposição"), s);
        }
        auto* wb = new QComboBox(&d);
        const std::pair<QCamera::WhiteBalanceMode, const char*> modos[] = {
            {QCamera::WhiteBalanceAuto, "Automático"}, {QCamera::WhiteBalanceSunlight, "Luz do dia"},
            {QCamera::WhiteBalanceCloudy, "Nublado"},  {QCamera::WhiteBalanceTungsten, "Incandescente"},
            {QCamera::WhiteBalanceFluorescent, "Fluorescente"}};
        // Unsupported modes are left out, so a list index says nothing about the mode; the mode
        // travels as the item's data.
        for (const auto& [m, t] : modos)
            if (m_camera->isWhiteBalanceModeSupported(m))
                wb->addItem(tr_(t), int(m));
        // A current mode that is not listed gives -1, raised to the first entry. The signal is
        // connected afterwards, so this selection does not change the camera.
        wb->setCurrentIndex(std::max(0, wb->findData(int(m_camera->whiteBalanceMode()))));
        connect(wb, &QComboBox::currentIndexChanged, m_camera.get(), [c = m_camera.get(), wb] {
            c->setWhiteBalanceMode(QCamera::WhiteBalanceMode(wb->currentData().toInt()));
        });
        f->addRow(tr_("Balanço de branco"), wb);
        d.exec();
    }

private:
    // The multimedia objects are made when the camera is first used, not with the window.
    void prepara()
    {
        // The session is created last in this function, so its presence tells that the other two
        // exist as well.
        if (m_sessao)
            return;
        m_dispositivos = std::make_unique<QMediaDevices>();
        m_sink = std::make_unique<QVideoSink>();
        m_sessao = std::make_unique<QMediaCaptureSession>();
        connect(m_dispositivos.get(), &QMediaDevices::videoInputsChanged, this, &IFonteCamera::DispositivosMudaram);
        connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& f) { emit Quadro(f.toImage()); });
        m_sessao->setVideoSink(m_sink.get());
    }
    // Members are destroyed in reverse order: the session goes before the sink it delivers to.
    std::unique_ptr<QMediaDevices> m_dispositivos;
    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaCaptureSession> m_sessao;
    std::unique_ptr<QCamera> m_camera;
};

} // namespace

std::unique_ptr<IFonteCamera> CriaFonteCameraQt(QObject* parent) { return std::make_unique<FonteCameraQt>(parent); }

} // namespace koru
