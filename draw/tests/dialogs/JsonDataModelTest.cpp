// The JSON data dialog's rules: which texts are objects, the indented and the compact forms
// (read back by python3's json module), and what OK does.

#include "draw/dialogs/JsonDataModel.h"

#include "draw/tests/common/MissingTool.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace kvt;

namespace {

// For each pair of texts, whether python3's json reads both as the same values with the keys
// in the same order; one process for all pairs.
QList<bool> SameJsonForPython(const QList<std::pair<QString, QString>>& aPairs) {
    QStringList args{QStringLiteral("-c"),
                     QStringLiteral("import json,sys\n"
                                    "load=lambda t: json.loads(t, object_pairs_hook=list)\n"
                                    "a=sys.argv[1:]\n"
                                    "print(''.join('1' if load(a[i]) == load(a[i+1]) else '0'"
                                    " for i in range(0, len(a), 2)))")};
    for (const auto& [a, b] : aPairs)
        args << a << b;
    QProcess p;
    p.start(QStringLiteral("python3"), args);
    p.waitForFinished();
    const QByteArray out = p.readAllStandardOutput().trimmed();
    QList<bool> same;
    for (char c : out)
        same << (c == '1');
    return same;
}

TEST(JsonDataModelTest, ValidIsOneWholeObject) {
    const std::pair<const char*, bool> cases[] = {
        {"", false},
        {"[1,2]", false},
        {"3", false},
        {"\"a\"", false},
        {"null", false},
        {"{", false},
        {"{} {}", false},
        {"{\"a\":1,}", false},
        {"   ", false},
        {"{}", true},
        {" {\"a\" : [1, {\"b\":null}]}\r\n", true},
    };
    for (const auto& [text, valid] : cases) {
        const QString t = QString::fromUtf8(text);
        EXPECT_EQ(TJsonDataModel::IsValid(t), valid) << text;
        // An invalid text gives nothing back in either form.
        if (!valid) {
            EXPECT_TRUE(TJsonDataModel::Indented(t).isEmpty()) << text;
            EXPECT_TRUE(TJsonDataModel::Compact(t).isEmpty()) << text;
        }
    }
}

TEST(JsonDataModelTest, IndentedUsesCrLfAndCompactKeepsKeyOrder) {
    const QString input = QString::fromUtf8("{\"zeta\": 1, \"alpha\": [true, 2.5, \"x y\"], "
                                            "\"mid\": {\"b\": null, \"a\": \"\u00e9\"}}");
    const QString indented = TJsonDataModel::Indented(input);
    EXPECT_TRUE(indented.contains(QStringLiteral("\r\n  \"zeta\": 1")));
    EXPECT_EQ(indented.count(u'\n'), indented.count(QStringLiteral("\r\n")));
    const QString compact = TJsonDataModel::Compact(indented);
    EXPECT_FALSE(compact.contains(u'\n'));
    EXPECT_FALSE(compact.contains(QStringLiteral(": ")));
    EXPECT_TRUE(compact.startsWith(QStringLiteral("{\"zeta\":1,\"alpha\":")));
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        VELLORA_MISSING_TOOL("python3 is not installed");
    // The last pair shows that the check tells key orders apart.
    const QList<bool> same = SameJsonForPython(
        {{compact, input},
         {indented, input},
         {QStringLiteral("{\"a\":1,\"b\":2}"), QStringLiteral("{\"b\":2,\"a\":1}")}});
    EXPECT_EQ(same, (QList<bool>{true, true, false}));
}

TEST(JsonDataModelTest, OkCancelsOnEmptyAndRefusesInvalid) {
    EXPECT_EQ(TJsonDataModel::Ok(QString()), TJsonDataModel::okCancel);
    EXPECT_EQ(TJsonDataModel::Ok(QStringLiteral("[1,2]")), TJsonDataModel::okInvalid);
    EXPECT_EQ(TJsonDataModel::Ok(QStringLiteral(" ")), TJsonDataModel::okInvalid);
    EXPECT_EQ(TJsonDataModel::Ok(QStringLiteral("{\"a\":1}")), TJsonDataModel::okAccept);
    EXPECT_EQ(TJsonDataModel::InvalidMessage(), QStringLiteral("JSON is not valid"));
}

// Every refused text gets the one message, well-formed JSON that is no object included.
TEST(JsonDataModelTest, TheRefusalSaysWhyTheTextIsRefused) {
    const QString notObject = QStringLiteral("JSON is not valid");
    const QString invalid = QStringLiteral("JSON is not valid");
    const struct {
        const char* Text;
        QString Message;
    } cases[] = {
        {"[1,2,3]", notObject}, {"42", notObject}, {"\"name\"", notObject},
        {"{\"a\":", invalid},   {"[1,2", invalid}, {" ", invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        ASSERT_EQ(TJsonDataModel::Ok(text), TJsonDataModel::okInvalid);
        EXPECT_EQ(TJsonDataModel::InvalidMessage(text), c.Message);
    }
}

} // namespace
