#include "core/barcodes/PolyText.h"
#include "core/foundation/FillMarkers.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/tests/document/JobsFixture.h"

#include <QTextStream>

namespace kvt::test {
namespace {

constexpr int kRecords = 72;

QString Customer(int i) {
    return QStringLiteral("C%1").arg(i, 4, 10, QLatin1Char('0'));
}
QString QrValue(int i) {
    return QStringLiteral("QR-") + Customer(i);
}

// The A4 sheet of 3 x 8 labels with two bound texts, a Code 128 and a QR code.
void MakeSheet(TVLRShared& aDoc) {
    SetSheet(aDoc, TSheet{});
    auto* id = dynamic_cast<TVLRText*>(aDoc.AddBaseText(3 * kJobMM, 2 * kJobMM));
    id->SetFontHeight(3.0f);
    id->SetData(ftField, QStringLiteral("id"), QString());
    auto* name = dynamic_cast<TVLRText*>(aDoc.AddBaseText(3 * kJobMM, 7 * kJobMM));
    name->SetFontHeight(3.0f);
    name->SetData(ftField, QStringLiteral("customer"), QString());
    auto* bar = dynamic_cast<TVLRBarcode*>(
        aDoc.AddBaseBarcode(3 * kJobMM, 14 * kJobMM, QByteArray("C0000"), btCODE128B));
    bar->SetData(ftField, QStringLiteral("customer"), QString());
    auto* qr = dynamic_cast<TVLRQRCode*>(
        aDoc.AddBaseQRCode(50 * kJobMM, 3 * kJobMM, QStringLiteral("QR")));
    qr->SetBarWidth(0.5f);
    qr->SetBarHeight(0.5f);
    qr->SetData(ftField, QStringLiteral("qr"), QString());
    aDoc.CalcPending();
}

// The codes of every cell of a page rendered at aDpi, row by row: Code 128 then QR.
std::vector<std::pair<std::string, std::string>> PageCodes(const QImage& aGrey, int aDpi,
                                                           int aCells) {
    std::vector<std::pair<std::string, std::string>> codes;
    const TSheet s;
    const double px = aDpi / 25.4;
    for (int k = 0; k < aCells; ++k) {
        const int row = k / s.Columns;
        const int column = k % s.Columns;
        const QRect cell(int(column * s.LabelW * px) + 2, int(row * s.LabelH * px) + 2,
                         int(s.LabelW * px) - 4, int(s.LabelH * px) - 4);
        const QImage crop = aGrey.copy(cell);
        ZXing::DecodeHints bar;
        bar.setFormats(ZXing::BarcodeFormat::Code128);
        bar.setTryHarder(true);
        ZXing::DecodeHints qr;
        qr.setFormats(ZXing::BarcodeFormat::QRCode);
        qr.setTryHarder(true);
        codes.push_back({ReadImage(crop, bar).text(), ReadImage(crop, qr).text()});
    }
    return codes;
}

void ExpectRecords(const std::vector<std::pair<std::string, std::string>>& aCodes, int aFirst) {
    for (size_t k = 0; k < aCodes.size(); ++k) {
        SCOPED_TRACE(k);
        const int record = aFirst + int(k);
        EXPECT_EQ(aCodes[k].first, Customer(record).toStdString());
        EXPECT_EQ(aCodes[k].second, QrValue(record).toStdString());
    }
}

// The sheet printed to a PDF and its page 1 exported to PNG: both done, or, with aError, both
// failed with that text and nothing written.
void ExpectPrintAndExport(TVLRShared& aDoc, const QTemporaryDir& aDir, const QString& aError) {
    const QString pdf = aDir.filePath(QStringLiteral("out.pdf"));
    const QString png = aDir.filePath(QStringLiteral("out.png"));
    auto printer = PdfPrinter(pdf, 300);
    const TVLRJobResult printed = Finish(*TVLRPrintJob::Start(aDoc, {printer.get(), false}));
    TVLRExportOptions options;
    options.Kind = exPNG;
    options.FileName = png;
    options.Page = 1;
    options.CheckData = true;
    const TVLRJobResult exported = Finish(*TVLRExportJob::Start(aDoc, options));
    for (const TVLRJobResult& r : {printed, exported}) {
        if (aError.isEmpty()) {
            EXPECT_EQ(r.Outcome, TVLRJobOutcome::Done) << r.Error.toStdString();
            continue;
        }
        EXPECT_EQ(r.Outcome, TVLRJobOutcome::Failed);
        EXPECT_TRUE(r.Error.contains(aError)) << r.Error.toStdString();
    }
    EXPECT_EQ(QFile::exists(pdf), aError.isEmpty());
    EXPECT_EQ(QFile::exists(png), aError.isEmpty());
    QFile::remove(pdf);
    QFile::remove(png);
}

// The document printed, and its first page exported with and without the data checked: each
// road's result, by name. aOut names the files, without their extension.
std::vector<std::pair<std::string, TVLRJobResult>> EveryRoad(TVLRShared& aDoc, const QString& aOut) {
    std::vector<std::pair<std::string, TVLRJobResult>> roads;
    {
        auto printer = PdfPrinter(aOut + QStringLiteral(".pdf"), 300);
        roads.emplace_back("print", Finish(*TVLRPrintJob::Start(aDoc, {printer.get(), false})));
    }
    for (const bool check : {false, true}) {
        TVLRExportOptions o;
        o.Kind = exPNG;
        o.FileName = aOut + (check ? QStringLiteral("-checked.png") : QStringLiteral(".png"));
        o.Page = 1;
        o.CheckData = check;
        roads.emplace_back(check ? "export, data checked" : "export",
                           Finish(*TVLRExportJob::Start(aDoc, o)));
    }
    return roads;
}

void WriteBytes(const QString& aPath, const QByteArray& aBytes) {
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(aBytes);
}

// Merged sheets from a real SQLite file, a CSV file and a JSON file read as the run reaches its
// records: every code of the printed PDF and of an exported page scans as its record, in
// record order.
TEST(MergeJobTest, SqliteCsvAndJsonFileMergesPrintAndExportScannableCodes) {
    std::vector<TOrderRow> orders;
    for (int i = 1; i <= kRecords; ++i)
        orders.push_back({i, Customer(i), 1.0, true, 1, QByteArray()});
    TMergeDb db(orders, {});
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("records.csv"));
    {
        QFile csv(csvPath);
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        QTextStream out(&csv);
        out << "id,customer,qr\n";
        for (int i = 1; i <= kRecords; ++i)
            out << i << ',' << Customer(i) << ',' << QrValue(i) << '\n';
    }
    const QString jsonPath = dir.filePath(QStringLiteral("records.json"));
    {
        QByteArray json = "{\"orders\": [\n";
        for (int i = 1; i <= kRecords; ++i)
            json += QStringLiteral("%1{\"id\": %2, \"customer\": \"%3\", \"qr\": \"%4\"}\n")
                        .arg(i > 1 ? QStringLiteral(",") : QString())
                        .arg(i)
                        .arg(Customer(i), QrValue(i))
                        .toUtf8();
        WriteBytes(jsonPath, json + "]}");
    }

    for (const char* source : {"SQLite", "CSV", "JSON"}) {
        SCOPED_TRACE(source);
        const bool sqlite = QByteArray(source) == "SQLite";
        TVLRShared doc;
        MakeSheet(doc);
        std::unique_ptr<TSqlDataSet> master;
        if (sqlite) {
            master = std::make_unique<TSqlDataSet>(
                db.Db(),
                QStringLiteral(
                    "SELECT id, customer, 'QR-' || customer AS qr FROM orders ORDER BY id"),
                QStringLiteral("Orders"));
            master->Open();
            BindDataset(doc, *master);
        } else if (QByteArray(source) == "CSV") {
            ASSERT_TRUE(doc.Data()->SetCsvData(csvPath, true, scvComma, scqDoubleQuotes));
            doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
            doc.Data()->SetLinkData(true);
        } else {
            doc.Data()->SetJsonFile(jsonPath);
            EXPECT_TRUE(doc.Data()->Json().isEmpty());
            doc.Data()->SetDataSel(QStringLiteral("orders"));
            ASSERT_EQ(doc.Data()->DataType(), dtyJson);
            doc.Data()->SetLinkData(true);
        }

        const QString pdf = dir.filePath(QStringLiteral("merge.pdf"));
        auto printer = PdfPrinter(pdf, 600);
        auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
        const TVLRJobResult printed = Finish(*job);
        ASSERT_EQ(printed.Outcome, TVLRJobOutcome::Done) << printed.Error.toStdString();
        EXPECT_EQ(printed.Labels, kRecords);
        EXPECT_EQ(printed.Pages, 3);
        EXPECT_TRUE(printed.Warnings.isEmpty()) << printed.Warnings.join(u'\n').toStdString();
        ASSERT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), QStringLiteral("3"));
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE(page);
            const QImage grey = PdfPage(pdf, page, 300);
            ASSERT_FALSE(grey.isNull());
            ExpectRecords(PageCodes(grey, 300, 24), (page - 1) * 24 + 1);
        }

        // Page 2 as a 300 dpi picture; the live document stays where it was.
        const int32_t label = doc.PrintInfo()->CurrentLabel();
        const int32_t pos = doc.Data()->Pos();
        const QString png = dir.filePath(QStringLiteral("page2.png"));
        TVLRExportOptions options;
        options.Kind = exPNG;
        options.FileName = png;
        options.Page = 2;
        options.Scale = 3.125f;
        auto exported = TVLRExportJob::Start(doc, options);
        const TVLRJobResult result = Finish(*exported);
        ASSERT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
        EXPECT_EQ(result.Labels, 24);
        QImage image(png);
        ASSERT_EQ(image.size(), QSize(2480, 3508));
        ExpectRecords(PageCodes(image.convertToFormat(QImage::Format_Grayscale8), 300, 24), 25);
        EXPECT_EQ(doc.PrintInfo()->CurrentLabel(), label);
        EXPECT_EQ(doc.Data()->Pos(), pos);
        if (sqlite) doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    }
}

// A linked source that cannot give the labels their data stops the print and the export before
// anything is written: no records, a bound field the data lacks, a damaged file. Without
// LinkData the sheet prints as designed, showing its field names.
TEST(MergeJobTest, DataThatCannotFillTheLabelsStopsTheJob) {
    QTemporaryDir dir;
    const struct {
        const char* Case;
        QByteArray Csv;
        bool Link;
        const char* Error; // nullptr: the job is done
    } cases[] = {
        {"header line only", "id,customer,qr\n", true, "No records to merge: the CSV file"},
        {"empty file", "", true, "No records to merge: the CSV file"},
        {"bound field missing", "id,customer\n1,C0001\n", true, "The field \"qr\" of item"},
        {"quote left open", "id,customer,qr\n1,\"C0001,QR\n2,C0002,QR\n", true,
         "the quote that opens the field is not closed"},
        {"not linked", "id,customer\n", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QString csv = dir.filePath(QStringLiteral("records.csv"));
        // Set over good records, then damaged: the job, not the setter, meets the damage.
        {
            QFile f(csv);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("id,customer,qr\n1,C0001,QR\n");
        }
        TVLRShared doc;
        MakeSheet(doc);
        ASSERT_TRUE(doc.Data()->SetCsvData(csv, true, scvComma, scqDoubleQuotes));
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(c.Link);
        doc.PrintInfo()->SetNumLabs(3);
        {
            QFile f(csv);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.Csv);
        }
        if (QByteArray(c.Case) == "bound field missing") {
            ASSERT_TRUE(doc.Data()->SetCsvData(csv, true, scvComma, scqDoubleQuotes));
        }
        ExpectPrintAndExport(doc, dir, c.Error ? QString::fromUtf8(c.Error) : QString());
    }
}

// A JSON file that cannot give the labels their data stops the print and the export before
// anything is written: set over good records, then damaged, so the job meets the damage; the
// message names the file and the record.
TEST(MergeJobTest, DamagedJsonFileStopsTheJob) {
    QTemporaryDir dir;
    const QString json = dir.filePath(QStringLiteral("records.json"));
    const QByteArray good = "[{\"id\": 1, \"customer\": \"C0001\", \"qr\": \"QR\"}]";
    const struct {
        const char* Case;
        QByteArray Json;
        bool SetAgain; // the bindings follow the new file
        const char* Error;
    } cases[] = {
        {"value missing", "[{\"id\": 1, \"customer\": \"C0001\", \"qr\": }]", false,
         "records.json\", record 1 of \"records\": parse error at line 1, column 39"},
        {"a record that is not an object", "[{\"id\": 1, \"customer\": \"C\", \"qr\": \"Q\"}, 7]",
         false, "records.json\", record 2 of \"records\": a record that is not a JSON object"},
        {"no records", "[]", false,
         "No records to merge: the JSON records \"records\" of the file \""},
        {"bound field missing", "[{\"id\": 1, \"customer\": \"C0001\"}]", true,
         "The field \"qr\" of item"},
        {"good records", good, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteBytes(json, good);
        TVLRShared doc;
        MakeSheet(doc);
        doc.Data()->SetJsonFile(json);
        doc.Data()->SetDataSel(QStringLiteral("records"));
        doc.Data()->SetLinkData(true);
        doc.PrintInfo()->SetNumLabs(3);
        WriteBytes(json, c.Json);
        if (c.SetAgain) doc.Data()->SetJsonFile(json);
        ExpectPrintAndExport(doc, dir, c.Error ? QString::fromUtf8(c.Error) : QString());
    }
}

// A poly-text element bound to a field of the record is checked like the other bound kinds: a
// field the data lacks stops the print and the export with nothing written.
TEST(MergeJobTest, PolyTextFieldMissingFromTheDataStopsTheJob) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("records.csv"));
    for (const bool withUrl : {false, true}) {
        SCOPED_TRACE(withUrl ? "field present" : "field missing");
        WriteBytes(csv, withUrl ? "id,customer,qr,url\n1,C0001,QR,u1\n"
                                : "id,customer,qr\n1,C0001,QR\n");
        TVLRShared doc;
        MakeSheet(doc);
        ASSERT_TRUE(doc.Data()->SetCsvData(csv, true, scvComma, scqDoubleQuotes));
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(true);
        doc.PrintInfo()->SetNumLabs(3);
        auto* poly = dynamic_cast<TVLRBasePoly*>(doc.AddBasePolyText(3 * kJobMM, 30 * kJobMM));
        ASSERT_NE(poly, nullptr);
        poly->SetData(kMarkMaster + QStringLiteral("CsvFile"));
        poly->AddElement(QStringLiteral("Web "), QString());
        poly->AddElement(QStringLiteral("url"), QString())->SetField(QStringLiteral("~url"));
        doc.CalcPending();
        ExpectPrintAndExport(
            doc, dir,
            withUrl ? QString()
                    : QStringLiteral("The field \"url\" of item \"%1\"").arg(poly->ID()));
    }
}

// A record without the value its item is bound to stops the print and the export whatever kind
// of item the value feeds: a Code 128 as well as a text, from typed JSON records (the field
// missing or null) and from an SQLite column holding NULL.
TEST(MergeJobTest, ARecordWithoutTheValueOfABoundCodeOrTextStopsTheJob) {
    QTemporaryDir dir;
    const QString good = QStringLiteral(R"({"records": [{"code": "C0001"}, {"code": "C0002"}]})");
    const struct {
        const char* Case;
        bool Barcode;      // else a text
        const char* Json;  // nullptr: SQLite rows, the second one NULL
        const char* Error; // nullptr: the job is done
    } cases[] = {
        {"barcode, field missing", true, R"({"records": [{"code": "C0001"}, {"other": 1}]})",
         "Record 2 of the JSON records \"records\": the record has no field \"code\""},
        {"barcode, null", true, R"({"records": [{"code": "C0001"}, {"code": null}]})",
         "Record 2 of the JSON records \"records\": the field \"code\" is null"},
        {"barcode, SQLite NULL", true, nullptr, "the field \"customer\" is null"},
        {"text, field missing", false, R"({"records": [{"code": "C0001"}, {"other": 1}]})",
         "Record 2 of the JSON records \"records\": the record has no field \"code\""},
        {"barcode, every value there", true, R"({"records": [{"code": "C0001"}, {"code": "C2"}]})",
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TVLRShared doc;
        SetSheet(doc, TSheet{});
        const QString field = c.Json ? QStringLiteral("code") : QStringLiteral("customer");
        if (c.Barcode) {
            auto* bar = dynamic_cast<TVLRBarcode*>(
                doc.AddBaseBarcode(3 * kJobMM, 14 * kJobMM, QByteArray("C0000"), btCODE128B));
            bar->SetData(ftField, field, QString());
        } else {
            auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(3 * kJobMM, 2 * kJobMM));
            text->SetData(ftField, field, QString());
        }
        doc.CalcPending();
        std::unique_ptr<TMergeDb> db;
        std::unique_ptr<TSqlDataSet> rows;
        if (c.Json) {
            doc.Data()->SetJson(good);
            doc.Data()->SetDataSel(QStringLiteral("records"));
            doc.Data()->SetLinkData(true);
            doc.Data()->SetJson(QString::fromUtf8(c.Json));
        } else {
            db = std::make_unique<TMergeDb>(
                std::vector<TOrderRow>{{1, QStringLiteral("C0001"), 1.0, true, 1, QByteArray()},
                                       {2, QStringLiteral("C0002"), 1.0, true, 1, QByteArray()}});
            rows = std::make_unique<TSqlDataSet>(
                db->Db(),
                QStringLiteral("SELECT id, CASE WHEN id = 2 THEN NULL ELSE customer END AS "
                               "customer FROM orders ORDER BY id"),
                QStringLiteral("Orders"));
            rows->Open();
            BindDataset(doc, *rows);
        }
        ExpectPrintAndExport(doc, dir, c.Error ? QString::fromUtf8(c.Error) : QString());
        if (rows) doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    }
}

// The roads into a job (print, and export with and without the caller's preparation) hold the
// records to the same rules, whatever the live document was prepared with: a CSV bound as a QML
// program binds it (its settings one by one, the merge never prepared) whose header lacks a
// bound column, or read without a separator so that its columns are one field, is refused in
// the same words on every road, and nothing is written.
TEST(MergeJobTest, EveryRoadRefusesAColumnTheRecordsLack) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("records.csv"));
    const struct {
        const char* Case;
        QByteArray Csv;
        TKVTCsvSep Sep;
        const char* Error; // nullptr: every road is done
    } cases[] = {
        {"column missing", "id,customer\n1,C0001\n2,C0002\n", scvComma,
         "The field \"qr\" of item \""},
        {"no separator", "id,customer,qr\n1,C0001,QR-1\n", scvNone, "The field \"id\" of item \""},
        {"every column there", "id,customer,qr\n1,C0001,QR-1\n", scvComma, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        WriteBytes(csv, c.Csv);
        TVLRShared doc;
        MakeSheet(doc);
        doc.Data()->SetCsvFileName(csv);
        doc.Data()->SetCsvSep(c.Sep);
        doc.Data()->SetDataSel(QStringLiteral("CsvFile"));
        doc.Data()->SetLinkData(true);
        const auto roads = EveryRoad(doc, dir.filePath(QStringLiteral("out")));
        for (const auto& [road, r] : roads) {
            SCOPED_TRACE(road);
            if (!c.Error) {
                EXPECT_EQ(r.Outcome, TVLRJobOutcome::Done) << r.Error.toStdString();
                continue;
            }
            EXPECT_EQ(r.Outcome, TVLRJobOutcome::Failed);
            EXPECT_TRUE(r.Error.startsWith(QString::fromUtf8(c.Error))) << r.Error.toStdString();
            EXPECT_TRUE(r.Error.endsWith(QStringLiteral(" is not in the CSV file \"%1\"").arg(csv)))
                << r.Error.toStdString();
            EXPECT_EQ(r.Error, roads.front().second.Error);
        }
        const QStringList written = QDir(dir.path()).entryList({QStringLiteral("out*")});
        EXPECT_EQ(written.size(), c.Error ? 0 : 3) << written.join(u' ').toStdString();
        for (const QString& f : written)
            QFile::remove(dir.filePath(f));
    }
}

// A record whose value the bound code's symbology refuses stops every job, naming the record,
// the field and the symbology's reason, with nothing written: Code 128 C takes digits only. A
// code whose own text is refused, bound to nothing, keeps printing the rest of the label with
// a warning.
TEST(MergeJobTest, ARecordValueTheBoundCodeRefusesStopsTheJob) {
    QTemporaryDir dir;
    const struct {
        const char* Case;
        TKVTBarType Type;
        bool Bound;
        const char* Json;
        const char* Error; // nullptr: done
    } cases[] = {
        {"letters for Code 128 C", btCODE128C, true,
         R"({"records": [{"number": "1234"}, {"number": "12AB"}]})",
         "Record 2 of the JSON records \"records\": the field \"number\" holds \"12AB\", which the "
         "code of item \"%1\" cannot write: The character \"A\" (code 65) at position 3 cannot be "
         "written in Code 128"},
        {"a character without a Windows-1252 byte", btCODE128B, true,
         R"({"records": [{"number": "\u4e2d"}]})",
         "Record 1 of the JSON records \"records\": the field \"number\" holds \"\u4e2d\", which the "
         "code of item \"%1\" cannot write: The text has characters without a Windows-1252 byte"},
        {"an odd number of digits", btCODE128C, true,
         R"({"records": [{"number": "123"}, {"number": "4567"}]})", nullptr},
        {"unbound code with letters", btCODE128C, false,
         R"({"records": [{"number": "1"}, {"number": "2"}]})", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TVLRShared doc;
        SetSheet(doc, TSheet{});
        auto* text = dynamic_cast<TVLRText*>(doc.AddBaseText(3 * kJobMM, 2 * kJobMM));
        text->SetData(ftField, QStringLiteral("number"), QString());
        auto* bar = dynamic_cast<TVLRBarcode*>(
            doc.AddBaseBarcode(3 * kJobMM, 10 * kJobMM, QByteArray("12AB"), c.Type));
        if (c.Bound) bar->SetData(ftField, QStringLiteral("number"), QString());
        doc.CalcPending();
        doc.Data()->SetJson(QString::fromUtf8(c.Json));
        doc.Data()->SetDataSel(QStringLiteral("records"));
        doc.Data()->SetLinkData(true);
        const auto roads = EveryRoad(doc, dir.filePath(QStringLiteral("out")));
        for (const auto& [road, r] : roads) {
            SCOPED_TRACE(road);
            if (!c.Error) {
                EXPECT_EQ(r.Outcome, TVLRJobOutcome::Done) << r.Error.toStdString();
                // The unbound code's own refusal is a warning of the printed label, as before.
                if (road == "print")
                    EXPECT_EQ(r.Warnings.isEmpty(), c.Bound)
                        << r.Warnings.join(u'\n').toStdString();
                continue;
            }
            EXPECT_EQ(r.Outcome, TVLRJobOutcome::Failed);
            EXPECT_TRUE(r.Error.startsWith(QString::fromUtf8(c.Error).arg(bar->ID())))
                << r.Error.toStdString();
        }
        const QStringList written = QDir(dir.path()).entryList({QStringLiteral("out*")});
        EXPECT_EQ(written.size(), c.Error ? 0 : 3) << written.join(u' ').toStdString();
        for (const QString& f : written)
            QFile::remove(dir.filePath(f));
    }
}

// A QR code, which learns that it refuses a value only by encoding it, stops the print and the
// export the same way on a record value longer than any symbol holds.
TEST(MergeJobTest, ARecordValueTooLongForTheBoundQrCodeStopsTheJob) {
    QTemporaryDir dir;
    TVLRShared doc;
    SetSheet(doc, TSheet{});
    auto* qr = dynamic_cast<TVLRQRCode*>(
        doc.AddBaseQRCode(3 * kJobMM, 3 * kJobMM, QStringLiteral("QR")));
    qr->SetData(ftField, QStringLiteral("url"), QString());
    doc.CalcPending();
    const QString tooLong(4000, u'x');
    doc.Data()->SetJson(
        QStringLiteral(R"({"records": [{"url": "u1"}, {"url": "%1"}]})").arg(tooLong));
    doc.Data()->SetDataSel(QStringLiteral("records"));
    doc.Data()->SetLinkData(true);
    const QString said = QStringLiteral("Record 2 of the JSON records \"records\": the field "
                                        "\"url\" holds \"%1\", which the code of item \"%2\" "
                                        "cannot write: ")
                             .arg(tooLong, qr->ID());
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    auto printer = PdfPrinter(pdf, 300);
    const TVLRJobResult printed = Finish(*TVLRPrintJob::Start(doc, {printer.get(), false}));
    TVLRExportOptions o;
    o.Kind = exPNG;
    o.FileName = dir.filePath(QStringLiteral("out.png"));
    o.Page = 1;
    const TVLRJobResult exported = Finish(*TVLRExportJob::Start(doc, o));
    for (const TVLRJobResult& r : {printed, exported}) {
        EXPECT_EQ(r.Outcome, TVLRJobOutcome::Failed);
        EXPECT_TRUE(r.Error.startsWith(said)) << r.Error.left(300).toStdString();
        EXPECT_GT(r.Error.size(), said.size());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace kvt::test
