#pragma once
// The averages of one measurement from a virtual machine, as the acquisition runs them: one
// synthesis into the frame's buffer and one processing worker each, then a wait (at most ten
// seconds) for the frame's last average; and a virtual machine with unbalance alone.
#include "channel/Simula.h"
#include "frame/FrameSinal.h"
#include "frame/IMaquinaVirtual.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace koru::teste {

inline void adquireVirtual(TFrameSinal& f, IMaquinaVirtual& maquina)
{
    for (int k = 0; k < f.SpinEditMedia; ++k) {
        f.GeraSinalVirtual(maquina);
        f.InitThreadGrafico(uint8_t(k));
    }
    QElapsedTimer relogio;
    relogio.start();
    while (!f.FimThreadGrafico && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// Unbalance at the motor's non-drive end (level 60, overall 20, every other defect off) with
// sensor 1 there, synthesised without the simulated acquisition time.
inline void soDesbalanceamento(TSimula& maquina)
{
    maquina.Niveis.fill(0);
    maquina.Niveis[defeito::DesbalMLO] = 60;
    maquina.Niveis[defeito::Global] = 20;
    maquina.PosSensor = {1, 0};
    maquina.LeNivel = true;
}

} // namespace koru::teste
