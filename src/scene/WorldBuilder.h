#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "scene/FarmConfig.h"

class GameObject;
class Scene;
class Transform;

// Puts the farm on screen: the world camera with its controller and overview views, the grass,
// fences, trees and the other decor with their widgets, the shop, each field's
// tilled plot and the pictures of its animals, the effect manager with its effect templates,
// the gift balloon, the sound manager with the normal music playing, the shared popup canvas
// (PopupLayout) and the frame-rate display. Runs inside the farm scene's build, after the field
// group exists.
class WorldBuilder {
public:
    WorldBuilder() = delete;

    // Where the world's pieces stand (world units; the fields' grid is centred on x = 0 with
    // the nearest row at z = 0 and rows 6 apart).
    static constexpr float kPlotSize = 5.0f;
    static constexpr float kAnimalSize = 2.0f;
    static constexpr glm::vec3 kFarmCentre{0.0f, 0.0f, 6.0f};
    // The grass reaches this near to the viewer (z), beyond what any view sees (the balloon's
    // offer draws the camera back).
    static constexpr float kGrassNearEdge = -30.0f;

    struct View {
        glm::vec3 position;
        glm::vec3 lookAt;
    };
    // The overview views of the camera button, in cycling order (view 1 is the upgrade view).
    static const std::vector<View>& Views();

    static void Build(Scene& scene, const FarmConfig& config);

    // The sprites the world draws from the configuration and the decor (for the asset check).
    static std::vector<std::string> SpriteNames(const FarmConfig& config);
};
