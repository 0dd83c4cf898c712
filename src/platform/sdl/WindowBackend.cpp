#include "platform/sdl/WindowBackend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuitSignals.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/time/FrameRate.h"
#include "platform/engine/time/FrameStats.h"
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
#include "platform/sdl/SdlInputEvents.h"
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
    if (QuitSignals::Received() != 0) {
        // Stopped from outside before its end: no picture, and an exit code that says so.
        std::fprintf(stderr, "velmora: stopped by %s\n", QuitSignals::ReceivedName());
        return QuitSignals::ExitCode();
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

// The window: one frame per loop turn, real frame times, held to FrameRate; nothing at all while
// the window is hidden or minimised.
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
        // The software renderer draws into the window's surface, which SDL would otherwise put
        // on screen through an OpenGL texture of its own: on a machine without a GPU that is
        // Mesa's llvmpipe, several threads and most of the window's CPU, where X11's shared
        // memory shows the surface directly. SDL_FRAMEBUFFER_ACCELERATION in the environment
        // still wins.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
        // A GL that Mesa runs on the CPU (llvmpipe, softpipe: no GPU) costs several times what
        // SDL's software renderer does for the same frame, over a thread a core: unless
        // SDL_RENDER_DRIVER asks for a renderer by name, the software renderer draws instead.
        if (const std::string gl = CpuGlName(info);
            !gl.empty() && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr) {
            SDL_Renderer* software = nullptr;
            SDL_DestroyRenderer(renderer_);
            software = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            renderer_ = software;
            if (renderer_ == nullptr) {
                Log::Error("window", std::string("no software renderer: ") + SDL_GetError());
                return false;
            }
            Log::Info("window",
                      "OpenGL runs on the CPU here (" + gl + "): the software renderer is cheaper");
            SDL_GetRendererInfo(renderer_, &info);
        }
        const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        Log::Info(
            "window",
            std::string("renderer ") + info.name + (vsynced ? " with vsync" : "") + ", at most " +
                std::to_string(FrameRate::cap() > 0 ? FrameRate::cap() : FrameRate::kDefault) +
                " fps");
        fonts_.Open({options_.font, Resources::Root(), options_.texts});
        scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_);
        // The software renderer draws into the window's surface, which keeps what was drawn
        // after it is presented: each frame draws again only where something changed. (What
        // a GPU renderer holds after a present is undefined: it draws every frame whole.)
        scene_->SetKeepsOutput((info.flags & SDL_RENDERER_SOFTWARE) != 0);
        UpdateScreenSize();
        AudioOutput::Use(&audio_);
        return true;
    }

    void Close() { AudioOutput::Use(nullptr); }

    // One turn of the loop: events (sleeping while the window is away), a frame of the real
    // time since the last one, drawing, and the rest of the frame slept. False once the player
    // quit.
    bool Turn() {
        if (!Events())
            return false;
        const Clock::time_point now = Clock::now();
        const double seconds =
            resumed_ ? frameSeconds() : std::chrono::duration<double>(now - lastFrame_).count();
        resumed_ = false;
        lastFrame_ = now;
        return Frame(seconds);
    }

    // ScriptHost: scripted frames take the nominal frame time, so a script plays the same in
    // the window as headless (and waits while the window is away).
    void Step() override {
        if (Events())
            Frame(frameSeconds());
        lastFrame_ = Clock::now();
    }
    double frameSeconds() const override { return 1.0 / std::clamp(options_.fps, 1.0, 1000.0); }
    void ShiftClock(double seconds) override {
        // The window runs on the system clock; a scripted jump is logged, not applied.
        Log::Info("script", "clock " + std::to_string(seconds) +
                                " s ignored: the window uses the system clock");
    }
    bool Screenshot(const std::string& path, std::string& error) override {
        // Before the first frame there is nothing to see yet: play one. The picture is read
        // from a drawing of the frame, before it is presented (once presented, what a GPU
        // renderer holds is undefined: black on most drivers).
        if (!drawn_)
            Step();
        Render();
        const bool saved = Screenshot::Save(renderer_, path, error);
        SDL_RenderPresent(renderer_);
        return saved;
    }
    bool quit() const { return quit_; }
    void StartClock() { lastFrame_ = nextFrame_ = Clock::now(); }

private:
    using Clock = std::chrono::steady_clock;

    // The events since the last turn. While the window is hidden or minimised (or the system
    // sent the app to the background) the game is paused: no frames, no drawing, sound held,
    // and the loop sleeps in SDL's event wait until it comes back. False once the player quit.
    bool Events() {
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            Handle(e);
        if (!quit_ && Away()) {
            Engine& engine = *Engine::Current();
            engine.SetApplicationPaused(true);
            audio_.Suspend(true);
            Log::Info("window", "in the background: paused");
            while (!quit_ && Away()) {
                if (SDL_WaitEventTimeout(&e, 1000) != 0) {
                    Handle(e);
                    while (SDL_PollEvent(&e) != 0)
                        Handle(e);
                }
            }
            audio_.Suspend(false);
            engine.SetApplicationPaused(false);
            Log::Info("window", "back from the background");
            resumed_ = true;  // the frame back is an ordinary one: time away is the clock's
            nextFrame_ = Clock::now();
        }
        return !quit_;
    }

    // The GL_RENDERER of an OpenGL renderer that is Mesa's CPU rasteriser; empty otherwise.
    static std::string CpuGlName(const SDL_RendererInfo& info) {
        if (std::string_view(info.name).substr(0, 6) != "opengl" ||
            SDL_GL_GetCurrentContext() == nullptr)
            return {};
        using GetString = const unsigned char* (*)(unsigned int);
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int kRenderer = 0x1F01;  // GL_RENDERER
        const unsigned char* name = getString != nullptr ? getString(kRenderer) : nullptr;
        if (name == nullptr)
            return {};
        const std::string text(reinterpret_cast<const char*>(name));
        for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
            if (text.find(cpu) != std::string::npos)
                return text;
        }
        return {};
    }

    bool Away() const {
        return background_ ||
               (SDL_GetWindowFlags(window_) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    }

    bool Frame(double seconds) {
        Engine& engine = *Engine::Current();
        engine.RunFrame(seconds);
        if (engine.quitRequested())
            quit_ = true;
        if (quit_)
            return false;
        Draw();
        Pace();
        LogFrameStats();
        return true;
    }

    void Draw() {
        Render();
        SDL_RenderPresent(renderer_);
        drawn_ = true;
    }

    void Render() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        lists_.Build(w, h, frame_);
        scene_->Draw(frame_);
    }

    // Sleeps until the frame's deadline, one FrameRate period after the last deadline (so the
    // rate holds on average); a loop that fell more than a frame behind starts a new schedule
    // instead of hurrying. Vsync, where there is any, waits in the present as well.
    void Pace() {
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(FrameRate::MinFrameSeconds()));
        nextFrame_ += period;
        const Clock::time_point now = Clock::now();
        if (now > nextFrame_ + period) {
            nextFrame_ = now;
            return;
        }
        std::this_thread::sleep_until(nextFrame_);
    }

    // --frame-stats: the frame rate and what a frame costs, in the log every few seconds.
    void LogFrameStats() {
        if (options_.frameStats <= 0.0)
            return;
        const double now = FrameStats::SteadySeconds();
        if (lastStats_ == 0.0)
            lastStats_ = now;
        if (now - lastStats_ < options_.frameStats)
            return;
        lastStats_ = now;
        char line[160];
        std::snprintf(line, sizeof line,
                      "%.1f fps, cpu %.3f ms a frame (%.1f %% of a core); frame %llu, cpu %.3f s, "
                      "at %.3f s",
                      FrameStats::framesPerSecond(), FrameStats::cpuMillisecondsPerFrame(),
                      FrameStats::cpuPercent(),
                      static_cast<unsigned long long>(FrameStats::frames()),
                      FrameStats::cpuSeconds(), now);
        Log::Info("frames", line);
    }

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
            case SDL_APP_WILLENTERBACKGROUND:
                background_ = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                background_ = false;
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    UpdateScreenSize();
                break;
            default:
                SdlInputEvents::Queue(e, [this](int x, int y) {
                    return SdlInputEvents::WindowToScreen(window_, x, y);
                });
                break;
        }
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
    bool quit_ = false;
    bool drawn_ = false;       // a frame has been drawn and presented
    bool background_ = false;  // the system sent the app to the background (phones)
    bool resumed_ = false;     // back from the background: the next frame is an ordinary one
    Clock::time_point lastFrame_{};
    Clock::time_point nextFrame_{};
    double lastStats_ = 0.0;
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
        window.StartClock();
        if (!o.script.empty()) {
            const ScriptPlayer::Outcome outcome = ScriptPlayer::PlayFile(o.script, window);
            if (outcome.exitCode != 0) {
                std::fprintf(stderr, "velmora: %s\n", outcome.error.c_str());
                code = outcome.exitCode;
            }
        }
        // A script's run ends with it, unless the player asked to carry on playing.
        const bool play = o.script.empty() || o.keepOpen;
        while (play && code == 0 && !window.quit() && window.Turn()) {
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
