#include "draw/inspector/InspectorActions.h"

#include "core/document/face/Document.h"
#include "core/foundation/Capabilities.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/foundation/ValueLists.h"
#include "draw/dialogs/FontList.h"

#include <algorithm>
#include <memory>

namespace kvt {

TInspectorHit HitCell(const TInspectorRows& aRows, int32_t aX, int32_t aY, int32_t aClientHeight,
                      bool aForPointer, bool aSelMapImage, bool aScaledRows) {
    int32_t posy = 0;
    for (int32_t i = std::max(0, aRows.fTopIndex); i < aRows.RowCount(); ++i) {
        const TJson& row = aRows.Row(i);
        const int32_t H = JsonInt32(row, "H");
        const int32_t shown = aScaledRows ? ScalePos(H, aRows.fDPIY) : H;
        if (aClientHeight < posy + shown) break;
        const bool inRow =
            aForPointer ? (posy <= aY && aY < posy + shown) : (posy <= aY && aY <= posy + shown);
        if (!inRow) {
            posy += H;
            continue;
        }
        const int32_t n = JsonInt32(row, "N");
        for (int32_t k = 1; k <= n; ++k) {
            const auto col = static_cast<TKVTInsCol>(JsonInt32(row, CellKey("C", k)));
            const auto prop = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", k)));
            const int32_t top = posy + JsonInt32(row, CellKey("TV", k));
            if (top > aY) continue;
            if (!aForPointer &&
                static_cast<float>(aY) > static_cast<float>(top) + HeightCtrl(prop, aRows.fDPIY))
                continue;
            if (!CheckXPos(aX, col, prop, aForPointer, aRows.fSize24, aSelMapImage)) continue;
            return {i, k, posy};
        }
        return {};
    }
    return {};
}

int32_t AlignButtonAt(const TInspectorRows& aRows, TKVTInsProp aKind, int32_t aX) {
    const auto S = [&](int32_t v) { return ScalePos(v, aRows.fDPIX); };
    const auto inside = [&](int32_t left) { return aX > left && aX < left + S(22); };
    if (aKind == ipAlignHorz) {
        const int32_t G = S((174 - aRows.fRightGap) / 4);
        for (int32_t b = 0; b < 3; ++b)
            if (inside(G + b * (S(22) + G))) return b;
        return -1;
    }
    if (aKind == ipAlignHorzVert) {
        const int32_t G = S((108 - aRows.fRightGap) / 8);
        for (int32_t b = 0; b < 3; ++b)
            if (inside(G + b * (S(22) + G))) return b;
        const int32_t x0 = G + 3 * (S(22) + G) + G;
        for (int32_t b = 0; b < 3; ++b)
            if (inside(x0 + b * (S(22) + G))) return 3 + b;
    }
    return -1;
}

TInspectorCursor InspectorCursorAt(const TInspectorRows& aRows, int32_t aX, int32_t aY,
                                   int32_t aClientHeight, bool aSelMapImage) {
    if (aRows.RowCount() == 0) return icDefault;
    const auto isEditor = [](int32_t aKind) {
        return aKind == ipText || aKind == ipFloat || aKind == ipInt || aKind == ipCode;
    };
    const TInspectorHit hit = HitCell(aRows, aX, aY, aClientHeight, true, aSelMapImage);
    if (hit.Row < 0) {
        // The pointer reach leaves the in-place editors out; over them the pointer stays as
        // it is.
        const TInspectorHit edit = HitCell(aRows, aX, aY, aClientHeight, false, aSelMapImage);
        if (edit.Row >= 0 && aY < edit.PosY + JsonInt32(aRows.Row(edit.Row), "H") &&
            isEditor(JsonInt32(aRows.Row(edit.Row), CellKey("Prop", edit.Cell))))
            return icKeep;
        return icDefault;
    }
    const auto kind =
        static_cast<TKVTInsProp>(JsonInt32(aRows.Row(hit.Row), CellKey("Prop", hit.Cell)));
    switch (kind) {
    case ipColor:
    case ipBool:
    case ipImage:
    case ipMemo:
    case ipTable:
    case ipPolyText: return icHand;
    case ipAlignHorz:
    case ipAlignHorzVert: return AlignButtonAt(aRows, kind, aX) >= 0 ? icHand : icDefault;
    default: return isEditor(kind) ? icKeep : icDefault;
    }
}

TInspectorImageButton ImageButtonAt(int32_t aWidth, int32_t aX, int32_t aDPIX, bool aSelMapImage) {
    const int32_t B = aWidth - ScalePos(22, aDPIX) - ScalePos(2, aDPIX);
    if (!aSelMapImage) return aX > B ? ibFile : ibNone;
    if (aX <= B - ScalePos(22, aDPIX) - ScalePos(2, aDPIX)) return ibNone;
    return aX <= B ? ibMap : ibFile;
}

TJson ApplyInspectorCell(TVLRBaseLabel* aDoc, TInspectorRows& aRows, TJson& aJsonV, int32_t aRow,
                         int32_t aCell, const char* aKey, const TJson& aValue, bool aKeepGiven,
                         std::vector<TInspectorCell>* aLinked) {
    if (aDoc == nullptr || aRow < 0 || aRow >= aRows.RowCount()) return TJson();
    aJsonV[aKey] = aValue;
    const TJson& row = aRows.Row(aRow);
    const auto prop = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
    const int32_t kind = JsonInt32(row, "Kind");
    const int32_t type = JsonInt32(row, "Type");
    const int32_t pos = JsonInt32(row, CellKey("P", aCell));
    // The result is owned here and freed on every way out.
    const std::unique_ptr<TJson> result = aDoc->UpdateProp(prop, kind, type, pos, aJsonV);
    if (!result) return TJson();
    const TJson* stored = JsonFind(*result, aKey);
    const TJson value = stored ? *stored : aValue;
    // The change notice may have rebuilt the rows: the row is fetched again by its index.
    if (aRow < aRows.RowCount())
        aRows.Rows()[static_cast<size_t>(aRow)][CellKey("Value", aCell)] =
            aKeepGiven ? aValue : value;
    const std::vector<TInspectorCell> linked = aRows.UpdateLinkedProp(*result);
    if (aLinked) aLinked->insert(aLinked->end(), linked.begin(), linked.end());
    return value;
}

bool ApplyInspectorAlign(TVLRBaseLabel* aDoc, TInspectorRows& aRows, TJson& aJsonV, int32_t aRow,
                         int32_t aCell, int32_t aButton, std::vector<TInspectorCell>* aLinked) {
    if (aDoc == nullptr || aButton < 0 || aRow < 0 || aRow >= aRows.RowCount()) return false;
    const TJson& row = aRows.Row(aRow);
    const auto kind = static_cast<TKVTInsProp>(JsonInt32(row, CellKey("Prop", aCell)));
    const bool vertical = aButton >= 3;
    const int32_t b = vertical ? aButton - 3 : aButton;
    const char* key = vertical ? "Value2" : "Value1";
    if (JsonInt32(row, key) == b) return false;
    aJsonV["int"] = b;
    const int32_t rowKind = kind == ipAlignHorzVert ? 1 : JsonInt32(row, "Kind");
    const int32_t type =
        kind == ipAlignHorzVert ? int32_t(iyAlignHorzVert) : JsonInt32(row, "Type");
    const std::unique_ptr<TJson> result =
        aDoc->UpdateProp(kind, rowKind, type, vertical ? 2 : 1, aJsonV);
    if (!result) return false;
    const TJson* stored = JsonFind(*result, "int");
    if (aRow < aRows.RowCount())
        aRows.Rows()[static_cast<size_t>(aRow)][key] = stored ? *stored : TJson(b);
    // The linked cells show what the document now holds, as after any other edit.
    const std::vector<TInspectorCell> linked = aRows.UpdateLinkedProp(*result);
    if (aLinked) aLinked->insert(aLinked->end(), linked.begin(), linked.end());
    return true;
}

bool InspectorListOwnerDrawn(TKVListProp aList) {
    switch (aList) {
    case lpTerm:
    case lpField:
    case lpFieldImg:
    case lpFieldInt:
    case lpFieldNum:
    case lpFieldTxt:
    case lpMasterDetail: return true;
    default: return false;
    }
}

namespace {

// The entry of a list of data sources that names the bound value: the rows hold the bare
// name ("url"), the entries the name behind the marker of its source ("~url"). The entry the
// first selected item names with its own source's marker comes first; else the first entry
// whose name is the value, whatever its marker.
int32_t BoundEntry(const QStringList& aItems, const QString& aValue, const TVLRBaseLabel* aDoc) {
    if (aValue.isEmpty()) return -1;
    const TVLRBaseItem* first = aDoc ? aDoc->Select() : nullptr;
    if (const auto* bound = dynamic_cast<const IKVTData*>(first);
        bound && bound->FillName() == aValue) {
        const qsizetype own = aItems.indexOf(bound->SymFillName());
        if (own >= 0) return static_cast<int32_t>(own);
    }
    for (qsizetype i = 0; i < aItems.size(); ++i)
        if (aItems.at(i).size() == aValue.size() + 1 && aItems.at(i).endsWith(aValue))
            return static_cast<int32_t>(i);
    return -1;
}

} // namespace

TInspectorList InspectorListEntries(const TVLRBaseLabel* aDoc, const TJson& aRow, int32_t aCell,
                                    QObject* aSender) {
    TInspectorList l;
    l.List = static_cast<TKVListProp>(JsonInt32(aRow, CellKey("List", aCell)));
    const TJson* value = JsonFind(aRow, CellKey("Value", aCell));
    l.Value = value ? *value : TJson();
    const QString valueText = l.Value.is_string() ? JsonToQString(l.Value) : QString();
    const auto byText = [&](TInspectorList::TChoice aChoice) { l.Choice = aChoice; };
    switch (l.List) {
    case lpLayer:
        if (aDoc) aDoc->GetLayersNames(l.Items);
        break;
    case lpDimStyle:
        if (aDoc) aDoc->GetDimStylesNames(l.Items);
        break;
    case lpFont:
        l.Items = DialogFontList(aDoc, aSender);
        byText(TInspectorList::byText);
        break;
    case lpField:
        if (aDoc) aDoc->GetDataFields(l.Items, valueText, true);
        byText(TInspectorList::byDrawText);
        break;
    case lpFieldImg:
        if (aDoc) aDoc->GetImgFields(l.Items, valueText, true);
        byText(TInspectorList::byDrawText);
        break;
    case lpFieldInt:
        if (aDoc) aDoc->GetIntFields(l.Items, valueText, true, true);
        byText(TInspectorList::byDrawText);
        break;
    case lpFieldNum:
        if (aDoc) aDoc->GetNumFields(l.Items, valueText, true, true);
        byText(TInspectorList::byDrawText);
        break;
    case lpFieldTxt:
        if (aDoc) aDoc->GetTxtFields(l.Items, valueText, true);
        byText(TInspectorList::byDrawText);
        break;
    case lpMasterDetail:
        if (aDoc) aDoc->GetDataDetails(l.Items, valueText, true);
        byText(TInspectorList::byDrawText);
        break;
    case lpDetail:
        if (aDoc) aDoc->GetDetails(l.Items, false);
        byText(TInspectorList::byText);
        break;
    default: FillList(l.List, l.Items); break;
    }
    if (l.Choice == TInspectorList::byIndex) {
        const int32_t index = l.Value.is_number() ? JsonToInt32(l.Value) : -1;
        l.Current = index >= 0 && index < l.Items.size() ? index : -1;
    } else {
        l.Current = l.Value.is_string() ? static_cast<int32_t>(l.Items.indexOf(valueText)) : -1;
        if (l.Current < 0 && l.Choice == TInspectorList::byDrawText)
            l.Current = BoundEntry(l.Items, valueText, aDoc);
    }
    return l;
}

TInspectorChoice InspectorListChoice(const TInspectorList& aList, int32_t aIndex) {
    TInspectorChoice c;
    if (aList.Choice == TInspectorList::byIndex) {
        c.Key = "int";
        c.Value = aIndex;
        c.Same = aList.Value.is_number() && JsonToInt32(aList.Value) == aIndex;
    } else {
        const QString text =
            aIndex >= 0 && aIndex < aList.Items.size() ? aList.Items.at(aIndex) : QString();
        c.Key = "txt";
        c.Value = JsonFromQString(text);
        c.Same = aList.Value.is_string() && JsonToQString(aList.Value) == text;
    }
    return c;
}

} // namespace kvt
