#include "fmx/dialogs/MemoQuick.h"

namespace kvt {

void TMemoQuick::Ini(const QString& aText, bool aIsRichText) {
    fRichText = aIsRichText;
    fText.Ini(aText);
    emit textChanged();
}

void TMemoQuick::setText(const QString& aText) {
    if (aText == fText.Plain()) return;
    fText.SetPlain(aText);
    emit textChanged();
}

} // namespace kvt
