#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "world/VisitorPart.h"

class PathFollower;
class SpriteRenderer;

// How a visitor looks: its figure in the chosen skin, standing (facing the player) or stepping
// through its walking pictures while its path follower moves it, turned to the side of the
// screen it walks towards; and the parts it wears (its VisitorPart children that are shown)
// laid over the figure at the anchors of the picture shown. The figure's picture is this
// object's SpriteRenderer.
class VisitorSprite final : public Component {
public:
    // An anchor in the figure's units: from the figure's feet (the picture's pivot) along the
    // picture's right and up, and the scale a part is drawn at there.
    struct Anchor {
        glm::vec2 offset{0.0f};
        float scale = 1.0f;
    };
    // Where the anchors are in one picture of the figure (the same in every skin).
    struct Pose {
        std::array<Anchor, VisitorPart::kSlotCount> anchors{};
    };
    // One skin of the figure: the standing picture and the walking pictures, facing right.
    struct Skin {
        std::string stand;
        std::vector<std::string> walk;
    };

    Pose standPose;
    std::vector<Pose> walkPoses;  // one per walking picture
    float walkFramesPerSecond = 8.0f;

    void SetSkin(const Skin& value);
    const Skin& skin() const { return skin_; }
    // Places the parts again: call after showing a part.
    void Refresh();

    bool walking() const { return walking_; }
    // The figure is drawn mirrored, walking towards the left of the screen.
    bool facingLeft() const { return walking_ && facingLeft_; }
    // The walking picture shown, -1 while standing.
    int walkFrame() const { return frame_; }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Show();

    Skin skin_;
    SpriteRenderer* body_ = nullptr;    // same object
    PathFollower* follower_ = nullptr;  // same object, if it walks at all
    struct PlacedPart {
        Ref<VisitorPart> part;
        Ref<SpriteRenderer> picture;
    };
    std::vector<PlacedPart> parts_;  // its children's parts
    float walkTime_ = 0.0f;
    int frame_ = -1;
    bool walking_ = false;
    bool facingLeft_ = false;
    // What was last shown: nothing changes while the picture and its side stay the same.
    int shownFrame_ = -2;
    bool shownMirrored_ = false;
};
