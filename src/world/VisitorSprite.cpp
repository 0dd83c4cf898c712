/*
 * Chooses the figure's picture and side, then lays the worn parts on it. LateUpdate turns the
 * follower's velocity into walking time and a facing side, and Show derives the frame from them,
 * touching the renderers just when frame or side has changed. Start and SetSkin go through
 * Refresh, which forces a full pass.
 */
#include "world/VisitorSprite.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/Camera.h"
#include "platform/engine/world/PathFollower.h"
#include "platform/engine/world/SpriteRenderer.h"

void VisitorSprite::Awake() {
    body_ = GetComponent<SpriteRenderer>();
    follower_ = GetComponent<PathFollower>();
}

void VisitorSprite::Start() {
    std::vector<VisitorPart*> found;
    // Hidden parts are collected too, since the list is built here once and a part may be shown
    // later.
    gameObject().GetComponentsInChildren<VisitorPart>(found, true);
    parts_.clear();
    for (VisitorPart* part : found) {
        parts_.push_back({part, part->GetComponent<SpriteRenderer>()});
    }
    Refresh();
}

void VisitorSprite::SetSkin(const Skin& value) {
    skin_ = value;
    Refresh();
}

void VisitorSprite::Refresh() {
    // Show computes -1 or higher, so -2 matches no frame and its early return cannot apply.
    shownFrame_ = -2;
    Show();
}

void VisitorSprite::LateUpdate() {
    // Squared speed is compared, so the limit of 1e-6 means a speed of 0.001.
    const bool moving = follower_ != nullptr && follower_->isActiveAndEnabled() &&
                        glm::dot(follower_->velocity(), follower_->velocity()) > 1e-6f;
    if (moving) {
        walkTime_ += Time::deltaTime();
        // Which way it walks on screen: along the camera's right or against it. Straight towards
        // or away from the camera it keeps the side it had.
        if (const Camera* camera = Camera::main()) {
            const glm::vec3 v = follower_->velocity();
            const float across = glm::dot(v, camera->transform().right());
            // The sideways share must exceed a fifth of the speed: at speed 2, across has to pass
            // 0.4 either way. This keeps the figure from flipping back and forth on a nearly
            // straight path.
            if (std::fabs(across) > 0.2f * glm::length(v)) {
                facingLeft_ = across < 0.0f;
            }
        }
    } else {
        walkTime_ = 0.0f;
    }
    walking_ = moving;
    Show();
}

void VisitorSprite::Show() {
    const int walkCount = static_cast<int>(skin_.walk.size());
    // At 8 pictures a second with 4 pictures, 0.6 s gives 4.8, cut to 4, and 4 % 4 is picture 0.
    // The count is tested first because % by zero is undefined.
    frame_ = walking_ && walkCount > 0
                 ? static_cast<int>(walkTime_ * walkFramesPerSecond) % walkCount
                 : -1;
    const bool mirrored = facingLeft();
    if (frame_ == shownFrame_ && mirrored == shownMirrored_) {
        return;
    }
    shownFrame_ = frame_;
    shownMirrored_ = mirrored;
    if (body_ != nullptr) {
        const std::string& wanted =
            frame_ >= 0 ? skin_.walk[static_cast<std::size_t>(frame_)] : skin_.stand;
        if (body_->sprite != wanted) {
            body_->sprite = wanted;  // the string keeps its capacity: no allocation per frame
        }
        body_->flipX = mirrored;
    }
    // A walking picture without a pose of its own uses the standing anchors.
    const Pose& pose = frame_ >= 0 && frame_ < static_cast<int>(walkPoses.size())
                           ? walkPoses[static_cast<std::size_t>(frame_)]
                           : standPose;
    const float side = mirrored ? -1.0f : 1.0f;
    for (const PlacedPart& placed : parts_) {
        VisitorPart* part = placed.part.Get();
        SpriteRenderer* picture = placed.picture.Get();
        if (part == nullptr || picture == nullptr || !part->gameObject().activeSelf()) {
            continue;
        }
        // The slot's number is the array index, so Slot values must stay below kSlotCount.
        const Anchor& anchor = pose.anchors[static_cast<std::size_t>(part->slot)];
        picture->size = part->size * anchor.scale;
        // Mirroring measures the pivot from the other edge, so 0.3 becomes 0.7, while the offset
        // changes sign.
        picture->pivot = {mirrored ? 1.0f - part->pivot.x : part->pivot.x, part->pivot.y};
        picture->offset = {side * anchor.offset.x, anchor.offset.y};
        picture->flipX = mirrored;
    }
}
