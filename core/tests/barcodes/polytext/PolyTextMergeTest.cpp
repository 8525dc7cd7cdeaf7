// A poly-text item bound to a field of a real SQLite database: each merge record becomes the
// symbol, read back from the item's SVG with zxing-cpp; a record the code cannot hold prints
// no symbol rather than the record before it.

#include "PolyTextFixture.h"
#include "core/document/merge/Data.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <ZXing/BarcodeFormat.h>

namespace kvt::test {
namespace {

std::vector<TOrderRow> PolyTextOrders() {
    return {{1, QStringLiteral("Ann"), 1, true, 1, {}},
            {2, QString(8000, u'9'), 1, true, 1, {}}, // beyond every QR version
            {3, QStringLiteral("\u03a9mega"), 1, true, 1, {}},
            {4, QStringLiteral("Cleo"), 1, true, 1, {}}};
}

class PolyTextMerge : public PolyTexts {
public:
    PolyTextMerge() {
        master.Open();
        doc.Data()->Datasets()->Add()->SetDataset(&master);
        doc.Data()->SetDataSel(QStringLiteral("orders"));
        doc.Data()->SetLinkData(true);
        doc.Data()->Reset();
    }
    QByteArray Decoded(TPolyText* p, ZXing::BarcodeFormat format) {
        QStringList defs, body;
        p->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
        // A close view: zxing's detector misses a small Data Matrix in a large page.
        const TKVTRect& r = p->BoundsRect();
        const QByteArray svg = SvgDocument(
            body.join(u'\n'), TViewMM{r.Left / 1000.0 - 3, r.Top / 1000.0 - 3,
                                      r.GetWidth() / 1000.0 + 6, r.GetHeight() / 1000.0 + 6});
        ZXing::DecodeHints hints;
        hints.setFormats(format);
        hints.setTryHarder(true);
        return QByteArray::fromStdString(ReadImage(RenderSvg(svg, 600 / 25.4), hints).text());
    }
    // A 2D item of the kind: a fixed "ID-" element, then one bound to the customer.
    TPolyText* Bound(TKVTPolyType aKind, const QString& aDataSet) {
        TPolyText* p = Make(aKind, {u"ID-"});
        p->SetData(aDataSet);
        p->AddElement({}, {})->SetField(QStringLiteral("~customer"));
        return p;
    }

    TMergeDb db{PolyTextOrders()};
    TSqlDataSet master{db.Db(), QStringLiteral("SELECT id, customer FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
};

TEST_F(PolyTextMerge, EachRecordBecomesTheSymbol) {
    const struct {
        TKVTPolyType kind;
        ZXing::BarcodeFormat format;
        const char* expected[4]; // empty: no symbol for the record
    } cases[] = {
        // Text outside Latin-1 goes in UTF-8 with its byte order mark.
        {poQR,
         ZXing::BarcodeFormat::QRCode,
         {"ID-Ann", "", "\xEF\xBB\xBFID-\u03a9mega", "ID-Cleo"}},
        // Outside Windows-1252 is no Data Matrix content: "?" would be other data.
        {poDataMatrix, ZXing::BarcodeFormat::DataMatrix, {"ID-Ann", "", "", "ID-Cleo"}},
    };
    for (const auto& c : cases) {
        TPolyText* p = Bound(c.kind, QStringLiteral("\u00ACOrders"));
        ASSERT_TRUE(p->GetIsData()) << c.kind;
        doc.Data()->Reset();
        for (int rec = 0; rec < 4; ++rec) {
            const std::string what = std::to_string(c.kind) + " record " + std::to_string(rec + 1);
            EXPECT_NO_THROW(p->FillData(true)) << what;
            const QByteArray want(c.expected[rec]);
            EXPECT_EQ(p->IsValid(), !want.isEmpty()) << what;
            EXPECT_EQ(Decoded(p, c.format), want) << what;
            doc.Data()->Next();
        }
    }
}

TEST_F(PolyTextMerge, PrintingResolvesTheBoundValue) {
    TPolyText* p = Bound(poQR, QStringLiteral("\u00ACOrders"));
    TVLRDataPoly* e = p->GetItem(2);
    e->SetIA(QStringLiteral("90"));
    e->SetAddParenthesis(true);
    doc.Data()->Reset();
    EXPECT_EQ(p->GetCode(), QStringLiteral("ID-(90)")); // not printing: the (empty) text
    doc.AddState(lsPrint);
    EXPECT_EQ(p->GetCode(), QStringLiteral("ID-(90)Ann"));
    doc.RemoveState(lsPrint);
}

} // namespace
} // namespace kvt::test
