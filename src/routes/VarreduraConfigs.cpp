/*
 * Walks a folder tree depth first without recursion: Inicia queues the root, and a call of Passo
 * takes the front folder, returns its configurations and queues its sub-folders ahead of the rest.
 * The queue is all the state there is.
 */
#include "routes/VarreduraConfigs.h"

#include <QDir>
#include <QFileInfo>

namespace koru {

void TVarreduraConfigs::Inicia(const QString& pasta)
{
    m_pendentes.clear();
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        m_pendentes.push_back(QDir::cleanPath(pasta));
}

QStringList TVarreduraConfigs::Passo(QString* pasta)
{
    if (m_pendentes.empty())
        return {};
    const QString atual = m_pendentes.front();
    m_pendentes.pop_front();
    if (pasta)
        *pasta = atual;
    const QDir dir(atual);
    QStringList achados;
    const QFileInfoList arquivos =
        dir.entryInfoList({QStringLiteral("*.CFG9")}, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : arquivos)
        achados << f.absoluteFilePath();
    const QFileInfoList subpastas = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    // Pushing to the front in reverse keeps name order: sub-folders A and B go in as B, then A, so
    // A is searched next.
    for (auto it = subpastas.crbegin(); it != subpastas.crend(); ++it)
        if (!it->isSymLink())
            m_pendentes.push_front(it->absoluteFilePath());
    return achados;
}

} // namespace koru
