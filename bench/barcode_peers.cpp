// Our encoders side by side with libzint, libqrencode and libdmtx on the same payloads, so that
// the ratios come from one program on one machine. Each peer encodes into its own symbol
// structure only (no image), except libdmtx, whose one entry point also draws the symbol at one
// pixel per module.
#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/DataMatrix.h"
#include "core/barcodes/PDF417.h"
#include "core/barcodes/QRCode.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <dmtx.h>
#include <qrencode.h>
#include <string>
#include <vector>
#include <zint.h>

namespace {

using namespace kvt;

// Lower-case text: byte mode for every QR encoder.
std::string Letters(size_t n) {
    std::string s(n, 'a');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>('a' + (i * 7) % 26);
    return s;
}

const std::string kQR100 = Letters(100);
const std::string kQR40L = Letters(2953); // the most bytes version 40-L holds
const std::string kEAN13 = "590123412345";
const std::string kDMShort = "Hello World";
const std::string kDM1000 = Letters(1000);
const std::string kCode128 = "VELLORA-2026-0042-AB"; // 20 characters
// 500 characters of mixed text: letters, digits and punctuation switch the PDF417 sub-modes.
std::string MixedText(size_t n) {
    std::string s;
    for (int i = 0; s.size() < n; ++i)
        s += "Lot " + std::to_string(i * 7919 % 100000) + ": Harbour St. 12, ";
    return s.substr(0, n);
}
const std::string kPDF417 = MixedText(500);

// QR Code ---------------------------------------------------------------------------------------

void OursQR(benchmark::State& state, const std::string& text, int32_t levelBits) {
    const QString content = QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    TEncoder encoder;
    const TErrorCorrectionLevel level(levelBits);
    TQRCode qr;
    for (auto _ : state) {
        encoder.Encode(content, Automatic, level, qr);
        benchmark::DoNotOptimize(qr.Matrix());
    }
    state.SetLabel("version " + std::to_string(qr.Version()));
}

void ZintQR(benchmark::State& state, const std::string& text, int level, int version) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_QRCODE;
        symbol->option_1 = level;
        symbol->option_2 = version;
        symbol->input_mode = DATA_MODE;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.SetLabel("width " + std::to_string(symbol->width));
    ZBarcode_Delete(symbol);
}

void QrencodeQR(benchmark::State& state, const std::string& text, QRecLevel level, int version) {
    int width = 0;
    for (auto _ : state) {
        QRcode* code =
            QRcode_encodeData(static_cast<int>(text.size()),
                              reinterpret_cast<const unsigned char*>(text.data()), version, level);
        width = code ? code->width : -1;
        benchmark::DoNotOptimize(code);
        QRcode_free(code);
    }
    state.SetLabel("width " + std::to_string(width));
}

void BM_QR100M_Ours(benchmark::State& s) {
    OursQR(s, kQR100, 0);
}
void BM_QR100M_Zint(benchmark::State& s) {
    ZintQR(s, kQR100, 2, 0);
}
void BM_QR100M_Qrencode(benchmark::State& s) {
    QrencodeQR(s, kQR100, QR_ECLEVEL_M, 0);
}
void BM_QR40L_Ours(benchmark::State& s) {
    OursQR(s, kQR40L, 1);
}
void BM_QR40L_Zint(benchmark::State& s) {
    ZintQR(s, kQR40L, 1, 40);
}
void BM_QR40L_Qrencode(benchmark::State& s) {
    QrencodeQR(s, kQR40L, QR_ECLEVEL_L, 40);
}

// EAN-13 ----------------------------------------------------------------------------------------

void BM_EAN13_Ours(benchmark::State& state) {
    const QByteArray text = QByteArray::fromStdString(kEAN13);
    for (auto _ : state) {
        const bool valid = TBarcode::IsValidCode(text, btEAN13, true, true);
        const QByteArray pattern = TBarcode::Encode(text, btEAN13, true, true, true).Pattern;
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(pattern.data());
    }
}

void BM_EAN13_Zint(benchmark::State& state) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_EANX;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kEAN13.data()),
                        static_cast<int>(kEAN13.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

// Code 128 --------------------------------------------------------------------------------------

void BM_Code128_Ours(benchmark::State& state) {
    const QByteArray text = QByteArray::fromStdString(kCode128);
    for (auto _ : state) {
        const bool valid = TBarcode::IsValidCode(text, btCODE128AUTO, false, true);
        const QByteArray pattern = TBarcode::Encode(text, btCODE128AUTO, false, true, true).Pattern;
        benchmark::DoNotOptimize(valid);
        benchmark::DoNotOptimize(pattern.data());
    }
}

void BM_Code128_Zint(benchmark::State& state) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_CODE128;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kCode128.data()),
                        static_cast<int>(kCode128.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

// PDF417 ----------------------------------------------------------------------------------------

void BM_PDF417_500_Ours(benchmark::State& state) {
    const QString text =
        QString::fromLatin1(kPDF417.data(), static_cast<qsizetype>(kPDF417.size()));
    TPDF417 encoder;
    TPDF417Symbol symbol;
    for (auto _ : state) {
        benchmark::DoNotOptimize(encoder.MakeSymbol(text, Auto, 0, 0, symbol));
        benchmark::DoNotOptimize(symbol.CodeWords.data());
    }
}

void BM_PDF417_500_Zint(benchmark::State& state) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_PDF417;
        symbol->option_1 = -1; // error correction level chosen from the data
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(kPDF417.data()),
                        static_cast<int>(kPDF417.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    ZBarcode_Delete(symbol);
}

// Data Matrix -----------------------------------------------------------------------------------

void OursDM(benchmark::State& state, const std::string& text) {
    const std::vector<uint8_t> data(text.begin(), text.end());
    std::vector<uint8_t> matrix;
    int16_t cols = 0, rows = 0;
    for (auto _ : state) {
        CalcECC200(data, ecc200_Autosize, ecc200_Square, matrix, cols, rows);
        benchmark::DoNotOptimize(matrix.data());
    }
    state.SetLabel(std::to_string(rows) + "x" + std::to_string(cols));
}

void ZintDM(benchmark::State& state, const std::string& text) {
    zint_symbol* symbol = ZBarcode_Create();
    for (auto _ : state) {
        ZBarcode_Clear(symbol);
        symbol->symbology = BARCODE_DATAMATRIX;
        symbol->option_3 = DM_SQUARE;
        ZBarcode_Encode(symbol, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size()));
        benchmark::DoNotOptimize(symbol->encoded_data);
    }
    state.SetLabel(std::to_string(symbol->rows) + "x" + std::to_string(symbol->width));
    ZBarcode_Delete(symbol);
}

void DmtxDM(benchmark::State& state, const std::string& text) {
    std::vector<unsigned char> data(text.begin(), text.end());
    for (auto _ : state) {
        DmtxEncode* enc = dmtxEncodeCreate();
        dmtxEncodeSetProp(enc, DmtxPropScheme, DmtxSchemeAscii);
        dmtxEncodeSetProp(enc, DmtxPropSizeRequest, DmtxSymbolSquareAuto);
        dmtxEncodeSetProp(enc, DmtxPropModuleSize, 1);
        dmtxEncodeSetProp(enc, DmtxPropMarginSize, 0);
        dmtxEncodeDataMatrix(enc, static_cast<int>(data.size()), data.data());
        benchmark::DoNotOptimize(enc->image);
        dmtxEncodeDestroy(&enc);
    }
}

void BM_DMShort_Ours(benchmark::State& s) {
    OursDM(s, kDMShort);
}
void BM_DMShort_Zint(benchmark::State& s) {
    ZintDM(s, kDMShort);
}
void BM_DMShort_Dmtx(benchmark::State& s) {
    DmtxDM(s, kDMShort);
}
void BM_DM1000_Ours(benchmark::State& s) {
    OursDM(s, kDM1000);
}
void BM_DM1000_Zint(benchmark::State& s) {
    ZintDM(s, kDM1000);
}
void BM_DM1000_Dmtx(benchmark::State& s) {
    DmtxDM(s, kDM1000);
}

} // namespace

BENCHMARK(BM_QR100M_Ours);
BENCHMARK(BM_QR100M_Zint);
BENCHMARK(BM_QR100M_Qrencode);
BENCHMARK(BM_QR40L_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QR40L_Zint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QR40L_Qrencode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EAN13_Ours);
BENCHMARK(BM_EAN13_Zint);
BENCHMARK(BM_Code128_Ours);
BENCHMARK(BM_Code128_Zint);
BENCHMARK(BM_PDF417_500_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PDF417_500_Zint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DMShort_Ours);
BENCHMARK(BM_DMShort_Zint);
BENCHMARK(BM_DMShort_Dmtx);
BENCHMARK(BM_DM1000_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DM1000_Zint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DM1000_Dmtx)->Unit(benchmark::kMicrosecond);
