#pragma once

// The input box of typed coordinates and distances: what may be typed, the caret keys and the
// evaluation of the text into an absolute or relative point or a single value. The document
// calls the result leads to are the surface's (TSurfaceInput); this class only holds the text
// and the base point relative input starts from.

#include "core/foundation/Coords.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kvt {

class TEditorGeometry;

class TInputBox {
public:
    TInputBox() { fInput.Reset(); }

    const QString& Text() const { return feText; }
    int32_t Pos() const { return fPosInput; }
    bool Open() const { return fBitText; }
    void SetOpen(bool aValue) { fBitText = aValue; }
    TKVTInputI& Input() { return fInput; }
    const TKVTInputI& Input() const { return fInput; }

    // Inserts aKey at the caret when the syntax allows it: digits, one "." per number, and
    // ",", "@", "<" at most once each; "-" where ValidInputKey allows it. True when the text
    // changed.
    bool Type(QChar aKey);
    // The caret keys; true when the text or the caret changed.
    bool Left();
    bool Right();
    bool Delete();
    bool Backspace();
    // Empties the text (ResetInputText without the repaint).
    void Reset() {
        feText.clear();
        fPosInput = 0;
    }
    // The base point relative input starts from, and its pixel (SetBasePoint).
    void SetBasePoint(int64_t aBaseX, int64_t aBaseY, int32_t aX, int32_t aY);

    // What Enter makes of the text.
    enum class TKind : uint8_t { Point, Value };
    struct TResult {
        TKind Kind = TKind::Point;
    };
    // Evaluates the text with the geometry's unit: fills BX, BY (and OBX, OBY) or BV, OSX,
    // OSY, OSV. Nothing for text that does not parse, for "@" without a base point, and for a
    // position or value beyond what the document's typed forms carry (nothing is sent then).
    std::optional<TResult> Evaluate(const TEditorGeometry& aGeometry);

    // A number as the box accepts it: optional "-", digits and at most one "."; at least one
    // digit. No exponent, no group separators, no spaces.
    static std::optional<double> ParseNumber(const QString& aText);

private:
    QString feText;
    int32_t fPosInput = 0;
    bool fBitText = false;
    TKVTInputI fInput;
};

} // namespace kvt
