// The tools that create geometric items: defaults, the optional arguments' rules, the replies
// and the refusals of the coordinate lists.

#include "CreationTesting.h"
#include "core/document/items/Item.h"
#include "core/document/items/Layer.h"
#include "core/items/Arc.h"
#include "core/items/ArrowLine.h"
#include "draw/factory/Factory.h"

#include <gtest/gtest.h>
#include <numbers>

namespace kvt::test {
namespace {

// A fixture whose active layer has values no item starts with, so that "left as the layer's"
// is told apart from a default.
struct TShapes : F {
    TShapes() {
        TVLRLayer& l = *Doc->GetActiveLayer();
        l.SetColor(0xFF123456u);
        l.SetBackColor(0xFF654321u);
        l.SetPenWidth(0.7f);
        l.SetFontHeight(6.0f);
    }
    TVLRBaseItem* Last() { return Doc->GetItem(Doc->ItemsCount()); }
    TVLRLayer& Layer() { return *Doc->GetActiveLayer(); }
};

TEST(McpShapeTools, DefaultsAndRepliesOfEveryTool) {
    struct TCase {
        const char* Tool;
        const char* Args;
        const char* Reply; // "#" stands for the new item's ID
        TKVTItemType Kind;
        std::vector<float> Points; // x1, y1, x2, y2 in mm; empty: not checked
    };
    const TCase cases[] = {
        {"add_rectangle",
         R"({"x":1,"y":2})",
         "Rectangle added: id=# at (1.0, 2.0) size 20.0 x 10.0",
         itRectangle,
         {1, 2, 21, 12}},
        {"add_circle",
         R"({"x":30,"y":40})",
         "Circle added: id=# center (30.0, 40.0) radius 10.0",
         itCircle,
         {20, 30, 40, 50}},
        {"add_ellipse",
         "{}",
         "Ellipse added: id=# center (0.0, 0.0) radii 15.0 x 10.0",
         itEllipse,
         {-15, -10, 15, 10}},
        {"add_sector",
         R"({"x":5})",
         "Sector added: id=# center (5.0, 0.0) radius 10.0 start 0 sweep 90",
         itSector,
         {}},
        {"add_point",
         R"({"x":2.25,"y":3})",
         "Point added: id=# at (2.3, 3.0). It can be used as link anchor with add_link.",
         itPoint,
         {}},
        {"add_line",
         "{}",
         "Line added: id=# from (0.0, 0.0) to (20.0, 0.0)",
         itLine,
         {0, 0, 20, 0}},
        {"add_arrow_line",
         R"({"y1":5,"y2":5})",
         "Arrow line added: id=# from (0.0, 5.0) to (20.0, 5.0)",
         itArrowLine,
         {0, 5, 20, 5}},
        {"add_polyline",
         R"({"points":[0,0,10,10]})",
         "Polyline added: id=# with 2 points",
         itPolyLine,
         {0, 0, 10, 10}},
        {"add_polygon",
         R"({"points":[0,0,10,0,5,8]})",
         "Polygon added: id=# with 3 vertices",
         itPolygon,
         {0, 0, 10, 0}},
        {"add_bezier",
         R"({"points":[0,0,1,1,2,2,3,3,4,4]})",
         "Bezier added: id=# with 5 control points",
         itBezier,
         {0, 0, 1, 1}},
        {"add_arc",
         R"({"cx":10,"cy":10,"end_angle":180})",
         "Arc added: id=# center (10.0, 10.0) radius 10.0 angles 0-180",
         itArc,
         {}},
    };
    TShapes f;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tool);
        const int32_t before = f.Doc->ItemsCount();
        const TJson r = f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        ASSERT_FALSE(F::IsError(r)) << Text(r);
        ASSERT_EQ(f.Doc->ItemsCount(), before + 1);
        TVLRBaseItem* item = f.Last();
        EXPECT_EQ(item->ItemType(), c.Kind);
        EXPECT_EQ(F::Text(r), QString::fromLatin1(c.Reply).replace(QLatin1Char('#'), item->ID()));
        // The layer's colour, and its pen for the kinds that draw one.
        EXPECT_EQ(item->Color(), 0xFF123456u);
        if (c.Kind != itPoint) {
            EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.7f);
        }
        if (auto* back = dynamic_cast<IKVTBack*>(item); back && c.Kind != itBezier) {
            EXPECT_EQ(back->GetBackColor(), 0xFF654321u);
        }
        for (size_t i = 0; i < c.Points.size(); i += 2) {
            EXPECT_NEAR(item->GetPointX(int32_t(i / 2 + 1)), c.Points[i], 1e-3) << i;
            EXPECT_NEAR(item->GetPointY(int32_t(i / 2 + 1)), c.Points[i + 1], 1e-3) << i;
        }
    }
    auto& arc = As<TVLRBaseArc>(f.Last());
    EXPECT_NEAR(arc.StartAngle(), 0, 1e-6);
    EXPECT_NEAR(arc.EndAngle(), std::numbers::pi, 1e-6);
}

TEST(McpShapeTools, SizesAreTheDocumentsUnitsAndPensMillimetres) {
    TShapes f;
    f.Call(QStringLiteral("setup_drawing"), std::string(R"({"units":"inch"})"));
    const TJson r = f.Call(QStringLiteral("add_rectangle"),
                           std::string(R"({"x":1,"y":1,"width":2,"height":1,"pen_width":0.5})"));
    ASSERT_FALSE(F::IsError(r)) << Text(r);
    TVLRBaseItem* item = f.Last();
    EXPECT_EQ(item->GetPoint(1).bX, 25400);
    EXPECT_EQ(item->GetPoint(2).bX, 3 * 25400);
    EXPECT_EQ(item->GetPoint(2).bY, 2 * 25400);
    EXPECT_FLOAT_EQ(item->GetPenWidth(), 0.5f);
    EXPECT_EQ(Text(r),
              "Rectangle added: id=" + item->ID().toStdString() + " at (1.0, 1.0) size 2.0 x 1.0");
}

TEST(McpShapeTools, OptionalArgumentsFollowTheSharedRules) {
    struct TCase {
        const char* Tool;
        const char* Args;
        TAlphaColor Color;
        float Pen;
        int Filled; // -1: as the factory makes it
        TAlphaColor Back;
    };
    const TAlphaColor layer = 0xFF123456u, back = 0xFF654321u;
    const TCase cases[] = {
        {"add_rectangle", R"({"color":"#80FF0000"})", 0x80FF0000u, 0.7f, -1, back},
        {"add_rectangle", R"({"color":"red","back_color":"#00FF00"})", layer, 0.7f, -1,
         0xFF00FF00u},
        {"add_rectangle", R"({"color":"","pen_width":0})", layer, 0.0f, -1, back},
        {"add_rectangle", R"({"filled":0})", layer, 0.7f, 0, back},
        {"add_rectangle", R"({"filled":1})", layer, 0.7f, 1, back},
        {"add_rectangle", R"({"filled":2})", layer, 0.7f, -1, back},
        {"add_circle", R"({"filled":0,"pen_width":1.5,"back_color":"#AABBCC"})", layer, 1.5f, 0,
         0xFFAABBCCu},
        // The ellipse takes the fill arguments its schema offers, as the circle does.
        {"add_ellipse", R"({"filled":0,"pen_width":0.25,"back_color":"#ABCDEF"})", layer, 0.25f, 0,
         0xFFABCDEFu},
        {"add_line", R"({"pen_width":0,"color":"#0000FF"})", 0xFF0000FFu, 0.0f, -1, 0},
        {"add_sector", R"({"color":"#010203"})", 0xFF010203u, 0.7f, -1, back},
        {"add_polygon", R"({"points":[0,0,5,0,5,5],"color":"16711680"})", 0x00FF0000u, 0.7f, -1,
         back},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Args);
        TShapes f;
        TVLRBaseItem* reference = nullptr;
        if (std::string(c.Tool) == "add_rectangle")
            reference = TVLRFactory::AddRectangle(*f.Doc, 0, 0, 20, 10);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        ASSERT_FALSE(F::IsError(r)) << Text(r);
        TVLRBaseItem* item = NewItem(f, r);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Color(), c.Color);
        EXPECT_FLOAT_EQ(item->GetPenWidth(), c.Pen);
        if (auto* b = dynamic_cast<IKVTBack*>(item)) {
            EXPECT_EQ(b->GetBackColor(), c.Back);
            if (c.Filled >= 0) {
                EXPECT_EQ(b->GetFilled(), c.Filled == 1);
            } else if (reference != nullptr) {
                EXPECT_EQ(b->GetFilled(), dynamic_cast<IKVTBack*>(reference)->GetFilled());
            }
        }
    }
}

TEST(McpShapeTools, CornerRadiusIsLimitedByTheRectangle) {
    TShapes f;
    f.Call(QStringLiteral("add_rectangle"), std::string(R"({"height":10,"radio":2})"));
    EXPECT_FLOAT_EQ(As<IKVTRadio>(f.Last()).GetRadio(), 2.0f);
    f.Call(QStringLiteral("add_rectangle"), std::string(R"({"height":10,"radio":8})"));
    EXPECT_FLOAT_EQ(As<IKVTRadio>(f.Last()).GetRadio(), 5.0f);
    f.Call(QStringLiteral("add_rectangle"), std::string(R"({"height":10,"radio":0})"));
    EXPECT_FLOAT_EQ(As<IKVTRadio>(f.Last()).GetRadio(), 0.0f);
}

TEST(McpShapeTools, ArrowLineLabelAndTerminators) {
    TShapes f;
    const TJson r = f.Call(QStringLiteral("add_arrow_line"),
                           std::string(R"({"x2":30,"to_type":"FillArrow","from_type":"circle",
                "to_color":"#00FF00","text_pos":"below","text_measure":1,"font_height":0,
                "font_name":"Courier","font_color":"#0000FF"})"));
    ASSERT_FALSE(F::IsError(r)) << Text(r);
    auto& line = As<TVLRBaseArrowLine>(f.Last());
    EXPECT_EQ(line.GetToType(), ttFillArrow);
    EXPECT_EQ(line.GetFromType(), ttCircle);
    EXPECT_EQ(line.GetToColor(), 0xFF00FF00u);
    EXPECT_EQ(line.TextPos(), tpBelow);
    EXPECT_TRUE(line.TextMeasure());
    // font_height 0 leaves the height the line was made with.
    EXPECT_FLOAT_EQ(
        line.GetFontHeight(),
        As<TVLRBaseArrowLine>(TVLRFactory::AddArrowLine(*f.Doc, 0, 0, 1, 1)).GetFontHeight());
    EXPECT_EQ(line.GetFontName(), QStringLiteral("Courier"));
    EXPECT_EQ(line.GetFontColor(), 0xFF0000FFu);
    line.CalcValues(2);
    EXPECT_TRUE(line.DisplayText().startsWith(QStringLiteral("30")))
        << line.DisplayText().toStdString();

    f.Call(QStringLiteral("add_arrow_line"),
           std::string(R"({"text":"Exit","text_measure":0,"font_height":2.5})"));
    auto& labelled = As<TVLRBaseArrowLine>(f.Last());
    labelled.CalcValues(2);
    EXPECT_EQ(labelled.DisplayText(), QStringLiteral("Exit"));
    EXPECT_FLOAT_EQ(labelled.GetFontHeight(), 2.5f);
}

TEST(McpShapeTools, CoordinateListsAreCheckedBeforeAnythingIsMade) {
    struct TCase {
        const char* Tool;
        const char* Args;
        const char* Refusal;
    };
    const TCase cases[] = {
        {"add_polyline", R"({"points":[0,0,10,10,5]})",
         "points must be an array of [x1,y1,x2,y2,...] with at least 4 values"},
        {"add_polyline", R"({"points":[0,0]})",
         "points must be an array of [x1,y1,x2,y2,...] with at least 4 values"},
        {"add_polyline", "{}", "Argument \"points\" is required"},
        {"add_polygon", R"({"points":[0,0,1,1]})",
         "points must be an array of [x1,y1,x2,y2,...] with at least 6 values (3 points)"},
        {"add_bezier", R"({"points":[0,0,1,1,2,2,3]})",
         "points must be an array of [x1,y1,...] with at least 8 values (4 control points)"},
        {"add_polyline", R"({"points":[0,0,"x",1]})",
         "Argument \"points\" value 3 must be a number"},
        {"add_polyline", R"({"points":[0,0,{},1]})",
         "Argument \"points\" value 3 must be a number"},
        {"add_polyline", R"({"points":[0,0,1e300,1]})",
         "Argument \"points\" value 3 must be between -1000000 and 1000000"},
        {"add_polygon", R"({"points":[0,0,5,0,5,-1000000.5]})",
         "Argument \"points\" value 6 must be between -1000000 and 1000000"},
    };
    TShapes f;
    TVLRFactory::AddRectangle(*f.Doc, 0, 0, 5, 5);
    const int32_t items = f.Doc->ItemsCount(), undo = f.Doc->UndoCount();
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Args);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(Text(r), c.Refusal);
        EXPECT_EQ(f.Doc->ItemsCount(), items);
        EXPECT_EQ(f.Doc->UndoCount(), undo);
    }
    // A text that holds the list is the list.
    const TJson r =
        f.Call(QStringLiteral("add_polyline"), std::string(R"({"points":"[0,0,4,4]"})"));
    EXPECT_EQ(Text(r), "Polyline added: id=" + f.Last()->ID().toStdString() + " with 2 points");
}

} // namespace
} // namespace kvt::test
