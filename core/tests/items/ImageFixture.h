#pragma once

// The image tests' document: an image folder and a source folder of its own, both temporary,
// and real picture files written there (PNG and JPEG by Qt's writers, GIF from fixed bytes).

#include "core/tests/items/ItemsFixture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace kvt::test {

// A 1 x 1 GIF89a picture.
inline QByteArray GifBytes() {
    return QByteArray::fromBase64("R0lGODlhAQABAIAAAP///wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==");
}

// The bytes of a aW x aH picture of one colour in a Qt format ("PNG", "JPEG").
inline QByteArray PictureBytes(const char* aFormat, QColor aColor, int aW = 8, int aH = 4) {
    QImage image(aW, aH, QImage::Format_RGB32);
    image.fill(aColor);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, aFormat);
    return bytes;
}

inline QByteArray ReadFile(const QString& aPath) {
    QFile f(aPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void WriteFile(const QString& aPath, const QByteArray& aBytes) {
    QDir().mkpath(QFileInfo(aPath).absolutePath());
    QFile f(aPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << aPath.toStdString();
    f.write(aBytes);
}

class ImageTest : public ItemsTest {
protected:
    void SetUp() override {
        ItemsTest::SetUp();
        doc->SetImageFolder(Images.path() + QLatin1Char('/'));
    }

    // A picture file below the source folder.
    QString Source(const QString& aName, const QByteArray& aBytes) {
        const QString path = QDir(Sources.path()).filePath(aName);
        WriteFile(path, aBytes);
        return path;
    }
    QString InImages(const QString& aName) const { return QDir(Images.path()).filePath(aName); }
    // The names in the image folder, sorted.
    QStringList ImageFiles() const { return QDir(Images.path()).entryList(QDir::Files, QDir::Name); }

    TImage* NewImage(int64_t x, int64_t y, int64_t w, int64_t h, const QString& aFile = {}) {
        return static_cast<TImage*>(doc->AddBaseImage(x, y, w, h, false, aFile));
    }

    QTemporaryDir Images;
    QTemporaryDir Sources;
};

} // namespace kvt::test
