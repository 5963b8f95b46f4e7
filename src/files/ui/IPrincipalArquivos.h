#pragma once
// The main window as the files window sees it: the base folder, the open configuration (its
// opening and its save), the close-all of the channel windows, the hold on outside requests
// during a job, the dock panel and the "Arquivos" button. The main window implements it by an
// adapter; tests by a fake.
#include <QFont>
#include <QString>

#include <vector>

class QDockWidget;

namespace koru {

class TFrameSinal;

class IPrincipalArquivos {
public:
    virtual ~IPrincipalArquivos() = default;

    // The base data folder, with a trailing separator.
    virtual QString DiretorioBase() const = 0;
    // The configuration open in the channel windows (full path; empty when none).
    virtual QString NomeConfig() const = 0;
    virtual bool MudouConfig() const = 0;
    // Saves the open configuration (its name asked when it has none); false when not saved.
    virtual bool SalvaConfig() = 0;
    // A configuration is being opened into the channel windows.
    virtual bool AbrindoConfig() const = 0;
    // "Salva Configuração" of the open configuration (its dialog); true when it was saved.
    virtual bool MenuSalvaConfigClick() = 0;
    // Opens a configuration in the channel windows; false with the reason when it did not open.
    virtual bool AbreConfig(const QString& caminho, QString* motivo) = 0;
    // Marks the main window as opening a configuration: its channel windows send no sensor
    // command and keep their arrangement until the mark is taken off.
    virtual void SetAbrindoConfig(bool abrindo) = 0;
    // The close-all of the channel windows (it may ask first); true when none is left open.
    virtual bool FechaTodasJanelas() = 0;
    // Rewrites the dashboard status document of a configuration.
    virtual void GeraJSON(const QString& config) = 0;
    // The preferences' table font (`FontName`, `FontSize`), which the report grid takes.
    virtual QFont FonteTabelas() const = 0;
    // The channel windows and their tabs' signal frames.
    virtual int QuantidadeJanelas() const = 0;
    virtual std::vector<TFrameSinal*> FramesJanela(int janela) const = 0;

    // An outside-driven run is on (a scheduled run, a command-file request) or another
    // operation holds the program: no job may start now.
    virtual bool OcupadoPorFora() const = 0;
    // Holds the command file and the scheduler's due rows from the start of a job to its end.
    virtual void SeguraExternos(bool segura) = 0;

    // The main window's dock panel (shared with the route runner's analysis mode).
    virtual QDockWidget* PainelDock() = 0;
    // The main window's "Arquivos" button released (the window hid itself).
    virtual void SoltaBotaoArquivos() = 0;
};

} // namespace koru
