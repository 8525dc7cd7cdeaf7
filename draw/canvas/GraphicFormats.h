#pragma once

// Which picture class can load image data, told from its first bytes rather than from a file
// extension.

#include <QByteArray>
#include <cstdint>

class QIODevice;

namespace kvt {

enum TVLRGraphicClass : uint8_t {
    gcNone,
    gcBitmap,
    gcJPEG,
    gcPNG,
    gcMetafile, // recognised; no reader loads it
    gcGIF,
    gcIcon
};

// The class of the data in aBuffer (at least 44 bytes are needed); false with gcNone when no
// class is offered (TIFF is recognised but offered none).
bool FindGraphicClass(const void* aBuffer, int64_t aSize, TVLRGraphicClass& aClass);
// The same on the stream's data from its position, which is the same afterwards. A QBuffer is
// tested in place on all its remaining data.
bool FindGraphicClass(QIODevice& aStream, TVLRGraphicClass& aClass);
// The QImageReader format that loads a class: "bmp", "jpeg", "png", "gif", "ico"; empty for
// gcNone and gcMetafile.
QByteArray GraphicReaderFormat(TVLRGraphicClass aClass);

} // namespace kvt
