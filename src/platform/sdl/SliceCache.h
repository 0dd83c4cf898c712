#pragma once

#include <vector>

#include <SDL.h>
#include <glm/vec4.hpp>

#include "platform/sdl/QuadPainter.h"

// 9-sliced panels (cards, buttons, counters) drawn from one texture composed at their size:
// the software renderer then pays one unscaled copy per panel instead of nine scaled ones.
// A panel is composed on the second frame running that it is asked at the same size and
// sub-pixel offset (a panel that grows or slides is drawn slice by slice, as before), with
// its slices on the very pixels they would have covered; panels not drawn for a while are
// freed at EndFrame.
class SliceCache {
public:
    static constexpr int KeepFrames = 30;
    static constexpr std::size_t MaxPanels = 64;

    SliceCache(SDL_Renderer* renderer, QuadPainter& painter)
        : renderer_(renderer), painter_(painter) {}
    ~SliceCache();
    SliceCache(const SliceCache&) = delete;
    SliceCache& operator=(const SliceCache&) = delete;

    // Draws what QuadPainter::DrawNineSlice draws, into the renderer's current output.
    void Draw(SDL_Texture* texture, SDL_FRect dst, glm::vec4 border, float borderScale,
              SDL_Color color);
    // Whether this panel is drawn from a composed picture from now on (a panel not composed
    // yet may be drawn either way, depending on what else this frame draws).
    bool Composed(SDL_Texture* texture, SDL_FRect dst, glm::vec4 border, float borderScale) const;
    // While on, Draw draws a panel as the call before it did this frame and changes nothing:
    // the same item drawn again in another part of the screen.
    void SetRepeating(bool on) { repeating_ = on; }
    void EndFrame();

    // Panels composed so far, and kept now (tests).
    int composed() const { return composed_; }
    std::size_t size() const { return panels_.size(); }

private:
    struct Panel {
        SDL_Texture* source = nullptr;
        float w = 0, h = 0, fx = 0, fy = 0;  // size, and offset within the first pixel
        glm::vec4 border{0.0f};
        float scale = 1.0f;
        SDL_Texture* picture = nullptr;  // null until asked on two frames running
        int width = 0, height = 0;
        int lastFrame = 0;
    };
    bool Compose(Panel& panel);

    SDL_Renderer* renderer_;
    QuadPainter& painter_;
    std::vector<Panel> panels_;
    int frame_ = 0;
    int composed_ = 0;
    bool repeating_ = false;
};
