#include "draw/editing/LabelSheetModel.h"

#include "core/document/Counter.h"
#include "core/document/Data.h"
#include "core/document/DataFields.h"
#include "core/document/Document.h"
#include "core/document/Measure.h"
#include "core/document/PrintInfo.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"

#include <algorithm>
#include <limits>

namespace kvt {

TLabelSheetModel::TLabelSheetModel(TVLRBaseLabel& aDocument) : fDocument(aDocument) {}

void TLabelSheetModel::Load() {
    const TVLRMeasure& m = *fDocument.Measure();
    const TVLRBasePrintInfo& p = *fDocument.PrintInfo();
    const TVLRData& d = *fDocument.Data();
    TVLRLabellingValues& v = fValues;
    v.ContinousPaper = m.ContinousPaper();
    v.Name = m.LabelName();
    v.Vertical = p.Orientation() != poLandscape;
    v.Width = m.Width();
    v.Height = m.Height();
    v.PaperWidth = m.PaperWidth();
    v.PaperHeight = m.PaperHeight();
    v.PaperIndex = PaperIndex(m.PaperName());
    v.GapX = m.GapColumns();
    v.GapY = m.GapRows();
    v.MargLeft = m.MarginLeft();
    v.MargTop = m.MarginTop();
    v.Rows = m.Rows();
    v.Columns = m.Columns();
    v.NumLabs = p.NumLabs();
    v.FirstRow = p.FirstRow();
    v.FirstCol = p.FirstCol();
    v.Repetition = p.Repetition();
    v.DataSel = d.DataSel();
    v.FieldRepeat = d.FieldRepeat();
    v.LinkData = d.LinkData();
    v.SaveJson = d.SaveJson();
}

bool TLabelSheetModel::PaperSizeEnabled() const {
    return fValues.PaperIndex >= 0 && fValues.PaperIndex == UserPaperIndex();
}

void TLabelSheetModel::ChoosePaper(int32_t aIndex) {
    fValues.PaperIndex = aIndex;
    if (aIndex < 0 || aIndex >= int32_t(KVTPapers.size()) || PaperSizeEnabled()) return;
    const TKVTPaperType& paper = KVTPapers[size_t(aIndex)];
    float w = fDocument.GetValFromMM(paper.wmm);
    float h = fDocument.GetValFromMM(paper.hmm);
    if (!fValues.Vertical) std::swap(w, h);
    fValues.PaperWidth = w;
    fValues.PaperHeight = h;
}

void TLabelSheetModel::SetVertical(bool aVertical) {
    if (aVertical == fValues.Vertical) return;
    fValues.Vertical = aVertical;
    std::swap(fValues.PaperWidth, fValues.PaperHeight);
}

void TLabelSheetModel::SetContinousPaper(bool aValue, bool aReset) {
    fValues.ContinousPaper = aValue;
    if (!aValue) return;
    fValues.PaperIndex = UserPaperIndex();
    if (!aReset) return;
    fValues.GapX = 0;
    fValues.GapY = 0;
    fValues.MargLeft = 0;
    fValues.MargTop = 0;
    fValues.Rows = 1;
    fValues.Columns = 1;
    fValues.FirstRow = std::min(fValues.FirstRow, 1);
    fValues.FirstCol = std::min(fValues.FirstCol, 1);
    if (fValues.Vertical) {
        fValues.PaperWidth = fValues.Width;
        fValues.PaperHeight = fValues.Height;
    } else {
        fValues.PaperWidth = fValues.Height;
        fValues.PaperHeight = fValues.Width;
    }
}

void TLabelSheetModel::SetWidth(float aValue) {
    fValues.Width = aValue;
    if (fValues.ContinousPaper) fValues.PaperWidth = aValue;
}

void TLabelSheetModel::SetHeight(float aValue) {
    fValues.Height = aValue;
    if (fValues.ContinousPaper) fValues.PaperHeight = aValue;
}

void TLabelSheetModel::SetPaperWidth(float aValue) {
    fValues.PaperWidth = aValue;
    if (fValues.ContinousPaper) fValues.Width = aValue;
}

void TLabelSheetModel::SetPaperHeight(float aValue) {
    fValues.PaperHeight = aValue;
    if (fValues.ContinousPaper) fValues.Height = aValue;
}

void TLabelSheetModel::SetRows(int32_t aValue) {
    fValues.Rows = aValue;
    fValues.FirstRow = std::min(fValues.FirstRow, std::max(aValue, 0));
}

void TLabelSheetModel::SetColumns(int32_t aValue) {
    fValues.Columns = aValue;
    fValues.FirstCol = std::min(fValues.FirstCol, std::max(aValue, 0));
}

TLabelSheetInput TLabelSheetModel::PreviewInput(int32_t aBoxWidth, int32_t aBoxHeight) const {
    const TVLRLabellingValues& v = fValues;
    return {aBoxWidth, aBoxHeight, v.PaperWidth, v.PaperHeight, v.Width,   v.Height,   v.MargLeft,
            v.MargTop, v.GapX,     v.GapY,       v.Rows,        v.Columns, v.FirstRow, v.FirstCol};
}

bool TLabelSheetModel::ClickPreview(const TLabelSheetPreview& aPreview, QPoint aPoint) {
    const auto cell = aPreview.CellAt(aPoint);
    if (!cell) return false;
    fValues.FirstRow = cell->first;
    fValues.FirstCol = cell->second;
    return true;
}

// --- Counters ----------------------------------------------------------------------------------

TCounterFields TLabelSheetModel::CounterFields(const TVLRCounter* aCounter) {
    if (!aCounter) return {};
    return {aCounter->Name(),       aCounter->Step(),      aCounter->NumFrom(), aCounter->NumTo(),
            aCounter->TextBefore(), aCounter->TextAfter(), aCounter->Format()};
}

bool TLabelSheetModel::CanAddCounter() const {
    return fDocument.CounterCount() < MaxCounters;
}

TLabelSheetModel::TSaveAnswer TLabelSheetModel::SaveCounter(TVLRCounter*& aCounter,
                                                            TCounterFields& aFields) {
    if (fDocument.CounterName(aFields.Name, aCounter)) return saRepeatName;
    if (!aCounter) aCounter = TVLRCounter::Create(&fDocument);
    TVLRCounter& c = *aCounter;
    c.SetName(aFields.Name);
    c.SetNumFrom(aFields.From);
    c.SetNumTo(aFields.To);
    c.SetStep(int32_t(std::clamp<int64_t>(aFields.Step, std::numeric_limits<int32_t>::min(),
                                          std::numeric_limits<int32_t>::max())));
    c.SetFormat(aFields.Format);
    c.SetTextBefore(aFields.Before);
    c.SetTextAfter(aFields.After);
    aFields = CounterFields(&c);
    return saSaved;
}

QStringList TLabelSheetModel::CounterNames() const {
    QStringList names;
    for (int32_t i = 1; i <= fDocument.CounterCount(); ++i)
        names << fDocument.Counter(i)->Name();
    return names;
}

// --- Data page ---------------------------------------------------------------------------------

QStringList TLabelSheetModel::DatasetCaptions(const TVLRData& aData) {
    QStringList captions;
    const TVLRDatasets& sets = *aData.Datasets();
    for (int32_t i = 0; i < sets.Count(); ++i)
        captions << sets[i]->Caption();
    return captions;
}

QStringList TLabelSheetModel::RepeatFields(const TVLRData& aData, const QString& aDataset) {
    QStringList fields;
    const TVLRDatasetItem* set = aData.GetDataset(aDataset);
    if (!set) return fields;
    const TVLRFields& list = *set->Fields();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i]->FieldType() == ftInt) fields << list[i]->Caption();
    return fields;
}

QString TLabelSheetModel::CsvCaption() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("CsvFile"));
}

std::vector<std::pair<QString, QString>> TLabelSheetModel::CsvRows(const TVLRData& aData) {
    std::vector<std::pair<QString, QString>> rows;
    const TVLRDatasets& sets = *aData.Datasets();
    const QString caption = CsvCaption();
    for (int32_t i = 0; i < sets.Count(); ++i) {
        if (sets[i]->Caption() != caption) continue;
        const TVLRFields& list = *sets[i]->Fields();
        for (int32_t f = 0; f < list.Count(); ++f)
            rows.emplace_back(list[f]->Caption(), FieldTypeText(list[f]->FieldType()));
        break;
    }
    return rows;
}

QString TLabelSheetModel::FieldTypeText(TKVTFieldType aType) {
    const char* key = "String";
    switch (aType) {
    case ftString:
    case ftDateTimeFloat: key = "String"; break;
    case ftBool: key = "Boolean"; break;
    case ftInt: key = "Integer"; break;
    case ftInt64: key = "Int64"; break;
    case ftFloat: key = "Float"; break;
    case ftBase64: key = "Img64"; break;
    case ftBlobImg: key = "ImgBlob"; break;
    }
    return TVLRMsg::GetListValue(QString::fromLatin1(key));
}

QStringList TLabelSheetModel::FieldTypeItems() {
    // The fifth item keeps its English name in every language.
    return {TVLRMsg::GetListValue(QStringLiteral("String")),
            TVLRMsg::GetListValue(QStringLiteral("Boolean")),
            TVLRMsg::GetListValue(QStringLiteral("Integer")),
            TVLRMsg::GetListValue(QStringLiteral("Int64")), QStringLiteral("Float")};
}

} // namespace kvt
