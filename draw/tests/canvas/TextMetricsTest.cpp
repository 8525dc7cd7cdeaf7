#include "draw/canvas/TextMetrics.h"

#include "draw/canvas/FontFace.h"
#include "draw/tests/common/DrawTesting.h"

#include <climits>
#include <gtest/gtest.h>
#include <thread>

using namespace kvt;

namespace {

// Every test starts from the state of the drawing package's start-up.
class TextMetrics : public ::testing::Test {
protected:
    void SetUp() override { TVLRCalc::Reset(); }
    void TearDown() override { TVLRCalc::Reset(); }

    struct Metrics {
        int32_t asc = 0, des = 0, und = 0, lh = 0;
        double ratio = 0;
    };
    static Metrics Settings(const QString& font, int32_t h, bool b = false, bool i = false) {
        Metrics m;
        TVLRCalc::FontSettings(font, h, b, i, m.asc, m.des, m.und, m.lh, m.ratio);
        return m;
    }
};

const QString kArial = QStringLiteral("Arial");

} // namespace

TEST_F(TextMetrics, ArialAtTenThousandUnits) {
    const Metrics m = Settings(kArial, 10000);
    EXPECT_EQ(m.asc, 8103);
    EXPECT_EQ(m.des, 1897);
    EXPECT_EQ(m.lh, 10000);
    EXPECT_EQ(m.und, 0);
    EXPECT_NEAR(m.ratio, 2048.0 / 2288.0, 1e-4);
    EXPECT_NEAR(TVLRCalc::CalcTxtSize(QStringLiteral("Hello")), 20398, 1);
    // Unkerned: with kerning the pairs AV, VA, AT, Wa, To would make it about 6 % shorter.
    EXPECT_NEAR(TVLRCalc::CalcTxtSize(QStringLiteral("AVATAR To Wa")), 64659, 1);
    EXPECT_EQ(TVLRCalc::CalcTxtSize(QString()), 0);
}

// The largest heights either way measure without leaving 32 bits: the largest cell height has
// the face's ratio of em to cell, the most negative (an em height) that of an ordinary one.
TEST_F(TextMetrics, HeightsAtThe32BitLimitsSaturate) {
    struct TCase {
        int32_t Height;
        double Ratio;
    } cases[] = {
        {INT32_MAX, 2048.0 / 2288.0}, {INT32_MIN, 2288.0 / 2048.0}, {-2048, 2288.0 / 2048.0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Height);
        const Metrics m = Settings(kArial, c.Height);
        EXPECT_NEAR(m.ratio, c.Ratio, 1e-3);
        EXPECT_GT(m.asc, 0);
        EXPECT_GT(m.des, 0);
    }
}

TEST_F(TextMetrics, WidthsAreInTheUnitOfTheHeight) {
    Settings(kArial, 10000);
    const int32_t full = TVLRCalc::CalcTxtSize(QStringLiteral("AVATAR To Wa"));
    const Metrics half = Settings(kArial, 5000);
    EXPECT_NEAR(TVLRCalc::CalcTxtSize(QStringLiteral("AVATAR To Wa")), full / 2.0, 1);
    EXPECT_NEAR(half.asc, 8103 / 2.0, 1);
    EXPECT_EQ(half.lh, 5000);
}

TEST_F(TextMetrics, TheCacheHitsOnlyOnTheSameFourKeys) {
    const Metrics first = Settings(kArial, 10000);
    const uint64_t misses = TVLRCalc::Misses();
    const Metrics again = Settings(kArial, 10000);
    EXPECT_EQ(TVLRCalc::Misses(), misses);
    EXPECT_EQ(again.asc, first.asc);
    EXPECT_EQ(again.des, first.des);
    EXPECT_EQ(again.und, first.und);
    EXPECT_EQ(again.lh, first.lh);
    EXPECT_EQ(again.ratio, first.ratio);

    struct Case {
        QString font;
        int32_t h;
        bool b, i;
    } misses_[] = {
        {kArial, 10000, false, true},                  // italic alone
        {QStringLiteral("arial"), 10000, false, true}, // name case alone
        {QStringLiteral("arial"), 10000, true, true},  // bold
        {QStringLiteral("arial"), 9000, true, true},   // height
    };
    for (const Case& c : misses_) {
        const uint64_t before = TVLRCalc::Misses();
        Settings(c.font, c.h, c.b, c.i);
        EXPECT_EQ(TVLRCalc::Misses(), before + 1) << c.font.toStdString() << " " << c.h;
    }
}

TEST_F(TextMetrics, AfterResetTheEmptyFontHitsWithZeros) {
    Settings(kArial, 10000);
    TVLRCalc::Reset();
    const uint64_t misses = TVLRCalc::Misses();
    const Metrics m = Settings(QString(), 0);
    EXPECT_EQ(TVLRCalc::Misses(), misses);
    EXPECT_EQ(m.asc, 0);
    EXPECT_EQ(m.des, 0);
    EXPECT_EQ(m.und, 0);
    EXPECT_EQ(m.lh, 10000); // fLh keeps its value through Reset
    // Any font of non-zero height is then a miss.
    Settings(kArial, 10000);
    EXPECT_EQ(TVLRCalc::Misses(), misses + 1);
}

TEST_F(TextMetrics, SecondOverloadMeasuresAndLeavesTheUnderlineValue) {
    int32_t asc, des, wid;
    double ratio;
    TVLRCalc::FontSettings(QStringLiteral("Hello"), kArial, 10000, false, false, asc, des, wid,
                           ratio);
    EXPECT_EQ(asc, 8103);
    EXPECT_EQ(des, 1897);
    EXPECT_NEAR(wid, 20398, 1);
    EXPECT_EQ(TVLRCalc::fHe(), 10000);
    EXPECT_EQ(TVLRCalc::fUnd(), 0);
    const Metrics hit = Settings(kArial, 10000);
    EXPECT_EQ(hit.und, TVLRCalc::fUnd());
}

TEST_F(TextMetrics, BitmapFontHeightIsTruncatedTenths) {
    int32_t asc, des, und;
    TVLRCalc::BitmapFontSettings(kArial, 95, true, false, asc, des, und);
    const TVLRGdiFont f = TVLRCalc::BitmapFont();
    EXPECT_EQ(f.Height, -9);
    EXPECT_EQ(f.Weight, 700);
    EXPECT_FALSE(f.Italic);
    EXPECT_EQ(asc % 10, 0);
    EXPECT_EQ(des % 10, 0);
    EXPECT_EQ(und, 0);
    EXPECT_EQ(asc, 80); // Round(1854 x 9 / 2048) x 10
    EXPECT_EQ(des, 20);
    // The bitmap canvas is not the measuring font's cache.
    EXPECT_TRUE(TVLRCalc::fName().isEmpty());
}

TEST_F(TextMetrics, StandAloneMeasurementsLeaveTheCache) {
    Settings(kArial, 10000);
    const uint64_t misses = TVLRCalc::Misses();
    int32_t w, a, d;
    SizeBaseText(QStringLiteral("Hello"), kArial, false, false, 10000, w, a, d);
    // The em is 10000 here: Hello is 4667 design units of 2048.
    EXPECT_NEAR(w, 4667 * 10000 / 2048.0, 1);
    EXPECT_NEAR(a, 1854 * 10000 / 2048.0, 1);
    EXPECT_NEAR(d, 434 * 10000 / 2048.0, 1);
    SizeText(QStringLiteral("Hello"), kArial, false, false, 10009, w, a, d);
    EXPECT_EQ(w % 10, 0);
    EXPECT_NEAR(w, 4667 * 1000 / 2048.0 * 10, 10);
    EXPECT_NEAR(a, 1854 * 1000 / 2048.0 * 10, 10);
    EXPECT_EQ(TVLRCalc::Misses(), misses);
    EXPECT_EQ(TVLRCalc::fHe(), 10000);
    EXPECT_NEAR(TVLRCalc::CalcTxtSize(QStringLiteral("Hello")), 20398, 1);
}

TEST_F(TextMetrics, DocumentMetricsAreInBaseUnits) {
    const TVLRTextMetrics metrics;
    EXPECT_NEAR(metrics.TextWidth(QStringLiteral("Hello"), kArial, 10.0f, {}), 20398, 1);
    EXPECT_EQ(metrics.TextHeight(QStringLiteral("Hello"), kArial, 10.0f, {}), 10000);
    TFontStyles bold;
    bold.Include(fsBold);
    EXPECT_GT(metrics.TextWidth(QStringLiteral("Hello"), kArial, 10.0f, bold), 20398);
}

TEST_F(TextMetrics, AlternatingFontsLoadEachFaceOnce) {
    Settings(kArial, 10000);
    Settings(QStringLiteral("Times New Roman"), 10000);
    const uint64_t loads = KVTFontFaceLoads();
    for (int i = 0; i < 10; ++i) {
        Settings(kArial, 10000 + i);
        Settings(QStringLiteral("Times New Roman"), 10000 + i);
    }
    EXPECT_EQ(KVTFontFaceLoads(), loads);
}

// Print and export threads measure while the user interface does: each has its own font.
TEST_F(TextMetrics, ThreadsMeasureTheirOwnFonts) {
    struct Run {
        QString font;
        int32_t height;
        int32_t width = 0;
        int32_t expected = 0;
    } runs[] = {{kArial, 10000}, {QStringLiteral("Courier New"), 7000}};
    for (Run& r : runs) {
        Settings(r.font, r.height);
        r.expected = TVLRCalc::CalcTxtSize(QStringLiteral("AVATAR To Wa"));
    }
    ASSERT_NE(runs[0].expected, runs[1].expected);
    auto work = [](Run* r) {
        bool same = true;
        for (int i = 0; i < 300; ++i) {
            int32_t asc, des, und, lh;
            double ratio;
            TVLRCalc::FontSettings(r->font, r->height + (i % 2), false, false, asc, des, und, lh,
                                   ratio);
            TVLRCalc::FontSettings(r->font, r->height, false, false, asc, des, und, lh, ratio);
            const int32_t w = TVLRCalc::CalcTxtSize(QStringLiteral("AVATAR To Wa"));
            same = same && w == r->expected;
            r->width = w;
        }
        if (!same) r->width = -1;
    };
    std::thread a(work, &runs[0]);
    std::thread b(work, &runs[1]);
    a.join();
    b.join();
    EXPECT_EQ(runs[0].width, runs[0].expected);
    EXPECT_EQ(runs[1].width, runs[1].expected);
}

TEST(FontFace, ArialIsLiberationSansWithItsFileMetrics) {
    const auto face = KVTFontFace(QStringLiteral("Arial"), false, false);
    EXPECT_EQ(face->ResolvedFamily().toLower(), QStringLiteral("liberation sans"));
    EXPECT_EQ(face->UnitsPerEm(), 2048);
    EXPECT_EQ(face->WinAscent(), 1854);
    EXPECT_EQ(face->WinDescent(), 434);
    EXPECT_EQ(KVTFontFace(QStringLiteral("Verdana"), false, false)->ResolvedFamily().toLower(),
              QStringLiteral("dejavu sans"));
    // No ligatures: "fl" is as wide as its letters.
    EXPECT_EQ(face->Advance(QStringLiteral("fl")),
              face->Advance(QStringLiteral("f")) + face->Advance(QStringLiteral("l")));
}

// A family the system cannot resolve measures and prints with a substitute instead of failing
// the layout or the printout that asked for it.
TEST_F(TextMetrics, AnUnknownFamilyIsSubstituted) {
    const QString unknown = QStringLiteral("No Such Family 8472");
    Metrics m;
    ASSERT_NO_THROW(m = Settings(unknown, 5000));
    EXPECT_EQ(m.lh, 5000);
    EXPECT_NEAR(m.asc + m.des, 5000, 2);
    EXPECT_GT(TVLRCalc::CalcTxtSize(QStringLiteral("Hello")), 0);
    kvt::test::TImageContext c(200, 100, 300);
    c.text->Font.Name = unknown;
    c.text->Font.Height = -40;
    ASSERT_NO_THROW(c.text->TextOut(10, 10, QStringLiteral("Hello")));
    EXPECT_FALSE(kvt::test::InkBounds(c.Grey()).isEmpty());
}
