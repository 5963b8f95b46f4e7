#pragma once
// The message service: the warning box, the questions and the notices of the program.
// Windows install the Qt implementation; tests install a scripted one and read what was shown.
#include <QString>
#include <optional>

namespace koru {

enum class Resposta { Sim, Nao, Cancelar, Ok };

class MessageService {
public:
    virtual ~MessageService() = default;
    // Caption "ATENÇÃO", warning icon, one OK button, modal.
    virtual void warning(const QString& text) = 0;
    // Caption "Confirmação" unless given; Yes/No, or Yes/No/Cancel when withCancel.
    virtual Resposta question(const QString& text, bool withCancel = false, const QString& caption = {}) = 0;
    // Caption "Informação".
    virtual void notice(const QString& text) = 0;
    // An input box; no value when the user cancels.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt, const QString& value) = 0;
    // A warning holds its caller until someone answers it (the box on screen); a service that
    // keeps or records warnings does not hold anyone.
    virtual bool warningWaits() const { return false; }
};

// The installed service (a silent default until one is installed).
MessageService& messages();
void installMessageService(MessageService* service);

// The system's warning box.
inline void My_Message(const QString& text) { messages().warning(text); }

} // namespace koru
