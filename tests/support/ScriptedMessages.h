#pragma once
// A message service for tests: answers questions and input boxes from a queue and records
// every text shown. Installed while it exists.
#include "platform/Messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>

namespace koru {

class ScriptedMessages final : public MessageService {
public:
    enum class Kind { Warning, Question, Notice, Input };
    struct Shown {
        Kind kind;
        QString caption;  // the caption the service would show
        QString text;     // the message, or the prompt of an input box
    };

    ScriptedMessages();   // installs itself
    ~ScriptedMessages() override;  // restores the silent default

    // Queued answers, used in order. A question with no queued answer gets No (Cancel when
    // it offers Cancel) and counts as unanswered; an input box gets "cancelled".
    void answer(Resposta r) { m_answers.push_back(r); }
    void answerInput(std::optional<QString> value) { m_inputs.push_back(std::move(value)); }

    const QList<Shown>& shown() const { return m_shown; }
    QStringList texts() const;                 // every text shown, in order
    QStringList texts(Kind kind) const;
    QString last() const { return m_shown.isEmpty() ? QString() : m_shown.last().text; }
    int unanswered() const { return m_unanswered; }
    int pendingAnswers() const { return int(m_answers.size() + m_inputs.size()); }
    void clear();
    // As the box on screen, a warning holds its caller (see MessageService::warningWaits).
    bool waits = false;
    bool warningWaits() const override { return waits; }

    void warning(const QString& text) override;
    Resposta question(const QString& text, bool withCancel = false, const QString& caption = {}) override;
    void notice(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override;

private:
    QList<Shown> m_shown;
    std::deque<Resposta> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    int m_unanswered = 0;
};

} // namespace koru
