#pragma once
// The file list's model: the file system's entries with headers, sizes and dates in the
// program's language and format, and check boxes in the first column while the global alarms
// work on the checked items only. Checked items are kept by path.
#include <QIdentityProxyModel>
#include <QSet>

namespace koru {

class ModeloMarcavel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    void setMarcavel(bool marcavel);
    bool marcavel() const { return m_marcavel; }
    // The checked paths, sorted; only while check boxes are offered.
    QStringList marcados() const;
    void marca(const QString& caminho, bool marcado);

    QVariant data(const QModelIndex& i, int role) const override;
    bool setData(const QModelIndex& i, const QVariant& v, int role) override;
    Qt::ItemFlags flags(const QModelIndex& i) const override;
    QVariant headerData(int secao, Qt::Orientation o, int role) const override;

private:
    QString caminho(const QModelIndex& i) const;

    bool m_marcavel = false;
    QSet<QString> m_marcados;
};

} // namespace koru
