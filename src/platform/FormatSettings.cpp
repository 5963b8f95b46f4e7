/*
 * Turns dates, times and numbers into text and back, following one shared set of locale-based
 * settings: a decimal character, a short date pattern and a long time pattern. A moment is a
 * double whose whole part counts days from 30 December 1899 and whose fraction is the time of day.
 * Patterns taken from a locale are first reduced to plain numeric fields, because the readers
 * accept only digits, separators and an AM/PM marker. The date and time readers share a Scanner
 * that moves along the text, a date being tried before a time. The Try functions report bad text
 * by returning false and leave the caller's value alone, while StrToDateTime and StrToFloat throw
 * ConversionError. A FormatSettingsScope puts the shared settings back when it is destroyed.
 */
#include "FormatSettings.h"

#include <charconv>
#include <string>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace koru {

namespace {

constexpr qint64 MsPorDia = 86400000;
// 1 January 0001 and 31 December 9999 as day numbers (the calendar the numbers cover).
constexpr double DiaMinimo = -693593.0;
// Exclusive bound: 31 December 9999 is day 2958465, so its times, such as 2958465.5, still pass
// while 2958466 is refused.
constexpr double DiaMaximo = 2958466.0;

// Day zero of the numbers: 1.0 is 31 December 1899 and 45000.5 is noon on 15 March 2023.
QDate dataBase() { return QDate(1899, 12, 30); }

// Removes the time-zone fields ("t", unquoted) of a Qt time format and what only framed them.
QString semFusoHorario(const QString& format)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out.append(c);
        } else if (!quoted && c == QLatin1Char('t')) {
            continue;
        } else {
            out.append(c);
        }
    }
    // With the "t" gone, "HH:mm:ss (t)" has become "HH:mm:ss ()". The empty brackets go here, and
    // simplified() trims the blank left at the end. It also turns other Unicode spaces into plain
    // ones, the only blank soCampos accepts.
    out.remove(QStringLiteral("()"));
    out.remove(QStringLiteral("[]"));
    return out.simplified();
}

// Month and day names become numbers: the date text must read back with StrToDateTime.
QString dataNumerica(const QString& format)
{
    QString out;
    bool quoted = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            out.append(c);
            ++i;
            continue;
        }
        // Equal letters are taken as one run, since the length of the run decides the meaning: "d"
        // and "dd" are day numbers, "ddd" and longer are weekday names. Quoted text is copied
        // unchanged.
        int run = 1;
        while (i + run < format.size() && format.at(i + run) == c)
            ++run;
        if (!quoted && c == QLatin1Char('M') && run >= 3)
            out.append(QStringLiteral("MM"));
        else if (!quoted && c == QLatin1Char('d') && run >= 3)
            ; // weekday name dropped
        else
            out.append(format.mid(i, run));
        i += run;
    }
    out = out.simplified();
    // A dropped weekday leaves its punctuation in front: "ddd, MMM d" has become ", MM d" and ends
    // as "MM d". An opening quote is kept, so that quotes stay paired.
    while (!out.isEmpty() && !out.front().isLetter() && out.front() != QLatin1Char('\''))
        out.remove(0, 1);
    return out;
}

// True when a pattern holds only the given field letters, the given separators and blanks,
// so that the texts it writes read back with StrToDateTime.
bool soCampos(const QString& pattern, const char* letters, const char* seps)
{
    for (const QChar c : pattern) {
        if (c == QLatin1Char(' '))
            continue;
        // Characters outside ASCII map to '\0', which must be refused before the searches: strchr
        // also finds the terminating zero of its string and would report a match. Quotes are in
        // neither list, so a pattern with literal words fails. An empty pattern passes, which is
        // why followLocale tests for that separately.
        const char a = c.unicode() < 128 ? char(c.unicode()) : '\0';
        if (a == '\0' || (!std::strchr(letters, a) && !std::strchr(seps, a)))
            return false;
    }
    return true;
}

// First unquoted character that is neither a letter nor a space: '/' for "dd/MM/yyyy". The
// fallback serves patterns that have none.
QChar primeiroSeparador(const QString& pattern, QChar fallback)
{
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (!quoted && !c.isLetter() && !c.isSpace())
            return c;
    }
    return fallback;
}

// Order of day, month and year in a date pattern: "DMY", "MDY" or "YMD".
QString ordemData(const QString& pattern)
{
    QString order;
    bool quoted = false;
    for (const QChar c : pattern) {
        if (c == QLatin1Char('\'')) {
            quoted = !quoted;
            continue;
        }
        if (quoted)
            continue;
        QChar k;
        if (c == QLatin1Char('d'))
            k = QLatin1Char('D');
        else if (c == QLatin1Char('M'))
            k = QLatin1Char('M');
        else if (c == QLatin1Char('y'))
            k = QLatin1Char('Y');
        if (!k.isNull() && !order.contains(k))
            order.append(k);
    }
    // Only the first field found decides the order, so a pattern with no known field, including an
    // empty one, counts as day-month-year.
    if (order.startsWith(QLatin1Char('M')))
        return QStringLiteral("MDY");
    if (order.startsWith(QLatin1Char('Y')))
        return QStringLiteral("YMD");
    return QStringLiteral("DMY");
}

// ---- scanner shared by the date, time and number readers ----

struct Scanner {
    // A reference, not a copy: the scanned string must outlive the scanner.
    const QString& s;
    int pos = 0;

    bool atEnd() const { return pos >= s.size(); }
    // Gives a null QChar at the end of the text, so callers can compare the result with a
    // separator without testing atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : s.at(pos); }
    void skipBlanks()
    {
        while (!atEnd() && (s.at(pos) == QLatin1Char(' ') || s.at(pos) == QLatin1Char('\t')))
            ++pos;
    }
    // Up to 9 decimal digits; digits is how many were read.
    bool number(int& value, int& digits)
    {
        value = 0;
        digits = 0;
        while (!atEnd() && s.at(pos) >= QLatin1Char('0') && s.at(pos) <= QLatin1Char('9')) {
            // Nine digits always fit in an int. A tenth makes the read fail instead of
            // overflowing, with pos left after the ninth.
            if (digits >= 9)
                return false;
            value = value * 10 + (s.at(pos).unicode() - '0');
            ++digits;
            ++pos;
        }
        return digits > 0;
    }
};

// Date and time texts go into files and are read back: a locale's own digits (Arabic-Indic,
// Bengali, ...) are written as ASCII digits.
QString digitosAscii(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t u = c.unicode();
        qsizetype units = 1;
        // Some scripts have their digits beyond the 16-bit range, stored as two units. The pair is
        // joined to look up its value, and i then skips the second unit.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            u = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        const int v = QChar::digitValue(u);
        if (v >= 0 && u > 0x7F)
            out.append(QChar(u'0' + v));
        else
            out.append(text.mid(i, units));
        i += units - 1;
    }
    return out;
}

// The usual separators are accepted along with the pattern's own, so "05-03-2024" reads even when
// the pattern uses '/'.
bool ehSeparadorData(QChar c, QChar own)
{
    return c == own || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// Puts a two-digit year in the 100-year window that starts 50 years before today. If the current
// year is 2024 the window starts at 1974: 74 gives 1974, while 73 first gives 1973, which is
// before the start, and so becomes 2073. The result for the same text therefore shifts as the
// years pass.
int anoDeDoisDigitos(int ano)
{
    // The 50 years before the current year and the 49 after it.
    const int atual = QDate::currentDate().year();
    const int inicio = atual - 50;
    int y = ano + (inicio / 100) * 100;
    if (y < inicio)
        y += 100;
    return y;
}

// Reads two or three numbers with separators between them and assigns them by the order of the
// short date pattern. On failure the scanner is left wherever reading stopped, so the caller must
// rewind it before trying anything else.
bool leData(Scanner& sc, QDate& data)
{
    const FormatSettings& fs = FormatSettings::current();
    const QChar sep = fs.dateSeparator();
    int n[3] = {0, 0, 0};
    int dig[3] = {0, 0, 0};
    int count = 0;
    if (!sc.number(n[0], dig[0]))
        return false;
    count = 1;
    for (int k = 1; k < 3; ++k) {
        const int save = sc.pos;
        if (!ehSeparadorData(sc.peek(), sep)) {
            break;
        }
        ++sc.pos;
        sc.skipBlanks();
        if (!sc.number(n[k], dig[k])) {
            // No number follows the separator, so step back to it. It is then taken as the
            // trailing separator below, which lets "05/03/" read as a day and a month.
            sc.pos = save;
            break;
        }
        ++count;
    }
    if (count < 2)
        return false;
    // A trailing separator ("05/03/24/" or "5.3.") is allowed, as in dates like "05.03.".
    if (ehSeparadorData(sc.peek(), sep))
        ++sc.pos;

    const QString order = ordemData(fs.shortDatePattern());
    int d = 0, m = 0, y = 0, yDigits = 0;
    // Without a year the current one is used. Both MDY and YMD put the month first, so "03/05" is
    // 5 March for them and 3 May for DMY.
    if (count == 2) {
        y = QDate::currentDate().year();
        yDigits = 4;
        if (order == QLatin1String("DMY")) {
            d = n[0];
            m = n[1];
        } else {
            m = n[0];
            d = n[1];
        }
    } else if (order == QLatin1String("DMY")) {
        d = n[0], m = n[1], y = n[2], yDigits = dig[2];
    } else if (order == QLatin1String("MDY")) {
        m = n[0], d = n[1], y = n[2], yDigits = dig[2];
    } else {
        y = n[0], yDigits = dig[0], m = n[1], d = n[2];
    }
    // The number of digits typed decides, not the value: "24" is moved into the window, while
    // "0024" stays the year 24.
    if (yDigits <= 2)
        y = anoDeDoisDigitos(y);
    if (y < 1 || y > 9999)
        return false;
    // QDate refuses impossible combinations such as 31 February, which isValid() then reports.
    data = QDate(y, m, d);
    return data.isValid();
}

// Looks for an AM or PM marker at the current position and moves past it, setting base to the
// hours to add: 0 or 12. Without a match neither the scanner nor base changes.
bool leAmPm(Scanner& sc, int& base)
{
    const QLocale loc = FormatSettings::current().locale();
    const QString rest = sc.s.mid(sc.pos);
    // Morning and afternoon texts alternate, and the parity of the index below tells them apart,
    // so additions must come in pairs. "AM" and "PM" stand before "A" and "P": otherwise "AM"
    // would match as "A" and leave an "M" unread.
    const QString candidates[] = {loc.amText(), loc.pmText(), QStringLiteral("AM"), QStringLiteral("PM"),
                                  QStringLiteral("A"), QStringLiteral("P")};
    for (int i = 0; i < 6; ++i) {
        const QString& c = candidates[i];
        if (c.isEmpty() || !rest.startsWith(c, Qt::CaseInsensitive))
            continue;
        sc.pos += int(c.size());
        base = (i % 2 == 0) ? 0 : 12;
        return true;
    }
    return false;
}

// Reads hours and minutes, then optional seconds and milliseconds, with the AM/PM marker either
// before or after them. A lone number is refused, since a separator must follow the hour.
bool leHora(Scanner& sc, QTime& hora)
{
    const FormatSettings& fs = FormatSettings::current();
    const QChar tsep = fs.timeSeparator();
    // -1 means no marker was found, so the hour is read on the 24-hour clock.
    int base = -1;
    if (leAmPm(sc, base))
        sc.skipBlanks();
    int h = 0, m = 0, s = 0, ms = 0, dig = 0;
    if (!sc.number(h, dig))
        return false;
    auto isSep = [&](QChar c) { return c == tsep || c == QLatin1Char(':'); };
    if (!isSep(sc.peek()))
        return false;
    ++sc.pos;
    if (!sc.number(m, dig))
        return false;
    if (isSep(sc.peek())) {
        ++sc.pos;
        if (!sc.number(s, dig))
            return false;
        if (sc.peek() == QLatin1Char('.') || sc.peek() == fs.decimalSeparator()) {
            ++sc.pos;
            if (!sc.number(ms, dig) || dig > 3)
                return false;
        }
    }
    sc.skipBlanks();
    if (base < 0 && !sc.atEnd())
        leAmPm(sc, base);
    if (base >= 0) {
        if (h < 1 || h > 12)
            return false;
        // The remainder turns 12 into 0 before the half day is added: 12 AM is 0, 12 PM is 12 and
        // 3 PM is 15.
        h = (h % 12) + base;
    }
    if (h > 23 || m > 59 || s > 59)
        return false;
    hora = QTime(h, m, s, ms);
    return hora.isValid();
}

} // namespace

// ---- FormatSettings ----------------------------------------------------------------------

FormatSettings::FormatSettings() { followLocale(QLocale::system()); }

// The single instance is created on the first call, from the system locale. The reference can be
// modified, so a change made through it affects later conversions everywhere in the process.
FormatSettings& FormatSettings::current()
{
    static FormatSettings instance;
    return instance;
}

QChar FormatSettings::dateSeparator() const { return primeiroSeparador(m_shortDate, QLatin1Char('/')); }
QChar FormatSettings::timeSeparator() const { return primeiroSeparador(m_longTime, QLatin1Char(':')); }

// Replaces the locale, the decimal character and both patterns together, so values given earlier
// through set() are lost.
void FormatSettings::followLocale(const QLocale& locale)
{
    m_locale = locale;
    const QString dp = locale.decimalPoint();
    m_decimal = dp.isEmpty() ? QLatin1Char('.') : dp.at(0);
    // Numbers in files are read with "," or "." only (and the files are Windows-1252): another
    // separator, such as the Arabic decimal sign, would make every number written unreadable.
    if (m_decimal != QLatin1Char(',') && m_decimal != QLatin1Char('.'))
        m_decimal = QLatin1Char('.');
    if (locale.language() == QLocale::C) {
        // No user locale configured: numeric day-month-year and a 24-hour clock.
        m_shortDate = QStringLiteral("dd/MM/yyyy");
        m_longTime = QStringLiteral("HH:mm:ss");
        return;
    }
    m_shortDate = dataNumerica(locale.dateFormat(QLocale::ShortFormat));
    m_longTime = semFusoHorario(locale.timeFormat(QLocale::LongFormat));
    // Formats with words between the fields (such as "H'h'mm" or CJK unit signs) would not
    // read back: they give way to plain numeric forms in the same order and clock.
    if (m_shortDate.isEmpty() || !soCampos(m_shortDate, "dMy", "/-.")) {
        // The order is taken from the rejected pattern before it is overwritten: "yyyy年M月d日" gives
        // YMD and becomes "yyyy/MM/dd".
        const QString order = ordemData(m_shortDate);
        m_shortDate = order == QLatin1String("MDY")   ? QStringLiteral("MM/dd/yyyy")
                      : order == QLatin1String("YMD") ? QStringLiteral("yyyy/MM/dd")
                                                      : QStringLiteral("dd/MM/yyyy");
    }
    if (m_longTime.isEmpty() || !soCampos(m_longTime, "hHmszaApP", ":.")) {
        const bool ampm = m_longTime.contains(QLatin1String("AP"), Qt::CaseInsensitive);
        m_longTime = ampm ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss");
    }
}

// Stores the values as given, without the checks followLocale makes, and keeps the current locale.
// Text written with these patterns reads back only if they hold numeric fields and separators the
// readers know.
void FormatSettings::set(QChar decimal, const QString& shortDate, const QString& longTime)
{
    m_decimal = decimal;
    m_shortDate = shortDate;
    m_longTime = longTime;
}

// Only takes a snapshot of the current settings. They can then be changed freely until the scope
// ends.
FormatSettingsScope::FormatSettingsScope()
{
    const FormatSettings& fs = FormatSettings::current();
    m_decimal = fs.decimalSeparator();
    m_shortDate = fs.shortDatePattern();
    m_longTime = fs.longTimePattern();
    m_locale = fs.locale();
}

// The delegated constructor saves the old settings before the body changes them. From then on the
// object counts as constructed, so its destructor restores them even if the body throws.
FormatSettingsScope::FormatSettingsScope(QChar decimal, const QString& shortDate, const QString& longTime)
    : FormatSettingsScope()
{
    FormatSettings::current().set(decimal, shortDate, longTime);
}

FormatSettingsScope::~FormatSettingsScope()
{
    FormatSettings& fs = FormatSettings::current();
    // The order matters: followLocale() rewrites the decimal character and the patterns, so the
    // saved ones must be set after it. Nested scopes have to end in reverse order of creation, as
    // local variables do.
    fs.followLocale(m_locale);
    fs.set(m_decimal, m_shortDate, m_longTime);
}

// The base class holds the message as UTF-8 for what(), while m_message keeps the QString itself.
ConversionError::ConversionError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

// ---- Day numbers -------------------------------------------------------------------------

void decompoeData(double dia, QDate& data, QTime& hora)
{
    // A number that is not finite or lies outside the calendar gives a null date and time, which
    // callers detect with isValid(). The test also keeps the conversion to qint64 below within
    // range.
    if (!std::isfinite(dia) || dia < DiaMinimo || dia >= DiaMaximo) {
        data = QDate();
        hora = QTime();
        return;
    }
    // The whole number is rounded to milliseconds before it is split, so that rounding can carry
    // into the next day: 0.9999999999 becomes 86400000 ms, which is day 1 at 00:00, instead of a
    // time past the end of day 0.
    const qint64 t = qint64(std::nearbyint(dia * double(MsPorDia)));
    const qint64 dias = t / MsPorDia; // toward zero: the fraction of a negative number is its time
    const qint64 ms = std::llabs(t) % MsPorDia;
    data = dataBase().addDays(dias);
    hora = QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime numeroParaDataHora(double dia)
{
    QDate d;
    QTime h;
    decompoeData(dia, d, h);
    if (!d.isValid())
        return {};
    return QDateTime(d, h);
}

double dataHoraParaNumero(const QDate& data, const QTime& hora)
{
    // An invalid date gives 0.0, which is also the number of midnight on 30 December 1899; callers
    // that must tell them apart have to check the date first.
    if (!data.isValid())
        return 0.0;
    const double dias = double(dataBase().daysTo(data));
    const double frac = hora.isValid() ? double(hora.msecsSinceStartOfDay()) / double(MsPorDia) : 0.0;
    // Before day zero the time is subtracted, matching decompoeData: 06:00 on 29 December 1899 is
    // -1.25, which splits back into day -1 and 0.25 of a day.
    return dias >= 0 ? dias + frac : dias - frac;
}

double dataHoraParaNumero(const QDateTime& dataHora)
{
    if (!dataHora.isValid())
        return 0.0;
    // Uses the date and clock time as they stand in the QDateTime; its time zone is not carried
    // into the number.
    return dataHoraParaNumero(dataHora.date(), dataHora.time());
}

double agoraNumero() { return dataHoraParaNumero(QDateTime::currentDateTime()); }

// ---- Date and time texts -----------------------------------------------------------------

QString DateToStr(double dia)
{
    QDate d;
    QTime h;
    decompoeData(dia, d, h);
    if (!d.isValid())
        return {};
    const FormatSettings& fs = FormatSettings::current();
    return digitosAscii(fs.locale().toString(d, fs.shortDatePattern()));
}

QString TimeToStr(double dia)
{
    QDate d;
    QTime h;
    decompoeData(dia, d, h);
    if (!h.isValid())
        return {};
    const FormatSettings& fs = FormatSettings::current();
    return digitosAscii(fs.locale().toString(h, fs.longTimePattern()));
}

QString DateTimeToStr(double dia)
{
    QDate d;
    QTime h;
    decompoeData(dia, d, h);
    if (!d.isValid())
        return {};
    const FormatSettings& fs = FormatSettings::current();
    QString out = fs.locale().toString(d, fs.shortDatePattern());
    // Midnight is written as the date alone, which TryStrToDateTime reads back as 00:00. With
    // "dd/MM/yyyy" and "HH:mm:ss", 45000 gives "15/03/2023" and 45000.25 gives "15/03/2023
    // 06:00:00".
    if (h.msecsSinceStartOfDay() != 0)
        out += QLatin1Char(' ') + fs.locale().toString(h, fs.longTimePattern());
    return digitosAscii(out);
}

// Accepts a date, a date followed by a time, or a time alone, with blanks around it. Anything left
// over makes it fail, and dia is written only on success.
bool TryStrToDateTime(const QString& text, double& dia)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return false;
    Scanner sc{s};
    QDate data;
    QTime hora(0, 0);
    if (leData(sc, data)) {
        sc.skipBlanks();
        if (!sc.atEnd()) {
            if (!leHora(sc, hora))
                return false;
            sc.skipBlanks();
            if (!sc.atEnd())
                return false;
        }
    } else {
        // The failed date attempt has moved the scanner, so the time is read from the start again:
        // "06:00" loses its "06" there.
        sc.pos = 0;
        if (!leHora(sc, hora))
            return false;
        sc.skipBlanks();
        if (!sc.atEnd())
            return false;
        // A time alone falls on day zero, so the result is just the fraction: "06:00" gives 0.25.
        data = dataBase();
    }
    dia = dataHoraParaNumero(data, hora);
    return true;
}

double StrToDateTime(const QString& text)
{
    double dia = 0;
    if (!TryStrToDateTime(text, dia))
        throw ConversionError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    return dia;
}

// ---- Numbers -----------------------------------------------------------------------------

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings::current().decimalSeparator());
}

QString FloatToStr(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Also catches negative zero, which would otherwise be written as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0.3". The price is
    // that some doubles do not read back to exactly the same value.
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        const QString mant = s.left(e);
        QString exp = s.mid(e + 1);
        bool neg = false;
        if (exp.startsWith(QLatin1Char('-'))) {
            neg = true;
            exp.remove(0, 1);
        } else if (exp.startsWith(QLatin1Char('+'))) {
            exp.remove(0, 1);
        }
        // The exponent loses its plus sign and leading zeros: "1.5e+20" becomes "1.5E20" and
        // "1e-05" becomes "1E-5". The size test keeps at least one digit.
        while (exp.size() > 1 && exp.startsWith(QLatin1Char('0')))
            exp.remove(0, 1);
        s = mant + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    s.replace(QLatin1Char('.'), decimalSeparator);
    return s;
}

QString FloatToStrFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return FloatToStr(value);
    if (decimals < 0)
        decimals = 0;
    QString s = QString::number(value, 'f', decimals);
    if (s.startsWith(QLatin1Char('-'))) {
        // A small negative value can round to nothing but zeros: -0.001 with two decimals is
        // "-0.00" here and loses its sign. This runs before the separator is replaced, since it
        // compares with '.'.
        bool allZero = true;
        for (qsizetype i = 1; i < s.size() && allZero; ++i)
            allZero = s.at(i) == QLatin1Char('0') || s.at(i) == QLatin1Char('.');
        if (allZero)
            s.remove(0, 1); // no "-0,00"
    }
    s.replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator());
    return s;
}

// Only the current decimal character is accepted, and no thousands separators: with ',' set, "1,5"
// reads as 1.5 while "1.5" and "1.234,5" are refused.
bool TryStrToFloat(const QString& text, double& value)
{
    // The text is checked and copied into the plain form "[-]digits[.digits][e[-]digits]",
    // which std::from_chars reads (correctly rounded, as QLocale::c() would).
    const char16_t sep = FormatSettings::current().decimalSeparator().unicode();
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    const qsizetype n = text.size();
    std::string c;
    c.reserve(size_t(n) + 2);
    qsizetype i = 0;
    auto blank = [&](qsizetype k) { return t[k] == u' ' || t[k] == u'\t'; };
    auto isDigit = [&](qsizetype k) { return t[k] >= u'0' && t[k] <= u'9'; };
    while (i < n && blank(i))
        ++i;
    if (i < n && (t[i] == u'+' || t[i] == u'-')) {
        // A plus sign is skipped rather than copied, because std::from_chars does not accept one
        // in front of a number.
        if (t[i] == u'-')
            c.push_back('-');
        ++i;
    }
    int intDigits = 0;
    while (i < n && isDigit(i)) {
        c.push_back(char(t[i++]));
        ++intDigits;
    }
    // Supplies the missing zero, so ",5" is copied as "0.5" when ',' is the separator.
    if (intDigits == 0)
        c.push_back('0');
    int fracDigits = 0;
    if (i < n && t[i] == sep) {
        ++i;
        const size_t ponto = c.size();
        c.push_back('.');
        while (i < n && isDigit(i)) {
            c.push_back(char(t[i++]));
            ++fracDigits;
        }
        // A separator with no digits after it is taken out again: "5," is copied as "5".
        if (fracDigits == 0)
            c.resize(ponto);
    }
    // At least one digit is required on either side, which refuses empty text, a lone sign and a
    // lone separator.
    if (intDigits + fracDigits == 0)
        return false;
    if (i < n && (t[i] == u'e' || t[i] == u'E')) {
        c.push_back('e');
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-')) {
            if (t[i] == u'-')
                c.push_back('-');
            ++i;
        }
        int expDigits = 0;
        while (i < n && isDigit(i)) {
            c.push_back(char(t[i++]));
            ++expDigits;
        }
        if (expDigits == 0)
            return false;
    }
    while (i < n && blank(i))
        ++i;
    if (i != n)
        return false;
    // Read into a local variable, so value keeps its old content on failure. An exponent too large
    // for a double, as in "1e999", is reported through r.ec and refused.
    double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    if (r.ec != std::errc() || r.ptr != c.data() + c.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

} // namespace koru
