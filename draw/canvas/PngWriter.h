#pragma once

// PNG output of exported bitmaps over libpng: rows go to the encoder straight from the image,
// with zlib's fastest level and the "up" filter, which suits pages that are mostly paper.

#include <QImage>

class QIODevice;

namespace kvt {

// Writes aImage as an 8-bit RGB PNG, or RGBA when the image has an alpha channel (straight,
// not premultiplied), with the image's resolution. aLevel is zlib's level, 0 .. 9.
// Throws kvt::Exception with the encoder's reason when the device refuses the bytes.
void WritePng(const QImage& aImage, QIODevice& aDevice, int aLevel = 1);

} // namespace kvt
