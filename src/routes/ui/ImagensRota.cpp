#include "routes/ui/ImagensRota.h"

#include "platform/ui/ListaImagens.h"
#include "routes/ArvoreRota.h"

#include <QIcon>

namespace koru {

QVariant ModeloImagensRota::data(const QModelIndex& indice, int papel) const
{
    if (papel != Qt::DecorationRole)
        return QIdentityProxyModel::data(indice, papel);
    const QVariant v = QIdentityProxyModel::data(indice, PapelImagemRota);
    return v.isValid() && v.toInt() >= 0 ? QVariant(ImagemPequena(v.toInt())) : QVariant();
}

} // namespace koru
