#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORU"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KORU"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1280, 800);
    window.show();
    return app.exec();
}
