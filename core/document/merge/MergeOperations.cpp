// The print merge of a document: values of data-bound items, preparing a run and paging.

#include "core/document/merge/MergeOperations.h"

#include "core/document/items/Item.h"
#include "core/document/merge/MergeHost.h"
#include "core/document/merge/MergeState.h"
#include "core/document/settings/Measure.h"
#include "core/foundation/Units.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/RecordPrimitives.h"

#include <QBuffer>
#include <algorithm>
#include <limits>
#include <vector>

namespace kvt {

namespace {

bool HasDataFill(TKVTFillType aRun) {
    switch (aRun) {
    case ftField:
    case ftJson:
    case ftCsv:
    case ftFieldCount:
    case ftJsonCount:
    case ftCsvCount: return true;
    default: return false;
    }
}

bool HasCounterFill(TKVTFillType aRun) {
    return aRun == ftCounter || aRun == ftFieldCount || aRun == ftJsonCount || aRun == ftCsvCount;
}

// Label counts come from settings that may be huge or (in a damaged object) zero: products and
// sums are formed in 64 bits and saturated to Int32.
int32_t SatInt32(int64_t aValue) {
    return ClampInt32(aValue);
}

// The labels of the first sheet and of every later one, at least 1 each.
struct TSheetSizes {
    int64_t First;
    int64_t Each;
};

TSheetSizes SheetSizes(const TVLRBasePrintInfo& aInfo) {
    return {std::max<int64_t>(1, aInfo.FirstPageLabels()),
            std::max<int64_t>(1, aInfo.LabelsPerPage())};
}

// Labels of the sheets before sheet aPage (aPage >= 2), saturated.
int64_t LabelsBefore(const TSheetSizes& aSizes, int32_t aPage) {
    const int64_t later = static_cast<int64_t>(aPage) - 2;
    const int64_t limit = std::numeric_limits<int32_t>::max();
    if (later > 0 && aSizes.Each > (limit - aSizes.First) / later) return limit;
    return aSizes.First + aSizes.Each * later;
}

} // namespace

// --- Values ------------------------------------------------------------------------------------

QString TVLRMergeOperations::DataValue(const QString& aField, const QString& aFormat,
                                       TKVTFillType aFillType) {
    switch (aFillType) {
    case ftField:
    case ftJson: return fMergePart.Data()->DataValue(aField, aFormat);
    case ftCounter: return fMergePart.CounterValue(aField);
    case ftAsk: return fMergePart.Data()->DataAsk(aField, aFormat);
    case ftList: return fMergePart.Data()->DataList(aField);
    // CSV fields are bound with the JSON marker and reach their values through ftJson.
    default: return {};
    }
}

int32_t TVLRMergeOperations::DataIntValue(const QString& aField, TKVTFillType aFillType) {
    switch (aFillType) {
    case ftField:
    case ftJson: return TVLRData::TextAsInt(fMergePart.Data()->DataValue(aField, QString()));
    case ftCounter: return TVLRData::TextAsInt(fMergePart.CounterValue(aField));
    case ftAsk: return fMergePart.Data()->DataAskInt(aField);
    default: return 0;
    }
}

float TVLRMergeOperations::DataNumValue(const QString& aField, TKVTFillType aFillType) {
    switch (aFillType) {
    case ftField:
    case ftJson:
        return fMergePart.Data()->TextAsNum(fMergePart.Data()->DataValue(aField, QString()));
    case ftCounter: return fMergePart.Data()->TextAsNum(fMergePart.CounterValue(aField));
    case ftAsk: return fMergePart.Data()->DataAskNum(aField);
    default: return 0;
    }
}

bool TVLRMergeOperations::DataGraphic(const QString& aField, QIODevice* aStream) {
    return fMergePart.Data()->DataGraphic(aField, aStream);
}

// --- Preparing a run ---------------------------------------------------------------------------

void TVLRMergeOperations::PrepareRun() {
    TVLRBasePrintInfo& info = *fMergePart.PrintInfo();
    info.SetCurrentLabel(1);
    info.SetCurrentPage(1);
    info.SetPagesToPrint(1);
    info.SetLabelsToPrint(SatInt32(static_cast<int64_t>(std::max(0, info.NumLabs())) *
                                   std::max(0, info.Repetition())));
    info.SetLastPageFill(-1);
    info.SetFillType(ftNone);

    fMergePart.Data()->ResetListAsk();
    // A run of linked records prints each record once: the counters number as many labels as
    // the records are, whatever range they were designed with. The fit is the run's, not the
    // document's: the counters' stored ranges stay as they are.
    fMergePart.Data()->Reset();
    const TVLRData& data = *fMergePart.Data();
    const int64_t records =
        data.LinkData() && data.DataType() != dtyNone ? std::max(0, data.Numlabels()) : 0;
    for (const auto& c : fMergePart.Counters()) {
        c->SetActive(false);
        c->FitRun(records);
    }

    for (const auto& item : fHost.ItemList()) {
        const TKVLayerOpts o = item->Options();
        if (!o.Contains(lopVisible) || !o.Contains(lopPrint)) continue;
        const auto* data = dynamic_cast<const IKVTData*>(item.get());
        if (!data) continue;
        const TKVTFillType fill = data->FillType();
        // An item bound to a counter is data-bound for this decision although it cannot take
        // a value yet: IsData asks for a counter run, which only this loop starts.
        const bool counterBound = fill == ftCounter && !data->FillName().isEmpty();
        if (!counterBound && !item->IsData()) continue;
        if (!fMergePart.Counters().empty() && fill == ftCounter) {
            TVLRCounter* c = fMergePart.FindCounter(data->FillName());
            if (c && !c->Active()) {
                info.SetFillType(ftCounter);
                c->SetActive(true);
                c->Reset();
                // Fitted to records, a counter never makes the run longer than they are.
                const int32_t labels =
                    records > 0 ? static_cast<int32_t>(std::min<int64_t>(c->RunLabs(), records))
                                : c->RunLabs();
                info.SetLabelsToPrint(std::max(info.LabelsToPrint(), labels));
            }
            continue;
        }
        if (fill == ftList) {
            if (TKVValList* list = fMergePart.Data()->GetListVal(data->FillName())) {
                list->SetActive(true);
                fMergePart.Data()->SetHasList(true);
            }
        } else if (fill == ftAsk) {
            if (TKVAskField* ask = fMergePart.Data()->GetAskField(data->FillName())) {
                ask->SetActive(true);
                fMergePart.Data()->SetHasQuest(true);
            }
        }
    }

    const bool counters = info.FillType() == ftCounter;
    if (fMergePart.Data()->Numlabels() == 0) {
        info.SetFillType(ftNone);
    } else {
        switch (fMergePart.Data()->DataType()) {
        case dtyDataset: info.SetFillType(counters ? ftFieldCount : ftField); break;
        case dtyJson: info.SetFillType(counters ? ftJsonCount : ftJson); break;
        case dtyCsv: info.SetFillType(counters ? ftCsvCount : ftCsv); break;
        default: break;
        }
    }
    info.SetLabelsToPrint(std::max(info.LabelsToPrint(), fMergePart.Data()->Numlabels()));

    const TSheetSizes sheets = SheetSizes(info);
    const int64_t labels = info.LabelsToPrint();
    if (labels > sheets.First) {
        const int64_t rest = labels - sheets.First;
        info.SetPagesToPrint(SatInt32(rest / sheets.Each + 1 + (rest % sheets.Each != 0 ? 1 : 0)));
    } else {
        info.SetPagesToPrint(1);
    }
}

// --- Paging ------------------------------------------------------------------------------------

void TVLRMergeOperations::SetRunInterrupt(std::function<void()> aCheck) {
    fMergePart.Data()->SetReadInterrupt(aCheck);
    fInterrupt = std::move(aCheck);
}

void TVLRMergeOperations::NextData() {
    const TKVTFillType run = fMergePart.PrintInfo()->FillType();
    if (HasDataFill(run)) fMergePart.Data()->Next();
    if (HasCounterFill(run))
        for (size_t i = fMergePart.Counters().size(); i-- > 0;)
            if (fMergePart.Counters()[i]->Active()) fMergePart.Counters()[i]->Next();
}

void TVLRMergeOperations::GoToPage(int32_t aPage, bool aFill, bool aKeep) {
    TVLRBasePrintInfo& info = *fMergePart.PrintInfo();
    // Sheets count from 1; anything below means the first and, once a run is prepared,
    // anything beyond its last sheet means the last.
    int32_t page = std::max(1, aPage);
    if (info.PagesToPrint() > 0) page = std::min(page, info.PagesToPrint());
    if (page == 1) {
        fMergePart.Data()->First();
        // The counters start again too, or the first sheet shown after another would carry
        // the numbers that sheet left.
        for (const auto& c : fMergePart.Counters())
            if (c->Active()) c->MoveTo(1);
        info.SetCurrentLabel(1);
        info.SetCurrentPage(1);
    } else if (aKeep && page == info.CurrentPage()) {
        // Already there.
    } else {
        const TSheetSizes sheets = SheetSizes(info);
        const int64_t before = LabelsBefore(sheets, page);
        if (!fMergePart.Data()->FieldRepeat().isEmpty()) {
            // Records have their own copy counts: the sheet starts where walking every label
            // before it ends. The copy table of the source gives that place at once; past the
            // records (and without the table) the labels are walked.
            const int64_t steps = std::min<int64_t>(before, std::max(0, info.LabelsToPrint()));
            const TKVTFillType run = info.FillType();
            fMergePart.Data()->First();
            int64_t walked = 0;
            if (!HasDataFill(run)) {
                walked = steps; // NextData leaves the source alone
            } else if (fMergePart.Data()->SeekSteps(steps)) {
                walked = steps;
            } else if (const int64_t last =
                           std::min<int64_t>(steps, fMergePart.Data()->Numlabels()) - 1;
                       last > 0 && fMergePart.Data()->SeekSteps(last)) {
                walked = last; // past the records: from their last copy on
            }
            if (walked > 0 && HasCounterFill(run))
                for (const auto& c : fMergePart.Counters())
                    if (c->Active()) c->MoveTo(SatInt32(walked + 1));
            for (int64_t s = walked; s < steps; ++s) {
                Interrupt();
                NextData();
            }
            info.SetCurrentLabel(SatInt32(steps + 1));
        } else {
            // Every record has Repetition copies: the place is computed.
            const int64_t n =
                std::min<int64_t>(before, std::numeric_limits<int32_t>::max() - 1) + 1;
            const int64_t rep = std::max(1, info.Repetition());
            fMergePart.Data()->SetPos(SatInt32((n + rep - 1) / rep));
            fMergePart.Data()->SetPosRepeat(static_cast<int32_t>((n - 1) % rep + 1));
            // The counters follow the label too, or a sheet shown out of order would carry the
            // numbers of the sheet shown before it.
            for (const auto& c : fMergePart.Counters())
                if (c->Active()) c->MoveTo(SatInt32(n));
            info.SetCurrentLabel(SatInt32(n));
        }
        info.SetCurrentPage(page);
    }
    if (aFill) FillDataPage(page);
}

void TVLRMergeOperations::FillDataPage(int32_t aPage) {
    TVLRBasePrintInfo& info = *fMergePart.PrintInfo();
    if (info.LastPageFill() == aPage) return;
    TKVTClearOpts preview;
    preview.Include(clePreview);
    fHost.Clear(preview, false);

    const TVLRData& data = *fMergePart.Data();
    const TKVTFillType run = info.FillType();
    // Whether an item shows another value on every label: a field only in a run of records, a
    // counter only in a run of counters, a list's or question's answer never (it is the
    // run's). An item of several bindings is taken to change.
    const auto perLabelOf = [run](const TVLRBaseItem& aItem) {
        const auto* binding = dynamic_cast<const IKVTData*>(&aItem);
        switch (binding ? binding->FillType() : ftFieldCount) {
        case ftField:
        case ftJson:
        case ftCsv:
        case ftImg64: return HasDataFill(run);
        case ftCounter: return HasCounterFill(run);
        case ftList:
        case ftAsk: return false;
        default: return run != ftNone;
        }
    };
    if (run != ftNone || data.HasList() || data.HasQuest()) {
        std::vector<TVLRBaseItem*> bound;
        for (const auto& item : fHost.ItemList()) {
            const TKVLayerOpts o = item->Options();
            if (o.Contains(lopVisible) && o.Contains(lopPrint) && item->IsData())
                bound.push_back(item.get());
        }
        for (TVLRBaseItem* item : bound) {
            QByteArray record;
            {
                QBuffer buffer(&record);
                buffer.open(QIODevice::WriteOnly);
                TBinaryWriter writer(&buffer);
                item->Write(writer);
            }
            QBuffer buffer(&record);
            buffer.open(QIODevice::ReadOnly);
            TBinaryReader reader(&buffer);
            // The record is the item's own, just written: its kind is the item's, whichever
            // factory of the document made it.
            reader.ReadInt32();
            TVLRBaseItem* clone = fHost.CreateItemOfKind(item->ItemType(), true);
            if (!clone) continue;
            clone->ReadData(KVTFormatVersion, reader, rdPreview);
            if (perLabelOf(*item)) {
                clone->PreviewPos(KEachCell, KEachCell);
            } else {
                clone->PreviewPos(KEveryCell, KEveryCell);
                clone->FillData(true);
            }
        }
    }

    // The merge moves on past the sheet, so that the next sheet continues from there.
    WalkSheet(
        aPage, [](int32_t, int32_t) {}, true);
    info.SetLastPageFill(aPage);
}

void TVLRMergeOperations::VisitPageLabels(const std::function<void(int32_t, int32_t)>& aLabel) {
    TVLRBasePrintInfo& info = *fMergePart.PrintInfo();
    const int32_t page = info.CurrentPage();
    if (page < 1) {
        // No run is prepared: the sheet's cells as designed, the merge untouched.
        WalkSheet(1, aLabel, false);
        return;
    }
    FillDataPage(page);
    // The clones that change from label to label, filled with each label's data in turn.
    std::vector<TVLRBaseItem*> each;
    for (const auto& clone : fHost.PreviewList())
        if (clone->aRow() == KEachCell && clone->aCol() == KEachCell) each.push_back(clone.get());
    GoToPage(page, false, false);
    WalkSheet(
        page,
        [&](int32_t aRow, int32_t aCol) {
            for (TVLRBaseItem* clone : each)
                clone->FillData(true);
            aLabel(aRow, aCol);
        },
        true);
}

void TVLRMergeOperations::WalkSheet(int32_t aPage,
                                    const std::function<void(int32_t, int32_t)>& aLabel,
                                    bool aStep) {
    TVLRBasePrintInfo& info = *fMergePart.PrintInfo();
    const int32_t rows = fHost.Measure()->Rows();
    const int32_t columns = fHost.Measure()->Columns();
    int64_t n = info.CurrentLabel();
    const int64_t labels = info.LabelsToPrint();
    int32_t col = aPage == 1 ? std::max(1, info.FirstCol()) : 1;
    for (int32_t row = aPage == 1 ? std::max(1, info.FirstRow()) : 1; row <= rows && n <= labels;
         ++row) {
        for (; col <= columns && n <= labels; ++col) {
            Interrupt();
            aLabel(row, col);
            if (aStep) NextData();
            ++n;
        }
        col = 1;
    }
}

} // namespace kvt
