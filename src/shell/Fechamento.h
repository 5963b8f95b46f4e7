#pragma once
// The main window's close sequence: the refusal while something runs, the questions, the
// settings write, the tool windows closed in their order and the wait for the workers. The main
// window is reached through IFechamento; tests script its answers and record its steps.
namespace koru {

class IFechamento {
public:
    virtual ~IFechamento() = default;
    // An acquisition (the button "Aquisição" down) or the scheduler runs.
    virtual bool Adquirindo() const = 0;
    virtual bool AgendadorRodando() const = 0;
    // The routes window is visible and its analysis box is not checked: it is minimised for the
    // question (its state remembered) and restored when the program stays.
    virtual bool RotaAtrapalha() const = 0;
    virtual void MinimizaRota() = 0;
    virtual void RestauraRota() = 0;
    // The stop action.
    virtual void ActStopExecute() = 0;
    // Channel windows exist, and the configuration has unsaved changes.
    virtual bool TemCanais() const = 0;
    virtual bool MudouConfig() const = 0;
    // The configuration's save-as: true when it was saved.
    virtual bool MenuSalvaConfigClick() = 0;
    // The machine record window has unsaved changes; its save: true when it was saved.
    virtual bool CadastroAlterado() const = 0;
    virtual bool SalvaCadastro() = 0;
    virtual void SetFecharTodas(bool v) = 0;
    // The word-processor report lists beside the settings file.
    virtual void GravaListasWord() = 0;
    // Writes the settings file; false when it could not be written (said by the window).
    virtual bool SalvaPreferencias() = 0;
    // The configuration document objects.
    virtual void LiberaConfig() = 0;
    // Camera, audio player, balance report, route editor and orbit windows.
    virtual void FechaJanelasAntes() = 0;
    // Waits, processing events, for the rename and then the copy worker.
    virtual void EsperaTrabalhadores() = 0;
    // Hot-key editor, network set-up, scheduler, report editor and balancing windows, then the
    // recent-configuration menu and the lists.
    virtual void FechaJanelasDepois() = 0;
};

// The close sequence. True when the program may close. Without questions (the desktop session
// or a service manager ending the program) nothing is refused and nothing is asked: the
// settings are written and a changed configuration or machine record stays unsaved.
bool FormClose(IFechamento& m, bool semPerguntas = false);

} // namespace koru
