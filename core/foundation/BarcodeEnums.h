#pragma once

// The linear barcodes' enumerations: check-digit methods, Code 128 code-set plans, bar pattern
// elements and the symbologies; and a code with its check digit.
// Enumeration ordinals are file format; see Types.h for the rules these follow.

#include <QByteArray>
#include <cstdint>

namespace kvt {

// Check-digit method.
enum TKVTCheckType : uint8_t {
    ctNone,
    ctMod10,
    ctMod10UPCE,
    ctMod10Right,
    ctMod11,
    ctMSI,
    ctMSI10
};

// Code-set choice of automatic Code 128.
enum TKVT128AutoType : uint8_t {
    at128None,
    at128a,
    at128b,
    at128c,
    at128e,
    at128ac,
    at128nac,
    at128bc,
    at128cb,
    at128be
};

// Code 128 state between sets B and C.
enum TKVT128BCState : uint8_t { bcsCodeB, bcsCodeC };

// State of automatic Code 128.
enum TKVT128AutoState : uint8_t { atsNone, atsCodeB, atsCodeE };

// Number of FN4 characters of an extended character.
enum TKVT128AutoFN4 : uint8_t { atnOne, atnTwo };

// Position of a digit run coded in set C.
enum TKVT128BCType : uint8_t { bct128None, bct128Beginning, bct128End, bct128Middle };

// Element of a bar pattern: bar, second bar, extended bar, space, extended space.
enum TKVTDrawBar : uint8_t { dbB, dbB2, dbEB, dbW, dbEW };

// Module-width class of a bar pattern element.
enum TKVTDrawWidth : uint8_t { dw1, dw1F, dw2, dw3, dw4, dw32 };

// The 1D symbology.
enum TKVTBarType : uint8_t {
    btEAN13,
    btEAN8,
    btUPCA,
    btUPCE0,
    btCODE39,
    btCODE39EX,
    btCODE93,
    btCODE93EX,
    btCODABAR,
    btEAN128A,
    btEAN128B,
    btEAN128C,
    btEAN128AUTO,
    btCODE128A,
    btCODE128B,
    btCODE128C,
    btCODE128AUTO,
    btINTER_25,
    btINDUS_25,
    btMATRIX_25,
    btCODE11,
    btMSI,
    btPOSTNET
};

// A code and its check digit, as 8-bit text.
struct TDigitControl {
    QByteArray Code;
    QByteArray DC;
};

} // namespace kvt
