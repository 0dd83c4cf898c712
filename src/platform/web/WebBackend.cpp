#include "platform/web/WebBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/ads/HouseAdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Screen.h"
#include "platform/engine/audio/AudioOutput.h"
#include "platform/engine/ui/UIQuery.h"
#include "platform/engine/world/DebugDraw.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SceneDrawList.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlInputEvents.h"
#include "platform/sdl/SdlRuntime.h"

namespace {

// What the browser tests read (see the exports at the end).
std::int64_t audibleSamples = 0;
std::int64_t framesRun = 0;
double frameWorkMs = 0.0;     // time spent in frames (game and drawing), all frames together
double firstFrameAtMs = 0.0;  // when the first frame was drawn, from the page's navigation

// Counts the samples of the mix that are not silence: sound really flows once it grows.
void CountAudible(void*, Uint8* stream, int length) {
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int count = length / static_cast<int>(sizeof(Sint16));
    for (int i = 0; i < count; ++i) {
        if (samples[i] > 64 || samples[i] < -64)
            ++audibleSamples;
    }
}

class Page {
public:
    explicit Page(const BackendOptions& o) : options_(o) {}

    bool Open() {
        if (!runtime_.ok())
            return false;
        // The page's CSS gives the canvas its size; SDL keeps its pixels at the device's
        // pixel ratio and follows the page's resizes (a phone's rotation among them).
        window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_UNDEFINED,
                                   SDL_WINDOWPOS_UNDEFINED, options_.width, options_.height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (window_ == nullptr) {
            Log::Error("window", std::string("no canvas: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (renderer_ == nullptr)
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (renderer_ == nullptr) {
            Log::Error("window", std::string("no renderer: ") + SDL_GetError());
            return false;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        Log::Info("window", std::string("renderer ") + info.name + " on the page's frames");
        fonts_.Open({options_.font, Resources::Root(), options_.texts});
        scene_ = std::make_unique<SceneRenderer>(renderer_, fonts_);
        FollowCanvasSize();
        audio_ = std::make_unique<MixerAudio>();
        if (audio_->open())
            Mix_SetPostMix(CountAudible, nullptr);
        AudioOutput::Use(audio_.get());
        return true;
    }

    void Start(std::string sceneName, Scene::Builder builder) {
        engine_ = std::make_unique<Engine>();
        engine_->AddHook(FramePhase::Input, [] {
            if (Input::GetKeyDown(DebugDraw::kToggleKey)) {
                DebugDraw::Toggle();
                Log::Info("debug", DebugDraw::enabled() ? "overlay on" : "overlay off");
            }
        });
        HouseAdNetwork::Instance().Configure(options_.ads);
        engine_->LoadScene(std::move(sceneName), std::move(builder));
        emscripten_set_visibilitychange_callback(this, false, &Page::OnVisibility);
    }

    // One animation frame: the page's events, a frame of the game, drawing.
    void Tick() {
        const double now = emscripten_get_now();
        // The first frame, and the first after the page was hidden, counts as one frame; the
        // time away reaches the game through its wall clock.
        const double seconds = restartClock_ ? 1.0 / 60.0 : (now - last_) / 1000.0;
        restartClock_ = false;
        last_ = now;
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            Handle(e);
        FollowCanvasSize();
        engine_->RunFrame(seconds);
        ++framesRun;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        lists_.Build(w, h, frame_);
        scene_->Draw(frame_);
        SDL_RenderPresent(renderer_);
        const double done = emscripten_get_now();
        frameWorkMs += done - now;
        if (framesRun == 1)
            firstFrameAtMs = done;
        if (engine_->quitRequested()) {
            // A page cannot close itself: the game ends as it would in a window, its save
            // committed, and the page shows the last frame.
            Log::Info("window", "the game asked to quit: frames stop");
            emscripten_cancel_main_loop();
            engine_->Shutdown();
            AudioOutput::Use(nullptr);
        }
    }

    static void TickCallback(void* self) { static_cast<Page*>(self)->Tick(); }

private:
    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        auto* page = static_cast<Page*>(self);
        if (event->hidden) {
            emscripten_pause_main_loop();
            Log::Info("window", "the page is hidden: frames stop");
        } else {
            page->restartClock_ = true;
            emscripten_resume_main_loop();
            Log::Info("window", "the page is shown again: frames go on");
        }
        return EM_FALSE;
    }

    void FollowCanvasSize() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w > 0 && h > 0 && (w != Screen::width() || h != Screen::height()))
            Screen::SetSize(w, h);
    }

    void Handle(const SDL_Event& e) {
        switch (e.type) {
            case SDL_FINGERDOWN:
                // The first finger is the pointer; others are ignored until it lifts.
                if (!fingerDown_) {
                    fingerDown_ = true;
                    finger_ = e.tfinger.fingerId;
                    Input::QueuePointer(
                        {PointerEvent::Kind::Down, 0, FromFinger(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_FINGERMOTION:
                if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    Input::QueuePointer(
                        {PointerEvent::Kind::Move, 0, FromFinger(e.tfinger.x, e.tfinger.y)});
                }
                break;
            case SDL_FINGERUP:
                if (fingerDown_ && e.tfinger.fingerId == finger_) {
                    fingerDown_ = false;
                    Input::QueuePointer(
                        {PointerEvent::Kind::Up, 0, FromFinger(e.tfinger.x, e.tfinger.y)});
                }
                break;
            default:
                SdlInputEvents::Queue(e, [this](int x, int y) {
                    return SdlInputEvents::WindowToScreen(window_, x, y);
                });
                break;
        }
    }

    // A finger's place (0..1 across the canvas, y down) -> screen pixels (bottom left, y up).
    static glm::vec2 FromFinger(float x, float y) {
        return {x * static_cast<float>(Screen::width()),
                static_cast<float>(Screen::height()) * (1.0f - y)};
    }

    BackendOptions options_;
    SdlRuntime runtime_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    FontLibrary fonts_;
    std::unique_ptr<MixerAudio> audio_;
    std::unique_ptr<SceneRenderer> scene_;
    DrawFrame frame_;
    SceneDrawList lists_;
    std::unique_ptr<Engine> engine_;
    double last_ = 0.0;
    bool restartClock_ = true;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace

int WebBackend::Run(std::string sceneName, Scene::Builder builder, const BackendOptions& options) {
    Random::InitState(options.seed.value_or(static_cast<std::uint32_t>(emscripten_get_now())));
    if (!options.script.empty() || options.headless) {
        Log::Error("window", "scripts and headless runs are for the desktop build");
    }
    // The page lives as long as the browser tab: nothing here is ever torn down.
    auto* page = new Page(options);
    if (!page->Open()) {
        return 1;
    }
    page->Start(std::move(sceneName), std::move(builder));
    // Never returns: the browser's animation frames drive Page::Tick from here on.
    emscripten_set_main_loop_arg(&Page::TickCallback, page, 0, true);
    return 0;
}

extern "C" {

// The shown UI elements as JSON lines, as `dump-ui` writes them.
EMSCRIPTEN_KEEPALIVE const char* velmora_dump_ui() {
    static std::string lines;
    lines = UIQuery::DumpJsonLines();
    return lines.c_str();
}

EMSCRIPTEN_KEEPALIVE double velmora_audio_samples() {
    return static_cast<double>(audibleSamples);
}

EMSCRIPTEN_KEEPALIVE double velmora_frames() {
    return static_cast<double>(framesRun);
}

EMSCRIPTEN_KEEPALIVE double velmora_frame_work_ms() {
    return frameWorkMs;
}

EMSCRIPTEN_KEEPALIVE double velmora_first_frame_ms() {
    return firstFrameAtMs;
}
}
