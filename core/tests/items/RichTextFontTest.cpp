// The rich-text word wrap measured with a real font (Liberation Sans from fonts-liberation2),
// as a front end measures it: lines stay within the width unless a lone word is wider, and no
// line breaks before a word that would still have fitted.

#include "core/items/RichTextLayout.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace kvt;

// Fontconfig keeps its configuration cache for the life of the process and frees it only on an
// explicit FcFini, which Qt never calls: not a leak of ours. Read by LeakSanitizer when present.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

namespace {

const QString kFamily = QStringLiteral("Liberation Sans");

// Font metrics need a GUI application; one is kept for the whole program (offscreen platform).
bool EnsureGuiApp() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return true;
    if (QCoreApplication::instance()) return false;
    static int argc = 1;
    static char name[] = "core_tests_items";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return app != nullptr;
}

// Fonts are measured at a large pixel size and scaled to the format's size in base units, so
// the result does not hang on the screen's resolution.
constexpr int kEmPixels = 200;

int32_t MeasureReal(const QString& aText, const TRichTextFormat& aFormat) {
    QFont font(aFormat.FontName);
    font.setPixelSize(kEmPixels);
    font.setBold(aFormat.Bold);
    font.setItalic(aFormat.Italic);
    const double px = QFontMetricsF(font).horizontalAdvance(aText);
    return static_cast<int32_t>(std::nearbyint(px * aFormat.FontSize / kEmPixels));
}

class RichTextFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No test of this program makes an application of another kind: one that did would
        // take these tests' fonts away, which is a fault of that test.
        ASSERT_TRUE(EnsureGuiApp()) << "another kind of application object already exists: "
                                       "font metrics need a QGuiApplication";
        QFont font(kFamily);
        ASSERT_EQ(QFontInfo(font).family(), kFamily)
            << "Liberation Sans is missing: install fonts-liberation2 (scripts/deps)";
    }

    static TRichTextFormat Default() {
        TRichTextFormat f;
        f.FontName = kFamily;
        f.FontSize = 4000;
        f.FontColor = 0xFF000000u;
        return f;
    }
};

// Pieces grouped into lines by their baseline row.
std::vector<std::vector<TRichTextDrawSegment>> LinesOf(
    const std::vector<TRichTextDrawSegment>& aPieces) {
    std::map<int64_t, std::vector<TRichTextDrawSegment>> byY;
    for (const TRichTextDrawSegment& p : aPieces)
        byY[p.bY].push_back(p);
    std::vector<std::vector<TRichTextDrawSegment>> out;
    for (auto& [y, line] : byY)
        out.push_back(std::move(line));
    return out;
}

} // namespace

TEST_F(RichTextFontTest, WrappedLinesFitTheWidth) {
    // Each run starts a line (a run's first word is placed without a width test), so every
    // line break inside a run comes from the measure.
    const QString text = QStringLiteral(
        "The quick brown fox jumps over the lazy dog while wide MMMM and narrow iiii words "
        "alternate with punctuation, digits 0123456789 and more plain words to fill lines."
        "<BR><B>Bold words are wider than plain ones and must wrap earlier at the same "
        "width, which this second run shows.</B>"
        "<BR><FS:7><I>Larger italic text wraps after fewer words per line than the rest.</I>"
        "</FS><BR>A Pneumonoultramicroscopicsilicovolcanoconiosis word is longer than narrow "
        "lines.");
    std::vector<TRichTextFormat> formats;
    std::vector<TRichTextParsedSegment> segs;
    TRichTextLayout::ParseRichTextInto(text, Default(), haLeft, formats, segs, false);
    const QStringList words =
        TRichTextLayout::GetPlainText(segs).split(QRegularExpression(QStringLiteral("\\s+")),
                                                  Qt::SkipEmptyParts);

    for (const int64_t maxWidth : {25000, 60000, 120000}) {
        SCOPED_TRACE(maxWidth);
        std::vector<TRichTextDrawSegment> pieces;
        TRichTextLayout::CalcPrintLayout(segs, formats, pieces, maxWidth, 10000000, 4000, 1.0f,
                                         haLeft, MeasureReal);
        const auto lines = LinesOf(pieces);
        ASSERT_GT(lines.size(), 4u);

        QStringList placed;
        for (size_t i = 0; i < lines.size(); ++i) {
            const auto& line = lines[i];
            int64_t width = 0;
            int wordsOnLine = 0;
            for (const TRichTextDrawSegment& p : line) {
                EXPECT_EQ(p.bX, width) << "pieces of a left-aligned line touch";
                width += p.Width;
                if (p.Text.trimmed().isEmpty()) continue;
                ++wordsOnLine;
                placed << p.Text;
            }
            if (width > maxWidth) {
                EXPECT_EQ(wordsOnLine, 1) << "only a lone word may pass the width: "
                                          << line.front().Text.toStdString();
            }
            // A line that wrapped inside a run could not take the next word as well.
            if (!line.back().IsLineBreak && i + 1 < lines.size()) {
                const TRichTextDrawSegment& next = lines[i + 1].front();
                const TRichTextFormat& f = formats[size_t(next.FormatIdx)];
                EXPECT_GT(width + MeasureReal(QStringLiteral(" "), f) + next.Width, maxWidth)
                    << "line " << i << " broke before \"" << next.Text.toStdString()
                    << "\" that fitted";
            }
        }
        EXPECT_EQ(placed, words) << "every word is placed once, in order";
    }
}

TEST_F(RichTextFontTest, RealMeasureFollowsTheFormat) {
    TRichTextFormat plain = Default(), bold = Default(), big = Default();
    bold.Bold = true;
    big.FontSize = 8000;
    const QString word = QStringLiteral("Measure");
    EXPECT_LT(MeasureReal(QStringLiteral("iiii"), plain), MeasureReal(QStringLiteral("MMMM"), plain));
    EXPECT_LT(MeasureReal(word, plain), MeasureReal(word, bold));
    EXPECT_NEAR(MeasureReal(word, big), 2 * MeasureReal(word, plain), 2);
}
