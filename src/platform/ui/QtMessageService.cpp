#include "platform/ui/QtMessageService.h"

#include "platform/Translate.h"
#include "platform/ui/JanelaDona.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

#include <QPointer>

namespace koru {

QMessageBox* QtMessageService::criaCaixa(QWidget* owner, int icon, const QString& caption, const QString& text, int buttons)
{
    // The messages break their lines with a carriage return, which a label does not show as a
    // break: each is a line feed on screen.
    QString linhas = text;
    linhas.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    auto* box = new QMessageBox(static_cast<QMessageBox::Icon>(icon), caption, linhas,
                                static_cast<QMessageBox::StandardButtons>(buttons), owner);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    struct Label { QMessageBox::StandardButton button; const char* text; };
    for (const Label& l : {Label{QMessageBox::Yes, "Sim"}, Label{QMessageBox::No, "Não"},
                           Label{QMessageBox::Cancel, "Cancelar"}, Label{QMessageBox::Ok, "OK"}})
        if (QAbstractButton* b = box->button(l.button))
            b->setText(tr_(l.text));
    // The window manager's title bar holds the caption between an icon and the minimise, maximise
    // and close buttons: the box is wide enough for all of them, the caption in bold, so that it
    // is never cut ("AT…ÃO"). Its text column takes the width, whatever the box lays out again.
    QFont negrito = box->font();
    negrito.setBold(true);
    const int barra = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
    const int largura = QFontMetrics(negrito).horizontalAdvance(caption) * 5 / 4 + 6 * barra;
    if (auto* texto = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        texto->setMinimumWidth(largura - box->iconPixmap().width());
    // The first button is the default one; Escape gives No, or Cancel where there is one.
    if (box->button(QMessageBox::Yes))
        box->setDefaultButton(QMessageBox::Yes);
    if (box->button(QMessageBox::Cancel))
        box->setEscapeButton(QMessageBox::Cancel);
    else if (box->button(QMessageBox::No))
        box->setEscapeButton(QMessageBox::No);
    return box;
}

QInputDialog* QtMessageService::criaEntrada(QWidget* owner, const QString& caption, const QString& prompt, const QString& value)
{
    auto* dlg = new QInputDialog(owner);
    dlg->setWindowTitle(caption);
    dlg->setInputMode(QInputDialog::TextInput);
    dlg->setLabelText(prompt);
    dlg->setTextValue(value);
    dlg->setOkButtonText(tr_("OK"));
    dlg->setCancelButtonText(tr_("Cancelar"));
    dlg->setWindowModality(Qt::ApplicationModal);
    for (QLabel* label : dlg->findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    return dlg;
}

QWidget* QtMessageService::dono() const { return DonoDaCaixa(m_owner.data()); }

namespace {
// Runs a box and gives the button clicked; the box is gone afterwards, also when its owner
// closed while it was shown.
QMessageBox::StandardButton run(QMessageBox* raw)
{
    QPointer<QMessageBox> box(raw);
    box->exec();
    if (!box)
        return QMessageBox::NoButton;
    const auto clicked = box->standardButton(box->clickedButton());
    delete box;
    return clicked;
}
} // namespace

void QtMessageService::warning(const QString& text)
{
    run(criaCaixa(dono(), QMessageBox::Warning, tr_("ATENÇÃO"), text, QMessageBox::Ok));
}

Resposta QtMessageService::question(const QString& text, bool withCancel, const QString& caption)
{
    int buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    const auto clicked = run(criaCaixa(dono(), QMessageBox::Question,
                                       caption.isEmpty() ? tr_("Confirmação") : caption, text, buttons));
    switch (clicked) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    default: return withCancel ? Resposta::Cancelar : Resposta::Nao;
    }
}

void QtMessageService::notice(const QString& text)
{
    run(criaCaixa(dono(), QMessageBox::Information, tr_("Informação"), text, QMessageBox::Ok));
}

std::optional<QString> QtMessageService::input(const QString& caption, const QString& prompt, const QString& value)
{
    QPointer<QInputDialog> dlg(criaEntrada(dono(), caption, prompt, value));
    const int result = dlg->exec();
    if (!dlg)
        return std::nullopt;
    std::optional<QString> out;
    if (result == QDialog::Accepted)
        out = dlg->textValue();
    delete dlg;
    return out;
}

} // namespace koru
