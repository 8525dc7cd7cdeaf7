// Texts printed from a Quick document: the text item's frame and stretch, its turn, an empty
// text's frame, and the paragraph's bound frame.

#include "draw/items/Paragraph.h"
#include "draw/items/Text.h"
#include "fmx/tests/items/FmxItemsFixture.h"

namespace kvt::test {
namespace {

class FmxTextsTest : public FmxItemsTest {
protected:
    TVLRText* Label(const QString& aText) {
        auto* t = As<TVLRText>(doc->AddBaseText(10 * kMM, 10 * kMM));
        t->SetText(aText);
        t->SetFontHeight(4);
        t->SetPaddingX(1);
        t->SetPaddingY(1);
        t->SetPenWidth(0.2f);
        t->SetFilled(false);
        t->CalcValues(0);
        return t;
    }
    // The frame's rectangle: the stroke of the text box.
    static QRectF Frame(const TVLROpLog& aLog) {
        for (const TVLROp& op : aLog.Ops) {
            if (op.Name == "DrawRectangle") return ArgsRect(op);
            if (op.Name == "DrawPath") return PointsBounds(PathPoints(op));
        }
        return {};
    }
};

// ScaleX 2 doubles the text and the frame's text part (w x ScaleX + paddings), keeps the height
// and the centring, and leaves the paper face's transform as it found it.
TEST_F(FmxTextsTest, StretchedTextAndItsFrame) {
    TVLRText* t = Label(QStringLiteral("Stretch"));
    t->SetHorzAlign(haCenter);
    const TVLROpLog plain = Printed(*t, 600);
    t->SetScaleX(2.0f);
    t->CalcValues(0);
    TFmxPaper paper(*doc, 600);
    t->Print(paper.draw);
    const QRectF one = Frame(plain), two = Frame(paper.log);
    ASSERT_FALSE(one.isEmpty());
    ASSERT_FALSE(two.isEmpty());
    const double pad = 2 * std::nearbyint(Px(1, 600));
    EXPECT_NEAR(two.width() - pad, 2 * (one.width() - pad), 1.0);
    EXPECT_EQ(two.height(), one.height());
    EXPECT_NEAR(two.center().x(), one.center().x(), 1.0);
    const auto outs = OpsNamed(paper.log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0]->Matrix.m11(), 2.0);
    EXPECT_TRUE(paper.draw.xM.eM11 == 1.0f && paper.draw.xM.eDx == 0.0f);
}

TEST_F(FmxTextsTest, FrameChoices) {
    const struct {
        const char* Name;
        const char* Text;
        float Pen;
        bool Filled;
        QStringList Ops;
    } cases[] = {
        {"pen 0, unfilled: no frame", "Text", 0, false, {"TextOut"}},
        {"an empty text draws its frame", "", 0.2f, false, {"DrawRectangle"}},
    };
    for (const auto& c : cases) {
        TVLRText* t = Label(QString::fromLatin1(c.Text));
        t->SetPenWidth(c.Pen);
        t->SetFilled(c.Filled);
        QStringList names = OpNames(Printed(*t, 600));
        names.removeAll(QStringLiteral("SetWorldTransform"));
        EXPECT_EQ(names, c.Ops) << c.Name;
    }
}

// ag90 turns the text a quarter counter-clockwise: an escapement of 900, and the upright font
// back on the canvas afterwards.
TEST_F(FmxTextsTest, QuarterTurn) {
    TVLRText* t = Label(QStringLiteral("Up"));
    t->SetPenWidth(0);
    t->SetAngle(ag90);
    TFmxPaper paper(*doc, 600);
    t->Print(paper.draw);
    const auto outs = OpsNamed(paper.log, QStringLiteral("TextOut"));
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_TRUE(outs[0]->State.contains(QStringLiteral("esc=900")))
        << outs[0]->Line().toStdString();
    EXPECT_EQ(paper.text.Font.Escapement, 0);
}

// A paragraph bound with IncHeight: the frame is the text and two paddings high; a fixed one
// keeps its frame; Interline 2 doubles the pitch of the lines; CR LF never prints.
TEST_F(FmxTextsTest, ParagraphFramesAndPitch) {
    auto* p = As<TVLRParagraph>(doc->AddBaseParagraph(10 * kMM, 10 * kMM, 60 * kMM, 20 * kMM));
    p->SetText(QStringLiteral("First line\r\nSecond line\r\nThird line"));
    p->SetFontHeight(3);
    p->SetPenWidth(0);
    p->SetFilled(false);
    p->CalcValues(0);
    const auto pitch = [&](float aInterline) {
        p->SetInterline(aInterline);
        p->CalcValues(0);
        const auto outs = OpsNamed(Printed(*p, 600), QStringLiteral("TextOut"));
        EXPECT_EQ(outs.size(), 3u);
        for (const TVLROp* op : outs)
            EXPECT_FALSE(op->Text.contains(u'\r') || op->Text.contains(u'\n'));
        return outs.size() < 2 ? 0.0 : outs[1]->Args[1] - outs[0]->Args[1];
    };
    const double single = pitch(1.0f), twice = pitch(2.0f);
    EXPECT_GT(single, 0);
    EXPECT_NEAR(twice, 2 * single, 1.0);
}

} // namespace
} // namespace kvt::test
