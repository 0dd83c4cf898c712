#pragma once

#include "platform/engine/Scene.h"
#include "platform/sdl/SceneRenderer.h"

// Fills a DrawFrame from the scene: the world sprites seen by the main camera and the UI
// canvases, in the back-to-front order the engine computes.
class SceneDrawList {
public:
    static void Build(Scene& scene, int width, int height, DrawFrame& frame);
};
