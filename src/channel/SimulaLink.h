#pragma once
// The virtual machine's synthesis reporting to the main window and its link: the
// communication pane and signal progress of the main window, the link's progress, end-of-samples
// flag and reply-wait tick counter (reset at every step, so that the watchdog of a wait around
// the synthesis does not run out while it pauses).
#include "channel/Simula.h"

namespace koru {

class LinkColetor;
class LinkHost;

class SimulaNoLink : public SimulaHost {
public:
    SimulaNoLink(LinkColetor& link, LinkHost& host) : m_link(link), m_host(host) {}

    void statusComunica(const QString& texto) override;
    void progressoSinal(int percent) override;
    // About 1 ms with the events processed (the link's shared pause).
    void passoAquisicao() override;
    void fimPontos() override;

private:
    LinkColetor& m_link;
    LinkHost& m_host;
};

} // namespace koru
