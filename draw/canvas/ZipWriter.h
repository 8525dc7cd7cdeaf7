#pragma once

// A minimal zip archive writer for package formats: stored (uncompressed) entries with CRC-32,
// written as they come, and the central directory at the end. Enough for readers of open
// packaging; no compression, no 64-bit extensions.

#include <QByteArray>
#include <QSet>
#include <QString>
#include <cstdint>
#include <vector>

class QIODevice;

namespace kvt {

// The CRC-32 of zip archives (reflected polynomial 0xEDB88320).
uint32_t ZipCrc32(const QByteArray& aData);

class TZipWriter {
public:
    explicit TZipWriter(QIODevice* aDevice); // not owned
    // Writes one entry at once. Names are relative ("Documents/1/Pages/1.fpage"), unique.
    // Throws EWriteError when the device refuses the bytes, kvt::Exception when the archive
    // would need 64-bit fields or a name repeats.
    void Add(const QString& aName, const QByteArray& aData);
    // Writes the central directory; the archive is complete afterwards.
    void Finish();
    bool Contains(const QString& aName) const;

private:
    struct TEntry {
        QByteArray name;
        uint32_t crc = 0;
        uint32_t size = 0;
        uint32_t offset = 0;
    };
    void Write(const QByteArray& aBytes);

    QIODevice* fDevice;
    uint64_t fWritten = 0;
    std::vector<TEntry> fEntries;
    QSet<QByteArray> fNames;
    bool fFinished = false;
};

} // namespace kvt
