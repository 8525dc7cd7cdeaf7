// The code items in a print merge: each item bound to a field of a 10,000-record CSV re-encodes
// on every record (FillData(true), as the merge calls it), beside the bare encoder on the same
// texts. Payloads: QR Code near version 10 (652 digits), Data Matrix 500 bytes that take the
// Base 256 scheme, PDF417 300 characters, Code 128. Goals (Release): every item under 1 ms per
// record, and within 1.5x of its bare encoder (the per-item cost is the field's value, code page
// and sizes; moving to the next record is left out). The encoders alone are also measured in
// qrcode.cpp, datamatrix.cpp, pdf417.cpp and barcode1d.cpp.
#include "core/barcodes/Barcode1D.h"
#include "core/barcodes/BarcodeItem.h"
#include "core/barcodes/DataMatrix.h"
#include "core/barcodes/DataMatrixItem.h"
#include "core/barcodes/PDF417.h"
#include "core/barcodes/PDF417Item.h"
#include "core/barcodes/QRCode.h"
#include "core/barcodes/QRCodeItem.h"
#include "core/document/merge/Data.h"
#include "core/tests/document/TestLabel.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace kvt;

constexpr int kRecords = 10000;

template <class TBase> class TCodeOf : public TBase {
public:
    using TBase::TBase;
    void Draw(TVLRBaseDraw&) override {}
    void Print(TVLRBaseDraw&) override {}
};

// One record's texts; every record differs so that no encoding repeats the last one.
struct TRecord {
    QString qr, dm, pdf, c128;
};

TRecord MakeRecord(int aIndex, std::mt19937& aGen) {
    std::uniform_int_distribution<int> digit('0', '9'), upper(0xC0, 0xFF), text('A', 'Z');
    TRecord r;
    for (int i = 0; i < 652; ++i)
        r.qr += QChar(digit(aGen));
    // Letters above 0x7F (the same in Windows-1252) leave Base 256 as the only fit.
    for (int i = 0; i < 500; ++i)
        r.dm += QChar(char16_t(upper(aGen)));
    for (int i = 0; r.pdf.size() < 300; ++i)
        r.pdf += QStringLiteral("Lot %1 %2 Gr\u00FC\u00DFe; ").arg(aIndex).arg(i * 7919 % 100000);
    r.pdf.truncate(300);
    r.c128 = QStringLiteral("LOT%1-%2").arg(aIndex, 6, 10, QChar(u'0')).arg(QChar(text(aGen)));
    return r;
}

const std::vector<TRecord>& Records() {
    static const std::vector<TRecord> records = [] {
        std::mt19937 gen(42);
        std::vector<TRecord> v;
        v.reserve(kRecords);
        for (int i = 0; i < kRecords; ++i)
            v.push_back(MakeRecord(i, gen));
        return v;
    }();
    return records;
}

// The document with the records as a CSV data source and one item of each kind bound to it.
struct TMerge {
    QTemporaryDir Dir;
    test::TTestLabel Doc;
    TVLRCodeItem* QR = nullptr;
    TVLRCodeItem* DM = nullptr;
    TVLRCodeItem* PDF = nullptr;
    TVLRCodeItem* C128 = nullptr;

    TMerge() {
        QString csv = QStringLiteral("qr,dm,pdf,c128\n");
        for (const TRecord& r : Records())
            csv += r.qr + u',' + r.dm + u',' + r.pdf + u',' + r.c128 + u'\n';
        const QString path = Dir.filePath(QStringLiteral("records.csv"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        // UTF-8 with its mark: a CSV file without one is read as Windows-1252.
        file.write("\xEF\xBB\xBF" + csv.toUtf8());
        file.close();
        TVLRData& d = *Doc.Data();
        d.SetCsvData(path, true, scvComma, scqDoubleQuotes);
        d.SetDataSel(QStringLiteral("CsvFile"));
        d.SetLinkData(true);
        QR = Bind(Doc.NewItem<TCodeOf<TVLRBaseQRCode>>(false), "qr");
        DM = Bind(Doc.NewItem<TCodeOf<TVLRBaseDataMatrix>>(false), "dm");
        PDF = Bind(Doc.NewItem<TCodeOf<TVLRBasePDF417>>(false), "pdf");
        auto* bar = Doc.NewItem<TCodeOf<TVLRBaseBarcode>>(false);
        bar->SetCodeType(btCODE128AUTO);
        C128 = Bind(bar, "c128");
        d.Reset();
    }

    static TVLRCodeItem* Bind(TVLRCodeItem* aItem, const char* aField) {
        aItem->SetBase(1, 10000, 10000);
        aItem->SetData(ftField, QString::fromLatin1(aField), QString());
        return aItem;
    }
};

TMerge& Merge() {
    static TMerge merge;
    return merge;
}

void ItemPerRecord(benchmark::State& state, TVLRCodeItem* TMerge::*aItem) {
    TMerge& m = Merge();
    TVLRCodeItem* item = m.*aItem;
    TVLRData& d = *m.Doc.Data();
    d.Reset();
    int n = 0;
    for (auto _ : state) {
        item->FillData(true);
        benchmark::DoNotOptimize(item->BarCodeWidthBase());
        // Moving to the next record is the merge's cost, not the item's.
        state.PauseTiming();
        if (++n == kRecords) {
            n = 0;
            d.Reset();
        } else {
            d.Next();
        }
        state.ResumeTiming();
    }
    if (!item->IsValid()) state.SkipWithError(item->InvalidReason().toStdString().c_str());
    state.SetItemsProcessed(state.iterations());
}

void BM_ItemQRVersion10(benchmark::State& state) {
    ItemPerRecord(state, &TMerge::QR);
}
void BM_ItemDataMatrixBase256(benchmark::State& state) {
    ItemPerRecord(state, &TMerge::DM);
}
void BM_ItemPDF417(benchmark::State& state) {
    ItemPerRecord(state, &TMerge::PDF);
}
void BM_ItemCode128(benchmark::State& state) {
    ItemPerRecord(state, &TMerge::C128);
}

// The bare encoders over the same texts, record after record.
template <class F> void BarePerRecord(benchmark::State& state, F&& aEncode) {
    const std::vector<TRecord>& records = Records();
    size_t n = 0;
    for (auto _ : state) {
        aEncode(records[n]);
        if (++n == records.size()) n = 0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_BareQRVersion10(benchmark::State& state) {
    TEncoder encoder;
    const TErrorCorrectionLevel level;
    TQRCode qr;
    BarePerRecord(state, [&](const TRecord& r) {
        encoder.Encode(r.qr, Automatic, level, qr);
        benchmark::DoNotOptimize(qr.Matrix());
    });
    state.SetLabel("version " + std::to_string(qr.Version()));
}
void BM_BareDataMatrixBase256(benchmark::State& state) {
    std::vector<uint8_t> matrix;
    int16_t cols = 0, rows = 0;
    BarePerRecord(state, [&](const TRecord& r) {
        const QByteArray bytes = CodeToWin1252(r.dm);
        CalcECC200(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.constData()),
                                            size_t(bytes.size())),
                   ecc200_Autosize, ecc200_Square, matrix, cols, rows);
        benchmark::DoNotOptimize(matrix.data());
    });
}
void BM_BarePDF417(benchmark::State& state) {
    TPDF417 encoder;
    TPDF417Symbol symbol;
    BarePerRecord(state, [&](const TRecord& r) {
        benchmark::DoNotOptimize(encoder.MakeSymbol(r.pdf, Auto, 0, 0, symbol));
        benchmark::DoNotOptimize(symbol.CodeWords.data());
    });
}
void BM_BareCode128(benchmark::State& state) {
    BarePerRecord(state, [&](const TRecord& r) {
        const QByteArray text = r.c128.toLatin1();
        benchmark::DoNotOptimize(TBarcode::Encode(text, btCODE128AUTO, false, false, true));
    });
}

} // namespace

BENCHMARK(BM_BareQRVersion10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemQRVersion10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareDataMatrixBase256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemDataMatrixBase256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BarePDF417)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemPDF417)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareCode128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemCode128)->Unit(benchmark::kMicrosecond);
