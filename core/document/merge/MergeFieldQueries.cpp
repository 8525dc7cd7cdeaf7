// The field queries: the bindable names of the data source, counters, value lists and
// questions as the inspectors and editing dialogs offer them, each behind its source marker.
#include "core/document/merge/MergeOperations.h"
#include "core/document/merge/MergeState.h"
#include "core/foundation/FillMarkers.h"
#include "core/foundation/Msg.h"

namespace kvt {

namespace {

// The lists start afresh, led by the unassign entry while the item holds a reference.
void StartList(QStringList& aList, const QString& aCurrent) {
    aList.clear();
    if (!aCurrent.isEmpty())
        aList << QLatin1Char('-') + TVLRMsg::GetListValue(QStringLiteral("Unassign")) +
                     QLatin1Char('-');
}

// The marker of a binding's fields: "~" for a dataset, "{" for JSON and CSV.
QChar BindingMarker(const TVLRDataItem& aBinding) {
    return aBinding.DataType() == dtyDataset ? kMarkField : kMarkJson;
}

QString Marked(const TVLRDataItem& aBinding, const QString& aCaption, bool aMarkers) {
    return aMarkers ? BindingMarker(aBinding) + aCaption : aCaption;
}

template <typename TPred>
void AddFields(QStringList& aList, const TVLRDataItem* aBinding, bool aMarkers, TPred aTake) {
    if (!aBinding) return;
    const TVLRFields& fields = *aBinding->Fields();
    for (int32_t i = 0; i < fields.Count(); ++i)
        if (aTake(fields.Items(i)->FieldType()))
            aList << Marked(*aBinding, fields.Items(i)->Caption(), aMarkers);
}

template <typename TPred>
void AddQuestions(QStringList& aList, const TVLRData& aData, TPred aTake) {
    for (int32_t i = 1; i <= aData.GetNumQuestions(); ++i)
        if (aTake(aData.GetAskField(i)->AskType()))
            aList << kMarkAsk + aData.GetAskField(i)->Name();
}

} // namespace

void TVLRMergeOperations::GetDataFields(QStringList& aList, const QString& aCurrent,
                                        bool aCounters) const {
    StartList(aList, aCurrent);
    AddFields(aList, fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel()), true,
              [](TKVTFieldType) { return true; });
    if (aCounters)
        for (const auto& c : fMergePart.Counters())
            aList << kMarkCounter + c->Name();
    for (int32_t i = 1; i <= fMergePart.Data()->GetNumListVal(); ++i)
        aList << kMarkList + fMergePart.Data()->GetListVal(i)->Name();
    AddQuestions(aList, *fMergePart.Data(), [](TKVTAskType) { return true; });
}

void TVLRMergeOperations::GetTxtFields(QStringList& aList, const QString& aCurrent,
                                       bool aMarkers) const {
    StartList(aList, aCurrent);
    AddFields(aList, fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel()), aMarkers,
              [](TKVTFieldType t) { return t == ftString; });
    AddQuestions(aList, *fMergePart.Data(), [](TKVTAskType) { return true; });
}

void TVLRMergeOperations::GetIntFields(QStringList& aList, const QString& aCurrent, bool aMarkers,
                                       bool aCounters) const {
    StartList(aList, aCurrent);
    AddFields(aList, fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel()), aMarkers,
              [](TKVTFieldType t) { return t == ftInt || t == ftInt64; });
    if (aCounters)
        for (const auto& c : fMergePart.Counters())
            aList << (aMarkers ? kMarkCounter + c->Name() : c->Name());
    AddQuestions(aList, *fMergePart.Data(), [](TKVTAskType t) { return t == atInteger; });
}

void TVLRMergeOperations::GetNumFields(QStringList& aList, const QString& aCurrent, bool aMarkers,
                                       bool aCounters) const {
    StartList(aList, aCurrent);
    AddFields(aList, fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel()), aMarkers,
              [](TKVTFieldType t) { return t == ftInt || t == ftInt64 || t == ftFloat; });
    if (aCounters)
        for (const auto& c : fMergePart.Counters())
            aList << (aMarkers ? kMarkCounter + c->Name() : c->Name());
    AddQuestions(aList, *fMergePart.Data(),
                 [](TKVTAskType t) { return t == atInteger || t == atNumber; });
}

void TVLRMergeOperations::GetImgFields(QStringList& aList, const QString& aCurrent,
                                       bool aMarkers) const {
    StartList(aList, aCurrent);
    const TVLRDatasetItem* b = fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel());
    if (!b) return;
    for (int32_t i = 0; i < b->Fields()->Count(); ++i) {
        const TVLRFieldItem* f = b->Fields()->Items(i);
        if (f->FieldType() == ftBase64)
            aList << (aMarkers ? kMarkBase64 + f->Caption() : f->Caption());
        else if (f->FieldType() == ftBlobImg)
            aList << (aMarkers ? kMarkBlobImg + f->Caption() : f->Caption());
    }
}

void TVLRMergeOperations::GetDetailFields(QStringList& aList, const QString& aCurrent,
                                          const QString& aDetail) const {
    StartList(aList, aCurrent);
    AddFields(aList, fMergePart.Data()->GetDetail(aDetail), false,
              [](TKVTFieldType) { return true; });
}

void TVLRMergeOperations::GetDetails(QStringList& aList, bool aMarkers) const {
    aList.clear();
    const TVLRDatasetItem* b = fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel());
    if (!b) return;
    for (int32_t i = 0; i < b->DataDetails()->Count(); ++i) {
        const TVLRDetailItem* d = b->DataDetails()->Items(i);
        aList << Marked(*d, d->Caption(), aMarkers);
    }
}

void TVLRMergeOperations::GetDataDetails(QStringList& aList, const QString& aCurrent,
                                         bool aMarkers) const {
    StartList(aList, aCurrent);
    if (fMergePart.Data()->DataSel().isEmpty()) return;
    aList << (aMarkers ? kMarkMaster + fMergePart.Data()->DataSel()
                       : fMergePart.Data()->DataSel());
    const TVLRDatasetItem* b = fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel());
    if (!b) return;
    for (int32_t i = 0; i < b->DataDetails()->Count(); ++i) {
        const QString& caption = b->DataDetails()->Items(i)->Caption();
        aList << (aMarkers ? kMarkDetail + caption : caption);
    }
}

void TVLRMergeOperations::GetMasterDetailFields(QStringList& aList, const QString& aSource,
                                                bool aMarkers, bool aNoImages) const {
    aList.clear();
    if (fMergePart.Data()->DataSel().isEmpty()) return;
    const TVLRDatasetItem* b = fMergePart.Data()->GetDataset(fMergePart.Data()->DataSel());
    if (!b) return;
    if (aSource.startsWith(kMarkMaster)) {
        for (int32_t i = 0; i < b->Fields()->Count(); ++i) {
            const TVLRFieldItem* f = b->Fields()->Items(i);
            const TKVTFieldType t = f->FieldType();
            if (t == ftBase64 || t == ftBlobImg) {
                if (aNoImages) continue;
                const QChar mark = t == ftBase64 ? kMarkBase64 : kMarkBlobImg;
                aList << (aMarkers ? mark + f->Caption() : f->Caption());
            } else {
                // Plain fields keep their marker either way: the dialogs bind them as they are.
                aList << Marked(*b, f->Caption(), true);
            }
        }
        return;
    }
    AddFields(aList, fMergePart.Data()->GetDetail(aSource.mid(1)), false,
              [](TKVTFieldType) { return true; });
}

} // namespace kvt
