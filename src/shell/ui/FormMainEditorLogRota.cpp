// The route editor and the route log windows, and what they read of the main window: the base
// and route folders, the hidden-folder option, the route runner's open and close, the files window.
#include "shell/ui/FormMain.h"

#include "routes/ui/FrmEditorRotas.h"
#include "routes/ui/FrmLogRota.h"
#include "routes/ui/FrmRotas.h"
#include "shell/ModeloPreferencias.h"

#include <QAction>

namespace koru {

namespace {

// Builds two tool windows on request and gives each a small host object, through which it reads
// folders and options or passes route commands on. criaFerramentaEditorLogRota chooses by class
// name, attaches the host, and registers the window in Ferramentas before connecting the action
// that shows it. The hosts borrow the TFormMain pointer and query it at each call, so a changed
// folder needs no update here.
class HostEditorRotas final : public IHostEditorRotas {
public:
    explicit HostEditorRotas(TFormMain* m) : m_m(m) {}
    QString DiretorioBase() const override { return m_m->DiretorioBase(); }
    QString DiretorioRotas() const override { return m_m->DiretorioRotas; }
    bool EscondePastas() const override { return m_m->Prefs->valores().ChkEscondePastas; }

private:
    TFormMain* m_m;
};

class HostLogRota final : public IHostLogRota {
public:
    explicit HostLogRota(TFormMain* m) : m_m(m) {}
    QString DiretorioBase() const override { return m_m->DiretorioBase(); }
    // Gives false without calling anything when no close handler is set.
    bool FechaRota() override { return m_m->Vizinhos.fechaRota && m_m->Vizinhos.fechaRota(); }
    void AbreRota(const QString& rota) override
    {
        if (m_m->Vizinhos.abreRota)
            m_m->Vizinhos.abreRota(rota);
    }
    void MostraArquivos(const QString&) override { m_m->Ferramenta("TFrmArquivos").Mostra(); }

private:
    TFormMain* m_m;
};

} // namespace

// Returns false for a class name it does not handle. It is for one call per class: another would
// build a second window, replace the host and connect the action again.
bool TFormMain::criaFerramentaEditorLogRota(const QString& classe)
{
    if (classe == QLatin1String("TfrmEditorRotas")) {
        auto* w = new TfrmEditorRotas(this);
        w->setObjectName(classe);
        w->hide();
        m_hostEditorRotas = std::make_unique<HostEditorRotas>(this);
        // The window gets a plain pointer; the main window's unique_ptr keeps ownership of the
        // host.
        w->setHost(m_hostEditorRotas.get());
        FrmEditorRotas = w;
        TJanelaFerramenta f(w);
        f.FormClose = [w] { w->CancelaVarredura(); };
        f.Retraduz = [w] { w->Traduz(); };
        Ferramentas[classe] = f;
        actEditarRotas->setEnabled(true);
        connect(actEditarRotas, &QAction::triggered, this, [this] { Ferramenta("TfrmEditorRotas").Mostra(); });
        return true;
    }
    if (classe == QLatin1String("TFrmLogRota")) {
        auto* w = new TFrmLogRota(this);
        w->setObjectName(classe);
        w->hide();
        m_hostLogRota = std::make_unique<HostLogRota>(this);
        w->setHost(m_hostLogRota.get());
        FrmLogRota = w;
        // It follows the log of the route open in the runner.
        if (FrmRotas)
            w->setRota(&FrmRotas->Rota());
        TJanelaFerramenta f(w);
        f.Retraduz = [w] { w->Traduz(); };
        Ferramentas[classe] = f;
        actReportRota->setEnabled(true);
        connect(actReportRota, &QAction::triggered, this, [this] { Ferramenta("TFrmLogRota").Mostra(); });
        return true;
    }
    return false;
}

} // namespace koru
