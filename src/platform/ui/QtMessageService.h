#pragma once
// The message service on screen: modal message boxes and input boxes owned by the window they
// were raised from (the active one), else by the main window.
// Every text is shown as plain text, as it may come from files, documents or devices.
#include "platform/Messages.h"

#include <QPointer>

class QWidget;
class QMessageBox;
class QInputDialog;

namespace koru {

class QtMessageService final : public MessageService {
public:
    explicit QtMessageService(QWidget* owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget* owner) { m_owner = owner; }

    void warning(const QString& text) override;
    Resposta question(const QString& text, bool withCancel = false, const QString& caption = {}) override;
    void notice(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override;
    bool warningWaits() const override { return true; }

    // The boxes as they are shown (for the program's own variations and for tests).
    static QMessageBox* criaCaixa(QWidget* owner, int icon, const QString& caption, const QString& text, int buttons);
    static QInputDialog* criaEntrada(QWidget* owner, const QString& caption, const QString& prompt, const QString& value);

private:
    // The window a box belongs to: the program's active window, else the owner.
    QWidget* dono() const;
    QPointer<QWidget> m_owner;
};

} // namespace koru
