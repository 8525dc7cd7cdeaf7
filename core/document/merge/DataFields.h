#pragma once

// What the data source knows of its records: the dataset bindings (one per master source) with
// their details and field descriptions, and the two lists of print-time inputs, the named value
// lists and the questions.

#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Format.h"
#include "core/rtl/Json.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kvt {

class TDataSet;
class TVLRBaseLabel;
class TVLRData;
class TVLRDataItem;
class TVLRDatasetItem;

// The owned collections: items made by Add and Insert belong to the collection, each knows its
// collection and the collection its owner. Indexes count from 0; a bad index raises EListError.
template <typename TCollection, typename TItem, typename TOwner> class TVLROwnedCollection {
public:
    explicit TVLROwnedCollection(TOwner* aOwner) : fOwner(aOwner) {}
    TVLROwnedCollection(const TVLROwnedCollection&) = delete;
    TVLROwnedCollection& operator=(const TVLROwnedCollection&) = delete;

    TOwner* GetOwner() const { return fOwner; }
    int32_t Count() const { return static_cast<int32_t>(fItems.size()); }
    TItem* Items(int32_t aIndex) const;
    TItem* operator[](int32_t aIndex) const { return Items(aIndex); }
    TItem* Add() { return Insert(Count()); }
    TItem* Insert(int32_t aIndex);
    // Copies aValue into the item at aIndex.
    void SetItems(int32_t aIndex, const TItem& aValue) { Items(aIndex)->Assign(aValue); }
    void Delete(int32_t aIndex);
    void Clear() { fItems.clear(); }
    // Replaces the items by copies of aSource's.
    void Assign(const TCollection& aSource);

private:
    TOwner* fOwner;
    std::vector<std::unique_ptr<TItem>> fItems;
};

class TVLRFields;

// One field of a binding: its name in the source, the caption items address it by, its type.
class TVLRFieldItem {
public:
    explicit TVLRFieldItem(TVLRFields* aCollection) : fOwner(aCollection) {}

    void Assign(const TVLRFieldItem& aSource);
    QString GetDisplayName() const;
    TVLRFields* Collection() const { return fOwner; }

    const QString& Name() const { return fName; }
    // Stores the name; on a dataset binding types the field from the dataset's field of that
    // name (which must exist: the dataset's "not found" error otherwise), elsewhere ftString.
    // An empty caption takes the name.
    void SetName(const QString& aValue);
    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aValue) { fCaption = aValue; }
    TKVTFieldType FieldType() const { return fFieldType; }
    void SetType(TKVTFieldType aValue) { fFieldType = aValue; }
    void SetFieldType(TKVTFieldType aValue) { SetType(aValue); }
    bool FloatAsDateTime() const { return fFloatAsDateTime; }
    void SetFloatAsDateTime(bool aValue) { fFloatAsDateTime = aValue; }

    // One object {"Name", "Caption", "FieldType"} appended to aArray.
    void WriteJson(TJson& aArray) const;
    // Stores the three keys directly; a FieldType outside the enumeration raises EReadError.
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    TVLRFields* fOwner;
    QString fName;
    QString fCaption;
    TKVTFieldType fFieldType = ftString;
    bool fFloatAsDateTime = false;
};

class TVLRFields : public TVLROwnedCollection<TVLRFields, TVLRFieldItem, TVLRDataItem> {
public:
    using TVLROwnedCollection::TVLROwnedCollection;
};

// A binding: a named source of records of one kind with its field descriptions.
class TVLRDataItem {
public:
    TVLRDataItem();
    virtual ~TVLRDataItem() = default;
    TVLRDataItem(const TVLRDataItem&) = delete;
    TVLRDataItem& operator=(const TVLRDataItem&) = delete;

    // Dataset (the reference), Caption and DataType; not the fields.
    virtual void Assign(const TVLRDataItem& aSource);

    const QString& Caption() const { return fCaption; }
    void SetCaption(const QString& aValue) { fCaption = aValue; }
    TDataSet* Dataset() const { return fDataset; }
    // Binds a dataset (not owned): the kind becomes dtyDataset, an empty caption takes the
    // dataset's name, and a binding without fields gets one per field of the dataset, typed.
    void SetDataset(TDataSet* aDataset);
    TKVTDataType DataType() const { return fType; }
    void SetDataType(TKVTDataType aValue) { fType = aValue; }
    TVLRFields* Fields() const { return fFields.get(); }
    void SetFields(const TVLRFields& aValue) { fFields->Assign(aValue); }

private:
    QString fCaption;
    TDataSet* fDataset = nullptr;
    TKVTDataType fType = dtyNone;
    std::unique_ptr<TVLRFields> fFields;
};

class TVLRDetails;

// A detail of a master binding: the rows of tables and poly-texts.
class TVLRDetailItem : public TVLRDataItem {
public:
    explicit TVLRDetailItem(TVLRDetails* aCollection) : fOwner(aCollection) {}
    // The source's fields, then the binding copy; Pos is run state and stays.
    void Assign(const TVLRDataItem& aSource) override;
    TVLRDetails* Collection() const { return fOwner; }

    // 0-based current row of a JSON detail.
    int32_t Pos() const { return fPos; }
    void SetPos(int32_t aValue) { fPos = aValue; }

private:
    TVLRDetails* fOwner;
    int32_t fPos = 0;
};

class TVLRDetails : public TVLROwnedCollection<TVLRDetails, TVLRDetailItem, TVLRDatasetItem> {
public:
    using TVLROwnedCollection::TVLROwnedCollection;
};

class TVLRDatasets;

// A master binding with its details.
class TVLRDatasetItem : public TVLRDataItem {
public:
    explicit TVLRDatasetItem(TVLRDatasets* aCollection);
    // The source's fields; from a master binding also its details.
    void Assign(const TVLRDataItem& aSource) override;
    TVLRDatasets* Collection() const { return fOwner; }

    TVLRDetails* DataDetails() const { return fDetails.get(); }
    void SetDetails(const TVLRDetails& aValue) { fDetails->Assign(aValue); }

private:
    TVLRDatasets* fOwner;
    std::unique_ptr<TVLRDetails> fDetails;
};

class TVLRDatasets : public TVLROwnedCollection<TVLRDatasets, TVLRDatasetItem, TVLRBaseLabel> {
public:
    using TVLROwnedCollection::TVLROwnedCollection;
};

// A named list of values offered at print time.
class TKVValList {
public:
    // Made by TVLRData::CreateListVal, which appends it to the source's lists.
    explicit TKVValList(TVLRData* aOwner) : fOwner(aOwner) {}

    const QString& Name() const { return fName; }
    // Refuses an empty name ("The text cannot be empty") and one that another list of the
    // source holds in any case ("The name must be unique").
    void SetName(const QString& aValue);
    const QString& AnsText() const { return fAnsText; }
    void SetAnsText(const QString& aValue) { fAnsText = aValue; }
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }
    const QStringList& Values() const { return fValues; }

    // Values compare without regard to case.
    void AddValue(const QString& aValue);
    bool DeleteValue(const QString& aValue);
    void AssignValues(const QStringList& aStrings) { fValues = aStrings; }

    // Name, then the values as one text, each followed by CR LF.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    void WriteJson(TJson& aArray) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    TVLRData* fOwner;
    QString fName;
    QString fAnsText;
    bool fActive = false;
    QStringList fValues;
};

// A named question put to the user at print time.
class TKVAskField {
public:
    // Made by TVLRData::CreateAskField; the date-time answer starts at the source's clock.
    TKVAskField(TVLRData* aOwner, TDateTime aNow) : fOwner(aOwner), fAnsDT(aNow) {}

    const QString& Name() const { return fName; }
    // The same rules as a value list's name, among the questions.
    void SetName(const QString& aValue);
    const QString& Question() const { return fQuestion; }
    void SetQuestion(const QString& aValue) { fQuestion = aValue; }
    const QString& AnsText() const { return fAnsText; }
    void SetAnsText(const QString& aValue) { fAnsText = aValue; }
    int32_t AnsInt() const { return fAnsInt; }
    void SetAnsInt(int32_t aValue) { fAnsInt = aValue; }
    TDateTime AnsDateTime() const { return fAnsDT; }
    void SetAnsDateTime(TDateTime aValue) { fAnsDT = aValue; }
    double AnsNumber() const { return fAnsNumber; }
    void SetAnsNumber(double aValue) { fAnsNumber = aValue; }
    TKVTAskType AskType() const { return fAskType; }
    void SetAskType(TKVTAskType aValue) { fAskType = aValue; }
    bool Active() const { return fActive; }
    void SetActive(bool aValue) { fActive = aValue; }

    // Int16 AskType, Name, Question; the answers are not stored.
    void WriteData(TBinaryWriter& bW) const;
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    void WriteJson(TJson& aArray) const;
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    TVLRData* fOwner;
    QString fName;
    QString fQuestion;
    QString fAnsText;
    int32_t fAnsInt = 0;
    TDateTime fAnsDT;
    double fAnsNumber = 0;
    TKVTAskType fAskType = atText;
    bool fActive = false;
};

// --- Collection template ---------------------------------------------------------------------

namespace detail {
[[noreturn]] void RaiseCollectionIndex(int32_t aIndex, int32_t aCount);
}

template <typename C, typename T, typename O>
T* TVLROwnedCollection<C, T, O>::Items(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) detail::RaiseCollectionIndex(aIndex, Count());
    return fItems[static_cast<size_t>(aIndex)].get();
}

template <typename C, typename T, typename O>
T* TVLROwnedCollection<C, T, O>::Insert(int32_t aIndex) {
    if (aIndex < 0 || aIndex > Count()) detail::RaiseCollectionIndex(aIndex, Count());
    auto item = std::make_unique<T>(static_cast<C*>(this));
    T* raw = item.get();
    fItems.insert(fItems.begin() + aIndex, std::move(item));
    return raw;
}

template <typename C, typename T, typename O>
void TVLROwnedCollection<C, T, O>::Delete(int32_t aIndex) {
    if (aIndex < 0 || aIndex >= Count()) detail::RaiseCollectionIndex(aIndex, Count());
    fItems.erase(fItems.begin() + aIndex);
}

template <typename C, typename T, typename O>
void TVLROwnedCollection<C, T, O>::Assign(const C& aSource) {
    if (static_cast<const void*>(&aSource) == static_cast<const void*>(this)) return;
    Clear();
    for (int32_t i = 0; i < aSource.Count(); ++i)
        Add()->Assign(*aSource.Items(i));
}

} // namespace kvt
