#pragma once

// The rich-text toolbar's pickers of the Quick dialogs: QML popups over the editor's surface,
// under the toolbar button pressed, each run until it closes (a choice, Escape or a press
// outside).

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

class QQmlEngine;
class QQuickItem;

namespace kvt {

class TToolbarPickerQuick : public QObject {
    Q_OBJECT
public:
    // The font chosen from aNames; an empty name or one no font tag holds leaves it open.
    static std::optional<QString> Font(QQmlEngine& aEngine, QQuickItem& aOver,
                                       const QRectF& aButton, const QStringList& aNames);
    // The size in millimetres chosen from the toolbar's sizes; a size of 0 leaves it open.
    static std::optional<int32_t> Size(QQmlEngine& aEngine, QQuickItem& aOver,
                                       const QRectF& aButton);

private slots:
    void OnFontChosen(const QString& aName);
    void OnSizeChosen(int aMillimetres);

private:
    // The popup aType ("EditorFontPopup") over aOver, its top-left corner under aButton (an
    // empty rectangle: at aOver's top-left corner); false when it cannot be made.
    bool Make(QQmlEngine& aEngine, const QString& aType, QQuickItem& aOver, const QRectF& aButton);
    // Opens the popup and waits until it has closed.
    void Run();

    QPointer<QObject> fPopup;
    std::optional<QString> fFont;
    std::optional<int32_t> fSize;
};

} // namespace kvt
