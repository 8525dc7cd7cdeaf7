// set_map_background as tools/call runs it, with the real map composer against a tile server on
// 127.0.0.1: one call answers how the composition ended, the map on its layer or the composer's
// reason, while the user-interface thread stays free for other calls.

#include "McpToolsFixture.h"
#include "core/document/items/Layer.h"
#include "core/document/settings/Mapping.h"
#include "draw/document/MapComposer.h"
#include "draw/tests/common/GeocodingServer.h"

#include <QTemporaryDir>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace kvt::test {
namespace {

struct TMapTool {
    TMapTool() {
        TMCPToolSettings s;
        s.WriteFolders = {Dir.path()};
        SetMCPToolSettings(*f.Server, s);
        f.Doc->SetImageFolder(Dir.path() + QLatin1Char('/'));
        TVLRMapComposer& composer = InstallMapComposer(*f.Doc);
        composer.SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = Tiles.Host();
        hosts.Esri = Tiles.Host();
        f.Doc->Mapping()->SetHosts(hosts);
    }

    // Runs the tool as tools/call does: its preparation on a worker, the event loop here,
    // then the step that applies the result. Counts the turns the event loop took meanwhile.
    TJson Call(const TJson& aArgs) {
        TMCPToolPrepare prepare;
        for (const TMCPToolDef& def : f.Server->Tools())
            if (def.Name == QLatin1String("set_map_background")) prepare = def.Prepare;
        EXPECT_TRUE(prepare);
        if (!prepare) return TJson();
        std::stop_source stop;
        TMCPToolApply apply;
        std::atomic<bool> done{false};
        std::thread worker([&] {
            apply = prepare(aArgs, stop.get_token());
            done = true;
        });
        Turns = 0;
        EXPECT_TRUE(RunUntil([&] {
            ++Turns;
            return done.load();
        }));
        stop.request_stop();
        worker.join();
        return apply ? apply(f.Doc.get()) : TJson();
    }

    QTemporaryDir Dir;
    TGeocodingServer Tiles;
    TToolsFixture f;
    int Turns = 0;
};

TEST(McpMapBackground, OneCallAttachesTheComposedMap) {
    TMapTool t;
    const TJson result = t.Call({{"latitude", 40.4168},
                                 {"longitude", -3.7038},
                                 {"zoom", 12},
                                 {"layer", 0},
                                 {"image_width", 512},
                                 {"image_height", 512}});
    ASSERT_FALSE(F::IsError(result)) << F::Text(result).toStdString();
    EXPECT_TRUE(F::Text(result).startsWith(QStringLiteral("Map loaded: provider=openstreetmap")))
        << F::Text(result).toStdString();
    const TVLRLayer& layer = *t.f.Doc->GetLayer(1);
    EXPECT_TRUE(layer.Options().Contains(lopMap));
    EXPECT_TRUE(QFileInfo::exists(t.Dir.filePath(layer.FileImg())))
        << layer.FileImg().toStdString();
    // The event loop ran on while the tiles came in.
    EXPECT_GT(t.Turns, 1);
}

TEST(McpMapBackground, AFailedCompositionIsAnErrorWithTheComposersReason) {
    TMapTool t;
    // This provider's tiles are not pictures on the server: every one is a 404.
    const TJson result = t.Call({{"latitude", 40.4168},
                                 {"longitude", -3.7038},
                                 {"zoom", 12},
                                 {"provider", "esri"},
                                 {"image_width", 256},
                                 {"image_height", 256}});
    EXPECT_TRUE(F::IsError(result));
    EXPECT_TRUE(F::Text(result).startsWith(QStringLiteral("Map composition failed: Error on tile")))
        << F::Text(result).toStdString();
    EXPECT_TRUE(F::Text(result).contains(QStringLiteral("404"))) << F::Text(result).toStdString();
    EXPECT_FALSE(t.f.Doc->GetLayer(1)->Options().Contains(lopMap));
}

} // namespace
} // namespace kvt::test
