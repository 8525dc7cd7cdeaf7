#include "draw/editor/InputBox.h"

#include "core/foundation/RichText.h"
#include "draw/editor/EditorGeometry.h"

#include <cmath>
#include <limits>

namespace kvt {

namespace {

bool Separator(QChar c) {
    return c == u',' || c == u'@' || c == u'<';
}

// Display values beyond this are no position on any drawing; refusing them keeps the base
// conversion inside 64 bits.
constexpr double kMaxTyped = 1e9;

} // namespace

bool TInputBox::Type(QChar aKey) {
    bool ok = false;
    if (aKey.isDigit() && aKey.unicode() < 128) {
        ok = true;
    } else if (aKey == u'.') {
        // One decimal point in the number the caret stands in.
        qsizetype from = fPosInput;
        while (from > 0 && !Separator(feText[from - 1]))
            --from;
        qsizetype to = fPosInput;
        while (to < feText.size() && !Separator(feText[to]))
            ++to;
        ok = !feText.mid(from, to - from).contains(u'.');
    } else if (Separator(aKey)) {
        ok = !feText.contains(aKey);
    } else if (aKey == u'-') {
        ok = ValidInputKey(feText, aKey, fPosInput);
    }
    if (!ok) return false;
    feText.insert(fPosInput, aKey);
    ++fPosInput;
    return true;
}

bool TInputBox::Left() {
    if (feText.isEmpty() || fPosInput <= 0) return false;
    --fPosInput;
    return true;
}

bool TInputBox::Right() {
    if (feText.isEmpty() || fPosInput >= feText.size()) return false;
    ++fPosInput;
    return true;
}

bool TInputBox::Delete() {
    if (feText.isEmpty() || fPosInput >= feText.size()) return false;
    return TXTUtils::DeleteCharPos(feText, fPosInput + 1, intNone);
}

bool TInputBox::Backspace() {
    if (feText.isEmpty() || !TXTUtils::DeleteCharPos(feText, fPosInput, intNone)) return false;
    --fPosInput;
    return true;
}

void TInputBox::SetBasePoint(int64_t aBaseX, int64_t aBaseY, int32_t aX, int32_t aY) {
    fInput.OBX = aBaseX;
    fInput.OBY = aBaseY;
    fInput.OSX = aX;
    fInput.OSY = aY;
}

std::optional<double> TInputBox::ParseNumber(const QString& aText) {
    qsizetype i = 0;
    if (i < aText.size() && aText[i] == u'-') ++i;
    bool digits = false;
    bool point = false;
    for (; i < aText.size(); ++i) {
        const QChar c = aText[i];
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    bool ok = false;
    const double v = aText.toDouble(&ok); // "C" locale: "." only
    if (!ok || !std::isfinite(v) || std::fabs(v) > kMaxTyped) return std::nullopt;
    return v;
}

std::optional<TInputBox::TResult> TInputBox::Evaluate(const TEditorGeometry& g) {
    if (feText.isEmpty()) return std::nullopt;
    const auto base = [&g](double v) { return g.BaseMM(static_cast<float>(v)); };
    const auto point = [&](int64_t bx, int64_t by) {
        fInput.BX = bx;
        fInput.BY = by;
        fInput.OBX = bx;
        fInput.OBY = by;
        fInput.OSX = g.ScreenMMX(bx);
        fInput.OSY = g.ScreenMMY(by);
        return TResult{TKind::Point};
    };
    if (!feText.startsWith(u'@')) {
        const qsizetype comma = feText.indexOf(u',');
        if (comma < 0) {
            const auto v = ParseNumber(feText);
            if (!v) return std::nullopt;
            const int64_t bv = base(*v);
            // The document's typed-value form is 32-bit: a larger value is refused.
            if (bv > std::numeric_limits<int32_t>::max() ||
                bv < std::numeric_limits<int32_t>::min())
                return std::nullopt;
            fInput.V = static_cast<float>(*v);
            fInput.BV = bv;
            fInput.OSV = g.ScreenMMX(bv);
            return TResult{TKind::Value};
        }
        fPosInput = static_cast<int32_t>(comma);
        const auto x = ParseNumber(feText.left(comma));
        const auto y = ParseNumber(feText.mid(comma + 1));
        if (!x || !y) return std::nullopt;
        fInput.X = static_cast<float>(*x);
        fInput.Y = static_cast<float>(*y);
        return point(base(*x), base(*y));
    }
    if (feText.size() == 1) {
        if (fInput.OBX < 0 || fInput.OBY < 0) return std::nullopt;
        return point(fInput.OBX, fInput.OBY);
    }
    const qsizetype comma = feText.indexOf(u',');
    if (comma < 0) return std::nullopt;
    const auto x = ParseNumber(feText.mid(1, comma - 1));
    const auto y = ParseNumber(feText.mid(comma + 1));
    if (!x || !y) return std::nullopt;
    fInput.X = static_cast<float>(*x);
    fInput.Y = static_cast<float>(*y);
    fInput.Relative = true;
    if (fInput.OBX >= 0 && fInput.OBY >= 0)
        return point(fInput.OBX + base(*x), fInput.OBY + base(*y));
    return point(base(*x), base(*y));
}

} // namespace kvt
