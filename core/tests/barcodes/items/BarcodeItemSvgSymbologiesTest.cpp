// The 1D barcode item's SVG for every symbology and check option, drawn by rsvg-convert: zxing-cpp
// reads back the symbologies it knows; for the others the bars in the picture are compared,
// narrow or wide, bar or space, with the zint tool's symbol of the same data.

#include "CodeItemFixture.h"
#include "core/rtl/CodePage.h"
#include "core/tests/barcodes/barcode1d/SymbolReaders.h"
#include "core/tests/barcodes/common/Win1252Text.h"
#include "core/tests/svg_common/SvgCheck.h"

#include <QStringList>
#include <ZXing/BarcodeFormat.h>
#include <string>
#include <vector>

namespace kvt::test {
namespace {

// 0.3 mm modules are 3 whole pixels at kPxPerMM; wide elements (factor 3) 9.
constexpr double kModulePx = 3;

struct TItemCase {
    const char* name;
    TKVTBarType type;
    QString code;
    bool check = false;
    bool parentheses = false;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None; // None: compare with zint
    QByteArray expected = {};                                 // what zxing reads
    int hints = hNone;
    QStringList zint = {}; // zint's symbology, options and data
};

class BarcodeItemSvg : public CodeItems {
protected:
    TBarcodeItem* Item(const TItemCase& c, TKVTAngle angle) {
        auto* b = New<TBarcodeItem>(100000, 100000);
        Batch([&] {
            b->SetCodeType(c.type);
            b->SetCheckSum(c.check);
            b->SetIgnoreParentheses(c.parentheses);
            b->SetCode(c.code);
            b->SetAngle(angle);
        });
        return b;
    }

    // The picture of the item's SVG, checked for well-formedness on the way.
    QImage Picture(TBarcodeItem* b, const std::string& what,
                   const TViewMM& view = TViewMM{0, 0, 200, 200}) {
        QStringList defs, body;
        b->WriteSVG(defs, body, svCurrentUnit, 1.0f, false);
        const QByteArray svg = SvgDocument(body.join(u'\n'), view);
        EXPECT_EQ(XmlLintErrors(svg), QString()) << what;
        QString error;
        const QImage image = RenderSvg(svg, kPxPerMM, &error);
        EXPECT_FALSE(image.isNull()) << what << ": " << error.toStdString();
        return image;
    }
};

const TItemCase kRead[] = {
    {"EAN-13", btEAN13, "590123412345", true, false, ZXing::BarcodeFormat::EAN13, "5901234123457"},
    {"EAN-13 given check", btEAN13, "4006381333931", false, false, ZXing::BarcodeFormat::EAN13,
     "4006381333931"},
    {"EAN-13 short", btEAN13, "12345", true, false, ZXing::BarcodeFormat::EAN13, "0000000123457"},
    {"EAN-8", btEAN8, "9638507", true, false, ZXing::BarcodeFormat::EAN8, "96385074"},
    {"UPC-A", btUPCA, "03600029145", true, false, ZXing::BarcodeFormat::UPCA, "036000291452"},
    {"UPC-E", btUPCE0, "0123450", true, false, ZXing::BarcodeFormat::UPCE, "01234505"},
    {"UPC-E given", btUPCE0, "06543266", false, false, ZXing::BarcodeFormat::UPCE, "06543266"},
    {"Code 39", btCODE39, "code-39 $/+%.", false, false, ZXing::BarcodeFormat::Code39,
     "CODE-39 $/+%."},
    {"Code 39 check", btCODE39, "abc", true, false, ZXing::BarcodeFormat::Code39, "ABC",
     hCode39Check},
    {"Code 39 full ASCII", btCODE39EX, "a+B=c!", false, false, ZXing::BarcodeFormat::Code39,
     "a+B=c!", hCode39Ext},
    {"Code 39 full ASCII check", btCODE39EX, "x*y", true, false, ZXing::BarcodeFormat::Code39,
     "x*y", hCode39Ext | hCode39Check},
    {"Code 93", btCODE93, "TEST93", false, false, ZXing::BarcodeFormat::Code93, "TEST93"},
    {"Code 93 full ASCII", btCODE93EX, "Code 93 {ok}", false, false, ZXing::BarcodeFormat::Code93,
     "Code 93 {ok}"},
    {"Codabar", btCODABAR, "31117013206375", false, false, ZXing::BarcodeFormat::Codabar,
     "31117013206375"},
    {"Code 128 A", btCODE128A, "ABC\t123", false, false, ZXing::BarcodeFormat::Code128, "ABC\t123"},
    {"Code 128 A check", btCODE128A, "1234", true, false, ZXing::BarcodeFormat::Code128, "012348"},
    {"Code 128 B", btCODE128B, "Hi there", false, false, ZXing::BarcodeFormat::Code128, "Hi there"},
    {"Code 128 C", btCODE128C, "12345", false, false, ZXing::BarcodeFormat::Code128, "012345"},
    {"Code 128 auto", btCODE128AUTO, "ab1234567cd", false, false, ZXing::BarcodeFormat::Code128,
     "ab1234567cd"},
    {"Code 128 auto Latin-1", btCODE128AUTO, QStringLiteral(u"Straße"), false, false,
     ZXing::BarcodeFormat::Code128, Cp("Straße")},
    {"GS1-128 C", btEAN128C, "(01)09501101530003", false, true, ZXing::BarcodeFormat::Code128,
     "0109501101530003"},
    // The batch number's length varies: FNC1 (read as GS) ends it.
    {"GS1-128 auto", btEAN128AUTO, "(10)ABC(21)12345678", false, true,
     ZXing::BarcodeFormat::Code128,
     "10ABC\x1D"
     "2112345678"},
    {"GS1-128 A", btEAN128A, "(10)ABC123(21)XYZ", false, true, ZXing::BarcodeFormat::Code128,
     "10ABC123\x1D"
     "21XYZ"},
    {"GS1-128 B check", btEAN128B, "123", true, false, ZXing::BarcodeFormat::Code128, "1236"},
    {"ITF", btINTER_25, "1234567", false, false, ZXing::BarcodeFormat::ITF, "01234567"},
    {"ITF check", btINTER_25, "1234567", true, false, ZXing::BarcodeFormat::ITF, "12345670",
     hItfCheck},
};

TEST_F(BarcodeItemSvg, ZxingReadsTheDrawnSymbol) {
    for (const TItemCase& c : kRead)
        for (TKVTAngle angle : {ag0, ag270}) {
            const std::string what = std::string(c.name) + " angle " + std::to_string(int(angle));
            TBarcodeItem* b = Item(c, angle);
            ASSERT_TRUE(b->IsValid()) << what;
            const QImage image = Picture(b, what);
            ZXing::DecodeHints hints = HintsFor(c.hints);
            hints.setFormats(c.format);
            hints.setTryHarder(true);
            hints.setTryRotate(true);
            const ZXing::Result r = ReadImage(image, hints);
            EXPECT_TRUE(r.isValid()) << what;
            EXPECT_EQ(BytesOf(r), c.expected) << what;
        }
}

// The digits stand below the bars at every angle, in a renderer that ignores
// alignment-baseline (librsvg): the ink the text adds to the picture lies outside the bars'
// rectangle, which the picture without the digits shows.
TEST_F(BarcodeItemSvg, DigitsStayOffTheBars) {
    const TItemCase cases[] = {
        {"Code 128", btCODE128B, "Hi 12345"},
        {"Code 39", btCODE39, "CODE39"},
        {"EAN-13", btEAN13, "590123412345", true},
        {"UPC-A", btUPCA, "03600029145", true},
    };
    for (const TItemCase& c : cases)
        for (TKVTAngle angle : {ag0, ag90, ag180, ag270}) {
            const std::string what = std::string(c.name) + " angle " + std::to_string(int(angle));
            TBarcodeItem* b = Item(c, angle);
            ASSERT_TRUE(b->IsValid()) << what;
            // The item turns about its anchor at (100, 100) mm; its symbol is under 45 mm long.
            const TViewMM view{55, 55, 90, 90};
            const QImage withDigits = Picture(b, what, view);
            Batch([&] { b->SetShowNumber(false); });
            const QImage barsOnly = Picture(b, what, view);
            ASSERT_EQ(withDigits.size(), barsOnly.size()) << what;
            // The rectangle of the bars (the short guards of a code without digits), less the
            // edge pixels that antialiasing shares.
            const QRect bars = InkBounds(barsOnly).adjusted(1, 1, -1, -1);
            ASSERT_FALSE(bars.isEmpty()) << what;
            int digitInk = 0, inside = 0;
            for (int y = 0; y < withDigits.height(); ++y)
                for (int x = 0; x < withDigits.width(); ++x) {
                    if (!IsInk(withDigits, x, y) || IsInk(barsOnly, x, y)) continue;
                    ++digitInk;
                    if (bars.contains(x, y)) ++inside;
                }
            EXPECT_GT(digitInk, 200) << what; // the digits are drawn
            EXPECT_EQ(inside, 0) << what;
        }
}

// The runs of one pixel row across the symbol: (ink, pixels).
std::vector<std::pair<bool, int>> Runs(const QImage& image, int y) {
    std::vector<std::pair<bool, int>> runs;
    for (int x = 0; x < image.width(); ++x) {
        const bool ink = IsInk(image, x, y);
        if (runs.empty() && !ink) continue;
        if (!runs.empty() && runs.back().first == ink)
            ++runs.back().second;
        else
            runs.emplace_back(ink, 1);
    }
    if (!runs.empty() && !runs.back().first) runs.pop_back();
    return runs;
}

// The elements of a pixel row, wide when longer than one and a half modules.
std::vector<TElementClass> Elements(const std::vector<std::pair<bool, int>>& runs) {
    std::vector<TElementClass> out;
    for (const auto& [ink, px] : runs)
        out.push_back({ink, px > 1.5 * kModulePx});
    return out;
}

TEST_F(BarcodeItemSvg, DrawnBarsMatchZint) {
    const QStringList code11 = {"-b", "CODE11"};
    const QStringList msi = {"-b", "MSI_PLESSEY"};
    const TItemCase cases[] = {
        {"Code 11",
         btCODE11,
         "0123-4567",
         false,
         false,
         {},
         {},
         hNone,
         code11 + QStringList{"--vers=2", "-d", "0123-4567"}},
        {"Code 11 one check",
         btCODE11,
         "123-45",
         true,
         false,
         {},
         {},
         hNone,
         code11 + QStringList{"--vers=1", "-d", "123-45"}},
        {"Code 11 two checks",
         btCODE11,
         "12-34-56-78",
         true,
         false,
         {},
         {},
         hNone,
         code11 + QStringList{"-d", "12-34-56-78"}},
        {"MSI", btMSI, "80523", false, false, {}, {}, hNone, msi + QStringList{"-d", "80523"}},
        {"MSI check",
         btMSI,
         "1234567",
         true,
         false,
         {},
         {},
         hNone,
         msi + QStringList{"--vers=1", "-d", "1234567"}},
        {"Industrial 2 of 5",
         btINDUS_25,
         "0123456789",
         false,
         false,
         {},
         {},
         hNone,
         {"-b", "C25IND", "-d", "0123456789"}},
        {"Industrial 2 of 5 check",
         btINDUS_25,
         "123",
         true,
         false,
         {},
         {},
         hNone,
         {"-b", "C25IND", "--vers=1", "-d", "123"}},
    };
    for (const TItemCase& c : cases) {
        TBarcodeItem* b = Item(c, ag0);
        ASSERT_TRUE(b->IsValid()) << c.name;
        const QImage image = Picture(b, c.name);
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isEmpty()) << c.name;
        const auto rows = ZintRows(c.zint);
        ASSERT_TRUE(rows && rows->size() == 1) << "zint (scripts/test-deps) " << c.name;
        EXPECT_EQ(Describe(Elements(Runs(image, ink.top() + 20))),
                  Describe(ZintElements(rows->front())))
            << c.name;
    }
}

// POSTNET tells its digits by bar height: the full bars cross a row near the top, all bars one
// near the bottom.
TEST_F(BarcodeItemSvg, PostnetBarHeightsMatchZint) {
    for (const QByteArray zip : {"12345", "555551237"}) {
        int sum = 0;
        for (char ch : zip)
            sum += ch - '0';
        const QByteArray withCheck = zip + char('0' + (10 - sum % 10) % 10);
        TItemCase c{"POSTNET", btPOSTNET, QString::fromLatin1(withCheck)};
        TBarcodeItem* b = Item(c, ag0);
        ASSERT_TRUE(b->IsValid());
        // Without the digits, whose glyphs would cross the lower row.
        Batch([&] { b->SetShowNumber(false); });
        const QImage image = Picture(b, "POSTNET");
        const QRect ink = InkBounds(image);
        const auto pattern = [](const std::vector<std::pair<bool, int>>& runs) {
            std::vector<bool> bars;
            for (const auto& [isInk, px] : runs)
                if (isInk) bars.push_back(true);
            return bars.size();
        };
        const auto top = Runs(image, ink.top() + 5);
        const auto bottom = Runs(image, ink.top() + 90);

        const auto rows = ZintRows({"-b", "POSTNET", "-d", QString::fromLatin1(zip)});
        ASSERT_TRUE(rows && rows->size() == 2) << "zint (scripts/test-deps)";
        // Tall and short bars in order, ours read from the two rows.
        std::string ours, theirs;
        {
            std::vector<int> tallStarts;
            int x = 0;
            for (const auto& [isInk, px] : top) {
                if (isInk) tallStarts.push_back(x);
                x += px;
            }
            // Offsets of the bottom row relative to the first bar, which is always tall.
            x = 0;
            std::size_t t = 0;
            for (const auto& [isInk, px] : bottom) {
                if (isInk) {
                    const bool tall = t < tallStarts.size() && std::abs(tallStarts[t] - x) <= 1;
                    if (tall) ++t;
                    ours += tall ? 'T' : 's';
                }
                x += px;
            }
        }
        for (std::size_t x = 0; x < (*rows)[1].size(); ++x)
            if ((*rows)[1][x]) theirs += x < (*rows)[0].size() && (*rows)[0][x] ? 'T' : 's';
        EXPECT_EQ(ours, theirs) << zip.toStdString();
        EXPECT_EQ(pattern(bottom), theirs.size());
    }
}

} // namespace
} // namespace kvt::test
