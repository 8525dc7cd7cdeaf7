#pragma once

// A read-only device that cannot tell its size, like a pipe or a socket.

#include <QByteArray>
#include <QIODevice>
#include <algorithm>

namespace kvt {

class SequentialDevice : public QIODevice {
public:
    explicit SequentialDevice(QByteArray data) : fData(std::move(data)) { open(ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min<qint64>(max, fData.size() - fPos);
        std::copy_n(fData.constData() + fPos, n, out);
        fPos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray fData;
    qint64 fPos = 0;
};

} // namespace kvt
