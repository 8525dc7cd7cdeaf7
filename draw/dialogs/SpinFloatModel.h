#pragma once

// The rules of the float spin edit without a window: text to value and back, the limits, and
// what a typed key does to the text, the selection and the caret. The edit box applies the
// outcome; tests drive the rules as tables.

#include "core/rtl/Format.h"

#include <QChar>
#include <QString>
#include <cstdint>

class QLocale;

namespace kvt {

// Text and selection of the edit box; the caret is SelStart (0-based).
struct TSpinEditState {
    QString Text;
    int32_t SelStart = 0;
    int32_t SelLength = 0;
    bool operator==(const TSpinEditState&) const = default;
};

// What the edit box does with a key after the rules ran.
enum TSpinKeyAction : uint8_t {
    skNone, // the key was consumed; State holds the outcome
    skPass, // let the edit box handle Key as usual (on State)
    skUp,   // step up (UpClick)
    skDown  // step down (DownClick)
};

struct TSpinKeyResult {
    TSpinEditState State;
    TSpinKeyAction Action = skNone;
    QChar Key;
    // Key-down rules may turn the key into a caret movement.
    int32_t VirtualKey = 0;
    bool Beep = false;
    // DeleteSelection reset the whole text: no change notice for that step.
    bool Reset = false;
};

class TSpinFloatModel {
public:
    // Key codes of the key-down rules (the platform's virtual keys).
    static constexpr int32_t VK_BACK = 8;
    static constexpr int32_t VK_LEFT = 37;
    static constexpr int32_t VK_UP = 38;
    static constexpr int32_t VK_RIGHT = 39;
    static constexpr int32_t VK_DOWN = 40;
    static constexpr int32_t VK_DELETE = 46;

    TSpinFloatModel();
    // Separators of the user's locale (decimal point, thousands) and its currency symbol.
    void SetLocale(const QLocale& aLocale);
    const TFormatSettings& FormatSettings() const { return fSettings; }
    QChar DecimalSeparator() const { return fSettings.DecimalSeparator; }
    const QString& CurrencyString() const { return fCurrency; }

    int32_t Digits() const { return fDigits; }
    // Clamped to 0..12; whole-number mode (0) raises a fractional Increment to 1. Answers
    // whether Digits changed (the caller then shows the value again).
    bool SetDigits(int32_t aValue);
    int32_t Precision() const { return fPrecision; }
    bool SetPrecision(int32_t aValue);

    double MinValue = 0;
    double MaxValue = 0;
    double Increment = 0.5;
    bool EditorEnabled = true;

    // "0" and, with decimals, the separator and "00".
    QString EmptyText() const;
    // Never raises: text that does not convert reads as MinValue (0 for the integer form).
    double GetValue(const QString& aText) const;
    int64_t GetValInt64(const QString& aText) const;
    // The text of a value; the float form applies the limits, the whole-number mode does not.
    QString ValueText(double aValue) const;
    QString IntText(int64_t aValue) const;
    double CheckValue(double aValue) const;
    int64_t CheckValue(int64_t aValue) const;
    // The current text re-formatted through the limits.
    QString ShowValue(const QString& aText) const;
    // The text after one step of the button or the arrow keys.
    QString Step(const QString& aText, bool aUp) const;

    bool IsValidChar(QChar aKey) const;
    // A selection is collapsed to its end, or, when it spans the whole text, the text resets.
    bool DeleteSelection(TSpinEditState& aState) const;
    // A typed character (Enter and read-only are the edit box's).
    TSpinKeyResult KeyPress(const TSpinEditState& aState, QChar aKey) const;
    // A key press before it becomes a character.
    TSpinKeyResult KeyDown(const TSpinEditState& aState, int32_t aVirtualKey) const;

private:
    QString FormatNumber(double aValue) const;

    TFormatSettings fSettings;
    QString fCurrency;
    int32_t fDigits = 2;
    int32_t fPrecision = 9;
};

} // namespace kvt
