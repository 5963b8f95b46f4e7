#pragma once
// Every document and result file is saved atomically: written to a temporary file beside the
// target and renamed into place, so that a failed save leaves the previous file intact.
#include <QByteArray>
#include <QString>

namespace koru {

// Writes data to path atomically. On failure returns false and, when error is given,
// a message the caller can show; the previous file is left as it was.
bool salvaAtomico(const QString& path, const QByteArray& data, QString* error = nullptr);
// The same for a file that only its owner may read or write: the file has mode 0600 from the
// moment it is created (an existing file is narrowed to it before the new content is written).
bool salvaAtomicoPrivado(const QString& path, const QByteArray& data, QString* error = nullptr);

// Makes folder and every missing folder above it (an existing one is fine). On failure returns
// false and, when error is given, the folder and the system's reason ("File name too long").
bool criaPastas(const QString& folder, QString* error = nullptr);

// Reads a whole file into data. On failure returns false and, when error is given, a message
// the caller can show ("Não foi possível ler o arquivo", the path and the reason).
bool leArquivoInteiro(const QString& path, QByteArray& data, QString* error = nullptr);

// The file of a document whose reading failed: a save over it is refused, so that a document
// that could not be read is never replaced without the user's say. The same file is found
// whatever the path's spelling (links and "..").
class ArquivoIlegivel {
public:
    void marca(const QString& path);
    void libera() { m_chave.clear(); }
    // False, with a message in error, when path names the file that could not be read.
    bool permiteSalvar(const QString& path, QString* error = nullptr) const;

private:
    QString m_chave;
};

} // namespace koru
