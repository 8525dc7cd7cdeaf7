#include "core/document/base/DocumentErrors.h"
#include "core/document/items/DimStyle.h"
#include "core/foundation/Papers.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "draw/tests/document/SharedFixture.h"
#include "draw/tests/items/ItemsFixture.h"

#include <QRegularExpression>

namespace kvt::test {
namespace {

class SharedDialogsTest : public ::testing::Test {
protected:
    TVLRShared doc;
    TScriptedDialogs& dialogs = InstallScripted(doc);
    TRecordingObserver observer{duEditor};
    void SetUp() override {
        doc.Attach(&observer);
        observer.Reset();
    }
};

// A label-sheet set-up different from the new document's in every value.
TVLRLabellingValues Shelf() {
    TVLRLabellingValues v;
    v.ContinousPaper = false;
    v.Name = QStringLiteral("Shelf");
    v.Vertical = false;
    v.Width = 70;
    v.Height = 37;
    v.PaperWidth = 420;
    v.PaperHeight = 297;
    v.PaperIndex = 6; // A3, turned for landscape by the dialog
    v.GapX = 2;
    v.GapY = 3;
    v.MargLeft = 4;
    v.MargTop = 5;
    v.Rows = 7;
    v.Columns = 2;
    v.NumLabs = 30;
    v.FirstRow = 2;
    v.FirstCol = 1;
    v.Repetition = 3;
    v.DataSel = QStringLiteral("rows");
    v.FieldRepeat = QStringLiteral("copies");
    v.LinkData = true;
    v.SaveJson = true;

    return v;
}

TEST_F(SharedDialogsTest, LabellingSetUpIsWrittenInOneBatch) {
    const TVLRLabellingValues v = Shelf();

    // Cancelled: nothing changes and nobody hears of it.
    dialogs.LabellingAnswer.reset();
    const QString name = doc.Measure()->LabelName();
    doc.EditProperties();
    EXPECT_EQ(dialogs.Log, QStringList({"Labelling"}));
    EXPECT_EQ(doc.Measure()->LabelName(), name);
    EXPECT_TRUE(observer.Notices.empty());

    dialogs.LabellingAnswer = v;
    doc.EditProperties();
    const TVLRMeasure& m = *doc.Measure();
    EXPECT_FALSE(m.ContinousPaper());
    EXPECT_EQ(m.LabelName(), "Shelf");
    EXPECT_EQ(doc.PrintInfo()->Orientation(), poLandscape);
    EXPECT_FLOAT_EQ(m.Width(), 70);
    EXPECT_FLOAT_EQ(m.Height(), 37);
    // The newly named paper keeps the turned size the dialog handed back: a landscape A3 is not
    // stored upright.
    EXPECT_FLOAT_EQ(m.PaperWidth(), 420);
    EXPECT_FLOAT_EQ(m.PaperHeight(), 297);
    EXPECT_EQ(m.PaperName(), "A3");
    EXPECT_FLOAT_EQ(m.GapColumns(), 2);
    EXPECT_FLOAT_EQ(m.GapRows(), 3);
    EXPECT_FLOAT_EQ(m.MarginLeft(), 4);
    EXPECT_FLOAT_EQ(m.MarginTop(), 5);
    EXPECT_EQ(m.Rows(), 7);
    EXPECT_EQ(m.Columns(), 2);
    EXPECT_EQ(doc.PrintInfo()->NumLabs(), 30);
    EXPECT_EQ(doc.PrintInfo()->FirstRow(), 2);
    EXPECT_EQ(doc.PrintInfo()->FirstCol(), 1);
    EXPECT_EQ(doc.PrintInfo()->Repetition(), 3);
    EXPECT_EQ(doc.Data()->DataSel(), "rows");
    EXPECT_EQ(doc.Data()->FieldRepeat(), "copies");
    EXPECT_TRUE(doc.Data()->LinkData());
    EXPECT_TRUE(doc.Data()->SaveJson());
    EXPECT_FALSE(doc.Update());
}

TEST_F(SharedDialogsTest, LabellingValuesGoInTableOrderBeforeAnyoneHears) {
    // The first row and column are held to the sheet's rows and columns: set before them, a
    // sixth row on a sheet of two would become the second.
    doc.Measure()->SetRows(2);
    doc.Measure()->SetColumns(2);
    observer.Reset();
    TVLRLabellingValues v = Shelf();
    v.Rows = 7;
    v.Columns = 5;
    v.FirstRow = 6;
    v.FirstCol = 4;
    dialogs.LabellingAnswer = v;
    // One batch: whoever hears of the change first finds every value already in place.
    QStringList seen;
    observer.OnNotice = [&](TKVChange) {
        if (!seen.isEmpty()) return;
        const TVLRMeasure& m = *doc.Measure();
        seen << m.LabelName() << QString::number(m.Rows()) << QString::number(m.Columns())
             << QString::number(doc.PrintInfo()->FirstRow())
             << QString::number(doc.PrintInfo()->FirstCol()) << doc.Data()->FieldRepeat()
             << (doc.Data()->SaveJson() ? QStringLiteral("json") : QStringLiteral("-"));
    };
    doc.EditProperties();
    EXPECT_EQ(doc.PrintInfo()->FirstRow(), 6);
    EXPECT_EQ(doc.PrintInfo()->FirstCol(), 4);
    EXPECT_EQ(seen, (QStringList{"Shelf", "7", "5", "6", "4", "copies", "json"}));
    EXPECT_FALSE(observer.Notices.empty());
}

TEST_F(SharedDialogsTest, DrawingSetUpAndARefusedScaleEndsTheBatch) {
    doc.SetEditorMode(emDrawing);
    TVLRDrawingValues v;
    v.Name = QStringLiteral("Plan");
    v.Vertical = true;
    v.Scale = 50;
    v.PaperWidth = 420;
    v.PaperHeight = 297;
    v.PaperIndex = -1;
    v.Title = QStringLiteral("T");
    v.Author = QStringLiteral("A");
    v.Date = QStringLiteral("D");
    v.Promoter = QStringLiteral("P");
    v.Note = QStringLiteral("N");
    v.Project = QStringLiteral("J");
    dialogs.DrawingAnswer = v;
    const QString paper = doc.Measure()->PaperName();
    doc.EditProperties();
    const TVLRMeasure& m = *doc.Measure();
    EXPECT_TRUE(m.ContinousPaper());
    EXPECT_EQ(m.LabelName(), "Plan");
    EXPECT_EQ(doc.PrintInfo()->Orientation(), poPortrait);
    EXPECT_EQ(m.DrawScale(), 50);
    EXPECT_FLOAT_EQ(m.PaperWidth(), 420);
    EXPECT_EQ(m.PaperName(), paper); // no row chosen: kept
    EXPECT_EQ(QStringList({m.Title(), m.Author(), m.Date(), m.Promoter(), m.Note(), m.Project()}),
              QStringList({"T", "A", "D", "P", "N", "J"}));
    EXPECT_FALSE(doc.Update());

    // A scale the paper cannot hold: nothing the dialog gave is set, the error reaches the
    // caller and painting is not left suspended.
    v.Name = QStringLiteral("Second");
    v.Scale = 0;
    v.PaperWidth = 210;
    dialogs.DrawingAnswer = v;
    EXPECT_THROW(doc.EditProperties(), EArgumentOutOfRangeException);
    EXPECT_EQ(m.LabelName(), "Plan");
    EXPECT_EQ(m.DrawScale(), 50);
    EXPECT_FLOAT_EQ(m.PaperWidth(), 420);
    EXPECT_FALSE(doc.Update());
}

// What the drawing dialog changed marks the document and is one step of its history, as a
// label sheet's change is.
TEST_F(SharedDialogsTest, DrawingSetUpIsOneUndoStep) {
    doc.SetEditorMode(emDrawing);
    doc.MarkSaved();
    const TVLRMeasure& m = *doc.Measure();
    const QString title = m.Title();
    TVLRDrawingValues v;
    v.Name = QStringLiteral("Plan");
    v.Vertical = m.ContinousPaper();
    v.Scale = m.DrawScale();
    v.PaperWidth = m.PaperWidth();
    v.PaperHeight = m.PaperHeight();
    v.PaperIndex = -1;
    v.Title = QStringLiteral("Ground floor");
    dialogs.DrawingAnswer = v;
    doc.EditProperties();
    ASSERT_EQ(m.Title(), "Ground floor");
    EXPECT_TRUE(doc.ChangedSinceSave());
    doc.Undo();
    EXPECT_EQ(m.Title(), title);
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    EXPECT_EQ(m.Title(), "Ground floor");
    EXPECT_EQ(m.LabelName(), "Plan");
    EXPECT_TRUE(doc.ChangedSinceSave());
}

TEST_F(SharedDialogsTest, WhichModesShowWhichDialogs) {
    struct TCase {
        TKVTEditorMode Mode;
        QStringList Shown;
    } cases[] = {
        {emLabelling, {"Labelling", "Layers"}},
        {emFlowChart, {"Drawing", "Layers"}},
        {emDrawing, {"Drawing", "Layers", "DimStyles"}},
        {emInteractive, {"Layers"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        doc.SetEditorMode(c.Mode);
        dialogs.Log.clear();
        dialogs.Ok = false;
        observer.Reset();
        doc.EditProperties();
        doc.EditLayers();
        doc.EditDimStyles();
        EXPECT_EQ(dialogs.Log, c.Shown);
        // Layers and styles repaint whatever the dialog answered.
        EXPECT_FALSE(observer.Notices.empty());
    }
}

TEST(SharedNoDialogsTest, NothingIsShownOrChanged) {
    TVLRShared doc;
    doc.SetEditorMode(emDrawing);
    const QString name = doc.Measure()->LabelName();
    doc.EditProperties();
    doc.EditLayers();
    doc.EditDimStyles();
    doc.Preview();
    doc.AddSymbolDef();
    EXPECT_EQ(doc.Measure()->LabelName(), name);
    EXPECT_EQ(doc.SymbolCount(), 0);
    EXPECT_EQ(doc.AddBaseImage(0, 0, 1000, 1000, true, QString()), nullptr);
    EXPECT_EQ(doc.AddBaseImage(0, 0, 1000, 1000, false, QString()), nullptr);
}

TEST_F(SharedDialogsTest, AcceptedTemplateAddsAFreshDefinition) {
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    doc.AddSymbolDef();
    ASSERT_EQ(dialogs.Shown.size(), 1);
    const TJson shown = ParseJson(dialogs.Shown[0]);
    const QString id = JsonToQString(shown["ID"]);
    EXPECT_TRUE(guid.match(id).hasMatch()) << id.toStdString();
    QString expected =
        QStringLiteral("{\"Version\":1,\"Name\":\"\",\"Category\":\"\",\"ID\":\"%1\","
                       "\"Units\":\"mm\",\"InsertX\":0,\"InsertY\":0,\"Def\":[]}")
            .arg(id);
    EXPECT_EQ(dialogs.Shown[0], expected);
    ASSERT_EQ(doc.SymbolCount(), 1);
    EXPECT_EQ(doc.Symbol(1)->Guid(), id);

    // Each template has its own GUID.
    dialogs.Shown.clear();
    doc.AddSymbolDef();
    EXPECT_NE(JsonToQString(ParseJson(dialogs.Shown[0])["ID"]), id);
    EXPECT_EQ(doc.SymbolCount(), 2);

    // Showing the current definition applies nothing.
    dialogs.Log.clear();
    doc.SetCurrentLibSym(doc.Symbol(1));
    dialogs.EditedJson = QStringLiteral("{}");
    doc.EditSymbolDef();
    EXPECT_EQ(dialogs.Log, QStringList({"Json"}));
    EXPECT_EQ(doc.SymbolCount(), 2);
}

TEST_F(SharedDialogsTest, RejectedOrBrokenDefinitionsAddNothing) {
    dialogs.EditedJson = QStringLiteral("{\"Version\":1,\"Units\":\"furlong\",\"Def\":[]}");
    doc.AddSymbolDef();
    EXPECT_EQ(dialogs.Log, QStringList({"Json", "Error"}));
    EXPECT_FALSE(dialogs.Shown.last().isEmpty());
    EXPECT_EQ(doc.SymbolCount(), 0);

    dialogs.EditedJson = QStringLiteral("{\"Version\":");
    EXPECT_THROW(doc.AddSymbolDef(), EReadError);
    dialogs.EditedJson = QStringLiteral("[1, 2]");
    EXPECT_THROW(doc.AddSymbolDef(), EConvertError);
    EXPECT_EQ(doc.SymbolCount(), 0);

    // An emptied text, like Cancel, adds nothing and tells nothing.
    dialogs.Log.clear();
    dialogs.EditedJson = QString();
    doc.AddSymbolDef();
    EXPECT_EQ(dialogs.Log, QStringList({"Json"}));
    EXPECT_EQ(doc.SymbolCount(), 0);

    dialogs.Ok = false;
    dialogs.EditedJson.reset();
    doc.AddSymbolDef();
    EXPECT_EQ(doc.SymbolCount(), 0);
}

TEST_F(SharedDialogsTest, EditSymbolDefNeedsACurrentSymbol) {
    doc.EditSymbolDef();
    EXPECT_TRUE(dialogs.Log.isEmpty());
}

TEST_F(SharedDialogsTest, ImageDialogsAndTheirCancellation) {
    dialogs.Ok = false;
    EXPECT_EQ(doc.AddBaseImage(0, 0, 50800, 25400, true, QString()), nullptr);
    EXPECT_EQ(dialogs.Log, QStringList({"Map 192x96"}));

    dialogs.Log.clear();
    doc.SetOpenImgFolder(QStringLiteral("/pictures"));
    EXPECT_EQ(doc.AddBaseImage(0, 0, 1000, 1000, false, QString()), nullptr);
    EXPECT_EQ(dialogs.Log, QStringList({"Picture"}));
    EXPECT_EQ(dialogs.Shown,
              QStringList({"/pictures",
                           "All (*.png;*.jpg;*.jpeg;*.gif)|*.png;*.jpg;*.jpeg|Portable Network "
                           "Graphics (*.png)|*.png|JPEG Image File (*.jpg)|*.jpg|JPEG Image File "
                           "(*.jpeg)|*.jpeg|GIF Image File (*.gif)|*.gif"}));
    EXPECT_EQ(doc.ItemsCount(), 0);
}

} // namespace
} // namespace kvt::test
