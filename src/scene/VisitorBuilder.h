#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "scene/FarmConfig.h"

class Scene;

// Brings the visitors to the farm: the talk table manager with the shipped name text and talk
// table, the walking route through the farm, the spawner with one template per figure (dog,
// frog, monkey: every skin, hat, weapon and accessory of the visitor art, placed at the
// figure's anchors as the art's manifest gives them, and the walking pictures), and the
// pictures of the buff posts. Runs inside the farm scene's build, after the world.
class VisitorBuilder {
public:
    VisitorBuilder() = delete;

    // A visitor's picture is this tall before its object's scale (figure units), and its object
    // is scaled up by kVisitorScale.
    static constexpr float kFigureHeight = 1.32f;
    // A talk bubble stands on a visitor's feet, its picture raised this high (figure units,
    // along the figure as drawn) over the top of the head (the figure stands 0.95 of its height
    // above its feet), so the face stays in sight.
    static constexpr float kBubbleFoot = 1.3f;
    static constexpr float kVisitorScale = 2.2f;
    // World units per game second: a stroll a finger can follow (about a sixteenth of the
    // screen's width a second).
    static constexpr float kWalkSpeed = 1.0f;
    static constexpr float kPostPictureHeight = 2.2f;

    // The route's points, in walking order: in from the left, across the meadow in front of
    // the fields and back, always in the clear of the field panes and the farm's buttons.
    static const std::vector<glm::vec3>& WalkRoute();
    // The seconds a visitor stops at each point of the route to look at the farm.
    static const std::vector<float>& WalkPauses();

    static void Build(Scene& scene, const FarmConfig& config);

    // The pictures the visitors and the buff posts draw (for the asset check).
    static std::vector<std::string> SpriteNames();
};
