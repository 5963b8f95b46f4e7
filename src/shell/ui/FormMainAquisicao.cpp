// The main window's acquisition: "Aquisição", "Adquire e Salva", "Salvar Todos", the stop,
// continuous reading and the relay test bound to the acquisition control, and what that control
// reads and sets on the main window.
#include "shell/ui/FormMain.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/FrmSimula.h"
#include "device/Rele.h"
#include "platform/Translate.h"
#include "platform/ui/Traducao.h"
#include "shell/PortaoExterno.h"
#include "shell/ui/PainelDirBase.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>

namespace koru {

void TFormMain::montaAquisicao()
{
    Aquisicao = std::make_unique<TAquisicao>(*Link, *this, *this);
    for (QAction* a : {actAdquire, actMedirSalvar})
        a->setEnabled(true);
    connect(actAdquire, &QAction::triggered, this, [this] { actAdquireExecute(); });
    connect(actMedirSalvar, &QAction::triggered, this, [this] { actMedirSalvarExecute(); });
    connect(actSalvarTodos, &QAction::triggered, this, [this] { actSalvarTodosExecute(); });
    // "Ler esse Canal" of a channel window.
    Vizinhos.lerCanal = [this](int indice) {
        leCamposConexao();
        return Aquisicao->LerEsseCanal(indice);
    };
    // Continuous reading: the passes repeat while the button is down.
    connect(BtnRepeatBotao, &QToolButton::toggled, this,
            [this](bool d) { defineDica(BtnRepeatBotao, d ? "Pausar" : "Repetir"); });
    BtnRele->setText(tr_("Teste de Relê") + QStringLiteral(": ") + tr_("Desligado"));
    connect(BtnRele, &QToolButton::toggled, this, [this](bool d) { Aquisicao->BtnReleClick(d); });
}

bool TFormMain::actAdquireExecute()
{
    // No bearing search panel stays over a window that is being read.
    Set_Panel_Busca_Rol(-1);
    leCamposConexao();
    const PortaoExterno::Fecho fecho(*Portao);
    const bool lido = Aquisicao->actAdquireExecute();
    sincronizaMenuConexao();
    return lido;
}

bool TFormMain::actMedirSalvarExecute()
{
    Set_Panel_Busca_Rol(-1);
    leCamposConexao();
    // The gate stays closed from the pass to the last file saved.
    const PortaoExterno::Fecho fecho(*Portao);
    const bool salvo = Aquisicao->actMedirSalvarExecute();
    sincronizaMenuConexao();
    return salvo;
}

bool TFormMain::actSalvarTodosExecute()
{
    const PortaoExterno::Fecho fecho(*Portao);
    return Aquisicao->actSalvarTodosExecute();
}

void TFormMain::ActStopExecute()
{
    Aquisicao->ActStopExecute();
    SetBtnParar(true);
}

void TFormMain::BtnReleLiga()
{
    // Put down, its action runs; already down, the relay-on command goes out again.
    if (!BtnRele->isChecked())
        BtnRele->setChecked(true);
    else
        Aquisicao->BtnReleClick(true);
}

QString TFormMain::DiretorioDados() const
{
    const QString pasta = PanelDirBaseDrop->pastaSelecionada();
    return pasta.isEmpty() ? m_diretorioBase : pasta;
}

void TFormMain::SetDiretorioDados(const QString& pasta) { PanelDirBaseDrop->selecionaPasta(pasta); }

// ---- IPrincipalAquisicao ------------------------------------------------------------------------

ICanalAquisicao* TFormMain::JanelaAquisicao(int i) const { return Janela(i); }

IMaquinaVirtual* TFormMain::MaquinaVirtual() const { return FrmSimula ? &FrmSimula->Simula : nullptr; }

bool TFormMain::JanelaParaFrente() const { return Prefs->valores().ChkBoxJanelaFrente; }

bool TFormMain::BtnLerTodosCanaisHabilitado() const { return BtnLerTodosCanais->isEnabled(); }

void TFormMain::SetBtnLerTodosCanaisHabilitado(bool h) { BtnLerTodosCanais->setEnabled(h); }

void TFormMain::SetBtnLerTodosCanais(bool pressionado)
{
    // Shown down or up without starting an acquisition.
    const QSignalBlocker b(BtnLerTodosCanais);
    BtnLerTodosCanais->setChecked(pressionado);
}

void TFormMain::SetBtnParar(bool pressionado)
{
    // The stop button is the action's: shown down while idle.
    const QSignalBlocker b(ActStop);
    ActStop->setChecked(pressionado);
}

void TFormMain::SetCaptionRele(const QString& caption) { BtnRele->setText(caption); }

void TFormMain::HabilitaMenusConfig(bool h)
{
    // While a pass runs, no configuration is opened, saved, renamed or stepped to, and no
    // channel window is made or closed by a menu; afterwards each item is as it was.
    PanelDirBaseDrop->HabilitaAbreConfig(h);
    if (!h) {
        if (!m_menusConfig.empty())
            return;
        QList<QAction*> acoes = PopupMenuConfig->actions();
        acoes << actSalvaConfig << MenuRecentes->menuAction() << MenuImportaWave << ImportarCSVTempo << actNovaJanela
              << actFechar;
        for (QAction* a : acoes) {
            m_menusConfig.emplace_back(a, a->isEnabled());
            a->setEnabled(false);
        }
        habilitaPassosRota();
        return;
    }
    for (const auto& [a, habilitado] : m_menusConfig)
        a->setEnabled(habilitado);
    m_menusConfig.clear();
    habilitaPassosRota();
}

void TFormMain::habilitaPassosRota()
{
    // The steps that open a point's configuration wait for the end of a pass as well; without
    // a route none of them has anything to step through.
    const bool passando = !m_menusConfig.empty();
    for (QAction* a : {actPreviousConfig, actNextConfig, actAbrirConfigRota})
        a->setEnabled(m_rotaAberta && !passando);
    for (QAction* a : {ActPrevMaq, ActNextMaq, actMSN})
        a->setEnabled(m_rotaAberta);
}

void TFormMain::HabilitaSalvarTodos(bool h) { actSalvarTodos->setEnabled(h); }

void TFormMain::HabilitaLeituraFerramentas(bool ativo)
{
    // Every tool window made that reads from the collector (balancing, orbit).
    for (auto& [classe, f] : Ferramentas)
        if (f.HabilitaLeitura && f.janela())
            f.HabilitaLeitura(ativo);
}

void TFormMain::ProgressoSalvar(int feitas, int total)
{
    // The signal's bar counts the tabs written; it goes back to the signal when they are all.
    m_salvandoTodos = feitas < total;
    if (total <= 0 || feitas >= total) {
        ProgressSinal->setRange(0, 100);
        ProgressSinal->setValue(0);
        return;
    }
    ProgressSinal->setRange(0, total);
    ProgressSinal->setValue(feitas);
}

bool TFormMain::TermometroExigido() const { return BtnHabTermometro->isChecked(); }

} // namespace koru
