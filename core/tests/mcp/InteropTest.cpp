// The official MCP TypeScript client against the server on loopback. A missing client fails
// (scripts/test installs it); VELLORA_PARTIAL_TESTS=1 skips it in a partial local run.

#include "McpTestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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

TEST(McpInterop, OfficialTypeScriptClient) {
    const QString cache = InteropCache();
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty() ||
        !QFileInfo::exists(
            cache + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json"))) {
        if (qgetenv("VELLORA_PARTIAL_TESTS") == "1")
            GTEST_SKIP() << "the MCP TypeScript SDK is not installed (partial run)";
        FAIL() << "the MCP TypeScript SDK is not installed in " << cache.toStdString()
               << ": scripts/test installs it (VELLORA_PARTIAL_TESTS=1 skips this)";
    }

    TServerFixture f;
    f.Server->SetAuthToken(QStringLiteral("interop-Token-1"));
    QProcess client;
    client.setProcessChannelMode(QProcess::MergedChannels);
    std::atomic<bool> finished{false};
    QObject::connect(&client, &QProcess::finished, [&finished] { finished = true; });
    client.start(node, {QStringLiteral(VELLORA_MCP_INTEROP_DIR "/client.cjs"), cache,
                        QStringLiteral("http://127.0.0.1:%1/mcp").arg(f.Port()),
                        QStringLiteral("interop-Token-1")});
    ASSERT_TRUE(client.waitForStarted(10000));
    // The tool calls need this thread's event loop while the client runs.
    RunClient(
        [&] {
            while (!finished)
                QThread::msleep(20);
        },
        60000);
    client.waitForFinished(1000);
    const QString output = QString::fromUtf8(client.readAll());
    std::cout << output.toStdString();
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(f.Probe->RanOnUiThread);
}

} // namespace
} // namespace kvt::test
