/*
 * Drives the reading agenda with a clock made by hand: a test puts rows in linhas, calls inicia
 * with a start time and then tick with later times. Each tick returns the indexes of the rows that
 * fell due and puts their configurations in fila, while restante holds the remaining time as text.
 * No real timer runs, so weeks and whole years pass in a loop. The remaining tests cover the
 * editing of rows, the estimates, the checks before saving and the document on disk, with files
 * kept in temporary folders.
 */
#include "routes/Agenda.h"

#include "platform/JsonDoc.h"
#include "platform/Translate.h"
#include "support/FusoHorario.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace koru;
using koru::teste::FusoHorario;

namespace {

// Gives local time, so the instant it means depends on the zone in force; a test that sets a zone
// must do so before calling this.
QDateTime em(int a, int m, int d, int h, int mi, int s, int ms = 0)
{
    return QDateTime(QDate(a, m, d), QTime(h, mi, s, ms));
}

// Creates the parent folder first, taken as the part before the last forward slash. The ASSERT
// leaves only this helper on failure, and the calling test goes on.
void escreve(const QString& caminho, const QByteArray& bytes)
{
    QDir().mkpath(caminho.section(QLatin1Char('/'), 0, -2));
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so compare the result only with content that is not
// empty.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

LinhaAgenda linha(const char* periodo, const char* hora, const char* data = "", const char* arquivo = "A.CFG9")
{
    LinhaAgenda l;
    l.ativo = true;
    l.arquivo = QString::fromUtf8(arquivo);
    l.periodo = QString::fromUtf8(periodo);
    l.hora = QString::fromUtf8(hora);
    l.data = QString::fromUtf8(data);
    // Rows go straight into linhas here, past editou and abre, so the count-down is given its
    // starting value by hand: "00:00:10" gives 10000 ms, and an hour that cannot be read gives 0.
    l.restanteMs = segundosDeHora(l.hora).value_or(0) * 1000;
    return l;
}

// A configuration document with one channel per list of tabs (FreqMax, NroPontos, Medias).
QByteArray config(const QList<QList<std::array<int, 3>>>& canais)
{
    Json c = Json::array();
    for (const auto& abas : canais) {
        Json a = Json::array();
        for (const auto& t : abas)
            a.push_back(Json{{"FreqMax", t[0]}, {"NroPontos", t[1]}, {"Medias", t[2]}});
        c.push_back(Json{{"Abas", a}});
    }
    return escreveJson(Json{{"Canais", c}});
}

// Points are named without an extension; the agenda adds .CFG9 when it queues them.
QByteArray rota(const QStringList& arquivos)
{
    Json r = Json::array();
    for (const QString& a : arquivos)
        r.push_back(Json{{"Arquivo", a.toStdString()}, {"Lido", false}, {"Alarme", 0}, {"Index", 1}, {"Valor", ""}});
    return escreveJson(r);
}

// The queue as names, head first; the head is the configuration being run.
QStringList configs(const Agenda& a)
{
    QStringList r;
    for (const EntradaFila& e : a.fila)
        r << e.config;
    return r;
}

} // namespace

TEST(Agenda, IntervalCountsDownElapsedTimeAndReloads)
{
    struct Caso { int passoMs; int tickDevido; QString antes; };
    // Elapsed time is what counts, not the number of ticks. At 950 ms, ten ticks make 9500 ms and
    // leave 500, shown as one second, so the row is due at the eleventh. At 1050 ms, nine ticks
    // leave 550 ms and the tenth passes zero.
    const Caso casos[] = {{1000, 10, QStringLiteral("00:00:01")}, {950, 11, QStringLiteral("00:00:01")},
                          {1050, 10, QStringLiteral("00:00:01")}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.passoMs);
        Agenda a;
        a.linhas = {linha("Intervalo", "00:00:10")};
        QDateTime t = em(2024, 3, 7, 9, 0, 0);
        a.inicia(t);
        for (int i = 1; i < c.tickDevido; ++i) {
            t = t.addMSecs(c.passoMs);
            EXPECT_TRUE(a.tick(t).isEmpty()) << i;
            if (i == 1) {
                // After one tick of 950 ms there are 9050 ms left, which still show as 10 seconds;
                // after 1050 ms the 8950 left show as 9.
                EXPECT_EQ(a.linhas[0].restante, c.passoMs >= 1000 ? "00:00:09" : "00:00:10") << "shown rounded up";
            }
        }
        EXPECT_EQ(a.linhas[0].restante, c.antes);
        t = t.addMSecs(c.passoMs);
        EXPECT_EQ(a.tick(t), QList<int>{0});
        EXPECT_EQ(a.linhas[0].restante, "00:00:10");
    }

    // Unchecked, or paused: the count-down stands; the pause's time is not counted.
    Agenda a;
    a.linhas = {linha("Intervalo", "00:00:10")};
    a.linhas[0].ativo = false;
    a.inicia(em(2024, 3, 7, 9, 0, 0));
    EXPECT_TRUE(a.tick(em(2024, 3, 7, 9, 0, 5)).isEmpty());
    EXPECT_EQ(a.linhas[0].restante, "00:00:10");
    a.linhas[0].ativo = true;
    // Only the three seconds since the previous tick are taken off. The tick at 09:00:05 moved the
    // reference time on although the row was unchecked then.
    a.tick(em(2024, 3, 7, 9, 0, 8));
    EXPECT_EQ(a.linhas[0].restante, "00:00:07");
    a.pausa();
    EXPECT_TRUE(a.tick(em(2024, 3, 7, 9, 5, 0)).isEmpty());
    // Starting again sets a new reference time, so the hour in between is not taken from the seven
    // seconds left.
    a.inicia(em(2024, 3, 7, 10, 0, 0));
    a.tick(em(2024, 3, 7, 10, 0, 1));
    EXPECT_EQ(a.linhas[0].restante, "00:00:06");

    // "Ler Agora": due at the next tick.
    a.lerAgora(0);
    EXPECT_EQ(a.tick(em(2024, 3, 7, 10, 0, 2)), QList<int>{0});
}

TEST(Agenda, DailyRowFallsDueOnceAroundItsTime)
{
    struct Caso { QDateTime inicio, t1, t2; int devidoNo; };
    // A row is due when its time is one second or less ahead, or was passed since the last tick.
    // In the first case 07:59:59.400 is 0.6 s before the hour and fires, and the next tick must
    // not fire again. In the second, 07:59:58.900 is 1.1 s before it, so the tick just after the
    // hour fires.
    const Caso casos[] = {
        {em(2024, 3, 7, 7, 59, 58, 400), em(2024, 3, 7, 7, 59, 59, 400), em(2024, 3, 7, 8, 0, 0, 400), 1},
        {em(2024, 3, 7, 7, 59, 57, 900), em(2024, 3, 7, 7, 59, 58, 900), em(2024, 3, 7, 8, 0, 0, 100), 2},
        // Paused over the time: what passed while paused waits.
        {em(2024, 3, 7, 8, 0, 30), em(2024, 3, 7, 8, 0, 31), em(2024, 3, 7, 8, 0, 32), 0},
    };
    for (const Caso& c : casos) {
        // The base is only a name here: nothing is written under it, and the row is queued all the
        // same.
        Agenda a(QStringLiteral("/base"));
        a.linhas = {linha("Todo Dia", "08:00:00")};
        a.inicia(c.inicio);
        const bool d1 = !a.tick(c.t1).isEmpty();
        const bool d2 = !a.tick(c.t2).isEmpty();
        EXPECT_EQ(d1, c.devidoNo == 1) << c.t1.toString().toStdString();
        EXPECT_EQ(d2, c.devidoNo == 2) << c.t2.toString().toStdString();
        EXPECT_EQ(a.fila.size(), c.devidoNo ? 1 : 0);
    }
    Agenda a;
    a.linhas = {linha("Todo Dia", "08:00:00")};
    // Started half a second after the hour, the row aims at the next day: one second past eight
    // leaves 23:59:59. After the pause, 31 seconds past leaves 23:59:29, so the remaining time
    // comes from the clock and not from a count that was stopped.
    a.inicia(em(2024, 3, 7, 8, 0, 0, 500));
    a.tick(em(2024, 3, 7, 8, 0, 1));
    EXPECT_EQ(a.linhas[0].restante, "23:59:59");
    a.pausa();
    a.inicia(em(2024, 3, 7, 8, 0, 30));
    EXPECT_TRUE(a.tick(em(2024, 3, 7, 8, 0, 31)).isEmpty());
    EXPECT_EQ(a.linhas[0].restante, "23:59:29");
}

TEST(Agenda, WeeklyAndMonthlyRemainingTimeAtTheFirstTick)
{
    struct Caso { const char* periodo; const char* data; QDateTime agora; const char* hora; QString restante; };
    // 8 March 2024 is a Friday, so Wednesday at 07:30 is 4 days and 21:30 away. A row whose hour
    // has passed today goes to its next turn: Thursday 09:00 seen at 09:05:03 waits almost a week.
    // Day 30 seen on 30 January at noon lands on 29 February, the last day of that month, 29 days
    // and 20 hours later.
    const Caso casos[] = {
        {"Toda Semana", "Quarta", em(2024, 3, 8, 10, 0, 0), "07:30:00", QStringLiteral("4 dias e 21:30:00")},
        {"Toda Semana", "Quinta", em(2024, 3, 7, 9, 5, 3), "09:00:00", QStringLiteral("6 dias e 23:54:57")},
        // Saved under English or Spanish, or written in capitals without accents: the same day.
        {"Every Week", "Wednesday", em(2024, 3, 8, 10, 0, 0), "07:30:00", QStringLiteral("4 dias e 21:30:00")},
        {"Todas las Semanas", "Miércoles", em(2024, 3, 8, 10, 0, 0), "07:30:00", QStringLiteral("4 dias e 21:30:00")},
        {"toda semana", "TERCA", em(2024, 3, 8, 10, 0, 0), "07:30:00", QStringLiteral("3 dias e 21:30:00")},
        {"Todo Mês", "5", em(2024, 4, 20, 12, 0, 0), "06:00:00", QStringLiteral("14 dias e 18:00:00")},
        {"Every Month", "30", em(2024, 1, 30, 12, 0, 0), "08:00:00", QStringLiteral("29 dias e 20:00:00")},
        {"Todo Dia", "", em(2024, 1, 30, 7, 0, 0), "08:00:00", QStringLiteral("01:00:00")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.periodo);
        Agenda a;
        a.linhas = {linha(c.periodo, c.hora, c.data)};
        // The start lies just before the tick, so that no row's time falls between the two and the
        // tick only works out the remaining time.
        a.inicia(c.agora.addMSecs(-200));
        EXPECT_TRUE(a.tick(c.agora).isEmpty());
        EXPECT_EQ(a.linhas[0].restante, c.restante);
    }
}

TEST(Agenda, UnknownWeekdayOrPeriodNeverFallsDue)
{
    // The first pair has a known period with a shortened weekday, the second a known weekday with
    // an unknown period; neither is matched by its beginning.
    for (const auto& [periodo, data] : {std::pair{"Toda Semana", "Qua"}, std::pair{"Semanal", "Quarta"}}) {
        Agenda a;
        a.linhas = {linha(periodo, "08:00:00", data)};
        QDateTime t = em(2024, 3, 2, 0, 0, 0);
        a.inicia(t);
        bool algum = false;
        // Two weeks of hourly ticks pass 08:00 twice on each weekday, so a row taken for some
        // other day would show up.
        for (int i = 0; i < 14 * 24; ++i) {
            t = t.addSecs(3600);
            algum |= !a.tick(t).isEmpty();
        }
        EXPECT_FALSE(algum) << periodo << " " << data;
        EXPECT_TRUE(a.fila.isEmpty());
    }
    // A weekly row on no known weekday has no time left to show, neither while running nor
    // after an edit or an agenda opened.
    Agenda a;
    a.linhas = {linha("Toda Semana", "08:00:00", "Qua")};
    a.reiniciaRestantes(em(2024, 3, 2, 0, 0, 0));
    EXPECT_EQ(a.linhas[0].restante, "");
    a.linhas[0].data = "Quarta";
    // The edit notice is what works out the remaining time again: from Saturday at midnight to
    // Wednesday at 08:00 is 4 days and 8 hours.
    a.editou(0, Agenda::Coluna::Data, em(2024, 3, 2, 0, 0, 0));
    EXPECT_EQ(a.linhas[0].restante, "4 dias e 08:00:00");
    a.linhas[0].data = "Qua";
    a.inicia(em(2024, 3, 2, 0, 0, 0));
    // The field was changed without an edit notice, so here the tick itself has to find no target
    // and clear the text.
    a.tick(em(2024, 3, 2, 0, 0, 1));
    EXPECT_EQ(a.linhas[0].restante, "");
}

// The clock rows name local times and fall due at the instant the clock shows them: once when
// the clocks go back and the time comes twice (at its first showing), once when they go
// forward over it (at the change). Ticks of one second across the change, as the window's timer.
TEST(Agenda, ClockRowsRunOnceWhenTheClocksChange)
{
    // The table is written in UTC because it is built before any zone is set; these instants stay
    // the same whichever zone is in force.
    const auto utc = [](int a, int m, int d, int h, int mi, int s) {
        return QDateTime(QDate(a, m, d), QTime(h, mi, s), Qt::UTC);
    };
    struct Caso {
        const char* zona;
        const char* periodo;
        const char* data;
        const char* hora;
        QDateTime inicio, fim, devido;  // UTC; devido: the tick of the last second before it
        int antes, depois;              // the zone's offsets either side of the change, seconds
    };
    // Each window runs past the second showing of the hour, so a repeated run would be caught. In
    // Berlin 02:30 CEST is 00:30 UTC and 02:30 CET is 01:30 UTC, both before the end at 02:00 UTC,
    // and only the first may fire. Where the hour is skipped, the expected tick is the second
    // before the change: 00:59:59 UTC in Berlin.
    const Caso casos[] = {
        // Berlin goes back from 03:00 CEST to 02:00 CET on 26 Oct 2025: 02:30 comes twice.
        {"Europe/Berlin", "Todo Dia", "", "02:30:00", utc(2025, 10, 26, 0, 0, 0), utc(2025, 10, 26, 2, 0, 0),
         utc(2025, 10, 26, 0, 29, 59), 7200, 3600},
        {"Europe/Berlin", "Toda Semana", "Domingo", "02:30:00", utc(2025, 10, 26, 0, 0, 0), utc(2025, 10, 26, 2, 0, 0),
         utc(2025, 10, 26, 0, 29, 59), 7200, 3600},
        // Sao Paulo went back at midnight of 16 Feb 2019 to 23:00: 23:30 came twice.
        {"America/Sao_Paulo", "Todo Dia", "", "23:30:00", utc(2019, 2, 17, 1, 0, 0), utc(2019, 2, 17, 3, 0, 0),
         utc(2019, 2, 17, 1, 29, 59), -7200, -10800},
        // Berlin goes forward from 02:00 CET to 03:00 CEST on 30 Mar 2025: no 02:30 that day.
        {"Europe/Berlin", "Todo Dia", "", "02:30:00", utc(2025, 3, 30, 0, 0, 0), utc(2025, 3, 30, 2, 0, 0),
         utc(2025, 3, 30, 0, 59, 59), 3600, 7200},
        // Sao Paulo went forward at midnight of 4 Nov 2018 to 01:00: no 00:30 that day.
        {"America/Sao_Paulo", "Todo Dia", "", "00:30:00", utc(2018, 11, 4, 2, 0, 0), utc(2018, 11, 4, 4, 0, 0),
         utc(2018, 11, 4, 2, 59, 59), -10800, -7200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.zona) + " " + c.periodo + " " + c.hora);
        // The zone has to be set before toLocalTime and before the agenda reads any local time.
        // The two offset checks then prove that the change really lies inside the window.
        FusoHorario fuso(c.zona);
        ASSERT_EQ(FusoHorario::deslocamento(c.inicio), c.antes) << "the zone is not in force";
        ASSERT_EQ(FusoHorario::deslocamento(c.fim), c.depois);
        Agenda a(QStringLiteral("/base"));
        a.linhas = {linha(c.periodo, c.hora, c.data)};
        // The window's clock gives local date-times.
        QDateTime t = c.inicio.toLocalTime();
        a.inicia(t);
        QList<QDateTime> devidos;
        // The comparison is between instants, although one side is local and the other UTC, so the
        // loop makes 7200 ticks even when the local clock repeats an hour.
        while (t < c.fim) {
            t = t.addSecs(1);
            if (!a.tick(t).isEmpty())
                devidos << t.toUTC();
        }
        EXPECT_EQ(devidos, QList<QDateTime>{c.devido});
        EXPECT_EQ(a.fila.size(), 1);
    }

    // "Restante" counts real time: on the day Berlin goes back, from 02:45 CEST to 02:30 CET of
    // the next day is 24 hours and 45 minutes.
    FusoHorario fuso("Europe/Berlin");
    Agenda a;
    a.linhas = {linha("Todo Dia", "02:30:00")};
    a.reiniciaRestantes(utc(2025, 10, 26, 0, 45, 0).toLocalTime());
    EXPECT_EQ(a.linhas[0].restante, "1 dias e 00:45:00");
    // The second 02:30 is only 15 minutes away, but the row belongs to the first showing, so the
    // target is the next day: 24 hours and 15 minutes.
    a.reiniciaRestantes(utc(2025, 10, 26, 1, 15, 0).toLocalTime());  // 02:15 CET, the second time
    EXPECT_EQ(a.linhas[0].restante, "1 dias e 00:15:00");
}

// A monthly row for a day the month lacks runs on the month's last day: every month of a year
// with hourly ticks, in a zone with clock changes and in one without.
TEST(Agenda, MonthlyRowRunsOnTheLastDayOfShorterMonths)
{
    struct Caso {
        const char* dia;
        int ano;
        QList<int> dias;  // the day of each month it runs
    };
    const Caso casos[] = {
        {"31", 2025, {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}},
        {"30", 2025, {30, 28, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
        {"30", 2028, {30, 29, 30, 30, 30, 30, 30, 30, 30, 30, 30, 30}},
        {"29", 2027, {29, 28, 29, 29, 29, 29, 29, 29, 29, 29, 29, 29}},
        {"5", 2025, {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}},
    };
    for (const char* zona : {"Europe/Berlin", "America/Sao_Paulo"}) {
        FusoHorario fuso(zona);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(zona) + " day " + c.dia + " of " + std::to_string(c.ano));
            Agenda a(QStringLiteral("/base"));
            a.linhas = {linha("Todo Mês", "08:00:00", c.dia)};
            // Made after the zone is set, so that midnight is that zone's midnight.
            QDateTime t = em(c.ano, 1, 1, 0, 0, 0);
            a.inicia(t);
            QList<QDate> datas;
            while (t.date().year() == c.ano) {
                t = t.addSecs(3600);
                if (!a.tick(t).isEmpty()) {
                    datas << t.date();
                    // Ticks are 3600 real seconds apart. A clock change of one hour keeps them on
                    // whole local hours, so 08:00 is hit exactly in both zones.
                    EXPECT_EQ(t.time(), QTime(8, 0)) << t.toString().toStdString();
                }
            }
            QList<QDate> esperadas;
            // Months count from 1 and the list from 0. Day 31 in 2025 expects 28 February and 30
            // April, while 2028, a leap year, expects 29 February for day 30.
            for (int m = 1; m <= 12; ++m)
                esperadas << QDate(c.ano, m, c.dias[m - 1]);
            EXPECT_EQ(datas, esperadas);
        }
    }
    // "Restante" aims at the last day too; a day that is none of 1..31 is never due.
    Agenda a;
    a.linhas = {linha("Todo Mês", "08:00:00", "31")};
    a.reiniciaRestantes(em(2025, 4, 29, 8, 0, 0));
    EXPECT_EQ(a.linhas[0].restante, "1 dias e 00:00:00");
    a.reiniciaRestantes(em(2025, 2, 1, 8, 0, 0));
    EXPECT_EQ(a.linhas[0].restante, "27 dias e 00:00:00");
    for (const char* dia : {"0", "32", "x"}) {
        a.linhas[0].data = dia;
        // Working out the remaining time must also cope with a row that has no target; the target
        // itself comes back as an invalid date-time.
        a.reiniciaRestantes(em(2025, 2, 1, 8, 0, 0));
        EXPECT_FALSE(alvoDaLinha(a.linhas[0], em(2025, 2, 1, 8, 0, 0)).isValid()) << dia;
    }
}

TEST(Agenda, WeeklyRowFallsDueOnItsDayOnly)
{
    Agenda a(QStringLiteral("/base"));
    a.linhas = {linha("Toda Semana", "08:00:00", "Sábado")};
    QDateTime t = em(2024, 3, 1, 0, 0, 0);
    a.inicia(t);
    QList<QDate> dias;
    // Minute ticks from Friday 1 March for 14 days hold two Saturdays. A date listed twice would
    // mean that the row fired on neighbouring ticks too.
    for (int i = 0; i < 14 * 24 * 60; ++i) {
        t = t.addSecs(60);
        if (!a.tick(t).isEmpty())
            dias << t.date();
    }
    EXPECT_EQ(dias, (QList<QDate>{QDate(2024, 3, 2), QDate(2024, 3, 9)}));
}

TEST(Agenda, QueueOrderDuplicatesRoutesAndTheBase)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    // The last point climbs out of the base folder and has to be missing from the queue later on.
    escreve(base + "/P/R.ROTA8", rota({"P\\M1", "P\\M2", "P\\M3", "..\\x"}));
    Agenda a(base);
    a.linhas = {linha("Intervalo", "00:00:01", "", "R1.CFG9"), linha("Intervalo", "00:00:01", "", "R2.CFG9"),
                linha("Intervalo", "00:00:01", "", "R3.CFG9")};
    QDateTime t = em(2024, 3, 7, 9, 0, 0);
    a.inicia(t);
    t = t.addSecs(1);
    EXPECT_EQ(a.tick(t), (QList<int>{0, 1, 2}));
    // An entry goes in right behind the head, not at the end. R1 finds the queue empty and becomes
    // the head, R2 goes behind it, and R3 then goes between the two. The entry keeps its row's
    // index, so the second one points to row 2.
    EXPECT_EQ(configs(a), (QStringList{"R1.CFG9", "R3.CFG9", "R2.CFG9"}));
    EXPECT_EQ(a.fila[1].linha, 2);
    // Due again while they wait: nothing is queued twice behind the head; the head, which is
    // being run, is queued again behind it.
    t = t.addSecs(1);
    a.tick(t);
    EXPECT_EQ(configs(a), (QStringList{"R1.CFG9", "R1.CFG9", "R3.CFG9", "R2.CFG9"}));

    // A route appends its points in order; one outside the base is left out.
    a.linhas = {linha("Intervalo", "00:00:01", "", "P\\R.ROTA8")};
    // The queue is set by hand to a single head, so the points can be seen to follow it in route
    // order with the extension added; each keeps the index of the route's row.
    a.fila = {EntradaFila{"X.CFG9", 0}};
    a.enfileira(0);
    EXPECT_EQ(configs(a), (QStringList{"X.CFG9", "P\\M1.CFG9", "P\\M2.CFG9", "P\\M3.CFG9"}));
    EXPECT_EQ(a.fila[3].linha, 0);

    // A "00:00:00" row while its configuration runs: queued once behind it.
    a.linhas = {linha("Intervalo", "00:00:00", "", "R1.CFG9")};
    a.fila = {EntradaFila{"R1.CFG9", 0}};
    // With no interval the row is due at each tick. The first tick puts it behind the running
    // head, and the next two find it waiting there and add nothing.
    for (int i = 0; i < 3; ++i) {
        t = t.addSecs(1);
        a.tick(t);
    }
    EXPECT_EQ(configs(a), (QStringList{"R1.CFG9", "R1.CFG9"}));

    // A configuration row outside the base is not queued.
    a.linhas = {linha("Intervalo", "00:00:01", "", "..\\Fora.CFG9")};
    a.fila.clear();
    a.enfileira(0);
    EXPECT_TRUE(a.fila.isEmpty());
}

TEST(Agenda, EstimateOfConfigurationsAndRoutes)
{
    QTemporaryDir dir;
    const QString base = dir.path();
    escreve(base + "/M/Um.CFG9", config({{{2, 1, 4}}}));
    escreve(base + "/M/A.CFG9", config({{{6, 2, 8}, {3, 3, 1}}}));
    escreve(base + "/M/B.CFG9", config({{{6, 2, 8}, {3, 3, 1}}}));
    // The third point has no configuration file, yet the route still gets an estimate.
    escreve(base + "/M/R.ROTA8", rota({"M\\A", "M\\B", "M\\Falta"}));
    escreve(base + "/M/Ruim.CFG9", "{ não");
    Agenda a(base);
    EXPECT_EQ(a.estimativa("M\\Um.CFG9"), "00:00:23");
    // Forward slashes are accepted as well as backslashes. An unreadable document or a path
    // outside the base gives an empty text instead of a time.
    EXPECT_EQ(a.estimativa("M/R.ROTA8"), "00:00:32");
    EXPECT_EQ(a.estimativa("M\\Ruim.CFG9"), "");
    EXPECT_EQ(a.estimativa("..\\Fora.CFG9"), "");
}

TEST(Agenda, SaveChecksSpeedLimitsAndChannel)
{
    // The message is compared word for word, so the language has to be fixed first.
    setLanguage("pt");
    Agenda a;
    a.linhas = {linha("Intervalo", "00:01:00"), linha("Intervalo", "00:01:00")};
    a.linhas[1].rpmMin = "3000";
    a.linhas[1].rpmMax = "1200";
    QString erro;
    QStringList avisos;
    EXPECT_FALSE(a.valida(&erro, &avisos));
    EXPECT_EQ(erro, "Verifique os valores na linha 2");

    a.linhas[1].rpmMax = "";  // one limit only: no check
    avisos.clear();
    EXPECT_TRUE(a.valida(&erro, &avisos));
    // Warnings do not make the check fail: it returns true with one warning for each row without a
    // speed channel. The list is emptied before each call so that the count belongs to that call
    // alone.
    EXPECT_EQ(avisos.size(), 2) << "no speed input on either row";
    a.linhas[0].canalRpm = a.linhas[1].canalRpm = "8";
    avisos.clear();
    EXPECT_TRUE(a.valida(&erro, &avisos));
    EXPECT_TRUE(avisos.isEmpty());
}

TEST(Agenda, EditsApplyThePeriodsDefaults)
{
    Agenda a;
    const QDateTime t = em(2024, 3, 7, 9, 0, 0);
    // A new agenda already has one row. Each step changes a field and then reports its column, in
    // that order, because editou works on what the row holds by then. The period is rewritten in
    // Portuguese whatever language it came in, and the day gets the first choice of that period.
    a.linhas[0].periodo = "Every Week";
    a.editou(0, Agenda::Coluna::Periodo, t);
    EXPECT_EQ(a.linhas[0].periodo, "Toda Semana");
    EXPECT_EQ(a.linhas[0].data, "Segunda");
    a.linhas[0].periodo = "Todo Mês";
    a.editou(0, Agenda::Coluna::Periodo, t);
    EXPECT_EQ(a.linhas[0].data, "1");
    a.linhas[0].hora = "12:00:00";
    a.linhas[0].periodo = "Todo Dia";
    a.editou(0, Agenda::Coluna::Periodo, t);
    // Changing the period to daily drops the hour set before it, so 12:00:00 goes back to
    // midnight.
    EXPECT_EQ(a.linhas[0].hora, "00:00:00");
    a.linhas[0].periodo = "Intervalo";
    a.linhas[0].hora = "00:02:00";
    a.editou(0, Agenda::Coluna::Hora, t);
    EXPECT_EQ(a.linhas[0].restante, "00:02:00");
    // The channel is held within 1 to 8: "12" drops to 8, "0" rises to 1, and a text that is no
    // number becomes 1.
    for (const auto& [texto, canal] : {std::pair{"12", "8"}, std::pair{"0", "1"}, std::pair{"x", "1"}, std::pair{"3", "3"}}) {
        a.linhas[0].canalRpm = texto;
        a.editou(0, Agenda::Coluna::CanalRpm, t);
        EXPECT_EQ(a.linhas[0].canalRpm, canal);
    }
    // Removing the only row keeps one empty row.
    a.linhas[0].arquivo = "A.CFG9";
    a.linhas[0].estimado = "00:00:10";
    a.remove(0);
    ASSERT_EQ(a.linhas.size(), 1);
    EXPECT_TRUE(a.linhas[0].arquivo.isEmpty());
    EXPECT_TRUE(a.linhas[0].estimado.isEmpty());
}

TEST(Agenda, DocumentRoundTripAndForeignTexts)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("a.korusch");
    Agenda a;
    a.linhas = {linha("Toda Semana", "07:30:00", "Quarta", "P\\M.CFG9"), linha("Intervalo", "00:10:00", "", "P\\R.ROTA8")};
    a.linhas[0].rpmMin = "1000";
    a.linhas[0].rpmMax = "2000";
    a.linhas[0].canalRpm = "2";
    a.linhas[1].ativo = false;
    a.email.usuario = "a@b.test";
    a.email.destino = "c@d.test; e@f.test";
    a.email.porta = "465";
    a.email.host = "smtp.b.test";
    a.email.enviar = true;
    a.fonteNome = "Sans";
    a.fonteTamanho = 12;
    ASSERT_TRUE(a.salva(arq));
    JsonDoc doc;
    ASSERT_TRUE(doc.load(arq));
    // The document keeps one array per column, and a row is the same index in each of them. The
    // remaining time is left out on purpose of the saved form, because opening works it out again:
    // the interval row shows its full ten minutes.
    EXPECT_EQ(doc.string("Config.Periodo[0]"), "Toda Semana");
    EXPECT_EQ(doc.string("Config.Nome[0]"), "P\\M.CFG9");
    EXPECT_EQ(doc.string("Email.Porta"), "465");
    EXPECT_TRUE(doc.boolean("Email.Enviar"));
    EXPECT_FALSE(doc.contains("Config.Restante"));

    Agenda b;
    ASSERT_TRUE(b.abre(arq));
    EXPECT_EQ(b.documento(), a.documento());
    EXPECT_EQ(b.linhas[1].restante, "00:10:00");

    // Another language's texts are read as the same periods and days and saved in Portuguese.
    doc.put("Config.Periodo[0]", "Every Week");
    doc.put("Config.Data[0]", "Wednesday");
    // The whole hour column goes, but the rows and their other columns must survive. The font size
    // that is no number falls back to 10, not to the 12 saved before.
    doc.remove("Config.Hora");
    doc.put("Fonte.Size", "x");
    ASSERT_TRUE(doc.save(arq));
    Agenda c;
    ASSERT_TRUE(c.abre(arq));
    EXPECT_EQ(c.linhas[0].periodo, "Toda Semana");
    EXPECT_EQ(c.linhas[0].data, "Quarta");
    EXPECT_EQ(c.linhas[0].hora, "00:00:00") << "a missing array leaves its column as new";
    EXPECT_EQ(c.linhas[0].rpmMin, "1000");
    EXPECT_EQ(c.fonteTamanho, 10);
}

TEST(Agenda, UnreadableDocumentIsNeverSavedOver)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("a.korusch");
    const QByteArray ruim = "{ \"Config\": [ quebrado";
    escreve(arq, ruim);
    Agenda a;
    // A mark in the agenda, to show that a failed opening changes nothing in memory.
    a.linhas[0].arquivo = "Fica.CFG9";
    QString erro;
    EXPECT_FALSE(a.abre(arq, &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(a.linhas[0].arquivo, "Fica.CFG9") << "the agenda in hand stays";
    // Saving to the file that could not be read is refused and its bytes stay as they were.
    // Another path still works, so the agenda in hand can be kept.
    EXPECT_FALSE(a.salva(arq, &erro));
    EXPECT_EQ(le(arq), ruim);
    EXPECT_TRUE(a.salva(dir.filePath("b.korusch")));
}

TEST(Agenda, SettingsFileNameRelativeInsideTheBaseElseAbsolute)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("Dados");
    QDir().mkpath(base + "/Sub");
    // The second folder's name begins with the first one's, so comparing plain text without the
    // separator would take it for the inside of the base.
    QDir().mkpath(dir.filePath("Dados2"));
    Agenda a(base);
    // Inside the base the name is stored relative and with backslashes, and arquivoDoIni turns it
    // back into a full path with forward slashes. A relative name that climbs out of the base
    // gives an empty text.
    EXPECT_EQ(a.arquivoParaIni(base + "/Sub/a.korusch"), "Sub\\a.korusch");
    const QString fora = dir.filePath("Dados2/a.korusch");
    EXPECT_EQ(a.arquivoParaIni(fora), fora) << "a sibling whose name starts like the base is outside";
    EXPECT_EQ(a.arquivoDoIni("Sub\\a.korusch"), base + "/Sub/a.korusch");
    EXPECT_EQ(a.arquivoDoIni(fora), fora);
    EXPECT_EQ(a.arquivoDoIni("..\\x.korusch"), "");
}
