#pragma once

// The wood notation: a short text that describes a packaging or joinery part, one assignment
// per line ("w: 600", "l: 400", "h: 18", "f: 1", drill points "d: ..." and slots "s: ...").
// Descriptions come from users, tools and merged records, so every fault is reported with a
// fixed English message that names the line.

#include "core/rtl/Exception.h"

#include <QString>
#include <QStringView>
#include <vector>

namespace kvt {

class EWoodNotationError : public Exception {
public:
    using Exception::Exception;
};

// A drill hole; X is stored from the part's left edge, Y from its y = 0 edge.
struct TDrillPoint {
    QString Name;
    double X = 0;
    double Y = 0;
    double Diameter = 0;
    double Depth = 0;
    void Reset() { *this = TDrillPoint{}; }
};

struct TSlot {
    QString Name;
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    double Diameter = 0;
    double Depth = 0;
    void Reset() { *this = TSlot{}; }
};

// What a description sets. The package item parses into a copy and takes it only when the
// whole text reads, so a faulty description never replaces a good one.
struct TWoodNotation {
    float Width = 0;
    float Length = 0;
    float Height = 0;
    bool IsF1 = false;
    std::vector<TDrillPoint> DrillPoints;
    std::vector<TSlot> Slots;

    // Empties the arrays; a text of blanks stops there and keeps the sizes. Otherwise the
    // sizes start at 0 and every line is applied in order; "d" and "s" lines only in the drill
    // styles, where "h" is not read and the height ends at 0. Raises EWoodNotationError at the
    // first faulty line, leaving the sizes as the lines above set them and the arrays empty.
    void Parse(QStringView aText, bool aDrillStyle);
    // One drill value (the text after "d:") and one slot value (after "s:"), measured with the
    // width, length and f1 flag set so far.
    TDrillPoint ParseDrillPoint(QStringView aValue) const;
    TSlot ParseSlot(QStringView aValue) const;
};

// The notation's number: blanks around, "," as well as "." for the decimal point, an optional
// sign and exponent; whatever the locale. Raises the conversion message with aLabel.
double WoodNumber(QStringView aText, const QString& aLabel);

} // namespace kvt
