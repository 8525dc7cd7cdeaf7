#include "core/foundation/ValueLists.h"

#include "core/foundation/Msg.h"
#include "core/rtl/IniFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

// The catalogue is process-wide: every test starts and ends with the built-in texts.
class ValueListsTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    void TearDown() override { TVLRMsg::LoadResources(QString()); }
};

struct ListCase {
    TKVListProp List;
    QStringList English;
};

const ListCase kLists[] = {
    {lpFrame, {"None", "Rectangle", "Circle", "CropCircle"}},
    {lpLine,
     {"____________", ". . . . . . ", "_ _ _ _ _ _ ", "__ __ __ __ ", "_  _  _  _  ",
      "__  __  __  ", "___ ___ ___ ", "___   ___   ", "____ ____ __", "____  ____  ",
      "____    ____", "____ _ ____ "}},
    {lpBarcode, {"EAN13",      "EAN8",      "UPCA",     "UPCE0",    "CODE39",      "CODE39EX",
                 "CODE93",     "CODE93EX",  "CODABAR",  "EAN128A",  "EAN128B",     "EAN128C",
                 "EAN128AUTO", "CODE128A",  "CODE128B", "CODE128C", "CODE128AUTO", "INTER_25",
                 "INDUS_25",   "MATRIX_25", "CODE11",   "MSI",      "POSTNET"}},
    {lpTerm,
     {"None", "Circle", "Filled Circle", "Arrow", "Filled Arrow", "Square", "Filled Square",
      "Rhombus", "Filled Rhombus", "Diagonal left", "Diagonal Right", "Cross"}},
    {lpRank, {"Square", "Circle", "Star", "Rhombus"}},
    {lpRankPos, {"H-Left", "H-Right", "V-Left", "V-Right"}},
    {lpAngle,
     {QStringLiteral("0\u00B0"), QStringLiteral("90\u00B0"), QStringLiteral("180\u00B0"),
      QStringLiteral("270\u00B0")}},
    {lpFilterImg, {"None", "Gray Scale", "Black White"}},
    {lpGridType, {"None", "Vertical", "Horizontal", "Both"}},
    {lpPolyText, {"Text", "Barcode", "QR", "DataMatrix"}},
    {lpLevel, {"Horz. Fluid", "Vert. Fluid", "Horz. Radial", "Vert. Radial"}},
    {lpTextPos, {"Above", "Below", "Middle", "Middle Remove", "Horizontal", "Vertical"}},
    {lpNutriVal, {"A", "B", "C", "D", "E"}},
    {lpNutriType, {"Style 1", "Style 2"}},
    {lpBoxStyle,
     {"Wireframe without sizes", "Wireframe with sizes", "Solid without sizes", "Solid with sizes",
      "Parts and drills", "Parts and drills with sizes"}},
};

const TKVListProp kDocumentLists[] = {lpLayer,    lpFont,     lpField,    lpFieldImg,
                                      lpFieldInt, lpFieldNum, lpFieldTxt, lpMasterDetail,
                                      lpDetail,   lpDimStyle};

} // namespace

TEST(ItemKinds, NamesAndPointCounts) {
    struct Case {
        TKVTItemType Kind;
        const char* Name;
        int32_t Points;
    };
    const Case cases[] = {
        {itUndefined, "Undefined", 1},
        {itPoint, "Point", 1},
        {itLine, "Line", 2},
        {itArrowLine, "ArrowLine", 4},
        {itPolyLine, "Polyline", 0},
        {itArc, "Arc", 2},
        {itRectangle, "Rectangle", 2},
        {itPolygon, "Polygon", 0},
        {itCircle, "Circle", 2},
        {itEllipse, "Ellipse", 2},
        {itText, "Text", 2},
        {itPara, "Paragraph", 2},
        {itBarcode, "Barcode", 2},
        {itPDF417, "PDF417", 2},
        {itDataMatrix, "DataMatrix", 2},
        {itQRCode, "QRCode", 2},
        {itImage, "Image", 2},
        {itFlow, "FlowDiagram", 2},
        {itLink, "Link", 1},
        {itTable, "Table", 2},
        {itPolyText, "Polytext", 2},
        {itRank, "Rank", 2},
        {itNutriScore, "NutriScore", 2},
        {itLevel, "Level", 2},
        {itSymbol, "Symbol", 3},
        {itBezier, "Bezier", 0},
        {itDim, "Dimension", 10},
        {itSector, "Sector", 2},
        {itPackage, "Package", 2},
        {itRichText, "RichText", 2},
        // Values outside the enumeration.
        {static_cast<TKVTItemType>(30), "None", 1},
        {static_cast<TKVTItemType>(255), "None", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NameItem(c.Kind), QString::fromUtf8(c.Name)) << int(c.Kind);
        EXPECT_EQ(NumPointsItem(c.Kind), c.Points) << int(c.Kind);
    }
}

TEST_F(ValueListsTest, FillListGivesEveryEntryInOrder) {
    for (const auto& c : kLists) {
        QStringList target{"left over"};
        FillList(c.List, target);
        EXPECT_EQ(target, c.English) << int(c.List);
    }
    QStringList line;
    FillList(lpLine, line);
    for (const QString& picture : line)
        EXPECT_EQ(picture.size(), 12) << picture.toStdString();
}

TEST_F(ValueListsTest, ListsFilledByTheDocumentAreEmptied) {
    for (const TKVListProp list : kDocumentLists) {
        QStringList target{"left over", "another"};
        FillList(list, target);
        EXPECT_TRUE(target.isEmpty()) << int(list);
        EXPECT_EQ(ItemList(list, 0), QString()) << int(list);
    }
    QStringList target{"left over"};
    FillList(static_cast<TKVListProp>(200), target);
    EXPECT_TRUE(target.isEmpty());
}

TEST_F(ValueListsTest, ItemListGivesTheCaptionOfOneEntry) {
    for (const auto& c : kLists) {
        for (qsizetype i = 0; i < c.English.size(); ++i)
            EXPECT_EQ(ItemList(c.List, int32_t(i)), c.English[i]) << int(c.List) << " " << i;
        EXPECT_EQ(ItemList(c.List, -1), QString()) << int(c.List);
        EXPECT_EQ(ItemList(c.List, int32_t(c.English.size())), QString()) << int(c.List);
    }
    // Entries bound to an enumeration follow its ordinals.
    EXPECT_EQ(ItemList(lpTextPos, tpVert), "Vertical");
    EXPECT_EQ(ItemList(lpGridType, gtHorz), "Horizontal");
    EXPECT_EQ(ItemList(lpTerm, ttRightDia), "Diagonal Right");
    EXPECT_EQ(ItemList(lpBoxStyle, poPartDrill), "Parts and drills");
}

TEST_F(ValueListsTest, WordCaptionsFollowTheLanguageFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("lang.ini");
    IniFile ini;
    ini.WriteString("List", "lisGrayScale", "Escala de grises");
    // The first four text positions are property texts, the last two list texts.
    ini.WriteString("Properties", "proAbove", "Encima");
    ini.WriteString("List", "lisAbove", "wrong section");
    ini.WriteString("List", "lisHorizontal", "Horizontal (es)");
    ini.WriteString("Properties", "proHorizontal", "wrong section");
    // Fixed captions are not keys and never change.
    ini.WriteString("List", "lisEAN13", "changed");
    ini.WriteString("List", "lisA", "changed");
    ini.SaveToFile(path);
    TVLRMsg::LoadResources(path);

    EXPECT_EQ(ItemList(lpFilterImg, 1), "Escala de grises");
    QStringList filters;
    FillList(lpFilterImg, filters);
    EXPECT_EQ(filters, QStringList({"None", "Escala de grises", "Black White"}));

    QStringList textPos;
    FillList(lpTextPos, textPos);
    EXPECT_EQ(textPos, QStringList({"Encima", "Below", "Middle", "Middle Remove", "Horizontal (es)",
                                    "Vertical"}));

    for (const auto& c : kLists) {
        if (c.List != lpBarcode && c.List != lpLine && c.List != lpAngle && c.List != lpNutriVal)
            continue;
        QStringList target;
        FillList(c.List, target);
        EXPECT_EQ(target, c.English) << int(c.List);
    }
}
