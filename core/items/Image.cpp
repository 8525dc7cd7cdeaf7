#include "core/items/Image.h"

#include "core/document/commands/Cmd.h"
#include "core/document/files/ImageFiles.h"
#include "core/document/files/RecordHelpers.h"
#include "core/document/items/ItemHost.h"
#include "core/document/merge/Data.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Units.h"
#include "core/items/DataBinding.h"
#include "core/items/ItemKind.h"
#include "core/rtl/Base64.h"
#include "core/rtl/Exception.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <cstdlib>
#include <limits>

namespace kvt {

TVLRBaseImage::TVLRBaseImage(TVLRBaseLabel* aOwner, bool aPreview)
    : TVLR2DItem(aOwner, itImage, aPreview) {
    IniImage();
}

TVLRBaseImage::TVLRBaseImage(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
    : TVLR2DItem(aOwner, itImage, aLayer, aPreview) {
    IniImage();
}

void TVLRBaseImage::IniImage() {
    fFile.clear();
    fFilter = ifNone;
    fAspectRatio = true;
    fEmbeded = true;
    fImgAlign = iaCenter;
    fFrame = pfNone;
    fField.clear();
    fFillType = ftNone;
    fImgWidth = fImgHeight = 0;
    fRadio = fPadding = 0;
    fImageType = itNone;
    fArrayB.clear();
    // A new item's picture is decoded on its first drawing.
    fNeedRead = true;
}

// --- Picture source --------------------------------------------------------------------------

void TVLRBaseImage::SetFileName(const QString& aName) {
    if (aName.isEmpty() || aName == fFile) return;
    const QString folder = ImageFolderPath(*fHost);
    QString source = QFileInfo(aName).absoluteFilePath();
    // A bare name that only the image folder holds is that folder's picture (a document that
    // names its own pictures, opened from another current folder).
    if (!QFileInfo::exists(source) && QFileInfo(aName).fileName() == aName &&
        QFileInfo::exists(folder + aName))
        source = folder + aName;
    // The name may come from outside (the MCP tool "add_image"): only pictures are copied.
    QImageReader reader(source);
    if (!reader.canRead())
        throw EReadError(QStringLiteral("\"%1\" is not a picture that can be read: %2")
                             .arg(QDir::toNativeSeparators(source), reader.errorString()));
    // Copy first: a failing copy leaves the item, and its embedded picture, as it was.
    const QString name = CopyIntoImageFolder(folder, source);
    fArrayB.clear();
    fFile = name;
    fImageType = ImageTypeOf(aName);
    fNeedRead = true;
}

QString TVLRBaseImage::GetImageType() const {
    switch (fImageType) {
    case itJpeg: return QStringLiteral("jpeg");
    case itPng: return QStringLiteral("png");
    case itGif: return QStringLiteral("gif");
    default: return QStringLiteral("none");
    }
}

void TVLRBaseImage::LoadStream(QIODevice& aStream) {
    aStream.seek(0);
    fArrayB = aStream.readAll();
}

void TVLRBaseImage::SetImgSize(int32_t aWidth, int32_t aHeight) {
    fImgWidth = aWidth;
    fImgHeight = aHeight;
}

void TVLRBaseImage::SetImgAngSize(int32_t aWidth, int32_t aHeight) {
    fImgAngWidth = aWidth;
    fImgAngHeight = aHeight;
}

// --- Look ------------------------------------------------------------------------------------

void TVLRBaseImage::SetFilter(TKVTImgFilter aFilter) {
    SetRecorded<TVLREnumValueCmd>(this, idFilter, fFilter, aFilter);
}

void TVLRBaseImage::SetFrame(TKVTFrame aFrame) {
    SetRecorded<TVLREnumValueCmd>(this, idFrame, fFrame, aFrame);
}

void TVLRBaseImage::SetAspectRatio(bool aValue) {
    if (aValue != fAspectRatio) fAspectRatio = aValue;
}

float TVLRBaseImage::GetPadding() const {
    return fHost->GetVal(fPadding, false);
}

void TVLRBaseImage::SetPadding(float aValue) {
    const float limit = GetHeight() / 4;
    if (aValue > limit) aValue = limit;
    fPadding = fHost->SetVal(aValue, false);
}

float TVLRBaseImage::GetRadio() const {
    return fHost->GetVal(fRadio, false);
}

void TVLRBaseImage::SetRadio(float aValue) {
    const float limit = GetHeight();
    if (aValue > limit) aValue = limit;
    fRadio = fHost->SetVal(aValue, false);
}

void TVLRBaseImage::UpdateBounds() {
    TVLR2DItem::UpdateBounds();
    // The corner within the height and the padding within a quarter of it, as the setters and
    // the JSON reader keep them: a box turned or sized lower keeps what it can hold, whatever
    // road changed it, so that its file gives back what it holds.
    const int64_t height = std::llabs(BaseHeight());
    if (fRadio > height) fRadio = static_cast<int32_t>(height);
    if (fPadding > height / 4) fPadding = static_cast<int32_t>(height / 4);
}

// --- Data ------------------------------------------------------------------------------------

TKVTFillType TVLRBaseImage::FillType() const {
    return EffectiveFillType(fHost, fFillType);
}

void TVLRBaseImage::SetData(TKVTFillType aFillType, const QString& aName, const QString& aFormat) {
    (void)aFormat;
    const TDataBinding b = ParseDataBinding(aFillType, aName, TBindingMarkers::Image);
    fFillType = b.FillType;
    fField = b.Field;
    aIsData = b.IsBound();
    StateUpdate();
}

bool TVLRBaseImage::GetIsData() {
    const TVLRData* data = fHost->Data();
    return aIsData && data && data->IsValidData(fFillType, fField);
}

void TVLRBaseImage::FillData(bool aFlag) {
    (void)aFlag;
    const TVLRData* data = fHost->Data();
    if (fField.isEmpty() || !data || !data->HasData()) return;
    QByteArray bytes;
    QBuffer stream(&bytes);
    stream.open(QIODevice::ReadWrite);
    bool delivered = false;
    try {
        delivered = fHost->DataGraphic(fField, &stream);
    } catch (const std::exception&) {
        // A merge goes on with the next item: this one shows no picture.
        delivered = false;
    }
    if (delivered) {
        LoadStream(stream);
    } else {
        fImgWidth = 0;
        fImgHeight = 0;
    }
    fNeedRead = true;
}

// --- Anchors ---------------------------------------------------------------------------------

TKVTPto TVLRBaseImage::LinkPoint(uint16_t aIndex) const {
    const TKVTRect& r = fBoundsRect;
    return BoxAnchor(aIndex, r.Left, r.Top, r.Right, r.Bottom, r.Right - r.Left, r.Bottom - r.Top);
}

bool TVLRBaseImage::CheckLink(int64_t bX, int64_t bY, TKVLink& aLink) {
    const TKVTRect& r = fBoundsRect;
    const auto matches = [](int64_t v, int64_t c) {
        return i64::Sub(c, 1000) <= v && v <= i64::Add(c, 1000);
    };
    const auto first = [&](int64_t aValue, std::initializer_list<uint16_t> aIndexes, bool aOnY) {
        for (uint16_t i : aIndexes) {
            const TKVTPto p = LinkPoint(i);
            if (matches(aValue, aOnY ? p.bY : p.bX)) return TakeLink(aLink, fInID, i, p);
        }
        return false;
    };
    return (matches(bX, r.Left) && first(bY, {1, 16, 15, 14, 13}, true)) ||
           (matches(bX, r.Right) && first(bY, {5, 6, 7, 8, 9}, true)) ||
           (matches(bY, r.Top) && first(bX, {2, 3, 4}, false)) ||
           (matches(bY, r.Bottom) && first(bX, {12, 11, 10}, false));
}

TKVTBase TVLRBaseImage::CenterPoint() {
    const TKVTRect& r = fBoundsRect;
    return TKVTBase::Create(r.Left + (r.Right - r.Left) / 2, r.Top + (r.Bottom - r.Top) / 2);
}

// --- Records ---------------------------------------------------------------------------------

void TVLRBaseImage::WriteData(TBinaryWriter& bW) {
    // The count is an Int32: a larger picture cannot be stored, and is refused before any of
    // the record is written.
    const qsizetype count = fEmbeded ? fArrayB.size() : 0;
    if (count > std::numeric_limits<int32_t>::max())
        throw EWriteError(
            QStringLiteral("The embedded picture of %1 bytes is too large to be stored")
                .arg(count));
    bW.WriteInt32(fItemType);
    TVLR2DItem::WriteData(bW);
    WriteOrdinal<int16_t>(bW, fImageType);
    WriteOrdinal<int16_t>(bW, fImgAlign);
    WriteOrdinal<int16_t>(bW, fFrame);
    bW.WriteInt32(fImgWidth);
    bW.WriteInt32(fImgHeight);
    bW.WriteInt32(fRadio);
    bW.WriteInt32(fPadding);
    WriteOrdinal<int16_t>(bW, fFilter);
    bW.WriteBoolean(fAspectRatio);
    bW.WriteBoolean(fEmbeded);
    bW.WriteString(fFile);
    bW.WriteString(fField);
    WriteOrdinal<int16_t>(bW, fFillType);
    bW.WriteInt32(static_cast<int32_t>(count));
    if (count > 0) bW.WriteBytes(fArrayB);
}

void TVLRBaseImage::ReadData(int32_t aVersion, TBinaryReader& bR, TKVTReadType aReadType) {
    TVLR2DItem::ReadData(aVersion, bR, aReadType);
    fImageType = ReadOrdinal<int16_t>(bR, itGif, "ImageType");
    fImgAlign = ReadOrdinal<int16_t>(bR, iaRightBottom, "ImageAlign");
    fFrame = ReadOrdinal<int16_t>(bR, pfCropCircle, "Frame");
    fImgWidth = bR.ReadInt32();
    fImgHeight = bR.ReadInt32();
    fRadio = bR.ReadInt32();
    fPadding = bR.ReadInt32();
    fFilter = ReadOrdinal<int16_t>(bR, ifBlackWhite, "Filter");
    fAspectRatio = bR.ReadBoolean();
    fEmbeded = bR.ReadBoolean();
    fFile = bR.ReadString();
    fField = bR.ReadString();
    fFillType = ReadOrdinal<int16_t>(bR, ftImg64, "FillType");
    aIsData = fFillType != ftNone && !fField.isEmpty();
    const int32_t count = bR.ReadInt32();
    if (count < 0)
        throw EReadError(
            QStringLiteral("Invalid picture byte count in image record: %1").arg(count));
    // A preview copy takes its picture from its data field; its bytes are passed over so that
    // the next record starts where it should. Both calls check the count against the stream.
    if (aReadType == rdPreview)
        bR.Skip(count);
    else if (count > 0)
        fArrayB = bR.ReadBytes(count);
    FinishRead(*this, aReadType);
}

TJson TVLRBaseImage::WriteJson() {
    TJson obj = TVLR2DItem::WriteJson();
    SetJsonOrdinal(obj, "ImageType", fImageType);
    SetJsonOrdinal(obj, "ImageAlign", fImgAlign);
    SetJsonOrdinal(obj, "Frame", fFrame);
    obj["ImgWidth"] = fImgWidth;
    obj["ImgHeight"] = fImgHeight;
    obj["File"] = JsonFromQString(fFile);
    obj["Radio"] = JsonLength(fRadio, fHost->ValUnits(false));
    obj["Padding"] = JsonLength(fPadding, fHost->ValUnits(false));
    SetJsonOrdinal(obj, "Filter", fFilter);
    obj["AspectRatio"] = fAspectRatio;
    obj["Embeded"] = fEmbeded;
    TJson data = TJson::object();
    data["Field"] = JsonFromQString(fField);
    SetJsonOrdinal(data, "FillType", fFillType);
    obj["Data"] = data;
    if (fEmbeded) obj["Img"] = ToUtf8(Base64Encode(fArrayB));
    return obj;
}

void TVLRBaseImage::ReadJson(int32_t aVersion, const TJson& aObj) {
    TVLR2DItem::ReadJson(aVersion, aObj);
    fImageType = JsonOrdinal(aObj, "ImageType", itGif);
    fImgAlign = JsonOrdinal(aObj, "ImageAlign", iaRightBottom);
    fFrame = JsonOrdinal(aObj, "Frame", pfCropCircle);
    fImgWidth = JsonInt32(aObj, "ImgWidth");
    fImgHeight = JsonInt32(aObj, "ImgHeight");
    fFile = JsonString(aObj, "File");
    // Through the setters: limited by the height the common keys have set.
    SetRadio(JsonSingle(aObj, "Radio"));
    SetPadding(JsonSingle(aObj, "Padding"));
    fFilter = JsonOrdinal(aObj, "Filter", ifBlackWhite);
    fAspectRatio = JsonBool(aObj, "AspectRatio");
    fEmbeded = JsonBool(aObj, "Embeded");
    const TJson* found = JsonObject(aObj, "Data");
    const TJson data = found ? *found : TJson::object();
    fField = JsonString(data, "Field");
    fFillType = JsonOrdinal(data, "FillType", ftNone, ftImg64, ftNone);
    aIsData = fFillType != ftNone && !fField.isEmpty();
    if (fEmbeded) fArrayB = Base64Decode(JsonString(aObj, "Img"));
    UpdateBounds();
}

// --- Inspector -------------------------------------------------------------------------------

void TVLRBaseImage::JsonInspector(TKVTInpectorBaseTypes aPropsBase, TKVTInpectorTypes aProps,
                                  TJson& jA) {
    TVLR2DItem::JsonInspector(aPropsBase, aProps, jA);
    if (aProps.Contains(iyImage) && TJSONUtils::NotPropExists(jA, 2, iyImage))
        TJSONUtils::AddPropImage(jA, fFile, fField, fAspectRatio, fEmbeded, fFilter, fFrame,
                                 GetRadio(), GetPadding());
    // The size row; the image offers neither a line type nor the corner radius row.
    AddOutlineRows(*this, aPropsBase, aProps, iiSolid, Width(), Height(), GetRadio(), jA);
    if (aPropsBase.Contains(iyAngle) && TJSONUtils::NotPropExists(jA, 1, iyAngle))
        TJSONUtils::AddPropAngle(jA, fAngle, QString(), false, false, ntStyle1);
}

void TVLRBaseImage::CheckProp(TKVTInpectorBaseTypes& aPropsBase, TKVTInpectorTypes& aProps) {
    aPropsBase *= TKVTInpectorBaseTypes{iyID,     iyLayer, iy2D,    iyBack,       iyTwoPoint,
                                        iyBorder, iyAngle, iyFrame, iyWidthHeight};
    aProps *= TKVTInpectorTypes{iyDataImage, iyImage};
}

} // namespace kvt
