#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/ads/HouseAdSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/headless/ManualClock.h"
#include "platform/headless/RecordingAnalytics.h"
#include "platform/headless/RecordingAudio.h"
#include "platform/headless/ScriptedWeb.h"
#include "platform/store/MemoryStore.h"

struct HeadlessOptions {
    double frameSeconds = 1.0 / 60.0;
    std::uint32_t seed = 1;
    std::int64_t startUtcTicks = ManualClock::DefaultStartTicks;
    std::int64_t localOffsetSeconds = ManualClock::DefaultOffsetSeconds;
    int screenWidth = 1080;
    int screenHeight = 1920;
    // Installs an in-memory settings store of its own (a fresh save for every run).
    bool ownStore = true;
    // Installs the scripted web (requests wait until the test or script answers them) and an
    // analytics recorder; off, the launcher's real ones stay installed. The launcher's
    // analytics under the scripted web sends nothing while the run lasts.
    bool ownWeb = true;
    bool ownAnalytics = true;
    // Echo log lines to the console too (they are always captured).
    bool echoLog = false;
    // How our ad network behaves in this run (it starts empty with these settings).
    HouseAdSettings ads{};
};

// Plays the game without a window: steps the engine with a fixed frame time, moves a manual
// wall clock along with it, feeds scripted keys and pointer, and records sounds and log lines.
// While it lives it is the installed clock, audio output, random seed (and settings store, web
// client and analytics service); it puts the defaults back when it goes.
//
//     HeadlessRunner run;
//     run.LoadScene("Farm", BuildFarm);
//     run.Tap({540, 960});
//     run.TapNamed("startButton");
//     run.RunFrames(60);
//     run.JumpWallClock(600);   // the game was closed for ten minutes
//     run.ReloadScene();
class HeadlessRunner {
public:
    explicit HeadlessRunner(HeadlessOptions options = {});
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    Engine& engine() { return engine_; }
    Scene& scene() { return engine_.scene(); }

    void LoadScene(std::string name, Scene::Builder builder);
    // Destroys the scene (with hooks) and builds it again, between frames.
    void ReloadScene();

    // A quit signal (QuitSignals) asks the game to quit at the next frame, as the window's close
    // does; RunFrames then stops, and the owner shuts the engine down.
    void RunFrame();
    void RunFrames(int count);
    // Runs frames until the condition holds after a frame, at most maxFrames; whether it held.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Runs as many frames as cover that much real time.
    void RunSeconds(double seconds);
    void SetFrameTime(double seconds);
    double frameTime() const { return frameSeconds_; }

    // The wall clock: moves with every frame; a jump moves it without running frames (the game
    // was away), forwards or back.
    ManualClock& clock() { return clock_; }
    void JumpWallClock(double seconds) { clock_.Advance(seconds); }

    // Scripted input, applied in the coming frames. A press goes down in the next frame and up
    // in the one after; a tap likewise for the primary pointer.
    void PressKey(const std::string& key);
    void KeyDown(const std::string& key, int inFrames = 1);
    void KeyUp(const std::string& key, int inFrames = 1);
    void PointerDown(glm::vec2 position, int inFrames = 1);
    void PointerMove(glm::vec2 position, int inFrames = 1);
    void PointerUp(glm::vec2 position, int inFrames = 1);
    void Tap(glm::vec2 position);
    // Down at `from` in the next frame, moving in equal steps over `frames` frames, up at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int frames);
    // The same by name: at the centre of the shown element at `path` ("shopButton",
    // "FieldPane3/unlockButton"), found now (UIQuery). When a player could not tap it (missing,
    // inactive, faded out, covered ...) nothing is queued and the lookup says why:
    //     const auto tapped = run.TapNamed("shopButton");
    //     ASSERT_TRUE(tapped) << tapped.error;
    UIQuery::Lookup TapNamed(std::string_view path);
    // Down on `from` (which must be tappable), moving to `to` (which must be shown), up there;
    // the lookup of the first that fails, else of `from`.
    UIQuery::Lookup DragNamed(std::string_view from, std::string_view to, int frames);

    // The ad network: its settings, and what a player does with an ad on screen
    // (ads().Complete(), Skip(), Close(), Click()), taking effect in the next frame.
    HouseAdNetwork& ads() { return HouseAdNetwork::Instance(); }

    RecordingAudio& audio() { return audio_; }
    LogCapture& log() { return log_; }
    MemoryStore& store() { return store_; }
    ScriptedWeb& web() { return web_; }
    bool ownsWeb() const { return options_.ownWeb; }
    RecordingAnalytics& analytics() { return analytics_; }

private:
    void At(int inFrames, std::function<void()> action);

    HeadlessOptions options_;
    double frameSeconds_;
    ManualClock clock_;
    RecordingAudio audio_;
    MemoryStore store_;
    ScriptedWeb web_;
    RecordingAnalytics analytics_;
    WebClient* previousWeb_ = nullptr;
    AnalyticsService* previousAnalytics_ = nullptr;
    AnalyticsService* heldAnalytics_ = nullptr;  // the caller's, its uploads held meanwhile
    LogCapture log_;
    Engine engine_;
    std::map<int, std::vector<std::function<void()>>> script_;  // by frame number
};
