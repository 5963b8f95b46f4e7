#pragma once
// The scheduler's agenda: its rows (configurations and routes with a period, a time, a speed
// window and a postponement), the count-down of every row at each tick of the scheduler's
// clock, the queue of due configurations, the estimated duration of a run and the agenda
// document (".korusch").
//
// Periods and weekdays are stored as the Portuguese texts and shown translated; texts of the
// three interface languages are read. A weekday that is none of the seven names never falls due
// and shows no remaining time. The clock rows (daily, weekly, monthly) name local times and
// fall due at the instants the local clock shows them; the interval rows count real time.
#include "platform/AtomicSave.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace koru {

class CofreSenha;

enum class Periodo { Nenhum = 0, Intervalo = 1, TodoDia = 2, TodaSemana = 3, TodoMes = 4 };

// The kind of a period text in any of the three languages (case and accents ignored).
Periodo TipoPeriodo(const QString& texto);
// The stored (Portuguese) text of a kind; empty for Nenhum.
QString textoPeriodo(Periodo p);
// Weekday 1 (Monday) to 7 (Sunday) of a weekday name in any of the three languages; 0 when
// the text is none of them.
int diaDaSemana(const QString& texto);
// The stored (Portuguese) name of weekday 1..7.
QString textoDiaSemana(int dia);
// The Portuguese period and weekday names in their order (for the editors, which show them
// translated).
QStringList nomesPeriodo();
QStringList nomesDiaSemana();

// The days of the month a monthly row can name (the editor offers these).
inline constexpr int DiaMesMin = 1, DiaMesMax = 31;

// A duration text "hh:mm:ss" as seconds; nullopt when it is no such text.
std::optional<qint64> segundosDeHora(const QString& texto);
// Seconds as "hh:mm:ss" (hours beyond 23 go on counting).
QString horaDeSegundos(qint64 segundos);
// The remaining-time text from `de` to `ate`: a day is added to ate when de is later; whole
// seconds; "N dias e hh:mm:ss" when a day or more remains, else "hh:mm:ss".
QString FormataRestante(const QDateTime& de, QDateTime ate);

struct LinhaAgenda {
    bool ativo = false;
    QString arquivo;              // relative to the base data folder, "\" separators
    QString periodo = QStringLiteral("Intervalo");
    QString rpmMin, rpmMax;
    QString adiar = QStringLiteral("00:05:00");
    QString data;                 // weekday name or day of the month
    QString hora = QStringLiteral("00:00:00");
    QString estimado;
    QString canalRpm;

    // Count-down state, not stored.
    QString restante = QStringLiteral("00:00:00");
    qint64 restanteMs = 0;        // interval rows: what is left of the interval

    bool ehRota() const;
    bool ehConfig() const;
};

// One entry of the queue: a configuration relative to the base data folder (with its ".CFG9"),
// and the agenda row that put it there (its speed window, speed input and postponement serve
// the run).
struct EntradaFila {
    QString config;
    int linha = -1;
    bool operator==(const EntradaFila&) const = default;
};

// The e-mail settings kept with the agenda; `senha` is the password typed or read (never
// stored as it stands: see Agenda::guardaSenha).
struct ConfigEmail {
    bool enviar = false;
    QString usuario, destino, porta, host;
    bool autentica = true;
    bool salvaSenha = true;
    QString senha;
};

// Reads the stored routes: the "Arquivo" texts of the route document's elements in order;
// false when the document cannot be read.
bool elementosRota(const QString& caminho, QStringList* arquivos);

class Agenda {
public:
    explicit Agenda(QString base = {}) : m_base(std::move(base)) {}

    void setBase(const QString& base) { m_base = base; }
    const QString& base() const { return m_base; }

    QList<LinhaAgenda> linhas{LinhaAgenda{}};
    QList<EntradaFila> fila;
    ConfigEmail email;
    QString fonteNome = QStringLiteral("Arial");
    int fonteTamanho = 10;
    // The stored text of "Email.Senha" as read (see the password store); written back as it
    // stands while no new password was given.
    QString senhaGuardada;

    // After the document was read: the stored password decrypted into email.senha. A value
    // that cannot be read is kept as stored (until a password is typed) and aviso says so; an
    // old plain one is used and stored encrypted at the next save.
    void leSenha(const CofreSenha& cofre, QString* aviso);
    // Before a save: the password typed is encrypted into senhaGuardada ("" when it is not to
    // be kept, or when the key is refused, which aviso says).
    void guardaSenha(CofreSenha& cofre, QString* aviso);

    // A new row with the defaults; removing the only row clears its file and estimate.
    void adiciona();
    void remove(int linha);
    // An edit of row `linha`'s column has finished: the period's defaults, the interval's
    // count-down from "Hora", the speed input bounded to 1..8, then "Restante" at `agora`.
    enum class Coluna { Periodo, RpmMin, RpmMax, Adiar, Data, Hora, CanalRpm };
    void editou(int linha, Coluna coluna, const QDateTime& agora);

    // Whether another row than `exceto` already holds that file.
    int linhaDoArquivo(const QString& relativo, int exceto = -1) const;

    // The scheduler starts at `agora` (time passed while it was paused waits) or pauses.
    void inicia(const QDateTime& agora);
    void pausa();
    bool rodando() const { return m_ultimo.isValid(); }

    // One tick of the clock: every row's "Restante" recomputed; rows checked and due feed the
    // queue. Returns the rows that fell due, in order.
    QList<int> tick(const QDateTime& agora);
    // Recomputes one row's "Restante" at agora without counting down (an edit, a paused look).
    void atualiza(int linha, const QDateTime& agora);
    // "Ler Agora": the row's count-down ends at the next tick.
    void lerAgora(int linha);
    // The count-down of every row from its "Hora" (an agenda opened).
    void reiniciaRestantes(const QDateTime& agora);
    // The run's postponement: "Restante" of the row takes its "Adiar".
    void adia(int linha);

    // Puts the row's document into the queue (the tick does it for due rows).
    void enfileira(int linha);

    // The checks before a save: the first row whose speed limits cross gives its error
    // ("Verifique os valores na linha N", rows from 1); rows whose speed input is not 1..8
    // add a warning each.
    bool valida(QString* erro, QStringList* avisos) const;

    // The agenda document. Reading fills rows, e-mail settings and font; each key read on its
    // own. A document that could not be read is never saved over (until another is read).
    bool abre(const QString& caminho, QString* erro = nullptr);
    bool salva(const QString& caminho, QString* erro = nullptr);
    QByteArray documento() const;
    bool leDocumento(const QByteArray& bytes, QString* erro = nullptr);

    // The estimated duration of one run of a document (relative to the base) as "hh:mm:ss";
    // empty when the document cannot be read.
    QString estimativa(const QString& relativo) const;
    // Seconds of the channels and tabs of one configuration document (absolute path); nullopt
    // when it cannot be read.
    static std::optional<double> somaEstimativa(const QString& caminho);

    // The setting "Arquivo" for an agenda saved at `caminho`: relative by component inside the
    // base, else absolute; and back.
    QString arquivoParaIni(const QString& caminho) const;
    QString arquivoDoIni(const QString& texto) const;

private:
    bool devido(LinhaAgenda& l, const QDateTime& agora, qint64 decorridoMs);
    void atualizaRelogio(LinhaAgenda& l, const QDateTime& agora) const;
    void enfileiraConfig(const QString& config, int linha);

    QString m_base;
    QDateTime m_ultimo;           // the previous tick or the start; invalid while paused
    ArquivoIlegivel m_ilegivel;   // the document that could not be read
    QString m_senhaDecifrada;     // the password senhaGuardada holds, when it could be read
};

// The next target of a clock row as at the instant `agora`, an instant itself: the first time
// the local clock reads "Hora" on the row's next day (when the clocks go forward over it, the
// moment they do). Monthly rows for a day the month lacks take its last day. Invalid for an
// interval row, an unknown kind, an unknown weekday, a day of the month that is no number of
// DiaMesMin..DiaMesMax, or a "Hora" that is no time.
QDateTime alvoDaLinha(const LinhaAgenda& l, const QDateTime& agora);

} // namespace koru
