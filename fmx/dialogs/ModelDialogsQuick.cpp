#include "fmx/dialogs/ModelDialogsQuick.h"

#include "fmx/dialogs/AnswersQuick.h"
#include "fmx/dialogs/QuickDialogs.h"

namespace kvt {

QString TQuickModelDialogs::InputBox(const QString& aCaption, const QString& aPrompt,
                                     const QString& aDefault) {
    if (!fEngine) return aDefault;
    return QuickInputBox(*fEngine, aCaption, aPrompt, aDefault).value_or(aDefault);
}

void TQuickModelDialogs::MessageBox(const QString& aText) {
    if (fEngine) QuickMessage(*fEngine, aText);
}

std::optional<QColor> TQuickModelDialogs::PickColor(const QColor& aInitial) {
    if (!fEngine) return std::nullopt;
    const auto chosen = QuickPickColor(*fEngine, TAlphaColor(aInitial.rgba()));
    if (!chosen) return std::nullopt;
    return QColor::fromRgba(*chosen);
}

} // namespace kvt
