#pragma once

#include <glm/vec3.hpp>

#include "scene/FarmConfig.h"

class Scene;

// Builds the farm scene from its content: the service facades (online settings, analytics),
// the wallet, the clock, the economy manager with both shops, the buff-post manager with its
// posts, the balloon manager, and the field group with the nine field markers (rows of three,
// nearer row first), the field template and each field's animal.
// The game panel, the screens, the camera and the ads join as they are built.
class FarmScene {
public:
    FarmScene() = delete;

    // Spots for animals on each field: three rows of three, the middle row across the plot's
    // middle filled first (a small herd), then the rows behind.
    static constexpr int kAnimalSpots = 9;
    static constexpr float kFieldSpacing = 6.0f;
    static constexpr int kBuffPosts = 3;
    static constexpr float kBuffPostSpacing = 2.6f;
    static constexpr float kBuffPostTop = 1.05f;  // a guest stands this high, on its post
    // Where post `index` has its guest stand (world units).
    static glm::vec3 BuffPostPosition(int index);

    // The whole farm: the services, the economy, the world on screen, the visitors and the
    // screens.
    static void Build(Scene& scene, const FarmConfig& config);
    // Only the economy's managers and fields (no world pictures, no screens): what the
    // economy's own tests and the plain headless run need.
    static void BuildEconomy(Scene& scene, const FarmConfig& config);
};
