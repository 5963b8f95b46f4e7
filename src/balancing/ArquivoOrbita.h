#pragma once
// The orbit file (".Orbita"): the set-up of a two-channel reading, its once-per-revolution
// marks, up to five notes and the samples of both channels, in INI text. Marks and samples are
// two-byte file codes (marks at full scale 16000, samples at full scale MaxP) split over
// numbered keys. A file is always written anew and replaced in one step.
#include <QString>

#include <array>
#include <vector>

namespace koru {

struct TNotaOrbita {
    QString Texto;          // may hold line breaks
    int X = 500, Y = 40;    // label position, pixels
    bool Show = false;
};

struct TArquivoOrbita {
    QString Nome;           // the file's own name as proposed at the reading
    double Data = 0;        // acquisition date (day number)
    QString RPM = QStringLiteral("0");
    std::array<QString, 2> NomeCanal;
    std::array<QString, 2> Sensi = {QStringLiteral("100"), QStringLiteral("100")};
    QString Filtro = QStringLiteral("5");   // high-pass text
    QString Unidade = QStringLiteral("g");
    bool Acel = true;
    int Canais = 0;         // input pair index
    int Norma = 2;          // 1 acceleration, 2 velocity, 3 other sensor
    int Taqu = 0;           // Fmax index (the key holds the index)
    int Pontos = 0;         // lines index
    float MaxP = 0;         // full scale of the samples
    std::vector<int> Marcas;
    std::array<TNotaOrbita, 5> Notas;
    std::array<std::vector<float>, 2> Sinal;
};

// Writes the file atomically; false with erro set when it could not be written (the previous
// file is then intact). Marks that the code cannot hold (above 17855) are left out and counted
// in marcasFora.
bool SalvaOrbita(const QString& arq, const TArquivoOrbita& dados, QString* erro, qsizetype* marcasFora = nullptr);
// Reads a file into dados; the samples of each channel fill at most np values (the rest 0).
// Keys that are missing take their defaults. False with erro set when it cannot be read.
bool AbreOrbita(const QString& arq, int np, TArquivoOrbita& dados, QString* erro);

} // namespace koru
