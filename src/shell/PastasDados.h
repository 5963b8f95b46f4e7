#pragma once
// The data folders below the base folder and their commands: selecting, creating, deleting,
// renaming and copying folders, renaming and copying configurations, and the jobs that the rename
// and copy workers run over a folder's documents. No widgets: the drop-down tree and the
// configuration menu call these and show nothing else.
//
// Paths are local paths ('/'); a folder may be given with or without its trailing separator.
// Paths inside documents ("NomeConfig") are relative to the base folder with '\' separators.
// Names typed by the user pass the safe-name check, and every target lies inside the base
// folder. No move, rename or copy replaces what already exists.
#include "core/PastaAfastada.h"
#include "platform/JsonDoc.h"
#include "shell/ThreadKORU.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>

class QTimer;

namespace koru {

// A configuration that got a new file name: the documents that named the old one ("O.CFG9")
// name the new one ("N.CFG9").
struct TrocaConfig {
    QString antigo, novo;
};

// The path of a file or folder relative to the base folder, as documents hold it ("B\M.CFG9";
// a folder ends with '\'; the base folder itself is empty).
QString caminhoDocumento(const QString& base, const QString& path, bool pasta);

// Rename worker job: walks dir and makes its documents name their configuration by dir's place
// below the base folder (the configuration documents by dir itself, the trend documents and
// measurement files of a set-up folder by the data folder two levels up); a checklist takes the
// name of its folder; a channel folder holding trend documents is hidden or shown as
// escondePastas says. Links are not followed; a failing file is skipped.
void RenomeiaConfig(const QString& base, const QString& dir, bool escondePastas, const TrocaConfig& troca = {});

// Copy worker job: copies the configurations, trend documents and checklists found below
// origem to the same places below destino; a checklist takes the name of its new folder, a
// trend document keeps its bands but no history ("Data" and "Bode" empty, "NomeConfig" empty),
// a configuration names its new place. Nothing existing is replaced; a failing file is skipped.
void BuscaConfig(const QString& base, const QString& origem, const QString& destino);

// What selecting a folder in the tree sets up.
struct SelecaoPasta {
    bool podeAlterar = false;  // not the base folder: "Apagar Pasta", "Renomear", "Copia Pasta e Config."
    QString texto;             // the drop-down's text: the folder relative to the base
    QString NomeCadastro;      // machine record of the folder (empty without configurations)
    QString NomeInspec;        // checklist of the folder (empty without configurations)
};
// The names of the folder's machine record and checklist; the files of the earlier naming
// ("Cadastro.CDT1", "Inspec.INSP1") are taken over when the new names are free.
SelecaoPasta SelecionaPasta(const QString& base, const QString& pasta);
// The same with the number of configurations in pasta already known (its listing was read).
SelecaoPasta SelecionaPasta(const QString& base, const QString& pasta, int configuracoes);

// The folder jobs of the main window, with the rename timer and the two workers.
class TarefasPastas : public QObject {
    Q_OBJECT
public:
    // With timerProprio the rename timer ticks every 100 ms by itself; without it the caller
    // ticks it (TimerRenomeiaTimer), as the tests do on their own clock.
    explicit TarefasPastas(bool timerProprio = true, QObject* parent = nullptr);
    ~TarefasPastas() override;

    // The preferences read by the jobs.
    void setDiretorioBase(const QString& base) { m_base = base; }
    void setDiretorioBackup(const QString& backup) { m_backup = backup; }
    void setEscondePastas(bool esconde) { m_esconde = esconde; }
    bool escondePastas() const { return m_esconde; }
    QString diretorioBase() const { return m_base; }

    // "Nova Pasta": creates a new folder in pasta and returns its path; a vanished pasta is
    // reported and gives an empty path.
    QString NovaPasta(const QString& pasta);

    // "Apagar Pasta": asks, then moves the folder to the same place below the backup folder
    // or, without one (or when that place is taken), into the desktop trash.
    using Apagado = PastaAfastada;
    Apagado ApagaPasta(const QString& pasta);

    // The tree's name editor gave pasta the name novoNome: the folder is renamed (refused, with
    // a warning, when the name is not allowed or taken) and its rename job is armed. Returns
    // the new path, or pasta when nothing changed, or empty after a refusal.
    QString RenomeiaPasta(const QString& pasta, const QString& novoNome);
    // Arms the rename job for a folder that has been (or is being) given a new name: it runs
    // once the folder exists, or is given up at the 101st tick without it.
    void ArmaRenomeia(const QString& pasta, const TrocaConfig& troca = {});
    // One tick of the 100 ms rename timer.
    void TimerRenomeiaTimer();
    bool renomeiaPendente() const { return !m_pendentes.empty(); }
    bool renomeiaRodando() const;

    // "Copia Pasta e Config.": creates "X (Cópia)" (or "X (Cópia 2)"...) beside pasta and
    // starts the copy worker. False when a copy runs already or nothing could be started.
    bool CopiaPasta(const QString& pasta);
    bool copiando() const { return m_copiando; }
    QString DirConfigOrigem() const { return m_origem; }
    QString DirConfigDestino() const { return m_destino; }

    // "Renomeia Configuração" and "Copia Configuração" for the configuration file chosen in the
    // open dialog; the names are asked in input boxes. True when something was written.
    bool RenomeiaConfiguracao(const QString& arquivo);
    bool CopiaConfiguracao(const QString& arquivo);

    // Waits, keeping the main thread's hand-overs running, for both workers (shutdown).
    void aguardaTarefas();

signals:
    // The copy worker started (true) or ended (false): "Copia Pasta e Config." follows it.
    void copiaMudou(bool copiando);
    // A rename job ended (the base-folder panel's note is cleared then).
    void renomeiaTerminou(const QString& pasta);

private:
    struct Pendente {
        QString pasta;
        TrocaConfig troca;
        int ticks = 0;
    };
    struct PedidoConfig {
        QString d, o, n;
        JsonDoc doc;
        Json* canais = nullptr;
        QStringList antigos, novos;
    };
    bool perguntaNomes(const QString& arquivo, PedidoConfig* p) const;
    void aplicaNomes(PedidoConfig& p, const QString& destino) const;
    bool dentroDaBase(const QString& path, bool allowEqual) const;
    // The configuration file chosen, split into its folder (with '/') and name without ".CFG9".
    bool partesConfig(const QString& arquivo, QString* pasta, QString* nome) const;
    // A name typed by the user: trimmed, without ".CFG9", and safe, also with the extension its
    // file takes (extensao); empty when cancelled or empty, with ok false (after a warning
    // that says why) when not allowed.
    static QString nomeDigitado(const QString& texto, bool* ok, const QString& extensao = {});

    QString m_base, m_backup;
    bool m_esconde = true;
    QTimer* m_timer = nullptr;
    std::deque<Pendente> m_pendentes;
    std::unique_ptr<TThreadRenomeia> m_renomeia;
    std::unique_ptr<TThreadCopiaConfig> m_copia;
    bool m_copiando = false;
    QString m_origem, m_destino;
};

} // namespace koru
Q_DECLARE_METATYPE(koru::SelecaoPasta)
