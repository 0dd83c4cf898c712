/*
 * Drives the engine one fixed frame at a time under a clock, audio output and optional services
 * that the constructor installs globally and the destructor takes out again. Input calls do not
 * act at once: they queue actions by frame number through At, and RunFrame plays those due before
 * it advances the clock and steps the engine. Pointers to this object's members stay installed for
 * its whole life.
 */
#include "platform/headless/HeadlessRunner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Input.h"
#include "platform/engine/QuitSignals.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/time/Clock.h"
#include "platform/engine/time/Time.h"
#include "platform/store/PlayerPrefs.h"

HeadlessRunner::HeadlessRunner(HeadlessOptions options)
    : options_(options),
      frameSeconds_(options.frameSeconds > 0.0 ? options.frameSeconds : 1.0 / 60.0),
      clock_(options.startUtcTicks, options.localOffsetSeconds) {
    Clock::Use(&clock_);
    AudioOutput::Use(&audio_);
    if (options_.ownStore) {
        // The run's store says what it found in the run's log, as the game's save does.
        store_.SetLogSink([](StoreLog::Level level, std::string_view text) {
            Log::Write(level == StoreLog::Level::Info ? LogLevel::Info : LogLevel::Error, "store",
                       text);
        });
        PlayerPrefs::Use(&store_);
    }
    if (options_.ownWeb) {
        // The installed client has to be remembered before the next line replaces it, so the
        // destructor can put it back.
        previousWeb_ = &WebClient::Current();
        WebClient::Use(&web_);
    }
    if (options_.ownAnalytics) {
        previousAnalytics_ = &AnalyticsService::Current();
        AnalyticsService::Use(&analytics_);
    } else if (options_.ownWeb) {
        // The caller's analytics stays, but this run's web is a stand-in: what a script answers
        // there never counts as delivered, so nothing is sent and every record stays.
        heldAnalytics_ = &AnalyticsService::Current();
        heldAnalytics_->SetUploadsHeld(true);
    }
    Log::SetConsole(options_.echoLog);
    Random::InitState(options_.seed);
    Screen::SetSize(options_.screenWidth, options_.screenHeight);
    HouseAdNetwork::Instance().Configure(options_.ads);
}

HeadlessRunner::~HeadlessRunner() {
    engine_.Shutdown();  // hooks still see this run's clock, audio and store
    if (options_.ownStore) {
        PlayerPrefs::Use(nullptr);
    }
    // Put back only if this run's client is still the installed one; a client that someone else
    // installed meanwhile stays.
    if (options_.ownWeb && &WebClient::Current() == &web_) {
        WebClient::Use(previousWeb_);
    }
    if (options_.ownAnalytics && &AnalyticsService::Current() == &analytics_) {
        AnalyticsService::Use(previousAnalytics_);
    }
    // Uploads are released only after the web client has been put back above, so what was held
    // does not go to the scripted web.
    if (heldAnalytics_ != nullptr && &AnalyticsService::Current() == heldAnalytics_) {
        heldAnalytics_->SetUploadsHeld(false);
    }
    AudioOutput::Use(nullptr);
    Clock::Use(nullptr);
    Log::SetConsole(true);
}

void HeadlessRunner::LoadScene(std::string name, Scene::Builder builder) {
    engine_.LoadScene(std::move(name), std::move(builder));
}

void HeadlessRunner::ReloadScene() {
    scene().Load();
}

void HeadlessRunner::RunFrame() {
    if (QuitSignals::Received() != 0) {
        engine_.RequestQuit();
    }
    // The number of the frame about to run, which is the key At files actions under.
    const int frame = Time::frameCount() + 1;
    if (auto it = script_.find(frame); it != script_.end()) {
        // The list is taken out of the map before it runs, so an action that queues more input
        // cannot change the vector being looped over.
        std::vector<std::function<void()>> actions = std::move(it->second);
        script_.erase(it);
        for (auto& action : actions) {
            action();
        }
    }
    // The wall clock moves first, so the engine's frame sees the time at its end, while the
    // scripted actions above still saw the previous frame's time.
    clock_.Advance(frameSeconds_);
    engine_.RunFrame(frameSeconds_);
}

void HeadlessRunner::RunFrames(int count) {
    // The signal is checked before each frame, so one that is already pending runs no frames at
    // all.
    for (int i = 0; i < count && QuitSignals::Received() == 0; ++i) {
        RunFrame();
    }
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    // The condition is tested only after a frame: one that already holds still costs a frame, and
    // a maxFrames of 0 gives false without asking. Unlike RunFrames, a quit signal does not end
    // this loop.
    for (int i = 0; i < maxFrames; ++i) {
        RunFrame();
        if (condition()) {
            return true;
        }
    }
    return false;
}

void HeadlessRunner::RunSeconds(double seconds) {
    // Rounds up to whole frames: at 0.25 s a frame, 0.6 s is 2.4 and runs 3. The small subtraction
    // keeps a quotient just above a whole number, through rounding error, from adding a frame.
    RunFrames(static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9)));
}

void HeadlessRunner::SetFrameTime(double seconds) {
    if (seconds > 0.0) {
        frameSeconds_ = seconds;
    }
}

void HeadlessRunner::At(int inFrames, std::function<void()> action) {
    // RunFrame looks up only the coming frame's number, so a delay below 1 is raised to 1;
    // otherwise the action would be filed under a frame already past. Actions for the same frame
    // run in the order they were queued.
    script_[Time::frameCount() + std::max(1, inFrames)].push_back(std::move(action));
}

void HeadlessRunner::PressKey(const std::string& key) {
    KeyDown(key, 1);
    KeyUp(key, 2);
}

void HeadlessRunner::KeyDown(const std::string& key, int inFrames) {
    At(inFrames, [key] { Input::QueueKey(key, true); });
}

void HeadlessRunner::KeyUp(const std::string& key, int inFrames) {
    At(inFrames, [key] { Input::QueueKey(key, false); });
}

void HeadlessRunner::PointerDown(glm::vec2 position, int inFrames) {
    At(inFrames, [position] { Input::QueuePointer({PointerEvent::Kind::Down, 0, position}); });
}

void HeadlessRunner::PointerMove(glm::vec2 position, int inFrames) {
    At(inFrames, [position] { Input::QueuePointer({PointerEvent::Kind::Move, 0, position}); });
}

void HeadlessRunner::PointerUp(glm::vec2 position, int inFrames) {
    At(inFrames, [position] { Input::QueuePointer({PointerEvent::Kind::Up, 0, position}); });
}

void HeadlessRunner::Tap(glm::vec2 position) {
    PointerDown(position, 1);
    PointerUp(position, 2);
}

// With frames = 3 from x 0 to 300, the pointer goes down in frame 1, moves to 100, 200 and 300 in
// frames 2 to 4, and goes up in frame 4. The release is queued after the last move, so it follows
// it within that frame.
void HeadlessRunner::Drag(glm::vec2 from, glm::vec2 to, int frames) {
    frames = std::max(1, frames);
    PointerDown(from, 1);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerMove(from + (to - from) * t, 1 + i);
    }
    PointerUp(to, frames + 1);
}

UIQuery::Lookup HeadlessRunner::TapNamed(std::string_view path) {
    UIQuery::Lookup found = UIQuery::FindTappable(path);
    if (found) {
        // The position is fixed now, though the tap plays over the next two frames; an element
        // that moves meanwhile is not followed.
        Tap(found->screen);
    }
    return found;
}

UIQuery::Lookup HeadlessRunner::DragNamed(std::string_view from, std::string_view to, int frames) {
    UIQuery::Lookup start = UIQuery::FindTappable(from);
    if (!start) {
        return start;
    }
    // Both ends are looked up before anything is queued, so a failed lookup leaves no
    // half-finished drag behind.
    UIQuery::Lookup end = UIQuery::Find(to);
    if (!end) {
        return end;
    }
    Drag(start->screen, end->screen, frames);
    return start;
}
