#include "shell/ThreadKORU.h"

#include <QCoreApplication>

namespace koru {

namespace {

// Runs a step on the main thread and waits for it.
void noThreadPrincipal(const std::function<void()>& passo)
{
    if (!passo)
        return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->thread() == QThread::currentThread()) {
        passo();
        return;
    }
    QMetaObject::invokeMethod(app, passo, Qt::BlockingQueuedConnection);
}

// Waits for a worker; on the main thread the steps it hands over keep running meanwhile.
void aguarda(QThread& t)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == QThread::currentThread()) {
        while (!t.wait(QDeadlineTimer(5)))
            QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
    } else {
        t.wait();
    }
}

} // namespace

TThreadRenomeia::TThreadRenomeia(const QString& path, Job job, bool createSuspended)
    : Path(path), m_job(std::move(job))
{
    if (!createSuspended)
        start();
}

TThreadRenomeia::~TThreadRenomeia() { aguarda(*this); }

void TThreadRenomeia::run()
{
    if (m_job)
        m_job(Path);
}

TThreadCopiaConfig::TThreadCopiaConfig(const QString& path, Job job, Passo antes, Passo depois, bool createSuspended)
    : Path(path), m_job(std::move(job)), m_antes(std::move(antes)), m_depois(std::move(depois))
{
    if (!createSuspended)
        start();
}

TThreadCopiaConfig::~TThreadCopiaConfig() { aguarda(*this); }

void TThreadCopiaConfig::run()
{
    noThreadPrincipal(m_antes);
    if (m_job)
        m_job(Path);
    noThreadPrincipal(m_depois);
}

} // namespace koru
