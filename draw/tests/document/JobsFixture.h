#pragma once

// The print and export job tests: sheets of labels, a PDF-format printer, an in-memory dataset
// whose copies can fail, cancel or pause the worker at a record, and the outside readers.

#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "draw/document/Jobs.h"
#include "draw/items/Barcode.h"
#include "draw/items/Codes2D.h"
#include "draw/items/Rectangle.h"
#include "draw/items/Text.h"
#include "draw/tests/common/DrawTesting.h"
#include "draw/tests/document/SharedFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace kvt::test {

constexpr int32_t kJobMM = 1000;

// A labelling sheet: paper, label size, grid, margins and one gap both ways (millimetres).
struct TSheet {
    int32_t PaperW = 210;
    int32_t PaperH = 297;
    double LabelW = 70;
    double LabelH = 37.125;
    int32_t Rows = 8;
    int32_t Columns = 3;
    double MarginLeft = 0;
    double MarginTop = 0;
    double Gap = 0;
};

// The sheet as the test describes it, on its paper or not: the document's edits refuse a sheet
// off its paper, and the jobs' own check of it is under test here, so the sheet is made on a
// measure of no document and put in as a file can hold it (Restore: the readers' rule, which
// opens a sheet whose labels leave the paper as it is).
inline void SetSheet(TVLRShared& aDoc, const TSheet& s) {
    TVLRMeasure m(nullptr);
    m.Assign(*aDoc.Measure());
    const auto base = [](double mm) { return static_cast<int32_t>(std::lround(mm * kJobMM)); };
    m.SetBasePaperWidth(s.PaperW * kJobMM);
    m.SetBasePaperHeight(s.PaperH * kJobMM);
    m.SetBaseWidth(base(s.LabelW));
    m.SetBaseHeight(base(s.LabelH));
    m.SetRows(s.Rows);
    m.SetColumns(s.Columns);
    m.SetBaseMarginLeft(base(s.MarginLeft));
    m.SetBaseMarginTop(base(s.MarginTop));
    m.SetBaseGapRows(base(s.Gap));
    m.SetBaseGapColumns(base(s.Gap));
    aDoc.Measure()->Restore(m);
    aDoc.ChangeValue(chMeasure);
}

// A black filled rectangle in every label at (x, y) mm of size w x h mm.
inline TVLRBaseItem* AddBlock(TVLRShared& aDoc, double x, double y, double w, double h,
                              TAlphaColor aColour = 0xFF000000u) {
    const auto b = [](double mm) { return static_cast<int64_t>(std::lround(mm * kJobMM)); };
    TVLRBaseItem* r = aDoc.AddBaseRectangle(b(x), b(y), b(w), b(h));
    auto* shape = dynamic_cast<TVLRRectangle*>(r);
    shape->SetFilled(true);
    shape->SetBackColor(aColour);
    shape->SetColor(aColour);
    return r;
}

inline std::unique_ptr<QPrinter> PdfPrinter(const QString& aPath, int aDpi) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(aDpi);
    printer->setOutputFileName(aPath);
    return printer;
}

// Waits for the job and delivers its notices; the result.
inline TVLRJobResult Finish(TVLRJob& aJob) {
    EXPECT_TRUE(aJob.Wait(120000));
    return aJob.Result();
}

// Exports aDoc to aFile and waits for the job.
inline TVLRJobResult ExportTo(TVLRShared& aDoc, TKVTExport aKind, const QString& aFile,
                              bool aTransparent = false, float aScale = 1.0f) {
    TVLRExportOptions o;
    o.Kind = aKind;
    o.FileName = aFile;
    o.Transparent = aTransparent;
    o.Scale = aScale;
    auto job = TVLRExportJob::Start(aDoc, o);
    return Finish(*job);
}

// What a test makes a dataset's copies do when the worker reads record n.
struct TDataHooks {
    int32_t FailAt = 0;                    // raise while reading this record
    std::function<void(int32_t)> OnRecord; // called once per record read, on the worker
    std::mutex Lock;
    std::vector<int32_t> Seen;
};

// A gate the worker waits at until the test opens it.
class TGate {
public:
    void Open() {
        {
            std::lock_guard lock(fLock);
            fOpen = true;
        }
        fOpened.notify_all();
    }
    void Pass() {
        std::unique_lock lock(fLock);
        fOpened.wait(lock, [this] { return fOpen; });
    }

private:
    std::mutex fLock;
    std::condition_variable fOpened;
    bool fOpen = false;
};

// Records in memory, with copies for another thread unless told otherwise.
class TMemoryDataSet : public TDataSet {
public:
    TMemoryDataSet(QString aName, QStringList aFields, std::vector<QStringList> aRows,
                   bool aCloneable = true, TDataHooks* aHooks = nullptr)
        : fName(std::move(aName)), fFields(std::move(aFields)), fRows(std::move(aRows)),
          fCloneable(aCloneable), fHooks(aHooks) {}

    std::unique_ptr<TDataSet> CloneForThread(TDataSet*) const override {
        if (!fCloneable) return nullptr;
        auto copy = std::make_unique<TMemoryDataSet>(fName, fFields, fRows, true, fHooks);
        copy->fIsCopy = true;
        return copy;
    }
    void OpenClone() override { fOpened = true; }
    void CloseClone() override { fOpened = false; }

    QString Name() const override { return fName; }
    void First() override {
        fRec = fRows.empty() ? 0 : 1;
        fEof = fRows.empty();
    }
    void Next() override {
        if (fRec == 0) return;
        if (fRec < static_cast<int32_t>(fRows.size()))
            ++fRec;
        else
            fEof = true;
    }
    bool Eof() const override { return fEof; }
    int32_t RecordCount() override { return static_cast<int32_t>(fRows.size()); }
    int32_t RecNo() const override { return fRec; }
    bool MoveTo(int32_t r) override {
        if (r < 1 || r > RecordCount()) return false;
        fRec = r;
        fEof = false;
        return true;
    }
    int32_t FieldCount() const override { return static_cast<int32_t>(fFields.size()); }
    TDataField Field(int32_t index) const override {
        return TDataField{fFields.at(index), QString(), TDataFieldType::WideString};
    }
    int32_t FindField(const QString& name) const override {
        for (int32_t i = 0; i < fFields.size(); ++i)
            if (fFields[i].compare(name, Qt::CaseInsensitive) == 0) return i;
        return -1;
    }
    bool IsNull(int32_t) const override { return fRec == 0; }
    QString AsString(int32_t index) const override {
        if (fRec == 0) return {};
        if (fIsCopy && fHooks) {
            if (fHooks->FailAt == fRec)
                throw Exception(QStringLiteral("Record %1 cannot be read").arg(fRec));
            bool first = false;
            {
                std::lock_guard lock(fHooks->Lock);
                if (fHooks->Seen.empty() || fHooks->Seen.back() != fRec) {
                    fHooks->Seen.push_back(fRec);
                    first = true;
                }
            }
            if (first && fHooks->OnRecord) fHooks->OnRecord(fRec);
        }
        return fRows[static_cast<size_t>(fRec - 1)].value(index);
    }
    int32_t AsInteger(int32_t i) const override { return AsString(i).toInt(); }
    int64_t AsLargeInt(int32_t i) const override { return AsString(i).toLongLong(); }
    double AsFloat(int32_t i) const override { return AsString(i).toDouble(); }
    bool AsBoolean(int32_t i) const override { return AsString(i) == QLatin1String("1"); }
    double AsDateTime(int32_t) const override { return 0; }
    QByteArray AsBytes(int32_t i) const override { return AsString(i).toUtf8(); }

private:
    QString fName;
    QStringList fFields;
    std::vector<QStringList> fRows;
    bool fCloneable;
    TDataHooks* fHooks;
    bool fIsCopy = false;
    bool fOpened = false;
    int32_t fRec = 0;
    bool fEof = true;
};

// Binds aData as the document's merge source.
inline void BindDataset(TVLRShared& aDoc, TDataSet& aData) {
    aDoc.Data()->Datasets()->Add()->SetDataset(&aData);
    aDoc.Data()->SetDataSel(aData.Name());
    aDoc.Data()->SetLinkData(true);
}

// The document's binary record.
inline QByteArray RecordBytes(TVLRShared& aDoc) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aDoc.SaveToStream(&buffer);
    return bytes;
}

// The document's print events and messages, counted.
struct TEventLog {
    explicit TEventLog(TVLRShared& aDoc) {
        aDoc.OnBeforePrint = [this](QObject*) { ++Before; };
        aDoc.OnAfterPrint = [this](QObject*) { ++After; };
        aDoc.OnInfoMsg = [this](QObject*, const QString& aAction, const QString& aState) {
            Messages << aAction + QStringLiteral(": ") + aState;
        };
    }
    int Before = 0;
    int After = 0;
    QStringList Messages;
};

// Whether the centre region of a cell (x0, y0, w, h in pixels) carries ink.
inline bool CellInked(const QImage& aGrey, double x0, double y0, double w, double h) {
    const QRect r(int(x0 + w * 0.3), int(y0 + h * 0.3), int(w * 0.4), int(h * 0.4));
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (IsInk(aGrey, x, y)) return true;
    return false;
}

// An image file read by PIL: "format width height mode" and the RGBA of each probe point.
struct TPilRead {
    QString Format;
    int Width = 0;
    int Height = 0;
    QString Mode;
    std::vector<std::array<int, 4>> Probes;
    QString Extra; // what the script printed after the probes
};

// aExtra: Python lines run with the image as im, printing one more line.
inline TPilRead PilRead(const QString& aPath, const std::vector<QPoint>& aProbes,
                        const QString& aExtra = QString()) {
    TPilRead read;
    const QString python = PythonWithPil();
    if (python.isEmpty()) {
        ADD_FAILURE() << "no python3 with PIL";
        return read;
    }
    QString script = QStringLiteral(
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1])\n"
        "print(im.format, im.size[0], im.size[1], im.mode)\nrgba = im.convert('RGBA')\n");
    for (const QPoint& p : aProbes)
        script += QStringLiteral("print(*rgba.getpixel((%1, %2)))\n").arg(p.x()).arg(p.y());
    script += aExtra;
    QByteArray out;
    if (!RunProgram(python, {QStringLiteral("-c"), script, aPath}, out)) {
        ADD_FAILURE() << "PIL could not read " << aPath.toStdString();
        return read;
    }
    const QStringList lines = QString::fromUtf8(out).split(u'\n', Qt::SkipEmptyParts);
    if (lines.isEmpty()) return read;
    const QStringList head = lines[0].split(u' ');
    if (head.size() >= 4) {
        read.Format = head[0];
        read.Width = head[1].toInt();
        read.Height = head[2].toInt();
        read.Mode = head[3];
    }
    for (size_t i = 0; i < aProbes.size() && i + 1 < size_t(lines.size()); ++i) {
        const QStringList v = lines[qsizetype(i + 1)].split(u' ');
        read.Probes.push_back(
            {v.value(0).toInt(), v.value(1).toInt(), v.value(2).toInt(), v.value(3).toInt()});
    }
    if (size_t(lines.size()) > aProbes.size() + 1) read.Extra = lines.last();
    return read;
}

} // namespace kvt::test
