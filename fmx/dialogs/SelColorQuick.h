#pragma once

// The colour dialog's state for QML: one ARGB colour kept in step with its four components,
// and the eight saved-colour slots, which every colour dialog of the process shares while it
// runs (never stored).

#include "core/foundation/Colors.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <optional>

class QQmlEngine;

namespace kvt {

class TSelColorQuick : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QColor color READ color NOTIFY colorChanged)
    Q_PROPERTY(int red READ red NOTIFY colorChanged)
    Q_PROPERTY(int green READ green NOTIFY colorChanged)
    Q_PROPERTY(int blue READ blue NOTIFY colorChanged)
    Q_PROPERTY(int alpha READ alpha NOTIFY colorChanged)
    // The slots' colours (transparent while unused) and the slot Save writes to (-1: none).
    Q_PROPERTY(QVariantList slotColors READ slotColors NOTIFY slotsChanged)
    Q_PROPERTY(int selectedSlot READ selectedSlot NOTIFY slotsChanged)

public:
    static constexpr int SlotCount = 8;

    explicit TSelColorQuick(QObject* aParent = nullptr) : QObject(aParent) {}

    // The colour shown; the save target becomes the first unused slot (none when all are
    // used).
    void Ini(TAlphaColor aColor);
    TAlphaColor GetSelColor() const { return fColor; }

    QColor color() const { return QColor::fromRgba(fColor); }
    int red() const { return (fColor >> 16) & 0xFF; }
    int green() const { return (fColor >> 8) & 0xFF; }
    int blue() const { return fColor & 0xFF; }
    int alpha() const { return fColor >> 24; }
    QVariantList slotColors() const;
    int selectedSlot() const { return fSelected; }

    // One component changed (0 red, 1 green, 2 blue, 3 alpha), brought into 0 .. 255.
    Q_INVOKABLE void setComponent(int aWhich, double aValue);
    // The panel's colour, alpha included.
    Q_INVOKABLE void setPanelColor(const QColor& aColor);
    // A slot chosen: it becomes the save target and, when used, the colour.
    Q_INVOKABLE void clickSlot(int aSlot);
    // The colour into the save target; nothing without one.
    Q_INVOKABLE void save();

    // Every slot unused again (the process's start).
    static void ClearSlots();

signals:
    void colorChanged();
    void slotsChanged();

private:
    void SetColor(TAlphaColor aColor);

    TAlphaColor fColor = 0xFFFFFFFF;
    int fSelected = -1;
};

// The colour dialog on aColor in aEngine; the colour chosen, or nothing when cancelled.
std::optional<TAlphaColor> QuickPickColor(QQmlEngine& aEngine, TAlphaColor aColor);

} // namespace kvt
