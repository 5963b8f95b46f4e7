#include "platform/ui/FiltroPastasOcultas.h"

#include "platform/PastaOculta.h"

#include <QFileSystemModel>

namespace koru {

void FiltroPastasOcultas::setAtivo(bool ativo)
{
    if (ativo == m_ativo)
        return;
    m_ativo = ativo;
    invalidateFilter();
}

bool FiltroPastasOcultas::filterAcceptsRow(int linha, const QModelIndex& pai) const
{
    const auto* fs = qobject_cast<const QFileSystemModel*>(sourceModel());
    return !m_ativo || !fs || !pastaOculta(fs->filePath(fs->index(linha, 0, pai)));
}

} // namespace koru
