#include "device/Espera.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>

namespace koru {

EsperaDispositivo::EsperaDispositivo(QObject* parent) : QObject(parent)
{
    m_wdt.setInterval(m_tempos.tick);
    connect(&m_wdt, &QTimer::timeout, this, &EsperaDispositivo::TimerWDTTimer);
    // Wakes a waiting loop now and then, so that a condition changed outside an event (a flag
    // set by a caller's handler) is seen soon.
    m_acorda.setInterval(10);
}

void EsperaDispositivo::setTempos(const Tempos& t)
{
    m_tempos = t;
    m_wdt.setInterval(std::max(1, t.tick));
    m_acorda.setInterval(std::clamp(t.tick / 4, 1, 10));
}

void EsperaDispositivo::liga()
{
    if (!m_wdt.isActive())
        m_wdt.start();
}

void EsperaDispositivo::desliga() { m_wdt.stop(); }

void EsperaDispositivo::TimerWDTTimer()
{
    ++TicksTotais;
    if (ContadorWDT < 100)
        ++ContadorWDT;
}

void EsperaDispositivo::entra()
{
    if (m_profundidade++ == 0)
        m_acorda.start();
}

void EsperaDispositivo::sai()
{
    if (--m_profundidade == 0)
        m_acorda.stop();
}

void EsperaDispositivo::processa()
{
    entra();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    sai();
}

void EsperaDispositivo::processaPendentes()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EsperaDispositivo::pausa(int ms)
{
    if (ms <= 0) {
        processaPendentes();
        return;
    }
    QTimer fim;
    fim.setSingleShot(true);
    fim.start(ms);
    entra();
    while (fim.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    sai();
}

EsperaDispositivo::Fim EsperaDispositivo::esperaAte(const std::function<bool()>& cond)
{
    liga();
    entra();
    Fim fim;
    for (;;) {
        if (cond()) {
            fim = Fim::Condicao;
            break;
        }
        if (Stop) {
            fim = Fim::Parado;
            break;
        }
        if (ContadorWDT > LimiteWDT) {
            fim = Fim::Silencio;
            break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    sai();
    return fim;
}

} // namespace koru
