// The label-sheet dialog on a real document, clicked through its window: roll paper, papers
// and orientation, the preview's colours, the counters and the JSON data.

#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/tests/document/SampleSheet.h"
#include "draw/document/Shared.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/dialogs/LabellingQuick.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QQuickWindow>
#include <QTest>

namespace kvt::test {
namespace {

class LabelSheetDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fDoc.SetEditorMode(emLabelling);
        fDoc.SetUnits(unMM);
    }
    void Open() {
        fModel = std::make_unique<TLabellingQuick>(fDoc, &fDialogs);
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(),
                                                   QStringLiteral("LabellingDialog"), fModel.get());
        Show(*fHost);
    }
    void Click(const char* aName) { ClickItem(*fHost, QString::fromLatin1(aName)); }
    bool Enabled(const char* aName) {
        QQuickItem* item = FindItem(*fHost, QString::fromLatin1(aName));
        return item && item->isEnabled();
    }
    QString Shown(const char* aName) {
        QQuickItem* item = FindItem(*fHost, QString::fromLatin1(aName));
        return item ? item->property("text").toString() : QString();
    }
    double Value(const char* aKey) {
        return fModel->values().value(QLatin1String(aKey)).toDouble();
    }

    TVLRShared fDoc;
    std::unique_ptr<TLabellingQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
    // The JSON button's dialog, asked through the seam.
    TScriptedDialogs fDialogs;
};

constexpr const char* kLayoutBoxes[] = {"se_gapX",    "se_gapY", "se_margLeft",
                                        "se_margTop", "se_rows", "se_columns"};

TEST_F(LabelSheetDialogTest, RollPaperResetsTheSheet) {
    Open();
    for (const auto& [key, value] : {std::pair{"gapX", 3.0},
                                     {"gapY", 2.0},
                                     {"margLeft", 5.0},
                                     {"margTop", 4.0},
                                     {"rows", 3.0},
                                     {"columns", 2.0}})
        fModel->setValue(QString::fromLatin1(key), value);
    fModel->setValue(QStringLiteral("width"), 50);
    fModel->setValue(QStringLiteral("height"), 30);
    Click("cbContinousPaper");
    EXPECT_TRUE(fModel->continousPaper());
    for (const char* key : {"gapX", "gapY", "margLeft", "margTop"})
        EXPECT_EQ(Value(key), 0) << key;
    EXPECT_EQ(Value("rows"), 1);
    EXPECT_EQ(Value("columns"), 1);
    EXPECT_EQ(fModel->paperNames().value(fModel->paperIndex()), QStringLiteral("User"));
    EXPECT_EQ(Value("paperWidth"), 50);
    EXPECT_EQ(Value("paperHeight"), 30);
    EXPECT_TRUE(Enabled("se_paperWidth"));
    for (const char* box : kLayoutBoxes)
        EXPECT_FALSE(Enabled(box)) << box;
    Click("cbContinousPaper");
    for (const char* box : kLayoutBoxes)
        EXPECT_TRUE(Enabled(box)) << box;
    EXPECT_EQ(Value("rows"), 1);
}

TEST_F(LabelSheetDialogTest, PapersAndOrientation) {
    Open();
    Click("RaBuHor");
    fModel->choosePaper(int(fModel->paperNames().indexOf(QStringLiteral("A4"))));
    EXPECT_FLOAT_EQ(float(Value("paperWidth")), 297);
    EXPECT_FLOAT_EQ(float(Value("paperHeight")), 210);
    EXPECT_FALSE(Enabled("se_paperWidth"));
    // The checked button swaps again.
    Click("RaBuHor");
    EXPECT_FLOAT_EQ(float(Value("paperWidth")), 210);
    Click("RaBuVer");
    EXPECT_FLOAT_EQ(float(Value("paperWidth")), 297);
    EXPECT_TRUE(fModel->vertical());
}

// A sheet whose labels leave the paper is not taken: OK leaves the dialog open and its footer
// says why; turned back, the sheet is taken.
TEST_F(LabelSheetDialogTest, OkRefusesASheetThatLeavesThePaper) {
    SetSampleSheet(fDoc);
    Open();
    EXPECT_EQ(Shown("labSheetFit"), QString());
    Click("RaBuHor");
    Click("butOK");
    EXPECT_FALSE(fHost->Finished());
    EXPECT_TRUE(Shown("labSheetFit").contains(QStringLiteral("8 rows of labels 37 mm high")))
        << Shown("labSheetFit").toStdString();
    Click("RaBuVer");
    EXPECT_EQ(Shown("labSheetFit"), QString());
    Click("butOK");
    EXPECT_TRUE(fHost->Finished());
    EXPECT_TRUE(fHost->Accepted());
}

// The refusal of labels too small to print (4.9 mm) is shown in the footer, clear of every
// control of the page: the roll-of-paper check box, the last of them, stays whole above it.
TEST_F(LabelSheetDialogTest, TheRefusalLeavesThePageClear) {
    Open();
    fModel->setValue(QStringLiteral("width"), 4.9);
    const QString why = Shown("labSheetFit");
    ASSERT_TRUE(why.contains(QStringLiteral("4.9 mm"))) << why.toStdString();
    QQuickItem* refusal = FindItem(*fHost, QStringLiteral("labSheetFit"));
    ASSERT_NE(refusal, nullptr);
    ASSERT_TRUE(refusal->isVisible());
    const QRectF shown = refusal->mapRectToScene(
        QRectF(0, 0, refusal->width(), std::max(refusal->height(), refusal->implicitHeight())));
    for (const char* name : {"cbContinousPaper", "RaBuVer", "se_paperHeight"}) {
        QQuickItem* control = FindItem(*fHost, QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        const QRectF box =
            control->mapRectToScene(QRectF(0, 0, control->width(), control->height()));
        EXPECT_FALSE(box.intersects(shown))
            << name << " at " << box.y() << ".." << box.bottom() << ", the refusal at " << shown.y()
            << ".." << shown.bottom();
    }
}

TEST_F(LabelSheetDialogTest, PreviewColoursFromThePrintStart) {
    Open();
    fModel->choosePaper(int(fModel->paperNames().indexOf(QStringLiteral("A4"))));
    for (const auto& [key, value] : {std::pair{"width", 40.0},
                                     {"height", 50.0},
                                     {"gapX", 5.0},
                                     {"gapY", 5.0},
                                     {"margLeft", 10.0},
                                     {"margTop", 10.0},
                                     {"rows", 3.0},
                                     {"columns", 4.0},
                                     {"firstRow", 2.0},
                                     {"firstCol", 3.0}})
        fModel->setValue(QString::fromLatin1(key), value);
    QQuickItem* paint = FindItem(*fHost, QStringLiteral("paintLab"));
    ASSERT_NE(paint, nullptr);
    const QImage picture = SaveWindowPicture(fHost->Window(), QStringLiteral("label-sheet"));
    const TLabelSheetPreview preview = fModel->Preview(int(paint->width()), int(paint->height()));
    ASSERT_TRUE(preview.Valid);
    ASSERT_EQ(preview.Labels.size(), 12u);
    const QPointF origin = paint->mapToScene(QPointF(0, 0));
    for (size_t i = 0; i < preview.Labels.size(); ++i) {
        const QPoint centre = preview.Labels[i].Rect.center() + origin.toPoint();
        EXPECT_EQ(picture.pixel(centre), i < 6 ? 0xFFFFFFE0u : 0xFFADD8E6u) << i;
    }
    // A click on a label makes it the first to print.
    const QPoint last = preview.Labels[11].Rect.center() + origin.toPoint();
    ClickAt(fHost->Window(), last);
    EXPECT_EQ(Value("firstRow"), 3);
    EXPECT_EQ(Value("firstCol"), 4);
    // A paper without a size shows the empty box.
    fModel->setValue(QStringLiteral("paperWidth"), 0);
    fModel->setValue(QStringLiteral("paperHeight"), 0);
    fModel->choosePaper(int(fModel->paperNames().indexOf(QStringLiteral("User"))));
    fModel->setValue(QStringLiteral("paperWidth"), 0);
    const QImage empty = fHost->Window().grabWindow();
    EXPECT_EQ(empty.pixel((origin + QPointF(paint->width() / 2, paint->height() / 2)).toPoint()),
              0xFF808080u);
}

TEST_F(LabelSheetDialogTest, Counters) {
    Open();
    Click("TabPrinting");
    EXPECT_FALSE(Enabled("butSaveCounter"));
    EXPECT_FALSE(Enabled("butDeleteCounter"));
    const auto add = [&](const QString& aName) {
        Click("butAddCounter");
        TypeInto(*fHost, QStringLiteral("askNameText"), aName);
        if (FindItem(*fHost, QStringLiteral("askNameOK"))) Click("askNameOK");
    };
    add(QStringLiteral("Serial"));
    EXPECT_EQ(fModel->counters(), QStringList{QStringLiteral("Serial")});
    EXPECT_TRUE(Enabled("butDeleteCounter"));
    // A name another counter has, in any case, is refused; the next add works.
    add(QStringLiteral("SERIAL"));
    EXPECT_EQ(Shown("messageText"), QStringLiteral("The name must be unique"));
    Click("messageOK");
    EXPECT_EQ(fDoc.CounterCount(), 1);
    for (int i = 2; i <= 5; ++i)
        add(QStringLiteral("C%1").arg(i));
    EXPECT_EQ(fDoc.CounterCount(), 5);
    Click("butAddCounter");
    EXPECT_EQ(Shown("messageText"), QStringLiteral("The maximum number of counters is five"));
    Click("messageOK");
    // Editing a field offers Save; Save writes the counter.
    Click("counter1");
    TypeInto(*fHost, QStringLiteral("counter_to"), QStringLiteral("99"));
    EXPECT_TRUE(Enabled("butSaveCounter"));
    Click("butSaveCounter");
    EXPECT_EQ(fDoc.GetCounter(1)->NumTo(), 99);
    EXPECT_FALSE(Enabled("butSaveCounter"));
    SaveWindowPicture(fHost->Window(), QStringLiteral("label-sheet-counters"));
    // Delete removes the selected counter.
    Click("counter2");
    Click("butDeleteCounter");
    EXPECT_EQ(fModel->counters(), (QStringList{QStringLiteral("Serial"), QStringLiteral("C3"),
                                               QStringLiteral("C4"), QStringLiteral("C5")}));
}

TEST_F(LabelSheetDialogTest, JsonDataIsComparedExactly) {
    fDoc.Data()->SetJson(QStringLiteral(R"({"Rows":[{"name":"a","Qty":1,"Note":"x"}]})"));
    Open();
    Click("TabData");
    EXPECT_EQ(fModel->datasets(), QStringList{QStringLiteral("Rows")});
    fModel->setDataIndex(0);
    // Only whole-number fields can give the repetition.
    EXPECT_EQ(fModel->repeatFields(), QStringList{QStringLiteral("Qty")});
    EXPECT_TRUE(fModel->csvRows().isEmpty());
    const struct {
        std::optional<QString> Answer;
        QString Stored;
    } cases[] = {
        {QStringLiteral(R"({"ROWS":[{"name":"a"}]})"),
         QStringLiteral(R"({"ROWS":[{"name":"a"}]})")},
        {std::nullopt, QStringLiteral(R"({"ROWS":[{"name":"a"}]})")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        fDialogs.Ok = c.Answer.has_value();
        fDialogs.EditedJson = c.Answer;
        fDialogs.Log.clear();
        Click("butJson");
        EXPECT_EQ(fDialogs.Log, QStringList{QStringLiteral("Json")});
        EXPECT_EQ(fDoc.Data()->Json(), c.Stored);
    }
    EXPECT_TRUE(fModel->datasets().isEmpty());
}

} // namespace
} // namespace kvt::test
