// The image item: taking picture files into the image folder, its limits and undo, its anchors
// for connectors, its data binding and the pictures it takes from an SQLite BLOB field.

#include "core/document/merge/Data.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Format.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/items/ImageFixture.h"
#include "core/tests/merge_common/MergeDb.h"

namespace kvt::test {
namespace {

TEST_F(ImageTest, FileNameCopiesAPictureIntoTheImageFolderOnce) {
    const QByteArray red = PictureBytes("PNG", Qt::red);
    const QString logo = Source(QStringLiteral("a/logo.png"), red);
    TImage* first = NewImage(0, 0, 20 * mm, 10 * mm, logo);
    EXPECT_EQ(first->FileName(), QStringLiteral("logo.png")) << "the name without folder";
    EXPECT_EQ(ImageFiles(), QStringList{QStringLiteral("logo.png")});
    EXPECT_EQ(ReadFile(InImages(QStringLiteral("logo.png"))), red);
    EXPECT_TRUE(first->NeedRead());

    // The same picture again, from its folder or from the image folder itself: no new file.
    TImage* second = NewImage(0, 0, 20 * mm, 10 * mm, logo);
    TImage* own = NewImage(0, 0, 20 * mm, 10 * mm, InImages(QStringLiteral("logo.png")));
    TImage* bare = NewImage(0, 0, 20 * mm, 10 * mm, QStringLiteral("logo.png"));
    for (TImage* i : {second, own, bare})
        EXPECT_EQ(i->FileName(), QStringLiteral("logo.png"));
    EXPECT_EQ(ImageFiles(), QStringList{QStringLiteral("logo.png")});

    // Another "logo.png" with other bytes never replaces the first: it gets a free name.
    const QByteArray blue = PictureBytes("PNG", Qt::blue);
    TImage* other = NewImage(0, 0, 20 * mm, 10 * mm, Source(QStringLiteral("b/logo.png"), blue));
    EXPECT_EQ(other->FileName(), QStringLiteral("logo (2).png"));
    EXPECT_EQ(ReadFile(InImages(QStringLiteral("logo.png"))), red);
    EXPECT_EQ(ReadFile(InImages(QStringLiteral("logo (2).png"))), blue);
    // Further files of that name find the copy that holds their bytes.
    const struct {
        const char* Folder;
        QByteArray Bytes;
        const char* Name;
    } again[] = {{"c", red, "logo.png"},
                 {"d", blue, "logo (2).png"},
                 {"e", PictureBytes("PNG", Qt::green), "logo (3).png"},
                 {"b", blue, "logo (2).png"}};
    for (const auto& a : again) {
        const QString path = QString::fromLatin1(a.Folder) + QStringLiteral("/logo.png");
        EXPECT_EQ(NewImage(0, 0, 1, 1, Source(path, a.Bytes))->FileName(),
                  QString::fromLatin1(a.Name))
            << a.Folder;
    }
    EXPECT_EQ(ImageFiles().size(), 3);
    EXPECT_EQ(ReadFile(InImages(QStringLiteral("logo.png"))), red);
}

TEST_F(ImageTest, ImageTypeFromTheExtensionWhateverItsCase) {
    const QByteArray png = PictureBytes("PNG", Qt::green);
    const QByteArray jpeg = PictureBytes("JPEG", Qt::green);
    const QByteArray gif = GifBytes();
    const struct {
        const char* Name;
        const QByteArray& Bytes;
        TKVTImgType Type;
        const char* Text;
    } cases[] = {
        {"p.png", png, itPng, "png"},    {"P2.PNG", png, itPng, "png"},
        {"g.gif", gif, itGif, "gif"},    {"G2.GIF", gif, itGif, "gif"},
        {"j.jpg", jpeg, itJpeg, "jpeg"}, {"J2.JPEG", jpeg, itJpeg, "jpeg"},
        {"noext", png, itJpeg, "jpeg"},
    };
    for (const auto& c : cases) {
        TImage* image =
            NewImage(0, 0, 10 * mm, 10 * mm, Source(QString::fromLatin1(c.Name), c.Bytes));
        EXPECT_EQ(image->ImageType(), c.Type) << c.Name;
        EXPECT_EQ(image->GetImageType(), QString::fromLatin1(c.Text)) << c.Name;
    }
    EXPECT_EQ(NewImage(0, 0, 1, 1)->GetImageType(), QStringLiteral("none"));
}

TEST_F(ImageTest, FileNameRefusesWhatItCannotTakeAndChangesNothing) {
    TImage* image =
        NewImage(0, 0, 20 * mm, 10 * mm, Source(QStringLiteral("keep.gif"), GifBytes()));
    const QByteArray embedded("\x89PNG-bytes", 10);
    image->SetImageBytes(embedded);
    image->SetNeedRead(false);
    const QStringList before = ImageFiles();

    // A file that is no picture, a missing one, and a copy that fails (the image folder is a
    // file, so nothing can be created in it).
    const QString text = Source(QStringLiteral("notes.png"), "just some text\n");
    const QString missing = QDir(Sources.path()).filePath(QStringLiteral("gone.png"));
    EXPECT_THROW(image->SetFileName(text), EReadError);
    EXPECT_THROW(image->SetFileName(missing), EReadError);
    const QString blocked = InImages(QStringLiteral("blocked"));
    WriteFile(blocked, "a file");
    doc->SetImageFolder(blocked + QLatin1Char('/'));
    EXPECT_THROW(
        image->SetFileName(Source(QStringLiteral("new.png"), PictureBytes("PNG", Qt::red))),
        EWriteError);
    doc->SetImageFolder(Images.path() + QLatin1Char('/'));

    EXPECT_EQ(image->FileName(), QStringLiteral("keep.gif"));
    EXPECT_EQ(image->ImageType(), itGif);
    EXPECT_EQ(image->ImageBytes(), embedded) << "the embedded picture survives to the next save";
    EXPECT_FALSE(image->NeedRead());
    QStringList expected = before;
    expected << QStringLiteral("blocked");
    expected.sort();
    EXPECT_EQ(ImageFiles(), expected);

    // An empty name or the stored name: nothing at all.
    image->SetFileName(QString());
    image->SetFileName(QStringLiteral("keep.gif"));
    EXPECT_EQ(image->ImageBytes(), embedded);
    // A new picture replaces the embedded bytes.
    image->SetFileName(Source(QStringLiteral("next.png"), PictureBytes("PNG", Qt::red)));
    EXPECT_TRUE(image->ImageBytes().isEmpty());
    EXPECT_TRUE(image->NeedRead());
}

TEST_F(ImageTest, DefaultsAndLimitsOfPaddingAndRadius) {
    TImage* image = NewImage(0, 0, 40 * mm, 20 * mm);
    EXPECT_EQ(image->Filter(), ifNone);
    EXPECT_TRUE(image->AspectRatio());
    EXPECT_TRUE(image->Embeded());
    EXPECT_EQ(image->ImageAlign(), iaCenter);
    EXPECT_EQ(image->Frame(), pfNone);
    EXPECT_EQ(image->ImageType(), itNone);
    EXPECT_TRUE(image->NeedRead());
    const struct {
        float Value;
        float Padding; // a quarter of the height at most
        float Radio;   // the height at most
    } cases[] = {{2, 2, 2}, {5, 5, 5}, {6, 5, 6}, {20, 5, 20}, {30, 5, 20}};
    for (const auto& c : cases) {
        image->SetPadding(c.Value);
        image->SetRadio(c.Value);
        EXPECT_FLOAT_EQ(image->Padding(), c.Padding) << c.Value;
        EXPECT_FLOAT_EQ(image->Radio(), c.Radio) << c.Value;
    }
    EXPECT_EQ(image->BasePadding(), 5000);
    EXPECT_EQ(image->BaseRadio(), 20000);
}

TEST_F(ImageTest, FilterAndFrameAreUndoneThePaddingRadiusAndAspectAreNot) {
    TImage* image = NewImage(0, 0, 40 * mm, 20 * mm);
    const int32_t n0 = doc->UndoCount();
    image->SetAspectRatio(false);
    image->SetPadding(1);
    image->SetRadio(2);
    EXPECT_EQ(doc->UndoCount(), n0);

    image->SetFilter(ifGrayScale);
    EXPECT_EQ(doc->UndoCount(), n0 + 1);
    image->SetFilter(ifGrayScale);
    EXPECT_EQ(doc->UndoCount(), n0 + 1) << "the same value records nothing";
    doc->Undo();
    EXPECT_EQ(image->Filter(), ifNone);
    EXPECT_EQ(image->Frame(), pfNone);

    image->SetFrame(pfCropCircle);
    EXPECT_EQ(doc->UndoCount(), n0 + 1);
    doc->Undo();
    EXPECT_EQ(image->Frame(), pfNone);
    EXPECT_EQ(image->Filter(), ifNone);
    doc->Redo();
    EXPECT_EQ(image->Frame(), pfCropCircle);
}

TEST_F(ImageTest, InspectorRows) {
    TImage* image = NewImage(0, 0, 40 * mm, 20 * mm);
    TKVTInpectorBaseTypes base{iyID,    iyLayer, iy2D,          iyBack, iyTwoPoint, iyBorder,
                               iyAngle, iyFrame, iyWidthHeight, iyFont, iyRadio,    iyPadding};
    TKVTInpectorTypes kind{iyDataImage, iyImage, iyLine};
    image->CheckProp(base, kind);
    EXPECT_EQ(base, (TKVTInpectorBaseTypes{iyID, iyLayer, iy2D, iyBack, iyTwoPoint, iyBorder,
                                           iyAngle, iyFrame, iyWidthHeight}));
    EXPECT_EQ(kind, (TKVTInpectorTypes{iyDataImage, iyImage}));
    TJson rows = TJson::array();
    image->JsonInspector(base, kind, rows);
    for (const auto& [k, type] :
         {std::pair{2, int(iyImage)}, std::pair{1, int(iyWidthHeight)}, std::pair{1, int(iyAngle)}})
        EXPECT_FALSE(TJSONUtils::NotPropExists(rows, k, type)) << k << "/" << type;
    const size_t n = rows.size();
    NewImage(0, 0, 10 * mm, 10 * mm)->JsonInspector(base, kind, rows);
    EXPECT_EQ(rows.size(), n) << "a second selected image adds no row twice";
}

// The box (10, 20) .. (30, 28) mm: quarters of 5 and 2 mm.
class ImageAnchorTest : public ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        image = NewImage(10 * mm, 20 * mm, 20 * mm, 8 * mm);
    }
    TImage* image = nullptr;
};

TEST_F(ImageAnchorTest, LinkPointsRunClockwiseFromTheTopLeft) {
    const std::pair<int64_t, int64_t> expected[17] = {
        {20 * mm, 24 * mm}, // 0: not an anchor, the centre
        {10 * mm, 20 * mm}, {15 * mm, 20 * mm}, {20 * mm, 20 * mm}, {25 * mm, 20 * mm},
        {30 * mm, 20 * mm}, {30 * mm, 22 * mm}, {30 * mm, 24 * mm}, {30 * mm, 26 * mm},
        {30 * mm, 28 * mm}, {25 * mm, 28 * mm}, {20 * mm, 28 * mm}, {15 * mm, 28 * mm},
        {10 * mm, 28 * mm}, {10 * mm, 26 * mm}, {10 * mm, 24 * mm}, {10 * mm, 22 * mm},
    };
    for (uint16_t i = 0; i <= 16; ++i)
        EXPECT_EQ(Pt(image->LinkPoint(i)), expected[i]) << "anchor " << i;
    EXPECT_EQ(Pt(image->LinkPoint(17)), expected[0]);
    EXPECT_EQ(Pt(image->LinkPoint(999)), expected[0]);
    // Quarters truncate: a width of 10 001 has quarter 2 500.
    TImage* odd = NewImage(0, 0, 10001, 7);
    EXPECT_EQ(Pt(odd->LinkPoint(4)), std::make_pair(int64_t{10001 - 2500}, int64_t{0}));
    EXPECT_EQ(Pt(odd->LinkPoint(8)), std::make_pair(int64_t{10001}, int64_t{7 - 1}));
    EXPECT_EQ(image->InternalID(), image->InID());
    EXPECT_EQ(image->CenterPoint().X, 20 * mm);
    EXPECT_EQ(image->CenterPoint().Y, 24 * mm);
}

TEST_F(ImageAnchorTest, CheckLinkFindsTheAnchorWithinOneMillimetre) {
    const struct {
        int64_t X, Y;
        int16_t Anchor; // 0: none
    } cases[] = {
        {25 * mm, 20 * mm, 4},               // (Right - W div 4, Top)
        {20 * mm, 24 * mm, 0},               // the centre
        {10 * mm, 20 * mm, 1},               // a corner: the left edge is tested first
        {30 * mm + 1000, 28 * mm + 1000, 9}, // both at the limit
        {30 * mm, 27 * mm, 8},               // anchors 2 mm apart: windows meet
        {30 * mm + 1001, 28 * mm, 0},        // just outside
        {10 * mm - 1000, 24 * mm + 1000, 15},
        {10 * mm, 28 * mm + 1001, 0}, // below the bottom-left corner
        {10 * mm, 26 * mm - 400, 14},
        {30 * mm, 22 * mm, 6},
        {15 * mm, 28 * mm + 999, 12},
        {20 * mm - 1000, 20 * mm - 1000, 3},
        {25 * mm, 28 * mm, 10},
        {17 * mm, 20 * mm, 0}, // on the top edge between anchors
    };
    for (const auto& c : cases) {
        TKVLink end;
        end.Reset(true, true);
        const bool found = image->CheckLink(c.X, c.Y, end);
        EXPECT_EQ(found, c.Anchor != 0) << c.X << "," << c.Y;
        if (!found) {
            EXPECT_EQ(end.ID, 0);
            EXPECT_EQ(end.PosFrom, -1);
            EXPECT_EQ(end.bX, -1);
            EXPECT_FALSE(end.draw);
            continue;
        }
        const TKVTPto at = image->LinkPoint(static_cast<uint16_t>(c.Anchor));
        EXPECT_EQ(end.PosFrom, c.Anchor) << c.X << "," << c.Y;
        EXPECT_EQ(end.ID, image->InID());
        EXPECT_TRUE(end.draw);
        EXPECT_EQ(end.bX, at.bX);
        EXPECT_EQ(end.bY, at.bY);
    }
    // The second end found fills PosTo.
    TKVLink end;
    end.Reset(true, true);
    ASSERT_TRUE(image->CheckLink(10 * mm, 20 * mm, end));
    ASSERT_TRUE(image->CheckLink(30 * mm, 24 * mm, end));
    EXPECT_EQ(end.PosFrom, 1);
    EXPECT_EQ(end.PosTo, 7);
}

TEST_F(ImageAnchorTest, AConnectorEndsOnAnImageAnchorAndFollowsItsMoves) {
    auto* shape =
        static_cast<TFlow*>(doc->AddBaseFlow(60 * mm, 20 * mm, 16 * mm, 8 * mm, ftProcess));
    TKVLink end;
    end.Reset(true, true);
    ASSERT_TRUE(image->CheckLink(30 * mm, 24 * mm, end)); // anchor 7, the right side's middle
    auto* link =
        static_cast<TLink*>(doc->AddBaseLink(end.ID, shape->InID(), end.PosFrom, 15, ltDirLine));
    TKVTPto p1, p2;
    ASSERT_TRUE(link->Anchors(p1, p2));
    EXPECT_EQ(Pt(p1), std::make_pair(30 * mm, 24 * mm));
    EXPECT_EQ(Pt(p2), std::make_pair(60 * mm, 24 * mm));

    image->BaseMove(-5 * mm, 10 * mm, 0, 0, moAll, true);
    link->CalcValues(2);
    ASSERT_TRUE(link->Anchors(p1, p2));
    EXPECT_EQ(Pt(p1), std::make_pair(25 * mm, 34 * mm));
    EXPECT_TRUE(link->Pick(25 * mm, 34 * mm, 200, false));
    EXPECT_FALSE(link->Pick(30 * mm, 24 * mm, 200, false)) << "not the old place";
}

TEST_F(ImageTest, BindingTakesThePictureMarkersOnly) {
    const QString unassign =
        QLatin1Char('-') + TVLRMsg::GetListValue(QStringLiteral("Unassign")) + QLatin1Char('-');
    const struct {
        QString Name;
        TKVTFillType Type;
        QString Field;
    } cases[] = {
        {QStringLiteral("6Photo"), ftImg64, QStringLiteral("Photo")},
        {QStringLiteral("[Logo"), ftField, QStringLiteral("Logo")},
        {QStringLiteral("~Logo"), ftCsv, QStringLiteral("~Logo")}, // no marker of pictures
        {QStringLiteral("@Count"), ftCsv, QStringLiteral("@Count")},
        {QStringLiteral("Logo"), ftCsv, QStringLiteral("Logo")},
        {unassign, ftNone, QString()},
        {QStringLiteral("6"), ftImg64, QString()}, // a marker without a name binds nothing
    };
    for (const auto& c : cases) {
        TImage* image = NewImage(0, 0, 10 * mm, 10 * mm);
        image->SetData(ftCsv, c.Name, QStringLiteral("ignored"));
        EXPECT_EQ(image->StoredFillType(), c.Type) << c.Name.toStdString();
        EXPECT_EQ(image->FillName(), c.Field) << c.Name.toStdString();
        EXPECT_EQ(image->GetFormat(), QString());
        EXPECT_EQ(image->SymFillName(), QString());
        EXPECT_EQ(image->FillType(), ftNone) << "no data linked";
        EXPECT_EQ(image->GetIsData(), false);
    }
}

TEST(ImageMergeTest, FillDataTakesThePictureOfASqliteBlobField) {
    const QByteArray png = PictureBytes("PNG", Qt::darkGreen, 6, 3);
    TMergeDb db({{1, QStringLiteral("Ann"), 1, true, 1, png},
                 {2, QStringLiteral("Bob"), 1, true, 1, QByteArray()}},
                {});
    TSqlDataSet master{db.Db(), QStringLiteral("SELECT id, customer, logo FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
    master.Open();
    TItemsTestLabel doc;
    doc.Data()->Datasets()->Add()->SetDataset(&master);
    doc.Data()->SetDataSel(QStringLiteral("orders"));
    doc.Data()->SetLinkData(true);
    doc.Data()->SetFormatSettings(DefaultFormatSettings());
    doc.Data()->Reset();

    auto* image = static_cast<TImage*>(doc.AddBaseImage(0, 0, 10 * mm, 10 * mm, false, {}));
    image->SetData(ftNone, QStringLiteral("[logo"), {});
    EXPECT_EQ(image->FillType(), ftField);
    EXPECT_TRUE(image->GetIsData());
    image->SetImgSize(6, 3);
    image->SetNeedRead(false);
    image->FillData(true);
    EXPECT_EQ(image->ImageBytes(), png);
    EXPECT_TRUE(image->NeedRead());
    EXPECT_EQ(image->ImgWidth(), 6) << "the front end measures the new picture";
    QImage decoded;
    EXPECT_TRUE(decoded.loadFromData(image->ImageBytes()));
    EXPECT_EQ(decoded.size(), QSize(6, 3));

    // The next record's field is empty: no picture, the bytes stay, the size is not known.
    doc.Data()->Next();
    image->FillData(true);
    EXPECT_EQ(image->ImageBytes(), png);
    EXPECT_EQ(image->ImgWidth(), 0);
    EXPECT_EQ(image->ImgHeight(), 0);

    // A field that fails: no exception leaves the merge, the size is 0 x 0.
    doc.Data()->Reset();
    for (const char* field : {"nope", "customer"}) {
        auto* failing = static_cast<TImage*>(doc.AddBaseImage(0, 0, 10 * mm, 10 * mm, false, {}));
        failing->SetData(ftNone, QLatin1Char('[') + QLatin1String(field), {});
        failing->SetImgSize(4, 4);
        EXPECT_NO_THROW(failing->FillData(true)) << field;
        EXPECT_EQ(failing->ImgWidth(), 0) << field;
        EXPECT_EQ(failing->ImgHeight(), 0) << field;
        EXPECT_TRUE(failing->ImageBytes().isEmpty()) << field;
    }

    // Unbound, or without data: nothing happens.
    auto* unbound = static_cast<TImage*>(doc.AddBaseImage(0, 0, 10 * mm, 10 * mm, false, {}));
    unbound->SetImgSize(4, 4);
    unbound->SetNeedRead(false);
    unbound->FillData(true);
    EXPECT_EQ(unbound->ImgWidth(), 4);
    EXPECT_FALSE(unbound->NeedRead());
}

} // namespace
} // namespace kvt::test
