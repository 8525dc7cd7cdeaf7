// The document's small questions as Quick dialogs, answered through their windows while the
// document waits: the input box, a value list's text, a number or date answer, and a picture
// file; and the nested input box of the table dialog opened from the module's entry point.

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/items/Table.h"
#include "core/items/TablePart.h"
#include "fmx/dialogs/AnswersQuick.h"
#include "fmx/dialogs/EdTableQuick.h"
#include "fmx/dialogs/QuickDialogs.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/dialogs/EntryDialogTesting.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

class AnswerDialogsTest : public DialogTest {
protected:
    TVelloraFMX fDoc;
    TVLRQuickDialogs fDialogs{fDoc, fEngine.Engine()};
};

// Types aText into the focused field of aWindow over what it holds.
void Retype(QQuickWindow& aWindow, const QString& aName, const QString& aText) {
    ClickIn(aWindow, aName);
    KeyClick(aWindow, Qt::Key_A, Qt::ControlModifier);
    TypeText(aWindow, aText);
}

TEST_F(AnswerDialogsTest, TheInputBoxAnswersTheTextOrNothing) {
    WhenShown(QStringLiteral("Lot"), [](QQuickWindow& aWindow) {
        EXPECT_EQ(WaitForItem(aWindow, QStringLiteral("labPrompt"))->property("text"),
                  QStringLiteral("Answer:"));
        // The default is offered selected: typing replaces it.
        TypeText(aWindow, QStringLiteral("L-42"));
        SaveWindowPicture(aWindow, QStringLiteral("answer-input"));
        ClickIn(aWindow, QStringLiteral("butOK"));
    });
    EXPECT_EQ(fDialogs.TextAnswer(QStringLiteral("Lot"), QStringLiteral("Answer:"),
                                  QStringLiteral("L-1")),
              QStringLiteral("L-42"));
    // Enter is OK; Cancel and closing the window answer nothing.
    WhenShown(QStringLiteral("Lot"), [](QQuickWindow& aWindow) {
        WaitForItem(aWindow, QStringLiteral("edValue"));
        TypeText(aWindow, QStringLiteral("  \r"));
    });
    EXPECT_EQ(fDialogs.TextAnswer(QStringLiteral("Lot"), {}, QStringLiteral("L-1")),
              QStringLiteral("  "));
    WhenShown(QStringLiteral("Lot"), [](QQuickWindow& aWindow) {
        WaitForItem(aWindow, QStringLiteral("edValue"));
        TypeText(aWindow, QStringLiteral("X"));
        ClickIn(aWindow, QStringLiteral("butCancel"));
    });
    EXPECT_EQ(fDialogs.TextAnswer(QStringLiteral("Lot"), {}, QStringLiteral("L-1")), std::nullopt);
    WhenShown(QStringLiteral("Lot"), [](QQuickWindow& aWindow) { aWindow.close(); });
    EXPECT_EQ(fDialogs.TextAnswer(QStringLiteral("Lot"), {}, {}), std::nullopt);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(AnswerDialogsTest, AValueListOffersItsTextsOrTheApplications) {
    TVLRData& data = *fDoc.Data();
    ASSERT_TRUE(data.AddListVal(QStringLiteral("Size")));
    TKVValList& list = *data.GetListVal(1);
    list.AssignValues({QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")});
    const QString title = QStringLiteral("Select Text");
    const auto pick = [&](const QString& aCurrent, int aDowns) {
        list.SetAnsText(aCurrent);
        WhenShown(title, [aDowns](QQuickWindow& aWindow) {
            QQuickItem* box = WaitForItem(aWindow, QStringLiteral("cbListVal"));
            box->forceActiveFocus();
            for (int i = 0; i < aDowns; ++i)
                KeyClick(aWindow, Qt::Key_Down, Qt::NoModifier);
            ClickIn(aWindow, QStringLiteral("butOK"));
        });
        return fDialogs.ListValue(fDoc, list);
    };
    const struct {
        const char* Current;
        int Downs;
        const char* Chosen;
    } cases[] = {{"M", 0, "M"}, {"M", 1, "L"}, {"XL", 0, "S"}, {"L", 3, "L"}};
    for (const auto& c : cases)
        EXPECT_EQ(pick(QString::fromLatin1(c.Current), c.Downs), QString::fromLatin1(c.Chosen))
            << c.Current << " " << c.Downs;
    // The application's texts replace the list's when its handler says so.
    fDoc.OnGetListValues = [](QObject*, const QString& aName, QStringList& aItems, bool& aHandled) {
        if (aName != QStringLiteral("Size")) return;
        aItems = {QStringLiteral("Small"), QStringLiteral("Large")};
        aHandled = true;
    };
    EXPECT_EQ(pick(QStringLiteral("Large"), 0), QStringLiteral("Large"));
    EXPECT_EQ(pick(QStringLiteral("M"), 0), QStringLiteral("Small"));
    // Closing the window keeps the list's answer.
    WhenShown(title, [](QQuickWindow& aWindow) {
        SaveWindowPicture(aWindow, QStringLiteral("answer-list"));
        aWindow.close();
    });
    EXPECT_EQ(fDialogs.ListValue(fDoc, list), std::nullopt);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(AnswerDialogsTest, NumberAnswersKeepTheirSignAndRange) {
    TVLRData& data = *fDoc.Data();
    ASSERT_TRUE(data.AddAskVal(QStringLiteral("Offset")));
    TKVAskField& field = *data.GetAskField(1);
    field.SetQuestion(QStringLiteral("Offset of the batch?"));
    const QString title = QStringLiteral("Answer");
    const auto answer = [&](TKVTAskType aType, const QString& aTyped) {
        field.SetAskType(aType);
        WhenShown(title, [aTyped](QQuickWindow& aWindow) {
            EXPECT_EQ(WaitForItem(aWindow, QStringLiteral("labQuestion"))->property("text"),
                      QStringLiteral("Offset of the batch?"));
            Retype(aWindow, QStringLiteral("seNumber"), aTyped + QStringLiteral("\r"));
            ClickIn(aWindow, QStringLiteral("butOK"));
        });
        return fDialogs.Answer(field);
    };
    const struct {
        TKVTAskType Type;
        const char* Typed;
        int32_t Int;
        double Number;
    } cases[] = {
        {atInteger, "-12.7", -12, 0},
        {atInteger, "99999999999", 2147483647, 0},
        {atInteger, "41", 41, 0},
        {atNumber, "-3.25", 0, -3.25},
        {atNumber, "100000000000000000000", 0, 1e15},
    };
    for (const auto& c : cases) {
        const auto got = answer(c.Type, QString::fromLatin1(c.Typed));
        ASSERT_TRUE(got.has_value()) << c.Typed;
        EXPECT_EQ(got->Int, c.Int) << c.Typed;
        EXPECT_DOUBLE_EQ(got->Number, c.Number) << c.Typed;
    }
    // Cancel answers nothing; a text question is not asked here.
    field.SetAskType(atNumber);
    WhenShown(title, [](QQuickWindow& aWindow) {
        SaveWindowPicture(aWindow, QStringLiteral("answer-number"));
        ClickIn(aWindow, QStringLiteral("butCancel"));
    });
    EXPECT_EQ(fDialogs.Answer(field), std::nullopt);
    field.SetAskType(atText);
    EXPECT_EQ(fDialogs.Answer(field), std::nullopt);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST_F(AnswerDialogsTest, ADateAnswerTakesTheDateAndTheTimeOfDay) {
    TVLRData& data = *fDoc.Data();
    ASSERT_TRUE(data.AddAskVal(QStringLiteral("Packed")));
    TKVAskField& field = *data.GetAskField(1);
    field.SetAskType(atDateTime);
    field.SetAnsDateTime(EncodeDateTime(QDate(2024, 1, 31), QTime(8, 30, 15, 500)));
    WhenShown(QStringLiteral("Answer"), [](QQuickWindow& aWindow) {
        EXPECT_EQ(WaitForItem(aWindow, QStringLiteral("DTDay"))->property("value"), 31);
        EXPECT_EQ(VisibleItem(aWindow, QStringLiteral("seNumber")), nullptr);
        // February has no 31st: the month's last day is kept.
        Retype(aWindow, QStringLiteral("DTMonth"), QStringLiteral("2\r"));
        EXPECT_EQ(WaitForItem(aWindow, QStringLiteral("DTDay"))->property("value"), 29);
        Retype(aWindow, QStringLiteral("DTHour"), QStringLiteral("17\r"));
        Retype(aWindow, QStringLiteral("DTMinute"), QStringLiteral("75\r"));
        SaveWindowPicture(aWindow, QStringLiteral("answer-date"));
        ClickIn(aWindow, QStringLiteral("butOK"));
    });
    const auto got = fDialogs.Answer(field);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(DateTimeToQDateTime(got->DateTime), QDateTime(QDate(2024, 2, 29), QTime(17, 59, 15)));
}

// The names the file list shows, in order.
QStringList Listed(QQuickWindow& aWindow) {
    QStringList names;
    const QVariantList entries =
        WaitForItem(aWindow, QStringLiteral("lbFiles"))->property("model").toList();
    for (const QVariant& e : entries)
        names << e.toMap().value(QStringLiteral("name")).toString();
    return names;
}

TEST_F(AnswerDialogsTest, APictureFileFromTheFolderListing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("sub")));
    for (const char* name : {"logo.png", "Photo.JPG", "notes.txt", "sub/inner.jpg"})
        QFile(root.filePath(QString::fromLatin1(name))).open(QIODevice::WriteOnly);
    const QString filter = QStringLiteral("All (*.png;*.gif)|*.png;*.jpg|PNG|*.png");
    const QString title = QStringLiteral("Image");
    WhenShown(title, [&](QQuickWindow& aWindow) {
        EXPECT_EQ(WaitForItem(aWindow, QStringLiteral("labFolder"))->property("text"),
                  QDir::cleanPath(root.absolutePath()));
        EXPECT_EQ(Listed(aWindow), (QStringList{"..", "sub", "logo.png", "Photo.JPG"}));
        SaveWindowPicture(aWindow, QStringLiteral("answer-picture"));
        // Into a folder and back.
        ClickIn(aWindow, QStringLiteral("entry_sub"));
        EXPECT_EQ(Listed(aWindow), (QStringList{"..", "inner.jpg"}));
        ClickIn(aWindow, QStringLiteral("entry_.."));
        // The second filter shows PNG files only.
        WaitForItem(aWindow, QStringLiteral("cbFilter"))->forceActiveFocus();
        KeyClick(aWindow, Qt::Key_Down, Qt::NoModifier);
        EXPECT_EQ(Listed(aWindow), (QStringList{"..", "sub", "logo.png"}));
        // A name that names no file keeps the dialog open; a folder's name enters it.
        Retype(aWindow, QStringLiteral("edFileName"), QStringLiteral("missing.png\r"));
        EXPECT_TRUE(VisibleItem(aWindow, QStringLiteral("edFileName")));
        Retype(aWindow, QStringLiteral("edFileName"), QStringLiteral("sub\r"));
        EXPECT_EQ(Listed(aWindow), QStringList{QStringLiteral("..")});
        ClickIn(aWindow, QStringLiteral("entry_.."));
        ClickIn(aWindow, QStringLiteral("entry_logo.png"));
        EXPECT_EQ(WaitForItem(aWindow, QStringLiteral("edFileName"))->property("text"),
                  QStringLiteral("logo.png"));
        ClickIn(aWindow, QStringLiteral("butOK"));
    });
    EXPECT_EQ(fDialogs.PictureFile(dir.path(), filter), root.absoluteFilePath("logo.png"));
    // A typed name of another folder; Cancel answers nothing.
    WhenShown(title, [&](QQuickWindow& aWindow) {
        Retype(aWindow, QStringLiteral("edFileName"), QStringLiteral("sub/inner.jpg\r"));
    });
    EXPECT_EQ(fDialogs.PictureFile(dir.path(), filter), root.absoluteFilePath("sub/inner.jpg"));
    WhenShown(title, [](QQuickWindow& aWindow) { ClickIn(aWindow, QStringLiteral("butCancel")); });
    EXPECT_EQ(fDialogs.PictureFile(root.filePath(QStringLiteral("gone")), filter), std::nullopt);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

// An application that installs the Quick set itself is asked its lists and questions before
// printing, one window after the other; the answers are stored.
TEST_F(AnswerDialogsTest, AnInstalledSetAsksBeforePrinting) {
    TVelloraFMX doc;
    doc.SetDialogs(std::make_unique<TVLRQuickDialogs>(doc, fEngine.Engine()));
    TVLRData& data = *doc.Data();
    ASSERT_TRUE(data.AddListVal(QStringLiteral("Size")));
    data.GetListVal(1)->AssignValues({QStringLiteral("S"), QStringLiteral("M")});
    data.GetListVal(1)->SetActive(true);
    ASSERT_TRUE(data.AddAskVal(QStringLiteral("Lot")));
    ASSERT_TRUE(data.AddAskVal(QStringLiteral("Count")));
    TKVAskField& lot = *data.GetAskField(1);
    lot.SetQuestion(QStringLiteral("Lot?"));
    lot.SetAskType(atText);
    lot.SetActive(true);
    TKVAskField& count = *data.GetAskField(2);
    count.SetQuestion(QStringLiteral("How many?"));
    count.SetAskType(atInteger);
    count.SetActive(true);

    WhenShown(QStringLiteral("Select Text"), [](QQuickWindow& aWindow) {
        WaitForItem(aWindow, QStringLiteral("cbListVal"))->forceActiveFocus();
        KeyClick(aWindow, Qt::Key_Down, Qt::NoModifier);
        ClickIn(aWindow, QStringLiteral("butOK"));
    });
    doc.GetListValues();
    EXPECT_EQ(data.GetListVal(1)->AnsText(), QStringLiteral("M"));

    WhenShown(QStringLiteral("Lot?"), [](QQuickWindow& aText) {
        WaitForItem(aText, QStringLiteral("edValue"));
        TypeText(aText, QStringLiteral("L7\r"));
        WhenShown(QStringLiteral("Answer"), [](QQuickWindow& aNumber) {
            Retype(aNumber, QStringLiteral("seNumber"), QStringLiteral("-5\r"));
            ClickIn(aNumber, QStringLiteral("butOK"));
        });
    });
    doc.GetAskValues();
    EXPECT_EQ(lot.AnsText(), QStringLiteral("L7"));
    EXPECT_EQ(count.AnsInt(), -5);
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

TEST(FileNameFilters, CaptionsAndPatterns) {
    const struct {
        const char* Filter;
        QStringList Filters;
    } cases[] = {
        {"", {}},
        {"PNG|*.png", {"PNG (*.png)"}},
        {"Pictures|*.png;*.jpg; *.gif|", {"Pictures (*.png *.jpg *.gif)"}},
        // The caption's own list gives way to the patterns that follow it.
        {"All (*.png;*.gif)|*.png;*.jpg|GIF|*.gif", {"All (*.png *.jpg)", "GIF (*.gif)"}},
        // A caption without patterns is dropped.
        {"PNG|*.png|Odd", {"PNG (*.png)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameFilters(QString::fromLatin1(c.Filter)), c.Filters) << c.Filter;
}

// The module's entry point: a table without columns asks in an input box of its own first,
// then the table dialog opens on the new column.
TEST_F(AnswerDialogsTest, TheTableDialogAsksForItsFirstColumnInAWindow) {
    AddDetailData(fDoc);
    auto* table = dynamic_cast<TVLRBaseTable*>(fDoc.AddBaseTable(10000, 10000, 90000, 40000));
    ASSERT_NE(table, nullptr);
    while (table->ColumnCount() > 0)
        table->Remove(1);
    table->SetDetail(QStringLiteral("Lines"));
    fDoc.AddToSelection(table, false);
    WhenShown(QStringLiteral("Add Column"), [](QQuickWindow& aInput) {
        WaitForItem(aInput, QStringLiteral("edValue"));
        TypeText(aInput, QStringLiteral("Qty"));
        WhenShown(QStringLiteral("Table"), [](QQuickWindow& aTable) {
            EXPECT_EQ(WaitForItem(aTable, QStringLiteral("edHeaderText"))->property("text"),
                      QStringLiteral("Qty"));
            aTable.close();
        });
        ClickIn(aInput, QStringLiteral("butOK"));
    });
    QuickEditTable(fEngine.Engine(), fDoc, fDialogs, {QStringLiteral("Arial")});
    ASSERT_EQ(table->ColumnCount(), 1);
    EXPECT_EQ(table->GetColumn(1)->ColumnHead()->Text(), QStringLiteral("Qty"));
    EXPECT_TRUE(Warnings().isEmpty()) << Warnings().toStdString();
}

} // namespace
} // namespace kvt::test
