// Shared main of every test program: one QApplication (offscreen in CI) so that
// tests of sockets, timers and widgets have an event loop to run. Qt Multimedia takes the
// program's own backend.
#include "platform/BackendMultimidia.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    koru::escolheBackendMultimidia();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
