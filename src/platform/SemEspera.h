#pragma once
// While a SemEspera lives, nobody waits at the screen for the program (a request of the command
// file runs): the warning box (My_Message) does not wait for its OK. Its text is kept, in order,
// and shown by MostraSemEspera when the program set one (a box that does not block); without
// one it goes to the message service as usual (tests, headless programs). Questions, notices
// and input boxes are the service's as before.
#include "platform/Messages.h"

#include <QStringList>

#include <functional>

namespace koru {

class SemEspera final : public MessageService {
public:
    SemEspera();
    ~SemEspera() override;
    SemEspera(const SemEspera&) = delete;
    SemEspera& operator=(const SemEspera&) = delete;

    // The warnings raised meanwhile.
    QStringList avisos;

    // How the program shows a warning without waiting (set once by the windows).
    static std::function<void(const QString&)> MostraSemEspera;

    void warning(const QString& text) override;
    Resposta question(const QString& text, bool withCancel = false, const QString& caption = {}) override;
    void notice(const QString& text) override;
    std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) override;

private:
    MessageService& m_anterior;
};

} // namespace koru
