// Whole documents as another writer of the format stores them: a label sheet and a technical
// drawing written byte by byte from the record tables (tests/data/document/*.eti.hex) and the
// label sheet's JSON file written by hand. Our writer must produce those bytes, and our reader
// must take them and give the same document back.

#include "DocumentFileUtil.h"
#include "RecordDocs.h"
#include "RecordTestUtil.h"
#include "core/foundation/Msg.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::Hex;
using test::TRecordLabel;

QByteArray StoredBytes(const char* aName) {
    QFile f(QStringLiteral(VELLORA_TEST_DATA "/document/") + QLatin1String(aName));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aName;
    return f.readAll();
}

QByteArray StoredFixture(const char* aName) {
    return Hex(StoredBytes(aName).constData());
}

// The label sheet of shipping_labels.eti.hex, made through the setters.
void MakeShippingLabels(TRecordLabel& aDoc) {
    aDoc.SetLabelAngle(ag90);
    TVLRMeasure* m = aDoc.Measure();
    m->SetLabelName(QStringLiteral("Shipping labels"));
    m->SetAuthor(QStringLiteral("Logistics"));
    m->SetNote(QStringLiteral("Ñandú 3×7"));
    {
        // The sheet fits once its margins and gaps are in too.
        TVLRMeasure::TChange sheet(*m);
        m->SetLabelSizeMM(63.5f, 38.1f);
        m->SetMarginLeft(7.2f);
        m->SetMarginTop(15.1f);
        m->SetGapRows(2.5f);
        m->SetGapColumns(0);
        sheet.Commit();
    }
    m->SetFormat(QStringLiteral("0.0"));
    m->SetIncludeUnit(false);

    TVLRBackSurf* surface = aDoc.BackSurf();
    surface->SetColor(0xFFF0F0F0u);
    surface->SetToColor(0xFFC0D0E0u);
    surface->SetStyle(biGradHor);
    surface->SetPrint(true);

    TVLRSettings* settings = aDoc.Settings();
    settings->SetTermColor(0xFF202020u);
    settings->SetFillTermColor(0xFF00FF00u);
    settings->SetTermSize(3);
    settings->SetLinkGap(2);

    TVLRBasePrintInfo* print = aDoc.PrintInfo();
    print->SetRepetition(2);
    print->SetOrientation(poLandscape);
    print->SetCopies(3);
    print->SetNumLabs(50);

    TVLRLayer* texts = TVLRLayer::Create(&aDoc, QStringLiteral("Texts"), 0xFF0000FFu, 0xFFFFFF00u);
    texts->SetBold(true);
    texts->SetItalic(true);
    texts->SetFontHeight(12.5f);
    texts->SetFontName(QStringLiteral("Courier New"));
    texts->SetFontColor(0xFF800000u);
    texts->SetOptions(TKVLayerOpts{lopVisible, lopPrint, lopExport});
    texts->SetZPos(1);
    texts->SetPenWidth(0.25f);
    texts->SetLineType(ii22);
    texts->SetFill(false);

    TVLRLayer* map =
        TVLRLayer::Create(&aDoc, QStringLiteral("Street map"), 0xFF000000u, 0xFFFFFFFFu);
    map->SetOptions(
        TKVLayerOpts{lopVisible, lopPrint, lopSelectable, lopExport, lopMap, lopPrintBack});
    map->SetZPos(2);
    map->SetPrintImg(true);
    map->SetEmbeded(false);
    map->SetImgMarLeft(1.5f);
    map->SetImgMarRight(1.5f);
    map->SetMapZoom(15);
    map->SetMapProvider(mpCartoVoyager);
    map->SetMapLatitude(62.4722);
    map->SetMapLongitude(6.1495);
    map->SetShowMapCenter(true);

    TVLRCounter* serial = TVLRCounter::Create(&aDoc);
    serial->SetName(QStringLiteral("Serial"));
    serial->SetNumFrom(1000);
    serial->SetNumTo(1999);
    serial->SetRepeat(2);
    serial->SetFormat(QStringLiteral("00000"));
    serial->SetTextBefore(QStringLiteral("SN-"));
    TVLRCounter* batch = TVLRCounter::Create(&aDoc);
    batch->SetName(QStringLiteral("Batch"));
    batch->SetNumFrom(-5);
    batch->SetNumTo(5);
    batch->SetStep(5);
    batch->SetTextAfter(QStringLiteral("/B"));

    TVLRBaseItem* line = aDoc.Make(itLine, {5000, 5000, 58500, 5000});
    line->SetColor(0xFF0000FFu);
    line->SetPenWidth(0.25f);
    TVLRBaseItem* route = aDoc.Make(itPolyLine, {0, 0, 31750, 19050, 63500, -100});
    route->SetID(QStringLiteral("Route A"));
    route->SetLayer(texts);
    route->SetAngle(ag90);
    route->SetOptions(TKVLayerOpts{lopVisible, lopPrint});
}

// The drawing of site_plan.eti.hex.
void MakeSitePlan(TRecordLabel& aDoc) {
    aDoc.SetEditorMode(emDrawing);
    aDoc.SetUnits(unCM);
    TVLRMeasure* m = aDoc.Measure();
    m->SetLabelName(QStringLiteral("Site plan"));
    m->SetAuthor(QStringLiteral("J. Smith"));
    m->SetPaperName(QStringLiteral("A3"));
    m->SetDrawScale(200);
    m->SetPromoter(QStringLiteral("City of Ålesund"));
    m->SetProject(QStringLiteral("P-17"));
    m->SetTitle(QStringLiteral("Ground floor"));
    m->SetDate(QStringLiteral("2026-12-14"));
    m->SetPlanNumber(3);

    TVLRLayer* dims =
        TVLRLayer::Create(&aDoc, QStringLiteral("Dimensions"), 0xFF808080u, 0xFFFFFFFFu);
    dims->SetPenWidth(0.18f);

    TVLRDimStyle* fine =
        TVLRDimStyle::Create(&aDoc, QStringLiteral("Fine"), 0xFF0000FFu, 0xFFFF0000u, true, false);
    fine->SetDimLineType(ii0505);
    fine->SetExtLineType(ii11);
    fine->SetHeadType(ttArrow);
    fine->SetHeadSize(2);
    fine->SetArrowOpen(12);
    fine->SetDimPenWidth(0.18f);
    fine->SetExtPenWidth(0.13f);
    fine->SetBold(true);
    fine->SetFontHeight(2.5f);
    fine->SetFontName(QStringLiteral("Courier New"));
    fine->SetFontColor(0xFF0000FFu);
    fine->SetTextPos(tpMiddle);
    fine->SetRadialStyle(rs02);
    fine->SetDimBreak(1);
    fine->SetDimSpace(7);
    fine->SetExtSize(3);
    fine->SetExtGap(0.8f);
    fine->SetFormat(QStringLiteral("0.00"));
    fine->SetPrefix(QStringLiteral("≈"));
    fine->SetSuffix(QStringLiteral(" m"));
    fine->SetUnits(unM);

    TVLRCounter* sheet = TVLRCounter::Create(&aDoc);
    sheet->SetName(QStringLiteral("Sheet"));
    sheet->SetNumTo(12);
    sheet->SetTextBefore(QStringLiteral("Sheet "));
    sheet->SetTextAfter(QStringLiteral(" of 12"));
}

class StoredDocumentsTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    void TearDown() override { TVLRMsg::LoadResources(QString()); }
};

const struct {
    const char* File;
    void (*Make)(TRecordLabel&);
} kStored[] = {{"shipping_labels.eti.hex", MakeShippingLabels},
               {"site_plan.eti.hex", MakeSitePlan}};

TEST_F(StoredDocumentsTest, OurWriterGivesTheStoredBytes) {
    for (const auto& c : kStored) {
        TRecordLabel doc;
        c.Make(doc);
        EXPECT_EQ(test::SavedDocument(doc).toHex(' '), StoredFixture(c.File).toHex(' ')) << c.File;
    }
}

TEST_F(StoredDocumentsTest, StoredBytesReadBackWhole) {
    for (const auto& c : kStored) {
        const QByteArray stored = StoredFixture(c.File);
        TRecordLabel doc;
        test::LoadDocument(doc, stored);
        EXPECT_EQ(test::SavedDocument(doc).toHex(' '), stored.toHex(' ')) << c.File;
        // Through JSON and back: the JSON records carry everything the binary ones do.
        TRecordLabel viaJson;
        test::LoadDocument(viaJson, test::SavedDocument(doc, true), true);
        viaJson.PrintInfo()->SetCopies(doc.PrintInfo()->Copies()); // not in the JSON record
        EXPECT_EQ(test::SavedDocument(viaJson).toHex(' '), stored.toHex(' ')) << c.File;
    }
}

// The same documents shown in inches and centimetres: the stored micrometres (a label margin
// of 7200, a point at -100, a sheet of 297000) are no whole thousandths of those units, and the
// JSON text must still give every one of them back.
TEST_F(StoredDocumentsTest, EveryUnitKeepsTheStoredLengthsThroughJson) {
    constexpr int kUnitsOffset = 6; // after the format version and the editor mode
    for (const auto& c : kStored) {
        for (const TKVTUnits unit : {unINCH, unCM, unMM, unM}) {
            SCOPED_TRACE(testing::Message() << c.File << " unit " << int(unit));
            QByteArray stored = StoredFixture(c.File);
            stored[kUnitsOffset] = char(unit);
            TRecordLabel doc;
            test::LoadDocument(doc, stored);
            ASSERT_EQ(doc.Units(), unit);
            ASSERT_EQ(test::SavedDocument(doc).toHex(' '), stored.toHex(' '));
            TRecordLabel viaJson;
            test::LoadDocument(viaJson, test::SavedDocument(doc, true), true);
            viaJson.PrintInfo()->SetCopies(doc.PrintInfo()->Copies()); // not in the JSON record
            EXPECT_EQ(test::SavedDocument(viaJson).toHex(' '), stored.toHex(' '));
        }
    }
}

// Lengths in the JSON text: three decimals of a millimetre, the fewest decimals that give the
// micrometres back in other units; any number of decimals is read.
TEST_F(StoredDocumentsTest, JsonLengthTexts) {
    const struct {
        TKVTUnits unit;
        int32_t width; // micrometres
        const char* written;
        const char* read; // another writer's text for the same width
    } cases[] = {{unMM, 60000, "60", "60.0004"},
                 {unMM, 7188, "7.188", "7.1880001"},
                 {unINCH, 60000, "2.3622", "2.362204724409449"},
                 {unINCH, 63500, "2.5", "2.50000"},
                 {unINCH, 7200, "0.28346", "0.2834645669"},
                 {unCM, 12345, "1.2345", "1.23450000001"},
                 {unCM, 297000, "29.7", "29.7"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        TRecordLabel doc;
        doc.SetUnits(c.unit);
        doc.Measure()->SetBaseWidth(c.width);
        ASSERT_EQ(doc.Measure()->GetSize(mtLabelWidth, false), c.width);
        const std::string text = JsonToString(doc.GetJson()["Measures"]).toStdString();
        EXPECT_NE(text.find(std::string("\"LabelWidth\":") + c.written + ","), std::string::npos)
            << text;
        TJson json = doc.GetJson();
        json["Measures"]["LabelWidth"] = ParseJson(QByteArray(c.read));
        const QByteArray bytes = QByteArray::fromStdString(json.dump());
        TRecordLabel read;
        test::LoadDocument(read, bytes, true);
        EXPECT_EQ(read.Measure()->GetSize(mtLabelWidth, false), c.width);
    }
}

TEST_F(StoredDocumentsTest, TheLabelSheetReadsAsStored) {
    TRecordLabel doc;
    test::LoadDocument(doc, StoredFixture("shipping_labels.eti.hex"));
    EXPECT_EQ(doc.Angle(), ag90);
    const TVLRMeasure* m = doc.Measure();
    EXPECT_EQ(m->Note(), QStringLiteral("Ñandú 3×7"));
    EXPECT_EQ(m->GetSize(mtLabelWidth, false), 63500);
    EXPECT_EQ(m->GetSize(mtMarginTop, false), 15100);
    EXPECT_EQ(m->GetSize(mtGapHorz, false), 2500);
    EXPECT_FALSE(m->IncludeUnit());
    EXPECT_EQ(doc.BackSurf()->Style(), biGradHor);
    EXPECT_EQ(doc.PrintInfo()->Orientation(), poLandscape);
    EXPECT_EQ(doc.PrintInfo()->Copies(), 3);
    EXPECT_FLOAT_EQ(doc.Settings()->TermSize(), 3);
    ASSERT_EQ(doc.LayersCount(), 3);
    const TVLRLayer* map = doc.GetLayer(3);
    EXPECT_EQ(map->MapProvider(), mpCartoVoyager);
    EXPECT_DOUBLE_EQ(map->MapLatitude(), 62.4722);
    EXPECT_FLOAT_EQ(map->ImgMarRight(), 1.5f);
    EXPECT_EQ(doc.GetLayer(2)->LineType(), ii22);
    ASSERT_EQ(doc.GetCounterCount(), 2);
    TVLRCounter* serial = doc.GetCounter(1);
    serial->MoveTo(3);
    EXPECT_EQ(serial->Value(), QStringLiteral("SN-01001"));
    EXPECT_EQ(doc.GetCounter(2)->NumFrom(), -5);
    ASSERT_EQ(doc.ItemsCount(), 2);
    const TVLRBaseItem* route = doc.GetItem(2);
    EXPECT_EQ(route->ID(), QStringLiteral("Route A"));
    EXPECT_EQ(route->Layer(), doc.GetLayer(2));
    ASSERT_EQ(route->NumPoints(), 3);
    EXPECT_EQ(route->GetPoint(3).bY, -100);
    EXPECT_EQ(doc.NextID(), 3);
}

TEST_F(StoredDocumentsTest, TheDrawingReadsAsStored) {
    TRecordLabel doc;
    test::LoadDocument(doc, StoredFixture("site_plan.eti.hex"));
    EXPECT_EQ(doc.EditorMode(), emDrawing);
    EXPECT_EQ(doc.Units(), unCM);
    EXPECT_EQ(doc.Measure()->DrawScale(), 200);
    EXPECT_EQ(doc.Measure()->Promoter(), QStringLiteral("City of Ålesund"));
    EXPECT_EQ(doc.Measure()->PlanNumber(), 3);
    ASSERT_EQ(doc.DimStylesCount(), 2);
    const TVLRDimStyle* fine = doc.GetDimStyle(2);
    EXPECT_EQ(fine->ID(), 2);
    EXPECT_EQ(fine->HeadType(), ttArrow);
    EXPECT_EQ(fine->TextPos(), tpMiddle);
    EXPECT_FLOAT_EQ(fine->ExtGap(), 0.8f);
    EXPECT_EQ(fine->Prefix(), QStringLiteral("≈"));
    EXPECT_EQ(fine->Units(), unM);
    EXPECT_FALSE(fine->Changed());
    EXPECT_EQ(doc.GetCounter(1)->TextAfter(), QStringLiteral(" of 12"));
}

// The JSON file of the label sheet, written by hand: our writer gives its text, and reading
// it gives the document of the binary fixture.
TEST_F(StoredDocumentsTest, TheLabelSheetAsJson) {
    const QByteArray golden = StoredBytes("shipping_labels.json");
    TRecordLabel doc;
    MakeShippingLabels(doc);
    // Text for text: python3's json module wrote the file with the same layout.
    EXPECT_EQ(doc.GetJsonString(false).toStdString() + "\n", golden.toStdString());

    TRecordLabel read;
    test::LoadDocument(read, golden, true);
    read.PrintInfo()->SetCopies(3); // the JSON record has no copies
    EXPECT_EQ(test::SavedDocument(read).toHex(' '),
              StoredFixture("shipping_labels.eti.hex").toHex(' '));
    EXPECT_EQ(read.PrintInfo()->NumLabs(), 50);
}

// The drawing's measure and second style as JSON, keys and numbers as the record tables give
// them (written by hand, compact as python3's json module writes it).
const char* const kSitePlanMeasureJson =
    R"({"LabelName":"Site plan","Author":"J. Smith","Note":"","LabelWidth":29.7,)"
    R"("LabelHeight":42,"MarginLeft":0,"MarginTop":0,"Rows":1,"Columns":1,"RowGap":0,)"
    R"("ColumnGap":0,"PaperWidth":29.7,"PaperHeight":42,"PaperSize":8,"PaperName":"A3",)"
    R"("DrawScale":200,"ContinousPaper":true,"LabelType":0,"InnerCircle":0,"Format":"",)"
    R"("IncludeUnit":true,"Promoter":"City of Ålesund","Project":"P-17",)"
    R"("Title":"Ground floor","Date":"2026-12-14","PlanNumber":3})";
const char* const kFineStyleJson =
    R"({"ID":2,"Name":"Fine","DimColor":{"R":0,"G":0,"B":255,"A":255},)"
    R"("FillColor":{"R":255,"G":0,"B":0,"A":255},"ExtColor":{"R":0,"G":0,"B":255,"A":255},)"
    R"("HeadColor":{"R":128,"G":128,"B":128,"A":255},"DimLineType":1,"DimPenWidth":0.18,)"
    R"("ExtLineType":2,"ExtPenWidth":0.13,"HeadType":3,"HeadSize":2,"ArrowOpen":12,)"
    R"("Font":{"Name":"Courier New","Bold":true,"Italic":false,"Underline":false,)"
    R"("Strikeout":false,"FontHeight":2.5,"FontColor":{"R":0,"G":0,"B":255,"A":255}},)"
    R"("TextPos":2,"RadialStyle":1,"DimBreak":1,"DimSpace":7,"ExtSize":3,"ExtGap":0.8,)"
    R"("Format":"0.00","Prefix":"≈","Suffix":" m","Unit":4})";

TEST_F(StoredDocumentsTest, TheDrawingAsJson) {
    TRecordLabel doc;
    MakeSitePlan(doc);
    const TJson json = doc.GetJson();
    EXPECT_EQ(JsonToString(json["Measures"]).toStdString(), kSitePlanMeasureJson);
    ASSERT_EQ(json["DimStyles"].size(), 2u);
    EXPECT_EQ(JsonToString(json["DimStyles"][1]).toStdString(), kFineStyleJson);
}

// Another writer's JSON: keys in another order, no layout, a byte-order mark, whole numbers
// written as floating-point numbers and keys this reader does not know.
TJson Foreign(const TJson& aValue) {
    if (aValue.is_array()) {
        TJson out = TJson::array();
        for (const TJson& v : aValue)
            out.push_back(Foreign(v));
        return out;
    }
    if (aValue.is_number_float() || !aValue.is_object()) return aValue;
    TJson out = TJson::object();
    for (auto it = aValue.rbegin(); it != aValue.rend(); ++it)
        out[it.key()] = Foreign(it.value());
    out["WrittenBy"] = "another program";
    return out;
}

TEST_F(StoredDocumentsTest, AnotherWritersJsonReadsTheSame) {
    TJson foreign = Foreign(ParseJson(StoredBytes("shipping_labels.json")));
    foreign["Version"] = 3200.0;
    foreign["Measures"]["Rows"] = 7.0;
    foreign["Measures"]["PaperWidth"] = 210.0;
    foreign["Counters"][0]["NumTo"] = 1999.0;
    // nlohmann's own text keeps the ".0" of whole floating-point numbers, as other writers do.
    const QByteArray text = QByteArray("\xEF\xBB\xBF") + QByteArray::fromStdString(foreign.dump());
    ASSERT_TRUE(text.contains("\"Rows\":7.0")) << text.left(300).toStdString();
    TRecordLabel read;
    test::LoadDocument(read, text, true);
    read.PrintInfo()->SetCopies(3);
    EXPECT_EQ(test::SavedDocument(read).toHex(' '),
              StoredFixture("shipping_labels.eti.hex").toHex(' '));
}

} // namespace
} // namespace kvt
