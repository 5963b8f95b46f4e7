#pragma once
// The configuration wizard without windows: a table of up to 8 collector channels, each a point
// name and up to 10 measurement set-ups (kind, maximum frequency, lines, averages), kept in
// ".Wiza8" documents, and the building of a whole configuration from it: the open channel
// windows are replaced by one window per named channel with one tab per set-up, each tab keeping
// the history already stored for its set-up, and the result is saved as a configuration.
//
// ".Wiza8" document: {"Canal": [8 channel objects, channel 1 first]}; a channel object is
// {"Aba": [10 arrays of 4 strings: kind, maximum frequency, lines, averages], "Nome": text}.
// Unused set-ups are four empty strings.
//
// The kind is kept as the Portuguese caption ("Aceleração", "Velocidade", "Envelope"); only its
// first letter counts, so the documents of every interface language read alike.
#include "core/Tipos.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace koru {

class TFrameSinal;

inline constexpr int CanaisWizard = 8;
inline constexpr int SetupsWizard = 10;
inline constexpr int NomeMaxWizard = 50;

// The four cells of a set-up.
enum ColunaWizard { ColUnidade = 0, ColFreq = 1, ColLinhas = 2, ColMedias = 3 };
using TSetupWizard = std::array<QString, 4>;

// The measurement kind of a kind text by its first letter: 0 envelope ("E"), 1 acceleration
// ("A"), 2 velocity ("V"); -1 for an empty text or any other letter.
int NormaWizard(const QString& unidade);

// What the table's drop-down lists offer, as the frame offers it: the kinds; the maximum
// frequencies "50Hz" to "10kHz", the envelope up to "1kHz", none without a kind; the lines "2k"
// to "16k", and "32k", "64k" only when the collector measures them, none without a kind.
QStringList ItensUnidadeWizard();
QStringList ItensFreqWizard(const QString& unidade);
QStringList ItensLinhasWizard(const QString& unidade, bool mede64kLinhas);
// The defaults of a set-up given only its kind: "2kHz" ("1kHz" for the envelope), "8k", "3".
TSetupWizard SetupPadraoWizard(const QString& unidade);

// A name as the table keeps it (a point name or the configuration's name): the characters a
// folder name cannot hold dropped (FiltraCaracterNome, control characters), at most 50
// characters. `apara` trims the blanks around it, as it is used; while typing they stay.
QString NomeWizard(const QString& nome, bool apara = true);

class TTabelaWizard {
public:
    std::array<TSWizard, CanaisWizard> Canal;

    QString Celula(int canal, int setup, int coluna) const;
    TSetupWizard Setup(int canal, int setup) const;
    // The set-ups in use: up to the first without a kind.
    int NumeroSetups(int canal) const;
    // The name as typed (filtered, at most 50 characters, blanks kept).
    void SetNome(int canal, const QString& nome);
    QString Nome(int canal) const { return Canal[size_t(canal)].Nome.toString(); }

    // A cell edit of set-up `setup` has ended with these cells. Nothing is stored while the
    // kind is empty; otherwise the empty cells take their defaults, a maximum frequency the
    // kind's list lacks becomes its highest one, and the set-up is stored. True when stored.
    bool FimEdicao(int canal, int setup, TSetupWizard celulas);
    // Removes a set-up: the later ones move up one place and the tenth is empty.
    void RemoveSetup(int canal, int setup);
    // Every name and every set-up emptied.
    void Limpa();

    // The document: false, with the reason in erro, when it cannot be written; or when it
    // cannot be read or is no wizard document (the table then stays as it was). Reading takes
    // the names through NomeWizard; channels and set-ups the document lacks keep their contents.
    bool Salva(const QString& arquivo, QString* erro = nullptr) const;
    bool Abre(const QString& arquivo, QString* erro = nullptr);

    friend bool operator==(const TTabelaWizard& a, const TTabelaWizard& b);
};

// The set-up of a new tab from one set-up of the table: the lines and maximum frequency chosen
// by caption (a caption the frame's list lacks takes the frame's own fallback: the highest entry
// of its list, "1kHz" for the envelope; an unknown text the defaults), the averages (1..100,
// else 3), the kind with its button picture, hint and tab picture, and the trend table's
// channel cell "Canal n". A kind that is none of the three leaves the frame's kind.
void AplicaSetupWizard(TFrameSinal& f, const TSetupWizard& setup, int nrCanal);

// A new tab whose set-up folder already holds a trend document takes what it holds: the band set
// (names, states, limits, levels), the rows and the Bode rows; so a save rewrites only what was
// read. True when there was a document.
bool CarregaHistoricoExistente(TFrameSinal& f);

// What the wizard needs of the main window.
class IPrincipalWizard {
public:
    virtual ~IPrincipalWizard() = default;
    // The base data folder and the folder selected in the data-folder tree.
    virtual QString DiretorioBase() const = 0;
    virtual QString DiretorioDados() const = 0;
    // The base-folder drop-down opened, with its tree.
    virtual void MostraArvoreDados() = 0;
    // "32k" and "64k" lines are measured.
    virtual bool Mede64kLinhas() const = 0;
    // Every channel window closed, each by its own close (a configuration with unsaved changes
    // is offered for saving) and without the question of "Fechar Todas". False, with the
    // window's message shown, when a window stayed open.
    virtual bool FechaTodasJanelas() = 0;
    virtual void SetAbrindoConfig(bool abrindo) = 0;
    // The collector's number of inputs (NumeroCanais).
    virtual void SetNumeroCanais(int n) = 0;
    virtual int QuantidadeJanelas() const = 0;
    // "Nova Janela"; false when no window could be made.
    virtual bool NovaJanela() = 0;
    // Window w takes the point name and the collector input (its drop-down reads "Canal n" and
    // its button shows n).
    virtual void DefineCanal(int w, int nrCanal, const QString& nome) = 0;
    // The frame of tab t of window w, tabs added ("Nova Aba") while the window has fewer; null
    // when there is none.
    virtual TFrameSinal* Aba(int w, int t) = 0;
    // The windows arranged and the channel menus rebuilt.
    virtual void ConcluiJanelas() = 0;
    // The configuration's save-as, whose dialog proposes that name (its own proposal when the
    // name is empty). True when the configuration was saved.
    virtual bool SalvaConfiguracao(const QString& nomeProposto) = 0;
};

enum class TResultadoWizard {
    SemPastaDeDados,  // the selected folder is the base folder (or none): nothing was done
    JanelasFicaram,   // a channel window refused to close: nothing was built
    NaoSalvo,         // built, but the configuration was not saved
    Salvo,            // built and saved
};

// OK: builds the configuration of the table and saves it under nomeConfig + ".CFG9" (through
// the save dialog; an empty name leaves the dialog its own proposal). aoConstruir runs once the
// windows are closed, before the new ones are made (the wizard hides). AbrindoConfig is set
// while the windows are built and cleared on every path.
TResultadoWizard ConstroiConfiguracao(IPrincipalWizard& p, const TTabelaWizard& tabela, const QString& nomeConfig,
                                      const std::function<void()>& aoConstruir = {});

// "New": every channel window closed, the collector's inputs set to 8 and the table emptied.
// False (the table kept) when a window refused to close.
bool NovoWizard(IPrincipalWizard& p, TTabelaWizard& tabela);

} // namespace koru
