#include "platform/ui/EditorMultilinha.h"

#include <QPlainTextEdit>

namespace koru {

QWidget* EditorMultilinha::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* e = new QPlainTextEdit(pai);
    e->setTabChangesFocus(true);
    return e;
}

void EditorMultilinha::setEditorData(QWidget* e, const QModelIndex& i) const
{
    static_cast<QPlainTextEdit*>(e)->setPlainText(i.data(Qt::EditRole).toString());
}

void EditorMultilinha::setModelData(QWidget* e, QAbstractItemModel* m, const QModelIndex& i) const
{
    m->setData(i, static_cast<QPlainTextEdit*>(e)->toPlainText(), Qt::EditRole);
}

void EditorMultilinha::updateEditorGeometry(QWidget* e, const QStyleOptionViewItem& o, const QModelIndex&) const
{
    e->setGeometry(o.rect.adjusted(0, 0, 0, 60));
}

} // namespace koru
