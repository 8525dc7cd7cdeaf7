#pragma once

// The file a print or export job writes. Every encoder writes through this device, which checks
// each write itself: Qt's PDF engine and the image writers do not report a failed write, so
// their own success is no proof that the file is whole. The target is replaced only by a file
// whose every byte reached the disk; a failed, cancelled or killed job leaves the old target as
// it was and no working file beside it.

#include <QIODevice>
#include <QString>
#include <functional>

namespace kvt {

class TVLRJobFile : public QIODevice {
public:
    // Makes the working file in aTarget's folder and opens the device for writing. Working
    // files of aTarget left by a job that ended without cleaning up are removed first. Throws
    // Exception ("Cannot write "aTarget": reason") when the folder takes no new file.
    // A target that is a symbolic link is written where the link leads: the link stays, the
    // file it names is replaced (made when it does not exist yet). TargetError's refusals
    // throw here too.
    explicit TVLRJobFile(const QString& aTarget);
    // Without Commit the working file goes; the target is untouched.
    ~TVLRJobFile() override;

    // Why aTarget cannot be written, before anything is made ("Cannot write "aTarget":
    // reason"): a folder, a device or other file that is not a regular file, a folder that
    // does not exist, a name longer than the file system takes. Empty when it can.
    static QString TargetError(const QString& aTarget);

    const QString& Target() const { return fTarget; }
    // Bytes taken so far (written or buffered).
    qint64 Written() const { return fWritten; }
    // A write failed; later writes are refused.
    bool Failed() const { return fError != 0; }
    // Throws the first failed write's reason, when there is one.
    void ThrowIfFailed() const;
    // Throws unless the bytes written end as a whole PDF document: its end marker, and the
    // cross-reference table where the trailer says it starts.
    void CheckPdfEnd();
    // Makes the working file the target: all bytes flushed and on the disk, the file exactly as
    // long as what was written, then renamed over the target in one step. Throws, leaving the
    // target untouched, when any of that fails.
    void Commit();

    bool isSequential() const override { return true; }

    // Asked at every write: true fails the write (and every later one), so an encoder ends at
    // its next write instead of finishing a file that is not wanted.
    void SetCancel(std::function<bool()> aCancelled) { fCancelled = std::move(aCancelled); }
    // The job was cancelled: an encoder that works long before it writes asks this.
    bool CancelAsked() const { return fCancelled && fCancelled(); }

    // Test seam: called with the working file's descriptor before the first byte is written,
    // so a test can put a failing device (dup2 of /dev/full) in its place.
    static inline std::function<void(int aDescriptor)> OnOpened;

protected:
    qint64 readData(char* aData, qint64 aMaxSize) override;
    qint64 writeData(const char* aData, qint64 aSize) override;

private:
    void Flush();
    void Fail(int aError);
    [[noreturn]] void Throw(const QString& aReason) const;
    void Discard();

    QString fTarget;
    QString fPath;  // the file replaced: aTarget with its links followed, absolute
    QString fNamed; // the working file's name; empty while it has none
    int fFd = -1;
    int fError = 0; // errno of the first failed write
    qint64 fWritten = 0;
    QByteArray fBuffer;
    std::function<bool()> fCancelled;
};

} // namespace kvt
