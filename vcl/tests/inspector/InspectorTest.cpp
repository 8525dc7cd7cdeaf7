// The inspector control on a real document: initial state, watching, notices, scrolling,
// linked values and screenshots.

#include "vcl/inspector/Inspector.h"

#include "core/tests/editing/PropFixture.h"
#include "draw/tests/inspector/InspectorTesting.h"

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// Counts the editors the edit-on-create notice opens.
class TCountingInspector : public TVLRInspector {
public:
    using TVLRInspector::TVLRInspector;
    std::vector<TInspectorCell> Opened;

protected:
    void PropEditor(int32_t aRow, int32_t aCell) override { Opened.push_back({aRow, aCell}); }
};

class InspectorTest : public PropTest {
protected:
    void SetUp() override {
        PropTest::SetUp();
        inspector.Watch(nullptr);
        insp = std::make_unique<TCountingInspector>();
        insp->resize(240, 600);
        insp->show();
    }
    void TearDown() override {
        insp.reset();
        PropTest::TearDown();
    }
    void SetRows(TJson aRows, int aHeight) {
        insp->resize(240, aHeight);
        insp->Rows().Rows() = std::move(aRows);
        insp->FillInspector(true);
    }

    TDPIGuard dpi{96};
    std::unique_ptr<TCountingInspector> insp;
};

TEST_F(InspectorTest, InitialState) {
    EXPECT_EQ(TJSONUtils::DPI, insp->logicalDpiX());
    EXPECT_EQ(insp->InspectPropBase().Mask(), 0x3FFFFFu);
    EXPECT_EQ(insp->InspectProp(), TKVTInpectorTypes::FromMask(0x3FFFF) - iyDataImage - iyRank);
    EXPECT_EQ(insp->Options(), (TKVInspectorOptions{ioEditTextOnCreate, ioMouseWheel}));
    EXPECT_EQ(insp->BackColor(), clWindow);
    EXPECT_EQ(insp->TitleColor(), clBlack);
    EXPECT_EQ(insp->ValueColor(), clBlue);
    EXPECT_EQ(insp->EditColor(), clWhite);
    EXPECT_EQ(insp->SelColor(), clNavy);
    EXPECT_EQ(insp->SelButColor(), clTeal);
    EXPECT_EQ(insp->ArrowColor(), clGray);
    EXPECT_EQ(insp->SelTextColor(), clWhite);
    EXPECT_EQ(insp->Vellora(), nullptr);
    EXPECT_EQ(insp->width(), 240);
    EXPECT_EQ(insp->property("ValueColor").toInt(), clBlue);
    // Made in code, the buttons and check boxes still get readable colours.
    const TInspectorColors c = insp->PaintColors();
    EXPECT_EQ(c.But, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(c.CapBut, QColor(Qt::black));
    EXPECT_EQ(c.CheckBorder, QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(c.ButPres, QColor(0, 0x80, 0x80));
    EXPECT_EQ(c.Back, insp->palette().color(QPalette::Base));
}

TEST_F(InspectorTest, WatchingOneDocumentAtATime) {
    TPropLabel other;
    insp->SetVellora(&doc);
    insp->setProperty("Vellora", QVariant::fromValue<QObject*>(&other));
    EXPECT_EQ(doc.ObserverCount(), 0);
    EXPECT_EQ(other.ObserverCount(), 1);
    doc.Add(itRectangle);
    doc.ChangeValue(chSelect);
    EXPECT_EQ(insp->Rows().RowCount(), 0);
    other.Add(itRectangle);
    other.ChangeValue(chSelect);
    const int shown = insp->Rows().RowCount();
    EXPECT_GT(shown, 0);
    insp->SetVellora(nullptr);
    EXPECT_EQ(other.ObserverCount(), 0);
    EXPECT_EQ(insp->Rows().RowCount(), shown);

    auto gone = std::make_unique<TPropLabel>();
    insp->SetVellora(gone.get());
    gone.reset();
    EXPECT_EQ(insp->Vellora(), nullptr);
    insp->SetVellora(&doc);
    doc.ChangeValue(chSelect);
    EXPECT_GT(insp->Rows().RowCount(), 0);
}

TEST_F(InspectorTest, NoticesRebuildKeepOrResetTheFirstRow) {
    insp->SetVellora(&doc);
    for (TKVTItemType kind : {itText, itRectangle, itLine, itBarcode})
        doc.Add(kind, false);
    doc.AddToSelection(doc.GetItem(2), false);
    doc.AddToSelection(doc.GetItem(1), false);
    doc.ChangeValue(chSelect);
    const int both = insp->Rows().RowCount();
    ASSERT_GT(both, 0);
    doc.ClearSelection(false);
    doc.ChangeValue(chSelect);
    EXPECT_EQ(insp->Rows().RowCount(), 0);
    doc.AddToSelection(doc.GetItem(1), false);
    insp->resize(240, 60);
    doc.ChangeValue(chSelect);
    ASSERT_TRUE(insp->Rows().GetVertScrollBarVisible());

    struct Case {
        TKVChange change;
        bool keeps;
    };
    for (const Case c : {Case{chPropItem, true}, Case{chText, true}, Case{chSelect, false},
                         Case{chInspect, false}, Case{chChText, false}}) {
        insp->Rows().fTopIndex = 1;
        insp->Edit().fEditing = true;
        doc.ChangeValue(c.change);
        EXPECT_EQ(insp->Rows().fTopIndex, c.keeps ? 1 : 0) << int(c.change);
        EXPECT_EQ(insp->Edit().fEditing, c.keeps) << int(c.change);
        if (!c.keeps) {
            EXPECT_EQ(insp->Rows().fLastTopIndex, -1);
        }
    }
}

TEST_F(InspectorTest, PointRowAndEditOnCreate) {
    insp->SetVellora(&doc);
    doc.Add(itText);
    doc.ChangeValue(chSelect);
    const int count = insp->Rows().RowCount();
    ASSERT_LT(TJSONUtils::PosProp(insp->Rows().Rows(), 1, iyPoint), 0);
    insp->SetInspectPropBase(insp->InspectPropBase() - iyPoint);
    insp->UpdateCtrl(chInspectPoint, TKVChangeValue());
    EXPECT_EQ(insp->Rows().RowCount(), count);
    // Appended once, then refreshed in place.
    insp->SetInspectPropBase(insp->InspectPropBase() + iyPoint);
    insp->UpdateCtrl(chInspectPoint, TKVChangeValue());
    EXPECT_EQ(insp->Rows().RowCount(), count + 1);
    insp->UpdateCtrl(chInspectPoint, TKVChangeValue());
    EXPECT_EQ(insp->Rows().RowCount(), count + 1);
    EXPECT_GE(TJSONUtils::PosProp(insp->Rows().Rows(), 1, iyPoint), 0);

    // The first cell whose editor kind is the low byte of fInt1 and whose "P" is fInt2.
    const TJson& row = insp->Rows().Row(0);
    TKVChangeValue v;
    v.fInt1 = 0x100 | JsonInt32(row, "Prop1");
    v.fInt2 = JsonInt32(row, "P1");
    v.fBool = true;
    insp->UpdateCtrl(chEditInspect, v);
    ASSERT_EQ(insp->Opened.size(), 1u);
    EXPECT_EQ(insp->Opened[0], (TInspectorCell{0, 1}));
    v.fBool = false;
    insp->UpdateCtrl(chEditInspect, v);
    v.fBool = true;
    insp->SetOptions({ioMouseWheel});
    insp->UpdateCtrl(chEditInspect, v);
    insp->SetOptions({ioEditTextOnCreate});
    insp->Rows().Clear();
    insp->UpdateCtrl(chEditInspect, v);
    EXPECT_EQ(insp->Opened.size(), 1u);
}

TEST_F(InspectorTest, AssignCopiesNineProperties) {
    TVLRInspector source;
    source.SetOptions({ioSelMapImage});
    source.SetInspectPropBase({iyID});
    source.SetInspectProp({iyText});
    source.SetTitleColor(1);
    source.SetValueColor(2);
    source.SetEditColor(3);
    source.SetSelColor(4);
    source.SetSelButColor(5);
    source.SetArrowColor(6);
    source.SetBackColor(7);
    source.SetVellora(&doc);
    insp->Assign(source);
    EXPECT_EQ(insp->Options(), TKVInspectorOptions{ioSelMapImage});
    EXPECT_EQ(insp->InspectPropBase(), TKVTInpectorBaseTypes{iyID});
    EXPECT_EQ(insp->InspectProp(), TKVTInpectorTypes{iyText});
    EXPECT_EQ((std::vector<TColor>{insp->TitleColor(), insp->ValueColor(), insp->EditColor(),
                                   insp->SelColor(), insp->SelButColor(), insp->ArrowColor()}),
              (std::vector<TColor>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(insp->BackColor(), clWindow);
    EXPECT_EQ(insp->Vellora(), nullptr);
}

TEST_F(InspectorTest, ScrollBarShowsTheFirstRowClamped) {
    SetRows(PlainRows(10, 20), 130);
    QScrollBar* bar = insp->verticalScrollBar();
    ASSERT_EQ(insp->Rows().fVisibleRows, 6);
    EXPECT_EQ(insp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->pageStep(), 6);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(insp->Rows().fTopIndex, 4);
    EXPECT_EQ(bar->value(), 4);
    insp->Edit().fEditing = true;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(insp->Rows().fTopIndex, 5);
    EXPECT_EQ(bar->value(), 4);
    EXPECT_FALSE(insp->Edit().fEditing);
    insp->Edit().fEditing = true;
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(insp->Rows().fTopIndex, 5);
    EXPECT_TRUE(insp->Edit().fEditing);

    const auto wheel = [&](int delta) {
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(insp->viewport(), &e);
    };
    wheel(120);
    EXPECT_EQ(insp->Rows().fTopIndex, std::max(0, 5 - QApplication::wheelScrollLines()));
    insp->SetOptions({});
    wheel(-120);
    EXPECT_EQ(insp->Rows().fTopIndex, std::max(0, 5 - QApplication::wheelScrollLines()));

    // All rows fit: no bar and the wheel does nothing.
    insp->SetOptions({ioMouseWheel});
    SetRows(PlainRows(3, 20), 130);
    EXPECT_EQ(insp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(insp->Rows().fLeftGap, 11);
    EXPECT_EQ(insp->Rows().fRightGap, 4);
    wheel(-120);
    EXPECT_EQ(insp->Rows().fTopIndex, 0);
}

TEST_F(InspectorTest, ResizeGoesBackToTheFirstRow) {
    SetRows(PlainRows(10, 20), 130);
    insp->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(insp->Rows().fTopIndex, 4);
    insp->resize(240, 110);
    EXPECT_EQ(insp->Rows().fTopIndex, 0);
    EXPECT_EQ(insp->Rows().fLastTopIndex, -1);
    EXPECT_EQ(insp->Rows().fVisibleRows, 5);
}

TEST_F(InspectorTest, Screenshots) {
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    insp->SetVellora(&doc);
    struct Shot {
        TKVTItemType kind;
        const char* name;
        bool map;
    };
    for (const Shot s :
         {Shot{itRectangle, "inspector_rectangle", false}, Shot{itText, "inspector_text", false},
          Shot{itBarcode, "inspector_barcode", false}, Shot{itImage, "inspector_image", true}}) {
        doc.ClearSelection(false);
        doc.Add(s.kind);
        insp->SetOptions(s.map
                             ? TKVInspectorOptions{ioEditTextOnCreate, ioMouseWheel, ioSelMapImage}
                             : TKVInspectorOptions{ioEditTextOnCreate, ioMouseWheel});
        insp->resize(240, 600);
        insp->show();
        doc.ChangeValue(chSelect);
        QApplication::processEvents();
        EXPECT_GT(insp->Rows().RowCount(), 0) << s.name;
        EXPECT_TRUE(insp->grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/") +
                                      QString::fromLatin1(s.name) + QStringLiteral(".png")));
    }
}

} // namespace
} // namespace kvt::test
