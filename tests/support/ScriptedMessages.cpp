#include "support/ScriptedMessages.h"

#include "platform/Translate.h"

namespace koru {

ScriptedMessages::ScriptedMessages() { installMessageService(this); }

ScriptedMessages::~ScriptedMessages() { installMessageService(nullptr); }

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out.append(s.text);
    return out;
}

QStringList ScriptedMessages::texts(Kind kind) const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == kind)
            out.append(s.text);
    return out;
}

void ScriptedMessages::clear()
{
    m_shown.clear();
    m_answers.clear();
    m_inputs.clear();
    m_unanswered = 0;
}

void ScriptedMessages::warning(const QString& text)
{
    m_shown.append({Kind::Warning, tr_("ATENÇÃO"), text});
}

Resposta ScriptedMessages::question(const QString& text, bool withCancel, const QString& caption)
{
    m_shown.append({Kind::Question, caption.isEmpty() ? tr_("Confirmação") : caption, text});
    if (m_answers.empty()) {
        ++m_unanswered;
        return withCancel ? Resposta::Cancelar : Resposta::Nao;
    }
    Resposta r = m_answers.front();
    m_answers.pop_front();
    if (r == Resposta::Cancelar && !withCancel)
        r = Resposta::Nao;  // a Yes/No box has no Cancel: closing it is No
    return r;
}

void ScriptedMessages::notice(const QString& text)
{
    m_shown.append({Kind::Notice, tr_("Informação"), text});
}

std::optional<QString> ScriptedMessages::input(const QString& caption, const QString& prompt, const QString& value)
{
    m_shown.append({Kind::Input, caption, prompt});
    if (m_inputs.empty()) {
        ++m_unanswered;
        return std::nullopt;
    }
    const std::optional<QString> v = m_inputs.front();
    m_inputs.pop_front();
    return v;
}

} // namespace koru
