#include "draw/document/PrintProgressText.h"

#include "draw/document/Jobs.h"

namespace kvt {

QString PrintStartText(const QString& aPrinter) {
    return QStringLiteral("Printing on \"%1\"…").arg(aPrinter);
}

QString PrintProgressText(int32_t aDone, int32_t aTotal, const QString& aPrinter) {
    if (aDone >= aTotal)
        return QStringLiteral("Handing %1 to \"%2\"…").arg(PagesText(aDone), aPrinter);
    return QStringLiteral("Printing page %1 of %2 on \"%3\"…")
        .arg(aDone + 1)
        .arg(aTotal)
        .arg(aPrinter);
}

} // namespace kvt
