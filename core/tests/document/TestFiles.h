#pragma once

// What the document tests read from disk and from JSON: a file's bytes, a picture file, the merge
// fixtures' paths, and the keys of a JSON object in their written order.

#include "core/rtl/Json.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace kvt::test {

inline QByteArray FileBytes(const QString& aPath) {
    QFile f(aPath);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << aPath.toStdString();
    return f.readAll();
}

// A one-pixel PNG picture.
inline const QString kPixel = QStringLiteral(VELLORA_TEST_DATA "/document/pixel.png");

// A file of the merge fixtures (core/tests/data/merge).
inline QString Fixture(const char* name) {
    return QStringLiteral(VELLORA_TEST_DATA "/merge/") + QString::fromLatin1(name);
}

inline QStringList Keys(const TJson& o) {
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it)
        keys << FromUtf8(it.key());
    return keys;
}

} // namespace kvt::test
