#include "fmx/dialogs/MemQuick.h"

#include "fmx/dialogs/QuickDialogHost.h"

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

std::optional<QString> QuickEditMemo(QQmlEngine& aEngine, const QString& aText, bool aIsRichText) {
    TMemQuick model;
    model.Ini(aText, aIsRichText);
    TQuickDialogHost host(aEngine, QStringLiteral("MemDialog"), &model);
    if (!host.Exec(nullptr)) return std::nullopt;
    return model.Text();
}

} // namespace kvt
