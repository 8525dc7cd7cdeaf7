#include "fmx/dialogs/NumberBoxRules.h"

#include <QLocale>
#include <limits>

namespace kvt {

namespace {

QVariantMap StateMap(const TSpinKeyResult& aResult, bool aHandled) {
    return {{QStringLiteral("handled"), aHandled},
            {QStringLiteral("text"), aResult.State.Text},
            {QStringLiteral("selStart"), aResult.State.SelStart},
            {QStringLiteral("selLength"), aResult.State.SelLength},
            {QStringLiteral("beep"), aResult.Beep}};
}

} // namespace

TNumberBoxRules::TNumberBoxRules(QObject* aParent) : QObject(aParent) {
    fModel.SetLocale(QLocale());
    fModel.MinValue = 0;
    fModel.MaxValue = 1e9;
    fModel.Increment = 0.1;
}

void TNumberBoxRules::setDecimals(int aValue) {
    if (!fModel.SetDigits(aValue)) return;
    emit rulesChanged();
}

void TNumberBoxRules::setFrom(double aValue) {
    if (aValue == fModel.MinValue) return;
    fModel.MinValue = aValue;
    emit rulesChanged();
}

void TNumberBoxRules::setTo(double aValue) {
    if (aValue == fModel.MaxValue) return;
    fModel.MaxValue = aValue;
    emit rulesChanged();
}

void TNumberBoxRules::setStepSize(double aValue) {
    if (aValue == fModel.Increment) return;
    fModel.Increment = aValue;
    // Whole-number boxes step by whole numbers.
    if (fModel.Digits() == 0 && fModel.Increment < 1.0) fModel.Increment = 1.0;
    emit rulesChanged();
}

double TNumberBoxRules::valueOf(const QString& aText) const {
    return fModel.GetValue(aText);
}

QString TNumberBoxRules::textOf(double aValue) const {
    // What the owner kept is shown as it is, inside the box's limits or not.
    TSpinFloatModel unbounded = fModel;
    unbounded.MinValue = -std::numeric_limits<double>::infinity();
    unbounded.MaxValue = std::numeric_limits<double>::infinity();
    return unbounded.ValueText(aValue);
}

double TNumberBoxRules::step(const QString& aText, bool aUp) const {
    return fModel.CheckValue(valueOf(aText) + (aUp ? fModel.Increment : -fModel.Increment));
}

QVariantMap TNumberBoxRules::keyPress(const QString& aText, int aSelStart, int aSelLength,
                                      const QString& aKey) const {
    TSpinKeyResult r;
    r.State = TSpinEditState{aText, aSelStart, aSelLength};
    if (aKey.size() != 1) return StateMap(r, false);
    r = fModel.KeyPress(r.State, aKey.at(0));
    return StateMap(r, r.Action == skNone);
}

QVariantMap TNumberBoxRules::keyDown(const QString& aText, int aSelStart, int aSelLength,
                                     int aQtKey) const {
    const TSpinEditState state{aText, aSelStart, aSelLength};
    int32_t vk = 0;
    if (aQtKey == Qt::Key_Backspace) vk = TSpinFloatModel::VK_BACK;
    if (aQtKey == Qt::Key_Delete) vk = TSpinFloatModel::VK_DELETE;
    TSpinKeyResult r;
    r.State = state;
    if (vk != 0) r = fModel.KeyDown(state, vk);
    QVariantMap map = StateMap(r, vk != 0 && r.Action == skNone);
    int move = 0;
    if (vk != 0 && r.Action == skPass && r.VirtualKey != vk)
        move = r.VirtualKey == TSpinFloatModel::VK_LEFT ? -1 : 1;
    map.insert(QStringLiteral("move"), move);
    return map;
}

} // namespace kvt
