#include "core/diagrams/DiagramImport.h"
#include "core/diagrams/DiagramModel.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Measure.h"
#include "core/items/ArrowLine.h"
#include "core/items/Flow.h"
#include "core/items/Link.h"
#include "core/rtl/Exception.h"
#include "draw/factory/Gantt.h"
#include "draw/tests/factory/FactoryFixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kvt::test {

namespace {

class LoadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KVTFactoryStartup(); }
    // A document with something in it, in inches, with two layers and some history.
    void SetUp() override {
        doc.SetUnits(unINCH);
        doc.AddLayer();
        F::AddBaseRectangle(doc, 0, 0, 1000, 1000);
    }
    bool Untouched() {
        return doc.ItemsCount() == 1 && doc.Item(1)->ItemType() == itRectangle &&
               doc.LayersCount() == 2 && doc.Units() == unINCH && !doc.IsUndoEmpty();
    }
    TFactoryLabel doc;
};

QString ReadText(const QString& aPath) {
    QFile f(aPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aPath.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

TEST_F(LoadTest, RefusedTextsLeaveTheDocumentAsItWas) {
    for (const QString& text : {QString(), QStringLiteral("  \r\n\t \n"),
                                QStringLiteral("flowchart TD\n%% nothing\n%% here\n")}) {
        EXPECT_FALSE(F::LoadDiagram(doc, text, dgAuto)) << text.toStdString();
        EXPECT_TRUE(Untouched());
    }
    EXPECT_FALSE(doc.LoadFromDiagramText(QStringLiteral(" \n "), dgAuto));
    EXPECT_TRUE(Untouched());
}

TEST_F(LoadTest, GanttTextIsRecognisedAnywhere) {
    struct TCase {
        const char* Text;
        bool Gantt;
    };
    const TCase cases[] = {
        {"flowchart TD\n  GANTT\n  A --> B\n  Task: t1, 2024-01-10, 3d\n", true},
        {"@startuml\nAlice -> Bob: hi\n' @StartGantt\n[Task] lasts 2 days\n@enduml\n", true},
        {"flowchart TD\ngantt_x --> B\n", false},
        {"flowchart TD\nganttx --> B\n", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        ASSERT_TRUE(F::LoadDiagram(doc, QString::fromLatin1(c.Text), dgAuto));
        // A chart is a title and paragraph bars; a flowchart has flow shapes.
        EXPECT_EQ(ItemsOf(doc, itFlow).empty(), c.Gantt);
        EXPECT_EQ(ItemsOf(doc, itPara).empty(), !c.Gantt);
    }
}

TEST_F(LoadTest, ALoadStartsAFreshMillimetreDrawing) {
    ASSERT_TRUE(doc.LoadFromDiagramText(QStringLiteral("flowchart LR\n  A[Start] --> B{Ok?}\n"),
                                        dgMermaid));
    EXPECT_EQ(doc.Units(), unMM);
    EXPECT_EQ(doc.LayersCount(), 1);
    EXPECT_EQ(doc.DimStylesCount(), 1);
    EXPECT_TRUE(doc.IsUndoEmpty());
    EXPECT_FALSE(doc.Update());
    EXPECT_EQ(ItemsOf(doc, itFlow).size(), 2u);
    EXPECT_EQ(ItemsOf(doc, itLink).size(), 1u);
    EXPECT_TRUE(
        F::LoadMermaid(doc, QStringLiteral("sequenceDiagram\n participant A\n participant B\n")));
    // Participants without messages are drawn: two boxes, two captions and a lifeline each.
    EXPECT_EQ(ItemsOf(doc, itRectangle).size(), 4u);
    EXPECT_EQ(ItemsOf(doc, itLine).size(), 2u);
}

// A diagram laid out over a label sheet of many labels is one label as large as its paper: the
// sheet fits, and the document saved reads back.
TEST_F(LoadTest, ADiagramOverALabelSheetIsOneLabelThatReadsBack) {
    const std::pair<TKVTDiagramFormat, const char*> kTexts[] = {
        {dgMermaid, "flowchart LR\n  A[Start] --> B{Ok?}\n"},
        {dgAuto, "gantt\ntitle Plan\nsection A\nTask one :a1, 2024-01-01, 3d\n"},
    };
    for (const auto& [format, text] : kTexts) {
        SCOPED_TRACE(text);
        TFactoryLabel sheet;
        TVLRMeasure& m = *sheet.Measure();
        m.SetRows(7);
        m.SetColumns(3);
        m.SetBaseGapRows(2000);
        ASSERT_TRUE(sheet.EditorMode() == emLabelling && !m.ContinousPaper());
        ASSERT_TRUE(F::LoadDiagram(sheet, QString::fromLatin1(text), format));
        EXPECT_EQ(m.Rows(), 1);
        EXPECT_EQ(m.Columns(), 1);
        EXPECT_EQ(m.SheetFitError(), QString());
        QByteArray bytes;
        QBuffer out(&bytes);
        out.open(QIODevice::WriteOnly);
        sheet.SaveToStream(&out);
        TFactoryLabel read;
        QBuffer in(&bytes);
        in.open(QIODevice::ReadOnly);
        EXPECT_NO_THROW(read.LoadFromStream(&in));
        EXPECT_EQ(read.ItemsCount(), sheet.ItemsCount());
    }
}

TEST_F(LoadTest, ALayoutThatRaisesStillEndsTheBatch) {
    doc.Kinds->Refused = {itLink};
    EXPECT_THROW(F::LoadDiagram(doc, QStringLiteral("flowchart TD\nA --> B\n"), dgMermaid),
                 Exception);
    EXPECT_FALSE(doc.Update());
    // The shapes made before the failure stay.
    EXPECT_EQ(ItemsOf(doc, itFlow).size(), 2u);
}

// Every diagram text of the core's reader tests loads, and its drawing keeps the layouts'
// promises: one shape per node carrying the node's ID, one connector per drawable edge, no
// overlapping shapes, everything on the paper.
TEST_F(LoadTest, RealisticDiagramsLoadAndLayOutCleanly) {
    const QString root = QStringLiteral(VELLORA_DIAGRAM_FIXTURES);
    QStringList files;
    for (const QString& sub : {QStringLiteral("mermaid"), QStringLiteral("plantuml")})
        for (const QFileInfo& fi : QDir(root + u'/' + sub).entryInfoList(QDir::Files, QDir::Name))
            files << fi.absoluteFilePath();
    ASSERT_GT(files.size(), 30);
    int loaded = 0;
    for (const QString& path : files) {
        SCOPED_TRACE(path.toStdString());
        const QString name = QFileInfo(path).baseName();
        const QString text = ReadText(path);
        const TKVTDiagramFormat format =
            path.endsWith(QLatin1String(".puml")) ? dgPlantUML : dgMermaid;
        TFactoryLabel d;
        const bool ok = d.LoadFromDiagramText(text, format);
        static const QStringList kMust = {
            QStringLiteral("flowchart"), QStringLiteral("activity"), QStringLiteral("mindmap"),
            QStringLiteral("sequence"),  QStringLiteral("ishikawa"), QStringLiteral("class"),
            QStringLiteral("state"),     QStringLiteral("er_"),      QStringLiteral("gantt")};
        for (const QString& must : kMust)
            if (name.startsWith(must)) {
                EXPECT_TRUE(ok);
            }
        if (!ok) continue;
        ++loaded;
        const TBox paper{0, 0, static_cast<int64_t>(std::lround(d.Measure()->PaperWidth() * 1000)),
                         static_cast<int64_t>(std::lround(d.Measure()->PaperHeight() * 1000))};
        auto inside = [&](TVLRBaseItem* aItem) {
            const TBox b = BoxOf(*aItem);
            EXPECT_TRUE(b.X1 >= paper.X1 && b.Y1 >= paper.Y1 && b.X2 <= paper.X2 &&
                        b.Y2 <= paper.Y2)
                << aItem->ID().toStdString() << " " << b.X1 << "," << b.Y1 << " " << b.X2 << ","
                << b.Y2 << " paper " << paper.X2 << "x" << paper.Y2;
        };
        if (name.contains(QLatin1String("gantt"))) {
            TGanttParser parser;
            parser.Parse(text);
            EXPECT_EQ(ItemsOf(d, itPara).size(), parser.Elements().size());
            for (TVLRBaseItem* bar : ItemsOf(d, itPara))
                inside(bar);
            continue;
        }
        const auto model = KVTParseDiagram(text, format);
        if (model->Kind() == dkSequence) {
            const auto parts = model->Participants();
            QSet<QString> ids;
            for (const auto& p : parts)
                ids.insert(p.ID);
            size_t messages = 0;
            for (const auto& ev : model->SeqEvents())
                if (ev.EventType == seMessage && ids.contains(ev.FromActor) &&
                    ids.contains(ev.ToActor) && ev.FromActor != ev.ToActor)
                    ++messages;
            EXPECT_EQ(ItemsOf(d, itLine).size(), static_cast<size_t>(parts.size()));
            EXPECT_EQ(ItemsOf(d, itArrowLine).size(), messages);
            EXPECT_GE(ItemsOf(d, itPara).size(), 2 * static_cast<size_t>(parts.size()) + messages);
            EXPECT_GE(ItemsOf(d, itRectangle).size(), 2 * static_cast<size_t>(parts.size()));
            for (TVLRBaseItem* item : ItemsOf(d, itRectangle))
                inside(item);
            for (TVLRBaseItem* item : ItemsOf(d, itLine))
                inside(item);
            continue;
        }
        // The layout records each node's shape in the model.
        TFactoryLabel direct;
        if (model->Kind() == dkIshikawa)
            F::DrawIshikawaDiagram(direct, *model);
        else
            F::DrawFlowDiagram(direct, *model);
        for (const TKVTDiagNode& node : model->Nodes()) {
            const int32_t inId = model->GetNodeInId(node.ID);
            EXPECT_NE(inId, 0) << node.ID.toStdString();
            const auto flows = ItemsOf(direct, itFlow);
            EXPECT_TRUE(std::any_of(flows.begin(), flows.end(), [&](TVLRBaseItem* s) {
                return s->InID() == inId && s->ID() == node.ID;
            })) << node.ID.toStdString();
        }
        const auto shapes = ItemsOf(d, itFlow);
        EXPECT_EQ(shapes.size(), static_cast<size_t>(model->Nodes().size()));
        for (const TKVTDiagNode& node : model->Nodes()) {
            EXPECT_EQ(std::count_if(shapes.begin(), shapes.end(),
                                    [&](TVLRBaseItem* s) { return s->ID() == node.ID; }),
                      1)
                << node.ID.toStdString();
        }
        size_t drawable = 0, labelled = 0;
        for (const TKVTDiagEdge& e : model->Edges())
            if (model->NodeIndexOf(e.FromID) >= 0 && model->NodeIndexOf(e.ToID) >= 0) {
                ++drawable;
                labelled += e.Text.isEmpty() ? 0 : 1;
            }
        EXPECT_EQ(ItemsOf(d, itLink).size(), drawable);
        EXPECT_EQ(ItemsOf(d, itText).size(), labelled + (model->Title().isEmpty() ? 0 : 1));
        for (size_t i = 0; i < shapes.size(); ++i) {
            inside(shapes[i]);
            if (model->Kind() == dkIshikawa) {
                EXPECT_GE(BoxOf(*shapes[i]).X1, 10000);
            }
            for (size_t j = i + 1; j < shapes.size(); ++j)
                EXPECT_FALSE(BoxOf(*shapes[i]).Overlaps(BoxOf(*shapes[j])))
                    << shapes[i]->ID().toStdString() << " / " << shapes[j]->ID().toStdString();
        }
    }
    EXPECT_GT(loaded, 30);
}

} // namespace kvt::test
