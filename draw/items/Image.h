#pragma once

// The image item of this package: the picture decoded once for the screen and kept (with one
// filtered copy for the current filter) until the core marks the source as changed; on paper
// the picture of the label, decoded inside the call, except that a picture not bound to data is
// decoded once and shared while its source stays the same. The frame, the insets, the aspect fit
// and the turn are values of each call, so a print thread never meets a screen pass's state.

#include "core/items/Image.h"
#include "draw/canvas/Draw.h"

#include <QImage>
#include <QRectF>
#include <array>
#include <atomic>
#include <mutex>

namespace kvt {

// The screen colour filters, one per TKVTImgFilter: a name and a 4 x 5 matrix in the faces'
// row-major form.
struct TVLRScreenFilter {
    QString Name;
    TVLRColorMatrix Matrix;
};
extern const std::array<TVLRScreenFilter, 3> FiltersSkia;

// How much decoding and filtering the image items did in this process (for measuring).
struct TVLRImageWork {
    std::atomic<int64_t> Decodes{0};
    std::atomic<int64_t> Filters{0};
};
TVLRImageWork& ImageWork();

// The working rectangles of one Draw or Print, in device pixels.
struct TVLRImageBox {
    QRectF Dest;   // the frame's rectangle, then inset, then fitted
    QRectF Drw;    // where the picture goes on the turned screen canvas
    float w2 = 0;  // fitted length of the picture
    float mid = 0; // the space left beside it
    float ra = 0;  // radius of a round frame
    float x1 = 0;  // left-top corner of the round frame's square
    float y1 = 0;
};

class TVLRImage : public TVLRBaseImage {
public:
    TVLRImage(TVLRBaseLabel* aOwner, bool aPreview) : TVLRBaseImage(aOwner, aPreview) {}
    TVLRImage(TVLRBaseLabel* aOwner, TVLRLayer* aLayer, bool aPreview)
        : TVLRBaseImage(aOwner, aLayer, aPreview) {}

    // Decodes when the core asks (or while nothing was ever decoded); a picture file named
    // outside the image folder, or one that does not decode, is no picture and a warning.
    void Draw(TVLRBaseDraw& drw) override;
    // Decoding failures of any source give no picture and a warning; nothing is raised.
    void Print(TVLRBaseDraw& drw) override;

    // --- The geometry both faces share ---
    // The frame's rectangle from points 1 and 2 (screen or printer offsets).
    TVLRImageBox DrawRect(const TVLRBaseDraw& drw, bool aPrint) const;
    // With aFrame the insets of the frame; else the aspect fit to a w x h picture.
    void AdjustDrawRect(TVLRImageBox& aBox, const TVLRBaseDraw& drw, bool aFrame, int32_t w,
                        int32_t h) const;
    // The oval inscribed in the box's destination, clockwise.
    static QPainterPath GetCirclePath(const TVLRImageBox& aBox);
    // The corner radius in millimetres; exactly 0 without one.
    float GetDrawRadio() const;

    // The picture the screen shows (null when none).
    const QImage& ScreenImage() const { return LImage; }

private:
    QImage Filtered();
    void ReadScreenImage(TVLRDraw& d);
    // The picture of this label on paper; null (and a warning where something failed) when
    // there is none.
    QImage PaperImage(TVLRDraw& d);

    QImage LImage;
    // The last filtered copy of LImage and the filter it was made for.
    QImage fFiltered;
    TKVTImgFilter fFilteredBy = ifNone;

    // The shared paper picture of an unbound source: print threads take turns on it.
    std::mutex fPaperLock;
    QByteArray fPaperKey;
    QImage fPaperImage;
};

} // namespace kvt
