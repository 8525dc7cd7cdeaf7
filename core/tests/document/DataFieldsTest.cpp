// Bindings typed from a dataset, value lists and questions with their one case rule, and the
// unbinding of items when a list or question goes.

#include "core/document/merge/DataFields.h"

#include "TestLabel.h"
#include "core/document/merge/Data.h"
#include "core/rtl/DataSet.h"
#include "core/rtl/Exception.h"

#include <gtest/gtest.h>

namespace kvt {
namespace {

using test::TTestLabel;

// A dataset of named, typed fields and no records beyond what a test puts in.
class TFakeDataSet : public TDataSet {
public:
    TFakeDataSet(QString name, std::vector<TDataField> fields)
        : fName(std::move(name)), fFields(std::move(fields)) {}
    QString Name() const override { return fName; }
    void First() override {
        fRec = fRows.empty() ? 0 : 1;
        fEofAfter = false;
    }
    void Next() override {
        if (fRec > 0 && fRec < static_cast<int32_t>(fRows.size()))
            ++fRec;
        else
            fEofAfter = true;
    }
    bool Eof() const override { return fRows.empty() || fEofAfter; }
    int32_t RecordCount() override { return static_cast<int32_t>(fRows.size()); }
    int32_t RecNo() const override { return fRec; }
    bool MoveTo(int32_t r) override {
        if (r < 1 || r > RecordCount()) return false;
        fRec = r;
        return true;
    }
    int32_t FieldCount() const override { return static_cast<int32_t>(fFields.size()); }
    TDataField Field(int32_t i) const override { return fFields.at(static_cast<size_t>(i)); }
    int32_t FindField(const QString& name) const override {
        for (size_t i = 0; i < fFields.size(); ++i)
            if (fFields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
                return static_cast<int32_t>(i);
        return -1;
    }
    bool IsNull(int32_t) const override { return fRec == 0; }
    QString AsString(int32_t i) const override { return QString::number(AsLargeInt(i)); }
    int32_t AsInteger(int32_t i) const override { return static_cast<int32_t>(AsLargeInt(i)); }
    int64_t AsLargeInt(int32_t i) const override {
        return fRec == 0 ? 0 : fRows[static_cast<size_t>(fRec - 1)].at(static_cast<size_t>(i));
    }
    double AsFloat(int32_t i) const override { return static_cast<double>(AsLargeInt(i)); }
    bool AsBoolean(int32_t i) const override { return AsLargeInt(i) != 0; }
    double AsDateTime(int32_t i) const override { return AsFloat(i); }
    QByteArray AsBytes(int32_t) const override { return {}; }

    std::vector<std::vector<int64_t>> fRows;

private:
    QString fName;
    std::vector<TDataField> fFields;
    int32_t fRec = 0;
    bool fEofAfter = false;
};

using FT = TDataFieldType;

TEST(DataFields, DatasetTypesOnBindingAndByName) {
    struct Case {
        TDataFieldType type;
        TKVTFieldType onBinding;
        TKVTFieldType byName;
    };
    const Case cases[] = {
        {FT::String, ftString, ftString},
        {FT::WideMemo, ftString, ftString},
        {FT::Smallint, ftInt, ftInt},
        {FT::Integer, ftInt, ftInt},
        {FT::Word, ftInt, ftInt},
        {FT::Shortint, ftInt, ftInt},
        {FT::Byte, ftInt, ftInt},
        {FT::Largeint, ftInt64, ftString},
        {FT::Boolean, ftBool, ftBool},
        {FT::Float, ftFloat, ftFloat},
        {FT::Currency, ftFloat, ftFloat},
        {FT::Extended, ftFloat, ftFloat},
        {FT::Date, ftDateTimeFloat, ftDateTimeFloat},
        {FT::Time, ftDateTimeFloat, ftDateTimeFloat},
        {FT::DateTime, ftDateTimeFloat, ftDateTimeFloat},
        {FT::Blob, ftBlobImg, ftBlobImg},
        {FT::Graphic, ftBlobImg, ftBlobImg},
        {FT::OraBlob, ftBlobImg, ftBlobImg},
        {FT::Unknown, ftString, ftString},
    };
    TTestLabel doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TFakeDataSet ds(QStringLiteral("People"),
                        {{QStringLiteral("f"), QStringLiteral("Label"), c.type}});
        TVLRDatasetItem* b = doc.Data()->Datasets()->Add();
        b->SetDataset(&ds);
        EXPECT_EQ(b->DataType(), dtyDataset);
        EXPECT_EQ(b->Caption(), QStringLiteral("People"));
        ASSERT_EQ(b->Fields()->Count(), 1);
        EXPECT_EQ(b->Fields()->Items(0)->Caption(), QStringLiteral("Label"));
        EXPECT_EQ(b->Fields()->Items(0)->FieldType(), c.onBinding);
        b->Fields()->Items(0)->SetName(QStringLiteral("F"));
        EXPECT_EQ(b->Fields()->Items(0)->FieldType(), c.byName);
        b->SetDataset(nullptr); // unbound: no dataset typing
        b->SetDataType(dtyCsv);
        b->Fields()->Items(0)->SetName(QStringLiteral("F"));
        EXPECT_EQ(b->Fields()->Items(0)->FieldType(), ftString);
    }
}

TEST(DataFields, SecondDatasetKeepsTheFieldsAndUnknownNamesRaise) {
    TTestLabel doc;
    TFakeDataSet a(QStringLiteral("A"), {{QStringLiteral("x"), {}, FT::Integer}});
    TFakeDataSet b(QStringLiteral("B"), {{QStringLiteral("y"), {}, FT::Float}});
    TVLRDatasetItem* item = doc.Data()->Datasets()->Add();
    item->SetCaption(QStringLiteral("Mine"));
    item->SetDataset(&a);
    item->SetDataset(&b);
    EXPECT_EQ(item->Dataset(), &b);
    EXPECT_EQ(item->Caption(), QStringLiteral("Mine"));
    ASSERT_EQ(item->Fields()->Count(), 1);
    EXPECT_EQ(item->Fields()->Items(0)->Name(), QStringLiteral("x"));
    try {
        item->Fields()->Items(0)->SetName(QStringLiteral("nope"));
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'nope' not found"));
    }
    EXPECT_EQ(item->Fields()->Items(0)->Name(), QStringLiteral("nope"));
}

TEST(DataFields, AssignCopiesByKind) {
    TTestLabel doc;
    TVLRDatasets& sets = *doc.Data()->Datasets();
    TVLRDatasetItem* master = sets.Add();
    master->SetCaption(QStringLiteral("M"));
    master->SetDataType(dtyJson);
    master->Fields()->Add()->SetName(QStringLiteral("a"));
    TVLRDetailItem* det = master->DataDetails()->Add();
    det->SetCaption(QStringLiteral("D"));
    det->Fields()->Add()->SetName(QStringLiteral("q"));
    det->SetPos(4);

    TVLRDatasetItem* copy = sets.Add();
    copy->Assign(*master);
    EXPECT_EQ(copy->Caption(), QStringLiteral("M"));
    EXPECT_EQ(copy->DataType(), dtyJson);
    EXPECT_EQ(copy->Fields()->Items(0)->Name(), QStringLiteral("a"));
    ASSERT_EQ(copy->DataDetails()->Count(), 1);
    EXPECT_EQ(copy->DataDetails()->Items(0)->Fields()->Items(0)->Caption(), QStringLiteral("q"));
    EXPECT_EQ(copy->DataDetails()->Items(0)->Pos(), 0);

    TTestLabel other;
    other.Data()->Assign(*doc.Data());
    EXPECT_EQ(other.Data()->Datasets()->Count(), 2);
    EXPECT_THROW(sets.Items(2), Exception);
}

TEST(DataFields, ValueListsOneRuleWithoutCase) {
    TTestLabel doc;
    TVLRData& d = *doc.Data();
    EXPECT_TRUE(d.AddListVal(QStringLiteral("Size")));
    EXPECT_FALSE(d.AddListVal(QStringLiteral("Size")));
    EXPECT_FALSE(d.AddListVal(QStringLiteral("size"))) << "the second could never be found";
    EXPECT_THROW(d.AddListVal(QString()), Exception);
    EXPECT_EQ(d.NumListVal(), 1);
    EXPECT_TRUE(d.NameListExists(QStringLiteral("SIZE")));
    EXPECT_EQ(d.GetListVal(QStringLiteral("sIzE")), d.ListVal(1));
    EXPECT_EQ(d.ListVal(0), nullptr);
    EXPECT_EQ(d.ListVal(2), nullptr);

    EXPECT_TRUE(d.AddListVal(QStringLiteral("Colour")));
    struct Case {
        const char* name;
        const char* error;
    };
    const Case renames[] = {{"", "The text cannot be empty"},
                            {"size", "The name must be unique"},
                            {"COLOUR", nullptr},
                            {"Hue", nullptr}};
    for (const Case& c : renames) {
        SCOPED_TRACE(c.name);
        const QString before = d.ListVal(2)->Name();
        try {
            d.ListVal(2)->SetName(QString::fromLatin1(c.name));
            EXPECT_EQ(c.error, nullptr);
            EXPECT_EQ(d.ListVal(2)->Name(), QString::fromLatin1(c.name));
        } catch (const Exception& e) {
            ASSERT_NE(c.error, nullptr);
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.error));
            EXPECT_EQ(d.ListVal(2)->Name(), before);
        }
    }

    TKVValList& l = *d.ListVal(1);
    for (const char* v : {"S", "M", "m", "L"})
        l.AddValue(QString::fromLatin1(v));
    EXPECT_EQ(l.Values(), (QStringList{"S", "M", "L"}));
    EXPECT_TRUE(l.DeleteValue(QStringLiteral("s")));
    EXPECT_FALSE(l.DeleteValue(QStringLiteral("XL")));
    EXPECT_EQ(l.Values(), (QStringList{"M", "L"}));
}

TEST(DataFields, QuestionsTakeTheClockAndReset) {
    TTestLabel doc;
    TVLRData& d = *doc.Data();
    d.Clock = [] { return 45000.25; };
    EXPECT_TRUE(d.AddAskVal(QStringLiteral("Batch")));
    EXPECT_FALSE(d.AddAskVal(QStringLiteral("BATCH")));
    TKVAskField& q = *d.Questions(1);
    EXPECT_EQ(q.AskType(), atText);
    EXPECT_DOUBLE_EQ(q.AnsDateTime(), 45000.25);
    EXPECT_EQ(q.AnsInt(), 0);
    EXPECT_TRUE(q.AnsText().isEmpty());
    q.SetActive(true);
    d.ListVal(1);
    d.SetHasQuest(true);
    d.ResetListAsk();
    EXPECT_FALSE(q.Active());
    EXPECT_FALSE(d.HasQuest());
}

// A text item bound to a list or question.
class TBoundItem : public test::TTestItem, public IKVTData {
public:
    TBoundItem(TVLRBaseLabel* aOwner, bool aPreview) : TTestItem(aOwner, itText, aPreview) {}
    TKVTFillType FillType() const override { return Fill; }
    QString FillName() const override { return Name; }
    QString SymFillName() const override { return QString(); }
    QString GetFormat() const override { return QString(); }
    void SetData(TKVTFillType aFillType, const QString& aName, const QString&) override {
        Fill = aFillType;
        Name = aName;
    }
    TKVTFillType Fill = ftNone;
    QString Name;
};

TEST(DataFields, DeletingUnbindsItsItemsWithoutCase) {
    TTestLabel doc;
    TVLRData& d = *doc.Data();
    for (const char* n : {"One", "Two", "Three"})
        d.AddAskVal(QString::fromLatin1(n));
    d.AddListVal(QStringLiteral("Two"));
    struct Bind {
        TKVTFillType fill;
        const char* name;
        bool unbound;
    };
    const Bind binds[] = {{ftAsk, "Two", true},
                          {ftAsk, "two", true},
                          {ftAsk, "Three", false},
                          {ftList, "Two", false},
                          {ftAsk, "One", false}};
    std::vector<TBoundItem*> items;
    for (const Bind& b : binds) {
        items.push_back(doc.NewItem<TBoundItem>(false));
        items.back()->SetData(b.fill, QString::fromLatin1(b.name), QString());
    }
    EXPECT_FALSE(d.DeleteAsk(0));
    EXPECT_FALSE(d.DeleteAsk(4));
    EXPECT_TRUE(d.DeleteAsk(2));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->Fill == ftNone, binds[i].unbound) << i;
    EXPECT_EQ(d.NumQuestions(), 2);
    EXPECT_EQ(d.Questions(2)->Name(), QStringLiteral("Three"));
    EXPECT_TRUE(d.DeleteList(1));
    EXPECT_EQ(items[3]->Fill, ftNone);
    d.ClearAskList();
    EXPECT_EQ(d.NumQuestions(), 0);
    EXPECT_EQ(items[2]->Fill, ftAsk) << "clearing leaves items bound";
}

// Every item bound to the entry that goes lets go of it, the document's last item too.
TEST(DataFields, DeletingUnbindsTheLastItemToo) {
    struct Case {
        TKVTFillType fill;
        bool (TVLRData::*remove)(int32_t);
    };
    for (const Case& c : {Case{ftAsk, &TVLRData::DeleteAsk}, Case{ftList, &TVLRData::DeleteList}}) {
        TTestLabel doc;
        TVLRData& d = *doc.Data();
        d.AddAskVal(QStringLiteral("Lot"));
        d.AddListVal(QStringLiteral("Lot"));
        TBoundItem* first = doc.NewItem<TBoundItem>(false);
        TBoundItem* last = doc.NewItem<TBoundItem>(false);
        first->SetData(c.fill, QStringLiteral("Lot"), QString());
        last->SetData(c.fill, QStringLiteral("LOT"), QString());
        ASSERT_TRUE((d.*c.remove)(1));
        EXPECT_EQ(first->Fill, ftNone) << static_cast<int>(c.fill);
        EXPECT_EQ(last->Fill, ftNone) << static_cast<int>(c.fill);
    }
}

// Repeat counts through a dataset: a copies field, 0 counted as the one label it prints.
TEST(DataFields, DatasetSourceCountsCopies) {
    TTestLabel doc;
    TFakeDataSet ds(QStringLiteral("T"), {{QStringLiteral("id"), {}, FT::Integer},
                                          {QStringLiteral("copies"), {}, FT::Integer}});
    ds.fRows = {{1, 2}, {2, 0}, {3, 3}};
    TVLRData& d = *doc.Data();
    d.Datasets()->Add()->SetDataset(&ds);
    d.SetDataSel(QStringLiteral("t"));
    EXPECT_EQ(d.DataType(), dtyDataset);
    EXPECT_EQ(d.CurrentDataset(), &ds);
    d.SetFieldRepeat(QStringLiteral("COPIES"));
    d.SetLinkData(true);
    d.Reset();
    EXPECT_EQ(d.Numlabels(), 6);
    EXPECT_FALSE(ds.ControlsDisabled());
}

} // namespace
} // namespace kvt
