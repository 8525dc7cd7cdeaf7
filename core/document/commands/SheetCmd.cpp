#include "core/document/commands/SheetCmd.h"

#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/merge/MergeState.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/parts/CommandHost.h"
#include "core/document/parts/DocumentUnits.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Exception.h"

#include <QBuffer>

namespace kvt {

TVLRSheetSnapshot::TVLRSheetSnapshot(IVLRCommandHost& aDocument)
    : TVLRSnapshot(aDocument), fMeasure(nullptr), fMeasureRecord(MeasureRecord(aDocument)) {
    fMeasure.Assign(*aDocument.UnitState().Measure());
    const TVLRBasePrintInfo& p = *aDocument.MergeState().PrintInfo();
    fOrientation = p.Orientation();
    fNumLabs = p.NumLabs();
    fFirstRow = p.FirstRow();
    fFirstCol = p.FirstCol();
    fRepetition = p.Repetition();
    const TVLRData& d = *aDocument.MergeState().Data();
    fJson = d.Json();
    fDataSel = d.DataSel();
    fDataType = d.DataType();
    fFieldRepeat = d.FieldRepeat();
    fLinkData = d.LinkData();
    fSaveJson = d.SaveJson();
    for (int32_t i = 1; i <= d.NumListVal(); ++i)
        fListVal.push_back(*d.ListVal(i));
    for (int32_t i = 1; i <= d.NumQuestions(); ++i)
        fListAsk.push_back(*d.Questions(i));
    fListsRecord = ListsRecord(aDocument);
}

QByteArray TVLRSheetSnapshot::MeasureRecord(const IVLRCommandHost& aDocument) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    aDocument.UnitState().Measure()->WriteData(writer);
    return bytes;
}

QByteArray TVLRSheetSnapshot::ListsRecord(const IVLRCommandHost& aDocument) {
    const TVLRData& d = *aDocument.MergeState().Data();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    TBinaryWriter writer(&buffer);
    writer.WriteInt32(d.NumListVal());
    for (int32_t i = 1; i <= d.NumListVal(); ++i) {
        d.ListVal(i)->WriteData(writer);
        writer.WriteBoolean(d.ListVal(i)->Active());
    }
    writer.WriteInt32(d.NumQuestions());
    for (int32_t i = 1; i <= d.NumQuestions(); ++i) {
        d.Questions(i)->WriteData(writer);
        writer.WriteBoolean(d.Questions(i)->Active());
    }
    return bytes;
}

bool TVLRSheetSnapshot::Holds(const IVLRCommandHost& aDocument) const {
    const TVLRBasePrintInfo& p = *aDocument.MergeState().PrintInfo();
    const TVLRData& d = *aDocument.MergeState().Data();
    return MeasureRecord(aDocument) == fMeasureRecord && p.Orientation() == fOrientation &&
           p.NumLabs() == fNumLabs && p.FirstRow() == fFirstRow && p.FirstCol() == fFirstCol &&
           p.Repetition() == fRepetition && d.Json() == fJson && d.DataSel() == fDataSel &&
           d.FieldRepeat() == fFieldRepeat && d.LinkData() == fLinkData &&
           d.SaveJson() == fSaveJson && ListsRecord(aDocument) == fListsRecord;
}

void TVLRSheetSnapshot::Restore(IVLRCommandHost& aDocument) const {
    // The sheet first: the print run's first label is kept within its rows and columns.
    aDocument.UnitState().Measure()->Restore(fMeasure);
    TVLRBasePrintInfo& p = *aDocument.MergeState().PrintInfo();
    p.SetOrientation(static_cast<TPrinterOrientation>(fOrientation));
    p.SetNumLabs(fNumLabs);
    p.SetFirstRow(fFirstRow);
    p.SetFirstCol(fFirstCol);
    p.SetRepetition(fRepetition);
    TVLRData& d = *aDocument.MergeState().Data();
    if (d.Json() != fJson) {
        try {
            d.SetJson(fJson);
        } catch (const Exception&) {
            // No typed records: the text and its bindings are gone, which is the state wanted.
        }
    }
    // A dataset the document names without a binding yet (the database is bound when a run
    // needs it) keeps its kind; otherwise the kind follows the binding of that name.
    if (fDataType == dtyDataset && d.GetDataset(fDataSel) == nullptr) {
        // Named afresh, so that the kind is set also when the name stayed.
        d.MigrateDataSel(QString());
        d.MigrateDataSel(fDataSel);
    } else
        d.SetDataSel(fDataSel);
    d.SetFieldRepeat(fFieldRepeat);
    d.SetLinkData(fLinkData);
    d.SetSaveJson(fSaveJson);
    if (ListsRecord(aDocument) != fListsRecord) {
        d.ClearListVal();
        for (const TKVValList& list : fListVal)
            *d.CreateListVal() = list;
        d.ClearAskList();
        for (const TKVAskField& field : fListAsk)
            *d.CreateAskField() = field;
    }
    aDocument.SetModified(true);
    aDocument.ChangeValue(chMeasure);
}

} // namespace kvt
