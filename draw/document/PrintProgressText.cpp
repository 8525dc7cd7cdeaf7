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

QString PrintedText(int32_t aPages, const QString& aPrinter) {
    return QStringLiteral("\"%1\" has printed the %2 sent.").arg(aPrinter, PagesText(aPages));
}

QString PrintHeldText(int32_t aPages, const QString& aPrinter, const QString& aReason) {
    return QStringLiteral("\"%1\" holds the %2 sent: %3.")
        .arg(aPrinter, PagesText(aPages), aReason);
}

QString PrintGivenUpText(const QString& aPrinter, const QString& aReason) {
    return QStringLiteral("Cannot print on \"%1\": %2").arg(aPrinter, aReason);
}

QString PrintRetryText(int32_t aPages, const QString& aPrinter, const QString& aMessage) {
    return QStringLiteral("\"%1\" failed to print the %2 sent and tries again: %3.")
        .arg(aPrinter, PagesText(aPages),
             aMessage.isEmpty() ? QStringLiteral("the printer gave no reason") : aMessage);
}

QString PrintWorkingText(int32_t aPages, const QString& aPrinter, const QString& aMessage) {
    if (aMessage.isEmpty())
        return QStringLiteral("\"%1\" is printing the %2 sent.").arg(aPrinter, PagesText(aPages));
    return QStringLiteral("\"%1\" is printing the %2 sent: %3")
        .arg(aPrinter, PagesText(aPages), aMessage);
}

} // namespace kvt
