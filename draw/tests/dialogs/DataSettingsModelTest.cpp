// The data-settings rules over real SQLite datasets and a document's JSON data: which rows the
// pages show, what OK writes back, and the bindings as form text.

#include "draw/dialogs/DataSettingsModel.h"

#include "core/document/base/DocumentErrors.h"
#include "core/document/merge/Data.h"
#include "core/rtl/Exception.h"
#include "core/rtl/SqlDataSet.h"
#include "core/tests/merge_common/MergeDb.h"
#include "draw/document/Shared.h"

#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QString kJson = QStringLiteral(
    R"({"people":[{"name":"Ann","age":31,"pets":[{"kind":"cat","legs":4}]}],"tags":[{"tag":"x"}]})");

class DataSettingsModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        orders.Open();
        query.Open();
        lines.Open();
        // A bound dataset with two of its fields, one renamed, and a detail.
        TVLRDatasetItem* b = bindings.Add();
        b->SetCaption(QStringLiteral("Bills"));
        b->Fields()->Add()->SetName(QStringLiteral("id"));
        TVLRFieldItem* customer = b->Fields()->Add();
        customer->SetName(QStringLiteral("customer"));
        customer->SetCaption(QStringLiteral("Client"));
        b->SetDataset(&query);
        TVLRDetailItem* d = b->DataDetails()->Add();
        d->SetCaption(QStringLiteral("Rows"));
        d->SetDataset(&lines);
    }

    std::vector<TDataCandidate> Candidates() {
        return {{QStringLiteral("orders"), &orders, false, {}},
                {QStringLiteral("module.query"), &query, false, {}},
                {QStringLiteral("module.lines"), &lines, true, {}}};
    }
    QString Text(const TVLRDatasets& aBindings) { return WriteDataBindings(aBindings); }

    TMergeDb db;
    TSqlDataSet orders{db.Db(), QStringLiteral("SELECT id, customer, total FROM orders"),
                       QStringLiteral("orders")};
    // A query on a data module: its own name is "query", it is listed as "module.query".
    TSqlDataSet query{db.Db(), QStringLiteral("SELECT id, customer, paid FROM orders"),
                      QStringLiteral("query")};
    TSqlDataSet lines{db.Db(), QStringLiteral("SELECT qty, price FROM lines WHERE order_id = :id"),
                      &query, QStringLiteral("lines")};
    TVLRDatasets bindings{nullptr};
};

TEST_F(DataSettingsModelTest, DataPageListsMastersWithTheirBindings) {
    const TDataSettingsModel model(bindings, Candidates());
    // The detail candidate is not offered.
    ASSERT_EQ(model.DatasetCount(), 2);
    struct Case {
        int Row;
        bool Include;
        const char* Alias;
        const char* Name;
        std::vector<std::tuple<bool, const char*, const char*>> Fields;
    };
    const Case cases[] = {
        {0,
         false,
         "orders",
         "orders",
         {{false, "id", "id"}, {false, "customer", "customer"}, {false, "total", "total"}}},
        {1,
         true,
         "Bills",
         "module.query",
         {{true, "id", "id"}, {true, "Client", "customer"}, {false, "paid", "paid"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto& row = model.Dataset(c.Row);
        EXPECT_EQ(row.Include, c.Include);
        EXPECT_EQ(row.Alias, QString::fromLatin1(c.Alias));
        EXPECT_EQ(row.Name, QString::fromLatin1(c.Name));
        ASSERT_EQ(row.Fields.size(), c.Fields.size());
        for (size_t f = 0; f < c.Fields.size(); ++f) {
            EXPECT_EQ(row.Fields[f].Include, std::get<0>(c.Fields[f]));
            EXPECT_EQ(row.Fields[f].Alias, QString::fromLatin1(std::get<1>(c.Fields[f])));
            EXPECT_EQ(row.Fields[f].Name, QString::fromLatin1(std::get<2>(c.Fields[f])));
        }
    }
    QString alias;
    EXPECT_EQ(model.FindDataset(QStringLiteral("MODULE.QUERY"), alias), 0);
    EXPECT_EQ(alias, QStringLiteral("Bills"));
    EXPECT_EQ(model.FindDataset(QStringLiteral("query.module"), alias), -1);
    EXPECT_EQ(alias, QStringLiteral("query.module"));
    EXPECT_EQ(model.FindFieldName(0, QStringLiteral("CUSTOMER"), alias), 1);
    EXPECT_EQ(alias, QStringLiteral("Client"));
    EXPECT_EQ(model.FindFieldName(5, QStringLiteral("id"), alias), -1);
    EXPECT_THROW(model.Dataset(2), EListError);
}

TEST_F(DataSettingsModelTest, UnchangedRowsGiveTheSameBindings) {
    TDataSettingsModel model(bindings, Candidates());
    EXPECT_FALSE(model.Changed());
    EXPECT_EQ(Text(*model.Result()), Text(bindings));
    // Switched and switched back is no change either.
    model.SetFieldInclude(1, 2, true);
    model.SetFieldInclude(1, 2, false);
    model.SetDatasetAlias(1, QStringLiteral("Other"));
    model.SetDatasetAlias(1, QStringLiteral("Bills"));
    EXPECT_FALSE(model.Changed());
    EXPECT_EQ(Text(*model.Result()), Text(bindings));
}

TEST_F(DataSettingsModelTest, ResultHasExactlyTheRowChanges) {
    TDataSettingsModel model(bindings, Candidates());
    model.SetFieldInclude(1, 2, true);                   // "paid" added
    model.SetFieldAlias(1, 0, QStringLiteral("Number")); // "id" renamed
    model.SetFieldAlias(1, 2, QStringLiteral("Settled"));
    EXPECT_TRUE(model.Changed());
    const auto result = model.Result();

    TVLRDatasets expected(nullptr);
    expected.Assign(bindings);
    expected.Items(0)->Fields()->Items(0)->SetCaption(QStringLiteral("Number"));
    TVLRFieldItem* paid = expected.Items(0)->Fields()->Add();
    paid->SetName(QStringLiteral("paid"));
    paid->SetCaption(QStringLiteral("Settled"));
    EXPECT_EQ(Text(*result), Text(expected));
    // The source copy is untouched: Cancel has nothing to undo.
    EXPECT_EQ(bindings.Items(0)->Fields()->Count(), 2);
}

TEST_F(DataSettingsModelTest, IncludingAndExcludingDatasets) {
    TDataSettingsModel model(bindings, Candidates());
    model.SetDatasetInclude(0, true);
    model.SetDatasetAlias(0, QStringLiteral("Sales"));
    model.SetFieldInclude(0, 1, true);
    model.SetFieldAlias(0, 1, QStringLiteral("Buyer"));
    model.SetDatasetInclude(1, false);
    const auto result = model.Result();
    ASSERT_EQ(result->Count(), 1);
    const TVLRDatasetItem* b = result->Items(0);
    EXPECT_EQ(b->Dataset(), &orders);
    EXPECT_EQ(b->DataType(), dtyDataset);
    EXPECT_EQ(b->Caption(), QStringLiteral("Sales"));
    ASSERT_EQ(b->Fields()->Count(), 1);
    EXPECT_EQ(b->Fields()->Items(0)->Name(), QStringLiteral("customer"));
    EXPECT_EQ(b->Fields()->Items(0)->Caption(), QStringLiteral("Buyer"));
    EXPECT_EQ(b->Fields()->Items(0)->FieldType(), ftString);
    // An empty alias is refused: the row keeps its alias.
    model.SetFieldAlias(0, 1, QStringLiteral("  "));
    EXPECT_EQ(model.Dataset(0).Fields[1].Alias, QStringLiteral("Buyer"));
}

TEST_F(DataSettingsModelTest, DetailPageListsEachBindingsDetails) {
    TVLRShared doc;
    doc.Data()->SetJson(kJson);
    TVLRDatasets all(nullptr);
    all.Assign(*doc.Data()->Datasets());
    all.Add()->Assign(*bindings.Items(0));
    TDataSettingsModel model(all, Candidates());
    ASSERT_EQ(model.DetailCount(), 2);
    EXPECT_EQ(model.Detail(0).Name, QStringLiteral("pets"));
    EXPECT_EQ(model.Detail(0).Fields.size(), 2u);
    EXPECT_TRUE(model.Detail(0).Fields[1].Include);
    EXPECT_EQ(model.Detail(1).Name, QStringLiteral("lines"));
    EXPECT_EQ(model.Detail(1).Alias, QStringLiteral("Rows"));
    EXPECT_EQ(model.Detail(1).Fields.size(), 2u);

    model.SetDetailFieldInclude(0, 1, false);
    model.SetDetailFieldAlias(0, 0, QStringLiteral("Species"));
    model.SetDetailInclude(1, false);
    const auto result = model.Result();
    const TVLRDetailItem* pets = result->Items(0)->DataDetails()->Items(0);
    ASSERT_EQ(pets->Fields()->Count(), 1);
    EXPECT_EQ(pets->Fields()->Items(0)->Caption(), QStringLiteral("Species"));
    EXPECT_EQ(result->Items(2)->DataDetails()->Count(), 0);
}

TEST_F(DataSettingsModelTest, JsonTablesKeepTheirKeyAsAlias) {
    TVLRShared doc;
    doc.Data()->SetJson(kJson);
    const std::vector<TDataCandidate> candidates = JsonDataCandidates(kJson);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].FullName, QStringLiteral("people"));
    // Every key of the first record is a field, the detail's too.
    EXPECT_EQ(candidates[0].FieldNames, (QStringList{"name", "age", "pets"}));
    EXPECT_TRUE(JsonDataCandidates(QStringLiteral("[1]")).empty());

    TDataSettingsModel model(*doc.Data()->Datasets(), candidates);
    EXPECT_TRUE(model.Dataset(0).Include);
    EXPECT_FALSE(model.DatasetAliasEditable(0));
    model.SetDatasetAlias(0, QStringLiteral("folk"));
    EXPECT_EQ(model.Dataset(0).Alias, QStringLiteral("people"));
    // Dropped, then offered again: the table comes back with the fields switched on.
    model.SetDatasetInclude(1, false);
    const auto dropped = model.Result();
    ASSERT_EQ(dropped->Count(), 1);
    TDataSettingsModel again(*dropped, candidates);
    again.SetDatasetInclude(1, true);
    again.SetFieldInclude(1, 0, true);
    const auto back = again.Result();
    ASSERT_EQ(back->Count(), 2);
    EXPECT_EQ(back->Items(1)->Caption(), QStringLiteral("tags"));
    EXPECT_EQ(back->Items(1)->DataType(), dtyJson);
    EXPECT_EQ(back->Items(1)->Fields()->Count(), 1);
}

TEST_F(DataSettingsModelTest, BindingsTextRoundTrip) {
    // Aliases of the JSON tables and a dataset binding, stored by full name.
    TVLRShared doc;
    doc.Data()->SetJson(kJson);
    doc.Data()->Datasets()->Items(0)->Fields()->Items(0)->SetCaption(QStringLiteral("Name"));
    doc.Data()->Datasets()->Add()->Assign(*bindings.Items(0));
    const QString text = WriteDataBindings(*doc.Data()->Datasets(), [&](const TDataSet* d) {
        return d == &query ? QStringLiteral("module.query") : d->Name();
    });
    EXPECT_EQ(DataBindingsDatasets(text), (QStringList{"module.query"}));

    TVLRShared other;
    other.Data()->SetJson(kJson);
    const auto find = [&](const QString& aName) -> TDataSet* {
        if (aName == QStringLiteral("module.query")) return &query;
        if (aName == QStringLiteral("lines")) return &lines;
        return nullptr;
    };
    ApplyDataBindings(text, *other.Data()->Datasets(), find);
    EXPECT_EQ(WriteDataBindings(*other.Data()->Datasets()),
              WriteDataBindings(*doc.Data()->Datasets()));
    // Applied twice, nothing is added twice.
    ApplyDataBindings(text, *other.Data()->Datasets(), find);
    EXPECT_EQ(other.Data()->Datasets()->Count(), 3);

    // Without its dataset a binding is left out; the JSON aliases still apply.
    TVLRShared third;
    third.Data()->SetJson(kJson);
    ApplyDataBindings(text, *third.Data()->Datasets(), {});
    EXPECT_EQ(third.Data()->Datasets()->Count(), 2);
    EXPECT_EQ(third.Data()->Datasets()->Items(0)->Fields()->Items(0)->Caption(),
              QStringLiteral("Name"));

    for (const char* bad : {"{}", "[1]", "[{\"Fields\":[2]}]", "not json", "[{\"DataType\":9}]"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(ApplyDataBindings(QString::fromLatin1(bad), *third.Data()->Datasets(), {}),
                     EReadError);
    }
    ApplyDataBindings(QString(), *third.Data()->Datasets(), {});
    EXPECT_EQ(third.Data()->Datasets()->Count(), 2);
}

} // namespace
} // namespace kvt::test
