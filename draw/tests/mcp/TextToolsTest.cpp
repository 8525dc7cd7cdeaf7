// The tools that create texts, rich-text and paragraph boxes, codes and poly-texts: defaults,
// argument rules and replies. Whether the codes read back is CodeToolsDecodeTest's.

#include "CreationTesting.h"
#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/CodeItem.h"
#include "core/barcodes/PolyText.h"
#include "core/document/items/Layer.h"
#include "core/items/Para.h"
#include "core/items/RichText.h"
#include "core/items/Text.h"
#include "draw/factory/Factory.h"

namespace kvt::test {
namespace {

TEST(McpTextTools, BarcodeDefaultsAndSymbologyWords) {
    F f;
    const TJson r = f.Call(QStringLiteral("add_barcode"));
    TVLRBaseItem* item = NewItem(f, r);
    ASSERT_NE(item, nullptr) << Text(r);
    auto& bar = As<TVLRBaseBarcode>(item);
    EXPECT_EQ(bar.CodeType(), btCODE128AUTO);
    EXPECT_EQ(bar.GetAnsiCode(), QByteArray("123456789"));
    EXPECT_NEAR(item->GetPointX(1), 0, 1e-6);
    EXPECT_EQ(Text(r),
              "Barcode added: id=" + Id(item) + " type=CODE128 code=\"123456789\" at (0.0, 0.0)");

    struct TCase {
        const char* Word;
        TKVTBarType Type;
    };
    const TCase cases[] = {{"itf", btINTER_25},
                           {" Ean13 ", btEAN13},
                           {"code128c", btCODE128C},
                           {"POSTNET", btPOSTNET},
                           {"msi", btMSI}};
    // A word outside the list is refused, not drawn as another symbology.
    EXPECT_TRUE(Text(f.Call(QStringLiteral("add_barcode"),
                            std::string(R"({"code":"12345670","barcode_type":"qr"})")))
                    .starts_with(R"(Argument "barcode_type" must be one of EAN13)"));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Word);
        const TJson one =
            f.Call(QStringLiteral("add_barcode"),
                   std::string(R"({"code":"12345670","barcode_type":")") + c.Word + "\"}");
        TVLRBaseItem* b = NewItem(f, one);
        ASSERT_NE(b, nullptr) << Text(one);
        EXPECT_EQ(As<TVLRBaseBarcode>(b).CodeType(), c.Type);
        // The word as the caller wrote it.
        EXPECT_NE(Text(one).find(std::string(" type=") + c.Word + " code="), std::string::npos)
            << Text(one);
    }
}

TEST(McpTextTools, BarcodeSizesAreMillimetresAndFlagsAreOneOrZero) {
    F f;
    f.Call(QStringLiteral("setup_drawing"), std::string(R"({"units":"inch"})"));
    TVLRBaseItem* item =
        NewItem(f, f.Call(QStringLiteral("add_barcode"),
                          std::string(R"({"code":"ABC","barcode_type":"CODE39","bar_width":0.5,
                   "bar_height":12,"padding_x":0,"padding_y":2,"show_number":0,"checksum":1,
                   "font_name":"Courier","font_height":3,"color":"#FF0000","back_color":"#FFFF00"})")));
    ASSERT_NE(item, nullptr);
    auto& bar = As<TVLRBaseBarcode>(item);
    EXPECT_FLOAT_EQ(bar.GetBarWidth(), 0.5f);
    EXPECT_FLOAT_EQ(bar.GetBarHeight(), 12.0f);
    EXPECT_FLOAT_EQ(bar.GetPaddingX(), 0.0f);
    EXPECT_FLOAT_EQ(bar.GetPaddingY(), 2.0f);
    EXPECT_FALSE(bar.GetShowNumber());
    EXPECT_TRUE(bar.CheckSum());
    EXPECT_EQ(bar.GetFontName(), QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(bar.GetFontHeight(), 3.0f);
    EXPECT_EQ(item->Color(), 0xFFFF0000u);
    EXPECT_EQ(bar.GetBackColor(), 0xFFFFFF00u);

    // Sentinels and other flag values leave the item as the factory made it.
    auto* plain = NewItem(f, f.Call(QStringLiteral("add_barcode")));
    auto* kept = NewItem(
        f, f.Call(QStringLiteral("add_barcode"), std::string(R"({"bar_width":0,"bar_height":0,
                                    "show_number":2,"checksum":-1,"font_height":0})")));
    ASSERT_TRUE(plain && kept);
    auto& p = As<TVLRBaseBarcode>(plain);
    auto& k = As<TVLRBaseBarcode>(kept);
    EXPECT_FLOAT_EQ(k.GetBarWidth(), p.GetBarWidth());
    EXPECT_FLOAT_EQ(k.GetBarHeight(), p.GetBarHeight());
    EXPECT_FLOAT_EQ(k.GetPaddingX(), p.GetPaddingX());
    EXPECT_EQ(k.GetShowNumber(), p.GetShowNumber());
    EXPECT_EQ(k.CheckSum(), p.CheckSum());
    EXPECT_FLOAT_EQ(k.GetFontHeight(), p.GetFontHeight());
}

TEST(McpTextTools, TwoDimensionalCodesTakeModulesFactorsAndQuietZones) {
    for (const char* tool : {"add_qrcode", "add_datamatrix", "add_pdf417"}) {
        SCOPED_TRACE(tool);
        F f;
        auto* plain =
            NewItem(f, f.Call(QString::fromLatin1(tool), std::string(R"({"code":"A1"})")));
        auto* kept = NewItem(f, f.Call(QString::fromLatin1(tool),
                                       std::string(R"({"code":"A1","ratio":0,"bar_width":0})")));
        auto* set = NewItem(
            f, f.Call(QString::fromLatin1(tool),
                      std::string(R"({"code":"A1","bar_width":0.6,"padding_x":0,"padding_y":3,
                       "color":"#000080","back_color":"#80FFFFFF"})")));
        ASSERT_TRUE(plain && kept && set);
        auto& p = As<TVLRCodeItem>(plain);
        auto& k = As<TVLRCodeItem>(kept);
        auto& s = As<TVLRCodeItem>(set);
        EXPECT_FLOAT_EQ(k.GetBarWidth(), p.GetBarWidth());
        EXPECT_FLOAT_EQ(k.GetFactor(), p.GetFactor());
        EXPECT_FLOAT_EQ(s.GetBarWidth(), 0.6f);
        EXPECT_FLOAT_EQ(s.GetPaddingX(), 0.0f);
        EXPECT_FLOAT_EQ(s.GetPaddingY(), 3.0f);
        EXPECT_EQ(set->Color(), 0xFF000080u);
        EXPECT_EQ(s.GetBackColor(), 0x80FFFFFFu);
    }
    F f;
    const TJson r =
        f.Call(QStringLiteral("add_pdf417"), std::string(R"({"code":"x \"1\"","x":2,"y":3})"));
    EXPECT_EQ(Text(r), "PDF417 added: id=" + Id(NewItem(f, r)) + " code=\"x \"1\"\" at (2.0, 3.0)");
    const TJson q = f.Call(QStringLiteral("add_qrcode"), std::string(R"({"code":"50%1"})"));
    EXPECT_EQ(Text(q), "QR Code added: id=" + Id(NewItem(f, q)) + " code=\"50%1\" at (0.0, 0.0)");
}

TEST(McpTextTools, CodesOutsideWindows1252AreRefusedUnlessTheyAreQRCodes) {
    F f;
    const int32_t undo = f.Doc->UndoCount();
    struct TCase {
        const char* Tool;
        const char* Code;
        const char* Refusal;
    };
    const TCase cases[] = {
        {"add_barcode", "AB\u0416C\u0416",
         "Code contains characters outside Windows-1252: \"\u0416\""},
        {"add_datamatrix", "\u4e2d\u6587 \U0001F600",
         "Code contains characters outside Windows-1252: \"\u4e2d\u6587\U0001F600\""},
        {"add_pdf417", "\u0141\u00f3d\u017a",
         "Code contains characters outside Windows-1252: \"\u0141\u017a\""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Tool);
        const TJson r =
            f.Call(QString::fromLatin1(c.Tool), std::string(R"({"code":")") + c.Code + "\"}");
        EXPECT_TRUE(F::IsError(r));
        EXPECT_EQ(Text(r), c.Refusal);
        EXPECT_EQ(f.Doc->ItemsCount(), 0);
        EXPECT_EQ(f.Doc->UndoCount(), undo);
    }
    // The code page's own characters pass, the euro sign and accented letters among them.
    EXPECT_FALSE(F::IsError(
        f.Call(QStringLiteral("add_datamatrix"), std::string(R"({"code":"\u00e9\u20ac"})"))));
    EXPECT_FALSE(F::IsError(
        f.Call(QStringLiteral("add_qrcode"), std::string(R"({"code":"\u0416\u4e2d"})"))));
    EXPECT_EQ(f.Doc->ItemsCount(), 2);
}

TEST(McpTextTools, TextFontsAlignmentAndColour) {
    F f;
    TVLRLayer& layer = *f.Doc->GetActiveLayer();
    layer.SetFontHeight(7.0f);
    layer.SetFontColor(0xFF010101u);
    const TJson r =
        f.Call(QStringLiteral("add_text"), std::string(R"({"x":4,"y":5,"text":"Hi \"there\" 100%",
                            "font_name":"Courier","font_size":0.5,"color":"#00FF00",
                            "horz_align":"Right","vert_align":"bottom"})"));
    TVLRBaseItem* item = NewItem(f, r);
    ASSERT_NE(item, nullptr) << Text(r);
    EXPECT_EQ(Text(r), "Text added: id=" + Id(item) + " at (4.0, 5.0) text=\"Hi \"there\" 100%\"");
    auto& t = As<TVLRBaseText>(item);
    EXPECT_EQ(t.Text(), QStringLiteral("Hi \"there\" 100%"));
    EXPECT_EQ(t.GetFontName(), QStringLiteral("Courier"));
    EXPECT_FLOAT_EQ(t.GetFontHeight(), 1.0f); // the text's lower limit
    // "Text color" reaches the glyphs, and the item's own colour.
    EXPECT_EQ(t.GetFontColor(), 0xFF00FF00u);
    EXPECT_EQ(item->Color(), 0xFF00FF00u);
    EXPECT_EQ(t.GetHorzAlign(), haRight);
    EXPECT_EQ(t.GetVertAlign(), vaBottom);

    // "justify" is no choice of a single line, "middle" no word of the list: both are refused
    // by name; font_size 0 and an unreadable colour leave.
    EXPECT_EQ(Text(f.Call(QStringLiteral("add_text"),
                          std::string(R"({"text":"a","horz_align":"justify"})"))),
              R"(Argument "horz_align" must be one of left, center, right)");
    EXPECT_EQ(Text(f.Call(QStringLiteral("add_text"),
                          std::string(R"({"text":"a","vert_align":"middle"})"))),
              R"(Argument "vert_align" must be one of top, center, bottom)");
    auto& plain = As<TVLRBaseText>(
        NewItem(f, f.Call(QStringLiteral("add_text"), std::string(R"({"text":"a"})"))));
    auto& kept = As<TVLRBaseText>(
        NewItem(f, f.Call(QStringLiteral("add_text"),
                          std::string(R"({"text":"a","font_size":0,"color":"green"})"))));
    EXPECT_EQ(kept.GetHorzAlign(), plain.GetHorzAlign());
    EXPECT_EQ(kept.GetVertAlign(), plain.GetVertAlign());
    EXPECT_FLOAT_EQ(kept.GetFontHeight(), 7.0f);
    EXPECT_EQ(kept.GetFontColor(), 0xFF010101u);
    EXPECT_EQ(kept.Color(), plain.Color());
}

TEST(McpTextTools, ParagraphAndRichTextBoxes) {
    F f;
    const TJson p = f.Call(QStringLiteral("add_paragraph"), std::string(R"({"x":1,"y":2})"));
    TVLRBaseItem* para = NewItem(f, p);
    ASSERT_NE(para, nullptr) << Text(p);
    EXPECT_EQ(Text(p), "Paragraph added: id=" + Id(para) + " at (1.0, 2.0) size 50.0 x 20.0");
    EXPECT_TRUE(As<TVLRBasePara>(para).GetText().isEmpty());
    EXPECT_NEAR(para->GetPointX(2), 51, 1e-4);
    EXPECT_NEAR(para->GetPointY(2), 22, 1e-4);

    auto& justified = As<TVLRBasePara>(NewItem(
        f, f.Call(QStringLiteral("add_paragraph"),
                  std::string(
                      R"({"text":"Two\nlines","horz_align":"JUSTIFY","vert_align":"center"})"))));
    EXPECT_EQ(justified.GetText(), QStringLiteral("Two\nlines"));
    EXPECT_EQ(justified.GetHorzAlign(), haJustify);
    EXPECT_EQ(justified.GetVertAlign(), vaCenter);

    const TJson r =
        f.Call(QStringLiteral("add_richtext"),
               std::string(R"({"width":80,"height":30,"color":"#102030","horz_align":"right",
         "richtext":"<B>bold</B><I>it</I><U>under</U><S>struck</S><FN:Courier>mono</FN><FS:6>big</FS><FC:#FF0000>red</FC><BC:#FFFF00>marked</BC><BR><L>left<C>mid<R>right"})"));
    TVLRBaseItem* rich = NewItem(f, r);
    ASSERT_NE(rich, nullptr) << Text(r);
    EXPECT_EQ(Text(r), "RichText added: id=" + Id(rich) + " at (0.0, 0.0) size 80.0 x 30.0");
    EXPECT_EQ(rich->Color(), 0xFF102030u);
    auto& rt = As<TVLRBaseRichText>(rich);
    EXPECT_EQ(rt.GetHorzAlign(), haRight);
    // Every tag became a format or a break; none is left as text.
    const auto& formats = rt.GetFormats();
    QString plain;
    bool bold = false, italic = false, under = false, struck = false, mono = false, big = false,
         red = false, marked = false, lineBreak = false;
    TKVTHorzAlign lastAlign = haLeft;
    for (const TRichTextParsedSegment& s : rt.GetParsedSegments()) {
        plain += s.Text;
        lineBreak |= s.IsLineBreak;
        const TRichTextFormat& fm = formats.at(size_t(s.FormatIdx));
        if (s.Text == QLatin1String("bold")) bold = fm.Bold;
        if (s.Text == QLatin1String("it")) italic = fm.Italic;
        if (s.Text == QLatin1String("under")) under = fm.Underline;
        if (s.Text == QLatin1String("struck")) struck = fm.Strikeout;
        if (s.Text == QLatin1String("mono")) mono = fm.FontName == QLatin1String("Courier");
        if (s.Text == QLatin1String("big")) big = fm.FontSize == 6000;
        if (s.Text == QLatin1String("red")) red = fm.FontColor == 0xFFFF0000u;
        if (s.Text == QLatin1String("marked")) marked = fm.BackColor == 0xFFFFFF00u;
        if (s.Text == QLatin1String("right")) lastAlign = s.HorzAlign;
    }
    EXPECT_FALSE(plain.contains(QLatin1Char('<'))) << plain.toStdString();
    EXPECT_TRUE(bold && italic && under && struck && mono && big && red && marked && lineBreak);
    EXPECT_EQ(lastAlign, haRight);
}

TEST(McpTextTools, PolyTextAngleFillAndRadius) {
    F f;
    const TJson r = f.Call(QStringLiteral("add_polytext"),
                           std::string(R"({"x":20,"y":20,"text":"ROUND LABEL","radius":12,
                            "angle":45,"back_color":"#FFEEDD","color":"#112233"})"));
    TVLRBaseItem* item = NewItem(f, r);
    ASSERT_NE(item, nullptr) << Text(r);
    auto& poly = As<TVLRBasePoly>(item);
    // The radius as the item keeps it: within half its tallest element.
    EXPECT_GT(poly.GetRadio(), 0.0f);
    EXPECT_LE(poly.GetRadio(), 12.0f);
    EXPECT_EQ(Text(r), "PolyText added: id=" + Id(item) + " at (20.0, 20.0) radius " +
                           FormatFixed(poly.GetRadio(), 1).toStdString() + " text=\"ROUND LABEL\"");
    EXPECT_EQ(poly.GetAngle(), ag0);
    EXPECT_TRUE(poly.GetFilled());
    EXPECT_EQ(poly.GetBackColor(), 0xFFFFEEDDu);
    EXPECT_EQ(poly.PolyType(), poText);
    // The text is the item's content.
    ASSERT_EQ(poly.ItemCount(), 1);
    EXPECT_EQ(poly.GetItem(1)->Text(), QStringLiteral("ROUND LABEL"));
    EXPECT_EQ(poly.GetItem(1)->FontColor(), 0xFF112233u);
    EXPECT_EQ(item->Color(), 0xFF112233u);

    auto& code = As<TVLRBasePoly>(NewItem(
        f,
        f.Call(QStringLiteral("add_polytext"),
               std::string(R"({"text":"12345","poly_type":" Barcode","barcode_type":"code39"})"))));
    EXPECT_EQ(code.PolyType(), poBarcode);
    EXPECT_EQ(code.CodeType(), btCODE39);

    struct TCase {
        const char* Args;
        TKVTAngle Angle;
    };
    const TCase angles[] = {{R"({"angle":90})", ag90},
                            {R"({"angle":180})", ag180},
                            {R"({"angle":270})", ag270},
                            {R"({"angle":0})", ag0}};
    for (const TCase& c : angles) {
        SCOPED_TRACE(c.Args);
        EXPECT_EQ(As<TVLRBasePoly>(
                      NewItem(f, f.Call(QStringLiteral("add_polytext"), std::string(c.Args))))
                      .GetAngle(),
                  c.Angle);
    }
    // Without "angle" the factory's turn stays; the radius reported is the item's.
    TVLRBaseItem* plain = TVLRFactory::AddPolyText(*f.Doc, 0, 0);
    const TJson k = f.Call(QStringLiteral("add_polytext"), std::string(R"({"radius":0})"));
    auto& kept = As<TVLRBasePoly>(NewItem(f, k));
    EXPECT_EQ(kept.GetAngle(), As<TVLRBasePoly>(plain).GetAngle());
    EXPECT_EQ(kept.GetFilled(), As<TVLRBasePoly>(plain).GetFilled());
    EXPECT_NE(Text(k).find(" radius " + FormatFixed(kept.GetRadio(), 1).toStdString() + " "),
              std::string::npos)
        << Text(k);
}

} // namespace
} // namespace kvt::test
