// The tools that create pictures, tables, gauges, ratings, Nutri-Score labels, packages,
// flowchart shapes and links: defaults, limits, replies and refusals.

#include "CreationTesting.h"
#include "core/items/Flow.h"
#include "core/items/Image.h"
#include "core/items/Level.h"
#include "core/items/Link.h"
#include "core/items/Nutri.h"
#include "core/items/Package.h"
#include "core/items/Rank.h"
#include "draw/factory/Factory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

// A server whose tools may read "in" and write "out"; "in" holds a picture and a text file
// named like one, and a picture lies outside both folders.
struct TImages : F {
    TImages() {
        QDir(root.path()).mkpath(QStringLiteral("in"));
        QDir(root.path()).mkpath(QStringLiteral("out"));
        in = QFileInfo(root.filePath(QStringLiteral("in"))).canonicalFilePath();
        out = QFileInfo(root.filePath(QStringLiteral("out"))).canonicalFilePath();
        QImage picture(8, 6, QImage::Format_RGB32);
        picture.fill(Qt::red);
        picture.save(in + QStringLiteral("/red.png"));
        picture.save(root.filePath(QStringLiteral("outside.png")));
        QFile fake(in + QStringLiteral("/fake.png"));
        fake.open(QIODevice::WriteOnly);
        fake.write("not a picture");
        fake.close();
        TMCPToolSettings s;
        s.ReadFolders = {in};
        s.WriteFolders = {out};
        SetMCPToolSettings(*Server, s);
    }
    QTemporaryDir root;
    QString in, out;
};

TEST(McpSpecialTools, ImageTakesReadablePicturesFromOpenFolders) {
    TImages f;
    const TJson r = f.Call(QStringLiteral("add_image"),
                           std::string(R"({"x":1,"y":2,"folder":")") + f.out.toStdString() +
                               R"(","filename":")" + f.in.toStdString() + "/red.png\"}");
    TVLRBaseItem* item = NewItem(f, r);
    ASSERT_NE(item, nullptr) << Text(r);
    EXPECT_EQ(Text(r), "Image added: id=" + Id(item) + " at (1.0, 2.0) size 30.0 x 20.0 file=\"" +
                           f.in.toStdString() + "/red.png\"");
    EXPECT_EQ(f.Doc->ImageFolder(), f.out);
    EXPECT_FALSE(As<TVLRBaseImage>(item).FileName().isEmpty());
    EXPECT_NEAR(item->GetPointX(2), 31, 1e-4);
    EXPECT_NEAR(item->GetPointY(2), 22, 1e-4);

    // A bare name is looked for in the image folder, which now holds the copy.
    ASSERT_TRUE(QFile::copy(f.in + QStringLiteral("/red.png"), f.out + QStringLiteral("/b.png")));
    const TJson bare = f.Call(QStringLiteral("add_image"), std::string(R"({"filename":"b.png"})"));
    EXPECT_FALSE(F::IsError(bare)) << Text(bare);
    EXPECT_NE(Text(bare).find("file=\"" + f.out.toStdString() + "/b.png\""), std::string::npos);

    // No file name: refused, no image item without a picture.
    const int32_t count = f.Doc->ItemsCount();
    const TJson none = f.Call(QStringLiteral("add_image"));
    EXPECT_TRUE(F::IsError(none));
    EXPECT_EQ(Text(none), "Argument \"filename\" is required");
    EXPECT_EQ(f.Doc->ItemsCount(), count);
}

TEST(McpSpecialTools, ImageRefusalsChangeNothing) {
    TImages f;
    f.Doc->SetImageFolder(f.out);
    const std::string in = f.in.toStdString(), out = f.out.toStdString();
    const std::string root = QFileInfo(f.root.path()).canonicalFilePath().toStdString();
    struct TCase {
        std::string Args;
        std::string Refusal; // the start of the text
    };
    const TCase cases[] = {
        {R"({"folder":")" + out + R"(/more","filename":"missing.png"})",
         "Image file not found: \"" + out + "/more/missing.png\""},
        {R"({"filename":")" + in + R"(/fake.png"})", "Not an image file: \"" + in + "/fake.png\""},
        {R"({"filename":")" + root + R"(/outside.png"})",
         "File \"" + root + "/outside.png\" lies outside"},
        // Pictures are copied into the image folder: it must be writable.
        {R"({"folder":")" + in + R"(","filename":"red.png"})", "Folder \"" + in},
        {R"({"folder":")" + root + R"(","filename":"red.png"})", "Folder \"" + root},
    };
    const int32_t undo = f.Doc->UndoCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args);
        const TJson r = f.Call(QStringLiteral("add_image"), c.Args);
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(Text(r).substr(0, c.Refusal.size()), c.Refusal) << Text(r);
        EXPECT_EQ(f.Doc->ItemsCount(), 0);
        EXPECT_EQ(f.Doc->UndoCount(), undo);
        EXPECT_EQ(f.Doc->ImageFolder(), f.out);
    }
}

TEST(McpSpecialTools, TableLevelRankNutriScoreAndPackageDefaultsAndLimits) {
    F f;
    struct TCase {
        const char* Tool;
        const char* Args;
        const char* Reply; // "#": the ID
    };
    const TCase cases[] = {
        {"add_table", R"({"x":1,"y":1})", "Table added: id=# at (1.0, 1.0) size 60.0 x 40.0"},
        {"add_level", R"({"value":0})",
         "Level added: id=# center (0.0, 0.0) radius 10.0 value 0.0/100.0"},
        {"add_level", R"({"value":150,"maximum":200})",
         "Level added: id=# center (0.0, 0.0) radius 10.0 value 150.0/200.0"},
        {"add_level", R"({"value":40,"maximum":0,"radius":5})",
         "Level added: id=# center (0.0, 0.0) radius 5.0 value 40.0/100.0"},
        {"add_rank", R"({"maximum":5,"position":7})",
         "Rank added: id=# at (0.0, 0.0) position 5 of 5"},
        {"add_rank", R"({"maximum":100000,"position":70000})",
         "Rank added: id=# at (0.0, 0.0) position 50 of 50"},
        {"add_nutriscore", R"({"value":" c "})", "NutriScore added: id=# at (0.0, 0.0) value=C"},
        {"add_package", R"({"size_width":120,"size_length":80,"size_height":0})",
         "Package added: id=# at (0.0, 0.0) box 120.0 x 80.0 x 0.0"},
        {"add_package", R"({"data":"w: 600\nl: 400\nh: 18","size_length":450})",
         "Package added: id=# at (0.0, 0.0) box 600.0 x 450.0 x 18.0"},
        {"add_flow", R"({"flow_type":"end","x":5,"y":6})",
         "Flow element added: id=# type=end at (5.0, 6.0) size 30.0 x 15.0"},
    };
    // Words outside a list are refused by name, not taken for the first word of it.
    for (const char* args : {R"({"value":"F"})", R"({"value":"AB"})"})
        EXPECT_EQ(Text(f.Call(QStringLiteral("add_nutriscore"), std::string(args))),
                  R"(Argument "value" must be one of A, B, C, D, E)");
    EXPECT_EQ(Text(f.Call(QStringLiteral("add_flow"), std::string(R"({"flow_type":"stop"})")))
                  .rfind(R"(Argument "flow_type" must be one of terminator)", 0),
              0u);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Args);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        TVLRBaseItem* item = NewItem(f, r);
        ASSERT_NE(item, nullptr) << Text(r);
        EXPECT_EQ(F::Text(r), QString::fromLatin1(c.Reply).replace(QLatin1Char('#'), item->ID()));
    }
    auto* rank = NewItem(f, f.Call(QStringLiteral("add_rank"),
                                   std::string(R"({"gap":1.5,"draw_empty":0,"rank_type":"Star",
                                    "rank_pos":"vert_right","empty_color":"#CCCCCC"})")));
    auto& r = As<TVLRBaseRank>(rank);
    EXPECT_FLOAT_EQ(r.Gap(), 1.5f);
    EXPECT_FALSE(r.DrawEmpty());
    EXPECT_EQ(r.RankType(), rtStar);
    EXPECT_EQ(r.RankPos(), rpVertRight);
    EXPECT_EQ(r.EmptyColor(), 0xFFCCCCCCu);
    EXPECT_NEAR(rank->GetPointX(2), 30, 1e-4);
    EXPECT_NEAR(rank->GetPointY(2), 6, 1e-4);

    auto& flow = As<TVLRBaseFlow>(
        NewItem(f, f.Call(QStringLiteral("add_flow"), std::string(R"({"flow_type":"Decision",
                                                     "text":"OK?"})"))));
    EXPECT_EQ(flow.FlowType(), ftDecision);
    // A shape outside the list is refused, not drawn as a process box.
    EXPECT_EQ(Text(f.Call(QStringLiteral("add_flow"), std::string(R"({"flow_type":"circle"})")))
                  .rfind(R"(Argument "flow_type" must be one of )", 0),
              0u);

    auto& package = As<TVLRBasePackage>(NewItem(
        f, f.Call(QStringLiteral("add_package"),
                  std::string(R"({"style":"part_drill","radio":2,"box_color":"#0000FF"})"))));
    EXPECT_EQ(package.Style(), poPartDrill);
    EXPECT_FLOAT_EQ(package.GetRadio(), 2.0f);
    EXPECT_EQ(package.BoxColor(), 0xFF0000FFu);

    auto& nutri = As<TVLRBaseNutri>(
        NewItem(f, f.Call(QStringLiteral("add_nutriscore"),
                          std::string(R"({"value":"e","nutri_type":"style2","title":"SCORE",
                           "show_title":0,"black_white":1})"))));
    EXPECT_EQ(nutri.Value(), QLatin1Char('E'));
    EXPECT_EQ(nutri.NutriType(), ntStyle2);
    EXPECT_EQ(nutri.Title(), QStringLiteral("SCORE"));
    EXPECT_FALSE(nutri.ShowTitle());
    EXPECT_TRUE(nutri.BlackWhite());

    // A description the package cannot read makes no package.
    const int32_t items = f.Doc->ItemsCount(), undo = f.Doc->UndoCount();
    const TJson bad = f.Call(QStringLiteral("add_package"), std::string(R"({"data":"w: wide"})"));
    EXPECT_TRUE(F::IsError(bad)) << Text(bad);
    EXPECT_EQ(f.Doc->ItemsCount(), items);
    EXPECT_EQ(f.Doc->UndoCount(), undo);
}

TEST(McpSpecialTools, LinksJoinShapesByTheirConnectors) {
    F f;
    const auto add = [&](const char* aArgs) {
        return NewItem(f, f.Call(QStringLiteral("add_flow"), std::string(aArgs)));
    };
    TVLRBaseItem* a = add(R"({"x":10,"y":10,"width":30,"height":15})");
    TVLRBaseItem* b = add(R"({"x":60,"y":40,"width":30,"height":15})");
    TVLRBaseItem* rect = TVLRFactory::AddRectangle(*f.Doc, 100, 100, 10, 10);
    TVLRBaseItem* symbol = TVLRFactory::AddSymbol(*f.Doc, 150, 150);
    ASSERT_TRUE(a && b);

    const TJson r = f.Call(QStringLiteral("add_link"),
                           std::string(R"({"from_id":")") + a->ID().toLower().toStdString() +
                               R"(","to_id":")" + b->ID().toUpper().toStdString() +
                               R"(","from_connector":7,"to_connector":15,"link_type":"Step",
                                "to_type":"fillarrow","line_style":"dashed","pen_width":0,
                                "to_color":"#FF0000"})");
    TVLRBaseItem* item = NewItem(f, r);
    ASSERT_NE(item, nullptr) << Text(r);
    EXPECT_EQ(Text(r), "Link added: id=" + Id(item) + " from " + a->ID().toLower().toStdString() +
                           "[7] to " + b->ID().toUpper().toStdString() + "[15] type=Step");
    auto& link = As<TVLRBaseLink>(item);
    EXPECT_EQ(link.LinkType(), ltStepLineTwoPto);
    EXPECT_EQ(link.ToType(), ttFillArrow);
    EXPECT_EQ(link.LineType(), ii0505);
    EXPECT_EQ(link.ToColor(), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.0f);
    TKVTPto first, last;
    ASSERT_TRUE(link.Anchors(first, last));

    EXPECT_EQ(first.bX, 40000); // the right middle of the first shape
    EXPECT_EQ(first.bY, 17500);
    EXPECT_EQ(last.bX, 60000); // the left middle of the second
    EXPECT_EQ(last.bY, 47500);

    if (symbol != nullptr) {
        const TJson s =
            f.Call(QStringLiteral("add_link"),
                   std::string(R"({"from_id":")") + a->ID().toStdString() + R"(","to_id":")" +
                       symbol->ID().toStdString() + R"(","to_connector":2})");
        TVLRBaseItem* toSymbol = NewItem(f, s);
        ASSERT_NE(toSymbol, nullptr) << Text(s);
        EXPECT_EQ(As<TVLRBaseLink>(toSymbol).ToIndex(), 52);
        EXPECT_NE(Text(s).find("[2] type=direct"), std::string::npos) << Text(s);
    }

    const int32_t items = f.Doc->ItemsCount(), undo = f.Doc->UndoCount();
    const std::string failed =
        "Failed to add link. Check that both IDs exist and support connections.";
    struct TCase {
        std::string Args;
        std::string Refusal;
    };
    const TCase cases[] = {
        {R"({"from_id":")" + rect->ID().toStdString() + R"(","to_id":")" + a->ID().toStdString() +
             "\"}",
         failed},
        {R"({"from_id":")" + a->ID().toStdString() + R"(","to_id":"NoSuchItem"})", failed},
        {R"({"from_id":")" + a->ID().toStdString() + R"(","to_id":""})",
         "from_id and to_id are required"},
        {R"({"to_id":")" + a->ID().toStdString() + "\"}", "Argument \"from_id\" is required"},
        {R"({"from_id":")" + a->ID().toStdString() + R"(","to_id":")" + b->ID().toStdString() +
             R"(","to_connector":40000})",
         "Argument \"to_connector\" must be an integer between 0 and 32000"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args);
        const TJson refused = f.Call(QStringLiteral("add_link"), c.Args);
        EXPECT_TRUE(F::IsError(refused));
        EXPECT_EQ(Text(refused), c.Refusal);
        EXPECT_EQ(f.Doc->ItemsCount(), items);
        EXPECT_EQ(f.Doc->UndoCount(), undo);
    }
}

} // namespace
} // namespace kvt::test
