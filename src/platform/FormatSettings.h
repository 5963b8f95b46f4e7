#pragma once
// The system's number and date format: decimal separator, short date pattern and long time
// pattern. By default it follows the user's locale (QLocale::system()); tests set it.
//
// Dates are day numbers since 30 December 1899 with the time of day as the fraction (a
// double). Every conversion to a calendar time rounds to the nearest millisecond first, so
// 44931.4270833333 is 5 January 2023 10:15:00, not 10:14:59.999.
//
// The patterns use Qt's date-time syntax (d dd M MM yy yyyy, h hh H HH m mm s ss z zzz AP ap).
// Read and set them on the main thread (start-up, language switch, tests).
#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <stdexcept>

namespace koru {

class FormatSettings {
public:
    // The one instance every reader uses.
    static FormatSettings& current();

    QChar decimalSeparator() const { return m_decimal; }
    QString shortDatePattern() const { return m_shortDate; }
    QString longTimePattern() const { return m_longTime; }
    // The first separator character of each pattern ('/' and ':' when there is none).
    QChar dateSeparator() const;
    QChar timeSeparator() const;
    // The locale that gives month and day names and the AM/PM texts.
    QLocale locale() const { return m_locale; }

    void setDecimalSeparator(QChar c) { m_decimal = c; }
    void setShortDatePattern(const QString& p) { m_shortDate = p; }
    void setLongTimePattern(const QString& p) { m_longTime = p; }
    // Takes the three settings from a locale (time-zone fields of its time format dropped; a
    // decimal separator other than "," or "." becomes ".").
    void followLocale(const QLocale& locale = QLocale::system());

    // Shortcut for tests: e.g. set(',', "dd/MM/yyyy", "HH:mm:ss").
    void set(QChar decimal, const QString& shortDate, const QString& longTime);

private:
    FormatSettings();
    QLocale m_locale;
    QChar m_decimal;
    QString m_shortDate;
    QString m_longTime;
};

// Keeps the current settings and restores them when it goes out of scope (tests).
class FormatSettingsScope {
public:
    FormatSettingsScope();
    FormatSettingsScope(QChar decimal, const QString& shortDate = QStringLiteral("dd/MM/yyyy"),
                        const QString& longTime = QStringLiteral("HH:mm:ss"));
    ~FormatSettingsScope();
    FormatSettingsScope(const FormatSettingsScope&) = delete;
    FormatSettingsScope& operator=(const FormatSettingsScope&) = delete;

private:
    QChar m_decimal;
    QString m_shortDate;
    QString m_longTime;
    QLocale m_locale;
};

// A text that is not a number or not a date where one was required.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// ---- Day numbers -------------------------------------------------------------------------

// Day numbers below this are no date (6 July 2009 and earlier are not measurement dates).
inline constexpr double DataMinima = 40000.0;
inline bool temData(double dia) { return dia >= DataMinima; }

// Calendar date and wall-clock time of a day number, rounded to the millisecond. A number
// outside the calendar (NaN, infinite, beyond year 9999) gives an invalid date and time.
void decompoeData(double dia, QDate& data, QTime& hora);
// The same as a local date-time. In a daylight-saving gap Qt moves the time forward.
QDateTime numeroParaDataHora(double dia);
// Day number of a wall-clock date and time (the date-time's own date() and time()).
double dataHoraParaNumero(const QDate& data, const QTime& hora);
double dataHoraParaNumero(const QDateTime& dataHora);
// The current local date and time as a day number.
double agoraNumero();

// ---- Date and time texts in the system's format ------------------------------------------

// Short date followed, unless the time is exactly midnight, by a blank and the long time.
// Digits are always ASCII digits, whatever digits the locale has.
QString DateTimeToStr(double dia);
QString DateToStr(double dia);
QString TimeToStr(double dia);

// Reads a date, a time, or a date followed by a time in the order of the short date pattern:
// numbers separated by the date separator (also '/', '-' and '.'), a year of one or two digits
// taken in the window of 50 years before the current year, a missing year meaning the current
// one; the time as h:m[:s[.zzz]] with an optional AM/PM. Surrounding blanks are ignored.
bool TryStrToDateTime(const QString& text, double& dia);
// As above; raises ConversionError on a text that is not a date and time.
double StrToDateTime(const QString& text);

// ---- Numbers in the system's format ------------------------------------------------------

// A real number in general format with 15 significant digits and the system's decimal
// separator: 1.5 gives "1,5" with a comma separator, 1e20 "1E20", 0.00001 "1E-5".
QString FloatToStr(double value);
// The same with the given decimal separator.
QString FloatToStr(double value, QChar decimalSeparator);
// Fixed notation with the given decimals and the system's decimal separator, no grouping.
QString FloatToStrFixed(double value, int decimals);
// Reads a real number written with the system's decimal separator: optional blanks, a sign,
// digits with at most one separator, an optional exponent. No grouping separators.
bool TryStrToFloat(const QString& text, double& value);
// As above; raises ConversionError on a text that is not a number.
double StrToFloat(const QString& text);

} // namespace koru
