#pragma once

// The rules of the data-settings dialog: which datasets and fields a document's print merge
// binds, with an alias for each. It works on a copy of the document's bindings; the "Data"
// rows are the candidate datasets that are not details, each with its fields, the "Detail"
// rows are the detail bindings of every binding. Result() is the copy with exactly the
// changes made to the rows, so OK without changes writes back the same bindings.
//
// The bindings also travel as text: the form property of the Designer holder stores them as a
// JSON array in the field layout of the document's JSON file, naming each dataset by its full
// name, since a form cannot store a pointer.

#include "core/document/merge/DataFields.h"
#include "core/foundation/Types.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace kvt {

class TDataSet;

// A dataset the bindings may use.
struct TDataCandidate {
    // The name it is listed and matched by ("module.query" for a query on a data module).
    QString FullName;
    // Not owned; nullptr for the document's own JSON data, whose fields are FieldNames.
    TDataSet* Dataset = nullptr;
    // A detail of another dataset: not offered on the "Data" page.
    bool Detail = false;
    QStringList FieldNames;
};

class TDataSettingsModel {
public:
    // One grid row: the include check box, the alias and the dataset or field name.
    struct TRow {
        bool Include = false;
        QString Alias;
        QString Name;
    };
    struct TSourceRow : TRow {
        std::vector<TRow> Fields;
    };

    // aBindings is copied; the candidates keep their order.
    TDataSettingsModel(const TVLRDatasets& aBindings, std::vector<TDataCandidate> aCandidates);
    ~TDataSettingsModel();

    // "Data" page.
    int DatasetCount() const { return static_cast<int>(fDatasets.size()); }
    const TSourceRow& Dataset(int aRow) const;
    // The alias of the document's own data is the key its records are found by: fixed.
    bool DatasetAliasEditable(int aRow) const;
    void SetDatasetInclude(int aRow, bool aValue);
    void SetDatasetAlias(int aRow, const QString& aValue);
    void SetFieldInclude(int aRow, int aField, bool aValue);
    void SetFieldAlias(int aRow, int aField, const QString& aValue);

    // "Detail" page.
    int DetailCount() const { return static_cast<int>(fDetails.size()); }
    const TSourceRow& Detail(int aRow) const;
    void SetDetailInclude(int aRow, bool aValue);
    void SetDetailAlias(int aRow, const QString& aValue);
    void SetDetailFieldInclude(int aRow, int aField, bool aValue);
    void SetDetailFieldAlias(int aRow, int aField, const QString& aValue);

    // Whether any row differs from how it was filled.
    bool Changed() const;
    // The copy of the bindings with the rows' changes.
    std::unique_ptr<TVLRDatasets> Result() const;

    // The lookups of the rows (case ignored): the first binding of that dataset with its alias
    // (the caption, else the name); -1 and the name when there is none.
    int FindDataset(const QString& aName, QString& aAlias) const;
    // The field description of that name in binding aBinding: its alias; -1 and the name.
    int FindFieldName(int aBinding, const QString& aField, QString& aAlias) const;

private:
    void Fill();
    const TSourceRow& CheckedRow(const std::vector<TSourceRow>& aRows, int aRow) const;
    TRow& CheckedField(std::vector<TSourceRow>& aRows, int aRow, int aField);

    std::unique_ptr<TVLRDatasets> fClone;
    std::vector<TDataCandidate> fCandidates;
    // Rows as shown and as filled, side by side.
    std::vector<TSourceRow> fDatasets;
    std::vector<TSourceRow> fDatasetsIni;
    // Per "Data" row: the candidate and the binding it showed (-1: none).
    std::vector<int> fDatasetCandidate;
    std::vector<int> fDatasetBinding;
    std::vector<TSourceRow> fDetails;
    std::vector<TSourceRow> fDetailsIni;
    // Per "Detail" row: the binding and its detail binding.
    std::vector<std::pair<int, int>> fDetailPos;
};

// The bindings as text: a JSON array, one object per binding with "Caption", "Dataset" (the
// dataset's full name, empty for the document's own data), "DataType", "Fields" and
// "Details". aNameOf names a dataset; empty: its own Name().
QString WriteDataBindings(const TVLRDatasets& aBindings,
                          const std::function<QString(const TDataSet*)>& aNameOf = {});
// Applies stored bindings: one without a dataset replaces the fields and details of the
// binding of the same caption and kind (the bindings the document built from its data), one
// with a dataset binds what aFind gives for its name, replacing that dataset's binding; one
// whose dataset is not found is left out. With aWhole the text is the whole set: tables of the
// document's JSON data it does not name are dropped. An empty text changes nothing. EReadError
// (and nothing changed) for a text that is not such an array.
void ApplyDataBindings(const QString& aText, TVLRDatasets& aBindings,
                       const std::function<TDataSet*(const QString&)>& aFind, bool aWhole = false);
// The tables of a JSON data text as candidates, as the data source binds them (none for a
// text that is not a JSON object).
std::vector<TDataCandidate> JsonDataCandidates(const QString& aJson);
// The dataset names a stored text refers to.
QStringList DataBindingsDatasets(const QString& aText);

} // namespace kvt
