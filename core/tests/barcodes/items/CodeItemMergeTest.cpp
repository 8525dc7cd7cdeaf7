// The code items bound to a field of a real SQLite database: each merge record becomes the
// symbol's code, read back from the item's SVG with zxing-cpp.

#include "CodeItemFixture.h"
#include "core/document/merge/Data.h"
#include "core/foundation/Msg.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QStringList>
#include <ZXing/BarcodeFormat.h>
#include <functional>

namespace kvt::test {
namespace {

std::vector<TOrderRow> Orders() {
    return {{1, QStringLiteral("Ann"), 1, true, 1, {}},
            {2, QStringLiteral("Bob's \"shop\""), 1, true, 1, {}},
            {3, QStringLiteral("Jos\u00e9 \u00c1lvarez"), 1, true, 1, {}},
            {4, QStringLiteral("\u03a9mega"), 1, true, 1, {}}};
}

class CodeItemMerge : public CodeItems {
public:
    CodeItemMerge() {
        master.Open();
        doc.Data()->Datasets()->Add()->SetDataset(&master);
        doc.Data()->SetDataSel(QStringLiteral("orders"));
        doc.Data()->SetLinkData(true);
        doc.Data()->Reset();
    }
    QByteArray Decoded(TVLRCodeItem* item, ZXing::BarcodeFormat format) {
        QStringList defs, body;
        item->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
        // zxing's detector wants the small Data Matrix (10 x 10 for "Ann") in a closer view.
        const QByteArray svg = SvgDocument(body.join(u'\n'),
                                           format == ZXing::BarcodeFormat::DataMatrix
                                               ? TViewMM{36, 36, 16, 16}
                                               : TViewMM{0, 0, 100, 100});
        const QImage image = RenderSvg(svg, format == ZXing::BarcodeFormat::DataMatrix ? 20 : 10);
        ZXing::DecodeHints hints;
        hints.setFormats(format);
        hints.setTryHarder(true);
        return QByteArray::fromStdString(ReadImage(image, hints).text());
    }

    TMergeDb db{Orders()};
    TSqlDataSet master{db.Db(), QStringLiteral("SELECT id, customer FROM orders ORDER BY id"),
                       QStringLiteral("Orders")};
};

struct TMergeCase {
    const char* name;
    ZXing::BarcodeFormat format;
    std::function<TVLRCodeItem*(CodeItemMerge&)> make;
    // What each record reads back as; empty: the record gives no symbol.
    const char* expected[4];
};

TEST_F(CodeItemMerge, EachRecordBecomesTheSymbol) {
    const TMergeCase cases[] = {
        {"QR", ZXing::BarcodeFormat::QRCode,
         [](CodeItemMerge& f) { return f.New<TQRCodeItem>(40000, 40000); },
         // Text outside Latin-1 goes in UTF-8 with its byte order mark.
         {"Ann", "Bob's \"shop\"", "Jose Alvarez", "\xEF\xBB\xBF\u03a9mega"}},
        {"DataMatrix", ZXing::BarcodeFormat::DataMatrix,
         [](CodeItemMerge& f) { return f.New<TDataMatrixItem>(40000, 40000); },
         {"Ann", "Bob's \"shop\"", "Jos\u00e9 \u00c1lvarez", ""}},
        {"PDF417", ZXing::BarcodeFormat::PDF417,
         [](CodeItemMerge& f) { return f.New<TPDF417Item>(40000, 40000); },
         {"Ann", "Bob's \"shop\"", "Jos\u00e9 \u00c1lvarez", ""}},
        {"Code128", ZXing::BarcodeFormat::Code128,
         [](CodeItemMerge& f) {
             auto* b = f.New<TBarcodeItem>(40000, 40000);
             f.Batch([&] { b->SetCodeType(btCODE128B); });
             return b;
         },
         {"Ann", "Bob's \"shop\"", "", ""}},
    };
    for (const TMergeCase& c : cases) {
        TVLRCodeItem* item = c.make(*this);
        item->SetData(ftNone, QStringLiteral("~customer"), {});
        EXPECT_EQ(item->FillType(), ftField) << c.name;
        EXPECT_EQ(item->SymFillName(), QStringLiteral("~customer")) << c.name;
        ASSERT_TRUE(item->GetIsData()) << c.name;
        doc.Data()->Reset();
        for (int rec = 0; rec < 4; ++rec) {
            const std::string what = std::string(c.name) + " record " + std::to_string(rec + 1);
            EXPECT_NO_THROW(item->FillData(true)) << what;
            const QByteArray want = QByteArray(c.expected[rec]);
            EXPECT_EQ(item->IsValid(), !want.isEmpty()) << what;
            // An invalid record never shows the previous record's symbol.
            EXPECT_EQ(Decoded(item, c.format), want) << what;
            doc.Data()->Next();
        }
    }
}

TEST_F(CodeItemMerge, AnUnlinkedSourceLeavesTheCode) {
    auto* q = New<TQRCodeItem>(40000, 40000);
    q->SetData(ftField, QStringLiteral("customer"), {});
    doc.Data()->SetLinkData(false);
    EXPECT_EQ(q->FillType(), ftNone);
    EXPECT_EQ(q->StoredFillType(), ftField);
    q->FillData(true);
    EXPECT_EQ(Decoded(q, ZXing::BarcodeFormat::QRCode), QByteArray("QR"));
}

TEST_F(CodeItemMerge, TheUnassignEntryUnbinds) {
    const QString caption = TVLRMsg::GetListValue(QStringLiteral("Unassign"));
    ASSERT_EQ(caption, QStringLiteral("Unassign")); // the built-in text
    auto* d = New<TDataMatrixItem>(40000, 40000);
    d->SetData(ftField, QStringLiteral("~customer"), {});
    ASSERT_TRUE(d->GetIsData());
    d->SetData(ftField, u'-' + caption + u'-', {});
    EXPECT_FALSE(d->GetIsData());
    EXPECT_EQ(d->StoredFillType(), ftNone);
    EXPECT_TRUE(d->FillName().isEmpty());
}

} // namespace
} // namespace kvt::test
