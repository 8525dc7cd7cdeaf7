// The tools that inspect and set up the drawing.

#include "McpToolsFixture.h"
#include "core/barcodes/BarcodeItem.h"
#include "core/document/commands/SheetCmd.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "core/document/settings/Measure.h"
#include "draw/factory/Factory.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

TEST(McpDocumentTools, BatchToolsDriveTheServersBatch) {
    TToolsFixture f;
    EXPECT_EQ(Text(f.Call(QStringLiteral("begin_update"))),
              "BeginUpdate called - batch mode active");
    EXPECT_TRUE(f.Server->ToolBatch());
    EXPECT_TRUE(f.Doc->States().Contains(lsUpdating));
    TVLRFactory::AddBaseRectangle(*f.Doc, 0, 0, 1000, 1000);
    EXPECT_EQ(Text(f.Call(QStringLiteral("end_update"))), "EndUpdate called - 1 items in drawing");
    EXPECT_FALSE(f.Server->ToolBatch());
    EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
}

TEST(McpDocumentTools, DrawingInfo) {
    TToolsFixture f;
    // The units go first: a drawing-only unit asked for with the mode falls back to mm.
    f.Call(QStringLiteral("setup_drawing"),
           std::string(R"({"mode":"drawing","units":"m","draw_scale":50})"));
    EXPECT_EQ(f.Doc->Units(), unMM);
    f.Call(QStringLiteral("setup_drawing"), std::string(R"({"units":"m"})"));
    const TJson r = f.Call(QStringLiteral("get_drawing_info"));
    const TJson& info = r["structuredContent"];
    EXPECT_EQ(F::Text(r), JsonToString(info));
    std::vector<std::string> keys;
    for (const auto& [k, v] : info.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"units", "editor_mode", "items_count", "layers_count",
                                              "selection_count", "paper", "draw_scale",
                                              "available_units"}));
    EXPECT_EQ(info["units"], "m");
    EXPECT_EQ(info["editor_mode"], "drawing");
    EXPECT_EQ(info["draw_scale"], 50);
    EXPECT_EQ(info["available_units"], "mm, inch, cm, dm, m, ft, yd");
    std::vector<std::string> paper;
    for (const auto& [k, v] : info["paper"].items())
        paper.push_back(k);
    EXPECT_EQ(paper,
              (std::vector<std::string>{"paper_name", "paper_width_mm", "paper_height_mm",
                                        "label_width", "label_height", "margin_left", "margin_top",
                                        "rows", "columns", "gap_rows", "gap_columns"}));

    TToolsFixture labels;
    labels.Doc->Measure()->SetDrawScale(1);
    const TJson plainResult = labels.Call(QStringLiteral("get_drawing_info"));
    const TJson& plain = plainResult["structuredContent"];
    EXPECT_EQ(plain["editor_mode"], "labelling");
    EXPECT_EQ(plain["draw_scale"], 1);
    EXPECT_EQ(plain["available_units"], "mm, inch, cm");
}

TEST(McpDocumentTools, ListAndGetItems) {
    TToolsFixture f;
    EXPECT_EQ(Text(f.Call(QStringLiteral("list_items"))), "[]");
    EXPECT_EQ(Compact(f.Call(QStringLiteral("list_items"))["structuredContent"]),
              R"({"items":[]})");

    const TKVTItemType kinds[] = {itBarcode, itQRCode,     itDataMatrix, itPDF417,   itPolyText,
                                  itRank,    itNutriScore, itPackage,    itRectangle};
    for (TKVTItemType kind : kinds)
        ASSERT_NE(f.Doc->ItemFactory()->CreateItem(*f.Doc, kind, false), nullptr) << int(kind);
    f.Doc->GetItem(9)->SetColor(0x80112233u);
    const TJson r = f.Call(QStringLiteral("list_items"));
    const TJson& items = r["structuredContent"]["items"];
    ASSERT_EQ(items.size(), 9u);
    const char* const types[] = {"barcode", "qrcode",  "datamatrix", "pdf417",   "unknown",
                                 "unknown", "unknown", "unknown",    "rectangle"};
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]["type"], types[i]) << i;
        EXPECT_EQ(items[i]["index"], i);
        EXPECT_EQ(JsonFind(items[i], "barcode_type") != nullptr, i == 0) << i;
    }
    std::vector<std::string> keys;
    for (const auto& [k, v] : items[0].items())
        keys.push_back(k);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"index", "id", "type", "barcode_type", "color", "layer"}));
    EXPECT_EQ(items[8]["color"], "#112233");

    // get_item: a given index wins when it is in range, else the id decides.
    const QString thirdId = f.Doc->GetItem(3)->ID();
    const TJson byId =
        f.Call(QStringLiteral("get_item"),
               std::string(R"({"index":70,"id":")") + thirdId.toLower().toStdString() + "\"}");
    EXPECT_EQ(byId["structuredContent"]["type"], "datamatrix");
    EXPECT_EQ(byId["structuredContent"]["ID"], thirdId.toStdString());
    const TJson first = f.Call(QStringLiteral("get_item"), std::string(R"({"index":0})"));
    EXPECT_EQ(JsonString(first["structuredContent"], "barcode_type"),
              BarTypeName(dynamic_cast<TVLRBaseBarcode*>(f.Doc->GetItem(1))->CodeType()));
    EXPECT_EQ(F::Text(first), JsonToString(first["structuredContent"]));
    const TJson none = f.Call(QStringLiteral("get_item"), std::string(R"({"index":70})"));
    EXPECT_TRUE(F::IsError(none));
    EXPECT_EQ(Text(none), "Item not found. Provide index (0-based) or id parameter.");
    // An id no item has is named, as the other tools name it.
    const TJson unknown = f.Call(QStringLiteral("get_item"), std::string(R"({"id":"Nope7"})"));
    EXPECT_TRUE(F::IsError(unknown));
    EXPECT_EQ(Text(unknown), "Item \"Nope7\" not found");
}

TEST(McpDocumentTools, DeleteAndClear) {
    TToolsFixture f;
    for (int i = 0; i < 3; ++i)
        TVLRFactory::AddBaseRectangle(*f.Doc, i * 1000, 0, 5000, 5000);
    const std::string lastId = f.Doc->GetItem(3)->ID().toLower().toStdString();
    struct {
        std::string Args;
        std::string Text;
        bool Error;
        int Left;
    } const cases[] = {
        {R"({"index":-1})", "Provide index or id parameter", true, 3},
        {R"({"id":"nope"})", "Item \"nope\" not found", true, 3},
        {R"({"index":9,"id":")" + lastId + "\"}", "Item \"" + lastId + "\" deleted", false, 2},
        {R"({"index":0})", "Item at index 0 deleted", false, 1},
    };
    for (const auto& c : cases) {
        const TJson r = f.Call(QStringLiteral("delete_item"), c.Args);
        EXPECT_EQ(F::IsError(r), c.Error) << c.Args;
        EXPECT_EQ(Text(r), c.Text) << c.Args;
        EXPECT_EQ(f.Doc->ItemsCount(), c.Left) << c.Args;
    }
    EXPECT_EQ(Text(f.Call(QStringLiteral("delete_item"), std::string(R"({"id":"X"})"))),
              "Item \"X\" not found");

    f.Doc->AddLayer();
    TVLRFactory::AddBaseRectangle(*f.Doc, 0, 0, 5000, 5000);
    EXPECT_EQ(Text(f.Call(QStringLiteral("clear_drawing"))), "Drawing cleared");
    EXPECT_EQ(f.Doc->ItemsCount(), 0);
    EXPECT_EQ(f.Doc->LayersCount(), 2);
    TVLRFactory::AddBaseRectangle(*f.Doc, 0, 0, 5000, 5000);
    f.Call(QStringLiteral("clear_drawing"), std::string(R"({"all":true})"));
    EXPECT_EQ(f.Doc->ItemsCount(), 0);
    EXPECT_EQ(f.Doc->LayersCount(), 1);
}

TEST(McpDocumentTools, SetupDrawing) {
    {
        // Both paper sizes win over the label size.
        TToolsFixture f;
        const float width = f.Doc->Measure()->Width(), height = f.Doc->Measure()->Height();
        const TJson r = f.Call(
            QStringLiteral("setup_drawing"),
            std::string(R"({"paper_width_mm":297,"paper_height_mm":210,"width":50,"height":30})"));
        EXPECT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_EQ(f.Doc->Measure()->PaperWidth(), 297.0f);
        EXPECT_EQ(f.Doc->Measure()->PaperHeight(), 210.0f);
        EXPECT_EQ(f.Doc->Measure()->Width(), width);
        EXPECT_EQ(f.Doc->Measure()->Height(), height);
    }
    {
        TToolsFixture f;
        const TJson r = f.Call(QStringLiteral("setup_drawing"),
                               std::string(R"({"width":50.25,"height":30,"draw_scale":20})"));
        EXPECT_EQ(Text(r), "Drawing configured: 50.3 x 30.0 mm, mode=labelling");
        EXPECT_EQ(f.Doc->Measure()->DrawScale(), 1);
        EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
    }
    {
        TToolsFixture f;
        const TJson r = f.Call(QStringLiteral("setup_drawing"),
                               std::string(R"({"units":"cm","mode":"drawing","draw_scale":"20"})"));
        EXPECT_EQ(f.Doc->EditorMode(), emDrawing);
        EXPECT_EQ(f.Doc->Units(), unCM);
        EXPECT_EQ(f.Doc->Measure()->DrawScale(), 20);
        // A drawing's sheet sizes are millimetres whatever unit it shows.
        EXPECT_TRUE(F::Text(r).endsWith(QStringLiteral(" mm, mode=drawing, scale=1:20")))
            << Text(r);
    }
    {
        TToolsFixture f;
        // One beyond the 32-bit integers the tools read is refused before anything changes.
        const TJson r = f.Call(QStringLiteral("setup_drawing"),
                               std::string(R"({"mode":"drawing","draw_scale":2147483648})"));
        EXPECT_TRUE(F::IsError(r));
        EXPECT_TRUE(F::Text(r).startsWith(QStringLiteral("Argument \"draw_scale\"")));
        EXPECT_FALSE(f.Doc->States().Contains(lsUpdating));
        EXPECT_EQ(f.Doc->Measure()->DrawScale(), 1);
    }
    {
        // Inside an agent's batch the tool leaves the batch open.
        TToolsFixture f;
        f.Call(QStringLiteral("begin_update"));
        f.Call(QStringLiteral("setup_drawing"), std::string(R"({"units":"inch"})"));
        EXPECT_TRUE(f.Doc->States().Contains(lsUpdating));
    }
}

// Every number the answers give is in the unit named beside it: the paper in millimetres, the
// label in the unit its sizes are set in (the document's in labelling, where the large units
// count as millimetres; millimetres in the other modes).
TEST(McpDocumentTools, SizesAreReportedInTheirUnit) {
    struct TCase {
        const char* Setup;  // setup_drawing's arguments
        const char* Answer; // its answer
        float PaperWidthMM; // get_drawing_info's paper width afterwards
    };
    const TCase cases[] = {
        {R"({"units":"cm"})", "Drawing configured: 6.0 x 3.5 cm, mode=labelling", 210},
        {R"({"units":"inch"})", "Drawing configured: 2.4 x 1.4 inch, mode=labelling", 210},
        {R"({"units":"dm"})", "Drawing configured: 60.0 x 35.0 mm, mode=labelling", 210},
        {R"({"units":"cm","paper_width_mm":800,"paper_height_mm":400})",
         "Drawing configured: 6.0 x 3.5 cm, mode=labelling", 800},
        {R"({"units":"cm","mode":"drawing","width":300,"height":200})",
         "Drawing configured: 300.0 x 200.0 mm, mode=drawing, scale=1:1", 300},
        {R"({"units":"m","mode":"drawing","draw_scale":100})",
         "Drawing configured: 210.0 x 297.0 mm, mode=drawing, scale=1:100", 210},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Setup);
        TToolsFixture f;
        f.Doc->Measure()->SetDrawScale(1);
        const TJson r = f.Call(QStringLiteral("setup_drawing"), std::string(c.Setup));
        ASSERT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_EQ(Text(r), c.Answer);
        const TJson info = f.Call(QStringLiteral("get_drawing_info"))["structuredContent"];
        EXPECT_FLOAT_EQ(JsonDouble(info["paper"], "paper_width_mm", 0), c.PaperWidthMM);
        const TJson paper = f.Call(QStringLiteral("set_paper"), std::string("{}"));
        EXPECT_TRUE(
            F::Text(paper).contains(QStringLiteral(" %1 x ").arg(FormatFixed(c.PaperWidthMM, 1))) &&
            F::Text(paper).contains(QStringLiteral(" mm, label: ")))
            << Text(paper);
    }
}

// A label its sheet does not hold in rows and columns leaves fewer labels on the sheet, and
// the paper grows to hold one: the answer says what the sheet became.
TEST(McpDocumentTools, SetupDrawingSaysWhatTheSheetBecame) {
    TToolsFixture f;
    TVLRMeasure& m = *f.Doc->Measure();
    ASSERT_GT(m.Rows() * m.Columns(), 1);
    const TJson r = f.Call(QStringLiteral("setup_drawing"),
                           std::string(R"({"units":"inch","width":400,"height":400})"));
    ASSERT_FALSE(F::IsError(r)) << Text(r);
    EXPECT_EQ(m.Rows() * m.Columns(), 1);
    EXPECT_TRUE(
        F::Text(r).contains(QStringLiteral(", sheet: 1 x 1 labels on %1 x %2 mm paper")
                                .arg(FormatFixed(m.GetSize(mtPaperWidth, false) / 1000.0f, 1),
                                     FormatFixed(m.GetSize(mtPaperHeight, false) / 1000.0f, 1))))
        << Text(r);
    // A label the sheet holds as it stands changes nothing else, and its answer says nothing
    // of the sheet.
    TToolsFixture g;
    const TJson same =
        g.Call(QStringLiteral("setup_drawing"), std::string(R"({"width":50,"height":30})"));
    EXPECT_FALSE(F::Text(same).contains(QStringLiteral("sheet:"))) << Text(same);
}

TEST(McpDocumentTools, SetPaper) {
    TToolsFixture f;
    const TJson one = f.Call(
        QStringLiteral("set_paper"),
        std::string(
            R"({"paper_name":"A4","label_width":50,"label_height":30.04,"rows":1,"columns":1,"margin_left":0})"));
    EXPECT_EQ(Text(one), "Paper: A4 210.0 x 297.0 mm, label: 50.0 x 30.0, margins: L=0.0 T=" +
                             FormatFixed(f.Doc->Measure()->MarginTop(), 1).toStdString());
    EXPECT_EQ(f.Doc->Measure()->MarginLeft(), 0.0f);
    f.Doc->Measure()->SetMarginLeft(7);
    const TJson three = f.Call(QStringLiteral("set_paper"),
                               std::string(R"({"columns":3,"gap_rows":2.5,"gap_columns":1})"));
    EXPECT_TRUE(F::Text(three).endsWith(QStringLiteral(", layout: 1x3 gap: 2.5 x 1.0")))
        << Text(three);
    EXPECT_TRUE(F::Text(three).contains(QStringLiteral("margins: L=7.0 "))) << Text(three);
    EXPECT_EQ(f.Doc->Measure()->Columns(), 3);
    // An explicit size overrides the one of the name.
    f.Call(QStringLiteral("set_paper"), std::string(R"({"paper_name":"A3","paper_width":250})"));
    EXPECT_EQ(f.Doc->Measure()->PaperName(), QStringLiteral("A3"));
    EXPECT_EQ(f.Doc->Measure()->PaperWidth(), 250.0f);
    EXPECT_EQ(f.Doc->Measure()->PaperHeight(), 420.0f);

    // A drawing is one label a page: rows and columns given to it are stored as 1.
    ASSERT_FALSE(
        F::IsError(f.Call(QStringLiteral("setup_drawing"), std::string(R"({"mode":"drawing"})"))));
    const TJson drawing = f.Call(QStringLiteral("set_paper"),
                                 std::string(R"({"paper_width":900000,"rows":24,"columns":9})"));
    EXPECT_FALSE(F::IsError(drawing)) << Text(drawing);
    EXPECT_EQ(f.Doc->Measure()->Rows(), 1);
    EXPECT_EQ(f.Doc->Measure()->Columns(), 1);
}

// A sheet that would leave its paper is refused whole: the tool says why, and the sheet and
// the history stay as they were.
TEST(McpDocumentTools, SheetToolsRefuseASheetOffItsPaper) {
    struct TCase {
        const char* Tool;
        const char* Args;
        const char* Reason;
    };
    const TCase cases[] = {
        {"set_paper", R"({"label_width":100,"columns":3,"rows":2})",
         "3 columns of labels 100 mm wide"},
        {"set_paper", R"({"rows":9,"label_height":35})", "9 rows of labels 35 mm high"},
        {"set_paper", R"({"paper_width":1300})",
         "it is 1300 mm wide, and a side is at most 1200 mm"},
        {"setup_drawing", R"({"width":1300,"height":50})", "a side is at most 1200 mm"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Args);
        TToolsFixture f;
        const QByteArray before = TVLRSheetSnapshot::MeasureRecord(*f.Doc);
        const int32_t steps = f.Doc->UndoCount();
        const TJson r = f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        EXPECT_TRUE(F::IsError(r));
        EXPECT_TRUE(F::Text(r).contains(QString::fromUtf8(c.Reason))) << Text(r);
        EXPECT_EQ(TVLRSheetSnapshot::MeasureRecord(*f.Doc), before);
        EXPECT_EQ(f.Doc->UndoCount(), steps);
    }
}

TEST(McpDocumentTools, MapBackground) {
    QTemporaryDir dir;
    const QString map = dir.filePath(QStringLiteral("map.png"));
    QImage(4, 4, QImage::Format_ARGB32).save(map);

    struct {
        std::string Args;
        bool Existing;
        const char* Text;
        bool Error;
        TKVTMapProvider Provider;
        int Layer; // 1-based layer that receives the map, 0 for none
    } const cases[] = {
        {R"({"latitude":40.5,"longitude":-3.25,"provider":"CARTOVOYAGER","zoom":12})", false,
         "Map download initiated. Use OnComposeImage event to know when it completes.", false,
         mpCartoVoyager, 0},
        {R"({"latitude":0,"longitude":10,"provider":"HEREMAPS","layer":1})", true,
         "Map loaded: provider=heremaps center=(0.000000, 10.000000) zoom=15 on layer 1. File: ",
         false, mpHereMapsSatellite, 2},
        // A provider outside the list is refused by name, not loaded as the first one.
        {R"({"latitude":1,"longitude":2,"provider":"nowhere","layer":5})", false,
         "Argument \"provider\" must be one of openstreetmap, cartodb, cartodark, cartoVoyager, "
         "esri, opentopo, sigpac, ignbase, ignpnoa, googleroad, googlesatellite, googleterrain, "
         "googlehybrid, heremaps",
         true, mpOpenStreetMap, 1},
        {R"({"latitude":0,"longitude":0})", false, "latitude and longitude are required", true,
         mpOpenStreetMap, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Args);
        TToolsFixture f;
        TMCPToolSettings open;
        open.WriteFolders = {dir.path()};
        SetMCPToolSettings(*f.Server, open);
        f.Doc->AddLayer();
        TVLRLayer& second = *f.Doc->GetLayer(2);
        second.SetOptions(TKVLayerOpts{lopVisible, lopImage});
        f.Doc->GetLayer(1)->SetOptions(TKVLayerOpts{lopVisible, lopImage});
        f.Composer->ExistingFile = c.Existing ? map : QString();
        const TJson r = f.Call(QStringLiteral("set_map_background"), c.Args);
        EXPECT_EQ(F::IsError(r), c.Error);
        EXPECT_EQ(Text(r), std::string(c.Text) + (c.Existing ? map.toStdString() : ""));
        if (c.Error) {
            EXPECT_TRUE(f.Composer->Requests.empty());
            continue;
        }
        EXPECT_EQ(f.Doc->Mapping()->Provider(), c.Provider);
        ASSERT_EQ(f.Composer->Requests.size(), 1u);
        EXPECT_FALSE(f.Doc->ImageFolder().isEmpty());
        for (int i = 1; i <= 2; ++i) {
            const TVLRLayer& l = *f.Doc->GetLayer(i);
            const bool gets = i == c.Layer;
            EXPECT_EQ(l.Options().Contains(lopMap), gets) << i;
            EXPECT_EQ(l.Options().Contains(lopImage), !gets) << i;
            EXPECT_EQ(l.Options().Contains(lopPrintBack) && l.Options().Contains(lopExportBack),
                      gets)
                << i;
            EXPECT_EQ(l.FileImg().isEmpty(), !gets) << i;
            if (gets) {
                EXPECT_EQ(l.MapProvider(), c.Provider);
            }
        }
    }
    TToolsFixture f;
    // With file tools off there is no folder for the map: refused, and no folder is made.
    const std::string args = R"({"latitude":40.5,"longitude":-3.25,"image_width":640})";
    const TJson off = f.Call(QStringLiteral("set_map_background"), args);
    EXPECT_TRUE(F::IsError(off));
    EXPECT_EQ(Text(off), "File access refused: no folder is open to MCP tools");
    EXPECT_TRUE(f.Doc->ImageFolder().isEmpty());
    EXPECT_TRUE(f.Composer->Requests.empty());
    TMCPToolSettings open;
    open.WriteFolders = {dir.path()};
    SetMCPToolSettings(*f.Server, open);
    f.Call(QStringLiteral("set_map_background"), args);
    ASSERT_EQ(f.Composer->Requests.size(), 1u);
    const TFakeMapComposer::TRequest& q = f.Composer->Requests.front();
    EXPECT_EQ(q.Latitude, QStringLiteral("40,500000"));
    EXPECT_EQ(q.Longitude, QStringLiteral("-3,250000"));
    EXPECT_EQ(q.Zoom, 15);
    EXPECT_EQ(q.Width, 640);
    EXPECT_EQ(q.Height, 768);
    EXPECT_FALSE(f.Doc->Mapping()->ShowCenter());
    // Without an image folder the maps go to a folder inside the first write folder.
    const QString maps = QFileInfo(dir.path()).canonicalFilePath() + QStringLiteral("/maps");
    EXPECT_EQ(f.Doc->ImageFolder(), maps);
    EXPECT_TRUE(QFileInfo(maps).isDir());
}

TEST(McpDocumentTools, ImageFolderStaysInsideTheAllowedFolders) {
    QTemporaryDir root;
    const QString base = QFileInfo(root.path()).canonicalFilePath();
    QDir(base).mkpath(QStringLiteral("write"));
    TToolsFixture f;
    EXPECT_EQ(Text(f.Call(QStringLiteral("set_image_folder"))), "Current image folder: \"\"");
    const TJson refused =
        f.Call(QStringLiteral("set_image_folder"), std::string(R"({"folder":"/tmp/anywhere"})"));
    EXPECT_TRUE(F::IsError(refused));
    EXPECT_TRUE(f.Doc->ImageFolder().isEmpty());

    TMCPToolSettings s;
    s.WriteFolders = {base + QStringLiteral("/write")};
    SetMCPToolSettings(*f.Server, s);
    const TJson made =
        f.Call(QStringLiteral("set_image_folder"), std::string(R"({"folder":"pics/2024"})"));
    EXPECT_EQ(Text(made), "Image folder set to: \"" + base.toStdString() + "/write/pics/2024\"");
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("/write/pics/2024")).isDir());
    EXPECT_EQ(Text(f.Call(QStringLiteral("set_image_folder"))),
              "Current image folder: \"" + base.toStdString() + "/write/pics/2024\"");
    const TJson outside = f.Call(QStringLiteral("set_image_folder"),
                                 TJson{{"folder", ToUtf8(base + QStringLiteral("/elsewhere"))}});
    EXPECT_TRUE(F::IsError(outside));
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("/elsewhere")));
}

} // namespace
} // namespace kvt::test
