#pragma once
// A job's hold in the files window: the other jobs do not start and outside requests wait,
// from its start to its end, failure included.
#include "files/ui/IPrincipalArquivos.h"

namespace koru {

class SeguraTarefa {
public:
    SeguraTarefa(IPrincipalArquivos& p, bool& tarefa) : m_p(p), m_tarefa(tarefa)
    {
        m_tarefa = true;
        m_p.SeguraExternos(true);
    }
    ~SeguraTarefa()
    {
        m_p.SeguraExternos(false);
        m_tarefa = false;
    }
    SeguraTarefa(const SeguraTarefa&) = delete;
    SeguraTarefa& operator=(const SeguraTarefa&) = delete;

private:
    IPrincipalArquivos& m_p;
    bool& m_tarefa;
};

} // namespace koru
