#pragma once
// Whether this process's network namespace has no IPv4 route at all, as in the namespace the
// test command makes (loopback only). There a broadcast fails at once (ENETUNREACH) and cannot
// leave the machine, so a test may let the program send its own discovery.
#include <QFile>

namespace koru::teste {

inline bool semRotaDeRede()
{
    QFile rotas(QStringLiteral("/proc/net/route"));
    if (!rotas.open(QIODevice::ReadOnly))
        return false;
    // The first line is the header; each further line is a route.
    int linhas = 0;
    while (!rotas.readLine().isEmpty())
        ++linhas;
    return linhas == 1;
}

} // namespace koru::teste
