// Output that cannot be written whole: past a file-size limit, on a full device, cut short. The
// job fails with the reason, the file it would have replaced keeps its bytes, and no working
// file stays beside it.

#include "draw/document/JobFile.h"

#include "draw/tests/document/JobsFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvt::test {
namespace {

const QByteArray kOldTarget = "old contents!\n"; // 14 bytes

QStringList FolderEntries(const QString& aFolder) {
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden | QDir::System |
                                   QDir::NoDotAndDotDot);
}

QByteArray FileBytes(const QString& aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void PutFile(const QString& aPath, const QByteArray& aBytes) {
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(aBytes), aBytes.size());
}

// Lowers the soft file-size limit of this process while it lives.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t aBytes) {
        getrlimit(RLIMIT_FSIZE, &fOld);
        rlimit lower = fOld;
        lower.rlim_cur = aBytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lower), 0);
    }
    ~TFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &fOld); }

private:
    rlimit fOld = {};
};

// Puts /dev/full, which refuses every write with "no space left", in place of each working file
// a job makes while it lives.
class TFullDevice {
public:
    TFullDevice() {
        TVLRJobFile::OnOpened = [](int aFd) {
            const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            ASSERT_GE(full, 0);
            ::dup2(full, aFd);
            ::close(full);
        };
    }
    ~TFullDevice() { TVLRJobFile::OnOpened = nullptr; }
};

// A sheet of 24 labels with a block and a line of text in each; aField: the text's field.
void FillFailingSheet(TVLRShared& aDoc, const QString& aField = QString()) {
    SetSheet(aDoc, TSheet{});
    AddBlock(aDoc, 40, 5, 20, 20);
    auto* text = dynamic_cast<TVLRText*>(aDoc.AddBaseText(3 * kJobMM, 3 * kJobMM));
    text->SetText(QStringLiteral("Label text"));
    if (!aField.isEmpty()) text->SetData(ftField, aField, QString());
}

struct TOutputKind {
    const char* Name;
    bool Print;
    TKVTExport Kind;
    const char* Extension;
};

const TOutputKind kOutputKinds[] = {
    {"print to PDF", true, exPDF, "pdf"}, {"PDF page", false, exPDF, "pdf"},
    {"PNG", false, exPNG, "png"},         {"XPS", false, exXPS, "xps"},
    {"GIF", false, exGIF, "gif"},         {"JPEG", false, exJPEG, "jpg"},
    {"BMP", false, exBMP, "bmp"},
};

std::unique_ptr<TVLRJob> StartOutput(TVLRShared& aDoc, const TOutputKind& aKind,
                                     const QString& aTarget, std::unique_ptr<QPrinter>& aPrinter) {
    if (aKind.Print) {
        aPrinter = PdfPrinter(aTarget, 150);
        return TVLRPrintJob::Start(aDoc, {aPrinter.get(), false});
    }
    TVLRExportOptions o;
    o.Kind = aKind.Kind;
    o.FileName = aTarget;
    o.Page = 1;
    return TVLRExportJob::Start(aDoc, o);
}

// Every output a job writes, past a file-size limit (which would end the program unless the
// job holds the signal off) and on a device that is full: the job fails naming the reason, the
// existing file keeps its 14 bytes, and the folder holds nothing else. Without the fault the
// same job replaces the file.
TEST(JobFileTest, OutputThatCannotBeWrittenWholeKeepsTheOldFile) {
    enum class TFault { None, SizeLimit, FullDevice };
    const struct {
        TFault Fault;
        const char* Reason;
    } faults[] = {
        {TFault::None, ""},
        {TFault::SizeLimit, "file too large"},
        {TFault::FullDevice, "disk full"},
    };
    for (const auto& fault : faults)
        for (const TOutputKind& kind : kOutputKinds) {
            SCOPED_TRACE(std::string(kind.Name) + " / " + fault.Reason);
            QTemporaryDir dir;
            const QString target = dir.filePath(QStringLiteral("out.") + kind.Extension);
            PutFile(target, kOldTarget);
            TVLRShared doc;
            FillFailingSheet(doc);
            std::unique_ptr<QPrinter> printer;
            TVLRJobResult result;
            {
                // Every output here is larger than half a kilobyte.
                std::optional<TFileSizeLimit> limit;
                if (fault.Fault == TFault::SizeLimit) limit.emplace(512);
                std::optional<TFullDevice> full;
                if (fault.Fault == TFault::FullDevice) full.emplace();
                auto job = StartOutput(doc, kind, target, printer);
                result = Finish(*job);
            }
            EXPECT_EQ(FolderEntries(dir.path()), QStringList{QFileInfo(target).fileName()});
            if (fault.Fault == TFault::None) {
                EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
                EXPECT_GT(FileBytes(target).size(), 512);
                continue;
            }
            EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
            EXPECT_EQ(
                result.Error,
                QStringLiteral("Cannot write \"%1\": %2").arg(target, QLatin1String(fault.Reason)));
            EXPECT_EQ(FileBytes(target), kOldTarget);
        }
}

// A PDF is made the target only when it ends as a whole document: the bytes of a real PDF are
// written through the job's file whole, cut short, and with a byte lost before the trailer.
TEST(JobFileTest, OnlyAWholePdfReplacesTheTarget) {
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        painter.fillRect(QRect(100, 100, 400, 300), Qt::black);
        painter.drawText(QPoint(100, 600), QStringLiteral("whole"));
    }
    const qsizetype xref = pdf.lastIndexOf("\nxref") + 1;
    ASSERT_GT(xref, 0);
    const struct {
        const char* Case;
        QByteArray Bytes;
        bool Whole;
    } cases[] = {
        {"whole", pdf, true},
        {"end marker cut", pdf.left(pdf.size() - 4), false},
        {"trailer cut", pdf.left(pdf.size() - 40), false},
        {"byte lost before the table", pdf.left(xref - 10) + pdf.mid(xref - 9), false},
        {"nothing", QByteArray(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("page.pdf"));
        PutFile(target, kOldTarget);
        QString error;
        try {
            TVLRJobFile file(target);
            ASSERT_EQ(file.write(c.Bytes), c.Bytes.size());
            file.CheckPdfEnd();
            file.Commit();
        } catch (const Exception& e) {
            error = e.Message();
        }
        EXPECT_EQ(FolderEntries(dir.path()), QStringList{QStringLiteral("page.pdf")});
        if (c.Whole) {
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            EXPECT_EQ(FileBytes(target), pdf);
            EXPECT_EQ(PdfInfo(target).value(QStringLiteral("Pages")), QStringLiteral("1"));
        } else {
            EXPECT_EQ(
                error,
                QStringLiteral("Cannot write \"%1\": the PDF document is incomplete").arg(target));
            EXPECT_EQ(FileBytes(target), kOldTarget);
        }
    }
}

// Working files a killed job left beside the target go when the next job for that target
// starts; one a running job holds, and files that only look alike, stay.
TEST(JobFileTest, WorkingFilesOfAKilledJobGoAtTheNextStart) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    PutFile(target, kOldTarget);
    const QStringList left = {QStringLiteral(".out.pdf.0123abcd.part"),
                              QStringLiteral(".out.pdf.ffffffff.part")};
    const QStringList kept = {
        QStringLiteral(".out.pdf.0123abcd.part.keep"), QStringLiteral(".out.pdf.backup.part"),
        QStringLiteral(".other.pdf.0123abcd.part"),    QStringLiteral("out.pdf.0123abcd.part"),
        QStringLiteral(".out.pdf.0123ABCD.part"),      QStringLiteral(".outXpdf.0123abcd.part"),
    };
    for (const QString& name : left + kept)
        PutFile(dir.filePath(name), "partial");
    // A job of another program that is still writing holds its file locked.
    const QString running = dir.filePath(QStringLiteral(".out.pdf.89abcdef.part"));
    PutFile(running, "partial");
    const int held = ::open(QFile::encodeName(running).constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    TVLRShared doc;
    FillFailingSheet(doc);
    auto printer = PdfPrinter(target, 150);
    auto job = TVLRPrintJob::Start(doc, {printer.get(), false});
    EXPECT_EQ(Finish(*job).Outcome, TVLRJobOutcome::Done);
    ::close(held);

    QStringList expected = kept;
    expected << QStringLiteral("out.pdf") << QStringLiteral(".out.pdf.89abcdef.part");
    expected.sort();
    EXPECT_EQ(FolderEntries(dir.path()), expected);
    EXPECT_EQ(PdfInfo(target).value(QStringLiteral("Pages")), QStringLiteral("1"));
}

// A page past the merge's last is refused with the page count, and nothing is written.
TEST(JobFileTest, PageBeyondTheMergeIsRefused) {
    std::vector<QStringList> rows;
    for (int i = 1; i <= 30; ++i)
        rows.push_back({QStringLiteral("Name %1").arg(i)});
    TMemoryDataSet data(QStringLiteral("People"), {QStringLiteral("name")}, rows);
    const struct {
        int32_t Page;
        const char* Error; // empty: written
    } cases[] = {
        {2, ""},
        {3, "There is no page 3: the document has 2 pages"},
        {400, "There is no page 400: the document has 2 pages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        QTemporaryDir dir;
        TVLRShared doc;
        FillFailingSheet(doc, QStringLiteral("name"));
        BindDataset(doc, data);
        TVLRExportOptions o;
        o.Kind = exPNG;
        o.FileName = dir.filePath(QStringLiteral("page.png"));
        o.Page = c.Page;
        auto job = TVLRExportJob::Start(doc, o);
        const TVLRJobResult result = Finish(*job);
        EXPECT_EQ(result.Error, QLatin1String(c.Error));
        EXPECT_EQ(QFile::exists(o.FileName), *c.Error == 0);
        doc.Data()->Datasets()->Items(0)->SetDataset(nullptr);
    }
}

} // namespace
} // namespace kvt::test

namespace kvt::test {
namespace {

// A sheet whose labels do not all lie on the paper is refused by every output before anything
// is written, and before the user is asked for the list a label is bound to: turned landscape,
// the 8 rows of 37.125 mm pass A4's short side; 65,535 columns pass its width many times over.
// The old file keeps its bytes. One label, which lies on the paper, is printed from the same
// sheet, after the list is asked.
TEST(JobFileTest, SheetWhoseLabelsLeaveThePaperIsRefused) {
    struct TCase {
        const char* Name;
        TSheet Sheet;
        int32_t Labels;
        const char* Reason; // empty: written
    };
    const TCase cases[] = {
        {"landscape", TSheet{.PaperW = 297, .PaperH = 210}, 48,
         "The labels do not fit the paper: 8 rows of labels 37.125 mm high, with the margin and "
         "the gaps, reach 297 mm, and the paper is 210 mm high"},
        // As many columns as a document of A4 can hold, off the paper from the fourth on.
        {"42 columns", TSheet{.Columns = 42}, 48, "42 columns of labels 70 mm wide"},
        {"landscape, one label", TSheet{.PaperW = 297, .PaperH = 210}, 1, ""},
    };
    for (const TCase& c : cases) {
        for (const TOutputKind& kind : kOutputKinds) {
            if (*c.Reason == 0 && !kind.Print) continue;
            SCOPED_TRACE(std::string(c.Name) + ", " + kind.Name);
            QTemporaryDir dir;
            const QString target = dir.filePath(QStringLiteral("out.") + kind.Extension);
            PutFile(target, kOldTarget);
            TVLRShared doc;
            FillFailingSheet(doc);
            SetSheet(doc, c.Sheet);
            doc.PrintInfo()->SetNumLabs(c.Labels);
            doc.Data()->SetLinkData(true);
            doc.Data()->CreateListVal()->SetName(QStringLiteral("L1"));
            dynamic_cast<TVLRText*>(doc.AddBaseText(3 * kJobMM, 9 * kJobMM))
                ->SetData(ftList, QStringLiteral("L1"), QString());
            const TScriptedDialogs& dialogs = InstallScripted(doc);
            std::unique_ptr<QPrinter> printer;
            auto job = StartOutput(doc, kind, target, printer);
            const TVLRJobResult result = Finish(*job);
            EXPECT_EQ(FolderEntries(dir.path()), QStringList{target.section(u'/', -1)});
            EXPECT_EQ(dialogs.Log,
                      *c.Reason == 0 ? QStringList{QStringLiteral("List L1")} : QStringList());
            if (*c.Reason == 0) {
                EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
                EXPECT_EQ(PdfInfo(target).value(QStringLiteral("Pages")), QStringLiteral("1"));
                continue;
            }
            EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
            EXPECT_TRUE(result.Error.contains(QLatin1String(c.Reason)))
                << result.Error.toStdString();
            EXPECT_EQ(job->Progress().LabelsTotal, 0);
            EXPECT_EQ(FileBytes(target), kOldTarget);
        }
    }
}

// Names up to the longest the file system takes are written, fresh or over an old file, in
// one-byte and in two-byte characters (the working name is cut at a character's start); one
// byte more is refused before the job draws a label.
TEST(JobFileTest, NamesUpToTheFileSystemsLongestAreWritten) {
    QTemporaryDir dir;
    const long nameMax = ::pathconf(QFile::encodeName(dir.path()).constData(), _PC_NAME_MAX);
    ASSERT_GT(nameMax, 20);
    const auto named = [&](const QString& aStem, const char* aExtension) {
        return aStem + QLatin1Char('.') + QLatin1String(aExtension);
    };
    const auto ascii = [&](long aBytes, const char* aExtension) {
        return named(QString(aBytes - 1 - qsizetype(strlen(aExtension)), u'n'), aExtension);
    };
    // "é" is two bytes: the longest name of them ends one byte short, or not, by the parity.
    const auto accented = [&](const char* aExtension) {
        return named(QString((nameMax - 1 - qsizetype(strlen(aExtension))) / 2, QChar(0xE9)),
                     aExtension);
    };
    for (const TOutputKind& kind : {kOutputKinds[0], kOutputKinds[2]}) {
        for (const QString& name :
             {ascii(nameMax - 15, kind.Extension), ascii(nameMax - 1, kind.Extension),
              ascii(nameMax, kind.Extension), accented(kind.Extension)}) {
            for (const bool old : {false, true}) {
                SCOPED_TRACE(std::string(kind.Name) + ", " +
                             std::to_string(QFile::encodeName(name).size()) + " bytes" +
                             (old ? ", over an old file" : ""));
                QTemporaryDir folder;
                const QString target = folder.filePath(name);
                if (old) PutFile(target, kOldTarget);
                TVLRShared doc;
                FillFailingSheet(doc);
                std::unique_ptr<QPrinter> printer;
                auto job = StartOutput(doc, kind, target, printer);
                const TVLRJobResult result = Finish(*job);
                EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
                EXPECT_EQ(FolderEntries(folder.path()), QStringList{name});
                EXPECT_NE(FileBytes(target), kOldTarget);
            }
        }
        SCOPED_TRACE(std::string(kind.Name) + ", one byte too long");
        QTemporaryDir folder;
        const QString name = ascii(nameMax + 1, kind.Extension);
        TVLRShared doc;
        FillFailingSheet(doc);
        std::unique_ptr<QPrinter> printer;
        auto job = StartOutput(doc, kind, folder.filePath(name), printer);
        const TVLRJobResult result = Finish(*job);
        EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
        EXPECT_TRUE(
            result.Error.endsWith(QStringLiteral(": the file name is %1 bytes long, and the "
                                                 "file system takes at most %2")
                                      .arg(nameMax + 1)
                                      .arg(nameMax)))
            << result.Error.toStdString();
        EXPECT_EQ(job->Progress().LabelsDone, 0);
        EXPECT_TRUE(FolderEntries(folder.path()).isEmpty());
    }
}

// A target that is a symbolic link is written where the link leads, and the link stays: to an
// old file, to a file not made yet, through a second link. A link to a pipe, which no finished
// file can replace, is refused before anything is written and stays as it was.
TEST(JobFileTest, LinkedTargetIsWrittenWhereTheLinkLeads) {
    for (const TOutputKind& kind : {kOutputKinds[0], kOutputKinds[2]}) {
        struct TCase {
            const char* Name;
            bool Old;   // the file the link leads to exists
            bool Twice; // through a second link
            bool Pipe;  // the link leads to a pipe
        };
        for (const TCase& c : {TCase{"to an old file", true, false, false},
                               TCase{"to a file not made yet", false, false, false},
                               TCase{"through a second link", true, true, false},
                               TCase{"to a pipe", false, false, true}}) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + c.Name);
            QTemporaryDir dir;
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("real")));
            const QString real = dir.filePath(QStringLiteral("real/labels.") + kind.Extension);
            if (c.Pipe)
                ASSERT_EQ(::mkfifo(QFile::encodeName(real).constData(), 0600), 0);
            else if (c.Old)
                PutFile(real, kOldTarget);
            QString leads = real;
            if (c.Twice) {
                leads = dir.filePath(QStringLiteral("middle"));
                ASSERT_TRUE(QFile::link(real, leads));
            }
            const QString link = dir.filePath(QStringLiteral("out.") + kind.Extension);
            ASSERT_TRUE(QFile::link(leads, link));

            TVLRShared doc;
            FillFailingSheet(doc);
            std::unique_ptr<QPrinter> printer;
            auto job = StartOutput(doc, kind, link, printer);
            const TVLRJobResult result = Finish(*job);
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(leads).absoluteFilePath());
            if (c.Pipe) {
                EXPECT_EQ(result.Outcome, TVLRJobOutcome::Failed);
                EXPECT_TRUE(result.Error.endsWith(QStringLiteral(": it is not a regular file")))
                    << result.Error.toStdString();
                struct stat st = {};
                ASSERT_EQ(::lstat(QFile::encodeName(real).constData(), &st), 0);
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
                EXPECT_EQ(FolderEntries(dir.filePath(QStringLiteral("real"))),
                          QStringList{QFileInfo(real).fileName()});
                continue;
            }
            EXPECT_EQ(result.Outcome, TVLRJobOutcome::Done) << result.Error.toStdString();
            const QByteArray written = FileBytes(real);
            EXPECT_TRUE(written.startsWith(kind.Print ? QByteArray("%PDF") : QByteArray("\x89PNG")))
                << written.left(8).toHex().toStdString();
            EXPECT_EQ(FolderEntries(dir.filePath(QStringLiteral("real"))),
                      QStringList{QFileInfo(real).fileName()});
        }
    }
}

} // namespace
} // namespace kvt::test
