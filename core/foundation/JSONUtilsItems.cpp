// The builders of item-specific inspector rows (kind 2): codes, images, tables, poly-text,
// rating, level gauge, Nutri-Score, package, symbol, sector, dimension, connector, arrow line.

#include "core/foundation/JSONUtils.h"
#include "core/foundation/JSONUtilsCells.h"

namespace kvt {

using namespace insrow;

namespace {

// Angle cells show degrees with the masculine ordinal indicator U+00BA, as the users know it.
const char* const kDegrees = "0 \xC2\xB0"; // "0 °" in UTF-8

void Add2DCode(TJson& rows, const cells::TCodeCells& n, const QString& code, float barWidth,
               float barHeight, float factor) {
    TJson memo = NewRow(2, iyBarcode, 1, 26);
    TCell(memo, 1, n.Code, ic11, Prop("Code"), Val(code)).NoCaption(4);
    rows.push_back(std::move(memo));

    TJson sizes = NewRow(2, iyBarcode, 3, 36);
    TCell(sizes, 1, n.BarWidth, ic13, Prop("BarWidth"), Val(barWidth))
        .Numbers("0.00 mm", "0.00", 0.01, 0.1, 10);
    TCell(sizes, 2, n.BarHeight, ic23, Prop("BarHeight"), Val(barHeight))
        .Numbers("0.00 mm", "0.00", 0.01, 0.5, 10);
    TCell(sizes, 3, n.Factor, ic33, Prop("Factor"), Val(factor))
        .Numbers("0.00", "0.00", 0.01, 0, 6);
    rows.push_back(std::move(sizes));
}

// The bar sizes and the number and checksum switches of a 1D code, shared by the barcode and
// the poly-text items; only the height step differs.
void AddBarRows(TJson& rows, int32_t type, float barWidth, float barHeight, double heightStep,
                bool showNumber, bool checksum) {
    TJson bars = NewRow(2, type, 2, 36);
    TCell(bars, 1, cells::bars::BarWidth, ic12, Prop("BarWidth"), Val(barWidth))
        .Numbers("0.00 mm", "0.00", 0.01, 0.1, 100);
    TCell(bars, 2, cells::bars::BarHeight, ic22, Prop("BarHeight"), Val(barHeight))
        .Numbers("0.00 mm", "0.00", heightStep, 2, 100);
    rows.push_back(std::move(bars));

    TJson flags = NewRow(2, type, 2, 36);
    TCell(flags, 1, cells::bars::ShowNumber, ic12, Prop("ShowNumber"), Val(showNumber));
    TCell(flags, 2, cells::bars::Checksum, ic22, Prop("Checksum"), Val(checksum));
    rows.push_back(std::move(flags));
}

} // namespace

void TJSONUtils::AddPropLevel(TJson& rows, TAlphaColor valueColor, float angleGap, float maximum,
                              float value, TKVTLevelType style) {
    TJson colors = NewRow(2, iyLevel, 3, 36);
    TCell(colors, 1, cells::level::ValueColor, ic13, Prop("ValueColor"), Color(valueColor));
    TCell(colors, 2, cells::level::Alpha, ic23, Prop("Alpha"), Alpha(valueColor)).AlphaRange();
    TCell(colors, 3, cells::level::AngleGap, ic33, Prop("AngleGap"), Val(angleGap))
        .Numbers(kDegrees, "0", 1, 0, 270);
    rows.push_back(std::move(colors));

    TJson values = NewRow(2, iyLevel, 3, 38);
    TCell(values, 1, cells::level::Maximum, ic13, Prop("Maximum"), Val(maximum))
        .Set("M", 0.0)
        .Set("X", 1000.0)
        .Set("I", 1.0);
    TCell(values, 2, cells::level::Value, ic23, Prop("Value"), Val(value))
        .Set("M", 0.0)
        .Set("X", 1000.0)
        .Set("I", 1.0);
    TCell(values, 3, cells::level::Type, ic33, Prop("LevelType"), Ord(style)).List(lpLevel);
    rows.push_back(std::move(values));
}

void TJSONUtils::AddPropBarcode(TJson& rows, const QString& code, const QString& field,
                                const QString& fontName, TKVTBarType symbology, float barWidth,
                                float barHeight, float fontHeight, float factor, bool showNumber,
                                bool checksum, TKVTAngle angle, TKVTHorzAlign align) {
    TJson codeRow = NewRow(2, iyBarcode, 1, 38);
    TCell(codeRow, 1, cells::barcode::Code, ic11, Prop("Code"), Val(code)).NoAT();
    rows.push_back(std::move(codeRow));

    TJson kind = NewRow(2, iyBarcode, 2, 38);
    TCell(kind, 1, cells::barcode::Symbology, ic12, Prop("Barcode"), Ord(symbology)).List(lpBarcode);
    TCell(kind, 2, cells::barcode::Field, ic22, Prop("Field"), Val(field)).List(lpField);
    rows.push_back(std::move(kind));

    AddBarRows(rows, iyBarcode, barWidth, barHeight, 0.2, showNumber, checksum);

    TJson font = NewRow(2, iyBarcode, 1, 38);
    TCell(font, 1, cells::barcode::FontName, ic11, Prop("FontName"), Val(fontName)).Left().List(lpFont);
    rows.push_back(std::move(font));

    TJson text = NewRow(2, iyBarcode, 2, 38);
    TCell(text, 1, cells::barcode::FontHeight, ic12, Prop("FontHeight"), Val(fontHeight))
        .Numbers("0.00 mm", "0.00", 0.1, 1, 300);
    TCell(text, 2, cells::bars::Angle, ic22, Prop("Angle"), Ord(angle)).List(lpAngle);
    rows.push_back(std::move(text));

    TJson scale = NewRow(2, iyBarcode, 1, 36);
    TCell(scale, 1, cells::bars::Factor, ic13, Prop("Factor"), Val(factor))
        .Numbers("0.00", "0.00", 0.01, 0.01, 6);
    rows.push_back(std::move(scale));

    TJson alignRow = NewRow(2, iyBarcode, 1, 26);
    TCell(alignRow, 1, cells::barcode::Align, ic11, Prop("Align"), Ord(align)).NoTitle().TV(0);
    rows.push_back(std::move(alignRow));
}

void TJSONUtils::AddPropRank(TJson& rows, TAlphaColor emptyColor, bool drawEmpty, int32_t maximum,
                             int32_t value, TKVTRankType symbol, TKVTRankPos layout,
                             const QString& field, bool withGap, float gap) {
    TJson empty = NewRow(2, iyRank, 3, 36);
    TCell(empty, 1, cells::rank::EmptyColor, ic13, Prop("EmptyCol"), Color(emptyColor));
    TCell(empty, 2, cells::rank::Alpha, ic23, Prop("Alpha"), Alpha(emptyColor)).AlphaRange();
    TCell(empty, 3, cells::rank::DrawEmpty, ic33, Prop("DrawEmpty"), Val(drawEmpty));
    rows.push_back(std::move(empty));

    TJson counts = NewRow(2, iyRank, 3, 38);
    TCell(counts, 1, cells::rank::Maximum, ic13, Prop("Maximum"), Val(maximum))
        .Set("M", 1)
        .Set("X", 50);
    TCell(counts, 2, cells::rank::Position, ic23, Prop("Value"), Val(value))
        .Set("M", 0)
        .Set("X", 20);
    TCell(counts, 3, cells::rank::Pos, ic33, Prop("RankPos"), Ord(layout)).Left().List(lpRankPos);
    rows.push_back(std::move(counts));

    TJson kind = NewRow(2, iyRank, 2, 38);
    TCell(kind, 1, cells::rank::Type, ic12, Prop("RankType"), Ord(symbol)).List(lpRank);
    TCell(kind, 2, cells::rank::Field, ic22, Prop("Field"), Val(field)).List(lpFieldInt);
    rows.push_back(std::move(kind));

    if (!withGap) return;
    const int32_t pos = PosProp(rows, 1, iyBorder);
    if (pos < 0) return;
    TJson& border = rows[static_cast<size_t>(pos)];
    border["N"] = 3;
    // The gap replaces whatever cell 3 held (the line type): drop its keys first so that no
    // "List3" of the old cell is left on a number cell.
    for (const char* stem : {"Prop", "Name", "P", "Value", "C", "T", "AT", "TV", "List", "F", "FE",
                             "M", "X", "I", "L", "W", "H"})
        border.erase(Key(stem, 3));
    TCell(border, 3, cells::rank::Gap, ic33, Prop("Gap"), Val(gap))
        .Numbers("0.00 mm", "0.00", 0.1, 0, 40);
}

void TJSONUtils::AddPropDataMatrix(TJson& rows, const QString& code, float barWidth,
                                   float barHeight, float factor) {
    Add2DCode(rows, cells::datamatrix::Code, code, barWidth, barHeight, factor);
}

void TJSONUtils::AddPropPDF417(TJson& rows, const QString& code, float barWidth, float barHeight,
                               float factor) {
    Add2DCode(rows, cells::pdf417::Code, code, barWidth, barHeight, factor);
}

void TJSONUtils::AddPropQRCode(TJson& rows, const QString& code, float barWidth, float barHeight,
                               float factor) {
    Add2DCode(rows, cells::qrcode::Code, code, barWidth, barHeight, factor);
}

void TJSONUtils::AddPropDim(TJson& rows, const QString& text, bool textMeasure) {
    TJson row = NewRow(2, iyDim, 2, 38);
    TCell(row, 1, cells::dim::TextMeasure, ic12, Prop("TextMeasure"), Val(textMeasure));
    TCell(row, 2, cells::dim::Text, ic22, Prop("Text"), Val(text)).TV(14);
    rows.push_back(std::move(row));
}

void TJSONUtils::AddPropDimStyle(TJson& rows, int32_t styleIndex) {
    TJson row = NewRow(2, iyDimStyle, 1, 38);
    TCell(row, 1, cells::dim::Style, ic12, Dialog("DimStyle"), Val(styleIndex)).TV(14).List(lpDimStyle);
    rows.push_back(std::move(row));
}

void TJSONUtils::AddPropFontsPackage(TJson& rows, float fontHeight, float boxFontHeight) {
    TJson row = NewRow(2, iyPackage, 2, 38);
    TCell(row, 1, cells::package::FontHeight, ic12, Prop("FontHeight"), Val(fontHeight))
        .Numbers("0.00 mm", "0.00", 0.1, 1, 300);
    TCell(row, 2, cells::package::BoxFontHeight, ic22, Prop("FontBox"), Val(boxFontHeight))
        .Numbers("0.00 mm", "0.00", 0.1, 1, 300);
    rows.push_back(std::move(row));
}

void TJSONUtils::AddPropColsPackage(TJson& rows, TAlphaColor fontColor, TAlphaColor sizeColor,
                                    TKVTPackageStyle style, const QString& format) {
    TJson colors = NewRow(2, iyPackage, 2, 36);
    TCell(colors, 1, cells::package::FontColor, ic12, Prop("FontColor"), Color(fontColor));
    TCell(colors, 2, cells::package::SizeColor, ic22, Prop("SizeColor"), Color(sizeColor));
    rows.push_back(std::move(colors));

    TJson look = NewRow(2, iyPackage, 2, 36);
    TCell(look, 1, cells::package::Style, ic12, Prop("Style"), Ord(style)).List(lpBoxStyle);
    TCell(look, 2, cells::package::Format, ic22, Prop("Format"), Val(format));
    rows.push_back(std::move(look));
}

void TJSONUtils::AddPropSizePackage(TJson& rows, float width, float length, float height,
                                    const QString& widthText, const QString& lengthText,
                                    const QString& heightText) {
    TJson sizes = NewRow(2, iyPackage, 3, 36);
    TCell(sizes, 1, cells::package::Width, ic13, Prop("Width"), Val(width))
        .Numbers("0", "0", 1, 0, 10000);
    TCell(sizes, 2, cells::package::Length, ic23, Prop("Length"), Val(length))
        .Numbers("0", "0", 1, 0, 10000);
    TCell(sizes, 3, cells::package::Height, ic33, Prop("Height"), Val(height))
        .Numbers("0", "0", 1, 0, 10000);
    rows.push_back(std::move(sizes));

    TJson texts = NewRow(2, iyPackage, 3, 28);
    TCell(texts, 1, cells::package::NameWidth, ic13, Prop("Width"), Val(widthText)).NoCaption(4);
    TCell(texts, 2, cells::package::NameLength, ic23, Prop("Length"), Val(lengthText)).NoCaption(4);
    TCell(texts, 3, cells::package::NameHeight, ic33, Prop("Height"), Val(heightText)).NoCaption(4);
    rows.push_back(std::move(texts));
}

void TJSONUtils::AddPropImage(TJson& rows, const QString& image, const QString& field,
                              bool keepAspect, bool embedded, TKVTImgFilter filter, TKVTFrame frame,
                              float radius, float padding) {
    TJson file = NewRow(2, iyImage, 1, 26);
    TCell(file, 1, cells::image::File, ic11, Prop("Image"), Val(image)).NoCaption(4);
    rows.push_back(std::move(file));

    TJson flags = NewRow(2, iyImage, 2, 34);
    TCell(flags, 1, cells::image::Aspect, ic12, Prop("Aspect"), Val(keepAspect));
    TCell(flags, 2, cells::image::Embedded, ic22, Prop("Embeded"), Val(embedded));
    rows.push_back(std::move(flags));

    TJson source = NewRow(2, iyImage, 2, 38);
    TCell(source, 1, cells::image::Field, ic12, Prop("Field"), Val(field)).List(lpFieldImg);
    TCell(source, 2, cells::image::Filter, ic22, Prop("Filter"), Ord(filter)).List(lpFilterImg);
    rows.push_back(std::move(source));

    TJson framing = NewRow(2, iyImage, 3, 38);
    TCell(framing, 1, cells::image::Frame, ic13, Prop("Frame"), Ord(frame)).List(lpFrame);
    TCell(framing, 2, cells::image::Radius, ic23, Prop("Radio"), Val(radius))
        .Numbers("0.00 mm", "0.00", 0.1, 10, 300);
    TCell(framing, 3, cells::image::Padding, ic33, Prop("Padding"), Val(padding))
        .Numbers("0.00 mm", "0.00", 0.2, 10, 300);
    rows.push_back(std::move(framing));
}

void TJSONUtils::AddPropLink(TJson& rows, TKVTTermType source, TKVTTermType dest,
                             TAlphaColor fromColor, TAlphaColor toColor, int32_t sourceNumber,
                             int32_t destNumber, int32_t fromColorNumber, int32_t toColorNumber) {
    TJson ends = NewRow(2, iyLink, 2, 38);
    TCell(ends, 1, ipList, ic12, Prop("Source"), sourceNumber, Ord(source)).List(lpTerm);
    TCell(ends, 2, ipList, ic22, Prop("Dest"), destNumber, Ord(dest)).List(lpTerm);
    rows.push_back(std::move(ends));

    TJson colors = NewRow(2, iyLink, 2, 36);
    TCell(colors, 1, ipColor, ic12, Prop("FromColor"), fromColorNumber, Color(fromColor));
    TCell(colors, 2, ipColor, ic22, Prop("ToColor"), toColorNumber, Color(toColor));
    rows.push_back(std::move(colors));
}

void TJSONUtils::AddPropNutri(TJson& rows, const QString& title, float margin, float gap,
                              float valueGap, float innerRadius, TAlphaColor valueColor,
                              TAlphaColor titleColor, TAlphaColor letterColor, TAlphaColor colorA,
                              TAlphaColor colorB, TAlphaColor colorC, TAlphaColor colorD,
                              TAlphaColor colorE, bool showTitle, bool blackWhite) {
    TJson colors = NewRow(2, iyNutriScore, 3, 36);
    TCell(colors, 1, cells::nutri::ValueColor, ic13, Prop("ValueColor"), Color(valueColor));
    TCell(colors, 2, cells::nutri::TitleColor, ic23, Prop("TitleColor"), Color(titleColor));
    TCell(colors, 3, cells::nutri::CharColor, ic33, Prop("CharColor"), Color(letterColor));
    rows.push_back(std::move(colors));

    // The class letters are the same in every language.
    TJson classes = NewRow(2, iyNutriScore, 5, 36);
    const TAlphaColor classColors[5] = {colorA, colorB, colorC, colorD, colorE};
    const TKVTInsCol columns[5] = {ic15, ic25, ic35, ic45, ic55};
    const TItemCell letters[5] = {cells::nutri::AColor, cells::nutri::BColor, cells::nutri::CColor,
                                  cells::nutri::DColor, cells::nutri::EColor};
    for (int i = 0; i < 5; ++i)
        TCell(classes, i + 1, letters[i], columns[i], QString(QChar(u'A' + i)),
              Color(classColors[i]));
    rows.push_back(std::move(classes));

    TJson heading = NewRow(2, iyNutriScore, 2, 36);
    TCell(heading, 1, cells::nutri::Title, ic12, Prop("Title"), Val(title));
    TCell(heading, 2, cells::nutri::ShowTitle, ic22, Prop("ShowTitle"), Val(showTitle));
    rows.push_back(std::move(heading));

    TJson gaps = NewRow(2, iyNutriScore, 3, 36);
    TCell(gaps, 1, cells::nutri::Margin, ic13, Prop("Margin"), Val(margin))
        .Numbers("0.0", "0.0", 0.1, 0, 10);
    TCell(gaps, 2, cells::nutri::Gap, ic23, Prop("Gap"), Val(gap)).Numbers("0.0", "0.0", 0.1, 0, 5);
    TCell(gaps, 3, cells::nutri::GapValue, ic33, Prop("GapValue"), Val(valueGap))
        .Numbers("0.0", "0.0", 0.1, 0, 5);
    rows.push_back(std::move(gaps));

    TJson look = NewRow(2, iyNutriScore, 2, 36);
    TCell(look, 1, cells::nutri::InnerRadio, ic12, Prop("InnerRadio"), Val(innerRadius))
        .Numbers("0.0", "0.0", 0.1, 0, 10);
    TCell(look, 2, cells::nutri::BlackWhite, ic22, Prop("BlackWhite"), Val(blackWhite));
    rows.push_back(std::move(look));
}

void TJSONUtils::AddPropPolyText(TJson& rows, const QString& dataSource, TKVTPolyType kind,
                                 TKVTBarType symbology, float barWidth, float barHeight,
                                 float factor, bool showNumber, bool checksum, TKVTAngle angle) {
    TJson data = NewRow(2, iyPolyText, 2, 38);
    TCell(data, 1, cells::polytext::Data, ic12, Prop("Data"), Val(dataSource)).List(lpMasterDetail);
    TCell(data, 2, cells::polytext::Elements, ic22, QString(), Val(QString())).NoCaption(4);
    rows.push_back(std::move(data));

    TJson type = NewRow(2, iyPolyText, 2, 38);
    TCell(type, 1, cells::polytext::PolyType, ic12, Prop("PolyType"), Ord(kind)).List(lpPolyText);
    TCell(type, 2, cells::bars::Symbology, ic22, Prop("Barcode"), Ord(symbology)).List(lpBarcode);
    rows.push_back(std::move(type));

    // QR modules are square, so their height steps as finely as their width.
    AddBarRows(rows, iyPolyText, barWidth, barHeight, kind == poQR ? 0.01 : 0.2, showNumber,
               checksum);

    TJson scale = NewRow(2, iyPolyText, 2, 38);
    TCell(scale, 1, cells::bars::Factor, ic12, Prop("Factor"), Val(factor))
        .Numbers("0.00", "0.00", 0.01, 0.01, 6);
    TCell(scale, 2, cells::bars::Angle, ic22, Prop("Angle"), Ord(angle)).List(lpAngle);
    rows.push_back(std::move(scale));
}

void TJSONUtils::AddPropSector(TJson& rows, float startAngle, float sweepAngle) {
    TJson row = NewRow(2, iySector, 2, 36);
    TCell(row, 1, cells::sector::StartAngle, ic12, Prop("StartAngle"), Val(startAngle))
        .Numbers(kDegrees, "0", 1, -359, 360);
    TCell(row, 2, cells::sector::SweepAngle, ic22, Prop("SweepAngle"), Val(sweepAngle))
        .Numbers(kDegrees, "0", 1, 0, 360);
    rows.push_back(std::move(row));
}

void TJSONUtils::AddPropSymbol(TJson& rows, float angle, float scale) {
    TJson row = NewRow(2, iySymbol, 2, 36);
    TCell(row, 1, cells::symbol::Angle, ic12, Prop("Angle"), Val(angle))
        .Numbers("0", "0", 1, 0, 360);
    TCell(row, 2, cells::symbol::Scale, ic22, Prop("Scale"), Val(scale))
        .Numbers("0.00", "0.00", 0.05, 0.1, 50);
    rows.push_back(std::move(row));
}

void TJSONUtils::AddPropTable(TJson& rows, const QString& dataSource, TVLRGrid grid, bool fixedSize,
                              float gridWidth, TAlphaColor gridColor) {
    TJson data = NewRow(2, iyTable, 2, 38);
    TCell(data, 1, cells::table::Data, ic12, Prop("Data"), Val(dataSource)).List(lpDetail);
    TCell(data, 2, ipTable, ic22, Prop("Table"), 2, Val(QString())).NoCaption(8);
    rows.push_back(std::move(data));

    TJson layout = NewRow(2, iyTable, 2, 38);
    TCell(layout, 1, cells::table::GridType, ic12, Prop("GridType"), Ord(grid)).List(lpGridType);
    TCell(layout, 2, cells::table::FixedSize, ic22, Prop("FixedSize"), Val(fixedSize));
    rows.push_back(std::move(layout));

    TJson lines = NewRow(2, iyTable, 2, 36);
    TCell(lines, 1, cells::table::GridWidth, ic12, Prop("GridWidth"), Val(gridWidth))
        .Numbers("0.00 mm", "0.00", 0.1, 0.1, 5);
    TCell(lines, 2, cells::table::GridColor, ic22, Prop("GridColor"), Color(gridColor));
    rows.push_back(std::move(lines));
}

void TJSONUtils::AddPropTableTitle(TJson& rows, const QString& title, const QString& fontName,
                                   bool showTitle, bool fill, bool bold, bool italic,
                                   bool underline, TAlphaColor fontColor, TAlphaColor backColor,
                                   float titleHeight, float fontHeight) {
    TJson band = NewRow(2, iyTable, 2, 36);
    TCell(band, 1, cells::table::ShowTitle, ic12, Prop("ShowTitle"), Val(showTitle));
    TCell(band, 2, cells::table::TitleHeight, ic22, Prop("TitleHeight"), Val(titleHeight))
        .Numbers("0.00 mm", "0.00", 0.1, 0.1, 50);
    rows.push_back(std::move(band));

    TJson back = NewRow(2, iyTable, 3, 36);
    TCell(back, 1, cells::table::BackColor, ic13, Prop("BackColor"), Color(backColor));
    TCell(back, 2, cells::table::BackAlpha, ic23, Prop("Alpha"), Alpha(backColor)).AlphaRange();
    TCell(back, 3, cells::table::Fill, ic33, Prop("Fill"), Val(fill));
    rows.push_back(std::move(back));

    TJson text = NewRow(2, iyTable, 1, 38);
    TCell(text, 1, cells::table::Title, ic11, Prop("Title"), Val(title)).Left().TV(14);
    rows.push_back(std::move(text));

    TJson font = NewRow(2, iyTable, 2, 36);
    TCell(font, 1, cells::table::FontColor, ic12, Prop("FontColor"), Color(fontColor));
    TCell(font, 2, cells::table::FontHeight, ic22, Prop("FontHeight"), Val(fontHeight))
        .Numbers("0.00 mm", "0.00", 0.1, 1, 300);
    rows.push_back(std::move(font));

    rows.push_back(FontStyleRow(2, iyTable, fontName, cells::table::FontName.Id, bold,
                                cells::table::Bold.Id, italic, cells::table::Italic.Id, underline,
                                cells::table::Underline.Id));
}

void TJSONUtils::AddPropArrowLine(TJson& rows, TKVTTextPos textPos, const QString& text,
                                  bool textMeasure) {
    TJson place = NewRow(2, iyArrowLine, 2, 36);
    TCell(place, 1, cells::arrowline::TextPos, ic12, Prop("TextPos"), Ord(textPos)).List(lpTextPos);
    TCell(place, 2, cells::arrowline::TextMeasure, ic22, Prop("TextMeasure"), Val(textMeasure));
    rows.push_back(std::move(place));

    TJson caption = NewRow(2, iyArrowLine, 1, 38);
    TCell(caption, 1, cells::arrowline::Text, ic11, Prop("Text"), Val(text)).Left().TV(14);
    rows.push_back(std::move(caption));
}

} // namespace kvt
