#include "support/Pty.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace koru::teste {

Pty::Pty(QObject* parent) : QObject(parent) {}

Pty::~Pty() { fecha(); }

bool Pty::abre()
{
    fecha();
    m_master = posix_openpt(O_RDWR | O_NOCTTY);
    if (m_master < 0)
        return false;
    if (grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        fecha();
        return false;
    }
    char nome[256] = {};
    if (ptsname_r(m_master, nome, sizeof nome) != 0) {
        fecha();
        return false;
    }
    m_caminho = QString::fromLocal8Bit(nome);
    m_escravo = ::open(nome, O_RDWR | O_NOCTTY);
    if (m_escravo < 0) {
        fecha();
        return false;
    }
    termios t{};
    if (tcgetattr(m_escravo, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_escravo, TCSANOW, &t);
    }
    ::fcntl(m_master, F_SETFL, ::fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_notificador = new QSocketNotifier(m_master, QSocketNotifier::Read, this);
    connect(m_notificador, &QSocketNotifier::activated, this, &Pty::le);
    m_escrita = new QSocketNotifier(m_master, QSocketNotifier::Write, this);
    m_escrita->setEnabled(false);
    connect(m_escrita, &QSocketNotifier::activated, this, &Pty::descarrega);
    return true;
}

void Pty::fecha()
{
    delete m_notificador;
    m_notificador = nullptr;
    delete m_escrita;
    m_escrita = nullptr;
    m_saida.clear();
    if (m_escravo >= 0)
        ::close(m_escravo);
    if (m_master >= 0)
        ::close(m_master);
    m_escravo = m_master = -1;
}

bool Pty::escreve(const QByteArray& bytes)
{
    if (m_master < 0)
        return false;
    m_saida += bytes;
    descarrega();
    return true;
}

void Pty::descarrega()
{
    // Writes what the slave's input queue takes now; the rest goes when the program has read.
    while (!m_saida.isEmpty()) {
        const ssize_t n = ::write(m_master, m_saida.constData(), size_t(m_saida.size()));
        if (n > 0) {
            m_saida.remove(0, n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            break;
        }
    }
    if (m_escrita)
        m_escrita->setEnabled(!m_saida.isEmpty());
}

void Pty::le()
{
    char buf[4096];
    QByteArray bloco;
    for (;;) {
        const ssize_t n = ::read(m_master, buf, sizeof buf);
        if (n > 0) {
            bloco.append(buf, n);
            continue;
        }
        break;
    }
    if (!bloco.isEmpty())
        emit recebido(bloco);
}

} // namespace koru::teste
