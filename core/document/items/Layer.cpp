#include "core/document/items/Layer.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/files/ImageFiles.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/Item2D.h"
#include "core/document/items/ItemHost.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Units.h"
#include "core/rtl/Base64.h"
#include "core/rtl/RecordPrimitives.h"

#include <QDir>
#include <cmath>
#include <memory>

namespace kvt {

TVLRLayer::TVLRLayer(IVLRItemHost* aOwner, const QString& aName) : fOwner(aOwner), fName(aName) {
    IniData();
}

TVLRBaseLabel* TVLRLayer::Owner() const {
    return fOwner ? fOwner->Face() : nullptr;
}

TVLRLayer* TVLRLayer::Create(TVLRMadeOn<IVLRItemHost> aOwner) {
    return Create(aOwner, TVLRMsg::GetPropValue(QStringLiteral("Default")), 0xFF000000u,
                  0xFFFFFFFFu);
}

TVLRLayer* TVLRLayer::Create(TVLRMadeOn<IVLRItemHost> aOwner, const QString& aName,
                             TAlphaColor aColor, TAlphaColor bColor) {
    IVLRItemHost* owner = aOwner.Host();
    std::unique_ptr<TVLRLayer> layer(new TVLRLayer(owner, aName));
    layer->fColor = aColor;
    layer->fBackColor = bColor;
    return owner->AdoptLayer(std::move(layer));
}

std::unique_ptr<TVLRLayer> TVLRLayer::Copy(const TVLRLayer& aSource) {
    return std::unique_ptr<TVLRLayer>(new TVLRLayer(aSource));
}

void TVLRLayer::Restore(const TVLRLayer& aSource) {
    if (&aSource == this) return;
    IVLRItemHost* owner = fOwner;
    *this = aSource;
    fOwner = owner;
}

void TVLRLayer::IniData() {
    fColor = 0xFF000000u;
    fBackColor = 0xFFFFFFFFu;
    fLineType = iiSolid;
    fOptions = {lopVisible, lopPrint, lopSelectable, lopExport};
    fZPos = 0;
    fPenWidth = 100;
    fBold = fItalic = fUnderline = false;
    fFontName = QStringLiteral("Arial");
    fFontHeight = 10000;
    fFontColor = 0xFF000000u;
    fFill = true;
    fFileImg.clear();
    fImageType = itNone;
    fEmbeded = true;
    fPrintImg = false;
    fImgMarLeft = fImgMarTop = fImgMarBottom = fImgMarRight = 0;
    fMapZoom = 0;
    fMapProvider = mpOpenStreetMap;
    fMapLatitude = fMapLongitude = 0;
    fShowMapCenter = false;
    fImageBytes.clear();
}

void TVLRLayer::Assign(const TVLRLayer& aSource) {
    if (&aSource == this) return;
    fName = aSource.fName;
    fColor = aSource.fColor;
    fBackColor = aSource.fBackColor;
    fZPos = aSource.fZPos;
    fOptions = aSource.fOptions;
    fPenWidth = aSource.fPenWidth;
    fBold = aSource.fBold;
    fItalic = aSource.fItalic;
    fUnderline = aSource.fUnderline;
    fFontHeight = aSource.fFontHeight;
    fFontName = aSource.fFontName;
    fFontColor = aSource.fFontColor;
    fFill = aSource.fFill;
    fLineType = aSource.fLineType;
    fFileImg = aSource.fFileImg;
    fEmbeded = aSource.fEmbeded;
    fMapZoom = aSource.fMapZoom;
    fMapProvider = aSource.fMapProvider;
    fPrintImg = aSource.fPrintImg;
    fImgMarLeft = aSource.fImgMarLeft;
    fImgMarTop = aSource.fImgMarTop;
    fImgMarBottom = aSource.fImgMarBottom;
    fImgMarRight = aSource.fImgMarRight;
    fMapLatitude = aSource.fMapLatitude;
    fMapLongitude = aSource.fMapLongitude;
    fShowMapCenter = aSource.fShowMapCenter;
}

void TVLRLayer::SetName(const QString& aValue) {
    if (aValue.isEmpty()) throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("EmptyText")));
    fName = aValue;
}

void TVLRLayer::SetOptions(TKVLayerOpts aValue) {
    if (aValue.Contains(lopImage) && aValue.Contains(lopMap))
        throw EInvalidOperation(
            QStringLiteral("You cannot select lopImage and lopMap simultaneously"));
    fOptions = aValue;
    if (fOwner) fOwner->CheckBackLayer();
}

void TVLRLayer::SetColor(TAlphaColor aValue) {
    fColor = aValue;
}

void TVLRLayer::SetBackColor(TAlphaColor aValue) {
    fBackColor = aValue;
}

void TVLRLayer::SetFontColor(TAlphaColor aValue) {
    fFontColor = aValue;
}

template <class F> void TVLRLayer::ForEachItem(F&& aPush) {
    if (!fOwner) return;
    // The batch gives the pushed changes one undo group and one repaint; it is closed also when
    // an item setter raises.
    fOwner->BeginUpdate(true);
    struct TEnd {
        IVLRItemHost* Doc;
        ~TEnd() { Doc->EndUpdate(); }
    } end{fOwner};
    for (int32_t i = 1; i <= fOwner->GetItemsCount(); ++i) {
        TVLRBaseItem* item = fOwner->GetItem(i);
        if (item && item->Layer() == this) aPush(*item);
    }
}

void TVLRLayer::SetColor(TAlphaColor aValue, bool aUpdateItems) {
    SetColor(aValue);
    if (aUpdateItems) ForEachItem([this](TVLRBaseItem& aItem) { aItem.SetColor(fColor); });
}

void TVLRLayer::SetBackColor(TAlphaColor aValue, bool aUpdateItems) {
    SetBackColor(aValue);
    if (!aUpdateItems) return;
    ForEachItem([this](TVLRBaseItem& aItem) {
        if (auto* item2D = dynamic_cast<TVLR2DItem*>(&aItem)) item2D->SetBackColor(fBackColor);
    });
}

void TVLRLayer::SetFontColor(TAlphaColor aValue, bool aUpdateItems) {
    SetFontColor(aValue);
    if (!aUpdateItems) return;
    ForEachItem([this](TVLRBaseItem& aItem) {
        if (auto* font = dynamic_cast<IKVTFont*>(&aItem)) font->SetFontColor(fFontColor);
    });
}

void TVLRLayer::SetValues() {
    ForEachItem([this](TVLRBaseItem& aItem) {
        aItem.SetColor(fColor);
        aItem.RestoreBasePenWidth(fPenWidth);
        if (auto* item2D = dynamic_cast<TVLR2DItem*>(&aItem)) item2D->AssignBackColor(fBackColor);
        if (auto* font = dynamic_cast<IKVTFont*>(&aItem)) {
            font->SetFontColor(fFontColor);
            font->SetFontName(fFontName);
            font->SetFontHeight(FontHeight());
            font->SetBold(fBold);
            font->SetItalic(fItalic);
            font->SetUnderline(fUnderline);
        }
    });
}

void TVLRLayer::SetLineType(TKVLineType aValue) {
    if (aValue == fLineType) return;
    fLineType = aValue;
    if (fOwner) fOwner->SetModified(true);
}

void TVLRLayer::SetZPos(uint16_t aValue) {
    if (aValue == fZPos) return;
    fZPos = aValue;
    if (fOwner) fOwner->SetModified(true);
}

void TVLRLayer::SetItalic(bool aValue) {
    if (aValue == fItalic) return;
    fItalic = aValue;
    if (fOwner) fOwner->SetModified(true);
}

float TVLRLayer::ImgMarLeft() const {
    return fOwner->GetVal(fImgMarLeft, true);
}

float TVLRLayer::ImgMarTop() const {
    return fOwner->GetVal(fImgMarTop, true);
}

float TVLRLayer::ImgMarBottom() const {
    return fOwner->GetVal(fImgMarBottom, true);
}

float TVLRLayer::ImgMarRight() const {
    return fOwner->GetVal(fImgMarRight, true);
}

void TVLRLayer::SetImgMarLeft(float aValue) {
    SetImgMar(fImgMarLeft, aValue, true);
}

void TVLRLayer::SetImgMarTop(float aValue) {
    SetImgMar(fImgMarTop, aValue, false);
}

void TVLRLayer::SetImgMarBottom(float aValue) {
    SetImgMar(fImgMarBottom, aValue, false);
}

void TVLRLayer::SetImgMarRight(float aValue) {
    SetImgMar(fImgMarRight, aValue, true);
}

void TVLRLayer::SetImgMar(int32_t& aField, float aValue, bool aHorizontal) {
    SetBaseImgMar(aField, fOwner->SetVal(aValue, true), aHorizontal);
}

void TVLRLayer::SetBaseImgMar(int32_t& aField, int32_t v, bool aHorizontal) {
    if (v == aField) return;
    const int32_t limit =
        fOwner->Measure()->GetSize(aHorizontal ? mtLabelWidth : mtLabelHeight, false);
    if (v < 0)
        aField = 0;
    else if (v > limit)
        aField = limit / 2;
    else
        aField = v;
    fOwner->SetModified(true);
}

void TVLRLayer::SetFileImg(const QString& aPath) {
    if (aPath.isEmpty() || aPath == fFileImg) return;
    fImageBytes.clear();
    const QString folder = ImageFolderPath(*fOwner);
    const QString name = CopyIntoImageFolder(folder, QDir(folder).absoluteFilePath(aPath));
    fFileImg = name;
    fImageType = ImageTypeOf(aPath);
    fOwner->CheckBackLayer();
}

void TVLRLayer::SetFileImgSize(int32_t aSize) {
    if (aSize < 0)
        throw EArgumentOutOfRangeException(
            QStringLiteral("Invalid image size: %1 bytes").arg(aSize));
    fImageBytes.resize(aSize, '\0');
}

float TVLRLayer::PenWidth() const {
    return static_cast<float>(fPenWidth / 1000.0);
}

void TVLRLayer::SetPenWidth(float aValue) {
    fPenWidth = ClampInt32(SetBaseValue(aValue));
}

float TVLRLayer::FontHeight() const {
    return static_cast<float>(fFontHeight / 1000.0);
}

void TVLRLayer::SetFontHeight(float aValue) {
    fFontHeight = ClampInt32(SetBaseValue(aValue));
}

// --- Binary record ---------------------------------------------------------------------------

void TVLRLayer::WriteData(TBinaryWriter& bW) const {
    bW.WriteString(fName);
    bW.WriteUInt32(fColor);
    bW.WriteUInt32(fBackColor);
    bW.WriteBoolean(fBold);
    bW.WriteBoolean(fItalic);
    bW.WriteBoolean(fUnderline);
    bW.WriteBoolean(fStrikeout);
    bW.WriteInt32(fFontHeight);
    bW.WriteString(fFontName);
    bW.WriteUInt32(fFontColor);
    // The 16-bit set, sign-extended.
    bW.WriteInt32(static_cast<int16_t>(fOptions.Mask()));
    bW.WriteUInt16(fZPos);
    bW.WriteInt32(fPenWidth);
    WriteOrdinal<int32_t>(bW, fLineType);
    bW.WriteBoolean(fFill);
    if (fOptions.Contains(lopImage)) WriteBackBlock(bW, false);
    if (fOptions.Contains(lopMap)) WriteBackBlock(bW, true);
}

void TVLRLayer::WriteBackBlock(TBinaryWriter& bW, bool aMap) const {
    bW.WriteString(fFileImg);
    bW.WriteBoolean(fPrintImg);
    WriteOrdinal<int16_t>(bW, fImageType);
    bW.WriteBoolean(fEmbeded);
    bW.WriteInt32(fImgMarLeft);
    bW.WriteInt32(fImgMarTop);
    bW.WriteInt32(fImgMarBottom);
    bW.WriteInt32(fImgMarRight);
    if (aMap) {
        bW.WriteInt16(fMapZoom);
        WriteOrdinal<int32_t>(bW, fMapProvider);
        bW.WriteDouble(fMapLatitude);
        bW.WriteDouble(fMapLongitude);
        bW.WriteBoolean(fShowMapCenter);
    }
    const int32_t count = fEmbeded ? static_cast<int32_t>(fImageBytes.size()) : 0;
    bW.WriteInt32(count);
    if (count > 0) bW.WriteBytes(fImageBytes);
}

void TVLRLayer::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    fName = bR.ReadString();
    fColor = bR.ReadUInt32();
    fBackColor = bR.ReadUInt32();
    fBold = bR.ReadBoolean();
    fItalic = bR.ReadBoolean();
    fUnderline = bR.ReadBoolean();
    fStrikeout = bR.ReadBoolean();
    fFontHeight = bR.ReadInt32();
    fFontName = bR.ReadString();
    fFontColor = bR.ReadUInt32();
    fOptions = TKVLayerOpts::FromMask(static_cast<uint16_t>(bR.ReadInt32() & 0xFFFF));
    fZPos = bR.ReadUInt16();
    fPenWidth = bR.ReadInt32();
    fLineType = ReadOrdinal<int32_t>(bR, ii411, "layer line type");
    fFill = bR.ReadBoolean();
    // The blocks follow the option bits just read, not the layer's earlier ones.
    if (fOptions.Contains(lopImage)) ReadBackBlock(bR, false);
    if (fOptions.Contains(lopMap)) ReadBackBlock(bR, true);
}

void TVLRLayer::ReadBackBlock(TBinaryReader& bR, bool aMap) {
    fFileImg = bR.ReadString();
    fPrintImg = bR.ReadBoolean();
    fImageType = ReadOrdinal<int16_t>(bR, itGif, "layer image type");
    fEmbeded = bR.ReadBoolean();
    fImgMarLeft = bR.ReadInt32();
    fImgMarTop = bR.ReadInt32();
    fImgMarBottom = bR.ReadInt32();
    fImgMarRight = bR.ReadInt32();
    if (aMap) {
        fMapZoom = bR.ReadInt16();
        fMapProvider = ReadOrdinal<int32_t>(bR, mpCartoVoyager, "map provider");
        fMapLatitude = bR.ReadDouble();
        fMapLongitude = bR.ReadDouble();
        fShowMapCenter = bR.ReadBoolean();
    }
    const int32_t count = bR.ReadInt32();
    if (count < 0)
        throw EReadError(QStringLiteral("Invalid image byte count in layer record: %1").arg(count));
    // ReadBytes checks the count against the bytes left before it allocates.
    if (count > 0) fImageBytes = bR.ReadBytes(count);
}

// --- JSON record -----------------------------------------------------------------------------

namespace {

// The keys of the "Options" object, in bit order.
constexpr const char* kLayerOptionKeys[] = {"Visible", "Print", "Selectable", "Export",    "Box",
                                            "Image",   "Map",   "PrintBack",  "ExportBack"};

double RoundTo8(double aValue) {
    if (!std::isfinite(aValue)) return 0;
    return std::nearbyint(aValue * 1e8) / 1e8;
}

} // namespace

TJson TVLRLayer::BackJson(bool aMap) const {
    TJson o = TJson::object();
    o["File"] = ToUtf8(fFileImg);
    SetJsonOrdinal(o, "ImageType", fImageType);
    o["PrintImage"] = fPrintImg;
    o["Embeded"] = fEmbeded;
    if (aMap) {
        SetJsonOrdinal(o, "Provider", fMapProvider);
        o["Zoom"] = fMapZoom;
        o["Latitude"] = RoundTo8(fMapLatitude);
        o["Longitude"] = RoundTo8(fMapLongitude);
        o["ShowMapCenter"] = fShowMapCenter;
    }
    o["ImgMarLeft"] = JsonLength(fImgMarLeft, fOwner->ValUnits(true));
    o["ImgMarTop"] = JsonLength(fImgMarTop, fOwner->ValUnits(true));
    o["ImgMarBottom"] = JsonLength(fImgMarBottom, fOwner->ValUnits(true));
    o["ImgMarRight"] = JsonLength(fImgMarRight, fOwner->ValUnits(true));
    if (fEmbeded) o["Img"] = ToUtf8(Base64Encode(fImageBytes));
    return o;
}

void TVLRLayer::WriteJson(TJson& aLayers) const {
    TJson o = TJson::object();
    o["Name"] = ToUtf8(fName);
    o["Color"] = TJSONUtils::SetAlphaColor(fColor);
    o["BackColor"] = TJSONUtils::SetAlphaColor(fBackColor);
    o["Fill"] = fFill;
    o["ZPos"] = fZPos;
    TJson options = TJson::object();
    for (int bit = lopVisible; bit <= lopExportBack; ++bit)
        options[kLayerOptionKeys[bit]] = fOptions.Contains(static_cast<TKVLayerOp>(bit));
    o["Options"] = std::move(options);
    if (fOptions.Contains(lopImage)) o["Image"] = BackJson(false);
    if (fOptions.Contains(lopMap)) o["Mapping"] = BackJson(true);
    o["Font"] = WriteJsonFont(
        {fFontName, fBold, fItalic, fUnderline, fStrikeout, FontHeight(), fFontColor});
    SetJsonOrdinal(o, "LineType", fLineType);
    o["PenWidth"] = RoundTo3(PenWidth());
    aLayers.push_back(std::move(o));
}

void TVLRLayer::ReadBackJson(const TJson& aObj, bool aMap) {
    fFileImg = JsonString(aObj, "File");
    fImageType = JsonOrdinal(aObj, "ImageType", itGif);
    fPrintImg = JsonBool(aObj, "PrintImage");
    fEmbeded = JsonBool(aObj, "Embeded");
    if (aMap) {
        fMapProvider = JsonOrdinal(aObj, "Provider", mpCartoVoyager);
        const int32_t zoom = JsonInt32(aObj, "Zoom");
        if (zoom < INT16_MIN || zoom > INT16_MAX)
            throw EReadError(QStringLiteral("Invalid map zoom in layer record: %1").arg(zoom));
        fMapZoom = static_cast<int16_t>(zoom);
        fMapLatitude = JsonDouble(aObj, "Latitude");
        fMapLongitude = JsonDouble(aObj, "Longitude");
        fShowMapCenter = JsonBool(aObj, "ShowMapCenter");
    }
    const TKVTUnits unit = fOwner->ValUnits(true);
    SetBaseImgMar(fImgMarLeft, ClampInt32(JsonBaseLength(aObj, "ImgMarLeft", unit)), true);
    SetBaseImgMar(fImgMarTop, ClampInt32(JsonBaseLength(aObj, "ImgMarTop", unit)), false);
    SetBaseImgMar(fImgMarBottom, ClampInt32(JsonBaseLength(aObj, "ImgMarBottom", unit)), false);
    SetBaseImgMar(fImgMarRight, ClampInt32(JsonBaseLength(aObj, "ImgMarRight", unit)), true);
    if (fEmbeded && JsonFind(aObj, "Img")) fImageBytes = Base64Decode(JsonString(aObj, "Img"));
}

void TVLRLayer::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    fName = JsonString(aObj, "Name");
    fColor = JsonAlphaColor(aObj, "Color");
    fBackColor = JsonAlphaColor(aObj, "BackColor");
    fFill = JsonBool(aObj, "Fill");
    const int32_t zPos = JsonInt32(aObj, "ZPos");
    if (zPos < 0 || zPos > UINT16_MAX)
        throw EReadError(QStringLiteral("Invalid ZPos in layer record: %1").arg(zPos));
    fZPos = static_cast<uint16_t>(zPos);
    // Set directly: a stored layer with both backgrounds keeps both; the document settles its
    // background layer when it ends reading.
    fOptions.Clear();
    if (const TJson* options = JsonObject(aObj, "Options")) {
        for (int bit = lopVisible; bit <= lopExportBack; ++bit)
            if (JsonBool(*options, kLayerOptionKeys[bit]))
                fOptions.Include(static_cast<TKVLayerOp>(bit));
    }
    const TJson empty = TJson::object();
    if (fOptions.Contains(lopImage)) {
        const TJson* image = JsonObject(aObj, "Image");
        ReadBackJson(image ? *image : empty, false);
    }
    if (fOptions.Contains(lopMap)) {
        const TJson* map = JsonObject(aObj, "Mapping");
        ReadBackJson(map ? *map : empty, true);
    }
    const TJsonFont font = ReadJsonFont(aObj);
    fFontName = font.Name;
    fBold = font.Bold;
    fItalic = font.Italic;
    fUnderline = font.Underline;
    fStrikeout = font.Strikeout;
    SetFontHeight(font.Height);
    SetFontColor(font.Color);
    fLineType = JsonOrdinal(aObj, "LineType", ii411);
    SetPenWidth(JsonSingle(aObj, "PenWidth"));
}

} // namespace kvt
