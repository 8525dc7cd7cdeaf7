// The poly-text item's binary record, JSON object and inspector rows.

#include "core/barcodes/PolyText.h"

#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/ItemKind.h"
#include "core/rtl/RecordPrimitives.h"

namespace kvt {

// The first version whose records hold the Data Matrix size and shape.
static constexpr int32_t kDMSizeVersion = 3010;

void TVLRBasePoly::WriteData(TBinaryWriter& bW) {
    bW.WriteInt32(itPolyText);
    TVLRBaseItem::WriteData(bW);
    bW.WriteInt16(fType);
    bW.WriteInt16(fHorzAlign);
    bW.WriteInt16(fVertAlign);
    bW.WriteInt32(fPaddingX);
    bW.WriteInt32(fPaddingY);
    bW.WriteInt32(fRadio);
    bW.WriteString(fData);
    bW.WriteInt32(fCodeType);
    bW.WriteInt32(fCheckType);
    bW.WriteInt32(f128Auto);
    bW.WriteInt16(fEncoding);
    bW.WriteInt32(fDMSize);
    bW.WriteByte(fDMShape);
    bW.WriteInt32(fBarWidth);
    bW.WriteInt32(fBarHeight);
    bW.WriteInt32(fDistance);
    bW.WriteSingle(fFactor);
    bW.WriteBoolean(fShowNumber);
    bW.WriteBoolean(fCheckSum);
    bW.WriteBoolean(fFill);
    bW.WriteUInt32(fBackColor);
    bW.WriteInt32(ItemCount());
    for (const auto& e : fItems)
        e->WriteData(bW);
}

void TVLRBasePoly::AfterRead() {
    CheckBarcode();
    if (Is2D()) Encode();
    CheckFactor();
    StateCalc();
}

void TVLRBasePoly::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLRBaseItem::ReadData(aVersion, bR, aReadType);
    fType = ReadOrdinal<int16_t>(bR, poDataMatrix, "Type");
    fHorzAlign = ReadOrdinal<int16_t>(bR, haJustify, "HorzAlign");
    fVertAlign = ReadOrdinal<int16_t>(bR, vaBottom, "VertAlign");
    fPaddingX = bR.ReadInt32();
    fPaddingY = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fData = bR.ReadString();
    fCodeType = ReadOrdinal<int32_t>(bR, btPOSTNET, "CodeType");
    fCheckType = ReadOrdinal<int32_t>(bR, ctMSI10, "CheckType");
    f128Auto = ReadOrdinal<int32_t>(bR, at128be, "128Auto");
    fEncoding = ReadOrdinal<int16_t>(bR, UTF8BOM, "Encoding");
    if (aVersion >= kDMSizeVersion) {
        fDMSize = bR.ReadInt32();
        fDMShape = bR.ReadByte();
    }
    fBarWidth = bR.ReadInt32();
    fBarHeight = bR.ReadInt32();
    fDistance = bR.ReadInt32();
    fFactor = bR.ReadSingle();
    fShowNumber = bR.ReadBoolean();
    fCheckSum = bR.ReadBoolean();
    fFill = bR.ReadBoolean();
    fBackColor = bR.ReadUInt32();
    // A damaged count must not make the reader allocate elements the stream cannot hold.
    const int32_t count = bR.ReadRecordCount(TVLRDataPoly::kMinRecordBytes, "element count");
    fItems.clear();
    for (int32_t i = 0; i < count; ++i)
        TVLRDataPoly::Create(this)->ReadData(aVersion, bR);
    FinishRead(*this, aReadType);
    AfterRead();
}

TJson TVLRBasePoly::WriteJson() {
    TJson o = TVLRBaseItem::WriteJson();
    o["PolyType"] = static_cast<int32_t>(fType);
    o["Data"] = JsonFromQString(fData);
    o["Radio"] = RoundTo3(GetRadio());
    o["PaddingX"] = RoundTo3(GetPaddingX());
    o["PaddingY"] = RoundTo3(GetPaddingY());
    o["HorzAlign"] = static_cast<int32_t>(fHorzAlign);
    o["VertAlign"] = static_cast<int32_t>(fVertAlign);
    o["BarcodeType"] = static_cast<int32_t>(fCodeType);
    o["CheckType"] = static_cast<int32_t>(fCheckType);
    o["AutoType128"] = static_cast<int32_t>(f128Auto);
    o["Encoding"] = static_cast<int32_t>(fEncoding);
    o["DMSize"] = fDMSize;
    o["DMShape"] = static_cast<int32_t>(fDMShape);
    // Three decimals as every other length: two would turn 0.254 mm into 0.25 mm on each save.
    o["BarWidth"] = JsonLength(fBarWidth, unMM);
    o["BarHeight"] = JsonLength(fBarHeight, unMM);
    o["Distance"] = RoundTo3(Distance());
    o["Factor"] = RoundTo2(fFactor);
    o["CheckSum"] = fCheckSum;
    o["ShowNumber"] = fShowNumber;
    o["Filled"] = fFill;
    o["FillColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    TJson items = TJson::array();
    for (const auto& e : fItems)
        e->WriteJson(items);
    o["Items"] = std::move(items);
    return o;
}

void TVLRBasePoly::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLRBaseItem::ReadJson(aVersion, aObj);
    fType = JsonOrdinal(aObj, "PolyType", poDataMatrix);
    fData = JsonString(aObj, "Data");
    fRadio = fHost->SetVal(JsonSingle(aObj, "Radio"), false);
    SetPaddingX(JsonSingle(aObj, "PaddingX"));
    SetPaddingY(JsonSingle(aObj, "PaddingY"));
    fHorzAlign = JsonOrdinal(aObj, "HorzAlign", haJustify);
    fVertAlign = JsonOrdinal(aObj, "VertAlign", vaBottom);
    fCodeType = JsonOrdinal(aObj, "BarcodeType", btPOSTNET);
    fCheckType = JsonOrdinal(aObj, "CheckType", ctMSI10);
    f128Auto = JsonOrdinal(aObj, "AutoType128", at128be);
    fEncoding = JsonOrdinal(aObj, "Encoding", UTF8BOM);
    fDMSize = JsonInt32(aObj, "DMSize");
    fDMShape = static_cast<uint8_t>(JsonInt32(aObj, "DMShape"));
    fBarWidth = ClampInt32(JsonBaseLength(aObj, "BarWidth", unMM));
    fBarHeight = ClampInt32(JsonBaseLength(aObj, "BarHeight", unMM));
    fDistance = static_cast<int32_t>(SetBaseValue(JsonSingle(aObj, "Distance")));
    fFactor = JsonSingle(aObj, "Factor");
    fCheckSum = JsonBool(aObj, "CheckSum");
    fShowNumber = JsonBool(aObj, "ShowNumber");
    fFill = JsonBool(aObj, "Filled");
    fBackColor = JsonAlphaColor(aObj, "FillColor");
    fItems.clear();
    if (const TJson* items = JsonArray(aObj, "Items"))
        for (const TJson& e : *items)
            if (e.is_object()) TVLRDataPoly::Create(this)->ReadJson(aVersion, e);
    AfterRead();
}

void TVLRBasePoly::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase = aPropsBase * TKVTInpectorBaseTypes{iyID,     iyLayer,   iy1D,
                                                    iyBack,   iyBorder,  iyRadio,
                                                    iyPadding, iyAlignHorzVert};
    aProps = aProps * TKVTInpectorTypes{iyPolyText};
}

void TVLRBasePoly::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                 TJson& jA) {
    TVLRBaseItem::JsonInspector(aPropsBase, aProps, jA);
    if (aPropsBase.Contains(iyBorder))
        TJSONUtils::AddPropRadio(jA, 0, MaxCornerRadio(*fHost->Measure()), GetRadio(), 3, 1,
                                 iyBorder, unMM);
    if (aPropsBase.Contains(iyBack) && TJSONUtils::NotPropExists(jA, 1, iyBack))
        TJSONUtils::AddPropBack(jA, fBackColor, fFill, 1, 2, 2);
    if (aPropsBase.Contains(iyPadding) && TJSONUtils::NotPropExists(jA, 1, iyPadding))
        TJSONUtils::AddPropPadding(jA, GetPaddingX(), GetPaddingY());
    if (aProps.Contains(iyPolyText) && TJSONUtils::NotPropExists(jA, 2, iyPolyText))
        TJSONUtils::AddPropPolyText(jA, fData, fType, fCodeType, GetBarWidth(), GetBarHeight(),
                                    fFactor, fShowNumber, fCheckSum, fAngle);
    if (aPropsBase.Contains(iyAlignHorzVert) && TJSONUtils::NotPropExists(jA, 1, iyAlignHorzVert))
        TJSONUtils::AddPropAlignHV(jA, fHorzAlign, fVertAlign, 1);
}

} // namespace kvt
