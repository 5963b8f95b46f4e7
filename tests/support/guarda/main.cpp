// A program on KORU's own application object whose handlers raise, one after the other: a
// standard exception, the conversion error of a text that is no number, something that is no
// exception class, and an exception inside a nested event loop. It prints one line
// "relato: <text>" for each report it is asked to show, "laço aninhado seguiu" when the nested
// loop goes on after its error, and "continua" once the four reports came, then ends with 0
// (2 when they did not come within ten seconds).
#include "platform/FormatSettings.h"
#include "platform/SemEspera.h"
#include "platform/ui/AplicacaoKoru.h"

#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <stdexcept>

namespace {

void escreve(const QString& linha)
{
    std::printf("%s\n", linha.toUtf8().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    koru::AplicacaoKoru app(argc, argv);
    int relatos = 0;
    koru::SemEspera::MostraSemEspera = [&](const QString& texto) {
        escreve(QStringLiteral("relato: ") + QString(texto).replace(QLatin1Char('\r'), QLatin1Char(' ')));
        if (++relatos == 4)
            QTimer::singleShot(0, &app, [&] {
                escreve(QStringLiteral("continua"));
                app.quit();
            });
    };
    QTimer::singleShot(0, &app, [] { throw std::runtime_error("falha de teste"); });
    QTimer::singleShot(0, &app, [] { koru::StrToFloat(QStringLiteral("abc")); });
    QTimer::singleShot(0, &app, [] { throw 42; });
    QTimer::singleShot(0, &app, [] {
        QEventLoop laco;
        QTimer::singleShot(0, &laco, [] { throw std::logic_error("dentro do laço"); });
        QTimer::singleShot(0, &laco, &QEventLoop::quit);
        laco.exec();
        escreve(QStringLiteral("laço aninhado seguiu"));
    });
    QTimer::singleShot(10000, &app, [&] { app.exit(2); });
    return app.exec();
}
