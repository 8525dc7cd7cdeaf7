// The dimension-style dialog on a real document, clicked and typed through its window: the
// style list (adding, choosing, deleting, the default style kept), the number boxes showing
// what the style kept, the edits and lists, the colour swatches, and the sample drawing and
// head-type samples as they are painted.

#include "core/document/items/DimStyle.h"
#include "draw/document/Shared.h"
#include "draw/tests/document/SharedFixture.h"
#include "fmx/dialogs/DimStlsQuick.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QGuiApplication>
#include <QLocale>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

namespace kvt::test {
namespace {

constexpr TAlphaColor kRed = 0xFFFF0000u;

// The colour dialog answers ColorAnswer and keeps the colour it was opened on.
class TAskedColor : public TScriptedDialogs {
public:
    std::optional<TAlphaColor> PickColor(TAlphaColor aColor) override {
        Asked = aColor;
        return ColorAnswer;
    }
    std::optional<TAlphaColor> Asked;
};

class DimStylesDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        fDoc.SetEditorMode(emDrawing);
    }
    void TearDown() override {
        fHost.reset();
        fModel.reset();
        QLocale::setDefault(QLocale::system());
        DialogTest::TearDown();
    }
    void Open() {
        fModel = std::make_unique<TDimStlsQuick>(
            fDoc, fDialogs, QStringList{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(),
                                                   QStringLiteral("DimStlsDialog"), fModel.get());
        Show(*fHost);
    }
    QQuickItem* Item(const char* aName) {
        QQuickItem* item = FindItem(*fHost, QString::fromLatin1(aName));
        EXPECT_NE(item, nullptr) << aName;
        return item;
    }
    QString Shown(const char* aName) { return Item(aName)->property("text").toString(); }
    void Click(const char* aName) { ClickItem(*fHost, QString::fromLatin1(aName)); }
    // Adds a style through the name box; an empty aName is typed as nothing.
    void AddStyle(const QString& aName, bool aConfirm = true) {
        Click("seAddStyle");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return FindItem(*fHost, QStringLiteral("askNameText")) != nullptr; }));
        TypeInto(*fHost, QStringLiteral("askNameText"), aName);
        const char* button = aConfirm ? "askNameOK" : "askNameCancel";
        if (FindItem(*fHost, QString::fromLatin1(button))) Click(button);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return FindItem(*fHost, QStringLiteral("askNameText")) == nullptr; }));
    }
    void ChooseStyle(int aEntry) {
        fModel->selectStyle(aEntry);
        QCoreApplication::processEvents();
    }
    TVLRDimStyle& Active() { return *fDoc.GetActiveDimStyle(); }
    // The window's pixel at aPoint of the item named aName.
    QColor PixelOf(const char* aName, QPointF aPoint) {
        QQuickItem* item = Item(aName);
        const QImage picture = fHost->Window().grabWindow();
        const QPoint p = item->mapToScene(aPoint).toPoint();
        return picture.pixelColor(p);
    }

    TVLRShared fDoc;
    std::unique_ptr<TDimStlsQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
    TAskedColor fDialogs;
};

TEST_F(DimStylesDialogTest, NumberBoxesShowWhatTheStyleKept) {
    Open();
    AddStyle(QStringLiteral("Sample"));
    ASSERT_EQ(Active().Name(), QStringLiteral("Sample"));
    EXPECT_EQ(Shown("seExtSize"), QStringLiteral("5.00"));
    EXPECT_EQ(Shown("seExtGap"), QStringLiteral("1.50"));
    struct TCase {
        const char* Box;
        const char* Typed;
        const char* Shown;
        float (TVLRDimStyle::*Get)() const;
        float Kept;
    };
    const TCase cases[] = {
        {"seFontHeight", "0.2", "0.80", &TVLRDimStyle::FontHeight, 0.8f},
        {"seFontHeight", "30", "15.00", &TVLRDimStyle::FontHeight, 15},
        {"seHeadSize", "0.1", "0.50", &TVLRDimStyle::HeadSize, 0.5f},
        {"seHeadSize", "3.5", "3.50", &TVLRDimStyle::HeadSize, 3.5f},
        {"seDimBreak", "12", "10.00", &TVLRDimStyle::DimBreak, 10},
        {"seDimPenWidth", "3", "2.00", &TVLRDimStyle::DimPenWidth, 2},
        {"seExtPenWidth", "0.05", "0.10", &TVLRDimStyle::ExtPenWidth, 0.1f},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Box) + " " + c.Typed);
        TypeInto(*fHost, QString::fromLatin1(c.Box), QString::fromLatin1(c.Typed));
        EXPECT_EQ(Shown(c.Box), QString::fromLatin1(c.Shown));
        EXPECT_FLOAT_EQ((Active().*c.Get)(), c.Kept);
    }
    // The opening is a whole number: 2.4 is 2, raised to the least opening; 30 the most.
    for (const auto& [typed, kept] : {std::pair{"2.4", 4}, {"30", 22}, {"9.6", 10}}) {
        TypeInto(*fHost, QStringLiteral("seArrowOpen"), QString::fromLatin1(typed));
        EXPECT_EQ(Active().ArrowOpen(), kept) << typed;
        EXPECT_EQ(Shown("seArrowOpen"), QStringLiteral("%1.0").arg(kept)) << typed;
    }
    // A smaller extension lowers the gap too, and both boxes show it.
    TypeInto(*fHost, QStringLiteral("seExtSize"), QStringLiteral("2"));
    EXPECT_FLOAT_EQ(Active().ExtSize(), 2);
    EXPECT_FLOAT_EQ(Active().ExtGap(), 1);
    EXPECT_EQ(Shown("seExtSize"), QStringLiteral("2.00"));
    EXPECT_EQ(Shown("seExtGap"), QStringLiteral("1.00"));
    TypeInto(*fHost, QStringLiteral("seExtGap"), QStringLiteral("1.8"));
    EXPECT_EQ(Shown("seExtGap"), QStringLiteral("1.00"));
}

TEST_F(DimStylesDialogTest, StylesAreAddedChosenByEntryAndDeleted) {
    Open();
    const QString first = Active().Name();
    EXPECT_EQ(fModel->styleNames(), QStringList{first});
    // The default style stays.
    Click("seDelStyle");
    EXPECT_EQ(Shown("messageText"), QStringLiteral("Default style cannot be removed"));
    EXPECT_EQ(fDoc.GetDimStylesCount(), 1);
    Click("messageOK");
    // A cancelled or empty name adds nothing.
    AddStyle(QStringLiteral("B"), false);
    AddStyle(QString());
    EXPECT_EQ(fDoc.GetDimStylesCount(), 1);
    // Two styles of one name: each entry activates its own style.
    AddStyle(QStringLiteral("B"));
    AddStyle(QStringLiteral("B"));
    ASSERT_EQ(fDoc.GetDimStylesCount(), 3);
    EXPECT_EQ(fModel->styleNames(), (QStringList{first, "B", "B"}));
    EXPECT_EQ(fModel->styleIndex(), 2);
    EXPECT_EQ(fDoc.GetActiveDimStyle(), fDoc.GetDimStyle(3));
    ChooseStyle(1);
    EXPECT_EQ(fDoc.GetActiveDimStyle(), fDoc.GetDimStyle(2));
    EXPECT_EQ(Item("cbDimStyles")->property("currentIndex").toInt(), 1);
    ChooseStyle(2);
    EXPECT_EQ(fDoc.GetActiveDimStyle(), fDoc.GetDimStyle(3));
    // Each shows its own values.
    TypeInto(*fHost, QStringLiteral("seFontHeight"), QStringLiteral("7"));
    ChooseStyle(1);
    EXPECT_EQ(Shown("seFontHeight"), QStringLiteral("4.00"));
    ChooseStyle(2);
    EXPECT_EQ(Shown("seFontHeight"), QStringLiteral("7.00"));
    // Deleting asks; No keeps the style.
    Click("seDelStyle");
    EXPECT_EQ(Shown("confirmText"), QStringLiteral("Delete selected style?"));
    Click("butNo");
    EXPECT_EQ(fDoc.GetDimStylesCount(), 3);
    Click("seDelStyle");
    Click("butYes");
    EXPECT_EQ(fDoc.GetDimStylesCount(), 2);
    EXPECT_EQ(fModel->styleNames(), (QStringList{first, "B"}));
    EXPECT_EQ(fModel->styleIndex(), 0);
    EXPECT_EQ(Active().ID(), 1);
    // The only other style deleted: the default one is left, selected and shown.
    ChooseStyle(1);
    Click("seDelStyle");
    Click("butYes");
    EXPECT_EQ(fModel->styleNames(), QStringList{first});
    EXPECT_EQ(Item("cbDimStyles")->property("currentIndex").toInt(), 0);
    EXPECT_EQ(Active().ID(), 1);
}

TEST_F(DimStylesDialogTest, ListsTextsAndColoursReachTheStyle) {
    Open();
    AddStyle(QStringLiteral("Sample"));
    EXPECT_EQ(fHost->Dialog().property("title").toString(), QStringLiteral("    Dimension styles"));
    EXPECT_EQ(Item("cbPosText")->property("count").toInt(), 4);
    EXPECT_EQ(fModel->textPositions().last(), QStringLiteral("Middle Remove"));
    EXPECT_EQ(Item("cbHeadType")->property("count").toInt(), 12);
    EXPECT_EQ(Item("cbHeadType")->property("displayText").toString(), QString());
    EXPECT_EQ(Item("cbLineType")->property("count").toInt(), 12);
    EXPECT_EQ(FindItem(*fHost, QStringLiteral("ckUnderline")), nullptr);

    // Texts as typed.
    TypeInto(*fHost, QStringLiteral("edPrefix"), QStringLiteral("R"));
    TypeInto(*fHost, QStringLiteral("edSuffix"), QStringLiteral(" mm"));
    TypeInto(*fHost, QStringLiteral("edFormat"), QStringLiteral("0.0"));
    EXPECT_EQ(Active().Prefix(), QStringLiteral("R"));
    EXPECT_EQ(Active().Suffix(), QStringLiteral(" mm"));
    EXPECT_EQ(Active().Format(), QStringLiteral("0.0"));
    Click("ckBold");
    EXPECT_TRUE(Active().Bold());

    // Colours: the swatch's tag picks the field; a cancelled dialog changes nothing.
    fDoc.ResetDimStyles();
    Click("shHeadColor");
    EXPECT_EQ(fDialogs.Asked, std::optional<TAlphaColor>(0xFF808080u));
    EXPECT_EQ(Active().HeadColor(), 0xFF808080u);
    EXPECT_FALSE(Active().Changed());
    fDialogs.ColorAnswer = kRed;
    Click("shDimColor");
    EXPECT_EQ(Active().DimColor(), kRed);
    EXPECT_EQ(Active().HeadColor(), 0xFF808080u);
    // Only the edited style carries the mark its dimensions are recomputed by.
    EXPECT_TRUE(Active().Changed());
    EXPECT_FALSE(fDoc.GetDimStyle(1)->Changed());
    fDialogs.ColorAnswer = 0xFF0000FFu;
    Click("shFillColor");
    Click("shHeadColor");
    EXPECT_EQ(Active().FillColor(), 0xFF0000FFu);
    EXPECT_EQ(Active().HeadColor(), 0xFF0000FFu);

    // The head-type list's sample is painted in the head and fill colours.
    fModel->setHeadType(ttFillSquare);
    QCoreApplication::processEvents();
    auto* sample = Item("cbHeadType")->property("contentItem").value<QQuickItem*>();
    ASSERT_NE(sample, nullptr);
    const QImage picture = fHost->Window().grabWindow();
    const QPointF centre = sample->mapToScene(QPointF(sample->width() / 2, sample->height() / 2));
    EXPECT_EQ(picture.pixelColor(centre.toPoint()), QColor(0, 0, 255));
    SaveWindowPicture(fHost->Window(), QStringLiteral("dim-styles"));
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(DimStylesDialogTest, TheSampleShowsTheStyle) {
    Open();
    AddStyle(QStringLiteral("Sample"));
    // Dimension A lies at y = 142 with the defaults; a thick red line shows there.
    fDialogs.ColorAnswer = kRed;
    Click("shDimColor");
    TypeInto(*fHost, QStringLiteral("seDimPenWidth"), QStringLiteral("1"));
    EXPECT_EQ(PixelOf("paintLab", QPointF(180, 142)), QColor(255, 0, 0));
    EXPECT_EQ(PixelOf("paintLab", QPointF(180, 120)), QColor(255, 255, 255));
    // Moving the line out by a smaller extension size moves the red with it.
    TypeInto(*fHost, QStringLiteral("seExtSize"), QStringLiteral("3"));
    // dl = (3 - 1.5) x 8 = 12: the line at y = 158.
    EXPECT_EQ(PixelOf("paintLab", QPointF(180, 158)), QColor(255, 0, 0));
    EXPECT_EQ(PixelOf("paintLab", QPointF(180, 142)), QColor(255, 255, 255));
    // The part is filled silver.
    EXPECT_EQ(PixelOf("paintLab", QPointF(300, 300)), QColor(0xC0, 0xC0, 0xC0));
    SaveWindowPicture(fHost->Window(), QStringLiteral("dim-styles-sample"));
}

TEST_F(DimStylesDialogTest, TheDocumentOpensItInDrawingsAndRecomputesAfterwards) {
    TVelloraFMX doc;
    doc.SetEditorMode(emDrawing);
    doc.SetDialogs(std::make_unique<TVLRQuickDialogs>(doc, fEngine.Engine()));
    const float firstExtSize = doc.GetDimStyle(1)->ExtSize();
    TVLRDimStyle::Create(&doc, QStringLiteral("Second"), 0xFF808080u, 0xFF808080u, true, true);
    // The dialog waits in its own loop: a user types there and closes the window.
    bool answered = false;
    QTimer::singleShot(0, [&] {
        QQuickWindow* window = nullptr;
        QQuickItem* box = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (auto* quick = qobject_cast<QQuickWindow*>(w); quick && quick->isVisible())
                    if ((box = FindUnder(quick->contentItem(), QStringLiteral("seExtSize")))) {
                        window = quick;
                        return true;
                    }
            return false;
        }));
        ClickAt(*window, box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
        KeyClick(*window, Qt::Key_A, Qt::ControlModifier);
        TypeText(*window, QStringLiteral("3\r"));
        window->close();
        answered = true;
    });
    doc.EditDimStyles();
    ASSERT_TRUE(answered);
    EXPECT_FLOAT_EQ(doc.GetDimStyle(2)->ExtSize(), 3);
    EXPECT_FLOAT_EQ(doc.GetDimStyle(1)->ExtSize(), firstExtSize);
    // The document recomputed the marked style's dimensions and cleared the marks.
    EXPECT_FALSE(doc.GetDimStyle(2)->Changed());
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

} // namespace
} // namespace kvt::test
