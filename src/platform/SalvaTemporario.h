#pragma once
// A file that a library writes whole under a name it is given (a workbook, a zip package):
// escreve writes it at a reserved temporary name beside path (false with the reason), then it
// is renamed into place, replacing an existing file only when substitui is true. False with a
// message ("Não foi possível salvar o arquivo", the path and the reason) and no file left
// behind on failure.
#include <QByteArray>
#include <QString>

#include <functional>

namespace koru {

using EscritaTemporaria = std::function<bool(const QByteArray& temporario, QString* razao)>;
bool salvaPorTemporario(const QString& path, bool substitui, const EscritaTemporaria& escreve,
                        QString* error = nullptr);

// "Não foi possível salvar o arquivo", the path and the reason into error; false. For a save
// that fails before anything is written.
bool falhaSalvar(const QString& path, const QString& why, QString* error);

} // namespace koru
