#pragma once
// The editor of a table's note texts: a multi-line text box over the cell, taller than the row,
// Tab moving on instead of typing a tab.
#include <QStyledItemDelegate>

namespace koru {

class EditorMultilinha : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* e, const QModelIndex& i) const override;
    void setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const override;
    void updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& o, const QModelIndex&) const override;
};

} // namespace koru
