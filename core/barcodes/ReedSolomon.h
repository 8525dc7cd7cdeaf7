#pragma once

// Galois fields GF(2^m) and Reed-Solomon error correction over them: one implementation for
// every two-dimensional symbology that corrects in a field of 256 elements (QR Code and Data
// Matrix; each names its field). PDF417 corrects in the prime field of 929 and has its own.

#include "core/rtl/Exception.h"

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace kvt {

class TGenericGFPoly;

// A Galois field GF(Size) given by its primitive polynomial and generator base.
class TGenericGF {
public:
    TGenericGF(int32_t Primitive, int32_t Size, int32_t GeneratorBase);

    // The QR Code field: x^8 + x^4 + x^3 + x^2 + 1 (0x11D), 256 elements, generator base 0.
    // It is constant, so one instance serves every encoding.
    static const TGenericGF& CreateQRCodeField256();
    // The Data Matrix field: x^8 + x^5 + x^3 + x^2 + 1 (0x12D), 256 elements, generator base 1
    // (the generator's roots are 2^1 to 2^n).
    static const TGenericGF& CreateDataMatrixField256();

    static int32_t AddOrSubtract(int32_t A, int32_t B) { return A ^ B; }
    int32_t Exp(int32_t A) const {
        if (A < 0 || A >= fSize) ThrowOutOfField(A);
        return fExpTable[A];
    }
    int32_t Log(int32_t A) const {
        if (A <= 0 || A >= fSize) ThrowOutOfField(A);
        return fLogTable[A];
    }
    int32_t Inverse(int32_t A) const { return fExpTable[fSize - 1 - Log(A)]; }
    int32_t Multiply(int32_t A, int32_t B) const {
        if (A == 0 || B == 0) return 0;
        return fExpTable[(Log(A) + Log(B)) % (fSize - 1)];
    }
    // Exp without the range check, for exponents 0 to 2 * (Size - 1): the table runs twice
    // round the cycle so that a sum of two logarithms needs no modulo.
    int32_t ExpOfSum(int32_t A) const { return fExpTable[A]; }
    TGenericGFPoly BuildMonomial(int32_t Degree, int32_t Coefficient) const;
    TGenericGFPoly Zero() const;
    TGenericGFPoly One() const;

    int32_t Size() const { return fSize; }
    int32_t GeneratorBase() const { return fGeneratorBase; }

private:
    [[noreturn]] void ThrowOutOfField(int32_t A) const;

    int32_t fPrimitive;
    int32_t fSize;
    int32_t fGeneratorBase;
    std::vector<int32_t> fExpTable;
    std::vector<int32_t> fLogTable;
};

// A polynomial over a TGenericGF; coefficients from the highest degree down, no leading zeros.
class TGenericGFPoly {
public:
    TGenericGFPoly(const TGenericGF& Field, std::vector<int32_t> Coefficients);

    const std::vector<int32_t>& Coefficients() const { return fCoefficients; }
    int32_t GetDegree() const { return static_cast<int32_t>(fCoefficients.size()) - 1; }
    bool IsZero() const { return fCoefficients[0] == 0; }
    int32_t GetCoefficient(int32_t Degree) const;
    TGenericGFPoly AddOrSubtract(const TGenericGFPoly& Other) const;
    TGenericGFPoly Multiply(const TGenericGFPoly& Other) const;
    TGenericGFPoly MultiplyByMonomial(int32_t Degree, int32_t Coefficient) const;
    // Quotient and remainder; the divisor must not be zero.
    std::pair<TGenericGFPoly, TGenericGFPoly> Divide(const TGenericGFPoly& Other) const;

private:
    const TGenericGF* fField;
    std::vector<int32_t> fCoefficients;
};

class TReedSolomonEncoder {
public:
    explicit TReedSolomonEncoder(const TGenericGF& Field);
    // Replaces the last ECBytes entries of ToEncode with the error-correction codewords of the
    // entries before them.
    void Encode(std::vector<int32_t>& ToEncode, int32_t ECBytes);
    // The EC.size() error-correction codewords of Data, highest power first: the remainder of
    // Data(x) * x^n divided by the generator of degree n. Elements must lie in the field.
    void EncodeBytes(std::span<const uint8_t> Data, std::span<uint8_t> EC);

private:
    const TGenericGFPoly& BuildGenerator(int32_t Degree);
    // The generator's coefficients below the leading 1 as logarithms (-1 for a zero
    // coefficient), highest degree first, so that the division step is one table look-up.
    const std::vector<int32_t>& GeneratorLogs(int32_t Degree);

    const TGenericGF* fField;
    std::vector<TGenericGFPoly> FCachedGenerators;
    std::vector<std::vector<int32_t>> fGeneratorLogs; // by degree, built with the generator
};

} // namespace kvt
