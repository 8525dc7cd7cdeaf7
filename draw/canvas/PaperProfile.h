#pragma once

// How a front end's printouts differ where both ways are sound and a user may rely on one: a
// small value the document holds and the print and export jobs hand to their drawing context.
// The defaults are the Widgets front end's behaviour.

namespace kvt {

struct TVLRPaperProfile {
    // The image item converts the picture's own pixels (grey, black and white at 128, the round
    // crop as transparency) before printing it, instead of drawing it through a colour matrix
    // and a round clip.
    bool PixelPictureFilters = false;
    // The resolution the print job asks of the printer; 0 keeps the printer's own. The job
    // then uses the resolution the printer reports.
    int PrintDpi = 0;
    // Flowchart shapes print as the editor shows them: terminator ends of half the height and
    // the outline in the item's line type, instead of quarter-height ends and a solid outline.
    bool FlowPrintAsScreen = false;
    // A black-and-white Nutri-Score prints as the editor shows it: the frame unfilled with a
    // black outline and the other cells outlined in black, instead of the frame in its fill and
    // item colours and the cells outlined in the item colour.
    bool NutriBlackWhiteFrame = false;
    // A QR Code or Data Matrix poly-text's printed box grows by both paddings once more, as
    // the text and barcode kinds' boxes do, so it ends twice the padding below the last module
    // row; otherwise the box is the symbol with its paddings, as on screen.
    bool PolyCodeBoxPaddedTwice = false;

    bool operator==(const TVLRPaperProfile&) const = default;
};

} // namespace kvt
