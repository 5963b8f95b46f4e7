#pragma once
// A view of a QFileSystemModel without the folders and files that their parent's ".hidden" list
// names (the channel folders under "Esconder Sub-Pastas"): the file dialogs and the route
// editor's folder tree and file list sit on it.
#include <QSortFilterProxyModel>

namespace koru {

class FiltroPastasOcultas : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Off: every entry shows.
    void setAtivo(bool ativo);
    bool ativo() const { return m_ativo; }

protected:
    bool filterAcceptsRow(int linha, const QModelIndex& pai) const override;

private:
    bool m_ativo = true;
};

} // namespace koru
