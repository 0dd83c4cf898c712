#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"

class GameObject;

// A coin that flies from a collected field's coin mark to the HUD's coin icon, pulses the icon
// when it lands and goes. Lives on the effect layer's coin template.
class CoinFlyEffectUnit : public Component {
public:
    // Starts one flying coin at a world position (on the effect layer); none without the layer.
    static GameObject* Create(const glm::vec3& position);

    // The arc's height is drawn in -1..1 and scaled by this many reference pixels.
    static constexpr float kArcPixels = 300.0f;

private:
    void Fly();
};
