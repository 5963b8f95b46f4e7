#pragma once
// The PINs of the inspector list for a collector: one row per user, the name and a field in
// which the administrator types that user's PIN without it being shown. A row left empty stays
// off the collector's list.
#include <QDialog>
#include <QStringList>

#include <optional>

class QTableWidget;
class QPushButton;

namespace koru {

class TDlgSenhasInspetores : public QDialog {
    Q_OBJECT
public:
    explicit TDlgSenhasInspetores(const QStringList& nomes, QWidget* parent = nullptr);
    // The PIN typed on each row, in row order (empty: none).
    QStringList senhas() const;
    // Shows the dialog for these users; nothing when it was cancelled.
    static std::optional<QStringList> pede(QWidget* parent, const QStringList& nomes);

    QTableWidget* GridSenhas;
    QPushButton *BtnOK, *BtnCancelar;
};

} // namespace koru
