#pragma once

// The small toolbar over a rich text being edited: where it sits, its ten buttons and their
// pictures, which style buttons show active, and which button a press hits. The toolbar exists
// only as its last painted picture: a press acts on the rectangles of the previous paint.

#include "core/foundation/Types.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kvt {

class TVLRCanvas;

enum TRichToolbarButton : uint8_t {
    rbEdit,      // "...": the item's text editor
    rbBold,      // "B"
    rbItalic,    // "I"
    rbUnderline, // "U"
    rbFont,      // "aBc": the font list (the text editor without a selection)
    rbSize,      // "Size": the size menu
    rbColor,     // "Clr": the colour dialog
    rbLeft,      // "L"
    rbCenter,    // "C"
    rbRight      // "R"
};

class TRichToolbarModel {
public:
    static constexpr int kButtons = 10;
    static constexpr float kWidth = 304;
    static constexpr float kHeight = 30;

    static QString Caption(int aButton);
    // The paired tags of the style buttons ("<B>"/"</B>" …); empty for the others.
    static QString OpenTag(int aButton);
    // The sizes of the size menu, in millimetres, and their captions ("4 mm" … "15 mm").
    static constexpr int kFirstSize = 4;
    static constexpr int kLastSize = 15;
    static QString SizeCaption(int aMillimetres);
    // "<FS:15000>" for 15 mm.
    static QString SizeTag(int aMillimetres);
    // A font name the font tag can hold: the tag language has no escape, so a name with "<"
    // or ">" would break the text's tags. FontChoices: the names of aNames the picker offers.
    static bool FontNameFits(const QString& aName);
    static QStringList FontChoices(QStringList aNames);

    // Whether bold, italic and underline show active for the plain selection [aLo, aHi] of the
    // tagged text (ordered and mapped onto the plain text by the caller; equal ends: a caret).
    static std::array<bool, 3> ActiveStyles(const QString& aRich, int32_t aLo, int32_t aHi);

    // Lays the toolbar out over an item spanning aYTop … aYBottom from aX, in a client area
    // of aClientW × aClientH pixels, and takes the button states. The toolbar is then shown.
    void Place(float aX, float aYTop, float aYBottom, float aClientW, float aClientH,
               const std::array<bool, 3>& aActive);
    // Not painted by the last paint: presses pass through.
    void Hide() { fVisible = false; }
    bool Visible() const { return fVisible; }
    const QRectF& Panel() const { return fPanel; }
    const std::array<QRectF, kButtons>& Rects() const { return fRects; }
    // The button under a client point of the last placement, when the toolbar is shown.
    std::optional<int> HitTest(const QPointF& aPoint) const;

    // Paints the placed toolbar (nothing when hidden).
    void Paint(TVLRCanvas& aCanvas) const;

private:
    bool fVisible = false;
    QRectF fPanel;
    std::array<QRectF, kButtons> fRects{};
    std::array<bool, 3> fActive{};
};

} // namespace kvt
