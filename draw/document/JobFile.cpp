#include "draw/document/JobFile.h"

#include "core/rtl/Exception.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kvt {

namespace {

// Bytes gathered before they go to the file: the PDF engine writes in small pieces.
constexpr qsizetype KJobFileChunk = 256 * 1024;

QString WriteFailure(int aError) {
    switch (aError) {
    case ENOSPC: return QStringLiteral("disk full");
#ifdef EDQUOT
    case EDQUOT: return QStringLiteral("disk quota exceeded");
#endif
    case EFBIG: return QStringLiteral("file too large");
    case EACCES:
    case EPERM: return QStringLiteral("permission denied");
    case EROFS: return QStringLiteral("read-only file system");
    default:
        return QString::fromStdString(std::error_code(aError, std::generic_category()).message());
    }
}

// The longest file name the folder's file system takes.
qsizetype NameMax(const QString& aFolder) {
    const long max = ::pathconf(QFile::encodeName(aFolder).constData(), _PC_NAME_MAX);
    return max > 0 ? static_cast<qsizetype>(max) : 255;
}

// What a working name adds to its stem: the leading dot, ".", eight hex digits, ".part".
constexpr qsizetype KWorkingExtra = 15;

// The stem of aTarget's working names: its file name, cut (at a character's start) so that a
// working name fits the file system as the target does.
QString WorkingStem(const QFileInfo& aTarget) {
    QByteArray bytes = QFile::encodeName(aTarget.fileName());
    qsizetype room = NameMax(aTarget.absolutePath()) - KWorkingExtra;
    if (bytes.size() <= room) return aTarget.fileName();
    room = std::max<qsizetype>(room, 1);
    while (room > 1 && (static_cast<unsigned char>(bytes[room]) & 0xC0) == 0x80)
        --room;
    bytes.truncate(room);
    return QFile::decodeName(bytes);
}

// The name of a working file of aTarget: hidden, beside it, and matched by StalePattern alone.
QString WorkingName(const QFileInfo& aTarget) {
    return aTarget.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(WorkingStem(aTarget))
            .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
}

// A job holds a lock on its working file while it lives, so a working file nobody can lock is
// in use, and one that can be locked was left by a job that was killed.
void RemoveStaleWorkingFiles(const QFileInfo& aTarget) {
    const QRegularExpression pattern(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.part$")
                                         .arg(QRegularExpression::escape(WorkingStem(aTarget))));
    const QDir folder = aTarget.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (!pattern.match(name).hasMatch()) continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(fd);
    }
}

// aTarget with its symbolic links followed, absolute: a link to a file not made yet gives the
// name it leads to. A chain that does not end stays a link.
QString ResolvedTarget(const QString& aTarget) {
    QString path = QFileInfo(aTarget).absoluteFilePath();
    for (int hop = 0; hop < 40; ++hop) {
        const QFileInfo info(path);
        if (!info.isSymLink()) return path;
        path = info.symLinkTarget();
    }
    return path;
}

bool SameFile(const QByteArray& aPath, int aFd) {
    struct stat byName = {}, byFd = {};
    return ::stat(aPath.constData(), &byName) == 0 && ::fstat(aFd, &byFd) == 0 &&
           byName.st_dev == byFd.st_dev && byName.st_ino == byFd.st_ino;
}

} // namespace

QString TVLRJobFile::TargetError(const QString& aTarget) {
    const auto refuse = [&aTarget](const QString& aReason) {
        return QStringLiteral("Cannot write \"%1\": %2").arg(aTarget, aReason);
    };
    if (aTarget.isEmpty()) return refuse(QStringLiteral("no file name is given"));
    const QString path = ResolvedTarget(aTarget);
    const QFileInfo info(path);
    if (info.isSymLink()) return refuse(QStringLiteral("too many levels of symbolic links"));
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return refuse(QStringLiteral("it is a folder"));
        // A device or a pipe cannot be replaced by a finished file.
        if (!S_ISREG(st.st_mode)) return refuse(QStringLiteral("it is not a regular file"));
    }
    const QString folder = info.absolutePath();
    if (!QFileInfo(folder).isDir())
        return refuse(
            QStringLiteral("the folder %1 does not exist").arg(QDir::toNativeSeparators(folder)));
    const qsizetype name = QFile::encodeName(info.fileName()).size();
    const qsizetype max = NameMax(folder);
    if (name > max)
        return refuse(QStringLiteral("the file name is %1 bytes long, and the file system takes "
                                     "at most %2")
                          .arg(name)
                          .arg(max));
    if (QFile::encodeName(path).size() + KWorkingExtra >= PATH_MAX)
        return refuse(QStringLiteral("the path is %1 bytes long, and the system takes at most %2")
                          .arg(QFile::encodeName(path).size())
                          .arg(PATH_MAX - 1 - KWorkingExtra));
    return {};
}

TVLRJobFile::TVLRJobFile(const QString& aTarget)
    : fTarget(aTarget), fPath(ResolvedTarget(aTarget)) {
    if (const QString why = TargetError(aTarget); !why.isEmpty()) throw Exception(why);
    const QFileInfo target(fPath);
    RemoveStaleWorkingFiles(target);
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    // The working file has no name until it is complete, so a job that is killed leaves
    // nothing behind. Where the file system cannot do that, it has a hidden name that the next
    // job for the same target removes.
#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) == 0)
        fFd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    else
        errno = EOPNOTSUPP;
#else
    errno = EOPNOTSUPP;
#endif
    if (fFd >= 0) {
        ::flock(fFd, LOCK_EX | LOCK_NB);
    } else if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) {
        for (int attempt = 0; attempt < 16 && fFd < 0; ++attempt) {
            const QString name = WorkingName(target);
            const QByteArray path = QFile::encodeName(name);
            fFd =
                ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
            if (fFd < 0) {
                if (errno == EEXIST) continue;
                break;
            }
            // Between its making and its lock another job may have taken it for stale.
            if (::flock(fFd, LOCK_EX | LOCK_NB) == 0 && SameFile(path, fFd)) {
                fNamed = name;
            } else {
                ::close(fFd);
                fFd = -1;
                errno = EEXIST;
            }
        }
    }
    if (fFd < 0) Throw(WriteFailure(errno));
    // As readable as any new file, or as the file it replaces.
    struct stat old = {};
    if (::stat(QFile::encodeName(fPath).constData(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fFd, old.st_mode & 07777);
    fBuffer.reserve(KJobFileChunk);
    QIODevice::open(QIODevice::WriteOnly);
    if (OnOpened) OnOpened(fFd);
}

TVLRJobFile::~TVLRJobFile() {
    Discard();
}

qint64 TVLRJobFile::readData(char*, qint64) {
    return -1;
}

qint64 TVLRJobFile::writeData(const char* aData, qint64 aSize) {
    if (fError != 0 || fFd < 0) return -1;
    if (fCancelled && fCancelled()) {
        Fail(ECANCELED);
        return -1;
    }
    fBuffer.append(aData, static_cast<qsizetype>(aSize));
    fWritten += aSize;
    if (fBuffer.size() >= KJobFileChunk) Flush();
    return fError != 0 ? -1 : aSize;
}

void TVLRJobFile::Flush() {
    const char* p = fBuffer.constData();
    qsizetype left = fBuffer.size();
    while (left > 0 && fError == 0) {
        const ssize_t n = ::write(fFd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            Fail(n < 0 ? errno : EIO);
            break;
        }
        p += n;
        left -= n;
    }
    fBuffer.resize(0);
}

void TVLRJobFile::Fail(int aError) {
    if (fError != 0) return;
    fError = aError;
    setErrorString(WriteFailure(aError));
}

void TVLRJobFile::Throw(const QString& aReason) const {
    throw Exception(QStringLiteral("Cannot write \"%1\": %2").arg(fTarget, aReason));
}

void TVLRJobFile::ThrowIfFailed() const {
    if (fError != 0) Throw(WriteFailure(fError));
}

void TVLRJobFile::CheckPdfEnd() {
    Flush();
    ThrowIfFailed();
    const auto readAt = [this](qint64 aOffset, qint64 aSize) {
        QByteArray bytes(static_cast<qsizetype>(aSize), '\0');
        const ssize_t n = ::pread(fFd, bytes.data(), static_cast<size_t>(aSize), aOffset);
        bytes.resize(n > 0 ? static_cast<qsizetype>(n) : 0);
        return bytes;
    };
    const qint64 from = std::max<qint64>(0, fWritten - 1024);
    const QByteArray tail = readAt(from, fWritten - from).trimmed();
    const qsizetype at = tail.lastIndexOf("startxref");
    bool whole = tail.endsWith("%%EOF") && at >= 0;
    if (whole) {
        const QByteArray number = tail.mid(at + 9, tail.size() - 5 - at - 9).trimmed();
        const qint64 xref = number.toLongLong(&whole);
        whole = whole && xref >= 0 && xref < fWritten && readAt(xref, 4) == "xref";
    }
    if (!whole) Throw(QStringLiteral("the PDF document is incomplete"));
}

void TVLRJobFile::Commit() {
    if (fFd < 0) Throw(QStringLiteral("the file is closed"));
    Flush();
    ThrowIfFailed();
    // Some file systems report a full disk only when the data goes to it.
    if (::fsync(fFd) != 0) {
        Fail(errno);
        ThrowIfFailed();
    }
    struct stat st = {};
    if (::fstat(fFd, &st) != 0) Throw(WriteFailure(errno));
    if (st.st_size != fWritten)
        Throw(QStringLiteral("%1 of %2 bytes reached the file").arg(st.st_size).arg(fWritten));
    const QFileInfo target(fPath);
    const QByteArray targetPath = QFile::encodeName(target.absoluteFilePath());
    if (fNamed.isEmpty()) {
        // A new target gets its name in one step, with nothing left beside it whenever the job
        // ends. A link cannot replace a target, a rename can: over an old one, the finished
        // file gets a working name first.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fFd);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, targetPath.constData(),
                     AT_SYMLINK_FOLLOW) == 0) {
            Discard();
            return;
        }
        if (errno != EEXIST) Throw(WriteFailure(errno));
        for (int attempt = 0; attempt < 16 && fNamed.isEmpty(); ++attempt) {
            const QString name = WorkingName(target);
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, QFile::encodeName(name).constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                fNamed = name;
            else if (errno != EEXIST)
                Throw(WriteFailure(errno));
        }
        if (fNamed.isEmpty()) Throw(WriteFailure(EEXIST));
    }
    // rename(2) replaces the target in one step: a reader never sees a half document.
    if (::rename(QFile::encodeName(fNamed).constData(), targetPath.constData()) != 0)
        Throw(WriteFailure(errno));
    fNamed.clear();
    Discard();
}

void TVLRJobFile::Discard() {
    if (!fNamed.isEmpty()) ::unlink(QFile::encodeName(fNamed).constData());
    fNamed.clear();
    // The lock goes with the descriptor, after the name: no other job takes the file for stale.
    if (fFd >= 0) ::close(fFd);
    fFd = -1;
    fBuffer = QByteArray();
    if (isOpen()) QIODevice::close();
}

} // namespace kvt
