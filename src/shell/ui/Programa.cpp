#include "shell/ui/Programa.h"

#include "core/Geral.h"
#include "core/Tipos.h"
#include "platform/SemEspera.h"
#include "platform/Translate.h"
#include "platform/ui/ListaImagens.h"
#include "platform/ui/MapaWidgets.h"
#include "platform/ui/QtMessageService.h"
#include "shell/Atualizador.h"
#include "shell/InstanciaUnica.h"
#include "shell/PortaoExterno.h"
#include "shell/SinaisTermino.h"
#include "shell/ui/FormMain.h"
#include "shell/ui/Splash.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>

namespace koru {

std::unique_ptr<TFormMain> IniciaKoru(const QStringList& argumentos, const std::function<bool()>& terminando)
{
    auto acabando = [&] { return QCoreApplication::closingDown() || (terminando && terminando()); };
    // Every window of the program carries KORU's icon, the window area's sub-windows too.
    QApplication::setWindowIcon(IconeKoru());
    std::unique_ptr<TFormMain> principal;
    {
        TfrmSplash splash;
        TSplash s;
        for (const TJanelaInicio& j : JanelasInicio) {
            const QString classe = QString::fromLatin1(j.classe);
            const QString caption = QString::fromUtf8(j.caption);
            if (classe == QLatin1String("TFormMain"))
                s.Add(caption, classe, [&] { principal = std::make_unique<TFormMain>(); });
            else
                s.Add(caption, classe, [&, classe] { principal->CriaFerramenta(classe); });
        }
        // The main window is always made, so that an early end still writes the settings.
        s.Execute(splash, [&] { return principal && acabando(); });
    }
    if (!principal || acabando())
        return principal;
    principal->show();
    principal->SetIni();
    principal->GetParam(argumentos);
    if (principal->Prefs->valores().chckbxUpdate)
        IniciaAtualizador(VersaoPrograma(), false);
    return principal;
}

namespace {

// The compiled catalogues sit beside the program (<dir>/locale) in a build or an
// installation; the build folder's own copy is the fallback.
QString pastaCatalogos()
{
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("locale"));
    if (QFileInfo(local).isDir())
        return local;
#ifdef KORU_LOCALE_DIR
    return QStringLiteral(KORU_LOCALE_DIR);
#else
    return local;
#endif
}

} // namespace

int ExecutaKoru(QApplication& app)
{
    setCatalogueFolder(pastaCatalogos());
    // Programs that drive KORU from outside (the tests under an X server) read what is where.
    if (const QString mapa = qEnvironmentVariable("KORU_MAPA_WIDGETS"); !mapa.isEmpty())
        IniciaMapaWidgets(&app, mapa);

    // From here on SIGTERM and SIGINT end the program in order, also while it starts.
    SinaisTermino sinais;
    TFormMain* p = nullptr;
    bool terminar = false;
    // The signal only asks: whatever runs stops, every event loop ends (a box or a wait open
    // at the moment returns at once), and the ordered close runs below, from the outermost
    // level, once the operation under way has returned.
    QObject::connect(&sinais, &SinaisTermino::terminar, [&] {
        terminar = true;
        if (p)
            p->Interrompe();
        // Also during the start: a box it opened (a document named on the command line)
        // returns at once, and so does every event loop after it.
        if (p || QThread::currentThread()->loopLevel() > 0)
            QCoreApplication::exit(0);
    });
    const QStringList argumentos = app.arguments().mid(1);
    InstanciaUnica instancia;
    if (DecidePartida(instancia, argumentos, QDir::currentPath()) == Partida::Entregue)
        return 0;

    QtMessageService mensagens;
    installMessageService(&mensagens);
    // A warning while nobody waits at the screen: a box that does not block.
    SemEspera::MostraSemEspera = [&p](const QString& texto) {
        // Over the main window and its tool windows, also while it is being set up.
        QWidget* dono = p;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!dono && qobject_cast<TFormMain*>(w))
                dono = w;
        QMessageBox* box = QtMessageService::criaCaixa(dono, QMessageBox::Warning, tr_("ATENÇÃO"), texto,
                                                       QMessageBox::Ok);
        box->setWindowModality(Qt::NonModal);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->show();
        box->raise();
        box->activateWindow();
    };
    std::unique_ptr<TFormMain> principal = IniciaKoru(argumentos, [&] { return terminar; });
    // In the language the settings chose.
    IniciaEstadosInspecao();
    int rc = 0;
    if (principal && !terminar) {
        p = principal.get();
        mensagens.setOwner(p);
        QObject::connect(&instancia, &InstanciaUnica::trazerParaFrente, p, &TFormMain::TrazParaFrente);
        QObject::connect(&instancia, &InstanciaUnica::parametroRecebido, p, &TFormMain::RecebeParametro);
        // Outside requests run from the main loop only, never inside a box's or a dialog's.
        p->Portao->NivelMaximo = 1;
        rc = app.exec();
    }
    if (principal && terminar)
        principal->FechaSemPerguntas();
    p = nullptr;
    principal.reset();
    SemEspera::MostraSemEspera = nullptr;
    installMessageService(nullptr);
    return rc;
}

} // namespace koru
