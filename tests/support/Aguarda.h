#pragma once
// Processes events until a condition holds or a time passes (loopback servers, queued
// reports and timers are served meanwhile).
#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace koru::teste {

// True when cond holds, at the latest after ms milliseconds.
inline bool ate(const std::function<bool()>& cond, int ms = 3000)
{
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return cond();
}

} // namespace koru::teste
