// The image's SVG output: the exact texts of frames, filters, clip paths and aspect fitting,
// the data URI read back with a real XML reader and checked against the picture's own type,
// and whole documents drawn by rsvg-convert.

#include "core/document/files/ImageFiles.h"
#include "core/rtl/Base64.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/tests/items/ImageFixture.h"
#include "core/tests/items/SvgText.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QMimeDatabase>
#include <QXmlStreamReader>

namespace kvt::test {
namespace {

struct TSvg {
    QStringList Defs, Body;
};

TSvg SvgParts(TVLRBaseItem* aItem, bool aWithID = false) {
    TSvg out;
    aItem->WriteSVG(out.Defs, out.Body, svCurrentUnit, 1.0f, aWithID);
    return out;
}

// A document of the parts in a 60 x 40 mm view, definitions first.
QByteArray SvgFile(const TSvg& aSvg) {
    return SvgDocument(QStringLiteral("<defs>\n") + aSvg.Defs.join(u'\n') +
                           QStringLiteral("\n</defs>\n") + aSvg.Body.join(u'\n'),
                       TViewMM{0, 0, 60, 40});
}

// The document drawn in colour at 4 pixels per millimetre on white.
QImage RenderColour(const QByteArray& aSvg) {
    QByteArray png;
    QString error;
    const QString dpi = QString::number(4 * 25.4, 'f', 4);
    EXPECT_TRUE(RunTool(QStringLiteral("rsvg-convert"),
                        {QStringLiteral("-f"), QStringLiteral("png"), QStringLiteral("-d"), dpi,
                         QStringLiteral("-p"), dpi, QStringLiteral("-b"), QStringLiteral("white")},
                        aSvg, png, error))
        << error.toStdString();
    QImage image;
    image.loadFromData(png, "PNG");
    return image.convertToFormat(QImage::Format_RGB32);
}

// The colour at (x, y) millimetres.
QColor At(const QImage& aImage, double x, double y) {
    return aImage.pixelColor(static_cast<int>(x * 4), static_cast<int>(y * 4));
}

// The href of the first <image> element.
QString HrefOf(const QByteArray& aSvg) {
    QXmlStreamReader xml(aSvg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("image"))
            return xml.attributes().value(QLatin1String("href")).toString();
    }
    ADD_FAILURE() << "no image element: " << xml.errorString().toStdString();
    return {};
}

const QString kGrayDefs[3] = {
    QStringLiteral(" <filter id=\"grayFilter\">"),
    QStringLiteral("  <feColorMatrix type=\"matrix\" values=\"0.3333 0.3333 0.3333 0 0 0.3333 "
                   "0.3333 0.3333 0 0 0.3333 0.3333 0.3333 0 0 0 0 0 1 0\" />"),
    QStringLiteral(" </filter>")};
const QString kBwDefs[3] = {
    QStringLiteral(" <filter id=\"bwFilter\">"),
    QStringLiteral("  <feColorMatrix type=\"matrix\" values=\"1.5 1.5 1.5 0 0 1.5 1.5 1.5 0 0 "
                   "1.5 1.5 1.5 0 0 0 0 0 1 0\" />"),
    QStringLiteral(" </filter>")};

// The box (10, 10) .. (50, 30) mm with a red 8 x 4 PNG, pen 1 mm, padding 2 mm.
class ImageSvgTest : public ImageTest {
protected:
    void SetUp() override {
        ImageTest::SetUp();
        png = PictureBytes("PNG", Qt::red);
        image =
            NewImage(10 * mm, 10 * mm, 40 * mm, 20 * mm, Source(QStringLiteral("red.png"), png));
        // What the front end does after decoding.
        image->SetImageBytes(png);
        image->SetImgSize(8, 4);
        image->SetPenWidth(1.0f);
        image->SetPadding(2.0f);
    }
    // The picture element for the box (x, y, w, h) in millimetres.
    QString Picture(float x, float y, float w, float h, const QString& aTail = {}) const {
        return "<image href=\"data:image/png;base64," + Base64Encode(png) + "\" x=\"" + V(x) +
               "\" y=\"" + V(y) + "\" width=\"" + V(w) + "\" height=\"" + V(h) + "\"" + aTail +
               "/>";
    }
    QByteArray png;
    TImage* image = nullptr;
};

TEST_F(ImageSvgTest, FramesAndTheirPictureBoxes) {
    const QString tail =
        " stroke-width=\"" + TExSVG::GetValUnit(1.0f, 1.0f, unMM, svCurUnitNoMed) + "\"/>";
    const QString white = TExSVG::GetFillColor(0xFFFFFFFFu, true);
    const QString rect = R"(<rect x=")" + V(10) + R"(" y=")" + V(10) + R"(" width=")" + V(40) +
                         R"(" height=")" + V(20) + "\" ";
    const QString circle =
        R"(<circle cx=")" + V(30) + R"(" cy=")" + V(20) + R"(" r=")" + V(10) + "\" ";
    const QString rx = " rx=\"" + TExSVG::GetValUnit(3.0f, 1.0f, unMM, svCurUnitNoMed) + "\" ";
    const QString clip = QStringLiteral(" clip-path=\"url(#circle%1)\"").arg(image->InID());
    const struct {
        const char* Name;
        TKVTFrame Frame;
        bool Filled;
        float PenWidth;
        float Radio;
        QStringList Body;
    } cases[] = {
        // No frame: the whole box, no padding; 40 x 20 holds 8 x 4 exactly.
        {"none", pfNone, true, 1, 0, {Picture(10, 10, 40, 20)}},
        // Inset 0.5 + 2 mm: 35 x 15, fitted to 30 x 15 in the middle.
        {"rectangle",
         pfRectangle,
         true,
         1,
         3,
         {rect + rx + white + ' ' + kStroke + tail, Picture(15, 12.5f, 30, 15)}},
        {"open rectangle",
         pfRectangle,
         false,
         1,
         0,
         {rect + " fill=\"none\" " + kStroke + tail, Picture(15, 12.5f, 30, 15)}},
        // The inscribed square of the circle (30, 20) r 10, less the inset, fitted 2:1.
        {"circle",
         pfCircle,
         true,
         1,
         0,
         {circle + white + ' ' + kStroke + tail, Picture(25.43f, 17.71f, 9.14f, 4.57f)}},
        {"open circle",
         pfCircle,
         false,
         1,
         0,
         {circle + "fill=\"none\" " + kStroke + tail, Picture(25.43f, 17.71f, 9.14f, 4.57f)}},
        // Not filled without a pen: no frame; the crop square (20, 10) .. (40, 30) less 2 mm.
        {"crop circle", pfCropCircle, false, 0, 0, {Picture(22, 16, 16, 8, clip)}},
    };
    for (const auto& c : cases) {
        image->SetFrame(c.Frame);
        image->SetFilled(c.Filled);
        image->SetPenWidth(c.PenWidth);
        image->SetRadio(c.Radio);
        const TSvg svg = SvgParts(image);
        EXPECT_EQ(svg.Body, c.Body) << c.Name;
        const QStringList clipDefs = {
            QStringLiteral("<clipPath id=\"circle%1\">").arg(image->InID()),
            " <circle cx=\"" + V(30) + "\" cy=\"" + V(20) + "\" r=\"" + V(8) + "\" />",
            QStringLiteral("</clipPath>")};
        EXPECT_EQ(svg.Defs, c.Frame == pfCropCircle ? clipDefs : QStringList()) << c.Name;
        EXPECT_EQ(XmlLintErrors(SvgFile(svg)), QString()) << c.Name;
    }
}

TEST_F(ImageSvgTest, AspectFittingByAlignment) {
    image->SetPadding(0);
    const struct {
        int32_t W, H; // the picture's pixels
        TKVTImgAlign Align;
        float X, Y, Width, Height;
    } cases[] = {
        // A square picture in the 40 x 20 box: 20 mm wide, 20 mm to spare across.
        {100, 100, iaLeftTop, 10, 10, 20, 20},
        {100, 100, iaCenter, 20, 10, 20, 20},
        {100, 100, iaRightBottom, 30, 10, 20, 20},
        // A 4:1 picture: 10 mm high, 10 mm to spare down.
        {400, 100, iaLeftTop, 10, 10, 40, 10},
        {400, 100, iaCenter, 10, 15, 40, 10},
        {400, 100, iaRightBottom, 10, 20, 40, 10},
    };
    for (const auto& c : cases) {
        image->SetImgSize(c.W, c.H);
        image->SetImageAlign(c.Align);
        EXPECT_EQ(SvgParts(image).Body, QStringList{Picture(c.X, c.Y, c.Width, c.Height)})
            << c.W << "x" << c.H << " align " << int(c.Align);
    }
    image->SetAspectRatio(false);
    // Stretched: a viewer must not fit the picture itself.
    EXPECT_EQ(
        SvgParts(image).Body,
        QStringList{Picture(10, 10, 40, 20, QStringLiteral(" preserveAspectRatio=\"none\""))});
}

TEST_F(ImageSvgTest, FiltersAreDefinedOnceAndAnUnknownSizeWritesNothingElse) {
    TImage* second = NewImage(0, 0, 10 * mm, 10 * mm);
    second->SetImgSize(1, 1);
    image->SetFilter(ifGrayScale);
    second->SetFilter(ifGrayScale);
    TSvg svg;
    image->WriteSVG(svg.Defs, svg.Body, svCurrentUnit, 1.0f, true);
    second->WriteSVG(svg.Defs, svg.Body, svCurrentUnit, 1.0f, false);
    EXPECT_EQ(svg.Defs, QStringList(std::begin(kGrayDefs), std::end(kGrayDefs)));
    ASSERT_EQ(svg.Body.size(), 2);
    EXPECT_TRUE(svg.Body[0].startsWith("<image" + image->GetSVGID(true) + " href=\"data:"));
    for (const QString& line : svg.Body)
        EXPECT_TRUE(line.endsWith("\" filter=\"url(#grayFilter)\" />")) << line.toStdString();

    // Black and white beside grey; a picture of unknown size adds its filter and nothing else.
    image->SetFilter(ifBlackWhite);
    image->SetImgSize(0, 0);
    image->SetFrame(pfCropCircle);
    const TSvg bw = SvgParts(image);
    EXPECT_EQ(bw.Defs, QStringList(std::begin(kBwDefs), std::end(kBwDefs)));
    EXPECT_TRUE(bw.Body.isEmpty());
    image->SetImgSize(8, 0);
    EXPECT_TRUE(SvgParts(image).Body.isEmpty());
    image->SetFilter(ifNone);
    EXPECT_TRUE(SvgParts(image).Defs.isEmpty());
}

TEST_F(ImageSvgTest, DataUriHoldsTheFileBytesUnderTheirOwnMimeType) {
    const QByteArray jpeg = PictureBytes("JPEG", Qt::green);
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Mime;
    } cases[] = {
        {"a.png", PictureBytes("PNG", Qt::blue, 60, 40), "image/png"},
        {"B.PNG", PictureBytes("PNG", Qt::blue), "image/png"},
        {"c.gif", GifBytes(), "image/gif"},
        {"D.GIF", GifBytes(), "image/gif"},
        {"e.jpg", jpeg, "image/jpeg"},
        {"F.JPEG", jpeg, "image/jpeg"},
    };
    QMimeDatabase mime;
    for (const auto& c : cases) {
        TImage* item =
            NewImage(0, 0, 30 * mm, 20 * mm, Source(QString::fromLatin1(c.Name), c.Bytes));
        item->SetImageBytes(ReadFile(InImages(item->FileName())));
        item->SetImgSize(3, 2);
        const QByteArray file = SvgFile(SvgParts(item));
        EXPECT_EQ(XmlLintErrors(file), QString()) << c.Name;
        QString href = HrefOf(file);
        const QString prefix = QStringLiteral("data:image/%1;base64,").arg(item->GetImageType());
        ASSERT_TRUE(href.startsWith(prefix)) << c.Name;
        // The CR LF line breaks reach a reader as blanks inside the attribute.
        href = href.mid(prefix.size()).simplified().remove(u' ');
        const QByteArray bytes = QByteArray::fromBase64(href.toLatin1());
        EXPECT_EQ(bytes, c.Bytes) << c.Name;
        EXPECT_EQ(mime.mimeTypeForData(bytes).name(), QLatin1String(c.Mime)) << c.Name;
        EXPECT_EQ(QStringLiteral("image/") + item->GetImageType(), QLatin1String(c.Mime)) << c.Name;
    }
}

TEST_F(ImageSvgTest, ReferencedFilesAreEscapedInTheirAttribute) {
    TImage* item = NewImage(0, 0, 30 * mm, 20 * mm, Source(QStringLiteral("R&D <\"x\">.png"), png));
    item->SetImgSize(3, 2);
    item->SetEmbeded(false);
    item->SetImageBytes(png); // held, but not embedded
    const QString folder = doc->ImageFolder();
    const QString body = SvgParts(item).Body.join(u'|');
    EXPECT_TRUE(body.startsWith("<image href=\"" + TExSVG::ScapeText(folder) +
                                "R&amp;D &lt;&quot;x&quot;&gt;.png\" x=\""))
        << body.toStdString();
    EXPECT_EQ(HrefOf(SvgFile(SvgParts(item))), folder + QStringLiteral("R&D <\"x\">.png"));
    // Embedded but nothing held yet: the file as well.
    item->SetEmbeded(true);
    item->SetImageBytes({});
    EXPECT_EQ(HrefOf(SvgFile(SvgParts(item))), folder + QStringLiteral("R&D <\"x\">.png"));
}

// Where a picture name leads: only names that stay inside the image folder, links resolved,
// are read; the SVG refers to no file outside it.
TEST_F(ImageSvgTest, NamesOutsideTheImageFolderAreNeverReferenced) {
    QTemporaryDir elsewhere;
    const QString secret = QDir(elsewhere.path()).filePath(QStringLiteral("secret.png"));
    WriteFile(secret, png);
    ASSERT_TRUE(QFile::link(secret, InImages(QStringLiteral("link.png"))));
    WriteFile(InImages(QStringLiteral("sub/in.png")), png);
    const QString folder = Images.path() + u'/';
    const QString climb = QDir(Images.path()).relativeFilePath(secret);
    const struct {
        QString Name;
        TImageFileWhere Where;
    } cases[] = {
        {QStringLiteral("red.png"), ifwInside},
        {QStringLiteral("sub/../sub/in.png"), ifwInside},
        {QStringLiteral("missing.png"), ifwMissing},
        {QStringLiteral("sub"), ifwMissing},
        {climb, ifwOutside},
        {QStringLiteral("../x.png"), ifwOutside},
        {secret, ifwOutside},
        {QStringLiteral("link.png"), ifwOutside},
        {QString(), ifwMissing},
    };
    for (const auto& c : cases) {
        QString path;
        EXPECT_EQ(ResolveImageFile(folder, c.Name, path), c.Where) << c.Name.toStdString();
        EXPECT_EQ(path.isEmpty(), c.Where != ifwInside) << c.Name.toStdString();
        if (c.Where == ifwInside) {
            EXPECT_TRUE(QFileInfo(path).isAbsolute());
        }
    }

    image->SetEmbeded(false);
    image->SetFrame(pfRectangle);
    TJson j = image->WriteJson();
    j["File"] = JsonFromQString(climb);
    image->ReadJson(KVTFormatVersion, j);
    image->SetImgSize(8, 4);
    const TSvg svg = SvgParts(image);
    EXPECT_FALSE(svg.Body.join(u'|').contains(QStringLiteral("<image")));
    EXPECT_TRUE(svg.Body.join(u'|').startsWith(QStringLiteral("<rect"))) << "the frame stays";
}

TEST_F(ImageSvgTest, RsvgDrawsThePictureWithItsFilterFrameAndClip) {
    image->SetPadding(0);
    image->SetPenWidth(0);
    image->SetFilled(false);
    // Plain: red across the box, white outside.
    QImage plain = RenderColour(SvgFile(SvgParts(image)));
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(At(plain, 30, 20), QColor(Qt::red));
    EXPECT_EQ(At(plain, 12, 12), QColor(Qt::red));
    EXPECT_EQ(At(plain, 5, 5), QColor(Qt::white));

    // Grey: the three channels equal, neither black nor white (a third of red's light).
    image->SetFilter(ifGrayScale);
    const QColor grey = At(RenderColour(SvgFile(SvgParts(image))), 30, 20);
    EXPECT_NEAR(grey.red(), grey.green(), 1);
    EXPECT_NEAR(grey.green(), grey.blue(), 1);
    EXPECT_GT(grey.red(), 40);
    EXPECT_LT(grey.red(), 215);
    // Black and white: red is bright enough to become white.
    image->SetFilter(ifBlackWhite);
    EXPECT_EQ(At(RenderColour(SvgFile(SvgParts(image))), 30, 20), QColor(Qt::white));

    // A cropping circle round a stretched picture: red within r 10 of (30, 20) only.
    image->SetFilter(ifNone);
    image->SetFrame(pfCropCircle);
    image->SetAspectRatio(false);
    const QImage cropped = RenderColour(SvgFile(SvgParts(image)));
    EXPECT_EQ(At(cropped, 30, 20), QColor(Qt::red));
    EXPECT_EQ(At(cropped, 30, 11), QColor(Qt::red));
    EXPECT_EQ(At(cropped, 21.5, 12), QColor(Qt::white)) << "outside the circle, inside the box";
    EXPECT_EQ(At(cropped, 12, 20), QColor(Qt::white));

    // A filled rectangle frame in blue behind the padded picture.
    image->SetFrame(pfRectangle);
    image->SetFilled(true);
    image->SetBackColor(0xFF0000FFu);
    image->SetPadding(3);
    image->SetAspectRatio(true);
    const QImage framed = RenderColour(SvgFile(SvgParts(image)));
    EXPECT_EQ(At(framed, 11, 11), QColor(Qt::blue)) << "the padding shows the frame's fill";
    EXPECT_EQ(At(framed, 30, 20), QColor(Qt::red));
}

} // namespace
} // namespace kvt::test
