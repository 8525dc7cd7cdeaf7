// The demo program's headless export end to end: the bundled label sheet merged with the
// bundled database, other data files, single pages, the flowchart sample, the errors and
// Ctrl-C. Output is read by poppler and zxing-cpp; the expected records come from the built
// SQLite file itself.

#include "draw/tests/common/DrawTesting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <ZXing/ReadBarcode.h>
#include <cmath>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvt::test {
namespace {

const QString kDesigner = QStringLiteral(VELLORA_DESIGNER);
const QString kSamples = QStringLiteral(VELLORA_SAMPLES);

struct TCustomer {
    QString Number;
    QString Name;
    QString Street;
    QString City;
    QString Url;
};

// The sample's customers in label order, read from the database the build made.
std::vector<TCustomer> SampleCustomers() {
    std::vector<TCustomer> out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "expected");
        db.setDatabaseName(kSamples + QStringLiteral("/customers.sqlite"));
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral(
            "SELECT number, name, street, postcode || ' ' || city, url FROM customers "
            "ORDER BY number")));
        while (q.next())
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           q.value(3).toString(), q.value(4).toString()});
    }
    QSqlDatabase::removeDatabase(QStringLiteral("expected"));
    return out;
}

struct TRun {
    int Status = -1;
    QString Out;
    QString Err;
};

// aChildSetUp runs in the started process before the program does (a resource limit).
TRun Designer(const QStringList& args, const std::function<void()>& aChildSetUp = {},
             const QProcessEnvironment& aEnvironment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(aEnvironment);
    if (aChildSetUp) p.setChildProcessModifier(aChildSetUp);
    p.start(kDesigner, args);
    TRun r;
    if (!p.waitForStarted(10000) || !p.waitForFinished(300000)) {
        p.kill();
        p.waitForFinished();
        r.Err = QStringLiteral("did not run to its end");
        return r;
    }
    r.Status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// The symbol of one format on a label, read by zxing-cpp as a scanner reads one label.
std::string Symbol(const QImage& grey, ZXing::BarcodeFormat format) {
    ZXing::DecodeHints hints;
    hints.setFormats(format);
    hints.setTryHarder(true);
    return ReadImage(grey, hints).text();
}

// The labels of customers [first, last) on a sheet of the sample (3 x 8 labels of 70 x 37 mm,
// 0.5 mm from the top) at dpi: each label's Code 128 carries its customer's number and its QR
// code the URL, in reading order.
void ExpectCodesOf(const QImage& page, const std::vector<TCustomer>& customers, size_t first,
                   size_t last, int dpi = 300) {
    ASSERT_FALSE(page.isNull());
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    const auto px = [dpi](double mm) { return static_cast<int>(std::lround(mm * dpi / 25.4)); };
    for (size_t i = first; i < last; ++i) {
        const int k = static_cast<int>(i - first);
        const QRect cell(px(70.0 * (k % 3)), px(0.5 + 37.0 * (k / 3)), px(70), px(37));
        const QImage label = grey.copy(cell);
        EXPECT_EQ(Symbol(label, ZXing::BarcodeFormat::Code128), customers[i].Number.toStdString())
            << "label " << k + 1;
        EXPECT_EQ(Symbol(label, ZXing::BarcodeFormat::QRCode), customers[i].Url.toStdString())
            << "label " << k + 1;
    }
}

QString PdfText(const QString& path, int page) {
    QByteArray out;
    EXPECT_TRUE(RunProgram(QStringLiteral("pdftotext"),
                           {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                            QString::number(page), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                            path, QStringLiteral("-")},
                           out));
    return QString::fromUtf8(out);
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A CSV field quoted as spreadsheets write it.
QString Csv(const QString& v) {
    QString q = v;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

// The sample's records as CSV with the sample's field names, in UTF-8 marked as such (a CSV
// file without the mark is read as Windows-1252).
QByteArray CustomersCsv(const std::vector<TCustomer>& customers) {
    QString text = QStringLiteral("\uFEFFnumber,name,street,city,url\n");
    for (const TCustomer& c : customers)
        text += QStringList{c.Number, Csv(c.Name), Csv(c.Street), Csv(c.City), c.Url}.join(u',') +
                u'\n';
    return text.toUtf8();
}

// The same records as JSON: {"customers": [{"number": 1, "name": ..., "url": ...}, ...]}, one
// record a line. aNullUrl (from 1): the record whose url is null; aNoUrl: the one without url.
QByteArray CustomersJson(const std::vector<TCustomer>& customers, size_t aNullUrl = 0,
                         size_t aNoUrl = 0) {
    const auto s = [](const QString& v) {
        QString e = v;
        e.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
        return u'"' + e + u'"';
    };
    QString json = QStringLiteral("{\"customers\":[");
    for (size_t i = 0; i < customers.size(); ++i) {
        const TCustomer& c = customers[i];
        QString url = QStringLiteral(",\"url\":") + s(c.Url);
        if (i + 1 == aNullUrl) url = QStringLiteral(",\"url\":null");
        if (i + 1 == aNoUrl) url.clear();
        json += (i ? QStringLiteral(",\n") : QString()) +
                QStringLiteral("{\"number\":%1,\"name\":%2,\"street\":%3,\"city\":%4%5}")
                    .arg(c.Number, s(c.Name), s(c.Street), s(c.City), url);
    }
    json += QStringLiteral("]}");
    return json.toUtf8();
}

// An SQLite file with the customers in a table "customers", read by the sample's binding
// "Customers" as SELECT * of it, in pages of 1 KiB. aNullUrl (from 1): the row whose url is NULL.
void WriteCustomersDb(const QString& path, const std::vector<TCustomer>& customers,
                      size_t aNullUrl = 0) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "written");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA page_size = 1024")));
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE customers (number INTEGER, name TEXT, "
                                          "street TEXT, city TEXT, url TEXT)")));
        db.transaction();
        q.prepare(QStringLiteral("INSERT INTO customers VALUES (?, ?, ?, ?, ?)"));
        for (size_t i = 0; i < customers.size(); ++i) {
            const TCustomer& c = customers[i];
            for (const QVariant& v :
                 {QVariant(c.Number), QVariant(c.Name), QVariant(c.Street), QVariant(c.City),
                  i + 1 == aNullUrl ? QVariant() : QVariant(c.Url)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("written"));
}

// Starts the merge of aData into aOut and reads its error output until aProgress matches it
// (or the program ended): what it read.
QByteArray StartMerge(QProcess& p, const QString& aData, const QString& aOut,
                      const QRegularExpression& aProgress) {
    p.start(kDesigner, {QStringLiteral("--export"), aOut, QStringLiteral("--data"), aData});
    EXPECT_TRUE(p.waitForStarted(10000));
    QByteArray err;
    while (!aProgress.match(QString::fromUtf8(err)).hasMatch() && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        err += p.readAllStandardError();
    }
    return err;
}

class DesignerTest : public ::testing::Test {
protected:
    // The sample export, once: the bundled sheet and database, as scripts/demo runs it.
    static void SetUpTestSuite() {
        folder = new QTemporaryDir;
        customers = new std::vector<TCustomer>(SampleCustomers());
        sample = new TRun(Designer({QStringLiteral("--export"), SamplePdf()}));
    }
    static void TearDownTestSuite() {
        delete sample;
        delete customers;
        delete folder;
    }
    static QString SamplePdf() { return folder->filePath(QStringLiteral("demo-labels.pdf")); }

    // The sample's customers ten times over: 10,000 records.
    static std::vector<TCustomer> ManyCustomers() {
        std::vector<TCustomer> many;
        for (int copy = 0; copy < 10; ++copy)
            many.insert(many.end(), customers->begin(), customers->end());
        return many;
    }
    // ManyCustomers() written as many.csv in the test's folder: its path.
    QString WriteManyCsv() {
        const QString data = dir.filePath(QStringLiteral("many.csv"));
        WriteFile(data, CustomersCsv(ManyCustomers()));
        return data;
    }

    // aSignal sent during a merge of 10,000 records: the job is cancelled, the status is 128
    // plus the signal's number, and no file is left at all, not even a part.
    void ExpectMergeCancelledBy(int aSignal) {
        const QString data = WriteManyCsv();
        QTemporaryDir outFolder;
        const QString out = outFolder.filePath(QStringLiteral("many.pdf"));

        QProcess p;
        // Progress lines show the merge is under way.
        QByteArray err =
            StartMerge(p, data, out, QRegularExpression(QStringLiteral(" of 10000 labels")));
        ASSERT_EQ(p.state(), QProcess::Running) << err.toStdString();
        ::kill(static_cast<pid_t>(p.processId()), aSignal);
        ASSERT_TRUE(p.waitForFinished(60000));
        err += p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 128 + aSignal) << err.toStdString();
        EXPECT_TRUE(FilesIn(outFolder.path()).isEmpty())
            << FilesIn(outFolder.path()).join(u' ').toStdString();
        EXPECT_TRUE(err.contains("cancelled")) << err.toStdString();
    }

    QTemporaryDir dir;
    static inline QTemporaryDir* folder = nullptr;
    static inline std::vector<TCustomer>* customers = nullptr;
    static inline TRun* sample = nullptr;
};

TEST_F(DesignerTest, SampleMergesAThousandCustomersOnFortyTwoA4Pages) {
    ASSERT_EQ(customers->size(), 1000u);
    ASSERT_EQ(sample->Status, 0) << sample->Err.toStdString();
    // One closing line: path, pages, labels, seconds.
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral(R"(^.*demo-labels\.pdf: 42 pages, 1000 labels, \d+\.\d\d s\n$)"))
                    .match(sample->Out)
                    .hasMatch())
        << sample->Out.toStdString();
    const QHash<QString, QString> info = PdfInfo(SamplePdf());
    EXPECT_EQ(info.value(QStringLiteral("Pages")), "42");
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).startsWith(QLatin1String("595")))
        << info.value(QStringLiteral("Page size")).toStdString();
    EXPECT_TRUE(info.value(QStringLiteral("Page size")).contains(QLatin1String("(A4)")));
}

// Every Code 128 and QR code of the first and the last sheet scans as its record's number
// and URL; the names are text with their accents; the counter runs with the labels.
TEST_F(DesignerTest, SampleCodesScanAndNamesKeepTheirAccents) {
    ASSERT_EQ(sample->Status, 0) << sample->Err.toStdString();
    {
        SCOPED_TRACE("page 1");
        ExpectCodesOf(PdfPage(SamplePdf(), 1, 300), *customers, 0, 24);
    }
    {
        SCOPED_TRACE("page 42");
        ExpectCodesOf(PdfPage(SamplePdf(), 42, 300), *customers, 41 * 24, 1000);
    }
    const QString first = PdfText(SamplePdf(), 1);
    int accented = 0;
    for (size_t i = 0; i < 24; ++i) {
        const TCustomer& c = (*customers)[i];
        EXPECT_TRUE(first.contains(c.Name)) << c.Name.toStdString();
        EXPECT_TRUE(first.contains(c.Street)) << c.Street.toStdString();
        accented += c.Name.toLatin1() != c.Name.toUtf8() ? 1 : 0;
    }
    EXPECT_GT(accented, 5); // the sample shows what accents become
    const QString last = PdfText(SamplePdf(), 42);
    EXPECT_TRUE(last.contains((*customers)[999].Name));
    // The counter numbers the labels.
    EXPECT_TRUE(first.contains(QLatin1String("No. 24\n"))) << first.toStdString();
    EXPECT_TRUE(last.contains(QLatin1String("No. 1000\n"))) << last.toStdString();
}

// Other records with the same field names: CSV (quotes and commas inside fields) and JSON.
TEST_F(DesignerTest, OtherDataFilesMergeIntoTheSameSheet) {
    const std::vector<TCustomer> some(customers->begin() + 100, customers->begin() + 130);
    const QString json = QString::fromUtf8(CustomersJson(some));
    WriteFile(dir.filePath(QStringLiteral("other.json")), json.toUtf8());
    // The same records as a top-level array.
    WriteFile(dir.filePath(QStringLiteral("array.json")),
              json.mid(json.indexOf(u'['), json.size() - json.indexOf(u'[') - 1).toUtf8());
    WriteFile(dir.filePath(QStringLiteral("other.csv")), CustomersCsv(some));
    // An SQLite file of the user's own layout, read through the document's binding "Clients".
    const QString clients = dir.filePath(QStringLiteral("clients.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "clients");
        db.setDatabaseName(clients);
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral(
            "CREATE TABLE Clients (url TEXT, city TEXT, street TEXT, name TEXT, number INTEGER)")));
        q.prepare(QStringLiteral("INSERT INTO Clients VALUES (?, ?, ?, ?, ?)"));
        for (const TCustomer& c : some) {
            for (const QVariant& v : {QVariant(c.Url), QVariant(c.City), QVariant(c.Street),
                                      QVariant(c.Name), QVariant(c.Number)})
                q.addBindValue(v);
            ASSERT_TRUE(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("clients"));
    QFile sample(kSamples + QStringLiteral("/labels.json"));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    QByteArray document = sample.readAll();
    ASSERT_TRUE(document.contains("\"DataSource\": \"Customers\""));
    document.replace("\"DataSource\": \"Customers\"", "\"DataSource\": \"Clients\"");
    const QString clientsDocument = dir.filePath(QStringLiteral("clients.json"));
    WriteFile(clientsDocument, document);

    for (const char* data : {"other.csv", "other.json", "array.json", "clients.sqlite"}) {
        SCOPED_TRACE(data);
        const QString pdf = dir.filePath(QStringLiteral("other.pdf"));
        QFile::remove(pdf);
        QStringList args{QStringLiteral("--export"), pdf, QStringLiteral("--data"),
                         dir.filePath(QLatin1String(data))};
        if (QByteArray(data) == "clients.sqlite") args << clientsDocument;
        const TRun r = Designer(args);
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.contains(QLatin1String(": 2 pages, 30 labels,"))) << r.Out.toStdString();
        EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), "2");
        ExpectCodesOf(PdfPage(pdf, 2, 300), some, 24, 30);
        const QString text = PdfText(pdf, 1);
        for (size_t i = 0; i < 24; ++i) {
            EXPECT_TRUE(text.contains(some[i].Name)) << some[i].Name.toStdString();
            EXPECT_TRUE(text.contains(some[i].Street)) << some[i].Street.toStdString();
        }
    }
}

// One sheet to a file of each format; the PNG's codes are sheet 2's records.
TEST_F(DesignerTest, ExportPageWritesOneSheetInEachFormat) {
    const struct {
        const char* File;
        QByteArray Magic;
    } cases[] = {
        {"sheet.png", QByteArray("\x89PNG", 4)}, {"sheet.jpg", QByteArray("\xFF\xD8\xFF", 3)},
        {"sheet.bmp", QByteArray("BM")},         {"sheet.gif", QByteArray("GIF8")},
        {"sheet.pdf", QByteArray("%PDF")},       {"sheet.xps", QByteArray("PK\x03\x04", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const QString out = dir.filePath(QLatin1String(c.File));
        const TRun r = Designer({QStringLiteral("--export-page"), QStringLiteral("2"), out});
        ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.contains(QLatin1String(": 1 page, 24 labels,"))) << r.Out.toStdString();
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(c.Magic.size()), c.Magic);
    }
    const QImage png(dir.filePath(QStringLiteral("sheet.png")));
    // A4 at 300 dpi.
    EXPECT_NEAR(png.width(), 2480, 1);
    EXPECT_NEAR(png.height(), 3508, 1);
    ExpectCodesOf(png.convertToFormat(QImage::Format_Grayscale8), *customers, 24, 48);
    EXPECT_EQ(PdfInfo(dir.filePath(QStringLiteral("sheet.pdf"))).value(QStringLiteral("Pages")),
              "1");
}

TEST_F(DesignerTest, FlowchartSampleBecomesOnePdfPage) {
    const QString pdf = dir.filePath(QStringLiteral("flow.pdf"));
    const TRun r =
        Designer({QStringLiteral("--export"), pdf, kSamples + QStringLiteral("/flowchart.mmd")});
    ASSERT_EQ(r.Status, 0) << r.Err.toStdString();
    EXPECT_EQ(PdfInfo(pdf).value(QStringLiteral("Pages")), "1");
    const QString text = PdfText(pdf, 1).simplified();
    for (const char* label : {"Order received", "Customer known?", "Print address label", "Done"})
        EXPECT_TRUE(text.contains(QLatin1String(label))) << label << " in " << text.toStdString();
}

// Each failure: one line on stderr naming the file and the reason, a non-zero status, and
// nothing written.
TEST_F(DesignerTest, FailuresNameTheFileAndLeaveNoOutput) {
    const QString broken = dir.filePath(QStringLiteral("broken.json"));
    WriteFile(broken, "{\"Version\": 3, \"Items\": [ this is not JSON");
    const QString empty = dir.filePath(QStringLiteral("empty.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "empty");
        db.setDatabaseName(empty);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec(QStringLiteral("CREATE TABLE other (id INTEGER)")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("empty"));
    const QString missingData = dir.filePath(QStringLiteral("nowhere.csv"));
    const QString damaged = dir.filePath(QStringLiteral("damaged.csv"));
    WriteFile(damaged, "number,name,street,city,url\n1,Ann,Main 1,Oslo,u1\n2,\"Bob,Elm 2,Rome,u2\n"
                       "3,Cid,Oak 3,Bonn,u3\n");
    const QString headerOnly = dir.filePath(QStringLiteral("header.csv"));
    WriteFile(headerOnly, "number,name,street,city,url\n");
    const QString noUrl = dir.filePath(QStringLiteral("nourl.csv"));
    WriteFile(noUrl, "number,name,street,city\n1,Ann,Main 1,Oslo\n");
    const QString damagedJson = dir.filePath(QStringLiteral("damaged.json"));
    WriteFile(damagedJson,
              "{\"customers\": [\n{\"number\": 1, \"name\": \"Ann\", \"url\": \"u1\"},\n"
              "{\"number\": 2, \"name\": \"Bob\" \"url\": \"u2\"}\n]}");
    const QString noUrlJson = dir.filePath(QStringLiteral("nourl.json"));
    WriteFile(noUrlJson, "[{\"number\": 1, \"name\": \"Ann\", \"street\": \"Main 1\", "
                         "\"city\": \"Oslo\"}]");
    // Records past the first held to what the first is held to.
    const std::vector<TCustomer> some(customers->begin(), customers->begin() + 30);
    const QString noUrl25 = dir.filePath(QStringLiteral("nourl25.json"));
    WriteFile(noUrl25, CustomersJson(some, 0, 25));
    const QString nullUrl25 = dir.filePath(QStringLiteral("nullurl25.json"));
    WriteFile(nullUrl25, CustomersJson(some, 25));
    const QString nullUrlDb = dir.filePath(QStringLiteral("nullurl.sqlite"));
    WriteCustomersDb(nullUrlDb, some, 7);
    // Files that are no database: cut short, random bytes, 2 GiB of nothing.
    const QString cutDb = dir.filePath(QStringLiteral("cut.sqlite"));
    WriteCustomersDb(cutDb, *customers);
    ASSERT_TRUE(QFile::resize(cutDb, 5000));
    const QString randomDb = dir.filePath(QStringLiteral("random.sqlite"));
    {
        QByteArray bytes(8192, '\0');
        for (char& b : bytes)
            b = static_cast<char>(QRandomGenerator::global()->bounded(256));
        WriteFile(randomDb, bytes);
    }
    const QString hugeDb = dir.filePath(QStringLiteral("huge.sqlite"));
    WriteFile(hugeDb, {});
    ASSERT_TRUE(QFile::resize(hugeDb, qint64(2) << 30));
    // A database whose later pages were overwritten: its rows fail part way.
    const QString damagedDb = dir.filePath(QStringLiteral("damaged.sqlite"));
    {
        std::vector<TCustomer> many;
        for (int copy = 0; copy < 3; ++copy)
            many.insert(many.end(), customers->begin(), customers->end());
        WriteCustomersDb(damagedDb, many);
        QFile f(damagedDb);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 1024;
        for (qint64 page = pages * 9 / 10; page < pages; ++page) {
            f.seek(page * 1024);
            f.write(QByteArray(1024, char(0x5A + page % 7)));
        }
    }
    // A record whose value the bound Code 128 C cannot write.
    const QString letters = dir.filePath(QStringLiteral("letters.json"));
    WriteFile(letters, "{\"customers\": [{\"number\": \"12AB\", \"name\": \"Ann\", "
                       "\"street\": \"Main 1\", \"city\": \"Oslo\", \"url\": \"u1\"}]}");
    const QString out = dir.filePath(QStringLiteral("out.pdf"));
    const QString lostFolder = dir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    const QString outPng = dir.filePath(QStringLiteral("out.png"));
    const struct {
        const char* Case;
        QStringList Args;
        QString File;
        const char* Reason;
    } cases[] = {
        {"missing data file",
         {"--export", out, "--data", missingData},
         missingData,
         "no such data file"},
        {"unreadable document", {"--export", out, broken}, broken, "not a readable document"},
        {"missing document",
         {"--export", out, dir.filePath("gone.json")},
         dir.filePath("gone.json"),
         "no such document"},
        {"no table of the document's binding",
         {"--export", out, "--data", empty},
         empty,
         "no table or view \"Customers\", the document's data source"},
        {"damaged CSV",
         {"--export", out, "--data", damaged},
         damaged,
         ", line 3, field 2 (\"name\"): the quote that opens the field is not closed"},
        {"CSV without records",
         {"--export", out, "--data", headerOnly},
         headerOnly,
         "No records to merge"},
        {"CSV without a bound field",
         {"--export", out, "--data", noUrl},
         noUrl,
         "The field \"url\" of item"},
        {"damaged JSON",
         {"--export", out, "--data", damagedJson},
         damagedJson,
         ", record 2 of \"customers\": parse error at line 3, column 33: syntax error while "
         "parsing object"},
        {"JSON without a bound field",
         {"--export", out, "--data", noUrlJson},
         noUrlJson,
         "The field \"url\" of item"},
        {"JSON record 25 without a bound field",
         {"--export", out, "--data", noUrl25},
         noUrl25,
         ", record 25 of \"customers\": the record has no field \"url\""},
        {"JSON record 25 with a null in a bound field",
         {"--export", out, "--data", nullUrl25},
         nullUrl25,
         ", record 25 of \"customers\": the field \"url\" is null"},
        {"JSON record whose value the bound code cannot write",
         {"--export", out, "--data", letters},
         letters,
         ", record 1 of \"customers\": the field \"number\" holds \"12AB\", which the code of item "
         "\"Barcode005\" cannot write: The character \"A\" (code 65) at position 3 cannot be "
         "written in Code 128"},
        {"SQLite NULL in a bound column",
         {"--export", out, "--data", nullUrlDb},
         nullUrlDb,
         ", record 7 of \"Customers\": the field \"url\" is null"},
        {"SQLite file cut short",
         {"--export", out, "--data", cutDb},
         cutDb,
         "not a readable database: database disk image is malformed"},
        {"random bytes for an SQLite file",
         {"--export", out, "--data", randomDb},
         randomDb,
         "not a readable database: file is not a database"},
        {"2 GiB of zeros for an SQLite file",
         {"--export", out, "--data", hugeDb},
         hugeDb,
         "not a readable database: file is not a database"},
        {"SQLite rows that fail part way",
         {"--export", out, "--data", damagedDb},
         damagedDb,
         "of the query on \""},
        {"missing output folder", {"--export", lostFolder}, lostFolder, "does not exist"},
        {"page beyond the last",
         {"--export-page", "43", outPng},
         outPng,
         "There is no page 43: the document has 42 pages"},
        {"unknown data kind",
         {"--export", out, "--data", broken + ".txt"},
         broken + ".txt",
         "not a data file this program reads"},
    };
    WriteFile(broken + QStringLiteral(".txt"), "x");
    // Without a runtime folder named, as on a server, Qt has notes of its own to give.
    QProcessEnvironment bare = QProcessEnvironment::systemEnvironment();
    bare.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const QStringList before = FilesIn(dir.path());
        const TRun r = Designer(c.Args, {}, bare);
        EXPECT_NE(r.Status, 0);
        EXPECT_NE(r.Status, -1) << "crashed: " << r.Err.toStdString();
        // One line, the program's: no note of Qt's, and no progress before the first label (a
        // record found wanting may stop a merge under way, after its progress).
        QStringList lines = r.Err.split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() > 1)
            lines.removeIf([](const QString& l) {
                return QRegularExpression(QStringLiteral("^vellora-designer: [1-9]\\d* of \\d+ labels$"))
                    .match(l)
                    .hasMatch();
            });
        ASSERT_EQ(lines.size(), 1) << r.Err.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QLatin1String("vellora-designer: ")))
            << r.Err.toStdString();
        EXPECT_TRUE(lines[0].contains(QDir::toNativeSeparators(c.File))) << r.Err.toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.Reason))) << r.Err.toStdString();
        EXPECT_EQ(FilesIn(dir.path()), before);
        EXPECT_FALSE(QFile::exists(out));
    }
}

// Past a file-size limit the merge and a single page fail with the reason, and the file they
// would have replaced keeps its bytes: no half document, no working file beside it.
TEST_F(DesignerTest, FileSizeLimitFailsTheExportAndKeepsTheOldFile) {
    const QByteArray old = "old contents!\n";
    for (const QStringList& args :
         {QStringList{QStringLiteral("--export"), dir.filePath(QStringLiteral("limit.pdf"))},
          QStringList{QStringLiteral("--export-page"), QStringLiteral("1"),
                      dir.filePath(QStringLiteral("limit.png"))},
          QStringList{QStringLiteral("--export-page"), QStringLiteral("1"),
                      dir.filePath(QStringLiteral("limit.jpg"))}}) {
        const QString out = args.last();
        SCOPED_TRACE(out.toStdString());
        WriteFile(out, old);
        const TRun r = Designer(args, [] {
            // 64 KiB: a sheet of the sample is larger in every format.
            const rlimit limit = {64 * 1024, 64 * 1024};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        EXPECT_EQ(r.Status, 1) << r.Err.toStdString();
        const QStringList lines =
            r.Err.split(u'\n', Qt::SkipEmptyParts)
                .filter(QRegularExpression(QStringLiteral("^vellora-designer: ")));
        ASSERT_FALSE(lines.isEmpty()) << r.Err.toStdString();
        EXPECT_TRUE(lines.last().contains(QDir::toNativeSeparators(out))) << r.Err.toStdString();
        EXPECT_TRUE(lines.last().endsWith(QLatin1String(": file too large")))
            << r.Err.toStdString();
        // Nothing but the program's lines since the first of them: no encoder's note before
        // the reason.
        const QStringList all = r.Err.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(all.mid(all.indexOf(lines.first())), lines) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
        // The merge stops at the refused write instead of drawing the rest for nothing.
        if (args.first() == QLatin1String("--export")) {
            EXPECT_FALSE(r.Err.contains(QLatin1String("1000 of 1000 labels")))
                << r.Err.toStdString();
        }
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), old);
        EXPECT_EQ(FilesIn(dir.path()), QStringList{QFileInfo(out).fileName()});
        QFile::remove(out);
    }
}

// Killed during a merge of 10,000 records, the program leaves the file it was replacing as it
// was and no working file: the next look at the folder shows nothing but the old file.
TEST_F(DesignerTest, KilledMergeLeavesTheOldFileAlone) {
    const QString data = WriteManyCsv();
    QTemporaryDir outFolder;
    const QString out = outFolder.filePath(QStringLiteral("many.pdf"));
    WriteFile(out, "old contents!\n");

    QProcess p;
    // Half the labels drawn: megabytes of the new document are on their way to the disk.
    const QByteArray err = StartMerge(
        p, data, out, QRegularExpression(QStringLiteral(" [5-9]\\d{3} of 10000 labels")));
    ASSERT_EQ(p.state(), QProcess::Running) << err.toStdString();
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(FilesIn(outFolder.path()), QStringList{QStringLiteral("many.pdf")});
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old contents!\n"));
}

// Ctrl-C during a merge of 10,000 records: status 130 and no file at all, not even a part.
TEST_F(DesignerTest, InterruptLeavesNoFileAndExitsWith130) {
    ExpectMergeCancelledBy(SIGINT);
}

// The signals that ask a program to end, from a service manager or a closed terminal, cancel
// as Ctrl-C does.
TEST_F(DesignerTest, TerminateAndHangUpCancelAsCtrlCDoes) {
    for (const int stop : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(stop);
        ExpectMergeCancelledBy(stop);
    }
}

// The bundled sheet with its measures changed by aChange, written into aFolder.
QString SampleVariant(const QString& aFolder, const std::function<void(QJsonObject&)>& aChange) {
    QFile in(kSamples + QStringLiteral("/labels.json"));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QJsonObject document = QJsonDocument::fromJson(in.readAll()).object();
    QJsonObject measures = document.value(QStringLiteral("Measures")).toObject();
    aChange(measures);
    document.insert(QStringLiteral("Measures"), measures);
    const QString path = aFolder + QStringLiteral("/variant.json");
    WriteFile(path, QJsonDocument(document).toJson());
    return path;
}

// A sheet whose labels leave the paper is refused before anything is written, by the whole
// merge and by one page: the sample turned landscape (its 8 rows pass the short side), and
// stored counts no paper holds, which are load errors naming the field.
TEST_F(DesignerTest, SheetsThatLeaveThePaperAreRefused) {
    const QString data = dir.filePath(QStringLiteral("customers.csv"));
    WriteFile(data, CustomersCsv(*customers));
    const auto landscape = [](QJsonObject& m) {
        m.insert(QStringLiteral("PaperWidth"), 297);
        m.insert(QStringLiteral("PaperHeight"), 210);
    };
    const auto count = [](const char* aField, int aValue) {
        return [aField, aValue](QJsonObject& m) { m.insert(QLatin1String(aField), aValue); };
    };
    struct TCase {
        const char* Name;
        std::function<void(QJsonObject&)> Change;
        QStringList Output;
        const char* Reason;
    };
    const TCase cases[] = {
        {"landscape, the merge",
         landscape,
         {QStringLiteral("--export"), QStringLiteral("out.pdf")},
         "out.pdf: The labels do not fit the paper: 8 rows of labels 37 mm high, with the margin "
         "and the gaps, reach 296.5 mm, and the paper is 210 mm high\n"},
        {"landscape, one page",
         landscape,
         {QStringLiteral("--export-page"), QStringLiteral("1"), QStringLiteral("out.png")},
         "out.png: The labels do not fit the paper: 8 rows"},
        {"65535 columns",
         count("Columns", 65535),
         {QStringLiteral("--export"), QStringLiteral("out.pdf")},
         "Invalid Columns in record: 65535 (allowed 1 to 42 on paper 210 mm wide)"},
        {"16711688 rows",
         count("Rows", 16711688),
         {QStringLiteral("--export-page"), QStringLiteral("1"), QStringLiteral("out.png")},
         "Invalid Rows in record: 16711688 (allowed 1 to 59 on paper 297 mm high)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTemporaryDir outFolder;
        const QString document = SampleVariant(outFolder.path(), c.Change);
        QStringList args = c.Output;
        args.last() = outFolder.filePath(args.last());
        const TRun run = Designer(args << QStringLiteral("--data") << data << document);
        EXPECT_EQ(run.Status, 1) << run.Err.toStdString();
        EXPECT_TRUE(run.Err.contains(QLatin1String(c.Reason))) << run.Err.toStdString();
        EXPECT_EQ(FilesIn(outFolder.path()), QStringList{QStringLiteral("variant.json")});
    }
}

// Output names up to the longest the file system takes are written, over an old file too; one
// byte more is refused before the merge starts.
TEST_F(DesignerTest, OutputNamesUpToTheFileSystemsLongestAreWritten) {
    const long nameMax = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    const auto name = [](long aBytes) {
        return QString(aBytes - 4, u'n') + QStringLiteral(".png");
    };
    for (const long bytes : {nameMax - 14, nameMax}) {
        SCOPED_TRACE(bytes);
        QTemporaryDir outFolder;
        const QString out = outFolder.filePath(name(bytes));
        WriteFile(out, "old contents!\n");
        const TRun run = Designer({QStringLiteral("--export-page"), QStringLiteral("1"), out});
        EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
        EXPECT_FALSE(QImage(out).isNull());
        EXPECT_EQ(FilesIn(outFolder.path()), QStringList{name(bytes)});
    }
    QTemporaryDir outFolder;
    const TRun run = Designer({QStringLiteral("--export-page"), QStringLiteral("1"),
                               outFolder.filePath(name(nameMax + 1))});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.endsWith(QStringLiteral(": the file name is %1 bytes long, and the file "
                                                "system takes at most %2\n")
                                     .arg(nameMax + 1)
                                     .arg(nameMax)))
        << run.Err.toStdString();
    EXPECT_FALSE(run.Err.contains(QLatin1String("labels"))) << run.Err.toStdString();
    EXPECT_TRUE(FilesIn(outFolder.path()).isEmpty());
}

// An output name that is a symbolic link is written where the link leads and stays a link; a
// link to a pipe, which no finished file can replace, is refused and left as it was.
TEST_F(DesignerTest, LinkedOutputIsWrittenWhereTheLinkLeads) {
    QTemporaryDir outFolder;
    const QString real = dir.filePath(QStringLiteral("real.png"));
    WriteFile(real, "old contents!\n");
    const QString link = outFolder.filePath(QStringLiteral("out.png"));
    ASSERT_TRUE(QFile::link(real, link));
    TRun run = Designer({QStringLiteral("--export-page"), QStringLiteral("1"), link});
    EXPECT_EQ(run.Status, 0) << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_FALSE(QImage(real).isNull());

    const QString pipe = dir.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString toPipe = outFolder.filePath(QStringLiteral("pipe.pdf"));
    ASSERT_TRUE(QFile::link(pipe, toPipe));
    run = Designer({QStringLiteral("--export"), toPipe});
    EXPECT_EQ(run.Status, 1);
    EXPECT_TRUE(run.Err.contains(QLatin1String("it is not a regular file")))
        << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo(toPipe).isSymLink());
    struct stat st = {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A data file changed while the merge of its 10,000 records runs stops the merge with the file
// named and writes nothing: an edit in place of the same length (the last record's URL) and
// bytes appended that leave JSON no longer well-formed.
TEST_F(DesignerTest, DataFileChangedDuringTheMergeStopsIt) {
    const std::vector<TCustomer> many = ManyCustomers();
    const QByteArray csv = CustomersCsv(many);
    const QByteArray json = CustomersJson(many);
    const struct {
        const char* File;
        QByteArray Bytes;
        std::function<void(QFile&)> Change;
        const char* Reason;
    } cases[] = {
        {"many.csv", csv,
         [&](QFile& f) {
             // The URL's last character, before the final line break.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             ASSERT_TRUE(f.seek(csv.size() - 2));
             ASSERT_EQ(f.write("#", 1), 1);
         },
         "the file changed while it was read"},
        {"many.json", json,
         [](QFile& f) {
             ASSERT_TRUE(f.open(QIODevice::Append));
             ASSERT_EQ(f.write("{\"x\":"), 5);
         },
         "the file changed since it was checked"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        const QString data = dir.filePath(QLatin1String(c.File));
        WriteFile(data, c.Bytes);
        QTemporaryDir outFolder;
        const QString out = outFolder.filePath(QStringLiteral("many.pdf"));
        QProcess p;
        // The progress shows the run's records counted: the file was checked.
        QByteArray err =
            StartMerge(p, data, out, QRegularExpression(QStringLiteral(" of 10000 labels")));
        ASSERT_EQ(p.state(), QProcess::Running) << err.toStdString();
        {
            QFile f(data);
            c.Change(f);
        }
        ASSERT_TRUE(p.waitForFinished(300000));
        err += p.readAllStandardError();
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 1) << err.toStdString();
        const QStringList lines =
            QString::fromUtf8(err)
                .split(u'\n', Qt::SkipEmptyParts)
                .filter(QRegularExpression(QStringLiteral("^vellora-designer: .*changed")));
        ASSERT_EQ(lines.size(), 1) << err.toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("File \"%1\"").arg(data)))
            << err.toStdString();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.Reason))) << err.toStdString();
        EXPECT_TRUE(FilesIn(outFolder.path()).isEmpty())
            << FilesIn(outFolder.path()).join(u' ').toStdString();
    }
}

} // namespace
} // namespace kvt::test
