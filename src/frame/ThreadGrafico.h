#pragma once
// The worker that hands the processing of one average of a signal frame to the main thread.
// It does no work of its own: its thread runs the frame's GeraGrafico on the main thread,
// waiting until it has finished, and ends.
#include <QThread>

#include <cstdint>

namespace koru {

class TFrameSinal;

class TThreadGrafico : public QThread {
public:
    TThreadGrafico() = default;
    // Waits for the worker; while it waits for the main thread, the main thread runs the
    // pending processing (so freeing a worker never loses or deadlocks its average).
    ~TThreadGrafico() override;

    uint8_t index = 0;             // the average's index (0-based)
    TFrameSinal* Frame = nullptr;  // the frame to process

protected:
    void run() override;
};

} // namespace koru
