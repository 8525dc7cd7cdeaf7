// The JSON data dialog: what the memo shows, what OK, Format and Load do, and the compact
// text it hands back.

#include "vcl/dialogs/JsonData.h"

#include "core/foundation/Msg.h"
#include "vcl/tests/common/ScriptedServices.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kvt::test {
namespace {

class JsonDataTest : public ::testing::Test {
protected:
    void SetUp() override { TVLRMsg::LoadResources(QString()); }
    TScriptedServices services;
    TDialogServicesScope scope{services};
};

TEST_F(JsonDataTest, IniShowsOnlyObjectsIndented) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"[1,2]", ""},
        {"{\"b\":1,\"a\":[true]}", "{\r\n  \"b\": 1,\r\n  \"a\": [\r\n    true\r\n  ]\r\n}"},
    };
    for (const auto& [input, shown] : cases) {
        TfJsonData form;
        form.IniDialog(QString::fromUtf8(input));
        EXPECT_EQ(form.Text(), QString::fromUtf8(shown)) << input;
    }
    TfJsonData form;
    form.IniDialog(QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("JSON Data"));
    EXPECT_EQ(form.butLoad->text(), QStringLiteral("  Load Json"));
    EXPECT_EQ(form.butFormat->text(), QStringLiteral("Format"));
    EXPECT_TRUE(form.butOK->isDefault());
}

TEST_F(JsonDataTest, OkAcceptsObjectsCancelsEmptyAndStaysOnInvalid) {
    struct {
        const char* Memo;
        int Result;
        // The notice shown, if any: well-formed JSON of another kind is refused as any text.
        const char* Message;
        const char* Json;
    } const cases[] = {
        {"", QDialog::Rejected, nullptr, ""},
        {"[1,2]", -1, "JSON is not valid", ""},
        {"{\"a\":", -1, "JSON is not valid", ""},
        {"{ \"k\" : \"v\",\n \"n\": 2 }", QDialog::Accepted, nullptr, "{\"k\":\"v\",\"n\":2}"},
    };
    for (const auto& c : cases) {
        services.Log.clear();
        TfJsonData form;
        form.IniDialog(QString());
        form.setResult(-1);
        form.MemJson->setPlainText(QString::fromUtf8(c.Memo));
        QTest::mouseClick(form.butOK, Qt::LeftButton);
        EXPECT_EQ(form.result(), c.Result) << c.Memo;
        EXPECT_EQ(services.Log,
                  c.Message ? QStringList{QStringLiteral("Message ") + QString::fromUtf8(c.Message)}
                            : QStringList())
            << c.Memo;
        EXPECT_EQ(form.GetJson(), QString::fromUtf8(c.Json)) << c.Memo;
    }
}

TEST_F(JsonDataTest, FormatReindentsOrComplains) {
    TfJsonData form;
    form.IniDialog(QString());
    form.MemJson->setPlainText(QStringLiteral("{\"a\":{\"b\":1}}"));
    QTest::mouseClick(form.butFormat, Qt::LeftButton);
    EXPECT_EQ(form.Text(), QStringLiteral("{\r\n  \"a\": {\r\n    \"b\": 1\r\n  }\r\n}"));
    EXPECT_TRUE(services.Log.isEmpty());
    form.MemJson->setPlainText(QStringLiteral("[1,2"));
    QTest::mouseClick(form.butFormat, Qt::LeftButton);
    EXPECT_EQ(services.Log, QStringList{QStringLiteral("Message JSON is not valid")});
    EXPECT_EQ(form.Text(), QStringLiteral("[1,2"));
    services.Log.clear();
    form.MemJson->setPlainText(QStringLiteral("[1,2]"));
    QTest::mouseClick(form.butFormat, Qt::LeftButton);
    EXPECT_EQ(services.Log, QStringList{QStringLiteral(
                                "Message JSON is not valid")});
    EXPECT_EQ(form.Text(), QStringLiteral("[1,2]"));
}

TEST_F(JsonDataTest, LoadFillsTheMemoUnchecked) {
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("data.json"));
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF{\"caf\xC3\xA9\": 1,\r\n");
    file.close();
    TfJsonData form;
    form.IniDialog(QStringLiteral("{\"old\":true}"));
    services.Files = {name};
    QTest::mouseClick(form.butLoad, Qt::LeftButton);
    EXPECT_EQ(services.Log.first(), QStringLiteral("Open  /  / JSON file (*.json)"));
    EXPECT_EQ(form.Text(), QString::fromUtf8("{\"caf\xC3\xA9\": 1,\r\n"));
    EXPECT_EQ(form.GetJson(), QString());
    // A cancelled pick keeps the memo; an unreadable file is reported.
    QTest::mouseClick(form.butLoad, Qt::LeftButton);
    EXPECT_EQ(form.Text(), QString::fromUtf8("{\"caf\xC3\xA9\": 1,\r\n"));
    services.Files = {dir.filePath(QStringLiteral("missing.json"))};
    QTest::mouseClick(form.butLoad, Qt::LeftButton);
    EXPECT_TRUE(services.Log.last().startsWith(QStringLiteral("Error ")))
        << services.Log.last().toStdString();
}

} // namespace
} // namespace kvt::test
