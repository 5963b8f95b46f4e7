#include "routes/ui/ImagensRota.h"

#include "platform/ui/ListaImagens.h"
#include "routes/ArvoreRota.h"

#include <QIcon>
#include <QPixmap>
#include <QStandardItemModel>

namespace koru {

QVariant ModeloImagensRota::data(const QModelIndex& indice, int papel) const
{
    if (papel != Qt::DecorationRole)
        return QIdentityProxyModel::data(indice, papel);
    const QVariant v = QIdentityProxyModel::data(indice, PapelImagemRota);
    if (v.isValid() && v.toInt() >= 0)
        return ImagemPequena(v.toInt());
    // A point not read yet keeps the room of its image, in line with the others.
    const auto* arvore = qobject_cast<const QStandardItemModel*>(sourceModel());
    if (arvore && EhPonto(arvore->itemFromIndex(mapToSource(indice)))) {
        static const QIcon vazio = [] {
            QPixmap p(32, 32);
            p.fill(Qt::transparent);
            return QIcon(p);
        }();
        return vazio;
    }
    return {};
}

} // namespace koru
