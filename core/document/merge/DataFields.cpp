#include "core/document/merge/DataFields.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/items/Item.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/MergeHost.h"
#include "core/foundation/Msg.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/TextFile.h"

#include <QDateTime>

namespace kvt {

namespace detail {
void RaiseCollectionIndex(int32_t aIndex, int32_t aCount) {
    throw EListError(QStringLiteral("List index out of bounds (%1); collection has %2 items")
                         .arg(aIndex)
                         .arg(aCount));
}
} // namespace detail

namespace {

// The field type a dataset's field gets when its name is set.
TKVTFieldType TypeByName(TDataFieldType aType) {
    switch (aType) {
    case TDataFieldType::Smallint:
    case TDataFieldType::Integer:
    case TDataFieldType::Word:
    case TDataFieldType::Shortint:
    case TDataFieldType::Byte: return ftInt;
    case TDataFieldType::Boolean: return ftBool;
    case TDataFieldType::Float:
    case TDataFieldType::Currency:
    case TDataFieldType::Extended: return ftFloat;
    case TDataFieldType::Date:
    case TDataFieldType::Time:
    case TDataFieldType::DateTime: return ftDateTimeFloat;
    case TDataFieldType::Blob:
    case TDataFieldType::Graphic:
    case TDataFieldType::OraBlob: return ftBlobImg;
    default: return ftString;
    }
}

// The field type when a dataset is first bound: the name's typing with the 64-bit integers
// and text kinds set apart.
TKVTFieldType TypeOnBinding(TDataFieldType aType) {
    switch (aType) {
    case TDataFieldType::String:
    case TDataFieldType::WideString:
    case TDataFieldType::Memo:
    case TDataFieldType::WideMemo: return ftString;
    case TDataFieldType::Largeint: return ftInt64;
    default: return TypeByName(aType);
    }
}

void RaiseEmptyName() {
    throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("EmptyText")));
}

void RaiseRepeatName() {
    throw Exception(TVLRMsg::GetErrorValue(QStringLiteral("RepeatName")));
}

// The name of a value list or question: not empty, and unique without regard to case among its
// siblings (entries 1..aCount), since a name differing only in case could never be found.
template <class T, class GetEntry>
void CheckEntryName(const T* aSelf, const QString& aValue, int32_t aCount, GetEntry aGet) {
    if (aValue.isEmpty()) RaiseEmptyName();
    for (int32_t i = 1; i <= aCount; ++i) {
        const T* other = aGet(i);
        if (other != aSelf && other->Name().compare(aValue, Qt::CaseInsensitive) == 0)
            RaiseRepeatName();
    }
}

} // namespace

// --- Fields ------------------------------------------------------------------------------------

void TVLRFieldItem::Assign(const TVLRFieldItem& aSource) {
    fName = aSource.fName;
    fCaption = aSource.fCaption;
    fFieldType = aSource.fFieldType;
    fFloatAsDateTime = aSource.fFloatAsDateTime;
}

QString TVLRFieldItem::GetDisplayName() const {
    return fName.isEmpty() ? QStringLiteral("TVLRFieldItem") : fName;
}

void TVLRFieldItem::SetName(const QString& aValue) {
    fName = aValue;
    const TVLRDataItem* binding = fOwner ? fOwner->GetOwner() : nullptr;
    if (binding && binding->Dataset() && binding->DataType() == dtyDataset) {
        const TDataSet& ds = *binding->Dataset();
        fFieldType = TypeByName(ds.Field(ds.FieldByName(aValue)).DataType);
    } else {
        fFieldType = ftString;
    }
    if (fCaption.isEmpty()) fCaption = aValue;
}

void TVLRFieldItem::WriteJson(TJson& aArray) const {
    TJson o = TJson::object();
    o["Name"] = ToUtf8(fName);
    o["Caption"] = ToUtf8(fCaption);
    SetJsonOrdinal(o, "FieldType", fFieldType);
    aArray.push_back(std::move(o));
}

void TVLRFieldItem::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    const TKVTFieldType type = JsonOrdinal(aObj, "FieldType", ftBlobImg);
    fName = JsonString(aObj, "Name");
    fCaption = JsonString(aObj, "Caption");
    fFieldType = type;
}

// --- Bindings ----------------------------------------------------------------------------------

TVLRDataItem::TVLRDataItem() : fFields(std::make_unique<TVLRFields>(this)) {}

void TVLRDataItem::Assign(const TVLRDataItem& aSource) {
    fDataset = aSource.fDataset;
    fCaption = aSource.fCaption;
    fType = aSource.fType;
}

void TVLRDataItem::SetDataset(TDataSet* aDataset) {
    if (aDataset == fDataset) return;
    fDataset = aDataset;
    fType = dtyDataset;
    if (!aDataset) return;
    if (fCaption.isEmpty()) fCaption = aDataset->Name();
    if (fFields->Count() > 0) return;
    for (int32_t i = 0; i < aDataset->FieldCount(); ++i) {
        const TDataField f = aDataset->Field(i);
        TVLRFieldItem* item = fFields->Add();
        item->SetName(f.Name);
        item->SetCaption(f.DisplayName());
        item->SetType(TypeOnBinding(f.DataType));
    }
}

void TVLRDetailItem::Assign(const TVLRDataItem& aSource) {
    if (&aSource == this) return;
    Fields()->Assign(*aSource.Fields());
    TVLRDataItem::Assign(aSource);
}

TVLRDatasetItem::TVLRDatasetItem(TVLRDatasets* aCollection)
    : fOwner(aCollection), fDetails(std::make_unique<TVLRDetails>(this)) {}

void TVLRDatasetItem::Assign(const TVLRDataItem& aSource) {
    if (&aSource == this) return;
    Fields()->Assign(*aSource.Fields());
    TVLRDataItem::Assign(aSource);
    if (const auto* master = dynamic_cast<const TVLRDatasetItem*>(&aSource))
        fDetails->Assign(*master->DataDetails());
}

// --- Value lists -------------------------------------------------------------------------------

void TKVValList::SetName(const QString& aValue) {
    CheckEntryName(this, aValue, fOwner->NumListVal(),
                   [this](int32_t i) { return fOwner->GetListVal(i); });
    fName = aValue;
}

void TKVValList::AddValue(const QString& aValue) {
    if (!fValues.contains(aValue, Qt::CaseInsensitive)) fValues << aValue;
}

bool TKVValList::DeleteValue(const QString& aValue) {
    for (qsizetype i = 0; i < fValues.size(); ++i)
        if (fValues[i].compare(aValue, Qt::CaseInsensitive) == 0) {
            fValues.removeAt(i);
            return true;
        }
    return false;
}

namespace {
QString ValuesText(const QStringList& aValues) {
    QString text;
    for (const QString& v : aValues)
        text += v + QStringLiteral("\r\n");
    return text;
}
} // namespace

void TKVValList::WriteData(TBinaryWriter& bW) const {
    bW.WriteString(fName);
    bW.WriteString(ValuesText(fValues));
}

void TKVValList::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    QString name = bR.ReadString();
    QString values = bR.ReadString();
    fName = std::move(name);
    fValues = SplitLines(values);
    fActive = false;
}

void TKVValList::WriteJson(TJson& aArray) const {
    TJson o = TJson::object();
    o["Name"] = ToUtf8(fName);
    o["Values"] = ToUtf8(ValuesText(fValues));
    aArray.push_back(std::move(o));
}

void TKVValList::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    QString name = JsonString(aObj, "Name");
    fValues = SplitLines(JsonString(aObj, "Values"));
    fName = std::move(name);
    fActive = false;
}

// --- Questions ---------------------------------------------------------------------------------

void TKVAskField::SetName(const QString& aValue) {
    CheckEntryName(this, aValue, fOwner->NumQuestions(),
                   [this](int32_t i) { return fOwner->GetAskField(i); });
    fName = aValue;
}

void TKVAskField::WriteData(TBinaryWriter& bW) const {
    WriteOrdinal<int16_t>(bW, fAskType);
    bW.WriteString(fName);
    bW.WriteString(fQuestion);
}

void TKVAskField::ReadData(int32_t aVersion, TBinaryReader& bR) {
    (void)aVersion;
    const TKVTAskType type = ReadOrdinal<int16_t>(bR, atDateTime, "AskType");
    QString name = bR.ReadString();
    QString question = bR.ReadString();
    fAskType = type;
    fName = std::move(name);
    fQuestion = std::move(question);
    fActive = false;
}

void TKVAskField::WriteJson(TJson& aArray) const {
    TJson o = TJson::object();
    SetJsonOrdinal(o, "AskType", fAskType);
    o["Name"] = ToUtf8(fName);
    o["Question"] = ToUtf8(fQuestion);
    aArray.push_back(std::move(o));
}

void TKVAskField::ReadJson(int32_t aVersion, const TJson& aObj) {
    (void)aVersion;
    fAskType = JsonOrdinal(aObj, "AskType", atDateTime);
    fName = JsonString(aObj, "Name");
    fQuestion = JsonString(aObj, "Question");
    fActive = false;
}

} // namespace kvt

// --- The source's lists of value lists and questions -------------------------------------------

namespace kvt {

TDateTime TVLRData::Now() const {
    return Clock ? Clock() : DateTimeFromQDateTime(QDateTime::currentDateTime());
}

TKVValList* TVLRData::CreateListVal() {
    fListVal.push_back(std::make_unique<TKVValList>(this));
    return fListVal.back().get();
}

TKVAskField* TVLRData::CreateAskField() {
    fListAsk.push_back(std::make_unique<TKVAskField>(this, Now()));
    return fListAsk.back().get();
}

bool TVLRData::AddListVal(const QString& aName) {
    if (NameListExists(aName)) return false;
    TKVValList probe(this);
    probe.SetName(aName); // refuses an empty name before anything is added
    CreateListVal()->SetName(aName);
    return true;
}

bool TVLRData::AddAskVal(const QString& aName) {
    if (NameAskExists(aName)) return false;
    TKVAskField probe(this, 0);
    probe.SetName(aName);
    CreateAskField()->SetName(aName);
    return true;
}

void TVLRData::UnbindItems(TKVTFillType aFillType, const QString& aName) {
    if (!fOwner) return;
    const auto& items = fOwner->ItemList();
    for (size_t i = 0; i < items.size(); ++i) {
        auto* data = dynamic_cast<IKVTData*>(items[i].get());
        if (data && data->FillType() == aFillType &&
            data->FillName().compare(aName, Qt::CaseInsensitive) == 0)
            data->SetData(ftNone, QString(), QString());
    }
}

bool TVLRData::DeleteList(int32_t aIndex) {
    if (aIndex < 1 || aIndex > GetNumListVal()) return false;
    UnbindItems(ftList, fListVal[static_cast<size_t>(aIndex - 1)]->Name());
    fListVal.erase(fListVal.begin() + (aIndex - 1));
    return true;
}

bool TVLRData::DeleteAsk(int32_t aIndex) {
    if (aIndex < 1 || aIndex > GetNumQuestions()) return false;
    UnbindItems(ftAsk, fListAsk[static_cast<size_t>(aIndex - 1)]->Name());
    fListAsk.erase(fListAsk.begin() + (aIndex - 1));
    return true;
}

void TVLRData::ClearListVal() {
    fListVal.clear();
}

void TVLRData::ClearAskList() {
    fListAsk.clear();
}

bool TVLRData::NameListExists(const QString& aName) const {
    return GetListVal(aName) != nullptr;
}

bool TVLRData::NameAskExists(const QString& aName) const {
    return GetAskField(aName) != nullptr;
}

TKVValList* TVLRData::GetListVal(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetNumListVal()) return nullptr;
    return fListVal[static_cast<size_t>(aIndex - 1)].get();
}

TKVAskField* TVLRData::GetAskField(int32_t aIndex) const {
    if (aIndex < 1 || aIndex > GetNumQuestions()) return nullptr;
    return fListAsk[static_cast<size_t>(aIndex - 1)].get();
}

TKVValList* TVLRData::GetListVal(const QString& aName) const {
    for (const auto& l : fListVal)
        if (l->Name().compare(aName, Qt::CaseInsensitive) == 0) return l.get();
    return nullptr;
}

TKVAskField* TVLRData::GetAskField(const QString& aName) const {
    for (const auto& q : fListAsk)
        if (q->Name().compare(aName, Qt::CaseInsensitive) == 0) return q.get();
    return nullptr;
}

void TVLRData::ResetListAsk() {
    fHasList = false;
    fHasQuest = false;
    for (const auto& l : fListVal)
        l->SetActive(false);
    for (const auto& q : fListAsk)
        q->SetActive(false);
}

} // namespace kvt
