// The route runner and what it reaches of the main window: the open configuration, the
// acquisition and the save, the dock panel; the route actions bound to it.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "frame/ui/FrameSinalWidget.h"
#include "routes/ui/FrmRotas.h"
#include "shell/ModeloPreferencias.h"
#include "shell/PortaoExterno.h"
#include "shell/Usuarios.h"

#include <QAction>
#include <QDockWidget>
#include <QLineEdit>
#include <QToolButton>

#include <memory>
#include <vector>

namespace koru {

// Gives the route runner its view of the main window: folders, open configuration, acquisition,
// saving, dock panel and user level. The adapter copies none of the window's data and reads it
// through a reference at each call, so a changed folder or preference is seen at the next
// question. criaFerramentaRotas builds the adapter, then the runner on top of it, then connects
// the route actions to the runner and fills the Vizinhos callbacks through which a route is
// opened, closed or queried from outside.
class TFormMain::HostRotas final : public IPrincipalRotas {
public:
    explicit HostRotas(TFormMain& m) : m(m) {}

    QString DiretorioBase() const override { return m.DiretorioBase(); }
    QString DiretorioRotas() const override { return m.DiretorioRotas.isEmpty() ? m.DiretorioBase() : m.DiretorioRotas; }
    QString NomeConfig() const override { return m.NomeConfig(); }
    int NumeroJanelas() const override { return m.Canais.Quantidade(); }
    bool LogOculto() const override { return m.Prefs->valores().ChkEscondePastas; }
    bool AgendadorRodando() const override { return m.agendadorAtivo(); }
    // Holds nest: each true puts one more lock on the gate and each false drops the newest. After
    // true, true, false one lock is still held; a false with none held does nothing.
    void SeguraPedidos(bool segura) override
    {
        if (segura)
            m_fechos.push_back(std::make_unique<PortaoExterno::Fecho>(m.Portao));
        else if (!m_fechos.empty())
            m_fechos.pop_back();
    }
    bool AbreConfigPonto(const QString& caminho) override { return m.AbreConfig(caminho); }
    void HabilitaLerTodosCanais() override { m.BtnLerTodosCanais->setEnabled(true); }
    bool Adquire() override { return m.actAdquireExecute(); }
    bool SalvarTodos() override { return m.actSalvarTodosExecute(); }
    // Goes over all channel windows, skipping an index with no window. The text is set first, then
    // the edit's change handler and the apply-to-all handler are called directly, in the order a
    // user's typing and click would give.
    void DefineRPM(const QString& rpm) override
    {
        for (int i = 0; i < m.Canais.Quantidade(); ++i)
            if (TFrmCanal* j = m.Janela(i)) {
                j->EditRPMEdit->setText(rpm);
                j->EditRPMChange();
                j->DefineRPMTodasClick();
            }
    }
    // Tabs without trend rows are skipped, so a cell is selected only where there is data to show.
    void MostraUltimaLeitura() override
    {
        for (int i = 0; i < m.Canais.Quantidade(); ++i)
            if (TFrmCanal* j = m.Janela(i))
                for (int a = 0; a < j->NumeroAbas(); ++a)
                    if (TFrameSinalWidget* f = j->Frame(a); f && f->LinhasDadosTendencia() > 0) {
                        f->SalvouSinal = true;
                        f->TabTendencia.Row = LinhaDadosTendencia + 1;
                        f->TabTendencia.Col = 4;
                        f->SelecionaCelulaTendencia(LinhaDadosTendencia, 4);
                    }
    }
    void HabilitaAcoesRota(bool h) override
    {
        // The flag is stored before the steps are refreshed, so that habilitaPassosRota works with
        // the new state.
        m.m_rotaAberta = h;
        m.habilitaPassosRota();
    }
    // The callback may still be unset; that counts as no analysis running.
    bool ArquivosEmAnalise() const override { return m.Vizinhos.arquivosEmAnalise && m.Vizinhos.arquivosEmAnalise(); }
    QDockWidget* PainelDock() override { return m.PainelDock(); }
    int NivelUsuario() const override { return m.Nivel_Usuario(); }
    QString NomeUsuario() const override { return m.Usuarios ? m.Usuarios->usuarioLogado() : QString(); }
    bool MaquinaVirtualSelecionada() const override { return m.MenuMqVirtual(); }
    void Busca_Hard() override
    {
        // The lock lives as long as this call, so the gate stays held during the whole hardware
        // search and is released on every way out.
        const PortaoExterno::Fecho fecho(m.Portao);
        m.Link->Busca_Hard();
    }

private:
    TFormMain& m;
    std::vector<std::unique_ptr<PortaoExterno::Fecho>> m_fechos;
};

QDockWidget* TFormMain::PainelDock()
{
    // Created on first request and reused afterwards. It starts hidden, so whoever asks for the
    // panel also has to show it.
    if (!pnlDock) {
        pnlDock = new QDockWidget(this);
        pnlDock->setObjectName(QStringLiteral("pnlDock"));
        pnlDock->setFeatures(QDockWidget::NoDockWidgetFeatures);
        // An empty widget in place of the title bar leaves the dock without one.
        pnlDock->setTitleBarWidget(new QWidget(pnlDock));
        addDockWidget(Qt::LeftDockWidgetArea, pnlDock);
        pnlDock->hide();
    }
    return pnlDock;
}

IRotas* TFormMain::Rotas() { return FrmRotas; }

bool TFormMain::criaFerramentaRotas(const QString& classe)
{
    // Any other class name is refused with false and nothing is created.
    if (classe != QLatin1String("TfrmRotas"))
        return false;
    // The adapter comes before the runner, whose constructor takes it by reference.
    m_hostRotas = std::make_unique<HostRotas>(*this);
    auto* r = new TfrmRotas(*m_hostRotas, this);
    FrmRotas = r;
    TAcoesRota a;
    a.AbrirRota = actAbrirRota;
    a.PreviousConfig = actPreviousConfig;
    a.NextConfig = actNextConfig;
    a.AbrirConfigRota = actAbrirConfigRota;
    a.NextMaq = ActNextMaq;
    a.PrevMaq = ActPrevMaq;
    a.MSN = actMSN;
    a.SalvarTodos = actSalvarTodos;
    a.EditarRotas = actEditarRotas;
    r->setAcoes(a);
    r->dialogoAbrirRota = [this](const QString& pasta) { return MostraDialogo(Dialogo::AbrirRota, pasta); };
    connect(actRotas, &QAction::triggered, r, [this] { Ferramenta("TfrmRotas").Mostra(); });
    connect(actAbrirRota, &QAction::triggered, r, &TfrmRotas::actAbrirRotaExecute);
    connect(actPreviousConfig, &QAction::triggered, r, &TfrmRotas::actPreviousConfigExecute);
    connect(actNextConfig, &QAction::triggered, r, &TfrmRotas::actNextConfigExecute);
    connect(actAbrirConfigRota, &QAction::triggered, r, &TfrmRotas::AbreFocado);
    connect(ActNextMaq, &QAction::triggered, r, &TfrmRotas::ActNextMaqExecute);
    connect(ActPrevMaq, &QAction::triggered, r, &TfrmRotas::ActPrevMaqExecute);
    connect(actMSN, &QAction::triggered, r, &TfrmRotas::actMSNExecute);
    if (m_cameraRota)
        r->setCamera(m_cameraRota.get());
    // The inspection page: its font and state buttons by the preferences, its save by the login.
    const auto fonte = [this, r] { r->AjustaFonteInspec(Prefs->valores().SpinnerFontInspec); };
    const auto menu = [this, r] { r->AlinhaMenu(Prefs->valores().RdGroupPosicaoMenu); };
    // Applied once by hand, because the signals connected below report only later changes.
    fonte();
    menu();
    connect(Prefs, &ModeloPreferencias::FonteInspecChange, r, fonte);
    connect(Prefs, &ModeloPreferencias::PosicaoMenuChange, r, menu);
    connect(Usuarios, &UsuariosInspecao::nivelMudou, r, &TfrmRotas::Set_Usuario_Rota);
    // These callbacks keep a plain pointer to the runner, so they may be called only while it
    // exists.
    Vizinhos.rotaEmAnalise = [r] { return r->chkbxAnalise(); };
    Vizinhos.abreRota = [r](const QString& rota) { r->MostraEAbreRota(rota); };
    Vizinhos.fechaRota = [r] {
        // The answer comes from the route's state after the attempt, so a caller learns when the
        // route is still open.
        r->FechaRota();
        return !r->Rota().Aberta();
    };
    Vizinhos.perguntaRota = [r] { return r->PerguntaSubstituir(); };
    Vizinhos.atualizaRota = [r](const TLeituraRota& leitura) { r->AtualizaRota(leitura); };
    TJanelaFerramenta f(r);
    f.Retraduz = [r] { r->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

} // namespace koru
