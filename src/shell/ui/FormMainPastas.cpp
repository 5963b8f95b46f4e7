// The main window's data folders: the "Diretório Base" drop-down with its folder tree, and the
// configuration menu's rename and copy, over the folder jobs.
#include "shell/ui/FormMain.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "routes/ui/FrmEditorRotas.h"
#include "shell/ui/PainelDirBase.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>

namespace koru {

void TFormMain::ligaPastas()
{
    const auto preferencias = [this] {
        const ValoresPreferencias& v = Prefs->valores();
        // An empty backup folder means none.
        Pastas->setDiretorioBackup(v.DirectoryBackup.trimmed());
        PanelDirBaseDrop->setEscondePastas(v.ChkEscondePastas);
        if (FrmEditorRotas)
            FrmEditorRotas->AtualizaBase();
    };
    connect(Prefs, &ModeloPreferencias::alterado, this, preferencias);
    preferencias();
    connect(ControlDropDownDirBase->menu(), &QMenu::aboutToShow, this, [this] { ControlDropDownDirBaseDropDown(); });
    connect(PanelDirBaseDrop, &PainelDirBase::pastaEscolhida, this, [this](const SelecaoPasta& s) {
        ControlDropDownDirBase->setText(s.texto.isEmpty() ? tr_("Diretório Base") : QDir::toNativeSeparators(s.texto));
    });
    connect(PanelDirBaseDrop, &PainelDirBase::abreConfig, this, [this](const QString& arquivo) {
        ControlDropDownDirBase->menu()->hide();
        AbreParametro(arquivo);
    });
}

void TFormMain::ControlDropDownDirBaseDropDown()
{
    const auto naoServe = [](const QString& pasta) {
        return pasta.trimmed().isEmpty() || QDir::cleanPath(pasta) == QLatin1String("/") || !QFileInfo(pasta).isDir();
    };
    const QString dashboard = Prefs->valores().DirectoryEditDashBoard;
    if (naoServe(m_diretorioBase) || m_baseAusente) {
        Ferramenta("TFrmPreferencias").Mostra();
        My_Message(tr_("Defina um Diretório de Dados"));
    } else if (!dashboard.trimmed().isEmpty() && naoServe(dashboard)) {
        Ferramenta("TFrmPreferencias").Mostra();
        My_Message(tr_("Defina um Diretório de DashBoard"));
    }
}

void TFormMain::MenuRenomeiaConfigClick()
{
    const QString arquivo = MostraDialogo(Dialogo::AbrirConfig, PanelDirBaseDrop->pastaSelecionada());
    if (!arquivo.isEmpty())
        Pastas->RenomeiaConfiguracao(arquivo);
}

void TFormMain::MenuCopiaConfigClick()
{
    const QString arquivo = MostraDialogo(Dialogo::AbrirConfig, QString());
    if (!arquivo.isEmpty())
        Pastas->CopiaConfiguracao(arquivo);
}

} // namespace koru
