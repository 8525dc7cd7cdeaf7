// The typed-coordinate box of the Quick editor as the user sees it: centred at the top, as wide
// as the widest input, the typed text in black and only the caret in red.

#include "draw/editor/EditorPaint.h"
#include "fmx/tests/editor/EditorFixtureFMX.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST_F(EditorFMXTest, TypedInputBoxShowsBlackTextAndARedCaret) {
    Open(800, 600);
    doc->Measure()->SetLabelSizeMM(100, 60);
    doc->SetAction(eaLine);
    Surface()->forceActiveFocus();
    QCoreApplication::processEvents();
    Type(QStringLiteral("10,20"));
    ASSERT_TRUE(ed->Input().Box().Open());
    ASSERT_EQ(ed->Input().Box().Text(), QStringLiteral("10,20"));
    const TEditorInputBox box = ed->Input().PaintBox();
    EXPECT_NEAR(box.Box.center().x(), Surface()->width() / 2.0, 0.5);
    EXPECT_EQ(box.Box.top(), 2);
    const QImage shot = Render();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOT_DIR));
    shot.save(QStringLiteral(VELLORA_SCREENSHOT_DIR "/editor-input-box.png"));
    int black = 0, red = 0;
    const QRect inside = box.Box.toAlignedRect().adjusted(1, 1, -1, -1);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.red() < 90 && c.green() < 90 && c.blue() < 90) ++black;
            if (c.red() > 200 && c.green() < 70 && c.blue() < 70) ++red;
        }
    EXPECT_GT(black, 20);
    // The caret: one line of about the box's height, anti-aliased over at most two columns.
    EXPECT_GT(red, 5);
    EXPECT_LE(red, 2 * int(box.Height));
    // At the caret's place after the text.
    const float textWidth = box.Font.MeasureText(box.Text);
    const int caretX = int(box.Box.left() + box.Box.width() / 2 - textWidth / 2 + textWidth + 1);
    int caret = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = caretX - 1; x <= caretX + 1; ++x) {
            const QColor c = shot.pixelColor(x, y);
            caret += c.red() > 200 && c.green() < 70 && c.blue() < 70 ? 1 : 0;
        }
    EXPECT_EQ(caret, red);
}

} // namespace
} // namespace kvt::test
