#pragma once
// A route tree as a view shows it: each item's image (PapelImagemRota) drawn from the main
// window's small image list.
#include <QIdentityProxyModel>

namespace koru {

class ModeloImagensRota : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& indice, int papel) const override;
};

} // namespace koru
