/*
 * Decides whether the program may close and, when it may, runs the shutdown steps in a fixed
 * order. Everything that can still keep the program open comes first and returns false; once
 * SetFecharTodas(true) is reached nothing turns back, and the result is true.
 */
#include "shell/Fechamento.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "shell/Guardado.h"

namespace koru {

bool FormClose(IFechamento& m, bool semPerguntas)
{
    if (!semPerguntas) {
        if (m.Adquirindo() || m.AgendadorRodando()) {
            My_Message(tr_("O KORU está Adquirindo"));
            return false;
        }
        // The first answer is kept, since minimising may change what RotaAtrapalha says; the
        // restore must match what was done here.
        const bool rota = m.RotaAtrapalha();
        if (rota)
            m.MinimizaRota();
        if (messages().question(tr_("Fechar KORU?")) != Resposta::Sim) {
            if (rota)
                m.RestauraRota();
            return false;
        }
    }
    m.ActStopExecute();
    if (!semPerguntas) {
        if (m.TemCanais() && m.MudouConfig()) {
            // Nao goes on without saving, while an answer that is neither Sim nor Nao gives up the
            // close.
            switch (messages().question(tr_("Salvar as Alterações") + QLatin1Char('?'), true)) {
            case Resposta::Sim:
                // A save that did not happen (its dialog cancelled) keeps the program open.
                if (!m.MenuSalvaConfigClick())
                    return false;
                break;
            case Resposta::Nao: break;
            default: return false;
            }
        }
        if (m.CadastroAlterado()) {
            const QString t = tr_("O Cadastro da Máquina foi alterado.") + QLatin1Char('\n') + tr_("Salvar as Alterações")
                              + QLatin1Char('?');
            switch (messages().question(t, true)) {
            case Resposta::Sim:
                // A record that could not be written (said by the window) keeps the program open.
                if (!m.SalvaCadastro()) {
                    m.SetFecharTodas(false);
                    return false;
                }
                break;
            case Resposta::Nao: break;
            default: m.SetFecharTodas(false); return false;
            }
        }
    }
    m.SetFecharTodas(true);
    guardado([&] { m.GravaListasWord(); });
    guardado([&] { m.SalvaPreferencias(); });
    guardado([&] { m.LiberaConfig(); });
    guardado([&] { m.FechaJanelasAntes(); });
    // The wait stands between the two groups of windows: those of the second group stay open until
    // the workers have ended.
    m.EsperaTrabalhadores();
    guardado([&] { m.FechaJanelasDepois(); });
    return true;
}

} // namespace koru
