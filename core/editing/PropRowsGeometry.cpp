// The common rows (row kind 1) of points, sizes, centre, radii, stroke, terminator sizes and
// the fill, back, frame and code background colours. The two-point and the width-and-height
// rows update each other's cells through "Link".

#include "core/document/items/ItemHost.h"
#include "core/editing/PropCells.h"
#include "core/foundation/ItemCells.h"
#include "core/foundation/Act.h"
#include "core/items/Circle.h"
#include "core/items/Ellipse.h"
#include "core/items/Image.h"
#include "core/items/Rank.h"
#include "core/items/Rectangle.h"
#include "core/items/Text.h"

namespace kvt {

namespace {

// A point of the two-point row; an item with a width and a height also updates that row's
// cell (aSizePos 1: width, 2: height).
bool SetTwoPoint(TPropEdit& e, int32_t aPoint, bool aX, int32_t aSizePos) {
    TVLRBaseItem& it = e.Item;
    if (aX) {
        it.SetPointX(aPoint, e.Float());
        e.Put(it.GetPointX(aPoint));
    } else {
        it.SetPointY(aPoint, e.Float());
        e.Put(it.GetPointY(aPoint));
    }
    if (auto* wh = e.As<IKVTWidthHeight>())
        e.Link(iyWidthHeight, aSizePos, aSizePos == 1 ? wh->GetWidth() : wh->GetHeight());
    return true;
}

} // namespace

const std::vector<TPropRow>& GeometryRows() {
    static const std::vector<TPropRow> rows = {
        {1, iy1D, WithCells(FirstPointCells(), {
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(TVLRBaseItem, it.SetColor(e.Color()); e.Echo())},
        })},
        // The point that point editing chose (the tracker's index).
        {1, iyPoint, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(TVLRBaseItem, it.SetPointX(TAct::fPos1, e.Float()); e.Put(it.GetPointX(TAct::fPos1)))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseItem, it.SetPointY(TAct::fPos1, e.Float()); e.Put(it.GetPointY(TAct::fPos1)))},
        }},
        {1, iyTwoPoint, {
            {ipFloat, 1, pkExt, [](TPropEdit& e) { return SetTwoPoint(e, 1, true, 1); }},
            {ipFloat, 2, pkExt, [](TPropEdit& e) { return SetTwoPoint(e, 1, false, 2); }},
            {ipFloat, 3, pkExt, [](TPropEdit& e) { return SetTwoPoint(e, 2, true, 1); }},
            {ipFloat, 4, pkExt, [](TPropEdit& e) { return SetTwoPoint(e, 2, false, 2); }},
        }},
        {1, iyWidthHeight, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTWidthHeight, it.SetWidth(e.Float()); e.Put(it.GetWidth());
                                            e.Link(iyTwoPoint, 3, e.Item.GetPointX(2)))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(IKVTWidthHeight, it.SetHeight(e.Float()); e.Put(it.GetHeight());
                                            e.Link(iyTwoPoint, 4, e.Item.GetPointY(2)))},
        }},
        {1, iyCenter, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTCenter, it.SetCenterX(e.Float()); e.Put(it.GetCenterX()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(IKVTCenter, it.SetCenterY(e.Float()); e.Put(it.GetCenterY()))},
        }},
        {1, iyRadio, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTRadio, it.SetRadio(e.Float()); e.Put(it.GetRadio()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseEllipse, it.SetRadioX(e.Float()); e.Put(it.RadioX()))},
            {ipFloat, 3, pkExt, KVT_PROP_ON(TVLRBaseEllipse, it.SetRadioY(e.Float()); e.Put(it.RadioY()))},
            {ipList, 10, pkInt, KVT_PROP_ON(IKVTAngle, it.SetAngle(TKVTAngle(e.Int())); e.Put(int32_t(it.GetAngle())))},
        }},
        {1, iyBorder, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTStroke, it.SetPenWidth(e.Float()); e.Put(it.GetPenWidth()))},
            // The corner grips follow the new radius at once.
            {ipFloat, 3, pkExt, KVT_PROP_ON(IKVTRadio, it.SetRadio(e.Float()); e.Host.FillSelPoints(); e.Put(it.GetRadio()))},
            {cells::rank::Gap, pkExt, KVT_PROP_ON(TVLRBaseRank, it.SetGap(e.Float()); e.Put(it.Gap()))},
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(TVLRBaseItem, it.SetColor(e.Color()); e.Echo())},
            {ipList, 1, pkInt, KVT_PROP_ON(IKVTStyle, it.SetLineType(TKVLineType(e.Int())); e.Put(int32_t(it.GetLineType())))},
        }},
        {1, iySize, {
            {ipFloat, 1, pkExt, KVT_PROP_ON(IKVTSTerm, it.SetSizeFrom(e.Float()); e.Put(it.GetSizeFrom()))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(IKVTSTerm, it.SetSizeTo(e.Float()); e.Put(it.GetSizeTo()))},
        }},
        {1, iy2D, {
            {ipFloat, 3, pkExt, [](TPropEdit& e) {
                 if (auto* r = e.As<TVLRBaseRectangle>()) {
                     r->SetRadio(e.Float());
                     e.Put(r->GetRadio());
                     return true;
                 }
                 if (auto* c = e.As<TVLRBaseCircle>()) {
                     c->SetRadio(e.Float());
                     e.Put(c->GetRadio());
                     return true;
                 }
                 return false;
             }},
            {ipFloat, 4, pkExt, KVT_PROP_ON(IKVTRadio, it.SetRadio(e.Float()); e.Put(it.GetRadio()))},
            {cells::rank::Gap, pkExt, KVT_PROP_ON(TVLRBaseRank, it.SetGap(e.Float()); e.Put(it.Gap()))},
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(IKVTBack, it.SetBackColor(e.Color()); e.Echo())},
            {ipAlpha, 1, pkInt, KVT_PROP_ON(TVLR2DItem, it.SetBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipAlpha, 2, pkInt, KVT_PROP_ON(TVLRBaseText, it.SetBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipBool, 2, pkBol, KVT_PROP_ON(IKVTBack, it.SetFilled(e.Bool()); e.Put(it.GetFilled()))},
        }},
        {1, iyBack, {
            {ipColor, 1, pkI64, KVT_PROP_ON(IKVTBack, it.SetBackColor(e.Color()); e.Echo())},
            {ipAlpha, 1, pkInt, KVT_PROP_ON(TVLR2DItem, it.SetBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipAlpha, 2, pkInt, KVT_PROP_ON(IKVTBack, it.SetBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipBool, 2, pkBol, KVT_PROP_ON(IKVTBack, it.SetFilled(e.Bool()); e.Put(it.GetFilled()))},
        }},
        // The frame colour of images is their back colour, stored directly: no undo step.
        // Radius and margin read back what the image stored (its own row echoes them).
        {1, iyFrame, {
            {ipColor, kAnyProp, pkI64, KVT_PROP_ON(TVLR2DItem, it.AssignBackColor(e.Color()); e.Echo())},
            {ipAlpha, kAnyProp, pkInt, KVT_PROP_ON(TVLR2DItem, it.AssignBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipList, kAnyProp, pkInt, KVT_PROP_ON(TVLRBaseImage, it.SetFrame(TKVTFrame(e.Int())); e.Put(int32_t(it.Frame())))},
            {ipFloat, 2, pkExt, KVT_PROP_ON(TVLRBaseImage, it.SetRadio(e.Float()); e.Put(it.GetRadio()))},
            {ipFloat, 3, pkExt, KVT_PROP_ON(TVLRBaseImage, it.SetPadding(e.Float()); e.Put(it.GetPadding()))},
        }},
        {1, iyBackBarcode, {
            {ipColor, 1, pkI64, KVT_PROP_ON(TVLRBaseItem, it.SetColor(e.Color()); e.Echo())},
            {ipColor, 2, pkI64, KVT_PROP_ON(IKVTBack, it.SetBackColor(e.Color()); e.Echo())},
            {ipAlpha, 1, pkInt, KVT_PROP_ON(TVLR2DItem, it.SetBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipAlpha, 2, pkInt, KVT_PROP_ON(IKVTBack, it.SetBackColor(e.WithAlpha(it.GetBackColor())))},
            {ipBool, 3, pkBol, KVT_PROP_ON(IKVTBack, it.SetFilled(e.Bool()); e.Put(it.GetFilled()))},
        }},
    };
    return rows;
}

} // namespace kvt
