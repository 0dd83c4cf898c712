#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/engine/ui/UIDrawList.h"
#include "platform/engine/world/WorldDrawList.h"
#include "platform/sdl/SceneRenderer.h"

class Camera;

// Fills a DrawFrame from the engine's draw lists: the world sprites the main camera sees (in
// the engine's back-to-front order) and the UI canvases over them. Screen pixels turn from the
// engine's convention (origin bottom left, y up) into SDL's (top left, y down). The lists and
// run buffers are kept between frames, so building allocates nothing once they have grown.
class SceneDrawList {
public:
    // Ground quads are cut into this many cells a side (the texture mapping is affine).
    static constexpr int GroundGrid = 8;

    void Build(int width, int height, DrawFrame& frame);

    // The camera's projection as one matrix onto an output of width x height pixels, so that
    // QuadPainter::Project agrees with Camera::WorldToScreenPoint (with y turned down).
    static glm::mat4 ViewProjection(const Camera& camera, int width, int height);

private:
    // The debug overlay's shapes of this frame, seen by the camera.
    static void AddOverlay(const Camera& camera, DrawFrame& frame);

    std::vector<WorldDrawItem> world_;
    std::vector<UIDrawItem> ui_;
    std::vector<std::size_t> runStart_;
};
