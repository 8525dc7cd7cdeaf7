#include "fmx/dialogs/SettingsQuick.h"

#include "fmx/dialogs/FieldMap.h"
#include "fmx/dialogs/QuickDialogHost.h"

#include <algorithm>

namespace kvt {

TSettingsQuick::TSettingsQuick(const TEditorSettingsModel& aModel, IVLRDocumentDialogs& aDialogs,
                               QObject* aParent)
    : QObject(aParent), fModel(aModel), fDialogs(aDialogs), fFields(EditorSettingsFields(fModel)) {
    switch (aModel.GridStyle) {
    case gdPoints: fGridRadio = 1; break;
    case gdLines: fGridRadio = 2; break;
    default: fGridRadio = 0; break;
    }
}

TEditorSettingsModel TSettingsQuick::Model() const {
    TEditorSettingsModel m = fModel;
    switch (fGridRadio) {
    case 1: m.GridStyle = gdPoints; break;
    case 2: m.GridStyle = gdLines; break;
    default: m.GridStyle = gdNone; break;
    }
    return m;
}

void TSettingsQuick::Changed() {
    ++fRevision;
    emit changed();
}

void TSettingsQuick::setGridRadio(int aValue) {
    if (aValue < -1 || aValue > 2 || aValue == fGridRadio) return;
    fGridRadio = aValue;
    Changed();
}

bool* TSettingsQuick::Check(const QString& aName) {
    const std::pair<const char*, bool TEditorSettingsModel::*> checks[] = {
        {"ckRightRuler", &TEditorSettingsModel::RightRuler},
        {"ckLeftRuler", &TEditorSettingsModel::LeftRuler},
        {"ckTopRuler", &TEditorSettingsModel::TopRuler},
        {"ckBottomRuler", &TEditorSettingsModel::BottomRuler},
        {"ckShowSizes", &TEditorSettingsModel::ShowSizes},
        {"ckShowRefLines", &TEditorSettingsModel::ShowRefLines},
        {"ckShowAlignLines", &TEditorSettingsModel::ShowAlignLines},
        {"ckOrtoLines", &TEditorSettingsModel::OrtoLines},
        {"ckSnap", &TEditorSettingsModel::SnapGrid},
        {"ckEndPoint", &TEditorSettingsModel::SnapEnd},
        {"ckMiddlePoint", &TEditorSettingsModel::SnapMiddle},
        {"ckCenterPoint", &TEditorSettingsModel::SnapCenter},
        {"ckTangentPoint", &TEditorSettingsModel::SnapTangent},
        {"ckPerpendicularPoint", &TEditorSettingsModel::SnapPerpendicular},
        {"ckPoint", &TEditorSettingsModel::SnapPoint},
        {"ckRefSymbol", &TEditorSettingsModel::SnapRefSymbol},
        {"ckCrossPoint", &TEditorSettingsModel::SnapCross},
    };
    for (const auto& [name, field] : checks)
        if (aName == QLatin1String(name)) return &(fModel.*field);
    return nullptr;
}

TColor* TSettingsQuick::Color(const QString& aName) {
    const std::pair<const char*, TColor TEditorSettingsModel::*> colors[] = {
        {"shpGridColor", &TEditorSettingsModel::GridColor},
        {"shpUnitColor", &TEditorSettingsModel::UnitColor},
        {"shSizeColor", &TEditorSettingsModel::SizeColor},
        {"shRefLinesColor", &TEditorSettingsModel::RefLinesColor},
        {"shAlignLinesColor", &TEditorSettingsModel::AlignLinesColor},
        {"shAlignTextColor", &TEditorSettingsModel::AlignTextColor},
        {"shpTermColor", &TEditorSettingsModel::TermColor},
        {"shpFillTermColor", &TEditorSettingsModel::FillTermColor},
    };
    for (const auto& [name, field] : colors)
        if (aName == QLatin1String(name)) return &(fModel.*field);
    return nullptr;
}

bool TSettingsQuick::checked(const QString& aName) const {
    const bool* value = const_cast<TSettingsQuick*>(this)->Check(aName);
    return value != nullptr && *value;
}

void TSettingsQuick::setChecked(const QString& aName, bool aValue) {
    bool* value = Check(aName);
    if (value == nullptr || *value == aValue) return;
    *value = aValue;
    Changed();
}

QVariantMap TSettingsQuick::fields() const {
    return FieldMap(fFields);
}

double TSettingsQuick::number(const QString& aName) const {
    return fFields.Value(aName);
}

void TSettingsQuick::setNumber(const QString& aName, double aValue) {
    if (!fFields.Set(aName, aValue)) return;
    // Shown back even when the value was brought into range.
    Changed();
}

QColor TSettingsQuick::swatch(const QString& aName) const {
    const TColor* value = const_cast<TSettingsQuick*>(this)->Color(aName);
    if (value == nullptr) return {};
    return QColor::fromRgb(static_cast<QRgb>(ColorToAlphaColor(*value)));
}

void TSettingsQuick::pickColor(const QString& aName) {
    TColor* value = Color(aName);
    if (value == nullptr) return;
    const std::optional<TAlphaColor> chosen = fDialogs.PickColor(ColorToAlphaColor(*value));
    if (!chosen) return;
    *value = AlphaColorToColor(*chosen);
    Changed();
}

bool QuickEditSettings(QQmlEngine& aEngine, TEditorSettingsModel& aModel,
                       IVLRDocumentDialogs& aDialogs) {
    TSettingsQuick model(aModel, aDialogs);
    TQuickDialogHost host(aEngine, QStringLiteral("SettingsDialog"), &model);
    if (!host.Exec(nullptr)) return false;
    aModel = model.Model();
    return true;
}

} // namespace kvt
