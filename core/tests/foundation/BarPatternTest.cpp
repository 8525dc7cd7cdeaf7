// The bar-pattern alphabet and the EAN/UPC offset walks, shared by the encoder and the SVG
// writer; the encoder's members must give the same answers.
#include "core/barcodes/Barcode1D.h"
#include "core/foundation/BarPattern.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

struct AlphabetCase {
    char c;
    TKVTDrawWidth width;
    TKVTDrawBar kind;
};

const AlphabetCase kAlphabet[] = {
    {'N', dw1, dbB},   {'M', dw1F, dbB},  {'D', dw2, dbB},   {'T', dw3, dbB},
    {'W', dw4, dbB},   {'F', dw32, dbB},  {'A', dw1, dbB2},  {'B', dw1F, dbB2},
    {'C', dw2, dbB2},  {'9', dw1, dbEB},  {'1', dw1, dbW},   {'5', dw1, dbW},
    {'6', dw1F, dbW},  {'2', dw2, dbW},   {'3', dw3, dbW},   {'8', dw3, dbW},
    {'7', dw32, dbW},  {'4', dw4, dbEW},  {'e', dw1, dbEW},
};

TEST(BarPattern, EveryByteOfTheAlphabetAndNothingElse) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        const AlphabetCase* known = nullptr;
        for (const AlphabetCase& a : kAlphabet)
            if (a.c == c) known = &a;
        // Sentinels outside what the alphabet writes for this byte show what is left alone.
        TKVTDrawWidth w = static_cast<TKVTDrawWidth>(99), ew = w;
        TKVTDrawBar k = static_cast<TKVTDrawBar>(99), ek = k;
        TBarPattern::FillBarData(c, w, k);
        TBarcode::FillBarData(c, ew, ek);
        if (known) {
            EXPECT_EQ(w, known->width) << b;
            EXPECT_EQ(k, known->kind) << b;
            EXPECT_TRUE(TBarPattern::Element(c).known) << b;
        } else {
            EXPECT_EQ(int(w), 99) << b;
            EXPECT_EQ(int(k), 99) << b;
            EXPECT_FALSE(TBarPattern::Element(c).known) << b;
        }
        EXPECT_EQ(ew, w) << b;
        EXPECT_EQ(ek, k) << b;
    }
}

TEST(BarPattern, ClassWidths) {
    const struct {
        TKVTDrawWidth width;
        double expected;
    } cases[] = {{dw1, 0.5}, {dw1F, 1.25}, {dw2, 1.0}, {dw3, 1.5}, {dw4, 2.0}, {dw32, 0.75}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TBarPattern::ClassWidth(c.width, 0.5, 2.5), c.expected) << int(c.width);
}

// The running sum of module widths after each count, for a pattern of n characters.
struct WalkCase {
    const char* name;
    QByteArray pattern;
    std::vector<float> expected; // -1: left unchanged
};

std::vector<float> Walk(const char* name, const QByteArray& pattern, float module, float ratio,
                        bool viaEncoder) {
    std::vector<float> out{-1, -1, -1};
    const QByteArray n(name);
    if (n == "EAN-13")
        viaEncoder ? TBarcode::Ean13Pos(pattern, module, ratio, out[0], out[1])
                   : TBarPattern::Ean13Pos(pattern, module, ratio, out[0], out[1]);
    else if (n == "EAN-8")
        viaEncoder ? TBarcode::Ean8Pos(pattern, module, ratio, out[0], out[1])
                   : TBarPattern::Ean8Pos(pattern, module, ratio, out[0], out[1]);
    else if (n == "UPC-A")
        viaEncoder ? TBarcode::UPCAPos(pattern, module, ratio, out[0], out[1], out[2])
                   : TBarPattern::UPCAPos(pattern, module, ratio, out[0], out[1], out[2]);
    else
        viaEncoder ? TBarcode::UPCEPos(pattern, module, ratio, out[0], out[1])
                   : TBarPattern::UPCEPos(pattern, module, ratio, out[0], out[1]);
    return out;
}

TEST(BarPattern, OffsetWalksStopAfterTheirCounts) {
    const QByteArray modules(60, 'N');
    // One wide space (ratio 3) and one character outside the alphabet, which is counted but
    // adds nothing, lead every pattern below: the sums start at 3 after two characters.
    const QByteArray mixed = "6x" + QByteArray(58, '1');
    const WalkCase cases[] = {
        {"EAN-13", modules, {15, 44, -1}},      {"EAN-13", mixed, {16, 45, -1}},
        {"EAN-13", modules.left(20), {15, -1, -1}},
        {"EAN-8", modules, {11, 32, -1}},       {"EAN-8", mixed, {12, 33, -1}},
        {"UPC-A", modules, {15, 44, 59}},       {"UPC-A", mixed, {16, 45, 60}},
        {"UPC-A", modules.left(58), {15, 44, -1}},
        {"UPC-E", modules, {15, 33, -1}},       {"UPC-E", mixed, {16, 34, -1}},
        {"UPC-E", QByteArray(), {-1, -1, -1}},
    };
    for (const WalkCase& c : cases)
        for (bool viaEncoder : {false, true})
            EXPECT_EQ(Walk(c.name, c.pattern, 1.0f, 3.0f, viaEncoder), c.expected)
                << c.name << " " << c.pattern.size() << (viaEncoder ? " encoder" : "");
    // Half-module widths and the 1.5 class.
    EXPECT_EQ(Walk("EAN-8", "7F" + QByteArray(30, '2'), 0.5f, 3.0f, false),
              (std::vector<float>{1.5f + 9 * 1.0f, 1.5f + 30 * 1.0f, -1}));
}

} // namespace
} // namespace kvt
