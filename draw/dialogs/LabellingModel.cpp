#include "draw/dialogs/LabellingModel.h"

#include "core/document/face/Document.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/document/merge/PrintInfo.h"
#include "core/document/settings/Measure.h"
#include "core/document/settings/SheetFit.h"
#include "core/foundation/Msg.h"
#include "core/foundation/Papers.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace kvt {

TLabellingModel::TLabellingModel(TVLRBaseLabel& aDocument, int64_t aLeastCounterNumber)
    : fDocument(aDocument), fLeastCounterNumber(aLeastCounterNumber) {
    BuildFields();
    BuildCounterFields();
    BuildDataFields();
    ShowCounter(nullptr);
}

namespace {

// A field over one member of the sheet's values: set through the model's rule where it has
// one, else stored as it is. Lengths have two decimals, counts none.
template <class T>
TDialogField SheetField(TLabellingModel& aModel, const char* aId, const char* aCaption,
                        std::function<TFieldRange()> aRange, T& aField,
                        void (TLabellingModel::*aSetter)(T), std::function<bool()> aEnabled) {
    constexpr bool length = std::is_floating_point_v<T>;
    return {QString::fromLatin1(aId),
            QString::fromLatin1(aCaption),
            length ? fuDocument : fuNone,
            length ? 2 : 0,
            length ? 0.1 : 1,
            std::move(aRange),
            [&aField] { return double(aField); },
            [&aModel, &aField, aSetter](double aValue) {
                if (aSetter)
                    (aModel.*aSetter)(T(aValue));
                else
                    aField = T(aValue);
            },
            std::move(aEnabled)};
}

} // namespace

void TLabellingModel::BuildFields() {
    using M = TLabellingModel;
    TVLRLabellingValues& v = fValues;
    const std::function<bool()> always;
    const std::function<bool()> sheet = [this] { return SheetEnabled(); };
    const std::function<bool()> paper = [this] { return PaperSizeEnabled(); };
    const auto sizes = FixedRange(0, 10000);
    const auto margins = FixedRange(-10, 100);
    const auto counts = FixedRange(1, 200);
    const auto add = [this](TDialogField aField) { fFields.Add(std::move(aField)); };
    add(SheetField(*this, "width", "proWidth", sizes, v.Width, &M::SetWidth, always));
    add(SheetField(*this, "height", "proHeight", sizes, v.Height, &M::SetHeight, always));
    add(SheetField<float>(*this, "gapX", "proHorizontal", sizes, v.GapX, nullptr, sheet));
    add(SheetField<float>(*this, "gapY", "proVertical", sizes, v.GapY, nullptr, sheet));
    add(SheetField<float>(*this, "margLeft", "proLeft", margins, v.MargLeft, nullptr, sheet));
    add(SheetField<float>(*this, "margTop", "proTop", margins, v.MargTop, nullptr, sheet));
    add(SheetField(*this, "rows", "proRows", counts, v.Rows, &M::SetRows, sheet));
    add(SheetField(*this, "columns", "proColumns", counts, v.Columns, &M::SetColumns, sheet));
    add(SheetField(*this, "paperWidth", "proWidth", sizes, v.PaperWidth, &M::SetPaperWidth, paper));
    add(SheetField(*this, "paperHeight", "proHeight", sizes, v.PaperHeight, &M::SetPaperHeight,
                   paper));
    // The first label lies on the sheet: the document keeps it within the rows and columns.
    const auto rows = [&v] { return TFieldRange{1, double(v.Rows)}; };
    const auto columns = [&v] { return TFieldRange{1, double(v.Columns)}; };
    add(SheetField<int32_t>(*this, "firstRow", "proRows", rows, v.FirstRow, nullptr, always));
    add(SheetField<int32_t>(*this, "firstCol", "proColumns", columns, v.FirstCol, nullptr, always));
    add(SheetField<int32_t>(*this, "numLabs", "proNumLabs", FixedRange(1, 50000), v.NumLabs,
                            nullptr, always));
    add(SheetField<int32_t>(*this, "repetition", "", counts, v.Repetition, nullptr, always));
    // The sheet's other controls.
    add(TextField(
        "labelName", "proLabelName", [&v] { return v.Name; },
        [&v](const QString& aValue) { v.Name = aValue; }));
    add(ChoiceField(
        "paper", "", [] { return PaperNames(); }, [&v] { return v.PaperIndex; },
        [this](int32_t aIndex) { ChoosePaper(aIndex); }));
    add(CheckField(
        "vertical", "proVertical", [&v] { return v.Vertical; },
        [this](bool aValue) { SetVertical(aValue); }));
    add(CheckField(
        "continousPaper", "proContinousPaper", [&v] { return v.ContinousPaper; },
        [this](bool aValue) { SetContinousPaper(aValue, true); }));
}

void TLabellingModel::BuildDataFields() {
    TVLRLabellingValues& v = fValues;
    fDataFields.Add(CheckField(
        "linkData", "proLinkData", [&v] { return v.LinkData; },
        [&v](bool aValue) { v.LinkData = aValue; }));
    fDataFields.Add(CheckField(
        "saveJson", "proSaveJson", [&v] { return v.SaveJson; },
        [&v](bool aValue) { v.SaveJson = aValue; }));
}

void TLabellingModel::Load() {
    const TVLRMeasure& m = *fDocument.Measure();
    const TVLRBasePrintInfo& p = *fDocument.PrintInfo();
    const TVLRData& d = *fDocument.Data();
    TVLRLabellingValues& v = fValues;
    v.ContinousPaper = m.ContinousPaper();
    v.Name = m.LabelName();
    // The orientation the paper has (a turn of the sheet turns it); a square paper keeps the
    // print run's.
    v.Vertical = m.PaperWidth() == m.PaperHeight() ? p.Orientation() != poLandscape
                                                   : m.PaperHeight() > m.PaperWidth();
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

bool TLabellingModel::PaperSizeEnabled() const {
    return fValues.PaperIndex >= 0 && fValues.PaperIndex == UserPaperIndex();
}

void TLabellingModel::ChoosePaper(int32_t aIndex) {
    fValues.PaperIndex = aIndex;
    if (aIndex < 0 || aIndex >= int32_t(KVTPapers.size()) || PaperSizeEnabled()) return;
    const TKVTPaperType& paper = KVTPapers[size_t(aIndex)];
    float w = fDocument.GetValFromMM(paper.wmm);
    float h = fDocument.GetValFromMM(paper.hmm);
    if (!fValues.Vertical) std::swap(w, h);
    fValues.PaperWidth = w;
    fValues.PaperHeight = h;
}

void TLabellingModel::SetVertical(bool aVertical) {
    if (aVertical == fValues.Vertical) return;
    fValues.Vertical = aVertical;
    std::swap(fValues.PaperWidth, fValues.PaperHeight);
}

void TLabellingModel::SetContinousPaper(bool aValue, bool aReset) {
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

void TLabellingModel::SetWidth(float aValue) {
    fValues.Width = aValue;
    if (fValues.ContinousPaper) fValues.PaperWidth = aValue;
}

void TLabellingModel::SetHeight(float aValue) {
    fValues.Height = aValue;
    if (fValues.ContinousPaper) fValues.PaperHeight = aValue;
}

void TLabellingModel::SetPaperWidth(float aValue) {
    fValues.PaperWidth = aValue;
    if (fValues.ContinousPaper) fValues.Width = aValue;
}

void TLabellingModel::SetPaperHeight(float aValue) {
    fValues.PaperHeight = aValue;
    if (fValues.ContinousPaper) fValues.Height = aValue;
}

void TLabellingModel::SetRows(int32_t aValue) {
    fValues.Rows = aValue;
    fValues.FirstRow = std::min(fValues.FirstRow, std::max(aValue, 0));
}

void TLabellingModel::SetColumns(int32_t aValue) {
    fValues.Columns = aValue;
    fValues.FirstCol = std::min(fValues.FirstCol, std::max(aValue, 0));
}

QString TLabellingModel::AcceptError() const {
    const TVLRLabellingValues& v = fValues;
    const auto length = [this](float aValue) { return int64_t{fDocument.SetVal(aValue, true)}; };
    // The sides as typed: one below the smallest is refused with its reason, not taken as the
    // smallest.
    TSheetLayout sheet;
    sheet.PaperWidth = length(v.PaperWidth);
    sheet.PaperHeight = length(v.PaperHeight);
    sheet.LabelWidth = length(v.Width);
    sheet.LabelHeight = length(v.Height);
    sheet.MarginLeft = length(v.MargLeft);
    sheet.MarginTop = length(v.MargTop);
    // GapX is stored as the column gap and GapY as the row gap; the print places the columns
    // of a row apart by the row gap.
    sheet.GapAcross = std::max<int64_t>(length(v.GapY), 0);
    sheet.GapDown = std::max<int64_t>(length(v.GapX), 0);
    sheet.Rows = v.Rows;
    sheet.Columns = v.Columns;
    sheet.Roll = v.ContinousPaper;
    return SheetFitError(sheet);
}

TLabelSheetInput TLabellingModel::PreviewInput(int32_t aBoxWidth, int32_t aBoxHeight) const {
    const TVLRLabellingValues& v = fValues;
    return {aBoxWidth, aBoxHeight, v.PaperWidth, v.PaperHeight, v.Width,   v.Height,   v.MargLeft,
            v.MargTop, v.GapX,     v.GapY,       v.Rows,        v.Columns, v.FirstRow, v.FirstCol};
}

bool TLabellingModel::ClickPreview(const TLabelSheetPreview& aPreview, QPoint aPoint) {
    const auto cell = aPreview.CellAt(aPoint);
    if (!cell) return false;
    fValues.FirstRow = cell->first;
    fValues.FirstCol = cell->second;
    return true;
}

// --- Counters ----------------------------------------------------------------------------------

TCounterFields TLabellingModel::CounterFields(const TVLRCounter* aCounter) {
    if (!aCounter) return {};
    return {aCounter->Name(),       aCounter->Step(),      aCounter->NumFrom(), aCounter->NumTo(),
            aCounter->TextBefore(), aCounter->TextAfter(), aCounter->Format()};
}

TCounterFields TLabellingModel::NewCounter(const QString& aName) const {
    TCounterFields f;
    f.Name = aName;
    f.Step = 1;
    f.From = fLeastCounterNumber;
    f.To = fLeastCounterNumber;
    return f;
}

void TLabellingModel::BuildCounterFields() {
    const auto number = [this](const char* aId, const char* aCaption, int64_t aLeast, int64_t aMax,
                               int64_t TCounterFields::*aMember) {
        fCounterFields.Add({QString::fromLatin1(aId),
                            QString::fromLatin1(aCaption),
                            fuNone,
                            0,
                            1,
                            FixedRange(double(aLeast), double(aMax)),
                            [this, aMember] { return double(fCounter.*aMember); },
                            [this, aMember](double aValue) {
                                fCounter.*aMember = WholeValue(aValue);
                                fCounterModified = true;
                            },
                            {}});
    };
    const auto text = [this](const char* aId, const char* aCaption,
                             QString TCounterFields::*aMember) {
        fCounterFields.Add(TextField(
            aId, aCaption, [this, aMember] { return fCounter.*aMember; },
            [this, aMember](const QString& aValue) {
                fCounter.*aMember = aValue;
                fCounterModified = true;
            }));
    };
    text("name", "proName", &TCounterFields::Name);
    number("step", "proStep", 1, MaxCounterStep, &TCounterFields::Step);
    number("from", "proFromNumber", fLeastCounterNumber, MaxCounterNumber, &TCounterFields::From);
    number("to", "proToNumber", fLeastCounterNumber, MaxCounterNumber, &TCounterFields::To);
    text("before", "proTextBefore", &TCounterFields::Before);
    text("after", "proTextAfter", &TCounterFields::After);
    text("format", "proFormat", &TCounterFields::Format);
}

void TLabellingModel::ShowCounter(const TVLRCounter* aCounter) {
    fCounter = aCounter ? CounterFields(aCounter) : NewCounter(QString());
    fCounterModified = false;
}

bool TLabellingModel::SetCounterText(QStringView aId, const QString& aValue) {
    return fCounterFields.SetText(aId, aValue);
}

TLabellingModel::TSaveAnswer TLabellingModel::SaveCounter(TVLRCounter*& aCounter) {
    const TSaveAnswer answer = SaveCounter(aCounter, fCounter);
    if (answer == saSaved) fCounterModified = false;
    return answer;
}

TLabellingModel::TSaveAnswer TLabellingModel::AddCounter(const QString& aName,
                                                         TVLRCounter*& aCreated) {
    TCounterFields f = NewCounter(aName);
    aCreated = nullptr;
    const TSaveAnswer answer = SaveCounter(aCreated, f);
    if (answer == saSaved) ShowCounter(aCreated);
    return answer;
}

bool TLabellingModel::CanAddCounter() const {
    return fDocument.CounterCount() < MaxCounters;
}

TLabellingModel::TSaveAnswer TLabellingModel::SaveCounter(TVLRCounter*& aCounter,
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

QStringList TLabellingModel::CounterNames() const {
    QStringList names;
    for (int32_t i = 1; i <= fDocument.CounterCount(); ++i)
        names << fDocument.Counter(i)->Name();
    return names;
}

// --- Data page ---------------------------------------------------------------------------------

QStringList TLabellingModel::DatasetCaptions(const TVLRData& aData) {
    QStringList captions;
    const TVLRDatasets& sets = *aData.Datasets();
    for (int32_t i = 0; i < sets.Count(); ++i)
        captions << sets[i]->Caption();
    return captions;
}

QStringList TLabellingModel::RepeatFields(const TVLRData& aData, const QString& aDataset) {
    QStringList fields;
    const TVLRDatasetItem* set = aData.GetDataset(aDataset);
    if (!set) return fields;
    const TVLRFields& list = *set->Fields();
    for (int32_t i = 0; i < list.Count(); ++i)
        if (list[i]->FieldType() == ftInt) fields << list[i]->Caption();
    return fields;
}

QString TLabellingModel::CsvCaption() {
    return TVLRMsg::GetDialogsValue(QStringLiteral("CsvFile"));
}

std::vector<std::pair<QString, QString>> TLabellingModel::CsvRows(const TVLRData& aData) {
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

QString TLabellingModel::FieldTypeText(TKVTFieldType aType) {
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

QStringList TLabellingModel::FieldTypeItems() {
    // The fifth item keeps its English name in every language.
    return {TVLRMsg::GetListValue(QStringLiteral("String")),
            TVLRMsg::GetListValue(QStringLiteral("Boolean")),
            TVLRMsg::GetListValue(QStringLiteral("Integer")),
            TVLRMsg::GetListValue(QStringLiteral("Int64")), QStringLiteral("Float")};
}

} // namespace kvt
