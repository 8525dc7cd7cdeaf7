#include "fmx/dialogs/MemQuick.h"

namespace kvt {

void TMemQuick::Ini(const QString& aText, bool aIsRichText) {
    fRichText = aIsRichText;
    fText.Ini(aText);
    emit textChanged();
}

void TMemQuick::setText(const QString& aText) {
    if (aText == fText.Plain()) return;
    fText.SetPlain(aText);
    emit textChanged();
}

} // namespace kvt
