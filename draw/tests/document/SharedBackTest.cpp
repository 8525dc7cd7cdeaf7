#include "draw/canvas/Draw.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

// A picture of four coloured quarters: red, green above; blue, yellow below.
QImage FourColours() {
    QImage image(40, 20, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 10, Qt::red);
    p.fillRect(20, 0, 20, 10, Qt::green);
    p.fillRect(0, 10, 20, 10, Qt::blue);
    p.fillRect(20, 10, 20, 10, Qt::yellow);
    return image;
}

void SetBaseDpi(TVLRDraw& aDraw, int32_t aDpi) {
    aDraw.SetBDpix(aDpi / 25400.0);
    aDraw.SetBDpiy(aDpi / 25400.0);
}

// A 40 x 20 mm label whose second layer shows pic.png from the document's image folder; at
// 96 dpi the label is 151.2 x 75.6 pixels.
class SharedBackTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(root.path()).mkdir(QStringLiteral("images")));
        folder = root.filePath(QStringLiteral("images"));
        ASSERT_TRUE(FourColours().save(folder + QStringLiteral("/pic.png")));
        ASSERT_TRUE(FourColours().save(root.filePath(QStringLiteral("outside.png"))));
        Prepare(doc);
    }

    void Prepare(TVLRShared& aDoc) {
        aDoc.Measure()->SetWidth(40);
        aDoc.Measure()->SetHeight(20);
        aDoc.SetImageFolder(folder);
    }

    TVLRLayer* Back(TKVLayerOpts aOptions) {
        TVLRLayer* layer = doc.AddLayer();
        layer->SetOptions(aOptions);
        layer->SetFileImg(QStringLiteral("pic.png"));
        return layer;
    }

    // Paints the background on white and gives the picture.
    QImage Paint(TVLRShared& aDoc, bool* aDrawn = nullptr) {
        TImageContext ctx(160, 80);
        SetBaseDpi(ctx.draw, 96);
        ctx.draw.ResetMatrix(dsLabel);
        const bool drawn = aDoc.DrawBackImage(ctx.draw);
        if (aDrawn) *aDrawn = drawn;
        ctx.painter->end();
        return ctx.image;
    }

    QTemporaryDir root;
    QString folder;
    TVLRShared doc;
};

QColor At(const QImage& aImage, int x, int y) {
    return aImage.pixelColor(x, y);
}

TEST_F(SharedBackTest, WhereEachDrawStateShowsThePicture) {
    struct TCase {
        TKVLayerOpts Options;
        TKVTDrawState State;
        bool Drawn;
    } cases[] = {
        {{lopVisible, lopImage}, dsLabel, true},
        {{lopVisible, lopImage}, dsEdit, true},
        {{lopVisible, lopImage}, dsExport, false},
        {{lopVisible, lopImage}, dsPreview, false},
        {{lopVisible, lopImage, lopExportBack}, dsExport, true},
        {{lopVisible, lopImage, lopPrintBack}, dsPreview, true},
        {{lopImage, lopPrintBack, lopExportBack}, dsLabel, false},
    };
    TVLRLayer* layer = Back({lopVisible, lopImage});
    ASSERT_EQ(doc.IdxLayerBack(), 2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.State));
        layer->SetOptions(c.Options);
        TRecordingContext ctx;
        SetBaseDpi(ctx.draw, 96);
        ctx.draw.ResetMatrix(c.State);
        EXPECT_EQ(doc.DrawBackImage(ctx.draw), c.Drawn);
        EXPECT_EQ(Named(ctx.log, QStringLiteral("DrawImageRect")).size(), c.Drawn ? 1u : 0u);
        // Paper follows the print flag alone.
        TRecordingContext paper;
        SetBaseDpi(paper.draw, 300);
        doc.PrintBackImage(paper.draw);
        const bool printed = c.Options.Contains(lopVisible) && c.Options.Contains(lopPrintBack);
        EXPECT_EQ(Named(paper.log, QStringLiteral("DrawImage")).size(), printed ? 1u : 0u);
    }
}

TEST_F(SharedBackTest, NoBackgroundLayerDrawsNothing) {
    bool drawn = true;
    const QImage image = Paint(doc, &drawn);
    EXPECT_FALSE(drawn);
    EXPECT_LE(doc.IdxLayerBack(), 0);
    EXPECT_EQ(At(image, 75, 37), QColor(Qt::white));
}

TEST_F(SharedBackTest, MarginsInsetThePictureAndTurnWithTheLabel) {
    TVLRLayer* layer = Back({lopVisible, lopImage});
    layer->SetImgMarLeft(10); // 37.8 pixels
    bool drawn = false;
    QImage image = Paint(doc, &drawn);
    EXPECT_TRUE(drawn);
    // The picture spans 37.8 .. 151.2 by 0 .. 75.6.
    struct TProbe {
        int X, Y;
        Qt::GlobalColor Colour;
    };
    for (const TProbe& p :
         {TProbe{20, 37, Qt::white}, TProbe{50, 10, Qt::red}, TProbe{140, 10, Qt::green},
          TProbe{50, 65, Qt::blue}, TProbe{140, 65, Qt::yellow}, TProbe{155, 37, Qt::white}})
        EXPECT_EQ(At(image, p.X, p.Y), QColor(p.Colour)) << p.X << "," << p.Y;
    EXPECT_EQ(doc.BackImageDecodes(), 1);

    // Turned half round: the inset lies at the right end, the picture upside down.
    doc.SetLabelAngle(ag180);
    image = Paint(doc);
    for (const TProbe& p :
         {TProbe{130, 37, Qt::white}, TProbe{10, 10, Qt::yellow}, TProbe{100, 10, Qt::blue},
          TProbe{10, 65, Qt::green}, TProbe{100, 65, Qt::red}})
        EXPECT_EQ(At(image, p.X, p.Y), QColor(p.Colour)) << p.X << "," << p.Y;
    // New margins and angles repaint from the picture already decoded.
    EXPECT_EQ(doc.BackImageDecodes(), 1);
}

// A picture the layer names but that cannot be read is said in the pass's warnings on paper and
// in exports (the screen repaints too often to collect them); a picture that reads says nothing.
TEST_F(SharedBackTest, UnreadablePictureIsSaidInTheWarnings) {
    QFile damaged(folder + QStringLiteral("/damaged.png"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x89PNG\r\n\x1a\n not a picture");
    damaged.close();
    ASSERT_TRUE(
        QFile::copy(folder + QStringLiteral("/pic.png"), folder + QStringLiteral("/gone.png")));
    struct TCase {
        QString File;
        QByteArray Embedded;
        bool RemoveFile; // the picture went missing after it was chosen
        QString Said;
    } cases[] = {
        {QStringLiteral("pic.png"), {}, false, {}},
        {QStringLiteral("gone.png"), {}, true, QStringLiteral("gone.png")},
        {QStringLiteral("damaged.png"), {}, false, QStringLiteral("damaged.png")},
        {QStringLiteral("pic.png"), QByteArray("GIF89a cut"), false, QStringLiteral("(embedded)")},
    };
    TVLRLayer* layer = Back({lopVisible, lopImage, lopPrintBack, lopExportBack});
    layer->SetName(QStringLiteral("Photo"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File.toStdString());
        layer->SetFileImg(c.File);
        if (c.RemoveFile) {
            ASSERT_TRUE(QFile::remove(folder + u'/' + c.File));
        }
        layer->ImageBytes() = c.Embedded;
        doc.SetNeedReadImg(true);
        for (const TKVTDrawState state : {dsExport, dsPrint, dsLabel}) {
            TRecordingContext ctx;
            SetBaseDpi(ctx.draw, 96);
            ctx.draw.ResetMatrix(state == dsPrint ? dsLabel : state);
            ctx.draw.SetState(state);
            if (state == dsPrint)
                doc.PrintBackImage(ctx.draw);
            else
                doc.DrawBackImage(ctx.draw);
            if (c.Said.isEmpty() || state == dsLabel) {
                EXPECT_TRUE(ctx.draw.aWarnings.empty()) << int(state);
                continue;
            }
            ASSERT_EQ(ctx.draw.aWarnings.size(), 1u) << int(state);
            EXPECT_EQ(ctx.draw.aWarnings[0].ItemID, "Photo");
            EXPECT_EQ(ctx.draw.aWarnings[0].Message,
                      QStringLiteral("The background picture %1 cannot be read").arg(c.Said));
        }
    }
}

TEST_F(SharedBackTest, OnPaperEveryAngleStaysInsideTheLabel) {
    TVLRLayer* layer = Back({lopVisible, lopImage, lopPrintBack});
    layer->SetImgMarLeft(10);
    layer->SetImgMarTop(2);
    for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
        SCOPED_TRACE(static_cast<int>(angle));
        doc.SetLabelAngle(angle);
        TRecordingContext paper(300);
        SetBaseDpi(paper.draw, 300);
        paper.draw.SetDX(100);
        paper.draw.SetDY(50);
        doc.PrintBackImage(paper.draw);
        const auto ops = Named(paper.log, QStringLiteral("DrawImage"));
        ASSERT_EQ(ops.size(), 1u);
        const QRectF placed = ops[0]->Matrix.mapRect(ArgsRect(*ops[0]));
        const QRectF label(100, 50, 40000 * 300 / 25400.0, 20000 * 300 / 25400.0);
        EXPECT_TRUE(label.adjusted(-0.01, -0.01, 0.01, 0.01).contains(placed))
            << placed.x() << " " << placed.y() << " " << placed.width() << " " << placed.height();
        // The margins turn with the label: across a quarter turn the left margin lies below.
        const bool across = angle == ag90 || angle == ag270;
        const double mm = 300 / 25.4;
        EXPECT_NEAR(placed.width() * placed.height(),
                    across ? (label.width() - 2 * mm) * (label.height() - 10 * mm)
                           : (label.width() - 10 * mm) * (label.height() - 2 * mm),
                    1);
    }
    // Paper keeps nothing in the document.
    EXPECT_TRUE(layer->ImageBytes().isEmpty());
}

TEST_F(SharedBackTest, EmbeddedPictureTravelsWithTheDocument) {
    TVLRLayer* layer = Back({lopVisible, lopImage});
    layer->SetEmbeded(true);
    ASSERT_TRUE(layer->ImageBytes().isEmpty());
    Paint(doc);
    ASSERT_TRUE(layer->ImageBytes().startsWith(QByteArray("\x89PNG", 4)));

    const QString path = root.filePath(QStringLiteral("doc.eti"));
    doc.SaveToFile(path, lfBin);
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("/pic.png")));
    TVLRShared back;
    Prepare(back);
    back.LoadFromFile(path);
    bool drawn = false;
    const QImage image = Paint(back, &drawn);
    EXPECT_TRUE(drawn);
    EXPECT_EQ(At(image, 20, 10), QColor(Qt::red));
    EXPECT_EQ(At(image, 140, 65), QColor(Qt::yellow));
}

TEST_F(SharedBackTest, NamesOutsideTheImageFolderAreNotRead) {
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("outside.png")),
                            folder + QStringLiteral("/link.png")));
    const QString outside = root.filePath(QStringLiteral("outside.png"));
    struct TCase {
        QString Name;
        bool Read;
    } cases[] = {
        {QStringLiteral("pic.png"), true},
        {QStringLiteral("./pic.png"), true},
        {QStringLiteral("../outside.png"), false},
        {QStringLiteral("../images/../outside.png"), false},
        {QStringLiteral("link.png"), false},
        {outside, false},
        {QStringLiteral("missing.png"), false},
        {QString(), false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name.toStdString());
        EXPECT_EQ(!doc.BackImageFile(c.Name).isEmpty(), c.Read);
    }
    doc.SetAllowAbsoluteImages(true);
    EXPECT_FALSE(doc.BackImageFile(outside).isEmpty());

    // A stored document naming a file outside the folder draws nothing and embeds nothing.
    TVLRLayer* layer = Back({lopVisible, lopImage});
    layer->SetEmbeded(true);
    const QString path = root.filePath(QStringLiteral("doc.json"));
    doc.SaveToFile(path, lfJSON);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray json = file.readAll();
    file.close();
    ASSERT_TRUE(json.contains("\"pic.png\""));
    json.replace("\"pic.png\"", "\"../outside.png\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    TVLRShared loaded;
    Prepare(loaded);
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Layer(2)->FileImg(), "../outside.png");
    bool drawn = true;
    Paint(loaded, &drawn);
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(loaded.Layer(2)->ImageBytes().isEmpty());
}

} // namespace
} // namespace kvt::test
