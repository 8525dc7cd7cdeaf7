// Documents with coordinates and sizes at the ends of their number ranges, as a damaged or
// hostile file holds them: every kind reads them held to the document's bound, then measures,
// draws on screen and paper and writes SVG without an overflow (the sanitized build turns any
// into a failure). The smallest inputs of this kind are kept in core/tests/data/robustness.

#include "core/document/base/CoordLimits.h"
#include "core/items/Flow.h"
#include "core/rtl/Exception.h"
#include "draw/items/ItemKinds.h"
#include "draw/items/Rectangle.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/document/SharedFixture.h"

#include <QBuffer>
#include <QStringList>

namespace kvt::test {
namespace {

void LoadJsonText(TVLRShared& aDoc, const QByteArray& aText) {
    QByteArray bytes = aText;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    aDoc.LoadJsonFromStream(&buffer);
}

// One item of aKind with two points at (v, -v) and (-v, v) millimetres, and its sizes at v.
QByteArray OneItem(TKVTItemType aKind, const char* v) {
    const QString n = QString::fromLatin1(v);
    const QString item =
        QStringLiteral(R"({"Type":%1,"Points":[{"X":%2,"Y":-%2},{"X":-%2,"Y":%2}],)"
                       R"("PenWidth":%2,"Radio":%2,"PaddingX":%2,"PaddingY":%2,"Gap":%2,)"
                       R"("Margin":%2,"BarHeight":%2,"BarWidth":%2,"SizeFrom":%2,"SizeTo":%2,)"
                       R"("Radius":%2,"Cx":%2,"Cy":%2,"DispWidth":2147483647})")
            .arg(int(aKind))
            .arg(n);
    return QStringLiteral(R"({"Version":3200,"Items":[%1]})").arg(item).toUtf8();
}

TEST(ExtremeValues, EveryKindHoldsItsCoordinatesToTheDocumentsBound) {
    const char* values[] = {"9223372036854775807", "9223372036854775808", "2147483647",
                            "2147483648", "1e300"};
    for (TKVTItemType kind : DrawnKinds()) {
        for (const char* v : values) {
            SCOPED_TRACE(std::to_string(int(kind)) + " at " + v);
            TVLRShared doc;
            doc.SetEditorMode(emDrawing);
            try {
                LoadJsonText(doc, OneItem(kind, v));
            } catch (const Exception&) {
                continue; // a refused record is as good as a held one
            }
            ASSERT_EQ(doc.ItemsCount(), 1);
            TVLRBaseItem& item = *doc.Item(1);
            item.UpdateBounds();
            // A kind may place a point one size beyond another (a code's far corner): twice
            // the bound still leaves the sums of the drawing code far from Int64's ends.
            for (int32_t i = 1; i <= item.NumPoints(); ++i) {
                EXPECT_LE(sat::Abs(item.GetPoint(i).bX), 2 * kMaxBaseCoord) << "point " << i;
                EXPECT_LE(sat::Abs(item.GetPoint(i).bY), 2 * kMaxBaseCoord) << "point " << i;
            }
            if (auto* flow = dynamic_cast<TVLRBaseFlow*>(&item)) {
                for (uint16_t a = 1; a <= 16; ++a)
                    EXPECT_LE(sat::Abs(flow->LinkPoint(a).bX), 4 * kMaxBaseCoord);
            }
            TImageContext screen(64, 64);
            screen.draw.ResetMatrix(dsLabel);
            item.Draw(screen.draw);
            TRecordingContext paper(300);
            item.Print(paper.draw);
            QStringList defs, body;
            item.WriteSVG(defs, body, svCurUnitNoMed, 1.0f, false);
            // The document still saves.
            QBuffer out;
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            doc.SaveToStream(&out);
        }
    }
}

// The bound itself: a coordinate beyond it reads as the bound with its sign, in both forms.
TEST(ExtremeValues, RecordReadersClampToTheBound) {
    TVLRShared doc;
    LoadJsonText(doc, OneItem(itRectangle, "9223372036854775807"));
    ASSERT_EQ(doc.ItemsCount(), 1);
    EXPECT_EQ(doc.Item(1)->GetPoint(1).bX, kMaxBaseCoord);
    EXPECT_EQ(doc.Item(1)->GetPoint(1).bY, -kMaxBaseCoord);

    auto* rect = doc.NewItem<TVLRRectangle>(false);
    rect->SetBase(1, INT64_MAX, INT64_MIN);
    rect->SetBase(2, 0, 0);
    QBuffer saved;
    ASSERT_TRUE(saved.open(QIODevice::WriteOnly));
    doc.SaveToStream(&saved);
    saved.close();
    TVLRShared back;
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    back.LoadFromStream(&saved);
    ASSERT_EQ(back.ItemsCount(), 2);
    EXPECT_EQ(back.Item(2)->GetPoint(1).bX, kMaxBaseCoord);
    EXPECT_EQ(back.Item(2)->GetPoint(1).bY, -kMaxBaseCoord);
}

// A paste that fails on a damaged stream leaves the selection as it was, grips included.
TEST(ExtremeValues, FailedPasteKeepsTheSelection) {
    TVLRShared doc;
    TVLRBaseItem* rect = doc.AddBaseRectangle(1000, 1000, 5000, 3000);
    doc.AddToSelection(rect, false);
    doc.CopySelection();
    const QByteArray copied = doc.MemCopy();
    ASSERT_GT(copied.size(), 20);
    const int32_t count = doc.ItemsCount();
    for (const QByteArray& damaged : {copied.left(copied.size() - 3), copied.left(12)}) {
        EXPECT_THROW(doc.PasteStream(damaged), Exception);
        EXPECT_EQ(doc.ItemsCount(), count);
        ASSERT_EQ(doc.SelectionCount(), 1);
        EXPECT_EQ(doc.Selection(1), rect);
        EXPECT_EQ(rect->State(), isSelected);
    }
}

} // namespace
} // namespace kvt::test
