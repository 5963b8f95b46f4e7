#include "platform/FormatSettings.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

using namespace koru;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

} // namespace

TEST(FormatSettings, FollowsTheGivenLocale)
{
    FormatSettingsScope keep;
    FormatSettings& fs = FormatSettings::current();

    fs.followLocale(QLocale(QStringLiteral("pt_BR")));
    EXPECT_EQ(fs.decimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(fs.shortDatePattern(), S("dd/MM/yyyy"));
    EXPECT_EQ(fs.longTimePattern(), S("HH:mm:ss")); // time zone left out
    EXPECT_EQ(fs.dateSeparator(), QLatin1Char('/'));
    EXPECT_EQ(fs.timeSeparator(), QLatin1Char(':'));

    fs.followLocale(QLocale(QStringLiteral("en_US")));
    EXPECT_EQ(fs.decimalSeparator(), QLatin1Char('.'));
    EXPECT_EQ(fs.shortDatePattern(), S("M/d/yy"));
    EXPECT_EQ(fs.longTimePattern(), S("h:mm:ss AP"));

    fs.followLocale(QLocale(QStringLiteral("es_ES")));
    EXPECT_EQ(fs.longTimePattern(), S("H:mm:ss"));

    fs.followLocale(QLocale(QStringLiteral("de_DE")));
    EXPECT_EQ(fs.dateSeparator(), QLatin1Char('.'));

    // Numbers in files are read with "," or "." only: the Arabic decimal sign gives way to ".".
    for (const char* locale : {"ar_EG", "fa_IR"}) {
        fs.followLocale(QLocale(QString::fromLatin1(locale)));
        EXPECT_EQ(fs.decimalSeparator(), QLatin1Char('.')) << locale;
        double back = 0;
        EXPECT_TRUE(TryStrToFloat(FloatToStr(2.5), back) && back == 2.5) << locale;
    }

    // The C locale has month names in its short format; the service keeps dates numeric.
    fs.followLocale(QLocale::c());
    EXPECT_EQ(fs.shortDatePattern(), S("dd/MM/yyyy"));
    EXPECT_EQ(fs.decimalSeparator(), QLatin1Char('.'));
}

TEST(FormatSettings, ScopeRestoresTheSettings)
{
    const QChar before = FormatSettings::current().decimalSeparator();
    const QString date = FormatSettings::current().shortDatePattern();
    {
        FormatSettingsScope scope(before == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(','), S("yyyy-MM-dd"));
        EXPECT_NE(FormatSettings::current().decimalSeparator(), before);
        EXPECT_EQ(FormatSettings::current().shortDatePattern(), S("yyyy-MM-dd"));
    }
    EXPECT_EQ(FormatSettings::current().decimalSeparator(), before);
    EXPECT_EQ(FormatSettings::current().shortDatePattern(), date);
}

TEST(DayNumbers, RoundToTheMillisecond)
{
    struct Case {
        double dia;
        QDate data;
        QTime hora;
    } cases[] = {
        {44931.4270833333, QDate(2023, 1, 5), QTime(10, 15, 0)}, // not 10:14:59.999
        {0.0, QDate(1899, 12, 30), QTime(0, 0)},
        {1.5, QDate(1899, 12, 31), QTime(12, 0)},
        {-1.25, QDate(1899, 12, 29), QTime(6, 0)}, // negative: the fraction is the time
        {45356.29732638889, QDate(2024, 3, 5), QTime(7, 8, 9)},
        {45000.99999999999, QDate(2023, 3, 16), QTime(0, 0)}, // rounds up into the next day
        {40000.0, QDate(2009, 7, 6), QTime(0, 0)},
    };
    for (const Case& c : cases) {
        QDate d;
        QTime t;
        decompoeData(c.dia, d, t);
        EXPECT_EQ(d, c.data) << c.dia;
        EXPECT_EQ(t, c.hora) << c.dia;
    }
}

TEST(DayNumbers, BackAndForth)
{
    EXPECT_DOUBLE_EQ(dataHoraParaNumero(QDate(2023, 1, 5), QTime(10, 15)), 44931.0 + 10.25 / 24.0);
    EXPECT_DOUBLE_EQ(dataHoraParaNumero(QDate(1899, 12, 29), QTime(6, 0)), -1.25);
    EXPECT_EQ(dataHoraParaNumero(QDate(), QTime(6, 0)), 0.0);

    // Every millisecond-exact time survives a round trip.
    for (int ms = 0; ms < 86400000; ms += 86399 * 7 + 13) {
        const QTime t = QTime::fromMSecsSinceStartOfDay(ms);
        QDate d2;
        QTime t2;
        decompoeData(dataHoraParaNumero(QDate(2031, 7, 14), t), d2, t2);
        ASSERT_EQ(d2, QDate(2031, 7, 14));
        ASSERT_EQ(t2, t);
    }

    const QDateTime dt = numeroParaDataHora(44931.4270833333);
    EXPECT_EQ(dt.date(), QDate(2023, 1, 5));
    EXPECT_EQ(dt.time(), QTime(10, 15));

    QDate d;
    QTime t;
    decompoeData(std::nan(""), d, t);
    EXPECT_FALSE(d.isValid());
    decompoeData(1e12, d, t);
    EXPECT_FALSE(d.isValid());
    EXPECT_FALSE(numeroParaDataHora(INFINITY).isValid());

    EXPECT_FALSE(temData(39999.99));
    EXPECT_TRUE(temData(40000.0));
    EXPECT_GT(agoraNumero(), 46000.0);
}

TEST(DateTexts, WrittenWithTheSystemPatterns)
{
    FormatSettingsScope scope(QLatin1Char(','), S("dd/MM/yyyy"), S("HH:mm:ss"));
    EXPECT_EQ(DateTimeToStr(44931.4270833333), S("05/01/2023 10:15:00"));
    EXPECT_EQ(DateTimeToStr(44931.0), S("05/01/2023")); // midnight: no time
    EXPECT_EQ(DateToStr(44931.4270833333), S("05/01/2023"));
    EXPECT_EQ(TimeToStr(44931.4270833333), S("10:15:00"));

    FormatSettings::current().set(QLatin1Char('.'), S("M/d/yy"), S("h:mm:ss AP"));
    EXPECT_EQ(DateTimeToStr(44931.75), S("1/5/23 6:00:00 PM"));
    EXPECT_TRUE(DateTimeToStr(std::nan("")).isEmpty());
}

TEST(DateTexts, ReadInTheOrderOfTheShortPattern)
{
    FormatSettingsScope scope(QLatin1Char(','), S("dd/MM/yyyy"), S("HH:mm:ss"));
    struct Case {
        const char* text;
        QDate data;
        QTime hora;
    } dmy[] = {
        {"05/01/2023 10:15:00", QDate(2023, 1, 5), QTime(10, 15)},
        {"05/03/24 07:08:09", QDate(2024, 3, 5), QTime(7, 8, 9)}, // the display form of a file stem
        {"  5/3/2024  ", QDate(2024, 3, 5), QTime(0, 0)},
        {"05-03-2024 7:08", QDate(2024, 3, 5), QTime(7, 8)},
        {"05.03.1980 23:59:59.250", QDate(1980, 3, 5), QTime(23, 59, 59, 250)},
        {"05/03/2024 07:08:09 PM", QDate(2024, 3, 5), QTime(19, 8, 9)},
        {"05/03/2024 12:00 AM", QDate(2024, 3, 5), QTime(0, 0)},
        {"10:15", QDate(1899, 12, 30), QTime(10, 15)}, // a time alone
        {"5. 3. 2024", QDate(2024, 3, 5), QTime(0, 0)},
    };
    for (const Case& c : dmy) {
        double dia = -1;
        ASSERT_TRUE(TryStrToDateTime(S(c.text), dia)) << c.text;
        QDate d;
        QTime t;
        decompoeData(dia, d, t);
        EXPECT_EQ(d, c.data) << c.text;
        EXPECT_EQ(t, c.hora) << c.text;
    }

    // Two-digit years fall in the 50 years before the current year or the 49 after it.
    const int now = QDate::currentDate().year();
    const int older = (now - 50) % 100;
    const int newer = (now + 49) % 100;
    QDate d;
    QTime t;
    decompoeData(StrToDateTime(QStringLiteral("01/01/%1").arg(older, 2, 10, QLatin1Char('0'))), d, t);
    EXPECT_EQ(d.year(), now - 50);
    decompoeData(StrToDateTime(QStringLiteral("01/01/%1").arg(newer, 2, 10, QLatin1Char('0'))), d, t);
    EXPECT_EQ(d.year(), now + 49);

    // Day and month without a year: the current year.
    decompoeData(StrToDateTime(S("24/12")), d, t);
    EXPECT_EQ(d, QDate(now, 12, 24));

    // Month first and year first patterns.
    FormatSettings::current().set(QLatin1Char('.'), S("M/d/yy"), S("h:mm:ss AP"));
    decompoeData(StrToDateTime(S("1/5/23 6:00:00 PM")), d, t);
    EXPECT_EQ(d, QDate(2023, 1, 5));
    EXPECT_EQ(t, QTime(18, 0));
    FormatSettings::current().set(QLatin1Char('.'), S("yyyy-MM-dd"), S("HH:mm:ss"));
    decompoeData(StrToDateTime(S("2023-01-05 10:15:00")), d, t);
    EXPECT_EQ(d, QDate(2023, 1, 5));
}

TEST(DateTexts, RejectsWhatIsNoDate)
{
    FormatSettingsScope scope(QLatin1Char(','), S("dd/MM/yyyy"), S("HH:mm:ss"));
    const char* bad[] = {"", "   ", "abc", "44931,42", "10", "31/02/2023", "05/13/2023", "05/01/2023 25:00",
                         "05/01/2023 10:60", "05/01/2023 10:15 x", "05/01/2023x", "13:00 PM", "05/01/2023 10:15:00.1234",
                         "1/1/12345", "05/01/2023 10"};
    for (const char* b : bad) {
        double dia = 7;
        EXPECT_FALSE(TryStrToDateTime(S(b), dia)) << b;
        EXPECT_EQ(dia, 7.0) << b;
        EXPECT_THROW(StrToDateTime(S(b)), ConversionError) << b;
    }
}

TEST(DateTexts, RoundTripThroughTheSystemForm)
{
    for (const char* locale : {"pt_BR", "en_US", "de_DE", "es_ES", "ja_JP", "fr_CA", "ko_KR", "cs_CZ", "hu_HU", "zh_CN",
                               "ar_EG", "fa_IR", "bn_BD", "ff_Adlm_SN"}) {
        FormatSettingsScope keep;
        FormatSettings::current().followLocale(QLocale(QString::fromLatin1(locale)));
        const double dia = dataHoraParaNumero(QDate(2024, 3, 5), QTime(17, 8, 9));
        double back = 0;
        ASSERT_TRUE(TryStrToDateTime(DateTimeToStr(dia), back)) << locale << " " << DateTimeToStr(dia).toStdString();
        EXPECT_DOUBLE_EQ(back, dia) << locale;
    }
}

TEST(NumberTexts, FloatToStrInTheSystemForm)
{
    struct Case {
        double v;
        const char* comma;
    } cases[] = {
        {0.0, "0"},
        {1.5, "1,5"},
        {-2.25, "-2,25"},
        {44931.4270833333, "44931,4270833333"},
        {double(0.1f), "0,100000001490116"}, // a single-precision value widened
        {1e20, "1E20"},
        {1.5e-7, "1,5E-7"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1,23456789012346E15"},
    };
    {
        FormatSettingsScope scope(QLatin1Char(','));
        for (const Case& c : cases)
            EXPECT_EQ(FloatToStr(c.v), S(c.comma)) << c.v;
        EXPECT_EQ(FloatToStrFixed(3.14159, 2), S("3,14"));
        EXPECT_EQ(FloatToStrFixed(-0.001, 2), S("0,00"));
        EXPECT_EQ(FloatToStrFixed(2.0, 0), S("2"));
        EXPECT_EQ(FloatToStrFixed(1234567.891, 1), S("1234567,9"));
    }
    {
        FormatSettingsScope scope(QLatin1Char('.'));
        for (const Case& c : cases)
            EXPECT_EQ(FloatToStr(c.v), S(c.comma).replace(QLatin1Char(','), QLatin1Char('.'))) << c.v;
        EXPECT_EQ(FloatToStrFixed(3.14159, 3), S("3.142"));
    }
}

TEST(NumberTexts, StrToFloatWithTheSystemSeparator)
{
    for (QChar sep : {QLatin1Char(','), QLatin1Char('.')}) {
        FormatSettingsScope scope(sep);
        auto T = [&](const char* s) { return S(s).replace(QLatin1Char('#'), sep); };
        struct Case {
            const char* text;
            double v;
        } good[] = {{"1#5", 1.5}, {" -2#25 ", -2.25}, {"+3", 3.0}, {"#5", 0.5}, {"7#", 7.0}, {"1#5E3", 1500.0},
                    {"2e-2", 0.02}, {"44931#4270833333", 44931.4270833333},
                    {"123456789012345678901234567890", 1.2345678901234568e29}, {"4#9e-324", 4.9e-324}};
        for (const Case& c : good) {
            double v = 0;
            ASSERT_TRUE(TryStrToFloat(T(c.text), v)) << c.text;
            EXPECT_DOUBLE_EQ(v, c.v) << c.text;
        }
        const QChar other = sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
        const QString bad[] = {S(""), S("#"), T("1#2#3"), T("1e"), S("abc"), S("1 2"), S("--1"), S("1e999"), S("1e-400"),
                               QStringLiteral("1%12").arg(other), S("0x10")};
        for (const QString& b : bad) {
            double v = 9;
            EXPECT_FALSE(TryStrToFloat(b, v)) << b.toStdString();
            EXPECT_EQ(v, 9.0);
            EXPECT_THROW(StrToFloat(b), ConversionError) << b.toStdString();
        }
    }
}
