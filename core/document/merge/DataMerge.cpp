// Values that data-bound items take from the current record of the data source.
#include "core/document/merge/Data.h"
#include "core/document/merge/MergeHost.h"
#include "core/document/merge/MergeState.h"
#include "core/document/merge/PrintInfo.h"
#include "core/foundation/Units.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "core/rtl/JsonFile.h"

#include <QIODevice>
#include <cmath>
#include <limits>
#include <numeric>

namespace kvt {

namespace {

bool IsIntegerField(TDataFieldType aType) {
    switch (aType) {
    case TDataFieldType::Smallint:
    case TDataFieldType::Integer:
    case TDataFieldType::Word:
    case TDataFieldType::Shortint:
    case TDataFieldType::Byte:
    // 64-bit integers too: SQLite and most drivers give every integer column this type, and
    // their sums and formats would otherwise read 0 or stay unformatted.
    case TDataFieldType::Largeint: return true;
    default: return false;
    }
}

bool IsFloatField(TDataFieldType aType) {
    return aType == TDataFieldType::Float || aType == TDataFieldType::Currency ||
           aType == TDataFieldType::Extended;
}

bool IsDateTimeField(TDataFieldType aType) {
    return aType == TDataFieldType::Date || aType == TDataFieldType::Time ||
           aType == TDataFieldType::DateTime;
}

// Field aField of the dataset's current record; an unknown name raises in the dataset.
QString DatasetText(const TDataSet& aDataset, const QString& aField, const QString& aFormat,
                    const TFormatSettings& aSettings) {
    const int32_t i = aDataset.FieldByName(aField);
    if (aFormat.isEmpty()) return aDataset.AsString(i);
    const TDataFieldType type = aDataset.Field(i).DataType;
    if (IsDateTimeField(type)) return FormatDateTime(aFormat, aDataset.AsDateTime(i), aSettings);
    if (IsIntegerField(type))
        return FormatFloat(aFormat, static_cast<double>(aDataset.AsLargeInt(i)), aSettings);
    if (IsFloatField(type)) return FormatFloat(aFormat, aDataset.AsFloat(i), aSettings);
    return aDataset.AsString(i);
}

// What a strict run refuses of a JSON value under aField of a record: empty when it is a value.
QString JsonRefusal(const TJson* aRecord, const QString& aField) {
    const TJson* v = aRecord && aRecord->is_object() ? JsonFind(*aRecord, ToUtf8(aField)) : nullptr;
    if (!v) return QStringLiteral("the record has no field \"%1\"").arg(aField);
    const QString field = QStringLiteral("the field \"%1\"").arg(aField);
    if (v->is_null()) return field + QStringLiteral(" is null");
    if (v->is_array()) return field + QStringLiteral(" holds a list, not a value");
    if (v->is_object()) return field + QStringLiteral(" holds an object, not a value");
    return {};
}

// The text of a JSON value under aField of a record; missing, null, arrays and objects give an
// empty text.
QString JsonText(const TJson* aRecord, const QString& aField, const QString& aFormat,
                 const TFormatSettings& aSettings) {
    const TJson* v = aRecord && aRecord->is_object() ? JsonFind(*aRecord, ToUtf8(aField)) : nullptr;
    if (!v) return {};
    const bool formatted = !aFormat.isEmpty();
    switch (JsonKind(*v)) {
    case jkInt32:
    case jkInt64: {
        const int64_t n = v->get<int64_t>();
        return formatted ? FormatFloat(aFormat, static_cast<double>(n), aSettings)
                         : QString::number(n);
    }
    case jkFloat: {
        const double d = v->get<double>();
        return formatted ? FormatFloat(aFormat, d, aSettings) : FloatToStr(d, aSettings);
    }
    case jkBool: {
        const bool b = v->get<bool>();
        if (formatted) return b ? QStringLiteral("true") : QStringLiteral("false");
        return b ? QStringLiteral("1") : QStringLiteral("0");
    }
    case jkString: return FromUtf8(v->get<std::string>());
    // As the stored documents were made: the digits only under a format.
    case jkUInt64: return formatted ? QString::number(v->get<uint64_t>()) : QString();
    default: return {};
    }
}

// The number of a JSON detail cell for the aggregates: integers and floats, else 0.
double JsonNumber(const TJson& aRow, const QString& aField) {
    const TJson* v = aRow.is_object() ? JsonFind(aRow, ToUtf8(aField)) : nullptr;
    if (!v) return 0;
    switch (JsonKind(*v)) {
    case jkInt32:
    case jkInt64: return static_cast<double>(v->get<int64_t>());
    case jkFloat: return v->get<double>();
    default: return 0;
    }
}

double Aggregate(std::vector<double> aValues, TKVTFooter aFooter) {
    const size_t n = aValues.size();
    // An empty detail aggregates to 0, never a failure.
    if (n == 0 || aFooter == foNone) return 0;
    const double sum = std::accumulate(aValues.begin(), aValues.end(), 0.0);
    const double mean = sum / static_cast<double>(n);
    const auto variance = [&] {
        // A single value has no spread.
        if (n < 2) return 0.0;
        double squares = 0;
        for (double v : aValues)
            squares += (v - mean) * (v - mean);
        return squares / static_cast<double>(n - 1);
    };
    switch (aFooter) {
    case foCount: return static_cast<double>(n);
    case foMin: return *std::min_element(aValues.begin(), aValues.end());
    case foMax: return *std::max_element(aValues.begin(), aValues.end());
    case foSum: return sum;
    case foMean: return mean;
    case foMedian: return Median(aValues);
    case foVariance: return variance();
    case foStdDev: return std::sqrt(variance());
    default: return 0;
    }
}

// Toward zero, within Int32; NaN reads 0.
int32_t TruncInt32(double aValue) {
    if (std::isnan(aValue)) return 0;
    const double t = std::trunc(aValue);
    if (t >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (t <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

} // namespace

bool TVLRData::IsValidData(TKVTFillType aFillType, const QString& aName) const
{
    switch (aFillType) {
    case ftField:
    case ftJson:
    case ftCsv:
    case ftImg64:
        return fHasData;
    case ftCounter: {
        const TVLRBasePrintInfo* info = fOwner ? fOwner->MergeState().PrintInfo() : nullptr;
        if (!info)
            return false;
        const TKVTFillType run = info->FillType();
        return run == ftCounter || run == ftFieldCount || run == ftJsonCount || run == ftCsvCount;
    }
    case ftAsk:
        return NameAskExists(aName);
    case ftList:
        return NameListExists(aName);
    default:
        return false;
    }
}

int32_t TVLRData::TextAsInt(const QString& aText) {
    bool ok = false;
    const int32_t n = aText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

float TVLRData::TextAsNum(const QString& aText) const {
    double v = 0;
    return TryStrToFloat(aText, v, fFormatSettings) ? static_cast<float>(v) : 0.0f;
}

QString TVLRData::DataValue(const QString& aField, const QString& aFormat) {
    if (!fLinkData || fType == dtyNone || fType == dtyCustom) return aField;
    switch (fType) {
    case dtyCsv: {
        const int32_t c = GetCsvPos(aField);
        // A job never prints a column's name for its value.
        if (fStrictValues && c < 0 && fPos >= 1)
            throw Exception(RecordWhere() +
                            QStringLiteral(": the record has no field \"%1\"").arg(aField));
        const QString cell = c >= 0 && c < fCsvFields.size() ? fCsvFields[c] : QString();
        if (aFormat.isEmpty()) return c >= 0 ? cell : aField;
        double v = 0;
        if (c >= 0 && TryStrToFloat(cell, v, fFormatSettings))
            return FormatFloat(aFormat, v, fFormatSettings);
        return cell;
    }
    case dtyJson: {
        const TJson* record = CurrentJsonRecord();
        if (fStrictValues && record)
            if (const QString refusal = JsonRefusal(record, aField); !refusal.isEmpty())
                throw Exception(RecordWhere() + QStringLiteral(": ") + refusal);
        return JsonText(record, aField, aFormat, fFormatSettings);
    }
    case dtyDataset: {
        const TDataSet* ds = fDataset ? fDataset : CurrentDataset();
        if (!ds) return {};
        if (fStrictValues && ds->RecNo() > 0 && ds->IsNull(ds->FieldByName(aField)))
            throw Exception(RecordWhere() +
                            QStringLiteral(": the field \"%1\" is null").arg(aField));
        return DatasetText(*ds, aField, aFormat, fFormatSettings);
    }
    default: return aField;
    }
}

QString TVLRData::RecordWhere() const {
    switch (fType) {
    case dtyJson:
        if (fJsonFile) return fJsonFile->Where(fJsonFileArray, fPos - 1);
        return QStringLiteral("Record %1 of the JSON records \"%2\"").arg(fPos).arg(fDataSel);
    case dtyDataset: {
        const TDataSet* ds = fDataset ? fDataset : CurrentDataset();
        const int32_t record = ds ? ds->RecNo() : fPos;
        const QString origin = ds ? ds->Origin() : QString();
        if (origin.isEmpty())
            return QStringLiteral("Record %1 of the dataset \"%2\"").arg(record).arg(fDataSel);
        return QStringLiteral("File \"%1\", record %2 of \"%3\"")
            .arg(origin, QString::number(record), fDataSel);
    }
    case dtyCsv:
        return QStringLiteral("Record %1 of the CSV file \"%2\"").arg(fPos).arg(fCsvFileName);
    default: return QStringLiteral("Record %1").arg(fPos);
    }
}

QString TVLRData::DataDetailValue(const QString& aCaption, const QString& aField,
                                  const QString& aFormat) {
    if (!fLinkData) return aField;
    const TVLRDetailItem* d = GetDetail(aCaption);
    if (!d) return {};
    switch (d->DataType()) {
    case dtyNone: return aField;
    case dtyDataset:
        return d->Dataset() ? DatasetText(*d->Dataset(), aField, aFormat, fFormatSettings) : aField;
    case dtyJson: {
        const TJson* rec = CurrentJsonRecord();
        const TJson* rows =
            rec && rec->is_object() ? JsonFind(*rec, ToUtf8(d->Caption())) : nullptr;
        if (!rows || !rows->is_array() || d->Pos() < 0 ||
            static_cast<size_t>(d->Pos()) >= rows->size())
            return {};
        return JsonText(&(*rows)[static_cast<size_t>(d->Pos())], aField, aFormat, fFormatSettings);
    }
    default: return {};
    }
}

QString TVLRData::GetDetailCalc(const QString& aCaption, const QString& aField,
                                const QString& aFormat, TKVTFooter aFooter) {
    if (!fLinkData) return {};
    const TVLRDetailItem* d = GetDetail(aCaption);
    if (!d) return {};
    if (d->DataType() == dtyNone) return aField;
    if (d->DataType() == dtyDataset && d->Dataset()) {
        TDataSet& ds = *d->Dataset();
        const int32_t i = ds.FieldByName(aField);
        const TDataFieldType type = ds.Field(i).DataType;
        fCalcFoot.clear();
        for (ds.First(); !ds.Eof(); ds.Next()) {
            if (IsIntegerField(type))
                fCalcFoot.push_back(static_cast<double>(ds.AsLargeInt(i)));
            else if (IsFloatField(type))
                fCalcFoot.push_back(ds.AsFloat(i));
            else
                fCalcFoot.push_back(0);
        }
    } else if (d->DataType() == dtyJson) {
        fCalcFoot.clear();
        const TJson* rec = CurrentJsonRecord();
        const TJson* rows =
            rec && rec->is_object() ? JsonFind(*rec, ToUtf8(d->Caption())) : nullptr;
        if (rows && rows->is_array())
            for (const TJson& row : *rows)
                fCalcFoot.push_back(JsonNumber(row, aField));
    }
    const double value = Aggregate(fCalcFoot, aFooter);
    return aFormat.isEmpty() ? FloatToStr(value, fFormatSettings)
                             : FormatFloat(aFormat, value, fFormatSettings);
}

QString TVLRData::DataList(const QString& aName) {
    const TKVValList* list = GetListVal(aName);
    return list ? list->AnsText() : aName;
}

QString TVLRData::DataAsk(const QString& aName, const QString& aFormat) {
    const TKVAskField* ask = GetAskField(aName);
    if (!ask) return aName;
    const bool formatted = !aFormat.isEmpty();
    switch (ask->AskType()) {
    case atText: return ask->AnsText();
    case atInteger:
        return formatted ? FormatFloat(aFormat, ask->AnsInt(), fFormatSettings)
                         : QString::number(ask->AnsInt());
    case atNumber:
        return formatted ? FormatFloat(aFormat, ask->AnsNumber(), fFormatSettings)
                         : FloatToStr(ask->AnsNumber(), fFormatSettings);
    case atDateTime:
        // "ddddd": the date alone in the short date form.
        return FormatDateTime(formatted ? aFormat : QStringLiteral("ddddd"), ask->AnsDateTime(),
                              fFormatSettings);
    default: return {};
    }
}

int32_t TVLRData::DataAskInt(const QString& aName) {
    const TKVAskField* ask = GetAskField(aName);
    if (!ask) return 0;
    switch (ask->AskType()) {
    case atText: return TextAsInt(ask->AnsText());
    case atInteger: return ask->AnsInt();
    case atNumber: return TruncInt32(ask->AnsNumber());
    case atDateTime: return TruncInt32(ask->AnsDateTime());
    default: return 0;
    }
}

float TVLRData::DataAskNum(const QString& aName) {
    const TKVAskField* ask = GetAskField(aName);
    if (!ask) return 0;
    switch (ask->AskType()) {
    case atText: return TextAsNum(ask->AnsText());
    case atInteger: return static_cast<float>(ask->AnsInt());
    case atNumber: return static_cast<float>(ask->AnsNumber());
    case atDateTime: return static_cast<float>(ask->AnsDateTime());
    default: return 0;
    }
}

bool TVLRData::DataGraphic(const QString& aField, QIODevice* aStream) {
    if (!fLinkData || fType != dtyDataset || !aStream) return false;
    const TDataSet* ds = fDataset ? fDataset : CurrentDataset();
    if (!ds) return false;
    const int32_t i = ds->FieldByName(aField);
    const TDataFieldType type = ds->Field(i).DataType;
    if (type != TDataFieldType::Blob && type != TDataFieldType::Graphic &&
        type != TDataFieldType::OraBlob)
        return false;
    ds->ReadBlob(i, *aStream);
    return aStream->size() > 0;
}

} // namespace kvt
