// The main window's data folders: the "Diretório Base" drop-down with its folder tree, and the
// configuration menu's rename and copy, over the folder jobs; the checklists' export of a folder.
#include "shell/ui/FormMain.h"

#include "platform/Messages.h"
#include "platform/Translate.h"
#include "platform/ui/AposMenu.h"
#include "routes/ExportaInspecao.h"
#include "routes/ui/FrmEditorRotas.h"
#include "shell/ui/PainelDirBase.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace koru {

// Ties the base folder drop-down to the preferences and the folder jobs. Preferences flow into the
// backup folder, the folder tree and the route editor, once at start and again at each change.
// Choices in the tree come back as signals that set the button text, open a configuration or
// export checklists. Opening the menu checks the data folders first, and the rename and copy
// commands pass a chosen file on to Pastas.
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
    // Called once by hand, since the signal only reports later changes.
    preferencias();
    connect(ControlDropDownDirBase->menu(), &QMenu::aboutToShow, this, [this] { ControlDropDownDirBaseDropDown(); });
    connect(PanelDirBaseDrop, &PainelDirBase::pastaEscolhida, this, [this](const SelecaoPasta& s) {
        ControlDropDownDirBase->setText(s.texto.isEmpty() ? tr_("Diretório Base") : QDir::toNativeSeparators(s.texto));
    });
    // Opening a configuration and exporting the checklists run once the drop-down has closed.
    QMenu* drop = ControlDropDownDirBase->menu();
    VigiaMenu(drop);
    connect(PanelDirBaseDrop, &PainelDirBase::abreConfig, this, [this, drop](const QString& arquivo) {
        ExecutaAposMenu(drop, this, [this, arquivo] { AbreParametro(arquivo); });
    });
    connect(PanelDirBaseDrop->MenuExportaInspec, &QAction::triggered, this, [this, drop] {
        // The selection is read now and carried by value, so the export uses the folder that was
        // selected at the click, whatever happens while the menu closes.
        const QString pasta = PanelDirBaseDrop->pastaSelecionada();
        ExecutaAposMenu(drop, this, [this, pasta] { ExportaInspecaoPasta(pasta); });
    });
}

void TFormMain::ExportaInspecaoPasta(const QString& pasta)
{
    const QString base = DiretorioBase();
    // No selection means the whole base folder; with no base folder either, there is nothing to
    // export.
    const QString dir = pasta.isEmpty() ? base : pasta;
    if (dir.isEmpty())
        return;
    // The status text is kept so that it can be put back after the search has written its progress
    // over it.
    const QString antes = StatusPaneDir->text();
    QStringList lista;
    BuscaArquivoInspec(base, dir, &lista, [this](const QString& relativo) {
        StatusPaneDir->setText(tr_("Buscando") + QLatin1Char(' ') + QDir::toNativeSeparators(relativo));
        // The search runs inside this call, without returning to the event loop; repaint draws the
        // label at once, where an update would wait until the end.
        StatusPaneDir->repaint();
    });
    StatusPaneDir->setText(antes);
    TExportacaoInspecao r;
    // A spreadsheet opener set on the window takes precedence over the desktop's. The message
    // appears only when the export fails.
    if (!ExportaInspecExcel(base, lista, QString(), QDateTime::currentDateTime(),
                            AbridorPlanilha ? AbridorPlanilha : abridorDesktop(), &r))
        My_Message(r.erro);
}

void TFormMain::ControlDropDownDirBaseDropDown()
{
    const auto naoServe = [](const QString& pasta) {
        // Unfit are a blank path, the root, and anything that is not an existing folder. The path
        // is cleaned before the comparison, so "/data/.." counts as the root too.
        return pasta.trimmed().isEmpty() || QDir::cleanPath(pasta) == QLatin1String("/") || !QFileInfo(pasta).isDir();
    };
    const QString dashboard = Prefs->valores().DirectoryEditDashBoard;
    // The base folder is checked first, so only one message appears per opening. An empty
    // dashboard folder is accepted; a filled one must exist.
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
    // The dialog starts in the folder selected in the tree. An empty result means no file was
    // chosen, and nothing is renamed.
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
