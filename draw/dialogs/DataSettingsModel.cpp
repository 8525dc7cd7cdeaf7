#include "draw/dialogs/DataSettingsModel.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/merge/Data.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"
#include "core/rtl/Json.h"
#include "core/rtl/RecordPrimitives.h"

#include <algorithm>

namespace kvt {

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int FieldIndex(const TVLRFields& aFields, const QString& aName) {
    for (int32_t i = 0; i < aFields.Count(); ++i)
        if (SameName(aFields.Items(i)->Name(), aName)) return i;
    return -1;
}

QString AliasOf(const QString& aCaption, const QString& aName) {
    return aCaption.isEmpty() ? aName : aCaption;
}

// The field rows of a binding over the names a source offers, in the source's order.
std::vector<TDataSettingsModel::TRow> FieldRows(const QStringList& aNames,
                                                const TVLRDataItem* aBinding) {
    std::vector<TDataSettingsModel::TRow> rows;
    for (const QString& name : aNames) {
        TDataSettingsModel::TRow row;
        row.Name = name;
        row.Alias = name;
        const int i = aBinding ? FieldIndex(*aBinding->Fields(), name) : -1;
        if (i >= 0) {
            row.Include = true;
            row.Alias = AliasOf(aBinding->Fields()->Items(i)->Caption(), name);
        }
        rows.push_back(row);
    }
    return rows;
}

QStringList DatasetFieldNames(const TDataSet& aDataset) {
    QStringList names;
    for (int32_t i = 0; i < aDataset.FieldCount(); ++i)
        names << aDataset.Field(i).Name;
    return names;
}

// Brings a binding's field descriptions to the rows: fields switched on are added, those
// switched off removed, and an alias is written only where it was changed (or the binding is
// new), so untouched descriptions stay as they were.
void ApplyFieldRows(TVLRDataItem& aBinding, const std::vector<TDataSettingsModel::TRow>& aRows,
                    const std::vector<TDataSettingsModel::TRow>* aIni) {
    TVLRFields& fields = *aBinding.Fields();
    for (size_t k = 0; k < aRows.size(); ++k) {
        const auto& row = aRows[k];
        const int i = FieldIndex(fields, row.Name);
        if (!row.Include) {
            if (i >= 0) fields.Delete(i);
            continue;
        }
        if (i < 0) {
            TVLRFieldItem* f = fields.Add();
            f->SetName(row.Name);
            f->SetCaption(row.Alias);
        } else if (!aIni || (*aIni)[k].Alias != row.Alias) {
            fields.Items(i)->SetCaption(row.Alias);
        }
    }
}

template <typename TCollection, typename TItem> void DeleteItem(TCollection& aList, TItem* aItem) {
    for (int32_t i = 0; i < aList.Count(); ++i)
        if (aList.Items(i) == aItem) {
            aList.Delete(i);
            return;
        }
}

} // namespace

TDataSettingsModel::TDataSettingsModel(const TVLRDatasets& aBindings,
                                       std::vector<TDataCandidate> aCandidates)
    : fClone(std::make_unique<TVLRDatasets>(nullptr)), fCandidates(std::move(aCandidates)) {
    fClone->Assign(aBindings);
    Fill();
}

TDataSettingsModel::~TDataSettingsModel() = default;

int TDataSettingsModel::FindDataset(const QString& aName, QString& aAlias) const {
    for (int32_t i = 0; i < fClone->Count(); ++i) {
        const TVLRDatasetItem* b = fClone->Items(i);
        QString name = b->Caption();
        if (const TDataSet* ds = b->Dataset()) {
            name = ds->Name();
            // A dataset listed under its full name is matched by that name.
            for (const TDataCandidate& c : fCandidates)
                if (c.Dataset == ds) name = c.FullName;
        }
        if (SameName(name, aName)) {
            aAlias = AliasOf(b->Caption(), aName);
            return i;
        }
    }
    aAlias = aName;
    return -1;
}

int TDataSettingsModel::FindFieldName(int aBinding, const QString& aField, QString& aAlias) const {
    aAlias = aField;
    if (aBinding < 0 || aBinding >= fClone->Count()) return -1;
    const TVLRFields& fields = *fClone->Items(aBinding)->Fields();
    const int i = FieldIndex(fields, aField);
    if (i >= 0) aAlias = AliasOf(fields.Items(i)->Caption(), aField);
    return i;
}

void TDataSettingsModel::Fill() {
    for (int c = 0; c < static_cast<int>(fCandidates.size()); ++c) {
        const TDataCandidate& cand = fCandidates[static_cast<size_t>(c)];
        if (cand.Detail) continue;
        TSourceRow row;
        row.Name = cand.FullName;
        const int b = FindDataset(cand.FullName, row.Alias);
        row.Include = b >= 0;
        const QStringList names = cand.Dataset ? DatasetFieldNames(*cand.Dataset) : cand.FieldNames;
        row.Fields = FieldRows(names, b >= 0 ? fClone->Items(b) : nullptr);
        fDatasets.push_back(row);
        fDatasetCandidate.push_back(c);
        fDatasetBinding.push_back(b);
    }
    for (int32_t b = 0; b < fClone->Count(); ++b) {
        const TVLRDatasetItem* master = fClone->Items(b);
        for (int32_t d = 0; d < master->DataDetails()->Count(); ++d) {
            const TVLRDetailItem* detail = master->DataDetails()->Items(d);
            TSourceRow row;
            row.Include = true;
            row.Name = detail->Dataset() ? detail->Dataset()->Name() : detail->Caption();
            row.Alias = AliasOf(detail->Caption(), row.Name);
            QStringList names;
            if (detail->Dataset()) {
                names = DatasetFieldNames(*detail->Dataset());
            } else {
                for (int32_t f = 0; f < detail->Fields()->Count(); ++f)
                    names << detail->Fields()->Items(f)->Name();
            }
            row.Fields = FieldRows(names, detail);
            fDetails.push_back(row);
            fDetailPos.emplace_back(b, d);
        }
    }
    fDatasetsIni = fDatasets;
    fDetailsIni = fDetails;
}

const TDataSettingsModel::TSourceRow&
TDataSettingsModel::CheckedRow(const std::vector<TSourceRow>& aRows, int aRow) const {
    if (aRow < 0 || aRow >= static_cast<int>(aRows.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(aRow));
    return aRows[static_cast<size_t>(aRow)];
}

TDataSettingsModel::TRow& TDataSettingsModel::CheckedField(std::vector<TSourceRow>& aRows,
                                                           int aRow, int aField) {
    auto& row = const_cast<TSourceRow&>(CheckedRow(aRows, aRow));
    if (aField < 0 || aField >= static_cast<int>(row.Fields.size()))
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(aField));
    return row.Fields[static_cast<size_t>(aField)];
}

const TDataSettingsModel::TSourceRow& TDataSettingsModel::Dataset(int aRow) const {
    return CheckedRow(fDatasets, aRow);
}

bool TDataSettingsModel::DatasetAliasEditable(int aRow) const {
    CheckedRow(fDatasets, aRow);
    return fCandidates[static_cast<size_t>(fDatasetCandidate[static_cast<size_t>(aRow)])].Dataset !=
           nullptr;
}

void TDataSettingsModel::SetDatasetInclude(int aRow, bool aValue) {
    const_cast<TSourceRow&>(CheckedRow(fDatasets, aRow)).Include = aValue;
}

void TDataSettingsModel::SetDatasetAlias(int aRow, const QString& aValue) {
    if (!DatasetAliasEditable(aRow) || aValue.trimmed().isEmpty()) return;
    fDatasets[static_cast<size_t>(aRow)].Alias = aValue;
}

void TDataSettingsModel::SetFieldInclude(int aRow, int aField, bool aValue) {
    CheckedField(fDatasets, aRow, aField).Include = aValue;
}

void TDataSettingsModel::SetFieldAlias(int aRow, int aField, const QString& aValue) {
    TRow& row = CheckedField(fDatasets, aRow, aField);
    if (!aValue.trimmed().isEmpty()) row.Alias = aValue;
}

const TDataSettingsModel::TSourceRow& TDataSettingsModel::Detail(int aRow) const {
    return CheckedRow(fDetails, aRow);
}

void TDataSettingsModel::SetDetailInclude(int aRow, bool aValue) {
    const_cast<TSourceRow&>(CheckedRow(fDetails, aRow)).Include = aValue;
}

void TDataSettingsModel::SetDetailAlias(int aRow, const QString& aValue) {
    auto& row = const_cast<TSourceRow&>(CheckedRow(fDetails, aRow));
    // A detail of the document's own data is found by its caption: fixed like its master's.
    const auto [b, d] = fDetailPos[static_cast<size_t>(aRow)];
    if (!fClone->Items(b)->DataDetails()->Items(d)->Dataset() || aValue.trimmed().isEmpty()) return;
    row.Alias = aValue;
}

void TDataSettingsModel::SetDetailFieldInclude(int aRow, int aField, bool aValue) {
    CheckedField(fDetails, aRow, aField).Include = aValue;
}

void TDataSettingsModel::SetDetailFieldAlias(int aRow, int aField, const QString& aValue) {
    TRow& row = CheckedField(fDetails, aRow, aField);
    if (!aValue.trimmed().isEmpty()) row.Alias = aValue;
}

namespace {
bool SameRows(const std::vector<TDataSettingsModel::TSourceRow>& a,
              const std::vector<TDataSettingsModel::TSourceRow>& b) {
    const auto same = [](const TDataSettingsModel::TRow& x, const TDataSettingsModel::TRow& y) {
        return x.Include == y.Include && x.Alias == y.Alias;
    };
    for (size_t i = 0; i < a.size(); ++i) {
        if (!same(a[i], b[i])) return false;
        for (size_t f = 0; f < a[i].Fields.size(); ++f)
            if (!same(a[i].Fields[f], b[i].Fields[f])) return false;
    }
    return true;
}
} // namespace

bool TDataSettingsModel::Changed() const {
    return !SameRows(fDatasets, fDatasetsIni) || !SameRows(fDetails, fDetailsIni);
}

std::unique_ptr<TVLRDatasets> TDataSettingsModel::Result() const {
    auto result = std::make_unique<TVLRDatasets>(nullptr);
    result->Assign(*fClone);
    std::vector<TVLRDatasetItem*> masters;
    for (int32_t i = 0; i < result->Count(); ++i)
        masters.push_back(result->Items(i));
    std::vector<TVLRDetailItem*> dropDetails;
    std::vector<TVLRDatasetItem*> dropMasters;

    for (size_t r = 0; r < fDetails.size(); ++r) {
        const TSourceRow& row = fDetails[r];
        const TSourceRow& ini = fDetailsIni[r];
        const auto [b, d] = fDetailPos[r];
        TVLRDetailItem* detail = masters[static_cast<size_t>(b)]->DataDetails()->Items(d);
        if (!row.Include) {
            dropDetails.push_back(detail);
            continue;
        }
        if (row.Alias != ini.Alias) detail->SetCaption(row.Alias);
        ApplyFieldRows(*detail, row.Fields, &ini.Fields);
    }

    for (size_t r = 0; r < fDatasets.size(); ++r) {
        const TSourceRow& row = fDatasets[r];
        const int b = fDatasetBinding[r];
        const TDataCandidate& cand = fCandidates[static_cast<size_t>(fDatasetCandidate[r])];
        if (!row.Include) {
            if (b >= 0) dropMasters.push_back(masters[static_cast<size_t>(b)]);
            continue;
        }
        if (b >= 0) {
            TVLRDatasetItem* binding = masters[static_cast<size_t>(b)];
            if (row.Alias != fDatasetsIni[r].Alias) binding->SetCaption(row.Alias);
            ApplyFieldRows(*binding, row.Fields, &fDatasetsIni[r].Fields);
            continue;
        }
        TVLRDatasetItem* binding = result->Add();
        if (cand.Dataset) {
            binding->SetCaption(row.Alias);
            // Binding a dataset describes all its fields, typed; the rows then keep theirs.
            binding->SetDataset(cand.Dataset);
        } else {
            binding->SetCaption(cand.FullName);
            binding->SetDataType(dtyJson);
        }
        ApplyFieldRows(*binding, row.Fields, nullptr);
    }

    for (TVLRDetailItem* detail : dropDetails)
        DeleteItem(*detail->Collection(), detail);
    for (TVLRDatasetItem* master : dropMasters)
        DeleteItem(*result, master);
    return result;
}

// --- Bindings as text ------------------------------------------------------------------------

namespace {

TJson BindingJson(const TVLRDataItem& aBinding,
                  const std::function<QString(const TDataSet*)>& aNameOf) {
    TJson o = TJson::object();
    o["Caption"] = ToUtf8(aBinding.Caption());
    QString dataset;
    if (const TDataSet* ds = aBinding.Dataset()) dataset = aNameOf ? aNameOf(ds) : ds->Name();
    o["Dataset"] = ToUtf8(dataset);
    SetJsonOrdinal(o, "DataType", aBinding.DataType());
    TJson fields = TJson::array();
    for (int32_t i = 0; i < aBinding.Fields()->Count(); ++i)
        aBinding.Fields()->Items(i)->WriteJson(fields);
    o["Fields"] = std::move(fields);
    return o;
}

void ReadFields(const TJson& aObj, TVLRFields& aFields) {
    aFields.Clear();
    if (const TJson* arr = JsonArray(aObj, "Fields"))
        for (const TJson& e : *arr)
            aFields.Add()->ReadJson(0, e);
}

void CheckFields(const TJson& aObj) {
    if (const TJson* arr = JsonArray(aObj, "Fields"))
        for (const TJson& e : *arr) {
            if (!e.is_object()) throw EReadError(QStringLiteral("A field is not an object"));
            JsonOrdinal<TKVTFieldType>(e, "FieldType", ftBlobImg);
        }
    JsonOrdinal<TKVTDataType>(aObj, "DataType", dtyCsv);
    JsonString(aObj, "Caption");
    JsonString(aObj, "Dataset");
}

// The whole text is checked before anything is applied: a damaged text changes nothing.
TJson ParseBindings(const QString& aText) {
    TJson root = ParseJson(aText);
    if (!root.is_array()) throw EReadError(QStringLiteral("The bindings are not a JSON array"));
    for (const TJson& e : root) {
        if (!e.is_object()) throw EReadError(QStringLiteral("A binding is not an object"));
        CheckFields(e);
        if (const TJson* details = JsonArray(e, "Details"))
            for (const TJson& d : *details) {
                if (!d.is_object()) throw EReadError(QStringLiteral("A detail is not an object"));
                CheckFields(d);
            }
    }
    return root;
}

} // namespace

QString WriteDataBindings(const TVLRDatasets& aBindings,
                          const std::function<QString(const TDataSet*)>& aNameOf) {
    TJson list = TJson::array();
    for (int32_t i = 0; i < aBindings.Count(); ++i) {
        const TVLRDatasetItem* b = aBindings.Items(i);
        TJson o = BindingJson(*b, aNameOf);
        TJson details = TJson::array();
        for (int32_t d = 0; d < b->DataDetails()->Count(); ++d)
            details.push_back(BindingJson(*b->DataDetails()->Items(d), aNameOf));
        o["Details"] = std::move(details);
        list.push_back(std::move(o));
    }
    return JsonToString(list);
}

void ApplyDataBindings(const QString& aText, TVLRDatasets& aBindings,
                       const std::function<TDataSet*(const QString&)>& aFind, bool aWhole) {
    if (aText.trimmed().isEmpty()) return;
    const TJson root = ParseBindings(aText);
    if (aWhole)
        for (int32_t i = aBindings.Count() - 1; i >= 0; --i) {
            const TVLRDatasetItem* b = aBindings.Items(i);
            if (b->Dataset() || b->DataType() != dtyJson) continue;
            const bool named = std::any_of(root.begin(), root.end(), [&](const TJson& o) {
                return JsonString(o, "Dataset").isEmpty() &&
                       SameName(JsonString(o, "Caption"), b->Caption());
            });
            if (!named) aBindings.Delete(i);
        }
    for (const TJson& o : root) {
        const QString caption = JsonString(o, "Caption");
        const QString dataset = JsonString(o, "Dataset");
        const auto type = JsonOrdinal<TKVTDataType>(o, "DataType", dtyCsv);
        TVLRDatasetItem* binding = nullptr;
        if (dataset.isEmpty()) {
            for (int32_t i = 0; i < aBindings.Count() && !binding; ++i) {
                TVLRDatasetItem* b = aBindings.Items(i);
                if (!b->Dataset() && b->DataType() == type && SameName(b->Caption(), caption))
                    binding = b;
            }
            if (!binding) continue; // the document's data no longer has it
        } else {
            TDataSet* ds = aFind ? aFind(dataset) : nullptr;
            if (!ds) continue;
            for (int32_t i = 0; i < aBindings.Count() && !binding; ++i)
                if (aBindings.Items(i)->Dataset() == ds) binding = aBindings.Items(i);
            if (!binding) binding = aBindings.Add();
            binding->SetCaption(caption);
            ReadFields(o, *binding->Fields());
            binding->SetDataset(ds);
        }
        if (dataset.isEmpty()) ReadFields(o, *binding->Fields());
        const TJson* details = JsonArray(o, "Details");
        if (!details) continue;
        for (const TJson& e : *details) {
            const QString dCaption = JsonString(e, "Caption");
            const QString dName = JsonString(e, "Dataset");
            TDataSet* dds = dName.isEmpty() || !aFind ? nullptr : aFind(dName);
            TVLRDetailItem* detail = nullptr;
            TVLRDetails& list = *binding->DataDetails();
            for (int32_t i = 0; i < list.Count() && !detail; ++i) {
                TVLRDetailItem* d = list.Items(i);
                if (dds ? d->Dataset() == dds : (!d->Dataset() && SameName(d->Caption(), dCaption)))
                    detail = d;
            }
            if (!detail) {
                if (!dds) continue;
                detail = list.Add();
            }
            detail->SetCaption(dCaption);
            ReadFields(e, *detail->Fields());
            if (dds) detail->SetDataset(dds);
        }
    }
}

std::vector<TDataCandidate> JsonDataCandidates(const QString& aJson) {
    std::vector<TDataCandidate> list;
    // A data source of no document derives the bindings as the document's own would.
    TVLRData scratch(nullptr);
    try {
        scratch.SetJson(aJson);
    } catch (const Exception&) {
        return list;
    }
    const TVLRDatasets& bindings = *scratch.Datasets();
    for (int32_t i = 0; i < bindings.Count(); ++i) {
        const TVLRDatasetItem* b = bindings.Items(i);
        TDataCandidate c;
        c.FullName = b->Caption();
        for (int32_t f = 0; f < b->Fields()->Count(); ++f)
            c.FieldNames << b->Fields()->Items(f)->Name();
        list.push_back(c);
    }
    return list;
}

QStringList DataBindingsDatasets(const QString& aText) {
    QStringList names;
    if (aText.trimmed().isEmpty()) return names;
    for (const TJson& o : ParseBindings(aText)) {
        const QString name = JsonString(o, "Dataset");
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive)) names << name;
    }
    return names;
}

} // namespace kvt
