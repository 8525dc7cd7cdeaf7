// The document's dialogs and print preparation on the Quick document, with dialogs that answer
// from a script: which mode opens what, the image and symbol dialogs, the label-sheet
// write-back, the preview clones of a merge, the background picture per drawing state, and
// the Quick dialogs that ask no print-time lists or questions.

#include "core/document/items/Layer.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/rtl/Json.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QDir>
#include <QPainter>
#include <QRegularExpression>
#include <set>

namespace kvt::test {
namespace {

class DocumentDialogsTest : public ::testing::Test {
protected:
    TVelloraFMX doc;
    TScriptedDialogs& dialogs = InstallScripted(doc);
};

TEST_F(DocumentDialogsTest, WhichModesOpenWhichDialogs) {
    struct TCase {
        TKVTEditorMode Mode;
        QStringList Shown;
    } cases[] = {
        {emLabelling, {"Labelling", "Layers"}},
        {emFlowChart, {"Drawing", "Layers"}},
        {emDrawing, {"Drawing", "Layers", "DimStyles"}},
        {emInteractive, {"Layers"}},
    };
    dialogs.Ok = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        doc.SetEditorMode(c.Mode);
        dialogs.Log.clear();
        doc.EditProperties();
        doc.EditLayers();
        doc.EditDimStyles();
        EXPECT_EQ(dialogs.Log, c.Shown);
    }
}

// The sheet dialog's gaps go across (x: between columns) and down (y: between rows), the
// upright choice is orientation 0.
TEST_F(DocumentDialogsTest, LabelSheetWriteBack) {
    TVLRLabellingValues v;
    v.Name = QStringLiteral("Jars");
    v.Vertical = true;
    v.Width = 50;
    v.Height = 30;
    v.PaperWidth = 210;
    v.PaperHeight = 297;
    v.GapX = 2;
    v.GapY = 3;
    v.MargLeft = 4;
    v.MargTop = 6;
    v.Rows = 4;
    v.Columns = 3;
    v.NumLabs = 12;
    v.FirstRow = 1;
    v.FirstCol = 1;
    v.Repetition = 1;
    for (const bool vertical : {false, true}) {
        SCOPED_TRACE(vertical);
        v.Vertical = vertical;
        dialogs.LabellingAnswer = v;
        doc.EditProperties();
        const TVLRMeasure& m = *doc.Measure();
        EXPECT_EQ(m.LabelName(), QStringLiteral("Jars"));
        EXPECT_FLOAT_EQ(m.GapColumns(), 2);
        EXPECT_FLOAT_EQ(m.GapRows(), 3);
        EXPECT_EQ(m.Rows(), 4);
        EXPECT_EQ(m.Columns(), 3);
        EXPECT_EQ(doc.PrintInfo()->Orientation(), vertical ? poPortrait : poLandscape);
    }
}

TEST_F(DocumentDialogsTest, ImageDialogsCancelledAddNothing) {
    dialogs.Ok = false;
    EXPECT_EQ(doc.AddBaseImage(0, 0, 1000, 1000, false, QString()), nullptr);
    // 50.8 x 25.4 mm is 192 x 96 pixels at 96 dpi.
    EXPECT_EQ(doc.AddBaseImage(0, 0, 50800, 25400, true, QString()), nullptr);
    EXPECT_EQ(dialogs.Log, QStringList({"Picture", "Map 192x96"}));
    EXPECT_EQ(doc.ItemsCount(), 0);
}

TEST_F(DocumentDialogsTest, SymbolDefinitionTemplateAndItsFailures) {
    const QRegularExpression guid(
        QStringLiteral("^\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}$"));
    doc.AddSymbolDef();
    ASSERT_EQ(dialogs.Shown.size(), 1);
    const QString id = JsonToQString(ParseJson(dialogs.Shown[0])["ID"]);
    EXPECT_TRUE(guid.match(id).hasMatch()) << id.toStdString();
    EXPECT_EQ(dialogs.Shown[0],
              QStringLiteral("{\"Version\":1,\"Name\":\"\",\"Category\":\"\",\"ID\":\"%1\","
                             "\"Units\":\"mm\",\"InsertX\":0,\"InsertY\":0,\"Def\":[]}")
                  .arg(id));
    EXPECT_EQ(doc.SymbolCount(), 1);

    // A definition the symbol refuses: its message is shown, nothing is added.
    dialogs.Log.clear();
    dialogs.Shown.clear();
    dialogs.EditedJson = QStringLiteral("{\"Version\":1,\"Units\":\"furlong\",\"Def\":[]}");
    doc.AddSymbolDef();
    EXPECT_EQ(dialogs.Log, QStringList({"Json", "Error"}));
    EXPECT_FALSE(dialogs.Shown.last().isEmpty());
    EXPECT_EQ(doc.SymbolCount(), 1);

    // Editing the current definition is not offered.
    dialogs.Log.clear();
    doc.SetCurrentLibSym(doc.Symbol(1));
    doc.EditSymbolDef();
    EXPECT_TRUE(dialogs.Log.isEmpty());
}

// Two bound, visible, printable texts on a 3 x 4 sheet of two records: none before the sheet
// is filled, then one stand-in each, holding each of the two labels' record as it is drawn.
TEST_F(DocumentDialogsTest, MergePreparationGivesEveryBoundItemAStandInPerLabelDrawn) {
    doc.Measure()->SetWidth(20);
    doc.Measure()->SetHeight(10);
    doc.Measure()->SetRows(3);
    doc.Measure()->SetColumns(4);
    TMemoryDataSet data(QStringLiteral("People"), {QStringLiteral("name")},
                        {{QStringLiteral("Ann")}, {QStringLiteral("Bob")}});
    for (int i = 0; i < 2; ++i) {
        auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(1000, 1000 + i * 3000));
        text->SetData(ftField, QStringLiteral("name"), QString());
    }
    AddBlock(doc, 1, 1, 2, 2); // not bound: no clones
    BindDataset(doc, data);
    doc.CheckPrintData();
    EXPECT_EQ(doc.GetPreviewCount(), 0);
    doc.GoToPage(1, true, false);
    ASSERT_EQ(doc.GetPreviewCount(), 2);
    QStringList drawn;
    doc.VisitPageLabels([&](int32_t aRow, int32_t aCol) {
        for (int32_t k = 1; k <= 2; ++k)
            drawn << QStringLiteral("%1,%2 %3")
                         .arg(aRow)
                         .arg(aCol)
                         .arg(doc.DataValue(QStringLiteral("name"), {}, ftField));
    });
    EXPECT_EQ(drawn, QStringList({"1,1 Ann", "1,1 Ann", "1,2 Bob", "1,2 Bob"}));
    doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
}

// The editor shows a visible background layer; the preview only one that also prints.
TEST_F(DocumentDialogsTest, BackgroundPictureByDrawState) {
    QTemporaryDir dir;
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("back.png"))));
    doc.SetImageFolder(dir.path());
    doc.Measure()->SetWidth(40);
    doc.Measure()->SetHeight(20);
    TVLRLayer* layer = doc.AddLayer();
    layer->SetFileImg(QStringLiteral("back.png"));
    struct TCase {
        TKVLayerOpts Options;
        TKVTDrawState State;
        bool Drawn;
    } cases[] = {
        {{lopVisible, lopImage}, dsEdit, true},
        {{lopVisible, lopImage}, dsPreview, false},
        {{lopVisible, lopImage, lopPrintBack}, dsPreview, true},
        {{lopImage, lopPrintBack}, dsEdit, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.State));
        layer->SetOptions(c.Options);
        TRecordingContext ctx;
        ctx.draw.SetBDpix(96 / 25400.0);
        ctx.draw.SetBDpiy(96 / 25400.0);
        ctx.draw.ResetMatrix(c.State);
        EXPECT_EQ(doc.DrawBackImage(ctx.draw), c.Drawn);
    }
    // A document naming a file outside the image folder draws nothing.
    const QString images = dir.filePath(QStringLiteral("images"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("images")));
    ASSERT_TRUE(picture.save(images + QStringLiteral("/pic.png")));
    doc.SetImageFolder(images);
    layer->SetFileImg(QStringLiteral("pic.png"));
    const QString path = dir.filePath(QStringLiteral("doc.json"));
    doc.SaveToFile(path, lfJSON);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray json = file.readAll();
    file.close();
    ASSERT_TRUE(json.contains("\"pic.png\""));
    json.replace("\"pic.png\"", "\"../back.png\"");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
    file.close();
    TVelloraFMX loaded;
    loaded.SetImageFolder(images);
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Layer(2)->FileImg(), QStringLiteral("../back.png"));
    loaded.Layer(2)->SetOptions({lopVisible, lopImage});
    TRecordingContext ctx;
    ctx.draw.SetBDpix(96 / 25400.0);
    ctx.draw.SetBDpiy(96 / 25400.0);
    ctx.draw.ResetMatrix(dsEdit);
    EXPECT_FALSE(loaded.DrawBackImage(ctx.draw));
}

TVLRQuickDialogsFactory ScriptedFactory(TScriptedDialogs** aMade) {
    return [aMade](TVelloraFMX&, QQmlEngine&) {
        auto dialogs = std::make_unique<TScriptedDialogs>();
        *aMade = dialogs.get();
        return dialogs;
    };
}

// The Quick dialogs ask no list values or questions before printing (the stored answers
// serve); dialogs an application installs itself are asked.
TEST(QuickDialogsTest, InstalledInAnEngineWithoutPrintTimeQuestions) {
    TScriptedDialogs* made = nullptr;
    // The module's own factory comes back for the tests after this one, however this ends.
    struct TPutBack {
        TVLRQuickDialogsFactory Factory;
        ~TPutBack() { TVelloraFMX::SetQuickDialogsFactory(std::move(Factory)); }
    } const putBack{TVelloraFMX::SetQuickDialogsFactory(ScriptedFactory(&made))};
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    ASSERT_TRUE(QmlSmoke(engine, QStringLiteral("import Vellora\nVelloraDocument {}\n"), root));
    auto* doc = qobject_cast<TVelloraFMX*>(root.get());
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(made, nullptr);
    ASSERT_NE(doc->Dialogs(), nullptr);
    made->Ok = false;
    doc->EditProperties();
    EXPECT_EQ(made->Log, QStringList({"Labelling"}));
    made->Log.clear();

    TVLRData& d = *doc->Data();
    d.CreateListVal()->SetName(QStringLiteral("Size"));
    d.ListVal(1)->SetActive(true);
    d.ListVal(1)->SetAnsText(QStringLiteral("stored"));
    TKVAskField* q = d.CreateAskField();
    q->SetName(QStringLiteral("Batch"));
    q->SetAskType(atText);
    q->SetActive(true);
    doc->GetListValues();
    doc->GetAskValues();
    EXPECT_TRUE(made->Log.isEmpty());
    EXPECT_EQ(d.ListVal(1)->AnsText(), QStringLiteral("stored"));

    TScriptedDialogs& own = InstallScripted(*doc);
    doc->GetListValues();
    doc->GetAskValues();
    EXPECT_EQ(own.Log, QStringList({"List Size", "Text "}));
}

} // namespace
} // namespace kvt::test
