#pragma once
// The two ways the outside world drives the program: the documents named on the command line
// (and handed over by a second instance), and the command file "Command.json" in the base
// folder, through which another program opens a configuration and starts "Adquire e Salva".
//
// Command file: one JSON object. "Config" (text): the configuration, relative to the base
// folder ('\' or '/' separators); "Start" (boolean): the other program asks for "Adquire e
// Salva"; "Result" (text): this program's answer, "Opened" or "Saved" when that happened,
// "Failed" with the reason in "Message" when it did not. The file is polled by the caller's
// timer (once a second while the preference enables it): each tick runs TimerComandoExtTimer.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace koru {

class IPrincipalConfig;
class JsonDoc;
class PortaoExterno;
class TDocumentoConfig;

// What the command line and the command file start besides opening configurations.
class IComandosExternos {
public:
    virtual ~IComandosExternos() = default;
    // The route window opens the route document (NomeRota) and shows itself in its normal state.
    virtual void AbreRota(const QString& caminho) = 0;
    // The acquisition button "BtnLerTodosCanais" is set up (not down).
    virtual void SoltaLerTodosCanais() = 0;
    // "Adquire e Salva" on the open configuration. True when every channel was measured and
    // saved; otherwise false with the reason.
    virtual bool AdquireESalva(QString* motivo) = 0;
};

class TComandoExterno {
public:
    TComandoExterno(TDocumentoConfig& documento, IPrincipalConfig& principal, IComandosExternos& comandos)
        : m_doc(documento), m_p(principal), m_cmd(comandos) {}

    // The documents named on the command line, in order (GetParam), and one of them
    // (AbreParametro). Only existing files are taken, by their extension: ".CFG9" opens, ".ROTA8"
    // goes to the route window, ".HST9" opens the configuration that the trend document names,
    // ".KORU8" the one named by the first trend document of its folder; each configuration
    // passes the base-folder check of AbreConfig. A configuration that opened enters the recent
    // list. Anything else is ignored.
    void GetParam(const QStringList& argumentos);
    void AbreParametro(const QString& argumento);

    // The base folder's command file.
    QString ArquivoComando() const;
    // Writes a new command file for configuration `config` (which must lie below the base
    // folder), replacing any there: "Config" relative, "Result" empty, "Start" false. False, with
    // a message, when refused or not written.
    bool CriaArqCommand(const QString& config);
    // One tick of the poll. A new version of the file (new content or a new modification time
    // to the nanosecond) is handled once: a "Config" other than the open configuration is
    // opened (and a "Start" in the same version waits for the next one); otherwise "Start" true
    // runs "Adquire e Salva". The answer is written back with "Start" false and is not taken for
    // a new version. A tick that comes while the previous one still works, or while the gate
    // is closed, is skipped: the file is not read, and its request is taken at the first tick
    // after the gate opens. The gate stays closed while a request runs.
    void TimerComandoExtTimer();

    // The gate for outside requests (none in tests that drive the ticks themselves).
    PortaoExterno* Portao = nullptr;

private:
    struct Versao {
        long long modificacao = 0;  // nanoseconds
        QByteArray conteudo;
        bool operator==(const Versao&) const = default;
    };
    static std::optional<Versao> leVersao(const QString& nome);
    // Writes the answer into the file: "Result", "Start" false, "Message" for a failure and the
    // warnings raised while the request ran (shown without waiting for a click); nothing when
    // the file no longer holds the request answered.
    void responde(JsonDoc& comando, const QString& resultado, const QString& mensagem = {});

    TDocumentoConfig& m_doc;
    IPrincipalConfig& m_p;
    IComandosExternos& m_cmd;
    std::optional<Versao> m_tratada;  // the version of the file handled last
    bool m_ocupado = false;
    const QStringList* m_avisos = nullptr;  // the warnings of the request that runs
};

} // namespace koru
