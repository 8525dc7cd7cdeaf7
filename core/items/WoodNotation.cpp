#include "core/items/WoodNotation.h"

#include "core/rtl/TextFile.h"

#include <QRegularExpression>
#include <cmath>

namespace kvt {

namespace {

// Blanks and control characters at both ends.
QStringView Trim(QStringView aText) {
    qsizetype first = 0, last = aText.size();
    while (first < last && aText[first].unicode() <= u' ') ++first;
    while (last > first && aText[last - 1].unicode() <= u' ') --last;
    return aText.mid(first, last - first);
}

[[noreturn]] void Fail(const QString& aMessage) {
    throw EWoodNotationError(aMessage);
}

// The parts of a drill or slot value after its quoted name, each as text.
struct TNamedValues {
    QString Name;
    QStringList Parts;
};

// aWhat is "drill point" or "slot"; the three messages are those of the kind.
TNamedValues SplitNamed(QStringView aValue, const QString& aWhat, const QString& aNoClosing,
                        const QString& aNoComma) {
    // The closing quote is looked for from the second character on.
    const qsizetype closing = aValue.indexOf(u'"', 1);
    if (closing < 0) Fail(aNoClosing);
    const qsizetype open = aValue.indexOf(u'"');
    const qsizetype next = aValue.indexOf(u'"', open + 1);
    if (next < 0) Fail(QStringLiteral("Missing closing quote on %1").arg(aWhat));
    TNamedValues out;
    out.Name = aValue.mid(open + 1, next - open - 1).toString();
    QStringView rest = Trim(aValue.mid(closing + 1));
    if (rest.isEmpty() || rest.front() != u',') Fail(aNoComma);
    rest = Trim(rest.mid(1));
    for (QStringView part : rest.split(u',')) {
        part = Trim(part);
        if (part.startsWith(u'"')) {
            const qsizetype end = part.indexOf(u'"', 1);
            part = end < 0 ? part.mid(1) : part.mid(1, end - 1);
        }
        out.Parts.append(part.toString());
    }
    return out;
}

} // namespace

double WoodNumber(QStringView aText, const QString& aLabel) {
    const QStringView text = Trim(aText);
    QString number = text.toString();
    number.replace(u',', u'.');
    // Digits only: no "inf", "nan", hex or thousands separators.
    static const QRegularExpression grammar(
        QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    bool ok = grammar.match(number).hasMatch();
    // QString::toDouble reads with "." whatever the locale.
    const double value = ok ? number.toDouble(&ok) : 0;
    if (!ok || !std::isfinite(value))
        Fail(QStringLiteral("Error converting \"%1\" to number in variable %2")
                 .arg(text.toString(), aLabel));
    return value;
}

TDrillPoint TWoodNotation::ParseDrillPoint(QStringView aValue) const {
    const TNamedValues v =
        SplitNamed(aValue, QStringLiteral("drill point"),
                   QStringLiteral("Error in drill point format: closing quote missing"),
                   QStringLiteral("Error in drill point format: comma missing after name"));
    if (v.Parts.size() != 4)
        Fail(QStringLiteral("Drill point error: 4 numeric values \u200B\u200Bexpected, %1 found")
                 .arg(v.Parts.size()));
    TDrillPoint p;
    p.Name = v.Name;
    p.X = Width - WoodNumber(v.Parts[0], QStringLiteral("drill X"));
    const double y = WoodNumber(v.Parts[1], QStringLiteral("drill Y"));
    p.Y = IsF1 ? Length - y : y;
    p.Diameter = WoodNumber(v.Parts[2], QStringLiteral("drill diameter"));
    p.Depth = WoodNumber(v.Parts[3], QStringLiteral("drill depth"));
    return p;
}

TSlot TWoodNotation::ParseSlot(QStringView aValue) const {
    const TNamedValues v =
        SplitNamed(aValue, QStringLiteral("slot"),
                   QStringLiteral("Error in slot format: closing quotation mark missing"),
                   QStringLiteral("Error in slot format: comma missing after name"));
    if (v.Parts.size() != 6)
        Fail(QStringLiteral("Slot error: 6 numeric values expected %1 found").arg(v.Parts.size()));
    const double w = Width, l = Length;
    TSlot s;
    s.Name = v.Name;
    s.X1 = std::min(w - WoodNumber(v.Parts[0], QStringLiteral("slot X1")), w);
    s.Y1 = std::min(WoodNumber(v.Parts[1], QStringLiteral("slot Y1")), l);
    s.X2 = std::min(w - WoodNumber(v.Parts[2], QStringLiteral("slot X2")), w);
    s.Y2 = std::min(WoodNumber(v.Parts[3], QStringLiteral("slot Y2")), l);
    s.Diameter = WoodNumber(v.Parts[4], QStringLiteral("slot diameter"));
    s.Depth = WoodNumber(v.Parts[5], QStringLiteral("slot depth"));
    return s;
}

void TWoodNotation::Parse(QStringView aText, bool aDrillStyle) {
    DrillPoints.clear();
    Slots.clear();
    if (Trim(aText).isEmpty()) return;
    Width = Length = Height = 0;
    IsF1 = false;
    std::vector<TDrillPoint> drills;
    std::vector<TSlot> slotList;
    const QStringList lines = SplitLines(aText);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype n = i + 1; // blank lines count
        const QStringView line = Trim(lines[i]);
        if (line.isEmpty()) continue;
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            Fail(QStringLiteral("Error on line %1: missing separator \":\" in \"%2\"")
                     .arg(n)
                     .arg(line.toString()));
        const QString name = Trim(line.left(colon)).toString();
        const QStringView value = Trim(line.mid(colon + 1));
        if (name.isEmpty()) Fail(QStringLiteral("Error on line %1: empty variable name").arg(n));
        if (value.isEmpty())
            Fail(QStringLiteral("Error at line %1: empty value for variable \"%2\"").arg(n).arg(name));
        // A longer name that begins with a known letter gets that letter's message.
        const auto invalid = [&](const char* aPlace, const char* aWhat) {
            if (name.size() > 1)
                Fail(QStringLiteral("Error %1 line %2: invalid %3 variable \"%4\"")
                         .arg(QLatin1StringView(aPlace))
                         .arg(n)
                         .arg(QLatin1StringView(aWhat), name));
        };
        switch (name.front().unicode()) {
        case u'w':
            invalid("at", "width");
            Width = static_cast<float>(WoodNumber(value, QStringLiteral("width")));
            break;
        case u'l':
            invalid("at", "length");
            Length = static_cast<float>(WoodNumber(value, QStringLiteral("length")));
            break;
        case u'h':
            invalid("at", "height");
            if (!aDrillStyle) Height = static_cast<float>(WoodNumber(value, QStringLiteral("height")));
            break;
        case u'd':
            invalid("on", "drill");
            if (!aDrillStyle)
                Fail(QStringLiteral(
                         "Error on line %1: drill variable \"d\" only allowed in drill styles")
                         .arg(n));
            drills.push_back(ParseDrillPoint(value));
            break;
        case u's':
            invalid("at", "slot");
            if (!aDrillStyle)
                Fail(QStringLiteral(
                         "Error on line %1: slot variable \"s\" only allowed in drill styles")
                         .arg(n));
            slotList.push_back(ParseSlot(value));
            break;
        case u'f':
            invalid("on", "f1");
            IsF1 = value == u"1";
            break;
        default:
            Fail(QStringLiteral("Error at line %1: unknown variable \"%2\"").arg(n).arg(name));
        }
    }
    if (Width == 0) Fail(QStringLiteral("The width needs to be defined (w)"));
    if (Length == 0) Fail(QStringLiteral("The length has yet to be defined (l)"));
    if (aDrillStyle) Height = 0;
    DrillPoints = std::move(drills);
    Slots = std::move(slotList);
}

} // namespace kvt
