// The report template windows of the main window: the wizard and the designer.
#include "shell/ui/FormMain.h"

#include "balancing/ui/FrmReport.h"
#include "balancing/ui/FrmReportWizard.h"
#include "shell/Configuracoes.h"

namespace koru {

// Builds the two template windows on request and opens them. Both are children of the main window,
// start hidden and are entered in Ferramentas under their class name; an unknown name returns
// false. The wizard gathers the options and hands them through CriaModelo to the designer, which
// makes the fields and is then shown. AbreWizardRelatorio and EditaModeloRelatorio reach the
// windows through Ferramenta instead of keeping pointers.
bool TFormMain::criaFerramentaModelosRelatorio(const QString& classe)
{
    if (classe == QLatin1String("TfrmReport")) {
        auto* d = new TfrmReport(this);
        d->setObjectName(classe);
        d->hide();
        // Reads the setting at each call, so a folder changed later is seen without rebuilding the
        // window.
        d->PastaModelos = [this] { return Ini.Balanceamento.DirRelBal; };
        TJanelaFerramenta f(d);
        f.FormClose = [d] { d->FormClose(); };
        f.Retraduz = [d] { d->Traduz(); };
        Ferramentas[classe] = f;
        return true;
    }
    if (classe == QLatin1String("TfrmReportWizard")) {
        auto* w = new TfrmReportWizard(this);
        w->setObjectName(classe);
        w->hide();
        w->setPastas(GetSpecialFolderPath(), DiretorioBase());
        w->CriaModelo = [this](const TOpcoesRelatorio& o, QString* erro) {
            auto* d = qobject_cast<TfrmReport*>(Ferramenta("TfrmReport").janela());
            if (!d)
                return false;
            // A failed creation returns before the designer is shown.
            if (!d->CreateFields(o, erro))
                return false;
            Ferramenta("TfrmReport").Mostra();
            return true;
        };
        TJanelaFerramenta f(w);
        f.Retraduz = [w] { w->Traduz(); };
        Ferramentas[classe] = f;
        return true;
    }
    return false;
}

void TFormMain::AbreWizardRelatorio()
{
    auto* w = qobject_cast<TfrmReportWizard*>(Ferramenta("TfrmReportWizard").janela());
    if (!w)
        return;
    // The base folder may have changed since start-up.
    w->setPastas(GetSpecialFolderPath(), DiretorioBase());
    w->LoadReport();
    Ferramenta("TfrmReportWizard").Mostra();
}

void TFormMain::EditaModeloRelatorio(const QString& arquivo)
{
    auto* d = qobject_cast<TfrmReport*>(Ferramenta("TfrmReport").janela());
    if (!d)
        return;
    // An empty name skips the load and shows the designer as it stands; a named file that fails to
    // open leaves it unshown.
    if (!arquivo.isEmpty() && !d->AbreModelo(arquivo))
        return;
    Ferramenta("TfrmReport").Mostra();
}

} // namespace koru
