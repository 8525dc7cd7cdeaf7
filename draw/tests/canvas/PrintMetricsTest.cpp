// Printed text sizes at each thread's resolution, and the font families a picker offers from
// the test font set.

#include "draw/canvas/PrintMetrics.h"

#include "draw/canvas/FontFace.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/common/TestFonts.h"

#include <QFile>
#include <QFontDatabase>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace kvt::test {
namespace {

TEST(PrintMetricsTest, FontPrintSizeFollowsThisThreadsResolution) {
    EXPECT_FLOAT_EQ(GetFontPrintDPI(), 96.0f);
    EXPECT_FLOAT_EQ(FontPrintSize(25.4f), 96.0f);
    {
        TFontPrintDPIScope job(1200);
        SetFontPrintDPI(0);  // ignored
        SetFontPrintDPI(-5); // ignored
        EXPECT_FLOAT_EQ(GetFontPrintDPI(), 1200.0f);
        EXPECT_FLOAT_EQ(FontPrintSize(3.0f), float(3.0 * 1200 / 25.4));
        // Another thread, a user interface measuring meanwhile, keeps its own.
        float other = 0;
        std::thread([&] { other = GetFontPrintDPI(); }).join();
        EXPECT_FLOAT_EQ(other, 96.0f);
    }
    EXPECT_FLOAT_EQ(GetFontPrintDPI(), 96.0f);
}

TEST(PrintMetricsTest, CollectFontsListsTheScalableFamiliesOnceSorted) {
    // The fonts are the test set the program's main chose (scripts/test-fonts.conf), not the
    // machine's: the picker lists exactly its families, each once, in order, whatever else
    // is installed.
    ASSERT_EQ(qgetenv("FONTCONFIG_FILE"), QByteArray(kTestFontConfig));
    QStringList fonts{QStringLiteral("old content")};
    CollectFonts(fonts);
    EXPECT_EQ(fonts, (QStringList{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif",
                                  "Liberation Mono", "Liberation Sans", "Liberation Serif"}));
}

// A copy of a font file under another foundry's name (the OS/2 table's vendor), which
// fontconfig reports as the foundry: one family from two foundries, as a machine with more
// font packages than scripts/deps installs has them.
QByteArray FromOtherFoundry(const QString& aFile, const char (&aVendor)[5]) {
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QByteArray font = file.readAll();
    const auto word = [&](qsizetype at, int bytes) {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | quint8(font[at + i]);
        return v;
    };
    const quint32 tables = word(4, 2);
    for (quint32 i = 0; i < tables; ++i) {
        const qsizetype entry = 12 + 16 * qsizetype(i);
        if (font.mid(entry, 4) == "OS/2") {
            font.replace(qsizetype(word(entry + 8, 4)) + 58, 4, aVendor, 4);
            return font;
        }
    }
    return {};
}

// Liberation Sans of a second foundry, known to Qt while the fixture lives.
class SecondFoundry : public ::testing::Test {
protected:
    void SetUp() override {
        const QByteArray font = FromOtherFoundry(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
            "XTST");
        ASSERT_FALSE(font.isEmpty());
        fId = QFontDatabase::addApplicationFontFromData(font);
        ASSERT_GE(fId, 0);
    }
    void TearDown() override {
        if (fId >= 0) QFontDatabase::removeApplicationFont(fId);
    }
    int fId = -1;
};

// Qt lists such a family once per foundry, "Liberation Sans [XTST]": the picker lists it once,
// by the name fontconfig answers to.
TEST_F(SecondFoundry, CollectFontsListsTheFamilyOnceWithoutItsFoundry) {
    const QStringList qt = QFontDatabase::families();
    ASSERT_TRUE(std::any_of(qt.begin(), qt.end(), [](const QString& f) {
        return f.startsWith(QLatin1String("Liberation Sans ["));
    })) << qt.join(u',').toStdString();
    QStringList fonts;
    CollectFonts(fonts);
    EXPECT_EQ(fonts.count(QStringLiteral("Liberation Sans")), 1) << fonts.join(u',').toStdString();
    for (const QString& f : fonts)
        EXPECT_FALSE(f.contains(u'[')) << f.toStdString();
}

// A document that names a family with a foundry, picked on another machine, draws with the
// family, whether that foundry's copy is here or not.
TEST_F(SecondFoundry, AFamilyNamedWithItsFoundryDrawsAsTheFamily) {
    const QString text = QStringLiteral("Hauptstrasse 12, No. 1");
    const auto drawn = [&](const QString& aFamily) {
        TImageContext c(400, 60);
        TVLRFont font;
        font.Family = aFamily;
        font.Size = 24;
        c.canvas->DrawText(text, 5, 40, font, TVLRPaint());
        return c.Grey();
    };
    struct TCase {
        const char* Named;
        const char* Family;
    } cases[] = {{"Liberation Sans [XTST]", "Liberation Sans"},
                 {"Liberation Serif [urw]", "Liberation Serif"},
                 {"DejaVu Serif [UKWN]", "DejaVu Serif"}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Named);
        const QString named = QString::fromLatin1(c.Named), family = QString::fromLatin1(c.Family);
        EXPECT_EQ(KVTFontFace(named, false, false)->ResolvedFamily(), family);
        EXPECT_EQ(DifferingPixels(drawn(named), drawn(family)), 0);
    }
    EXPECT_EQ(KVTFamilyName(QStringLiteral("Nimbus Roman [UKWN]")), QStringLiteral("Nimbus Roman"));
    EXPECT_EQ(KVTFamilyName(QStringLiteral("Liberation Sans")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(KVTFamilyName(QStringLiteral("[odd]")), QStringLiteral("[odd]"));
}

// Text printed at a point plus the glyph offset: the ink of "H" starts at the point's y plus
// the font's ascent less its cap height, and the letter is as tall in millimetres at 300 as at
// 1200 dpi, its size taken from the job's resolution.
TEST(PrintMetricsTest, PaperTextInkAtTwoResolutions) {
    double heightMM[2] = {0, 0};
    const int32_t resolutions[2] = {300, 1200};
    for (int i = 0; i < 2; ++i) {
        const int32_t dpi = resolutions[i];
        SCOPED_TRACE(dpi);
        const TFontPrintDPIScope job{float(dpi)};
        TImageContext c(700, 700, dpi);
        c.text->Font.Name = QStringLiteral("Arial");
        c.text->Font.Height = -int32_t(std::nearbyint(FontPrintSize(5.0f)));
        const float x = 40, y = 60;
        const QPointF off = GetInternalTextOffset(*c.text, QStringLiteral("H"));
        EXPECT_EQ(off, QPointF(0, 0));
        EXPECT_EQ(GetTextSize(*c.text, QStringLiteral("H")),
                  QSizeF(c.text->TextWidth(QStringLiteral("H")),
                         c.text->TextHeight(QStringLiteral("H"))));
        c.text->TextOut(float(x + off.x()), float(y + off.y()), QStringLiteral("H"));
        const QImage grey = c.Grey();
        const QRect ink = InkBounds(grey);
        ASSERT_FALSE(ink.isEmpty());
        const auto face = KVTFontFace(QStringLiteral("Arial"), false, false);
        const double em = c.text->Font.EmHeight();
        const double ascent = face->WinAscent() * em / face->UnitsPerEm();
        const double cap = QFontMetricsF(face->DesignFont()).capHeight() * em / face->UnitsPerEm();
        EXPECT_NEAR(ink.top(), y + ascent - cap, 1.0);
        EXPECT_NEAR(ink.bottom() + 1, y + ascent, 1.0); // "H" stands on the baseline
        heightMM[i] = (ink.height()) * 25.4 / dpi;
    }
    // 5 mm letters: the cap height, within a pixel of the coarser resolution.
    EXPECT_NEAR(heightMM[0], heightMM[1], 25.4 / 300);
    EXPECT_GT(heightMM[1], 3.0);
}

} // namespace
} // namespace kvt::test
