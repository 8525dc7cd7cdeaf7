#pragma once

// The print-merge data source of a document: where the records come from (a dataset, JSON text,
// a CSV file or the application), which record and which copy of it is current, how many
// labels the run needs, and the value lists and questions asked at print time. Nothing of it is
// used unless LinkData is set.

#include "core/document/merge/DataFields.h"
#include "core/foundation/Types.h"
#include "core/rtl/BinaryStream.h"
#include "core/rtl/Format.h"
#include "core/rtl/Json.h"
#include "core/rtl/JsonSpan.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kvt {

class IVLRMergeHost;
class TCsvFile;
class TDataSet;
class TJsonFile;
class TVLRBaseLabel;

class TVLRData {
public:
    explicit TVLRData(IVLRMergeHost* aOwner);
    ~TVLRData();

    TVLRData(const TVLRData&) = delete;
    TVLRData& operator=(const TVLRData&) = delete;

    // Copies the bindings and the source settings, each stored directly; value lists, questions
    // and the run state are not copied.
    void Assign(const TVLRData& aSource);

    TVLRBaseLabel* GetOwner() const;
    // The document's clear: no JSON text and no CSV file, stored directly (the setters would
    // check the emptied text and file and raise).
    void ClearSource();

    // --- Settings ----------------------------------------------------------------------------
    TVLRDatasets* Datasets() const { return fDatasets.get(); }
    void SetDatasets(const TVLRDatasets& aValue) { fDatasets->Assign(aValue); }
    const QString& Json() const { return fJson; }
    // Trims the text and rebuilds the JSON bindings (CheckJson) when it changed. The text is
    // the source from then on, in place of a JSON file.
    void SetJson(const QString& aValue);
    // Records read from a JSON file as the run reaches them, in place of the Json text (which
    // is emptied): the file is checked whole and the JSON bindings are rebuilt from it; a damaged
    // file raises Exception naming the file, line and record and changes nothing. Not part of
    // the records: an application names the file again after loading.
    void SetJsonFile(const QString& aFileName);
    const QString& JsonFileName() const { return fJsonFileName; }
    TKVTDataType DataType() const { return fType; }
    bool LinkData() const { return fLinkData; }
    void SetLinkData(bool aValue) { fLinkData = aValue; }
    bool SaveJson() const { return fSaveJson; }
    void SetSaveJson(bool aValue) { fSaveJson = aValue; }
    const QString& DataSel() const { return fDataSel; }
    // Selects the binding of that caption (without regard to case) and takes its kind.
    void SetDataSel(const QString& aValue);
    // Selects a dataset binding without looking it up.
    void MigrateDataSel(const QString& aValue);
    const QString& FieldRepeat() const { return fFieldRepeat; }
    void SetFieldRepeat(const QString& aValue) { fFieldRepeat = aValue; }

    // The CSV setters store and rebuild the CSV binding from the file; a missing file clears
    // CsvFileName and raises "File does not exist". While the document loads they only store:
    // the file is checked at the next Reset, so a form whose file is absent still opens.
    const QString& CsvFileName() const { return fCsvFileName; }
    void SetCsvFileName(const QString& aValue);
    TKVTCsvSep CsvSep() const { return fCsvSep; }
    void SetCsvSep(TKVTCsvSep aValue);
    bool CsvHeader() const { return fCsvHeader; }
    void SetCsvHeader(bool aValue);
    TKVTCsvQuote CsvQuote() const { return fCsvQuote; }
    void SetCsvQuote(TKVTCsvQuote aValue);
    bool SetCsvData(const QString& aFileName, bool aHeader, TKVTCsvSep aSep, TKVTCsvQuote aQuote);
    // Types the CSV field aIndex (0-based) of the CSV binding; false for a negative index or
    // without a CSV binding, true (and nothing changes) beyond the fields.
    bool SetCsvField(int32_t aIndex, TKVTFieldType aType);
    // Asked once a record while a CSV file is read (a new source, a run's preparation): a job
    // or a program ends a long read by raising its own exception from it. Empty: nothing is
    // asked. Not copied by Assign.
    void SetReadInterrupt(std::function<void()> aCheck) { fReadInterrupt = std::move(aCheck); }

    // The separator and quote characters of the settings; a null QChar for no quoting.
    static QChar SeparatorChar(TKVTCsvSep aSep);
    static QChar QuoteChar(TKVTCsvQuote aQuote);

    // --- Field derivation ----------------------------------------------------------------------
    bool CheckCsvFields();
    // Rebuilds the JSON bindings; a text that is not a JSON object clears Json and raises
    // "Not a valid JSON", or, for well-formed JSON of another kind (an array, a number), that
    // it is no object of records.
    void CheckJson();
    // At the end of a read: rebuilds the JSON bindings when the text parses, else drops them,
    // keeping the text and raising nothing, so a damaged text never stops a document opening.
    // True when the text is a JSON object.
    bool CheckJsonAfterRead();

    // --- Navigation ----------------------------------------------------------------------------
    void Reset();
    void First();
    void Next();
    void SetPos(int32_t aRecord);
    int32_t FirstDetail(const QString& aCaption);
    void NextDetail(const QString& aCaption);

    int32_t Numlabels() const { return fNumlabels; }
    bool HasData() const { return fHasData; }
    bool HasList() const { return fHasList; }
    void SetHasList(bool aValue) { fHasList = aValue; }
    bool HasQuest() const { return fHasQuest; }
    void SetHasQuest(bool aValue) { fHasQuest = aValue; }
    // The current record (1-based line, JSON index or record number), copy and copies.
    int32_t Pos() const { return fPos; }
    int32_t PosRepeat() const { return fPosRepeat; }
    int32_t RecordRepeat() const { return fRecordRepeat; }
    // The copy of the current record; GoToPage places the run inside a record with it.
    void SetPosRepeat(int32_t aValue) { fPosRepeat = aValue; }
    // With a FieldRepeat: the state that First followed by aSteps calls of Next reaches, taken
    // from the copy counts Reset gathered, past the records of a CSV file or JSON array too.
    // False (nothing changes) without a FieldRepeat or when aSteps leaves a dataset's records,
    // where only walking reproduces Next.
    bool SeekSteps(int64_t aSteps);
    // The cells of the current CSV line.
    const QStringList& CsvFields() const { return fCsvFields; }
    // The current JSON record; nullptr when there is none.
    const TJson* CurrentJsonRecord() const;
    // The selected master dataset found by Reset.
    TDataSet* RunDataset() const { return fDataset; }

    // --- Lookups -------------------------------------------------------------------------------
    TDataSet* CurrentDataset() const;
    TVLRDatasetItem* GetDataset(const QString& aName) const;
    TVLRDetailItem* GetDetail(const QString& aName) const;
    int32_t GetCsvPos(const QString& aField) const;

    // --- Values of the current record (DataMerge.cpp) ------------------------------------------
    // Separators and date forms of the value texts: the user's locale unless set.
    const TFormatSettings& FormatSettings() const { return fFormatSettings; }
    void SetFormatSettings(const TFormatSettings& aValue) { fFormatSettings = aValue; }
    // A print or export run holds every record to what the first is held to: with this set, a
    // field of the current record that the record lacks, or whose value is null, an array or
    // an object, raises Exception naming the record and the field where DataValue would give
    // an empty text (the design view and the preview show that text).
    void SetStrictValues(bool aValue) { fStrictValues = aValue; }
    bool StrictValues() const { return fStrictValues; }
    // The current record as messages name it: `File "x.json", record 3 of "customers"`.
    QString RecordWhere() const;
    // Whether an item bound with this fill source and name can take a value now.
    bool IsValidData(TKVTFillType aFillType, const QString& aName) const;
    QString DataValue(const QString& aField, const QString& aFormat);
    QString DataDetailValue(const QString& aCaption, const QString& aField, const QString& aFormat);
    QString GetDetailCalc(const QString& aCaption, const QString& aField, const QString& aFormat,
                          TKVTFooter aFooter);
    QString DataList(const QString& aName);
    QString DataAsk(const QString& aName, const QString& aFormat);
    int32_t DataAskInt(const QString& aName);
    float DataAskNum(const QString& aName);
    bool DataGraphic(const QString& aField, QIODevice* aStream);
    // The integer and number readings of value texts: a text that is not wholly a number reads
    // 0; numbers with the decimal separator of FormatSettings.
    static int32_t TextAsInt(const QString& aText);
    float TextAsNum(const QString& aText) const;

    // --- Value lists and questions (1-based) ---------------------------------------------------
    // Names are unique and found without regard to case.
    TKVValList* CreateListVal();
    TKVAskField* CreateAskField();
    bool AddListVal(const QString& aName);
    bool AddAskVal(const QString& aName);
    bool DeleteList(int32_t aIndex);
    bool DeleteAsk(int32_t aIndex);
    void ClearListVal();
    void ClearAskList();
    bool NameListExists(const QString& aName) const;
    bool NameAskExists(const QString& aName) const;
    TKVValList* GetListVal(int32_t aIndex) const;
    TKVAskField* GetAskField(int32_t aIndex) const;
    TKVValList* GetListVal(const QString& aName) const;
    TKVAskField* GetAskField(const QString& aName) const;
    TKVValList* ListVal(int32_t aIndex) const { return GetListVal(aIndex); }
    TKVAskField* Questions(int32_t aIndex) const { return GetAskField(aIndex); }
    int32_t GetNumListVal() const { return static_cast<int32_t>(fListVal.size()); }
    int32_t GetNumQuestions() const { return static_cast<int32_t>(fListAsk.size()); }
    int32_t NumListVal() const { return GetNumListVal(); }
    int32_t NumQuestions() const { return GetNumQuestions(); }
    void ResetListAsk();

    // The clock new questions take their date-time answer from; empty: the system clock.
    std::function<TDateTime()> Clock;
    TDateTime Now() const;

    // --- Records -------------------------------------------------------------------------------
    void WriteData(TBinaryWriter& bW) const;
    // Reads the whole record before it changes anything: a damaged record raises EReadError
    // and leaves the source as it was.
    void ReadData(int32_t aVersion, TBinaryReader& bR);
    // Adds the object "Data" to the document object.
    void WriteJson(TJson& aDocument) const;
    // Reads the object "Data" itself.
    void ReadJson(int32_t aVersion, const TJson& aObj);

private:
    // SetPos, telling whether the record was taken.
    bool MovePos(int32_t aRecord);
    TVLRDatasetItem* LastCsvBinding() const;
    void DeleteBindings(TKVTDataType aType);
    // Adds the JSON binding of the array aName whose first element is aFirst (null when the
    // array is empty).
    void AddJsonBinding(const QString& aName, const TJson& aFirst);
    // Replaces the last CSV binding by one with these fields (caption, name, type).
    struct TFieldRec {
        QString Caption;
        QString Name;
        TKVTFieldType Type;
    };
    void ReplaceCsvBinding(const std::vector<TFieldRec>& aFields);
    bool LoadingOwner() const;
    void CheckCsvSetting();
    int32_t Repetition() const;
    // Copies of a record as the walk uses them: at least one.
    int32_t CsvRepeatOf(const QStringList& aCells) const;
    int32_t JsonRepeatOf(int32_t aIndex) const;
    int32_t DatasetRepeat();
    int32_t JsonRecordCount() const;
    void SplitCsvLine(int32_t aLine);
    int32_t CsvLines() const;
    // Scans the CSV file of the settings, calling aEach with every record's fields.
    std::unique_ptr<TCsvFile>
    OpenCsv(const std::function<void(int32_t, const QStringList&)>& aEach);
    void UnbindItems(TKVTFillType aFillType, const QString& aName);

    IVLRMergeHost* fOwner;
    std::unique_ptr<TVLRDatasets> fDatasets;
    QString fJson;
    TKVTDataType fType = dtyNone;
    bool fLinkData = false;
    bool fSaveJson = false;
    QString fDataSel;
    QString fFieldRepeat;
    std::vector<double> fCalcFoot;
    TFormatSettings fFormatSettings;
    // With a FieldRepeat: the labels before each record (from 0), in record order, as Reset
    // counted them; empty otherwise.
    std::vector<int64_t> fCopyStarts;
    std::vector<int32_t> fCopyCounts;
    QString fCsvFileName;
    TKVTCsvSep fCsvSep = scvNone;
    bool fCsvHeader = true;
    TKVTCsvQuote fCsvQuote = scqDoubleQuotes;
    std::vector<std::unique_ptr<TKVValList>> fListVal;
    std::vector<std::unique_ptr<TKVAskField>> fListAsk;
    int32_t fPos = 0;
    int32_t fPosRepeat = 0;
    int32_t fRecordRepeat = 0;
    int32_t fNumlabels = 0;
    // The JSON records of a run: the text as Reset read it, where each record of the selected
    // array stands in it, and the current record, parsed when it is first asked for. With a
    // JSON file, the file as Reset checked it and its selected array instead of the text.
    QString fJsonText;
    std::vector<TJsonSpan> fJsonRecords;
    QString fJsonFileName;
    std::unique_ptr<TJsonFile> fJsonFile;
    int32_t fJsonFileArray = -1;
    mutable TJson fJsonRecord;
    mutable int32_t fJsonRecordIndex = -1;
    const TJson* JsonRecordAt(int32_t aIndex) const;
    TDataSet* fDataset = nullptr;
    // The records of the CSV file, read from it as the run reaches them.
    std::unique_ptr<TCsvFile> fCsvFile;
    QStringList fCsvFields;
    bool fHasList = false;
    bool fHasQuest = false;
    bool fHasData = false;
    int32_t fPosCsvRepeat = 0;
    // A CSV setting stored while loading, not yet checked against the file.
    bool fCsvUnchecked = false;
    bool fStrictValues = false;
    std::function<void()> fReadInterrupt;
};

} // namespace kvt
