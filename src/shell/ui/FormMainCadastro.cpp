// The main window's machine record and camera: the window of the selected data folder's record,
// its question at shutdown and the history marks of every signal frame; the webcam window and
// its "Foto" button.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/FrameSinal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "routes/ui/FonteCamera.h"
#include "routes/ui/FrmCadMaquina.h"
#include "routes/ui/FrmCamera.h"
#include "routes/ui/FrmRotas.h"
#include "shell/ui/PainelDirBase.h"

#include <QSignalBlocker>
#include <QToolButton>

namespace koru {

bool TFormMain::criaFerramentaCadastro(const QString& classe)
{
    if (classe != QLatin1String("TFrmCadMaquina"))
        return false;
    auto* c = new TFrmCadMaquina(this);
    c->setObjectName(classe);
    c->hide();
    c->setBase(m_diretorioBase);
    c->setDashBoard(DiretorioDashBoard);
    c->Atualiza_Todos = [this] {
        for (IJanelaCanal* j : Canais.FCanal) {
            auto* canal = static_cast<TFrmCanal*>(j);
            for (int k = 0; k < canal->NumeroAbas(); ++k)
                if (TFrameSinal* f = canal->FrameAba(k))
                    f->Atualiza_Hist_Maquina();
        }
    };
    FrmCadMaquina = c;
    connect(c, &TFrmCadMaquina::Fechou, this, [this] { BtnCadastro->setChecked(false); });
    Vizinhos.cadastroAlterado = [c] { return c->Alterado(); };
    Vizinhos.salvaCadastro = [c] { return c->BtnSaveCadastroClick(); };
    connect(PanelDirBaseDrop, &PainelDirBase::pastaEscolhida, c, [this, c](const SelecaoPasta& s) {
        c->setBase(m_diretorioBase);
        c->setDashBoard(DiretorioDashBoard);
        if (s.NomeCadastro == c->NomeCadastro())
            return;
        c->Abre_Cadastro(s.NomeCadastro);
        // The tabs offer their trend marks only while there is a record to keep them.
        for (IJanelaCanal* j : Canais.FCanal) {
            auto* canal = static_cast<TFrmCanal*>(j);
            for (int k = 0; k < canal->NumeroAbas(); ++k)
                if (TFrameSinalWidget* f = canal->Frame(k))
                    f->AtualizaControlesTendencia();
        }
    });
    TJanelaFerramenta f(c);
    f.Retraduz = [c] { c->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

// The camera as the route runner's "Foto" sees it: on while the "Foto" button is down.
class TFormMain::CameraRota final : public ICameraRota {
public:
    explicit CameraRota(TFormMain& m) : m(m) {}
    bool Disponivel() const override { return m.FrmCamera != nullptr; }
    bool Ligada() const override { return m.BtnFoto->isChecked(); }
    void Liga() override { m.BtnFoto->setChecked(true); }
    QImage Foto() const override { return m.FrmCamera ? m.FrmCamera->Imagem() : QImage(); }

private:
    TFormMain& m;
};

bool TFormMain::criaFerramentaCamera(const QString& classe)
{
    if (classe != QLatin1String("TFrmCamera"))
        return false;
    auto* c = new TFrmCamera(CriaFonteCameraQt(), this);
    c->setObjectName(classe);
    c->hide();
    c->CameraSelect = Ini.Webcam.Device;
    c->CameraResolucao = Ini.Webcam.Resolucao;
    c->setAutoSize(Ini.Webcam.AutoSize);
    c->setStretch(Ini.Webcam.Stretch);
    FrmCamera = c;
    const auto solta = [this] {
        const QSignalBlocker b(BtnFoto);
        BtnFoto->setChecked(false);
    };
    connect(c, &TFrmCamera::Parou, this, solta);
    BtnFoto->setCheckable(true);
    BtnFoto->setEnabled(true);
    connect(BtnFoto, &QToolButton::toggled, this, [this, c, solta](bool baixo) {
        if (!baixo) {
            c->FechaVideo();
            c->hide();
            return;
        }
        c->pastaFotos = PanelDirBaseDrop->pastaSelecionada();
        if (!c->IniciaVideo()) {
            solta();
            My_Message(c->MotivoFalha());
            return;
        }
        c->move(100, 100);
        c->showNormal();
        c->raise();
        c->activateWindow();
    });
    m_cameraRota = std::make_unique<CameraRota>(*this);
    if (FrmRotas)
        FrmRotas->setCamera(m_cameraRota.get());
    TJanelaFerramenta f(c);
    f.FormClose = [c] { c->FechaVideo(); };
    f.Retraduz = [c] { c->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

void TFormMain::webcamParaIni(TIniWebcam& w) const
{
    if (!FrmCamera)
        return;
    w.Device = std::max(0, FrmCamera->CameraSelect);
    w.Resolucao = std::max(0, FrmCamera->CameraResolucao);
    w.AutoSize = FrmCamera->AutoSize();
    w.Stretch = FrmCamera->Stretch();
}

// The record window stands for the machine record while it holds one (a folder with
// configurations is selected): the frames' trend marks go into it.
ICadastroMaquina* TFormMain::CadastroMaquina()
{
    return FrmCadMaquina && !FrmCadMaquina->NomeCadastro().isEmpty() ? FrmCadMaquina : nullptr;
}

bool TFormMain::CadastroAlterado() const { return Vizinhos.cadastroAlterado && Vizinhos.cadastroAlterado(); }

bool TFormMain::SalvaCadastro() { return !Vizinhos.salvaCadastro || Vizinhos.salvaCadastro(); }

} // namespace koru
