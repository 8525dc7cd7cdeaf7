#include "draw/items/Level.h"

#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/foundation/Placement.h"
#include "core/geometry/Draw2D.h"
#include "core/items/DataBinding.h"
#include "draw/canvas/BarcodeDraw.h"
#include "draw/items/Circle.h"
#include "draw/items/ItemFrame.h"

#include <cmath>

namespace kvt {

namespace {

QPainterPath SegmentPath(const QRectF& aBox, float aStart, float aSweep) {
    // Page angles turn clockwise, the path's the other way.
    QPainterPath path;
    path.arcMoveTo(aBox, -aStart);
    path.arcTo(aBox, -aStart, -aSweep);
    path.closeSubpath();
    return path;
}

float Turn(TKVTAngle aAngle) {
    return aAngle == ag90 ? -90.0f : aAngle == ag180 ? -180.0f : aAngle == ag270 ? -270.0f : 0.0f;
}

} // namespace

TVLRLevelAngles LevelAngles(TKVTLevelType aType, float aValue, float aMaximum, float aGap) {
    TVLRLevelAngles a;
    if (aType == ltFluidHorz || aType == ltFluidVert) {
        const float f = aMaximum == 0.0f ? 1.0f : aValue / aMaximum;
        if (!(f >= 0.0f && f <= 1.0f)) return a;
        TDraw2D::AngleSegment(f, false, aType == ltFluidVert, a.Start, a.Sweep);
        a.Valid = true;
        return a;
    }
    a.Start = aGap / 2.0f + (aType == ltRadialHorz ? 90.0f : 0.0f);
    a.Sweep = aMaximum == 0.0f ? 360.0f - aGap : (360.0f - aGap) * aValue / aMaximum;
    a.Valid = true;
    return a;
}

TAlphaColor TVLRLevel::DiscColor(float aValue) const {
    return IsFluid() && aValue == Maximum() ? fValueColor : GetBackColor();
}

QPainterPath TVLRLevel::GetPath(const TVLRBaseDraw& aDraw) const {
    return SegmentPath(ScreenBox(*this, aDraw), fAngleF, fAngleS);
}

void TVLRLevel::DrawText(const QString& aText, TVLRDraw& aDraw) {
    TVLRDraw& d = aDraw;
    TVLRFont font;
    font.Family = GetFontName();
    font.Bold = fBold;
    font.Italic = fItalic;
    font.Size = static_cast<float>(double(GetFontHeight()) * double(d.MMyToPto()) * fRatio);
    font.ScaleX = 1.0f;
    const float asc = std::fabs(font.Ascent()), des = std::fabs(font.Descent());
    fAscent = d.BaseValueY(asc);
    fDescent = d.BaseValueY(des);
    if (aText.isEmpty()) return;
    d.kP->ClearDash();
    d.kP->SetStyle(psStrokeAndFill);
    // Outlined with a hairline: the width an outline left would swell the glyphs.
    d.kP->SetStrokeWidth(0);
    d.kP->SetAntiAlias(true);
    d.kP->SetColor(GetFontColor());
    const float w = font.MeasureText(aText), h = asc + des;
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const float cx = a.DrawX(d) + (b.DrawX(d) - a.DrawX(d)) / 2.0f;
    const float cy = a.DrawY(d) + (b.DrawY(d) - a.DrawY(d)) / 2.0f;
    float x = 0, y = 0;
    DrawTxtPos(x, y, cx, cy, 0, 0, w, h, haCenter, vaCenter, GetAngle());
    d.kC->Save();
    d.kC->Translate(d.DSX() + x, d.DSY() + y);
    if (GetAngle() != ag0) d.kC->Rotate(Turn(GetAngle()));
    d.kC->DrawText(aText, 0, asc, font, *d.kP);
    d.kC->Restore();
}

void TVLRLevel::Draw(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    const bool preview = d.State() == dsPreview && Bound();
    const float v = preview ? aValData : fValue;
    const float max = Maximum();
    const TVLRLevelAngles angles = LevelAngles(LevelType(), v, max, AngleGap());
    if (angles.Valid) {
        fAngleF = angles.Start;
        fAngleS = angles.Sweep;
    }
    d.kP->ClearDash();
    d.kP->SetAntiAlias(true);

    const QRectF box = ScreenBox(*this, d);
    const bool fluid = IsFluid();
    const bool pen = GetPenWidth() > 0;
    const auto disc = [&] {
        d.kP->SetColor(DiscColor(v));
        d.kP->SetStyle(psFill);
        d.kC->DrawOval(box, *d.kP);
    };
    const auto segment = [&] {
        if (!(v > 0 && v < max)) return;
        d.kP->SetColor(fValueColor);
        d.kP->ClearDash();
        d.kP->SetStyle(psFill);
        d.kC->DrawPath(GetPath(d), *d.kP);
    };
    const auto outline = [&] {
        d.kP->SetColor(GetColor());
        d.kP->SetStyle(psStroke);
        d.kP->ClearDash();
        d.kP->SetStrokeWidth(BasePtoY(GetPenWidth(), d));
        d.kC->DrawOval(box, *d.kP);
    };
    const auto arc = [&] {
        if (!(v > 0)) return;
        const float l = d.DSX() + d.GetDrawX(fBaseX - fBaseRadio);
        const float t = d.DSY() + d.GetDrawY(fBaseY - fBaseRadio);
        const float r = d.DSX() + d.GetDrawX(fBaseX + fBaseRadio);
        const float bt = d.DSY() + d.GetDrawY(fBaseY + fBaseRadio);
        d.kP->SetColor(GetColor());
        d.kP->SetStrokeCap(scButt);
        d.kP->SetStyle(psStroke);
        d.kP->SetStrokeWidth(BasePtoY(GetPenWidth(), d));
        d.kC->DrawArc(QRectF(l, t, r - l, bt - t), angles.Start, angles.Sweep, false, *d.kP);
    };

    if (GetFilled() && Alpha() > 0) {
        if (pen) {
            disc();
            if (fluid) {
                segment();
                outline();
            } else {
                arc();
            }
        } else if (fluid) {
            disc();
            segment();
        }
    } else if (pen) {
        if (fluid) {
            outline();
            segment();
        } else {
            arc();
        }
    }
    DrawText(preview ? fPText : fDText, d);
    if (aIsData && d.State() == dsLabel)
        DrawData(d, ScreenX(GetPoint(1), d), ScreenY(GetPoint(1), d));
}

void TVLRLevel::Print(TVLRBaseDraw& drw) {
    TVLRDraw& d = DrawContext(drw);
    // The record's value and caption stay local to this label.
    float v = fValue;
    QString caption = fPText;
    if (Bound()) {
        const TKVTFillType type = FillType();
        const TVLRData* data = fHost->Data();
        if (GivesNumber(type) && data && data->HasData()) {
            v = fHost->DataNumValue(FillName(), type);
            caption = CaptionOf(v);
        }
    }
    const float max = Maximum();
    const TVLRLevelAngles angles = LevelAngles(LevelType(), v, max, AngleGap());
    const QRectF box = PaperBox(*this, d);

    d.aP->SetStartCap(lcFlat);
    d.aP->SetEndCap(lcFlat);
    d.aP->SetDashStyle(gdsSolid);
    if (GetFilled()) {
        d.aB->SetColor(AlphaColorToGPColor(DiscColor(v)));
        d.aG->FillEllipse(*d.aB, box);
    }
    if (IsFluid()) {
        if (v > 0 && v < max && angles.Valid) {
            d.aB->SetColor(AlphaColorToGPColor(fValueColor));
            d.aG->FillPath(*d.aB, SegmentPath(box, angles.Start, angles.Sweep));
        }
        if (GetPenWidth() > 0) {
            d.aP->SetColor(AlphaColorToGPColor(GetColor()));
            d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
            d.aG->DrawEllipse(*d.aP, box);
        }
    } else if (v > 0) {
        d.aP->SetColor(AlphaColorToGPColor(GetColor()));
        d.aP->SetWidth(d.DrawBasePtoX(GetPenWidth()));
        d.aG->DrawArc(*d.aP, box, angles.Start, angles.Sweep);
    }

    if (caption.isEmpty()) return;
    TVLRGdiFont font;
    font.Name = GetFontName();
    font.Height = -ClampInt32(
        static_cast<int64_t>(std::trunc(double(GetFontHeight()) * double(d.MMyToPto()) * fRatio)));
    font.Weight = fBold ? 700 : 400;
    font.Italic = fItalic;
    font.Underline = fUnderline;
    font.StrikeOut = false;
    font.Escapement = 0;
    font.Color = ColorToARGB(AlphaColorToRGB(GetFontColor()));
    d.aC->Font = font;
    // The turned font serves this caption only.
    const int32_t escapement[] = {0, 900, 1800, 2700};
    d.aC->Font.Escapement = escapement[GetAngle() & 3];
    const TKVTPto a = GetPoint(1), b = GetPoint(2);
    const int64_t l = a.PrintX(d), t = a.PrintY(d), r = b.PrintX(d), bt = b.PrintY(d);
    const int32_t cx = ClampInt32(l + (r - l) / 2), cy = ClampInt32(t + (bt - t) / 2);
    const int32_t w = d.aC->TextWidth(caption);
    const int32_t h = d.aC->TextHeight(QStringLiteral("?g"));
    int32_t x = 0, y = 0;
    PrintTxtPos(x, y, cx, cy, 0, 0, w, h, haCenter, vaCenter, GetAngle());
    d.aC->TextOut(float(int64_t(d.DX()) + x), float(int64_t(d.DY()) + y), caption);
    d.aC->Font = font;
}

} // namespace kvt
