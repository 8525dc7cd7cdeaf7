#include "draw/inspector/InspectorPainter.h"

#include "core/document/face/Document.h"
#include "core/document/items/DimStyle.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Settings.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/foundation/ValueLists.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

const QColor kGrey(0x80, 0x80, 0x80);

QColor Argb(TAlphaColor c) {
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>(c & 0xFF), static_cast<int>(c >> 24));
}

QString ValueString(const TJson& aRow, const std::string& aKey) {
    const TJson* v = JsonFind(aRow, aKey);
    if (!v || v->is_null()) return QString();
    try {
        return JsonToQString(*v);
    } catch (const std::exception&) {
        return QString();
    }
}

// Horizontal and vertical alignment icons: line pairs before scaling.
struct TIconLine {
    int x1, y1, x2, y2;
};
const TIconLine kHorzIcons[3][3] = {
    {{4, 4, 18, 4}, {4, 10, 12, 10}, {4, 16, 18, 16}},
    {{4, 4, 18, 4}, {8, 10, 14, 10}, {4, 16, 18, 16}},
    {{4, 4, 18, 4}, {10, 10, 18, 10}, {4, 16, 18, 16}},
};
const TIconLine kVertIcons[3][2] = {
    {{4, 4, 18, 4}, {4, 8, 18, 8}},
    {{4, 8, 18, 8}, {4, 12, 18, 12}},
    {{4, 12, 18, 12}, {4, 16, 18, 16}},
};

// The smallest a caption is set to fit its cell, against its own size.
constexpr double kSmallestCaption = 0.75;

// Where the in-place editor's text starts in its box.
constexpr double kEditTextX = 2;

TPaintOp TextOp(const QString& aText, QPointF aAt, const QColor& aColor) {
    TPaintOp op;
    op.Kind = opText;
    op.Rect = QRectF(aAt, QSizeF(4000, 4000));
    op.Color = aColor;
    op.Text = aText;
    op.Font = pfEdit;
    return op;
}

} // namespace

QFont InspectorValueFont(int32_t aDPIY) {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ScalePos(11, aDPIY));
    return font;
}

QFont InspectorCaptionFont(int32_t aDPIY) {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ScalePos(10, aDPIY));
    font.setBold(true);
    return font;
}

TInspectorPaintProfile QuickInspectorProfile() {
    TInspectorPaintProfile p;
    p.ScaledRowTest = true;
    p.SeparatorLift = 1.5;
    p.SeparatorsAlways = true;
    p.CaptionLift = 2;
    p.AlignedCaptionsOnly = true;
    p.TableButtonDrop = 2;
    p.MiddleText = true;
    p.CaretShift = 3;
    return p;
}

TInspectorPainter::TInspectorPainter(const TInspectorRows& aRows, const TInspectorColors& aColors,
                                     TKVInspectorOptions aOptions, const TVLRBaseLabel* aDoc,
                                     QSize aSurface, const TFormatSettings& aFormat,
                                     const TInspectorPaintProfile& aProfile)
    : fRows(aRows), fColors(aColors), fOptions(aOptions), fDoc(aDoc), fSurface(aSurface),
      fFormat(aFormat), fProfile(aProfile) {}

int32_t TInspectorPainter::s(int32_t v) const {
    return ScalePos(v, fRows.fDPIX);
}

void TInspectorPainter::FillRect(const QRectF& aRect, const QColor& aColor) {
    TPaintOp op;
    op.Kind = opFill;
    op.Rect = aRect;
    op.Color = aColor;
    op.Row = fRow;
    op.Cell = fCell;
    fOps.push_back(op);
}

void TInspectorPainter::Frame(const QRectF& aRect, const QColor& aColor) {
    TPaintOp op;
    op.Kind = opFrame;
    op.Rect = aRect;
    op.Color = aColor;
    op.Row = fRow;
    op.Cell = fCell;
    fOps.push_back(op);
}

void TInspectorPainter::Line(QPointF aFrom, QPointF aTo, const QColor& aColor, float aWidth) {
    TPaintOp op;
    op.Kind = opLine;
    op.P1 = aFrom;
    op.P2 = aTo;
    op.Color = aColor;
    op.Width = aWidth;
    op.Row = fRow;
    op.Cell = fCell;
    fOps.push_back(op);
}

void TInspectorPainter::Text(const QString& aText, const QRectF& aRect, const QColor& aColor,
                             TPaintFont aFont, bool aCentred) {
    fCentred = aCentred;
    TPaintOp op;
    op.Kind = opText;
    op.Rect = aRect;
    op.Color = aColor;
    op.Text = aText;
    op.Font = aFont;
    op.Centred = aCentred;
    op.Middle = fProfile.MiddleText;
    op.Row = fRow;
    op.Cell = fCell;
    fOps.push_back(op);
}

void TInspectorPainter::DrawButton(const QString& aCaption, bool aPressed, const QRectF& aRect) {
    // The face first so that the outline stays visible all round.
    FillRect(aRect, aPressed ? fColors.ButPres : fColors.But);
    Frame(aRect, kGrey);
    Text(aCaption, aRect, aPressed ? fColors.CapButPres : fColors.CapBut, pfValue, true);
    fCentred = false;
}

void TInspectorPainter::DrawAlignButton(int32_t aIndex, bool aPressed, bool aHorizontal,
                                        const QRectF& aRect) {
    FillRect(aRect, aPressed ? fColors.ButPres : fColors.But);
    Frame(aRect, kGrey);
    const QColor pen = aPressed ? fColors.CapButPres : fColors.CapBut;
    const int32_t index = std::clamp(aIndex, 0, 2);
    const TIconLine* first = aHorizontal ? kHorzIcons[index] : kVertIcons[index];
    const int count = aHorizontal ? 3 : 2;
    for (const TIconLine* l = first; l != first + count; ++l)
        Line(aRect.topLeft() + QPointF(s(l->x1), s(l->y1)),
             aRect.topLeft() + QPointF(s(l->x2), s(l->y2)), pen);
}

QRectF TInspectorPainter::EditorRectF(TKVTInsCol aCol, TKVTInsProp aKind, float aPosY,
                                      int32_t aTV) const {
    return QRectF(XPosCtrl(aCol, aKind, fRows.fSize24), aPosY + static_cast<float>(aTV),
                  WidthCtrl(aCol, aKind, fRows.fSize24), HeightCtrl(aKind, fRows.fDPIY));
}

QString TInspectorPainter::ListText(TKVListProp aList, const TJson& aValue) const {
    const QString dash = QStringLiteral("---");
    int32_t index = 0;
    try {
        if (aValue.is_number() || aValue.is_boolean()) index = JsonToInt32(aValue);
    } catch (const std::exception&) {
        return dash;
    }
    switch (aList) {
    case lpLayer: {
        if (!fDoc || index + 1 < 0) return dash;
        const TVLRLayer* layer = fDoc->GetLayer(index + 1);
        return layer ? layer->Name() : dash;
    }
    case lpDimStyle: {
        if (!fDoc || index + 1 < 1) return dash;
        const TVLRDimStyle* style = fDoc->GetDimStyle(index + 1);
        return style ? style->Name() : dash;
    }
    case lpFont:
    case lpField:
    case lpFieldImg:
    case lpFieldInt:
    case lpFieldNum:
    case lpFieldTxt:
    case lpMasterDetail:
    case lpDetail: try { return aValue.is_null() ? QString() : JsonToQString(aValue);
        } catch (const std::exception&) {
            return dash;
        }
    case lpTerm: return QString();
    default: {
        const QString caption = ItemList(aList, index);
        return caption.isEmpty() ? dash : caption;
    }
    }
}

void TInspectorPainter::DrawTerm(TKVTTermType aType, const QRectF& r) {
    const QColor pen = fDoc ? Argb(fDoc->Settings()->TermColor()) : QColor(Qt::black);
    const QColor fill = fDoc ? Argb(fDoc->Settings()->FillTermColor()) : QColor(Qt::white);
    const double X = r.x(), Y = r.y(), cx = X + r.width() / 2, S = r.height() - 4;
    auto shape = [&](TPaintOpKind kind, const QRectF& box, const QPolygonF& pts, bool filled) {
        TPaintOp op;
        op.Kind = kind;
        op.Rect = box;
        op.Points = pts;
        op.Color = pen;
        if (filled) op.Fill = fill;
        op.Row = fRow;
        op.Cell = fCell;
        fOps.push_back(op);
    };
    const QRectF box(cx - S / 2, Y + 2, S, S);
    const QPolygonF arrow{QPointF(cx, Y + 2), QPointF(cx - S / 2, Y + S),
                          QPointF(cx + S / 2, Y + S)};
    const QPolygonF rhombus{QPointF(cx, Y + 1), QPointF(cx - S / 2, Y + S / 2 + 1),
                            QPointF(cx, Y + S), QPointF(cx + S / 2, Y + S / 2 + 1)};
    switch (aType) {
    case ttNone: break;
    case ttCircle: shape(opEllipse, box, {}, false); break;
    case ttFillCircle: shape(opEllipse, box, {}, true); break;
    case ttArrow:
        Line(arrow[0], arrow[1], pen);
        Line(arrow[0], arrow[2], pen);
        break;
    case ttFillArrow: shape(opPolygon, {}, arrow, true); break;
    case ttSquare: shape(opPolygon, {}, QPolygonF(box), false); break;
    case ttFillSquare: shape(opPolygon, {}, QPolygonF(box), true); break;
    case ttRhombus: shape(opPolygon, {}, rhombus, false); break;
    case ttFillRhombus: shape(opPolygon, {}, rhombus, true); break;
    case ttLeftDia: Line(QPointF(cx - S / 2, Y + 2), QPointF(cx + S / 2, Y + S), pen); break;
    case ttRightDia: Line(QPointF(cx + S / 2, Y + 2), QPointF(cx - S / 2, Y + S), pen); break;
    case ttCross:
        Line(QPointF(cx - S / 2, Y + 2), QPointF(cx + S / 2, Y + S), pen);
        Line(QPointF(cx + S / 2, Y + 2), QPointF(cx - S / 2, Y + S), pen);
        break;
    }
}

void TInspectorPainter::DrawValue(const TJson& aRow, int32_t k, float posy) {
    const auto col = static_cast<TKVTInsCol>(JsonInt32(aRow, CellKey("C", k)));
    const auto kind = static_cast<TKVTInsProp>(JsonInt32(aRow, CellKey("Prop", k)));
    const int32_t T = JsonInt32(aRow, CellKey("T", k));
    const QRectF r = EditorRectF(col, kind, posy, JsonInt32(aRow, CellKey("TV", k)));
    const std::string valueKey = CellKey("Value", k);
    const TJson* value = JsonFind(aRow, valueKey);
    const TJson none;
    const TJson& v = value ? *value : none;
    const double W = fSurface.width();
    const QRectF dots(W - s(22) - s(2), posy + T + 2, s(22), s(20));
    auto number = [&](auto fallback) {
        try {
            return v.is_null() ? fallback : static_cast<decltype(fallback)>(JsonToDouble(v));
        } catch (const std::exception&) {
            return fallback;
        }
    };
    switch (kind) {
    case ipText:
    case ipCode: Text(ValueString(aRow, valueKey), r, fColors.Value, pfValue, false); break;
    case ipFloat:
        Text(FormatFloat(JsonString(aRow, CellKey("F", k)), number(0.0), fFormat), r, fColors.Value,
             pfValue, true);
        break;
    case ipColor: {
        TAlphaColor c = 0;
        try {
            c = static_cast<TAlphaColor>(JsonToInt64(v));
        } catch (const std::exception&) {
        }
        FillRect(r, Argb(c));
        // Outlined like a check box: a colour as light as the background still shows.
        Frame(r, fColors.CheckBorder);
        break;
    }
    case ipBool: {
        FillRect(r, fColors.Back);
        Frame(r, fColors.CheckBorder);
        bool checked = false;
        try {
            checked = JsonToBool(v);
        } catch (const std::exception&) {
        }
        if (checked) {
            const QPointF a(r.x() + 2, r.y() + 10), b(r.x() + 6, r.y() + r.height() - 2),
                c(r.x() + r.width() - 6, r.y() + 2);
            Line(a, b, fColors.CheckLine, 2);
            Line(b, c, fColors.CheckLine, 2);
        }
        break;
    }
    case ipInt: Text(QString::number(number(int64_t{0})), r, fColors.Value, pfValue, true); break;
    case ipImage:
        FillRect(QRectF(fRows.fLeftGap, posy, W, JsonInt32(aRow, CellKey("H", k))), fColors.Back);
        Text(ValueString(aRow, valueKey), r, fColors.Value, pfValue, false);
        if (fOptions.Contains(ioSelMapImage))
            DrawButton(QStringLiteral("M"), false,
                       QRectF(W - s(22) - s(22) - 4 * s(2), posy + T + 2, s(22) + s(2), s(20)));
        DrawButton(QStringLiteral("..."), false, dots);
        break;
    case ipAlpha:
        Text(FormatFloat(JsonString(aRow, CellKey("F", k)), static_cast<double>(number(int64_t{0})),
                         fFormat),
             r, fColors.Value, pfValue, true);
        break;
    case ipList: {
        const auto list = static_cast<TKVListProp>(JsonInt32(aRow, CellKey("List", k)));
        if (list == lpTerm) {
            const QRectF box = EditorRectF(col, ipBool, posy, JsonInt32(aRow, CellKey("TV", k)));
            DrawTerm(static_cast<TKVTTermType>(std::clamp(number(int32_t{0}), 0, int32_t(ttCross))),
                     box);
        } else {
            Text(ListText(list, v), r, fColors.Value, pfValue, fCentred);
        }
        break;
    }
    case ipMemo: {
        FillRect(QRectF(fRows.fLeftGap + JsonInt32(aRow, CellKey("L", k)),
                        posy + JsonInt32(aRow, CellKey("TV", k)), JsonInt32(aRow, CellKey("W", k)),
                        JsonInt32(aRow, CellKey("H", k))),
                 fColors.Back);
        // The text ends before the button: in a narrow inspector the value box reaches under
        // it, and a long value (a QR code's content) would run on hidden by it.
        QRectF text = r;
        text.setRight(std::min(r.right(), dots.left() - s(2)));
        Text(ValueString(aRow, valueKey), text, fColors.Value, pfValue, false);
        fOps.back().Wrap = true;
        DrawButton(QStringLiteral("..."), false, dots);
        break;
    }
    case ipTable:
    case ipPolyText:
        FillRect(r, fColors.Back);
        DrawButton(QStringLiteral("..."), false,
                   QRectF(W - s(22) - s(2), posy + T + fProfile.TableButtonDrop, s(22), s(20)));
        break;
    case ipAlignHorz: {
        FillRect(r, fColors.Back);
        const int32_t G = s((174 - fRows.fRightGap) / 4);
        const int32_t pressed = JsonInt32(aRow, "Value1");
        for (int32_t b = 0; b < 3; ++b)
            DrawAlignButton(b, pressed == b, true,
                            QRectF(G + b * (s(22) + G), posy + T + 2, s(22), s(20)));
        break;
    }
    case ipAlignHorzVert: {
        FillRect(r, fColors.Back);
        const int32_t G = s((108 - fRows.fRightGap) / 8);
        const float y = posy + static_cast<float>(s(T + 2));
        const int32_t horz = JsonInt32(aRow, "Value1");
        const int32_t vert = JsonInt32(aRow, "Value2");
        for (int32_t b = 0; b < 3; ++b)
            DrawAlignButton(b, horz == b, true, QRectF(G + b * (s(22) + G), y, s(22), s(20)));
        const int32_t x0 = G + 3 * (s(22) + G) + G;
        for (int32_t b = 0; b < 3; ++b)
            DrawAlignButton(b, vert == b, false, QRectF(x0 + b * (s(22) + G), y, s(22), s(20)));
        break;
    }
    case ipRank: break;
    }
}

TPaintOps TInspectorPainter::Paint() {
    TPaintOps all;
    if (fRows.RowCount() > 0) all = Draw(-1, -1);
    TPaintOp back;
    back.Kind = opFill;
    back.Rect = QRectF(0, 0, fSurface.width(), fSurface.height());
    back.Color = fColors.Back;
    all.insert(all.begin(), back);
    return all;
}

TPaintOps TInspectorPainter::Draw(int32_t aRow, int32_t aCell) {
    fOps.clear();
    fCentred = false;
    float posy = 0;
    const int32_t count = fRows.RowCount();
    for (int32_t i = std::max(0, fRows.fTopIndex); i < count; ++i) {
        const TJson& row = fRows.Row(i);
        const int32_t H = JsonInt32(row, "H");
        const int32_t shown = fProfile.ScaledRowTest ? ScalePos(H, fRows.fDPIY) : H;
        // A row that ends exactly at the bottom is still painted.
        if (posy + static_cast<float>(shown) > static_cast<float>(fSurface.height())) break;
        fRow = i;
        if (aRow == -1 || aRow == i) {
            const int32_t N = JsonInt32(row, "N");
            for (int32_t k = 1; k <= N; ++k) {
                if (aCell != -1 && aCell != k) continue;
                fCell = k;
                const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", k)));
                const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", k)));
                const int32_t T = JsonInt32(row, CellKey("T", k));
                const int32_t at = JsonInt32(row, CellKey("AT", k));
                if (aRow == i && aCell == k) {
                    FillRect(EditorRectF(col, kind, posy, JsonInt32(row, CellKey("TV", k))),
                             fColors.Back);
                } else if (T >= 0 && (!fProfile.AlignedCaptionsOnly || at == 0 || at == 1)) {
                    const QRectF title(XPosTitle(col, fRows.fSize24),
                                       posy + static_cast<float>(T - fProfile.CaptionLift),
                                       WidthTitle(col, fRows.fSize24), ScalePos(14, fRows.fDPIX));
                    const bool centred = at == 1 ? true : at == 0 ? false : fCentred;
                    Text(JsonString(row, CellKey("Name", k)), title, fColors.Title, pfCaption,
                         centred);
                }
                DrawValue(row, k, posy);
                if (aCell == k) break;
            }
            fCell = 0;
        }
        if (aRow == -1 || fProfile.SeparatorsAlways)
            Line(QPointF(2, posy + H - fProfile.SeparatorLift),
                 QPointF(fSurface.width() - 2, posy + H - fProfile.SeparatorLift), kGrey);
        if (aRow == i && !fProfile.SeparatorsAlways) break;
        posy += static_cast<float>(H);
    }
    fRow = -1;
    return fOps;
}

TPaintOps TInspectorPainter::DrawEdit(const TDataEdit& aEdit, QSize aSize,
                                      const TInspectorColors& aColors, int32_t aDPIX,
                                      const QFont& aFont, const TInspectorPaintProfile& aProfile) {
    TPaintOps ops;
    const int Wb = aSize.width(), Hb = aSize.height();
    TPaintOp fill;
    fill.Kind = opFill;
    fill.Rect = QRectF(0, 0, Wb, Hb);
    // The whole text selected colours the whole box; part of it is marked behind its
    // characters and written in the selection's colour over the rest.
    const bool all = aEdit.AllSelected();
    fill.Color = all ? aColors.Sel : aColors.Edit;
    ops.push_back(fill);
    const QFontMetricsF metrics(aFont);
    const int32_t size = static_cast<int32_t>(aEdit.sVal.size());
    const auto advance = [&](int32_t aPos) {
        return aPos <= 0 ? 0.0 : metrics.horizontalAdvance(aEdit.sVal.left(aPos));
    };
    const auto textOp = [&](const QString& aText, double aX, const QColor& aColor) {
        TPaintOp text = TextOp(aText, QPointF(kEditTextX + aX, 2), aColor);
        if (aProfile.MiddleText) {
            text.Rect = QRectF(kEditTextX + aX, 2, Wb - 4 - aX, Hb - 4);
            text.Middle = true;
        }
        return text;
    };
    const bool part = !all && aEdit.HasSelection();
    const int32_t start = std::clamp(aEdit.SelStart(), 0, size);
    const int32_t end = std::clamp(aEdit.SelEnd(), start, size);
    if (part) {
        TPaintOp mark;
        mark.Kind = opFill;
        mark.Rect = QRectF(QPointF(kEditTextX + advance(start), 2),
                           QPointF(kEditTextX + advance(end), Hb - 2));
        mark.Color = aColors.Sel;
        ops.push_back(mark);
    }
    ops.push_back(textOp(aEdit.sVal, 0, all ? aColors.SelText : aColors.Value));
    if (part)
        ops.push_back(textOp(aEdit.sVal.mid(start, end - start), advance(start), aColors.SelText));
    const double x = advance(std::clamp(aEdit.fPos, 0, size));
    TPaintOp caret;
    caret.Kind = opLine;
    caret.P1 = QPointF(x + aProfile.CaretShift, 2);
    caret.P2 = QPointF(x + aProfile.CaretShift, Hb - 2);
    caret.Color = QColor(Qt::red);
    ops.push_back(caret);
    if (aEdit.fType == intFloat || aEdit.fType == intInt) {
        auto sc = [aDPIX](int v) { return ScalePos(v, aDPIX); };
        for (bool up : {true, false}) {
            TPaintOp tri;
            tri.Kind = opPolygon;
            tri.Color = aColors.Arrow;
            tri.Fill = aColors.Arrow;
            const double tip = up ? 2 : Hb - 2;
            const double base = up ? Hb / 2 - 2 : Hb / 2 + 2;
            tri.Points = QPolygonF{QPointF(Wb - sc(Hb / 4), tip), QPointF(Wb - 2, base),
                                   QPointF(Wb - sc(Hb / 2), base)};
            ops.push_back(tri);
        }
    }
    return ops;
}

int32_t TInspectorPainter::EditCaretAt(const QString& aText, double aX, const QFont& aFont) {
    const QFontMetricsF metrics(aFont);
    const double x = aX - kEditTextX;
    int32_t best = 0;
    double distance = std::abs(x);
    for (int32_t i = 1; i <= aText.size(); ++i) {
        // No caret between the halves of a character beyond the first plane.
        if (i < aText.size() && aText.at(i).isLowSurrogate()) continue;
        const double d = std::abs(metrics.horizontalAdvance(aText.left(i)) - x);
        if (d < distance) {
            distance = d;
            best = i;
        }
    }
    return best;
}

TPaintOps TInspectorPainter::ComboDrawItem(TKVListProp aList, int32_t aIndex, const QString& aText,
                                           const QRect& aRect, bool aSelected,
                                           const TInspectorColors& aColors, TAlphaColor aTermColor,
                                           TAlphaColor aFillTermColor) {
    TPaintOps ops;
    const QColor pen = aSelected ? aColors.SelText : aColors.Value;
    TPaintOp back;
    back.Kind = opFill;
    back.Rect = aRect;
    back.Color = aSelected ? aColors.Sel : aColors.Edit;
    ops.push_back(back);
    const int L = aRect.left(), T = aRect.top(), B = aRect.top() + aRect.height(),
              Hr = aRect.height(), cx = L + aRect.width() / 2;
    auto line = [&](QPointF a, QPointF b, const QColor& c) {
        TPaintOp op;
        op.Kind = opLine;
        op.P1 = a;
        op.P2 = b;
        op.Color = c;
        ops.push_back(op);
    };
    auto shape = [&](TPaintOpKind kind, const QRectF& box, const QPolygonF& pts, const QColor& c,
                     const QColor& f) {
        TPaintOp op;
        op.Kind = kind;
        op.Rect = box;
        op.Points = pts;
        op.Color = c;
        op.Fill = f;
        ops.push_back(op);
    };
    switch (aList) {
    case lpTerm: {
        const QColor tp = Argb(aTermColor | 0xFF000000u), tf = Argb(aFillTermColor | 0xFF000000u);
        const QRectF box(QPointF(cx - Hr / 2 + 1, T + 1), QPointF(cx + Hr / 2 - 1, B - 1));
        const QPolygonF arrow{QPointF(cx, T + 1), QPointF(cx - 8, B - 1), QPointF(cx + 8, B - 1)};
        const QPolygonF rhombus{QPointF(cx, T), QPointF(cx - 8, T + Hr / 2), QPointF(cx, B),
                                QPointF(cx + 8, T + Hr / 2)};
        switch (static_cast<TKVTTermType>(aIndex)) {
        case ttCircle: shape(opEllipse, box, {}, tp, QColor()); break;
        case ttFillCircle: shape(opEllipse, box, {}, tp, tf); break;
        case ttSquare: shape(opPolygon, {}, QPolygonF(box), tp, QColor()); break;
        case ttFillSquare: shape(opPolygon, {}, QPolygonF(box), tp, tf); break;
        case ttArrow:
            line(arrow[0], arrow[1], tp);
            line(arrow[0], arrow[2], tp);
            break;
        case ttFillArrow: shape(opPolygon, {}, arrow, tp, tf); break;
        case ttRhombus: shape(opPolygon, {}, rhombus, tp, QColor()); break;
        case ttFillRhombus: shape(opPolygon, {}, rhombus, tp, tf); break;
        case ttLeftDia: line(QPointF(cx - 8, T + 1), QPointF(cx + 8, B - 1), tp); break;
        case ttRightDia: line(QPointF(cx + 8, T + 1), QPointF(cx - 8, B - 1), tp); break;
        case ttCross:
            line(QPointF(cx - 8, T + 1), QPointF(cx + 8, B - 1), tp);
            line(QPointF(cx + 8, T + 1), QPointF(cx - 8, B - 1), tp);
            break;
        default: break;
        }
        break;
    }
    case lpField:
    case lpFieldInt:
    case lpFieldNum:
    case lpFieldTxt: {
        const QChar first = aText.isEmpty() ? QChar() : aText.front();
        QString marker;
        if (first == u'@') {
            shape(opEllipse, QRectF(QPointF(L + 2, T + 1), QPointF(L + Hr, B - 1)), {}, pen,
                  QColor());
            marker = QStringLiteral("1");
        } else if (first == u'{') {
            marker = QStringLiteral("{ }");
        } else if (first == u'~') {
            marker = QStringLiteral("[ ]");
        } else if (first == u'=') {
            marker = QStringLiteral("=");
        }
        if (marker.isEmpty()) {
            ops.push_back(TextOp(aText, QPointF(L + 6, T + 1), pen));
        } else {
            ops.push_back(TextOp(marker, QPointF(L + 6, T + 2), pen));
            ops.push_back(TextOp(aText.mid(1), QPointF(L + Hr + 4, T + 1), pen));
        }
        break;
    }
    case lpFieldImg:
    case lpMasterDetail: {
        const QChar first = aText.isEmpty() ? QChar() : aText.front();
        const bool marked = aList == lpFieldImg ? (first == u'[' || first == u'6')
                                                : (first == QChar(0x00AC) || first == u':');
        ops.push_back(TextOp(marked ? aText.mid(1) : aText, QPointF(L + 6, T + 1), pen));
        break;
    }
    default: break;
    }
    return ops;
}

void TInspectorPainter::Replay(QPainter& aPainter, const TPaintOps& aOps, const QFont& aValueFont,
                               const QFont& aCaptionFont, const QFont& aEditFont) {
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    aPainter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const TPaintOp& op : aOps) {
        QPen pen(op.Color, op.Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
        switch (op.Kind) {
        case opFill: aPainter.fillRect(op.Rect, op.Color); break;
        case opFrame:
            aPainter.setPen(pen);
            aPainter.setBrush(Qt::NoBrush);
            aPainter.drawRect(op.Rect);
            break;
        case opLine:
            aPainter.setPen(pen);
            aPainter.drawLine(op.P1, op.P2);
            break;
        case opText: {
            aPainter.setPen(op.Color);
            aPainter.setFont(op.Font == pfValue     ? aValueFont
                             : op.Font == pfCaption ? aCaptionFont
                                                    : aEditFont);
            bool centred = op.Centred;
            QString text = op.Text;
            if (!op.Wrap) {
                // A caption wider than its cell is first set a little smaller, so that "Font
                // Height" reads whole in a narrow inspector; what still does not fit keeps its
                // start readable: centred text would lose both ends, so it is left-aligned and
                // shortened at the end.
                QFontMetricsF metrics(aPainter.font());
                const double wide = metrics.horizontalAdvance(text);
                if (op.Font == pfCaption && wide > op.Rect.width() && wide > 0) {
                    QFont smaller = aPainter.font();
                    const double ratio = std::max(kSmallestCaption, op.Rect.width() / wide);
                    if (smaller.pixelSize() > 0)
                        smaller.setPixelSize(
                            std::max(1, static_cast<int>(std::floor(smaller.pixelSize() * ratio))));
                    else
                        smaller.setPointSizeF(smaller.pointSizeF() * ratio);
                    aPainter.setFont(smaller);
                    metrics = QFontMetricsF(smaller);
                }
                if (metrics.horizontalAdvance(text) > op.Rect.width()) {
                    centred = false;
                    text = metrics.elidedText(text, Qt::ElideRight, op.Rect.width());
                }
            }
            bool wrap = op.Wrap;
            if (wrap) {
                // Wrapped text taller than its cell shows its start on one line, shortened at
                // the end: centred or cut between lines, a long QR content would show pieces.
                const QFontMetricsF metrics(aPainter.font());
                const QRectF needed =
                    metrics.boundingRect(op.Rect, Qt::TextWordWrap | Qt::AlignLeft, text);
                if (needed.height() > op.Rect.height()) {
                    wrap = false;
                    centred = false;
                    text = metrics.elidedText(QString(text).replace(u'\n', u' '), Qt::ElideRight,
                                              op.Rect.width());
                }
            }
            int flags = (op.Middle ? Qt::AlignVCenter : Qt::AlignTop) |
                        (centred ? Qt::AlignHCenter : Qt::AlignLeft);
            flags |= wrap ? Qt::TextWordWrap : Qt::TextSingleLine;
            aPainter.drawText(op.Rect, flags, text);
            break;
        }
        case opEllipse:
        case opPolygon:
            aPainter.setPen(pen);
            aPainter.setBrush(op.Fill.isValid() ? QBrush(op.Fill) : QBrush(Qt::NoBrush));
            if (op.Kind == opEllipse)
                aPainter.drawEllipse(op.Rect);
            else
                aPainter.drawPolygon(op.Points);
            break;
        }
    }
}

} // namespace kvt
