/*
 * Keeps an SDL surface in memory, a software renderer that writes into it and a SceneRenderer on
 * top, and hands out what they drew. The constructor builds these in that order and stops at the
 * first failure, which leaves the scene null; ok() tests just that, and the drawing calls then do
 * nothing. DrawScene fills a kept frame from the engine first, while DrawFrame takes a ready one,
 * and both end in SceneRenderer::Draw. Save goes through the renderer, whereas Pixels and Pixel
 * read the surface's memory directly.
 */
#include "platform/sdl/OffscreenRenderer.h"

#include <SDL.h>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SceneDrawList.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/Screenshot.h"
#include "platform/sdl/SdlRuntime.h"

// Members are destroyed in reverse order, so the runtime, declared first, outlives everything made
// through SDL here.
struct OffscreenRenderer::Impl {
    SdlRuntime runtime{SdlRuntime::Video::Off};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    FontLibrary fonts;
    std::unique_ptr<SceneRenderer> scene;
    ::DrawFrame frame;
    SceneDrawList lists;

    ~Impl() {
        // The scene goes first because it destroys textures that belong to the renderer; the
        // surface goes last because the renderer draws into it.
        scene.reset();
        if (sdl != nullptr)
            SDL_DestroyRenderer(sdl);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
};

OffscreenRenderer::OffscreenRenderer(Options options) : impl_(std::make_unique<Impl>()) {
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(1, options.width), std::max(1, options.height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (impl_->surface != nullptr)
        impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
    // Catches both failures: without a surface no renderer was tried, so this is still null.
    if (impl_->sdl == nullptr) {
        Log::Error("render", std::string("no software renderer: ") + SDL_GetError());
        return;
    }
    impl_->fonts.Open({options.font, Resources::Root(), options.texts});
    impl_->scene = std::make_unique<SceneRenderer>(impl_->sdl, impl_->fonts);
    impl_->scene->SetKeepsOutput(options.drawOnlyChanges);
}

OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::ok() const {
    return impl_->scene != nullptr;
}
int OffscreenRenderer::width() const {
    return impl_->surface != nullptr ? impl_->surface->w : 0;
}
int OffscreenRenderer::height() const {
    return impl_->surface != nullptr ? impl_->surface->h : 0;
}

// Call it only when ok(): the scene is dereferenced unchecked.
SceneRenderer& OffscreenRenderer::renderer() {
    return *impl_->scene;
}

double OffscreenRenderer::drawnShare() const {
    return ok() ? impl_->scene->drawnShare() : 1.0;
}

std::vector<OffscreenRenderer::DrawnText> OffscreenRenderer::DrawnTexts() const {
    std::vector<DrawnText> out;
    if (!ok())
        return out;
    for (const SceneRenderer::DrawnText& t : impl_->scene->drawnTexts()) {
        out.push_back({t.source, t.box.x, t.box.y, t.box.w, t.box.h, t.drawn.x, t.drawn.y,
                       t.drawn.w, t.drawn.h, t.pixelSize, t.askedPixelSize, t.truncated});
    }
    return out;
}

std::size_t OffscreenRenderer::cachedTexts() {
    return ok() ? impl_->scene->texts().size() : 0;
}

void OffscreenRenderer::DrawScene() {
    if (!ok())
        return;
    // Text quads point into the frame's own runs, so the frame is kept in Impl and drawn in place,
    // not copied.
    impl_->lists.Build(width(), height(), impl_->frame);
    impl_->scene->Draw(impl_->frame);
}

void OffscreenRenderer::DrawFrame(const ::DrawFrame& frame) {
    if (ok())
        impl_->scene->Draw(frame);
}

bool OffscreenRenderer::Save(const std::string& path, std::string& error) {
    if (!ok()) {
        error = "the offscreen renderer did not start";
        return false;
    }
    return Screenshot::Save(impl_->sdl, path, error);
}

std::vector<std::uint32_t> OffscreenRenderer::Pixels() const {
    std::vector<std::uint32_t> out;
    if (impl_->surface == nullptr)
        return out;
    const SDL_Surface* s = impl_->surface;
    out.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may exceed the width times four, so rows are found by bytes
        // and copied one by one.
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                   static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::copy(row, row + s->w, out.begin() + static_cast<std::ptrdiff_t>(y) * s->w);
    }
    return out;
}

std::uint32_t OffscreenRenderer::Pixel(int x, int y) const {
    const SDL_Surface* s = impl_->surface;
    if (s == nullptr || x < 0 || y < 0 || x >= s->w || y >= s->h)
        return 0;
    // With a pitch of 4320, pixel (3, 2) lies 2 * 4320 + 3 * 4 = 8652 bytes in.
    return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(s->pixels) +
                                                  static_cast<std::ptrdiff_t>(y) * s->pitch)[x];
}
