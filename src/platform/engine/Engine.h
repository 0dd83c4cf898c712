#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object/Scene.h"

class TweenManager;

// The phases of one frame, in the order Engine::RunFrame runs them.
enum class FramePhase : std::uint8_t {
    Callbacks,    // finished web requests and SDK callbacks (MainThread queue)
    Input,        // this frame's keys and pointer; the UI toolkit routes pointer events here
    Start,        // Start of components enabled since the last Start phase
    Update,       // Update, in creation order
    Coroutines,   // step sequences and delayed calls that are due
    Tweens,       // the tween manager steps
    LateUpdate,   // LateUpdate (cameras)
    EndOfFrame,   // step sequences waiting for the end of the frame
    Destruction,  // deferred destruction, then a requested scene reload
    Commit,       // the settings store commits the frame's saves
    Render,       // the backend draws
    Count
};

// The engine: owns the scene and runs the frame loop. One lives at a time (the backend, the
// headless runner or a test makes it). Subsystems that are not part of the core (tweens, UI
// toolkit, renderer) plug in as phase hooks.
class Engine {
public:
    using Hook = std::function<void()>;
    using HookId = std::uint32_t;

    Engine();
    // Quits (OnApplicationQuit, then everything destroyed with hooks) if not done yet.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or nullptr ("not in play mode").
    static Engine* Current() { return current_; }
    static bool IsPlaying() { return current_ != nullptr && !current_->shutDown_; }
    // Counts engines made in this process (1 for the first), so class-wide flags set in one
    // run of the application can tell a later run apart.
    static std::uint64_t Session() { return session_; }

    Scene& scene() { return *scene_; }
    // The tween manager, stepped in the Tweens phase (see Tweens for making tweens).
    TweenManager& tweens() { return *tweens_; }

    // Sets the scene's name and builder and builds it (destroying what was there).
    void LoadScene(std::string name, Scene::Builder builder);

    // Runs one frame that took `realSeconds` of real time (see FramePhase for the order).
    void RunFrame(double realSeconds);

    // Extra work in a phase, after the phase's own work; hooks of one phase run in the order
    // they were added.
    HookId AddHook(FramePhase phase, Hook hook);
    void RemoveHook(HookId id);

    // The phase being run, FramePhase::Count between frames.
    FramePhase phase() const { return phase_; }
    bool inFrame() const { return phase_ != FramePhase::Count; }

    // Application quit: asked by game code, carried out by the backend through Shutdown().
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit for every component, then destroys every object with its hooks and
    // commits the settings store. Further frames do nothing.
    void Shutdown();
    bool isShutDown() const { return shutDown_; }

    // The application goes to the background (true: its window hidden or minimised, the
    // backend runs no frames meanwhile) or comes back (false): OnApplicationPause for every
    // component, then the store commits what they saved (a phone may end a backgrounded app
    // without warning). Time away is the wall clock's business: the backend gives the first
    // frame back an ordinary frame time, so game timers do not jump. Repeats are ignored.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

private:
    void RunHooks(FramePhase phase);
    void Enter(FramePhase phase);

    struct HookEntry {
        HookId id;
        std::unique_ptr<Hook> hook;  // stays put while the list grows during its own call
        bool removed = false;
    };

    std::unique_ptr<Scene> scene_;
    std::unique_ptr<TweenManager> tweens_;
    std::array<std::vector<HookEntry>, static_cast<std::size_t>(FramePhase::Count)> hooks_;
    HookId nextHook_ = 1;
    FramePhase phase_ = FramePhase::Count;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool applicationPaused_ = false;
    static inline Engine* current_ = nullptr;
    static inline std::uint64_t session_ = 0;
};
