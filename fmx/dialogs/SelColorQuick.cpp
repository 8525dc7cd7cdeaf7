#include "fmx/dialogs/SelColorQuick.h"

#include "fmx/dialogs/QuickDialogHost.h"

#include <algorithm>
#include <cmath>

namespace kvt {

namespace {

struct TSavedColor {
    TAlphaColor Color = 0;
    bool Used = false;
};

std::array<TSavedColor, TSelColorQuick::SlotCount>& SavedColors() {
    static std::array<TSavedColor, TSelColorQuick::SlotCount> saved;
    return saved;
}

} // namespace

void TSelColorQuick::ClearSlots() {
    SavedColors() = {};
}

void TSelColorQuick::Ini(TAlphaColor aColor) {
    SetColor(aColor);
    fSelected = -1;
    for (int i = 0; i < SlotCount; ++i)
        if (!SavedColors()[i].Used) {
            fSelected = i;
            break;
        }
    emit slotsChanged();
}

QVariantList TSelColorQuick::slotColors() const {
    QVariantList colors;
    for (const TSavedColor& slot : SavedColors())
        colors << QVariant::fromValue(slot.Used ? QColor::fromRgba(slot.Color)
                                                : QColor(Qt::transparent));
    return colors;
}

void TSelColorQuick::setComponent(int aWhich, double aValue) {
    if (aWhich < 0 || aWhich > 3) return;
    const auto value = static_cast<TAlphaColor>(std::clamp(std::nearbyint(aValue), 0.0, 255.0));
    static constexpr int shifts[] = {16, 8, 0, 24};
    const int shift = shifts[aWhich];
    SetColor((fColor & ~(TAlphaColor(0xFF) << shift)) | (value << shift));
    // Shown back even when unchanged, so that a spin box holding an out-of-range value
    // returns to the component.
    emit colorChanged();
}

void TSelColorQuick::setPanelColor(const QColor& aColor) {
    SetColor(aColor.rgba());
}

void TSelColorQuick::clickSlot(int aSlot) {
    if (aSlot < 0 || aSlot >= SlotCount) return;
    fSelected = aSlot;
    if (SavedColors()[aSlot].Used) SetColor(SavedColors()[aSlot].Color);
    emit slotsChanged();
}

void TSelColorQuick::save() {
    if (fSelected < 0) return;
    SavedColors()[fSelected] = {fColor, true};
    emit slotsChanged();
}

void TSelColorQuick::SetColor(TAlphaColor aColor) {
    if (aColor == fColor) return;
    fColor = aColor;
    emit colorChanged();
}

std::optional<TAlphaColor> QuickPickColor(QQmlEngine& aEngine, TAlphaColor aColor) {
    TSelColorQuick model;
    model.Ini(aColor);
    TQuickDialogHost host(aEngine, QStringLiteral("SelColorDialog"), &model);
    if (!host.Exec(nullptr)) return std::nullopt;
    return model.GetSelColor();
}

} // namespace kvt
