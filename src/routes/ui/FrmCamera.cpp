/*
 * Shows the live picture of a selected camera in a window and saves the current frame as JPEG.
 * Frames arrive from an IFonteCamera through its Quadro signal; quadro keeps the last one in
 * m_imagem, mostra paints it and SalvaFoto writes it. IniciaVideo refreshes the device list,
 * starts the source and then applies the resolution, in that order. m_rodando tells whether
 * capture is on, and m_preenchendo silences the combo box handlers while code fills the lists.
 * Parou announces that capture ended or could not be restarted.
 */
#include "routes/ui/FrmCamera.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "routes/ui/FonteCamera.h"
#include "routes/ui/FotoPonto.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace koru {

TFrmCamera::TFrmCamera(std::unique_ptr<IFonteCamera> fonte, QWidget* parent)
    : QWidget(parent, Qt::Window), m_fonte(std::move(fonte))
{
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    m_labelCameras = new QLabel(this);
    m_labelRes = new QLabel(this);
    ComboBoxCamera = new QComboBox(this);
    ComboBoxResCan = new QComboBox(this);
    ComboBoxCamera->setMinimumContentsLength(18);
    ComboBoxResCan->setMinimumContentsLength(18);
    g->addWidget(m_labelCameras, 0, 0);
    g->addWidget(ComboBoxCamera, 0, 1);
    g->addWidget(m_labelRes, 1, 0);
    g->addWidget(ComboBoxResCan, 1, 1);
    m_autoAjuste = new QCheckBox(this);
    m_expandir = new QCheckBox(this);
    m_autoAjuste->setChecked(true);
    m_expandir->setChecked(true);
    g->addWidget(m_autoAjuste, 0, 2);
    g->addWidget(m_expandir, 1, 2);
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    auto* h = new QHBoxLayout;
    BtnOpcoesVideo = new QPushButton(this);
    BtnOpcoesImagem = new QPushButton(this);
    BtnSalvarFoto = new QPushButton(this);
    defineTexto(BtnOpcoesVideo, "Opções de Vídeo");
    defineTexto(BtnOpcoesImagem, "Opções de Imagem");
    defineTexto(BtnSalvarFoto, "Salvar Foto");
    h->addWidget(BtnOpcoesVideo);
    h->addWidget(BtnOpcoesImagem);
    h->addWidget(BtnSalvarFoto);
    h->addStretch(1);
    v->addLayout(h);
    ImageCamera = new QLabel(this);
    // An explicit minimum replaces the label's own hint, which would follow the pixmap and keep
    // the window from shrinking below the last picture.
    ImageCamera->setMinimumSize(320, 240);
    ImageCamera->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ImageCamera->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    v->addWidget(ImageCamera, 1);
    resize(680, 560);

    ligaFonte();
    connect(ComboBoxCamera, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Clearing and refilling the list also emits this signal, with -1 for an empty list; only
        // a change made outside a fill may restart capture.
        if (m_preenchendo || i < 0)
            return;
        // Another device: stop, take it, start again.
        m_fonte->Para();
        // Cleared before IniciaVideo, whose call to DispositivosMudaram could otherwise take the
        // new selection for a lost device and start a nested restart.
        m_rodando = false;
        CameraSelect = i;
        if (!IniciaVideo())
            emit Parou();
    });
    connect(ComboBoxResCan, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_preenchendo)
            ComboBoxResCanChange(i);
    });
    connect(m_autoAjuste, &QCheckBox::toggled, this, &TFrmCamera::mostra);
    connect(m_expandir, &QCheckBox::toggled, this, &TFrmCamera::mostra);
    connect(BtnOpcoesVideo, &QPushButton::clicked, this, &TFrmCamera::opcoesVideo);
    // m_fonte is read at click time, so the button follows a source replaced by TrocaFonte.
    connect(BtnOpcoesImagem, &QPushButton::clicked, this, [this] { m_fonte->MostraOpcoesImagem(this); });
    connect(BtnSalvarFoto, &QPushButton::clicked, this, [this] {
        const QString arquivo = dialogoSalvar ? dialogoSalvar(pastaFotos)
                                              : QFileDialog::getSaveFileName(this, QString(), pastaFotos + QStringLiteral("/*.jpg"),
                                                                             tr_("Fotos") + QStringLiteral(" (*.jpg)"));
        // An empty name means cancelled. "ponto" becomes "ponto.jpg", while "ponto.JPG" stays as
        // it is.
        if (!arquivo.isEmpty())
            SalvaFoto(arquivo.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ? arquivo : arquivo + QStringLiteral(".jpg"));
    });
    Traduz();
}

void TFrmCamera::ligaFonte()
{
    connect(m_fonte.get(), &IFonteCamera::Quadro, this, &TFrmCamera::quadro);
    connect(m_fonte.get(), &IFonteCamera::DispositivosMudaram, this, &TFrmCamera::DispositivosMudaram);
}

// The old source is stopped while it still exists; assigning m_fonte then destroys it and its
// connections, so the new one must be connected again. The new source stays idle until
// IniciaVideo.
void TFrmCamera::TrocaFonte(std::unique_ptr<IFonteCamera> fonte)
{
    if (m_rodando)
        FechaVideo();
    m_fonte = std::move(fonte);
    ligaFonte();
}

TFrmCamera::~TFrmCamera()
{
    // Capture stops while the child widgets still exist, since the QWidget base deletes them only
    // after this class's members are gone. Parou is not emitted here.
    if (m_fonte)
        m_fonte->Para();
}

// The check boxes themselves hold these two settings, so a setter that changes one also redraws
// the picture through toggled.
bool TFrmCamera::AutoSize() const { return m_autoAjuste->isChecked(); }
bool TFrmCamera::Stretch() const { return m_expandir->isChecked(); }
void TFrmCamera::setAutoSize(bool v) { m_autoAjuste->setChecked(v); }
void TFrmCamera::setStretch(bool v) { m_expandir->setChecked(v); }

void TFrmCamera::Traduz()
{
    retraduz(this);
    setWindowTitle(tr_("Câmera"));
    m_labelCameras->setText(tr_("Câmeras"));
    m_labelRes->setText(tr_("Resolução"));
    m_autoAjuste->setText(tr_("Auto Ajuste"));
    m_expandir->setText(tr_("Expandir"));
}

void TFrmCamera::DispositivosMudaram()
{
    const QStringList ds = m_fonte->Dispositivos();
    const int antes = ComboBoxCamera->currentIndex();
    const QString nomeAntes = ComboBoxCamera->currentText();
    m_preenchendo = true;
    ComboBoxCamera->clear();
    ComboBoxCamera->addItems(ds);
    for (QPushButton* b : {BtnOpcoesVideo, BtnOpcoesImagem, BtnSalvarFoto})
        b->setEnabled(!ds.isEmpty());
    if (ds.isEmpty()) {
        m_preenchendo = false;
        // Emits Parou even when nothing was running.
        FechaVideo();
        hide();
        return;
    }
    // The selection follows the device name, since indexes shift when a device is removed. If the
    // name is gone, the old position is cut to the list: index 2 with two devices left gives 1.
    int escolhido = antes < 0 ? 0 : int(ds.indexOf(nomeAntes));
    if (escolhido < 0)
        escolhido = std::min(antes, int(ds.size()) - 1);
    ComboBoxCamera->setCurrentIndex(escolhido);
    m_preenchendo = false;
    // The device that was capturing went away: the one selected now takes over.
    if (m_rodando && ds.value(CameraSelect) != m_nomeRodando) {
        m_fonte->Para();
        m_rodando = false;
        CameraSelect = escolhido;
        if (!IniciaVideo())
            emit Parou();
    }
}

bool TFrmCamera::IniciaVideo()
{
    DispositivosMudaram();
    m_imagem = QImage();
    mostra();
    const int n = ComboBoxCamera->count();
    m_motivo.clear();
    if (n == 0) {
        m_motivo = tr_("Nenhuma câmera encontrada");
        return false;
    }
    m_preenchendo = true;
    // The clamp only keeps the combo box on a real entry; an out-of-range CameraSelect is still
    // refused below.
    ComboBoxCamera->setCurrentIndex(std::clamp(CameraSelect, 0, n - 1));
    ComboBoxResCan->clear();
    m_preenchendo = false;
    if (CameraSelect < 0 || CameraSelect >= n || !m_fonte->Inicia(CameraSelect)) {
        m_fonte->Para();
        m_rodando = false;
        m_motivo = tr_("Não foi possível iniciar a câmera");
        if (CameraSelect >= 0 && CameraSelect < n)
            m_motivo += QLatin1Char(' ') + ComboBoxCamera->itemText(CameraSelect);
        return false;
    }
    m_preenchendo = true;
    ComboBoxResCan->addItems(m_fonte->Formatos());
    // A remembered resolution this camera lacks leaves the first format selected, and the call
    // below then stores that index.
    if (CameraResolucao >= 0 && CameraResolucao < ComboBoxResCan->count())
        ComboBoxResCan->setCurrentIndex(CameraResolucao);
    m_preenchendo = false;
    m_rodando = true;
    m_nomeRodando = ComboBoxCamera->itemText(CameraSelect);
    // Called directly because the fill above was silenced, and after m_rodando is set because it
    // returns early otherwise.
    ComboBoxResCanChange(ComboBoxResCan->currentIndex());
    return true;
}

void TFrmCamera::FechaVideo()
{
    m_fonte->Para();
    m_rodando = false;
    emit Parou();
}

void TFrmCamera::ComboBoxResCanChange(int i)
{
    if (i < 0 || !m_rodando)
        return;
    CameraResolucao = i;
    m_fonte->SelecionaFormato(i);
    // Drops the frame of the previous format, leaving the picture area blank until the next one
    // arrives.
    m_imagem = QImage();
    mostra();
}

void TFrmCamera::opcoesVideo()
{
    const QStringList fs = m_fonte->Formatos();
    if (fs.isEmpty())
        return;
    bool ok = false;
    const QString f = QInputDialog::getItem(this, tr_("Opções de Vídeo"), tr_("Resolução"), fs,
                                            std::clamp(CameraResolucao, 0, int(fs.size()) - 1), false, &ok);
    // Goes through the combo box, whose signal applies the format; choosing the current one again
    // changes nothing.
    if (ok)
        ComboBoxResCan->setCurrentIndex(int(fs.indexOf(f)));
}

void TFrmCamera::quadro(const QImage& img)
{
    // An empty frame is ignored and the last good picture stays.
    if (img.width() <= 0 || img.height() <= 0)
        return;
    m_imagem = img;
    mostra();
}

void TFrmCamera::mostra()
{
    if (m_imagem.isNull()) {
        ImageCamera->clear();
        return;
    }
    QImage i = m_imagem;
    // Scaling works on a copy, so SalvaFoto keeps the full frame. A 640x480 frame in a 660x400
    // label becomes 533x400 with AutoSize on and 660x400 with it off; without Stretch, AutoSize
    // has no effect.
    if (Stretch())
        i = m_imagem.scaled(ImageCamera->size(), AutoSize() ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                            Qt::SmoothTransformation);
    ImageCamera->setPixmap(QPixmap::fromImage(i));
}

// Returns false silently when there is no frame yet; a failed write is also reported to the user.
bool TFrmCamera::SalvaFoto(const QString& arquivo)
{
    if (m_imagem.isNull())
        return false;
    QString erro;
    if (!Salva_JPG(arquivo, m_imagem, &erro)) {
        My_Message(erro);
        return false;
    }
    return true;
}

void TFrmCamera::closeEvent(QCloseEvent* e)
{
    // Refusing the event leaves the window to be hidden here, after capture has stopped.
    e->ignore();
    FechaVideo();
    hide();
}

} // namespace koru
