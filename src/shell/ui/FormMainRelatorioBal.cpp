// The balance report window: its folders through the settings and the preferences, the
// balancing window's "Novo Relatório", and "Editar Relatório" to the template designer.
#include "shell/ui/FormMain.h"

#include "balancing/IHostRelatorio.h"
#include "balancing/ui/FrmBalance.h"
#include "balancing/ui/FrmRelatorioBal.h"
#include "platform/ui/AposMenu.h"
#include "shell/ModeloPreferencias.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

namespace koru {

// Builds the balance report window and connects it to the settings, the preferences and the
// template designer. The window talks to a small host object: the template folder lives in Ini,
// the results folder in Prefs, and editing a template goes to EditaModeloRelatorio. A change of
// the results folder travels both ways, from the window through the host and from the preferences
// through a signal. ligaRelatorioBal adds the way in from the balancing window.
bool TFormMain::criaFerramentaRelatorioBal(const QString& classe)
{
    if (classe != QLatin1String("TFrmRelatorioBal"))
        return false;
    class Host final : public IHostRelatorio {
    public:
        explicit Host(TFormMain* m) : m_m(m) {}
        QString PastaModelos() const override { return m_m->Ini.Balanceamento.DirRelBal; }
        void AlteraPastaModelos(const QString& pasta) override { m_m->Ini.Balanceamento.DirRelBal = pasta; }
        QString PastaResultados() const override { return m_m->Prefs->valores().DirectoryEditBal; }
        void AlteraPastaResultados(const QString& pasta) override
        {
            // Goes through altera instead of writing the value directly, as the values are read
            // from the preferences model.
            m_m->Prefs->altera([&](ValoresPreferencias& v) { v.DirectoryEditBal = pasta; });
        }
        void EditaModelo(const QString& arquivo) override { m_m->EditaModeloRelatorio(arquivo); }

    private:
        TFormMain* m_m;
    };
    // The window takes ownership of the host, which keeps a plain pointer to the main window, the
    // parent of the report window.
    auto* r = new TFrmRelatorioBal(std::make_unique<Host>(this), this);
    r->setObjectName(classe);
    r->hide();
    connect(Prefs, &ModeloPreferencias::DirectoryEditBalChange, r, [r](const QString& t) {
        // Compares cleaned paths, so "/dados/bal/" equals "/dados/bal". A folder the window
        // already shows is not set again, which stops a change made there from echoing back.
        if (QDir::cleanPath(t) != QDir::cleanPath(r->DirectoryDadosBal->text()))
            r->MostraPastaResultados(t);
    });
    TJanelaFerramenta f(r);
    f.FormClose = [r] { r->FormClose(); };
    f.Retraduz = [r] { r->Traduz(); };
    Ferramentas[classe] = f;
    return true;
}

void TFormMain::ligaRelatorioBal(TfrmBalance* b)
{
    b->NovoRelatorio->setEnabled(true);
    // Opened once the "Relatório" menu has closed.
    LigaAposMenu(b->NovoRelatorio, b->tlbtnRelatorio->menu(), this, [this] { Ferramenta("TFrmRelatorioBal").Mostra(); });
}

} // namespace koru
