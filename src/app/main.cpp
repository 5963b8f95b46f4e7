#include "core/Tipos.h"
#include "platform/BackendMultimidia.h"
#include "platform/Translate.h"
#include "platform/ui/QtMessageService.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMdiArea>

namespace {

// The compiled catalogues sit beside the program (<dir>/locale) in a build or an
// installation; the build folder's own copy is the fallback.
QString pastaCatalogos()
{
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("locale"));
    if (QFileInfo(local).isDir())
        return local;
    return QStringLiteral(KORU_LOCALE_DIR);
}

} // namespace

int main(int argc, char** argv)
{
    koru::escolheBackendMultimidia();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORU"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));
    QApplication::setApplicationVersion(QStringLiteral(KORU_VERSION));

    koru::setCatalogueFolder(pastaCatalogos());
    koru::IniciaEstadosInspecao();

    QMainWindow window;
    koru::QtMessageService mensagens(&window);
    koru::installMessageService(&mensagens);

    window.setWindowTitle(QStringLiteral("KORU"));
    window.setCentralWidget(new QMdiArea(&window));
    window.resize(1280, 800);
    window.show();
    const int rc = app.exec();
    koru::installMessageService(nullptr);
    return rc;
}
