// A program that starts as KORU does beside another instance, for the hand-over tests:
//   koru-instancia-teste <socket> [arguments...]
// prints "primeira" and then, one per line, "frente" or "arg:<path>" for what later instances
// hand over, ending after `KORU_TESTE_ESPERA` arguments; or "entregue" / "segunda" when another
// instance runs.
#include "shell/InstanciaUnica.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

using namespace koru;

namespace {
void linha(const QString& t)
{
    std::fputs((t + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments().mid(1);
    if (a.isEmpty())
        return 2;
    InstanciaUnica inst(a.takeFirst());
    switch (DecidePartida(inst, a, QDir::currentPath())) {
    case Partida::Entregue: linha(QStringLiteral("entregue")); return 0;
    case Partida::SegundaCompleta: linha(QStringLiteral("segunda")); return 0;
    case Partida::Primeira: break;
    }
    if (!inst.Escutando())
        return 3;
    int faltam = qEnvironmentVariableIntValue("KORU_TESTE_ESPERA");
    QObject::connect(&inst, &InstanciaUnica::trazerParaFrente, [] { linha(QStringLiteral("frente")); });
    QObject::connect(&inst, &InstanciaUnica::parametroRecebido, [&](const QString& p) {
        linha(QStringLiteral("arg:") + p);
        if (--faltam <= 0)
            QCoreApplication::quit();
    });
    linha(QStringLiteral("primeira"));
    return app.exec();
}
