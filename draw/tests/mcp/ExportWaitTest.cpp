// The preview and the export to a file as tools/call runs them: the export job renders off the
// user-interface thread and its worker waits for it, so other calls are answered meanwhile;
// the answer is the job's.

#include "McpToolsFixture.h"
#include "core/document/settings/Measure.h"
#include "draw/factory/Factory.h"
#include "draw/tests/common/GeocodingServer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <stop_token>
#include <thread>

namespace kvt::test {
namespace {

TEST(McpExportWait, OtherCallsAreAnsweredWhileTheExportRenders) {
    const struct {
        const char* Tool;
        const char* Args;
    } cases[] = {
        {"render_preview", R"({"scale":5})"},
        {"export_document", R"({"filename":"sheet.png","format":"png","scale":5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Tool);
        QTemporaryDir dir;
        TToolsFixture f;
        f.OpenFolder(dir.path());
        // An A3 sheet at five times its size: tens of millions of pixels to draw and pack.
        f.Doc->Measure()->SetBasePaperWidth(297000);
        f.Doc->Measure()->SetBasePaperHeight(420000);
        for (int32_t i = 0; i < 200; ++i)
            TVLRFactory::AddBaseRectangle(*f.Doc, 1000 * (i % 20), 2000 * (i / 20), 900, 1800);

        TMCPToolPrepare prepare;
        for (const TMCPToolDef& def : f.Server->Tools())
            if (def.Name == QLatin1String(c.Tool)) prepare = def.Prepare;
        ASSERT_TRUE(prepare);
        std::stop_source stop;
        TMCPToolApply apply;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            apply = prepare(TJson::parse(c.Args), stop.get_token());
            done = true;
        });
        // Another client's call on the interface's thread, again and again while the job runs.
        int answered = 0;
        EXPECT_TRUE(RunUntil([&] {
            if (done) return true;
            const TJson info = f.Call(QStringLiteral("get_drawing_info"));
            if (!F::IsError(info) && !done) ++answered;
            return false;
        }));
        worker.join();
        EXPECT_GE(answered, 5);
        ASSERT_TRUE(apply);
        const TJson r = apply(f.Doc.get());
        ASSERT_FALSE(F::IsError(r)) << Text(r);
        if (std::string_view(c.Tool) == "render_preview") {
            EXPECT_EQ(r["structuredContent"]["item_count"], 200);
            const QByteArray png =
                QByteArray::fromBase64(QByteArray::fromStdString(r["content"][0]["data"]));
            EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
        } else {
            EXPECT_EQ(Text(r), "Document exported as PNG to: sheet.png");
            QImageReader image(dir.filePath(QStringLiteral("sheet.png")));
            EXPECT_EQ(image.format(), "png");
            EXPECT_GT(image.size().width(), 5000);
        }
    }
}

} // namespace
} // namespace kvt::test
