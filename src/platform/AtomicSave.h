#pragma once
// Every document and result file is saved atomically: written to a temporary file beside the
// target and renamed into place, so that a failed save leaves the previous file intact.
#include <QByteArray>
#include <QString>

namespace koru {

// Writes data to path atomically. On failure returns false and, when error is given,
// a message the caller can show; the previous file is left as it was.
bool salvaAtomico(const QString& path, const QByteArray& data, QString* error = nullptr);

} // namespace koru
