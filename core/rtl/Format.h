#pragma once

// Number and date-time text in the pattern languages the documents store: FormatFloat patterns
// ("#,##0.00", "0.0 mm", "0.00E+00", sections "pos;neg;zero"), the general float form, and
// FormatDateTime patterns ("dd-mm-yyyy hh:nn"). Date-times are days since 1899-12-30 with the
// time of day as fraction.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <array>

class QLocale;

namespace kvt {

using TDateTime = double;

// Separators, formats and names the patterns draw on. The defaults are English with "." as
// decimal point and "," between thousands, independent of the machine's locale.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("m/d/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, mmmm d, yyyy");
    QString ShortTimeFormat = QStringLiteral("h:mm ampm");
    QString LongTimeFormat = QStringLiteral("h:mm:ss ampm");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    std::array<QString, 12> ShortMonthNames{
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    std::array<QString, 12> LongMonthNames{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"),   QStringLiteral("May"),      QStringLiteral("June"),
        QStringLiteral("July"),    QStringLiteral("August"),   QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    // Sunday first.
    std::array<QString, 7> ShortDayNames{
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    std::array<QString, 7> LongDayNames{QStringLiteral("Sunday"),   QStringLiteral("Monday"),
                                        QStringLiteral("Tuesday"),  QStringLiteral("Wednesday"),
                                        QStringLiteral("Thursday"), QStringLiteral("Friday"),
                                        QStringLiteral("Saturday")};

    // The separators, names and date and time forms of a locale (the user's, for texts shown to
    // the user).
    static TFormatSettings FromLocale(const QLocale& locale);
};

// The English defaults above; machine-read text (SVG, JSON) uses these, so "." always.
const TFormatSettings& DefaultFormatSettings();

// `0` digit, `#` optional digit, `.` decimal point (the first one), `,` anywhere: thousands
// separators, `E+`/`E-`/`e+`/`e-` with up to four `0`: exponent form, '...' and "..." literal
// text, `;` between the sections for positive, negative and zero values; any other character is
// literal. Digits round half away from zero, from the value's exact binary rounded once to 15
// significant digits. A value that rounds to zero with the first section's decimals takes the
// zero section. An empty pattern (or empty first section), and a value of more than 18 integer
// digits under a pattern without exponent, give FloatToStr.
QString FormatFloat(QStringView format, double value,
                    const TFormatSettings& settings = DefaultFormatSettings());

// The general form: 15 significant digits, no trailing zeros; exponent form ("1E20",
// "1E-5") when more than 15 integer digits or below 0.0001.
QString FloatToStr(double value, const TFormatSettings& settings = DefaultFormatSettings());

// Blanks around, a sign, digits with the settings' decimal separator, an optional exponent.
bool TryStrToFloat(QStringView text, double& value,
                   const TFormatSettings& settings = DefaultFormatSettings());
// As TryStrToFloat; raises EConvertError for text that is not a number.
double StrToFloat(QStringView text, const TFormatSettings& settings = DefaultFormatSettings());

// d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm (minutes when the last
// letter before them, quoted text aside, is h), yy yyyy, h hh, n nn, s ss, z zzz, t (short time) tt
// (long time), c (short date and long time, the time left out at midnight), am/pm a/p ampm (12-hour
// clock), / and : separators, quoted literals. Letters in any case. An empty pattern means "c". A
// value outside 0001-01-01 .. 9999-12-31 raises EConvertError.
QString FormatDateTime(QStringView format, TDateTime value,
                       const TFormatSettings& settings = DefaultFormatSettings());

// Conversions between the day count and Qt's date and time (no time zone: wall-clock values).
// Before 1899-12-30 the fraction still counts forward in the day: -1.25 is 1899-12-29 06:00.
TDateTime EncodeDateTime(const QDate& date, const QTime& time = QTime(0, 0));
TDateTime DateTimeFromQDateTime(const QDateTime& dateTime);
// Rounded to the millisecond; invalid (null) results outside 0001..9999 or for NaN.
QDate DateOf(TDateTime value);
QTime TimeOf(TDateTime value);
QDateTime DateTimeToQDateTime(TDateTime value);

} // namespace kvt
