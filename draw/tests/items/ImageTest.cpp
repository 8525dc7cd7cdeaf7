// The image item on screen and paper: aspect fit and frame insets, the round clips, the turned
// picture, frames and the guide, where the picture comes from (embedded, file, bound field), the
// image folder as the only place files are read from, and the colour filters against PIL.

#include "draw/items/Image.h"

#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/tests/common/MissingTool.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace kvt;
using namespace kvt::test;

namespace {

QByteArray Png(const QImage& aImage) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aImage.save(&buffer, "PNG");
    return bytes;
}

QImage Solid(int w, int h, QColor c) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Four quadrants of different colours, so that every turn and flip shows.
QImage Quadrants(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool right = x >= w / 2, bottom = y >= h / 2;
            image.setPixel(x, y,
                           !right && !bottom  ? qRgb(220, 30, 30)
                           : right && !bottom ? qRgb(30, 180, 30)
                           : !right           ? qRgb(30, 30, 220)
                                              : qRgb(240, 200, 20));
        }
    return image;
}

// A picture with the smooth shading and grain of a photograph.
QImage PhotoLike(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1103515245u + 12345u;
            const int grain = int((seed >> 16) % 31) - 15;
            const auto c = [&](int v) { return std::clamp(v + grain, 0, 255); };
            image.setPixel(
                x, y,
                qRgb(c(40 + 200 * x / w), c(230 - 180 * y / h), c(90 + 120 * (x + y) / (w + h))));
        }
    return image;
}

QRectF ArgsRect(const TVLROp& op, size_t aFirst = 0) {
    return QRectF(QPointF(op.Args[aFirst], op.Args[aFirst + 1]),
                  QPointF(op.Args[aFirst + 2], op.Args[aFirst + 3]));
}

const TVLROp* Find(const TVLROpLog& log, const QString& name) {
    for (const TVLROp& op : log.Ops)
        if (op.Name == name) return &op;
    return nullptr;
}

void ExpectRect(const QRectF& got, const QRectF& want, double tol, const std::string& what) {
    EXPECT_NEAR(got.left(), want.left(), tol) << what;
    EXPECT_NEAR(got.top(), want.top(), tol) << what;
    EXPECT_NEAR(got.right(), want.right(), tol) << what;
    EXPECT_NEAR(got.bottom(), want.bottom(), tol) << what;
}

class ImageItemTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        ASSERT_TRUE(Folder.isValid());
        doc->SetImageFolder(Folder.path() + u'/');
    }

    TVLRImage* NewImage(double w, double h, const QByteArray& aBytes = {}) {
        auto* image =
            Add<TVLRImage>(itImage, {0, 0, int64_t(w * kUnitsPerPx), int64_t(h * kUnitsPerPx)});
        image->SetPenWidth(0);
        if (!aBytes.isEmpty()) image->SetImageBytes(aBytes);
        image->SetNeedRead(true);
        return image;
    }
    // Names the picture file directly, as a stored document may.
    static void Name(TVLRImage* aImage, const QString& aName) {
        TJson j = aImage->WriteJson();
        j["File"] = JsonFromQString(aName);
        aImage->ReadJson(KVTFormatVersion, j);
        aImage->SetNeedRead(true);
    }
    QString InFolder(const QString& aName) const { return QDir(Folder.path()).filePath(aName); }
    void Write(const QString& aPath, const QByteArray& aBytes) {
        QFile f(aPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aBytes);
    }

    QTemporaryDir Folder;
};

// The destination of the picture on both faces, for the fits and insets of every frame.
TEST_F(ImageItemTest, FitAndInsetPlaceThePictureAlikeOnBothFaces) {
    const struct {
        const char* Name;
        TKVTFrame Frame;
        bool Aspect;
        TKVTImgAlign Align;
        double W, H;   // item, pixels
        int PW, PH;    // picture
        float Pen;     // mm
        float Padding; // mm
        QRectF Want;
    } cases[] = {
        {"centred", pfNone, true, iaCenter, 100, 50, 300, 100, 0, 0,
         QRectF(QPointF(0, 8.3333), QPointF(100, 41.6667))},
        {"left top", pfNone, true, iaLeftTop, 100, 50, 300, 100, 0, 0,
         QRectF(QPointF(0, 0), QPointF(100, 33.3333))},
        {"right bottom", pfNone, true, iaRightBottom, 100, 50, 300, 100, 0, 0,
         QRectF(QPointF(0, 16.6667), QPointF(100, 50))},
        {"stretched", pfNone, false, iaCenter, 100, 50, 300, 100, 0, 0, QRectF(0, 0, 100, 50)},
        {"tall picture", pfNone, true, iaCenter, 100, 50, 100, 300, 0, 0,
         QRectF(QPointF(41.6667, 0), QPointF(58.3333, 50))},
        {"tall, left", pfNone, true, iaLeftTop, 100, 50, 100, 300, 0, 0,
         QRectF(QPointF(0, 0), QPointF(16.6667, 50))},
        // No padding on a frameless picture.
        {"frameless padding", pfNone, false, iaCenter, 100, 50, 300, 100, 0.5f, 1,
         QRectF(0, 0, 100, 50)},
        // The fit measures the uninset box while the inset edges move.
        {"rectangle inset", pfRectangle, true, iaCenter, 100, 50, 300, 100, 0.2f, 0.5f,
         QRectF(QPointF(6, 6 + 8.3333), QPointF(94, 44 - 8.3333))},
        // Radius 30 in the square x 20..80; the inscribed square less one pixel (the least
        // half pen).
        {"circle", pfCircle, false, iaCenter, 100, 60, 300, 100, 0, 0,
         QRectF(QPointF(50 - 21.2132 + 1, 30 - 21.2132 + 1),
                QPointF(50 + 21.2132 - 1, 30 + 21.2132 - 1))},
        {"circle padded", pfCircle, false, iaCenter, 100, 60, 300, 100, 0.5f, 1,
         QRectF(QPointF(50 - 21.2132 + 12.5, 30 - 21.2132 + 12.5),
                QPointF(50 + 21.2132 - 12.5, 30 + 21.2132 - 12.5))},
        {"tall circle", pfCircle, false, iaCenter, 60, 100, 300, 100, 0, 0,
         QRectF(QPointF(30 - 21.2132 + 1, 50 - 21.2132 + 1),
                QPointF(30 + 21.2132 - 1, 50 + 21.2132 - 1))},
        // The fit of a round frame measures the inset square: 58 x 58.
        {"crop circle", pfCropCircle, true, iaCenter, 100, 60, 300, 100, 0, 0,
         QRectF(QPointF(21, 1 + 19.3333), QPointF(79, 59 - 19.3333))},
    };
    for (const auto& c : cases) {
        TVLRImage* image = NewImage(c.W, c.H, Png(Solid(c.PW, c.PH, Qt::red)));
        image->SetFrame(c.Frame);
        image->SetAspectRatio(c.Aspect);
        image->SetImageAlign(c.Align);
        image->SetPenWidth(c.Pen);
        image->SetPadding(c.Padding);
        TRecordingContext rc(kDpi);
        rc.draw.SetState(dsPreview);
        image->Draw(rc.draw);
        const TVLROp* screen = Find(rc.log, "DrawImageRect");
        ASSERT_NE(screen, nullptr) << c.Name;
        ExpectRect(ArgsRect(*screen, 4), c.Want, 2e-3, c.Name);
        EXPECT_EQ(image->ImgWidth(), c.PW) << c.Name;
        rc.log.Clear();
        rc.draw.SetState(dsPrint);
        image->Print(rc.draw);
        const TVLROp* paper = Find(rc.log, "DrawImage");
        ASSERT_NE(paper, nullptr) << c.Name;
        ExpectRect(ArgsRect(*paper, 0), c.Want, 2e-3, c.Name);
        EXPECT_TRUE(rc.draw.aWarnings.empty()) << c.Name;
    }
}

TEST_F(ImageItemTest, RoundFramesSquareAndRadius) {
    TRecordingContext rc(kDpi);
    TVLRImage* image = NewImage(100, 60);
    image->SetFrame(pfCircle);
    TVLRImageBox box = image->DrawRect(rc.draw, false);
    EXPECT_FLOAT_EQ(box.ra, 30);
    EXPECT_FLOAT_EQ(box.x1, 20);
    EXPECT_FLOAT_EQ(box.y1, 0);
    ExpectRect(box.Dest, QRectF(20, 0, 60, 60), 1e-4, "square");
    EXPECT_EQ(image->GetDrawRadio(), 0.0f);
    image->SetFrame(pfRectangle);
    image->SetRadio(2);
    EXPECT_FLOAT_EQ(image->GetDrawRadio(), 2.0f);
}

// Screen clips to the oval of the fitted picture, paper to the circle of the inset square:
// a point inside the circle but outside the oval tells them apart.
TEST_F(ImageItemTest, CropCircleClipsDifferBetweenTheFaces) {
    TVLRImage* image = NewImage(100, 60, Png(Solid(300, 100, Qt::black)));
    image->SetFrame(pfCropCircle);
    TImageContext screen(100, 60, kDpi);
    screen.draw.SetState(dsPreview);
    image->Draw(screen.draw);
    const QImage s = screen.Grey();
    TImageContext paper(100, 60, kDpi);
    paper.draw.SetState(dsPrint);
    image->Print(paper.draw);
    const QImage p = paper.Grey();
    EXPECT_TRUE(Painted(s, 50, 30));
    EXPECT_TRUE(Painted(p, 50, 30));
    EXPECT_FALSE(Painted(s, 23, 22)) << "outside the oval of (21, 20.3, 79, 39.7)";
    EXPECT_TRUE(Painted(p, 23, 22)) << "inside the circle of radius 29";
    EXPECT_FALSE(Painted(p, 23, 18)) << "the fit still limits the picture";
}

// A quarter turn: the destination takes the turned proportions and both faces show the same
// pixels.
TEST_F(ImageItemTest, TurnedPictureIsTheSameOnBothFaces) {
    for (TKVTAngle angle : {ag90, ag180, ag270}) {
        TVLRImage* image = NewImage(120, 80, Png(Quadrants(30, 20)));
        image->SetAngle(angle);
        TImageContext screen(120, 80, kDpi);
        screen.draw.SetState(dsPreview);
        image->Draw(screen.draw);
        TImageContext paper(120, 80, kDpi);
        paper.draw.SetState(dsPrint);
        image->Print(paper.draw);
        screen.painter->end();
        paper.painter->end();
        const bool quarter = angle != ag180;
        EXPECT_EQ(image->ImgAngWidth(), quarter ? 20 : 30);
        // Turned, a 20 x 30 picture fills the height: 53.3 wide, centred.
        const QRect inside = quarter ? QRect(36, 2, 48, 76) : QRect(2, 2, 116, 76);
        int worst = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                // Leave the quadrant borders, where smoothing may differ.
                if (std::abs(x - 60) < 3 || std::abs(y - 40) < 3) continue;
                const QRgb a = screen.image.pixel(x, y), b = paper.image.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 2) << int(angle);
        // Anticlockwise by a quarter: the picture's top-right (green) comes to the top-left.
        const QRgb corner = angle == ag90    ? qRgb(30, 180, 30)
                            : angle == ag270 ? qRgb(30, 30, 220)
                                             : qRgb(240, 200, 20);
        EXPECT_EQ(screen.image.pixel(quarter ? 45 : 15, 15), corner) << int(angle);
        if (quarter) {
            EXPECT_FALSE(Painted(screen.image.convertToFormat(QImage::Format_Grayscale8), 20, 40));
        }
    }
}

// The frame's operations by fill, back alpha and pen, and the guide of a frameless item.
TEST_F(ImageItemTest, FramesAndGuideOnBothFaces) {
    const struct {
        const char* Name;
        TKVTFrame Frame;
        bool Filled;
        TAlphaColor Back;
        float Pen;
        QStringList Screen; // operations before the picture
        QStringList Paper;
    } cases[] = {
        {"unfilled",
         pfRectangle,
         false,
         0xFF00FF00u,
         0.5f,
         {"DrawRect 2.5 2.5 97.5 47.5 style=stroke width=5 color=#FFFF0000"},
         {"DrawRectangle 0 0 100 50 width=5"}},
        {"unfilled, no pen", pfRectangle, false, 0xFF00FF00u, 0, {}, {}},
        {"filled",
         pfRectangle,
         true,
         0xFF00FF00u,
         0.5f,
         {"DrawRect 0 0 100 50 style=fill color=#FF00FF00",
          "DrawRect 0 0 100 50 style=stroke width=5 color=#FFFF0000"},
         {"FillRectangle 0 0 100 50", "DrawRectangle 0 0 100 50 width=5"}},
        {"filled, clear",
         pfRectangle,
         true,
         0x0000FF00u,
         0.5f,
         {"DrawRect 2.5 2.5 97.5 47.5 style=stroke width=5"},
         {"FillRectangle 0 0 100 50", "DrawRectangle 0 0 100 50"}},
        {"filled, no pen",
         pfRectangle,
         true,
         0xFF00FF00u,
         0,
         {"DrawRect 0 0 100 50 style=fill"},
         {"FillRectangle 0 0 100 50"}},
        {"circle",
         pfCircle,
         true,
         0xFF00FF00u,
         0.5f,
         {"DrawOval 25 0 75 50 style=fill", "DrawOval 25 0 75 50 style=stroke width=5"},
         {"FillEllipse 25 0 75 50", "DrawEllipse 25 0 75 50"}},
        {"guide",
         pfNone,
         false,
         0,
         0,
         {"DrawRect 0.5 0.5 99.5 49.5 style=stroke width=1 color=#FFC0C0C0"},
         {}},
    };
    for (const auto& c : cases) {
        TVLRImage* image = NewImage(100, 50, Png(Solid(10, 5, Qt::blue)));
        image->SetFrame(c.Frame);
        image->SetFilled(c.Filled);
        image->SetBackColor(c.Back);
        image->SetColor(0xFFFF0000u);
        image->SetPenWidth(c.Pen);
        TRecordingContext rc(kDpi);
        image->Draw(rc.draw);
        QStringList screen = c.Screen;
        screen << "Save"
               << "DrawImageRect"
               << "Restore";
        EXPECT_TRUE(OpsMatch(rc.log, screen)) << c.Name;
        rc.log.Clear();
        image->Print(rc.draw);
        QStringList paper = c.Paper;
        paper << "DrawImage";
        EXPECT_TRUE(OpsMatch(rc.log, paper)) << c.Name;
    }

    // The guide shows only on a normal item in the label view.
    TVLRImage* image = NewImage(100, 50, Png(Solid(10, 5, Qt::blue)));
    for (auto [state, itemState, guide] :
         {std::tuple{dsLabel, isNormal, true}, std::tuple{dsLabel, isSelected, false},
          std::tuple{dsPreview, isNormal, false}}) {
        TRecordingContext rc(kDpi);
        rc.draw.SetState(state);
        image->SetItemState(itemState);
        image->Draw(rc.draw);
        EXPECT_EQ(Find(rc.log, "DrawRect") != nullptr, guide) << int(state) << int(itemState);
    }
}

// Rounded corners: radii by resolution on screen, a four-arc path of diameter 2r on paper.
TEST_F(ImageItemTest, RoundedRectangleFrame) {
    TVLRImage* image = NewImage(200, 100, Png(Solid(10, 5, Qt::blue)));
    image->SetFrame(pfRectangle);
    image->SetPenWidth(0.2f);
    image->SetFilled(false);
    image->SetRadio(2); // 20 pixels
    TRecordingContext rc(kDpi);
    rc.draw.SetState(dsPreview);
    image->Draw(rc.draw);
    EXPECT_TRUE(OpMatches(*Find(rc.log, "DrawRoundRect"), "DrawRoundRect 1 1 199 99 20 20"));
    rc.log.Clear();
    image->Print(rc.draw);
    const TVLROp* path = Find(rc.log, "DrawPath");
    ASSERT_NE(path, nullptr);
    // Starts on the left edge 20 px down, the top-left arc ends 20 px along the top.
    EXPECT_TRUE(path->State.contains("path=[M0,20 C")) << path->Line().toStdString();
    EXPECT_TRUE(path->State.contains(" 20,0 L180,0 ")) << path->Line().toStdString();
    EXPECT_TRUE(path->State.contains(" L200,80 C")) << path->Line().toStdString();
}

// Sources: the file's picture embedded as PNG at the first drawing; a file gone afterwards; no
// source at all; each attempt ends the reload request.
TEST_F(ImageItemTest, SourcesAndTheScreenCache) {
    const QImage picture = Quadrants(12, 8);
    Write(InFolder("logo.png"), Png(picture));
    Write(InFolder("other.png"), Png(picture));

    TVLRImage* embedded = NewImage(24, 16);
    Name(embedded, QStringLiteral("logo.png"));
    embedded->SetEmbeded(true);
    TVLRImage* linked = NewImage(24, 16);
    Name(linked, QStringLiteral("other.png"));
    linked->SetEmbeded(false);
    doc->SetModified(false);

    TRecordingContext rc(kDpi);
    rc.draw.SetState(dsPreview);
    embedded->Draw(rc.draw);
    linked->Draw(rc.draw);
    EXPECT_FALSE(embedded->NeedRead());
    EXPECT_FALSE(doc->Modified());
    QImage stored;
    ASSERT_TRUE(stored.loadFromData(embedded->ImageBytes(), "PNG"));
    EXPECT_EQ(stored.convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_TRUE(linked->ImageBytes().isEmpty());

    ASSERT_TRUE(QFile::remove(InFolder("logo.png")));
    ASSERT_TRUE(QFile::remove(InFolder("other.png")));
    for (TVLRImage* image : {embedded, linked}) {
        rc.log.Clear();
        image->Draw(rc.draw);
        EXPECT_EQ(Names(rc.log), (QStringList{"Save", "DrawImageRect", "Restore"}))
            << "the screen keeps its picture";
        rc.log.Clear();
        image->Print(rc.draw);
        EXPECT_EQ(Names(rc.log).contains("DrawImage"), image == embedded);
    }
    // Asked to read again, the linked item finds nothing, and stops asking.
    linked->SetNeedRead(true);
    rc.log.Clear();
    linked->Draw(rc.draw);
    EXPECT_FALSE(linked->NeedRead());
    EXPECT_EQ(linked->ImgWidth(), 0);
    EXPECT_TRUE(rc.log.Ops.empty());

    // Undecodable bytes and no source at all: no picture, only the data marker.
    TVLRImage* broken = NewImage(24, 16, QByteArray("not a picture at all"));
    broken->SetData(ftNone, QStringLiteral("[logo"), {});
    TRecordingContext label(kDpi);
    broken->Draw(label.draw);
    EXPECT_FALSE(broken->NeedRead());
    EXPECT_EQ(Names(label.log), (QStringList{"DrawRect", "DrawRect", "DrawRect"}));
    EXPECT_EQ(label.draw.aWarnings.size(), 1u);
}

// Only files inside the image folder are read: names that climb out, absolute names and links
// that lead elsewhere give no picture, a warning, and nothing is embedded.
TEST_F(ImageItemTest, NamesOutsideTheImageFolderReadNothing) {
    QTemporaryDir elsewhere;
    const QString secret = QDir(elsewhere.path()).filePath("secret.png");
    Write(secret, Png(Solid(4, 4, Qt::red)));
    ASSERT_TRUE(QFile::link(secret, InFolder("link.png")));
    QDir(Folder.path()).mkpath("sub");
    Write(InFolder("sub/ok.png"), Png(Solid(4, 4, Qt::red)));
    const QString climb = QDir(Folder.path()).relativeFilePath(secret);
    ASSERT_TRUE(climb.startsWith(".."));
    const struct {
        QString Name;
        bool Shown;
    } cases[] = {
        {climb, false},
        {secret, false},
        {QStringLiteral("link.png"), false},
        {QStringLiteral("sub/../sub/ok.png"), true},
    };
    for (const auto& c : cases) {
        for (bool embed : {true, false}) {
            TVLRImage* image = NewImage(20, 20);
            Name(image, c.Name);
            image->SetEmbeded(embed);
            TRecordingContext rc(kDpi);
            rc.draw.SetState(dsPreview);
            image->Draw(rc.draw);
            EXPECT_EQ(image->ImgWidth(), c.Shown ? 4 : 0) << c.Name.toStdString();
            EXPECT_EQ(image->ImageBytes().isEmpty(), !(c.Shown && embed)) << c.Name.toStdString();
            image->Print(rc.draw);
            EXPECT_EQ(Find(rc.log, "DrawImage") != nullptr, c.Shown) << c.Name.toStdString();
            EXPECT_EQ(rc.draw.aWarnings.size(), c.Shown ? 0u : 2u) << c.Name.toStdString();
        }
    }
}

// A file that does not decode prints nothing and says so; nothing is raised.
TEST_F(ImageItemTest, UndecodableFileOnPaperIsAWarning) {
    // A header asking for 60000 x 60000 pixels: refused by the reader's allocation limit.
    QByteArray huge("\x89PNG\r\n\x1a\n", 8);
    {
        QByteArray ihdr("IHDR");
        for (quint32 v : {60000u, 60000u})
            for (int shift : {24, 16, 8, 0})
                ihdr.append(char((v >> shift) & 0xFF));
        ihdr.append("\x08\x06\x00\x00\x00", 5);
        huge.append(QByteArray("\x00\x00\x00\x0d", 4));
        huge.append(ihdr);
        // CRC-32 of type and data.
        quint32 c = 0xFFFFFFFFu;
        for (char ch : ihdr) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
        c ^= 0xFFFFFFFFu;
        for (int shift : {24, 16, 8, 0})
            huge.append(char((c >> shift) & 0xFF));
    }
    const struct {
        const char* Name;
        QByteArray Bytes;
    } cases[] = {
        {"bad.png", QByteArray("\x89PNG\r\n\x1a\n but then nothing", 26)},
        {"huge.png", huge},
    };
    for (const auto& c : cases) {
        Write(InFolder(c.Name), c.Bytes);
        TVLRImage* image = NewImage(20, 20);
        Name(image, QString::fromLatin1(c.Name));
        image->SetEmbeded(false);
        TRecordingContext rc(kDpi);
        rc.draw.SetState(dsPrint);
        EXPECT_NO_THROW(image->Print(rc.draw)) << c.Name;
        EXPECT_TRUE(rc.log.Ops.empty()) << c.Name;
        ASSERT_EQ(rc.draw.aWarnings.size(), 1u) << c.Name;
        EXPECT_TRUE(rc.draw.aWarnings[0].Message.contains(c.Name));
        rc.draw.SetState(dsPreview);
        image->Draw(rc.draw);
        EXPECT_EQ(image->ImgWidth(), 0) << c.Name;
        EXPECT_FALSE(image->NeedRead()) << c.Name;
    }
}

// A repaint and the labels of a print pass decode and filter nothing anew.
TEST_F(ImageItemTest, PicturesAreDecodedAndFilteredOnce) {
    TVLRImage* image = NewImage(20, 20, Png(PhotoLike(16, 16)));
    image->SetFilter(ifGrayScale);
    TRecordingContext rc(kDpi);
    TVLRImageWork& work = ImageWork();
    const int64_t decodes = work.Decodes, filters = work.Filters;
    image->Draw(rc.draw);
    image->Draw(rc.draw);
    EXPECT_EQ(work.Decodes - decodes, 1);
    EXPECT_EQ(work.Filters - filters, 1);
    for (int label = 0; label < 5; ++label)
        image->Print(rc.draw);
    EXPECT_EQ(work.Decodes - decodes, 2);
    // A new filter, or new bytes, are the only causes of new work.
    image->SetFilter(ifBlackWhite);
    image->Draw(rc.draw);
    EXPECT_EQ(work.Filters - filters, 2);
    image->SetImageBytes(Png(PhotoLike(8, 8)));
    image->Print(rc.draw);
    EXPECT_EQ(work.Decodes - decodes, 3);
}

// The filters' arithmetic against PIL's own matrix conversion of the same picture file.
TEST_F(ImageItemTest, FiltersMatchPil) {
    const QString python = PythonWithPil();
    if (python.isEmpty()) VELLORA_MISSING_TOOL("no Python with PIL");
    const QImage photo = PhotoLike(48, 32);
    const QString file = InFolder("photo.png");
    Write(file, Png(photo));
    const struct {
        TKVTImgFilter Filter;
        bool Paper;
        const char* Matrix;
    } cases[] = {
        {ifGrayScale, false, "(.299,.587,.114,0, .299,.587,.114,0, .299,.587,.114,0)"},
        {ifGrayScale, true, "(.3,.59,.11,0, .3,.59,.11,0, .3,.59,.11,0)"},
        {ifBlackWhite, false, "(1.5,1.5,1.5,0, 1.5,1.5,1.5,0, 1.5,1.5,1.5,0)"},
        {ifBlackWhite, true, "(1.5,1.5,1.5,0, 1.5,1.5,1.5,0, 1.5,1.5,1.5,0)"},
    };
    for (const auto& c : cases) {
        const QString out = InFolder(QStringLiteral("pil-%1-%2.png").arg(c.Filter).arg(c.Paper));
        QByteArray printed;
        ASSERT_TRUE(
            RunProgram(python,
                       {"-c", QStringLiteral("from PIL import Image; "
                                             "Image.open('%1').convert('RGB', %2).save('%3')")
                                  .arg(file, QLatin1String(c.Matrix), out)},
                       printed));
        QImage pil(out);
        ASSERT_FALSE(pil.isNull());
        pil = pil.convertToFormat(QImage::Format_RGB32);

        TVLRImage* image = NewImage(48, 32);
        Name(image, QStringLiteral("photo.png"));
        image->SetEmbeded(false);
        image->SetFilter(c.Filter);
        TImageContext ctx(48, 32, kDpi);
        ctx.draw.SetState(c.Paper ? dsPrint : dsPreview);
        if (c.Paper)
            image->Print(ctx.draw);
        else
            image->Draw(ctx.draw);
        ctx.painter->end();
        int worst = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) {
                const QRgb a = ctx.image.pixel(x, y), b = pil.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)),
                                  std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            }
        EXPECT_LE(worst, 1) << int(c.Filter) << " paper " << c.Paper;
    }
}

// A printed label in a PDF carries the picture at its own pixel size.
TEST_F(ImageItemTest, PdfHoldsThePictureAtItsPixelSize) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("label.pdf"));
    TVLRImage* image = NewImage(200, 100, Png(PhotoLike(37, 23)));
    image->SetFilter(ifGrayScale);
    {
        QPdfWriter writer(path);
        writer.setResolution(kDpi);
        writer.setPageSize(QPageSize(QPageSize::A7));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        TVLRPainterGraphics graphics(&painter);
        TRecordingContext rc(kDpi);
        rc.draw.aG = &graphics;
        rc.draw.SetState(dsPrint);
        image->Print(rc.draw);
    }
    QByteArray list;
    ASSERT_TRUE(RunProgram(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}, list));
    const QStringList lines = QString::fromUtf8(list).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 3);
    const QStringList row = lines[2].simplified().split(u' ');
    ASSERT_GE(row.size(), 5);
    EXPECT_EQ(row[3], "37") << lines[2].toStdString();
    EXPECT_EQ(row[4], "23") << lines[2].toStdString();
}

// Bound to a BLOB field: each label prints its record's picture; the label view marks the item.
TEST_F(ImageItemTest, BoundItemPrintsEachRecordsPicture) {
    TMergeDb db({{1, QStringLiteral("Ann"), 1, true, 1, Png(Solid(6, 3, Qt::red))},
                 {2, QStringLiteral("Bob"), 1, true, 1, QByteArray()},
                 {3, QStringLiteral("Cleo"), 1, true, 1, Png(Solid(6, 3, Qt::blue))}},
                {});
    TSqlDataSet master{db.Db(), QStringLiteral("SELECT id, logo FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
    master.Open();
    doc->Data()->Datasets()->Add()->SetDataset(&master);
    doc->Data()->SetDataSel(QStringLiteral("orders"));
    doc->Data()->SetLinkData(true);
    doc->Data()->SetFormatSettings(DefaultFormatSettings());
    doc->Data()->Reset();
    TVLRImage* image = NewImage(60, 30);
    image->SetData(ftNone, QStringLiteral("[logo"), {});
    image->SetAspectRatio(false);

    const QRgb want[] = {qRgb(255, 0, 0), qRgb(255, 255, 255), qRgb(0, 0, 255)};
    for (QRgb colour : want) {
        TImageContext ctx(60, 30, kDpi);
        ctx.draw.SetState(dsPrint);
        image->Print(ctx.draw);
        ctx.painter->end();
        EXPECT_EQ(ctx.image.pixel(30, 15), colour);
        doc->Data()->Next();
    }

    TRecordingContext rc(kDpi);
    image->Draw(rc.draw);
    const TVLROp* marker = Find(rc.log, "DrawRect");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(OpMatches(*marker, "DrawRect -4 -4 4 -2 color=#FF808080"));
    rc.log.Clear();
    rc.draw.SetState(dsPreview);
    image->Draw(rc.draw);
    EXPECT_EQ(Find(rc.log, "DrawRect"), nullptr);
}

} // namespace

// With pixel filters the printed picture's own pixels are grey, black and white or cropped,
// drawn without a colour matrix or a round clip; without them the matrix and clip do it.
TEST_F(ImageItemTest, PaperProfileChoosesPixelFiltersOrTheMatrix) {
    // Three columns: (255, 255, 5) greys to 226 by pixels, 227 or more by the matrix; (30, 30,
    // 30) is black by pixels at 128 and grey 135 by the matrix; (200, 200, 200) white either way.
    QImage picture(30, 30, QImage::Format_RGB32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y,
                             x < 10   ? qRgb(255, 255, 5)
                             : x < 20 ? qRgb(30, 30, 30)
                                      : qRgb(200, 200, 200));
    const QRgb yellow = picture.pixel(5, 5);
    const struct {
        TKVTImgFilter Filter;
        TKVTFrame Frame;
        bool Pixels;
        const char* Matrix; // of the recorded DrawImage
        bool Clip;
        int Probe[3]; // printed grey at x = 5, 15, 25 (y = 15); -1 unpainted
    } cases[] = {
        {ifGrayScale, pfNone, true, "colormatrix=-", false, {226, 30, 200}},
        {ifGrayScale, pfNone, false, "colormatrix=0.3,", false, {-2, 30, 200}},
        {ifBlackWhite, pfNone, true, "colormatrix=-", false, {255, 0, 255}},
        {ifBlackWhite, pfNone, false, "colormatrix=1.5,", false, {255, 135, 255}},
        {ifNone, pfCropCircle, true, "colormatrix=-", false, {-3, -3, -3}},
        {ifNone, pfCropCircle, false, "colormatrix=-", true, {-3, -3, -3}},
        {ifBlackWhite, pfCropCircle, true, "colormatrix=-", false, {255, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Filter) << "/" << int(c.Frame) << "/" << c.Pixels);
        TVLRImage* image = NewImage(30, 30, Png(picture));
        image->SetFilter(c.Filter);
        image->SetFrame(c.Frame);
        TRecordingContext rc(kDpi);
        rc.draw.SetState(dsPrint);
        rc.draw.PaperProfile.PixelPictureFilters = c.Pixels;
        image->Print(rc.draw);
        const TVLROp* drawn = Find(rc.log, "DrawImage");
        ASSERT_NE(drawn, nullptr);
        EXPECT_TRUE(drawn->State.contains(QLatin1String(c.Matrix))) << drawn->State.toStdString();
        EXPECT_EQ(Find(rc.log, "SetClip") != nullptr, c.Clip);

        TImageContext paper(30, 30, kDpi);
        paper.draw.SetState(dsPrint);
        paper.draw.PaperProfile.PixelPictureFilters = c.Pixels;
        image->Print(paper.draw);
        paper.painter->end();
        for (int i = 0; i < 3; ++i) {
            const QRgb p = paper.image.pixel(5 + 10 * i, 15);
            if (c.Probe[i] >= 0) {
                // Exact from the pixels; the painter's matrix may round either way.
                EXPECT_NEAR(qRed(p), c.Probe[i], c.Pixels ? 0 : 1) << i;
                EXPECT_EQ(qGreen(p), qRed(p)) << i;
                EXPECT_EQ(qBlue(p), qRed(p)) << i;
            } else if (c.Probe[i] == -2) {
                EXPECT_GE(qRed(p), 227) << i; // the matrix's weights are rounder
            }
        }
        if (c.Frame == pfCropCircle) {
            // Outside the round crop only the white paper shows, inside the picture.
            EXPECT_FALSE(Painted(paper.Grey(), 1, 1));
            EXPECT_TRUE(Painted(paper.Grey(), 15, 15));
        }
    }
    // Printing filtered a copy: the picture itself prints unchanged afterwards.
    TVLRImage* image = NewImage(30, 30, Png(picture));
    image->SetFilter(ifBlackWhite);
    TImageContext first(30, 30, kDpi);
    first.draw.SetState(dsPrint);
    first.draw.PaperProfile.PixelPictureFilters = true;
    image->Print(first.draw);
    image->SetFilter(ifNone);
    TImageContext second(30, 30, kDpi);
    second.draw.SetState(dsPrint);
    image->Print(second.draw);
    second.painter->end();
    EXPECT_EQ(second.image.pixel(5, 15) & 0xFFFFFFu, yellow & 0xFFFFFFu);
}
