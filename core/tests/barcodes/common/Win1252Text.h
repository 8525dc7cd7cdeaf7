#pragma once

// Texts the barcode tests write in UTF-8 and hand to the encoders as Windows-1252 bytes.

#include "core/rtl/CodePage.h"

#include <QByteArray>
#include <QString>

namespace kvt::test {

// Windows-1252 bytes of a text written in UTF-8 here.
inline QByteArray Cp(const char* utf8) {
    return ToWin1252(QString::fromUtf8(utf8));
}

} // namespace kvt::test
