// Frames of the real farm: FarmScene built from the game's config and art on a fresh in-memory
// save (privacy notice accepted, the start screen passed, the first four fields open), stepped
// by the engine and drawn by the software renderer into an offscreen surface, as the game's
// window loop does (scripts/window-cpu measures the window itself on the same cases). The camera
// glides every frame as in the game:
//   "view0"   the stored view is the first one, where the camera starts: it never moves;
//   "view1", "view2"   the stored view: the camera glided there over the ten seconds before the
//             measured frames and goes on gliding by ever smaller steps;
//   "glide"   the camera button pressed every 1.5 s of game time: always gliding;
//   "start"   the start screen, before its button is pressed;
//   "rest", "restglide"   as "view0" and "glide" for a player past the tutorial: no helper
//             talking, so no cover over the screen (the other cases are a new player's, the
//             helper's lines and their translucent cover over the whole farm).
// CopyFrame is the reference: one memcpy of a frame of the same size, the least any drawing
// of it can cost.
// Counters: update_ms (the engine's frame), draw_ms (building the draw lists and drawing),
// bakes (how often per frame the ground layer was drawn again).
// FarmMotion: the farm, calm and in a party, drawn as the game ships and kept still (the
// settings' 减少动态), side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "events/GiftBalloonManager.h"
#include "events/GuideManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/WorldDrawList.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/store/PlayerPrefs.h"
#include "scene/FarmConfig.h"
#include "scene/FarmScene.h"
#include "ui/PrivacePanel.h"
#include "ui/StartPanel.h"
#include "world/CameraController.h"
#include "world/ReduceMotion.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void RealFarm(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0));
    const int h = w * 16 / 9;
    const int mode = static_cast<int>(state.range(1));
    const bool cycleViews = mode == 3 || mode == 6;
    const bool startScreen = mode == 4;
    const bool pastTutorial = mode >= 5;
    const int herd = static_cast<int>(state.range(2));  // animals on each open field
    Log::SetConsole(false);
    Resources::Clear();
    Resources::SetRoot(VELMORA_BENCH_ASSETS);
    const FarmConfig config =
        FarmConfig::Load(std::filesystem::path(VELMORA_BENCH_ASSETS) / "config");

    HeadlessOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    HeadlessRunner run(options);  // its own fresh in-memory save
    PrivacePanel::SetFirstNeedShow(false);
    for (int i = 0; i < 4; ++i) {
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "SeedCount", herd);
    }
    PlayerPrefs::SetInt(CameraController::kSelectKey,
                        cycleViews || startScreen || pastTutorial ? 0 : mode);
    GuideManager::ForgetCachedStep();  // read from this run's save, not an earlier case's
    if (pastTutorial) {
        // The last step reached and its lines said: the step alone would have the helper say
        // them (again), over the whole screen.
        PlayerPrefs::SetInt("GuideStep", static_cast<int>(GuideManager::Step::SecondRound));
        PlayerPrefs::SetInt("GuideUnitSecondRound",
                            static_cast<int>(GuideManager::GuideUnitStep::WaitingDo));
    }
    StartPanel::isFirst = true;
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrames(10);
    if (!startScreen)
        run.Tap(ScriptPlayer::ToScreen({540.0f, 1480.0f}));  // the start button
    run.RunSeconds(10.0);  // the HUD in, the camera on its view, coins growing

    OffscreenRenderer renderer({w, h, {}, {}, true});  // every frame: draws what changed
    renderer.DrawScene();                              // sprites and texts loaded, ground baked
    const int bakesBefore = renderer.renderer().staticBakes();
    const int framesPerView = 90;
    int frame = 0;
    double update = 0, draw = 0;
    for (auto _ : state) {
        if (cycleViews && frame % framesPerView == 0) {
            CameraController::Instance()->ChangeNormalCamera();
        }
        ++frame;
        const Clock::time_point t0 = Clock::now();
        run.RunFrame();
        const Clock::time_point t1 = Clock::now();
        renderer.DrawScene();
        const Clock::time_point t2 = Clock::now();
        update += Ms(t1 - t0);
        draw += Ms(t2 - t1);
    }
    const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["update_ms"] = update / n;
    state.counters["draw_ms"] = draw / n;
    state.counters["bakes"] = (renderer.renderer().staticBakes() - bakesBefore) / n;
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    static constexpr const char* kModes[] = {" view0", " view1", " view2",    " glide",
                                             " start", " rest",  " restglide"};
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + kModes[mode] +
                   (herd > 1 ? " herds of " + std::to_string(herd) : ""));
    Resources::Clear();
}

// The farm drawn as the game ships (first range 0: trees swaying, the balloon bobbing, the
// camera gliding between views, and in a party rainbows bursting) and kept still (1: 减少动态),
// side by side, on a calm farm (second range 0) and in a party (1). A party starts again
// whenever one ends; the camera button is pressed every 1.5 s of game time (a glide drawn as it
// ships bakes the ground again on most frames; kept still, once a view). Counters as above, and
// world_items / ui_items: what each frame's draw lists hold.
void FarmMotion(benchmark::State& state) {
    const int w = 540;
    const int h = w * 16 / 9;
    const bool still = state.range(0) == 1;
    const bool party = state.range(1) == 1;
    Log::SetConsole(false);
    Resources::Clear();
    Resources::SetRoot(VELMORA_BENCH_ASSETS);
    const FarmConfig config =
        FarmConfig::Load(std::filesystem::path(VELMORA_BENCH_ASSETS) / "config");

    HeadlessOptions options;
    options.screenWidth = w;
    options.screenHeight = h;
    HeadlessRunner run(options);
    PrivacePanel::SetFirstNeedShow(false);
    for (int i = 0; i < 4; ++i) {
        PlayerPrefs::SetInt("FieldData" + std::to_string(i) + "IsOpen", 1);
    }
    // At the tutorial's party step, every talk heard: the balloon comes in and rests.
    PlayerPrefs::SetInt("GuideStep", static_cast<int>(GuideManager::Step::Party));
    for (int step = 0; step < GuideManager::kStepCount; ++step) {
        PlayerPrefs::SetInt("GuideUnit" + std::string(GuideManager::StepName(
                                              static_cast<GuideManager::Step>(step))),
                            static_cast<int>(GuideManager::GuideUnitStep::WaitingDo));
    }
    GuideManager::ForgetCachedStep();
    PlayerPrefs::SetInt(ReduceMotion::kKey, still ? 1 : 0);
    StartPanel::isFirst = true;
    run.LoadScene("Farm", [&config](Scene& scene) { FarmScene::Build(scene, config); });
    run.RunFrames(10);
    run.Tap(ScriptPlayer::ToScreen({540.0f, 1480.0f}));  // the start button
    run.RunSeconds(10.0);                                // the balloon at rest, the HUD in

    OffscreenRenderer renderer({w, h, {}, {}});
    renderer.DrawScene();
    const int bakesBefore = renderer.renderer().staticBakes();
    std::vector<Camera*> cameras;
    std::vector<WorldDrawItem> world;
    std::vector<UIDrawItem> ui;
    double update = 0, draw = 0, worldItems = 0, uiItems = 0;
    int frame = 0;
    for (auto _ : state) {
        if (party && !GiftBalloonManager::IsParty()) {
            GiftBalloonManager::Instance()->StartGiftParty();
        }
        if (frame++ % (party ? 45 : 90) == 0) {  // 1.5 s of game time
            CameraController::Instance()->ChangeNormalCamera();
        }
        const Clock::time_point t0 = Clock::now();
        run.RunFrame();
        const Clock::time_point t1 = Clock::now();
        renderer.DrawScene();
        const Clock::time_point t2 = Clock::now();
        update += Ms(t1 - t0);
        draw += Ms(t2 - t1);
        Camera::AllCameras(cameras);
        for (const Camera* camera : cameras) {
            WorldDrawList::Build(*camera, world);
            worldItems += static_cast<double>(world.size());
        }
        UIDrawList::Build(ui);
        uiItems += static_cast<double>(ui.size());
    }
    const double n = static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["update_ms"] = update / n;
    state.counters["draw_ms"] = draw / n;
    state.counters["bakes"] = (renderer.renderer().staticBakes() - bakesBefore) / n;
    state.counters["world_items"] = worldItems / n;
    state.counters["ui_items"] = uiItems / n;
    state.SetLabel(std::string(party ? "party" : "calm") +
                   (still ? ", kept still" : ", as it ships"));
    ReduceMotion::Set(false);
    GuideManager::ForgetCachedStep();
    Resources::Clear();
}

}  // namespace

BENCHMARK(FarmMotion)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(600);

// One copy of a whole frame (ARGB, the output surface's size): the floor of a frame's cost.
void CopyFrame(benchmark::State& state) {
    const auto w = static_cast<std::size_t>(state.range(0));
    const std::size_t h = w * 16 / 9;
    std::vector<std::uint32_t> from(w * h, 0xFF336699u), to(w * h);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), w * h * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(CopyFrame)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(RealFarm)
    ->ArgsProduct({{540, 1080}, {0, 1, 2, 3, 4, 5, 6}, {1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(600);  // ten seconds of game: six glides in "glide"
// The same farm with full herds on its fields (every spot of a field taken), beside the above.
BENCHMARK(RealFarm)
    ->ArgsProduct({{540, 1080}, {0}, {5000}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(600);  // ten seconds of game: six glides in "glide"
