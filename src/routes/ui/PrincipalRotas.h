#pragma once
// What the route runner reaches of the main window and of the windows beside it: the base
// folder, the open configuration and its channel windows, the acquisition and the save, the
// dock panel of the analysis mode. The main window implements it; tests give their own.
//
// The camera and the files window's report list are reached through small interfaces of their
// own; the do-nothing classes stand for them where there are none.
#include <QImage>
#include <QString>
#include <QStringList>

class QDockWidget;

namespace koru {

class IPrincipalRotas {
public:
    virtual ~IPrincipalRotas() = default;
    // With a trailing separator.
    virtual QString DiretorioBase() const = 0;
    virtual QString DiretorioRotas() const = 0;
    virtual QString NomeConfig() const = 0;
    virtual int NumeroJanelas() const = 0;
    // "Esconder Sub-Pastas": the route log is marked hidden.
    virtual bool LogOculto() const = 0;
    // The scheduler runs: nobody is there to answer a question.
    virtual bool AgendadorRodando() const = 0;
    // Outside requests (command file, documents of a later instance) wait while the runner
    // measures, saves and moves on; holds nest.
    virtual void SeguraPedidos(bool segura) = 0;

    // Opens a point's configuration into the channel windows; false (said to the user) when it
    // did not open.
    virtual bool AbreConfigPonto(const QString& caminho) = 0;
    // The button that reads all channels is enabled (a point was opened).
    virtual void HabilitaLerTodosCanais() = 0;
    // "Aquisição" and "Salvar Todos"; true when read and when every tab was saved.
    virtual bool Adquire() = 0;
    virtual bool SalvarTodos() = 0;
    // Every channel window's speed box gets rpm, applied to all its tabs.
    virtual void DefineRPM(const QString& rpm) = 0;
    // Analysis mode: every frame of the opened configuration shows its newest stored reading.
    virtual void MostraUltimaLeitura() = 0;
    // The route's actions enabled (a route is open) or not: "Mede, Salva e Abre Próximo Ponto"
    // and the steps through its points and machines.
    virtual void HabilitaAcoesRota(bool h) = 0;

    // The files window is in its own analysis mode: the runner refuses its own.
    virtual bool ArquivosEmAnalise() const = 0;
    // The main window's dock panel; null when there is none.
    virtual QDockWidget* PainelDock() = 0;

    // The inspector logged in: 0 nobody, 1 inspector, 2 administrator, and the name.
    virtual int NivelUsuario() const = 0;
    virtual QString NomeUsuario() const = 0;
    // The link is the virtual machine; the collector looked for on the link ("Hardware não
    // encontrado" when it does not answer).
    virtual bool MaquinaVirtualSelecionada() const = 0;
    virtual void Busca_Hard() = 0;
};

// The camera window: whether it runs (the main window's "Foto" button is down), starting it
// (the button pressed), its picture.
class ICameraRota {
public:
    virtual ~ICameraRota() = default;
    virtual bool Disponivel() const = 0;
    virtual bool Ligada() const = 0;
    virtual void Liga() = 0;
    virtual QImage Foto() const = 0;
};

class TCameraAusente final : public ICameraRota {
public:
    bool Disponivel() const override { return false; }
    bool Ligada() const override { return false; }
    void Liga() override {}
    QImage Foto() const override { return {}; }
};

// The files window's list of machine folders for reports (relative, with a trailing '\').
class IListaRelatorio {
public:
    virtual ~IListaRelatorio() = default;
    virtual QStringList Pastas() const = 0;
    virtual void setPastas(const QStringList& pastas) = 0;
};

class TListaRelatorioDados final : public IListaRelatorio {
public:
    QStringList pastas;
    QStringList Pastas() const override { return pastas; }
    void setPastas(const QStringList& p) override { pastas = p; }
};

} // namespace koru
