#include "core/document/items/Item.h"

#include "core/document/base/CoordLimits.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/ExSVG.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/ValueLists.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

namespace {

const TKVLayerOpts kItemDefaultOptions{lopVisible, lopPrint, lopSelectable, lopExport};

bool VisibleOnLayer(const TKVLayerOpts& aItemOptions, const TVLRLayer* aLayer) {
    return aItemOptions.Contains(lopVisible) && aLayer && aLayer->Options().Contains(lopVisible);
}

} // namespace

// --- Construction --------------------------------------------------------------------------

TVLRBaseItem::TVLRBaseItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, bool aPreview)
    : fItemType(aType), fHost(aOwner.Host()) {
    if (!fHost) throw EInvalidOperation(QStringLiteral("An item needs a document"));
    const TVelloraStateOptions states = fHost->States();
    if (!states.Contains(lsReading) && !states.Contains(lsPaste)) fInID = fHost->NextID();
    SetName();
    fState = isNormal;
    fChanged = false;
    fFromPreview = aPreview;
    fPenWidth = 100;
    fColor = 0xFF000000u;
    fLayer = fHost->GetLayer(1);
    fOptions = kItemDefaultOptions;
    fAngle = ag0;
    aIsData = false;
    fResize = false;
    fPoints.assign(static_cast<size_t>(std::max(0, NumPointsItem(aType))), TKVTPto{});
}

TVLRBaseItem::TVLRBaseItem(TVLRMadeOn<IVLRItemHost> aOwner, TKVTItemType aType, TVLRLayer* aLayer,
                           bool aPreview)
    : TVLRBaseItem(aOwner, aType, aPreview) {
    if (aLayer && fHost->LayerIdx(aLayer) >= 0) fLayer = aLayer;
}

TVLRBaseItem::~TVLRBaseItem() {
    if (fIDIndexed) fHost->ForgetItemID(this);
}

TVLRBaseLabel* TVLRBaseItem::KVLab() const {
    return fHost ? fHost->Face() : nullptr;
}

void TVLRBaseItem::EnterIDIndex() {
    fIDIndexed = true;
    fHost->NoteItemID(this);
}

void TVLRBaseItem::MoveToDocument(IVLRItemHost* aOwner) {
    const int16_t layer = LayerIndex();
    if (fIDIndexed) fHost->ForgetItemID(this);
    fIDIndexed = false;
    fHost = aOwner;
    fHost->RaiseMaxID(fInID);
    SetLayerFromIndex(layer);
}

void TVLRBaseItem::StoreID(QString aID) {
    fID = std::move(aID);
    if (fIDIndexed) fHost->NoteItemID(this);
}

// --- Identity ------------------------------------------------------------------------------

void TVLRBaseItem::SetName() {
    // At least three digits: Line007, Line1234; a negative number keeps its sign in front.
    const int64_t id = fInID;
    const QString digits = QStringLiteral("%1").arg(id < 0 ? -id : id, 3, 10, QChar(u'0'));
    StoreID(NameItem(fItemType) + (id < 0 ? QStringLiteral("-") : QString()) + digits);
}

void TVLRBaseItem::SetID(const QString& aValue) {
    if (aValue == fID) return;
    const QString trimmed = aValue.trimmed();
    if (fHost->Options().Contains(loUniqueID) && fHost->RepeatID(trimmed, this))
        throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("RepeatID")));
    StateModified();
    StoreID(trimmed);
}

// --- Properties ----------------------------------------------------------------------------

void TVLRBaseItem::SetColor(TAlphaColor aValue) {
    if (aValue == fColor) return;
    TVLRColorCmd::AddCommand(this, 0);
    StateUpdate();
    fColor = aValue;
}

float TVLRBaseItem::GetPenWidth() const {
    return PenWidth();
}

float TVLRBaseItem::PenWidth() const {
    return GetBaseValue(fPenWidth);
}

void TVLRBaseItem::SetPenWidth(float aValue) {
    const int32_t value = ClampInt32(SetBaseValue(aValue));
    if (value == fPenWidth) return;
    TVLRBaseValueCmd::AddCommand(this, 0);
    fPenWidth = value;
}

void TVLRBaseItem::SetAngle(TKVTAngle aValue) {
    if (aValue == fAngle) return;
    TVLREnumValueCmd::AddCommand(this, 20);
    StateUpdate();
    fAngle = aValue;
}

void TVLRBaseItem::SetLayer(TVLRLayer* aLayer) {
    if (aLayer == fLayer) return;
    if (!aLayer || fHost->LayerIdx(aLayer) < 0)
        throw EInvalidOperation(QStringLiteral("The layer does not belong to this document"));
    fLayer = aLayer;
    fHost->SortItemsZLayer();
}

TKVTUnits TVLRBaseItem::DocUnits() const {
    return fHost->Units();
}

int64_t TVLRBaseItem::DocDrawScale() const {
    const int64_t scale = fHost->Measure()->DrawScale();
    return scale == 0 ? 1 : scale;
}

int16_t TVLRBaseItem::LayerIndex() const {
    return fHost->LayerIdx(fLayer);
}

void TVLRBaseItem::SetLayerFromIndex(int32_t aIndex) {
    if (aIndex >= 0 && aIndex < fHost->GetLayersCount())
        fLayer = fHost->GetLayer(aIndex + 1);
    else
        fLayer = fHost->GetLayer(1);
}

bool TVLRBaseItem::HasVariablePoints(TKVTItemType aType) {
    return aType == itPolyLine || aType == itPolygon || aType == itBezier;
}

// --- Change reports ------------------------------------------------------------------------

void TVLRBaseItem::StateModified() {
    fHost->ChangeState(lsModified, this);
}

void TVLRBaseItem::StateUpdate() {
    fHost->ChangeState(VisibleOnLayer(fOptions, fLayer) ? lsUpdate : lsModified, this);
}

void TVLRBaseItem::StateCalc() {
    fHost->ChangeState(VisibleOnLayer(fOptions, fLayer) ? lsCalc : lsCalcNoUpdate, this);
}

void TVLRBaseItem::NotifyUpdate(TKVChange aChange) {
    fHost->ChangeValue(aChange);
}

// --- Binary record -------------------------------------------------------------------------

void TVLRBaseItem::WriteData(TBinaryWriter& bW) {
    // The count is an Int16 in the record; more points cannot be stored.
    if (fPoints.size() > static_cast<size_t>(INT16_MAX))
        throw EWriteError(QStringLiteral("An item of more than 32767 points cannot be stored"));
    bW.WriteInt32(fInID);
    bW.WriteString(fID);
    bW.WriteInt16(LayerIndex());
    bW.WriteUInt32(fColor);
    bW.WriteInt32(fPenWidth);
    WriteOrdinal<int32_t>(bW, fAngle);
    bW.WriteInt32(static_cast<int32_t>(fOptions.Mask()));
    bW.WriteInt16(static_cast<int16_t>(fPoints.size()));
    for (const TKVTPto& p : fPoints) {
        bW.WriteInt64(p.bX);
        bW.WriteInt64(p.bY);
    }
}

void TVLRBaseItem::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    (void)aVersion;
    fInID = bR.ReadInt32();
    StoreID(bR.ReadString());
    if (aReadType == rdPaste) {
        const int32_t stored = fInID;
        fInID = fHost->NextID();
        fHost->NotePastedID(stored, fInID);
        SetName();
    } else {
        fHost->RaiseMaxID(fInID);
    }
    SetLayerFromIndex(bR.ReadInt16());
    fColor = bR.ReadUInt32();
    fPenWidth = bR.ReadInt32();
    fAngle = ReadOrdinal<int32_t>(bR, ag270, "item rotation");
    fOptions = TKVLayerOpts::FromMask(static_cast<uint16_t>(bR.ReadInt32() & 0xFFFF));
    // A stored count that the kind cannot hold is a damaged record, never a write past the
    // item's points.
    const int16_t count = bR.ReadInt16();
    if (count < 0)
        throw EReadError(QStringLiteral("Invalid point count in item record: %1").arg(count));
    if (HasVariablePoints(fItemType)) {
        if (bR.Remaining() >= 0 && bR.Remaining() < int64_t{count} * 16)
            throw EReadError(QStringLiteral("Item record ends before its %1 points").arg(count));
        fPoints.assign(static_cast<size_t>(count), TKVTPto{});
    } else if (static_cast<size_t>(count) > fPoints.size()) {
        throw EReadError(QStringLiteral("Invalid point count in item record: %1 (the kind has %2)")
                             .arg(count)
                             .arg(fPoints.size()));
    }
    for (int16_t i = 0; i < count; ++i) {
        const int64_t x = ClampBaseCoord(bR.ReadInt64());
        const int64_t y = ClampBaseCoord(bR.ReadInt64());
        fPoints[static_cast<size_t>(i)] = TKVTPto{x, y};
    }
}

// --- JSON record ---------------------------------------------------------------------------

TJson TVLRBaseItem::WriteJson() {
    TJson o = TJson::object();
    o["Type"] = static_cast<int32_t>(fItemType);
    o["TypeName"] = ToUtf8(NameItem(fItemType));
    o["InID"] = fInID;
    o["ID"] = ToUtf8(fID);
    o["Layer"] = static_cast<int32_t>(LayerIndex());
    const bool symbol = fItemType == itSymbol;
    if (!symbol) {
        o["Angle"] = static_cast<int32_t>(fAngle);
        o["Color"] = TJSONUtils::SetAlphaColor(fColor);
        o["PenWidth"] = RoundTo3(PenWidth());
    }
    TJson options = TJson::object();
    options["Visible"] = fOptions.Contains(lopVisible);
    options["Print"] = fOptions.Contains(lopPrint);
    options["Selectable"] = fOptions.Contains(lopSelectable);
    options["Export"] = fOptions.Contains(lopExport);
    o["Options"] = std::move(options);
    TJson points = TJson::array();
    for (int32_t i = 1; i <= static_cast<int32_t>(fPoints.size()); ++i) {
        TJson p = TJson::object();
        const TKVTPto& pt = fPoints[static_cast<size_t>(i - 1)];
        p["X"] = JsonLength(pt.bX, DocUnits());
        p["Y"] = JsonLength(pt.bY, DocUnits());
        points.push_back(std::move(p));
    }
    o["Points"] = std::move(points);
    return o;
}

void TVLRBaseItem::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    fInID = JsonInt32(aObj, "InID");
    fHost->RaiseMaxID(fInID);
    StoreID(JsonString(aObj, "ID"));
    SetLayerFromIndex(JsonInt32(aObj, "Layer"));
    if (fItemType != itSymbol) {
        fAngle = JsonOrdinal(aObj, "Angle", ag270);
        const TJson* color = JsonObject(aObj, "Color");
        fColor = color ? TJSONUtils::GetAlphaColor(*color) : 0;
        SetPenWidth(JsonSingle(aObj, "PenWidth"));
    }
    fOptions.Clear();
    if (const TJson* options = JsonObject(aObj, "Options")) {
        if (JsonBool(*options, "Visible")) fOptions.Include(lopVisible);
        if (JsonBool(*options, "Print")) fOptions.Include(lopPrint);
        if (JsonBool(*options, "Selectable")) fOptions.Include(lopSelectable);
        if (JsonBool(*options, "Export")) fOptions.Include(lopExport);
    }
    if (const TJson* points = JsonArray(aObj, "Points")) {
        if (HasVariablePoints(fItemType)) {
            if (points->size() > static_cast<size_t>(INT16_MAX))
                throw EReadError(QStringLiteral("An item of more than 32767 points"));
            fPoints.assign(points->size(), TKVTPto{});
        }
        // Base values straight from the text: a display value narrowed to Single loses
        // micrometres of long lengths. Each change is recorded like a point setter's.
        const TKVTUnits unit = DocUnits();
        bool changed = false;
        size_t k = 0;
        for (const TJson& p : *points) {
            if (!p.is_object())
                throw EReadError(QStringLiteral("A point of \"Points\" is not an object"));
            if (k < fPoints.size()) {
                const int64_t x = ClampBaseCoord(JsonBaseLength(p, "X", unit));
                const int64_t y = ClampBaseCoord(JsonBaseLength(p, "Y", unit));
                const auto index = static_cast<uint16_t>(k + 1);
                if (fPoints[k].bX != x) TVLRPosCmd::AddCommand(this, index, ptX);
                if (fPoints[k].bY != y) TVLRPosCmd::AddCommand(this, index, ptY);
                changed = changed || fPoints[k].bX != x || fPoints[k].bY != y;
                fPoints[k] = {x, y};
            }
            ++k;
        }
        if (changed) {
            fHost->AddState(lsUpdate);
            UpdateAfterPointChange();
        }
    }
}

// --- Drawing entry points ------------------------------------------------------------------

void TVLRBaseItem::DrawElement(TVLRBaseDraw& drw) {
    if ((drw.State() == dsPreview || drw.State() == dsExport) && GetIsData())
        DrawPreview(drw);
    else
        Draw(drw);
}

void TVLRBaseItem::DrawPreview(TVLRBaseDraw& drw) {
    if (TVLRBaseItem* clone = fHost->PreviewClone(fInID, drw.aRow(), drw.aCol())) clone->Draw(drw);
}

void TVLRBaseItem::PreviewPos(int16_t fCol, int16_t fRow) {
    faCol = fCol;
    faRow = fRow;
    if (fFromPreview && fHost) fHost->PreviewChanged();
}

// --- SVG -----------------------------------------------------------------------------------

QString TVLRBaseItem::GetSVGID(bool aWithID) const {
    if (!aWithID) return QString();
    QString id = fID;
    id.remove(u' ');
    // The ID is user text inside an attribute: markup characters are written as references
    // and characters XML cannot carry are dropped, as in every other text of the output.
    return QStringLiteral(" id=\"") + TExSVG::ScapeText(id) + QStringLiteral("\" ");
}

// --- Virtual operations without a body of their own in the base ----------------------------

float TVLRBaseItem::GetRefX(int32_t Index) {
    (void)Index;
    return 0;
}

float TVLRBaseItem::GetRefY(int32_t Index) {
    (void)Index;
    return 0;
}

bool TVLRBaseItem::GetIsData() {
    return false;
}

void TVLRBaseItem::FillData(bool aFlag) {
    (void)aFlag;
}

void TVLRBaseItem::CalcValues(int16_t aScope) {
    (void)aScope;
}

bool TVLRBaseItem::InsertPoint(int64_t aBx, int64_t aBy, int32_t aGap) {
    (void)aBx;
    (void)aBy;
    (void)aGap;
    return false;
}

} // namespace kvt
