// Layers: setters and their Modified flag, the background file chosen into the image folder,
// item defaults pushed onto the layer's items, Assign, and the binary and JSON records against
// hand-derived fixtures.

#include "core/document/items/Layer.h"

#include "RecordTestUtil.h"
#include "TestFiles.h"
#include "TestLabel.h"
#include "core/document/base/DocumentErrors.h"
#include "core/document/commands/Cmd.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/Base64.h"
#include "core/rtl/RecordPrimitives.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>

using namespace kvt;
using namespace kvt::test;

namespace {

class LayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        doc.SetImageFolder(folder.path());
        doc.SetModified(false);
    }

    TVLRLayer* Read(const QByteArray& aBytes) {
        TVLRLayer* l = TVLRLayer::Create(&doc);
        EXPECT_TRUE(ReadAll(aBytes, [&](TBinaryReader& r) { l->ReadData(KVTFormatVersion, r); }));
        return l;
    }
    TVLRLayer* ReadJsonText(const char* aText) {
        TVLRLayer* l = TVLRLayer::Create(&doc);
        l->ReadJson(KVTFormatVersion, ParseJson(QByteArray(aText)));
        return l;
    }
    static QByteArray Bytes(const TVLRLayer& aLayer) {
        return Written([&](TBinaryWriter& w) { aLayer.WriteData(w); });
    }
    static QString Json(const TVLRLayer& aLayer) {
        TJson a = TJson::array();
        aLayer.WriteJson(a);
        return JsonToString(a[0]);
    }
    // A layer with the fixture picture chosen and embedded, and a 2 mm left margin.
    TVLRLayer* ImageLayer() {
        TVLRLayer* l = TVLRLayer::Create(&doc);
        TKVLayerOpts o = l->Options();
        l->SetOptions(o.Include(lopImage));
        l->SetFileImg(kPixel);
        const QByteArray png = FileBytes(kPixel);
        l->SetFileImgSize(static_cast<int32_t>(png.size()));
        std::copy(png.begin(), png.end(), l->ImageBytes().begin());
        l->SetPrintImg(true);
        l->SetImgMarLeft(2);
        return l;
    }
    TVLRLayer* MapLayer() {
        TVLRLayer* l = TVLRLayer::Create(&doc);
        TKVLayerOpts o = l->Options();
        l->SetOptions(o.Include(lopMap));
        l->SetEmbeded(false);
        l->SetMapZoom(12);
        l->SetMapProvider(mpCartoDB);
        l->SetMapLatitude(40.4168);
        l->SetMapLongitude(-3.7038);
        l->SetShowMapCenter(true);
        return l;
    }

    QTemporaryDir folder;
    TTestLabel doc;
};

// --- Fixtures --------------------------------------------------------------------------------

const char* const kDefaultLayerHex = R"(
    07 44 65 66 61 75 6C 74   # Name "Default"
    00 00 00 FF               # Color $FF000000
    FF FF FF FF               # BackColor $FFFFFFFF
    00 00 00 00               # Bold, Italic, Underline, Strikeout
    10 27 00 00               # font height 10000
    05 41 72 69 61 6C         # FontName "Arial"
    00 00 00 FF               # FontColor
    0F 00 00 00               # Options: Visible, Print, Selectable, Export
    00 00                     # ZPos
    64 00 00 00               # pen width 100
    00 00 00 00               # LineType iiSolid
    01                        # Fill
)";

const char* const kImageBlockHex = R"(
    09 70 69 78 65 6C 2E 70 6E 67   # FileImg "pixel.png"
    01                              # PrintImg
    02 00                           # ImageType itPng
    01                              # Embeded
    D0 07 00 00                     # margin left 2000
    00 00 00 00 00 00 00 00         # margins top, bottom
    00 00 00 00                     # margin right
    46 00 00 00                     # 70 bytes follow
)";

const char* const kMapBlockHex = R"(
    00                              # FileImg ""
    00                              # PrintImg
    00 00                           # ImageType itNone
    00                              # Embeded false
    00 00 00 00 00 00 00 00         # margins left, top
    00 00 00 00 00 00 00 00         # margins bottom, right
    0C 00                           # MapZoom 12
    01 00 00 00                     # MapProvider mpCartoDB
    85 7C D0 B3 59 35 44 40         # MapLatitude 40.4168
    FE 65 F7 E4 61 A1 0D C0         # MapLongitude -3.7038
    01                              # ShowMapCenter
    00 00 00 00                     # no bytes
)";

// Where the options lie in the default record: after the name, two colours, four flags, the
// font height, the font name and the font colour.
constexpr int kOptionsAt = 8 + 4 + 4 + 4 + 4 + 6 + 4;

// The default record with other options (the low byte of the Int32).
QByteArray WithOptions(QByteArray aBytes, uint8_t aOptions) {
    aBytes[kOptionsAt] = static_cast<char>(aOptions);
    return aBytes;
}

} // namespace

// --- Defaults and setters --------------------------------------------------------------------

TEST_F(LayerTest, NewLayerDefaults) {
    const TVLRLayer& l = *TVLRLayer::Create(&doc);
    EXPECT_EQ(l.Options().Mask(), 15);
    EXPECT_EQ(l.Color(), 0xFF000000u);
    EXPECT_EQ(l.BackColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(l.PenWidth(), 0.1f);
    EXPECT_EQ(l.FontName(), "Arial");
    EXPECT_FLOAT_EQ(l.FontHeight(), 10);
    EXPECT_TRUE(l.Fill());
    EXPECT_TRUE(l.Embeded());
}

TEST_F(LayerTest, IniDataKeepsNameAndStrikeout) {
    TVLRLayer& l = *TVLRLayer::Create(&doc, "Walls", 0xFF112233u, 0xFF445566u);
    l.SetStrikeout(true);
    l.SetBold(true);
    l.IniData();
    EXPECT_EQ(l.Name(), "Walls");
    EXPECT_TRUE(l.Strikeout());
    EXPECT_FALSE(l.Bold());
    EXPECT_EQ(l.Color(), 0xFF000000u);
}

TEST_F(LayerTest, NameAndOptionsRefusals) {
    TVLRLayer& l = *doc.GetLayer(1);
    try {
        l.SetName("");
        FAIL() << "empty name accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "The text cannot be empty");
    }
    EXPECT_EQ(l.Name(), "Default");

    const TKVLayerOpts before = l.Options();
    TKVLayerOpts both = before;
    both.Include(lopImage).Include(lopMap);
    try {
        l.SetOptions(both);
        FAIL() << "image and map accepted together";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "You cannot select lopImage and lopMap simultaneously");
    }
    EXPECT_EQ(l.Options().Mask(), before.Mask());
}

TEST_F(LayerTest, SettersThatMarkModified) {
    TVLRLayer& l = *doc.GetLayer(1);
    struct TCase {
        const char* Name;
        std::function<void()> Set;
        bool Modified;
    };
    const TCase cases[] = {
        {"italic", [&] { l.SetItalic(true); }, true},
        {"same italic", [&] { l.SetItalic(true); }, false},
        {"line type", [&] { l.SetLineType(ii21); }, true},
        {"same line type", [&] { l.SetLineType(ii21); }, false},
        {"z position", [&] { l.SetZPos(4); }, true},
        {"same z position", [&] { l.SetZPos(4); }, false},
        {"colour", [&] { l.SetColor(0xFF0000FFu); }, false},
        {"bold", [&] { l.SetBold(true); }, false},
        {"pen width", [&] { l.SetPenWidth(0.7f); }, false},
        {"font height", [&] { l.SetFontHeight(12.5f); }, false},
    };
    for (const TCase& c : cases) {
        doc.SetModified(false);
        c.Set();
        EXPECT_EQ(doc.Modified(), c.Modified) << c.Name;
    }
    EXPECT_EQ(l.BasePenWidth(), 700);
    EXPECT_FLOAT_EQ(l.FontHeight(), 12.5f);
}

TEST_F(LayerTest, ImageMarginsClampAndUseDocumentUnits) {
    // The label is 60 x 35 mm.
    TVLRLayer& l = *doc.GetLayer(1);
    struct TCase {
        const char* Name;
        TKVTUnits Units;
        void (TVLRLayer::*Set)(float);
        float Value;
        int32_t (TVLRLayer::*Base)() const;
        int32_t Stored;
        float (TVLRLayer::*Get)() const;
        float Read;
    };
    const TCase cases[] = {
        {"left in mm", unMM, &TVLRLayer::SetImgMarLeft, 5, &TVLRLayer::BaseImgMarLeft, 5000,
         &TVLRLayer::ImgMarLeft, 5},
        {"left beyond the width", unMM, &TVLRLayer::SetImgMarLeft, 61, &TVLRLayer::BaseImgMarLeft,
         30000, &TVLRLayer::ImgMarLeft, 30},
        {"right negative", unMM, &TVLRLayer::SetImgMarRight, -3, &TVLRLayer::BaseImgMarRight, 0,
         &TVLRLayer::ImgMarRight, 0},
        {"top beyond the height", unMM, &TVLRLayer::SetImgMarTop, 40, &TVLRLayer::BaseImgMarTop,
         17500, &TVLRLayer::ImgMarTop, 17.5f},
        {"bottom in cm", unCM, &TVLRLayer::SetImgMarBottom, 1.5f, &TVLRLayer::BaseImgMarBottom,
         15000, &TVLRLayer::ImgMarBottom, 1.5f},
        {"left in m counts as mm", unM, &TVLRLayer::SetImgMarLeft, 4, &TVLRLayer::BaseImgMarLeft,
         4000, &TVLRLayer::ImgMarLeft, 4},
        {"top in yd counts as mm", unYd, &TVLRLayer::SetImgMarTop, 3, &TVLRLayer::BaseImgMarTop,
         3000, &TVLRLayer::ImgMarTop, 3},
    };
    for (const TCase& c : cases) {
        doc.SetUnits(c.Units);
        doc.SetModified(false);
        (l.*c.Set)(c.Value);
        EXPECT_EQ((l.*c.Base)(), c.Stored) << c.Name;
        EXPECT_FLOAT_EQ((l.*c.Get)(), c.Read) << c.Name;
        EXPECT_TRUE(doc.Modified()) << c.Name;
    }
    doc.SetModified(false);
    l.SetImgMarTop(3);
    EXPECT_FALSE(doc.Modified()) << "an unchanged margin";
}

// --- Background file ---------------------------------------------------------------------------

TEST_F(LayerTest, ChoosingTheBackgroundFile) {
    TVLRLayer& l = *doc.GetLayer(1);
    l.SetFileImgSize(3);
    l.SetFileImg(kPixel);
    EXPECT_EQ(l.FileImg(), "pixel.png");
    EXPECT_EQ(l.ImageType(), itPng);
    EXPECT_TRUE(l.ImageBytes().isEmpty());
    EXPECT_EQ(FileBytes(folder.filePath("pixel.png")), FileBytes(kPixel));

    // The same name again does nothing, not even emptying the bytes.
    l.SetFileImgSize(3);
    l.SetFileImg("pixel.png");
    EXPECT_EQ(l.ImageBytes().size(), 3);
}

TEST_F(LayerTest, ImageTypeByExtensionIgnoresCase) {
    QTemporaryDir source;
    const struct {
        const char* File;
        TKVTImgType Type;
    } cases[] = {{"a.png", itPng},  {"B.PNG", itPng},   {"c.Gif", itGif},
                 {"d.jpg", itJpeg}, {"e.JPEG", itJpeg}, {"f", itJpeg}};
    for (const auto& c : cases) {
        const QString path = source.filePath(c.File);
        ASSERT_TRUE(QFile::copy(kPixel, path));
        doc.GetLayer(1)->SetFileImg(path);
        EXPECT_EQ(doc.GetLayer(1)->ImageType(), c.Type) << c.File;
    }
}

TEST_F(LayerTest, SameNamedFileInTheFolderIsReusedOrKeptAside) {
    QTemporaryDir source;
    const QString same = source.filePath("photo.png");
    ASSERT_TRUE(QFile::copy(kPixel, same));
    ASSERT_TRUE(QFile::copy(kPixel, folder.filePath("photo.png")));
    {
        QFile other(folder.filePath("photo (2).png"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("occupied");
    }
    TVLRLayer& l = *doc.GetLayer(1);
    l.SetFileImg(same);
    EXPECT_EQ(l.FileImg(), "photo.png") << "equal bytes: the file there is used";

    // Another picture of the same name keeps the files there and takes the next free name.
    QTemporaryDir second;
    const QString different = second.filePath("photo.png");
    {
        QFile f(different);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("another picture");
    }
    l.SetFileImg(different);
    EXPECT_EQ(l.FileImg(), "photo (3).png");
    EXPECT_EQ(FileBytes(folder.filePath("photo (3).png")), "another picture");
    EXPECT_EQ(FileBytes(folder.filePath("photo.png")), FileBytes(kPixel));
    EXPECT_EQ(FileBytes(folder.filePath("photo (2).png")), "occupied");
}

TEST_F(LayerTest, FailedCopyNamesBothFiles) {
    TVLRLayer& l = *doc.GetLayer(1);
    l.SetFileImgSize(3);
    const QString missing = QDir(folder.path()).absoluteFilePath("../no-such-dir/x.png");
    try {
        l.SetFileImg(missing);
        FAIL() << "a copy of a missing file succeeded";
    } catch (const EWriteError& e) {
        EXPECT_TRUE(e.Message().contains("x.png")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(QDir::toNativeSeparators(folder.path())))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(l.ImageBytes().isEmpty());
    EXPECT_TRUE(l.FileImg().isEmpty());
    EXPECT_THROW(l.SetFileImgSize(-1), EArgumentOutOfRangeException);
}

// --- Pushing values onto items -----------------------------------------------------------------

TEST_F(LayerTest, PushesValuesOntoItsOwnItemsOnly) {
    TVLRLayer& mine = *doc.GetLayer(1);
    TVLRLayer& other = *TVLRLayer::Create(&doc, "Other", 0xFF000000u, 0xFFFFFFFFu);
    auto* text = dynamic_cast<TTestTextItem*>(doc.Make(itText, {0, 0}));
    auto* rect = dynamic_cast<TVLR2DItem*>(doc.Make(itRectangle, {0, 0, 1000, 1000}));
    auto* away = dynamic_cast<TVLR2DItem*>(doc.Make(itRectangle, {0, 0, 1000, 1000}));
    ASSERT_TRUE(text && rect && away);
    away->SetLayer(&other);
    const TAlphaColor awayColor = away->Color();
    const TAlphaColor awayBack = away->BackColor();

    mine.SetColor(0xFF00FF00u);
    mine.SetBackColor(0xFF0000FFu);
    mine.SetPenWidth(0.5f);
    mine.SetFontName("Courier");
    mine.SetFontHeight(14);
    mine.SetFontColor(0xFFFF0000u);
    mine.SetBold(true);
    mine.SetItalic(true);
    mine.SetUnderline(true);
    EXPECT_EQ(rect->Color(), awayColor) << "plain setters touch no item";

    mine.SetValues();
    for (TVLRBaseItem* item :
         {static_cast<TVLRBaseItem*>(text), static_cast<TVLRBaseItem*>(rect)}) {
        EXPECT_EQ(item->Color(), 0xFF00FF00u);
        EXPECT_EQ(item->BasePenWidth(), 500);
    }
    EXPECT_EQ(rect->BackColor(), 0xFF0000FFu);
    EXPECT_EQ(text->FontName, "Courier");
    EXPECT_FLOAT_EQ(text->FontHeight, 14);
    EXPECT_EQ(text->FontColor, 0xFFFF0000u);
    EXPECT_TRUE(text->Bold && text->Italic && text->Underline);
    EXPECT_EQ(away->Color(), awayColor);
    EXPECT_EQ(away->BackColor(), awayBack);
    EXPECT_EQ(away->BasePenWidth(), 100);
}

TEST_F(LayerTest, ColourSettersWithUpdateRecordOneUndoGroup) {
    TVLRLayer& l = *doc.GetLayer(1);
    auto* a = dynamic_cast<TVLR2DItem*>(doc.Make(itRectangle, {0, 0, 1000, 1000}));
    auto* b = dynamic_cast<TVLR2DItem*>(doc.Make(itRectangle, {0, 0, 2000, 2000}));
    auto* text = dynamic_cast<TTestTextItem*>(doc.Make(itText, {0, 0}));
    ASSERT_TRUE(a && b && text);
    const int32_t before = doc.UndoCount();

    l.SetColor(0xFF123456u, true);
    EXPECT_EQ(a->Color(), 0xFF123456u);
    EXPECT_EQ(b->Color(), 0xFF123456u);
    EXPECT_EQ(text->Color(), 0xFF123456u);
    EXPECT_EQ(doc.UndoCount(), before + 3);
    const int32_t group = std::as_const(doc).History().Top()->UndRedID();

    l.SetBackColor(0xFF654321u, true);
    EXPECT_EQ(a->BackColor(), 0xFF654321u);
    EXPECT_EQ(b->BackColor(), 0xFF654321u);
    EXPECT_NE(std::as_const(doc).History().Top()->UndRedID(), group) << "the next batch is the next group";

    l.SetFontColor(0xFF00AA00u, true);
    EXPECT_EQ(text->FontColor, 0xFF00AA00u);

    l.SetColor(0xFF000001u, false);
    EXPECT_EQ(a->Color(), 0xFF123456u);
}

TEST_F(LayerTest, AssignLeavesStrikeoutImageTypeAndBytes) {
    TVLRLayer& source = *ImageLayer();
    source.SetStrikeout(true);
    source.SetName("Source");
    source.SetZPos(3);
    source.SetMapLatitude(1.5);
    TTestLabel other;
    TVLRLayer& copy = *other.GetLayer(1);
    copy.Assign(source);
    EXPECT_EQ(copy.Owner(), &other);
    EXPECT_EQ(copy.Name(), "Source");
    EXPECT_EQ(copy.ZPos(), 3);
    EXPECT_EQ(copy.FileImg(), "pixel.png");
    EXPECT_EQ(copy.BaseImgMarLeft(), 2000);
    EXPECT_DOUBLE_EQ(copy.MapLatitude(), 1.5);
    EXPECT_TRUE(copy.Options().Contains(lopImage));
    EXPECT_FALSE(copy.Strikeout());
    EXPECT_EQ(copy.ImageType(), itNone);
    EXPECT_TRUE(copy.ImageBytes().isEmpty());
}

// --- Records -----------------------------------------------------------------------------------

TEST_F(LayerTest, BinaryRecordsMatchTheFixtures) {
    const QByteArray png = FileBytes(kPixel);
    ASSERT_EQ(png.size(), 70);
    const QByteArray plain = Hex(kDefaultLayerHex);
    const struct {
        const char* Name;
        TVLRLayer* Layer;
        QByteArray Bytes;
    } cases[] = {
        {"default", doc.GetLayer(1), plain},
        {"embedded image", ImageLayer(), WithOptions(plain, 0x2F) + Hex(kImageBlockHex) + png},
        {"map", MapLayer(), WithOptions(plain, 0x4F) + Hex(kMapBlockHex)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Bytes(*c.Layer).toHex(' '), c.Bytes.toHex(' ')) << c.Name;
        TVLRLayer* back = Read(c.Bytes);
        EXPECT_EQ(Bytes(*back), c.Bytes) << c.Name;
        // Binary -> JSON -> binary.
        TVLRLayer* viaJson = TVLRLayer::Create(&doc);
        viaJson->ReadJson(KVTFormatVersion, ParseJson(Json(*back)));
        EXPECT_EQ(Bytes(*viaJson), c.Bytes) << c.Name;
        ExpectEveryTruncationRefused(c.Bytes, [&](TBinaryReader& r) {
            TVLRLayer::Create(&doc)->ReadData(KVTFormatVersion, r);
        });
    }
}

TEST_F(LayerTest, BinaryReaderRefusesDamage) {
    const QByteArray plain = Hex(kDefaultLayerHex);
    const QByteArray image = WithOptions(plain, 0x2F) + Hex(kImageBlockHex) + FileBytes(kPixel);
    const QByteArray map = WithOptions(plain, 0x4F) + Hex(kMapBlockHex);
    const int lineTypeAt = kOptionsAt + 4 + 2 + 4;
    const int imageTypeAt = plain.size() + 10 + 1;
    const int providerAt = plain.size() + 1 + 1 + 2 + 1 + 16 + 2;
    const int countAt = plain.size() + 10 + 1 + 2 + 1 + 16;
    const struct {
        const char* Name;
        QByteArray Bytes;
        int At;
        QByteArray Patch;
    } cases[] = {
        {"line type 12", plain, lineTypeAt, QByteArray("\x0C\x00\x00\x00", 4)},
        {"line type -1", plain, lineTypeAt, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"image type 4", image, imageTypeAt, QByteArray("\x04\x00", 2)},
        {"map provider 14", map, providerAt, QByteArray("\x0E\x00\x00\x00", 4)},
        {"negative byte count", image, countAt, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"byte count past the end", image, countAt, QByteArray("\x47\x00\x00\x00", 4)},
        {"huge byte count", image, countAt, QByteArray("\xFF\xFF\xFF\x7F", 4)},
    };
    for (const auto& c : cases) {
        QByteArray bytes = c.Bytes;
        bytes.replace(c.At, c.Patch.size(), c.Patch);
        EXPECT_THROW(ReadAll(bytes,
                             [&](TBinaryReader& r) {
                                 TVLRLayer::Create(&doc)->ReadData(KVTFormatVersion, r);
                             }),
                     EReadError)
            << c.Name;
    }
}

TEST_F(LayerTest, OptionsAreReadFromTheLow16BitsAndDecideTheBlocks) {
    // Options $FFFF000F: the high half is ignored, so no block follows.
    QByteArray bytes = Hex(kDefaultLayerHex);
    bytes.replace(kOptionsAt, 4, QByteArray("\x0F\x00\xFF\xFF", 4));
    TVLRLayer* l = Read(bytes);
    EXPECT_EQ(l->Options().Mask(), 15);

    // A layer that had an image reads a record without one: no block is expected.
    TVLRLayer* had = ImageLayer();
    EXPECT_TRUE(ReadAll(Hex(kDefaultLayerHex),
                        [&](TBinaryReader& r) { had->ReadData(KVTFormatVersion, r); }));
    EXPECT_FALSE(had->Options().Contains(lopImage));
}

TEST_F(LayerTest, NotEmbeddedWritesNoBytesAndReadingKeepsTheCurrentOnes) {
    TVLRLayer& l = *ImageLayer();
    l.SetEmbeded(false);
    const QByteArray bytes = Bytes(l);
    EXPECT_EQ(bytes.right(4), QByteArray(4, '\0')) << "count 0 ends the record";
    EXPECT_EQ(JsonFind(ParseJson(Json(l)).at("Image"), "Img"), nullptr);

    TVLRLayer* target = ImageLayer();
    const QByteArray held = target->ImageBytes();
    ASSERT_FALSE(held.isEmpty());
    EXPECT_TRUE(ReadAll(bytes, [&](TBinaryReader& r) { target->ReadData(KVTFormatVersion, r); }));
    EXPECT_FALSE(target->Embeded());
    EXPECT_EQ(target->ImageBytes(), held);
}

TEST_F(LayerTest, JsonOfTheDefaultLayer) {
    EXPECT_EQ(Json(*doc.GetLayer(1)).toStdString(),
              R"({"Name":"Default","Color":{"R":0,"G":0,"B":0,"A":255},)"
              R"("BackColor":{"R":255,"G":255,"B":255,"A":255},"Fill":true,"ZPos":0,)"
              R"("Options":{"Visible":true,"Print":true,"Selectable":true,"Export":true,)"
              R"("Box":false,"Image":false,"Map":false,"PrintBack":false,"ExportBack":false},)"
              R"("Font":{"Name":"Arial","Bold":false,"Italic":false,"Underline":false,)"
              R"("Strikeout":false,"FontHeight":10,"FontColor":{"R":0,"G":0,"B":0,"A":255}},)"
              R"("LineType":0,"PenWidth":0.1})");
}

TEST_F(LayerTest, JsonOfImageAndMapBlocks) {
    const QByteArray png = FileBytes(kPixel);
    const QString b64 = QString::fromLatin1(png.toBase64());
    ASSERT_EQ(b64.size(), 96);
    const TJson image = ParseJson(Json(*ImageLayer()));
    EXPECT_EQ(JsonToString(image.at("Image")).toStdString(),
              R"({"File":"pixel.png","ImageType":2,"PrintImage":true,"Embeded":true,)"
              R"("ImgMarLeft":2,"ImgMarTop":0,"ImgMarBottom":0,"ImgMarRight":0,"Img":")" +
                  b64.left(76).toStdString() + R"(\r\n)" + b64.mid(76).toStdString() + R"("})");
    EXPECT_EQ(Base64Decode(JsonString(image.at("Image"), "Img")), png);
    EXPECT_EQ(
        QByteArray::fromBase64(JsonString(image.at("Image"), "Img").remove("\r\n").toLatin1()), png)
        << "Qt's decoder agrees";

    const TJson map = ParseJson(Json(*MapLayer()));
    EXPECT_EQ(JsonToString(map.at("Mapping")).toStdString(),
              R"({"File":"","ImageType":0,"PrintImage":false,"Embeded":false,"Provider":1,)"
              R"("Zoom":12,"Latitude":40.4168,"Longitude":-3.7038,"ShowMapCenter":true,)"
              R"("ImgMarLeft":0,"ImgMarTop":0,"ImgMarBottom":0,"ImgMarRight":0})");
    EXPECT_EQ(JsonFind(map, "Image"), nullptr);
}

TEST_F(LayerTest, JsonReaderReadsBothBlocksAndUsesTheSetters) {
    doc.SetUnits(unCM);
    TVLRLayer* l =
        ReadJsonText(R"({"Name":"Both","Options":{"Visible":true,"Image":true,"Map":true},
        "Image":{"File":"a.png","ImageType":2,"Embeded":true,"ImgMarLeft":1.5,"ImgMarTop":-1,
                 "Img":"AAEC"},
        "Mapping":{"File":"b.png","ImageType":1,"Provider":3,"Zoom":9,"Latitude":1.25,
                   "Longitude":2.5,"ImgMarRight":99},
        "Font":{"FontHeight":8.25,"FontColor":{"R":1,"G":2,"B":3,"A":4}},"PenWidth":0.35})");
    EXPECT_TRUE(l->Options().Contains(lopImage) && l->Options().Contains(lopMap));
    EXPECT_EQ(l->ImageBytes(), QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(l->FileImg(), "b.png") << "the map block comes second";
    EXPECT_EQ(l->MapProvider(), mpOpenTopo);
    EXPECT_EQ(l->MapZoom(), 9);
    EXPECT_DOUBLE_EQ(l->MapLongitude(), 2.5);
    EXPECT_EQ(l->BaseImgMarLeft(), 0) << "the map block's missing margin reads 0";
    EXPECT_EQ(l->BaseImgMarRight(), 30000) << "99 cm is beyond the 60 mm label";
    EXPECT_EQ(l->BaseFontHeight(), 8250);
    EXPECT_EQ(l->FontColor(), 0x04010203u);
    EXPECT_EQ(l->BasePenWidth(), 350);
    EXPECT_FALSE(l->Embeded());

    TVLRLayer* bare = ReadJsonText(R"({"Name":"Bare"})");
    EXPECT_TRUE(bare->Options().IsEmpty());

    for (const char* bad :
         {R"({"LineType":12})", R"({"LineType":-1})",
          R"({"Options":{"Image":true},"Image":{"ImageType":4}})",
          R"({"Options":{"Map":true},"Mapping":{"Provider":14}})", R"({"ZPos":70000})",
          R"({"Options":{"Image":true},"Image":{"Embeded":true,"Img":"A*=="}})"})
        EXPECT_THROW(ReadJsonText(bad), EReadError) << bad;
}
