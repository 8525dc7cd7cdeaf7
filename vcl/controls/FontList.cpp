#include "vcl/controls/FontList.h"

#include "core/document/Document.h"

#include <QFontDatabase>

namespace kvt {

QStringList DocumentFontList(const TVLRBaseLabel* aDocument, QObject* aSender) {
    QStringList fonts;
    if (aDocument && aDocument->OnGetFontListEvent)
        aDocument->OnGetFontListEvent(aSender, fonts);
    else
        fonts = QFontDatabase::families();
    return fonts;
}

} // namespace kvt
