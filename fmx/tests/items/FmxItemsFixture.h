#pragma once

// The item tests of the Quick front end: a Quick document (its own paper profile) whose items are
// the drawing package's classes, printed on a recording paper face set up as the print job sets
// up its context, at a printer's resolution and a label's offset.

#include "draw/canvas/PrintMetrics.h"
#include "draw/tests/items/ShapesFixture.h"
#include "fmx/document/VelloraFMX.h"

#include <list>
#include <memory>

namespace kvt::test {

// A recording context of the print job for aDoc at aDpi: drawing scale, resolutions, font
// units, the document's paper profile, dsPrint, and the printed font size at aDpi while it
// lives. The label offset is DX, DY in printer pixels.
struct TFmxPaper : TRecordingContext {
    TFmxPaper(const TVLRBaseLabel& aDoc, int32_t aDpi, int32_t aDX = 0, int32_t aDY = 0);
    TFontPrintDPIScope fontDpi;
};

class FmxItemsTest : public ::testing::Test {
protected:
    std::unique_ptr<TVelloraFMX> doc = std::make_unique<TVelloraFMX>();

    // The item aAdd made, as its class; fails the test when the kind is not that class.
    template <class T> T* As(TVLRBaseItem* aItem) {
        auto* item = dynamic_cast<T*>(aItem);
        EXPECT_NE(item, nullptr);
        return item;
    }
    // What the item prints at aDpi (label offset aDX, aDY); the log lives as long as the test,
    // so the operations OpsNamed picks from it stay valid.
    const TVLROpLog& Printed(TVLRBaseItem& aItem, int32_t aDpi, int32_t aDX = 0, int32_t aDY = 0);

private:
    std::list<TVLROpLog> fLogs;
};

// Millimetres to printer pixels at aDpi.
inline double Px(double aMM, int32_t aDpi) {
    return aMM * aDpi / 25.4;
}

} // namespace kvt::test

// Operation name lists read as words in failure messages.
inline void PrintTo(const QStringList& aList, std::ostream* aOut) {
    *aOut << '[' << aList.join(QStringLiteral(", ")).toStdString() << ']';
}
