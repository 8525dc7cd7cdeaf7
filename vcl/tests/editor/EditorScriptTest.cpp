// Scripted sessions on the editor through Qt Test: every drawing tool with its outline's draw
// type, connectors and a symbol from the picker; the reference tools (trim, extend, join, the
// equidistant copy by a typed and by a clicked distance), the label sheet turned by the rotate
// button, a rubber band. Positions are millimetres of the label; the document is read back
// from its JSON records after each script and after undoing and redoing it, and the outline
// from a recorded paint during the drags.

#include "EditorDriving.h"
#include "core/document/items/Item.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/tests/common/DrawTesting.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QToolButton>
#include <cmath>
#include <functional>

using namespace kvt;
using namespace kvt::test;

namespace {

// One user action; positions in millimetres on the label.
struct TStep {
    enum TKind : uint8_t {
        Action,      // the application starts a tool
        Click,       // the pointer moves there, then a left click
        Right,       // a right click
        Move,        // the pointer moves there, no button
        Drag,        // a left-button drag from At to To
        Type,        // typed characters
        Key,         // one key
        Outline,     // the recorded outline is one line (or rectangle) from At to To
        Selected,    // the selection holds Count items
        RotateLeft,  // a left click on the rotate button
        RotateRight, // a right click on the rotate button
    };
    TKind Kind;
    QPointF At{};
    QPointF To{};
    QString Text{};
    int Code = 0;
    TKVTEdAction Tool = eaNone;
};

TStep Act(TKVTEdAction a) {
    return {TStep::Action, {}, {}, {}, 0, a};
}
TStep ClickAt(double x, double y) {
    return {TStep::Click, {x, y}};
}
TStep RightAt(double x, double y) {
    return {TStep::Right, {x, y}};
}
TStep HoverAt(double x, double y) {
    return {TStep::Move, {x, y}};
}
TStep Band(QPointF from, QPointF to) {
    return {TStep::Drag, from, to};
}
TStep Type(const QString& s) {
    return {TStep::Type, {}, {}, s};
}
TStep Key(int k) {
    return {TStep::Key, {}, {}, {}, k};
}
TStep OutlineLine(QPointF from, QPointF to) {
    return {TStep::Outline, from, to, QStringLiteral("DrawLine")};
}
TStep Selected(int n) {
    return {TStep::Selected, {}, {}, {}, n};
}
TStep Rotate(bool aLeft) {
    return {aLeft ? TStep::RotateLeft : TStep::RotateRight};
}

struct TScript {
    const char* Name;
    std::function<void(TVLRShared&)> Setup; // items in base units
    TKVTEditorMode Mode = emDrawing;
    TKVTSnapOptions Snap{};
    std::vector<TStep> Steps;
    QStringList After; // the records at the end; one undo step restores those before
};

std::string Joined(const QStringList& aRecords) {
    return aRecords.join(QStringLiteral(" | ")).toStdString();
}

class EditorScriptTest : public EditorDriving {
protected:
    QPoint At(QPointF mm) { return Px(qRound64(mm.x() * 1000), qRound64(mm.y() * 1000)); }

    // The label's size and every item's kind, quarter turn and points, from the JSON records,
    // in millimetres.
    std::string RecordsNow() {
        const TJson json = doc.GetJson();
        QStringList out;
        const TVLRMeasure* m = doc.Measure();
        out << QStringLiteral("Label %1 x %2")
                   .arg(m->GetSize(mtLabelWidth, false) / 1000.0)
                   .arg(m->GetSize(mtLabelHeight, false) / 1000.0);
        for (const TJson& item : json["Items"]) {
            QString r = QString::fromStdString(item["TypeName"].get<std::string>());
            if (const int angle = item.value("Angle", 0); angle != 0)
                r += QStringLiteral(" @%1").arg(angle * 90);
            for (const TJson& p : item["Points"])
                r += QStringLiteral(" %1,%2").arg(p["X"].get<double>()).arg(p["Y"].get<double>());
            out << r;
        }
        return out.join(QStringLiteral(" | ")).toStdString();
    }

    ::testing::AssertionResult OutlineIs(const TStep& aStep) {
        TRecordingContext c;
        TSurfaceOverlays& o = ed.Overlays();
        if (!o.ActionInProgress()) return ::testing::AssertionFailure() << "no outline";
        o.DrawActionOutline(c.canvas, c.paint);
        const QPoint a = At(aStep.At), b = At(aStep.To);
        QString want = QStringLiteral("%1 %2 %3 %4 %5").arg(aStep.Text).arg(a.x()).arg(a.y());
        want = want.arg(b.x()).arg(b.y());
        return OpsMatch(c.log, {want});
    }

    // Clicks the rotate button where a user would: through the window, so a right press
    // reaches the button as the context request the platform makes of it.
    void ClickRotate(Qt::MouseButton aButton) {
        QToolButton* b = ed.RotateButton();
        const QPoint p = b->mapTo(ed.window(), b->rect().center());
        QTest::mouseClick(ed.window()->windowHandle(), aButton, {}, p);
    }

    void Run(const TStep& s) {
        switch (s.Kind) {
        case TStep::Action: doc.SetAction(s.Tool); break;
        case TStep::Click:
            Move(At(s.At));
            QTest::mouseClick(Surface(), Qt::LeftButton, {}, At(s.At));
            break;
        case TStep::Right:
            Move(At(s.At));
            QTest::mouseClick(Surface(), Qt::RightButton, {}, At(s.At));
            break;
        case TStep::Move: Move(At(s.At)); break;
        case TStep::Drag: {
            const QPoint from = At(s.At), to = At(s.To);
            QTest::mousePress(Surface(), Qt::LeftButton, {}, from);
            Move(from + (to - from) / 2, Qt::LeftButton);
            Move(to, Qt::LeftButton);
            EXPECT_TRUE(OutlineIs({TStep::Outline, s.At, s.To, QStringLiteral("DrawRect")}));
            QTest::mouseRelease(Surface(), Qt::LeftButton, {}, to);
            break;
        }
        case TStep::Type: QTest::keyClicks(Surface(), s.Text); break;
        case TStep::Key: QTest::keyClick(Surface(), Qt::Key(s.Code)); break;
        case TStep::Outline: EXPECT_TRUE(OutlineIs(s)); break;
        case TStep::Selected: EXPECT_EQ(doc.GetSelectionCount(), s.Code); break;
        case TStep::RotateLeft: ClickRotate(Qt::LeftButton); break;
        case TStep::RotateRight: ClickRotate(Qt::RightButton); break;
        }
    }
};

QStringList Label(QStringList aItems) {
    aItems.prepend(QStringLiteral("Label 100 x 80"));
    return aItems;
}

TEST_F(EditorScriptTest, ReferenceToolsRotationAndRubberBand) {
    const auto line = [](int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
        return [=](TVLRShared& d) { d.AddBaseLine(x1 * 1000, y1 * 1000, x2 * 1000, y2 * 1000); };
    };
    const auto both = [](auto a, auto b) {
        return [=](TVLRShared& d) {
            a(d);
            b(d);
        };
    };
    const TScript scripts[] = {
        {"trim at one boundary",
         both(line(10, 40, 90, 40), line(50, 20, 50, 60)),
         emDrawing,
         {},
         {Act(eaTrim), ClickAt(50, 25), ClickAt(80, 40)},
         Label({QStringLiteral("Line 10,40 50,40"), QStringLiteral("Line 50,20 50,60")})},
        // Two boundaries, then the right button switches to trimming: the middle goes.
        {"trim between two boundaries",
         [&](TVLRShared& d) {
             line(10, 40, 90, 40)(d);
             line(40, 20, 40, 60)(d);
             line(60, 20, 60, 60)(d);
         },
         emDrawing,
         {},
         {Act(eaTrim), ClickAt(40, 25), ClickAt(60, 25), Selected(2), RightAt(70, 70),
          ClickAt(50, 40), RightAt(70, 70), Selected(0)},
         Label({QStringLiteral("Line 10,40 40,40"), QStringLiteral("Line 40,20 40,60"),
                QStringLiteral("Line 60,20 60,60"), QStringLiteral("Line 60,40 90,40")})},
        {"extend to a boundary",
         both(line(10, 40, 50, 40), line(80, 20, 80, 60)),
         emDrawing,
         {},
         {Act(eaExtend), ClickAt(80, 25), RightAt(70, 70), ClickAt(45, 40)},
         Label({QStringLiteral("Line 10,40 80,40"), QStringLiteral("Line 80,20 80,60")})},
        // Each line reaches the crossing; the second keeps the end away from it.
        {"join two lines",
         both(line(10, 40, 40, 40), line(60, 50, 60, 70)),
         emDrawing,
         {},
         {Act(eaJoin), ClickAt(20, 40), ClickAt(60, 65)},
         Label({QStringLiteral("Line 10,40 60,40"), QStringLiteral("Line 60,40 60,70")})},
        {"equidistant copy at a typed distance",
         line(10, 40, 80, 40),
         emDrawing,
         {},
         {Act(eaEquidist), ClickAt(30, 40), Type(QStringLiteral("5")), Key(Qt::Key_Return),
          ClickAt(30, 20)},
         Label({QStringLiteral("Line 10,40 80,40"), QStringLiteral("Line 10,35 80,35")})},
        // The distance is picked by two clicks snapped to the 10 mm grid; the outline runs
        // from the first to the snapped pointer.
        {"equidistant copy at a distance picked on the grid",
         line(10, 40, 80, 40),
         emDrawing,
         {snGrid},
         {Act(eaEquidist), ClickAt(30, 40), ClickAt(21, 61), HoverAt(28, 62),
          OutlineLine({20, 60}, {30, 60}), ClickAt(29, 59), ClickAt(30, 70)},
         Label({QStringLiteral("Line 10,40 80,40"), QStringLiteral("Line 10,50 80,50")})},
        // The sheet turns a quarter left with every item, one undo step.
        {"rotate the label sheet",
         line(10, 10, 40, 10),
         emLabelling,
         {},
         {Rotate(true)},
         {QStringLiteral("Label 80 x 100"), QStringLiteral("Line @90 10,90 10,60")}},
        // A band dragged down-right is drawn solid from the press to the pointer and selects
        // what it encloses.
        {"rubber band",
         both(line(10, 10, 40, 10), line(10, 30, 40, 50)),
         emDrawing,
         {},
         {Act(eaSelection), Band({5, 5}, {45, 55}), Selected(2)},
         Label({QStringLiteral("Line 10,10 40,10"), QStringLiteral("Line 10,30 40,50")})},
    };
    for (const TScript& c : scripts) {
        SCOPED_TRACE(c.Name);
        doc.SetAction(eaSelection);
        doc.Clear({cleAll}, false);
        doc.SetEditorMode(c.Mode);
        doc.Measure()->SetLabelSizeMM(100, 80);
        ed.SetSnap(c.Snap);
        c.Setup(doc);
        doc.ClearSelection(true);
        const std::string before = RecordsNow();
        for (const TStep& s : c.Steps)
            Run(s);
        const std::string after = Joined(c.After);
        EXPECT_EQ(RecordsNow(), after);
        doc.SetAction(eaSelection);
        if (before == after) continue;
        doc.Undo();
        EXPECT_EQ(RecordsNow(), before);
        doc.Redo();
        EXPECT_EQ(RecordsNow(), after);
    }
}

} // namespace

namespace {

// Every other drawing tool clicked on the label, with texts and codes: the item it makes, its
// first point (or centre) at the base point of the first click, and the draw type shown on the
// pointer before each later click.
TEST_F(EditorScriptTest, EveryDrawingToolMakesItsItemAtTheClicks) {
    enum TFirst : uint8_t { Point, Centre, Neither };
    struct TCase {
        TKVTEdAction Tool;
        std::vector<QPointF> Clicks; // millimetres
        bool RightEnds;              // the right button ends the item
        QString Kind;                // the record's type name
        TFirst First;
        std::vector<TKVTDrawType> Types; // before the second, third ... click
    };
    const TCase cases[] = {
        {eaPolygon, {{10, 10}, {30, 10}, {20, 25}}, true, "Polygon", Point, {dtLine, dtLine}},
        {eaBezier,
         {{10, 30}, {20, 40}, {30, 30}, {40, 40}},
         true,
         "Bezier",
         Point,
         {dtLine, dtLine, dtLine}},
        {eaRichText, {{40, 10}, {70, 25}}, false, "RichText", Point, {dtRect}},
        // A new flow shape is a terminator until the document chooses another.
        {eaFlow, {{10, 50}, {30, 65}}, false, "FlowDiagram", Point, {dtTerminator}},
        {eaTable, {{40, 50}, {70, 70}}, false, "Table", Point, {dtRect}},
        {eaRank, {{75, 5}, {95, 12}}, false, "Rank", Point, {dtRect}},
        {eaNutriScore, {{75, 15}, {95, 25}}, false, "NutriScore", Point, {dtRect}},
        {eaPackage, {{75, 50}, {95, 70}}, false, "Package", Point, {dtRect}},
        {eaLevel, {{85, 40}, {90, 45}}, false, "Level", Centre, {dtCircle}},
        {eaSectorPR, {{60, 40}, {65, 45}}, false, "Sector", Centre, {dtCircle}},
        {eaSector2P, {{50, 30}, {55, 35}}, false, "Sector", Neither, {dtCircle2P}},
        {eaSector3P,
         {{50, 60}, {58, 62}, {54, 68}},
         false,
         "Sector",
         Neither,
         {dtCircle2P, dtCircle3P}},
        // Two ends, then the side of the dimension line: no outline while the side is picked.
        {eaDim, {{10, 75}, {40, 75}, {25, 70}}, false, "Dimension", Point, {dtLine, dtNone}},
        {eaPoint, {{45, 30}}, false, "Point", Point, {}},
        // Poly-text shows no outline between its two corners.
        {eaPolyText, {{40, 10}, {70, 25}}, false, "Polytext", Point, {dtNone}},
        {eaText, {{45, 40}}, false, "Text", Point, {}},
        {eaBarcode, {{5, 40}}, false, "Barcode", Point, {}},
        {eaPDF417, {{5, 45}}, false, "PDF417", Point, {}},
        {eaDataMatrix, {{5, 55}}, false, "DataMatrix", Point, {}},
        {eaQRCode, {{5, 65}}, false, "QRCode", Point, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind.toStdString() + " " + std::to_string(int(c.Tool)));
        doc.SetAction(eaSelection);
        doc.Clear({cleAll}, false);
        doc.SetAction(c.Tool);
        ASSERT_TRUE(ed.Inserting());
        for (size_t k = 0; k < c.Clicks.size(); ++k) {
            Run(HoverAt(c.Clicks[k].x(), c.Clicks[k].y()));
            if (k > 0) {
                EXPECT_EQ(TAct::fDrawType, c.Types[k - 1]) << "click " << k;
            }
            Run(ClickAt(c.Clicks[k].x(), c.Clicks[k].y()));
        }
        if (c.RightEnds) Run(RightAt(c.Clicks.back().x(), c.Clicks.back().y()));
        ASSERT_EQ(doc.GetItemsCount(), 1);
        TVLRBaseItem* item = doc.GetItem(1);
        const TJson record = item->WriteJson();
        EXPECT_EQ(QString::fromStdString(record["TypeName"].get<std::string>()), c.Kind);
        const QPoint first = At(c.Clicks.front());
        if (c.First == Point) {
            EXPECT_EQ(item->GetPoint(1).bX, Bx(first));
            EXPECT_EQ(item->GetPoint(1).bY, By(first));
        } else if (c.First == Centre) {
            EXPECT_EQ(item->CenterPoint().X, Bx(first));
            EXPECT_EQ(item->CenterPoint().Y, By(first));
        }
    }
}

// Connectors pick the connection points under the pointer, shown as an anchor; a symbol
// chosen in the picker is placed at the click.
TEST_F(EditorScriptTest, ConnectorsAndASymbolFromThePicker) {
    for (QPointF mm : {QPointF(10, 20), QPointF(60, 20)}) {
        doc.SetAction(eaFlow);
        Run(ClickAt(mm.x(), mm.y()));
        Run(ClickAt(mm.x() + 20, mm.y() + 20));
    }
    ASSERT_EQ(doc.GetItemsCount(), 2);
    doc.SetAction(eaLink);
    Run(HoverAt(30, 30)); // the first shape's right side
    EXPECT_TRUE(ed.Input().fLink.draw);
    Run(ClickAt(30, 30));
    Run(HoverAt(60, 30)); // the second shape's left side
    EXPECT_TRUE(ed.Input().fLink.draw);
    EXPECT_EQ(ed.Input().LP, At({60, 30}));
    Run(ClickAt(60, 30));
    ASSERT_EQ(doc.GetItemsCount(), 3);
    const TJson link = doc.GetItem(3)->WriteJson();
    EXPECT_EQ(link["TypeName"], "Link");
    EXPECT_EQ(link["FromID"], doc.GetItem(1)->InID());
    EXPECT_EQ(link["ToID"], doc.GetItem(2)->InID());
    // A symbol: the picker's choice, placed where the user clicks.
    TScriptedServices services;
    TDialogServicesScope scope(services);
    doc.SetDialogs(std::make_unique<TScriptedPicker>(&doc, services));
    services.OnPickSymbol =
        [](TVLRBaseLabel&,
           QString& aCategory) -> std::optional<std::unique_ptr<TVLRBaseLibSymbol>> {
        aCategory = QStringLiteral("Arrows");
        auto s = std::make_unique<TVLRLibSymbol>();
        s->SetGuid(QStringLiteral("{5C1D2E3F-0000-4000-8000-000000000002}"));
        s->SetName(QStringLiteral("North"));
        return std::optional<std::unique_ptr<TVLRBaseLibSymbol>>(std::move(s));
    };
    doc.SetAction(eaSymbol);
    EXPECT_TRUE(ed.Inserting());
    Run(ClickAt(50, 70));
    ASSERT_EQ(doc.GetItemsCount(), 4);
    TVLRBaseItem* symbol = doc.GetItem(4);
    EXPECT_EQ(symbol->WriteJson()["TypeName"], "Symbol");
    EXPECT_EQ(symbol->GetPoint(1).bX, Bx(At({50, 70})));
    EXPECT_EQ(symbol->GetPoint(1).bY, By(At({50, 70})));
}

} // namespace

namespace {

// The circle dimensions take the circle under one click (a radius from the centre towards the
// click); a click beside every circle makes nothing. The angular
// dimension takes two lines and then its side.
TEST_F(EditorScriptTest, DimensionsOfCirclesAndAngles) {
    const auto distance = [](const TKVTPto& a, const TKVTPto& b) {
        return std::hypot(double(a.bX - b.bX), double(a.bY - b.bY));
    };
    for (TKVTEdAction a : {eaDimRad1, eaDimRad2, eaDimDia1, eaDimDia2}) {
        SCOPED_TRACE(int(a));
        doc.SetAction(eaSelection);
        doc.Clear({cleAll}, false);
        doc.AddBaseCircle(50000, 40000, 20000);
        doc.SetAction(a);
        Run(ClickAt(10, 10)); // beside the circle
        EXPECT_EQ(doc.GetItemsCount(), 1);
        Run(ClickAt(31, 40));
        ASSERT_EQ(doc.GetItemsCount(), 2);
        TVLRBaseItem* dim = doc.GetItem(2);
        EXPECT_EQ(dim->WriteJson()["TypeName"], "Dimension");
        const TKVTPto p1 = dim->GetPoint(1), p2 = dim->GetPoint(2);
        const TKVTPto centre{50000, 40000};
        if (a == eaDimRad1 || a == eaDimRad2) {
            EXPECT_EQ(p1.bX, centre.bX);
            EXPECT_EQ(p1.bY, centre.bY);
            EXPECT_NEAR(distance(p1, p2), 20000, 2);
            EXPECT_LT(p2.bX, centre.bX); // towards the click
        } else {
            // On the circle: from its centre, or across it through the centre.
            const bool fromCentre = distance(p1, centre) < 2;
            const bool across = std::abs((p1.bX + p2.bX) / 2.0 - centre.bX) < 2 &&
                                std::abs((p1.bY + p2.bY) / 2.0 - centre.bY) < 2;
            EXPECT_TRUE(fromCentre || across);
            EXPECT_NEAR(distance(p1, p2), fromCentre ? 20000 : 40000, 2);
        }
    }
    doc.SetAction(eaSelection);
    doc.Clear({cleAll}, false);
    doc.AddBaseLine(10000, 70000, 40000, 70000);
    doc.AddBaseLine(10000, 70000, 30000, 50000);
    doc.SetAction(eaDimAng);
    Run(ClickAt(30, 70));
    Run(ClickAt(20, 60));
    EXPECT_EQ(doc.GetItemsCount(), 2);
    Run(ClickAt(35, 62));
    ASSERT_EQ(doc.GetItemsCount(), 3);
    const std::string records = RecordsNow();
    EXPECT_NE(records.find("| Dimension 10,70 40,70 10,70 30,50 "), std::string::npos) << records;
}

} // namespace
