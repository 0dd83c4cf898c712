#include "platform/engine/Engine.h"

#include <exception>
#include <stdexcept>

#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/time/FrameStats.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/tween/TweenManager.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/store/SettingsStore.h"

Engine::Engine() {
    if (current_ != nullptr) {
        throw std::logic_error("only one Engine can run at a time");
    }
    current_ = this;
    ++session_;
    Time::Reset();
    FrameStats::Reset();
    Input::Reset();
    scene_ = std::make_unique<Scene>();
    tweens_ = std::make_unique<TweenManager>();
}

Engine::~Engine() {
    Shutdown();
    tweens_.reset();  // callbacks may hold handles into the scene: drop them first
    scene_.reset();
    current_ = nullptr;
}

void Engine::LoadScene(std::string name, Scene::Builder builder) {
    scene_->SetName(std::move(name));
    scene_->SetBuilder(std::move(builder));
    scene_->Load();
}

void Engine::Enter(FramePhase phase) {
    phase_ = phase;
}

// One frame. The order is fixed and is the contract game code relies on.
void Engine::RunFrame(double realSeconds) {
    if (shutDown_ || inFrame()) {
        return;
    }
    FrameStats::FrameBegun();
    Time::BeginFrame(realSeconds);
    PlayerPrefs::Current().BeginFrame();
    scene_->SetInFrame(true);

    // Finished web requests and SDK callbacks first, so the frame sees their results.
    Enter(FramePhase::Callbacks);
    MainThread::Deliver();
    RunHooks(FramePhase::Callbacks);

    // This frame's input: key and pointer state for Input queries, pointer events routed to
    // the UI by its hook, before any Update reads them.
    Enter(FramePhase::Input);
    Input::BeginFrame();
    RunHooks(FramePhase::Input);

    // Start for everything enabled since the last frame, before its first Update.
    Enter(FramePhase::Start);
    scene_->RunStarts();
    RunHooks(FramePhase::Start);

    // Update, every started and enabled component in creation order.
    Enter(FramePhase::Update);
    scene_->RunUpdates();
    RunHooks(FramePhase::Update);

    // Step sequences and delayed calls due this frame, after Update as game code expects.
    Enter(FramePhase::Coroutines);
    scene_->RunCoroutinesAndDelayedCalls();
    RunHooks(FramePhase::Coroutines);

    // Tweens step after the game has decided what moves this frame; a tween whose target was
    // destroyed dies here untouched.
    Enter(FramePhase::Tweens);
    tweens_->Step();
    RunHooks(FramePhase::Tweens);

    // LateUpdate: followers and the camera, after everything else has moved.
    Enter(FramePhase::LateUpdate);
    scene_->RunLateUpdates();
    RunHooks(FramePhase::LateUpdate);

    // Step sequences waiting for the end of the frame see its final state.
    Enter(FramePhase::EndOfFrame);
    scene_->RunEndOfFrame();
    RunHooks(FramePhase::EndOfFrame);

    // Destruction runs last among the game's work, so nothing above ever meets a freed object:
    // everything destroyed this frame goes now, hooks first. Then a scene reload asked for.
    Enter(FramePhase::Destruction);
    scene_->FlushDestroyed();
    scene_->SetInFrame(false);
    scene_->PerformRequestedReload();
    scene_->SetInFrame(true);
    RunHooks(FramePhase::Destruction);

    // All saves of the frame are committed together: a crash leaves the state of some frame.
    Enter(FramePhase::Commit);
    PlayerPrefs::Current().EndFrame();
    RunHooks(FramePhase::Commit);

    // Draw what the frame produced.
    Enter(FramePhase::Render);
    RunHooks(FramePhase::Render);

    scene_->SetInFrame(false);
    phase_ = FramePhase::Count;
}

Engine::HookId Engine::AddHook(FramePhase phase, Hook hook) {
    if (phase == FramePhase::Count || !hook) {
        return 0;
    }
    HookId id = nextHook_++;
    hooks_[static_cast<std::size_t>(phase)].push_back(
        {id, std::make_unique<Hook>(std::move(hook)), false});
    return id;
}

void Engine::RemoveHook(HookId id) {
    for (auto& list : hooks_) {
        for (auto& entry : list) {
            if (entry.id == id) {
                entry.removed = true;  // erased after the phase: the list may be running
            }
        }
    }
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<std::size_t>(phase)];
    if (list.empty()) {
        return;
    }
    bool removed = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].removed) {
            removed = true;
            continue;
        }
        Hook* hook = list[i].hook.get();
        try {
            (*hook)();
        } catch (const std::exception& e) {
            Log::Error("Engine", std::string("a frame hook failed: ") + e.what());
        } catch (...) {
            Log::Error("Engine", "a frame hook failed with an unknown exception");
        }
    }
    if (removed) {
        std::erase_if(list, [](const HookEntry& e) { return e.removed; });
    }
}

void Engine::SetApplicationPaused(bool paused) {
    if (shutDown_ || inFrame() || paused == applicationPaused_) {
        return;
    }
    applicationPaused_ = paused;
    scene_->NotifyApplicationPause(paused);
    PlayerPrefs::Current().EndFrame();
}

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    scene_->NotifyApplicationQuit();
    scene_->DestroyAll(true);
    PlayerPrefs::Current().EndFrame();
}
