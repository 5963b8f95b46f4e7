#pragma once
// Pieces the pages of the route transfer window share: their path checks and their "..."
// buttons.
#include <QString>

#include <functional>

class QLineEdit;
class QPushButton;
class QWidget;

namespace koru {

// The path with a closing separator ('/' added unless it ends in '/' or '\'); empty stays empty.
QString ComBarraTransferencia(const QString& p);
// A non-blank path naming an existing folder.
bool PastaTransferencia(const QString& p);

// A "..." button no wider than its text needs.
QPushButton* BotaoProcura(QWidget* pai);
// Browses for a folder from edit's path and puts the one chosen in edit: through escolhe when set
// (tests; empty: cancelled), else the folder dialog.
void ProcuraPasta(QWidget* pai, QLineEdit* edit, const std::function<QString(const QString& inicio)>& escolhe);
// Browses for a route file from the folder of edit's path and puts the one chosen in edit:
// through escolhe when set (tests; empty: cancelled), else the open-file dialog.
void ProcuraRota(QWidget* pai, QLineEdit* edit, const std::function<QString(const QString& inicio)>& escolhe);

} // namespace koru
