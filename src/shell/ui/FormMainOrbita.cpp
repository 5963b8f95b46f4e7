// The orbit window in the main window: made once as a child of the window area, its reading
// over the main window's link and the level and speed of the acquisition control.
#include "shell/ui/FormMain.h"

#include "balancing/ui/FrmBalance.h"
#include "balancing/ui/FrmOrbita.h"
#include "device/LinkColetor.h"
#include "frame/IMaquinaVirtual.h"
#include "shell/PortaoExterno.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QToolButton>

namespace koru {

// Gives the orbit window its access to the collector link, the acquisition control and the
// progress bar, and places that window in the MDI area. The window sees only the IHostOrbita
// interface; its calls land on the same Link and Aquisicao that the main window uses, so the stop
// flag and the level flags are shared. LeituraHabilitada(false) opens a reading and
// LeituraHabilitada(true) ends it, with the outside gate held closed between the two.
class TFormMain::HostOrbita final : public IHostOrbita {
public:
    explicit HostOrbita(TFormMain& m) : m_m(m) {}

    // Null while the virtual machine menu is off, which is how MedeRPM knows to measure on the
    // real link.
    IMaquinaVirtual* MaquinaVirtual() const override { return m_m.MenuMqVirtual() ? m_m.MaquinaVirtual() : nullptr; }
    int VersaoHardware() const override { return m_m.Link->Versao_Hardware; }
    bool Parado() const override { return m_m.Link->Stop; }
    void SetParado(bool p) override { m_m.Link->Stop = p; }
    void EnviaComando(const QByteArray& comando) override { m_m.Link->Envia_Comando(QString::fromLatin1(comando)); }
    void Espera(Pausa p) override
    {
        // The times come from the link's own table; a pause not named in the chain gets the
        // balancing gain time.
        const Tempos& t = m_m.Link->Wdt.tempos();
        m_m.Link->Wdt.pausa(p == Pausa::ICP             ? t.icp
                            : p == Pausa::GanhoPrimeira ? t.ganhoOrbita
                            : p == Pausa::GanhoSegunda  ? t.ganho
                                                        : t.ganhoBalanceamento);
    }
    void LeNivel(int entrada, bool& over, bool& under) override
    {
        // Le_Nivel must run first: the two flags are read from the link after it.
        m_m.Aquisicao->Le_Nivel(entrada);
        over = m_m.Link->Over;
        under = m_m.Link->Under;
    }
    bool MedeRPM(float& rpm) override
    {
        // The virtual machine gives its motor speed directly, so nothing is measured and the call
        // succeeds.
        if (IMaquinaVirtual* vm = MaquinaVirtual()) {
            rpm = float(vm->RotacaoMotor());
            return true;
        }
        // A failed measurement leaves rpm untouched.
        if (!m_m.Aquisicao->Mede_RPM())
            return false;
        rpm = m_m.Link->RotacaoMain;
        return true;
    }
    Troca LeCanais(int indexFreq, int indexPontos, bool k0, int indexGanho, std::array<std::vector<float>, 2>& sinal,
                   std::vector<int>& marcas, QString& erro) override
    {
        LinkColetor& l = *m_m.Link;
        LinkColetor::PedidoCanais p;
        p.indexFreq = indexFreq;
        p.indexPontos = indexPontos;
        p.k0 = k0;
        p.indexGanho = indexGanho;
        p.centra = false;  // the orbit takes the mean from its spectra
        LinkColetor::LeituraCanais r;
        if (l.Le_Canais(p, r)) {
            // The samples are moved out of the local result, not copied. The outputs are written
            // only on success, so after a stop or a failure they keep what the caller had.
            sinal = {std::move(r.plano1), std::move(r.plano2)};
            marcas = std::move(r.k0);
            return Troca::Ok;
        }
        // A stop is told apart from a failure and carries no error text.
        if (r.falha == LinkColetor::Falha::Parado)
            return Troca::Parada;
        erro = r.causa;
        return Troca::Falha;
    }
    void LeituraHabilitada(bool ativo) override
    {
        // A reading holds back the outside requests until it ends.
        if (!ativo) {
            // The connection fields are read before the gate closes and before the controls are
            // disabled.
            m_m.leCamposConexao();
            m_fecho = std::make_unique<PortaoExterno::Fecho>(*m_m.Portao);
        }
        // At the end the controls come back first and the gate opens last.
        m_m.Aquisicao->Leitura_Habilitada(ativo);
        if (ativo)
            m_fecho.reset();
    }
    // The first argument is ignored. The position is held to 0..100: 130 shows as 100 and -5 as 0.
    void Progresso(int, int posicao) override { m_m.ProgressSinal->setValue(std::clamp(posicao, 0, 100)); }
    QString DiretorioDados() const override { return m_m.DiretorioDados(); }
    QString DiretorioBase() const override { return m_m.DiretorioBase(); }

private:
    TFormMain& m_m;
    std::unique_ptr<PortaoExterno::Fecho> m_fecho;
};

void TFormMain::criaOrbita()
{
    // The host must exist before the window, which is built on a reference to it.
    m_hostOrbita = std::make_unique<HostOrbita>(*this);
    auto* o = new TFrmOrbita(*m_hostOrbita);
    QMdiSubWindow* sub = AreaJanelas->addSubWindow(o);
    sub->setObjectName(QStringLiteral("TFrmOrbita"));
    sub->resize(1200, 760);
    sub->hide();
    FrmOrbita = o;
    // Closing the window releases its button, so the next click on it counts as an opening again.
    connect(o, &TFrmOrbita::Fechou, this, [this] { BtnOrbita->setChecked(false); });
    // Shown while the channel windows are read, it cannot start a reading of its own.
    connect(BtnOrbita, &QToolButton::toggled, this, [this](bool d) {
        if (d && FrmOrbita)
            FrmOrbita->HabilitaLeitura(!Aquisicao->Rodando());
    });
    // The tool entry wraps the MDI subwindow, while the callbacks go to the orbit form inside it.
    TJanelaFerramenta f(sub);
    f.FormClose = [o] { o->FormClose(); };
    f.Retraduz = [o] { o->Traduz(); };
    f.HabilitaLeitura = [o](bool ativo) { o->HabilitaLeitura(ativo); };
    Ferramentas[QStringLiteral("TFrmOrbita")] = f;
}

} // namespace koru
