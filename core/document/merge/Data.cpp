#include "core/document/merge/Data.h"

#include "core/document/merge/Counter.h"
#include "core/document/merge/MergeHost.h"
#include "core/document/merge/MergeState.h"
#include "core/document/merge/PrintInfo.h"
#include "core/foundation/Msg.h"
#include "core/rtl/CsvFile.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/JsonFile.h"
#include "core/rtl/RecordPrimitives.h"
#include "core/rtl/StringList.h"
#include "core/rtl/TrimBlanks.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <limits>

namespace kvt {

namespace {

[[noreturn]] void RaiseMsg(const char* aKey) {
    throw Exception(TVLRMsg::GetErrorValue(QString::fromLatin1(aKey)));
}

int32_t Saturate(int64_t aValue) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, 0, std::numeric_limits<int32_t>::max()));
}

// Sums and products of label counts in 64 bits, saturated there too.
int64_t AddSat(int64_t a, int64_t b) {
    const int64_t limit = std::numeric_limits<int64_t>::max();
    return a > limit - b ? limit : a + b;
}

int64_t MulSat(int64_t a, int64_t b) {
    if (a <= 0 || b <= 0) return 0;
    const int64_t limit = std::numeric_limits<int64_t>::max();
    return a > limit / b ? limit : a * b;
}

// A copy count of 0 or less still prints the record once when the walk reaches it, so it
// counts as one label.
int32_t Copies(int64_t aValue) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(aValue, 1, std::numeric_limits<int32_t>::max()));
}

TKVTFieldType JsonFieldType(const TJson& aValue) {
    switch (JsonKind(aValue)) {
    case jkInt32: return ftInt;
    case jkInt64: return ftInt64;
    case jkFloat: return ftFloat;
    case jkBool: return ftBool;
    default: return ftString;
    }
}

void AddJsonFields(TVLRFields& aFields, const TJson& aObject) {
    for (auto it = aObject.begin(); it != aObject.end(); ++it) {
        TVLRFieldItem* f = aFields.Add();
        const QString key = FromUtf8(it.key());
        f->SetName(key);
        f->SetCaption(key);
        f->SetType(JsonFieldType(it.value()));
    }
}

// Controls off for the count, on again however it ends.
struct TControlsOff {
    TDataSet& ds;
    explicit TControlsOff(TDataSet& d) : ds(d) { ds.DisableControls(); }
    ~TControlsOff() { ds.EnableControls(); }
};

} // namespace

TVLRData::TVLRData(IVLRMergeHost* aOwner)
    : fOwner(aOwner), fDatasets(std::make_unique<TVLRDatasets>(GetOwner())),
      fFormatSettings(TFormatSettings::FromLocale(QLocale())) {}

TVLRData::~TVLRData() = default;

TVLRBaseLabel* TVLRData::GetOwner() const {
    return fOwner ? fOwner->Face() : nullptr;
}

void TVLRData::Assign(const TVLRData& aSource) {
    if (&aSource == this) return;
    fDatasets->Assign(*aSource.fDatasets);
    fJson = aSource.fJson;
    fJsonFileName = aSource.fJsonFileName;
    fSaveJson = aSource.fSaveJson;
    fCsvFileName = aSource.fCsvFileName;
    fCsvHeader = aSource.fCsvHeader;
    fCsvSep = aSource.fCsvSep;
    fCsvQuote = aSource.fCsvQuote;
    fType = aSource.fType;
    fLinkData = aSource.fLinkData;
    fDataSel = aSource.fDataSel;
    fFieldRepeat = aSource.fFieldRepeat;
}

void TVLRData::ClearSource() {
    fJson.clear();
    fJsonFileName.clear();
    fCsvFileName.clear();
    fCsvUnchecked = false;
}

// --- Settings ----------------------------------------------------------------------------------

QChar TVLRData::SeparatorChar(TKVTCsvSep aSep) {
    switch (aSep) {
    case scvComma: return u',';
    case scvTabulator: return u'\t';
    case scvSpace: return u' ';
    default: return u';';
    }
}

QChar TVLRData::QuoteChar(TKVTCsvQuote aQuote) {
    switch (aQuote) {
    case scqQuotes: return u'\'';
    case scqDoubleQuotes: return u'"';
    default: return QChar();
    }
}

bool TVLRData::LoadingOwner() const {
    return fOwner && fOwner->Loading();
}

void TVLRData::SetJson(const QString& aValue) {
    if (aValue == fJson) return;
    // A text without blanks to trim is shared, not copied: a large one is held once.
    const QStringView trimmed = TrimBlanks(aValue);
    fJson = trimmed.size() == aValue.size() ? aValue : trimmed.toString();
    fJsonFileName.clear();
    if (LoadingOwner()) return; // checked when loading ends
    CheckJson();
}

void TVLRData::SetJsonFile(const QString& aFileName) {
    TJsonFile file(aFileName);
    // Each array's first record, read before anything changes.
    std::vector<std::pair<QString, TJson>> firsts;
    for (const QString& name : file.Arrays()) {
        const int32_t a = file.FindArray(name);
        firsts.emplace_back(name, file.Record(a, 0));
    }
    DeleteBindings(dtyJson);
    for (const auto& [name, first] : firsts)
        AddJsonBinding(name, first);
    fJson.clear();
    fJsonFileName = aFileName;
}

void TVLRData::SetDataSel(const QString& aValue) {
    if (aValue == fDataSel) {
        // Picked again after its binding changed (records typed under the name of the
        // database read before): the kind follows the binding, as for any other pick. Without
        // a binding the kind the document was read with stays.
        if (const TVLRDatasetItem* b = GetDataset(aValue)) fType = b->DataType();
        return;
    }
    fDataSel = aValue;
    fType = dtyNone;
    if (const TVLRDatasetItem* b = GetDataset(aValue)) fType = b->DataType();
}

void TVLRData::MigrateDataSel(const QString& aValue) {
    if (aValue == fDataSel) return;
    fDataSel = aValue;
    fType = dtyDataset;
}

void TVLRData::CheckCsvSetting() {
    if (LoadingOwner()) {
        fCsvUnchecked = true;
        return;
    }
    CheckCsvFields();
}

void TVLRData::SetCsvFileName(const QString& aValue) {
    if (aValue == fCsvFileName) return;
    fCsvFileName = aValue;
    CheckCsvSetting();
}

void TVLRData::SetCsvSep(TKVTCsvSep aValue) {
    if (aValue == fCsvSep) return;
    fCsvSep = aValue;
    CheckCsvSetting();
}

void TVLRData::SetCsvHeader(bool aValue) {
    if (aValue == fCsvHeader) return;
    fCsvHeader = aValue;
    CheckCsvSetting();
}

void TVLRData::SetCsvQuote(TKVTCsvQuote aValue) {
    if (aValue == fCsvQuote) return;
    fCsvQuote = aValue;
    CheckCsvSetting();
}

bool TVLRData::SetCsvData(const QString& aFileName, bool aHeader, TKVTCsvSep aSep,
                          TKVTCsvQuote aQuote) {
    if (!QFile::exists(aFileName)) {
        fCsvFileName.clear();
        RaiseMsg("NoFile");
    }
    fCsvFileName = aFileName;
    fCsvHeader = aHeader;
    fCsvQuote = aQuote;
    if (aSep == scvNone) RaiseMsg("NoSep");
    fCsvSep = aSep;
    return CheckCsvFields();
}

bool TVLRData::SetCsvField(int32_t aIndex, TKVTFieldType aType) {
    TVLRDatasetItem* b = LastCsvBinding();
    if (aIndex < 0 || !b) return false;
    if (aIndex < b->Fields()->Count()) b->Fields()->Items(aIndex)->SetType(aType);
    return true;
}

// --- Field derivation --------------------------------------------------------------------------

TVLRDatasetItem* TVLRData::LastCsvBinding() const {
    for (int32_t i = fDatasets->Count() - 1; i >= 0; --i)
        if (fDatasets->Items(i)->DataType() == dtyCsv) return fDatasets->Items(i);
    return nullptr;
}

void TVLRData::DeleteBindings(TKVTDataType aType) {
    for (int32_t i = fDatasets->Count() - 1; i >= 0; --i)
        if (fDatasets->Items(i)->DataType() == aType) fDatasets->Delete(i);
}

void TVLRData::ReplaceCsvBinding(const std::vector<TFieldRec>& aFields) {
    for (int32_t i = fDatasets->Count() - 1; i >= 0; --i)
        if (fDatasets->Items(i)->DataType() == dtyCsv) {
            fDatasets->Delete(i);
            break;
        }
    TVLRDatasetItem* b = fDatasets->Add();
    b->SetCaption(TVLRMsg::GetDialogsValue(QStringLiteral("CsvFile")));
    b->SetDataType(dtyCsv);
    for (const TFieldRec& r : aFields) {
        TVLRFieldItem* f = b->Fields()->Add();
        f->SetCaption(r.Caption);
        f->SetName(r.Name);
        f->SetType(r.Type);
    }
}

std::unique_ptr<TCsvFile>
TVLRData::OpenCsv(const std::function<void(int32_t, const QStringList&)>& aEach) {
    if (!fReadInterrupt)
        return std::make_unique<TCsvFile>(fCsvFileName, SeparatorChar(fCsvSep),
                                          QuoteChar(fCsvQuote), fCsvHeader, aEach);
    return std::make_unique<TCsvFile>(fCsvFileName, SeparatorChar(fCsvSep), QuoteChar(fCsvQuote),
                                      fCsvHeader,
                                      [this, &aEach](int32_t aRecord, const QStringList& aCells) {
                                          fReadInterrupt();
                                          if (aEach) aEach(aRecord, aCells);
                                      });
}

bool TVLRData::CheckCsvFields() {
    if (!QFile::exists(fCsvFileName)) {
        fCsvFileName.clear();
        RaiseMsg("NoFile");
    }
    // The whole file is read: a damaged record is reported when the source is set, not in
    // the middle of a run.
    QStringList cells;
    const auto file = OpenCsv([&](int32_t aRecord, const QStringList& aCells) {
        if (aRecord == 1) cells = aCells;
    });
    DeleteBindings(dtyCsv);
    fCsvUnchecked = false;
    if (file->RecordCount() == 0) return true;
    std::vector<TFieldRec> fields;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const QString name =
            fCsvHeader ? cells[i]
                       : TVLRMsg::GetPropValue(QStringLiteral("Field")) + QString::number(i + 1);
        fields.push_back({name, name, ftString});
    }
    ReplaceCsvBinding(fields);
    return true;
}

void TVLRData::CheckJson() {
    if (CheckJsonAfterRead()) return;
    // Well-formed JSON of another kind (an array, a number) is no valid data source either.
    fJson.clear();
    RaiseMsg("NoJson");
}

void TVLRData::AddJsonBinding(const QString& aName, const TJson& aFirst) {
    TVLRDatasetItem* b = fDatasets->Add();
    b->SetCaption(aName);
    b->SetDataType(dtyJson);
    if (!aFirst.is_object()) return;
    AddJsonFields(*b->Fields(), aFirst);
    for (auto f = aFirst.begin(); f != aFirst.end(); ++f) {
        if (!f.value().is_array()) continue;
        TVLRDetailItem* d = b->DataDetails()->Add();
        d->SetCaption(FromUtf8(f.key()));
        d->SetDataType(dtyJson);
        if (!f.value().empty() && f.value().front().is_object())
            AddJsonFields(*d->Fields(), f.value().front());
    }
}

bool TVLRData::CheckJsonAfterRead() {
    DeleteBindings(dtyJson);
    // Checked whole, but only the first record of each array is built: a text of any size
    // needs no tree of its own.
    if (!fJson.startsWith(u'{') || !JsonAccepts(fJson)) return false;
    try {
        for (const auto& [key, span] : JsonMembers(fJson)) {
            if (fJson[span.Start] != u'[') continue;
            const std::vector<TJsonSpan> elements = JsonElements(fJson, span);
            AddJsonBinding(key,
                           elements.empty() ? TJson() : ParseJsonSpan(fJson, elements.front()));
        }
    } catch (const EReadError&) {
        DeleteBindings(dtyJson);
        return false;
    }
    return true;
}

// --- Navigation --------------------------------------------------------------------------------

int32_t TVLRData::Repetition() const {
    return fOwner ? fOwner->MergeState().PrintInfo()->Repetition() : 1;
}

const TJson* TVLRData::JsonRecordAt(int32_t aIndex) const {
    if (aIndex < 0 || aIndex >= JsonRecordCount()) return nullptr;
    if (aIndex != fJsonRecordIndex) {
        // Forgotten first: a record that cannot be read leaves none current.
        fJsonRecordIndex = -1;
        fJsonRecord = fJsonFile
                          ? fJsonFile->Record(fJsonFileArray, aIndex)
                          : ParseJsonSpan(fJsonText, fJsonRecords[static_cast<size_t>(aIndex)]);
        fJsonRecordIndex = aIndex;
    }
    return &fJsonRecord;
}

const TJson* TVLRData::CurrentJsonRecord() const {
    return JsonRecordAt(fPos - 1);
}

int32_t TVLRData::JsonRecordCount() const {
    if (fJsonFile) return fJsonFile->RecordCount(fJsonFileArray);
    return Saturate(static_cast<int64_t>(fJsonRecords.size()));
}

int32_t TVLRData::JsonRepeatOf(int32_t aIndex) const {
    const TJson* rec = JsonRecordAt(aIndex);
    if (!rec) return 1;
    const TJson* v = JsonFind(*rec, ToUtf8(fFieldRepeat));
    if (!v) return 1;
    switch (JsonKind(*v)) {
    case jkInt32:
    case jkInt64: return Copies(v->get<int64_t>());
    case jkUInt64: return Copies(std::numeric_limits<int64_t>::max());
    default: return 1; // not a number of copies
    }
}

int32_t TVLRData::CsvRepeatOf(const QStringList& aCells) const {
    if (fPosCsvRepeat < 0 || fPosCsvRepeat >= aCells.size()) return 1;
    bool ok = false;
    const qlonglong n = aCells[fPosCsvRepeat].trimmed().toLongLong(&ok);
    return ok ? Copies(n) : 1;
}

int32_t TVLRData::CsvLines() const {
    return fCsvFile ? fCsvFile->RecordCount() : 0;
}

int32_t TVLRData::DatasetRepeat() {
    if (!fDataset) return Repetition();
    if (!fFieldRepeat.isEmpty()) {
        const int32_t i = fDataset->FindField(fFieldRepeat);
        if (i >= 0) return Copies(fDataset->AsLargeInt(i));
        fFieldRepeat.clear();
    }
    return Repetition();
}

void TVLRData::SplitCsvLine(int32_t aLine) {
    if (aLine >= 1 && aLine <= CsvLines())
        fCsvFields = fCsvFile->Record(aLine);
    else
        fCsvFields.clear();
}

void TVLRData::Reset() {
    fCopyStarts.clear();
    fCopyCounts.clear();
    // The copy counts of a FieldRepeat run, so that GoToPage need not walk.
    int64_t sum = 0;
    const auto count = [&](int32_t aCopies) {
        fCopyStarts.push_back(sum);
        fCopyCounts.push_back(aCopies);
        sum = AddSat(sum, aCopies);
    };
    fPos = 1;
    fPosRepeat = 1;
    fRecordRepeat = 1;
    fNumlabels = 0;
    fHasData = true;
    if (!fLinkData || fType == dtyNone) {
        fNumlabels = fOwner ? fOwner->MergeState().PrintInfo()->NumLabs() : 0;
        return;
    }
    switch (fType) {
    case dtyDataset: {
        const TVLRDatasetItem* b = GetDataset(fDataSel);
        fDataset = b ? b->Dataset() : nullptr;
        if (!fDataset) {
            fHasData = false;
            return;
        }
        fDataset->First();
        fRecordRepeat = DatasetRepeat();
        {
            TControlsOff off(*fDataset);
            for (fDataset->First(); !fDataset->Eof(); fDataset->Next())
                count(DatasetRepeat());
            fDataset->First();
        }
        // A FieldRepeat the dataset does not have was dropped on the way: no copy table then.
        if (fFieldRepeat.isEmpty()) {
            fCopyStarts.clear();
            fCopyCounts.clear();
        }
        fNumlabels = Saturate(sum);
        fHasData = fDataset->RecordCount() > 0;
        return;
    }
    case dtyJson: {
        fJsonRecords.clear();
        fJsonRecordIndex = -1;
        fJsonRecord = TJson();
        fJsonFile.reset();
        fJsonFileArray = -1;
        fJsonText.clear();
        if (!fJsonFileName.isEmpty()) {
            // Checked again for the run: a damaged file stops it before a label is made.
            fHasData = false;
            auto file = std::make_unique<TJsonFile>(fJsonFileName);
            const int32_t array = file->FindArray(fDataSel);
            if (const int32_t bad = file->FirstNonObject(array); bad >= 0)
                throw Exception(file->Where(array, bad) +
                                QStringLiteral(": a record that is not a JSON object"));
            fJsonFile = std::move(file);
            fJsonFileArray = array;
        } else {
            // The text stays as it is for the run, whatever the document's text does meanwhile.
            fJsonText = fJson;
            try {
                if (!fJsonText.startsWith(u'{') || !JsonAccepts(fJsonText))
                    throw EReadError(QString());
                for (const auto& [key, span] : JsonMembers(fJsonText))
                    if (key == fDataSel) {
                        fJsonRecords = JsonElements(fJsonText, span);
                        break;
                    }
            } catch (const EReadError&) {
                fJsonRecords.clear();
                fHasData = false;
                return;
            }
        }
        const int32_t records = JsonRecordCount();
        if (!fFieldRepeat.isEmpty()) {
            const TJson* first = CurrentJsonRecord();
            if (first && first->is_object() && !JsonFind(*first, ToUtf8(fFieldRepeat)))
                fFieldRepeat.clear();
        }
        if (fFieldRepeat.isEmpty()) {
            fRecordRepeat = Repetition();
            fNumlabels = Saturate(MulSat(records, Repetition()));
        } else {
            fRecordRepeat = JsonRepeatOf(0);
            for (int32_t i = 0; i < records; ++i)
                count(JsonRepeatOf(i));
            fNumlabels = Saturate(sum);
        }
        fHasData = records >= 1;
        return;
    }
    case dtyCsv: {
        fPosCsvRepeat = -1;
        fCsvFile.reset();
        fCsvFields.clear();
        if (!QFile::exists(fCsvFileName)) {
            fHasData = false;
            RaiseMsg("NoFile");
        }
        // Settings stored while the document loaded are checked now.
        if (fCsvUnchecked) CheckCsvFields();
        if (fCsvHeader) fPos = 2;
        if (!fFieldRepeat.isEmpty()) fPosCsvRepeat = GetCsvPos(fFieldRepeat);
        const int32_t first = fCsvHeader ? 2 : 1;
        fCsvFile = OpenCsv([&](int32_t aRecord, const QStringList& aCells) {
            if (fPosCsvRepeat >= 0 && aRecord >= first) count(CsvRepeatOf(aCells));
        });
        const int32_t lines = CsvLines();
        SplitCsvLine(fPos);
        if (fPosCsvRepeat < 0) {
            fRecordRepeat = Repetition();
            fNumlabels = Saturate(MulSat(std::max(0, lines - first + 1), Repetition()));
        } else {
            fRecordRepeat = CsvRepeatOf(fCsvFields);
            fNumlabels = Saturate(sum);
        }
        fHasData = fNumlabels > 0;
        return;
    }
    default: return;
    }
}

void TVLRData::First() {
    fPos = 1;
    fPosRepeat = 1;
    fRecordRepeat = 1;
    if (fLinkData) {
        switch (fType) {
        case dtyDataset:
            if (fDataset) {
                fDataset->First();
                fRecordRepeat = DatasetRepeat();
            }
            break;
        case dtyJson: {
            const TJson* rec = CurrentJsonRecord();
            const bool has = !fFieldRepeat.isEmpty() && rec && rec->is_object() &&
                             JsonFind(*rec, ToUtf8(fFieldRepeat));
            fRecordRepeat = has ? JsonRepeatOf(0) : Repetition();
            break;
        }
        case dtyCsv:
            if (fCsvHeader) fPos = 2;
            SplitCsvLine(fPos);
            fRecordRepeat = fPosCsvRepeat < 0 ? Repetition() : CsvRepeatOf(fCsvFields);
            break;
        default: break;
        }
    }
    if (!fOwner) return;
    const TVLRMergeState& merge = fOwner->MergeState();
    const TKVTFillType fill = merge.PrintInfo()->FillType();
    if (fill == ftCounter || fill == ftFieldCount || fill == ftJsonCount || fill == ftCsvCount)
        for (const auto& c : merge.Counters())
            if (c->Active()) c->Reset();
}

void TVLRData::Next() {
    if (!fLinkData) return;
    if (fPosRepeat < fRecordRepeat) {
        ++fPosRepeat;
        return;
    }
    switch (fType) {
    case dtyDataset:
        if (fDataset && !fDataset->Eof()) {
            const int32_t before = fDataset->RecNo();
            fDataset->Next();
            if (fDataset->RecNo() != before) ++fPos;
        }
        fRecordRepeat = DatasetRepeat();
        break;
    case dtyJson:
        if (fPos < JsonRecordCount()) ++fPos;
        fRecordRepeat = fFieldRepeat.isEmpty() ? Repetition() : JsonRepeatOf(fPos - 1);
        break;
    case dtyCsv:
        if (fPos < CsvLines()) {
            ++fPos;
            SplitCsvLine(fPos);
        }
        fRecordRepeat = fPosCsvRepeat < 0 ? Repetition() : CsvRepeatOf(fCsvFields);
        break;
    default: return;
    }
    fPosRepeat = 1;
}

void TVLRData::SetPos(int32_t aRecord) {
    MovePos(aRecord);
}

bool TVLRData::MovePos(int32_t aRecord) {
    if (!fLinkData || aRecord < 1) return false;
    bool taken = false;
    switch (fType) {
    case dtyDataset:
        if (fDataset && fDataset->RecordCount() >= aRecord && fDataset->MoveTo(aRecord)) {
            fPos = aRecord;
            taken = true;
        }
        break;
    case dtyJson:
        if (aRecord <= JsonRecordCount()) {
            fPos = aRecord;
            taken = true;
        }
        break;
    case dtyCsv: {
        const int32_t lines = CsvLines();
        if (!fCsvHeader && aRecord <= lines) {
            fPos = aRecord;
            taken = true;
        } else if (fCsvHeader && aRecord <= lines - 1) {
            fPos = aRecord + 1;
            taken = true;
        }
        if (taken) SplitCsvLine(fPos);
        break;
    }
    default: break;
    }
    if (taken) fPosRepeat = 1;
    return taken;
}

int32_t TVLRData::FirstDetail(const QString& aCaption) {
    TVLRDetailItem* d = GetDetail(aCaption);
    if (!d) return 0;
    switch (d->DataType()) {
    case dtyDataset:
        if (!d->Dataset()) return 0;
        d->Dataset()->First();
        return d->Dataset()->RecordCount();
    case dtyJson: {
        d->SetPos(0);
        const TJson* rec = CurrentJsonRecord();
        const TJson* rows = rec ? JsonFind(*rec, ToUtf8(d->Caption())) : nullptr;
        return rows && rows->is_array() ? Saturate(static_cast<int64_t>(rows->size())) : 0;
    }
    default: return 0;
    }
}

void TVLRData::NextDetail(const QString& aCaption) {
    TVLRDetailItem* d = GetDetail(aCaption);
    if (!d) return;
    if (d->DataType() == dtyDataset) {
        if (d->Dataset() && !d->Dataset()->Eof()) d->Dataset()->Next();
    } else if (d->DataType() == dtyJson) {
        const TJson* rec = CurrentJsonRecord();
        const TJson* rows = rec ? JsonFind(*rec, ToUtf8(d->Caption())) : nullptr;
        const int64_t len = rows && rows->is_array() ? static_cast<int64_t>(rows->size()) : 0;
        if (d->Pos() + 1 <= len) d->SetPos(d->Pos() + 1);
    }
}

// --- Lookups -----------------------------------------------------------------------------------

TDataSet* TVLRData::CurrentDataset() const {
    if (fDataSel.isEmpty() || fType != dtyDataset) return nullptr;
    const TVLRDatasetItem* b = GetDataset(fDataSel);
    return b ? b->Dataset() : nullptr;
}

TVLRDatasetItem* TVLRData::GetDataset(const QString& aName) const {
    for (int32_t i = 0; i < fDatasets->Count(); ++i)
        if (fDatasets->Items(i)->Caption().compare(aName, Qt::CaseInsensitive) == 0)
            return fDatasets->Items(i);
    return nullptr;
}

TVLRDetailItem* TVLRData::GetDetail(const QString& aName) const {
    if (fDataSel.isEmpty()) return nullptr;
    const TVLRDatasetItem* b = GetDataset(fDataSel);
    if (!b) return nullptr;
    for (int32_t i = 0; i < b->DataDetails()->Count(); ++i)
        if (b->DataDetails()->Items(i)->Caption().compare(aName, Qt::CaseInsensitive) == 0)
            return b->DataDetails()->Items(i);
    return nullptr;
}

int32_t TVLRData::GetCsvPos(const QString& aField) const {
    if (fDataSel.isEmpty()) return -1;
    const TVLRDatasetItem* b = GetDataset(fDataSel);
    if (!b) return -1;
    for (int32_t i = 0; i < b->Fields()->Count(); ++i)
        if (b->Fields()->Items(i)->Caption().compare(aField, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// --- Records -----------------------------------------------------------------------------------

void TVLRData::WriteData(TBinaryWriter& bW) const {
    WriteOrdinal<int16_t>(bW, fType);
    bW.WriteBoolean(fLinkData);
    bW.WriteString(fDataSel);
    bW.WriteString(fFieldRepeat);
    bW.WriteBoolean(fSaveJson);
    if (fSaveJson) bW.WriteString(fJson);
    WriteOrdinal<int16_t>(bW, fCsvSep);
    WriteOrdinal<int16_t>(bW, fCsvQuote);
    bW.WriteString(fCsvFileName);
    bW.WriteBoolean(fCsvHeader);
    const TVLRDatasetItem* csv = LastCsvBinding();
    const int32_t n = csv ? csv->Fields()->Count() : 0;
    bW.WriteInt32(n);
    for (int32_t i = 0; i < n; ++i) {
        const TVLRFieldItem* f = csv->Fields()->Items(i);
        bW.WriteString(f->Caption());
        bW.WriteString(f->Name());
        WriteOrdinal<int16_t>(bW, f->FieldType());
    }
    if (!fOwner || fOwner->EditorMode() != emLabelling) return;
    bW.WriteInt32(GetNumListVal());
    for (const auto& l : fListVal)
        l->WriteData(bW);
    bW.WriteInt32(GetNumQuestions());
    for (const auto& q : fListAsk)
        q->WriteData(bW);
}

void TVLRData::ReadData(int32_t aVersion, TBinaryReader& bR) {
    const int32_t limit = std::numeric_limits<int32_t>::max();
    const TKVTDataType type = ReadOrdinal<int16_t>(bR, dtyCsv, "DataType");
    const bool linkData = bR.ReadBoolean();
    QString dataSel = bR.ReadString();
    QString fieldRepeat = bR.ReadString();
    const bool saveJson = bR.ReadBoolean();
    QString json = saveJson ? bR.ReadString() : fJson;
    const TKVTCsvSep sep = ReadOrdinal<int16_t>(bR, scvSpace, "CsvSep");
    const TKVTCsvQuote quote = ReadOrdinal<int16_t>(bR, scqDoubleQuotes, "CsvQuote");
    QString fileName = bR.ReadString();
    const bool header = bR.ReadBoolean();
    std::vector<TFieldRec> fields;
    for (int32_t n = bR.ReadCount(limit, "CSV field count"); n > 0; --n) {
        TFieldRec r;
        r.Caption = bR.ReadString();
        r.Name = bR.ReadString();
        r.Type = ReadOrdinal<int16_t>(bR, ftBlobImg, "FieldType");
        fields.push_back(std::move(r));
    }
    std::vector<std::unique_ptr<TKVValList>> lists;
    std::vector<std::unique_ptr<TKVAskField>> questions;
    if (fOwner && fOwner->EditorMode() == emLabelling) {
        for (int32_t n = bR.ReadCount(limit, "value list count"); n > 0; --n) {
            lists.push_back(std::make_unique<TKVValList>(this));
            lists.back()->ReadData(aVersion, bR);
        }
        for (int32_t n = bR.ReadCount(limit, "question count"); n > 0; --n) {
            questions.push_back(std::make_unique<TKVAskField>(this, Now()));
            questions.back()->ReadData(aVersion, bR);
        }
    }
    // Everything read: now the source changes.
    fType = type;
    fLinkData = linkData;
    fDataSel = std::move(dataSel);
    fFieldRepeat = std::move(fieldRepeat);
    fSaveJson = saveJson;
    fJson = std::move(json);
    fCsvSep = sep;
    fCsvQuote = quote;
    fCsvFileName = std::move(fileName);
    fCsvHeader = header;
    if (!fields.empty()) ReplaceCsvBinding(fields);
    for (auto& l : lists)
        fListVal.push_back(std::move(l));
    for (auto& q : questions)
        fListAsk.push_back(std::move(q));
}

void TVLRData::WriteJson(TJson& aDocument) const {
    TJson o = TJson::object();
    SetJsonOrdinal(o, "DataType", fType);
    o["LinkData"] = fLinkData;
    o["DataSource"] = ToUtf8(fDataSel);
    o["FieldRepeat"] = ToUtf8(fFieldRepeat);
    o["SaveJson"] = fSaveJson;
    if (fSaveJson) o["DataJson"] = ToUtf8(fJson);
    o["CsvFileName"] = ToUtf8(fCsvFileName);
    o["CsvHeader"] = fCsvHeader;
    SetJsonOrdinal(o, "CsvSeparator", fCsvSep);
    SetJsonOrdinal(o, "CsvQuote", fCsvQuote);
    TJson fields = TJson::array();
    if (const TVLRDatasetItem* csv = LastCsvBinding())
        for (int32_t i = 0; i < csv->Fields()->Count(); ++i)
            csv->Fields()->Items(i)->WriteJson(fields);
    o["CsvFields"] = std::move(fields);
    if (fOwner && fOwner->EditorMode() == emLabelling) {
        TJson lists = TJson::array();
        for (const auto& l : fListVal)
            l->WriteJson(lists);
        o["ValList"] = std::move(lists);
        TJson asks = TJson::array();
        for (const auto& q : fListAsk)
            q->WriteJson(asks);
        o["ListAsk"] = std::move(asks);
    }
    aDocument["Data"] = std::move(o);
}

void TVLRData::ReadJson(int32_t aVersion, const TJson& aObj) {
    const TKVTDataType type = JsonOrdinal(aObj, "DataType", dtyCsv);
    const bool saveJson = JsonBool(aObj, "SaveJson");
    QString json = saveJson ? JsonString(aObj, "DataJson") : fJson;
    const TKVTCsvSep sep = JsonOrdinal(aObj, "CsvSeparator", scvSpace);
    const TKVTCsvQuote quote = JsonOrdinal(aObj, "CsvQuote", scqDoubleQuotes);
    std::vector<TFieldRec> fields;
    if (const TJson* arr = JsonArray(aObj, "CsvFields"))
        for (const TJson& e : *arr) {
            TVLRFieldItem f(nullptr);
            f.ReadJson(aVersion, e);
            fields.push_back({f.Caption(), f.Name(), f.FieldType()});
        }
    std::vector<std::unique_ptr<TKVValList>> lists;
    std::vector<std::unique_ptr<TKVAskField>> questions;
    if (fOwner && fOwner->EditorMode() == emLabelling) {
        if (const TJson* arr = JsonArray(aObj, "ValList"))
            for (const TJson& e : *arr) {
                lists.push_back(std::make_unique<TKVValList>(this));
                lists.back()->ReadJson(aVersion, e);
            }
        if (const TJson* arr = JsonArray(aObj, "ListAsk"))
            for (const TJson& e : *arr) {
                questions.push_back(std::make_unique<TKVAskField>(this, Now()));
                questions.back()->ReadJson(aVersion, e);
            }
    }
    fType = type;
    fLinkData = JsonBool(aObj, "LinkData");
    fDataSel = JsonString(aObj, "DataSource");
    fFieldRepeat = JsonString(aObj, "FieldRepeat");
    fSaveJson = saveJson;
    fJson = std::move(json);
    fCsvFileName = JsonString(aObj, "CsvFileName");
    fCsvHeader = JsonBool(aObj, "CsvHeader");
    fCsvSep = sep;
    fCsvQuote = quote;
    if (!fields.empty()) ReplaceCsvBinding(fields);
    for (auto& l : lists)
        fListVal.push_back(std::move(l));
    for (auto& q : questions)
        fListAsk.push_back(std::move(q));
}

} // namespace kvt
