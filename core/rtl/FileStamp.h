#pragma once

// What tells a data file read again during a run from the one that was checked: its identity
// (device and inode, so a file saved over it by renaming counts), its size and its times of
// modification and status change to the nanosecond. Taken from the open descriptor and from
// the path, so an edit in place, an append, a truncation and a replacement all show.

#include <QFile>
#include <cstdint>

namespace kvt {

struct TFileStamp {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = -1;
    int64_t Modified = 0; // nanoseconds since the epoch
    int64_t Changed = 0;  // status change, nanoseconds since the epoch
    bool Valid = false;

    // The stamp of an open file (through its descriptor) and of the file its name names now;
    // the second is invalid when the name names no file.
    static TFileStamp OfOpen(const QFile& aFile);
    static TFileStamp OfName(const QString& aFileName);

    bool operator==(const TFileStamp&) const = default;
};

// A data file whose records are read again, one at a time, after a scan checked it whole. Take
// the stamp when the scan begins, compare at its end (Unchanged) and before records are read
// again (UnchangedBefore). The comparison costs two system calls, so it is made on the first
// record read, once 64 KiB were read since the last one, and before the file's last record is
// read: a change shows by the last record at the latest, and the reader compares each record's
// own bytes too.
class TFileWatch {
public:
    // Remembers the stamp of aFile, which is open and named aFile.fileName().
    void Take(const QFile& aFile);
    // True while the open file and the file its name names are the one taken, unaltered.
    bool Unchanged(const QFile& aFile) const;
    // Unchanged, compared when due before aBytes more are read (aLast: the file's last record);
    // true when not due.
    bool UnchangedBefore(const QFile& aFile, int64_t aBytes, bool aLast);

private:
    TFileStamp fStamp;
    int64_t fUncompared = -1; // bytes read since the last comparison; -1: none made yet
};

} // namespace kvt
