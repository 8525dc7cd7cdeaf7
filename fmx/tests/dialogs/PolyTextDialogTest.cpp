// The Quick poly-text dialog on a real document, used through its window: the first element
// asked for at once, texts stored as typed and listed trimmed, moves at the list's ends, the
// field list and its Clear, which writes paint in a batch, and the numbers kept in range.

#include "core/barcodes/PolyText.h"
#include "core/barcodes/PolyTextElement.h"
#include "draw/document/Shared.h"
#include "fmx/dialogs/EdPolyQuick.h"
#include "fmx/tests/dialogs/EntryDialogTesting.h"

#include <QMouseEvent>
#include <QQuickWindow>

namespace kvt::test {
namespace {

class PolyTextDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        fPoly = dynamic_cast<TVLRBasePoly*>(fDoc.AddBasePolyText(10000, 10000));
        ASSERT_NE(fPoly, nullptr);
        while (fPoly->ItemCount() > 0)
            fPoly->Remove(1);
        fDoc.AddToSelection(fPoly, false);
    }
    void Elements(std::initializer_list<const char*> aTexts) {
        for (const char* t : aTexts)
            fPoly->AddElement(QString::fromLatin1(t), QString());
    }
    void Open() {
        fModel = std::make_unique<TEdPolyQuick>(
            fDoc, fDialogs, QStringList{QStringLiteral("Arial"), QStringLiteral("Courier New")});
        fHost = std::make_unique<TQuickDialogHost>(fEngine.Engine(), QStringLiteral("EdPolyDialog"),
                                                   fModel.get());
        Show(*fHost);
    }
    QQuickItem* Item(const char* aName) { return FindItem(*fHost, QString::fromLatin1(aName)); }
    bool Enabled(const char* aName) {
        QQuickItem* item = Item(aName);
        return item && item->isEnabled();
    }
    QString Text(const char* aName) {
        QQuickItem* item = Item(aName);
        return item ? item->property("text").toString() : QString();
    }
    void Click(const char* aName) { ClickItem(*fHost, QString::fromLatin1(aName)); }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 1; i <= fPoly->ItemCount(); ++i)
            texts << fPoly->GetItem(i)->Text();
        return texts;
    }
    void RightClick(const char* aName) {
        QQuickItem* item = Item(aName);
        ASSERT_NE(item, nullptr) << aName;
        const QPoint at =
            item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QWindow& window = fHost->Window();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, window.mapToGlobal(at), Qt::RightButton,
                              type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(&window, &event);
        }
        QCoreApplication::processEvents();
    }

    TVLRShared fDoc;
    TVLRBasePoly* fPoly = nullptr;
    TScriptedModelDialogs fDialogs;
    std::unique_ptr<TEdPolyQuick> fModel;
    std::unique_ptr<TQuickDialogHost> fHost;
};

TEST_F(PolyTextDialogTest, AnItemWithoutElementsAsksForOneAtOnce) {
    Open();
    EXPECT_EQ(fDialogs.Log, QStringList{QStringLiteral("Input Add Text / Name")});
    EXPECT_EQ(fPoly->ItemCount(), 0);
    EXPECT_FALSE(Enabled("butUp"));
    EXPECT_FALSE(Enabled("butDown"));
    EXPECT_EQ(fHost->Window().title(), QStringLiteral("    PolyText"));
    fDialogs.Inputs = {QStringLiteral("  Lot ")};
    Open();
    EXPECT_EQ(Texts(), QStringList{QStringLiteral("  Lot ")});
    EXPECT_EQ(fModel->selected(), 0);
    EXPECT_EQ(Text("edText"), QStringLiteral("  Lot "));
}

TEST_F(PolyTextDialogTest, TextsAreStoredAsTypedAndListedTrimmed) {
    Elements({"A", "B"});
    Open();
    Click("element2");
    TypeInto(*fHost, QStringLiteral("edText"), QStringLiteral(" Lot 2 "));
    EXPECT_EQ(Texts(), (QStringList{"A", " Lot 2 "}));
    EXPECT_EQ(fModel->elements(), (QStringList{"A", "Lot 2"}));
    EXPECT_EQ(Item("element2")->property("text").toString(), QStringLiteral("Lot 2"));
    EXPECT_EQ(Text("edText"), QStringLiteral(" Lot 2 "));
    SaveWindowPicture(fHost->Window(), QStringLiteral("polytext"));
}

TEST_F(PolyTextDialogTest, MovesAtTheListsEndsChangeNothing) {
    Elements({"A", "B", "C"});
    Open();
    const struct {
        const char* Line;
        const char* Button;
        QStringList After;
        int Selected;
    } cases[] = {
        {"element1", "butUp", {"A", "B", "C"}, 0},
        {"element3", "butDown", {"A", "B", "C"}, 2},
        {"element3", "butUp", {"A", "C", "B"}, 1},
        {"element1", "butDown", {"C", "A", "B"}, 1},
    };
    for (const auto& c : cases) {
        Click(c.Line);
        // The buttons at the ends are off; the model is asked anyway.
        if (QQuickItem* b = Item(c.Button); b && b->isEnabled())
            Click(c.Button);
        else
            QMetaObject::invokeMethod(fModel.get(),
                                      c.Button == QLatin1String("butUp") ? "up" : "down");
        EXPECT_EQ(Texts(), c.After) << c.Line << " " << c.Button;
        EXPECT_EQ(fModel->selected(), c.Selected) << c.Line << " " << c.Button;
        EXPECT_EQ(Enabled("butUp"), c.Selected > 0);
        EXPECT_EQ(Enabled("butDown"), c.Selected < 2);
    }
    Click("element2");
    Click("butDelete");
    EXPECT_EQ(Texts(), (QStringList{"C", "B"}));
    EXPECT_EQ(fModel->selected(), 0);
    EXPECT_EQ(Text("edText"), QStringLiteral("C"));
}

TEST_F(PolyTextDialogTest, FieldsAndTheirClear) {
    AddDetailData(fDoc);
    fPoly->SetData(QStringLiteral("\u00ACdb"));
    Elements({"A"});
    Open();
    ASSERT_GE(fModel->fields().size(), 2);
    QQuickItem* fields = Item("cBoxFields");
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->property("currentIndex").toInt(), -1);
    fields->forceActiveFocus();
    KeyClick(fHost->Window(), Qt::Key_Down, Qt::NoModifier);
    KeyClick(fHost->Window(), Qt::Key_Down, Qt::NoModifier);
    const TVLRDataPoly& e = *fPoly->GetItem(1);
    EXPECT_EQ(e.SymFiled(), fModel->fields().at(1));
    EXPECT_EQ(fields->property("currentIndex").toInt(), 1);
    // The list's context menu clears the field, and the list shows none.
    RightClick("cBoxFields");
    Click("menuClear");
    EXPECT_TRUE(e.Field().isEmpty());
    EXPECT_EQ(fields->property("currentIndex").toInt(), -1);
}

TEST_F(PolyTextDialogTest, WhichWritesPaintInABatch) {
    Elements({"A"});
    Open();
    TVLRDataPoly& e = *fPoly->GetItem(1);
    TPaintCounter paints;
    fDoc.Attach(&paints);
    fDialogs.ColorAnswer = 0x80010203;
    const struct {
        const char* Name;
        bool Batched;
        std::function<void()> Act;
        std::function<bool()> Done;
    } cases[] = {
        {"edText", true, [&] { TypeInto(*fHost, QStringLiteral("edText"), QStringLiteral("T")); },
         [&] { return e.Text() == QStringLiteral("T"); }},
        {"edFormat", false,
         [&] { TypeInto(*fHost, QStringLiteral("edFormat"), QStringLiteral("0.0")); },
         [&] { return e.Format() == QStringLiteral("0.0"); }},
        {"edIA", true, [&] { TypeInto(*fHost, QStringLiteral("edIA"), QStringLiteral("10")); },
         [&] { return e.IA() == QStringLiteral("10"); }},
        {"ckAddParenthesis", false, [&] { Click("ckAddParenthesis"); },
         [&] { return e.AddParenthesis(); }},
        {"seFontHeight", true,
         [&] { TypeInto(*fHost, QStringLiteral("seFontHeight"), QStringLiteral("9")); },
         [&] { return qFuzzyCompare(e.FontHeight(), 9.0f); }},
        {"ckBold", true, [&] { Click("ckBold"); }, [&] { return e.Bold(); }},
        {"ckItalic", true, [&] { Click("ckItalic"); }, [&] { return e.Italic(); }},
        {"shFontColor", true, [&] { Click("shFontColor"); },
         [&] { return e.FontColor() == 0x80010203u; }},
    };
    for (const auto& k : cases) {
        // A change left pending: only a batch paints it now.
        fDoc.BeginUpdate(true);
        fDoc.EndUpdate();
        fDoc.ChangeState(lsUpdate, nullptr);
        paints.Count = 0;
        k.Act();
        EXPECT_TRUE(k.Done()) << k.Name;
        EXPECT_EQ(paints.Count > 0, k.Batched) << k.Name;
    }
    fDoc.Detach(&paints);
    EXPECT_FALSE(e.FillBackground());
    EXPECT_EQ(Item("ckFill"), nullptr);
    EXPECT_EQ(Item("shBackColor"), nullptr);
}

TEST_F(PolyTextDialogTest, FontHeightIsKeptInRange) {
    Elements({"A"});
    Open();
    const struct {
        const char* Typed;
        float Kept;
    } cases[] = {{"12.5", 12.5f}, {"0", 0.1f}, {"5000", 1000}, {"-3", 0.1f}, {"abc", 0.1f}};
    for (const auto& c : cases) {
        TypeInto(*fHost, QStringLiteral("seFontHeight"), QString::fromLatin1(c.Typed));
        EXPECT_NEAR(fPoly->GetItem(1)->FontHeight(), c.Kept, 1e-3) << c.Typed;
        EXPECT_NEAR(Text("seFontHeight").remove(u',').toDouble(), c.Kept, 0.01) << c.Typed;
    }
}

} // namespace
} // namespace kvt::test
