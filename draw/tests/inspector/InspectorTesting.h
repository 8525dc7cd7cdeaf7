#pragma once

// Rows written by hand for the inspector tests, and the guard of the row builders' resolution.

#include "core/document/face/Document.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "core/foundation/JSONUtils.h"
#include "core/rtl/Json.h"
#include "draw/inspector/InspectorActions.h"
#include "draw/inspector/InspectorRows.h"

#include <QPoint>
#include <initializer_list>
#include <utility>

namespace kvt::test {

// A row of kind and type with N cells; cells are JSON objects of keys without their number.
inline TJson MakeRow(int kind, int type, int height, std::initializer_list<TJson> cells) {
    TJson row = TJson::object();
    row["Kind"] = kind;
    row["Type"] = type;
    row["N"] = static_cast<int>(cells.size());
    row["H"] = height;
    int k = 1;
    for (const TJson& cell : cells) {
        for (auto it = cell.begin(); it != cell.end(); ++it)
            row[CellKey(it.key().c_str(), k)] = it.value();
        ++k;
    }
    return row;
}

// Rows of one text cell each, of the given height.
inline TJson PlainRows(int count, int height) {
    TJson rows = TJson::array();
    for (int i = 0; i < count; ++i)
        rows.push_back(MakeRow(1, i % 20, height,
                               {TJson{{"Prop", int(ipText)},
                                      {"C", int(ic11)},
                                      {"T", 2},
                                      {"AT", 0},
                                      {"TV", 4},
                                      {"P", 100 + i},
                                      {"Value", "v" + std::to_string(i)}}}));
    return rows;
}

class TDPIGuard {
public:
    explicit TDPIGuard(int32_t aDPI) : fSaved(std::exchange(TJSONUtils::DPI, aDPI)) {}
    ~TDPIGuard() { TJSONUtils::DPI = fSaved; }

private:
    int32_t fSaved;
};

// A point a press on cell aCell of a row shown reaches, in a client of that size: a little
// inside its box, below the top of its value; (-1, -1) when no point does.
inline QPoint PressPoint(const TInspectorRows& aRows, TInspectorCell aCell, int aWidth,
                         int aHeight) {
    if (aCell.Row < aRows.fTopIndex || aCell.Row >= aRows.RowCount()) return {-1, -1};
    int y = JsonInt32(aRows.Row(aCell.Row), CellKey("TV", aCell.Cell)) + 4;
    for (int32_t i = aRows.fTopIndex; i < aCell.Row; ++i)
        y += JsonInt32(aRows.Row(i), "H");
    for (int x = 0; x < aWidth; ++x) {
        const TInspectorHit h = HitCell(aRows, x, y, aHeight, false, false);
        if (h.Row == aCell.Row && h.Cell == aCell.Cell) return {x + 4, y};
    }
    return {-1, -1};
}

// The first list cell of kind aList; Row -1 when there is none.
inline TInspectorCell ListCell(const TInspectorRows& aRows, TKVListProp aList) {
    for (int32_t i = 0; i < aRows.RowCount(); ++i)
        for (int32_t k = 1; k <= JsonInt32(aRows.Row(i), "N"); ++k)
            if (JsonInt32(aRows.Row(i), CellKey("Prop", k)) == ipList &&
                JsonInt32(aRows.Row(i), CellKey("List", k)) == aList)
                return {i, k};
    return {};
}

// A data source "Db" with the details "Lines" and "Notes", selected.
inline void AddDetailSource(TVLRBaseLabel& aDoc) {
    TVLRData& d = *aDoc.Data();
    TVLRDatasetItem* db = d.Datasets()->Add();
    db->SetCaption(QStringLiteral("Db"));
    db->SetDataType(dtyDataset);
    for (const char* name : {"Lines", "Notes"}) {
        TVLRDetailItem* detail = db->DataDetails()->Add();
        detail->SetCaption(QString::fromLatin1(name));
        detail->SetDataType(dtyDataset);
    }
    d.MigrateDataSel(QStringLiteral("Db"));
}

// A data source "Customers" with the fields "name" and "url", selected and linked, and a
// counter "Label": the field lists offer "~name", "~url" and "@Label".
inline void AddFieldSource(TVLRBaseLabel& aDoc) {
    TVLRData& d = *aDoc.Data();
    TVLRDatasetItem* db = d.Datasets()->Add();
    db->SetCaption(QStringLiteral("Customers"));
    db->SetDataType(dtyDataset);
    for (const char* name : {"name", "url"}) {
        TVLRFieldItem* f = db->Fields()->Add();
        f->SetCaption(QString::fromLatin1(name));
        f->SetName(QString::fromLatin1(name));
        f->SetType(ftString);
    }
    d.MigrateDataSel(QStringLiteral("Customers"));
    d.SetLinkData(true);
    TVLRCounter::Create(&aDoc)->SetName(QStringLiteral("Label"));
}

} // namespace kvt::test
