// What the studio's own ads and sharing cost, each against the nearest floor:
// - reading a 50-type ad configuration into records against tinyxml2 parsing
//   the same text alone (`ratio ads_config_vs_xml`);
// - a headless frame of the splash screen with a house banner over it against
//   the same screen without (`ratio house_banner_frame_vs_plain`, about 1);
// - showing a 480 × 800 full-screen ad up to its first frame against decoding
//   its picture alone (`ratio fullscreen_show_vs_decode`);
// - sharing the screen: capture, JPEG and the copy into the share outbox at
//   720 × 1280 (`figure share_capture`).

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <tinyxml2.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/QFSplashScene.h"
#include "bench/support/CompiledPack.h"
#include "bench/support/RatioReporter.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/bridge/SharePackage.h"
#include "engine/files/FileUtils.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "host/HostOverlay.h"
#include "host/ShareStandIn.h"
#include "platform/QFAdsControl.h"
#include "platform/QFAdsFullScreenView.h"
#include "platform/QFAdsView.h"
#include "platform/SocialShareBase.h"
#include "servers/HouseAdService.h"

namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerShow = 180;

std::string fiftyTypes() {
    std::string text = "<AdSettings><Common Interval=\"30\"/><AdTypes>";
    for (int i = 0; i < 50; ++i) {
        text += "<AdType Name=\"" + std::string(i == 0 ? "QFAd" : "Net" + std::to_string(i)) +
                "\" Server=\"http://ads.example.com//AdvertiseInterface/request?a=k\">";
        text += "<Size WH=\"480_80\" Width=\"480\" Height=\"80\" AppID=\"a\" SecondaryID=\"b\"/>";
        text += "<Size WH=\"360_180\" Width=\"480\" Height=\"800\" IsFullScreen=\"true\"/>";
        text += "</AdType>";
    }
    text += "</AdTypes><CultureDescriptors><Culture CultureName=\"default\">";
    for (int i = 1; i < 50; ++i)
        text += "<Entry AdType=\"Net" + std::to_string(i) + "\" Probability=\"2\"/>";
    return text + "</Culture></CultureDescriptors></AdSettings>";
}

void BM_ParseAdsConfig(benchmark::State& state) {
    const std::string text = fiftyTypes();
    QFAdsControl* ads = QFAdsControl::getInstance();
    for (auto _ : state)
        benchmark::DoNotOptimize(ads->parseAdsConfig(text));
}
BENCHMARK(BM_ParseAdsConfig)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ParseXmlAlone(benchmark::State& state) {
    const std::string text = fiftyTypes();
    for (auto _ : state) {
        tinyxml2::XMLDocument document;
        document.Parse(text.data(), text.size());
        benchmark::DoNotOptimize(document.RootElement());
    }
}
BENCHMARK(BM_ParseXmlAlone)->Repetitions(5)->ReportAggregatesOnly(true);

// The compiled content, a scratch writable folder holding the server's ad
// pictures, and a 720 × 1280 headless frame on the game's design area.
class Stage {
public:
    Stage() {
        engine::Log::setConsole(false);
        bench_support::openCompiledPack();
        _writable = bench_support::useScratchWritable("doctor-bench-houseads");
        director()->setFrameSize({720.0f, 1280.0f});
        director()->setDesignResolutionSize({640.0f, 1138.0f});
        _renderer = engine::HeadlessRenderer::create(720, 1280);
        director()->setRenderer(_renderer.get());
        writePicture(kBanner, 480, 80);
        writePicture(kFullScreen, 480, 800);
    }
    ~Stage() {
        director()->purge();
        director()->setRenderer(nullptr);
        engine::AutoreleasePool::getInstance().clear();
        std::error_code error;
        fs::remove_all(_writable, error);
    }
    static constexpr const char* kBanner = "banner.png";
    static constexpr const char* kFullScreen = "fullscreen.png";

    static engine::Director* director() { return engine::Director::getInstance(); }
    std::string path(const std::string& name) const { return (_writable / name).string(); }
    // A fresh scene with the splash screen, standing still; returns its layer.
    static engine::Layer* splashScreen() {
        engine::Scene* scene = engine::Scene::create();
        engine::Layer* screen = engine::Layer::create();
        scene->addChild(screen);
        if (QFSplashScene* splash = QFSplashScene::create(nullptr)) {
            splash->stopAllActions();  // no hand-over to the title mid-run
            screen->addChild(splash);
        }
        director()->runWithScene(scene);
        return screen;
    }

private:
    void writePicture(const std::string& name, int width, int height) {
        const std::string bytes = servers::HouseAdService::drawPicture(width, height, 1, false);
        engine::FileUtils::getInstance().writeStringToFile(bytes, path(name));
    }

    fs::path _writable;
    std::unique_ptr<engine::HeadlessRenderer> _renderer;
};

// Frames of the splash, rebuilt every three seconds, with or without the banner.
void splashFrames(benchmark::State& state, bool banner) {
    Stage stage;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % kFramesPerShow == 0) {
            state.PauseTiming();
            engine::Layer* screen = Stage::splashScreen();
            if (banner) {
                QFAdsView* view = QFAdsView::create();
                screen->addChild(view, 1000);
                view->refreshAdView("http://127.0.0.1/click/1", Stage::kBanner);
                view->setAdVisible(true);
            }
            engine::AutoreleasePool::getInstance().clear();
            state.ResumeTiming();
        }
        Stage::director()->drawFrame(kFrame);
    }
}

void BM_HouseBannerFrame(benchmark::State& state) {
    splashFrames(state, true);
}

void BM_PlainFrame(benchmark::State& state) {
    splashFrames(state, false);
}

void frames(benchmark::internal::Benchmark* b) {
    bench_support::medianOfFive(b->Iterations(5 * kFramesPerShow)->Unit(benchmark::kMicrosecond));
}
BENCHMARK(BM_HouseBannerFrame)->Apply(frames);
BENCHMARK(BM_PlainFrame)->Apply(frames);

// From the call that shows a full-screen ad to its first frame drawn, the
// picture read from its file each time.
void BM_FullScreenShow(benchmark::State& state) {
    Stage stage;
    engine::Layer* screen = Stage::splashScreen();
    Stage::director()->drawFrame(kFrame);
    for (auto _ : state) {
        engine::RefPtr<QFAdsFullScreenView> view(QFAdsFullScreenView::create(nullptr));
        screen->addChild(view.get(), 1000);
        view->showFullAd("http://127.0.0.1/click/1", Stage::kFullScreen);
        Stage::director()->drawFrame(kFrame);
        state.PauseTiming();
        if (view->getChildrenCount() == 0) state.SkipWithError("the ad was not shown");
        view->removeFromParent();
        engine::TextureCache::getInstance().removeTextureForKey(stage.path(Stage::kFullScreen));
        engine::AutoreleasePool::getInstance().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FullScreenShow)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_DecodeAlone(benchmark::State& state) {
    Stage stage;
    const std::string picture = stage.path(Stage::kFullScreen);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Texture2D::createWithFile(picture));
        engine::AutoreleasePool::getInstance().clear();
    }
}
BENCHMARK(BM_DecodeAlone)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A direct share of the splash: the capture written as JPEG, then copied into
// the desktop's share outbox, until the result comes back.
void BM_ShareCapture(benchmark::State& state) {
    Stage stage;
    HostOverlay overlay;
    ShareStandIn package(overlay, engine::FileUtils::getInstance().getWritablePath());
    engine::SharePackage::setInstance(&package);
    SocialShareBase* sharing = SocialShareBase::getInstance();
    sharing->shareInit();
    Stage::splashScreen();
    Stage::director()->drawFrame(kFrame);
    int results = 0;
    sharing->addShareCallBackFunc([&results](int) { ++results; });
    for (auto _ : state) {
        const int before = results;
        sharing->afterCaptureShare(true);
        while (results == before)
            Stage::director()->drawFrame(0.0f);
    }
    SocialShareBase::destroyInstance();
    engine::SharePackage::setInstance(nullptr);
}
BENCHMARK(BM_ShareCapture)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return bench_support::runWithRatios(argc, argv, [](const bench_support::RatioReporter& r) {
        r.printRatio("ads_config_vs_xml", "BM_ParseAdsConfig", "BM_ParseXmlAlone");
        r.printRatio("house_banner_frame_vs_plain", "BM_HouseBannerFrame", "BM_PlainFrame");
        r.printRatio("fullscreen_show_vs_decode", "BM_FullScreenShow", "BM_DecodeAlone");
        r.printFigure("share_capture", "BM_ShareCapture", benchmark::kMillisecond);
    });
}
