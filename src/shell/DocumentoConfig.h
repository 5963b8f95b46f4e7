#pragma once
// The configuration document (".CFG9") of a measuring set: a JSON object with the link and one
// channel object per channel window. This unit writes it from the open channel windows, saves
// it in place and under a new name, reads it back into channel windows and keeps the list of
// recent configurations. The main window implements IPrincipalConfig (its fields, its channel
// windows and its dialogs); the rules live here.
//
// Root members, in this order: "Internet", "Intranet", "USB" (booleans), "IP", "NOMEIP", "URL",
// "Porta" (texts of the link fields), "Versao" (program version, not read), "NomeConfig" (the
// document's path relative to the base folder, with '\' separators, not read), "Termometro",
// "Old_Wave" (booleans) and "Canais" (the channel objects in window order).
#include "platform/AtomicSave.h"
#include "platform/JsonDoc.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace koru {

class PortaoExterno;

// The link as the document stores it: the link menus, the address, name and port fields, the
// thermometer button and the old-wave switch.
struct TConexaoConfig {
    bool Internet = false;
    bool Intranet = false;
    bool USB = false;
    QString IP;       // intranet address (IPAddressMain); "0.0.0.0" means none
    QString NOMEIP;   // name of the networked collector (EditNomeIP)
    QString URL;      // internet address (EditInternet)
    QString Porta;    // port (EditPortaRede)
    bool Termometro = false;  // BtnHabTermometro down: the temperature is measured
    bool Old_Wave = false;    // ENABLE_Old_Wave
    // The virtual machine is the link. Not stored in the document.
    bool MaquinaVirtual = false;
};

// Whether save-as may go on with this link: the virtual machine or USB, or else a port with
// the chosen network link's address.
bool ConexaoUsavel(const TConexaoConfig& c);

// One channel window as save-as checks it: its name (already trimmed in the window), the
// caption of its channel-number button, its collector input and the set-up of each tab after
// SetNorma (lines index, maximum-frequency index, image of the kind button).
struct TAbaSalvar {
    int linhas = 0;
    int filtro = 0;
    int imagemNorma = 39;
};
struct TCanalSalvar {
    QString nome;
    QString btnNrCanal;
    int nrCanal = 1;
    std::vector<TAbaSalvar> abas;
};

// The channel windows as the document reader sees them.
class IJanelasConfig {
public:
    virtual ~IJanelasConfig() = default;
    virtual int QuantidadeJanelas() const = 0;
    // A new channel window at index QuantidadeJanelas(); false when none could be made.
    virtual bool NovaJanela() = 0;
    // Closes window i; false when it stays open.
    virtual bool FechaJanela(int i) = 0;
    // Window i reads one element of "Canais" (AbreConfigCanal) after its recording folder
    // (EnderArquivoAudio) is set; values found out of their range are named in avisos. False
    // when the element could not be read (the window stays as the element left it).
    virtual bool AbreConfigCanal(int i, const Json& canal, const QString& enderArquivoAudio, QStringList& avisos) = 0;
};

// The tabs a document opens: so many in a window, so many in all. What lies beyond is named in
// the warnings and not opened.
inline constexpr int MaxAbasJanela = 64;
inline constexpr int MaxAbasDocumento = 256;

// The windows' part of opening a document: window i reads element i of `canais` (made when
// fewer windows exist; a failing element does not stop the next one), then the windows beyond
// the elements read are closed from the last down (one that refuses stays). A missing or
// ill-typed "Canais" reads no element. A window opens at most MaxAbasJanela tabs, and the
// elements whose tabs would pass MaxAbasDocumento in all are not read. The number of elements
// read.
int LeCanais(IJanelasConfig& janelas, const Json* canais, const QString& enderArquivoAudio, QStringList& avisos);

// What the configuration document needs of the main window.
class IPrincipalConfig : public IJanelasConfig {
public:
    // The base data folder (with a trailing separator), the dashboard folder (empty when none)
    // and the folder selected in the data-folder tree.
    virtual QString DiretorioBase() const = 0;
    virtual QString DiretorioDashBoard() const = 0;
    virtual QString DiretorioDados() const = 0;
    // Selects a folder of the data-folder tree; false when it could not.
    virtual bool SelecionaDiretorioDados(const QString& pasta) = 0;

    // The open document (full path; empty when none), its dashboard status file, the
    // unsaved-changes flag and the flag raised while a document is being opened.
    virtual QString NomeConfig() const = 0;
    virtual void SetNomeConfig(const QString& nome) = 0;
    virtual QString NomeArquivoAlarmes() const = 0;
    virtual void SetNomeArquivoAlarmes(const QString& nome) = 0;
    virtual bool MudouConfig() const = 0;
    virtual void SetMudouConfig(bool mudou) = 0;
    virtual void SetAbrindoConfig(bool abrindo) = 0;
    // A pass runs: no document is opened.
    virtual bool Adquirindo() const { return false; }
    // A document is about to replace the open windows (the readings no longer belong to the
    // configuration they were taken under).
    virtual void TrocaConfig() {}

    // The link fields and menus, the thermometer button and the old-wave switch.
    virtual TConexaoConfig Conexao() const = 0;
    virtual void SetConexao(const TConexaoConfig& c) = 0;

    // The channel object of window i (SalvaConfigCanal: each tab's frame object, and with
    // overWriteHst false each tab's trend document saved as well); none when it could not be
    // made (the document is then not written).
    virtual std::optional<Json> SalvaConfigCanal(int i, bool overWriteHst) = 0;
    // Save-as: window i's name is trimmed and its tabs apply their set-up again (SetNorma).
    virtual TCanalSalvar PreparaCanal(int i) = 0;
    // Save-as: every tab builds its folder and file names (MontaNome) and its data folder is made.
    virtual void MontaNomesAbas() = 0;

    // Opening: before, the temperature display is reset and the link drop-downs hidden; after
    // the channels are read, the windows are arranged, the menus and buttons follow the open
    // document ("&Salva Configuração" enabled), the caption shows the selected folder's name
    // and the link is selected again.
    virtual void IniciaAbertura() = 0;
    virtual void ConcluiAbertura() = 0;

    // The save and open dialogs on a folder; the chosen file, or empty when cancelled. The save
    // dialog proposes a file name and asks before replacing a file.
    virtual QString DialogoSalvarConfig(const QString& pasta, const QString& nomeProposto) = 0;
    virtual QString DialogoAbrirConfig(const QString& pasta) = 0;

    // Save-as refused: the base-folder drop-down is opened with the tree focused; window i (a
    // channel without a name) is brought to the front with its name field focused.
    virtual void MostraArvoreDados() {}
    virtual void MostraCanalSemNome(int /*i*/) {}
    // After a save-as the caption shows the selected folder's name; the "Recentes" submenu is
    // rebuilt when the recent list changed; "&Salva Configuração" is enabled after the open
    // dialog, whatever came of it.
    virtual void ConcluiSalvarComo() {}
    virtual void RecentesMudaram() {}
    virtual void HabilitaSalvaConfig() {}
};

class TDocumentoConfig {
public:
    static constexpr int MaxRecentes = 10;

    explicit TDocumentoConfig(IPrincipalConfig& principal) : m_p(principal) {}

    // Recent configurations, newest first: paths relative to the base folder with '\'
    // separators ("..\" steps for one outside it), without ".CFG9". The settings keep them.
    QStringList ListaMenuArquivos;

    // Writes the document S from the open windows (nothing without windows or a name). S must
    // lie below the base folder. False, with a message, when a channel object could not be made
    // or the file could not be written; the unsaved-changes flag is then kept.
    bool SalvaConfig(const QString& S, bool OverWriteHst);
    // Opens document Sn into the channel windows. Refused, with a message, when Sn does not
    // exist or does not lie below the base folder; a document that cannot be read changes
    // nothing (the open configuration, the selected folder and the status file stay). Refused
    // while a pass runs. False on any refusal, with the message in motivo.
    bool AbreConfig(const QString& Sn, QString* motivo = nullptr);

    // "Salva Configuração": the open document saved in place; "Configuração Salva" after a
    // successful save. False when nothing was saved.
    bool actSalvaConfigExecute();
    // "&Salva Configuração": the checks, then the save dialog, then the save. True when saved.
    // The dialog proposes nomeProposto when it is given (the wizard's configuration name).
    bool MenuSalvaConfigClick(const QString& nomeProposto = {});
    // "Abre Configuração": the open dialog, then AbreConfig; the recent list takes a document
    // that opened.
    bool actAbreConfigExecute();

    // The open document goes to the head of the recent list (at most 10, none twice).
    void AtualizaRecentes();
    // Opens entry i of the recent list; the list stays as it is. False for an index outside it.
    bool AbreRecenteClick(int indice);

    // The gate for outside requests, closed while a document opens or saves (none in tests).
    PortaoExterno* Portao = nullptr;

    // The recent-list name of a document, and the document of a recent-list name.
    QString NomeRecente(const QString& documento) const;
    QString DocumentoRecente(const QString& nome) const;

private:
    // The dashboard status file of a document (see TDashBoard::NomeArquivoAlarmes).
    QString NomeAlarmes(const QString& documento) const;

    IPrincipalConfig& m_p;
    ArquivoIlegivel m_ilegivel;  // a document that did not read: no save in place over it
};

} // namespace koru
