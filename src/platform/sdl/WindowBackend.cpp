#include "platform/sdl/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/headless/HeadlessScriptHost.h"
#include "platform/headless/ScriptPlayer.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SceneDrawList.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlRuntime.h"

namespace {

// The debug overlay's key, in the window and in scripted runs alike.
void ToggleOverlayOnKey(Engine& engine) {
    engine.AddHook(FramePhase::Input, [] {
        if (Input::GetKeyDown(DebugDraw::kToggleKey)) {
            DebugDraw::Toggle();
            Log::Info("debug", DebugDraw::enabled() ? "overlay on" : "overlay off");
        }
    });
}

int RunHeadless(std::string sceneName, Scene::Builder builder, const BackendOptions& o) {
    HeadlessOptions ho;
    ho.frameSeconds = 1.0 / std::clamp(o.fps, 1.0, 1000.0);
    ho.seed = o.seed.value_or(1);
    if (o.startUtcTicks) {
        ho.startUtcTicks = *o.startUtcTicks;
        ho.localOffsetSeconds = o.localOffsetSeconds;
    }
    ho.screenWidth = o.width;
    ho.screenHeight = o.height;
    ho.ownStore = false;      // the caller's store (the save) stays installed
    ho.ownAnalytics = false;  // and so does its analytics; the web is the scripted one
    ho.echoLog = true;
    ho.ads = o.ads;
    HeadlessRunner run(ho);
    ToggleOverlayOnKey(run.engine());
    // The renderer starts only when a picture is asked for: a plain headless run draws nothing.
    std::unique_ptr<OffscreenRenderer> offscreen;
    auto shoot = [&](const std::string& path, std::string& error) {
        if (!offscreen) {
            offscreen = std::make_unique<OffscreenRenderer>(
                OffscreenRenderer::Options{o.width, o.height, o.font, o.texts});
        }
        offscreen->DrawScene();
        return offscreen->Save(path, error);
    };
    run.LoadScene(std::move(sceneName), std::move(builder));
    int code = 0;
    if (!o.script.empty()) {
        HeadlessScriptHost host(run, shoot);
        const ScriptPlayer::Outcome outcome = ScriptPlayer::PlayFile(o.script, host);
        if (outcome.exitCode != 0) {
            std::fprintf(stderr, "velmora: %s\n", outcome.error.c_str());
            code = outcome.exitCode;
        }
    } else {
        run.RunFrames(o.frames);
    }
    if (code == 0 && !o.screenshot.empty()) {
        std::string error;
        if (!shoot(o.screenshot, error)) {
            std::fprintf(stderr, "velmora: %s\n", error.c_str());
            code = 1;
        }
    }
    return code;
}

// The window: one frame per loop turn, real frame times.
class Window final : public ScriptHost {
public:
    explicit Window(const BackendOptions& o) : options_(o) {}
    ~Window() override {
        scene_.reset();
        if (renderer_ != nullptr)
            SDL_DestroyRenderer(renderer_);
        if (window_ != nullptr)
            SDL_DestroyWindow(window_);
    }

    bool Open() {
        if (!runtime_.ok())
            return false;
        window_ =
            SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options_.width, options_.height, SDL_WINDOW_RESIZABLE);
        if (window_ == nullptr) {
            Log::Error("window", std::string("no window: ") + SDL_GetError());
            return false;
        }
        const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            Log::Error("window", std::string("no renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        vsynced_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info("window", std::string("renderer ") + info.name +
                                (vsynced_ ? " with vsync" : ", 60 fps cap"));
        fonts_.Open({options_.font, Resources::Root(), options_.texts});
        scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_);
        UpdateScreenSize();
        AudioOutput::Use(&audio_);
        return true;
    }

    void Close() { AudioOutput::Use(nullptr); }

    // One turn of the loop: events, a frame, drawing. False once the player quit.
    bool Turn(double frameSeconds) {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            Handle(e);
        if (quit_)
            return false;
        Engine& engine = *Engine::Current();
        engine.RunFrame(frameSeconds);
        if (engine.quitRequested())
            quit_ = true;
        return !quit_;
    }

    void Draw() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        lists_.Build(w, h, frame_);
        scene_->Draw(frame_);
        SDL_RenderPresent(renderer_);
        if (!vsynced_) {
            // No vsync: hold to the frame rate.
            const Uint64 target = static_cast<Uint64>(SDL_GetPerformanceFrequency() /
                                                      std::clamp(options_.fps, 1.0, 1000.0));
            const Uint64 now = SDL_GetPerformanceCounter();
            if (now - lastPresent_ < target) {
                SDL_Delay(static_cast<Uint32>((target - (now - lastPresent_)) * 1000 /
                                              SDL_GetPerformanceFrequency()));
            }
            lastPresent_ = SDL_GetPerformanceCounter();
        }
    }

    // ScriptHost: scripted frames take the nominal frame time, so a script plays the same in
    // the window as headless.
    void Step() override {
        if (!quit_ && Turn(frameSeconds()))
            Draw();
    }
    double frameSeconds() const override { return 1.0 / std::clamp(options_.fps, 1.0, 1000.0); }
    void ShiftClock(double seconds) override {
        // The window runs on the system clock; a scripted jump is logged, not applied.
        Log::Info("script", "clock " + std::to_string(seconds) +
                                " s ignored: the window uses the system clock");
    }
    bool Screenshot(const std::string& path, std::string& error) override {
        return Screenshot::Save(renderer_, path, error);
    }
    bool quit() const { return quit_; }

private:
    void UpdateScreenSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        Screen::SetSize(w, h);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    UpdateScreenSize();
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID) {
                    const int button = e.button.button == SDL_BUTTON_LEFT    ? 0
                                       : e.button.button == SDL_BUTTON_RIGHT ? 1
                                                                             : 2;
                    Input::QueuePointer({e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Kind::Down
                                                                       : PointerEvent::Kind::Up,
                                         button, ToScreen(e.button.x, e.button.y)});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    Input::QueuePointer(
                        {PointerEvent::Kind::Move, 0, ToScreen(e.motion.x, e.motion.y)});
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (e.key.repeat == 0)
                    Input::QueueKey(SDL_GetKeyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }

    // Window points (top left, y down) -> screen pixels (bottom left, y up), also when the
    // renderer's output is larger than the window (high-density displays).
    glm::vec2 ToScreen(int x, int y) const {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        const float sx = static_cast<float>(Screen::width()) / static_cast<float>(std::max(1, ww));
        const float sy = static_cast<float>(Screen::height()) / static_cast<float>(std::max(1, wh));
        return {static_cast<float>(x) * sx,
                static_cast<float>(Screen::height()) - static_cast<float>(y) * sy};
    }

    BackendOptions options_;
    SdlRuntime runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    MixerAudio audio_;
    std::unique_ptr<SceneRenderer> scene_;
    DrawFrame frame_;
    SceneDrawList lists_;
    bool vsynced_ = false;
    bool quit_ = false;
    Uint64 lastPresent_ = 0;
};

int RunWindow(std::string sceneName, Scene::Builder builder, const BackendOptions& o) {
    Random::InitState(o.seed.value_or(static_cast<std::uint32_t>(SDL_GetPerformanceCounter())));
    Window window(o);
    if (!window.Open()) {
        std::fprintf(stderr, "velmora: cannot open the window (no display? try --headless)\n");
        return 1;
    }
    int code = 0;
    {
        Engine engine;
        ToggleOverlayOnKey(engine);
        HouseAdNetwork::Instance().Configure(o.ads);
        engine.LoadScene(std::move(sceneName), std::move(builder));
        if (!o.script.empty()) {
            const ScriptPlayer::Outcome outcome = ScriptPlayer::PlayFile(o.script, window);
            if (outcome.exitCode != 0) {
                std::fprintf(stderr, "velmora: %s\n", outcome.error.c_str());
                code = outcome.exitCode;
            }
        }
        Uint64 last = SDL_GetPerformanceCounter();
        while (code == 0 && !window.quit()) {
            const Uint64 now = SDL_GetPerformanceCounter();
            const double seconds = static_cast<double>(now - last) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            last = now;
            if (!window.Turn(seconds))
                break;
            window.Draw();
        }
        engine.Shutdown();  // OnApplicationQuit, the store's last commit
    }
    window.Close();
    return code;
}

}  // namespace

int WindowBackend::Run(std::string sceneName, Scene::Builder builder,
                       const BackendOptions& options) {
    return options.headless ? RunHeadless(std::move(sceneName), std::move(builder), options)
                            : RunWindow(std::move(sceneName), std::move(builder), options);
}
