// The program's start as a process, for the start-up benchmark:
//   koru-inicio-bench koru   starts KORU (single instance, splash, main window and tool windows,
//                            settings) and writes "pronto" once the shown window is idle; a
//                            box asked for on the way is written as "caixa: <text>" and ends
//                            the program, since a box would hold the start;
//   koru-inicio-bench nua    does the same for a bare Qt main window with the same menus, tool
//                            bar and status bar and no logic behind them.
#include "platform/BackendMultimidia.h"
#include "platform/Messages.h"
#include "platform/Translate.h"
#include "shell/InstanciaUnica.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Programa.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

void pronto()
{
    std::fputs("pronto\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

// A main window of the same make as KORU's, without anything behind it.
std::unique_ptr<QMainWindow> janelaNua()
{
    auto w = std::make_unique<QMainWindow>();
    w->setCentralWidget(new QMdiArea);
    const int itens[] = {1, 0, 4, 8, 8, 0, 3, 3};
    for (int m = 0; m < 8; ++m) {
        QMenu* menu = w->menuBar()->addMenu(QStringLiteral("Menu %1").arg(m));
        for (int i = 0; i < itens[m]; ++i)
            menu->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar* barra = w->addToolBar(QStringLiteral("Barra"));
    for (int i = 0; i < 20; ++i) {
        auto* b = new QToolButton(barra);
        b->setText(QStringLiteral("Botão %1").arg(i));
        b->setCheckable(i % 2 == 0);
        barra->addWidget(b);
    }
    for (int i = 0; i < 11; ++i)
        w->statusBar()->addWidget(new QLabel(QStringLiteral("Painel %1").arg(i)));
    w->resize(800, 600);
    return w;
}

// Nobody answers boxes here: the first one asked for is told to the benchmark and ends the run.
class SemCaixas : public koru::MessageService {
public:
    void warning(const QString& text) override { conta(text); }
    koru::Resposta question(const QString& text, bool, const QString&) override
    {
        conta(text);
        return koru::Resposta::Cancelar;
    }
    void notice(const QString& text) override { conta(text); }
    std::optional<QString> input(const QString&, const QString& prompt, const QString&) override
    {
        conta(prompt);
        return std::nullopt;
    }

private:
    static void conta(const QString& text)
    {
        std::fprintf(stdout, "caixa: %s\n", text.simplified().toUtf8().constData());
        std::fflush(stdout);
        std::_Exit(2);
    }
};

} // namespace

int main(int argc, char** argv)
{
    koru::escolheBackendMultimidia();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORU"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));
    const bool nua = app.arguments().value(1) == QLatin1String("nua");
    if (nua) {
        auto w = janelaNua();
        w->show();
        QTimer::singleShot(0, &app, pronto);
        return app.exec();
    }
    koru::setCatalogueFolder(QStringLiteral(KORU_LOCALE_DIR));
    koru::InstanciaUnica instancia;
    koru::DecidePartida(instancia, {}, QDir::currentPath());
    SemCaixas mensagens;
    koru::installMessageService(&mensagens);
    std::unique_ptr<koru::TFormMain> principal = koru::IniciaKoru({});
    QTimer::singleShot(0, &app, pronto);
    const int rc = app.exec();
    principal.reset();
    koru::installMessageService(nullptr);
    return rc;
}
