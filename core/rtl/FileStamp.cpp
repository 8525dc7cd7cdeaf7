#include "core/rtl/FileStamp.h"

#include <sys/stat.h>

namespace kvt {

namespace {

constexpr int64_t kCompareEvery = 64 * 1024;

int64_t Nanoseconds(const timespec& aTime) {
    return static_cast<int64_t>(aTime.tv_sec) * 1000000000 + aTime.tv_nsec;
}

TFileStamp StampOf(const struct stat& aStat) {
    TFileStamp s;
    s.Device = static_cast<uint64_t>(aStat.st_dev);
    s.Inode = static_cast<uint64_t>(aStat.st_ino);
    s.Size = static_cast<int64_t>(aStat.st_size);
    s.Modified = Nanoseconds(aStat.st_mtim);
    s.Changed = Nanoseconds(aStat.st_ctim);
    s.Valid = true;
    return s;
}

} // namespace

TFileStamp TFileStamp::OfOpen(const QFile& aFile) {
    struct stat st {};
    const int fd = aFile.handle();
    if (fd < 0 || ::fstat(fd, &st) != 0) return {};
    return StampOf(st);
}

TFileStamp TFileStamp::OfName(const QString& aFileName) {
    struct stat st {};
    if (::stat(QFile::encodeName(aFileName).constData(), &st) != 0) return {};
    return StampOf(st);
}

void TFileWatch::Take(const QFile& aFile) {
    fStamp = TFileStamp::OfOpen(aFile);
    fUncompared = -1;
}

bool TFileWatch::Unchanged(const QFile& aFile) const {
    return fStamp.Valid && TFileStamp::OfOpen(aFile) == fStamp &&
           TFileStamp::OfName(aFile.fileName()) == fStamp;
}

bool TFileWatch::UnchangedBefore(const QFile& aFile, int64_t aBytes, bool aLast) {
    if (fUncompared >= 0 && fUncompared < kCompareEvery && !aLast) {
        fUncompared += aBytes;
        return true;
    }
    fUncompared = aBytes;
    if (Unchanged(aFile)) return true;
    // Once changed, every later read is compared, and fails.
    fStamp = {};
    fUncompared = -1;
    return false;
}

} // namespace kvt
