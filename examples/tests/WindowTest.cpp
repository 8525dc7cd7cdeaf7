// The designer window as a user meets it, driven through its menus, pointer clicks on the
// editor and keys in the inspector: a label sheet drawn, edited, undone, saved as JSON and
// read back; the PDF export read by poppler; the print preview; failed reads and writes; the
// question before a changed document goes; recent files and geometry kept; the MCP server of
// the Tools menu driven by the official TypeScript client. A user's session on the bundled
// sample: the preview and the exported PDF merged with the sample's customers, JSON records
// typed and picked, zoom from the fit, a new text, a link between two shapes, and inspector
// edits as document changes. Screenshots of the window with the sample label sheet, the
// flowchart sample and a drawing at 1:50 go to build/screenshots/.

#include "core/document/items/Item.h"
#include "core/tests/rtl/Deadline.h"
#include "core/document/items/KindServices.h"
#include "core/document/items/Layer.h"
#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/JSONUtils.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Types.h"
#include "core/mcp/MCPServer.h"
#include "core/rtl/Json.h"
#include "draw/document/ExportFormat.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/common/MissingTool.h"
#include "draw/tests/common/SampleSession.h"
#include "examples/designer/MainWindow.h"
#include "examples/tests/WindowSession.h"
#include "vcl/controls/ViewLibrary.h"
#include "vcl/dialogs/JsonData.h"
#include "vcl/dialogs/Labelling.h"
#include "vcl/document/VelloraVCL.h"
#include "vcl/editor/Editor.h"
#include "vcl/inspector/Inspector.h"
#include "vcl/preview/Preview.h"
#include "vcl/preview/PreviewForm.h"
#include "vcl/tests/common/ScriptedServices.h"
#include "vcl/tests/common/SymbolFiles.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <iostream>
#include <map>

namespace kvt::test {
namespace {

// The document's records and every item's, as the files hold them.
std::string Records(TVLRBaseLabel& aDoc) {
    TJson all = TJson::array();
    all.push_back(aDoc.GetJson());
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        all.push_back(aDoc.GetItem(i)->WriteJson());
    return JsonToUtf8(all).toStdString();
}

void Shot(QWidget& aWidget, const QString& aName) {
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(aWidget.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/") + aName));
}

QString PdfText(const QString& aPdf, int aPage) {
    QByteArray out;
    const QString page = QString::number(aPage);
    EXPECT_TRUE(RunProgram(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), page, QStringLiteral("-l"), page, aPdf, QStringLiteral("-")}, out));
    return QString::fromUtf8(out);
}

class WindowTest : public TWindowSession<> {
protected:
    WindowTest() : TWindowSession("window-test") {}
    TVLRBackEditor* Surface() { return w->Editor().Surface(); }
    void Insert(TKVTEdAction aAction) {
        Trigger(QStringLiteral("actInsert%1").arg(int(aAction)).toLatin1().constData());
    }
    // The surface's pixel of a point in millimetres.
    QPoint Px(double aX, double aY) {
        const TEditorGeometry& g = w->Editor().Geometry();
        return {g.ScreenMMX(static_cast<int64_t>(aX * 1000)),
                g.ScreenMMY(static_cast<int64_t>(aY * 1000))};
    }
    void Click(QPoint aAt) {
        QMouseEvent move(QEvent::MouseMove, aAt, Surface()->mapToGlobal(aAt), Qt::NoButton,
                         Qt::NoButton, {});
        QCoreApplication::sendEvent(Surface(), &move);
        QTest::mouseClick(Surface(), Qt::LeftButton, {}, aAt);
    }
    // Words typed into the text being edited, ended as a user ends them.
    void TypeText(const QString& aWords) {
        QTest::keyClicks(Surface(), aWords);
        QTest::keyClick(Surface(), Qt::Key_Escape);
    }
    // The label's width on the screen, in pixels.
    int LabelPixels() { return Px(Doc().Measure()->Width(), 0).x() - Px(0, 0).x(); }
    void CtrlWheel(int aDelta) {
        const QPoint at = Surface()->rect().center();
        QWheelEvent wheel(at, Surface()->mapToGlobal(at), QPoint(), QPoint(0, aDelta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Surface(), &wheel);
    }
};

// The inspector's cell of a caption and a click point inside it.
struct TCellAt {
    int32_t Row = -1;
    int32_t Cell = 0;
    QPoint At;
};

TCellAt FindCell(TVLRInspector& aInspector, const QString& aName) {
    const TInspectorRows& rows = aInspector.Rows();
    int32_t top = 0;
    for (int32_t i = rows.fTopIndex; i < rows.RowCount(); ++i) {
        const TJson& row = rows.Row(i);
        for (int32_t k = 1; k <= JsonInt32(row, "N"); ++k) {
            if (JsonString(row, CellKey("Name", k)) != aName) continue;
            const int y = top + JsonInt32(row, CellKey("TV", k)) + 4;
            for (int x = aInspector.viewport()->width() - 1; x >= 0; --x) {
                const TInspectorHit h =
                    HitCell(rows, x, y, aInspector.viewport()->height(), false, false);
                if (h.Row == i && h.Cell == k) return {i, k, QPoint(x - 4, y)};
            }
        }
        top += JsonInt32(row, "H");
    }
    return {};
}

TEST_F(WindowTest, DrawEditUndoSaveAndReadBackALabelSheet) {
    Trigger("actNewLabels");
    ASSERT_EQ(Doc().EditorMode(), emLabelling);
    ASSERT_EQ(Doc().ItemsCount(), 0);
    const float width = Doc().Measure()->Width();
    const float height = Doc().Measure()->Height();
    ASSERT_GE(width, 40.0f);
    ASSERT_GE(height, 30.0f);

    // A text with its words typed, a QR code (its memo editor cancelled) and a rectangle, by
    // clicks.
    Insert(eaText);
    Click(Px(5, 5));
    TypeText(QStringLiteral("Parcel"));
    Insert(eaQRCode);
    Click(Px(width / 2, 5));
    Insert(eaRectangle);
    Click(Px(5, height / 2));
    Click(Px(width / 2 - 2, height - 3));
    Trigger("actSelection");
    ASSERT_EQ(Doc().ItemsCount(), 3);
    EXPECT_EQ(Doc().GetItem(1)->ItemType(), itText);
    EXPECT_EQ(Doc().GetItem(2)->ItemType(), itQRCode);
    EXPECT_EQ(Doc().GetItem(3)->ItemType(), itRectangle);
    TVLRBaseItem* text = Doc().GetItem(1);
    EXPECT_EQ(dynamic_cast<IKVTText&>(*text).GetText(), QStringLiteral("Parcel"));

    // The text selected by a click, its font height changed in the inspector.
    Click(Px(5.5, 6));
    ASSERT_EQ(Doc().SelectionCount(), 1);
    ASSERT_EQ(Doc().Select(), text);
    TVLRInspector& insp = w->Inspector();
    const std::string unedited = Records(Doc());
    const TCellAt cell = FindCell(insp, TVLRMsg::GetPropValue(QStringLiteral("FontHeight")));
    ASSERT_GE(cell.Row, 0);
    QTest::mouseClick(insp.viewport(), Qt::LeftButton, {}, cell.At);
    ASSERT_TRUE(insp.Edit().fEditing);
    QTest::mouseDClick(insp.viewport(), Qt::LeftButton, {},
                       QPoint(insp.Edit().fX + 5, insp.Edit().fY + 5));
    QTest::keyClicks(&insp, QStringLiteral("14"));
    QTest::keyClick(&insp, Qt::Key_Return);
    const std::string edited = Records(Doc());
    EXPECT_NE(edited, unedited);
    Shot(*w, QStringLiteral("designer-new-label.png"));

    Trigger("actUndo");
    // The last step is taken back, and only it: the records are those before it, the text's
    // extent included.
    EXPECT_EQ(Records(Doc()), unedited);
    EXPECT_TRUE(w->Action(QStringLiteral("actRedo"))->isEnabled());
    const std::string before = Records(Doc());

    // Saved as JSON through the menu's file dialog, then read again.
    const QString json = File(QStringLiteral("sheet.json"));
    services.Files = {json};
    Trigger("actSaveAs");
    ASSERT_TRUE(QFileInfo::exists(json));
    EXPECT_EQ(w->FileName(), json);
    EXPECT_FALSE(Doc().ChangedSinceSave());
    EXPECT_EQ(QSettings().value(QStringLiteral("recentFiles")).toStringList().value(0), json);
    Trigger("actNewLabels");
    EXPECT_EQ(Doc().ItemsCount(), 0);
    services.Files = {json};
    Trigger("actOpen");
    ASSERT_EQ(Doc().ItemsCount(), 3);
    EXPECT_EQ(Records(Doc()), before);

    // One PDF page, read by poppler.
    const QString pdf = File(QStringLiteral("sheet.pdf"));
    services.Files = {pdf};
    Trigger("actExportPDF");
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("1"));

    // The print preview opens on page 1 with the page drawn: the label's words among the texts
    // its painter draws, and the picture not blank.
    QString shownPage;
    QStringList texts;
    double ink = 0.0;
    services.OnExec = [&](QDialog& aDialog) {
        auto* preview = dynamic_cast<TfPreview*>(&aDialog);
        if (!preview) return int(QDialog::Rejected);
        aDialog.resize(900, 700);
        aDialog.show();
        QCoreApplication::processEvents();
        shownPage = preview->edNumPage->text();
        texts = PreviewTexts(Doc());
        ink = Ink(preview->Prev()->Page());
        Shot(aDialog, QStringLiteral("designer-print-preview.png"));
        return int(QDialog::Rejected);
    };
    Trigger("actPreview");
    EXPECT_TRUE(services.Log.contains(QStringLiteral("Exec kvt::TfPreview")))
        << services.Log.join(u'\n').toStdString();
    EXPECT_EQ(shownPage.section(u' ', 0, 0), QStringLiteral("1")) << shownPage.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Parcel"))) << texts.join(u'|').toStdString();
    // The text, the QR code and the rectangle's outline on a label of the page.
    EXPECT_GT(ink, 0.0005);
}

TEST_F(WindowTest, ThePreviewAndTheExportedPdfMergeTheSampleWithItsCustomers) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<TCustomer> customers = Customers(File(QStringLiteral("customers.sqlite")));
    ASSERT_EQ(customers.size(), 1000u);

    QString shownPage, shownNext;
    QStringList first, second, codes;
    double ink = 0.0;
    services.OnExec = [&](QDialog& aDialog) {
        auto* preview = dynamic_cast<TfPreview*>(&aDialog);
        if (!preview) return int(QDialog::Rejected);
        // Large enough for the QR codes on the picture to scan.
        aDialog.resize(1500, 2000);
        aDialog.show();
        QCoreApplication::processEvents();
        shownPage = preview->edNumPage->text();
        first = PreviewTexts(Doc());
        codes = PageQrCodes(preview->Prev()->Page(), 3);
        ink = Ink(preview->Prev()->Page());
        Shot(aDialog, QStringLiteral("designer-sample-preview.png"));
        QTest::mouseClick(preview->butNext, Qt::LeftButton);
        shownNext = preview->edNumPage->text();
        second = PreviewTexts(Doc());
        return int(QDialog::Rejected);
    };
    Trigger("actPreview");
    EXPECT_EQ(shownPage, QStringLiteral("1 / 42"));
    // Page 1 holds customers 1 to 24, numbered; not the field names of the design.
    for (int k : {0, 1, 23}) {
        EXPECT_TRUE(first.contains(customers[k].Name))
            << k << ": " << first.join(u'|').toStdString();
        EXPECT_TRUE(first.contains(QStringLiteral("No. %1").arg(k + 1))) << k;
    }
    EXPECT_FALSE(first.contains(QStringLiteral("name")));
    EXPECT_FALSE(first.contains(QStringLiteral("street")));
    // The picture itself: drawn, and its codes scan as the customers' addresses.
    EXPECT_GT(ink, 0.01);
    EXPECT_EQ(codes, QStringList({customers[0].Url, customers[1].Url, customers[2].Url}));
    EXPECT_EQ(shownNext, QStringLiteral("2 / 42"));
    EXPECT_TRUE(second.contains(customers[24].Name)) << second.join(u'|').toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("No. 25")));

    // File, Export, PDF: the whole run, merged as the headless export merges it.
    const QString pdf = File(QStringLiteral("sample.pdf"));
    services.Files = {pdf};
    Trigger("actExportPDF");
    ASSERT_TRUE(WaitForFile(pdf));
    EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("42"));
    const QString page1 = PdfText(pdf, 1);
    EXPECT_TRUE(page1.contains(customers[0].Name)) << page1.toStdString();
    EXPECT_TRUE(page1.contains(QStringLiteral("No. 1\n")) ||
                page1.contains(QStringLiteral("No. 1 ")))
        << page1.toStdString();
    EXPECT_TRUE(PdfText(pdf, 42).contains(QStringLiteral("No. 1000")));
}

TEST_F(WindowTest, JsonRecordsTypedAndPickedBecomeTheSourceOfThePreview) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const QString records = QStringLiteral(
        R"({"Customers":[{"number":7,"name":"Ann Typed","street":"1 Road","city":"Town",)"
        R"("url":"https://x.example/7"},{"number":8,"name":"Bob Typed","street":"2 Road",)"
        R"("city":"Town","url":"https://x.example/8"}]})");
    QStringList shown;
    services.OnExec = [&](QDialog& aDialog) -> int {
        if (auto* json = dynamic_cast<TfJsonData*>(&aDialog)) {
            json->MemJson->clear();
            QTest::keyClicks(json->MemJson, records);
            QTest::mouseClick(json->butOK, Qt::LeftButton);
            return aDialog.result();
        }
        if (auto* sheet = dynamic_cast<TfLabelling*>(&aDialog)) {
            // The typed records' entry: the last of that name in the list.
            int pick = -1;
            for (int i = 0; i < sheet->cbData->count(); ++i)
                if (sheet->cbData->itemText(i) == QLatin1String("Customers")) pick = i;
            EXPECT_GE(pick, 0);
            sheet->cbData->setCurrentIndex(pick);
            QTest::mouseClick(sheet->butOK, Qt::LeftButton);
            return aDialog.result();
        }
        if (dynamic_cast<TfPreview*>(&aDialog)) shown = PreviewTexts(Doc());
        return int(QDialog::Rejected);
    };
    Trigger("actDataSource");
    EXPECT_EQ(Doc().Data()->Json().left(14), QStringLiteral("{\"Customers\":["));
    Trigger("actLabelSheet");
    Trigger("actPreview");
    EXPECT_EQ(Doc().Data()->DataType(), dtyJson);
    EXPECT_TRUE(shown.contains(QStringLiteral("Ann Typed"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Bob Typed")));
    EXPECT_FALSE(shown.contains(QStringLiteral("name")));
}

TEST_F(WindowTest, TheSampleOpensFittedAndZoomStepsGoFromTheFactorShown) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    TVLREditor& e = w->Editor();
    // Fitted: the label fills most of the view, not 100 % in a corner.
    EXPECT_EQ(e.Zoom(), zmFitAll);
    const int fitted = LabelPixels();
    EXPECT_GT(fitted, Surface()->width() / 2) << fitted << " of " << Surface()->width();

    struct TStep {
        const char* Name;
        std::function<void()> Act;
        bool Larger;
    };
    const TStep steps[] = {
        {"Zoom out", [&] { Trigger("actZoomOut"); }, false},
        {"Zoom in", [&] { Trigger("actZoomIn"); }, true},
        {"Ctrl+wheel down", [&] { CtrlWheel(-120); }, false},
        {"Ctrl+wheel up", [&] { CtrlWheel(120); }, true},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        Trigger("actZoomFit");
        if (e.Zoom() != zmFitAll) e.SetZoom(zmFitAll);
        ASSERT_EQ(LabelPixels(), fitted);
        step.Act();
        EXPECT_NE(e.Zoom(), zmFitAll);
        if (step.Larger)
            EXPECT_GT(LabelPixels(), fitted);
        else
            EXPECT_LT(LabelPixels(), fitted);
        // A second step goes on the same way.
        const int once = LabelPixels();
        step.Act();
        if (step.Larger)
            EXPECT_GE(LabelPixels(), once);
        else
            EXPECT_LT(LabelPixels(), once);
    }
}

TEST_F(WindowTest, ANewTextOnTheSampleFitsTheLabel) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    const int32_t before = Doc().ItemsCount();
    // Near the label's lower edge, clear of the sample's items.
    Insert(eaText);
    Click(Px(30, 28));
    TypeText(QStringLiteral("Parcel"));
    Trigger("actSelection");
    ASSERT_EQ(Doc().ItemsCount(), before + 1);
    TVLRBaseItem* text = Doc().GetItem(Doc().ItemsCount());
    ASSERT_EQ(text->ItemType(), itText);
    EXPECT_EQ(dynamic_cast<IKVTText&>(*text).GetText(), QStringLiteral("Parcel"));
    TKVTRect r = text->BoundsRect();
    r.NormalizeRect();
    const int64_t width = Doc().Measure()->GetSize(mtLabelWidth, false);
    const int64_t height = Doc().Measure()->GetSize(mtLabelHeight, false);
    EXPECT_GE(r.Left, 0);
    EXPECT_GE(r.Top, 0);
    EXPECT_LE(r.Right, width) << r.Right;
    EXPECT_LE(r.Bottom, height) << r.Bottom;
}

TEST_F(WindowTest, ALinkDrawnByClickingInsideTwoShapesJoinsThemWithAnArrowhead) {
    Trigger("actNewDrawing");
    TVLRBaseItem* from = TVLRFactory::AddFlow(Doc(), 20, 20, 40, 20, ftProcess);
    TVLRBaseItem* to = TVLRFactory::AddFlow(Doc(), 100, 70, 40, 20, ftDecision);
    Doc().CalcPending();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(to, nullptr);
    Insert(eaLink);
    // Inside each shape, away from its outline.
    Click(Px(38, 28));
    Click(Px(122, 81));
    Trigger("actSelection");
    TVLRBaseItem* link = nullptr;
    for (int32_t i = 1; i <= Doc().ItemsCount(); ++i)
        if (Doc().GetItem(i)->ItemType() == itLink) link = Doc().GetItem(i);
    ASSERT_NE(link, nullptr);
    const auto& ends = dynamic_cast<const IVLRConnectorItem&>(*link);
    EXPECT_EQ(ends.FromID(), from->InID());
    EXPECT_EQ(ends.ToID(), to->InID());
    EXPECT_NE(dynamic_cast<const IVLRConnectorUndo&>(*link).ToType(), ttNone);
    EXPECT_EQ(dynamic_cast<const IVLRConnectorUndo&>(*link).FromType(), ttNone);
    // One undo takes the link back whole.
    Trigger("actUndo");
    for (int32_t i = 1; i <= Doc().ItemsCount(); ++i)
        EXPECT_NE(Doc().GetItem(i)->ItemType(), itLink);
}

// Inspector edits are the document's changes, made as the keys go, and a number cell takes its
// own keys only.
TEST_F(WindowTest, InspectorEditsAreDocumentChangesAndItsCellsTakeTheirOwnKeys) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    TVLRInspector& insp = w->Inspector();
    ASSERT_FALSE(w->isWindowModified());
    // The QR code, chosen by a click on it.
    Click(Px(57, 23));
    ASSERT_EQ(Doc().SelectionCount(), 1);
    ASSERT_EQ(Doc().Select()->ItemType(), itQRCode);
    TVLRBaseItem* qr = Doc().Select();
    const std::string unedited = Records(Doc());
    const auto padding = [&] { return JsonDouble(qr->WriteJson(), "PaddingX"); };
    const double old = padding();
    const auto edit = [&](const QString& aCaption, const QString& aKeys, Qt::Key aEnd) {
        const TCellAt cell = FindCell(insp, TVLRMsg::GetPropValue(aCaption));
        ASSERT_GE(cell.Row, 0) << aCaption.toStdString();
        QTest::mouseClick(insp.viewport(), Qt::LeftButton, {}, cell.At);
        ASSERT_TRUE(insp.Edit().fEditing) << aCaption.toStdString();
        // The number opens with the caret behind it; a double click selects it whole.
        QTest::mouseDClick(insp.viewport(), Qt::LeftButton, {},
                           QPoint(insp.Edit().fX + 5, insp.Edit().fY + 5));
        QTest::keyClicks(&insp, aKeys);
        QTest::keyClick(&insp, aEnd);
    };
    edit(QStringLiteral("PaddingX"), QStringLiteral("5"), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(padding(), 5.0);
    // A document change: the title marked, one undo step, asked for on quit.
    EXPECT_TRUE(w->isWindowModified());
    EXPECT_TRUE(w->Action(QStringLiteral("actUndo"))->isEnabled());
    Trigger("actUndo");
    EXPECT_EQ(Records(Doc()), unedited);
    EXPECT_DOUBLE_EQ(padding(), old);
    // The inspector shows the value the undo brought back.
    QCoreApplication::processEvents();
    const TCellAt cell = FindCell(insp, TVLRMsg::GetPropValue(QStringLiteral("PaddingX")));
    ASSERT_GE(cell.Row, 0);
    EXPECT_DOUBLE_EQ(JsonDouble(insp.Rows().Row(cell.Row), CellKey("Value", cell.Cell)), old);
    Trigger("actRedo");
    EXPECT_DOUBLE_EQ(padding(), 5.0);
    // Saved and read again, it stays.
    Trigger("actSave");
    EXPECT_FALSE(w->isWindowModified());
    ASSERT_TRUE(w->OpenFile(File(QStringLiteral("labels.json"))));
    bool found = false;
    for (int32_t i = 1; i <= Doc().ItemsCount(); ++i)
        if (Doc().GetItem(i)->ItemType() == itQRCode) {
            EXPECT_DOUBLE_EQ(JsonDouble(Doc().GetItem(i)->WriteJson(), "PaddingX"), 5.0);
            found = true;
        }
    EXPECT_TRUE(found);

    // The customer's name: typing replaces the number selected and reaches the item at once;
    // Escape and Ctrl+A do nothing in the cell, nor does Ctrl+A select the canvas's items.
    Click(Px(13, 5));
    ASSERT_EQ(Doc().SelectionCount(), 1);
    ASSERT_EQ(Doc().Select()->ItemType(), itText);
    auto& font = dynamic_cast<IKVTFont&>(*Doc().Select());
    edit(QStringLiteral("FontHeight"), QStringLiteral("4"), Qt::Key_Return);
    EXPECT_FLOAT_EQ(font.GetFontHeight(), 4.0f);
    edit(QStringLiteral("FontHeight"), QStringLiteral("6"), Qt::Key_Escape);
    EXPECT_FLOAT_EQ(font.GetFontHeight(), 6.0f);
    EXPECT_TRUE(insp.Edit().fEditing);
    QTest::keyClick(&insp, Qt::Key_A, Qt::ControlModifier);
    EXPECT_FALSE(insp.Edit().HasSelection());
    EXPECT_EQ(Doc().SelectionCount(), 1);
    QTest::keyClick(&insp, Qt::Key_Return);
    EXPECT_FALSE(insp.Edit().fEditing);

    // Quit asks before the change goes.
    services.Log.clear();
    services.Answers = {mbCancel};
    EXPECT_FALSE(w->close());
    ASSERT_EQ(services.Log.size(), 1);
    EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Confirmation ")));
}

// An inspector edit, then the print preview or the PDF export of the merged run: the edit is
// still the one step, and undoing it leaves the document as its file, unmarked, Undo grey.
TEST_F(WindowTest, APreviewOrAnExportAfterAnEditLeavesTheHistoryAndTheTitle) {
    OpenSample();
    ASSERT_FALSE(HasFatalFailure());
    TVLRInspector& insp = w->Inspector();
    const QString pdf = File(QStringLiteral("run.pdf"));
    const struct {
        const char* Name;
        std::function<void()> Take;
    } runs[] = {
        {"Print preview", [&] { Trigger("actPreview"); }},
        {"Export PDF",
         [&] {
             services.Files = {pdf};
             Trigger("actExportPDF");
             ASSERT_TRUE(WaitForFile(pdf));
         }},
    };
    for (const auto& run : runs) {
        SCOPED_TRACE(run.Name);
        Click(Px(57, 23));
        ASSERT_EQ(Doc().SelectionCount(), 1);
        ASSERT_EQ(Doc().Select()->ItemType(), itQRCode);
        const TCellAt cell = FindCell(insp, TVLRMsg::GetPropValue(QStringLiteral("PaddingX")));
        ASSERT_GE(cell.Row, 0);
        QTest::mouseClick(insp.viewport(), Qt::LeftButton, {}, cell.At);
        ASSERT_TRUE(insp.Edit().fEditing);
        QTest::keyClicks(&insp, QStringLiteral("5"));
        QTest::keyClick(&insp, Qt::Key_Return);
        ASSERT_TRUE(w->isWindowModified());
        run.Take();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->isWindowModified());
        Trigger("actUndo");
        QCoreApplication::processEvents();
        EXPECT_FALSE(Doc().ChangedSinceSave());
        EXPECT_FALSE(w->isWindowModified());
        EXPECT_FALSE(w->Action(QStringLiteral("actUndo"))->isEnabled());
    }
}

TEST_F(WindowTest, AFailedReadOrWriteShowsTheReasonAndKeepsTheDocument) {
    Trigger("actNewLabels");
    TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10);
    const QString good = File(QStringLiteral("good.json"));
    ASSERT_TRUE(w->SaveFile(good));
    const std::string records = Records(Doc());

    struct TCase {
        const char* Name;
        QByteArray Bytes; // written to the file first; empty: no file
    };
    const TCase cases[] = {
        {"missing.json", {}},
        {"broken.json", "{\"Version\": 3, \"Items\": ["},
        {"garbage.eti", "not a document at all"},
        {"empty.mmd", "\n"},
    };
    for (const TCase& c : cases) {
        const QString file = File(QString::fromLatin1(c.Name));
        if (!c.Bytes.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.Bytes);
        }
        services.Log.clear();
        EXPECT_FALSE(w->OpenFile(file)) << c.Name;
        ASSERT_EQ(services.Log.size(), 1) << c.Name;
        EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Error Cannot open ")))
            << services.Log[0].toStdString();
        EXPECT_TRUE(services.Log[0].contains(QDir::toNativeSeparators(file)));
        EXPECT_EQ(Records(Doc()), records) << c.Name;
        EXPECT_EQ(w->FileName(), good) << c.Name;
    }

    // A folder that does not exist: the message, the old name, the document still changed.
    TVLRFactory::AddCircle(Doc(), 30, 30, 5);
    services.Log.clear();
    EXPECT_FALSE(w->SaveFile(File(QStringLiteral("no/such/folder/x.json"))));
    ASSERT_EQ(services.Log.size(), 1);
    EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Error Cannot save ")));
    EXPECT_EQ(w->FileName(), good);
    EXPECT_TRUE(Doc().ChangedSinceSave());

    // An unknown export kind is refused before anything is written.
    services.Log.clear();
    EXPECT_EQ(w->ExportFile(File(QStringLiteral("x.docx"))), nullptr);
    EXPECT_EQ(services.Log.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(File(QStringLiteral("x.docx"))));
}

// File, Export holds one item per row of the export-format table, the drawing's SVG among
// them, and each writes the format its row names: the PDF the whole run, a picture or a page
// through the export job, the SVG at once.
TEST_F(WindowTest, TheExportMenuWritesEveryFormatOfTheTable) {
    const std::map<QString, QByteArray> magic = {
        {QStringLiteral("pdf"), QByteArray("%PDF")},
        {QStringLiteral("png"), QByteArray("\x89PNG", 4)},
        {QStringLiteral("bmp"), QByteArray("BM")},
        {QStringLiteral("gif"), QByteArray("GIF8")},
        {QStringLiteral("jpeg"), QByteArray("\xFF\xD8\xFF", 3)},
        {QStringLiteral("xps"), QByteArray("PK\x03\x04", 4)},
        {QStringLiteral("svg"), QByteArray("<?xml")},
    };
    TVLRFactory::AddCircle(Doc(), 30, 30, 5);
    for (const TVLRExportFormat& f : ExportFormats(TVLRExportRows::All)) {
        const QString suffix = QLatin1String(f.Suffix);
        SCOPED_TRACE(f.Name);
        const auto leading = magic.find(suffix);
        ASSERT_NE(leading, magic.end()) << "a format this test does not know";
        const QString file = File(QStringLiteral("export.") + suffix);
        services.Files = {file};
        services.Log.clear();
        Trigger(("actExport" + QByteArray(f.Caption)).constData());
        ASSERT_TRUE(WaitForFile(file)) << services.Log.join(u'\n').toStdString();
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.read(leading->second.size()), leading->second);
    }
}

TEST_F(WindowTest, AChangedDocumentAsksBeforeItGoes) {
    struct TCase {
        TMsgButton Answer;
        bool Closes;
        bool Saved;
    };
    const TCase cases[] = {{mbCancel, false, false}, {mbNo, true, false}, {mbYes, true, true}};
    for (const TCase& c : cases) {
        const QString file = File(QStringLiteral("asked%1.eti").arg(int(c.Answer)));
        Doc().MarkSaved();
        Trigger("actNewLabels");
        ASSERT_TRUE(w->SaveFile(file));
        TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10);
        ASSERT_TRUE(Doc().ChangedSinceSave());
        const qint64 size = QFileInfo(file).size();
        services.Log.clear();
        services.Answers = {c.Answer};
        EXPECT_EQ(w->close(), c.Closes) << int(c.Answer);
        ASSERT_EQ(services.Log.size(), 1);
        EXPECT_TRUE(services.Log[0].startsWith(QStringLiteral("Confirmation ")));
        EXPECT_EQ(services.LastButtons, unsigned(mbYes | mbNo | mbCancel));
        EXPECT_EQ(QFileInfo(file).size() != size, c.Saved) << int(c.Answer);
        if (c.Closes) Open();
    }
    // An unchanged document goes without a question.
    services.Log.clear();
    Trigger("actNewLabels");
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(services.Log.isEmpty());
    Open();
}

// Undo back to where the document was opened or saved leaves it unchanged: no mark in the title,
// no question on Quit; redo marks it again.
TEST_F(WindowTest, UndoingBackToTheSavedDocumentClearsTheMark) {
    Trigger("actNewLabels");
    ASSERT_FALSE(w->isWindowModified());
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved during the session" : "as opened");
        if (saved) {
            TVLRFactory::AddCircle(Doc(), 30, 30, 5);
            ASSERT_TRUE(w->SaveFile(File(QStringLiteral("undone.json"))));
            ASSERT_FALSE(w->isWindowModified());
        }
        TVLRFactory::AddRectangle(Doc(), 5, 5, 20, 10);
        EXPECT_TRUE(w->isWindowModified());
        Trigger("actUndo");
        EXPECT_FALSE(w->isWindowModified());
        EXPECT_FALSE(Doc().ChangedSinceSave());
        Trigger("actRedo");
        EXPECT_TRUE(w->isWindowModified());
        Trigger("actUndo");
    }
    services.Log.clear();
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(services.Log.isEmpty());
    Open();
}

TEST_F(WindowTest, RecentFilesGeometryAndLastFolderAreKept) {
    const QString sample = kSamples + QStringLiteral("/labels.json");
    ASSERT_TRUE(w->OpenFile(sample));
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/flowchart.mmd")));
    w->setGeometry(40, 50, 1000, 700);
    Close();
    Open();
    EXPECT_EQ(w->size(), QSize(1000, 700));
    const QStringList recent = QSettings().value(QStringLiteral("recentFiles")).toStringList();
    ASSERT_GE(recent.size(), 2);
    EXPECT_EQ(recent[0], QFileInfo(kSamples + QStringLiteral("/flowchart.mmd")).absoluteFilePath());
    EXPECT_EQ(recent[1], QFileInfo(sample).absoluteFilePath());
    // A diagram text is no document file: Save asks for a name.
    services.Log.clear();
    services.Files.clear();
    Trigger("actOpen");
    ASSERT_EQ(services.Log.size(), 1);
    EXPECT_TRUE(services.Log[0].contains(QStringLiteral(" / ") + QFileInfo(sample).absolutePath() +
                                         QStringLiteral(" / ")))
        << services.Log[0].toStdString();
    // The recent-files menu opens the file it names.
    QMenu* menu = w->Action(QStringLiteral("menuRecent"))->menu();
    emit menu->aboutToShow();
    ASSERT_GE(menu->actions().size(), 2);
    menu->actions()[1]->trigger();
    EXPECT_EQ(w->FileName(), QFileInfo(sample).absoluteFilePath());
    EXPECT_GT(Doc().ItemsCount(), 0);
}

TEST_F(WindowTest, InsertMenuHoldsEveryDrawingToolWithItsCatalogueCaption) {
    QMenu* menu = w->Action(QStringLiteral("menuInsert"))->menu();
    QStringList captions;
    int tools = 0;
    // The tools sit in family submenus; selection stays at the top.
    const auto take = [&](QAction* a) {
        if (a->isSeparator() || a->menu()) return;
        EXPECT_FALSE(a->text().contains(QStringLiteral("not found"))) << a->text().toStdString();
        if (a->objectName() != QLatin1String("actSelection") &&
            !a->objectName().startsWith(QLatin1String("actInsert")))
            return;
        captions << a->text();
        tools += a->objectName() == QLatin1String("actInsertMap") ? 0 : 1;
    };
    for (QAction* a : menu->actions()) {
        take(a);
        if (a->menu())
            for (QAction* tool : a->menu()->actions())
                take(tool);
    }
    // Selection and every action from the line to the angle dimension but the text edit.
    EXPECT_EQ(tools, 1 + (eaDimAng - eaPoint + 1) - 2); // no eaEdText, eaMoveText
    EXPECT_TRUE(captions.contains(TVLRMsg::GetActionsValue(QStringLiteral("DrawPackage"))));
    EXPECT_EQ(captions.removeDuplicates(), 0);
    // A tool of the menu becomes the document's action, and back to selection.
    Insert(eaCirclePR);
    EXPECT_EQ(Doc().Action(), eaCirclePR);
    EXPECT_TRUE(w->Action(QStringLiteral("actInsert%1").arg(int(eaCirclePR)))->isChecked());
    Trigger("actSelection");
    EXPECT_EQ(Doc().Action(), eaSelection);
}

TEST_F(WindowTest, TheSymbolLibraryShowsOnceALibraryIsOpen) {
    auto* dock = qobject_cast<QDockWidget*>(w->Library().parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isVisible());
    services.Files = {File(QStringLiteral("none.vlib"))};
    Trigger("actSymbols");
    EXPECT_FALSE(dock->isVisible());
    ASSERT_EQ(services.Log.size(), 2);
    EXPECT_TRUE(services.Log[1].startsWith(QStringLiteral("Error Cannot open ")));
    const QString lib =
        WriteLibrary(QDir(folder.path()), QStringLiteral("parts.vlib"), QStringLiteral("Parts"),
                     {{QStringLiteral("Valve"), QStringLiteral("Pipes")},
                      {QStringLiteral("Pump"), QStringLiteral("Pipes")}});
    services.Files = {lib};
    Trigger("actSymbols");
    EXPECT_TRUE(dock->isVisible());
    EXPECT_EQ(w->Library().NumSym(), 2);
}

TEST_F(WindowTest, ScreenshotsOfTheSamplesAndADrawingAtOneToFifty) {
    // From construction to the first paint of the editor with the sample sheet.
    Close();
    QElapsedTimer clock;
    clock.start();
    w = std::make_unique<TMainWindow>();
    w->OpenFile(kSamples + QStringLiteral("/labels.json"));
    w->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->Editor().Paints() > 0; }, 10000));
    const qint64 ms = clock.elapsed();
    std::cout << "window start to first paint with the sample: " << ms << " ms\n";
    RecordProperty("FirstPaintMs", static_cast<int>(ms));
    ASSERT_GT(Doc().ItemsCount(), 0);
    int paints = w->Editor().Paints();
    w->resize(1280, 800);
    Trigger("actZoomFit");
    WaitUntil([&] { return w->Editor().Paints() > paints; }, "the editor to paint the labels");
    Shot(*w, QStringLiteral("designer-labels.png"));

    paints = w->Editor().Paints();
    ASSERT_TRUE(w->OpenFile(kSamples + QStringLiteral("/flowchart.mmd")));
    EXPECT_GT(Doc().ItemsCount(), 3);
    // The sheet shown is the paper laid out for the diagram, not the last label.
    EXPECT_EQ(Doc().EditorMode(), emFlowChart);
    EXPECT_GT(Doc().Measure()->GetSize(mtLabelWidth, false), 70000);
    Trigger("actZoomFit");
    WaitUntil([&] { return w->Editor().Paints() > paints; }, "the editor to paint the flowchart");
    Shot(*w, QStringLiteral("designer-flowchart.png"));

    // A floor plan at 1:50 on A4 landscape: walls, a column, dimensions in metres.
    paints = w->Editor().Paints();
    Trigger("actNewDrawing");
    Doc().Measure()->SetDrawScale(50);
    Doc().Measure()->SetLabelSizeMM(297, 210);
    // Items are calculated when an update batch ends, as the editor's own edits are.
    Doc().BeginUpdate(true);
    TVLRFactory::AddRectangle(Doc(), 1000, 1500, 10000, 6000);
    TVLRFactory::AddRectangle(Doc(), 1000, 1500, 4000, 6000);
    TVLRFactory::AddCircle(Doc(), 8000, 4500, 400);
    TVLRFactory::AddLine(Doc(), 5000, 4000, 11000, 4000);
    TVLRFactory::AddDim(Doc(), 1000, 7500, 11000, 7500, 6000, 8300);
    TVLRFactory::AddDim(Doc(), 1000, 7500, 5000, 7500, 3000, 9000);
    TVLRFactory::AddDim(Doc(), 11000, 1500, 11000, 7500, 11800, 4500);
    TVLRFactory::AddDimDiameter1(Doc(), 8000, 4500, 400, 0.7f);
    Doc().EndUpdate();
    EXPECT_EQ(Doc().Measure()->DrawScale(), 50);
    Trigger("actZoomFit");
    WaitUntil([&] { return w->Editor().Paints() > paints; }, "the editor to paint the drawing");
    Shot(*w, QStringLiteral("designer-drawing-1-50.png"));
}

TEST_F(WindowTest, ToolsMenuServesTheOfficialClient) {
    const QByteArray set = qgetenv("VELLORA_NPM_CACHE");
    const QString cache = (set.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache/vellora-npm")
                                         : QString::fromLocal8Bit(set)) +
                          QStringLiteral("/mcp-interop");
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() ||
        !QFileInfo::exists(
            cache + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json"))) {
        VELLORA_MISSING_TOOL("the MCP TypeScript SDK in " << cache.toStdString());
    }
    QSettings settings;
    settings.setValue(QStringLiteral("mcp/port"), 0); // any free port
    settings.setValue(QStringLiteral("mcp/token"), QStringLiteral("window-Token-3"));
    Trigger("actNewDrawing");
    Trigger("actMcp");
    ASSERT_TRUE(w->McpServer().Active());
    const QString url = w->McpUrl();
    EXPECT_TRUE(url.startsWith(QStringLiteral("http://127.0.0.1:"))) << url.toStdString();
    const int paints = w->Editor().Paints();

    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(
        node, {QStringLiteral(VELLORA_MCP_CLIENT), cache, url, QStringLiteral("window-Token-3")});
    ASSERT_TRUE(client.waitForStarted(10000));
    // The tool runs on this thread's event loop while the client waits.
    if (!WaitUntil([&] { return client.state() == QProcess::NotRunning; },
                   "the MCP client to finish its call")) {
        client.kill();
        client.waitForFinished(1000);
        return;
    }
    const QString output = QString::fromUtf8(client.readAll());
    ASSERT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("Rectangle added"))) << output.toStdString();
    ASSERT_EQ(Doc().ItemsCount(), 1);
    EXPECT_EQ(Doc().GetItem(1)->ItemType(), itRectangle);
    EXPECT_TRUE(WaitUntil([&] { return w->Editor().Paints() > paints; },
                          "the editor to repaint with the added rectangle"));

    // Off again: no server, no address.
    Trigger("actMcp");
    EXPECT_FALSE(w->McpServer().Active());
    EXPECT_TRUE(w->McpUrl().isEmpty());
}

} // namespace
} // namespace kvt::test
