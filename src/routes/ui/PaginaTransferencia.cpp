/*
 * Path checks and browse helpers for line edits. The browse helpers write to the edit after a
 * non-empty answer, so a cancelled dialog leaves the old path in place.
 */
#include "routes/ui/PaginaTransferencia.h"

#include "platform/Translate.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace koru {

QString ComBarraTransferencia(const QString& p)
{
    if (p.isEmpty() || p.endsWith(QLatin1Char('/')) || p.endsWith(QLatin1Char('\\')))
        return p;
    return p + QLatin1Char('/');
}

bool PastaTransferencia(const QString& p) { return !p.trimmed().isEmpty() && QFileInfo(p).isDir(); }

QPushButton* BotaoProcura(QWidget* pai)
{
    auto* b = new QPushButton(QStringLiteral("..."), pai);
    // Caps the width at four dots plus 16 pixels; the layout may still make the button narrower.
    b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return b;
}

void ProcuraPasta(QWidget* pai, QLineEdit* edit, const std::function<QString(const QString& inicio)>& escolhe)
{
    const QString p = escolhe ? escolhe(edit->text()) : QFileDialog::getExistingDirectory(pai, QString(), edit->text());
    if (!p.isEmpty())
        edit->setText(p);
}

void ProcuraRota(QWidget* pai, QLineEdit* edit, const std::function<QString(const QString& inicio)>& escolhe)
{
    const QString inicio = QFileInfo(edit->text()).absolutePath();
    const QString r = escolhe ? escolhe(inicio)
                              : QFileDialog::getOpenFileName(pai, QString(), inicio,
                                                             tr_("Arquivos de Rota") + QStringLiteral(" (*.ROTA8 *.rota8)"));
    if (!r.isEmpty())
        edit->setText(r);
}

} // namespace koru
