#pragma once
// The backup of the base data folder: every measurement file (".KORU8") moved and every trend
// document (".HST9") copied into a destination folder, each under its path relative to the
// base. Runs without widgets; the window asks, chooses the destination and shows the result.
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

struct TResultadoBackup {
    QString Erro;      // refused: nothing was moved or copied
    int Movidos = 0;   // measurement files now in the destination only
    int Copiados = 0;  // trend documents in both places
    QStringList Falhas;  // relative paths of the files left where they were
};

// The backup into `destino`, which must not be the base or lie inside it. A measurement whose
// name the destination already holds is replaced only when both hold the same bytes (the source
// is then removed); otherwise both stay and it counts as failed. A destination trend that
// differs from the source is first kept beside it as its next ".BK<n>_HST9". The folder being
// handled (relative) goes to `pasta`.
TResultadoBackup BackupDiretorios(const QString& base, const QString& destino,
                                  const std::function<void(const QString& pasta)>& pasta = {});

} // namespace koru
