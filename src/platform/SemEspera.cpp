#include "platform/SemEspera.h"

namespace koru {

std::function<void(const QString&)> SemEspera::MostraSemEspera;

SemEspera::SemEspera() : m_anterior(messages()) { installMessageService(this); }

SemEspera::~SemEspera() { installMessageService(&m_anterior); }

void SemEspera::warning(const QString& text)
{
    avisos << text;
    if (MostraSemEspera)
        MostraSemEspera(text);
    else
        m_anterior.warning(text);
}

Resposta SemEspera::question(const QString& text, bool withCancel, const QString& caption)
{
    return m_anterior.question(text, withCancel, caption);
}

void SemEspera::notice(const QString& text) { m_anterior.notice(text); }

std::optional<QString> SemEspera::input(const QString& caption, const QString& prompt, const QString& value)
{
    return m_anterior.input(caption, prompt, value);
}

} // namespace koru
