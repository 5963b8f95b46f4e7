#pragma once
// The worker threads of the program: the frame's processing hand-over (TThreadGrafico, kept
// beside the frame it serves), the rename worker and the copy worker of configuration folders.
#include "frame/ThreadGrafico.h"

#include <QString>
#include <QThread>

#include <functional>

namespace koru {

// Runs the rename job of a folder that got a new name on its own thread. The job touches only
// files; it is given by the caller (the main window's RenomeiaConfig).
class TThreadRenomeia : public QThread {
public:
    using Job = std::function<void(const QString& path)>;
    // Created running: the path is stored before the thread starts.
    TThreadRenomeia(const QString& path, Job job, bool createSuspended = false);
    ~TThreadRenomeia() override;

    const QString Path;

protected:
    void run() override;

private:
    Job m_job;
};

// Runs the copy job of a data folder on its own thread. The main-thread steps around it
// (disabling "Copia Pasta e Config." before, enabling it and clearing the copy's source and
// destination after) are handed to the main thread.
class TThreadCopiaConfig : public QThread {
public:
    using Job = std::function<void(const QString& path)>;
    using Passo = std::function<void()>;
    TThreadCopiaConfig(const QString& path, Job job, Passo antes, Passo depois, bool createSuspended = false);
    ~TThreadCopiaConfig() override;

    const QString Path;

protected:
    void run() override;

private:
    Job m_job;
    Passo m_antes;
    Passo m_depois;
};

} // namespace koru
