/*
 * Passes the wizard's requests on to the main window `m`, its window list `Canais`, its link and
 * its configuration document, keeping nothing but the reference. `NovaJanela` adds a window,
 * `DefineCanal` and `Aba` address one by its index, and `ConcluiJanelas` arranges the windows and
 * renews the channel menu.
 */
#include "shell/ui/PrincipalWizard.h"

#include "channel/ui/FrmCanal.h"
#include "channel/ui/GravadorAudioWidget.h"
#include "frame/ui/FrameSinalWidget.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "shell/DocumentoConfig.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/PrincipalConfig.h"

#include <algorithm>

namespace koru {

QString TPrincipalWizard::DiretorioBase() const { return m.DiretorioBase(); }

QString TPrincipalWizard::DiretorioDados() const { return m.DiretorioDados(); }

void TPrincipalWizard::MostraArvoreDados() { m.m_config->MostraArvoreDados(); }

bool TPrincipalWizard::Mede64kLinhas() const { return m.Mede64kLinhas(); }

bool TPrincipalWizard::FechaTodasJanelas()
{
    // No window goes while a reading writes into one.
    if (!m.Canais.Vazio() && m.AlgumaJanelaOcupada()) {
        My_Message(tr_("O KORU está Adquirindo"));
        return false;
    }
    // Each window closes by its own close, from the last: an unsaved configuration is offered
    // for saving, and a window that stays stops the closing.
    m.Canais.FecharTodas = true;
    // The count is compared around each close: a refused close, or an accepted one that leaves the
    // window in the list, ends the loop, which would otherwise ask the same window for ever.
    while (!m.Canais.Vazio()) {
        const int n = m.Canais.Quantidade();
        if (!m.Janela(n - 1)->close() || m.Canais.Quantidade() == n)
            break;
    }
    m.Canais.FecharTodas = false;
    m.habilitaPorQuantidade();
    m.Gera_Menu_Canais();
    return m.Canais.Vazio();
}

void TPrincipalWizard::SetAbrindoConfig(bool abrindo) { m.Canais.AbrindoConfig = abrindo; }

// The clamp comes before the narrowing to eight bits: 0 gives 1 and 256 gives 8, where a bare
// conversion would turn 256 into 0.
void TPrincipalWizard::SetNumeroCanais(int n) { m.Link->NumeroCanais = quint8(std::clamp(n, 1, 8)); }

int TPrincipalWizard::QuantidadeJanelas() const { return m.Canais.Quantidade(); }

bool TPrincipalWizard::NovaJanela() { return m.NovaJanela() >= 0; }

void TPrincipalWizard::DefineCanal(int w, int nrCanal, const QString& nome)
{
    TFrmCanal* j = m.Janela(w);
    if (!j)
        return;
    j->DefineNrCanal(nrCanal);
    // The point name field shows upper case.
    j->SetEditNomeCanal(nome.toUpper());
    j->GravadorAudio->AtualizaPastaAudio();
}

TFrameSinal* TPrincipalWizard::Aba(int w, int t)
{
    TFrmCanal* j = m.Janela(w);
    if (!j)
        return nullptr;
    // Tabs count from 0, so tab 2 needs three of them: with one present, two are added.
    while (j->NumeroAbas() < t + 1)
        j->NovaAba();
    return j->Frame(t);
}

void TPrincipalWizard::ConcluiJanelas()
{
    m.habilitaPorQuantidade();
    m.Organiza_Janelas();
    m.Gera_Menu_Canais();
}

bool TPrincipalWizard::SalvaConfiguracao(const QString& nomeProposto) { return m.Documento->MenuSalvaConfigClick(nomeProposto); }

} // namespace koru
