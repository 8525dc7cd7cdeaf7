// The inspector edits of particular kinds, the contract between the rows the kinds build and
// the address tables, and ReadSelection.

#include "core/tests/editing/PropFixture.h"

#include "core/items/Image.h"
#include "core/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace kvt::test {
namespace {

TKVTInpectorBaseTypes AllBaseTypes() {
    TKVTInpectorBaseTypes s;
    for (int t = iyID; t <= iyBackBarcode; ++t)
        s.Include(TKVTInsTypeBase(t));
    return s;
}

TKVTInpectorTypes AllItemTypes() {
    TKVTInpectorTypes s;
    for (int t = iyLine; t <= iyPackage; ++t)
        s.Include(TKVTInsType(t));
    return s;
}

// Every cell a kind's rows offer is an address of the tables: a cell the tables lack would be
// an edit that silently changes nothing, a renumbered one an edit of another property.
TEST_F(PropTest, EveryCellTheKindsBuildIsInTheTables) {
    for (TKVTItemType kind : RealKinds()) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        doc.ClearSelection(false);
        TVLRBaseItem* item = doc.Add(kind);
        TJson rows = TJson::array();
        item->JsonInspector(AllBaseTypes(), AllItemTypes(), rows);
        item->PointInspector(AllBaseTypes(), rows);
        ASSERT_FALSE(rows.empty());
        for (const TJson& row : rows) {
            const int32_t rowKind = JsonInt32(row, "Kind");
            const int32_t type = JsonInt32(row, "Type");
            const int32_t cells = JsonInt32(row, "N");
            EXPECT_GT(cells, 0);
            for (int32_t k = 1; k <= cells; ++k) {
                const std::string n = std::to_string(k);
                const int32_t prop = JsonInt32(row, "Prop" + n);
                const int32_t pos = JsonInt32(row, "P" + n);
                // The table and poly-text buttons open dialogs that write the item themselves.
                if (prop == ipTable || prop == ipPolyText) continue;
                EXPECT_NE(FindPropCell(rowKind, type, prop, pos), nullptr)
                    << "row " << rowKind << "/" << type << " cell " << k << ": Prop " << prop
                    << " P " << pos;
            }
        }
    }
}

TEST_F(PropTest, ReadSelectionEqualsTheRowsBuiltItemByItem) {
    const std::vector<std::vector<TKVTItemType>> selections = {
        {itRectangle},
        {itText, itPara, itRichText},
        {itBarcode, itQRCode, itPDF417, itDataMatrix},
        {itLine, itArrowLine, itPolyLine, itArc, itBezier},
        {itCircle, itSector, itEllipse, itRectangle, itFlow, itPackage},
        RealKinds()};
    for (const auto& kinds : selections) {
        SCOPED_TRACE(testing::Message() << kinds.size() << " items");
        doc.ClearSelection(false);
        for (TKVTItemType kind : kinds)
            doc.Add(kind);
        TKVTInpectorBaseTypes base = AllBaseTypes();
        TKVTInpectorTypes types = AllItemTypes();
        for (int32_t i = 1; i <= doc.GetSelectionCount(); ++i)
            doc.GetSelection(i)->CheckProp(base, types);
        TJson expected = TJson::array();
        for (int32_t i = 1; i <= doc.GetSelectionCount(); ++i)
            doc.GetSelection(i)->FillInspector(base, types, expected);
        TJson rows = TJson::array();
        doc.ReadSelection(base, types, rows);
        EXPECT_EQ(rows, expected);
        if (kinds.size() == 1) {
            EXPECT_FALSE(rows.empty());
        }
    }
}

TEST_F(PropTest, SymbolAngleAndScaleAreLimitedByTheSetter) {
    auto* symbol = static_cast<TVLRBaseSymbol*>(doc.Add(itSymbol));
    auto angle = Edit(ipFloat, 2, iySymbol, 1, R"({"ext":400})");
    EXPECT_EQ(symbol->AngleRad(), 0.0f);
    EXPECT_DOUBLE_EQ(JsonDouble(*angle, "ext"), 0.0);
    auto scale = Edit(ipFloat, 2, iySymbol, 2, R"({"ext":500})");
    EXPECT_FLOAT_EQ(symbol->Scale(), 100.0f);
    EXPECT_DOUBLE_EQ(JsonDouble(*scale, "ext"), 100.0);
}

TEST_F(PropTest, CodeCellsKeepTheirClassesApart) {
    auto* bar = static_cast<TVLRBaseBarcode*>(doc.Add(itBarcode));
    auto* qr = static_cast<TVLRBaseQRCode*>(doc.Add(itQRCode));
    const float barWidth = bar->GetBarWidth(), qrWidth = qr->GetBarWidth();
    Edit(ipFloat, 2, iyBarcode, 5, R"({"ext":0.6})");
    EXPECT_FLOAT_EQ(bar->GetBarWidth(), 0.6f);
    EXPECT_EQ(qr->GetBarWidth(), qrWidth);
    Edit(ipFloat, 2, iyBarcode, 16, R"({"ext":0.8})");
    EXPECT_FLOAT_EQ(qr->GetBarWidth(), 0.8f);
    EXPECT_FLOAT_EQ(bar->GetBarWidth(), 0.6f);
    EXPECT_NE(barWidth, 0.6f);
    auto turn = Edit(ipList, 2, iyBarcode, 8, R"({"int":1})");
    EXPECT_EQ(bar->GetAngle(), ag90);
    EXPECT_EQ(qr->GetAngle(), ag90);
    EXPECT_EQ(JsonInt32(*turn, "int"), 1);
}

TEST_F(PropTest, PDF417RowsAndColumnsTakeTheLowSixteenBitsSigned) {
    auto* edited = static_cast<TVLRBasePDF417*>(doc.Add(itPDF417));
    auto* direct = static_cast<TVLRBasePDF417*>(doc.Add(itPDF417, false));
    struct TCase {
        int32_t Id;
        int32_t Value;
        int16_t Passed;
    };
    for (TCase c : {TCase{4, 70000, 4464}, TCase{4, 65536 + 6, 6}, TCase{5, 65536 + 4, 4},
                    TCase{5, -65536 + 3, 3}}) {
        SCOPED_TRACE(c.Value);
        const std::string value = R"({"int":)" + std::to_string(c.Value) + "}";
        auto result = Edit(ipInt, 2, iyBarcode, c.Id, value.c_str());
        if (c.Id == 4) {
            direct->SetRows(c.Passed);
            EXPECT_EQ(edited->Rows(), direct->Rows());
            EXPECT_EQ(JsonInt32(*result, "int"), edited->Rows());
        } else {
            direct->SetCols(c.Passed);
            EXPECT_EQ(edited->Cols(), direct->Cols());
            EXPECT_EQ(edited->Cols(), c.Passed);
        }
    }
}

TEST_F(PropTest, CodesThatWindows1252CannotHoldAreRefused) {
    auto* bar = static_cast<TVLRBaseBarcode*>(doc.Add(itBarcode));
    auto* pdf = static_cast<TVLRBasePDF417*>(doc.Add(itPDF417));
    auto* dm = static_cast<TVLRBaseDataMatrix*>(doc.Add(itDataMatrix));
    auto* qr = static_cast<TVLRBaseQRCode*>(doc.Add(itQRCode));
    Edit(ipCode, 2, iyBarcode, 1, R"({"txt":"ABC"})");
    Edit(ipMemo, 2, iyBarcode, 10, R"({"txt":"Caf\u00e9 \u20ac"})");
    EXPECT_EQ(bar->Code(), QByteArray("ABC"));
    EXPECT_EQ(pdf->CodeText(), QString::fromUtf8("Café €"));

    // Greek letters have no Windows-1252 byte: the old code stays and the refusal reaches the
    // caller.
    struct TCase {
        TKVTInsProp Prop;
        int32_t Kind, Type, Id;
    };
    for (TCase c : {TCase{ipCode, 2, iyBarcode, 1}, TCase{ipMemo, 2, iyBarcode, 10},
                    TCase{ipMemo, 2, iyBarcode, 11}, TCase{ipMemo, 1, iyMemo, 3},
                    TCase{ipMemo, 1, iyMemo, 4}}) {
        SCOPED_TRACE(testing::Message() << c.Type << "/" << c.Id);
        EXPECT_THROW(Edit(c.Prop, c.Kind, c.Type, c.Id, R"({"txt":"\u03a9\u03b1"})"), Exception);
        EXPECT_FALSE(doc.States().Contains(lsUpdating));
    }
    EXPECT_EQ(bar->Code(), QByteArray("ABC"));
    EXPECT_EQ(pdf->CodeText(), QString::fromUtf8("Café €"));
    EXPECT_NE(dm->CodeText(), QString::fromUtf8("Ωα"));

    // QR codes take Unicode.
    auto result = Edit(ipMemo, 2, iyBarcode, 12, R"({"txt":"\u03a9 QR"})");
    EXPECT_EQ(JsonString(*result, "txt"), qr->Code());
    EXPECT_FALSE(qr->Code().isEmpty());
}

TEST_F(PropTest, ADimensionKeepsItsStyleForAnIndexOutsideTheStyles) {
    auto* dim = static_cast<TVLRBaseDim*>(doc.Add(itDim));
    TVLRDimStyle* second = TVLRDimStyle::Create(&doc, true);
    ASSERT_EQ(doc.GetDimStylesCount(), 2);
    auto chosen = Edit(ipList, 2, iyDimStyle, 1, R"({"int":1})");
    EXPECT_EQ(dim->DimStyle(), second);
    EXPECT_EQ(JsonInt32(*chosen, "int"), 1);
    for (int32_t index : {2, 7, -1}) {
        SCOPED_TRACE(index);
        const std::string value = R"({"int":)" + std::to_string(index) + "}";
        auto result = Edit(ipList, 2, iyDimStyle, 1, value.c_str());
        EXPECT_EQ(dim->DimStyle(), second);
        EXPECT_EQ(JsonInt32(*result, "int"), 1);
    }
    Edit(ipList, 2, iyDimStyle, 1, R"({"int":0})");
    EXPECT_EQ(dim->DimStyle(), doc.GetDimStyle(1));
}

TEST_F(PropTest, ARichTextTakesItsTextThroughItsOwnSetter) {
    auto* para = static_cast<TVLRBasePara*>(doc.Add(itPara));
    auto* rich = static_cast<TVLRBasePara*>(doc.Add(itRichText));
    Edit(ipMemo, 1, iyMemo, 1, R"({"txt":"<b>Bold</b> text"})");
    EXPECT_EQ(para->GetText(), "<b>Bold</b> text");
    EXPECT_EQ(rich->GetText(), "<b>Bold</b> text");
    // The rich text parsed its tags; the plain paragraph did not.
    EXPECT_FALSE(static_cast<TRichText*>(rich)->Pieces().empty());
}

TEST_F(PropTest, APolyTextShowsItsDataSourceWithoutTheMarkerAndItsBarsOnceACode) {
    auto* poly = static_cast<TVLRBasePoly*>(doc.Add(itPolyText));
    auto data = Edit(ipList, 2, iyPolyText, 1, R"({"txt":"~Article"})");
    EXPECT_EQ(poly->GetSymData(), QStringLiteral("~Article"));
    EXPECT_EQ(JsonString(*data, "txt"), QStringLiteral("Article"));

    Edit(ipList, 2, iyPolyText, 10, R"({"int":1})");
    ASSERT_EQ(poly->PolyType(), poBarcode);
    auto width = Edit(ipFloat, 2, iyPolyText, 5, R"({"ext":0.5})");
    EXPECT_FLOAT_EQ(poly->GetBarWidth(), 0.5f);
    EXPECT_DOUBLE_EQ(JsonDouble(*width, "ext"), 0.5);
    auto height = Edit(ipFloat, 2, iyPolyText, 6, R"({"ext":15})");
    EXPECT_FLOAT_EQ(poly->GetBarHeight(), 15.0f);
    EXPECT_DOUBLE_EQ(JsonDouble(*height, "ext"), 15.0);
}

TEST_F(PropTest, ThePictureCellStoresTheFileAndARefusedFileKeepsTheOld) {
    QTemporaryDir sources, images;
    ASSERT_TRUE(sources.isValid() && images.isValid());
    doc.SetImageFolder(images.path() + QLatin1Char('/'));
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString png = QDir(sources.path()).filePath(QStringLiteral("logo.png"));
    ASSERT_TRUE(red.save(png, "PNG"));
    const QString text = QDir(sources.path()).filePath(QStringLiteral("notes.png"));
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just some text\n");
    f.close();

    auto* image = static_cast<TVLRBaseImage*>(doc.Add(itImage));
    auto pick = [&](const QString& aPath) {
        TJson value = TJson::object();
        value["txt"] = JsonFromQString(aPath);
        return doc.UpdateProp(ipImage, 2, iyImage, 0, value);
    };
    auto result = pick(png);
    ASSERT_TRUE(result);
    EXPECT_EQ(image->FileName(), QStringLiteral("logo.png"));
    EXPECT_EQ(JsonString(*result, "txt"), image->FileName());

    EXPECT_THROW(pick(text), EReadError);
    EXPECT_EQ(image->FileName(), QStringLiteral("logo.png"));
    EXPECT_FALSE(doc.States().Contains(lsUpdating));
}

} // namespace
} // namespace kvt::test
