#include "shell/PortaoExterno.h"

#include <QThread>
#include <QTimer>

namespace koru {

namespace {
// How often a waiting request looks at the gate again (a box closing sends no notice).
constexpr int IntervaloEsperaMs = 100;
} // namespace

PortaoExterno::PortaoExterno(QObject* parent) : QObject(parent), m_espera(new QTimer(this))
{
    m_espera->setInterval(IntervaloEsperaMs);
    connect(m_espera, &QTimer::timeout, this, &PortaoExterno::tenta);
}

PortaoExterno::~PortaoExterno() = default;

PortaoExterno::Fecho::Fecho(PortaoExterno& portao) : m_portao(&portao) { ++m_portao->m_fechos; }

PortaoExterno::Fecho::Fecho(PortaoExterno* portao) : m_portao(portao)
{
    if (m_portao)
        ++m_portao->m_fechos;
}

PortaoExterno::Fecho::~Fecho()
{
    if (m_portao && --m_portao->m_fechos == 0 && !m_portao->m_fila.empty())
        // Not from inside the hold's own stack: at the next turn of the event loop.
        QTimer::singleShot(0, m_portao, &PortaoExterno::tenta);
}

bool PortaoExterno::Aberto() const
{
    if (m_fechos > 0)
        return false;
    if (NivelMaximo > 0 && QThread::currentThread()->loopLevel() > NivelMaximo)
        return false;
    return !(FechadoPor && FechadoPor());
}

void PortaoExterno::Entrega(std::function<void()> pedido)
{
    m_fila.push_back(std::move(pedido));
    tenta();
}

void PortaoExterno::Descarta()
{
    m_fila.clear();
    m_espera->stop();
}

void PortaoExterno::tenta()
{
    while (!m_fila.empty() && Aberto()) {
        std::function<void()> pedido = std::move(m_fila.front());
        m_fila.pop_front();
        const Fecho fecho(*this);
        pedido();
    }
    if (m_fila.empty())
        m_espera->stop();
    else if (!m_espera->isActive())
        m_espera->start();
}

} // namespace koru
