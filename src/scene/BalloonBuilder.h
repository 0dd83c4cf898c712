#pragma once

#include <glm/vec3.hpp>

class Scene;

// Builds the gift balloon under the balloon manager's object: the balloon at its resting place
// over the farm, its bobbing part carrying the picture and the gift box (tagged "GiftBox", its
// tap area and its pulse), the tutorial's gate, and the development aids that show the box's
// tap area and the reach of the party's rainbows. Runs inside the farm scene's build, after
// the managers and the effect templates exist.
class BalloonBuilder {
public:
    BalloonBuilder() = delete;

    // Where the balloon rests: over the buff posts at the back right, clear of the HUD in every
    // overview view (and, ten units up, out of sight or behind the seed counter).
    static constexpr glm::vec3 kRestingPlace{6.0f, 5.5f, 17.0f};

    static void Build(Scene& scene);
};
