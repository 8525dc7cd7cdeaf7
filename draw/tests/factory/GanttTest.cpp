#include "draw/factory/Gantt.h"

#include "core/document/items/Layer.h"
#include "core/items/Para.h"
#include "core/rtl/Exception.h"
#include "draw/tests/factory/FactoryFixture.h"

#include <QDate>
#include <gtest/gtest.h>

namespace kvt::test {

namespace {

TDateTime D(int y, int m, int d) {
    return EncodeDateTime(QDate(y, m, d));
}

QDate DateOfDay(TDateTime t) {
    return DateOf(t);
}

// "Today" is 1 June 2024 in every test here.
class GanttTest : public ::testing::Test {
protected:
    void SetUp() override {
        TGanttParser::SetClock([] { return D(2024, 6, 1) + 0.75; });
    }
    void TearDown() override { TGanttParser::SetClock({}); }

    const TGanttElement& Task(const QString& aText, size_t aIndex = 0) {
        parser.Parse(aText);
        EXPECT_GT(parser.Elements().size(), aIndex);
        static TGanttElement none;
        return parser.Elements().size() > aIndex ? *parser.Elements()[aIndex] : none;
    }

    TGanttParser parser;
};

QString Plant(const QString& aBody) {
    return QStringLiteral("@startgantt\n") + aBody + QStringLiteral("\n@endgantt\n");
}

} // namespace

TEST_F(GanttTest, DatesReadYearMonthDay) {
    struct TCase {
        const char* Text;
        bool Ok;
        QDate Date;
    };
    const TCase cases[] = {
        {"2024-03-05", true, QDate(2024, 3, 5)},
        {" 2024/3/5 ", true, QDate(2024, 3, 5)},
        {"2024-02-30", false, {}},
        {"05-03-2024", false, QDate(2024, 1, 1)},
        {"2024-03", false, {}},
        {"2024-03-05-01", false, {}},
        {"x-03-05", false, {}},
        {"", false, {}},
    };
    for (const TCase& c : cases) {
        TDateTime d = 7;
        EXPECT_EQ(TryParseGanttDate(QString::fromLatin1(c.Text), d), c.Ok) << c.Text;
        if (c.Ok)
            EXPECT_EQ(DateOfDay(d), c.Date) << c.Text;
        else
            EXPECT_EQ(d, 7) << c.Text; // untouched
    }
}

TEST_F(GanttTest, PlantUmlTasks) {
    // Lasting 5 days without a start: from today, the default colour.
    const TGanttElement& t = Task(Plant(QStringLiteral("[Build] lasts 5 days")));
    EXPECT_EQ(t.StartDate(), D(2024, 6, 1));
    EXPECT_EQ(t.EndDate(), D(2024, 6, 6));
    EXPECT_EQ(t.Duration(), 5);
    EXPECT_EQ(t.Color(), 0xFF87CEEBu);
    EXPECT_EQ(t.Name(), QLatin1String("Build"));
    EXPECT_EQ(t.Alias(), QLatin1String("Build"));

    EXPECT_EQ(Task(Plant(QStringLiteral("[A] requires 2 weeks"))).Duration(), 14);
    // Each test applies on its own: the days figure comes later and wins.
    EXPECT_EQ(Task(Plant(QStringLiteral("[A] requires 2 weeks and lasts 3 days"))).Duration(), 3);
    EXPECT_EQ(Task(Plant(QStringLiteral("[A] lasts 1 day\n[A] is 150% complete"))).Progress(), 100);
    EXPECT_EQ(Task(Plant(QStringLiteral("[A] lasts 1 day and is 40% completed"))).Progress(), 40);
    EXPECT_EQ(Task(Plant(QStringLiteral("[A] lasts 1 day and is colored in Lightgreen"))).Color(),
              0xFF90EE90u);
    EXPECT_EQ(Task(Plant(QStringLiteral("[A] lasts 1 day and is colored in #FF0000"))).Color(),
              0xFFFF0000u);
    EXPECT_EQ(Task(Plant(QStringLiteral("[A] lasts 1 day and is colored in nocolour"))).Color(),
              0xFF87CEEBu);
    const TGanttElement& aliased =
        Task(Plant(QStringLiteral("[Long name] as [LN] lasts 2 days\n[ln] starts 2024-07-01")));
    EXPECT_EQ(parser.Elements().size(), 1u);
    EXPECT_EQ(aliased.Alias(), QLatin1String("LN"));
    EXPECT_EQ(aliased.StartDate(), D(2024, 7, 1));
    EXPECT_EQ(parser.Title(), QString());
    Task(Plant(QStringLiteral("title Release plan\n[A] lasts 1 day")));
    EXPECT_EQ(parser.Title(), QLatin1String("Release plan"));
}

TEST_F(GanttTest, PlantUmlProjectStartAndReferences) {
    const QString after =
        QStringLiteral("Project starts 2024-03-01\n[T] starts D+3 and lasts 2 days");
    EXPECT_EQ(Task(Plant(after)).StartDate(), D(2024, 3, 4));
    const QString before =
        QStringLiteral("[T] starts D+3 and lasts 2 days\nProject starts 2024-03-01");
    EXPECT_EQ(Task(Plant(before)).StartDate(), D(2024, 6, 4));

    const TGanttElement& m = Task(
        Plant(QStringLiteral("[A] starts 2024-03-01 and lasts 4 days\n[M] happens at [A]'s end")),
        1);
    EXPECT_TRUE(m.IsMilestone());
    EXPECT_EQ(m.Duration(), 0);
    EXPECT_EQ(m.StartDate(), D(2024, 3, 5));
    EXPECT_EQ(m.EndDate(), m.StartDate());

    const QString dep = QStringLiteral("[A] starts 2024-03-01 and lasts 4 days\n"
                                       "[B] starts 2024-01-01 and lasts 2 days\n[A]  ->  [B]");
    const TGanttElement& b = Task(Plant(dep), 1);
    EXPECT_EQ(b.StartDate(), D(2024, 3, 5));
    EXPECT_EQ(b.EndDate(), D(2024, 3, 7));
    EXPECT_EQ(Task(Plant(dep + QStringLiteral("\n[A] -> [Nobody]")), 1).StartDate(), D(2024, 3, 5));
    const TGanttElement& c =
        Task(Plant(QStringLiteral("[A] starts 2024-03-01 and lasts 4 days\n"
                                  "[C] lasts 2 days\n[C] starts at [A]'s start")),
             1);
    EXPECT_EQ(c.StartDate(), D(2024, 3, 1));
    EXPECT_EQ(c.EndDate(), D(2024, 3, 3));
}

TEST_F(GanttTest, FormsAreChosenByMarkerInAnyCase) {
    parser.Parse(QStringLiteral("@STARTGANTT\n[A] lasts 2 days\n@ENDGANTT"));
    ASSERT_EQ(parser.Elements().size(), 1u);
    EXPECT_EQ(parser.Elements()[0]->Duration(), 2);
    parser.Parse(QStringLiteral("  GANTT\n  Task: t1, 2024-01-10, 5d"));
    EXPECT_EQ(parser.Elements().size(), 1u);
    parser.Parse(QStringLiteral("nothing here"));
    EXPECT_TRUE(parser.Elements().empty());
}

TEST_F(GanttTest, MermaidTasks) {
    parser.Parse(QStringLiteral(
        "gantt\n  title Launch\n  dateFormat YYYY-MM-DD\n"
        "  section Design\n  Draft :a1, 2024-01-10, 5d\n"
        "  Review :after a1, 3d\n  Ship : milestone, m1, 2024-02-01, 0d\n"
        "  Gantt chart: x, 2d\n  Weeks :w1, 2w\n  %% note: kept\n"
        "  Section lower: s1, 2d\n  no colon here\n  Two :t2, 2024-03-01, 4d : extra"));
    const auto& e = parser.Elements();
    EXPECT_EQ(parser.Title(), QLatin1String("Launch"));
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0]->Alias(), QLatin1String("a1"));
    EXPECT_EQ(e[0]->Section(), QLatin1String("Design"));
    EXPECT_EQ(e[0]->StartDate(), D(2024, 1, 10));
    EXPECT_EQ(e[0]->EndDate(), D(2024, 1, 15));
    EXPECT_EQ(e[1]->StartDate(), D(2024, 1, 15));
    EXPECT_EQ(e[1]->Duration(), 3);
    EXPECT_TRUE(e[2]->IsMilestone());
    EXPECT_EQ(e[2]->Duration(), 1);
    EXPECT_EQ(e[3]->Name(), QLatin1String("Weeks"));
    EXPECT_EQ(e[3]->Duration(), 1);
    EXPECT_EQ(e[4]->Name(), QLatin1String("%% note"));
    EXPECT_EQ(e[5]->Name(), QLatin1String("Section lower"));
    EXPECT_EQ(e[6]->StartDate(), D(2024, 3, 1));
    EXPECT_EQ(e[6]->Duration(), 4);
    EXPECT_EQ(e[0]->Color(), 0u);
}

TEST_F(GanttTest, OutlineTasks) {
    parser.Parse(QStringLiteral(
        "Wrenfold:Gantt:Plan\n--> Early Dropped\n"
        "-> T1 Build [StartDate:01-02-2024] [EndDate:11-02-2024] #FF00FF00 [Critical] "
        "[Priority:High] [Risk:Low] [Cost:1234.5]\n"
        "--> B Sub [Cost:10]\n--> C Sub2\n---> D Deep [Cost:0.25]\n-> E Next"));
    EXPECT_EQ(parser.Title(), QLatin1String("Plan"));
    const auto& e = parser.Elements();
    ASSERT_EQ(e.size(), 2u);
    const TGanttElement& a = *e[0];
    EXPECT_EQ(a.Alias(), QLatin1String("T1"));
    EXPECT_EQ(a.Name(), QLatin1String("Build"));
    EXPECT_EQ(a.StartDate(), D(2024, 2, 1));
    EXPECT_EQ(a.EndDate(), D(2024, 2, 11));
    EXPECT_EQ(a.Duration(), 10);
    EXPECT_EQ(a.Color(), 0xFF00FF00u);
    EXPECT_TRUE(a.IsCritical());
    EXPECT_EQ(a.Priority(), QLatin1String("High"));
    EXPECT_EQ(a.Risk(), QLatin1String("Low"));
    ASSERT_EQ(a.SubTasks().size(), 2u);
    EXPECT_EQ(a.SubTasks()[1]->Name(), QLatin1String("Sub2"));
    ASSERT_EQ(a.SubTasks()[1]->SubTasks().size(), 1u);
    EXPECT_EQ(a.SubTasks()[1]->SubTasks()[0]->Alias(), QLatin1String("D"));
    EXPECT_EQ(a.GetTotalCost(), 12345000 + 100000 + 2500);
    EXPECT_EQ(parser.GetTotalCost(), a.GetTotalCost());
    EXPECT_EQ(parser.GetTotalDuration(), 10);

    EXPECT_THROW(parser.Parse(QStringLiteral("-> A a\n-> B b #NOTACOLOUR")), EConvertError);
    EXPECT_EQ(parser.Elements().size(), 1u); // read before the raise
}

TEST_F(GanttTest, EmptyParserExtremes) {
    EXPECT_EQ(DateOfDay(parser.GetMinStartDate()), QDate(9999, 12, 31));
    EXPECT_EQ(parser.GetMaxEndDate(), 0);
    EXPECT_EQ(parser.GetTotalDuration(), 0);
}

// --- The chart -------------------------------------------------------------------------------

class GanttChartTest : public GanttTest {
protected:
    std::vector<TVLRBaseItem*> Bars() { return ItemsOf(doc, itPara); }
    TFactoryLabel doc;
};

TEST_F(GanttChartTest, BarsOnTheTimeAxis) {
    ASSERT_TRUE(F::LoadGantt(
        doc,
        Plant(QStringLiteral("title Plan\n[First] starts 2024-03-01 and lasts 5 days\n"
                             "[Second] starts 2024-03-06 and lasts 3 days and is 40% complete\n"
                             "[Stone] happens 2024-03-02"))));
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 3u);
    using TPoints = std::vector<std::pair<int64_t, int64_t>>;
    EXPECT_EQ(CoordsOf(*bars[0]), (TPoints{{4000, 12000}, {54000, 17000}}));
    EXPECT_EQ(CoordsOf(*bars[1]), (TPoints{{54000, 17000}, {84000, 22000}}));
    EXPECT_EQ(CoordsOf(*bars[2]), (TPoints{{14000, 22000}, {18000, 27000}}));
    EXPECT_EQ(dynamic_cast<IKVTText*>(bars[0])->GetText(), QLatin1String("First"));
    EXPECT_EQ(dynamic_cast<IKVTText*>(bars[1])->GetText(), QLatin1String("Second (40%)"));
    EXPECT_EQ(dynamic_cast<IKVTBack*>(bars[0])->GetBackColor(), 0xFF87CEEBu);
    EXPECT_EQ(dynamic_cast<IKVTAlign*>(bars[0])->GetVertAlign(), vaCenter);
    EXPECT_EQ(dynamic_cast<IKVTFont*>(bars[0])->GetFontHeight(), 4.0f);
    EXPECT_EQ(dynamic_cast<IKVTFont*>(bars[0])->GetFontName(), QLatin1String("Verdana"));
    EXPECT_EQ(doc.Measure()->PaperWidth(), 120.0f);
    EXPECT_EQ(doc.Measure()->PaperHeight(), 32.0f);
    const auto title = ItemsOf(doc, itText);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(dynamic_cast<IKVTText*>(title[0])->GetText(), QLatin1String("Plan"));
    EXPECT_EQ(dynamic_cast<IKVTFont*>(title[0])->GetFontHeight(), 8.0f);
}

TEST_F(GanttChartTest, PaperFollowsTheLongestBarAndMermaidBarsStayUncoloured) {
    ASSERT_TRUE(F::LoadGantt(doc, QStringLiteral("gantt\n  Long :l, 2024-01-01, 20d\n")));
    EXPECT_EQ(doc.Measure()->PaperWidth(), 208.0f);
    EXPECT_EQ(doc.Measure()->PaperHeight(), 22.0f);
    const auto bars = Bars();
    ASSERT_EQ(bars.size(), 1u);
    // The paragraph's own back colour stays.
    TVLRBaseItem* plain = doc.ItemFactory()->CreateItem(doc, itPara, false);
    EXPECT_EQ(dynamic_cast<IKVTBack*>(bars[0])->GetBackColor(),
              dynamic_cast<IKVTBack*>(plain)->GetBackColor());
}

TEST_F(GanttChartTest, TextWithoutTasksLeavesTheDocumentAlone) {
    F::AddBaseRectangle(doc, 0, 0, 1000, 1000);
    const int32_t undo = doc.UndoCount();
    for (const QString& text :
         {QStringLiteral("@startgantt\n' only a comment\n@endgantt"), QStringLiteral("gantt\n"),
          QStringLiteral("@StartGantt\n@EndGantt")}) {
        EXPECT_FALSE(F::LoadGantt(doc, text));
        EXPECT_EQ(doc.ItemsCount(), 1);
        EXPECT_EQ(doc.UndoCount(), undo);
    }
    // A raising outline text leaves it alone too.
    EXPECT_THROW(F::LoadGantt(doc, QStringLiteral("-> A a #NOPE")), EConvertError);
    EXPECT_EQ(doc.ItemsCount(), 1);
    EXPECT_FALSE(doc.Update());
}

TEST_F(GanttChartTest, ChartIsDrawnOnThePreparedFirstLayer) {
    doc.AddLayer();
    ASSERT_TRUE(doc.SetActiveLayer(2));
    doc.GetActiveLayer()->SetColor(0xFFFF0000u);
    doc.GetLayer(1)->SetColor(0xFF00FF00u);
    ASSERT_TRUE(F::LoadGantt(doc, Plant(QStringLiteral("[A] lasts 2 days"))));
    EXPECT_EQ(doc.LayersCount(), 1);
    const TVLRLayer& l = *doc.GetActiveLayer();
    EXPECT_EQ(l.Color(), 0xFF000000u);
    EXPECT_EQ(l.PenWidth(), 0.1f);
    EXPECT_EQ(l.FontName(), QLatin1String("Verdana"));
    for (TVLRBaseItem* bar : Bars()) {
        EXPECT_EQ(bar->Color(), 0xFF000000u);
        EXPECT_EQ(bar->PenWidth(), 0.1f);
    }
    EXPECT_TRUE(doc.IsUndoEmpty());
}

} // namespace kvt::test
