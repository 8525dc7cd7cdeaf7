#include "draw/editing/FontList.h"

#include "core/document/Document.h"
#include "draw/canvas/PrintMetrics.h"

namespace kvt {

QStringList DocumentFontList(const TVLRBaseLabel* aDocument, QObject* aSender) {
    QStringList fonts;
    if (aDocument && aDocument->OnGetFontListEvent)
        aDocument->OnGetFontListEvent(aSender, fonts);
    else
        CollectFonts(fonts);
    return fonts;
}

} // namespace kvt
