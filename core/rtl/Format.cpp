#include "core/rtl/Format.h"

#include "core/rtl/Exception.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace kvt {

const TFormatSettings& DefaultFormatSettings() {
    static const TFormatSettings settings;
    return settings;
}

// --- Decimal digits --------------------------------------------------------------------------

namespace {

// A non-negative value as decimal digits: value = 0.d1d2d3... x 10^pointPos. No leading or
// trailing zeros in `digits`; zero has no digits.
struct Decimal {
    std::string digits;
    int pointPos = 0;

    bool IsZero() const { return digits.empty(); }
    // The digit at `index` counted from the first significant one; zeros outside.
    char DigitAt(int index) const {
        return index >= 0 && index < int(digits.size()) ? digits[size_t(index)] : '0';
    }
    void Trim() {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        if (digits.empty()) pointPos = 0;
    }
    // Keeps `keep` digits, rounding half away from zero.
    void RoundToDigits(int keep) {
        if (keep >= int(digits.size())) return;
        if (keep < 0) {
            digits.clear();
            pointPos = 0;
            return;
        }
        const bool up = digits[size_t(keep)] >= '5';
        digits.resize(size_t(keep));
        if (up) {
            int i = keep - 1;
            while (i >= 0 && digits[size_t(i)] == '9')
                digits[size_t(i--)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');
                ++pointPos;
            }
        }
        Trim();
    }
    void RoundToDecimals(int decimals) { RoundToDigits(pointPos + decimals); }
};

// The value's exact binary rounded once to 15 significant digits (as "%.14e"). Patterns round
// these digits again; starting from the shortest round-trip text instead would round twice
// (...900.546875 -> "...900.55" -> "...900.6").
Decimal ToDecimal(double value) {
    Decimal d;
    value = std::fabs(value);
    if (value == 0) return d;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    const std::string_view text(buf, size_t(r.ptr - buf));
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    d.pointPos = exponent + 1;
    d.Trim();
    return d;
}

QString NonFinite(double value) {
    if (std::isnan(value)) return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

// --- FormatFloat patterns --------------------------------------------------------------------

bool IsQuote(QChar c) {
    return c == u'\'' || c == u'"';
}

bool IsExponentAt(QStringView s, qsizetype i) {
    return (s[i] == u'E' || s[i] == u'e') && i + 1 < s.size() &&
           (s[i + 1] == u'+' || s[i + 1] == u'-');
}

// Index just past the closing quote of the literal starting at i (or the end).
qsizetype SkipQuoted(QStringView s, qsizetype i) {
    const qsizetype close = s.indexOf(s[i], i + 1);
    return close < 0 ? s.size() : close + 1;
}

// The text of the literal whose quote is s[i]; `next` gets the index after it. An unclosed
// literal runs to the end.
QStringView Quoted(QStringView s, qsizetype i, qsizetype& next) {
    const qsizetype close = s.indexOf(s[i], i + 1);
    if (close < 0) {
        next = s.size();
        return s.sliced(i + 1);
    }
    next = close + 1;
    return s.sliced(i + 1, close - i - 1);
}

// Up to three sections; a ';' inside quotes is literal.
std::array<QStringView, 3> SplitSections(QStringView format, int& count) {
    std::array<QStringView, 3> sections;
    count = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < format.size() && count < 2;) {
        if (IsQuote(format[i])) {
            i = SkipQuoted(format, i);
        } else if (format[i] == u';') {
            sections[size_t(count++)] = format.sliced(start, i - start);
            start = ++i;
        } else {
            ++i;
        }
    }
    const qsizetype end = [&] {
        // A fourth section and beyond are ignored.
        for (qsizetype i = start; i < format.size();) {
            if (IsQuote(format[i]))
                i = SkipQuoted(format, i);
            else if (format[i] == u';')
                return i;
            else
                ++i;
        }
        return format.size();
    }();
    sections[size_t(count++)] = format.sliced(start, end - start);
    return sections;
}

struct Layout {
    int intPlaces = 0; // digit placeholders before the decimal point
    int minInt = 0;    // of them, those from the first '0' on
    int minFrac = 0;   // up to the last '0' after the point
    int maxFrac = 0;   // every placeholder after the point
    bool thousands = false;
    bool scientific = false;
};

Layout Analyse(QStringView s) {
    Layout l;
    bool afterPoint = false;
    int firstZero = -1;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            i = SkipQuoted(s, i);
            continue;
        }
        if (IsExponentAt(s, i)) {
            l.scientific = true;
            break; // what follows the exponent is literal text
        }
        if (c == u'0' || c == u'#') {
            if (!afterPoint) {
                if (c == u'0' && firstZero < 0) firstZero = l.intPlaces;
                ++l.intPlaces;
            } else {
                ++l.maxFrac;
                if (c == u'0') l.minFrac = l.maxFrac;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            l.thousands = true;
        }
        ++i;
    }
    l.minInt = firstZero < 0 ? 0 : l.intPlaces - firstZero;
    return l;
}

QString FormatSection(QStringView s, const Layout& l, Decimal d, bool minus,
                      const TFormatSettings& fs) {
    int exponent = 0;
    if (l.scientific) {
        const int mantissaInt = std::max(1, l.intPlaces);
        d.RoundToDigits(mantissaInt + l.maxFrac);
        if (!d.IsZero()) {
            exponent = d.pointPos - mantissaInt;
            d.pointPos = mantissaInt;
        }
    } else {
        d.RoundToDecimals(l.maxFrac);
    }

    // Integer digits, padded with zeros to the minimum count.
    QString intDigits;
    for (int k = 0; k < d.pointPos; ++k)
        intDigits += QChar::fromLatin1(d.DigitAt(k));
    if (intDigits.size() < l.minInt)
        intDigits = QString(l.minInt - intDigits.size(), u'0') + intDigits;
    const int len = int(intDigits.size());

    int shownFrac = l.minFrac;
    for (int k = 0; k < l.maxFrac; ++k)
        if (d.DigitAt(d.pointPos + k) != '0') shownFrac = std::max(shownFrac, k + 1);

    QString out;
    if (minus) out += u'-';
    auto emitInt = [&](int k) {
        out += intDigits[k];
        const int fromRight = len - 1 - k;
        if (l.thousands && fromRight > 0 && fromRight % 3 == 0 && !fs.ThousandSeparator.isNull())
            out += fs.ThousandSeparator;
    };
    int intIndex = 0, fracIndex = 0;
    bool afterPoint = false, intDone = false;
    // Digits beyond the placeholders go out at the first one (or at the point when the pattern
    // has no placeholder before it).
    auto flushInt = [&](int upTo) {
        for (int k = 0; k <= upTo && k < len; ++k)
            emitInt(k);
        intDone = true;
    };
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s[i];
        if (IsQuote(c)) {
            out += Quoted(s, i, i);
            continue;
        }
        if (l.scientific && IsExponentAt(s, i)) {
            out += c;
            const bool alwaysSign = s[i + 1] == u'+';
            if (exponent < 0)
                out += u'-';
            else if (alwaysSign)
                out += u'+';
            i += 2;
            int width = 0;
            while (width < 4 && i < s.size() && s[i] == u'0')
                ++width, ++i;
            const QString e = QString::number(std::abs(exponent));
            if (e.size() < width) out += QString(width - e.size(), u'0');
            out += e;
            // The rest is literal.
            while (i < s.size()) {
                if (IsQuote(s[i]))
                    out += Quoted(s, i, i);
                else
                    out += s[i++];
            }
            break;
        }
        if (c == u'0' || c == u'#') {
            if (!afterPoint) {
                const int j = len - l.intPlaces + intIndex;
                if (intIndex == 0)
                    flushInt(j);
                else if (j >= 0)
                    emitInt(j);
                ++intIndex;
            } else {
                if (fracIndex < shownFrac)
                    out += QChar::fromLatin1(d.DigitAt(d.pointPos + fracIndex));
                ++fracIndex;
            }
        } else if (c == u'.') {
            if (!afterPoint) {
                if (!intDone && l.intPlaces == 0) flushInt(len - 1);
                afterPoint = true;
                if (shownFrac > 0) out += fs.DecimalSeparator;
            }
        } else if (c != u',') {
            out += c;
        }
        ++i;
    }
    return out;
}

} // namespace

QString FormatFloat(QStringView format, double value, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFinite(value);
    int count = 0;
    const auto sections = SplitSections(format, count);
    if (sections[0].isEmpty()) return FloatToStr(value, fs);

    const Layout first = Analyse(sections[0]);
    Decimal d = ToDecimal(value);
    // Beyond 18 integer digits a fixed pattern gives way to the general form ("1E20").
    if (!first.scientific && d.pointPos > 18) return FloatToStr(value, fs);
    Decimal rounded = d;
    if (first.scientific)
        rounded.RoundToDigits(std::max(1, first.intPlaces) + first.maxFrac);
    else
        rounded.RoundToDecimals(first.maxFrac);

    if (rounded.IsZero()) {
        if (count >= 3 && !sections[2].isEmpty())
            return FormatSection(sections[2], Analyse(sections[2]), Decimal(), false, fs);
        return FormatSection(sections[0], first, Decimal(), false, fs);
    }
    if (value < 0) {
        if (count >= 2 && !sections[1].isEmpty())
            return FormatSection(sections[1], Analyse(sections[1]), d, false, fs);
        return FormatSection(sections[0], first, d, true, fs);
    }
    return FormatSection(sections[0], first, d, false, fs);
}

QString FloatToStr(double value, const TFormatSettings& fs) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Decimal d = ToDecimal(value);
    if (d.IsZero()) return QStringLiteral("0");
    QString out;
    if (value < 0) out += u'-';
    const int n = int(d.digits.size());
    // Exponent form from 16 integer digits on and below 0.0001 (0.1 x 10^-3).
    if (d.pointPos > 15 || d.pointPos < -3) {
        out += QChar::fromLatin1(d.digits[0]);
        if (n > 1) {
            out += fs.DecimalSeparator;
            out += QString::fromLatin1(d.digits.data() + 1, n - 1);
        }
        out += u'E';
        out += QString::number(d.pointPos - 1);
        return out;
    }
    if (d.pointPos <= 0) {
        out += u'0';
    } else {
        for (int k = 0; k < d.pointPos; ++k)
            out += QChar::fromLatin1(d.DigitAt(k));
    }
    if (n > d.pointPos) {
        out += fs.DecimalSeparator;
        for (int k = d.pointPos; k < n; ++k)
            out += QChar::fromLatin1(d.DigitAt(k));
    }
    return out;
}

bool TryStrToFloat(QStringView text, double& value, const TFormatSettings& fs) {
    text = text.trimmed();
    std::string c;
    c.reserve(size_t(text.size()));
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-') c += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch >= u'0' && ch <= u'9') {
            c += char(ch.unicode());
            ++mantissaDigits;
        } else if (ch == fs.DecimalSeparator && !point) {
            c += '.';
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        c += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) c += char(text[i++].unicode());
        int expDigits = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i, ++expDigits)
            c += char(text[i].unicode());
        if (expDigits == 0) return false;
    }
    if (i != text.size()) return false;
    double v = 0;
    const auto r = std::from_chars(c.data(), c.data() + c.size(), v);
    if (r.ec != std::errc() || r.ptr != c.data() + c.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

double StrToFloat(QStringView text, const TFormatSettings& fs) {
    double v = 0;
    if (!TryStrToFloat(text, v, fs))
        throw EConvertError(
            QStringLiteral("\"%1\" is not a valid floating-point value").arg(text.toString()));
    return v;
}

// --- Date and time ---------------------------------------------------------------------------

namespace {

constexpr double kMSecsPerDay = 86400000.0;
// 0001-01-01 and 9999-12-31 as day counts.
constexpr double kMinDay = -693593.0;
constexpr double kMaxDay = 2958466.0; // exclusive

QDate Origin() {
    return QDate(1899, 12, 30);
}

struct Decoded {
    QDate date;
    int msecs = 0; // of the day
};

bool Decode(TDateTime value, Decoded& out) {
    if (!std::isfinite(value) || value <= kMinDay - 1 || value >= kMaxDay) return false;
    const double days = std::trunc(value);
    double ms = std::nearbyint(std::fabs(value - days) * kMSecsPerDay);
    int64_t day = int64_t(days);
    if (ms >= kMSecsPerDay) {
        ms = 0;
        ++day;
    }
    out.date = Origin().addDays(day);
    out.msecs = int(ms);
    return out.date.isValid() && out.date.year() >= 1 && out.date.year() <= 9999;
}

QString Pad(int v, int width) {
    return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
}

bool StartsWithCI(QStringView s, qsizetype i, QStringView what) {
    return s.size() - i >= what.size() &&
           s.sliced(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// Whether the pattern uses the 12-hour clock (am/pm, a/p or ampm outside quotes).
bool Uses12Hour(QStringView f) {
    for (qsizetype i = 0; i < f.size();) {
        if (IsQuote(f[i])) {
            i = SkipQuoted(f, i);
            continue;
        }
        if (StartsWithCI(f, i, u"am/pm") || StartsWithCI(f, i, u"a/p") ||
            StartsWithCI(f, i, u"ampm"))
            return true;
        ++i;
    }
    return false;
}

void FormatInto(QString& out, QStringView f, const Decoded& v, const TFormatSettings& fs,
                int depth) {
    if (depth > 3) return; // formats that name each other
    if (f.isEmpty()) f = u"c";
    const bool h12 = Uses12Hour(f);
    const QDate& date = v.date;
    const int hour = v.msecs / 3600000, minute = v.msecs / 60000 % 60;
    const int second = v.msecs / 1000 % 60, msec = v.msecs % 1000;
    bool afterHour = false;

    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        if (IsQuote(c)) {
            out += Quoted(f, i, i);
            continue;
        }
        const char16_t lc = c.toLower().unicode();
        // Only the letters that count their repeats measure the run, so a long stretch of other
        // characters is copied in one pass.
        qsizetype run = 1;
        if (QStringView(u"dmyhnszt").contains(QChar(lc)))
            while (i + run < f.size() && f[i + run].toLower() == c.toLower())
                ++run;
        switch (lc) {
        case u'd':
            if (run == 1)
                out += QString::number(date.day());
            else if (run == 2)
                out += Pad(date.day(), 2);
            else if (run == 3)
                out += fs.ShortDayNames[size_t(date.dayOfWeek() % 7)];
            else if (run == 4)
                out += fs.LongDayNames[size_t(date.dayOfWeek() % 7)];
            else if (run == 5)
                FormatInto(out, fs.ShortDateFormat, v, fs, depth + 1);
            else
                FormatInto(out, fs.LongDateFormat, v, fs, depth + 1);
            afterHour = false;
            i += run;
            continue;
        case u'm':
            if (afterHour) {
                out += run == 1 ? QString::number(minute) : Pad(minute, 2);
            } else if (run == 1) {
                out += QString::number(date.month());
            } else if (run == 2) {
                out += Pad(date.month(), 2);
            } else if (run == 3) {
                out += fs.ShortMonthNames[size_t(date.month() - 1)];
            } else {
                out += fs.LongMonthNames[size_t(date.month() - 1)];
            }
            afterHour = false;
            i += run;
            continue;
        case u'y':
            out += run <= 2 ? Pad(date.year() % 100, 2) : Pad(date.year(), 4);
            afterHour = false;
            i += run;
            continue;
        case u'h': {
            const int h = h12 ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
            out += run == 1 ? QString::number(h) : Pad(h, 2);
            afterHour = true;
            i += run;
            continue;
        }
        case u'n':
            out += run == 1 ? QString::number(minute) : Pad(minute, 2);
            afterHour = false;
            i += run;
            continue;
        case u's':
            out += run == 1 ? QString::number(second) : Pad(second, 2);
            afterHour = false;
            i += run;
            continue;
        case u'z':
            out += run < 3 ? QString::number(msec) : Pad(msec, 3);
            afterHour = false;
            i += run;
            continue;
        case u't':
            FormatInto(out, run == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, v, fs, depth + 1);
            afterHour = false;
            i += run;
            continue;
        case u'c':
            FormatInto(out, fs.ShortDateFormat, v, fs, depth + 1);
            if (v.msecs != 0) {
                out += u' ';
                FormatInto(out, fs.LongTimeFormat, v, fs, depth + 1);
            }
            afterHour = false;
            i += 1;
            continue;
        case u'a':
            if (StartsWithCI(f, i, u"am/pm")) {
                out += hour < 12 ? f.sliced(i, 2) : f.sliced(i + 3, 2);
                i += 5;
            } else if (StartsWithCI(f, i, u"a/p")) {
                out += hour < 12 ? f[i] : f[i + 2];
                i += 3;
            } else if (StartsWithCI(f, i, u"ampm")) {
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4;
            } else {
                out += c;
                ++i;
            }
            afterHour = false;
            continue;
        case u'/':
            out += fs.DateSeparator;
            ++i;
            continue;
        case u':':
            out += fs.TimeSeparator;
            ++i;
            continue;
        default:
            // Any other letter, though literal, ends the hour: "h x mm" shows the month.
            if (c.isLetter()) afterHour = false;
            out += c;
            ++i;
            continue;
        }
    }
}

} // namespace

QString FormatDateTime(QStringView format, TDateTime value, const TFormatSettings& fs) {
    Decoded v;
    if (!Decode(value, v))
        throw EConvertError(QStringLiteral("Invalid date-time value %1").arg(value));
    QString out;
    FormatInto(out, format, v, fs, 0);
    return out;
}

TDateTime EncodeDateTime(const QDate& date, const QTime& time) {
    const double days = double(Origin().daysTo(date));
    const double fraction = time.isValid() ? time.msecsSinceStartOfDay() / kMSecsPerDay : 0.0;
    return days >= 0 ? days + fraction : days - fraction;
}

TDateTime DateTimeFromQDateTime(const QDateTime& dateTime) {
    return EncodeDateTime(dateTime.date(), dateTime.time());
}

QDate DateOf(TDateTime value) {
    Decoded v;
    return Decode(value, v) ? v.date : QDate();
}

QTime TimeOf(TDateTime value) {
    Decoded v;
    return Decode(value, v) ? QTime::fromMSecsSinceStartOfDay(v.msecs) : QTime();
}

QDateTime DateTimeToQDateTime(TDateTime value) {
    Decoded v;
    if (!Decode(value, v)) return QDateTime();
    return QDateTime(v.date, QTime::fromMSecsSinceStartOfDay(v.msecs));
}

// --- Settings of a locale ----------------------------------------------------------------------

namespace {

// Qt date and time patterns to ours: d M y h m s z agree (our letters ignore case), H is h,
// AP becomes ampm, Qt's zone t is dropped, and every other letter, literal in Qt, is quoted.
QString FromQtPattern(const QString& qt) {
    QString out;
    for (qsizetype i = 0; i < qt.size();) {
        const QChar c = qt[i];
        if (c == u'\'') {
            const qsizetype end = qt.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? qt.size() : end + 1;
            out += qt.sliced(i, stop - i);
            i = stop;
        } else if (c == u'A' || c == u'a') {
            out += QStringLiteral("ampm");
            i += (i + 1 < qt.size() && (qt[i + 1] == u'P' || qt[i + 1] == u'p')) ? 2 : 1;
        } else if (c == u't') {
            ++i; // Qt's time zone: a wall-clock value has none
        } else if (c == u'H') {
            out += u'h';
            ++i;
        } else if (c.isLetter() && !QStringView(u"dMyhmsz").contains(c)) {
            out += u'\'' + QString(c) + u'\''; // literal in Qt, a specifier in ours
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out.trimmed();
}

QChar FirstSeparator(const QString& pattern, QChar fallback) {
    for (const QChar c : pattern)
        if (!c.isLetter() && c != u'\'' && !c.isSpace()) return c;
    return fallback;
}

} // namespace

namespace {

TFormatSettings SettingsOf(const QLocale& locale) {
    TFormatSettings s;
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    if (!point.isEmpty()) s.DecimalSeparator = point[0];
    s.ThousandSeparator = group.isEmpty() ? QChar() : group[0];
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    s.DateSeparator = FirstSeparator(shortDate, u'/');
    s.TimeSeparator = FirstSeparator(shortTime, u':');
    s.ShortDateFormat = FromQtPattern(shortDate);
    s.LongDateFormat = FromQtPattern(locale.dateFormat(QLocale::LongFormat));
    s.ShortTimeFormat = FromQtPattern(shortTime);
    s.LongTimeFormat = FromQtPattern(locale.timeFormat(QLocale::LongFormat));
    if (!locale.amText().isEmpty()) s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty()) s.TimePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[size_t(m - 1)] = locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[size_t(m - 1)] = locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) { // Qt counts from Monday, ours from Sunday
        s.ShortDayNames[size_t(d % 7)] = locale.dayName(d, QLocale::ShortFormat);
        s.LongDayNames[size_t(d % 7)] = locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}

} // namespace

TFormatSettings TFormatSettings::FromLocale(const QLocale& locale) {
    // Captions ask for the user's settings on every paint; a locale's names are read once. One
    // entry a thread: the locale rarely changes while a program runs.
    thread_local std::optional<std::pair<QLocale, TFormatSettings>> last;
    if (!last || !(last->first == locale)) last.emplace(locale, SettingsOf(locale));
    return last->second;
}

} // namespace kvt
