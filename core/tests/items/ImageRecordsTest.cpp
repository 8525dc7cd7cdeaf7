// The image's binary record and JSON object: golden bytes, the embedded picture (its count,
// a preview's skipping, damaged counts) and the Base64 text with its line breaks.

#include "core/document/files/RecordHelpers.h"
#include "core/rtl/Base64.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/document/RecordTestUtil.h"
#include "core/tests/items/ImageFixture.h"

namespace kvt::test {
namespace {

// An image with every field away from its default.
TImage* Dressed(TItemsTestLabel& aDoc, const QByteArray& aBytes) {
    auto* image = static_cast<TImage*>(aDoc.AddBaseImage(0, 0, 10 * mm, 8 * mm, false, {}));
    image->SetFrame(pfRectangle);
    image->SetFilter(ifBlackWhite);
    image->SetImageAlign(iaRightBottom);
    image->SetAspectRatio(false);
    image->SetRadio(1.5f);
    image->SetPadding(0.25f);
    image->SetImgSize(640, 480);
    image->SetImageBytes(aBytes);
    image->SetData(ftNone, QStringLiteral("[Logo"), {});
    return image;
}

// The record up to the kind's own fields: the kind and the common and 2D headers.
QByteArray HeadOf(TImage& aImage) {
    return Written([&](TBinaryWriter& w) {
        w.WriteInt32(itImage);
        aImage.TVLR2DItem::WriteData(w);
    });
}

TEST_F(ImageTest, GoldenRecord) {
    TImage* image = Dressed(*doc, QByteArray("\x01\x02\xFF", 3));
    image->SetID(QStringLiteral("A"));
    const char* const fields = R"(
        0000       # ImageType itNone (no file taken)
        0200       # ImageAlign iaRightBottom
        0100       # Frame pfRectangle
        80020000   # ImgWidth 640
        E0010000   # ImgHeight 480
        DC050000   # Radio 1500
        FA000000   # Padding 250
        0200       # Filter ifBlackWhite
        00         # AspectRatio
    )";
    const char* const source = R"(
        00          # FileName ""
        04 4C6F676F # field "Logo"
        0100        # FillType ftField
    )";
    EXPECT_EQ(RecordOf(*image), HeadOf(*image) + Hex(fields) + Hex("01 # Embeded") + Hex(source) +
                                    Hex("03000000 0102FF # three embedded bytes"));
    // Not embedded: the count is 0 whatever the array holds.
    image->SetEmbeded(false);
    EXPECT_EQ(RecordOf(*image),
              HeadOf(*image) + Hex(fields) + Hex("00") + Hex(source) + Hex("00000000"));
}

TEST_F(ImageTest, BinaryRoundTripAndPreviewReads) {
    const QByteArray png = PictureBytes("PNG", Qt::red);
    Dressed(*doc, png);
    TImage* second = Dressed(*doc, {});
    second->SetFrame(pfCropCircle);
    second->SetEmbeded(false);
    second->SetImageBytes("not stored");
    const QByteArray saved = doc->SaveItems();

    TItemsTestLabel copy;
    copy.LoadKinds(saved);
    ASSERT_EQ(copy.GetItemsCount(), 2);
    auto* first = static_cast<TImage*>(copy.GetItem(1));
    EXPECT_EQ(first->ImageBytes(), png);
    EXPECT_EQ(RecordOf(*first), RecordOf(*doc->GetItem(1)));
    EXPECT_EQ(first->StoredFillType(), ftField);
    EXPECT_EQ(first->FillName(), QStringLiteral("Logo"));
    auto* other = static_cast<TImage*>(copy.GetItem(2));
    EXPECT_EQ(other->Frame(), pfCropCircle);
    EXPECT_TRUE(other->ImageBytes().isEmpty());

    // A preview passes over the bytes, and the next record is read where it starts.
    TItemsTestLabel preview;
    TVLRBaseItem* read[2] = {};
    EXPECT_TRUE(ReadAll(saved, [&](TBinaryReader& r) {
        const int32_t version = r.ReadInt32();
        ASSERT_EQ(r.ReadInt32(), 2);
        read[0] = preview.ReadItem(r, version, rdPreview);
        read[1] = preview.ReadItem(r, version, rdPreview);
    }));
    ASSERT_TRUE(read[0] && read[1]);
    EXPECT_TRUE(static_cast<TImage*>(read[0])->ImageBytes().isEmpty());
    EXPECT_EQ(static_cast<TImage*>(read[1])->Frame(), pfCropCircle);
    EXPECT_EQ(static_cast<TImage*>(read[1])->FillName(), QStringLiteral("Logo"));
}

TEST_F(ImageTest, DamagedPictureCountsAreRefused) {
    TImage* image = Dressed(*doc, QByteArray("\x01\x02\xFF", 3));
    const QByteArray record = RecordOf(*image);
    const qsizetype countAt = record.size() - 3 - 4;
    const auto readInto = [](const QByteArray& aBytes, TKVTReadType aType) {
        TItemsTestLabel target;
        ReadAll(aBytes, [&](TBinaryReader& r) { target.ReadItem(r, KVTFormatVersion, aType); });
    };
    for (const char* count : {"FFFFFFFF", "00000080", "04000000", "FFFFFF7F"})
        for (TKVTReadType type : {rdNormal, rdPreview}) {
            QByteArray bad = record;
            bad.replace(countAt, 4, Hex(count));
            EXPECT_THROW(readInto(bad, type), EReadError) << count << " read " << int(type);
        }
    ExpectEveryTruncationRefused(record, [](TBinaryReader& r) {
        TItemsTestLabel target;
        target.ReadItem(r, KVTFormatVersion, rdNormal);
    });
}

std::vector<std::string> KeysOf(const TJson& aObj) {
    std::vector<std::string> keys;
    for (auto it = aObj.begin(); it != aObj.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

TEST_F(ImageTest, JsonKeysInOrderAndTheEmbeddedPicture) {
    // Long enough for several Base64 lines.
    const QByteArray png = PictureBytes("PNG", Qt::blue, 40, 40) + QByteArray(200, '\x7F');
    TImage* image = Dressed(*doc, png);
    const TJson obj = image->WriteJson();
    std::vector<std::string> expected = KeysOf(image->TVLR2DItem::WriteJson());
    for (const char* k : {"ImageType", "ImageAlign", "Frame", "ImgWidth", "ImgHeight", "File",
                          "Radio", "Padding", "Filter", "AspectRatio", "Embeded", "Data", "Img"})
        expected.push_back(k);
    EXPECT_EQ(KeysOf(obj), expected);
    EXPECT_EQ(KeysOf(obj["Data"]), (std::vector<std::string>{"Field", "FillType"}));
    EXPECT_EQ(obj["Radio"].get<double>(), 1.5);
    EXPECT_EQ(obj["Padding"].get<double>(), 0.25);

    // Lines of 76 characters joined by CR LF, decoding to the same bytes.
    const QString img = QString::fromStdString(obj["Img"].get<std::string>());
    const QStringList lines = img.split(QStringLiteral("\r\n"));
    ASSERT_GT(lines.size(), 2);
    for (qsizetype i = 0; i + 1 < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 76) << "line " << i;
    EXPECT_EQ(QByteArray::fromBase64(QString(img).remove(QStringLiteral("\r\n")).toLatin1()), png);

    TItemsTestLabel target;
    auto* copy = static_cast<TImage*>(target.ReadItemJson(itImage, obj));
    EXPECT_EQ(copy->ImageBytes(), png);
    EXPECT_EQ(JsonToString(copy->WriteJson()), JsonToString(obj));
    EXPECT_EQ(RecordOf(*copy).mid(8), RecordOf(*image).mid(8)) << "all but the kind and InID";

    // Not embedded: no "Img", and a reader leaves one alone.
    image->SetEmbeded(false);
    TJson off = image->WriteJson();
    EXPECT_FALSE(off.contains("Img"));
    off["Img"] = "AAEC";
    EXPECT_TRUE(static_cast<TImage*>(target.ReadItemJson(itImage, off))->ImageBytes().isEmpty());
}

TEST_F(ImageTest, JsonReaderLimitsThroughTheSettersAndReadsMissingKeysAsZero) {
    TImage* image = Dressed(*doc, {});
    TJson obj = image->WriteJson();
    obj["Padding"] = 100.0; // a quarter of the 8 mm height at most
    obj["Radio"] = 100.0;   // the height at most
    obj["Img"] = "AQID\r\nBA==";
    TItemsTestLabel target;
    auto* copy = static_cast<TImage*>(target.ReadItemJson(itImage, obj));
    EXPECT_FLOAT_EQ(copy->Padding(), 2.0f);
    EXPECT_FLOAT_EQ(copy->Radio(), 8.0f);
    EXPECT_EQ(copy->ImageBytes(), QByteArray("\x01\x02\x03\x04", 4));

    obj.erase("Img");
    EXPECT_TRUE(static_cast<TImage*>(target.ReadItemJson(itImage, obj))->ImageBytes().isEmpty());
    obj["Img"] = "not base64!";
    EXPECT_THROW(target.ReadItemJson(itImage, obj), EReadError);

    for (const char* key : {"ImageType", "ImageAlign", "Frame", "Filter", "ImgWidth", "AspectRatio",
                            "Embeded", "Data"})
        obj.erase(key);
    obj["Img"] = "AAEC";
    auto* bare = static_cast<TImage*>(target.ReadItemJson(itImage, obj));
    EXPECT_EQ(bare->ImageType(), itNone);
    EXPECT_EQ(bare->ImageAlign(), iaLeftTop);
    EXPECT_EQ(bare->Frame(), pfNone);
    EXPECT_EQ(bare->Filter(), ifNone);
    EXPECT_EQ(bare->ImgWidth(), 0);
    EXPECT_FALSE(bare->AspectRatio());
    EXPECT_FALSE(bare->Embeded());
    EXPECT_TRUE(bare->ImageBytes().isEmpty());
    EXPECT_EQ(bare->StoredFillType(), ftNone);
    EXPECT_FALSE(bare->GetIsData());
}

} // namespace
} // namespace kvt::test
