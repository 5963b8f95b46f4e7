#pragma once
// Wave files for the import tests: the sensor's 17 header lines, then blocks of 16-bit samples.
#include <QByteArray>

namespace koru::teste {

inline QByteArray amostra(int v) { return QByteArray(1, char(v >> 8)) + char(v & 0xFF); }

// A wave file: the header with the given counts and rate, then the given sets of blocks.
inline QByteArray arquivoWave(const QByteArray& nx, const QByteArray& ny, const QByteArray& nz, const QByteArray& taxa,
                              const QByteArray& blocos, int linhasCabecalho = 17)
{
    const QByteArray linhas[17] = {"v1",    "2",      "GW-01",   "AA:BB:CC:DD:EE:FF", "1700000000", "1700000001", "-60",
                                   "-55",   "98",     "31.5",    nx,                  "0",          ny,           "0",
                                   nz,      taxa,     "2024-01-01T00:00:00Z"};
    QByteArray b;
    for (int i = 0; i < linhasCabecalho; ++i)
        b += linhas[i] + '\n';
    return b + blocos;
}

} // namespace koru::teste
