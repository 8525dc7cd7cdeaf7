// The AI symbol tool as tools/call runs it: its exchange with a slow provider on 127.0.0.1 waits
// off the user-interface thread, which goes on serving other calls meanwhile.

#include "McpToolsFixture.h"
#include "draw/tests/common/GeocodingServer.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace kvt::test {
namespace {

TEST(McpImageSymbolWait, TheProviderIsAwaitedOffTheInterface) {
    // A provider that takes half a second to answer with one symbol.
    httplib::Server provider;
    provider.Post(".*", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const TJson symbols = {
            {"symbols", {{{"name", "Fan"}, {"commands", {{{"type", "circle"}, {"r", 2}}}}}}}};
        const TJson reply = {{"content", {{{"type", "text"}, {"text", symbols.dump()}}}},
                             {"stop_reason", "end_turn"}};
        res.set_content(reply.dump(), "application/json");
    });
    const int port = provider.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { provider.listen_after_bind(); });
    while (!provider.is_running())
        std::this_thread::yield();

    QTemporaryDir dir;
    TToolsFixture f;
    TMCPToolSettings s;
    s.ReadFolders = {dir.path()};
    s.WriteFolders = {dir.path()};
    s.AIBaseUrls = {QStringLiteral("http://127.0.0.1:%1").arg(port)};
    SetMCPToolSettings(*f.Server, s);
    f.Server->SetAIApiKey(QStringLiteral("sk-test"));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    QFile picture(dir.filePath(QStringLiteral("legend.png")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write(png);
    picture.close();

    TMCPToolPrepare prepare;
    for (const TMCPToolDef& def : f.Server->Tools())
        if (def.Name == QLatin1String("create_symbol_library_from_image")) prepare = def.Prepare;
    ASSERT_TRUE(prepare);
    std::stop_source stop;
    TMCPToolApply apply;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        apply = prepare({{"image_filename", "legend.png"}, {"output_filename", "icons.lyp"}},
                        stop.get_token());
        done = true;
    });
    // The interface's event loop turns on while the provider takes its time.
    int turns = 0;
    EXPECT_TRUE(RunUntil([&] {
        ++turns;
        return done.load();
    }));
    worker.join();
    provider.stop();
    serving.join();
    EXPECT_GT(turns, 5);
    ASSERT_TRUE(apply);
    const TJson result = apply(f.Doc.get());
    EXPECT_FALSE(F::IsError(result)) << F::Text(result).toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("icons.lyp"))));
}

} // namespace
} // namespace kvt::test
