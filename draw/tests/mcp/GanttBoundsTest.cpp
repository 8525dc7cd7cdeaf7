// Gantt text given to the chart and diagram tools: a chart is held to MCPMaxGanttTasks tasks,
// refused with its count and the bound before the drawing is touched, and however many tasks
// the text holds it is read in one pass (a chart of tens of thousands of tasks that refer to
// one another is counted, not stuck).

#include "McpToolsFixture.h"
#include "draw/factory/Factory.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

// PlantUML: each task starts at the end of the one before, by name.
std::string PlantChart(size_t aTasks) {
    std::string text = "@startgantt\n[t0] lasts 1 day\n";
    for (size_t i = 1; i < aTasks; ++i)
        text += "[t" + std::to_string(i) + "] starts at [t" + std::to_string(i - 1) + "]'s end\n";
    return text + "@endgantt\n";
}

std::string MermaidChart(size_t aTasks) {
    std::string text = "gantt\ntitle Plan\nsection A\n";
    for (size_t i = 0; i < aTasks; ++i)
        text += "task " + std::to_string(i) + " :t" + std::to_string(i) + ", 1d\n";
    return text;
}

TEST(McpGanttBounds, ChartsPastTheBoundAreRefusedWithTheirCount) {
    const size_t over = MCPMaxGanttTasks + 1;
    const struct {
        const char* Tool;
        const char* Form;
        std::string Code;
        size_t Tasks;
    } cases[] = {
        {"load_gantt", "PlantUML", PlantChart(over), over},
        {"load_gantt", "Mermaid", MermaidChart(over), over},
        {"load_diagram", "PlantUML", PlantChart(over), over},
        {"load_diagram", "Mermaid", MermaidChart(over), over},
        // Twenty thousand tasks, each naming the one before: read in one pass and refused.
        {"load_gantt", "PlantUML, 20000 tasks", PlantChart(20000), 20000},
        {"load_diagram", "Mermaid, 20000 tasks", MermaidChart(20000), 20000},
    };
    TToolsFixture f;
    TVLRFactory::AddRectangle(*f.Doc, 5, 5, 20, 10);
    const std::string before = DocumentRecordsText(*f.Doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Tool) + " " + c.Form);
        ASSERT_LE(c.Code.size(), MCPMaxCodeChars);
        const TJson r = f.Call(QString::fromLatin1(c.Tool), TJson{{"code", c.Code}});
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(F::Text(r), QStringLiteral("The Gantt chart has %1 tasks; at most %2 are drawn "
                                             "in one call")
                                  .arg(c.Tasks)
                                  .arg(MCPMaxGanttTasks));
        EXPECT_EQ(DocumentRecordsText(*f.Doc), before);
    }
}

// At the bound the chart is drawn: one bar per task and the title.
TEST(McpGanttBounds, ChartsAtTheBoundAreDrawn) {
    for (const char* tool : {"load_gantt", "load_diagram"}) {
        SCOPED_TRACE(tool);
        TToolsFixture f;
        const TJson r =
            f.Call(QString::fromLatin1(tool), TJson{{"code", PlantChart(MCPMaxGanttTasks)}});
        EXPECT_FALSE(F::IsError(r)) << Text(r);
        EXPECT_EQ(f.Doc->ItemsCount(), int32_t(MCPMaxGanttTasks) + 1);
    }
}

} // namespace
} // namespace kvt::test
