#pragma once
// The search for every configuration (".CFG9", any case) below a folder, one folder a step, so
// that a window can run it from its event loop and stop it between two steps. Each folder gives
// its configurations sorted by name, then its sub-folders are searched in name order; links to
// folders are not followed (a link back up would never end).
#include <QString>
#include <QStringList>

#include <deque>

namespace koru {

class TVarreduraConfigs {
public:
    TVarreduraConfigs() = default;
    explicit TVarreduraConfigs(const QString& pasta) { Inicia(pasta); }

    void Inicia(const QString& pasta);
    // Stops: no folder is left.
    void Para() { m_pendentes.clear(); }
    bool Terminada() const { return m_pendentes.empty(); }

    // Searches the next folder: its configurations (absolute paths) and, in pasta, the folder.
    QStringList Passo(QString* pasta = nullptr);

private:
    // Each folder waits with the sub-folders found after it still to be placed before the
    // folders that were waiting already (depth first).
    std::deque<QString> m_pendentes;
};

} // namespace koru
