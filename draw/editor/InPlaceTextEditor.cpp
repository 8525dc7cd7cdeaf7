#include "draw/editor/InPlaceTextEditor.h"

#include "core/document/items/Item.h"
#include "core/foundation/Act.h"
#include "core/foundation/Placement.h"
#include "core/items/RichText.h"
#include "core/items/RichTextLayout.h"
#include "core/items/Text.h"
#include "draw/canvas/TextMetrics.h"
#include "draw/document/Shared.h"
#include "draw/editor/EditorKeys.h"
#include "draw/editor/EditorState.h"
#include "draw/editor/RichTagEngine.h"
#include "draw/items/ItemFrame.h"
#include "draw/items/Paragraph.h"
#include "draw/items/TextFrame.h"

#include <QTransform>
#include <Qt>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kvt {

namespace {

double BaseToPixels(double aBase, int32_t aDpi) {
    return aBase / 1000.0 * aDpi / 25.4;
}

} // namespace

TVLRBaseRichText* TInPlaceTextEditor::RichItem() const {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return nullptr;
    TVLRBaseItem* item = doc->Select();
    if (item == nullptr || item->ItemType() != itRichText) return nullptr;
    return dynamic_cast<TVLRBaseRichText*>(item);
}

// --- Caret ---

TCaretLayout TInPlaceTextEditor::Layout(TVLRBaseRichText& aItem) const {
    const TVLRDraw& d = fState.Drw();
    TCaretLayout l;
    l.Segments = &aItem.GetDrawSegments();
    l.Formats = &aItem.GetFormats();
    const int32_t dpix = d.Dpix();
    l.BaseToPixels = [dpix](double v) { return BaseToPixels(v, dpix); };
    // Prefixes are measured as the layout measured its pieces.
    l.TextWidth = [dpix](const QString& aText, const TRichTextFormat& F) {
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 1.0;
        TVLRCalc::FontSettings(F.FontName, F.FontSize, F.Bold, F.Italic, asc, des, und, lh, ratio);
        return BaseToPixels(TVLRCalc::CalcTxtSize(aText), dpix);
    };
    const double unit = double(dpix) / 25.4 * aItem.GetRatio() * aItem.GetScaleX();
    l.LastLineHeight = [unit](const TRichTextFormat& F) { return F.FontSize / 1000.0 * unit; };
    int64_t w = 0, h = 0;
    ParagraphTextArea(aItem, w, h);
    const bool turned = aItem.GetAngle() == ag90 || aItem.GetAngle() == ag270;
    l.AvailableWidth = std::max(0.0, BaseToPixels(double(turned ? h : w), dpix));
    return l;
}

// The text is drawn translated to its origin and turned there: the pointer is taken back
// through both, so a click on a turned text finds the character under it.
QPointF TInPlaceTextEditor::ToTextFrame(TVLRBaseRichText& aItem, int32_t aX, int32_t aY) const {
    TVLRDraw& d = fState.Drw();
    const TEditorGeometry& g = fState.Geometry();
    const double z = g.Zoom() > 0 ? g.Zoom() : 1.0;
    const QPointF p((aX - g.TranslateX()) / z, (aY - g.TranslateY()) / z);
    const QPointF origin =
        ScreenTextOrigin(d, aItem.GetPoint(1), aItem.GetPoint(2), aItem.GetAngle(),
                         aItem.GetPaddingX(), aItem.GetPaddingY());
    QTransform t;
    t.translate(origin.x(), origin.y());
    if (aItem.GetAngle() != ag0) t.rotate(ScreenTurn(aItem.GetAngle()));
    return t.inverted().map(p);
}

std::optional<TCaretHit> TInPlaceTextEditor::CalcRichTextHitTestFromClick(int32_t aX, int32_t aY) {
    TVLRBaseRichText* item = RichItem();
    if (item == nullptr || item->GetDrawSegments().empty()) return std::nullopt;
    const QPointF p = ToTextFrame(*item, aX, aY);
    return TInPlaceText::HitTest(Layout(*item), p.x(), p.y());
}

int32_t TInPlaceTextEditor::CalcRichTextCursorPosFromClick(int32_t aX, int32_t aY) {
    const std::optional<TCaretHit> hit = CalcRichTextHitTestFromClick(aX, aY);
    return hit ? hit->CharPos : 0;
}

int32_t TInPlaceTextEditor::CalcCursorPosFromClick(int32_t aX) {
    TVLRShared* doc = fState.Vellora();
    TVLRDraw& d = fState.Drw();
    if (doc == nullptr || doc->GetTextObject() == nullptr || d.aTxt.isEmpty()) return 0;
    auto* text = dynamic_cast<TVLRBaseText*>(doc->Select());
    if (text == nullptr) return 0;
    const TVLRFont font = ScreenTextFont(d, text->GetFontName(), text->GetBold(), text->GetItalic(),
                                         text->GetFontHeight(), text->Ratio(), text->GetScaleX());
    const float w = font.MeasureText(d.aTxt);
    const float h = font.Ascent() + font.Descent();
    const float padX = float(double(text->GetPaddingX()) * d.Dpix() / 25.4);
    const float padY = float(double(text->GetPaddingY()) * d.Dpiy() / 25.4);
    const QPointF anchor = ScreenPoint(text->GetPoint(1), d);
    float tx = 0, ty = 0;
    DrawTxtPos(tx, ty, float(anchor.x()), float(anchor.y()), padX, padY, w, h, text->GetHorzAlign(),
               text->GetVertAlign(), text->GetAngle());
    const TEditorGeometry& g = fState.Geometry();
    const double z = g.Zoom() > 0 ? g.Zoom() : 1.0;
    double lx = (aX - g.TranslateX()) / z - tx;
    if (text->GetAngle() != ag0) {
        const double a = (text->GetAngle() == ag90    ? 90.0
                          : text->GetAngle() == ag180 ? 180.0
                                                      : 270.0) *
                         std::numbers::pi / 180.0;
        const double ly = (fState.TextClickPos().y() - g.TranslateY()) / z - ty;
        lx = std::abs(lx * std::cos(a) + ly * std::sin(a));
    }
    return TInPlaceText::TextCaretAt(d.aTxt, lx,
                                     [&font](const QString& s) { return font.MeasureText(s); });
}

std::optional<QPointF> TInPlaceTextEditor::CaretPixel() {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || TAct::fDrawType != dtText) return std::nullopt;
    TVLRDraw& d = fState.Drw();
    const TEditorGeometry& g = fState.Geometry();
    const double z = g.Zoom() > 0 ? g.Zoom() : 1.0;
    QTransform t;
    QPointF frame;
    if (TVLRBaseRichText* rich = RichItem()) {
        const auto at = TInPlaceText::CaretPoint(Layout(*rich), d.aPos);
        if (!at) return std::nullopt;
        frame = QPointF(at->first, BaseToPixels(double(at->second), d.Dpiy()));
        const QPointF origin =
            ScreenTextOrigin(d, rich->GetPoint(1), rich->GetPoint(2), rich->GetAngle(),
                             rich->GetPaddingX(), rich->GetPaddingY());
        t.translate(origin.x(), origin.y());
        if (rich->GetAngle() != ag0) t.rotate(ScreenTurn(rich->GetAngle()));
    } else {
        auto* text = dynamic_cast<TVLRBaseText*>(doc->Select());
        if (text == nullptr || doc->GetTextObject() == nullptr) return std::nullopt;
        const TVLRFont font =
            ScreenTextFont(d, text->GetFontName(), text->GetBold(), text->GetItalic(),
                           text->GetFontHeight(), text->Ratio(), text->GetScaleX());
        const float h = font.Ascent() + font.Descent();
        const float padX = float(double(text->GetPaddingX()) * d.Dpix() / 25.4);
        const float padY = float(double(text->GetPaddingY()) * d.Dpiy() / 25.4);
        const QPointF anchor = ScreenPoint(text->GetPoint(1), d);
        float tx = 0, ty = 0;
        DrawTxtPos(tx, ty, float(anchor.x()), float(anchor.y()), padX, padY,
                   font.MeasureText(d.aTxt), h, text->GetHorzAlign(), text->GetVertAlign(),
                   text->GetAngle());
        const int32_t pos = std::clamp<int32_t>(d.aPos, 0, int32_t(d.aTxt.size()));
        frame = QPointF(pos == 0 ? 0.0 : font.MeasureText(d.aTxt.left(pos)), h / 2);
        t.translate(tx, ty);
        if (text->GetAngle() != ag0) t.rotate(ScreenTurn(text->GetAngle()));
    }
    const QPointF p = t.map(frame);
    return QPointF(g.TranslateX() + p.x() * z, g.TranslateY() + p.y() * z);
}

void TInPlaceTextEditor::FollowCaret() {
    const std::optional<QPointF> caret = CaretPixel();
    if (!caret) return;
    const TEditorGeometry& g = fState.Geometry();
    fScreen.ScrollToPoint(TKVTBase{g.BaseMMX(int32_t(std::lround(caret->x()))),
                                    g.BaseMMY(int32_t(std::lround(caret->y())))});
}

int32_t TInPlaceTextEditor::CalcRichTextLineMove(int32_t aPos, bool aUp) {
    TVLRBaseRichText* item = RichItem();
    if (item == nullptr || item->GetDrawSegments().empty()) return aPos;
    return TInPlaceText::LineMove(Layout(*item), aPos, aUp);
}

void TInPlaceTextEditor::NormalizeRichTextSelectionPositions(TVLRBaseRichText& aItem, int32_t& aA,
                                                             int32_t& aB) {
    if (aItem.GetDrawSegments().empty()) return;
    const QString laidOut = TInPlaceText::LaidOutText(aItem.GetDrawSegments());
    const QString plain = aItem.GetPlainText();
    aA = TRichTagEngine::SelectionLaidOutToPlain(laidOut, plain, aA);
    aB = TRichTagEngine::SelectionLaidOutToPlain(laidOut, plain, aB);
}

int32_t TInPlaceTextEditor::ToPlain(TVLRBaseRichText& aItem, int32_t aPos) const {
    if (aItem.GetDrawSegments().empty()) return aPos;
    return TRichTagEngine::LaidOutToPlain(TInPlaceText::LaidOutText(aItem.GetDrawSegments()),
                                          aItem.GetPlainText(), aPos);
}

// --- Writing ---

void TInPlaceTextEditor::Write(TVLRBaseRichText& aItem, const QString& aRich) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    doc->BeginUpdate(true);
    struct TEnd {
        TVLRShared* d;
        ~TEnd() { d->EndUpdate(); }
    } end{doc};
    aItem.SetRichTextValue(aRich);
}

void TInPlaceTextEditor::Changed(TVLRBaseRichText& aItem) {
    fState.Drw().aTxt = aItem.GetPlainText();
    if (TVLRShared* doc = fState.Vellora()) doc->UpdateEditing(true);
}

std::pair<int32_t, int32_t> TInPlaceTextEditor::OrderedSelection() const {
    const TVLRDraw& d = fState.Drw();
    return {std::min(d.aSelStart, d.aSelEnd), std::max(d.aSelStart, d.aSelEnd)};
}

// --- Formatting ---

bool TInPlaceTextEditor::ApplyRichTextFormat(TVLRBaseRichText& aItem, int32_t aSelStart,
                                             int32_t aSelEnd, const QString& aOpenTag) {
    if (aSelStart == aSelEnd) return false;
    int32_t a = aSelStart, b = aSelEnd;
    NormalizeRichTextSelectionPositions(aItem, a, b);
    const std::optional<QString> text =
        TRichTagEngine::ApplyFormat(aItem.GetRichText(), a, b, aOpenTag);
    if (!text) return false;
    Write(aItem, *text);
    return true;
}

bool TInPlaceTextEditor::ApplyRichTextColorFormat(TVLRBaseRichText& aItem, int32_t aSelStart,
                                                  int32_t aSelEnd, const QString& aTagName,
                                                  TAlphaColor aColor) {
    if (aSelStart == aSelEnd) return false;
    int32_t a = aSelStart, b = aSelEnd;
    NormalizeRichTextSelectionPositions(aItem, a, b);
    const std::optional<QString> text =
        TRichTagEngine::ApplyColor(aItem.GetRichText(), a, b, aTagName, aColor);
    if (!text) return false;
    Write(aItem, *text);
    return true;
}

bool TInPlaceTextEditor::ApplyRichTextAlignment(TVLRBaseRichText& aItem, int32_t aPos,
                                                TKVTHorzAlign aAlign) {
    const std::optional<QString> text =
        TRichTagEngine::ApplyAlignment(aItem.GetRichText(), aPos, aAlign);
    if (!text) return false;
    Write(aItem, *text);
    return true;
}

void TInPlaceTextEditor::ApplyFontNameToSelection(const QString& aName) {
    TVLRBaseRichText* item = RichItem();
    const auto [lo, hi] = OrderedSelection();
    if (item == nullptr || lo == hi || !TRichToolbarModel::FontNameFits(aName)) return;
    if (ApplyRichTextFormat(*item, lo, hi, QStringLiteral("<FN:") + aName + u'>')) {
        Changed(*item);
        fScreen.DrawShape();
    }
}

void TInPlaceTextEditor::ApplySizeToSelection(int aMillimetres) {
    TVLRBaseRichText* item = RichItem();
    const auto [lo, hi] = OrderedSelection();
    if (item == nullptr || lo == hi) return;
    if (ApplyRichTextFormat(*item, lo, hi, TRichToolbarModel::SizeTag(aMillimetres))) {
        Changed(*item);
        fScreen.DrawShape();
    }
}

void TInPlaceTextEditor::ApplyColorToSelection(TAlphaColor aColor) {
    TVLRBaseRichText* item = RichItem();
    const auto [lo, hi] = OrderedSelection();
    if (item == nullptr || lo == hi) return;
    if (ApplyRichTextColorFormat(*item, lo, hi, QStringLiteral("FC"), aColor)) {
        Changed(*item);
        fScreen.DrawShape();
    }
}

TAlphaColor TInPlaceTextEditor::SelectionColor() {
    TVLRBaseRichText* item = RichItem();
    if (item == nullptr) return 0xFF000000u;
    // The piece that holds the first selected character: the position just after it, since
    // a position at a piece's end belongs to that piece, not to the next.
    const int32_t lo = OrderedSelection().first;
    int32_t seg = 0, offset = 0;
    if (item->GetSegmentAtPlainPos(lo + 1, seg, offset) && seg >= 0 &&
        size_t(seg) < item->GetDrawSegments().size()) {
        const int32_t f = item->GetDrawSegments()[size_t(seg)].FormatIdx;
        if (f >= 0 && size_t(f) < item->GetFormats().size())
            return item->GetFormats()[size_t(f)].FontColor;
    }
    if (const auto* font = dynamic_cast<const IKVTFont*>(item)) return font->GetFontColor();
    return 0xFF000000u;
}

// --- Typing ---

bool TInPlaceTextEditor::Typable(QChar aChar) {
    return aChar.isLetterOrNumber() || aChar.isPunct() || aChar.isSymbol() || aChar == u' ';
}

void TInPlaceTextEditor::InsertRich(TVLRBaseRichText& aItem, const QString& aText) {
    TVLRDraw& d = fState.Drw();
    QString rich = aItem.GetRichText();
    int32_t pos = ToPlain(aItem, d.aPos);
    int32_t plainBefore = int32_t(aItem.GetPlainText().size());
    if (d.aSelStart != d.aSelEnd) {
        int32_t a = ToPlain(aItem, d.aSelStart), b = ToPlain(aItem, d.aSelEnd);
        if (a > b) std::swap(a, b);
        rich = TRichTagEngine::RemoveRange(rich, a, b);
        plainBefore -= b - a;
        pos = a;
        d.aSelStart = d.aSelEnd = 0;
    }
    rich = TRichTagEngine::InsertAt(rich, pos, aText);
    Write(aItem, rich);
    // The caret goes past what the text shows of the inserted one: its tags take no place, and
    // a "<BR>" is one character, like the line feed it stands for.
    d.aPos = pos + std::max<int32_t>(0, int32_t(aItem.GetPlainText().size()) - plainBefore);
    Changed(aItem);
}

void TInPlaceTextEditor::InsertPlain(const QString& aText) {
    TVLRShared* doc = fState.Vellora();
    TVLRDraw& d = fState.Drw();
    IKVTText* object = doc != nullptr ? doc->GetTextObject() : nullptr;
    if (object == nullptr) return;
    // A one-line text has no selection to type over: the text goes in at the caret, and a
    // range shown before no longer stands for the same characters.
    const int32_t pos = std::clamp<int32_t>(d.aPos, 0, int32_t(d.aTxt.size()));
    d.aSelStart = d.aSelEnd = 0;
    d.aTxt.insert(pos, aText);
    d.aPos = pos + int32_t(aText.size());
    object->SetText(d.aTxt);
    doc->UpdateEditing(true);
}

TInPlaceTextEditor::TTyped TInPlaceTextEditor::KeyPress(QChar aChar) {
    TVLRShared* doc = fState.Vellora();
    // Only while a text is edited in place: a selected text that is not being edited never
    // takes keystrokes.
    if (doc == nullptr || !doc->GetEditable() || TAct::fDrawType != dtText) return TTyped::Ignored;
    if (!Typable(aChar)) return TTyped::Ignored;
    if (TVLRBaseRichText* item = RichItem()) {
        // The tag language has no escape: a "<" would hide the text after it.
        if (aChar == u'<') return TTyped::Refused;
        InsertRich(*item, QString(aChar));
        return TTyped::Inserted;
    }
    if (doc->GetTextObject() == nullptr) return TTyped::Ignored;
    InsertPlain(QString(aChar));
    return TTyped::Inserted;
}

void TInPlaceTextEditor::InsertLineBreak() {
    TVLRBaseRichText* item = RichItem();
    if (item == nullptr) return;
    InsertRich(*item, QStringLiteral("<BR>"));
    fScreen.DrawShape();
}

void TInPlaceTextEditor::Paste(const QString& aText) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr || TAct::fDrawType != dtText || aText.isEmpty()) return;
    TVLRDraw& d = fState.Drw();
    // With the caret before the first character the pasted text replaces the edited one, and
    // the caret goes to its end.
    const bool replace = d.aPos <= 0;
    if (TVLRBaseRichText* item = RichItem()) {
        // The text goes in as it stands, tags included.
        if (!replace) {
            InsertRich(*item, aText);
            return;
        }
        d.aSelStart = d.aSelEnd = 0;
        Write(*item, aText);
        d.aPos = int32_t(item->GetPlainText().size());
        Changed(*item);
        return;
    }
    IKVTText* object = doc->GetTextObject();
    if (!replace || object == nullptr) return InsertPlain(aText);
    d.aSelStart = d.aSelEnd = 0;
    d.aTxt = aText;
    d.aPos = int32_t(aText.size());
    object->SetText(d.aTxt);
    doc->UpdateEditing(true);
}

void TInPlaceTextEditor::ValidateImputText(bool aReset) {
    TVLRShared* doc = fState.Vellora();
    if (aReset) {
        if (doc != nullptr) doc->Clear(TKVTClearOpts{cleSelection}, true);
        fScreen.SetCursor(crArrow);
        TAct::Reset();
    }
    fScreen.DrawEditor();
}

QString TInPlaceTextEditor::CaretText() const {
    const TVLRDraw& d = fState.Drw();
    TVLRBaseRichText* rich = RichItem();
    if (rich == nullptr) return d.aTxt;
    // Caret positions count the laid-out text (a line break is one of its characters).
    if (!rich->GetDrawSegments().empty()) return TInPlaceText::LaidOutText(rich->GetDrawSegments());
    return rich->GetPlainText();
}

void TInPlaceTextEditor::MoveCaret(int aKey, TShiftState aShift) {
    TVLRShared* doc = fState.Vellora();
    TVLRDraw& d = fState.Drw();
    TVLRBaseRichText* rich = RichItem();
    const bool shift = aShift.Contains(ssShift);
    const bool ctrl = aShift.Contains(ssCtrl);
    const QString text = CaretText();
    const int32_t length = int32_t(text.size());
    const int32_t before = d.aPos;
    const bool selected = d.aSelStart != d.aSelEnd;
    int32_t pos = std::clamp(d.aPos, 0, length);
    // At either end of the text the key does nothing, the selection included; a move drops
    // the selection unless Shift extends it from the caret.
    switch (aKey) {
    case Qt::Key_Right:
        if (pos >= length) return;
        pos = ctrl ? TRichTagEngine::FindNextWordBoundary(text, pos) : pos + 1;
        break;
    case Qt::Key_Left:
        if (pos <= 0) return;
        pos = ctrl ? TRichTagEngine::FindPrevWordBoundary(text, pos) : pos - 1;
        break;
    default:
        if (rich == nullptr) return;
        pos = CalcRichTextLineMove(pos, aKey == Qt::Key_Up);
        break;
    }
    if (shift && !selected) d.aSelStart = before;
    d.aPos = pos;
    if (shift)
        d.aSelEnd = pos;
    else
        d.aSelStart = d.aSelEnd = 0;
    doc->UpdateEditing(true);
}

bool TInPlaceTextEditor::RemoveBeforeCaret() {
    TVLRShared* doc = fState.Vellora();
    TVLRDraw& d = fState.Drw();
    const bool selected = d.aSelStart != d.aSelEnd;
    if (TVLRBaseRichText* rich = RichItem()) {
        int32_t a = 0, b = 0;
        if (selected) {
            a = ToPlain(*rich, d.aSelStart);
            b = ToPlain(*rich, d.aSelEnd);
            if (a > b) std::swap(a, b);
        } else {
            b = ToPlain(*rich, d.aPos);
            if (b <= 0) return false;
            a = b - 1;
        }
        if (a == b) return false;
        Write(*rich, TRichTagEngine::RemoveRange(rich->GetRichText(), a, b));
        d.aSelStart = d.aSelEnd = 0;
        d.aTxt = rich->GetPlainText();
        d.aPos = std::clamp<int32_t>(a, 0, int32_t(d.aTxt.size()));
        doc->UpdateEditing(true);
        return true;
    }
    // A one-line text has no selection to remove: Backspace takes the character before the
    // caret.
    IKVTText* object = doc->GetTextObject();
    const int32_t length = int32_t(d.aTxt.size());
    if (object == nullptr || length == 0) return false;
    const int32_t a = d.aPos - 1;
    if (a < 0 || a >= length) return false;
    d.aTxt.remove(a, 1);
    d.aPos = a;
    d.aSelStart = d.aSelEnd = 0;
    object->SetText(d.aTxt);
    doc->UpdateEditing(true);
    return true;
}

void TInPlaceTextEditor::TextKey(int aKey, TShiftState aShift) {
    TVLRShared* doc = fState.Vellora();
    if (doc == nullptr) return;
    if (IsArrowKey(aKey)) {
        MoveCaret(aKey, aShift);
        return;
    }
    switch (aKey) {
    case Qt::Key_Backspace: RemoveBeforeCaret(); return;
    case Qt::Key_Delete:
        // Delete ends the edit by removing the edited item: one step to undo.
        doc->DeleteSelection();
        doc->ResetAction();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (RichItem() != nullptr)
            InsertLineBreak();
        else
            ValidateImputText(true);
        return;
    case Qt::Key_Escape:
        // The edit ends; what was typed stays in the item.
        doc->ResetAction();
        return;
    default: return;
    }
}

void TInPlaceTextEditor::SelectWordAt(int32_t aX, int32_t aY) {
    TVLRBaseRichText* item = RichItem();
    if (item == nullptr) return;
    const std::optional<TCaretHit> hit = CalcRichTextHitTestFromClick(aX, aY);
    if (!hit) return;
    const auto word = TInPlaceText::WordSelection(item->GetDrawSegments(), hit->SegIndex);
    if (!word) return;
    TVLRDraw& d = fState.Drw();
    d.aSelStart = word->first;
    d.aSelEnd = word->second;
    d.aPos = d.aSelEnd;
    TAct::SetCurAction(eaEdText);
    if (TVLRShared* doc = fState.Vellora()) doc->UpdateEditing(true);
    fScreen.DrawShape();
}

// --- Toolbar ---

void TInPlaceTextEditor::DrawRichTextToolbar(TVLRCanvas& aCanvas) {
    fToolbar.Hide();
    TVLRBaseRichText* item = RichItem();
    if (item == nullptr || !fState.Options().Contains(eoRichToolbar)) return;
    const TVLRDraw& d = fState.Drw();
    int32_t lo = d.aSelStart, hi = d.aSelEnd;
    if (lo > hi) std::swap(lo, hi);
    NormalizeRichTextSelectionPositions(*item, lo, hi);
    if (lo == hi) lo = hi = d.aPos;
    const TKVTPto p1 = item->GetPoint(1), p2 = item->GetPoint(2);
    const TEditorGeometry& g = fState.Geometry();
    fToolbar.Place(float(g.ScreenMMX(std::min(p1.bX, p2.bX))),
                   float(g.ScreenMMY(std::min(p1.bY, p2.bY))),
                   float(g.ScreenMMY(std::max(p1.bY, p2.bY))), float(fScreen.SurfaceWidth()),
                   float(fScreen.SurfaceHeight()),
                   TRichToolbarModel::ActiveStyles(item->GetRichText(), lo, hi));
    fToolbar.Paint(aCanvas);
}

std::optional<TInPlaceTextEditor::TToolbarRequest>
TInPlaceTextEditor::HandleToolbarClick(int32_t aX, int32_t aY) {
    const std::optional<int> button = fToolbar.HitTest(QPointF(aX, aY));
    if (!button) return std::nullopt;
    TVLRBaseRichText* item = RichItem();
    TVLRShared* doc = fState.Vellora();
    if (item == nullptr || doc == nullptr) return TToolbarRequest::None;
    TVLRDraw& d = fState.Drw();
    const auto [lo, hi] = OrderedSelection();
    TToolbarRequest request = TToolbarRequest::None;
    switch (*button) {
    case rbEdit: doc->DoDblClick(); break;
    case rbBold:
    case rbItalic:
    case rbUnderline:
        if (ApplyRichTextFormat(*item, lo, hi, TRichToolbarModel::OpenTag(*button))) Changed(*item);
        break;
    case rbFont:
        if (lo == hi)
            doc->DoDblClick();
        else
            request = TToolbarRequest::FontList;
        break;
    case rbSize:
        if (lo != hi) request = TToolbarRequest::SizeMenu;
        break;
    case rbColor:
        if (lo != hi) request = TToolbarRequest::Color;
        break;
    default: {
        const TKVTHorzAlign align = *button == rbLeft     ? haLeft
                                    : *button == rbCenter ? haCenter
                                                          : haRight;
        if (ApplyRichTextAlignment(*item, ToPlain(*item, d.aPos), align)) Changed(*item);
        break;
    }
    }
    fScreen.DrawShape();
    return request;
}

} // namespace kvt
