/*
 * Queues window creators and runs them in order while reporting progress, and corrects window
 * positions. Add stores the finished step text with its creator, and Execute later walks that
 * queue without emptying it. The two position functions hold no state and just return the
 * corrected corner.
 */
#include "shell/Inicio.h"

#include "platform/Translate.h"

#include <algorithm>

namespace koru {

const std::array<TJanelaInicio, 20> JanelasInicio{{
    {"Formulário Principal", "TFormMain"},
    {"Preferências", "TFrmPreferencias"},
    {"Editor de Rotas", "TfrmEditorRotas"},
    {"Transferência de Rotas", "TFrmImpExpRota"},
    {"Rotas", "TfrmRotas"},
    {"Máquina Virtual", "TFrmSimula"},
    {"Formulário de Log", "TFrmLogRota"},
    {"Arquivos", "TFrmArquivos"},
    {"Relatórios", "TFrmRelatorioBal"},
    {"Editor de Relatórios", "TfrmReport"},
    {"Wizard de Relatórios", "TfrmReportWizard"},
    {"Orbita", "TFrmOrbita"},
    {"Balanceamento", "TfrmBalance"},
    {"Editor de Teclas", "TfrmWzdTeclas"},
    {"Comunicação de Rede", "TfrmConfigUDP"},
    {"Agendador", "TfrmAgendador"},
    {"Camera", "TFrmCamera"},
    {"Word", "TFrmWord"},
    {"Wizard", "TFrmWizard"},
    {"Cadasto Máquina", "TFrmCadMaquina"},
}};

void TSplash::Add(const QString& caption, const QString& classe, std::function<void()> cria)
{
    // Only a caption is translated; a class name standing in for an empty one is shown as it is.
    const QString nome = caption.isEmpty() ? classe : tr_(caption);
    m_itens.push_back({tr_("Criando : ") + nome, classe, std::move(cria)});
}

int TSplash::Execute(ISplashTela& tela, const std::function<bool()>& terminando)
{
    tela.Inicia(int(m_itens.size()));
    tela.Passo(0, tr_("Inicializando..."));
    int criadas = 0;
    for (size_t i = 0; i < m_itens.size(); ++i) {
        tela.Passo(int(i) + 1, m_itens[i].Text);
        // The question is asked again before each window. Skipping with continue lets the bar
        // still pass through every step, while criadas counts only the windows really created.
        if (terminando && terminando())
            continue;
        m_itens[i].Cria();
        ++criadas;
    }
    tela.Passo(int(m_itens.size()), tr_("Finalizando..."));
    return criadas;
}

// The far edges are applied last and win over the zero limit. On a screen 1920 wide, a window of
// 800 at 1500 moves to 1120, and one of 2000 ends at -80.
TPosicao MantemNaTela(int x, int y, int largura, int altura, int larguraTela, int alturaTela)
{
    x = std::max(x, 0);
    y = std::max(y, 0);
    if (x + largura > larguraTela)
        x = larguraTela - largura;
    if (y + altura > alturaTela)
        y = alturaTela - altura;
    return {x, y};
}

TPosicao AjustaAtivacao(int x, int y, int larguraArea, int alturaArea)
{
    // A position exactly equal to the area's size is kept.
    if (x > larguraArea || x < 0)
        x = 0;
    if (y > alturaArea || y < 0)
        y = 0;
    return {x, y};
}

} // namespace koru
