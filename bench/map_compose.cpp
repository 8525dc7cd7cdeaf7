// A map of 800 x 600 pixels at zoom 12 (35 tiles) from a tile server on 127.0.0.1 that takes
// 100 ms per tile: the composer, which requests every tile at once, beside a download of the
// same tiles one at a time and beside their network floor: every tile requested at once through
// one access manager, as the composer requests them, and nothing done with them (the manager
// opens a few connections per host, so the tiles arrive in rounds of the server's latency).
// Goals: the composed picture within 1.25x its network floor, at least 5x faster than one at a
// time, and the UI thread's timer never waiting more than 50 ms (max_ui_gap_ms).

#include "core/document/settings/Mapping.h"
#include "core/tests/document/TestLabel.h"
#include "draw/document/MapComposer.h"
#include "draw/tests/document/TileServer.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

using namespace kvt;
using namespace kvt::test;

namespace {

constexpr int kLatencyMs = 100;
double gOneAtATimeMs = 0;

void RunEventsUntil(const std::function<bool()>& aDone) {
    while (!aDone()) {
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

struct TSetup {
    TSetup() {
        server.SetFallback({200, "image/png", TilePicture(Qt::cyan, "png"), {}, 0});
        server.LatencyMs = kLatencyMs;
        doc.SetImageFolder(folder.path() + QLatin1Char('/'));
        composer = &InstallMapComposer(doc);
        composer->SetNetworkAccess(std::make_unique<TLoopbackAccess>());
        TKVTMapHosts hosts;
        hosts.OpenStreetMap = server.Host();
        doc.Mapping()->SetHosts(hosts);
        doc.Mapping()->SetZoom(12);
        doc.Mapping()->LoadMap("40.4168", "-3.7038", 800, 600);
        for (int32_t i = 0; i < doc.Mapping()->NumTiles(); ++i)
            urls.push_back(doc.Mapping()->GetTile(i).URL);
        doc.Mapping()->SetLoading(false);
    }
    TTileServer server;
    QTemporaryDir folder;
    TTestLabel doc;
    TVLRMapComposer* composer = nullptr;
    std::vector<QString> urls;
};

void BM_OneTileAtATime(benchmark::State& state) {
    TSetup s;
    TLoopbackAccess access;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        for (const QString& url : s.urls) {
            QNetworkReply* reply = access.get(QNetworkRequest{QUrl(url)});
            RunEventsUntil([reply] { return reply->isFinished(); });
            benchmark::DoNotOptimize(reply->readAll());
            reply->deleteLater();
        }
        gOneAtATimeMs = double(clock.nsecsElapsed()) / 1e6;
    }
    state.counters["tiles"] = double(s.urls.size());
}
BENCHMARK(BM_OneTileAtATime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_AllTilesAtOnce(benchmark::State& state) {
    TSetup s;
    TLoopbackAccess access;
    // The manager's first request sets it up, as the composer's is before it is measured.
    QNetworkReply* first = access.get(QNetworkRequest{QUrl(s.urls.front())});
    RunEventsUntil([first] { return first->isFinished(); });
    first->deleteLater();
    for (auto _ : state) {
        std::vector<QNetworkReply*> replies;
        for (const QString& url : s.urls)
            replies.push_back(access.get(QNetworkRequest{QUrl(url)}));
        RunEventsUntil([&] {
            return std::all_of(replies.begin(), replies.end(),
                               [](QNetworkReply* r) { return r->isFinished(); });
        });
        for (QNetworkReply* reply : replies) {
            benchmark::DoNotOptimize(reply->readAll());
            reply->deleteLater();
        }
    }
    state.counters["tiles"] = double(s.urls.size());
}
BENCHMARK(BM_AllTilesAtOnce)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_ComposeMap(benchmark::State& state) {
    TSetup s;
    // The access manager's first request sets it up (about 200 ms, once per manager).
    s.doc.ComposeImage("40.4168", "-3.7038", 12, 800, 600);
    RunEventsUntil([&] { return !s.composer->Composing(); });
    double maxGap = 0;
    double lastMs = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        QTimer ticker;
        ticker.setInterval(5);
        lastMs = 0;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const double now = double(clock.nsecsElapsed()) / 1e6;
            maxGap = std::max(maxGap, now - lastMs);
            lastMs = now;
        });
        ticker.start();
        s.doc.ComposeImage("40.4168", "-3.7038", 12, 800, 600);
        RunEventsUntil([&] { return !s.composer->Composing(); });
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000.0);
        if (gOneAtATimeMs > 0) state.counters["speedup"] = gOneAtATimeMs / ms;
    }
    state.counters["max_ui_gap_ms"] = maxGap;
    state.counters["saved"] = QFile::exists(s.doc.Mapping()->FileName()) ? 1 : 0;
}
BENCHMARK(BM_ComposeMap)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
