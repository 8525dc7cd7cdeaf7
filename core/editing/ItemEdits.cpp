#include "core/editing/ItemEdits.h"

#include "core/document/commands/Cmd.h"
#include "core/document/items/KindServices.h"
#include "core/geometry/Draw2D.h"
#include "core/items/ArrowLine.h"
#include "core/rtl/Rounding.h"

#include <cmath>

namespace kvt::editing {

void MovePoint(TVLRBaseItem& aItem, int32_t n, int64_t x, int64_t y, bool aAlways) {
    const TKVTPto old = aItem.GetPoint(n);
    const bool changes = old.bX != x || old.bY != y;
    if (changes || aAlways)
        TVLRBasePosCmd::AddCommand(&aItem, TCmdKind::BasePoint, static_cast<uint16_t>(n));
    if (!changes) return;
    aItem.SetBase(n, x, y);
    aItem.UpdateBounds();
}

void MoveEnds(TVLRBaseItem& aItem, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    MovePoint(aItem, 1, x1, y1);
    MovePoint(aItem, 2, x2, y2);
}

void CopyStroke(const TVLRBaseItem& S, TVLRBaseItem* C, bool aLineType) {
    if (!C) return;
    C->SetLayer(S.Layer());
    C->SetColor(S.Color());
    C->SetPenWidth(S.GetPenWidth());
    if (!aLineType) return;
    const auto* ss = dynamic_cast<const IKVTStyle*>(&S);
    if (auto* cs = dynamic_cast<IKVTStyle*>(C); ss && cs) cs->SetLineType(ss->GetLineType());
}

namespace {

void CopyTerminators(const TVLRBaseItem& S, TVLRBaseItem* C) {
    const auto* st = dynamic_cast<const IKVTSTerm*>(&S);
    auto* ct = dynamic_cast<IKVTSTerm*>(C);
    if (!st || !ct) return;
    ct->SetFromType(st->GetFromType());
    ct->SetToType(st->GetToType());
    ct->SetFromColor(st->GetFromColor());
    ct->SetToColor(st->GetToColor());
    ct->SetBaseSizeFrom(st->BaseSizeFrom());
    ct->SetBaseSizeTo(st->BaseSizeTo());
}

} // namespace

void CopyArcLook(const TVLRBaseItem& S, TVLRBaseItem* C) {
    if (!C) return;
    CopyStroke(S, C, true);
    CopyTerminators(S, C);
}

void CopyArrowLineLook(const TVLRBaseItem& S, TVLRBaseItem* C) {
    if (!C) return;
    CopyStroke(S, C, true);
    CopyTerminators(S, C);
    const auto* sa = dynamic_cast<const TVLRBaseArrowLine*>(&S);
    auto* ca = dynamic_cast<TVLRBaseArrowLine*>(C);
    if (!sa || !ca) return;
    ca->SetFontColor(sa->GetFontColor());
    ca->SetFontName(sa->GetFontName());
    ca->SetFontHeight(sa->GetFontHeight());
    ca->SetBold(sa->GetBold());
    ca->SetItalic(sa->GetItalic());
    ca->SetUnderline(sa->GetUnderline());
    ca->SetText(sa->GetText());
    ca->SetTextPos(sa->TextPos());
    ca->SetTextMeasure(sa->TextMeasure());
}

void CurveCrossings(const TVLRBaseItem& K, const TKVTPto& A, const TKVTPto& B,
                    std::vector<TKVTPto>& aOut) {
    int64_t xa = 0, ya = 0, xb = 0, yb = 0;
    int16_t n = 0;
    if (const auto* c = dynamic_cast<const IVLRCircleGeometry*>(&K); c && K.ItemType() == itCircle)
        n = TDraw2D::LineCrossCircle(A.bX, A.bY, B.bX, B.bY, c->BaseCenterX(), c->BaseCenterY(),
                                     c->GetBaseRadio(), xa, ya, xb, yb);
    else if (const auto* e = dynamic_cast<const IVLREllipseGeometry*>(&K))
        n = TDraw2D::LineCrossEllipse(A.bX, A.bY, B.bX, B.bY, e->BaseCenterX(), e->BaseCenterY(),
                                      e->BaseRadioX(), e->BaseRadioY(), xa, ya, xb, yb);
    if (n >= 1) aOut.push_back(TKVTPto{xa, ya});
    if (n >= 2) aOut.push_back(TKVTPto{xb, yb});
}

TKVTPto OnCircle(int64_t cx, int64_t cy, double r, double a) {
    return TKVTPto{cx + Round(r * std::cos(a)), cy + Round(r * std::sin(a))};
}

TVLRBaseItem* ReplaceArc(TVLRBaseLabel& d, TVLRBaseItem& R, int64_t cx, int64_t cy, double r,
                         double s, double sw, bool aCCW, const TKVTPto* aStart,
                         const TKVTPto* aEnd) {
    const double e = aCCW ? s + sw : s - sw;
    const double m = TDraw2D::NormalizeAngle(aCCW ? s + sw / 2 : s - sw / 2);
    const TKVTPto S = aStart ? *aStart : OnCircle(cx, cy, r, s);
    const TKVTPto M = OnCircle(cx, cy, r, m);
    const TKVTPto E = aEnd ? *aEnd : OnCircle(cx, cy, r, e);
    TVLRBaseItem* arc = d.AddBaseArc(S.bX, S.bY, M.bX, M.bY, E.bX, E.bY);
    if (!arc) return nullptr;
    CopyArcLook(R, arc);
    d.DeleteItem(&R, true);
    return arc;
}

} // namespace kvt::editing
