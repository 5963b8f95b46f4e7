#pragma once
// The scheduled run: the head of the agenda's queue opened in the main window, its speed window
// checked, every channel read (one reset of a networked collector and one retry per run), each
// alarm finding listed as a status row and e-mailed, everything saved, and the head removed.
// The main window is reached through IHostAgenda; no box is shown by a run.
#include "routes/Agenda.h"

#include <QDateTime>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace koru {

// What a run asks of the main window.
class IHostAgenda {
public:
    virtual ~IHostAgenda() = default;
    // The outside-request gate: false while a user's pass, a document or a box holds it; the
    // run holds it closed from `seguraPortao(true)` to `seguraPortao(false)`.
    virtual bool portaoLivre() const = 0;
    virtual void seguraPortao(bool segura) = 0;

    virtual QString DiretorioBase() const = 0;
    virtual QString NomeConfig() const = 0;
    virtual int NumeroCanais() const = 0;
    // Opens a configuration; false (reason in motivo) when it was not opened.
    virtual bool AbreConfig(const QString& caminho, QString* motivo) = 0;
    virtual void LimpaStop() = 0;
    // The collector input of channel window c, and its name.
    virtual int NrCanal(int c) const = 0;
    virtual void Le_Nivel(int entrada) = 0;
    virtual bool LerCanal(int c) = 0;
    // Measures the speed (false when the collector gave none); shown in the first channel window.
    virtual bool Mede_RPM(double* rpm) = 0;
    // The last speed reading into channel window c and its frames' readings.
    virtual void GravaRPM(int c) = 0;
    // The channel window's caption gets " - Não Lido".
    virtual void MarcaNaoLido(int c) = 0;
    // The internet link is the selected one, and its address text.
    virtual bool LinkInternet() const = 0;
    virtual QString EnderecoInternet() const = 0;
    virtual void ResetRemoto(const QHostAddress& endereco) = 0;
    // Saves every new reading ("Salvar Todos"); a changed configuration is saved in place first.
    // False with the reason when something was not saved.
    virtual bool SalvaTodos(QString* motivo) = 0;
    // Around the reading of an opened head: the main window marks the configuration as being
    // opened until its first channel is read, forgets the last speed reading (only one of this
    // run goes into the frames) and takes the readings as the acquisition's own, so that they
    // are saved under the configuration just opened and no user pass starts meanwhile.
    virtual void IniciaLeitura() {}
    virtual void TerminaLeitura() {}
    // Interface language "pt", "en" or "es".
    virtual QString Lingua() const = 0;
};

struct LinhaStatus {
    QString dataHora, monitor, canal, status, banda, nivel, ala1, ala2;
    bool operator==(const LinhaStatus&) const = default;
};

class ExecucaoAgenda {
public:
    ExecucaoAgenda(Agenda& agenda, IHostAgenda* host) : m_agenda(agenda), m_h(host) {}
    // The main window; without one a run waits.
    void setHost(IHostAgenda* host) { m_h = host; }

    // Injected for tests: the clock, the name look-up of the internet address (empty when it
    // does not resolve) and the e-mail sender (the text; its result arrives through the callback
    // given, at once or later).
    std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    std::function<QHostAddress(const QString&)> resolve;
    std::function<void(const QString& texto, std::function<void(bool)> fim)> enviaEmail;
    // Whether the scheduler still runs (a pause stops the reading of further channels).
    std::function<bool()> rodando = [] { return true; };

    // The findings the signal frames append, six texts each.
    QStringList LStatus;
    // The status rows, oldest first; `mudou` runs after each new row.
    QList<LinhaStatus> status;
    std::function<void()> mudou;

    enum class Resultado { FilaVazia, Esperando, Executou, Falhou };
    // Runs the head of the queue once. Esperando: the gate is held (or there is no main window),
    // try again later.
    Resultado ExecutaAgenda();

    // A status row of the run under way (the messages of the steps it drives).
    void registra(const QString& texto);

    // The run's own states ("Não Lido", "Falha no envio de email", the frames' "Alarme 1" and
    // "Alarme 2"...) are kept as these words and shown in the interface's language.
    static QString estadoMostrado(const QString& status);
    // A date and time as the status grid shows it.
    static QString textoDataHora(const QDateTime& t);

private:
    void linha(const LinhaStatus& l);
    void naoLido(const QString& dataHora, const QString& monitor, const QString& canal);
    bool verificaFaixaRPM(const LinhaAgenda* l, bool* mediu);
    bool abre(const QString& caminho);

    Agenda& m_agenda;
    IHostAgenda* m_h;
    int m_tentativas = 0;  // failed opens of the present head
};

} // namespace koru
