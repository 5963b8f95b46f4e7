// The main window's hot keys (the key editor over its action list, the system-wide key, an
// enabled action's Alt key before a menu's mnemonic) and its inspection users with the login.
#include "shell/ui/FormMain.h"

#include "platform/ui/TeclaGlobal.h"
#include "shell/Usuarios.h"
#include "shell/ui/PainelUsuarios.h"
#include "shell/ui/WzdTeclas.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>

namespace koru {

namespace {

// An enabled action's Alt+letter key goes before the menu bar's mnemonic of the same letter
// (Alt+R opens a route, not the "&Rota" menu): the key is taken from the shortcut map, where the
// two would be ambiguous, and the action is run.
class AltAntesDoMnemonico : public QObject {
public:
    AltAntesDoMnemonico(TFormMain* janela) : QObject(janela), m_janela(janela) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() != Qt::AltModifier || k->key() < Qt::Key_A || k->key() > Qt::Key_Z)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->window() != m_janela)
            return false;
        const QKeySequence tecla(Qt::ALT | Qt::Key(k->key()));
        for (QAction* a : m_janela->ActionList()) {
            if (!a->isEnabled() || !a->shortcuts().contains(tecla))
                continue;
            e->accept();
            if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
                a->trigger();
            return true;
        }
        return false;
    }

private:
    TFormMain* m_janela;
};

} // namespace

QList<QAction*> TFormMain::ActionList() const
{
    return {actAjuda,     actSalvarTodos,     actAbreConfig,  actAdquire,    actMedirSalvar, actSalvaConfig,
            actRotas,     actAbrirRota,       actPreviousConfig, actNextConfig, actAbrirConfigRota, actReportRota,
            ActNextMaq,   ActPrevMaq,         actMSN,         actEditarRotas, actNovaJanela,  actJanelasHor,
            actJanelasVer, actCascata,        actMinimizar,   actFechar,     ActStop};
}

int TFormMain::Nivel_Usuario() const { return Usuarios->nivel(); }

void TFormMain::ligaTeclasEUsuarios()
{
    Usuarios = new UsuariosInspecao(this);
    qApp->installEventFilter(new AltAntesDoMnemonico(this));
    // The system-wide key is the shortcut "Mede, Salva e Abre Próximo Ponto" has now, before the
    // key file is applied; changing it in the editor changes only the in-window shortcut.
    TeclaSistema = new TeclaGlobal(this);
    TeclaSistema->registra(actMSN->shortcut().toString(QKeySequence::PortableText));
    connect(TeclaSistema, &TeclaGlobal::disparou, this, &TFormMain::TeclaSistemaPressionada);
}

void TFormMain::TeclaSistemaPressionada()
{
    if (!Adquirindo() && actMedirSalvar->isEnabled())
        actMedirSalvar->trigger();
}

void TFormMain::carregaUsuarios()
{
    // Another base folder has other users (and nobody logged in).
    if (PainelLogin && Usuarios->arquivo() != QDir(m_diretorioBase).filePath(UsuariosInspecao::NomeArquivo))
        PainelLogin->carrega(m_diretorioBase);
}

bool TFormMain::criaFerramentaTeclasUsuarios(const QString& classe)
{
    if (classe == QLatin1String("TfrmWzdTeclas")) {
        const QString arquivo = EnderIniKoru.isEmpty()
            ? QString()
            : QDir(QFileInfo(EnderIniKoru).path()).filePath(QStringLiteral("Teclas.cfg"));
        frmWzdTeclas = new TfrmWzdTeclas(ActionList(), arquivo, this);
        frmWzdTeclas->setObjectName(classe);
        frmWzdTeclas->hide();
        TJanelaFerramenta f(frmWzdTeclas);
        f.Retraduz = [w = frmWzdTeclas] { w->traduz(); };
        Ferramentas[classe] = f;
        return true;
    }
    if (classe == QLatin1String("TFrmPreferencias")) {
        criaPreferencias(classe);
        return true;
    }
    return false;
}

} // namespace koru
