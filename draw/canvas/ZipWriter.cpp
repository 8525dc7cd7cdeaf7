#include "draw/canvas/ZipWriter.h"

#include "core/rtl/Exception.h"

#include <QIODevice>
#include <array>
#include <limits>

namespace kvt {

namespace {

constexpr uint32_t kLocalHeader = 0x04034b50u;
constexpr uint32_t kCentralHeader = 0x02014b50u;
constexpr uint32_t kEndOfDirectory = 0x06054b50u;
constexpr uint16_t kVersion = 20; // 2.0: stored entries, folders in names
// 1980-01-01 00:00, the format's earliest: the same content gives the same bytes.
constexpr uint16_t kDosTime = 0;
constexpr uint16_t kDosDate = (1 << 5) | 1;
constexpr uint64_t kMax32 = std::numeric_limits<uint32_t>::max();

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

void Put16(QByteArray& aOut, uint16_t aValue) {
    aOut.append(char(aValue & 0xFF));
    aOut.append(char(aValue >> 8));
}

void Put32(QByteArray& aOut, uint32_t aValue) {
    for (int i = 0; i < 4; ++i)
        aOut.append(char((aValue >> (8 * i)) & 0xFF));
}

[[noreturn]] void TooLarge() {
    throw Exception(QStringLiteral("The package is too large: a zip archive without 64-bit "
                                   "extensions holds at most 4 GB and 65,535 entries"));
}

} // namespace

uint32_t ZipCrc32(const QByteArray& aData) {
    uint32_t c = 0xFFFFFFFFu;
    for (const char ch : aData)
        c = kCrcTable[(c ^ uint8_t(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

TZipWriter::TZipWriter(QIODevice* aDevice) : fDevice(aDevice) {}

bool TZipWriter::Contains(const QString& aName) const {
    return fNames.contains(aName.toUtf8());
}

void TZipWriter::Write(const QByteArray& aBytes) {
    if (!fDevice || !fDevice->isWritable())
        throw EWriteError(QStringLiteral("Cannot write the package: the device is not open for "
                                         "writing"));
    const qint64 n = fDevice->write(aBytes);
    if (n != aBytes.size())
        throw EWriteError(QStringLiteral("Cannot write the package: %1")
                              .arg(fDevice->errorString().isEmpty() ? QStringLiteral("write failed")
                                                                    : fDevice->errorString()));
    fWritten += uint64_t(n);
}

void TZipWriter::Add(const QString& aName, const QByteArray& aData) {
    if (fFinished) throw Exception(QStringLiteral("The package is already complete"));
    TEntry entry;
    entry.name = aName.toUtf8();
    if (entry.name.isEmpty() || fNames.contains(entry.name))
        throw Exception(
            QStringLiteral("The package entry name \"%1\" is empty or repeated").arg(aName));
    if (fEntries.size() >= 0xFFFF || uint64_t(aData.size()) > kMax32 || fWritten > kMax32 ||
        fWritten + 30 + uint64_t(entry.name.size()) + uint64_t(aData.size()) > kMax32)
        TooLarge();
    entry.crc = ZipCrc32(aData);
    entry.size = uint32_t(aData.size());
    entry.offset = uint32_t(fWritten);

    QByteArray header;
    header.reserve(30 + entry.name.size());
    Put32(header, kLocalHeader);
    Put16(header, kVersion);
    Put16(header, 1 << 11); // names are UTF-8
    Put16(header, 0);       // stored
    Put16(header, kDosTime);
    Put16(header, kDosDate);
    Put32(header, entry.crc);
    Put32(header, entry.size);
    Put32(header, entry.size);
    Put16(header, uint16_t(entry.name.size()));
    Put16(header, 0);
    header.append(entry.name);
    Write(header);
    Write(aData);
    fNames.insert(entry.name);
    fEntries.push_back(std::move(entry));
}

void TZipWriter::Finish() {
    if (fFinished) throw Exception(QStringLiteral("The package is already complete"));
    QByteArray directory;
    for (const TEntry& e : fEntries) {
        Put32(directory, kCentralHeader);
        Put16(directory, kVersion);
        Put16(directory, kVersion);
        Put16(directory, 1 << 11);
        Put16(directory, 0);
        Put16(directory, kDosTime);
        Put16(directory, kDosDate);
        Put32(directory, e.crc);
        Put32(directory, e.size);
        Put32(directory, e.size);
        Put16(directory, uint16_t(e.name.size()));
        Put16(directory, 0); // extra field
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, e.offset);
        directory.append(e.name);
    }
    if (fWritten + uint64_t(directory.size()) > kMax32) TooLarge();
    QByteArray end;
    Put32(end, kEndOfDirectory);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, uint16_t(fEntries.size()));
    Put16(end, uint16_t(fEntries.size()));
    Put32(end, uint32_t(directory.size()));
    Put32(end, uint32_t(fWritten));
    Put16(end, 0);
    Write(directory);
    Write(end);
    fFinished = true;
}

} // namespace kvt
