// The cases of interop/cases.json run twice: through the official MCP TypeScript client
// against a listening server, and directly through the handlers on a second document. Both
// must give the same replies and leave equal documents; a run under a German locale gives the
// same texts.

#include "McpToolsFixture.h"
#include "core/document/items/Item.h"
#include "core/tests/rtl/Deadline.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/MissingTool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <clocale>
#include <gtest/gtest.h>
#include <iostream>

namespace kvt::test {
namespace {

QString InteropCache() {
    const QByteArray set = qgetenv("VELLORA_NPM_CACHE");
    const QString root = set.isEmpty() ? QDir::homePath() + QStringLiteral("/.cache/vellora-npm")
                                       : QString::fromLocal8Bit(set);
    return root + QStringLiteral("/mcp-interop");
}

const QString kCases = QStringLiteral(VELLORA_MCP_CASES_DIR "/cases.json");

TJson Cases() {
    QFile f(kCases);
    if (!f.open(QIODevice::ReadOnly)) return TJson::array();
    return ParseJson(f.readAll());
}

// The same starting drawing for both runs.
void Seed(TVLRBaseLabel& aDoc) {
    TVLRFactory::AddBaseRectangle(aDoc, 10000, 10000, 30000, 20000);
    TVLRFactory::AddBaseText(aDoc, 5000, 5000);
    TVLRFactory::AddBaseDim(aDoc, 0, 40000, 50000, 40000, 25000, 45000);
    TVLRFactory::AddBaseBarcode(aDoc, 5000, 60000, "12345678", btCODE128AUTO);
}

// Values that differ from run to run by design: identities and stamps.
void Mask(TJson& aValue) {
    if (aValue.is_object()) {
        for (auto& [k, v] : aValue.items()) {
            const QString key = QString::fromStdString(k).toLower();
            if (key == QLatin1String("id") || key == QLatin1String("inid") ||
                key.contains(QLatin1String("guid")) || key.contains(QLatin1String("date")))
                v = "*";
            else
                Mask(v);
        }
    } else if (aValue.is_array()) {
        for (TJson& v : aValue)
            Mask(v);
    }
}

std::string Records(TVLRBaseLabel& aDoc) {
    TJson all = TJson::array();
    all.push_back(aDoc.GetJson());
    for (int32_t i = 1; i <= aDoc.ItemsCount(); ++i)
        all.push_back(aDoc.GetItem(i)->WriteJson());
    Mask(all);
    return Compact(all);
}

// Runs the cases directly; the replies as the client reports them.
TJson RunDirect(TToolsFixture& f, const TJson& aCases) {
    TJson results = TJson::array();
    for (const TJson& c : aCases) {
        const TJson* args = JsonFind(c, "arguments");
        const TJson r = f.Call(JsonString(c, "tool"), args != nullptr ? *args : TJson::object());
        TJson one = TJson::object();
        AddPair(one, "text", TToolsFixture::Text(r));
        AddPair(one, "isError", TToolsFixture::IsError(r));
        results.push_back(std::move(one));
    }
    return results;
}

TEST(McpInteropCases, DirectRunMatchesTheCases) {
    const TJson cases = Cases();
    ASSERT_FALSE(cases.empty()) << kCases.toStdString();
    const QLocale saved;
    for (const char* locale : {"C", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        TToolsFixture f;
        Seed(*f.Doc);
        const TJson results = RunDirect(f, cases);
        for (size_t i = 0; i < cases.size(); ++i) {
            const TJson& c = cases[i];
            const QString text = JsonString(results[i], "text");
            if (const TJson* exact = JsonFind(c, "text")) {
                EXPECT_EQ(text.toStdString(), JsonToQString(*exact).toStdString()) << i;
            }
            if (const TJson* starts = JsonFind(c, "textStarts")) {
                EXPECT_TRUE(text.startsWith(JsonToQString(*starts)))
                    << i << " " << text.toStdString();
            }
            EXPECT_EQ(JsonBool(results[i], "isError"), JsonBool(c, "isError"))
                << i << " " << text.toStdString();
        }
    }
    QLocale::setDefault(saved);
}

TEST(McpInteropCases, OfficialClientAgreesWithTheDirectRun) {
    const QString cache = InteropCache();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() ||
        !QFileInfo::exists(
            cache + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json"))) {
        VELLORA_MISSING_TOOL("the MCP TypeScript SDK in " << cache.toStdString());
    }
    const TJson cases = Cases();

    TToolsFixture served;
    Seed(*served.Doc);
    served.Server->SetPort(0);
    served.Server->SetAuthToken(QStringLiteral("cases-Token-7"));
    served.Server->Start();
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(node,
                 {QStringLiteral(VELLORA_MCP_CASES_DIR "/run_cases.cjs"), cache,
                  QStringLiteral("http://127.0.0.1:%1/mcp").arg(served.Server->ListeningPort()),
                  QStringLiteral("cases-Token-7"), kCases});
    ASSERT_TRUE(client.waitForStarted(10000));
    // The tool calls run on this thread's event loop while the client works.
    if (!WaitUntil([&] { return client.state() == QProcess::NotRunning; },
                   "the MCP client to finish its cases")) {
        client.kill();
        client.waitForFinished(1000);
        served.Server->Stop();
        return;
    }
    served.Server->Stop();
    const QString output = QString::fromUtf8(client.readAll());
    std::cout << output.toStdString();
    ASSERT_EQ(client.exitCode(), 0) << output.toStdString();
    const qsizetype at = output.indexOf(QStringLiteral("RESULTS "));
    ASSERT_GE(at, 0);
    const TJson viaClient = ParseJson(output.mid(at + 8).section(QLatin1Char('\n'), 0, 0));

    TToolsFixture direct;
    Seed(*direct.Doc);
    const TJson results = RunDirect(direct, cases);
    EXPECT_EQ(Compact(viaClient), Compact(results));
    EXPECT_EQ(Records(*served.Doc), Records(*direct.Doc));
}

} // namespace
} // namespace kvt::test
