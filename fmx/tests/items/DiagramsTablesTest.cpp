// Tables, links and symbols printed from a Quick document: the rows a fixed table fits (title
// and header counted once, the rest reported), a link whose end item is gone, and a symbol's
// outline path elements.

#include "core/document/merge/Data.h"
#include "core/symbols/SymbolDefinition.h"
#include "draw/document/Jobs.h"
#include "draw/items/Link.h"
#include "draw/tests/document/JobsFixture.h"
#include "fmx/tests/items/FmxItemsFixture.h"

#include <QTemporaryDir>

namespace kvt::test {
namespace {

class FmxDiagramsTest : public FmxItemsTest {};

// A fixed 60 mm table with a 10 mm title, an 8 mm header, a 6 mm footer and 5 mm rows holds
// 7 of 8 detail rows (60 - 8 - 6 = 46 mm for the title and the rows); the 8th is reported.
TEST_F(FmxDiagramsTest, FixedTableFitsRowsCountingTitleAndHeaderOnce) {
    QString json = QStringLiteral("{\"orders\":[{\"id\":1,\"lines\":[");
    for (int r = 0; r < 8; ++r)
        json += QStringLiteral("%1{\"n\":\"row %2\"}").arg(r ? "," : "").arg(r + 1);
    json += QStringLiteral("]}]}");
    TVLRData& data = *doc->Data();
    data.SetFormatSettings(DefaultFormatSettings());
    data.SetJson(json);
    data.SetDataSel(QStringLiteral("orders"));
    data.SetLinkData(true);
    data.Reset();

    auto* t = As<TVLRTable>(doc->AddBaseTable(10 * kMM, 10 * kMM, 40 * kMM, 60 * kMM));
    ASSERT_NE(t, nullptr);
    if (t->ColumnCount() == 0) t->AddColumn(QStringLiteral("Item"), QString());
    while (t->ColumnCount() > 1)
        t->Remove(t->ColumnCount());
    TVLRColumn* c = t->GetColumn(1);
    c->ColumnHead()->SetHeight(8);
    c->ColumnHead()->SetFontHeight(3);
    c->ColumnRow()->SetHeight(5);
    c->ColumnRow()->SetFontHeight(2);
    c->ColumnFoot()->SetHeight(6);
    c->ColumnFoot()->SetFontHeight(3);
    c->ColumnFoot()->SetFooter(foCount);
    c->AssignPercent(100);
    c->SetField(QStringLiteral("n"));
    t->Title()->SetVisible(true);
    t->Title()->SetText(QStringLiteral("Order"));
    t->Title()->SetHeight(10);
    t->SetFixedSize(true);
    t->SetDetail(QStringLiteral("lines"));
    t->SetUpdate(-1);
    t->CalcValues(1);

    TFmxPaper paper(*doc, 600);
    t->Print(paper.draw);
    QStringList rows;
    for (const TVLROp* op : OpsNamed(paper.log, QStringLiteral("TextOut")))
        if (op->Text.startsWith(QLatin1String("row "))) rows << op->Text;
    ASSERT_EQ(rows.size(), 7) << rows.join(", ").toStdString();
    EXPECT_EQ(rows.last(), QStringLiteral("row 7"));
    ASSERT_EQ(paper.draw.aWarnings.size(), 1u);
    EXPECT_TRUE(paper.draw.aWarnings[0].Message.startsWith(QStringLiteral("1 of 8")))
        << paper.draw.aWarnings[0].Message.toStdString();
}

// A link whose end item is gone prints nothing and leaves its record; the print job goes on
// and prints the rest of the label.
TEST_F(FmxDiagramsTest, LinkWithoutItsEndItemPrintsNothingAndTheJobGoesOn) {
    auto* a = As<TVLRFlow>(doc->AddBaseFlow(5 * kMM, 5 * kMM, 10 * kMM, 5 * kMM, ftProcess));
    auto* b = As<TVLRFlow>(doc->AddBaseFlow(30 * kMM, 5 * kMM, 10 * kMM, 5 * kMM, ftProcess));
    auto* link = As<TVLRLink>(doc->AddBaseLink(a->InID(), b->InID(), 7, 15, ltDirLine));
    link->SetToType(ttFillArrow);
    link->SetToID(9999);
    const QByteArray before = JsonToUtf8(link->WriteJson());
    EXPECT_TRUE(Printed(*link, 600).Ops.empty());
    EXPECT_EQ(JsonToUtf8(link->WriteJson()), before);

    AddBlock(*doc, 20, 20, 10, 10);
    TSheet sheet;
    sheet.PaperW = sheet.PaperH = 50;
    sheet.LabelW = sheet.LabelH = 50;
    sheet.Rows = sheet.Columns = 1;
    SetSheet(*doc, sheet);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("link.pdf"));
    auto printer = PdfPrinter(path, 300);
    auto job = TVLRPrintJob::Start(*doc, {printer.get(), false});
    const TVLRJobResult result = Finish(*job);
    ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
    const QImage page = PdfPage(path, 1, 100);
    ASSERT_FALSE(page.isNull());
    // The block's middle (25, 25) mm is inked.
    EXPECT_TRUE(Painted(page, int(Px(25, 100)), int(Px(25, 100))));
}

// Symbol outlines: path on, three lines, path off with fill and pen make one filled and
// outlined figure; a path-off element with no open path does nothing.
TEST_F(FmxDiagramsTest, SymbolPathElements) {
    const auto place = [&](std::unique_ptr<TVLRLibSymbol> aDef) {
        aDef->UpdateBounds();
        doc->AddSymbol(std::move(aDef), true);
        auto* s = As<TVLRSymbol>(doc->AddBaseSymbol(0, 0));
        s->SetSymbol(doc->CurrentLibSym());
        return s;
    };
    auto square =
        TVLRLibSymbol::AddSymbol(QStringLiteral("Square"), QStringLiteral("Tests"), {}, unMM, 0, 0);
    square->Filled(true).BackColor(0xFFFF0000u).LineWidth(0.3f);
    square->Path(true).Line(0, 0, 10, 0).Line(10, 0, 10, 10).Line(10, 10, 0, 10).Path(false);
    TVLRSymbol* s = place(std::move(square));
    const TVLROpLog log = Printed(*s, 254);
    const auto fills = OpsNamed(log, QStringLiteral("FillPath"));
    const auto outlines = OpsNamed(log, QStringLiteral("DrawPath"));
    ASSERT_EQ(fills.size(), 1u);
    ASSERT_EQ(outlines.size(), 1u);
    const std::vector<QPointF> points = PathPoints(*outlines[0]);
    for (const QPointF& corner :
         {QPointF(0, 0), QPointF(100, 0), QPointF(100, 100), QPointF(0, 100)})
        EXPECT_TRUE(HasPointNear(points, corner, 1e-3)) << corner.x() << "," << corner.y();
    EXPECT_TRUE(OpNames(log).count(QStringLiteral("DrawLine")) == 0);

    auto stray =
        TVLRLibSymbol::AddSymbol(QStringLiteral("Stray"), QStringLiteral("Tests"), {}, unMM, 0, 0);
    stray->Filled(true).LineWidth(0.3f);
    stray->Path(false).Line(0, 0, 10, 0).Path(false);
    TVLRSymbol* t = place(std::move(stray));
    const QStringList names = OpNames(Printed(*t, 254));
    EXPECT_EQ(names.count(QStringLiteral("DrawLine")), 1);
    EXPECT_FALSE(names.contains(QStringLiteral("FillPath")) ||
                 names.contains(QStringLiteral("DrawPath")));
}

// At scale 2 and angle 90 a 10 mm line prints 20 mm straight down from the anchor, at twice
// the pen.
TEST_F(FmxDiagramsTest, SymbolScaleAndQuarterTurn) {
    auto def =
        TVLRLibSymbol::AddSymbol(QStringLiteral("Bar"), QStringLiteral("Tests"), {}, unMM, 0, 0);
    def->LineWidth(0.5f).Line(0, 0, 10, 0);
    def->UpdateBounds();
    doc->AddSymbol(std::move(def), true);
    auto* s = As<TVLRSymbol>(doc->AddBaseSymbol(20 * kMM, 10 * kMM));
    s->SetSymbol(doc->CurrentLibSym());
    s->SetScale(2);
    s->SetAngleRad(90);
    const TVLROpLog& log = Printed(*s, 600);
    const auto lines = OpsNamed(log, QStringLiteral("DrawLine"));
    ASSERT_EQ(lines.size(), 1u) << log.Lines().join("\n").toStdString();
    const TVLROp& l = *lines[0];
    const QPointF a = l.Matrix.map(QPointF(l.Args[0], l.Args[1]));
    const QPointF b = l.Matrix.map(QPointF(l.Args[2], l.Args[3]));
    EXPECT_NEAR(a.x(), Px(20, 600), 1e-2);
    EXPECT_NEAR(a.y(), Px(10, 600), 1e-2);
    EXPECT_NEAR(b.x(), Px(20, 600), 1e-2);
    EXPECT_NEAR(b.y(), Px(30, 600), 1e-2);
    QString width;
    for (const QString& w : l.State.split(QLatin1Char(' ')))
        if (w.startsWith(QLatin1String("width="))) width = w.mid(6);
    EXPECT_NEAR(width.toDouble() * std::hypot(l.Matrix.m11(), l.Matrix.m12()), 2 * Px(0.5, 600),
                1e-2);
}

} // namespace
} // namespace kvt::test
