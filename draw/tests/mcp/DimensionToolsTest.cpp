// The dimension tools: the geometry they ask the factory for, their replies, and the shared
// arguments that change the dimension and its (shared) dimension style.

#include "CreationTesting.h"
#include "core/document/face/Document.h"
#include "core/document/items/DimStyle.h"
#include "core/items/Dim.h"
#include "draw/factory/Factory.h"

#include <functional>
#include <numbers>

namespace kvt::test {
namespace {

float Rad(float aDegrees) {
    return static_cast<float>(aDegrees * std::numbers::pi / 180.0);
}

TEST(McpDimensionTools, GeometryDefaultsAndReplies) {
    F f;
    struct TCase {
        const char* Tool;
        const char* Args;
        const char* Reply; // "#": the ID
        std::function<TVLRBaseItem*(TVLRBaseLabel&)> Reference;
    };
    const TCase cases[] = {
        {"add_dim_linear", "{}", "Linear dimension added: id=# from (0.0, 0.0) to (50.0, 0.0)",
         [](TVLRBaseLabel& d) { return TVLRFactory::AddDim(d, 0, 0, 50, 0, 25, -10); }},
        {"add_dim_linear", R"({"x1":10,"y1":30,"x2":10,"y2":80})",
         "Linear dimension added: id=# from (10.0, 30.0) to (10.0, 80.0)",
         [](TVLRBaseLabel& d) { return TVLRFactory::AddDim(d, 10, 30, 10, 80, 10, 20); }},
        {"add_dim_angle", R"({"x1":10,"y1":0,"x2":60,"y2":0,"x3":0,"y3":10,"x4":0,"y4":60})",
         "Angle dimension added: id=#",
         [](TVLRBaseLabel& d) {
             return TVLRFactory::AddDimAngle(d, 10, 0, 60, 0, 0, 10, 0, 60, 5, 5);
         }},
        {"add_dim_radial", R"({"style":3})",
         "Radial dimension added: id=# center (0.0, 0.0) R=10.0 angle=45 style=3",
         [](TVLRBaseLabel& d) { return TVLRFactory::AddDimRadial1(d, 0, 0, 10, Rad(45)); }},
        {"add_dim_radial", R"({"style":2,"center_x":40,"center_y":40,"radius":15,"angle":120})",
         "Radial dimension added: id=# center (40.0, 40.0) R=15.0 angle=120 style=2",
         [](TVLRBaseLabel& d) { return TVLRFactory::AddDimRadial2(d, 40, 40, 15, Rad(120)); }},
        {"add_dim_diameter", R"({"radius":12.5})",
         "Diameter dimension added: id=# center (0.0, 0.0) D=25.0 angle=45 style=1",
         [](TVLRBaseLabel& d) { return TVLRFactory::AddDimDiameter1(d, 0, 0, 12.5f, Rad(45)); }},
        {"add_dim_diameter", R"({"radius":5,"style":2,"angle":0})",
         "Diameter dimension added: id=# center (0.0, 0.0) D=10.0 angle=0 style=2",
         [](TVLRBaseLabel& d) { return TVLRFactory::AddDimDiameter2(d, 0, 0, 5, 0); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Args);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), std::string(c.Args));
        TVLRBaseItem* item = NewItem(f, r);
        ASSERT_NE(item, nullptr) << Text(r);
        EXPECT_EQ(F::Text(r), QString::fromLatin1(c.Reply).replace(QLatin1Char('#'), item->ID()));
        TVLRBaseItem* reference = c.Reference(*f.Doc);
        ASSERT_NE(reference, nullptr);
        f.Doc->CalcPending();
        EXPECT_EQ(As<TVLRBaseDim>(item).DimType(), As<TVLRBaseDim>(reference).DimType());
        ASSERT_EQ(item->NumPoints(), reference->NumPoints());
        for (int32_t i = 1; i <= item->NumPoints(); ++i) {
            EXPECT_EQ(item->GetPoint(i).bX, reference->GetPoint(i).bX) << i;
            EXPECT_EQ(item->GetPoint(i).bY, reference->GetPoint(i).bY) << i;
        }
    }
    // Parallel lines have no angle: refused, nothing made.
    const int32_t items = f.Doc->ItemsCount(), undo = f.Doc->UndoCount();
    const TJson parallel =
        f.Call(QStringLiteral("add_dim_angle"), std::string(R"({"x1":0,"y1":0,"x2":50,"y2":0,
                                   "x3":0,"y3":10,"x4":50,"y4":10})"));
    EXPECT_TRUE(F::IsError(parallel));
    EXPECT_EQ(f.Doc->ItemsCount(), items);
    EXPECT_EQ(f.Doc->UndoCount(), undo);
}

TEST(McpDimensionTools, StyleArgumentsChangeTheSharedStyle) {
    F f;
    TVLRBaseItem* first = NewItem(f, f.Call(QStringLiteral("add_dim_linear")));
    ASSERT_NE(first, nullptr);
    TVLRDimStyle* style = As<TVLRBaseDim>(first).DimStyle();
    ASSERT_NE(style, nullptr);
    style->SetDimPenWidth(0.5f);
    const float fontHeight = style->FontHeight(), headSize = style->HeadSize();

    TVLRBaseItem* second = NewItem(
        f, f.Call(QStringLiteral("add_dim_linear"),
                  std::string(R"({"y1":20,"y2":20,"dim_color":"#FF0000","ext_color":"#00FF00",
                   "head_color":"#0000FF","font_color":"#010203","font_name":"Courier",
                   "font_height":0,"head_size":0,"dim_pen_width":0,"ext_pen_width":0.35,
                   "text_pos":"below","head_type":"circle","prefix":"R","suffix":" mm",
                   "format":"0.00"})")));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(As<TVLRBaseDim>(second).DimStyle(), style);
    // Shared: the first dimension takes the change too.
    EXPECT_EQ(As<TVLRBaseDim>(first).DimStyle()->DimColor(), 0xFFFF0000u);
    EXPECT_EQ(style->ExtColor(), 0xFF00FF00u);
    EXPECT_EQ(style->HeadColor(), 0xFF0000FFu);
    EXPECT_EQ(style->FontColor(), 0xFF010203u);
    EXPECT_EQ(style->FontName(), QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(style->FontHeight(), fontHeight);
    EXPECT_FLOAT_EQ(style->HeadSize(), headSize);
    // Applied, down to the style's thinnest line.
    EXPECT_LT(style->DimPenWidth(), 0.5f);
    EXPECT_LE(style->DimPenWidth(), style->ExtPenWidth());
    EXPECT_FLOAT_EQ(style->ExtPenWidth(), 0.35f);
    EXPECT_EQ(style->TextPos(), tpBelow);
    EXPECT_EQ(style->HeadType(), ttCircle);
    EXPECT_EQ(style->Prefix(), QStringLiteral("R"));
    EXPECT_EQ(style->Suffix(), QStringLiteral(" mm"));
    EXPECT_EQ(style->Format(), QStringLiteral("0.00"));
    first->CalcValues(2);
    EXPECT_TRUE(As<TVLRBaseDim>(first).DText().startsWith(QLatin1Char('R')))
        << As<TVLRBaseDim>(first).DText().toStdString();

    // Left out, prefix and suffix stay; sent empty, they are cleared.
    f.Call(QStringLiteral("add_dim_linear"), std::string(R"({"dim_color":"red"})"));
    EXPECT_EQ(style->Prefix(), QStringLiteral("R"));
    EXPECT_EQ(style->DimColor(), 0xFFFF0000u);
    f.Call(QStringLiteral("add_dim_linear"), std::string(R"({"prefix":"","suffix":""})"));
    EXPECT_TRUE(style->Prefix().isEmpty());
    EXPECT_TRUE(style->Suffix().isEmpty());
}

TEST(McpDimensionTools, TextAndFlagsOfTheDimension) {
    F f;
    auto& custom = As<TVLRBaseDim>(
        NewItem(f, f.Call(QStringLiteral("add_dim_linear"),
                          std::string(R"({"text":"Gap","text_measure":0,"show_extension":0})"))));
    custom.CalcValues(2);
    EXPECT_FALSE(custom.TextMeasure());
    EXPECT_FALSE(custom.DimExt());
    EXPECT_NE(custom.DText().indexOf(QStringLiteral("Gap")), -1) << custom.DText().toStdString();

    auto& measured = As<TVLRBaseDim>(
        NewItem(f, f.Call(QStringLiteral("add_dim_linear"),
                          std::string(R"({"text":"Gap","text_measure":1,"show_extension":2})"))));
    measured.CalcValues(2);
    EXPECT_TRUE(measured.TextMeasure());
    // Any other flag value leaves the dimension as the factory makes it.
    EXPECT_EQ(measured.DimExt(),
              As<TVLRBaseDim>(TVLRFactory::AddDim(*f.Doc, 0, 0, 50, 0, 25, -10)).DimExt());
    EXPECT_NE(measured.DText().indexOf(QStringLiteral("50")), -1) << measured.DText().toStdString();
}

// A dimension whose arguments changed its style is one undo step with that change.
TEST(McpDimensionTools, TheDimensionAndItsStyleChangeAreOneUndoStep) {
    F f;
    TVLRBaseLabel& doc = *f.Doc;
    const TVLRDimStyle& style = *doc.GetDimStyle(1);
    doc.MarkSaved();
    const int32_t steps = doc.UndoCount();
    f.Call(QStringLiteral("add_dim_linear"), std::string(R"({"prefix":"L="})"));
    ASSERT_EQ(doc.ItemsCount(), 1);
    ASSERT_EQ(style.Prefix(), QStringLiteral("L="));
    doc.Undo();
    EXPECT_EQ(doc.UndoCount(), steps);
    EXPECT_EQ(doc.ItemsCount(), 0);
    EXPECT_TRUE(style.Prefix().isEmpty());
    EXPECT_FALSE(doc.ChangedSinceSave());
    doc.Redo();
    ASSERT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(style.Prefix(), QStringLiteral("L="));
    EXPECT_TRUE(As<TVLRBaseDim>(doc.GetItem(1)).DText().startsWith(QStringLiteral("L=")));

    // Without a style argument the dimension alone is the step.
    f.Call(QStringLiteral("add_dim_linear"));
    doc.Undo();
    EXPECT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(style.Prefix(), QStringLiteral("L="));
}

} // namespace
} // namespace kvt::test
