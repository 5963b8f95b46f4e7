/*
 * Passes the synthesis' status and progress to the main window and keeps the link's progress, wait
 * counter and end-of-samples flag in step.
 */
#include "channel/SimulaLink.h"

#include "device/LinkColetor.h"

namespace koru {

void SimulaNoLink::statusComunica(const QString& texto) { m_host.statusComunica(texto); }

void SimulaNoLink::progressoSinal(int percent)
{
    m_link.ProgressSinal = percent;
    m_host.progressoSinal(percent);
}

void SimulaNoLink::passoAquisicao()
{
    m_link.Wdt.pausa(1);
    m_link.ContadorWDT = 0;
}

void SimulaNoLink::fimPontos() { m_link.FimPontos = true; }

} // namespace koru
