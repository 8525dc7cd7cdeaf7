#include "core/barcodes/ReedSolomon.h"

#include <algorithm>

namespace kvt {

TGenericGF::TGenericGF(int32_t Primitive, int32_t Size, int32_t GeneratorBase)
    : fPrimitive(Primitive), fSize(Size), fGeneratorBase(GeneratorBase) {
    if (Size < 2 || (Size & (Size - 1)) != 0 || Primitive < Size || Primitive >= 2 * Size)
        throw Exception(QStringLiteral("Invalid Galois field %1 / %2").arg(Primitive).arg(Size));
    fExpTable.resize(2 * static_cast<size_t>(Size));
    fLogTable.assign(Size, 0);
    int32_t x = 1;
    for (int32_t i = 0; i < Size; ++i) {
        fExpTable[i] = x;
        if (i < Size - 1) fExpTable[Size - 1 + i] = x;
        x <<= 1;
        if (x >= Size) x = (x ^ Primitive) & (Size - 1);
    }
    for (int32_t i = 0; i < Size - 1; ++i)
        fLogTable[fExpTable[i]] = i;
}

const TGenericGF& TGenericGF::CreateQRCodeField256() {
    static const TGenericGF field(0x11D, 256, 0);
    return field;
}

const TGenericGF& TGenericGF::CreateDataMatrixField256() {
    static const TGenericGF field(0x12D, 256, 1);
    return field;
}

void TGenericGF::ThrowOutOfField(int32_t A) const {
    throw Exception(QStringLiteral("%1 is outside the field's exponents or elements").arg(A));
}

TGenericGFPoly TGenericGF::BuildMonomial(int32_t Degree, int32_t Coefficient) const {
    if (Degree < 0) throw Exception(QStringLiteral("Negative degree %1").arg(Degree));
    if (Coefficient == 0) return Zero();
    std::vector<int32_t> coefficients(static_cast<size_t>(Degree) + 1, 0);
    coefficients[0] = Coefficient;
    return TGenericGFPoly(*this, std::move(coefficients));
}

TGenericGFPoly TGenericGF::Zero() const {
    return TGenericGFPoly(*this, {0});
}
TGenericGFPoly TGenericGF::One() const {
    return TGenericGFPoly(*this, {1});
}

TGenericGFPoly::TGenericGFPoly(const TGenericGF& Field, std::vector<int32_t> Coefficients)
    : fField(&Field), fCoefficients(std::move(Coefficients)) {
    const auto firstNonZero =
        std::find_if(fCoefficients.begin(), fCoefficients.end(), [](int32_t c) { return c != 0; });
    if (firstNonZero == fCoefficients.end())
        fCoefficients = {0};
    else
        fCoefficients.erase(fCoefficients.begin(), firstNonZero);
}

int32_t TGenericGFPoly::GetCoefficient(int32_t Degree) const {
    if (Degree < 0 || Degree > GetDegree()) return 0;
    return fCoefficients[fCoefficients.size() - 1 - Degree];
}

TGenericGFPoly TGenericGFPoly::AddOrSubtract(const TGenericGFPoly& Other) const {
    if (fField != Other.fField) throw Exception(QStringLiteral("Polynomials of different fields"));
    if (IsZero()) return Other;
    if (Other.IsZero()) return *this;
    const std::vector<int32_t>& longer =
        fCoefficients.size() >= Other.fCoefficients.size() ? fCoefficients : Other.fCoefficients;
    const std::vector<int32_t>& shorter =
        fCoefficients.size() >= Other.fCoefficients.size() ? Other.fCoefficients : fCoefficients;
    std::vector<int32_t> sum = longer;
    const size_t diff = longer.size() - shorter.size();
    for (size_t i = 0; i < shorter.size(); ++i)
        sum[diff + i] ^= shorter[i];
    return TGenericGFPoly(*fField, std::move(sum));
}

TGenericGFPoly TGenericGFPoly::Multiply(const TGenericGFPoly& Other) const {
    if (fField != Other.fField) throw Exception(QStringLiteral("Polynomials of different fields"));
    if (IsZero() || Other.IsZero()) return fField->Zero();
    std::vector<int32_t> product(fCoefficients.size() + Other.fCoefficients.size() - 1, 0);
    for (size_t i = 0; i < fCoefficients.size(); ++i)
        for (size_t j = 0; j < Other.fCoefficients.size(); ++j)
            product[i + j] ^= fField->Multiply(fCoefficients[i], Other.fCoefficients[j]);
    return TGenericGFPoly(*fField, std::move(product));
}

TGenericGFPoly TGenericGFPoly::MultiplyByMonomial(int32_t Degree, int32_t Coefficient) const {
    if (Degree < 0) throw Exception(QStringLiteral("Negative degree %1").arg(Degree));
    if (Coefficient == 0) return fField->Zero();
    std::vector<int32_t> product(fCoefficients.size() + Degree, 0);
    for (size_t i = 0; i < fCoefficients.size(); ++i)
        product[i] = fField->Multiply(fCoefficients[i], Coefficient);
    return TGenericGFPoly(*fField, std::move(product));
}

std::pair<TGenericGFPoly, TGenericGFPoly>
TGenericGFPoly::Divide(const TGenericGFPoly& Other) const {
    if (fField != Other.fField) throw Exception(QStringLiteral("Polynomials of different fields"));
    if (Other.IsZero()) throw Exception(QStringLiteral("Division by the zero polynomial"));
    const int32_t degree = GetDegree();
    const int32_t otherDegree = Other.GetDegree();
    if (degree < otherDegree || IsZero()) return {fField->Zero(), *this};

    // Long division in place: the quotient's terms come out highest first and the remainder is
    // what is left in the low OtherDegree coefficients.
    std::vector<int32_t> work = fCoefficients;
    std::vector<int32_t> quotient(static_cast<size_t>(degree - otherDegree) + 1, 0);
    const int32_t inverseLead = fField->Inverse(Other.fCoefficients[0]);
    for (size_t i = 0; i < quotient.size(); ++i) {
        if (work[i] == 0) continue;
        const int32_t scale = fField->Multiply(work[i], inverseLead);
        quotient[i] = scale;
        for (size_t j = 0; j < Other.fCoefficients.size(); ++j)
            work[i + j] ^= fField->Multiply(Other.fCoefficients[j], scale);
    }
    std::vector<int32_t> remainder(work.begin() + quotient.size(), work.end());
    if (remainder.empty()) remainder.push_back(0);
    return {TGenericGFPoly(*fField, std::move(quotient)),
            TGenericGFPoly(*fField, std::move(remainder))};
}

TReedSolomonEncoder::TReedSolomonEncoder(const TGenericGF& Field)
    : fField(&Field), FCachedGenerators{Field.One()} {}

const TGenericGFPoly& TReedSolomonEncoder::BuildGenerator(int32_t Degree) {
    while (static_cast<int32_t>(FCachedGenerators.size()) <= Degree) {
        const int32_t d = static_cast<int32_t>(FCachedGenerators.size());
        const TGenericGFPoly factor(*fField, {1, fField->Exp(d - 1 + fField->GeneratorBase())});
        FCachedGenerators.push_back(FCachedGenerators.back().Multiply(factor));
    }
    return FCachedGenerators[Degree];
}

const std::vector<int32_t>& TReedSolomonEncoder::GeneratorLogs(int32_t Degree) {
    const TGenericGFPoly& generator = BuildGenerator(Degree);
    if (fGeneratorLogs.size() <= static_cast<size_t>(Degree)) fGeneratorLogs.resize(Degree + 1);
    std::vector<int32_t>& logs = fGeneratorLogs[Degree];
    if (logs.empty()) {
        logs.resize(Degree);
        for (int32_t j = 0; j < Degree; ++j) {
            const int32_t c = generator.GetCoefficient(Degree - 1 - j);
            logs[j] = c == 0 ? -1 : fField->Log(c);
        }
    }
    return logs;
}

void TReedSolomonEncoder::EncodeBytes(std::span<const uint8_t> Data, std::span<uint8_t> EC) {
    const int32_t n = static_cast<int32_t>(EC.size());
    if (n <= 0 || Data.empty() || n >= fField->Size() || fField->Size() > 256)
        throw Exception(QStringLiteral("Cannot add %1 error-correction codewords to %2")
                            .arg(n)
                            .arg(Data.size()));
    const std::vector<int32_t>& g = GeneratorLogs(n);
    // Division by the monic generator in a shift register: the register holds the remainder,
    // highest power first; each data codeword feeds back its sum with the leading term.
    std::fill(EC.begin(), EC.end(), uint8_t{0});
    for (const uint8_t d : Data) {
        const int32_t feedback = d ^ EC[0];
        std::copy(EC.begin() + 1, EC.end(), EC.begin());
        EC[n - 1] = 0;
        if (feedback == 0) continue;
        const int32_t lf = fField->Log(feedback);
        for (int32_t j = 0; j < n; ++j)
            if (g[j] >= 0) EC[j] ^= static_cast<uint8_t>(fField->ExpOfSum(lf + g[j]));
    }
}

void TReedSolomonEncoder::Encode(std::vector<int32_t>& ToEncode, int32_t ECBytes) {
    const int32_t dataBytes = static_cast<int32_t>(ToEncode.size()) - ECBytes;
    if (ECBytes <= 0 || dataBytes <= 0 || ECBytes >= fField->Size())
        throw Exception(QStringLiteral("Cannot add %1 error-correction codewords to %2")
                            .arg(ECBytes)
                            .arg(dataBytes));
    const TGenericGFPoly& generator = BuildGenerator(ECBytes);
    const TGenericGFPoly info(*fField,
                              std::vector<int32_t>(ToEncode.begin(), ToEncode.begin() + dataBytes));
    const TGenericGFPoly remainderPoly =
        info.MultiplyByMonomial(ECBytes, 1).Divide(generator).second;
    const std::vector<int32_t>& remainder = remainderPoly.Coefficients();
    // The remainder has no leading zeros; put them back so that it fills all ECBytes.
    const int32_t numZero = ECBytes - static_cast<int32_t>(remainder.size());
    std::fill(ToEncode.begin() + dataBytes, ToEncode.begin() + dataBytes + numZero, 0);
    std::copy(remainder.begin(), remainder.end(), ToEncode.begin() + dataBytes + numZero);
}

} // namespace kvt
