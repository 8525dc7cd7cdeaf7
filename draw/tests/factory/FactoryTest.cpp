#include "core/barcodes/BarcodeItem.h"
#include "core/document/items/Layer.h"
#include "core/editing/EditingEngine.h"
#include "core/items/Arc.h"
#include "core/items/Circle.h"
#include "core/items/Flow.h"
#include "core/items/Image.h"
#include "core/items/Link.h"
#include "core/items/Text.h"
#include "core/rtl/Exception.h"
#include "core/symbols/Symbol.h"
#include "draw/tests/factory/FactoryFixture.h"

#include <QImage>
#include <QTemporaryDir>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>

namespace kvt::test {

namespace {

using TMake = std::function<TVLRBaseItem*(TVLRBaseLabel&)>;

enum : unsigned { C = 1, P = 2, B = 4, Fo = 8 };

struct TCase {
    const char* Name;
    TMake Make;
    TKVTItemType Kind;
    TPoints Points; // the first points; empty: not checked (computed by the item)
    unsigned Defaults;
};

constexpr TAlphaColor kColor = 0xFF102030u, kBack = 0xFF405060u, kFont = 0xFF708090u;

// Layer 2 active with defaults unlike any item's own.
class FactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Items are looked up by text ID through the editing engine.
        InstallEditingEngine(doc);
        // Image items read their file when it is named.
        ASSERT_TRUE(dir.isValid());
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(dir.filePath(QStringLiteral("a.png"))));
        doc.SetImageFolder(dir.path());
        doc.AddLayer();
        ASSERT_TRUE(doc.SetActiveLayer(2));
        TVLRLayer& l = *doc.GetActiveLayer();
        l.SetColor(kColor);
        l.SetBackColor(kBack);
        l.SetFontColor(kFont);
        l.SetPenWidth(0.7f);
        l.SetFontName(QStringLiteral("Courier New"));
        l.SetFontHeight(7.5f);
        l.SetBold(true);
        l.SetItalic(true);
    }
    TFactoryLabel doc;
    QTemporaryDir dir;
    QString Png() const { return dir.filePath(QStringLiteral("a.png")); }
};

std::vector<TCase> Cases(const QString& png) {
    const int64_t poly[] = {0, 0, 1000, 1000, 2000, 0};
    const float polyD[] = {0, 0, 1, 1, 2, 0};
    const int64_t bez[] = {0, 0, 1000, 4000, 3000, 4000, 4000, 0};
    const float bezD[] = {0, 0, 1, 4, 3, 4, 4, 0};
    const TPoints rect{{1000, 2000}, {4000, 6000}};
    const TPoints box{{7000, 7000}, {13000, 13000}};
    const TPoints circle{{0, -5000}, {10000, 5000}};
    std::vector<TCase> cases = {
        {"Point",
         [](auto& d) { return F::AddBasePoint(d, 5000, 6000); },
         itPoint,
         {{5000, 6000}},
         C},
        {"PointD", [](auto& d) { return F::AddPoint(d, 5, 6); }, itPoint, {{5000, 6000}}, C},
        {"Line",
         [](auto& d) { return F::AddBaseLine(d, 1000, 2000, 3000, 4000); },
         itLine,
         {{1000, 2000}, {3000, 4000}},
         C | P},
        {"LineD",
         [](auto& d) { return F::AddLine(d, 1, 2, 3, 4); },
         itLine,
         {{1000, 2000}, {3000, 4000}},
         C | P},
        {"ArrowLine",
         [](auto& d) { return F::AddBaseArrowLine(d, 1000, 2000, 3000, 4000); },
         itArrowLine,
         {{1000, 2000}, {3000, 4000}},
         C | P},
        {"ArrowLineD",
         [](auto& d) { return F::AddArrowLine(d, 1, 2, 3, 4); },
         itArrowLine,
         {{1000, 2000}, {3000, 4000}},
         C | P},
        {"PolyLine",
         [=](auto& d) { return F::AddBasePolyLine(d, poly); },
         itPolyLine,
         {{0, 0}, {1000, 1000}, {2000, 0}},
         C | P},
        {"PolyLineD",
         [=](auto& d) { return F::AddPolyLine(d, polyD); },
         itPolyLine,
         {{0, 0}, {1000, 1000}, {2000, 0}},
         C | P},
        {"Bezier",
         [=](auto& d) { return F::AddBaseBezier(d, bez); },
         itBezier,
         {{0, 0}, {1000, 4000}, {3000, 4000}, {4000, 0}},
         C | P},
        {"BezierD",
         [=](auto& d) { return F::AddBezier(d, bezD); },
         itBezier,
         {{0, 0}, {1000, 4000}, {3000, 4000}, {4000, 0}},
         C | P},
        {"Polygon",
         [=](auto& d) { return F::AddBasePolygon(d, poly); },
         itPolygon,
         {{0, 0}, {1000, 1000}, {2000, 0}},
         C | P | B},
        {"PolygonD",
         [=](auto& d) { return F::AddPolygon(d, polyD); },
         itPolygon,
         {{0, 0}, {1000, 1000}, {2000, 0}},
         C | P | B},
        {"ArcCentre",
         [](auto& d) { return F::AddBaseArc(d, 10000, 10000, 5000, 0.0f, 1.5f); },
         itArc,
         {},
         C | P},
        {"ArcCentreD",
         [](auto& d) { return F::AddArc(d, 10, 10, 5, 0.0f, 1.5f); },
         itArc,
         {},
         C | P},
        {"Arc3P",
         [](auto& d) { return F::AddBaseArc(d, 0, 0, 5000, 5000, 10000, 0); },
         itArc,
         {},
         C | P},
        {"Arc3PD", [](auto& d) { return F::AddArc(d, 0, 0, 5, 5, 10, 0); }, itArc, {}, C | P},
        {"Rectangle", [](auto& d) { return F::AddBaseRectangle(d, 1000, 2000, 3000, 4000); },
         itRectangle, rect, C | P | B},
        {"RectangleD", [](auto& d) { return F::AddRectangle(d, 1, 2, 3, 4); }, itRectangle, rect,
         C | P | B},
        {"Ellipse",
         [](auto& d) { return F::AddBaseEllipse(d, 10000, 10000, 3000, 2000); },
         itEllipse,
         {{7000, 8000}, {13000, 12000}},
         C | P | B},
        {"EllipseD",
         [](auto& d) { return F::AddEllipse(d, 10, 10, 3, 2); },
         itEllipse,
         {{7000, 8000}, {13000, 12000}},
         C | P | B},
        {"Circle", [](auto& d) { return F::AddBaseCircle(d, 10000, 10000, 3000); }, itCircle, box,
         C | P | B},
        {"CircleD", [](auto& d) { return F::AddCircle(d, 10, 10, 3); }, itCircle, box, C | P | B},
        {"Circle2P", [](auto& d) { return F::AddBaseCircle2P(d, 0, 0, 10000, 0); }, itCircle,
         circle, C | P | B},
        {"Circle2PD", [](auto& d) { return F::AddCircle2P(d, 0, 0, 10, 0); }, itCircle, circle,
         C | P | B},
        {"Circle3P", [](auto& d) { return F::AddBaseCircle3P(d, 0, 0, 10000, 0, 5000, 5000); },
         itCircle, circle, C | P | B},
        {"Circle3PD", [](auto& d) { return F::AddCircle3P(d, 0, 0, 10, 0, 5, 5); }, itCircle,
         circle, C | P | B},
        {"Sector", [](auto& d) { return F::AddBaseSector(d, 10000, 10000, 3000, 30, 90); },
         itSector, box, C | P | B},
        {"SectorD", [](auto& d) { return F::AddSector(d, 10, 10, 3, 30, 90); }, itSector, box,
         C | P | B},
        {"Sector2P", [](auto& d) { return F::AddBaseSector2P(d, 0, 0, 10000, 0, 30, 90); },
         itSector, circle, C | P | B},
        {"Sector3P",
         [](auto& d) { return F::AddBaseSector3P(d, 0, 0, 10000, 0, 5000, 5000, 30, 90); },
         itSector, circle, C | P | B},
        {"Level", [](auto& d) { return F::AddBaseLevel(d, 10000, 10000, 3000); }, itLevel, box,
         C | P | B},
        {"LevelD", [](auto& d) { return F::AddLevel(d, 10, 10, 3); }, itLevel, box, C | P | B},
        {"Text",
         [](auto& d) { return F::AddBaseText(d, 1000, 2000); },
         itText,
         {{1000, 2000}, {1000, 2000}},
         C | Fo},
        {"TextD",
         [](auto& d) { return F::AddText(d, 1, 2); },
         itText,
         {{1000, 2000}, {1000, 2000}},
         C | Fo},
        {"Paragraph", [](auto& d) { return F::AddBaseParagraph(d, 1000, 2000, 3000, 4000); },
         itPara, rect, C | P | B | Fo},
        {"ParagraphD", [](auto& d) { return F::AddParagraph(d, 1, 2, 3, 4); }, itPara, rect,
         C | P | B | Fo},
        {"RichText", [](auto& d) { return F::AddBaseRichText(d, 1000, 2000, 3000, 4000); },
         itRichText, rect, C | P | B | Fo},
        {"RichTextD", [](auto& d) { return F::AddRichText(d, 1, 2, 3, 4); }, itRichText, rect,
         C | P | B | Fo},
        {"PolyText",
         [](auto& d) { return F::AddBasePolyText(d, 1000, 2000); },
         itPolyText,
         {{1000, 2000}, {1000, 2000}},
         C},
        {"PDF417",
         [](auto& d) { return F::AddBasePDF417(d, 1000, 2000, "ABC"); },
         itPDF417,
         {{1000, 2000}},
         C},
        {"PDF417D",
         [](auto& d) { return F::AddPDF417(d, 1, 2, "ABC"); },
         itPDF417,
         {{1000, 2000}},
         C},
        {"DataMatrix",
         [](auto& d) { return F::AddBaseDataMatrix(d, 1000, 2000, "ABC"); },
         itDataMatrix,
         {{1000, 2000}},
         C},
        {"DataMatrixD",
         [](auto& d) { return F::AddDataMatrix(d, 1, 2, "ABC"); },
         itDataMatrix,
         {{1000, 2000}},
         C},
        {"QRCode",
         [](auto& d) { return F::AddBaseQRCode(d, 1000, 2000, QStringLiteral("ABC")); },
         itQRCode,
         {{1000, 2000}},
         C},
        {"QRCodeD",
         [](auto& d) { return F::AddQRCode(d, 1, 2, QStringLiteral("ABC")); },
         itQRCode,
         {{1000, 2000}},
         C},
        {"Image", [=](auto& d) { return F::AddBaseImage(d, 1000, 2000, 3000, 4000, png); }, itImage,
         rect, C | P},
        {"ImageD", [=](auto& d) { return F::AddImage(d, 1, 2, 3, 4, png); }, itImage, rect, C | P},
        {"Flow", [](auto& d) { return F::AddBaseFlow(d, 1000, 2000, 3000, 4000, ftDecision); },
         itFlow, rect, C | P | B | Fo},
        {"FlowD", [](auto& d) { return F::AddFlow(d, 1, 2, 3, 4, ftDecision); }, itFlow, rect,
         C | P | B | Fo},
        {"Table", [](auto& d) { return F::AddBaseTable(d, 1000, 2000, 3000, 4000); }, itTable, rect,
         C | P | B},
        {"TableD", [](auto& d) { return F::AddTable(d, 1, 2, 3, 4); }, itTable, rect, C | P | B},
        {"Rank", [](auto& d) { return F::AddBaseRank(d, 1000, 2000, 3000, 4000); }, itRank, rect,
         C | P | B},
        {"RankD", [](auto& d) { return F::AddRank(d, 1, 2, 3, 4); }, itRank, rect, C | P | B},
        {"NutriScore", [](auto& d) { return F::AddBaseNutriScore(d, 1000, 2000, 3000, 4000); },
         itNutriScore, rect, C | P | B},
        {"NutriScoreD", [](auto& d) { return F::AddNutriScore(d, 1, 2, 3, 4); }, itNutriScore, rect,
         C | P | B},
        {"Package", [](auto& d) { return F::AddBasePackage(d, 1000, 2000, 3000, 4000); }, itPackage,
         rect, C | P | B},
        {"PackageD", [](auto& d) { return F::AddPackage(d, 1, 2, 3, 4); }, itPackage, rect,
         C | P | B},
        {"Symbol",
         [](auto& d) { return F::AddBaseSymbol(d, 1000, 2000); },
         itSymbol,
         {{1000, 2000}},
         0},
        {"SymbolD", [](auto& d) { return F::AddSymbol(d, 1, 2); }, itSymbol, {{1000, 2000}}, 0},
    };
    return cases;
}

} // namespace

// Every base operation and display twin: the class of the kind, its points, on layer 1 with
// exactly the defaults of the active layer 2 its row names.
TEST_F(FactoryTest, EveryOperationCreatesItsKindWithTheActiveLayersDefaults) {
    for (const TCase& c : Cases(Png())) {
        SCOPED_TRACE(c.Name);
        const int32_t before = doc.ItemsCount();
        TVLRBaseItem* item = c.Make(doc);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(doc.ItemsCount(), before + 1);
        EXPECT_EQ(item->ItemType(), c.Kind);
        EXPECT_EQ(item->Layer(), doc.GetLayer(1));
        const auto coords = CoordsOf(*item);
        ASSERT_GE(coords.size(), c.Points.size());
        EXPECT_EQ(TPoints(coords.begin(), coords.begin() + c.Points.size()), c.Points);
        EXPECT_EQ(item->Color() == kColor, (c.Defaults & C) != 0);
        EXPECT_EQ(item->PenWidth() == 0.7f, (c.Defaults & P) != 0);
        if (auto* back = dynamic_cast<IKVTBack*>(item)) {
            EXPECT_EQ(back->GetBackColor() == kBack, (c.Defaults & B) != 0);
        }
        if (auto* font = dynamic_cast<IKVTFont*>(item); font && c.Kind != itPackage) {
            const bool all = font->GetFontName() == QLatin1String("Courier New") &&
                             font->GetFontHeight() == 7.5f && font->GetFontColor() == kFont &&
                             font->GetBold() && font->GetItalic();
            EXPECT_EQ(all, (c.Defaults & Fo) != 0);
        }
    }
}

TEST_F(FactoryTest, LayerDefaultsAreCopiedThroughTheSettersInTheirOrder) {
    // Colour commands are of one kind; the back colour's index differs from the colour's.
    auto positions = [&](TVLRBaseItem* aItem) { return UndoTrail(doc, aItem); };
    const int64_t tri[] = {0, 0, 1000, 1000, 2000, 0};
    const auto rect = positions(F::AddBaseRectangle(doc, 0, 0, 1000, 1000));
    const auto polygon = positions(F::AddBasePolygon(doc, tri));
    // Creation, colour, then pen and back colour: in that order for the rectangle, swapped for
    // the polygon.
    ASSERT_EQ(rect.size(), 4u);
    ASSERT_EQ(polygon.size(), 4u);
    EXPECT_EQ(rect[0].first, TCmdKind::Create);
    EXPECT_EQ(rect[1], polygon[1]);
    EXPECT_EQ(rect[2], polygon[3]);
    EXPECT_EQ(rect[3], polygon[2]);
    EXPECT_NE(rect[2], rect[3]);

    // The image's file name comes before its colour.
    TVLRBaseItem* image = F::AddBaseImage(doc, 0, 0, 1000, 1000, Png());
    EXPECT_EQ(dynamic_cast<TVLRBaseImage*>(image)->FileName(), QLatin1String("a.png"));
    const auto imageTrail = positions(image);
    ASSERT_GE(imageTrail.size(), 3u);
    EXPECT_EQ(imageTrail[imageTrail.size() - 2], rect[1]);
}

TEST_F(FactoryTest, DisplayValuesConvertFromTheDocumentsUnit) {
    doc.SetUnits(unINCH);
    TVLRBaseItem* r = F::AddRectangle(doc, 1, 1, 2, 1);
    EXPECT_EQ(CoordsOf(*r), (TPoints{{25400, 25400}, {76200, 50800}}));
    const float line[] = {1, 0, 0, 2};
    EXPECT_EQ(CoordsOf(*F::AddPolyLine(doc, line)), (TPoints{{25400, 0}, {0, 50800}}));
    // Nothing is normalised: zero and negative sizes keep their corners.
    EXPECT_EQ(CoordsOf(*F::AddBaseRectangle(doc, 5000, 5000, 0, 0)),
              (TPoints{{5000, 5000}, {5000, 5000}}));
    EXPECT_EQ(CoordsOf(*F::AddBaseRectangle(doc, 5000, 5000, -1000, -2000)),
              (TPoints{{5000, 5000}, {4000, 3000}}));
}

TEST_F(FactoryTest, CoordinateArraysAreCheckedBeforeAnythingIsCreated) {
    struct TBad {
        const char* Name;
        std::function<void()> Call;
        const char* Message;
    };
    const int64_t three[] = {0, 0, 1000};
    const int64_t four[] = {0, 0, 1000, 1000};
    const int64_t seven[] = {0, 0, 1000, 1000, 2000, 0, 5};
    const float threeD[] = {0, 0, 1};
    const std::vector<TBad> bad = {
        {"PolyLine", [&] { F::AddBasePolyLine(doc, three); }, "Need even number of values"},
        {"Bezier", [&] { F::AddBaseBezier(doc, three); }, "Need even number of values"},
        {"PolyLineD", [&] { F::AddPolyLine(doc, threeD); }, "Need even number of values"},
        {"Polygon4", [&] { F::AddBasePolygon(doc, four); }, "Polygon needs at leat three points"},
        {"Polygon3", [&] { F::AddBasePolygon(doc, three); }, "Polygon needs at leat three points"},
        {"Polygon7", [&] { F::AddBasePolygon(doc, seven); }, "Need even number of values"},
        {"PolyLink", [&] { F::AddBasePolyLink(doc, 1, 2, 0, 0, ltPolyline, three); },
         "Need even number of values"},
    };
    for (const TBad& b : bad) {
        SCOPED_TRACE(b.Name);
        try {
            b.Call();
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(b.Message));
        }
        EXPECT_EQ(doc.ItemsCount(), 0);
    }
    // The display twin has no three-point check.
    const float fourD[] = {0, 0, 1, 1};
    EXPECT_EQ(CoordsOf(*F::AddPolygon(doc, fourD)), (TPoints{{0, 0}, {1000, 1000}}));
}

TEST_F(FactoryTest, ThreePointCirclesRefuseCollinearPoints) {
    EXPECT_EQ(F::AddBaseCircle3P(doc, 0, 0, 1000, 1000, 2000, 2000), nullptr);
    EXPECT_EQ(F::AddBaseCircle3P(doc, 5, 5, 5, 5, 5, 5), nullptr);
    EXPECT_EQ(F::AddBaseSector3P(doc, 0, 0, 1000, 0, 3000, 0, 10, 20), nullptr);
    EXPECT_EQ(F::AddCircle3P(doc, 0, 0, 1, 0, 2, 0), nullptr);
    EXPECT_EQ(doc.ItemsCount(), 0);
}

TEST_F(FactoryTest, AnglesPassUnconverted) {
    doc.SetUnits(unINCH);
    auto* arc = dynamic_cast<TVLRBaseArc*>(F::AddArc(doc, 1, 1, 1, 0.25f, 2.5f));
    ASSERT_NE(arc, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(arc->StartAngle()), 0.25f);
    EXPECT_FLOAT_EQ(static_cast<float>(arc->EndAngle()), 2.5f);
    auto* sector = dynamic_cast<TVLRBaseSector*>(F::AddSector(doc, 1, 1, 1, 45, 120));
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(sector->AngleStart(), 45.0f);
    EXPECT_EQ(sector->AngleGap(), 120.0f);
    EXPECT_EQ(CoordsOf(*sector), (TPoints{{0, 0}, {50800, 50800}}));
}

TEST_F(FactoryTest, TextsKeepTheirConstructorsText) {
    TVLRBaseItem* fresh = doc.ItemFactory()->CreateItem(doc, itText, false);
    const QString initial = dynamic_cast<IKVTText*>(fresh)->GetText();
    EXPECT_EQ(dynamic_cast<IKVTText*>(F::AddBaseText(doc, 0, 0))->GetText(), initial);
}

TEST_F(FactoryTest, OnlyTheDisplayBarcodeTakesTheLayersFont) {
    auto* base = dynamic_cast<TVLRBaseBarcode*>(F::AddBaseBarcode(doc, 0, 0, "12345670", btEAN8));
    auto* display = dynamic_cast<TVLRBaseBarcode*>(F::AddBarcode(doc, 0, 0, "12345670", btEAN8));
    ASSERT_TRUE(base && display);
    EXPECT_EQ(base->Code(), QByteArray("12345670"));
    EXPECT_EQ(base->CodeType(), btEAN8);
    EXPECT_NE(base->GetFontName(), QLatin1String("Courier New"));
    EXPECT_EQ(display->GetFontName(), QLatin1String("Courier New"));
    EXPECT_EQ(display->GetFontHeight(), 7.5f);
    EXPECT_EQ(base->Color(), kColor);
}

TEST_F(FactoryTest, LinksByTextIdAddressSymbolAnchorsFromFifty) {
    TVLRBaseItem* shape = F::AddBaseFlow(doc, 0, 0, 20000, 10000, ftProcess);
    shape->SetID(QStringLiteral("S1"));
    TVLRBaseItem* symbol = F::AddBaseSymbol(doc, 50000, 0);
    symbol->SetID(QStringLiteral("Sym"));
    auto* link = dynamic_cast<TVLRBaseLink*>(
        F::AddLink(doc, QStringLiteral("S1"), QStringLiteral("Sym"), 2, 3, ltDirLine));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->FromIndex(), 2);
    EXPECT_EQ(link->ToIndex(), 53);
    EXPECT_EQ(link->FromID(), shape->InID());
    EXPECT_EQ(link->ToID(), symbol->InID());
    EXPECT_EQ(link->Color(), kColor);

    const int32_t count = doc.ItemsCount();
    EXPECT_EQ(F::AddLink(doc, QStringLiteral("S1"), QStringLiteral("nobody"), 0, 0, ltDirLine),
              nullptr);
    // A rectangle offers no anchors.
    F::AddBaseRectangle(doc, 0, 0, 1, 1)->SetID(QStringLiteral("R"));
    EXPECT_EQ(F::AddLink(doc, QStringLiteral("R"), QStringLiteral("S1"), 0, 0, ltDirLine), nullptr);
    EXPECT_EQ(doc.ItemsCount(), count + 1);
}

TEST_F(FactoryTest, PolyLinkRoutesKeepSixtyFourBitPoints) {
    TVLRBaseItem* a = F::AddBaseFlow(doc, 0, 0, 20000, 10000, ftProcess);
    TVLRBaseItem* b = F::AddBaseFlow(doc, 0, 50000, 20000, 10000, ftProcess);
    // Beyond 2147 m, as in geodata drawings.
    const int64_t route[] = {3000000000LL, -5000000000LL, 4000000000LL, 7};
    auto* link = dynamic_cast<TVLRBaseLink*>(
        F::AddBasePolyLink(doc, a->InID(), b->InID(), 11, 3, ltPolyline, route));
    ASSERT_NE(link, nullptr);
    ASSERT_EQ(link->NumLinkPoints(), 2);
    EXPECT_EQ(link->LinkPoint(1).bX, 3000000000LL);
    EXPECT_EQ(link->LinkPoint(1).bY, -5000000000LL);
    EXPECT_EQ(link->LinkPoint(2).bX, 4000000000LL);
    EXPECT_EQ(link->LinkType(), ltPolyline);
    EXPECT_EQ(link->FromIndex(), 11);

    const float routeD[] = {1, 2, 3, 4, 5, 6};
    auto* linkD = dynamic_cast<TVLRBaseLink*>(
        F::AddPolyLink(doc, a->InID(), b->InID(), 11, 3, ltPolyline, routeD));
    ASSERT_EQ(linkD->NumLinkPoints(), 3);
    EXPECT_EQ(linkD->LinkPoint(3).bY, 6000);
}

TEST_F(FactoryTest, SymbolsBindToTheCurrentDefinitionOrNone) {
    auto* symbol = dynamic_cast<TVLRBaseSymbol*>(F::AddSymbol(doc, 1, 2));
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->Symbol(), nullptr);
    const int32_t count = doc.ItemsCount();
    EXPECT_EQ(
        F::AddSymbol(doc, 1, 2, QStringLiteral("/nonexistent/lib.sym"), QStringLiteral("Valve")),
        nullptr);
    EXPECT_EQ(doc.ItemsCount(), count);
}

TEST(FactoryKinds, ADocumentWithoutTheKindsClassRaises) {
    TTestLabel bare;
    EXPECT_THROW(TVLRFactory::AddBaseRectangle(bare, 0, 0, 1, 1), Exception);
}

} // namespace kvt::test
