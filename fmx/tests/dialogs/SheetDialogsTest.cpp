// The drawing-sheet dialog on a real document: what it hides for flowcharts, the scale's
// range, the orientation and the area read-out, what OK hands back and what Cancel leaves.

#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/DrawingQuick.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QQuickWindow>

namespace kvt::test {
namespace {

class DrawingDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        fDoc.SetEditorMode(emDrawing);
        fDoc.Measure()->SetPaperName(QStringLiteral("A4"));
        fDoc.SetUnits(unM);
        fDoc.Measure()->SetDrawScale(100);
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        DialogTest::TearDown();
    }
    bool Visible(TQuickDialogHost& aHost, const char* aName) {
        return FindItem(aHost, QString::fromLatin1(aName)) != nullptr;
    }
    TVLRShared fDoc;
};

TEST_F(DrawingDialogTest, FlowchartsHideTheScaleAndStoreOne) {
    fDoc.SetEditorMode(emFlowChart);
    TDrawingQuick model(fDoc);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("DrawingDialog"), &model);
    Show(host);
    for (const char* name : {"seScale", "labScale", "labDrawArea"})
        EXPECT_FALSE(Visible(host, name)) << name;
    EXPECT_TRUE(Visible(host, "sePaperWidth"));
    ClickItem(host, QStringLiteral("butOK"));
    ASSERT_TRUE(host.Accepted());
    EXPECT_EQ(model.Values().Scale, 1);
}

TEST_F(DrawingDialogTest, AreaFollowsScaleAndOrientation) {
    TDrawingQuick model(fDoc);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("DrawingDialog"), &model);
    Show(host);
    const auto area = [&] {
        return FindItem(host, QStringLiteral("labDrawArea"))->property("text").toString();
    };
    EXPECT_EQ(host.Window().title(), QStringLiteral("    Drawing properties"));
    EXPECT_EQ(area(), QStringLiteral("Drawing Area: 21.00 m x 29.70 m"));
    const int64_t maxScale = fDoc.Measure()->GetMaxDrawScale();
    EXPECT_EQ(model.maxScale(), int(std::min<int64_t>(maxScale, INT32_MAX)));
    ClickItem(host, QStringLiteral("RaBuHor"));
    EXPECT_EQ(area(), QStringLiteral("Drawing Area: 29.70 m x 21.00 m"));
    // Either button swaps, the checked one too.
    ClickItem(host, QStringLiteral("RaBuHor"));
    EXPECT_FALSE(model.vertical());
    EXPECT_FLOAT_EQ(float(model.paperWidth()), 297);
    ClickItem(host, QStringLiteral("RaBuVer"));
    EXPECT_FLOAT_EQ(float(model.paperWidth()), 210);
    EXPECT_FLOAT_EQ(float(model.paperHeight()), 297);
    // The paper boxes leave the read-out until the scale changes.
    TypeInto(host, QStringLiteral("sePaperWidth"), QStringLiteral("100"));
    EXPECT_EQ(area(), QStringLiteral("Drawing Area: 21.00 m x 29.70 m"));
    TypeInto(host, QStringLiteral("seScale"), QStringLiteral("50"));
    EXPECT_EQ(area(), QStringLiteral("Drawing Area: 5.00 m x 14.85 m"));
    model.setScale(0);
    EXPECT_EQ(model.scale(), 1);
    TypeInto(host, QStringLiteral("edTitle"), QStringLiteral("Ground floor"));
    SaveWindowPicture(host.Window(), QStringLiteral("drawing"));
    ClickItem(host, QStringLiteral("butOK"));
    ASSERT_TRUE(host.Accepted());
    const TVLRDrawingValues v = model.Values();
    EXPECT_EQ(v.Title, QStringLiteral("Ground floor"));
    EXPECT_FLOAT_EQ(v.PaperWidth, 100);
    EXPECT_TRUE(v.Vertical);
}

TEST_F(DrawingDialogTest, CancelHandsNothingBack) {
    TDrawingQuick model(fDoc);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("DrawingDialog"), &model);
    Show(host);
    TypeInto(host, QStringLiteral("edName"), QStringLiteral("Changed"));
    ClickItem(host, QStringLiteral("butCancel"));
    EXPECT_TRUE(host.Finished());
    EXPECT_FALSE(host.Accepted());
    EXPECT_NE(fDoc.Measure()->LabelName(), QStringLiteral("Changed"));
}

} // namespace
} // namespace kvt::test
