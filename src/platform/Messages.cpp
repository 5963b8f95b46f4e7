#include "platform/Messages.h"

#include <QDebug>

#include <atomic>

namespace koru {

namespace {

// Until a window installs the real service (and in headless programs) messages go to the log
// and every question gets the answer that changes nothing.
class LogMessages final : public MessageService {
public:
    void warning(const QString& text) override { qWarning().noquote() << "ATENÇÃO:" << text; }
    Resposta question(const QString& text, bool withCancel, const QString&) override
    {
        qWarning().noquote() << "Confirmação (sem resposta):" << text;
        return withCancel ? Resposta::Cancelar : Resposta::Nao;
    }
    void notice(const QString& text) override { qInfo().noquote() << "Informação:" << text; }
    std::optional<QString> input(const QString&, const QString& prompt, const QString&) override
    {
        qWarning().noquote() << "Entrada (sem resposta):" << prompt;
        return std::nullopt;
    }
};

LogMessages g_log;
std::atomic<MessageService*> g_service{nullptr};

} // namespace

MessageService& messages()
{
    MessageService* s = g_service.load();
    return s ? *s : g_log;
}

void installMessageService(MessageService* service) { g_service.store(service); }

} // namespace koru
