#include "core/tests/barcodes/common/ZintDump.h"

#include <QProcess>
#include <cctype>

namespace kvt::test {

std::optional<std::vector<std::vector<bool>>> ZintRows(const QStringList& args) {
    QProcess zint;
    zint.start(QStringLiteral("zint"), QStringList(args) << QStringLiteral("--dump"));
    if (!zint.waitForFinished(20000) || zint.exitStatus() != QProcess::NormalExit ||
        zint.exitCode() != 0)
        return std::nullopt;
    std::vector<std::vector<bool>> rows;
    for (const QByteArray& line : zint.readAllStandardOutput().split('\n')) {
        std::vector<bool> row;
        for (char c : line) {
            if (!std::isxdigit(static_cast<unsigned char>(c))) continue;
            const int nibble = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
            for (int bit = 3; bit >= 0; --bit)
                row.push_back((nibble >> bit) & 1);
        }
        if (!row.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace kvt::test
