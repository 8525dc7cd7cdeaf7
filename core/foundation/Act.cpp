#include "core/foundation/Act.h"

#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <cmath>
#include <utility>

namespace kvt {

namespace {

// clang-format off
// Catalogue key (Actions section) of each step's instruction; steps not listed show none.
constexpr std::pair<TKVTEdState, const char16_t*> kStateKeys[] = {
    {edPickPoint,     u"SelPoint"},
    {edPickFirst,     u"SelFirstPoint"},
    {edPickSecond,    u"SelSecondPoint"},
    {edPickThird,     u"SelThirdPoint"},
    {edPickNext,      u"SelNextPoint"},
    {edPickCenter,    u"SelCenter"},
    {edPickRadioX,    u"SelRadioX"},
    {edPickRadioY,    u"SelRadioY"},
    {edEditing,       u"Editing"},
    {edPickRef,       u"SelPickRef"},
    {edFirstRef,      u"SelPickRef"},
    {edSecondRef,     u"SelPickRef"},
    {edPickNextRef,   u"SelPickNextRef"},
    {edPick1Distance, u"SelFirstPointDistance"},
    {edPick2Distance, u"SelSecondPointDistance"},
    {edTrim,          u"SelTrimLines"},
    {edPickSide,      u"SelSidePos"},
    {edPickCircle,    u"SelCircle"},
};

// Catalogue key (Actions section) of the step shown for each kind of drag; none for the rest.
constexpr std::pair<TKVTMoveType, const char16_t*> kMoveKeys[] = {
    {mtObjects, u"Objects"}, {mtNW, u"Objects"}, {mtN, u"Objects"},  {mtNE, u"Objects"},
    {mtW, u"Objects"},       {mtE, u"Objects"},  {mtSW, u"Objects"}, {mtS, u"Objects"},
    {mtSE, u"Objects"},      {mtText, u"Objects"},
    {mtRadio, u"Radio"},     {mtRadioX, u"Radio"}, {mtRadioY, u"Radio"},
    {mtBezier, u"Point"},    {mtBezierCtrl, u"Point"}, {mtPoint, u"Point"},
    {mtPolyPoint, u"Point"}, {mtArc, u"Point"},
};

// clang-format on

// The tools' steps, by the look-up the editing's installer gave (UseTools).
const TKVTToolSteps* (*gTools)(TKVTEdAction) = nullptr;

const TKVTToolSteps* ActionOf(TKVTEdAction a) {
    return gTools ? gTools(a) : nullptr;
}

template <typename Key, size_t N>
const char16_t* KeyOf(const std::pair<Key, const char16_t*> (&rows)[N], Key k) {
    for (const auto& [key, text] : rows)
        if (key == k) return text;
    return nullptr;
}

const TKVTPickStep* PickOf(const TKVTToolSteps& aTool, TKVTEdState s) {
    for (const TKVTPickStep& row : aTool.Picks)
        if (row.AnyStep || row.From == s) return &row;
    return nullptr;
}

QString ActionsText(const char16_t* key) {
    return key ? TVLRMsg::GetActionsValue(QString::fromUtf16(key)) : QString();
}

TKVTActPto* RefPoint(int32_t index) {
    switch (index) {
    case 1: return &TAct::fP1;
    case 2: return &TAct::fP2;
    case 3: return &TAct::fP3;
    default: return nullptr;
    }
}

bool ValidIndex(int32_t index) {
    return index >= 0 && index < TAct::NumPoints();
}

// |a - b| without overflow, saturated to the Int64 range.
int64_t AbsDiff(int64_t a, int64_t b) {
    const uint64_t d = a > b ? static_cast<uint64_t>(a) - static_cast<uint64_t>(b)
                             : static_cast<uint64_t>(b) - static_cast<uint64_t>(a);
    return d > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(d);
}

} // namespace

void TAct::UseTools(const TKVTToolSteps* (*aLookup)(TKVTEdAction)) {
    gTools = aLookup;
}

const TKVTToolSteps* TAct::Steps(TKVTEdAction aAction) {
    return ActionOf(aAction);
}

void TAct::ClearState() {
    fCurAction = eaNone;
    fCurLastAction = eaNone;
    fCurState = edPickPoint;
    fCurEditor = seDraw;
    fDrawType = dtNone;
    fMoveType = mtNone;
    fCurFlowType = ftTerminator;
    fCurLinkType = ltDirLine;
    fPoints.clear();
    fPoints.shrink_to_fit();
    fID1 = fID2 = 0;
    fPos1 = fPos2 = 0;
    fText.clear();
    fP1 = fP2 = fP3 = TKVTActPto();
}

TKVTSInfo TAct::Reset() {
    fCurAction = eaSelection;
    fMoveType = mtNone;
    fPos1 = fPos2 = 0;
    fP1.Reset();
    fP2.Reset();
    fP3.Reset();
    fPoints.clear();
    SelFirstState();
    return GetInfo();
}

TKVTSInfo TAct::ResetPoly() {
    fCurAction = eaSelection;
    fCurState = edPickPoint;
    fDrawType = dtNone;
    fPos2 = 0;
    fPoints.clear();
    return GetInfo();
}

TKVTSInfo TAct::ResetPos() {
    fPos1 = fPos2 = 0;
    return GetInfo();
}

TKVTSInfo TAct::SetCurAction(TKVTEdAction aValue) {
    if (aValue != fCurAction) {
        fCurAction = aValue;
        fDrawType = dtNone;
        // A new tool never builds on the points of the previous one.
        fPoints.clear();
    }
    SelFirstState();
    return GetInfo();
}

TKVTSInfo TAct::SetActionState(TKVTEdAction aAction, TKVTEdState aState) {
    fCurAction = aAction;
    fCurState = aState;
    return GetInfo();
}

TKVTSInfo TAct::SetState(TKVTEdState aState) {
    fCurState = aState;
    return GetInfo();
}

TKVTSInfo TAct::SetLastAction() {
    const TKVTToolSteps* tool = ActionOf(fCurAction);
    if (tool && tool->OpenEnded && fCurState != edPickFirst) {
        // Points have been picked: the document now creates the item from them.
        fCurState = edEnd;
        fCurEditor = seSelect;
        return GetInfo();
    }
    // With no drawing action to return to, a move or text move is left for selection too: the
    // user who abandons it must not stay in the move.
    if (fCurLastAction != eaNone && fCurLastAction != fCurAction)
        fCurAction = fCurLastAction;
    else
        fCurAction = eaSelection;
    fPoints.clear();
    SelFirstState();
    return GetInfo();
}

TKVTSInfo TAct::SetMove(TKVTMoveType aType, int16_t aPos) {
    fCurAction = eaMove;
    fMoveType = aType;
    fPos1 = aPos;
    SelFirstState();

    return {TVLRMsg::GetActionsValue(QStringLiteral("Move")), ActionsText(KeyOf(kMoveKeys, aType))};
}

void TAct::SetStateEditor(TKVTStEditor aState) {
    fCurEditor = aState;
}

TKVTSInfo TAct::AddPoint(int64_t aX, int64_t aY) {
    if (fCurState == edPickPoint) fPoints.clear();

    const TKVTToolSteps* tool = ActionOf(fCurAction);
    if (tool && tool->ControlPoints && fCurState == edPickNext && !fPoints.empty()) {
        // Control points at one and two thirds of the straight segment to the new point.
        const TKVTBPoint p = fPoints.back();
        const double dx = static_cast<double>(aX) - static_cast<double>(p.X);
        const double dy = static_cast<double>(aY) - static_cast<double>(p.Y);
        fPoints.emplace_back(i64::Add(p.X, Round(dx / 3)), i64::Add(p.Y, Round(dy / 3)), false);
        fPoints.emplace_back(i64::Add(p.X, Round(2 * dx / 3)), i64::Add(p.Y, Round(2 * dy / 3)),
                             false);
    }
    // Only the coordinates of a pick are kept; its validity flag stays unset.
    fPoints.emplace_back(aX, aY, false);

    if (const TKVTPickStep* row = tool ? PickOf(*tool, fCurState) : nullptr) {
        if (!row->AnyStep) fCurState = row->To;
        if (row->Also == TKVTPickStep::Normalize) NormalizePoints();
        if (row->Band.how == TKVTBand::Set)
            fDrawType = row->Band.type;
        else if (row->Band.how == TKVTBand::Own)
            fDrawType = tool->Band ? tool->Band() : dtRect;
        if (row->Also == TKVTPickStep::DrawEditor) fCurEditor = seDraw;
    }
    return GetInfo();
}

TKVTSInfo TAct::AddLink(int32_t ID, int16_t aPos) {
    if (const TKVTToolSteps* tool = ActionOf(fCurAction); tool && tool->Link) tool->Link(ID, aPos);
    return GetInfo();
}

TKVTSInfo TAct::NextStep(bool Right) {
    if (const TKVTToolSteps* tool = ActionOf(fCurAction); tool && tool->Next) tool->Next(Right);
    return GetInfo();
}

TKVTSInfo TAct::AddPointInt(int64_t, int64_t, int32_t, int32_t) {
    return GetInfo();
}

TKVTSInfo TAct::AddPointSin(int64_t, int64_t, float, float) {
    return GetInfo();
}

void TAct::DataBase(int16_t aIndex, int64_t bX, int64_t bY) {
    if (TKVTActPto* p = RefPoint(aIndex)) p->DefineBase(bX, bY);
}

void TAct::DataInt(int16_t aIndex, int32_t iX, int32_t iY) {
    if (TKVTActPto* p = RefPoint(aIndex)) p->DefineInt(iX, iY);
}

void TAct::DataSingle(int16_t aIndex, float sX, float sY) {
    if (TKVTActPto* p = RefPoint(aIndex)) p->DefineSingle(sX, sY);
}

void TAct::DataPto(int16_t aIndex, int64_t bX, int64_t bY, int32_t iX, int32_t iY, float sx,
                   float sy) {
    if (TKVTActPto* p = RefPoint(aIndex)) {
        p->DefineBase(bX, bY);
        p->DefineInt(iX, iY);
        p->DefineSingle(sx, sy);
    }
}

TKVTSInfo TAct::GetInfo() {
    const TKVTToolSteps* action = ActionOf(fCurAction);
    return {ActionsText(action ? action->Name : nullptr), ActionsText(KeyOf(kStateKeys, fCurState))};
}

int64_t TAct::GetPointX(int32_t Index) {
    return ValidIndex(Index) ? fPoints[Index].X : 0;
}
int64_t TAct::GetPointY(int32_t Index) {
    return ValidIndex(Index) ? fPoints[Index].Y : 0;
}

int64_t TAct::GetBaseX(int32_t Index) {
    const TKVTActPto* p = RefPoint(Index);
    return p ? p->bX : 0;
}
int64_t TAct::GetBaseY(int32_t Index) {
    const TKVTActPto* p = RefPoint(Index);
    return p ? p->bY : 0;
}
int32_t TAct::GetIntX(int32_t Index) {
    const TKVTActPto* p = RefPoint(Index);
    return p ? p->iX : 0;
}
int32_t TAct::GetIntY(int32_t Index) {
    const TKVTActPto* p = RefPoint(Index);
    return p ? p->iY : 0;
}
float TAct::GetSinX(int32_t Index) {
    const TKVTActPto* p = RefPoint(Index);
    return p ? p->sX : 0.0f;
}
float TAct::GetSinY(int32_t Index) {
    const TKVTActPto* p = RefPoint(Index);
    return p ? p->sY : 0.0f;
}

int64_t TAct::Distance(int32_t Index1, int32_t Index2) {
    if (!ValidIndex(Index1) || !ValidIndex(Index2)) return 0;
    const TKVTBPoint& a = fPoints[Index1];
    const TKVTBPoint& b = fPoints[Index2];
    const bool sameX = SamePoint(static_cast<float>(a.X), static_cast<float>(b.X));
    const bool sameY = SamePoint(static_cast<float>(a.Y), static_cast<float>(b.Y));
    if (sameX && sameY) return 0;
    if (sameX) return AbsDiff(a.Y, b.Y);
    if (sameY) return AbsDiff(a.X, b.X);
    const double dx = static_cast<double>(a.X) - static_cast<double>(b.X);
    const double dy = static_cast<double>(a.Y) - static_cast<double>(b.Y);
    return Round(std::hypot(dx, dy));
}

void TAct::NormalizePoints() {
    if (fPoints.size() < 2) return;
    TKVTBPoint& p = fPoints[0];
    TKVTBPoint& q = fPoints[1];
    if (p.X > q.X) std::swap(p.X, q.X);
    if (p.Y > q.Y) std::swap(p.Y, q.Y);
}

void TAct::OrderPointsArc() {
    if (fPoints.size() < 3) return;
    const auto order = [](TKVTBPoint& a, TKVTBPoint& b) {
        if (a.X > b.X) std::swap(a, b);
    };
    order(fPoints[0], fPoints[1]);
    order(fPoints[0], fPoints[2]);
    order(fPoints[1], fPoints[2]);
}

void TAct::SelFirstState() {
    const TKVTToolSteps* row = ActionOf(fCurAction);
    if (!row) return;
    switch (row->Start) {
    case TKVTToolStart::Nothing: break;
    case TKVTToolStart::Selection:
        fCurState = edPickPoint;
        fCurEditor = seSelect;
        fDrawType = dtNone;
        break;
    case TKVTToolStart::Drag: fCurEditor = seDrag; break;
    case TKVTToolStart::Draw:
    case TKVTToolStart::Reference:
        if (row->FirstBand.how == TKVTBand::Set) fDrawType = row->FirstBand.type;
        fCurState = row->First;
        if (row->Start == TKVTToolStart::Draw) fCurEditor = seDraw;
        fCurLastAction = fCurAction;
        break;
    }
}

} // namespace kvt
