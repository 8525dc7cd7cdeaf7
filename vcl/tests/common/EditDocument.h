#pragma once

// Helpers of the editing tests: a data binding with a detail for tables and poly-text items,
// and a counter of the document's notices.

#include "core/document/face/Document.h"
#include "core/document/merge/Data.h"
#include "core/document/merge/DataFields.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>

namespace kvt::test {

// Counts the document's notices of one kind.
class TNoticeCounter : public TVLRObserver {
public:
    TNoticeCounter(TKVDestUpdate aDest, TKVChange aChange) : fDest(aDest), fChange(aChange) {}
    TKVDestUpdate TypeDest() const override { return fDest; }
    void UpdateCtrl(TKVChange aChange, const TKVChangeValue&) override {
        if (aChange == fChange) ++Count;
    }
    int Count = 0;

private:
    TKVDestUpdate fDest;
    TKVChange fChange;
};

// A dataset binding "Db" with a dataset detail "Lines" (fields Qty, Price) selected as the
// document's data.
inline void AddDetailData(TVLRBaseLabel& aDoc) {
    TVLRData& d = *aDoc.Data();
    TVLRDatasetItem* db = d.Datasets()->Add();
    db->SetCaption(QStringLiteral("Db"));
    db->SetDataType(dtyDataset);
    for (const char* name : {"Name", "Code"}) {
        TVLRFieldItem* f = db->Fields()->Add();
        f->SetCaption(QString::fromLatin1(name));
        f->SetType(ftString);
    }
    TVLRDetailItem* lines = db->DataDetails()->Add();
    lines->SetCaption(QStringLiteral("Lines"));
    lines->SetDataType(dtyDataset);
    for (const char* name : {"Qty", "Price"}) {
        TVLRFieldItem* f = lines->Fields()->Add();
        f->SetCaption(QString::fromLatin1(name));
        f->SetType(ftString);
    }
    d.MigrateDataSel(QStringLiteral("db"));
}

} // namespace kvt::test
