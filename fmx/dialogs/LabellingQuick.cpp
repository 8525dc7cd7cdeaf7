#include "fmx/dialogs/LabellingQuick.h"

#include "core/document/face/Document.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"
#include "core/rtl/Exception.h"
#include "fmx/dialogs/FieldMap.h"

#include <algorithm>
#include <cmath>

namespace kvt {

TLabellingQuick::TLabellingQuick(TVLRBaseLabel& aDocument, IVLRDocumentDialogs* aDialogs,
                                 QObject* aParent)
    : QObject(aParent), fDocument(aDocument), fDialogs(aDialogs), fModel(aDocument) {
    fModel.Load();
    fCsvFile = fDocument.Data()->CsvFileName();
    if (fModel.Values().ContinousPaper) fModel.SetContinousPaper(true, false);
    FillData();
    selectCounter(fModel.CounterNames().isEmpty() ? -1 : 0);
}

TLabelSheetPreview TLabellingQuick::Preview(int aWidth, int aHeight) const {
    return LabelSheetPreview(fModel.PreviewInput(aWidth, aHeight));
}

void TLabellingQuick::setName(const QString& aValue) {
    fModel.Values().Name = aValue;
    emit changed();
}

QStringList TLabellingQuick::paperNames() {
    return PaperNames();
}

void TLabellingQuick::choosePaper(int aIndex) {
    fModel.ChoosePaper(aIndex);
    emit changed();
}

void TLabellingQuick::setContinousPaper(bool aValue) {
    fModel.SetContinousPaper(aValue, true);
    emit changed();
}

QVariantMap TLabellingQuick::values() const {
    return FieldValues(fModel.Fields());
}

QVariantMap TLabellingQuick::fields() const {
    return FieldMap(fModel.Fields());
}

void TLabellingQuick::setValue(const QString& aName, double aValue) {
    if (!fModel.Fields().Set(aName, aValue)) return;
    // Shown back even when the value was brought into range.
    emit changed();
}

void TLabellingQuick::setField(const QString& aId, const QVariant& aValue) {
    if (!SetFieldValue(fModel.Fields(), aId, aValue)) return;
    // Shown back even when the value was brought into range.
    emit changed();
}

void TLabellingQuick::orientation(bool aVertical) {
    TVLRLabellingValues& v = fModel.Values();
    if (v.Vertical == aVertical)
        std::swap(v.PaperWidth, v.PaperHeight);
    else
        fModel.SetVertical(aVertical);
    emit changed();
}

void TLabellingQuick::clickPreview(QPointF aPoint, int aWidth, int aHeight) {
    if (fModel.ClickPreview(Preview(aWidth, aHeight), aPoint.toPoint())) emit changed();
}

void TLabellingQuick::setLinkData(bool aValue) {
    fModel.Values().LinkData = aValue;
    emit changed();
}

void TLabellingQuick::setSaveJson(bool aValue) {
    fModel.Values().SaveJson = aValue;
    emit changed();
}

// --- Data ------------------------------------------------------------------------------------

QStringList TLabellingQuick::datasets() const {
    return TLabellingModel::DatasetCaptions(*fDocument.Data());
}

int TLabellingQuick::dataIndex() const {
    return int(datasets().indexOf(Values().DataSel));
}

void TLabellingQuick::setDataIndex(int aIndex) {
    const QStringList sets = datasets();
    fModel.Values().DataSel = aIndex >= 0 && aIndex < sets.size() ? sets[aIndex] : QString();
    // Only the CSV dataset lists its fields.
    ShowCsvRows(aIndex > 0 &&
                Values().DataSel.compare(TLabellingModel::CsvCaption(), Qt::CaseInsensitive) == 0);
    emit dataChanged();
}

QStringList TLabellingQuick::repeatFields() const {
    if (dataIndex() < 0) return {};
    return TLabellingModel::RepeatFields(*fDocument.Data(), Values().DataSel);
}

int TLabellingQuick::repeatIndex() const {
    return int(repeatFields().indexOf(Values().FieldRepeat));
}

void TLabellingQuick::setRepeatIndex(int aIndex) {
    const QStringList fields = repeatFields();
    fModel.Values().FieldRepeat =
        aIndex >= 0 && aIndex < fields.size() ? fields[aIndex] : QString();
    emit dataChanged();
}

void TLabellingQuick::setCsvFile(const QString& aValue) {
    fCsvFile = aValue;
    emit dataChanged();
}

void TLabellingQuick::FillData() {
    ShowCsvRows(true);
    emit dataChanged();
}

void TLabellingQuick::ShowCsvRows(bool aShow) {
    fCsvRows.clear();
    if (!aShow) return;
    for (const auto& [name, type] : TLabellingModel::CsvRows(*fDocument.Data()))
        fCsvRows << QVariant(QVariantList{name, type});
}

void TLabellingQuick::editJson() {
    if (fDialogs == nullptr) return;
    const QString stored = fDocument.Data()->Json();
    const auto edited = fDialogs->JsonText(stored);
    // Compared exactly: a change of case is a change.
    if (!edited || *edited == stored) return;
    try {
        fDocument.Data()->SetJson(*edited);
    } catch (const Exception& e) {
        emit message(e.Message());
    }
    FillData();
}

// --- Counters --------------------------------------------------------------------------------

TVLRCounter* TLabellingQuick::SelectedCounter() const {
    return fCounterIndex >= 0 ? fDocument.GetCounter(fCounterIndex + 1) : nullptr;
}

void TLabellingQuick::selectCounter(int aIndex) {
    fCounterIndex = aIndex >= 0 && aIndex < fDocument.CounterCount() ? aIndex : -1;
    ShowCounter();
}

void TLabellingQuick::ShowCounter() {
    fModel.ShowCounter(SelectedCounter());
    emit countersChanged();
}

QVariantMap TLabellingQuick::counter() const {
    const TCounterFields& c = fModel.Counter();
    return {{QStringLiteral("name"), c.Name},
            {QStringLiteral("step"), qlonglong(c.Step)},
            {QStringLiteral("from"), qlonglong(c.From)},
            {QStringLiteral("to"), qlonglong(c.To)},
            {QStringLiteral("before"), c.Before},
            {QStringLiteral("after"), c.After},
            {QStringLiteral("format"), c.Format}};
}

QVariantMap TLabellingQuick::counterFields() const {
    return FieldMap(fModel.CounterFieldTable());
}

void TLabellingQuick::editCounter(const QString& aField, const QVariant& aValue) {
    if (!SetFieldValue(fModel.CounterFieldTable(), aField, aValue)) return;
    // Shown back even when a number was brought into range.
    emit countersChanged();
}

void TLabellingQuick::addCounter() {
    if (!fModel.CanAddCounter()) {
        emit message(TVLRMsg::GetErrorValue(QStringLiteral("LimitCounters")));
        return;
    }
    emit askCounterName(TVLRMsg::GetDialogsValue(QStringLiteral("AddCounter")),
                        TVLRMsg::GetPropValue(QStringLiteral("Name")));
}

void TLabellingQuick::addCounterNamed(const QString& aName) {
    if (aName.isEmpty() || !fModel.CanAddCounter()) return;
    TVLRCounter* created = nullptr;
    // A refused name leaves the dialog as it was, ready for another add.
    if (fModel.AddCounter(aName, created) == TLabellingModel::saRepeatName) {
        emit message(TVLRMsg::GetErrorValue(QStringLiteral("RepeatName")));
        return;
    }
    selectCounter(fDocument.CounterCount() - 1);
}

void TLabellingQuick::saveCounter() {
    TVLRCounter* selected = SelectedCounter();
    if (!selected) return;
    if (fModel.SaveCounter(selected) == TLabellingModel::saRepeatName) {
        emit message(TVLRMsg::GetErrorValue(QStringLiteral("RepeatName")));
        return;
    }
    emit countersChanged();
}

void TLabellingQuick::deleteCounter() {
    TVLRCounter* selected = SelectedCounter();
    if (!selected) return;
    fDocument.RemoveCounter(selected);
    selectCounter(std::min(fCounterIndex, fDocument.CounterCount() - 1));
}

} // namespace kvt
