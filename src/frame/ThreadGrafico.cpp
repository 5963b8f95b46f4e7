#include "frame/ThreadGrafico.h"

#include "frame/FrameSinal.h"

#include <QCoreApplication>

namespace koru {

void TThreadGrafico::run()
{
    // The average is handed over exactly once, also when the worker is asked to end early.
    // The average's index is checked when it runs: only the average the frame expects is
    // processed, from its own sample line.
    TFrameSinal* frame = Frame;
    const int media = index;
    QCoreApplication* app = QCoreApplication::instance();
    if (!frame)
        return;
    if (!app || app->thread() == QThread::currentThread()) {
        frame->GeraGraficoDaMedia(media);
        return;
    }
    QMetaObject::invokeMethod(app, [frame, media] { frame->GeraGraficoDaMedia(media); }, Qt::BlockingQueuedConnection);
}

TThreadGrafico::~TThreadGrafico()
{
    requestInterruption();
    if (QThread::currentThread() == thread() && QCoreApplication::instance()
        && QCoreApplication::instance()->thread() == QThread::currentThread()) {
        while (!wait(QDeadlineTimer(5)))
            QCoreApplication::sendPostedEvents(QCoreApplication::instance(), QEvent::MetaCall);
    } else {
        wait();
    }
}

} // namespace koru
