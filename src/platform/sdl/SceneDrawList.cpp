#include "platform/sdl/SceneDrawList.h"

void SceneDrawList::Build(Scene& scene, int width, int height, DrawFrame& frame) {
    (void)scene;
    (void)width;
    (void)height;
    frame.Clear();
    // The farm's sky until the world and the UI toolkit hand over their draw lists.
    frame.clear = SDL_Color{142, 206, 235, 255};
}
