#pragma once

// The rules of the drawing-sheet set-up dialog without a window: the values it hands back on
// OK, the paper choice and orientation, the scale's range and the real-world area the paper
// covers at that scale.

#include "core/rtl/Format.h"
#include "draw/document/DocumentDialogs.h"
#include "draw/dialogs/FieldTable.h"

#include <QString>
#include <QStringList>

namespace kvt {

class TVLRBaseLabel;

class TDrawingModel {
public:
    explicit TDrawingModel(TVLRBaseLabel& aDocument);
    // The field table refers to this model.
    TDrawingModel(const TDrawingModel&) = delete;
    TDrawingModel& operator=(const TDrawingModel&) = delete;

    void Load();
    TVLRDrawingValues& Values() { return fValues; }
    const TVLRDrawingValues& Values() const { return fValues; }

    // Flowcharts have no scale and so no area.
    bool ShowsScale() const;
    int64_t MaxScale() const;
    bool PaperSizeEnabled() const;
    // The numbers: paperWidth, paperHeight (millimetres) and scale (1 to MaxScale, kept as
    // the paper was when the dialog opened).
    const TFieldTable& Fields() const { return fFields; }
    // A table paper sets the size in millimetres, across when landscape.
    void ChoosePaper(int32_t aIndex);
    // A change of orientation swaps the paper's sides.
    void SetVertical(bool aVertical);
    // The sizes are millimetres in these modes, whatever the document's units.
    static QString SizeUnit() { return QStringLiteral("mm"); }
    // "Drawing Area: <height> x <width>" at the scale, in the document's units.
    QString AreaText(const TFormatSettings& aSettings) const;

private:
    TVLRBaseLabel& fDocument;
    TVLRDrawingValues fValues;
    int64_t fMaxScale = 1;
    TFieldTable fFields;
};

} // namespace kvt
