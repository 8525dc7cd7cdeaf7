#include "draw/canvas/PrintMetrics.h"

#include "draw/canvas/FontFace.h"
#include "draw/canvas/PaperFace.h"

#include <QCollator>
#include <QFontDatabase>
#include <algorithm>

namespace kvt {

namespace {

// Per thread: a job printing at 1200 dpi never changes what the user interface measures.
float& ThreadPrintDPI() {
    thread_local float dpi = 96.0f;
    return dpi;
}

} // namespace

float FontPrintSize(float aHeightMM) {
    return static_cast<float>(double(aHeightMM) * double(ThreadPrintDPI()) / 25.4);
}

void SetFontPrintDPI(float aDpi) {
    if (aDpi > 0) ThreadPrintDPI() = aDpi;
}

float GetFontPrintDPI() {
    return ThreadPrintDPI();
}

QSizeF GetTextSize(const TVLRTextCanvas& aCanvas, const QString& aText) {
    return QSizeF(aCanvas.TextWidth(aText), aCanvas.TextHeight(aText));
}

QPointF GetInternalTextOffset(const TVLRTextCanvas&, const QString&) {
    return QPointF(0, 0);
}

void CollectFonts(QStringList& aFonts) {
    QStringList kept;
    for (const QString& name : QFontDatabase::families()) {
        // Qt names a family of several foundries once per foundry, with the foundry added: a
        // picker offers the family, by the name fontconfig answers to.
        const QString family = KVTFamilyName(name);
        if (family.isEmpty() || family.startsWith(u'@')) continue;
        // Generic names are no family: the ones of the system this list came from on the
        // other platform, and fontconfig's aliases here.
        static const char* const kGeneric[] = {"Modern",     "Roman", "Script",
                                               "Sans Serif", "Serif", "Monospace"};
        if (std::any_of(std::begin(kGeneric), std::end(kGeneric), [&](const char* g) {
                return family.compare(QLatin1String(g), Qt::CaseInsensitive) == 0;
            }))
            continue;
        if (!QFontDatabase::isScalable(name)) continue;
        kept << family;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(kept.begin(), kept.end(), [&](const QString& a, const QString& b) {
        return collator.compare(a, b) < 0;
    });
    // One entry per family: names equal without regard to case sort next to each other.
    kept.erase(std::unique(kept.begin(), kept.end(),
                           [](const QString& a, const QString& b) {
                               return a.compare(b, Qt::CaseInsensitive) == 0;
                           }),
               kept.end());
    aFonts = kept;
}

} // namespace kvt
