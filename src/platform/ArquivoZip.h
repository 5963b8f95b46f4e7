#pragma once
// The zip packages of the office files (".ods", ".docx"): every entry read into memory, never
// extracted to disk, with bounds on the entries' count and sizes; a package written through a
// temporary file in the target's folder renamed into place.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct zip;

namespace koru {

struct EntradaZip {
    QString nome;                // path inside the package, "/" separated
    QByteArray dados;            // uncompressed
    bool comprimida = true;      // deflated, else stored (pictures, the ".ods" "mimetype")
};

// Bounds on what a package may hold before it is refused.
struct LimitesZip {
    int entradas = 10000;
    qint64 porEntrada = qint64(64) * 1024 * 1024;
    qint64 total = qint64(256) * 1024 * 1024;
};

// Reads every entry of the package at caminho, in its order. False, with a message in erro
// ("Não foi possível ler o arquivo", the path and the reason), when the file is no package,
// an entry does not read or the bounds are passed.
bool leZip(const QString& caminho, QList<EntradaZip>& entradas, QString* erro = nullptr,
           const LimitesZip& limites = {});
// Reads one entry of the package; false (with the message) when it is missing or too large.
bool leEntradaZip(const QString& caminho, const QString& nome, QByteArray& dados, QString* erro = nullptr,
                  qint64 limite = LimitesZip{}.porEntrada);

// A package kept open while its entries are read one by one, by name (a workbook whose parts
// are read as they are needed).
class LeitorZip {
public:
    LeitorZip();
    ~LeitorZip();
    LeitorZip(const LeitorZip&) = delete;
    LeitorZip& operator=(const LeitorZip&) = delete;

    // False, with the message of leZip in erro, when caminho is no package.
    bool abre(const QString& caminho, QString* erro = nullptr);
    // The entries' names in their order; a name that does not read comes back empty.
    QStringList nomes() const;
    // The entry of that name, whole; false when it is missing, larger than limite or does not read.
    bool le(const QString& nome, QByteArray& dados, qint64 limite = LimitesZip{}.porEntrada) const;

private:
    struct Descarta {
        void operator()(struct zip* z) const;
    };
    std::unique_ptr<struct zip, Descarta> m_zip;
};

// Writes the entries in order as a package at caminho, through a temporary file in the same
// folder renamed into place: a failure leaves the previous file as it was and no file
// behind. An existing file at caminho is replaced only when substitui is true. False with a
// message in erro ("Não foi possível salvar o arquivo", the path and the reason).
bool salvaZip(const QString& caminho, const QList<EntradaZip>& entradas, bool substitui = true,
              QString* erro = nullptr);

} // namespace koru
