#pragma once
// "Câmera": the live picture of a webcam, for photos of points and machines. Created once and
// hidden; the main window's "Foto" button starts it (IniciaVideo) and stops it (FechaVideo).
// The device and size chosen are kept in the settings (CameraSelect, CameraResolucao).
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace koru {

class IFonteCamera;

class TFrmCamera : public QWidget {
    Q_OBJECT
public:
    explicit TFrmCamera(std::unique_ptr<IFonteCamera> fonte, QWidget* parent = nullptr);
    ~TFrmCamera() override;
    // Another source of pictures (the capture stopped first).
    void TrocaFonte(std::unique_ptr<IFonteCamera> fonte);

    int CameraSelect = 0;
    int CameraResolucao = 0;
    bool AutoSize() const;
    bool Stretch() const;
    void setAutoSize(bool v);
    void setStretch(bool v);
    // The folder the save dialog starts in; the save dialog itself (tests; empty: cancelled).
    QString pastaFotos;
    std::function<QString(const QString& pasta)> dialogoSalvar;

    // Starts the capture; true when it runs. Otherwise MotivoFalha says why, for the user.
    bool IniciaVideo();
    const QString& MotivoFalha() const { return m_motivo; }
    // Stops it (the "Foto" button comes up).
    void FechaVideo();
    bool Rodando() const { return m_rodando; }
    // The device list read again (also on every plug and unplug).
    void DispositivosMudaram();
    // A size chosen in the size box.
    void ComboBoxResCanChange(int i);
    // "Salvar Foto" into arquivo.
    bool SalvaFoto(const QString& arquivo);
    // The picture shown now (the last non-empty frame since the start).
    const QImage& Imagem() const { return m_imagem; }
    void Traduz();

    QComboBox* ComboBoxCamera = nullptr;
    QComboBox* ComboBoxResCan = nullptr;
    QLabel* ImageCamera = nullptr;
    QPushButton *BtnOpcoesVideo = nullptr, *BtnOpcoesImagem = nullptr, *BtnSalvarFoto = nullptr;

signals:
    // The capture stopped: the main window's "Foto" button comes up.
    void Parou();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void ligaFonte();
    void quadro(const QImage& img);
    void mostra();
    void opcoesVideo();

    std::unique_ptr<IFonteCamera> m_fonte;
    bool m_rodando = false;
    QString m_nomeRodando;  // the device capturing
    QString m_motivo;       // why the last start failed
    bool m_preenchendo = false;
    QImage m_imagem;
    QCheckBox *m_autoAjuste = nullptr, *m_expandir = nullptr;
    QLabel *m_labelCameras = nullptr, *m_labelRes = nullptr;
};

} // namespace koru
