#pragma once

// The number fields of a dialog model as one table: each field's id, caption, unit, range,
// decimals and step, how to read and set it and when it can be edited. The Widgets form and the
// QML page both bind their boxes to the fields by id, so a range or a setter is written once
// and both front ends show and keep the same values.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <vector>

namespace kvt {

// What a field's number is measured in; the views show it, the table does not convert.
enum TFieldUnit : uint8_t {
    fuNone,       // a count or a plain number
    fuDocument,   // a length in the document's units
    fuMillimetre, // a length in millimetres whatever the document's units
    fuPixel       // screen pixels
};

struct TFieldRange {
    double Min = 0;
    double Max = 0;
    bool operator==(const TFieldRange&) const = default;
};

struct TDialogField {
    // The name the views bind by ("width", "margLeft").
    QString Id;
    // The message-catalogue key of the field's caption, prefix included ("proWidth"); empty
    // when the view shows no caption of its own for it.
    QString CaptionKey;
    TFieldUnit Unit = fuNone;
    // 0: whole numbers.
    int32_t Decimals = 2;
    double Step = 0.5;
    // The range can follow other fields (the first row stays within the rows).
    std::function<TFieldRange()> Range;
    std::function<double()> Get;
    // Called with a value already within the range (and whole for whole-number fields).
    std::function<void(double)> Set;
    // Empty: always enabled.
    std::function<bool()> Enabled;

    QString Caption() const;
    bool IsEnabled() const { return !Enabled || Enabled(); }
    // aValue brought into the range, rounded half-to-even for whole-number fields.
    double Bounded(double aValue) const;
};

class TFieldTable {
public:
    TDialogField& Add(TDialogField aField);
    const std::vector<TDialogField>& Fields() const { return fFields; }
    // Null when the table has no field of that id.
    const TDialogField* Find(QStringView aId) const;
    // Sets the field through its setter with the value brought into its range; a value that is
    // not a number is ignored. False when the table has no such field.
    bool Set(QStringView aId, double aValue) const;
    double Value(QStringView aId) const;

private:
    std::vector<TDialogField> fFields;
};

// A whole number field's value as a 64-bit integer, saturating at the type's limits.
int64_t WholeValue(double aValue);

// A fixed range, for fields whose limits do not move.
inline std::function<TFieldRange()> FixedRange(double aMin, double aMax) {
    return [aMin, aMax] { return TFieldRange{aMin, aMax}; };
}

} // namespace kvt
