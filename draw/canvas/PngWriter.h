#pragma once

// PNG output of exported bitmaps: every row with the "up" filter, which turns the paper of a
// page into runs of zeros, and zlib's fastest run-length deflate. A large picture is cut into
// strips of rows compressed side by side and joined into the one stream the format wants.

#include <QImage>
#include <functional>

class QIODevice;

namespace kvt {

// Writes aImage as an 8-bit RGB PNG, or RGBA when the image has an alpha channel (straight,
// not premultiplied), with the image's resolution. aLevel is zlib's level, 1 .. 9. aStrips
// is how many strips are compressed side by side; 0 picks by the picture's size and the
// machine. aStop, when given, is asked every few rows while the strips are compressed: true
// ends the writing before any byte is written. Throws kvt::Exception with the reason when the
// device refuses the bytes or the writing was stopped.
void WritePng(const QImage& aImage, QIODevice& aDevice, int aLevel = 1, int aStrips = 0,
              const std::function<bool()>& aStop = {});

} // namespace kvt
