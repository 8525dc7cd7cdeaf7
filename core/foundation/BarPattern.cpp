#include "core/foundation/BarPattern.h"

#include <array>
#include <cstddef>

namespace kvt {

namespace {

constexpr std::array<TBarElement, 256> MakeAlphabet() {
    std::array<TBarElement, 256> a{};
    auto set = [&a](char c, TKVTDrawWidth w, TKVTDrawBar k) {
        a[static_cast<unsigned char>(c)] = TBarElement{true, w, k};
    };
    set('N', dw1, dbB);
    set('M', dw1F, dbB);
    set('D', dw2, dbB);
    set('T', dw3, dbB);
    set('W', dw4, dbB);
    set('F', dw32, dbB);
    set('A', dw1, dbB2);
    set('B', dw1F, dbB2);
    set('C', dw2, dbB2);
    set('9', dw1, dbEB);
    set('1', dw1, dbW);
    set('5', dw1, dbW);
    set('6', dw1F, dbW);
    set('2', dw2, dbW);
    set('3', dw3, dbW);
    set('8', dw3, dbW);
    set('7', dw32, dbW);
    set('4', dw4, dbEW);
    set('e', dw1, dbEW);
    return a;
}
constexpr auto kAlphabet = MakeAlphabet();

// Walks the pattern and stores the running width after each requested element count (given in
// increasing order). The sum stays in Single, as the renderers compute it.
template <std::size_t N>
void TextPositions(const QByteArray& Cod, float BWi, float FA, const std::array<int, N>& after,
                   const std::array<float*, N>& out) {
    float x = 0;
    std::size_t next = 0;
    for (qsizetype i = 0; i < Cod.size() && next < N; ++i) {
        const TBarElement& e = kAlphabet[static_cast<unsigned char>(Cod[i])];
        if (e.known) {
            switch (e.width) {
            case dw1: x += BWi; break;
            case dw1F: x += BWi * FA; break;
            case dw2: x += 2 * BWi; break;
            case dw3: x += 3 * BWi; break;
            case dw4: x += 4 * BWi; break;
            case dw32: x += 1.5f * BWi; break;
            }
        }
        if (i + 1 == after[next]) *out[next++] = x;
    }
}

} // namespace

TBarElement TBarPattern::Element(char c) {
    return kAlphabet[static_cast<unsigned char>(c)];
}

void TBarPattern::FillBarData(char c, TKVTDrawWidth& width, TKVTDrawBar& kind) {
    const TBarElement& e = kAlphabet[static_cast<unsigned char>(c)];
    if (!e.known) return;
    width = e.width;
    kind = e.kind;
}

double TBarPattern::ClassWidth(TKVTDrawWidth width, double module, double ratio) {
    switch (width) {
    case dw1: return module;
    case dw1F: return module * ratio;
    case dw2: return 2 * module;
    case dw3: return 3 * module;
    case dw4: return 4 * module;
    case dw32: return 1.5 * module;
    }
    return 0;
}

void TBarPattern::Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1,
                           float& Text2) {
    TextPositions<2>(Cod, BWi, FA, {15, 44}, {&Text1, &Text2});
}

void TBarPattern::Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1,
                          float& Text2) {
    TextPositions<2>(Cod, BWi, FA, {11, 32}, {&Text1, &Text2});
}

void TBarPattern::UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                          float& Text3) {
    TextPositions<3>(Cod, BWi, FA, {15, 44, 59}, {&Text1, &Text2, &Text3});
}

void TBarPattern::UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1,
                          float& Text2) {
    TextPositions<2>(Cod, BWi, FA, {15, 33}, {&Text1, &Text2});
}

} // namespace kvt
