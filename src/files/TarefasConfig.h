#pragma once
// The batch jobs of the files window that open configuration after configuration in the main
// window and let the signal frames or the main window write: the rebuild of every trend from
// its measurement files (with the frames' spectrum and waveform CSV files in the CSV job), the
// rewrite of the dashboard status files and the ODS tables of a folder's configurations. They
// reach the main window through IConfigsTarefa; the files window asks and shows.
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace koru {

class TFrameSinal;
class TTabelasODS;

// The main window as the configuration jobs see it.
class IConfigsTarefa {
public:
    virtual ~IConfigsTarefa() = default;
    // The base data folder, with a trailing separator.
    virtual QString DiretorioBase() const = 0;
    // Opens a configuration in the channel windows (marked as being opened meanwhile); false
    // with the reason when it did not open.
    virtual bool AbreConfig(const QString& caminho, QString* motivo) = 0;
    // Rewrites the dashboard status document of a configuration.
    virtual void GeraJSON(const QString& config) = 0;
    // The channel windows and their tabs' signal frames, in tab order.
    virtual int QuantidadeJanelas() const = 0;
    virtual std::vector<TFrameSinal*> FramesJanela(int janela) const = 0;
};

// The ".CFG9" files below a folder (extension in any case, links not followed), each folder's
// before its sub-folders', names sorted; a configuration file itself gives itself.
QStringList ConfigsDaArvore(const QString& item);

// What the trend rebuild does to each tab.
struct TOpcoesRefaz {
    // The CSV job: only the tabs of the checked kinds, and the frames write the CSV files asked
    // for; otherwise every tab, and no CSV file.
    bool CSV = false;
    bool Velocidade = true, Aceleracao = true, Envelope = true;
    bool Tempo = false, Espectro = false;
    // Whether a tab of kind `norma` (0 envelope, 1 acceleration, 2 velocity, 3 other) is handled.
    bool Trata(int norma) const;
};

// The trend rows that a rebuild of these configurations would lose: rows whose measurement
// file is no longer in the set-up folder (moved by a backup or a clean-up).
int LinhasSemArquivo(const QString& base, const QStringList& configs, const TOpcoesRefaz& opcoes);

struct TAcompanhamentoConfigs {
    // The configuration about to be handled, relative to the base data folder.
    std::function<void(const QString& relativo)> Config;
    // Asked before each configuration (events may be processed there): false stops the job.
    std::function<bool()> Continua;
    // Called between tabs: the window lets its events through.
    std::function<void()> Eventos;
};

struct TResultadoConfigs {
    int Configs = 0;             // configurations handled
    int Abas = 0;                // tabs whose trend was rebuilt
    bool Interrompido = false;
    QStringList Recusadas;       // configurations that did not open, with the reason
    QStringList Falhas;          // trends whose rebuild failed (not saved)
};

// Rebuilds the trend of every handled tab of each configuration: backed up and emptied,
// rebuilt from the measurement files, every row recomputed (writing the CSV files asked for)
// and saved; then the configuration's dashboard status file. The frames' CSV flags are off
// again after each configuration.
TResultadoConfigs RefazHistoricoConfigs(IConfigsTarefa& p, const QStringList& configs, const TOpcoesRefaz& opcoes,
                                        const TAcompanhamentoConfigs& a = {});

// Rewrites the dashboard status file of every configuration below pasta.
TResultadoConfigs RefazDashboardPasta(IConfigsTarefa& p, const QString& pasta, const TAcompanhamentoConfigs& a = {});

// The ODS tables of the configurations directly in pasta: each opened, its first tab's newest
// measurement shown and added to tabelas. Interrupted, the tables are not to be written.
TResultadoConfigs ColetaODS(IConfigsTarefa& p, const QString& pasta, TTabelasODS& tabelas,
                            const TAcompanhamentoConfigs& a = {});

} // namespace koru
