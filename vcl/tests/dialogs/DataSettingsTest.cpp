// The data-settings dialog over a document's JSON data and bindings: its pages and grid
// titles, grids that follow the selected source, check boxes and aliases that reach the model,
// and a picture for a person to look at.

#include "vcl/dialogs/DataSettings.h"

#include "core/document/merge/Data.h"
#include "draw/document/Shared.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

const QString kJson = QStringLiteral(
    R"({"people":[{"name":"Ann","age":31,"city":"Oslo","pets":[{"kind":"cat","legs":4}]}],)"
    R"("orders":[{"number":7,"total":12.5}]})");

QStringList Titles(const QTableWidget* aGrid) {
    QStringList titles;
    for (int c = 0; c < aGrid->columnCount(); ++c)
        titles << aGrid->horizontalHeaderItem(c)->text();
    return titles;
}

class DataSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc.Data()->SetJson(kJson);
        dialog.IniDialog(*doc.Data()->Datasets(), JsonDataCandidates(kJson));
    }
    TVLRShared doc;
    TVLRDataSettingsDialog dialog;
};

TEST_F(DataSettingsTest, PagesGridsAndButtons) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vellora 3.0 DATA SETTINGS"));
    EXPECT_EQ(dialog.size(), QSize(722, 394));
    ASSERT_EQ(dialog.Pages->count(), 2);
    EXPECT_EQ(dialog.Pages->tabText(0), QStringLiteral("Data"));
    EXPECT_EQ(dialog.Pages->tabText(1), QStringLiteral("Detail"));
    EXPECT_EQ(Titles(dialog.DBDatasets), (QStringList{"ADD", "   DATASET   ALIAS", "DATASET"}));
    EXPECT_EQ(Titles(dialog.DBFields), (QStringList{"ADD", "    FIELD   ALIAS", "FIELDS"}));
    EXPECT_EQ(Titles(dialog.DBDetails), (QStringList{"ADD", " DETAIL DATASET ALIAS", "DATASET"}));
    EXPECT_EQ(Titles(dialog.DBFieldsDetail), (QStringList{"ADD", "    FIELD   ALIAS", "FIELDS"}));
    EXPECT_EQ(dialog.btnOkBtn->text(), QStringLiteral("OK"));
    EXPECT_TRUE(dialog.btnOkBtn->isDefault());
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("CANCEL"));
}

TEST_F(DataSettingsTest, GridsFollowTheSelectedSource) {
    ASSERT_EQ(dialog.DBDatasets->rowCount(), 2);
    EXPECT_EQ(dialog.DBDatasets->item(0, 2)->text(), QStringLiteral("people"));
    EXPECT_EQ(dialog.DBDatasets->item(0, 0)->checkState(), Qt::Checked);
    // The JSON table's key is its alias: not editable.
    EXPECT_FALSE(dialog.DBDatasets->item(0, 1)->flags() & Qt::ItemIsEditable);
    ASSERT_EQ(dialog.DBFields->rowCount(), 4);
    EXPECT_EQ(dialog.DBFields->item(2, 2)->text(), QStringLiteral("city"));
    dialog.DBDatasets->setCurrentCell(1, 1);
    ASSERT_EQ(dialog.DBFields->rowCount(), 2);
    EXPECT_EQ(dialog.DBFields->item(0, 2)->text(), QStringLiteral("number"));

    // The detail page lists the details of the bindings with their fields.
    ASSERT_EQ(dialog.DBDetails->rowCount(), 1);
    EXPECT_EQ(dialog.DBDetails->item(0, 2)->text(), QStringLiteral("pets"));
    EXPECT_EQ(dialog.DBFieldsDetail->rowCount(), 2);
}

TEST_F(DataSettingsTest, ChecksAndAliasesReachTheModel) {
    dialog.DBFields->item(1, TVLRDataSettingsDialog::colInclude)->setCheckState(Qt::Unchecked);
    dialog.DBFields->item(2, TVLRDataSettingsDialog::colAlias)->setText(QStringLiteral("Town"));
    // An empty alias is refused and the cell shows the kept one.
    dialog.DBFields->item(0, TVLRDataSettingsDialog::colAlias)->setText(QString());
    EXPECT_EQ(dialog.DBFields->item(0, 1)->text(), QStringLiteral("name"));
    dialog.DBFieldsDetail->item(1, TVLRDataSettingsDialog::colInclude)->setCheckState(Qt::Unchecked);
    EXPECT_TRUE(dialog.Model().Changed());

    const auto result = dialog.Model().Result();
    const TVLRDatasetItem* people = result->Items(0);
    QStringList fields;
    for (int i = 0; i < people->Fields()->Count(); ++i)
        fields << people->Fields()->Items(i)->Name() + QLatin1Char('=') +
                      people->Fields()->Items(i)->Caption();
    EXPECT_EQ(fields, (QStringList{"name=name", "city=Town", "pets=pets"}));
    EXPECT_EQ(people->DataDetails()->Items(0)->Fields()->Count(), 1);
    // The document's own bindings are untouched until the caller writes the result.
    EXPECT_EQ(doc.Data()->Datasets()->Items(0)->Fields()->Count(), 4);
}

TEST_F(DataSettingsTest, Picture) {
    dialog.show();
    QCoreApplication::processEvents();
    QDir().mkpath(QStringLiteral(VELLORA_SCREENSHOTS));
    EXPECT_TRUE(dialog.grab().save(QStringLiteral(VELLORA_SCREENSHOTS "/data-settings.png")));
}

} // namespace
} // namespace kvt::test
