#pragma once

// The dialog models' questions answered by Quick dialogs in one engine: the input box, a
// message and the colour dialog.

#include "draw/editing/ModelDialogs.h"

#include <QPointer>
#include <QQmlEngine>

namespace kvt {

class TQuickModelDialogs : public IModelDialogs {
public:
    explicit TQuickModelDialogs(QQmlEngine& aEngine) : fEngine(&aEngine) {}

    QString InputBox(const QString& aCaption, const QString& aPrompt,
                     const QString& aDefault) override;
    void MessageBox(const QString& aText) override;
    std::optional<QColor> PickColor(const QColor& aInitial) override;

private:
    QPointer<QQmlEngine> fEngine;
};

} // namespace kvt
