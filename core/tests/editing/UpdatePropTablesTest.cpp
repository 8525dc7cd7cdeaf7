// Every cell of the four address tables, applied to a selection of one item of every kind:
// which items change, the key of the result and its value (read back, echoed or stored).

#include "core/tests/editing/PropFixture.h"

#include <set>

namespace kvt::test {
namespace {

using TKinds = std::set<TKVTItemType>;

const TKinds kAll(RealKinds().begin(), RealKinds().end());
const TKinds kFont = {itLevel, itText, itPara, itRichText, itArrowLine, itFlow};
// The font cells that ArrowLine ignores: it has no text scale.
const TKinds kScale = {itText, itPara, itRichText, itFlow};
// The kinds with a second text: arrow line labels and gauge texts.
const TKinds kSText = {itArrowLine, itLevel};
const TKinds kCodes = {itBarcode, itPDF417, itDataMatrix, itQRCode};
const TKinds kAngle = {itPolyText, itImage,  itLevel,   itNutriScore, itText,       itPara,
                       itRichText, itSector, itBarcode, itPDF417,     itDataMatrix, itQRCode};
const TKinds kData = {itImage,  itLevel,      itRank,      itNutriScore, itText,
                      itPara,   itRichText,   itArrowLine, itPackage,    itBarcode,
                      itPDF417, itDataMatrix, itQRCode};
const TKinds kAlign = {itPolyText, itTable,  itText,       itPara,
                       itRichText, itPDF417, itDataMatrix, itQRCode};
const TKinds kPadding = {itPolyText, itTable,   itText,   itPara,       itRichText,
                         itFlow,     itBarcode, itPDF417, itDataMatrix, itQRCode};
const TKinds kSized = {itImage, itTable, itRank,     itNutriScore, itRectangle,
                       itFlow,  itPara,  itRichText, itPackage};
const TKinds kCenter = {itLevel, itCircle, itSector, itEllipse};
const TKinds kRadio = {itLevel,     itNutriScore, itText,   itPara,  itRichText,
                       itRectangle, itPackage,    itCircle, itSector};
const TKinds kStyle = {itLine,   itArrowLine, itPolyLine, itArc,  itRectangle, itPolygon, itCircle,
                       itSector, itEllipse,   itFlow,     itLink, itBezier,    itPackage};
const TKinds kTerm = {itPolyLine, itArc, itArrowLine, itBezier};
const TKinds k2D = {itImage,     itTable,    itLevel,   itRank,   itNutriScore,
                    itRectangle, itPolygon,  itCircle,  itSector, itEllipse,
                    itPara,      itRichText, itBarcode, itPDF417, itDataMatrix,
                    itQRCode,    itFlow,     itBezier,  itPackage};
TKinds Plus(TKinds a, TKVTItemType k) {
    a.insert(k);
    return a;
}
const TKinds kBack = Plus(Plus(k2D, itText), itPolyText);
// The back kinds that start filled (a text does not, so clearing the flag leaves it as it was).
const TKinds kFilled = Plus(k2D, itPolyText);
// The kinds whose second point is their own: a text has one point, a code's second point
// follows its size and a connector's its route.
TKinds Minus(TKinds a, const TKinds& b) {
    for (TKVTItemType k : b)
        a.erase(k);
    return a;
}
// The data kinds that keep a format.
const TKinds kFormat = Minus(kData, {itImage, itRank, itNutriScore});
const TKinds kTwoPoints =
    Minus(kAll, {itPolyText, itText, itBarcode, itPDF417, itDataMatrix, itQRCode, itLink});

struct TCellCase {
    int32_t Kind, Type, Prop, Id;
    const char* Value;
    TKinds Changed;
    // The result's value under the cell's key, as JSON; nullptr: any value.
    const char* Result;
};

// The values are chosen to differ from every kind's default, so that an item the cell applies
// to shows a change.
const std::vector<TCellCase> kCases = {
    // Identity, layer, font, data, angle, memo, alignment, padding.
    {1, iyID, ipText, 1, R"({"txt":" Nine "})", kAll, R"("Nine")"},
    {1, iyID, ipList, 77, R"({"txt":"Ten"})", kAll, R"("Ten")"},
    {1, iyLayer, ipList, 1, R"({"int":1})", kAll, "1"},
    {1, iyFont, ipList, 1, R"({"txt":"Courier"})", kFont, R"("Courier")"},
    {1, iyFont, ipList, 3, R"({"int":2})", {itPara, itRichText}, "2"},
    {1, iyFont, ipFloat, 1, R"({"ext":7.5})", kFont, "7.5"},
    {1, iyFont, ipFloat, 2, R"({"ext":1.5})", kScale, "1.5"},
    {1, iyFont, ipFloat, 3, R"({"ext":1.5})", kScale, "1.5"},
    {1, iyFont, ipFloat, 4, R"({"ext":1.5})", {itFlow}, "1.5"},
    {1, iyFont, ipColor, 9, R"({"i64":4294901760})", kFont, "4294901760"},
    {1, iyFont, ipBool, 4, R"({"bol":true})", kFont, "true"},
    {1, iyFont, ipBool, 5, R"({"bol":true})", kFont, "true"},
    {1, iyFont, ipBool, 6, R"({"bol":true})", kFont, "true"},
    {1, iyData, ipList, 1, R"({"txt":"~Field"})", kData, nullptr},
    {1, iyData, ipText, 2, R"({"txt":"0.0"})", kFormat, R"("0.0")"},
    {1, iyData, ipList, 10, R"({"int":1})", kAngle, "1"},
    {1, iyData, ipBool, 1, R"({"bol":true})", {itPara, itRichText}, "true"},
    {1, iyData, ipBool, 2, R"({"bol":true})", {itPara, itRichText}, "true"},
    {1, iyData, ipMemo, 14, R"({"txt":"w: 600\nl: 400"})", {itPackage}, R"("w: 600\nl: 400")"},
    {1, iyAngle, ipList, 1, R"({"int":3})", kAngle, "3"},
    {1, iyAngle, ipText, 1, R"({"txt":"Label"})", kSText, R"("Label")"},
    {1, iyMemo, ipMemo, 1, R"({"txt":"Hello"})", {itPara, itRichText}, R"("Hello")"},
    {1, iyMemo, ipText, 2, R"({"txt":"Step"})", {itFlow}, R"("Step")"},
    {1, iyMemo, ipMemo, 3, R"({"txt":"PDF"})", {itPDF417}, R"("PDF")"},
    {1, iyMemo, ipMemo, 4, R"({"txt":"DM"})", {itDataMatrix}, R"("DM")"},
    {1, iyMemo, ipMemo, 5, R"({"txt":"QR 2"})", {itQRCode}, R"("QR 2")"},
    {1, iyAlignHorz, ipAlignHorz, 1, R"({"int":2})", kAlign, "2"},
    {1, iyAlignHorzVert, ipAlignHorzVert, 1, R"({"int":2})", kAlign, "2"},
    {1, iyAlignHorzVert, ipList, 2, R"({"int":2})", kAlign, "2"},
    {1, iyPadding, ipFloat, 1, R"({"ext":1.5})", kPadding, "1.5"},
    {1, iyPadding, ipFloat, 2, R"({"ext":1.5})", kPadding, "1.5"},
    // Points, sizes, centre, radii, stroke, terminators, fill, back, frame, code background.
    {1, iy1D, ipFloat, 1, R"({"ext":3})", kAll, "3"},
    {1, iy1D, ipFloat, 2, R"({"ext":3})", kAll, "3"},
    {1, iy1D, ipColor, 5, R"({"i64":4294901760})", kAll, "4294901760"},
    {1, iyPoint, ipFloat, 1, R"({"ext":3})", kAll, "3"},
    {1, iyPoint, ipFloat, 2, R"({"ext":3})", kAll, "3"},
    {1, iyTwoPoint, ipFloat, 1, R"({"ext":3})", kAll, "3"},
    {1, iyTwoPoint, ipFloat, 2, R"({"ext":3})", kAll, "3"},
    {1, iyTwoPoint, ipFloat, 3, R"({"ext":77})", kTwoPoints, nullptr},
    {1, iyTwoPoint, ipFloat, 4, R"({"ext":77})", kTwoPoints, nullptr},
    {1, iyWidthHeight, ipFloat, 1, R"({"ext":25})", kSized, "25"},
    {1, iyWidthHeight, ipFloat, 2, R"({"ext":25})", kSized, "25"},
    {1, iyCenter, ipFloat, 1, R"({"ext":22})", kCenter, "22"},
    {1, iyCenter, ipFloat, 2, R"({"ext":20})", kCenter, "20"},
    {1, iyRadio, ipFloat, 1, R"({"ext":2})", kRadio, "2"},
    {1, iyRadio, ipFloat, 2, R"({"ext":7})", {itEllipse}, "7"},
    {1, iyRadio, ipFloat, 3, R"({"ext":7})", {itEllipse}, "7"},
    {1, iyRadio, ipList, 10, R"({"int":1})", kAngle, "1"},
    {1, iyBorder, ipFloat, 1, R"({"ext":0.75})", kAll, "0.75"},
    {1, iyBorder, ipFloat, 3, R"({"ext":2})", kRadio, "2"},
    {1, iyBorder, ipColor, 2, R"({"i64":4294901760})", kAll, "4294901760"},
    {1, iyBorder, ipList, 1, R"({"int":3})", kStyle, "3"},
    {1, iySize, ipFloat, 1, R"({"ext":3.5})", kTerm, "3.5"},
    {1, iySize, ipFloat, 2, R"({"ext":3.5})", kTerm, "3.5"},
    {1, iy2D, ipFloat, 3, R"({"ext":2})", {itRectangle, itCircle}, "2"},
    {1, iy2D, ipFloat, 4, R"({"ext":2})", kRadio, "2"},
    {1, iy2D, ipColor, 1, R"({"i64":4294901760})", kBack, "4294901760"},
    {1, iy2D, ipAlpha, 1, R"({"int":128})", k2D, "128"},
    {1, iy2D, ipAlpha, 2, R"({"int":128})", {itText}, "128"},
    {1, iy2D, ipBool, 2, R"({"bol":false})", kFilled, "false"},
    {1, iyBack, ipColor, 1, R"({"i64":4294901760})", kBack, "4294901760"},
    {1, iyBack, ipAlpha, 1, R"({"int":128})", k2D, "128"},
    {1, iyBack, ipAlpha, 2, R"({"int":128})", kBack, "128"},
    {1, iyBack, ipBool, 2, R"({"bol":false})", kFilled, "false"},
    {1, iyFrame, ipColor, 4, R"({"i64":4294901760})", k2D, "4294901760"},
    {1, iyFrame, ipAlpha, 4, R"({"int":128})", k2D, "128"},
    {1, iyBackBarcode, ipColor, 1, R"({"i64":4294901760})", kAll, "4294901760"},
    {1, iyBackBarcode, ipColor, 2, R"({"i64":4294901760})", kBack, "4294901760"},
    {1, iyBackBarcode, ipAlpha, 1, R"({"int":128})", k2D, "128"},
    {1, iyBackBarcode, ipAlpha, 2, R"({"int":128})", kBack, "128"},
    {1, iyBackBarcode, ipBool, 3, R"({"bol":false})", kFilled, "false"},
    // Connectors, ratings and gauges (their shared cells), packages, sectors, symbols.
    {2, iyLink, ipList, 1, R"({"int":3})", {itLink}, "3"},
    {2, iyLink, ipList, 2, R"({"int":3})", {itLink}, "3"},
    {2, iyLink, ipList, 3, R"({"int":3})", kTerm, "3"},
    {2, iyLink, ipList, 4, R"({"int":3})", kTerm, "3"},
    {2, iyLink, ipColor, 1, R"({"i64":4294901760})", {itLink}, "4294901760"},
    {2, iyLink, ipColor, 2, R"({"i64":4294901760})", {itLink}, "4294901760"},
    {2, iyLink, ipColor, 3, R"({"i64":4294901760})", kTerm, "4294901760"},
    {2, iyLink, ipColor, 4, R"({"i64":4294901760})", kTerm, "4294901760"},
    {2, iyRank, ipFloat, 1, R"({"ext":3})", kAll, "3"},
    {2, iyRank, ipFloat, 2, R"({"ext":3})", kAll, "3"},
    {2, iyLevel, ipText, 1, R"({"txt":"Label"})", kSText, R"("Label")"},
    {2, iyLevel, ipFloat, 1, R"({"ext":3})", kAll, "3"},
    {2, iyLevel, ipFloat, 2, R"({"ext":3})", kAll, "3"},
    {2, iyPackage, ipText, 1, R"({"txt":"W"})", {itPackage}, R"("W")"},
    {2, iyPackage, ipText, 2, R"({"txt":"L"})", {itPackage}, R"("L")"},
    {2, iyPackage, ipText, 3, R"({"txt":"H"})", {itPackage}, R"("H")"},
    {2, iyPackage, ipText, 4, R"({"txt":"0.0"})", {itPackage}, R"("0.0")"},
    {2, iyPackage, ipFloat, 1, R"({"ext":600})", {itPackage}, "600"},
    {2, iyPackage, ipFloat, 2, R"({"ext":400})", {itPackage}, "400"},
    {2, iyPackage, ipFloat, 3, R"({"ext":20})", {itPackage}, "20"},
    {2, iyPackage, ipFloat, 4, R"({"ext":5})", {itPackage}, "5"},
    {2, iyPackage, ipFloat, 5, R"({"ext":4})", {itPackage}, "4"},
    {2, iyPackage, ipColor, 1, R"({"i64":4294901760})", {itPackage}, "4294901760"},
    {2, iyPackage, ipColor, 2, R"({"i64":4294901760})", {itPackage}, "4294901760"},
    {2, iyPackage, ipList, 1, R"({"int":2})", {itPackage}, "2"},
    {2, iySector, ipFloat, 1, R"({"ext":45})", {itSector}, "45"},
    {2, iySector, ipFloat, 2, R"({"ext":45})", {itSector}, "45"},
    {2, iySymbol, ipFloat, 1, R"({"ext":90})", {itSymbol}, "90"},
    {2, iySymbol, ipFloat, 2, R"({"ext":2})", {itSymbol}, "2"},
    // Ratings: the gap of both stroke rows and the rating's own row (its point cells above).
    {1, iyBorder, ipFloat, 10, R"({"ext":2.5})", {itRank}, "2.5"},
    {1, iy2D, ipFloat, 10, R"({"ext":2.5})", {itRank}, "2.5"},
    {2, iyRank, ipColor, 0, R"({"i64":4278190335})", {itRank}, "4278190335"},
    {2, iyRank, ipAlpha, 0, R"({"int":384})", {itRank}, "128"},
    {2, iyRank, ipBool, 3, R"({"bol":false})", {itRank}, "false"},
    // The low 16 bits: 65546 is 10, 65540 is 4.
    {2, iyRank, ipInt, 4, R"({"int":65546})", {itRank}, "10"},
    {2, iyRank, ipInt, 5, R"({"int":65540})", {itRank}, "4"},
    {2, iyRank, ipList, 6, R"({"int":2})", {itRank}, "2"},
    {2, iyRank, ipList, 7, R"({"txt":"Stars"})", {itRank}, R"("Stars")"},
    {2, iyRank, ipList, 8, R"({"int":3})", {itRank}, "3"},
    // Level gauges: the stored values are the setter's limits (value up to the maximum).
    {2, iyLevel, ipFloat, 3, R"({"ext":400})", {itLevel}, "270"},
    {2, iyLevel, ipFloat, 4, R"({"ext":2000})", {itLevel}, "1000"},
    {2, iyLevel, ipFloat, 5, R"({"ext":150})", {itLevel}, "100"},
    {2, iyLevel, ipColor, 0, R"({"i64":4278190335})", {itLevel}, "4278190335"},
    {2, iyLevel, ipAlpha, 0, R"({"int":128})", {itLevel}, "128"},
    {2, iyLevel, ipBool, 1, R"({"bol":false})", {itLevel}, "false"},
    {2, iyLevel, ipList, 6, R"({"int":2})", {itLevel}, "2"},
    // Tables: detail, grid, margins, the fixed size and the title band.
    {2, iyTable, ipList, 1, R"({"txt":"Lines"})", {itTable}, R"("Lines")"},
    {2, iyTable, ipList, 5, R"({"int":1})", {itTable}, "1"},
    {2, iyTable, ipFloat, 3, R"({"ext":0.5})", {itTable}, "0.5"},
    {2, iyTable, ipColor, 1, R"({"i64":4278190335})", {itTable}, "4278190335"},
    {2, iyTable, ipFloat, 10, R"({"ext":1.5})", {itTable}, "1.5"},
    {2, iyTable, ipFloat, 11, R"({"ext":1.5})", {itTable}, "1.5"},
    {2, iyTable, ipBool, 6, R"({"bol":false})", {itTable}, "false"},
    {2, iyTable, ipText, 1, R"({"txt":"Stock"})", {itTable}, R"("Stock")"},
    {2, iyTable, ipList, 2, R"({"txt":"Courier"})", {itTable}, R"("Courier")"},
    {2, iyTable, ipFloat, 1, R"({"ext":7})", {itTable}, "7"},
    {2, iyTable, ipFloat, 2, R"({"ext":5})", {itTable}, "5"},
    {2, iyTable, ipColor, 2, R"({"i64":4278190335})", {itTable}, "4278190335"},
    {2, iyTable, ipColor, 3, R"({"i64":4278190335})", {itTable}, "4278190335"},
    {2, iyTable, ipAlpha, 1, R"({"int":128})", {itTable}, "128"},
    {2, iyTable, ipBool, 1, R"({"bol":true})", {itTable}, "true"},
    {2, iyTable, ipBool, 2, R"({"bol":true})", {itTable}, "true"},
    {2, iyTable, ipBool, 3, R"({"bol":true})", {itTable}, "true"},
    {2, iyTable, ipBool, 4, R"({"bol":true})", {itTable}, "true"},
    {2, iyTable, ipBool, 5, R"({"bol":true})", {itTable}, "true"},
    // Images: frame, filter, data field, aspect and embedding (the picture cell reads a file,
    // see the image tests).
    {1, iyFrame, ipList, 0, R"({"int":1})", {itImage}, "1"},
    {1, iyFrame, ipFloat, 2, R"({"ext":1.5})", {itImage}, "1.5"},
    {1, iyFrame, ipFloat, 3, R"({"ext":1.5})", {itImage}, "1.5"},
    {2, iyDataImage, ipList, 2, R"({"int":2})", {itImage}, "2"},
    {2, iyImage, ipBool, 1, R"({"bol":false})", {itImage}, "false"},
    {2, iyImage, ipBool, 2, R"({"bol":false})", {itImage}, "false"},
    {2, iyImage, ipList, 3, R"({"txt":"Photo"})", {itImage}, R"("Photo")"},
    {2, iyImage, ipList, 4, R"({"int":1})", {itImage}, "1"},
    {2, iyImage, ipList, 5, R"({"int":2})", {itImage}, "2"},
    {2, iyImage, ipFloat, 6, R"({"ext":1.5})", {itImage}, "1.5"},
    {2, iyImage, ipFloat, 7, R"({"ext":1.5})", {itImage}, "1.5"},
    // Poly-texts: the data source is stored with its marker and shown without it.
    {2, iyPolyText, ipList, 1, R"({"txt":"~Code"})", {itPolyText}, R"("Code")"},
    {2, iyPolyText, ipList, 10, R"({"int":2})", {itPolyText}, "2"},
    {2, iyPolyText, ipList, 2, R"({"int":5})", {itPolyText}, "5"},
    // A poly-text starts as text, which has no bars (see the poly-text test for a code).
    {2, iyPolyText, ipFloat, 5, R"({"ext":0.5})", {}, nullptr},
    {2, iyPolyText, ipFloat, 6, R"({"ext":15})", {}, nullptr},
    {2, iyPolyText, ipFloat, 9, R"({"ext":2.5})", {}, nullptr},
    {2, iyPolyText, ipBool, 1, R"({"bol":false})", {itPolyText}, "false"},
    {2, iyPolyText, ipBool, 2, R"({"bol":true})", {itPolyText}, "true"},
    // Nutri-Score labels.
    {1, iyData, ipList, 2, R"({"int":3})", {itNutriScore}, "3"},
    {1, iyAngle, ipList, 6, R"({"int":1})", {itNutriScore}, "1"},
    {2, iyNutriScore, ipText, 1, R"({"txt":"Score"})", {itNutriScore}, R"("Score")"},
    {2, iyNutriScore, ipList, 1, R"({"int":4})", {itNutriScore}, "4"},
    {2, iyNutriScore, ipBool, 1, R"({"bol":false})", {itNutriScore}, "false"},
    {2, iyNutriScore, ipBool, 2, R"({"bol":true})", {itNutriScore}, "true"},
    {2, iyNutriScore, ipColor, 1, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 2, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 3, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 5, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 6, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 7, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 8, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipColor, 9, R"({"i64":4294901761})", {itNutriScore}, "4294901761"},
    {2, iyNutriScore, ipFloat, 1, R"({"ext":1.5})", {itNutriScore}, "1.5"},
    {2, iyNutriScore, ipFloat, 2, R"({"ext":0.5})", {itNutriScore}, "0.5"},
    {2, iyNutriScore, ipFloat, 3, R"({"ext":1.5})", {itNutriScore}, "1.5"},
    {2, iyNutriScore, ipFloat, 4, R"({"ext":0.5})", {itNutriScore}, "0.5"},
    // Texts, arrow line labels, dimensions, poly-text rotation, the code items.
    {2, iyText, ipBool, 1, R"({"bol":true})", {itText}, "true"},
    {2, iyText, ipBool, 2, R"({"bol":true})", {itText}, "true"},
    {2, iyArrowLine, ipText, 1, R"({"txt":"Label"})", kSText, R"("Label")"},
    {2, iyArrowLine, ipList, 1, R"({"int":2})", {itArrowLine}, "2"},
    {2, iyArrowLine, ipBool, 1, R"({"bol":true})", {itArrowLine}, "true"},
    {2, iyDim, ipText, 2, R"({"txt":"R5"})", {itDim}, R"("R5")"},
    {2, iyDim, ipBool, 1, R"({"bol":false})", {itDim}, "false"},
    {2, iyDimStyle, ipList, 1, R"({"int":1})", {itDim}, "1"},
    {2, iyPolyText, ipList, 8, R"({"int":1})", kAngle, "1"},
    {2, iyBarcode, ipCode, 0, R"({"txt":"ABC-123"})", {itBarcode}, R"("ABC-123")"},
    {2, iyBarcode, ipCode, 9, R"({"txt":"ABC-123"})", {itBarcode}, R"("ABC-123")"},
    {2, iyBarcode, ipList, 1, R"({"int":5})", {itBarcode}, "5"},
    {2, iyBarcode, ipList, 2, R"({"txt":"Field"})", {itBarcode}, R"("Field")"},
    {2, iyBarcode, ipList, 3, R"({"txt":"Courier"})", {itBarcode}, R"("Courier")"},
    {2, iyBarcode, ipFloat, 1, R"({"ext":4})", {itBarcode}, "4"},
    {2, iyBarcode, ipFloat, 5, R"({"ext":0.5})", {itBarcode}, "0.5"},
    {2, iyBarcode, ipFloat, 6, R"({"ext":15})", {itBarcode}, "15"},
    {2, iyBarcode, ipFloat, 9, R"({"ext":2.5})", {itBarcode}, "2.5"},
    {2, iyBarcode, ipColor, 1, R"({"i64":4294901760})", {itBarcode}, "4294901760"},
    {2, iyBarcode, ipColor, 2, R"({"i64":4294901760})", {itBarcode}, "4294901760"},
    {2, iyBarcode, ipBool, 1, R"({"bol":false})", {itBarcode}, "false"},
    {2, iyBarcode, ipBool, 2, R"({"bol":true})", {itBarcode}, "true"},
    {2, iyBarcode, ipBool, 3, R"({"bol":false})", {itBarcode}, "false"},
    {2, iyBarcode, ipAlignHorz, 3, R"({"int":2})", {itBarcode}, "2"},
    {2, iyBarcode, ipMemo, 10, R"({"txt":"PDF"})", {itPDF417}, R"("PDF")"},
    {2, iyBarcode, ipFloat, 10, R"({"ext":0.5})", {itPDF417}, "0.5"},
    {2, iyBarcode, ipFloat, 11, R"({"ext":2})", {itPDF417}, "2"},
    {2, iyBarcode, ipFloat, 12, R"({"ext":4})", {itPDF417}, nullptr},
    {2, iyBarcode, ipInt, 4, R"({"int":10})", {itPDF417}, "10"},
    {2, iyBarcode, ipInt, 5, R"({"int":5})", {itPDF417}, "5"},
    {2, iyBarcode, ipBool, 4, R"({"bol":true})", {itPDF417}, "true"},
    {2, iyBarcode, ipMemo, 11, R"({"txt":"DM"})", {itDataMatrix}, R"("DM")"},
    {2, iyBarcode, ipFloat, 13, R"({"ext":0.5})", {itDataMatrix}, "0.5"},
    {2, iyBarcode, ipFloat, 14, R"({"ext":0.5})", {itDataMatrix}, "0.5"},
    {2, iyBarcode, ipFloat, 15, R"({"ext":2})", {itDataMatrix}, nullptr},
    {2, iyBarcode, ipMemo, 12, R"({"txt":"QR 2"})", {itQRCode}, R"("QR 2")"},
    {2, iyBarcode, ipFloat, 16, R"({"ext":0.5})", {itQRCode}, "0.5"},
    {2, iyBarcode, ipFloat, 17, R"({"ext":0.5})", {itQRCode}, "0.5"},
    {2, iyBarcode, ipFloat, 18, R"({"ext":2})", {itQRCode}, nullptr},
    {2, iyBarcode, ipList, 8, R"({"int":1})", kAngle, "1"},
};

std::string Name(const TKinds& aKinds) {
    std::string s;
    for (TKVTItemType k : aKinds)
        s += std::to_string(int(k)) + " ";
    return s;
}

TEST(PropTables, EveryCellChangesExactlyTheItemsItAppliesTo) {
    TVLRMsg::LoadResources(QString());
    TAct::ClearState();
    TAct::fPos1 = 1;
    for (const TCellCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "row " << c.Kind << "/" << c.Type << " cell " << c.Prop
                                        << "/" << c.Id << " " << c.Value);
        TPropLabel doc;
        doc.SetOptions({});
        doc.AddLayer();
        TVLRDimStyle::Create(&doc, true);
        std::vector<TVLRBaseItem*> items;
        std::vector<QByteArray> before;
        for (TKVTItemType kind : RealKinds())
            items.push_back(doc.Add(kind));
        for (auto* it : items)
            before.push_back(StateOf(*it));

        const TPropCell* cell = FindPropCell(c.Kind, c.Type, c.Prop, c.Id);
        ASSERT_NE(cell, nullptr);
        auto result = doc.UpdateProp(TKVTInsProp(c.Prop), c.Kind, c.Type, c.Id,
                                     ParseJson(QByteArray(c.Value)));
        ASSERT_TRUE(result);

        TKinds changed;
        for (size_t i = 0; i < items.size(); ++i)
            if (StateOf(*items[i]) != before[i]) changed.insert(items[i]->ItemType());
        EXPECT_EQ(Name(changed), Name(c.Changed));

        // The result holds the cell's key (and the links of the linked rows) only.
        const std::string key = PropKeyName(cell->Key);
        ASSERT_TRUE(result->contains(key)) << JsonToUtf8(*result).toStdString();
        for (auto it = result->begin(); it != result->end(); ++it)
            EXPECT_TRUE(it.key() == key || it.key() == "Link") << it.key();
        EXPECT_TRUE(ParseJson(QByteArray(c.Value)).contains(key));
        if (c.Result) {
            const TJson want = ParseJson(QByteArray(c.Result));
            const TJson& got = (*result)[key];
            if (want.is_number() && got.is_number())
                EXPECT_NEAR(got.get<double>(), want.get<double>(), 1e-5);
            else
                EXPECT_EQ(got, want);
        }
    }
    TAct::ClearState();
}

// The same cells on a document that records undo steps: an edit marks the document
// modified, one undo gives back exactly every item whose rows show the cell, and one redo
// the edit again. (Some addresses of the tables are shown by no item's rows; the inspector
// never sends those.)
TEST(PropTables, EveryCellShownIsOneUndoStep) {
    TVLRMsg::LoadResources(QString());
    TAct::ClearState();
    TAct::fPos1 = 1;
    int undone = 0;
    for (const TCellCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "row " << c.Kind << "/" << c.Type << " cell " << c.Prop
                                        << "/" << c.Id << " " << c.Value);
        TPropLabel doc;
        doc.SetOptions({loUndoRedo});
        doc.AddLayer();
        TVLRDimStyle::Create(&doc, true);
        std::vector<TVLRBaseItem*> items;
        for (TKVTItemType kind : RealKinds())
            items.push_back(doc.Add(kind));
        // The inspector shows the identity row for one selected item only.
        if (c.Type == iyID && c.Kind == 1) {
            doc.ClearSelection(false);
            doc.AddToSelection(items.front(), false);
        }
        doc.SetModified(false);
        std::vector<QByteArray> before;
        std::vector<bool> shown;
        for (auto* it : items) {
            before.push_back(StateOf(*it));
            shown.push_back(!ReadPropCell(*it, c.Prop, c.Kind, c.Type, c.Id).is_null());
        }
        const int32_t undo = doc.UndoCount();

        ASSERT_TRUE(doc.UpdateProp(TKVTInsProp(c.Prop), c.Kind, c.Type, c.Id,
                                   ParseJson(QByteArray(c.Value))));
        std::vector<QByteArray> after;
        bool changedShown = false;
        for (size_t i = 0; i < items.size(); ++i) {
            after.push_back(StateOf(*items[i]));
            changedShown = changedShown || (shown[i] && after[i] != before[i]);
        }
        if (after == before) continue;
        EXPECT_TRUE(doc.Modified());
        if (!changedShown) continue;
        ASSERT_GT(doc.UndoCount(), undo);

        doc.Undo();
        ++undone;
        EXPECT_EQ(doc.UndoCount(), undo);
        for (size_t i = 0; i < items.size(); ++i) {
            if (shown[i]) {
                EXPECT_EQ(StateOf(*items[i]), before[i])
                    << "undo of kind " << int(items[i]->ItemType());
            }
        }
        doc.Redo();
        for (size_t i = 0; i < items.size(); ++i) {
            if (shown[i]) {
                EXPECT_EQ(StateOf(*items[i]), after[i])
                    << "redo of kind " << int(items[i]->ItemType());
            }
        }
    }
    // Nearly every case is one the inspector shows.
    EXPECT_GT(undone, 100);
    TAct::ClearState();
}

} // namespace
} // namespace kvt::test
