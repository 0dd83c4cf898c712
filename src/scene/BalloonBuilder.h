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

    // Where the balloon rests: low behind the back row at the right, beside the buff posts (clear
    // of their guests), its box over the grass and under the HUD's counters and buttons, in
    // every overview view and at every screen shape.
    static constexpr glm::vec3 kRestingPlace{5.8f, 2.2f, 15.5f};

    static void Build(Scene& scene);
};
