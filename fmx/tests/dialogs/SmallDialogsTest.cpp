// The JSON data, colour and memo dialogs, driven through their windows.

#include "fmx/dialogs/JsonDataQuick.h"
#include "fmx/dialogs/MemQuick.h"
#include "fmx/dialogs/SelColorQuick.h"
#include "fmx/tests/dialogs/DialogTesting.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace kvt::test {
namespace {

using JsonDataDialogTest = DialogTest;

TEST_F(JsonDataDialogTest, MemoShowsOnlyObjectsIndented) {
    const struct {
        const char* Given;
        const char* Shown; // with CR LF
    } cases[] = {
        {"", ""},
        {"not json", ""},
        {"[1,2]", ""},
        {"{\"Name\":\"A\"}", "{\r\n  \"Name\": \"A\"\r\n}"},
        {"{\"b\":1,\"a\":[true]}", "{\r\n  \"b\": 1,\r\n  \"a\": [\r\n    true\r\n  ]\r\n}"},
    };
    for (const auto& c : cases) {
        TJsonDataQuick model;
        model.IniDialog(QString::fromUtf8(c.Given));
        EXPECT_EQ(model.Text(), QString::fromUtf8(c.Shown)) << c.Given;
    }
}

TEST_F(JsonDataDialogTest, OkAndFormatRefuseWhatIsNotAnObject) {
    TJsonDataQuick model;
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("JsonDataDialog"), &model);
    Show(host);
    QSignalSpy messages(&model, &TJsonDataQuick::message);
    // Well-formed JSON of another kind is refused as any other text.
    const struct {
        const char* Text;
        const char* Message;
    } cases[] = {{"[1, 2]", "JSON is not valid"},
                 {"{\"a\": [1, 2", "JSON is not valid"}};
    for (const auto& c : cases)
        for (const char* button : {"butFormat", "butOK"}) {
            SCOPED_TRACE(std::string(c.Text) + " " + button);
            const QString text = QString::fromUtf8(c.Text);
            model.setText(text);
            ClickItem(host, QString::fromLatin1(button));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages.takeFirst().at(0).toString(), QString::fromUtf8(c.Message));
            QQuickItem* shown = FindItem(host, QStringLiteral("messageText"));
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown->property("text").toString(), QString::fromUtf8(c.Message));
            ClickItem(host, QStringLiteral("messageOK"));
            EXPECT_FALSE(host.Finished());
            EXPECT_EQ(model.text(), text);
        }
    model.setText(QStringLiteral("{\"k\":  \"v\"}"));
    ClickItem(host, QStringLiteral("butFormat"));
    EXPECT_EQ(model.Text(), QStringLiteral("{\r\n  \"k\": \"v\"\r\n}"));
    SaveWindowPicture(host.Window(), QStringLiteral("json-data"));
    ClickItem(host, QStringLiteral("butOK"));
    EXPECT_TRUE(host.Accepted());
    EXPECT_EQ(model.GetJson(), QStringLiteral("{\"k\":\"v\"}"));
}

TEST_F(JsonDataDialogTest, OkOnAnEmptyMemoClears) {
    TJsonDataQuick model;
    model.IniDialog(QStringLiteral("{\"a\":1}"));
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("JsonDataDialog"), &model);
    Show(host);
    model.setText(QString());
    ClickItem(host, QStringLiteral("butOK"));
    EXPECT_TRUE(host.Accepted());
    EXPECT_EQ(model.GetJson(), QString());
}

TEST_F(JsonDataDialogTest, LoadTakesTheFileAsItStands) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("data.json"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF{\"x\": \"\xC3\xA9\"}\r\n");
    file.close();
    TJsonDataQuick model;
    QSignalSpy messages(&model, &TJsonDataQuick::message);
    model.loadFile(QUrl::fromLocalFile(name));
    EXPECT_EQ(model.Text(), QStringLiteral("{\"x\": \"\u00e9\"}\r\n"));
    model.loadFile(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.json"))));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_FALSE(messages.at(0).at(0).toString().isEmpty());
    EXPECT_EQ(model.Text(), QStringLiteral("{\"x\": \"\u00e9\"}\r\n"));
}

// A message takes Enter (the keypad's too) as its OK: the document's message in a window of
// its own is answered, and a dialog's message closes while the dialog stays.
TEST_F(JsonDataDialogTest, AMessageTakesEnterAsItsOk) {
    for (const int key : {int(Qt::Key_Return), int(Qt::Key_Enter)}) {
        SCOPED_TRACE(key);
        {
            TQuickDialogHost host(fEngine.Engine(), QStringLiteral("VelloraMessageBox"), nullptr,
                                  {{QStringLiteral("text"), QStringLiteral("Cannot do that")}});
            Show(host);
            KeyWindow(host.Window(), key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return host.Finished(); }));
            EXPECT_TRUE(host.Accepted());
        }
        TJsonDataQuick model;
        TQuickDialogHost host(fEngine.Engine(), QStringLiteral("JsonDataDialog"), &model);
        Show(host);
        model.setText(QStringLiteral("[1, 2]"));
        ClickItem(host, QStringLiteral("butOK"));
        QObject* message = host.Dialog().findChild<QObject*>(QStringLiteral("message"));
        ASSERT_NE(message, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return message->property("opened").toBool(); }));
        KeyWindow(host.Window(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !message->property("visible").toBool(); }));
        EXPECT_FALSE(host.Finished());
        EXPECT_EQ(model.text(), QStringLiteral("[1, 2]"));
    }
}

using ColorDialogTest = DialogTest;

TEST_F(ColorDialogTest, AlphaBoxOnOpaqueRed) {
    TSelColorQuick model;
    model.Ini(0xFFFF0000);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("SelColorDialog"), &model);
    Show(host);
    EXPECT_EQ(host.Window().title(), QStringLiteral("Color"));
    TypeInto(host, QStringLiteral("seAlpha"), QStringLiteral("128"));
    EXPECT_EQ(model.GetSelColor(), 0x80FF0000u);
    TypeInto(host, QStringLiteral("seGreen"), QStringLiteral("16"));
    EXPECT_EQ(model.GetSelColor(), 0x80FF1000u);
    ClickItem(host, QStringLiteral("butOK"));
    EXPECT_TRUE(host.Accepted());
}

TEST_F(ColorDialogTest, ComponentsAreKeptInRange) {
    TSelColorQuick model;
    model.Ini(0xFF102030);
    const struct {
        int Which;
        double Value;
        TAlphaColor Expected;
    } cases[] = {{0, 300, 0xFFFF2030},
                 {1, -5, 0xFFFF0030},
                 {2, 17.5, 0xFFFF0012},
                 {3, 0, 0x00FF0012},
                 {4, 9, 0x00FF0012}};
    for (const auto& c : cases) {
        model.setComponent(c.Which, c.Value);
        EXPECT_EQ(model.GetSelColor(), c.Expected) << c.Which << " " << c.Value;
    }
}

TEST_F(ColorDialogTest, SavedSlotsOutliveTheDialog) {
    {
        TSelColorQuick model;
        model.Ini(0xFF00FF00);
        TQuickDialogHost host(fEngine.Engine(), QStringLiteral("SelColorDialog"), &model);
        Show(host);
        EXPECT_EQ(model.selectedSlot(), 0);
        for (const QVariant& slot : model.slotColors())
            EXPECT_EQ(slot.value<QColor>().alpha(), 0);
        ClickItem(host, QStringLiteral("butSave"));
        // A blank slot clicked, then Save: the colour goes there.
        ClickItem(host, QStringLiteral("rec05"));
        EXPECT_EQ(model.selectedSlot(), 4);
        ClickItem(host, QStringLiteral("butSave"));
        SaveWindowPicture(host.Window(), QStringLiteral("color"));
        ClickItem(host, QStringLiteral("butCancel"));
        EXPECT_TRUE(host.Finished());
        EXPECT_FALSE(host.Accepted());
    }
    TSelColorQuick next;
    next.Ini(0xFF0000FF);
    EXPECT_EQ(next.selectedSlot(), 1);
    const QVariantList saved = next.slotColors();
    EXPECT_EQ(saved[0].value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(saved[4].value<QColor>(), QColor(0, 255, 0));
    EXPECT_EQ(saved[1].value<QColor>().alpha(), 0);
    // A used slot clicked shows its colour.
    next.clickSlot(0);
    EXPECT_EQ(next.GetSelColor(), 0xFF00FF00u);
}

using MemoDialogTest = DialogTest;

TEST_F(MemoDialogTest, SizeFollowsRichText) {
    for (bool rich : {false, true}) {
        TMemQuick model;
        model.Ini(QStringLiteral("one\r\ntwo"), rich);
        TQuickDialogHost host(fEngine.Engine(), QStringLiteral("MemDialog"), &model);
        Show(host);
        EXPECT_EQ(host.Window().size(), rich ? QSize(680, 460) : QSize(440, 340));
        EXPECT_EQ(host.Window().title(), QStringLiteral("Text"));
        SaveWindowPicture(host.Window(),
                          rich ? QStringLiteral("memo-rich") : QStringLiteral("memo"));
    }
}

TEST_F(MemoDialogTest, EnterMakesALineAndEscapeStays) {
    TMemQuick model;
    model.Ini(QStringLiteral("a\r\nb"), false);
    TQuickDialogHost host(fEngine.Engine(), QStringLiteral("MemDialog"), &model);
    Show(host);
    KeyClick(host.Window(), Qt::Key_End, Qt::ControlModifier);
    TypeText(host.Window(), QStringLiteral("\r"));
    TypeText(host.Window(), QStringLiteral("c "));
    KeyClick(host.Window(), Qt::Key_Escape, Qt::NoModifier);
    EXPECT_FALSE(host.Finished());
    EXPECT_EQ(model.Text(), QStringLiteral("a\r\nb\r\nc "));
    ClickItem(host, QStringLiteral("butOK"));
    EXPECT_TRUE(host.Accepted());
}

} // namespace
} // namespace kvt::test
