// The label-sheet dialog on a real document: what it opens with, the preview's pixels and its
// click, papers and labels on a roll, counters with their questions, the data page with real
// CSV files and the JSON dialog, and what OK and Cancel leave in the document.

#include "vcl/dialogs/Labelling.h"

#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "core/rtl/Json.h"
#include "core/tests/document/SampleSheet.h"
#include "draw/document/Shared.h"
#include "vcl/controls/SpinEditFloat.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/dialogs/DialogTesting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QColor Grey(160, 160, 160);

QStringList ListTexts(const QListWidget* aList) {
    QStringList texts;
    for (int i = 0; i < aList->count(); ++i)
        texts << aList->item(i)->text();
    return texts;
}

QStringList ColumnTexts(const QTableWidget* aGrid, int aCol) {
    QStringList texts;
    for (int r = 0; r < aGrid->rowCount(); ++r)
        texts << (aGrid->item(r, aCol) ? aGrid->item(r, aCol)->text() : QString());
    return texts;
}

class LabellingTest : public ::testing::Test {
protected:
    void SetUp() override {
        TVLRMsg::LoadResources(QString());
        doc.SetEditorMode(emLabelling);
        doc.SetUnits(unMM);
    }
    QStringList CounterNames() const {
        QStringList names;
        for (int i = 1; i <= doc.CounterCount(); ++i)
            names << doc.Counter(i)->Name();
        return names;
    }
    TScriptedServices services;
    TDialogServicesScope scope{services};
    TVLRShared doc;
};

TEST_F(LabellingTest, OpensWithTheDocumentsSheetAndCaptions) {
    doc.Measure()->SetPaperName(QStringLiteral("My stock"));
    TfLabelling form;
    form.Ini(doc);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("    Label properties"));
    EXPECT_EQ(form.pcPages->tabText(2), QStringLiteral("Data"));
    // The platform's word, its mnemonic aside.
    EXPECT_EQ(form.butOK->text().remove(u'&'), QStringLiteral("OK"));
    EXPECT_EQ(form.cbPapers->count(), 27);
    EXPECT_EQ(form.cbPapers->currentIndex(), -1);
    EXPECT_FALSE(form.sePaperWidth->isEnabled());
    EXPECT_FALSE(form.sePaperHeight->isEnabled());
    EXPECT_EQ(form.seWidth->text(), QStringLiteral("60.00"));
    EXPECT_EQ(form.seRows->text(), QStringLiteral("7"));
    EXPECT_EQ(form.edFirstRow->MaxValue(), 7);
    EXPECT_EQ(form.cbFieldTypes->count(), 5);
    EXPECT_EQ(form.cbFieldTypes->itemText(4), QStringLiteral("Float"));

    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    TfLabelling a4;
    a4.Ini(doc);
    EXPECT_EQ(a4.cbPapers->currentText(), QStringLiteral("A4"));
    EXPECT_FALSE(a4.sePaperWidth->isEnabled());
}

TEST_F(LabellingTest, PreviewDrawsTheSheetAndItsLabelsInTheBox) {
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    doc.Measure()->SetRows(3);
    doc.Measure()->SetColumns(2);
    doc.PrintInfo()->SetFirstRow(2);
    doc.PrintInfo()->SetFirstCol(2);
    TfLabelling form;
    form.Ini(doc);
    ASSERT_EQ(form.paintLab->size(), QSize(290, 362));
    const struct {
        QPoint At;
        QColor Color;
    } portrait[] = {
        {{20, 4}, Qt::white},
        {{19, 4}, Grey},
        {{269, 357}, Qt::white},
        {{270, 357}, Grey},
        {{20, 3}, Grey},
        {{26 + 35, 16 + 20}, {255, 255, 204}},
        {{102 + 35, 16 + 20}, {255, 255, 204}},
        {{26 + 35, 63 + 20}, {255, 255, 204}},
        {{102 + 35, 63 + 20}, {204, 255, 255}},
        {{26 + 35, 110 + 20}, {204, 255, 255}},
        {{26, 16 + 20}, Qt::black},
        {{26 + 71, 16 + 20}, Qt::black},
    };
    for (const auto& p : portrait)
        EXPECT_EQ(form.PreviewImage().pixelColor(p.At), p.Color) << p.At.x() << "," << p.At.y();

    form.RaBuHor->click();
    EXPECT_EQ(form.sePaperWidth->text(), QStringLiteral("297.00"));
    const std::pair<QPoint, QColor> landscape[] = {
        {{4, 81}, Qt::white},    {{3, 81}, Grey},    {{4, 80}, Grey},
        {{285, 279}, Qt::white}, {{286, 279}, Grey}, {{285, 280}, Grey},
    };
    for (const auto& [at, color] : landscape)
        EXPECT_EQ(form.PreviewImage().pixelColor(at), color) << at.x() << "," << at.y();
}

TEST_F(LabellingTest, AClickOnThePreviewPicksTheFirstLabel) {
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    doc.Measure()->SetRows(3);
    doc.Measure()->SetColumns(2);
    TfLabelling form;
    form.Ini(doc);
    // Row 3, column 2 of the block at (26, 16) with steps of 76 x 47 pixels.
    QTest::mouseClick(form.paintLab, Qt::LeftButton, {}, QPoint(26 + 80, 16 + 100));
    EXPECT_EQ(form.edFirstRow->text(), QStringLiteral("3"));
    EXPECT_EQ(form.edFirstCol->text(), QStringLiteral("2"));
    EXPECT_EQ(form.PreviewImage().pixelColor(26 + 35, 110 + 20), QColor(255, 255, 204));
    QTest::mouseClick(form.paintLab, Qt::RightButton, {}, QPoint(26 + 5, 16 + 5));
    EXPECT_EQ(form.edFirstRow->text(), QStringLiteral("1"));
    QTest::mouseClick(form.paintLab, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(form.edFirstRow->text(), QStringLiteral("1"));

    // A user paper of no size: only the grey box, and clicks change nothing.
    form.cbPapers->setCurrentIndex(UserPaperIndex());
    ASSERT_TRUE(form.sePaperWidth->isEnabled());
    form.sePaperWidth->setText(QStringLiteral("0"));
    for (const QPoint at : {QPoint(20, 4), QPoint(145, 181), QPoint(61, 36)})
        EXPECT_EQ(form.PreviewImage().pixelColor(at), Grey);
    QTest::mouseClick(form.paintLab, Qt::LeftButton, {}, QPoint(26 + 80, 16 + 100));
    EXPECT_EQ(form.edFirstRow->text(), QStringLiteral("1"));
    EXPECT_EQ(form.edFirstCol->text(), QStringLiteral("1"));
}

TEST_F(LabellingTest, PapersOrientationRollAndRowsFollowTheirRules) {
    doc.Measure()->SetPaperName(QStringLiteral("A4"));
    TfLabelling form;
    form.Ini(doc);
    form.RaBuHor->click();
    form.cbPapers->setCurrentIndex(PaperIndex("A3"));
    EXPECT_EQ(form.sePaperWidth->text(), QStringLiteral("420.00"));
    EXPECT_EQ(form.sePaperHeight->text(), QStringLiteral("297.00"));

    // Rows and columns bound the first label's fields.
    form.edFirstRow->setText(QStringLiteral("6"));
    form.seRows->setText(QStringLiteral("4"));
    EXPECT_EQ(form.edFirstRow->MaxValue(), 4);
    EXPECT_EQ(form.edFirstRow->text(), QStringLiteral("4"));
    form.seColumns->setText(QStringLiteral("2"));
    EXPECT_EQ(form.edFirstCol->MaxValue(), 2);

    form.cbContinousPaper->click();
    ASSERT_TRUE(form.cbContinousPaper->isChecked());
    for (TVLRSpinEditFloat* s : {form.seGapX, form.seGapY, form.seMargLeft, form.seMargTop}) {
        EXPECT_EQ(s->text(), QStringLiteral("0.00"));
        EXPECT_FALSE(s->isEnabled());
    }
    for (TVLRSpinEditFloat* s : {form.seRows, form.seColumns}) {
        EXPECT_EQ(s->text(), QStringLiteral("1"));
        EXPECT_FALSE(s->isEnabled());
    }
    EXPECT_EQ(form.cbPapers->currentIndex(), UserPaperIndex());
    EXPECT_TRUE(form.sePaperWidth->isEnabled());
    // Landscape: the paper is the label turned.
    EXPECT_EQ(form.sePaperWidth->text(), QStringLiteral("35.00"));
    EXPECT_EQ(form.sePaperHeight->text(), QStringLiteral("60.00"));
    form.seWidth->setText(QStringLiteral("80"));
    EXPECT_EQ(form.sePaperWidth->text(), QStringLiteral("80.00"));
    form.sePaperHeight->setText(QStringLiteral("45"));
    EXPECT_EQ(form.seHeight->text(), QStringLiteral("45.00"));
    // The roll box shows on the first page only.
    form.show();
    EXPECT_TRUE(form.cbContinousPaper->isVisible());
    form.pcPages->setCurrentIndex(1);
    EXPECT_FALSE(form.cbContinousPaper->isVisible());
    form.pcPages->setCurrentIndex(0);
    EXPECT_TRUE(form.cbContinousPaper->isVisible());
    form.hide();

    form.cbContinousPaper->click();
    EXPECT_TRUE(form.seGapX->isEnabled());
    EXPECT_EQ(form.seGapX->text(), QStringLiteral("0.00"));
}

// A sheet whose labels leave the paper is not taken: OK leaves the form open and says why;
// turned back, the sheet is taken.
TEST_F(LabellingTest, OkRefusesASheetThatLeavesThePaper) {
    test::SetSampleSheet(doc);
    TfLabelling form;
    form.Ini(doc);
    form.show();
    EXPECT_FALSE(form.labSheetFit->isVisible());
    form.RaBuHor->click();
    form.butOK->click();
    EXPECT_TRUE(form.isVisible());
    EXPECT_NE(form.result(), int(QDialog::Accepted));
    EXPECT_TRUE(form.labSheetFit->isVisible());
    EXPECT_TRUE(form.labSheetFit->text().contains(QStringLiteral("8 rows of labels 37 mm high")))
        << form.labSheetFit->text().toStdString();
    form.RaBuVer->click();
    EXPECT_FALSE(form.labSheetFit->isVisible());
    form.butOK->click();
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
}

TEST_F(LabellingTest, CountersAreAddedSavedAndDeletedInTheDocument) {
    TfLabelling form;
    form.Ini(doc);
    EXPECT_FALSE(form.butSaveCounter->isEnabled());
    EXPECT_FALSE(form.butDeleteCounter->isEnabled());
    services.Inputs = {QStringLiteral("Serial"), QStringLiteral("SERIAL"), QString()};
    QTest::mouseClick(form.butAddCounter, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Input Add Counter / Name"));
    EXPECT_EQ(CounterNames(), QStringList{QStringLiteral("Serial")});
    EXPECT_EQ(ListTexts(form.ListBoxCounters), CounterNames());
    EXPECT_EQ(form.seCounterStep->text(), QStringLiteral("1"));
    // A new counter runs from 0 to 0, and 0 is a number the fields take.
    EXPECT_EQ(form.seNumFrom->text(), QStringLiteral("0"));
    EXPECT_EQ(form.seNumTo->text(), QStringLiteral("0"));
    EXPECT_EQ(doc.Counter(1)->NumFrom(), 0);
    EXPECT_EQ(doc.Counter(1)->NumTo(), 0);
    EXPECT_EQ(form.seNumFrom->MinValue(), 0);
    EXPECT_EQ(form.seNumTo->MinValue(), 0);
    EXPECT_FALSE(form.butSaveCounter->isEnabled());
    // The same name in other case is refused; an empty name ends the add.
    QTest::mouseClick(form.butAddCounter, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Error The name must be unique"));
    QTest::mouseClick(form.butAddCounter, Qt::LeftButton);
    EXPECT_EQ(CounterNames(), QStringList{QStringLiteral("Serial")});

    // Saving writes the fields; the counter's own limits show after.
    form.edTextBefore->setText(QStringLiteral("No. "));
    form.seNumFrom->setText(QStringLiteral("50"));
    form.seNumTo->setText(QStringLiteral("10"));
    EXPECT_TRUE(form.butSaveCounter->isEnabled());
    QTest::mouseClick(form.butSaveCounter, Qt::LeftButton);
    TVLRCounter* serial = doc.Counter(1);
    EXPECT_EQ(serial->TextBefore(), QStringLiteral("No. "));
    EXPECT_EQ(form.seNumFrom->text(), QString::number(serial->NumFrom()));
    EXPECT_EQ(form.seNumTo->text(), QString::number(serial->NumTo()));
    EXPECT_LE(serial->NumFrom(), serial->NumTo());

    for (const char* name : {"B", "C", "D", "E"}) {
        services.Inputs = {QString::fromLatin1(name)};
        QTest::mouseClick(form.butAddCounter, Qt::LeftButton);
    }
    ASSERT_EQ(doc.CounterCount(), 5);
    services.Log.clear();
    QTest::mouseClick(form.butAddCounter, Qt::LeftButton);
    EXPECT_EQ(services.Log,
              QStringList{QStringLiteral("Warning The maximum number of counters is five")});
    EXPECT_EQ(doc.CounterCount(), 5);

    // Deleting asks; No keeps it, Yes removes it and its entry.
    form.ListBoxCounters->setCurrentRow(2);
    services.Answers = {mbNo, mbYes};
    QTest::mouseClick(form.butDeleteCounter, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Confirmation Delete selected counter?"));
    EXPECT_EQ(doc.CounterCount(), 5);
    QTest::mouseClick(form.butDeleteCounter, Qt::LeftButton);
    EXPECT_EQ(CounterNames(), QStringList({"Serial", "B", "D", "E"}));
    EXPECT_EQ(ListTexts(form.ListBoxCounters), CounterNames());
    EXPECT_EQ(form.ListBoxCounters->currentRow(), 0);
    EXPECT_EQ(form.EdCounterName->text(), QStringLiteral("Serial"));
}

TEST_F(LabellingTest, PendingCounterEditsAreAskedAboutBeforeTheyAreLost) {
    for (const char* name : {"A", "B"})
        TVLRCounter::Create(&doc)->SetName(QString::fromLatin1(name));
    const QString ask = QStringLiteral(
        "Confirmation There are changes in the counter, do you want to save the changes?");
    struct {
        const char* When;
        std::function<void(TfLabelling&)> Leave;
        TMsgButton Answer;
        const char* Saved;
    } const cases[] = {
        {"list click", [](TfLabelling& f) { f.ListBoxCounters->setCurrentRow(1); }, mbYes, "A1"},
        {"list click", [](TfLabelling& f) { f.ListBoxCounters->setCurrentRow(1); }, mbNo, "A"},
        {"page change", [](TfLabelling& f) { f.pcPages->setCurrentIndex(2); }, mbYes, "A1"},
        {"close", [](TfLabelling& f) { f.reject(); }, mbYes, "A1"},
    };
    for (const auto& c : cases) {
        doc.Counter(1)->SetName(QStringLiteral("A"));
        TfLabelling form;
        form.Ini(doc);
        services.Log.clear();
        form.EdCounterName->setText(QStringLiteral("A1"));
        services.Answers = {c.Answer};
        c.Leave(form);
        EXPECT_EQ(services.Log.count(ask), 1) << c.When;
        EXPECT_EQ(doc.Counter(1)->Name(), QString::fromLatin1(c.Saved)) << c.When;
        // Answered once: leaving again asks nothing more.
        form.pcPages->setCurrentIndex(1);
        EXPECT_EQ(services.Log.count(ask), 1) << c.When;
    }
}

TEST_F(LabellingTest, CheckCsvListsTheFieldsPythonsCsvReads) {
    QFile expected(QStringLiteral(VELLORA_VCL_TEST_DATA "/csv/expected.json"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    const TJson cases = ParseJson(QString::fromUtf8(expected.readAll()));
    ASSERT_EQ(cases.size(), 7u);
    for (const TJson& c : cases) {
        const QString file = FromUtf8(c["file"].get<std::string>());
        QStringList fields;
        for (const TJson& f : c["fields"])
            fields << FromUtf8(f.get<std::string>());
        if (!c["header"].get<bool>())
            for (int i = 0; i < fields.size(); ++i)
                fields[i] = QStringLiteral("Field%1").arg(i + 1);
        TfLabelling form;
        form.Ini(doc);
        form.butEdCsvFile->setText(QStringLiteral(VELLORA_VCL_TEST_DATA "/csv/") + file);
        form.cbSeparator->setCurrentIndex(c["separator"].get<int>());
        form.cbQuotes->setCurrentIndex(c["quote"].get<int>());
        form.ckHeader->setChecked(c["header"].get<bool>());
        services.Log.clear();
        QTest::mouseClick(form.butCheckCsv, Qt::LeftButton);
        EXPECT_TRUE(services.Log.isEmpty()) << file.toStdString();
        EXPECT_EQ(ColumnTexts(form.sgFields, 0), fields) << file.toStdString();
        EXPECT_EQ(ColumnTexts(form.sgFields, 1),
                  QStringList(fields.size(), QStringLiteral("String")));
        EXPECT_EQ(doc.Data()->CsvSep(), TKVTCsvSep(c["separator"].get<int>() + 1));
        EXPECT_TRUE(form.cbData->findText(QStringLiteral("CsvFile")) >= 0);
    }
}

TEST_F(LabellingTest, CsvSettingsShowAndTheirErrorsAreReported) {
    const QString file = QStringLiteral(VELLORA_VCL_TEST_DATA "/csv/semicolon_quoted.csv");
    ASSERT_TRUE(doc.Data()->SetCsvData(file, true, scvComma, scqQuotes));
    const std::pair<TKVTCsvSep, int> separators[] = {
        {scvSemicolon, 0}, {scvComma, 1}, {scvTabulator, 2}, {scvSpace, 3}};
    for (const auto& [sep, item] : separators) {
        doc.Data()->SetCsvSep(sep);
        TfLabelling form;
        form.Ini(doc);
        EXPECT_EQ(form.cbSeparator->currentIndex(), item);
        EXPECT_EQ(form.cbQuotes->currentIndex(), 1);
        EXPECT_EQ(form.butEdCsvFile->text(), file);
    }
    doc.Data()->SetCsvSep(scvComma);
    TfLabelling form;
    form.Ini(doc);
    // Read with a comma and single quotes: one field.
    EXPECT_EQ(ColumnTexts(form.sgFields, 0),
              QStringList{QStringLiteral("Name;\"City; State\";Qty")});
    const int before = form.sgFields->rowCount();
    form.cbSeparator->setCurrentIndex(-1);
    QTest::mouseClick(form.butCheckCsv, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Error Need to assign the csv separator"));
    form.cbSeparator->setCurrentIndex(0);
    form.butEdCsvFile->setText(QStringLiteral(VELLORA_VCL_TEST_DATA "/csv/missing.csv"));
    QTest::mouseClick(form.butCheckCsv, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Error File does not exist"));
    EXPECT_EQ(form.sgFields->rowCount(), before);
    // Browse fills the file box from the open dialog.
    services.Files = {file};
    QTest::mouseClick(form.butBrowseCsv, Qt::LeftButton);
    EXPECT_EQ(services.Log.last(), QStringLiteral("Open  /  / CSV Files (*.csv)"));
    EXPECT_EQ(form.butEdCsvFile->text(), file);
}

TEST_F(LabellingTest, PickingAFieldTypeTypesTheCsvField) {
    const QString file = QStringLiteral(VELLORA_VCL_TEST_DATA "/csv/semicolon_quoted.csv");
    ASSERT_TRUE(doc.Data()->SetCsvData(file, true, scvSemicolon, scqDoubleQuotes));
    doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
    TfLabelling form;
    form.Ini(doc);
    ASSERT_EQ(form.cbData->currentText(), QStringLiteral("CsvFile"));
    EXPECT_EQ(form.cbFieldRepeat->count(), 0);
    // Only the type column is chosen.
    form.sgFields->setCurrentCell(2, 0);
    EXPECT_TRUE(form.cbFieldTypes->isHidden());
    form.sgFields->setCurrentCell(2, 1);
    ASSERT_FALSE(form.cbFieldTypes->isHidden());
    EXPECT_EQ(form.cbFieldTypes->currentText(), QStringLiteral("String"));
    const struct {
        int Item;
        TKVTFieldType Type;
        const char* Text;
    } cases[] = {{2, ftInt, "Integer"},
                 {3, ftInt64, "Integer 64"},
                 {4, ftFloat, "Float"},
                 {1, ftBool, "Boolean"},
                 {2, ftInt, "Integer"}};
    for (const auto& c : cases) {
        form.sgFields->setCurrentCell(2, 0);
        form.sgFields->setCurrentCell(2, 1);
        form.cbFieldTypes->setCurrentIndex(c.Item);
        emit form.cbFieldTypes->activated(c.Item);
        const TVLRDatasetItem* csv = doc.Data()->GetDataset(QStringLiteral("CsvFile"));
        ASSERT_NE(csv, nullptr);
        EXPECT_EQ(csv->Fields()->Items(2)->FieldType(), c.Type) << c.Text;
        EXPECT_EQ(form.sgFields->item(2, 1)->text(), QString::fromLatin1(c.Text));
        EXPECT_TRUE(form.cbFieldTypes->isHidden());
    }
    // An integer field can now give the repetition.
    EXPECT_EQ(form.cbFieldRepeat->count(), 1);
    EXPECT_EQ(form.cbFieldRepeat->itemText(0), QStringLiteral("Qty"));
}

TEST_F(LabellingTest, JsonEditedOnlyInLetterCaseIsKept) {
    doc.Data()->SetJson(QStringLiteral(R"({"Rows":[{"name":"a"}]})"));
    struct {
        const char* Typed;
        int Result;
        const char* Json;
    } const cases[] = {
        {R"({"Rows":[{"Name":"A"}]})", QDialog::Accepted, R"({"Rows":[{"Name":"A"}]})"},
        {R"({"Rows":[{"Name":"B"}]})", QDialog::Rejected, R"({"Rows":[{"Name":"A"}]})"},
        {R"({"Lines":[{"Qty":1}]})", QDialog::Accepted, R"({"Lines":[{"Qty":1}]})"},
    };
    for (const auto& c : cases) {
        TfLabelling form;
        form.Ini(doc);
        services.OnExec = [&](QDialog& aDialog) {
            auto& json = dynamic_cast<TfJsonData&>(aDialog);
            json.MemJson->setPlainText(QString::fromUtf8(c.Typed));
            return c.Result;
        };
        QTest::mouseClick(form.butJson, Qt::LeftButton);
        EXPECT_EQ(doc.Data()->Json(), QString::fromUtf8(c.Json)) << c.Typed;
        EXPECT_EQ(form.cbData->itemText(0),
                  QString::fromUtf8(c.Json).section(QLatin1Char('"'), 1, 1));
    }
}

} // namespace
} // namespace kvt::test
