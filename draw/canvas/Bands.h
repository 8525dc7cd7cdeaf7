#pragma once

// One picture drawn in horizontal bands at once on several threads. Each band has a painter of
// its own on the picture's pixels, in the state of the painter it stands for and clipped to the
// band's rows, so what it draws there are the pixels that painter would have drawn.

#include <QPainter>
#include <QRect>
#include <QTransform>
#include <functional>

namespace kvt {

class TVLRCanvas;

class TVLRBands {
public:
    // The bands of the picture aPainter draws on, at most aMost of them (0: one per core). There
    // are none when the picture cannot be shared out: a device other than an image, a clipped
    // painter, a pixel ratio no whole row count maps to whole logical rows, a single core.
    TVLRBands(QPainter& aPainter, int aMost = 0);

    int Count() const { return fCount; }
    // The device rows of band aIndex, across the whole picture.
    QRect Band(int aIndex) const;

    // Calls aDraw once per band, on the band threads and on this one, with a screen
    // canvas whose transform starts at aBase like the canvas of aPainter (its TotalMatrix) and is
    // now aPainter's; returns when every band is drawn. The first exception a band raised is
    // raised here after all have ended.
    void Run(const QTransform& aBase,
             const std::function<void(TVLRCanvas& aCanvas, const QRect& aBand)>& aDraw) const;

private:
    QPainter& fPainter;
    int fCount = 0;
    // Band boundaries fall on multiples of fStep device rows, whole rows at the pixel ratio.
    int fStep = 1;
};

// Qt draws some thin lines by other means under a clip than without one. While it lives, an
// unclipped painter is clipped to its whole picture, so that what it draws there has the
// pixels a band of the picture would draw.
class TVLRPictureClip {
public:
    explicit TVLRPictureClip(QPainter* aPainter);
    ~TVLRPictureClip();
    TVLRPictureClip(const TVLRPictureClip&) = delete;
    TVLRPictureClip& operator=(const TVLRPictureClip&) = delete;

private:
    QPainter* fPainter = nullptr;
};

} // namespace kvt
