#pragma once

// The bar-pattern alphabet of the linear barcodes: one single-byte character per bar or space,
// each with a width class and a kind. The encoder (core/barcodes) writes patterns in it, and the
// SVG writer and the renderers read them back; both sides share these routines.

#include "core/foundation/Types.h"

#include <QByteArray>

namespace kvt {

// Width class and kind of one pattern character; known is false outside the alphabet.
struct TBarElement {
    bool known = false;
    TKVTDrawWidth width = dw1;
    TKVTDrawBar kind = dbW;
};

class TBarPattern {
public:
    TBarPattern() = delete;

    static TBarElement Element(char c);

    // Width class and kind of one pattern character; other characters leave both unchanged.
    static void FillBarData(char c, TKVTDrawWidth& width, TKVTDrawBar& kind);

    // The width of a class for a module width and a wide-to-narrow ratio, in the unit of the
    // module (products in double).
    static double ClassWidth(TKVTDrawWidth width, double module, double ratio);

    // Running x after given elements of an EAN/UPC pattern, where the digit groups are centred:
    // EAN-13 after 15 and 44 elements, EAN-8 after 11 and 32, UPC-A after 15, 44 and 59, UPC-E
    // after 15 and 33. Characters outside the alphabet add nothing but are counted; an output
    // whose element the pattern does not reach is left unchanged.
    static void Ean13Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
    static void Ean8Pos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
    static void UPCAPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2,
                        float& Text3);
    static void UPCEPos(const QByteArray& Cod, float BWi, float FA, float& Text1, float& Text2);
};

} // namespace kvt
