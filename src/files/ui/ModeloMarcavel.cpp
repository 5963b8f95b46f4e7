/*
 * Sits between a QFileSystemModel and its view, replacing some display texts and adding check
 * marks that the file system model does not have. The marks live in a set of paths, which data
 * reads and setData changes through marca, so they do not depend on rows or sorting. The mode flag
 * decides whether the marks are shown, can be changed or are reported.
 */
#include "files/ui/ModeloMarcavel.h"

#include "platform/FormatSettings.h"
#include "platform/Translate.h"

#include <QDateTime>
#include <QFileSystemModel>

#include <algorithm>

namespace koru {

void ModeloMarcavel::setMarcavel(bool marcavel)
{
    if (m_marcavel == marcavel)
        return;
    // Check state and flags change for the whole first column, hence a reset. Attached views lose
    // selection, current item and root index with it, which is why an unchanged value returns
    // early. The set is not cleared, so the marks come back when the mode is switched on again.
    beginResetModel();
    m_marcavel = marcavel;
    endResetModel();
}

QStringList ModeloMarcavel::marcados() const
{
    if (!m_marcavel)
        return {};
    QStringList l(m_marcados.begin(), m_marcados.end());
    std::sort(l.begin(), l.end());
    return l;
}

void ModeloMarcavel::marca(const QString& caminho, bool marcado)
{
    // Paths are compared as exact text, so they must be spelled as QFileSystemModel::filePath
    // gives them, with forward slashes. The set is updated even when the source has no index for
    // the path; only the repaint is skipped.
    if (marcado)
        m_marcados.insert(caminho);
    else
        m_marcados.remove(caminho);
    if (auto* fs = qobject_cast<QFileSystemModel*>(sourceModel())) {
        const QModelIndex i = mapFromSource(fs->index(caminho));
        if (i.isValid())
            emit dataChanged(i, i, {Qt::CheckStateRole});
    }
}

QString ModeloMarcavel::caminho(const QModelIndex& i) const
{
    auto* fs = qobject_cast<QFileSystemModel*>(sourceModel());
    return fs ? fs->filePath(mapToSource(i)) : QString();
}

QVariant ModeloMarcavel::data(const QModelIndex& i, int role) const
{
    if (role == Qt::CheckStateRole && m_marcavel && i.column() == 0)
        return m_marcados.contains(caminho(i)) ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::DisplayRole && (i.column() == 1 || i.column() == 3))
        if (auto* fs = qobject_cast<QFileSystemModel*>(sourceModel())) {
            const QModelIndex f = mapToSource(i);
            if (i.column() == 3)
                return DateTimeToStr(dataHoraParaNumero(fs->lastModified(f)));
            // Rounds up: 1 byte and 1024 bytes both show 1 KB, 1025 bytes show 2 KB and an empty
            // file 0 KB.
            if (fs->isDir(f))
                return QString();
            // Whole kilobytes, as file managers show them.
            return QString::number((fs->size(f) + 1023) / 1024) + QStringLiteral(" KB");
        }
    return QIdentityProxyModel::data(i, role);
}

bool ModeloMarcavel::setData(const QModelIndex& i, const QVariant& v, int role)
{
    if (role == Qt::CheckStateRole && m_marcavel && i.column() == 0) {
        // Only a full check counts; a partial state removes the mark.
        marca(caminho(i), v.toInt() == Qt::Checked);
        return true;
    }
    return QIdentityProxyModel::setData(i, v, role);
}

Qt::ItemFlags ModeloMarcavel::flags(const QModelIndex& i) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(i);
    // The view needs both this flag and a valid check state from data before a click can toggle
    // the box.
    if (m_marcavel && i.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloMarcavel::headerData(int secao, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (secao) {
        case 0: return tr_("Nome");
        case 1: return tr_("Tamanho");
        case 2: return tr_("Tipo");
        case 3: return tr_("Modificado");
        default: break;
        }
    }
    return QIdentityProxyModel::headerData(secao, o, role);
}

} // namespace koru
