#pragma once

// GIF output of exported bitmaps; Qt reads GIF but does not write it.

#include <QImage>

class QIODevice;

namespace kvt {

// Writes aImage as a GIF89a over giflib: an exact palette when the image has at most 256 colours,
// else Qt's indexed conversion; with aWhiteTransparent white is the transparent index.
// Translucent pixels are composed over white first, since GIF has no partial transparency.
// Throws kvt::Exception (EWriteError when the device refuses the bytes) with a clear message.
void WriteGif(const QImage& aImage, QIODevice& aDevice, bool aWhiteTransparent);

} // namespace kvt
