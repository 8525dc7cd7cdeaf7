#include "core/foundation/Act.h"

#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/rtl/Rounding.h"

#include <cmath>
#include <utility>

namespace kvt {

namespace {

// The rubber band a pick leaves: unchanged, a given one, or the corner tools' own.
struct Band {
    enum How : uint8_t { Keep, Set, Corner } how = Keep;
    TKVTDrawType type = dtNone;
};
constexpr Band kKeep{};
constexpr Band kCorner{Band::Corner};
constexpr Band To(TKVTDrawType t) {
    return {Band::Set, t};
}

// How an action enters its first step.
enum class Start : uint8_t {
    Nothing,   // no action
    Selection, // pick a point, select editor, no band; not an action to return to
    Drag,      // the drag editor, the step unchanged
    Draw,      // the first step with the drawing editor; the action to return to
    Reference, // the first step, the editor as it is (picks of existing items)
};

// Per action: the catalogue key (Actions section) of its name, and how it starts.
struct ActionRow {
    TKVTEdAction action;
    const char16_t* name;
    Start start;
    TKVTEdState first = edPickPoint;
    Band band = kKeep; // set on entering the first step
};

// clang-format off
constexpr ActionRow kActions[] = {
    {eaNone,        nullptr,           Start::Nothing},
    {eaSelection,   u"Selection",      Start::Selection},
    {eaMove,        u"Move",           Start::Drag},
    {eaMoveText,    u"MoveText",       Start::Drag},
    {eaPoint,       u"DrawPoint",      Start::Draw, edPickPoint},
    {eaText,        u"DrawText",       Start::Draw, edPickPoint},
    {eaBarcode,     u"DrawBarcode",    Start::Draw, edPickPoint},
    {eaPDF417,      u"DrawPDF417",     Start::Draw, edPickPoint},
    {eaDataMatrix,  u"DrawDataMatrix", Start::Draw, edPickPoint},
    {eaQRCode,      u"DrawQRCode",     Start::Draw, edPickPoint},
    {eaPolyText,    u"DrawPolytext",   Start::Draw, edPickPoint},
    {eaSymbol,      u"DrawSymbol",     Start::Draw, edPickPoint},
    {eaLine,        u"DrawLine",       Start::Draw, edPickFirst, To(dtNone)},
    {eaArrowLine,   u"DrawArrowLine",  Start::Draw, edPickFirst, To(dtNone)},
    {eaRectangle,   u"DrawRectangle",  Start::Draw, edPickFirst},
    {eaPolyline,    u"DrawPolyline",   Start::Draw, edPickFirst},
    {eaArc,         u"DrawArc",        Start::Draw, edPickFirst},
    {eaPolygon,     u"DrawPolygon",    Start::Draw, edPickFirst},
    {eaBezier,      u"DrawBezier",     Start::Draw, edPickFirst},
    {eaCircle2P,    u"DrawCircle2P",   Start::Draw, edPickFirst},
    {eaCircle3P,    u"DrawCircle3P",   Start::Draw, edPickFirst},
    {eaParagraph,   u"DrawParagraph",  Start::Draw, edPickFirst},
    {eaRichText,    u"DrawRichText",   Start::Draw, edPickFirst},
    {eaImage,       u"DrawImage",      Start::Draw, edPickFirst},
    {eaFlow,        u"DrawFlow",       Start::Draw, edPickFirst},
    {eaTable,       u"DrawTable",      Start::Draw, edPickFirst},
    {eaRank,        u"DrawRank",       Start::Draw, edPickFirst},
    {eaNutriScore,  u"DrawNutriScore", Start::Draw, edPickFirst},
    {eaDim,         u"DrawDim",        Start::Draw, edPickFirst},
    {eaSector2P,    u"DrawSector2P",   Start::Draw, edPickFirst},
    {eaSector3P,    u"DrawSector3P",   Start::Draw, edPickFirst},
    {eaPackage,     u"DrawPackage",    Start::Draw, edPickFirst},
    {eaCirclePR,    u"DrawCirclePR",   Start::Draw, edPickCenter},
    {eaEllipse,     u"DrawEllipse",    Start::Draw, edPickCenter},
    {eaLevel,       u"DrawLevel",      Start::Draw, edPickCenter},
    {eaSectorPR,    u"DrawSectorPR",   Start::Draw, edPickCenter},
    {eaEdText,      u"EditText",       Start::Draw, edEditing, To(dtText)},
    {eaTrim,        u"TrimLines",      Start::Reference, edPickRef},
    {eaExtend,      u"ExtendLines",    Start::Reference, edPickRef},
    {eaEquidist,    u"Equidist",       Start::Reference, edPickRef},
    {eaJoin,        u"JoinLines",      Start::Reference, edFirstRef},
    {eaDimAng,      u"DrawDimAng",     Start::Reference, edFirstRef},
    {eaLink,        u"DrawLink",       Start::Draw, edPickFirst, To(dtLink)},
    {eaPolyLink,    u"DrawLink",       Start::Draw, edPickFirst, To(dtPolyLink)},
    {eaDimRad1,     u"DrawDimRad1",    Start::Draw, edPickCircle},
    {eaDimRad2,     u"DrawDimRad2",    Start::Draw, edPickCircle},
    {eaDimDia1,     u"DrawDimDia1",    Start::Draw, edPickCircle},
    {eaDimDia2,     u"DrawDimDia2",    Start::Draw, edPickCircle},
};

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

// What a picked point does: in action `action` at step `from` the tracker goes to step `to` and
// leaves `band`. The first matching row applies; `anyStep` matches every step (the step stays).
// Actions and steps without a row only store the point (none, moves, text editing, trim, extend,
// links).
struct PickRow {
    TKVTEdAction action;
    TKVTEdState from;
    TKVTEdState to;
    Band band = kKeep;
    enum Also : uint8_t { Nothing, Normalize, DrawEditor } also = Nothing;
    bool anyStep = false;
};
constexpr auto kNormalize = PickRow::Normalize;

constexpr PickRow kPicks[] = {
    {eaSelection,  edPickPoint,     edSelectDrag,   To(dtSelRect)},
    {eaSelection,  edSelectDrag,    edPickPoint,    To(dtNone)},
    // One point places the item.
    {eaPoint,      edPickPoint,     edEnd},
    {eaPolyText,   edPickPoint,     edEnd},
    {eaSymbol,     edPickPoint,     edEnd},
    {eaBarcode,    edPickPoint,     edEnd},
    {eaPDF417,     edPickPoint,     edEnd},
    {eaDataMatrix, edPickPoint,     edEnd},
    {eaQRCode,     edPickPoint,     edEnd},
    {eaText,       edPickPoint,     edEnd,          To(dtText), kNormalize},
    {eaText,       edEnd,           edEnd,          To(dtNone)},
    {eaLine,       edPickFirst,     edPickSecond,   To(dtLine)},
    {eaLine,       edPickSecond,    edEnd,          To(dtNone)},
    {eaArrowLine,  edPickFirst,     edPickSecond,   To(dtLine)},
    {eaArrowLine,  edPickSecond,    edEnd,          To(dtNone)},
    {eaDim,        edPickFirst,     edPickSecond,   To(dtLine)},
    {eaDim,        edPickSecond,    edPickSide,     To(dtNone)},
    {eaDim,        edPickSide,      edEnd},
    // Two opposite corners, ordered once both are down.
    {eaRectangle,  edPickFirst,     edPickSecond,   kCorner},
    {eaRectangle,  edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaParagraph,  edPickFirst,     edPickSecond,   kCorner},
    {eaParagraph,  edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaRichText,   edPickFirst,     edPickSecond,   kCorner},
    {eaRichText,   edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaImage,      edPickFirst,     edPickSecond,   kCorner},
    {eaImage,      edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaTable,      edPickFirst,     edPickSecond,   kCorner},
    {eaTable,      edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaRank,       edPickFirst,     edPickSecond,   kCorner},
    {eaRank,       edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaNutriScore, edPickFirst,     edPickSecond,   kCorner},
    {eaNutriScore, edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaPackage,    edPickFirst,     edPickSecond,   kCorner},
    {eaPackage,    edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaFlow,       edPickFirst,     edPickSecond,   kCorner},
    {eaFlow,       edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaCircle2P,   edPickFirst,     edPickSecond,   kCorner},
    {eaCircle2P,   edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaSector2P,   edPickFirst,     edPickSecond,   kCorner},
    {eaSector2P,   edPickSecond,    edEnd,          To(dtNone), kNormalize},
    {eaArc,        edPickFirst,     edPickSecond,   To(dtCircle2P)},
    {eaArc,        edPickSecond,    edPickThird,    To(dtArc3P)},
    {eaArc,        edPickThird,     edEnd,          To(dtNone)},
    {eaCircle3P,   edPickFirst,     edPickSecond,   To(dtCircle2P)},
    {eaCircle3P,   edPickSecond,    edPickThird,    To(dtCircle3P)},
    {eaCircle3P,   edPickThird,     edEnd,          To(dtNone)},
    {eaSector3P,   edPickFirst,     edPickSecond,   To(dtCircle2P)},
    {eaSector3P,   edPickSecond,    edPickThird,    To(dtCircle3P)},
    {eaSector3P,   edPickThird,     edEnd,          To(dtNone)},
    // The first point is the centre: these points are not reordered, or the item would be
    // centred elsewhere than the rubber band showed.
    {eaCirclePR,   edPickCenter,    edPickRadio,    To(dtCircle)},
    {eaCirclePR,   edPickRadio,     edEnd,          To(dtNone)},
    {eaLevel,      edPickCenter,    edPickRadio,    To(dtCircle)},
    {eaLevel,      edPickRadio,     edEnd,          To(dtNone)},
    {eaSectorPR,   edPickCenter,    edPickRadio,    To(dtCircle)},
    {eaSectorPR,   edPickRadio,     edEnd,          To(dtNone)},
    {eaEllipse,    edPickCenter,    edPickRadioX,   To(dtEllipse)},
    {eaEllipse,    edPickRadioX,    edPickRadioY,   To(dtEllipse)},
    {eaEllipse,    edPickRadioY,    edEnd,          To(dtNone)},
    // Open-ended: points follow one another until the action is finished.
    {eaPolyline,   edPickFirst,     edPickNext,     To(dtLine)},
    {eaPolyline,   edPickPoint,     edPickPoint,    To(dtLine), PickRow::Nothing, true},
    {eaPolygon,    edPickFirst,     edPickNext,     To(dtLine)},
    {eaPolygon,    edPickPoint,     edPickPoint,    To(dtLine), PickRow::Nothing, true},
    {eaBezier,     edPickFirst,     edPickNext,     To(dtLine)},
    {eaBezier,     edPickPoint,     edPickPoint,    To(dtLine), PickRow::Nothing, true},
    {eaJoin,       edFirstRef,      edSecondRef},
    {eaJoin,       edSecondRef,     edEnd},
    {eaDimAng,     edFirstRef,      edSecondRef,    To(dtNone)},
    {eaDimAng,     edSecondRef,     edPickSide,     To(dtNone)},
    {eaDimAng,     edPickSide,      edEnd,          To(dtNone)},
    {eaEquidist,   edPick1Distance, edPick2Distance, To(dtLine), PickRow::DrawEditor},
    {eaEquidist,   edPick2Distance, edPickSide,     To(dtNone)},
    {eaDimRad1,    edPickCircle,    edEnd,          To(dtDimRad1)},
    {eaDimRad2,    edPickCircle,    edEnd,          To(dtDimRad2)},
    {eaDimDia1,    edPickCircle,    edEnd,          To(dtDimDia1)},
    {eaDimDia2,    edPickCircle,    edEnd,          To(dtDimDia2)},
};
// clang-format on

const ActionRow* ActionOf(TKVTEdAction a) {
    for (const ActionRow& row : kActions)
        if (row.action == a) return &row;
    return nullptr;
}

template <typename Key, size_t N>
const char16_t* KeyOf(const std::pair<Key, const char16_t*> (&rows)[N], Key k) {
    for (const auto& [key, text] : rows)
        if (key == k) return text;
    return nullptr;
}

const PickRow* PickOf(TKVTEdAction a, TKVTEdState s) {
    for (const PickRow& row : kPicks)
        if (row.action == a && (row.anyStep || row.from == s)) return &row;
    return nullptr;
}

QString ActionsText(const char16_t* key) {
    return key ? TVLRMsg::GetActionsValue(QString::fromUtf16(key)) : QString();
}

// Rubber band of a flowchart shape while its frame is dragged out.
TKVTDrawType FlowDrawType(TKVTFlowType f) {
    switch (f) {
    case ftTerminator: return dtTerminator;
    case ftDocument:
    case ftMultiDocument: return dtDocument;
    case ftDecision: return dtDiamond;
    case ftData: return dtData;
    case ftPreparation: return dtHexagon;
    case ftEllipse: return dtFlowEllipse;
    case ftStart: return dtStart;
    case ftStep: return dtStep;
    case ftEnd: return dtEnd;
    default: return dtRect; // process, database, predefined, manual input and operation
    }
}

// Rubber band of the tools picked by two corners, once the first corner is down.
TKVTDrawType CornerDrawType(TKVTEdAction a) {
    switch (a) {
    case eaFlow: return FlowDrawType(TAct::fCurFlowType);
    case eaCircle2P:
    case eaSector2P: return dtCircle2P;
    default: return dtRect;
    }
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

void Advance(TKVTEdState state, TKVTDrawType draw) {
    TAct::fCurState = state;
    TAct::fDrawType = draw;
}

} // namespace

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
    const bool poly = fCurAction == eaPolyline || fCurAction == eaPolygon || fCurAction == eaBezier;
    if (poly && fCurState != edPickFirst) {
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

    if (fCurAction == eaBezier && fCurState == edPickNext && !fPoints.empty()) {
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

    if (const PickRow* row = PickOf(fCurAction, fCurState)) {
        if (!row->anyStep) fCurState = row->to;
        if (row->also == PickRow::Normalize) NormalizePoints();
        if (row->band.how == Band::Set)
            fDrawType = row->band.type;
        else if (row->band.how == Band::Corner)
            fDrawType = CornerDrawType(fCurAction);
        if (row->also == PickRow::DrawEditor) fCurEditor = seDraw;
    }
    return GetInfo();
}

TKVTSInfo TAct::AddLink(int32_t ID, int16_t aPos) {
    if (fCurAction == eaLink) {
        if (fCurState == edPickFirst) {
            fID1 = ID;
            fPos1 = aPos;
            fCurState = edPickSecond;
        } else if (fCurState == edPickSecond) {
            fID2 = ID;
            fPos2 = aPos;
            Advance(edEnd, dtNone);
        }
    } else if (fCurAction == eaPolyLink) {
        if (fCurState == edPickFirst) {
            fID1 = ID;
            fPos1 = aPos;
            Advance(edPickNext, dtPolyLink);
        } else if (fCurState == edEnd) {
            fID2 = ID;
            fPos2 = aPos;
            fDrawType = dtNone;
        }
    }
    return GetInfo();
}

TKVTSInfo TAct::NextStep(bool Right) {
    switch (fCurAction) {
    case eaText:
        if (fCurState == edEnd) {
            fCurAction = eaEdText;
            fCurState = edEditing;
            fDrawType = dtText;
            fCurEditor = seDraw;
        }
        break;
    case eaTrim:
    case eaExtend:
        if (fCurState == edPickRef)
            fCurState = edPickNextRef;
        else if (fCurState == edPickNextRef && Right)
            fCurState = fCurAction == eaTrim ? edTrim : edExtend;
        break;
    case eaEquidist:
        if (fCurState == edPickRef) fCurState = edPick1Distance;
        break;
    default: break;
    }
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
    const ActionRow* action = ActionOf(fCurAction);
    return {ActionsText(action ? action->name : nullptr), ActionsText(KeyOf(kStateKeys, fCurState))};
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
    const ActionRow* row = ActionOf(fCurAction);
    if (!row) return;
    switch (row->start) {
    case Start::Nothing: break;
    case Start::Selection:
        fCurState = edPickPoint;
        fCurEditor = seSelect;
        fDrawType = dtNone;
        break;
    case Start::Drag: fCurEditor = seDrag; break;
    case Start::Draw:
    case Start::Reference:
        if (row->band.how == Band::Set) fDrawType = row->band.type;
        fCurState = row->first;
        if (row->start == Start::Draw) fCurEditor = seDraw;
        fCurLastAction = fCurAction;
        break;
    }
}

} // namespace kvt
