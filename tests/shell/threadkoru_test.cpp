// The rename and copy workers: the job runs on the worker's own thread, the main-window steps
// around the copy run on the main thread, and freeing a worker waits for it.
#include "shell/ThreadKORU.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

using namespace koru;

TEST(ThreadKORU, RenomeiaRodaNoSeuThread)
{
    std::atomic<Qt::HANDLE> onde{nullptr};
    QString recebido;
    {
        TThreadRenomeia t(QStringLiteral("/dados/Maquina/"), [&](const QString& p) {
            recebido = p;
            onde = QThread::currentThreadId();
        });
        EXPECT_EQ(t.Path, QStringLiteral("/dados/Maquina/"));
        ASSERT_TRUE(t.wait(QDeadlineTimer(10000)));
        EXPECT_TRUE(t.isFinished());
    }
    EXPECT_EQ(recebido, QStringLiteral("/dados/Maquina/"));
    EXPECT_NE(onde.load(), QThread::currentThreadId());
}

TEST(ThreadKORU, CopiaPassosNoThreadPrincipal)
{
    QStringList ordem;
    Qt::HANDLE principal = QThread::currentThreadId();
    std::atomic<bool> menuHabilitado{true};
    std::atomic<bool> passosNoPrincipal{true};
    QString origem = QStringLiteral("/a/"), destino = QStringLiteral("/a (Cópia)/");
    auto t = std::make_unique<TThreadCopiaConfig>(
        QStringLiteral("/a/"),
        [&](const QString&) {
            // The menu entry stays disabled while the copy runs.
            ordem << (menuHabilitado ? QStringLiteral("copia-habilitado") : QStringLiteral("copia"));
            QThread::msleep(50);
        },
        [&] {
            passosNoPrincipal = passosNoPrincipal && QThread::currentThreadId() == principal;
            menuHabilitado = false;
            ordem << QStringLiteral("antes");
        },
        [&] {
            passosNoPrincipal = passosNoPrincipal && QThread::currentThreadId() == principal;
            menuHabilitado = true;
            origem.clear();
            destino.clear();
            ordem << QStringLiteral("depois");
        });
    QElapsedTimer relogio;
    relogio.start();
    while (!t->isFinished() && relogio.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(t->isFinished());
    EXPECT_EQ(ordem, (QStringList{"antes", "copia", "depois"}));
    EXPECT_TRUE(passosNoPrincipal);
    EXPECT_TRUE(menuHabilitado);
    EXPECT_TRUE(origem.isEmpty() && destino.isEmpty());
}

// Closing waits for a running copy: freeing the worker on the main thread lets its main-thread
// steps run and returns once the copy has ended.
TEST(ThreadKORU, LiberarEsperaACopia)
{
    std::atomic<bool> fim{false};
    bool depois = false;
    auto t = std::make_unique<TThreadCopiaConfig>(
        QStringLiteral("/a/"), [&](const QString&) { QThread::msleep(100); fim = true; }, [] {},
        [&] { depois = true; });
    t.reset();
    EXPECT_TRUE(fim);
    EXPECT_TRUE(depois);
}
