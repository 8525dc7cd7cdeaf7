#pragma once

// Colour filters and the round crop applied to a picture's pixels before it is printed, for the
// output profiles that filter pixels rather than draw through a colour matrix and a clip. Each
// changes a 32-bit image in place (ARGB32, ARGB32 premultiplied or RGB32) in one pass over its
// rows; other formats, and empty images, are left as they are.

#include <QImage>
#include <cstdint>

namespace kvt {

// The BT.601 grey of a pixel: 0.299 R + 0.587 G + 0.114 B, ties to even.
uint8_t GreyOf(uint8_t aRed, uint8_t aGreen, uint8_t aBlue);

// Red, green and blue become the pixel's grey, from the bytes as stored; alpha is kept.
void ConvertGrayScale(QImage& aImage);
// A pixel whose grey reaches aThreshold becomes white, any other black; alpha is kept.
void ConvertBlackWhite(QImage& aImage, uint8_t aThreshold);
// Pixels whose top-left corner lies farther than min(w, h) / 2 from (w / 2, h / 2) become
// transparent, with a hard edge; an image without alpha is left as it is.
void ApplyCircularMask(QImage& aImage);

} // namespace kvt
