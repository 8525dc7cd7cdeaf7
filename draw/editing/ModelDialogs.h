#pragma once

// The questions the dialog models ask a user while they work (a name for a new entry, a
// colour, a notice), without a window: each front end answers them with its own dialogs and
// tests answer in place of a user.

#include <QColor>
#include <QString>
#include <optional>

namespace kvt {

class IModelDialogs {
public:
    virtual ~IModelDialogs() = default;
    // The text entered; the default when cancelled.
    virtual QString InputBox(const QString& aCaption, const QString& aPrompt,
                             const QString& aDefault) = 0;
    virtual void MessageBox(const QString& aText) = 0;
    // The chosen colour (opaque), or nothing when cancelled.
    virtual std::optional<QColor> PickColor(const QColor& aInitial) = 0;
};

} // namespace kvt
