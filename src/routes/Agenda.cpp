/*
 * Schedules rows that name a configuration or route file and keeps the queue of configurations to
 * run. tick() takes the time since the previous tick, asks devido() about each row and passes
 * those due to enfileira(), which expands a route into its points. Interval rows count down
 * restanteMs; clock rows compare a target from alvoDaLinha() in UTC. Both depend on m_ultimo,
 * which inicia() sets, tick() advances and pausa() clears. The agenda is stored as JSON columns;
 * the password passes through leSenha() after reading and guardaSenha() before saving.
 */
#include "routes/Agenda.h"

#include "core/Tipos.h"
#include "platform/JsonDoc.h"
#include "routes/DocumentoRota.h"
#include "routes/EmailSenha.h"
#include "platform/SafePath.h"
#include "platform/Translate.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <optional>

namespace koru {

namespace {

// Upper case without accents: "Terça", "TERCA" and "terça" compare equal.
QString dobra(const QString& s)
{
    QString r;
    const QString t = s.trimmed();
    bool ascii = true;
    for (const QChar c : t)
        ascii = ascii && c.unicode() < 0x80;
    // Plain ASCII has no accents to strip, so the decomposition is spared.
    if (ascii)
        return t.toUpper();
    // Form D splits an accented letter into its base and a combining mark, and the marks are
    // dropped: "ç" becomes "c" and a cedilla, so "Terça" gives "TERCA".
    for (const QChar c : t.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c.toUpper();
    return r;
}

// Portuguese, English, Spanish.
struct Nomes { const char* pt; const char* en; const char* es; };

// Entry i is the Periodo of value i + 1: TipoPeriodo() casts the position found and textoPeriodo()
// indexes with it, so the table and the enum must keep the same order.
constexpr Nomes kPeriodos[] = {
    {"Intervalo", "Interval", "Intervalo"},
    {"Todo Dia", "Every Day", "Todos los Días"},
    {"Toda Semana", "Every Week", "Todas las Semanas"},
    {"Todo Mês", "Every Month", "Todos los Meses"},
};

// Monday first, as QDate counts.
constexpr Nomes kDias[] = {
    {"Segunda", "Monday", "Lunes"},   {"Terça", "Tuesday", "Martes"},   {"Quarta", "Wednesday", "Miércoles"},
    {"Quinta", "Thursday", "Jueves"}, {"Sexta", "Friday", "Viernes"},   {"Sábado", "Saturday", "Sábado"},
    {"Domingo", "Sunday", "Domingo"},
};

// The folded names of a table, by entry, in the three languages.
template <size_t N>
QList<QStringList> dobrados(const Nomes (&tabela)[N])
{
    QList<QStringList> r;
    for (const Nomes& n : tabela)
        r << QStringList{dobra(QString::fromUtf8(n.pt)), dobra(QString::fromUtf8(n.en)), dobra(QString::fromUtf8(n.es))};
    return r;
}

// Gives the entry's position counted from 1, so that 0 can mean a blank or unknown text.
int procura(const QList<QStringList>& tabela, const QString& texto)
{
    const QString t = dobra(texto);
    if (t.isEmpty())
        return 0;
    for (qsizetype i = 0; i < tabela.size(); ++i)
        if (tabela[i].contains(t))
            return int(i) + 1;
    return 0;
}

// Seconds local time is ahead of UTC at an instant (seconds since the epoch), from the C
// library's local time, which Qt's local time is (asked directly: the scheduler asks it a few
// times a row at every tick).
int deslocamentoLocal(qint64 instante)
{
    const std::time_t t = std::time_t(instante);
    std::tm local{};
    if (!localtime_r(&t, &local))
        return QDateTime::fromSecsSinceEpoch(instante, Qt::UTC).toLocalTime().offsetFromUtc();
    return int(local.tm_gmtoff);
}

// The moment the local clock first reads `hora` on `dia`: when the clocks go back and the
// reading comes twice, the first time; when they go forward over it, the moment of the change.
// The clock rows fall due at such moments and compare them as instants, so that a change of the
// clocks neither runs a row twice nor skips it.
QDateTime instanteLocal(QDate dia, QTime hora)
{
    // The wall reading is encoded as if it were UTC, so that taking an offset away gives the
    // instant: 08:00 at an offset of -10800 is 11:00 UTC.
    const qint64 parede = QDateTime(dia, hora, Qt::UTC).toSecsSinceEpoch();
    // A day either side of it the offsets before and after a change, if there is one that day.
    const int antes = deslocamentoLocal(parede - 86400), depois = deslocamentoLocal(parede + 86400);
    std::optional<qint64> primeiro;
    // A candidate counts only if its offset is really in force at the instant it gives. A reading
    // that comes twice passes with both offsets and the earlier instant wins; a skipped one passes
    // with neither.
    for (const int d : {antes, depois}) {
        const qint64 u = parede - d;
        if (deslocamentoLocal(u) == d && (!primeiro || u < *primeiro))
            primeiro = u;
    }
    if (!primeiro) {
        // In the hour skipped: the first second with the later offset.
        qint64 a = parede - depois, b = parede - antes;
        // Bisection: a stays before the change and b at or after it, until they are a second
        // apart. If 02:30 is skipped by a change from +1 h to +2 h at 01:00 UTC, the search starts
        // between 00:30 and 01:30 UTC and ends with b at 01:00 UTC.
        while (b - a > 1) {
            const qint64 m = a + (b - a) / 2;
            (deslocamentoLocal(m) == antes ? a : b) = m;
        }
        primeiro = b;
    }
    return QDateTime::fromSecsSinceEpoch(*primeiro, Qt::UTC);
}

// Day `dia` of the month of `d`, or the month's last day when it is shorter.
QDate diaDoMes(QDate d, int dia)
{
    return QDate(d.year(), d.month(), std::min(dia, d.daysInMonth()));
}

bool ehExtensao(const QString& nome, const char* ext)
{
    return nome.endsWith(QLatin1String(ext), Qt::CaseInsensitive);
}

// "Hora" of a row as a time of day; invalid when it is none.
QTime horaDoDia(const QString& texto)
{
    const auto s = segundosDeHora(texto);
    // segundosDeHora() sets no limit to the hours, as an interval may be long; a time of day ends
    // at 23:59:59, so "24:00:00" is invalid here.
    if (!s || *s >= 86400)
        return {};
    return QTime(0, 0).addSecs(int(*s));
}

} // namespace

Periodo TipoPeriodo(const QString& texto)
{
    // Folded once, at the first call, because the period is looked up for every row at each tick.
    static const QList<QStringList> tabela = dobrados(kPeriodos);
    return Periodo(procura(tabela, texto));
}

QString textoPeriodo(Periodo p)
{
    const int i = int(p);
    return i >= 1 && i <= 4 ? QString::fromUtf8(kPeriodos[i - 1].pt) : QString();
}

int diaDaSemana(const QString& texto)
{
    static const QList<QStringList> tabela = dobrados(kDias);
    return procura(tabela, texto);
}

QString textoDiaSemana(int dia)
{
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(kDias[dia - 1].pt) : QString();
}

QStringList nomesPeriodo()
{
    QStringList r;
    for (const Nomes& n : kPeriodos)
        r << QString::fromUtf8(n.pt);
    return r;
}

QStringList nomesDiaSemana()
{
    QStringList r;
    for (const Nomes& n : kDias)
        r << QString::fromUtf8(n.pt);
    return r;
}

// Needs exactly three parts. Hours may pass 24, so "36:00:00" gives 129600, while "08:30",
// "08:60:00" and a negative part give no value.
std::optional<qint64> segundosDeHora(const QString& texto)
{
    const QStringList p = texto.trimmed().split(QLatin1Char(':'));
    if (p.size() != 3)
        return std::nullopt;
    qint64 v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = p[i].toLongLong(&ok);
        if (!ok || v[i] < 0 || (i > 0 && v[i] > 59))
            return std::nullopt;
    }
    return v[0] * 3600 + v[1] * 60 + v[2];
}

QString horaDeSegundos(qint64 s)
{
    // A negative time shows as zero. Hours do not wrap at 24: 90061 seconds give "25:01:01".
    s = std::max<qint64>(0, s);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString FormataRestante(const QDateTime& de, QDateTime ate)
{
    // An end before the start is moved on one day: from 23:00 to 01:00 of the same date leaves
    // "02:00:00".
    if (de > ate)
        ate = ate.addDays(1);
    // Whole days are split off first: 93784 seconds are 1 day and "02:03:04".
    const qint64 span = de.msecsTo(ate) / 1000;
    const qint64 dias = span / 86400;
    const QString hms = horaDeSegundos(span % 86400);
    if (dias > 0)
        return QStringLiteral("%1 %2 %3").arg(dias).arg(tr_("dias e"), hms);
    return hms;
}

bool LinhaAgenda::ehRota() const { return ehExtensao(arquivo, ".ROTA8"); }
bool LinhaAgenda::ehConfig() const { return ehExtensao(arquivo, ".CFG9"); }

// Finds the next time a clock row falls due, at or after `momento`, as a UTC instant. The result
// is invalid for an interval row, an unknown period, or an hour or day that cannot be read;
// callers take that as never due.
QDateTime alvoDaLinha(const LinhaAgenda& l, const QDateTime& momento)
{
    const QDateTime agora = momento.toUTC();  // compared as instants
    const QTime hora = horaDoDia(l.hora);
    if (!hora.isValid())
        return {};
    const qint64 s = agora.toSecsSinceEpoch();
    // The local calendar day: the instant is shifted by the local offset and read as UTC. At
    // -10800, 01:00 UTC still belongs to the day before.
    const QDate hoje = QDateTime::fromSecsSinceEpoch(s + deslocamentoLocal(s), Qt::UTC).date();
    const auto em = [&](QDate d) { return instanteLocal(d, hora); };
    const QDateTime hojeNaHora = em(hoje);
    switch (TipoPeriodo(l.periodo)) {
    case Periodo::TodoDia:
        return hojeNaHora < agora ? em(hoje.addDays(1)) : hojeNaHora;
    case Periodo::TodaSemana: {
        const int w = diaDaSemana(l.data);
        if (w == 0)
            return {};
        const int t = hoje.dayOfWeek();
        if (w == t)
            return hojeNaHora < agora ? em(hoje.addDays(7)) : hojeNaHora;
        // Adding 7 keeps the remainder from going negative: from Friday (5) to Tuesday (2) is (2 -
        // 5 + 7) % 7 = 4 days.
        return em(hoje.addDays((w - t + 7) % 7));
    }
    case Periodo::TodoMes: {
        // A day the month lacks is its last day: day 31 runs on 30 April, day 30 on 28 February.
        bool ok = false;
        const int m = l.data.trimmed().toInt(&ok);
        if (!ok || m < DiaMesMin || m > DiaMesMax)
            return {};
        const QDate nesteMes = diaDoMes(hoje, m);
        if (hoje < nesteMes || (hoje == nesteMes && !(hojeNaHora < agora)))
            return em(nesteMes);
        // The day is fitted anew to the next month: with day 31, once 30 April has passed the
        // target is 31 May, not 30 May.
        return em(diaDoMes(QDate(hoje.year(), hoje.month(), 1).addMonths(1), m));
    }
    default:
        return {};
    }
}

// Lists the file names of a route's points in route order, leaving out points without one. The
// callers add ".CFG9" to each name. When the route cannot be read, the list is left untouched.
bool elementosRota(const QString& caminho, QStringList* arquivos)
{
    std::vector<TPontoRota> pontos;
    if (!LeRota(caminho, &pontos))
        return false;
    arquivos->clear();
    for (const TPontoRota& p : pontos)
        if (!p.Arquivo.isEmpty())
            *arquivos << p.Arquivo;
    return true;
}

// ---------------------------------------------------------------------------------------
// Rows and editing

void Agenda::adiciona()
{
    linhas.append(LinhaAgenda{});
}

void Agenda::remove(int linha)
{
    if (linha < 0 || linha >= linhas.size())
        return;
    // Queue entries refer to rows by index. Those of the removed row stay queued with -1, for no
    // row, and those of later rows move down with them: after removing row 1, an entry of row 3
    // points to row 2.
    if (linhas.size() > 1) {
        linhas.removeAt(linha);
        for (EntradaFila& e : fila)
            if (e.linha == linha)
                e.linha = -1;
            else if (e.linha > linha)
                --e.linha;
    } else {
        // The last row is emptied of its file and estimate, not removed, so the agenda keeps at
        // least one row.
        linhas[0].arquivo.clear();
        linhas[0].estimado.clear();
    }
}

// Brings the edited cell to its standard form, resets what depends on it and then works out the
// time left again.
void Agenda::editou(int linha, Coluna coluna, const QDateTime& agora)
{
    if (linha < 0 || linha >= linhas.size())
        return;
    LinhaAgenda& l = linhas[linha];
    const Periodo p = TipoPeriodo(l.periodo);
    if (coluna == Coluna::Periodo) {
        // A name typed in another language or without accents becomes the Portuguese one; an
        // unknown name stays as typed.
        if (p != Periodo::Nenhum)
            l.periodo = textoPeriodo(p);
        // The new period gets a starting value in the column it depends on, replacing what stood
        // there: the countdown from Hora, midnight, Monday or day 1.
        switch (p) {
        case Periodo::Intervalo: l.restanteMs = segundosDeHora(l.hora).value_or(0) * 1000; break;
        case Periodo::TodoDia: l.hora = QStringLiteral("00:00:00"); break;
        case Periodo::TodaSemana: l.data = textoDiaSemana(1); break;
        case Periodo::TodoMes: l.data = QStringLiteral("1"); break;
        default: break;
        }
    } else if (coluna == Coluna::Hora && p == Periodo::Intervalo) {
        l.restanteMs = segundosDeHora(l.hora).value_or(0) * 1000;
    } else if (coluna == Coluna::CanalRpm) {
        bool ok = false;
        const int c = l.canalRpm.trimmed().toInt(&ok);
        // Kept within 1 to 8: "abc" and "0" give 1, "12" gives 8.
        l.canalRpm = QString::number(!ok || c < 1 ? 1 : std::min(c, 8));
    } else if (coluna == Coluna::Data && p == Periodo::TodaSemana) {
        if (const int d = diaDaSemana(l.data))
            l.data = textoDiaSemana(d);
    }
    atualiza(linha, agora);
}

// Gives the first row that holds the file, ignoring case, or -1. exceto leaves one row out, so
// that a row can be checked against the others; an empty name matches nothing.
int Agenda::linhaDoArquivo(const QString& relativo, int exceto) const
{
    for (int i = 0; i < linhas.size(); ++i)
        if (i != exceto && !relativo.isEmpty() && linhas[i].arquivo.compare(relativo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// ---------------------------------------------------------------------------------------
// Clock

void Agenda::inicia(const QDateTime& agora) { m_ultimo = agora.toUTC(); }

// Forgets the last instant. inicia() sets a new one, so the time in between is not taken from any
// interval.
void Agenda::pausa() { m_ultimo = QDateTime(); }

void Agenda::atualizaRelogio(LinhaAgenda& l, const QDateTime& agora) const
{
    const QDateTime alvo = alvoDaLinha(l, agora);
    if (alvo.isValid())
        l.restante = FormataRestante(agora, alvo);
    else if (const Periodo p = TipoPeriodo(l.periodo);
             p == Periodo::TodoDia || p == Periodo::TodaSemana || p == Periodo::TodoMes)
        l.restante.clear();  // never due (no such weekday or day, no time): nothing left to show
}

void Agenda::atualiza(int linha, const QDateTime& momento)
{
    const QDateTime agora = momento.toUTC();
    if (linha < 0 || linha >= linhas.size())
        return;
    LinhaAgenda& l = linhas[linha];
    // Rounded up to a whole second, so that "00:00:00" shows only when nothing is left: 1 ms still
    // shows "00:00:01".
    if (TipoPeriodo(l.periodo) == Periodo::Intervalo)
        l.restante = horaDeSegundos((l.restanteMs + 999) / 1000);
    else
        atualizaRelogio(l, agora);
}

void Agenda::reiniciaRestantes(const QDateTime& agora)
{
    for (int i = 0; i < linhas.size(); ++i) {
        linhas[i].restanteMs = segundosDeHora(linhas[i].hora).value_or(0) * 1000;
        atualiza(i, agora);
    }
}

void Agenda::lerAgora(int linha)
{
    if (linha < 0 || linha >= linhas.size())
        return;
    // One millisecond is used up by the next tick that measures any time, which makes an active
    // interval row due; the text shows the same value rounded up.
    linhas[linha].restanteMs = 1;
    linhas[linha].restante = QStringLiteral("00:00:01");
}

void Agenda::adia(int linha)
{
    if (linha < 0 || linha >= linhas.size())
        return;
    LinhaAgenda& l = linhas[linha];
    // The postponement replaces the time left instead of adding to it, so it counts from now.
    // After it the row returns to the interval in Hora.
    l.restanteMs = segundosDeHora(l.adiar).value_or(0) * 1000;
    l.restante = horaDeSegundos((l.restanteMs + 999) / 1000);
}

// Advances one row by a tick, renews its time left and tells whether it is due. It must run before
// tick() moves m_ultimo, which still holds the previous tick here.
bool Agenda::devido(LinhaAgenda& l, const QDateTime& agora, qint64 decorridoMs)
{
    const Periodo p = TipoPeriodo(l.periodo);
    if (p == Periodo::Intervalo) {
        const qint64 intervalo = segundosDeHora(l.hora).value_or(0) * 1000;
        bool due = false;
        // An inactive interval row keeps its time left and goes on from there once active again.
        if (l.ativo) {
            l.restanteMs -= decorridoMs;
            // With an interval of 10 s, 200 ms left and a tick of 1 s, the -800 ms become 9200.
            // After a gap of 60 s the sum is still negative, so a full interval starts.
            if (l.restanteMs <= 0) {
                due = true;
                // The overshoot counts against the next interval; a long gap fires once.
                l.restanteMs = l.restanteMs + intervalo > 0 ? l.restanteMs + intervalo : intervalo;
            }
        }
        l.restante = horaDeSegundos((l.restanteMs + 999) / 1000);
        return due;
    }
    if (p == Periodo::Nenhum)
        return false;
    // Due when one second before the target (as it stood at the previous tick or start) has
    // come since then: a skipped tick fires late, never twice and never for time spent paused.
    const QDateTime alvo = alvoDaLinha(l, m_ultimo);
    // Renewed before the checks below, so the time left of an inactive row also moves.
    atualizaRelogio(l, agora);
    if (!alvo.isValid() || !l.ativo)
        return false;
    // The start of the span is left out and its end included, so one instant cannot fall into two
    // ticks. For a target of 08:00:00 and ticks at 07:59:58.5 and 07:59:59.5, 07:59:59 lies
    // between them and the second tick fires.
    const QDateTime ultimoSegundo = alvo.addSecs(-1);
    return m_ultimo < ultimoSegundo && ultimoSegundo <= agora;
}

QList<int> Agenda::tick(const QDateTime& momento)
{
    // Instants in UTC: a local date-time is turned into one once, not at every comparison.
    const QDateTime agora = momento.toUTC();
    QList<int> devidas;
    if (!rodando())
        return devidas;
    // A clock set back counts as no time passed; otherwise the intervals would grow longer.
    const qint64 decorrido = std::max<qint64>(0, m_ultimo.msecsTo(agora));
    for (int i = 0; i < linhas.size(); ++i)
        if (devido(linhas[i], agora, decorrido)) {
            devidas << i;
            // The row is reported as due even if nothing is queued for it, for instance because
            // its file is already waiting.
            enfileira(i);
        }
    // Moved only after the loop, as devido() measures each clock row from the previous instant.
    m_ultimo = agora;
    return devidas;
}

// ---------------------------------------------------------------------------------------
// Queue

void Agenda::enfileiraConfig(const QString& config, int linha)
{
    // A name for which resolveDentroDe() finds no path is dropped without a message.
    if (resolveDentroDe(m_base, config).isEmpty())
        return;
    // The search leaves out the head of the queue, so a configuration equal to the head can be
    // queued once more behind it.
    for (int i = 1; i < fila.size(); ++i)
        if (fila[i].config.compare(config, Qt::CaseInsensitive) == 0)
            return;
    const EntradaFila e{config, linha};
    // A single configuration goes ahead of those waiting but behind the head: X added to A, B, C
    // gives A, X, B, C.
    if (fila.isEmpty())
        fila.append(e);
    else
        fila.insert(1, e);
}

void Agenda::enfileira(int linha)
{
    if (linha < 0 || linha >= linhas.size())
        return;
    const LinhaAgenda& l = linhas[linha];
    if (l.ehConfig()) {
        enfileiraConfig(l.arquivo, linha);
    } else if (l.ehRota()) {
        const QString rota = resolveDentroDe(m_base, l.arquivo);
        QStringList elementos;
        if (rota.isEmpty() || !elementosRota(rota, &elementos))
            return;
        // A route's points go to the end of the queue, in route order.
        for (const QString& a : elementos) {
            const QString config = a + QStringLiteral(".CFG9");
            // A point without a valid path is passed over and the rest of the route is still
            // queued.
            if (resolveDentroDe(m_base, config).isEmpty())
                continue;
            // Points already waiting behind the head are not added again: a route of B, C, D on a
            // queue of A, B gives A, B, C, D.
            bool esperando = false;
            for (int i = 1; i < fila.size() && !esperando; ++i)
                esperando = fila[i].config.compare(config, Qt::CaseInsensitive) == 0;
            if (!esperando)
                fila.append(EntradaFila{config, linha});
        }
    }
}

// ---------------------------------------------------------------------------------------
// Checks and estimate

bool Agenda::valida(QString* erro, QStringList* avisos) const
{
    // Fails at the first row whose limits are crossed. A bad channel only adds a warning, one for
    // each such row passed, and does not fail the check.
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaAgenda& l = linhas[i];
        const int min = l.rpmMin.trimmed().toInt();
        const int max = l.rpmMax.trimmed().toInt();
        // A limit that is blank, zero or not a number counts as not set, since toInt() gives 0 for
        // text it cannot read.
        if (min > 0 && max > 0 && min > max) {
            if (erro)
                *erro = tr_("Verifique os valores na linha ") + QString::number(i + 1);
            return false;
        }
        bool ok = false;
        const int c = l.canalRpm.trimmed().toInt(&ok);
        if ((!ok || c < 1 || c > 8) && avisos)
            *avisos << tr_("Defina o Canal de RPM");
    }
    return true;
}

// Gives the seconds estimated for one configuration: 4 for each channel plus the time of its tabs.
// There is no value only when the file cannot be loaded; a document without channels gives 0.
std::optional<double> Agenda::somaEstimativa(const QString& caminho)
{
    JsonDoc doc;
    if (!doc.load(caminho))
        return std::nullopt;
    double s = 0;
    const Json* canais = membro(doc.root(), "Canais");
    if (!canais || !canais->is_array())
        return s;
    for (const Json& canal : *canais) {
        if (!canal.is_object())
            continue;
        s += 4;
        const Json* abas = membro(canal, "Abas");
        if (!abas || !abas->is_array())
            continue;
        for (const Json& aba : *abas) {
            qint64 f = 0, n = 0, a = 0;
            const Json *jf = membro(aba, "FreqMax"), *jn = membro(aba, "NroPontos"), *ja = membro(aba, "Medias");
            // f indexes the table below and n is an exponent, so both are checked first. A tab
            // with a missing or unsuitable value adds nothing, and the others still count.
            if (!jf || !jn || !ja || !JsonDoc::asInteger(*jf, &f) || !JsonDoc::asInteger(*jn, &n)
                || !JsonDoc::asInteger(*ja, &a) || f < 0 || f > 8 || n < 0 || n > 20)
                continue;
            // The number of points is a power of two: n = 0 gives 1024 and n = 3 gives 8192.
            const double pontos = std::ldexp(1.0, int(n + 10));
            // Rounded to the nearest thousandth of a second: 1024 points, a table value of 0.5 and
            // 4 averages would give 2048, so 2.048 s.
            s += std::floor(pontos * double(TabelaTaqu[size_t(f)]) * double(a) + 0.5) / 1000.0;
        }
    }
    return s;
}

QString Agenda::estimativa(const QString& relativo) const
{
    double s = 0;
    auto config = [&](const QString& rel) {
        const QString caminho = resolveDentroDe(m_base, rel);
        if (caminho.isEmpty())
            return false;
        if (const auto e = somaEstimativa(caminho)) {
            // Each configuration adds 3 seconds of its own: with one channel and 2.048 s of tabs
            // it comes to 3 + 4 + 2.048 = 9.048, shown as "00:00:09".
            s += 3 + *e;
            return true;
        }
        return false;
    };
    if (ehExtensao(relativo, ".ROTA8")) {
        const QString rota = resolveDentroDe(m_base, relativo);
        QStringList elementos;
        if (rota.isEmpty() || !elementosRota(rota, &elementos))
            return {};
        // Points that cannot be estimated are left out of a route's sum, while a single
        // configuration that fails gives an empty text.
        for (const QString& a : elementos)
            config(a + QStringLiteral(".CFG9"));
    } else if (!config(relativo)) {
        return {};
    }
    return horaDeSegundos(qint64(s));
}

// ---------------------------------------------------------------------------------------
// The agenda document

QByteArray Agenda::documento() const
{
    Json raiz = Json::object();
    Json& e = raiz["Email"] = Json::object();
    e["Usuario"] = jsonTexto(email.usuario);
    e["Destino"] = jsonTexto(email.destino);
    e["Porta"] = jsonTexto(email.porta);
    e["Host"] = jsonTexto(email.host);
    e["Enviar"] = email.enviar;
    e["Autentica"] = email.autentica;
    e["SalvaSenha"] = email.salvaSenha;
    // Only the stored form is written, not email.senha, so a newly typed password reaches the
    // document only after guardaSenha() has run.
    e["Senha"] = jsonTexto(email.salvaSenha ? senhaGuardada : QString());
    Json& f = raiz["Fonte"] = Json::object();
    f["Name"] = jsonTexto(fonteNome);
    f["Size"] = fonteTamanho;
    // The rows are written as one array for each column, with row i at index i in all of them;
    // leDocumento() joins them again by that index.
    Json& c = raiz["Config"] = Json::object();
    Json ativo = Json::array(), nome = Json::array(), periodo = Json::array(), rmin = Json::array(),
         rmax = Json::array(), adiar = Json::array(), data = Json::array(), hora = Json::array(),
         estimado = Json::array(), canal = Json::array();
    for (const LinhaAgenda& l : linhas) {
        ativo.push_back(l.ativo);
        nome.push_back(jsonTexto(l.arquivo));
        periodo.push_back(jsonTexto(l.periodo));
        rmin.push_back(jsonTexto(l.rpmMin));
        rmax.push_back(jsonTexto(l.rpmMax));
        adiar.push_back(jsonTexto(l.adiar));
        data.push_back(jsonTexto(l.data));
        hora.push_back(jsonTexto(l.hora));
        estimado.push_back(jsonTexto(l.estimado));
        canal.push_back(jsonTexto(l.canalRpm));
    }
    c["Ativo"] = std::move(ativo);
    c["Nome"] = std::move(nome);
    c["Periodo"] = std::move(periodo);
    c["RPM_Min"] = std::move(rmin);
    c["RPM_Max"] = std::move(rmax);
    c["Adiar"] = std::move(adiar);
    c["Data"] = std::move(data);
    c["Hora"] = std::move(hora);
    c["Estimado"] = std::move(estimado);
    c["CanalRPM"] = std::move(canal);
    return escreveJson(raiz);
}

bool Agenda::leDocumento(const QByteArray& bytes, QString* erro)
{
    JsonDoc doc;
    // Nothing is assigned before the parse succeeds, so a document that fails to parse leaves the
    // agenda as it was.
    if (!doc.parse(bytes, erro))
        return false;
    auto texto = [&](const char* chave, QString& campo) {
        if (const Json* v = doc.find(QString::fromUtf8(chave)))
            JsonDoc::asText(*v, &campo);
    };
    auto booleano = [&](const char* chave, bool& campo) {
        if (const Json* v = doc.find(QString::fromUtf8(chave)))
            JsonDoc::asBoolean(*v, &campo);
    };
    // Read into a fresh object, so no setting of the previous agenda survives a missing key. This
    // also empties email.senha until leSenha() fills it.
    ConfigEmail em;
    texto("Email.Usuario", em.usuario);
    texto("Email.Destino", em.destino);
    texto("Email.Porta", em.porta);
    texto("Email.Host", em.host);
    booleano("Email.Enviar", em.enviar);
    booleano("Email.Autentica", em.autentica);
    booleano("Email.SalvaSenha", em.salvaSenha);
    QString senha;
    texto("Email.Senha", senha);
    email = em;
    senhaGuardada = em.salvaSenha ? senha : QString();
    texto("Fonte.Name", fonteNome);
    qint64 n = 0;
    // Only sizes from 1 to 199 are taken; otherwise the current size stays.
    if (const Json* v = doc.find(QStringLiteral("Fonte.Size")); v && JsonDoc::asInteger(*v, &n) && n > 0 && n < 200)
        fonteTamanho = int(n);

    QList<LinhaAgenda> novas;
    // The length of this column decides the number of rows. Shorter columns leave the remaining
    // rows at their defaults, and surplus values in longer ones are ignored.
    if (const Json* a = doc.find(QStringLiteral("Config.Ativo")); a && a->is_array())
        for (const Json& v : *a) {
            LinhaAgenda l;
            JsonDoc::asBoolean(v, &l.ativo);
            novas << l;
        }
    auto coluna = [&](const char* chave, QString LinhaAgenda::*campo) {
        const Json* a = doc.find(QStringLiteral("Config.") + QString::fromUtf8(chave));
        if (!a || !a->is_array())
            return;
        for (size_t i = 0; i < a->size() && i < size_t(novas.size()); ++i) {
            QString t;
            if (JsonDoc::asText((*a)[i], &t))
                novas[qsizetype(i)].*campo = t;
        }
    };
    coluna("Nome", &LinhaAgenda::arquivo);
    coluna("Periodo", &LinhaAgenda::periodo);
    coluna("RPM_Min", &LinhaAgenda::rpmMin);
    coluna("RPM_Max", &LinhaAgenda::rpmMax);
    coluna("Adiar", &LinhaAgenda::adiar);
    coluna("Data", &LinhaAgenda::data);
    coluna("Hora", &LinhaAgenda::hora);
    coluna("Estimado", &LinhaAgenda::estimado);
    coluna("CanalRPM", &LinhaAgenda::canalRpm);
    for (LinhaAgenda& l : novas) {
        // Texts of another interface language are kept as the Portuguese ones.
        const Periodo p = TipoPeriodo(l.periodo);
        if (p != Periodo::Nenhum)
            l.periodo = textoPeriodo(p);
        if (p == Periodo::TodaSemana)
            if (const int d = diaDaSemana(l.data))
                l.data = textoDiaSemana(d);
    }
    if (novas.isEmpty())
        novas << LinhaAgenda{};
    linhas = novas;
    // The queue goes too, as its entries hold indexes into the rows just replaced.
    fila.clear();
    return true;
}

bool Agenda::abre(const QString& caminho, QString* erro)
{
    QByteArray bytes;
    QString motivo;
    if (!leArquivoInteiro(caminho, bytes, &motivo) || !leDocumento(bytes, &motivo)) {
        // Remembered so that salva() can ask m_ilegivel before it writes to a path.
        m_ilegivel.marca(caminho);
        if (erro)
            *erro = motivo;
        return false;
    }
    m_ilegivel.libera();
    // Each row starts with its full time. A clock row shows its hour here until atualiza() or a
    // tick works out the real time left.
    for (LinhaAgenda& l : linhas) {
        l.restanteMs = segundosDeHora(l.hora).value_or(0) * 1000;
        l.restante = l.hora;
    }
    return true;
}

bool Agenda::salva(const QString& caminho, QString* erro)
{
    if (!m_ilegivel.permiteSalvar(caminho, erro))
        return false;
    return salvaAtomico(caminho, documento(), erro);
}

void Agenda::leSenha(const CofreSenha& cofre, QString* aviso)
{
    // Cleared first, so that no exit below leaves the password of an earlier agenda in place.
    m_senhaDecifrada.clear();
    email.senha.clear();
    if (!email.salvaSenha)
        return;
    QString senha, motivo;
    switch (cofre.decifra(senhaGuardada, &senha, &motivo)) {
    case CofreSenha::Leitura::Decifrada:
        // The decrypted text is kept twice: guardaSenha() compares the two to see whether the user
        // has changed the password.
        email.senha = m_senhaDecifrada = senha;
        break;
    case CofreSenha::Leitura::Antiga:
        email.senha = senha;  // m_senhaDecifrada stays empty: encrypted at the next save
        break;
    case CofreSenha::Leitura::Ilegivel:
        // The stored form is not touched: while no new password is typed, guardaSenha() keeps it
        // as it is.
        if (aviso)
            *aviso = tr_("A senha de email guardada não pôde ser lida; informe a senha de novo")
                     + (motivo.isEmpty() ? QString() : QStringLiteral(" (") + motivo + u')');
        break;
    case CofreSenha::Leitura::Vazia:
        break;
    }
}

void Agenda::guardaSenha(CofreSenha& cofre, QString* aviso)
{
    // Dropping the saved password leaves email.senha alone, so it can still be used while the
    // program runs.
    if (!email.salvaSenha) {
        senhaGuardada.clear();
        m_senhaDecifrada.clear();
        return;
    }
    // No password typed: what is stored stays byte for byte.
    if (email.senha.isEmpty() || (!m_senhaDecifrada.isEmpty() && email.senha == m_senhaDecifrada))
        return;
    QString motivo;
    senhaGuardada = cofre.cifra(email.senha, &motivo);
    // When encryption fails, the copy stays empty, so the next call does not take the password for
    // an unchanged one and encrypts again.
    m_senhaDecifrada = senhaGuardada.isEmpty() ? QString() : email.senha;
    if (senhaGuardada.isEmpty() && aviso)
        *aviso = tr_("A senha de email não foi guardada") + (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo);
}

QString Agenda::arquivoParaIni(const QString& caminho) const
{
    if (caminho.isEmpty())
        return {};
    const QString rel = caminhoRelativo(m_base, caminho);
    // A path with no form relative to the base is stored as an absolute one; arquivoDoIni()
    // accepts both.
    return rel.isEmpty() ? QFileInfo(caminho).absoluteFilePath() : rel;
}

QString Agenda::arquivoDoIni(const QString& texto) const
{
    if (texto.isEmpty())
        return {};
    if (QDir::isAbsolutePath(texto))
        return QDir::cleanPath(texto);
    // A relative text is resolved against the base, and the result is empty if that gives no path.
    return resolveDentroDe(m_base, texto);
}

} // namespace koru
