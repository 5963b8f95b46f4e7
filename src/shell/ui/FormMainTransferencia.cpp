// The route transfer window: created at start, handed to the link and to the USB arrival as
// their route transfer, its folders following the preferences; the collector's balancing jobs go
// to the balancing window.
#include "balancing/ui/FrmBalance.h"
#include "routes/ColetorRotas.h"
#include "routes/TrocaZR310.h"
#include "routes/ui/FrmImpExpRota.h"
#include "routes/ui/PaginaTablet.h"
#include "routes/ui/PaginaZR310.h"
#include "shell/Usuarios.h"
#include "shell/ui/FormMain.h"

namespace koru {

namespace {

// The inspection users of the base folder, for the collector's inspector list.
class UsuariosDoColetor final : public QObject, public IUsuariosColetor {
public:
    UsuariosDoColetor(UsuariosInspecao*& usuarios, QObject* parent) : QObject(parent), m_usuarios(usuarios) {}
    bool Administrador() const override { return m_usuarios && m_usuarios->nivel() == NivelAdministrador; }
    QStringList Nomes() const override { return m_usuarios ? m_usuarios->nomes() : QStringList(); }
    bool Confere(int linha, const QString& pin) const override
    {
        return m_usuarios && linha >= 0 && linha < m_usuarios->usuarios().size()
            && UsuariosInspecao::confere(m_usuarios->usuarios()[linha], pin);
    }

private:
    UsuariosInspecao*& m_usuarios;
};

} // namespace

bool TFormMain::criaFerramentaTransferencia(const QString& classe)
{
    if (classe != QLatin1String("TFrmImpExpRota"))
        return false;
    auto* w = new TFrmImpExpRota(*Link, this);
    w->setObjectName(classe);
    w->hide();
    ColetorRotas& c = w->coletor();
    const auto pastas = [this, w] {
        ColetorRotas& c = w->coletor();
        c.base = m_diretorioBase;
        c.pastaBalanceamento = Prefs->valores().DirectoryEditBal;
        c.pastaDadosBal = Ini.Balanceamento.DirDadosBal.isEmpty() ? c.pastaBalanceamento : Ini.Balanceamento.DirDadosBal;
        w->setPastaRotas(Prefs->valores().DirectoryEditRotas);
        w->PaginaZR310->setBase(m_diretorioBase);
        w->PaginaTablet->setBase(m_diretorioBase);
        w->PaginaTablet->setBackup(Prefs->valores().DirectoryBackup);
        w->PaginaTablet->setDashBoard(Prefs->valores().DirectoryEditDashBoard);
    };
    pastas();
    c.geraStatus = [this](const QString& config) { GeraJSON(config); };
    c.conexaoMudou = [this] { conexaoMudou(); };
    c.usuarios = new UsuariosDoColetor(Usuarios, w);
    c.balance = [this]() -> IBalanceColetor* { return qobject_cast<TfrmBalance*>(Ferramenta("TfrmBalance").janela()); };
    // Shown as the other tool windows are: the first time over the middle of the main window.
    connect(&c, &ColetorRotas::pedeMostrar, w, [this] { Ferramenta("TFrmImpExpRota").Mostra(); });
    connect(Prefs, &ModeloPreferencias::DirectoryEditBaseChange, w, pastas);
    connect(Prefs, &ModeloPreferencias::DirectoryEditRotasChange, w, pastas);
    connect(Prefs, &ModeloPreferencias::DirectoryEditBalChange, w, pastas);
    connect(Prefs, &ModeloPreferencias::DirectoryEditDashBoardChange, w, pastas);
    // After a ZR310 export, a collector on the USB link gets the computer's clock.
    w->PaginaZR310->enviaRelogio = [this] {
        EnviaDataHoraZR310(Link->Device_HID() ? Link->transporteHid() : nullptr, QDateTime::currentDateTime());
    };
    Link->setTransferencia(&c);
    Chegada->setTransferencia(&c);
    FrmImpExpRota = w;
    MenuTransferencia->setEnabled(true);
    TJanelaFerramenta f(w);
    f.Retraduz = [w] { w->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

void TFormMain::ParaTransferencia()
{
    if (FrmImpExpRota)
        FrmImpExpRota->ParaTransferencia();
}

} // namespace koru
