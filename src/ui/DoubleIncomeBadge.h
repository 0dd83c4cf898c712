#pragma once

#include <cstdint>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"

class GameObject;
class Text;

// The HUD's sign of the doubled income while a guest stays on a buff post: a badge that says so,
// with the time the doubling has left counting down ("59:59", "1:05:00"); away while no guest
// stays.
class DoubleIncomeBadge : public Component {
public:
    Ref<GameObject> badge;  // shown while a guest stays
    Ref<Text> timeText;     // the time left

protected:
    void Update() override;

private:
    std::int64_t shownSeconds_ = -1;
};
