// The label sheet as one undo step: what a set-up dialog changed (the sheet, the print run,
// the merge choices and the typed records) comes back whole on undo and goes again on redo,
// and an unchanged sheet records nothing. The reader's message for JSON text that stops
// short: one line, the place and the reason, not the text it read.

#include "TestLabel.h"
#include "core/document/commands/SheetCmd.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/rtl/Exception.h"

#include <QBuffer>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

const QString kRecords =
    QStringLiteral(R"({"People":[{"name":"Ann","n":1},{"name":"Bob","n":2}]})");

// What the sheet dialogs show of a document, as one comparable text.
QString Sheet(TVLRBaseLabel& aDoc) {
    const TVLRMeasure& m = *aDoc.Measure();
    const TVLRBasePrintInfo& p = *aDoc.PrintInfo();
    const TVLRData& d = *aDoc.Data();
    QStringList bindings;
    for (int32_t i = 0; i < d.Datasets()->Count(); ++i)
        bindings << d.Datasets()->Items(i)->Caption();
    return QStringLiteral("%1x%2 %3 rows %4 cols %5 paper | labs %6 first %7,%8 rep %9 | "
                          "%10 sel %11 kind %12 link %13 save %14 repeat %15 [%16]")
        .arg(m.Width())
        .arg(m.Height())
        .arg(m.Rows())
        .arg(m.Columns())
        .arg(m.PaperName())
        .arg(p.NumLabs())
        .arg(p.FirstRow())
        .arg(p.FirstCol())
        .arg(p.Repetition())
        .arg(d.Json())
        .arg(d.DataSel())
        .arg(int(d.DataType()))
        .arg(d.LinkData())
        .arg(d.SaveJson())
        .arg(d.FieldRepeat())
        .arg(bindings.join(u','));
}

TEST(SheetStepTest, ADialogsChangesUndoAndRedoAsOneStep) {
    TVLRMsg::LoadResources(QString());
    TTestLabel doc;
    ASSERT_TRUE(doc.Options().Contains(loUndoRedo));
    const QString before = Sheet(doc);
    doc.MarkSaved();

    auto step = std::make_unique<TVLRSheetSnapshot>(doc);
    // As a dialog applies them: records typed, the sheet and the run changed, the records
    // picked.
    doc.BeginUpdate(true);
    doc.Data()->SetJson(kRecords);
    doc.Measure()->SetColumns(2);
    doc.Measure()->SetRows(5);
    doc.Measure()->SetWidth(70);
    doc.PrintInfo()->SetNumLabs(12);
    doc.PrintInfo()->SetFirstRow(3);
    doc.PrintInfo()->SetRepetition(2);
    doc.Data()->SetDataSel(QStringLiteral("People"));
    doc.Data()->SetLinkData(true);
    doc.Data()->SetSaveJson(true);
    doc.Data()->SetFieldRepeat(QStringLiteral("n"));
    doc.EndUpdate();
    ASSERT_TRUE(TVLRSheetCmd::AddCommand(doc, std::move(step)));
    const QString after = Sheet(doc);
    ASSERT_NE(after, before);
    ASSERT_EQ(doc.Data()->DataType(), dtyJson);
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_TRUE(doc.ChangedSinceSave());

    // Undone, the sheet is as saved: the step holds the change its setters reported first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        doc.Undo();
        EXPECT_EQ(Sheet(doc), before);
        EXPECT_FALSE(doc.ChangedSinceSave());
        EXPECT_EQ(doc.UndoCount(), 0);
        EXPECT_EQ(doc.RedoCount(), 1);
        doc.Redo();
        EXPECT_TRUE(doc.ChangedSinceSave());
        EXPECT_EQ(Sheet(doc), after);
        EXPECT_EQ(doc.Data()->DataType(), dtyJson);
        EXPECT_EQ(doc.UndoCount(), 1);
        EXPECT_EQ(doc.RedoCount(), 0);
    }

    // A dialog closed without a change records nothing; a new change drops the redo step.
    EXPECT_FALSE(TVLRSheetCmd::AddCommand(doc, std::make_unique<TVLRSheetSnapshot>(doc)));
    doc.Undo();
    auto again = std::make_unique<TVLRSheetSnapshot>(doc);
    doc.Measure()->SetColumns(2);
    EXPECT_TRUE(TVLRSheetCmd::AddCommand(doc, std::move(again)));
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_EQ(doc.RedoCount(), 0);

    // Without undo recording the change stays, unrecorded.
    doc.SetOptions({});
    auto unrecorded = std::make_unique<TVLRSheetSnapshot>(doc);
    doc.Measure()->SetColumns(1);
    EXPECT_FALSE(TVLRSheetCmd::AddCommand(doc, std::move(unrecorded)));
    EXPECT_EQ(doc.UndoCount(), 1);
}

TEST(SheetStepTest, ADatasetNamedWithoutItsBindingKeepsItsKindThroughUndo) {
    // A document read with a database source: the binding comes when a run needs it.
    TVLRMsg::LoadResources(QString());
    TTestLabel doc;
    doc.Data()->MigrateDataSel(QStringLiteral("Customers"));
    doc.Data()->SetLinkData(true);
    auto step = std::make_unique<TVLRSheetSnapshot>(doc);
    doc.Data()->SetJson(kRecords);
    doc.Data()->SetDataSel(QStringLiteral("People"));
    ASSERT_TRUE(TVLRSheetCmd::AddCommand(doc, std::move(step)));
    doc.Undo();
    EXPECT_EQ(doc.Data()->DataSel(), QStringLiteral("Customers"));
    EXPECT_EQ(doc.Data()->DataType(), dtyDataset);
    EXPECT_TRUE(doc.Data()->Json().isEmpty());
    EXPECT_EQ(doc.Data()->Datasets()->Count(), 0);
}

TEST(SheetStepTest, JsonTextThatStopsShortIsToldInOneLineWithItsPlace) {
    TVLRMsg::LoadResources(QString());
    const QByteArray picture(20000, 'A');
    const struct {
        const char* Name;
        QByteArray Text;
        const char* Where;
    } cases[] = {
        {"inside a long string", "{\n  \"Version\": 3,\n  \"Logo\": \"" + picture.left(9000),
         "line 3, column "},
        {"after a key", "{\n  \"Version\": 3,\n  \"Items\"", "line 3, column 10"},
        {"a stray letter", "{\n\"Version\": 3 x}", "line 2, column 14"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestLabel doc;
        QByteArray bytes = c.Text;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        try {
            doc.LoadJsonFromStream(&buffer);
            ADD_FAILURE() << "read";
        } catch (const EReadError& e) {
            const QString m = e.Message();
            EXPECT_TRUE(m.startsWith(QStringLiteral("Not valid JSON at "))) << m.toStdString();
            EXPECT_TRUE(m.contains(QLatin1String(c.Where))) << m.toStdString();
            EXPECT_FALSE(m.contains(u'\n')) << m.toStdString();
            EXPECT_FALSE(m.contains(QStringLiteral("AAAA"))) << m.toStdString();
            EXPECT_LT(m.size(), 200) << m.toStdString();
        }
    }
}

} // namespace
} // namespace kvt
