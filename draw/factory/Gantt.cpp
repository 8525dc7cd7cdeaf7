#include "draw/factory/Gantt.h"

#include "core/foundation/Colors.h"
#include "core/rtl/Exception.h"

#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

using RE = QRegularExpression;
constexpr auto kCI = RE::CaseInsensitiveOption;

std::function<TDateTime()>& Clock() {
    static std::function<TDateTime()> clock;
    return clock;
}

// Whole days between two dates, either order.
int32_t DaysBetween(TDateTime a, TDateTime b) {
    // A hair of tolerance: day numbers with a time of day carry binary fractions.
    return static_cast<int32_t>(std::trunc(std::abs(a - b) + 1e-9));
}

bool StartsWithCI(const QString& aText, QLatin1String aPrefix) {
    return aText.startsWith(aPrefix, Qt::CaseInsensitive);
}

// "#" and a hexadecimal number (six digits or fewer get an opaque alpha), or a colour name.
bool GanttColor(const QString& aText, TAlphaColor& aColor, bool aRaise) {
    if (aText.startsWith(u'#')) {
        const QString digits = aText.mid(1);
        bool ok = false;
        const uint value = digits.toUInt(&ok, 16);
        ok = ok && !digits.isEmpty() && digits.size() <= 8 && !digits.startsWith(u'+') &&
             !digits.startsWith(u'-');
        if (!ok) {
            if (aRaise)
                throw EConvertError(QStringLiteral("'%1' is not a valid colour").arg(aText));
            return false;
        }
        aColor = digits.size() <= 6 ? (0xFF000000u | value) : value;
        return true;
    }
    TAlphaColor named = 0;
    if (TryParseColor(aText, named)) {
        aColor = named;
        return true;
    }
    if (aRaise) throw EConvertError(QStringLiteral("'%1' is not a valid colour").arg(aText));
    return false;
}

// The text between the first ":" and the first "]".
QString Bracketed(const QString& aToken) {
    const qsizetype colon = aToken.indexOf(u':');
    const qsizetype close = aToken.indexOf(u']');
    if (colon < 0) return QString();
    return aToken.mid(colon + 1, (close < 0 ? aToken.size() : close) - colon - 1);
}

// Day-month-year with "-".
bool TryParseDayMonthYear(const QString& aText, TDateTime& aDate) {
    const QStringList parts = aText.trimmed().split(u'-');
    if (parts.size() != 3) return false;
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM), y = parts[2].toInt(&okY);
    const QDate date(y, m, d);
    if (!okD || !okM || !okY || !date.isValid()) return false;
    aDate = EncodeDateTime(date);
    return true;
}

// A decimal money value, "." or "," as separator; 0 when it is none.
int64_t ParseMoney(const QString& aText) {
    QString t = aText.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > 9.2e14) return 0;
    return static_cast<int64_t>(std::nearbyint(v * 10000.0));
}

QStringList SplitLines(const QString& aText) {
    static const RE kEol(QStringLiteral("\r\n|\r|\n"));
    return aText.split(kEol);
}

} // namespace

bool TryParseGanttDate(const QString& aText, TDateTime& aDate) {
    QString t = aText.trimmed();
    t.replace(u'/', u'-');
    const QStringList parts = t.split(u'-');
    if (parts.size() != 3) return false;
    bool okY = false, okM = false, okD = false;
    const int y = parts[0].toInt(&okY), m = parts[1].toInt(&okM), d = parts[2].toInt(&okD);
    if (!okY || !okM || !okD) return false;
    const QDate date(y, m, d);
    if (!date.isValid()) return false;
    aDate = EncodeDateTime(date);
    return true;
}

int64_t TGanttElement::GetTotalCost() const {
    int64_t total = FCost;
    for (const auto& sub : FSubTasks)
        total += sub->GetTotalCost();
    return total;
}

void TGanttParser::SetClock(std::function<TDateTime()> aClock) {
    Clock() = std::move(aClock);
}

TDateTime TGanttParser::Today() {
    return Clock() ? std::floor(Clock()()) : EncodeDateTime(QDate::currentDate());
}

int32_t TGanttParser::GetTotalDuration() const {
    int32_t total = 0;
    for (const auto& e : FElements)
        total += e->FDuration;
    return total;
}

int64_t TGanttParser::GetTotalCost() const {
    int64_t total = 0;
    for (const auto& e : FElements)
        total += e->GetTotalCost();
    return total;
}

TDateTime TGanttParser::GetMinStartDate() const {
    TDateTime least = EncodeDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999));
    for (const auto& e : FElements)
        least = std::min(least, e->FStartDate);
    return least;
}

TDateTime TGanttParser::GetMaxEndDate() const {
    TDateTime most = 0;
    for (const auto& e : FElements)
        most = std::max(most, e->FEndDate);
    return most;
}

TGanttElement* TGanttParser::FindElement(const QString& aKey) const {
    QString key = aKey.trimmed();
    while (key.startsWith(u'[') || key.startsWith(u']'))
        key.remove(0, 1);
    while (key.endsWith(u'[') || key.endsWith(u']'))
        key.chop(1);
    return FLookup.value(key.toCaseFolded(), nullptr);
}

TGanttElement* TGanttParser::AddElement(std::unique_ptr<TGanttElement> aElement) {
    TGanttElement* e = aElement.get();
    for (const QString& key : {e->FAlias.toCaseFolded(), e->FName.toCaseFolded()})
        if (!FLookup.contains(key)) FLookup.insert(key, e);
    FElements.push_back(std::move(aElement));
    return e;
}

void TGanttParser::Parse(const QString& aInput) {
    FElements.clear();
    FLookup.clear();
    FTitle.clear();
    static const RE kMermaid(QStringLiteral("^\\s*gantt\\b"), kCI | RE::MultilineOption);
    // The marker in any letter case, as the diagram loader recognises it.
    if (aInput.contains(QLatin1String("@startgantt"), Qt::CaseInsensitive))
        ParsePlantUML(aInput);
    else if (kMermaid.match(aInput).hasMatch())
        ParseMermaid(aInput);
    else
        Parse(SplitLines(aInput));
}

void TGanttParser::ParsePlantUML(const QString& aInput) {
    static const RE kTitle(QStringLiteral("^title\\s+(.*)$"), kCI);
    static const RE kProject(QStringLiteral("^Project\\s+starts(?:\\s+the)?\\s+(.+)$"), kCI);
    static const RE kDepend(QStringLiteral("^\\[([^\\]]+)\\]\\s*->\\s*\\[([^\\]]+)\\]$"));
    static const RE kTask(QStringLiteral("^\\[([^\\]]+)\\](?:\\s+as\\s+\\[([^\\]]+)\\])?\\s+(.*)$"),
                          kCI);
    static const RE kWeeks(QStringLiteral("\\b(?:requires|lasts)\\s+(\\d+)\\s+weeks?"), kCI);
    static const RE kDays(QStringLiteral("\\b(?:requires|lasts)\\s+(\\d+)\\s+days?"), kCI);
    static const RE kStarts(
        QStringLiteral("\\bstarts(?:\\s+at)?\\s+(\\d{4}[-/]\\d{2}[-/]\\d{2}|D\\+\\d+)"), kCI);
    static const RE kEnds(
        QStringLiteral("\\bends(?:\\s+at)?\\s+(\\d{4}[-/]\\d{2}[-/]\\d{2}|D\\+\\d+)"), kCI);
    static const RE kStartsAt(QStringLiteral("\\bstarts\\s+at\\s+\\[([^\\]]+)\\]'s\\s+(start|end)"),
                              kCI);
    static const RE kHappens(QStringLiteral("\\bhappens(?:\\s+at)?\\s+(.+)$"), kCI);
    static const RE kHappensAt(QStringLiteral("^\\[([^\\]]+)\\]'s\\s+(start|end)$"), kCI);
    static const RE kComplete(QStringLiteral("\\bis\\s+(\\d+)%\\s+complete(?:d)?"), kCI);
    static const RE kColored(QStringLiteral("\\bis\\s+colored\\s+in\\s+([#\\w]+)"), kCI);
    static const RE kRelative(QStringLiteral("^D\\+(\\d+)$"), kCI);

    TDateTime projectStart = Today();
    auto dateOf = [&](const QString& aText, TDateTime& aDate) {
        if (TryParseGanttDate(aText, aDate)) return true;
        const auto m = kRelative.match(aText.trimmed());
        if (!m.hasMatch()) return false;
        aDate = projectStart + m.captured(1).toDouble();
        return true;
    };
    auto edgeOf = [](const TGanttElement& t, const QString& aWhich) {
        return aWhich.compare(QLatin1String("start"), Qt::CaseInsensitive) == 0 ? t.FStartDate
                                                                                : t.FEndDate;
    };

    for (const QString& raw : SplitLines(aInput)) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'\'') || line.startsWith(u'@')) continue;
        if (StartsWithCI(line, QLatin1String("printscale")) ||
            StartsWithCI(line, QLatin1String("projectscale")) ||
            StartsWithCI(line, QLatin1String("ganttscale")) ||
            StartsWithCI(line, QLatin1String("saturday")) ||
            StartsWithCI(line, QLatin1String("sunday")))
            continue;
        if (const auto m = kTitle.match(line); m.hasMatch()) {
            FTitle = m.captured(1);
            continue;
        }
        if (const auto m = kProject.match(line); m.hasMatch()) {
            TDateTime date = projectStart;
            if (dateOf(m.captured(1), date)) {
                projectStart = date;
                continue;
            }
        }
        if (const auto m = kDepend.match(line); m.hasMatch()) {
            TGanttElement* a = FindElement(m.captured(1));
            TGanttElement* b = FindElement(m.captured(2));
            if (a && b) {
                b->FStartDate = a->FEndDate;
                b->FEndDate = b->FStartDate + b->FDuration;
            }
            continue;
        }
        const auto task = kTask.match(line);
        if (!task.hasMatch()) continue;
        const QString name = task.captured(1);
        const QString alias = task.captured(2).isEmpty() ? name : task.captured(2);
        const QString rest = task.captured(3);
        TGanttElement* e = FindElement(alias);
        if (!e) e = FindElement(name);
        if (!e) {
            auto made = std::make_unique<TGanttElement>();
            made->FName = name;
            made->FAlias = alias;
            made->FColor = 0xFF87CEEBu;
            e = AddElement(std::move(made));
        }
        if (const auto m = kWeeks.match(rest); m.hasMatch())
            e->FDuration = 7 * m.captured(1).toInt();
        if (const auto m = kDays.match(rest); m.hasMatch()) e->FDuration = m.captured(1).toInt();
        if (const auto m = kStarts.match(rest); m.hasMatch()) dateOf(m.captured(1), e->FStartDate);
        if (const auto m = kEnds.match(rest); m.hasMatch()) dateOf(m.captured(1), e->FEndDate);
        if (const auto m = kStartsAt.match(rest); m.hasMatch()) {
            if (const TGanttElement* t = FindElement(m.captured(1))) {
                e->FStartDate = edgeOf(*t, m.captured(2));
                e->FEndDate = e->FStartDate + e->FDuration;
            }
        }
        if (const auto m = kHappens.match(rest); m.hasMatch()) {
            e->FIsMilestone = true;
            e->FDuration = 0;
            const auto at = kHappensAt.match(m.captured(1));
            if (at.hasMatch()) {
                if (const TGanttElement* t = FindElement(at.captured(1)))
                    e->FStartDate = edgeOf(*t, at.captured(2));
            } else {
                dateOf(m.captured(1), e->FStartDate);
            }
            e->FEndDate = e->FStartDate;
        }
        if (const auto m = kComplete.match(rest); m.hasMatch())
            e->FProgress = std::clamp(m.captured(1).toInt(), 0, 100);
        if (const auto m = kColored.match(rest); m.hasMatch())
            GanttColor(m.captured(1), e->FColor, false);
        if (e->FStartDate == 0) e->FStartDate = projectStart;
        if (e->FEndDate == 0) e->FEndDate = e->FStartDate + e->FDuration;
        if (e->FDuration == 0 && !e->FIsMilestone)
            e->FDuration = DaysBetween(e->FStartDate, e->FEndDate);
    }
}

void TGanttParser::ParseMermaid(const QString& aInput) {
    QString section;
    for (const QString& raw : SplitLines(aInput)) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("title "))) {
            FTitle = line.mid(6);
            continue;
        }
        if (line.startsWith(QLatin1String("section "))) {
            section = line.mid(8);
            continue;
        }
        if (line.isEmpty() || StartsWithCI(line, QLatin1String("gantt")) ||
            StartsWithCI(line, QLatin1String("dateFormat")) ||
            StartsWithCI(line, QLatin1String("axisFormat")) ||
            StartsWithCI(line, QLatin1String("excludes")) ||
            StartsWithCI(line, QLatin1String("todayMarker")))
            continue;
        if (!line.contains(u':')) continue;
        const QStringList pieces = line.split(u':');
        auto e = std::make_unique<TGanttElement>();
        e->FName = pieces[0].trimmed();
        e->FSection = section;
        const QStringList options = pieces[1].trimmed().split(u',');
        bool hasStart = false;
        if (!options.isEmpty()) {
            e->FAlias = options[0].trimmed();
            e->FIsMilestone =
                e->FAlias.compare(QLatin1String("milestone"), Qt::CaseInsensitive) == 0;
        }
        if (options.size() >= 2) {
            hasStart = TryParseGanttDate(options[options.size() - 2].trimmed(), e->FStartDate);
            QString days = options.last().trimmed();
            days.remove(QChar(u'd'), Qt::CaseInsensitive);
            e->FDuration = days.toInt();
        }
        if (e->FDuration < 1) e->FDuration = 1;
        if (!hasStart) e->FStartDate = FElements.empty() ? Today() : FElements.back()->FEndDate;
        e->FEndDate = e->FStartDate + e->FDuration;
        FElements.push_back(std::move(e));
    }
}

void TGanttParser::Parse(const QStringList& aLines) {
    TGanttElement* current = nullptr;
    for (const QString& raw : aLines)
        ParseLine(raw.trimmed(), current);
}

void TGanttParser::ParseLine(const QString& aLine, TGanttElement*& aCurrent) {
    static const QLatin1String kMarker("Wrenfold:Gantt:");
    if (aLine.startsWith(kMarker)) {
        FTitle = aLine.mid(kMarker.size());
        return;
    }
    if (!aLine.startsWith(QLatin1String("->")) && !aLine.startsWith(QLatin1String("-->")) &&
        !aLine.startsWith(QLatin1String("--->")) && !aLine.startsWith(QLatin1String("---->")))
        return;
    static const RE kBlanks(QStringLiteral("\\s+"));
    const QStringList tokens = aLine.split(kBlanks, Qt::SkipEmptyParts);
    const QString& arrow = tokens[0];
    auto e = std::make_unique<TGanttElement>();
    if (tokens.size() > 1) e->FAlias = tokens[1];
    if (tokens.size() > 2) e->FName = tokens[2];
    ParseElementProperties(tokens.mid(3), *e);
    if (arrow == QLatin1String("->")) {
        aCurrent = e.get();
        FElements.push_back(std::move(e));
    } else if (aCurrent && arrow == QLatin1String("-->")) {
        aCurrent->FSubTasks.push_back(std::move(e));
    } else if (aCurrent && !aCurrent->FSubTasks.empty() &&
               (arrow == QLatin1String("--->") || arrow == QLatin1String("---->"))) {
        aCurrent->FSubTasks.back()->FSubTasks.push_back(std::move(e));
    }
}

void TGanttParser::ParseElementProperties(const QStringList& aTokens, TGanttElement& aElement) {
    for (const QString& token : aTokens) {
        if (token.startsWith(QLatin1String("[StartDate:")))
            TryParseDayMonthYear(Bracketed(token), aElement.FStartDate);
        else if (token.startsWith(QLatin1String("[EndDate:")))
            TryParseDayMonthYear(Bracketed(token), aElement.FEndDate);
        else if (token.startsWith(u'#'))
            GanttColor(token, aElement.FColor, true);
        else if (token.startsWith(QLatin1String("[Priority:")))
            aElement.FPriority = Bracketed(token);
        else if (token.startsWith(QLatin1String("[Risk:")))
            aElement.FRisk = Bracketed(token);
        else if (token.startsWith(QLatin1String("[Critical")))
            aElement.FIsCritical = true;
        else if (token.startsWith(QLatin1String("[Cost:")))
            aElement.FCost = ParseMoney(Bracketed(token));
    }
    aElement.FDuration = DaysBetween(aElement.FEndDate, aElement.FStartDate);
}

} // namespace kvt
