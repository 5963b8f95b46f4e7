#include "platform/ui/AplicacaoKoru.h"

#include "platform/SemEspera.h"
#include "platform/Translate.h"

#include <QDebug>
#include <QEvent>

#include <exception>

namespace koru {

namespace {

void relata(QObject* app, const char* classe, QEvent::Type tipo, const QString& detalhe)
{
    qCritical().noquote() << QStringLiteral("Unhandled exception in an event of type %1 for %2: %3")
                                 .arg(int(tipo))
                                 .arg(QString::fromLatin1(classe), detalhe);
    // After the event, from the loop: the handler that raised it has unwound by then.
    QMetaObject::invokeMethod(app, [texto = TextoErroInesperado(detalhe)] {
        if (SemEspera::MostraSemEspera)
            SemEspera::MostraSemEspera(texto);
    }, Qt::QueuedConnection);
}

} // namespace

AplicacaoKoru::AplicacaoKoru(int& argc, char** argv) : QApplication(argc, argv) {}

bool AplicacaoKoru::notify(QObject* receptor, QEvent* evento)
{
    // Taken before: the handler may have deleted the receiver when it raised.
    const char* classe = receptor ? receptor->metaObject()->className() : "";
    const QEvent::Type tipo = evento ? evento->type() : QEvent::None;
    try {
        return QApplication::notify(receptor, evento);
    } catch (const std::exception& e) {
        relata(this, classe, tipo, QString::fromUtf8(e.what()));
    } catch (...) {
        relata(this, classe, tipo, tr_("erro desconhecido"));
    }
    return false;
}

QString TextoErroInesperado(const QString& detalhe)
{
    return tr_("A operação foi interrompida por um erro inesperado:") + QLatin1Char('\r') + detalhe;
}

} // namespace koru
