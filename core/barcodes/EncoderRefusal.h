#pragma once

// Why an encoder refused its input, in words a user can act on (which character, position,
// length or capacity). The message stays the encoder's own short text, which callers and stored
// logs know; the reason is the detail a code item shows next to it.

#include "core/rtl/Exception.h"

#include <QString>
#include <utility>

namespace kvt {

class EEncoderRefusal : public Exception {
public:
    EEncoderRefusal(QString message, QString reason)
        : Exception(std::move(message)), fReason(std::move(reason)) {}

    const QString& Reason() const noexcept { return fReason; }

private:
    QString fReason;
};

} // namespace kvt
