// The field queries: which names each one offers, in order, behind which markers.

#include "TestLabel.h"
#include "core/document/merge/Counter.h"
#include "core/document/merge/Data.h"

#include <functional>
#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

// A dataset binding "Db" (fields of every type, one dataset detail and one JSON detail) beside a
// JSON binding, two counters, a value list and questions of three kinds.
class FieldQueries : public ::testing::Test {
protected:
    FieldQueries() {
        TVLRData& d = *doc.Data();
        TVLRDatasetItem* db = d.Datasets()->Add();
        db->SetCaption(QStringLiteral("Db"));
        db->SetDataType(dtyDataset);
        const std::pair<const char*, TKVTFieldType> fields[] = {
            {"Name", ftString}, {"Ok", ftBool},     {"Qty", ftInt},     {"Big", ftInt64},
            {"Price", ftFloat}, {"Pic", ftBase64},  {"Blob", ftBlobImg}, {"When", ftDateTimeFloat}};
        for (const auto& [caption, type] : fields) {
            TVLRFieldItem* f = db->Fields()->Add();
            f->SetCaption(QString::fromLatin1(caption));
            f->SetType(type);
        }
        TVLRDetailItem* lines = db->DataDetails()->Add();
        lines->SetCaption(QStringLiteral("Lines"));
        lines->SetDataType(dtyDataset);
        TVLRFieldItem* q = lines->Fields()->Add();
        q->SetCaption(QStringLiteral("q"));
        TVLRDetailItem* notes = db->DataDetails()->Add();
        notes->SetCaption(QStringLiteral("Notes"));
        notes->SetDataType(dtyJson);
        d.SetJson(QStringLiteral(R"({"people":[{"first":"Ann","age":30}]})"));
        d.MigrateDataSel(QStringLiteral("db"));
        for (const char* name : {"C1", "C2"})
            TVLRCounter::Create(&doc)->SetName(QString::fromLatin1(name));
        d.AddListVal(QStringLiteral("Colour"));
        const std::pair<const char*, TKVTAskType> asks[] = {
            {"Who", atText}, {"Count", atInteger}, {"Rate", atNumber}, {"Day", atDateTime}};
        for (const auto& [name, type] : asks) {
            TKVAskField* a = d.CreateAskField();
            a->SetName(QString::fromLatin1(name));
            a->SetAskType(type);
        }
    }
    TTestLabel doc;
};

QStringList Split(const char16_t* aText) {
    const QString text = QString::fromUtf16(aText);
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('|'));
}

TEST_F(FieldQueries, EntriesInOrderWithMarkers) {
    using TQuery = std::function<void(QStringList&)>;
    const QString cur = QStringLiteral("~Qty");
    const struct {
        const char* What;
        TQuery Query;
        const char16_t* Expected;
    } cases[] = {
        {"data fields with counters", [&](QStringList& l) { doc.GetDataFields(l, cur, true); },
         u"-Unassign-|~Name|~Ok|~Qty|~Big|~Price|~Pic|~Blob|~When|@C1|@C2|=Colour|?Who|?Count|?Rate|?Day"},
        {"data fields, no current", [&](QStringList& l) { doc.GetDataFields(l, {}, false); },
         u"~Name|~Ok|~Qty|~Big|~Price|~Pic|~Blob|~When|=Colour|?Who|?Count|?Rate|?Day"},
        {"text fields", [&](QStringList& l) { doc.GetTxtFields(l, cur, true); },
         u"-Unassign-|~Name|?Who|?Count|?Rate|?Day"},
        {"text fields bare", [&](QStringList& l) { doc.GetTxtFields(l, {}, false); },
         u"Name|?Who|?Count|?Rate|?Day"},
        {"int fields", [&](QStringList& l) { doc.GetIntFields(l, {}, true, true); },
         u"~Qty|~Big|@C1|@C2|?Count"},
        {"int fields bare", [&](QStringList& l) { doc.GetIntFields(l, {}, false, true); },
         u"Qty|Big|C1|C2|?Count"},
        {"num fields", [&](QStringList& l) { doc.GetNumFields(l, cur, true, false); },
         u"-Unassign-|~Qty|~Big|~Price|?Count|?Rate"},
        {"img fields", [&](QStringList& l) { doc.GetImgFields(l, {}, true); }, u"6Pic|[Blob"},
        {"img fields bare", [&](QStringList& l) { doc.GetImgFields(l, cur, false); },
         u"-Unassign-|Pic|Blob"},
        {"detail fields", [&](QStringList& l) { doc.GetDetailFields(l, cur, QStringLiteral("LINES")); },
         u"-Unassign-|q"},
        {"details", [&](QStringList& l) { doc.GetDetails(l, true); }, u"~Lines|{Notes"},
        {"details bare", [&](QStringList& l) { doc.GetDetails(l, false); }, u"Lines|Notes"},
        {"data details", [&](QStringList& l) { doc.GetDataDetails(l, cur, true); },
         u"-Unassign-|\u00ACdb|:Lines|:Notes"},
        {"data details bare", [&](QStringList& l) { doc.GetDataDetails(l, {}, false); },
         u"db|Lines|Notes"},
        {"master fields", [&](QStringList& l) { doc.GetMasterDetailFields(l, QStringLiteral("\u00ACdb"), true, false); },
         u"~Name|~Ok|~Qty|~Big|~Price|6Pic|[Blob|~When"},
        {"master fields bare", [&](QStringList& l) { doc.GetMasterDetailFields(l, QStringLiteral("\u00ACdb"), false, false); },
         u"~Name|~Ok|~Qty|~Big|~Price|Pic|Blob|~When"},
        {"master fields without images", [&](QStringList& l) { doc.GetMasterDetailFields(l, QStringLiteral("\u00ACdb"), true, true); },
         u"~Name|~Ok|~Qty|~Big|~Price|~When"},
        {"detail of master-detail", [&](QStringList& l) { doc.GetMasterDetailFields(l, QStringLiteral(":lines"), true, false); },
         u"q"},
    };
    for (const auto& c : cases) {
        QStringList list{QStringLiteral("stale")};
        c.Query(list);
        EXPECT_EQ(list, Split(c.Expected)) << c.What;
    }
}

TEST_F(FieldQueries, JsonBindingIsMarkedWithBrace) {
    doc.Data()->SetDataSel(QStringLiteral("people"));
    QStringList list;
    doc.GetDataFields(list, {}, false);
    EXPECT_EQ(list, Split(u"{first|{age|=Colour|?Who|?Count|?Rate|?Day"));
    doc.GetIntFields(list, {}, true, false);
    EXPECT_EQ(list, Split(u"{age|?Count"));
    doc.GetMasterDetailFields(list, QStringLiteral("\u00ACpeople"), false, false);
    EXPECT_EQ(list, Split(u"{first|{age"));
}

TEST_F(FieldQueries, UnboundSelectionOffersNoFields) {
    doc.Data()->MigrateDataSel(QStringLiteral("gone"));
    QStringList list;
    doc.GetMasterDetailFields(list, QStringLiteral("\u00ACgone"), true, false);
    EXPECT_TRUE(list.isEmpty());
    doc.GetDataDetails(list, {}, true);
    EXPECT_EQ(list, Split(u"\u00ACgone"));
    doc.GetDetails(list, true);
    EXPECT_TRUE(list.isEmpty());
    doc.Data()->MigrateDataSel(QString());
    doc.GetDataDetails(list, QStringLiteral("x"), true);
    EXPECT_EQ(list, Split(u"-Unassign-"));
}

} // namespace
} // namespace kvt
