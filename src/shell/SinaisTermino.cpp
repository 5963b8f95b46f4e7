#include "shell/SinaisTermino.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace koru {

namespace {

int g_par[2] = {-1, -1};

// Only what is safe in a signal handler: one write.
extern "C" void aoSinal(int sinal)
{
    const unsigned char b = static_cast<unsigned char>(sinal);
    [[maybe_unused]] const ssize_t n = ::write(g_par[0], &b, 1);
}

} // namespace

SinaisTermino::SinaisTermino(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_par) != 0)
        return;
    m_notificador = new QSocketNotifier(g_par[1], QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, [this] {
        unsigned char b = 0;
        if (::read(g_par[1], &b, 1) == 1)
            emit terminar(b);
    });
    struct sigaction sa = {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &sa, nullptr);
    ::sigaction(SIGINT, &sa, nullptr);
}

SinaisTermino::~SinaisTermino()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    delete m_notificador;
    m_notificador = nullptr;
    for (int& fd : g_par) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace koru
