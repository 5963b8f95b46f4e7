#pragma once
// The one helper every device wait runs: a local event loop on the main thread with the
// watchdog tick (500 ms) and the cancel flag `Stop`.
//
// The watchdog counts ticks of silence in `ContadorWDT` (up to 100) while it is on; every reply
// line sets the counter back to 0, so `LimiteWDT` bounds the silence since the last line.
// The tick period can be changed (tests use a short one); the waits' fixed pauses scale with it
// through `Tempos`.
#include <QObject>
#include <QTimer>

#include <functional>

namespace koru {

// The fixed times of the link, in milliseconds.
struct Tempos {
    int tick = 500;        // watchdog period
    int pausa = 200;       // pause after "R" and "ATT" when a port or socket is opened, after "R"
    int escritaSerial = 1; // pause after every serial write
    int relatorioHid = 2;  // pause after every HID report of a long command
    int verificaInternet = 1000; // time-out of the internet reachability check
    int icp = 100;         // pause after a sensor supply command
    int ganho = 200;       // pause after a gain command
    int ganhoBalanceamento = 300; // pause after a gain command of the balancing read cycle
    int ganhoOrbita = 50;  // pause after the orbit's gain command of its first input
    int ajusteGanho = 5;   // each of the 50 waits of a virtual-machine gain step
};

class EsperaDispositivo : public QObject {
    Q_OBJECT
public:
    explicit EsperaDispositivo(QObject* parent = nullptr);

    // The cancel flag: set by the stop action and by link selection; every wait ends at it.
    bool Stop = false;
    // Watchdog ticks since the last reply line (counts up to 100 and stays there).
    quint8 ContadorWDT = 0;
    // Limit of the current reply wait, in ticks.
    quint8 LimiteWDT = 5;
    // Every tick since the start, whatever the reply lines (they reset only `ContadorWDT`).
    quint32 TicksTotais = 0;

    void setTempos(const Tempos& t);
    const Tempos& tempos() const { return m_tempos; }

    // Watchdog on (the counter keeps its value) and off.
    void liga();
    void desliga();
    bool ligado() const { return m_wdt.isActive(); }
    // One watchdog tick (the timer calls it; tests may too).
    void TimerWDTTimer();

    // Processes pending events once, waiting for at least one (a received block, a tick or a
    // short wake-up), like the message processing of a polling loop.
    void processa();
    // Processes the events that are pending now, without waiting.
    void processaPendentes();
    // Pauses for ms milliseconds while processing events (the fixed pauses that give the
    // collector time to react; they do not end at `Stop`).
    void pausa(int ms);

    enum class Fim { Condicao, Parado, Silencio };
    // Waits, processing events, until cond() holds, `Stop` is set, or the watchdog counter
    // passes `LimiteWDT` (no reply line for longer than the limit). The watchdog is switched on
    // and left as it is at the end. cond is tested before Stop.
    Fim esperaAte(const std::function<bool()>& cond);

private:
    void entra();
    void sai();

    Tempos m_tempos;
    QTimer m_wdt;
    QTimer m_acorda;
    int m_profundidade = 0;
};

} // namespace koru
