#pragma once

// Sizes of printed text: a font height in millimetres to the paper's font size at the print
// resolution of the calling thread (96 until a job sets its own), the extent of a text with the
// paper text canvas's font, and where the drawn glyph box starts; and the font families a font
// picker offers.

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace kvt {

class TVLRTextCanvas;

// aHeightMM × the thread's print resolution / 25.4.
float FontPrintSize(float aHeightMM);
// Sets this thread's print resolution; 0 or less is ignored.
void SetFontPrintDPI(float aDpi);
float GetFontPrintDPI();

// Sets this thread's print resolution for one scope and restores the one before.
class TFontPrintDPIScope {
public:
    explicit TFontPrintDPIScope(float aDpi) : fSaved(GetFontPrintDPI()) { SetFontPrintDPI(aDpi); }
    ~TFontPrintDPIScope() { SetFontPrintDPI(fSaved); }
    TFontPrintDPIScope(const TFontPrintDPIScope&) = delete;
    TFontPrintDPIScope& operator=(const TFontPrintDPIScope&) = delete;

private:
    float fSaved;
};

// The width and height of aText with the canvas's current font, in canvas pixels.
QSizeF GetTextSize(const TVLRTextCanvas& aCanvas, const QString& aText);
// What to add to a target position so that the drawn glyph box starts there: nothing, since the
// paper text canvas places a text's cell at the point given.
QPointF GetInternalTextOffset(const TVLRTextCanvas& aCanvas, const QString& aText);

// The installed families that draw at any size, one per family without regard to case, without
// vertical variants ("@…") or generic names (Modern, Roman, Script; fontconfig's Sans Serif,
// Serif, Monospace), sorted without regard to case in the user's locale. aFonts loses what it
// held.
void CollectFonts(QStringList& aFonts);

} // namespace kvt
