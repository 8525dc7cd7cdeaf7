// The official MCP TypeScript client against the server on loopback. Skipped when the client
// is not installed (scripts/test installs it); under CI=true a missing client fails.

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
    const bool ci = qgetenv("CI") == "true";
    if (node.isEmpty() ||
        !QFileInfo::exists(
            cache + QStringLiteral("/node_modules/@modelcontextprotocol/sdk/package.json"))) {
        if (ci) FAIL() << "the MCP TypeScript SDK is not installed in " << cache.toStdString();
        GTEST_SKIP() << "the MCP TypeScript SDK is not installed in " << cache.toStdString();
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
