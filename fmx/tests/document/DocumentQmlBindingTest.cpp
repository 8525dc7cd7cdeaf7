// What a QML program hands the document: its records, bound through the data part's
// properties, and file names as QML gives them (file: URLs from Qt.resolvedUrl and the file
// dialogs).

#include "core/document/merge/Data.h"
#include "core/document/settings/Measure.h"
#include "draw/document/Shared.h"
#include "draw/factory/Factory.h"
#include "fmx/document/VelloraFMX.h"
#include "fmx/tests/common/QmlTesting.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

namespace kvt::test {
namespace {

const char* const kBound = R"(
import Vellora
VelloraDocument {
    property string error
    data.json: '{"people":[{"name":"Ann"},{"name":"Bo"},{"name":"Cy"}]}'
    data.dataSel: "people"
    data.linkData: true
    function csv(name) {
        try { data.csvFileName = name } catch (e) { error = e.message }
    }
    function assign(name, value) {
        try { data[name] = value } catch (e) { error = e.message }
    }
    function load(name) {
        try { loadFromFile(name) } catch (e) { error = e.message }
    }
    function save(name) {
        try { saveToFile(name) } catch (e) { error = e.message }
    }
}
)";

// The document the QML above declares.
class DocumentQmlBindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QmlSmoke(engine, QString::fromLatin1(kBound), root));
        doc = qobject_cast<TVelloraFMX*>(root.get());
        ASSERT_NE(doc, nullptr);
    }
    TQmlEngine engine;
    std::unique_ptr<QObject> root;
    TVelloraFMX* doc = nullptr;
};

TEST_F(DocumentQmlBindingTest, RecordsAreBoundFromQml) {
    TVLRData& data = *doc->Data();
    EXPECT_EQ(data.DataSel(), QStringLiteral("people"));
    EXPECT_TRUE(data.LinkData());
    data.Reset();
    EXPECT_EQ(data.Numlabels(), 3);

    // A CSV file by URL; a missing one is an error at the assignment.
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("people.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name;city\nAnn;Oslo\nBo;Rome\n");
    file.close();
    QMetaObject::invokeMethod(root.get(), "csv",
                              Q_ARG(QVariant, QUrl::fromLocalFile(csv).toString()));
    EXPECT_TRUE(root->property("error").toString().isEmpty());
    EXPECT_EQ(data.CsvFileName(), csv);
    QMetaObject::invokeMethod(root.get(), "csv", Q_ARG(QVariant, dir.filePath("none.csv")));
    EXPECT_FALSE(root->property("error").toString().isEmpty());
}

// A JSON text or CSV file the data source refuses is a JavaScript error saying why and leaves
// the records bound before; an empty one unbinds them without an error.
TEST_F(DocumentQmlBindingTest, RefusedRecordsKeepThoseBoundAndEmptyOnesUnbind) {
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("people.csv"));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("name;city\nAnn;Oslo\nBo;Rome\n");
    file.close();
    const QString json = doc->Data()->Json();
    ASSERT_FALSE(json.isEmpty());

    const struct {
        const char* Name;
        const char* Property;
        QString Value;
        bool Error;
        QString Json;
        QString Csv;
        QStringList Datasets;
        // The error's text, where the reason is the point.
        const char* Message = nullptr;
    } cases[] = {
        {"cut JSON",
         "json",
         QStringLiteral("{\"people\":[{\"name\":\"Ann\"}"),
         true,
         json,
         {},
         {"people"},
         "Not a valid JSON"},
        {"JSON array",
         "json",
         QStringLiteral("[1,2,3]"),
         true,
         json,
         {},
         {"people"},
         "Not a valid JSON"},
        {"missing CSV",
         "csvFileName",
         dir.filePath(QStringLiteral("none.csv")),
         true,
         json,
         {},
         {"people"}},
        {"CSV", "csvFileName", csv, false, json, csv, {"people", "CsvFile"}},
        {"missing CSV after one",
         "csvFileName",
         dir.filePath(QStringLiteral("none.csv")),
         true,
         json,
         csv,
         {"people", "CsvFile"}},
        {"empty CSV name", "csvFileName", QString(), false, json, {}, {"people", "CsvFile"}},
        {"empty JSON", "json", QString(), false, {}, {}, {"CsvFile"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        root->setProperty("error", QString());
        QMetaObject::invokeMethod(root.get(), "assign", Q_ARG(QVariant, c.Property),
                                  Q_ARG(QVariant, c.Value));
        EXPECT_EQ(!root->property("error").toString().isEmpty(), c.Error)
            << root->property("error").toString().toStdString();
        if (c.Message) EXPECT_EQ(root->property("error").toString(), QString::fromUtf8(c.Message));
        EXPECT_EQ(doc->Data()->Json(), c.Json);
        EXPECT_EQ(doc->Data()->CsvFileName(), c.Csv);
        EXPECT_EQ(doc->DataPart()->datasets(), c.Datasets);
    }
    // The records bound before a refusal still merge.
    QMetaObject::invokeMethod(root.get(), "assign", Q_ARG(QVariant, "json"), Q_ARG(QVariant, json));
    QMetaObject::invokeMethod(root.get(), "assign", Q_ARG(QVariant, "json"),
                              Q_ARG(QVariant, "{\"people\":"));
    doc->Data()->Reset();
    EXPECT_EQ(doc->Data()->DataSel(), QStringLiteral("people"));
    EXPECT_EQ(doc->Data()->Numlabels(), 3);
}

TEST_F(DocumentQmlBindingTest, FileUrlsAreFileNames) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet with space.json"));
    const QString picture = dir.filePath(QStringLiteral("page with space.png"));
    const struct {
        const char* Name;
        QString Given;
        QString Picture;
    } cases[] = {
        {"path", path, picture},
        {"file URL", QUrl::fromLocalFile(path).toString(), QUrl::fromLocalFile(picture).toString()},
    };
    // The records go with the document: the export merges them after a load.
    doc->Data()->SetSaveJson(true);
    int32_t rows = 3;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(path);
        doc->Measure()->SetRows(++rows);
        QMetaObject::invokeMethod(root.get(), "save", Q_ARG(QVariant, c.Given));
        EXPECT_TRUE(root->property("error").toString().isEmpty())
            << root->property("error").toString().toStdString();
        ASSERT_TRUE(QFile::exists(path));
        doc->Measure()->SetRows(1);
        QMetaObject::invokeMethod(root.get(), "load", Q_ARG(QVariant, c.Given));
        EXPECT_TRUE(root->property("error").toString().isEmpty())
            << root->property("error").toString().toStdString();
        EXPECT_EQ(doc->Measure()->Rows(), rows);

        QFile::remove(picture);
        QSignalSpy finished(doc, &TVelloraFMX::exportFinished);
        doc->exportDoc(exPNG, c.Picture, 0, 1.0, 90, false, false, false);
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_TRUE(finished[0][0].toBool()) << finished[0][1].toString().toStdString();
        EXPECT_FALSE(QImage(picture).isNull());
    }
}

// "modified" follows the history: a change marks the document, undo back to where it was read
// or saved clears the mark, and a save takes it away.
TEST_F(DocumentQmlBindingTest, ModifiedFollowsTheHistory) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.json"));
    QMetaObject::invokeMethod(root.get(), "save", Q_ARG(QVariant, path));
    QMetaObject::invokeMethod(root.get(), "load", Q_ARG(QVariant, path));
    EXPECT_FALSE(root->property("modified").toBool());
    doc->SetOptions({loUndoRedo});
    TVLRFactory::AddBaseRectangle(*doc, 1000, 1000, 5000, 5000);
    EXPECT_TRUE(root->property("modified").toBool());
    QMetaObject::invokeMethod(root.get(), "undo");
    EXPECT_FALSE(root->property("modified").toBool());
    QMetaObject::invokeMethod(root.get(), "redo");
    EXPECT_TRUE(root->property("modified").toBool());
    QMetaObject::invokeMethod(root.get(), "save", Q_ARG(QVariant, path));
    EXPECT_FALSE(root->property("modified").toBool());
}

} // namespace
} // namespace kvt::test
