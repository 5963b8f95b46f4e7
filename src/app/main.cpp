/*
 * Picks the multimedia backend before the application object exists, sets the application's
 * identity and returns ExecutaKoru's result as the exit code.
 */
#include "platform/BackendMultimidia.h"
#include "platform/ui/AplicacaoKoru.h"
#include "shell/ui/Programa.h"

int main(int argc, char** argv)
{
    koru::escolheBackendMultimidia();
    koru::AplicacaoKoru app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KORU"));
    QApplication::setOrganizationName(QStringLiteral("Ostrelin"));
    QApplication::setApplicationVersion(QStringLiteral(KORU_VERSION));
    return koru::ExecutaKoru(app);
}
