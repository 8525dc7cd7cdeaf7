#pragma once

// The fields of a dialog model as one table: each field's id, caption and kind (a number, a
// text, a choice among entries, a check or a colour), how to read and set it and when it can
// be edited; a number also has its unit, range, decimals and step. The Widgets form and the QML
// page both bind their controls to the fields by id, so a range or a setter is written once and
// both front ends show and keep the same values.

#include "core/foundation/Colors.h"

#include <QString>
#include <QStringList>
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

// The control a field is shown in: a number box, a line edit, a list of entries (a combo box or
// a group of radio buttons), a check box or a colour swatch.
enum TFieldKind : uint8_t { fkNumber, fkText, fkChoice, fkCheck, fkColor };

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
    // --- Numbers ---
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
    TFieldKind Kind = fkNumber;
    // --- Texts ---
    std::function<QString()> GetText = {};
    std::function<void(const QString&)> SetText = {};
    // --- Choices: the entries offered and the index of the chosen one (-1: none) ---
    std::function<QStringList()> Items = {};
    std::function<int32_t()> GetIndex = {};
    // Called with an index of the entries.
    std::function<void(int32_t)> SetIndex = {};
    // --- Checks ---
    std::function<bool()> GetChecked = {};
    std::function<void(bool)> SetChecked = {};
    // --- Colours (ARGB) ---
    std::function<TAlphaColor()> GetColor = {};
    std::function<void(TAlphaColor)> SetColor = {};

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
    // Sets the number field through its setter with the value brought into its range; a value
    // that is not a number is ignored. False when the table has no number field of that id.
    bool Set(QStringView aId, double aValue) const;
    double Value(QStringView aId) const;
    // The other kinds, each false when the table has no field of that id and kind. An index
    // outside the choice's entries is ignored.
    bool SetText(QStringView aId, const QString& aValue) const;
    bool SetIndex(QStringView aId, int32_t aIndex) const;
    bool SetChecked(QStringView aId, bool aValue) const;
    bool SetColor(QStringView aId, TAlphaColor aValue) const;
    QString Text(QStringView aId) const;
    // -1 when the field chose none or is no choice.
    int32_t Index(QStringView aId) const;
    bool Checked(QStringView aId) const;
    TAlphaColor Color(QStringView aId) const;
    // The field aId when it is of kind aKind; null otherwise.
    const TDialogField* Find(QStringView aId, TFieldKind aKind) const;

private:
    std::vector<TDialogField> fFields;
};

// A whole number field's value as a 64-bit integer, saturating at the type's limits.
int64_t WholeValue(double aValue);

// Fields of the other kinds, by their accessors (aEnabled empty: always enabled).
TDialogField TextField(const char* aId, const char* aCaptionKey, std::function<QString()> aGet,
                       std::function<void(const QString&)> aSet,
                       std::function<bool()> aEnabled = {});
TDialogField ChoiceField(const char* aId, const char* aCaptionKey,
                         std::function<QStringList()> aItems, std::function<int32_t()> aGet,
                         std::function<void(int32_t)> aSet, std::function<bool()> aEnabled = {});
TDialogField CheckField(const char* aId, const char* aCaptionKey, std::function<bool()> aGet,
                        std::function<void(bool)> aSet, std::function<bool()> aEnabled = {});
TDialogField ColorField(const char* aId, const char* aCaptionKey, std::function<TAlphaColor()> aGet,
                        std::function<void(TAlphaColor)> aSet, std::function<bool()> aEnabled = {});

// A fixed range, for fields whose limits do not move.
inline std::function<TFieldRange()> FixedRange(double aMin, double aMax) {
    return [aMin, aMax] { return TFieldRange{aMin, aMax}; };
}

} // namespace kvt
