// A program that holds the system-wide hot key on the X display it is started on: it prints
// "registrada 1" (or "registrada 0" when there is no grab) and one line "disparou" each time the
// key is pressed, then ends when its standard input closes.
#include "platform/ui/TeclaGlobal.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    koru::TeclaGlobal tecla;
    QObject::connect(&tecla, &koru::TeclaGlobal::disparou, [] {
        std::printf("disparou\n");
        std::fflush(stdout);
    });
    const bool ok = tecla.registra(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Shift+Ctrl+F12"));
    std::printf("registrada %d\n", ok ? 1 : 0);
    std::fflush(stdout);
    QSocketNotifier entrada(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&entrada, &QSocketNotifier::activated, [&] {
        char buf[64];
        if (::read(STDIN_FILENO, buf, sizeof(buf)) <= 0)
            app.quit();
    });
    return app.exec();
}
