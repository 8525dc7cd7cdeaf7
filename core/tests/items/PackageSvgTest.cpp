#include "core/tests/items/ItemsFixture.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QRegularExpression>
#include <cmath>

namespace kvt::test {
namespace {

using namespace Qt::StringLiterals;

QStringList Svg(TPackage* p) {
    QStringList defs, body;
    p->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
    EXPECT_TRUE(defs.isEmpty());
    return body;
}

double Attr(const QString& aElement, const QString& aName) {
    const QRegularExpression re(u" "_s + aName + u"=\"([-0-9.]+)\""_s);
    const auto m = re.match(aElement);
    EXPECT_TRUE(m.hasMatch()) << aName.toStdString() << " in " << aElement.toStdString();
    return m.captured(1).toDouble();
}

TEST_F(ItemsTest, PackageSvgNewItemWritesLegendPartAndMeasurementsInOrder) {
    TPackage* p = MakePackage(*doc);
    const QStringList body = Svg(p);
    ASSERT_EQ(body.size(), 8) << body.join(u'\n').toStdString();
    EXPECT_TRUE(body[0].startsWith(u"<rect"_s));
    const QStringList texts{u">lenght</text>"_s, u">40 mm</text>"_s, u">width</text>"_s,
                            u">50 mm</text>"_s};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(body[1 + i].startsWith(u"<text x=\""_s)) << i;
        EXPECT_TRUE(body[1 + i].endsWith(texts[i])) << body[1 + i].toStdString();
    }
    // Width caption above the width value above the length caption above the length value.
    // No front end has measured the font (metrics 0): the legend lines coincide.
    for (int i = 2; i <= 4; ++i)
        EXPECT_EQ(Attr(body[i], u"y"_s), Attr(body[1], u"y"_s));
    // The part: filled, inside the right-hand 65 %.
    EXPECT_TRUE(body[5].startsWith(u"<rect x=\""_s));
    EXPECT_TRUE(body[5].contains(u"fill=\"#808080\""_s) || !body[5].contains(u"fill=\"none\""_s));
    EXPECT_GE(Attr(body[5], u"x"_s), 17.5);
    EXPECT_LE(Attr(body[5], u"x"_s) + Attr(body[5], u"width"_s), 50.0);
    EXPECT_TRUE(body[6].endsWith(u"text-anchor=\"middle\" xml:space=\"preserve\">50 mm</text>"_s));
    EXPECT_TRUE(body[7].contains(u"transform=\"rotate(-90 "_s));
    EXPECT_TRUE(body[7].endsWith(u">40 mm</text>"_s));
    const QByteArray svg = SvgDocument(body.join(u'\n'), TViewMM{0, 0, 50, 40});
    EXPECT_EQ(XmlLintErrors(svg), QString());
}

TEST_F(ItemsTest, PackageSvgCaptionsAreEscapedAndZeroSizesDrawOutlineAndLegendOnly) {
    TPackage* p = MakePackage(*doc);
    p->SetNameWidth(u"a<b&c"_s);
    QStringList body = Svg(p);
    ASSERT_GE(body.size(), 4);
    EXPECT_TRUE(body[3].endsWith(u">a&lt;b&amp;c</text>"_s)) << body[3].toStdString();
    EXPECT_EQ(XmlLintErrors(SvgDocument(body.join(u'\n'), TViewMM{0, 0, 50, 40})), QString());
    for (int which = 0; which < 2; ++which) {
        TPackage* q = MakePackage(*doc);
        if (which == 0)
            q->SetSizeWidth(0);
        else
            q->SetSizeLength(0);
        q->SetSizeHeight(which == 1 ? 5.0f : 0.0f);
        body = Svg(q);
        EXPECT_EQ(body.size(), which == 0 ? 5 : 7) << which; // outline + legend
    }
}

TEST_F(ItemsTest, PackageSvgDrillStylesAndDrillPlacesRendered) {
    TPackage* p = MakePackage(*doc);
    p->SetStyle(poPartDrill);
    p->SetBoxColor(0xFF000000u);
    p->SetDat(
        u"w: 600\nl: 400\nd: \"a\",0,0,20,5\nd: \"b\",300,200,40,5\ns: \"s\",100,100,100,100,30,5"_s);
    QStringList body = Svg(p);
    ASSERT_EQ(body.size(), 5) << body.join(u'\n').toStdString(); // outline, part, 2 drills, slot
    EXPECT_FALSE(body.join(QString()).contains(u"<text"_s));
    const QString& part = body[1];
    EXPECT_TRUE(part.contains(u"fill=\"none\""_s));
    const double x = Attr(part, u"x"_s), y = Attr(part, u"y"_s);
    const double w = Attr(part, u"width"_s), h = Attr(part, u"height"_s);
    // x = 0 lies on the right edge, y = 0 on the bottom edge.
    EXPECT_NEAR(Attr(body[2], u"cx"_s), x + w, 0.011);
    EXPECT_NEAR(Attr(body[2], u"cy"_s), y + h, 0.011);
    const double cx = Attr(body[3], u"cx"_s), cy = Attr(body[3], u"cy"_s);
    const double r = Attr(body[3], u"r"_s);
    EXPECT_NEAR(cx, x + w / 2, 0.011);
    EXPECT_NEAR(cy, y + h / 2, 0.011);
    // A slot with equal ends: a square of side w.
    const QRegularExpression num(u"(-?[0-9.]+),(-?[0-9.]+)"_s);
    QList<double> xs, ys;
    for (auto it = num.globalMatch(body[4]); it.hasNext();) {
        const auto m = it.next();
        xs << m.captured(1).toDouble();
        ys << m.captured(2).toDouble();
    }
    ASSERT_EQ(xs.size(), 4);
    const double side = w * 30 / 600;
    EXPECT_NEAR(*std::max_element(xs.begin(), xs.end()) - *std::min_element(xs.begin(), xs.end()),
                side, 0.003);
    EXPECT_NEAR(*std::max_element(ys.begin(), ys.end()) - *std::min_element(ys.begin(), ys.end()),
                side, 0.003);

    const double ppm = 20;
    QString error;
    const QImage img = RenderSvg(SvgDocument(body.join(u'\n'), TViewMM{0, 0, 50, 40}), ppm, &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    const auto inkNear = [&](double mx, double my) {
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (IsInk(img, static_cast<int>(std::floor(mx * ppm)) + dx,
                          static_cast<int>(std::floor(my * ppm)) + dy))
                    return true;
        return false;
    };
    for (double a = 0; a < 6.28; a += 0.785)
        EXPECT_TRUE(inkNear(cx + r * std::cos(a), cy + r * std::sin(a))) << a;
    EXPECT_FALSE(inkNear(cx, cy)); // drills are not filled
    EXPECT_FALSE(inkNear(cx + r / 2, cy));

    p->SetStyle(poPartDrillDim);
    body = Svg(p);
    ASSERT_EQ(body.size(), 7);
    EXPECT_TRUE(body[2].endsWith(u">600 mm</text>"_s) || body[2].endsWith(u">400 mm</text>"_s));
    // Room left and below for the measurements.
    EXPECT_GE(Attr(body[1], u"x"_s), 2.0);
}

TEST_F(ItemsTest, PackageSvgBoxViews) {
    struct Case {
        TKVTPackageStyle style;
        const char* element;
        int count;
        int legend;
    };
    for (const Case& c :
         {Case{poSolidNoDim, "<polygon", 3, 0}, Case{poSolidDim, "<polygon", 3, 6},
          Case{psWireFrameNoDim, "<line", 9, 0}, Case{psWireFrameDim, "<line", 9, 6}}) {
        TPackage* p = MakePackage(*doc);
        p->SetStyle(c.style);
        p->SetDat(u"w: 600\nl: 400\nh: 200"_s);
        const QStringList body = Svg(p);
        ASSERT_EQ(body.size(), 1 + c.legend + c.count + 3) << c.style;
        for (int i = 0; i < c.count; ++i)
            EXPECT_TRUE(body[1 + c.legend + i].startsWith(QString::fromLatin1(c.element)));
        const int t = 1 + c.legend + c.count;
        EXPECT_TRUE(body[t].contains(u"rotate(-90 "_s) && body[t].endsWith(u">200 mm</text>"_s));
        EXPECT_TRUE(
            body[t + 1].endsWith(u"text-anchor=\"end\" xml:space=\"preserve\">400 mm</text>"_s));
        EXPECT_TRUE(body[t + 2].endsWith(u">600 mm</text>"_s));
        EXPECT_EQ(XmlLintErrors(SvgDocument(body.join(u'\n'), TViewMM{0, 0, 50, 40})), QString());
        if (c.style == poSolidNoDim) {
            // The projected box is centred in the item (no legend in this style).
            const QRegularExpression num(u"(-?[0-9.]+),(-?[0-9.]+)"_s);
            double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
            for (int i = 1; i <= 3; ++i)
                for (auto it = num.globalMatch(body[i]); it.hasNext();) {
                    const auto m = it.next();
                    x0 = std::min(x0, m.captured(1).toDouble());
                    x1 = std::max(x1, m.captured(1).toDouble());
                    y0 = std::min(y0, m.captured(2).toDouble());
                    y1 = std::max(y1, m.captured(2).toDouble());
                }
            EXPECT_NEAR((x0 + x1) / 2, 25.0, 0.011);
            EXPECT_NEAR((y0 + y1) / 2, 20.0, 0.011);
        }
        if (c.style == psWireFrameNoDim) {
            // First edge (0,0,0)-(W,0,0) rises to the right at 30 degrees.
            const QString& e = body[1];
            const double ang = std::atan2(Attr(e, u"y1"_s) - Attr(e, u"y2"_s),
                                          Attr(e, u"x2"_s) - Attr(e, u"x1"_s));
            EXPECT_NEAR(ang, std::numbers::pi / 6, 0.01);
        }
    }
}

} // namespace
} // namespace kvt::test
