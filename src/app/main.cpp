#include "platform/BackendMultimidia.h"
#include "shell/ui/Programa.h"

#include <QApplication>

int main(int argc, char** argv)
{
    koru::escolheBackendMultimidia();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORU"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));
    QApplication::setApplicationVersion(QStringLiteral(KORU_VERSION));
    return koru::ExecutaKoru(app);
}
