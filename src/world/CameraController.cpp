#include "world/CameraController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "economy/FieldGroupManager.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/world/Camera.h"
#include "platform/store/PlayerPrefs.h"
#include "world/ReduceMotion.h"

int CameraController::NormalCameraSelectID() {
    if (normalCameraSelectID_ < 0) {
        // A choice beyond the views (a damaged save) is the nearest view; a negative one would
        // also never fill the cache, so the store would be read every frame.
        const int last = std::max(0, static_cast<int>(normalPointList.size()) - 1);
        normalCameraSelectID_ = PlayerPrefs::GetIntInRange(
            kSelectKey, 0, 0, normalPointList.empty() ? std::numeric_limits<int>::max() : last);
    }
    const FieldGroupManager* group = FieldGroupManager::Instance();
    if (group != nullptr && group->isUpdateMode) {
        return kUpgradeView;
    }
    return normalCameraSelectID_;
}

void CameraController::SetNormalCameraSelectID(int value) {
    normalCameraSelectID_ = value;
    PlayerPrefs::SetInt(kSelectKey, value);
    PlayerPrefs::Save();
}

Transform* CameraController::currentNormalPoint() {
    if (normalPointList.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(normalPointList.size()) - 1;
    const int index = std::clamp(NormalCameraSelectID(), 0, last);
    return normalPointList[static_cast<std::size_t>(index)].Get();
}

void CameraController::ChangeNormalCamera() {
    // The next view, from the last back to the first; compared before adding, so a choice
    // at the integer limit wraps instead of overflowing.
    const int current = NormalCameraSelectID();
    const int count = static_cast<int>(normalPointList.size());
    SetNormalCameraSelectID(current >= count - 1 ? 0 : current + 1);
}

void CameraController::SetNPCTarget(Transform& target) {
    lookTarget_ = &target;
    cameraState = CameraState::LookNPC;
}

void CameraController::SetBallonTarget(Transform& target) {
    lookTarget_ = &target;
    cameraState = CameraState::LookBallonGift;
}

void CameraController::SetNormal() {
    cameraState = CameraState::Normal;
}

glm::quat CameraController::LookRotation(const glm::vec3& direction) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    const glm::vec3 forward = direction / length;
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    glm::vec3 right = glm::cross(up, forward);
    if (glm::length(right) < 1e-5f) {
        // Looking straight up or down: any right will do; keep world x.
        right = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    right = glm::normalize(right);
    up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

void CameraController::UpdateGoal() {
    Transform* goal = cameraTargetPoint.Get();
    if (goal == nullptr) {
        return;
    }
    if (cameraState == CameraState::Normal) {
        if (Transform* view = currentNormalPoint()) {
            goal->SetPosition(view->position());
            goal->SetRotation(view->rotation());
        }
        return;
    }
    Transform* target = lookTarget_.Get();
    if (target == nullptr) {
        return;  // the looked-at object is gone: settle at the last goal
    }
    if (cameraState == CameraState::LookBallonGift) {
        // Seen from close by, a balloon at the back of the farm tilts the farm away and leaves
        // fields out: instead the overview turns halfway to it and draws back.
        Transform* view = currentNormalPoint();
        if (view == nullptr) {
            return;
        }
        const glm::vec3 from = view->position();
        const glm::vec3 forward = view->forward();
        // Where the overview looks at the ground (or a little ahead, when it does not).
        const glm::vec3 aim =
            forward.y < -1e-3f ? from + forward * (from.y / -forward.y) : from + forward * 10.0f;
        const glm::vec3 look = aim + (target->position() - aim) * ballonTurn;
        goal->SetPosition(look + (from - aim) * ballonDrawBack);
        // A taller screen has more room above the card: it tips down less (and so never looks
        // past the near edge of the grass).
        const Camera* camera = worldCamera.Get();
        const float aspect = camera != nullptr ? camera->aspect() : referenceAspect;
        const float tilt = ballonTilt * std::clamp(aspect / referenceAspect, 0.0f, 1.0f);
        const glm::quat aimed = LookRotation(look - goal->position());
        goal->SetRotation(aimed * glm::angleAxis(glm::radians(tilt), glm::vec3(1.0f, 0.0f, 0.0f)));
    } else {
        goal->SetPosition(target->TransformPoint(posAdd));
        goal->SetRotation(LookRotation(target->position() - goal->position()));
    }
    goal->SetEulerAngles(goal->eulerAngles() + roatateAdd);
}

float CameraController::FieldOfViewFor(float aspect) const {
    if (!(aspect > 0.0f) || aspect >= referenceAspect) {
        return referenceFieldOfView;
    }
    // Fit by width: the horizontal extent of the reference stays, so tan(half the vertical
    // angle) grows with reference / aspect.
    constexpr float kDegrees = 57.29577951308232f;
    const float halfTan =
        std::tan(referenceFieldOfView * 0.5f / kDegrees) * referenceAspect / aspect;
    return std::min(2.0f * std::atan(halfTan) * kDegrees, 150.0f);
}

void CameraController::LateUpdate() {
    UpdateGoal();
    Camera* camera = worldCamera.Get();
    Transform* goal = cameraTargetPoint.Get();
    if (camera == nullptr || goal == nullptr) {
        return;
    }
    camera->fieldOfView = FieldOfViewFor(camera->aspect());
    // Kept still, the camera is where it goes at once: no glide.
    const float dt = ReduceMotion::On() ? 1.0f : std::clamp(Time::unscaledDeltaTime(), 0.0f, 1.0f);
    Transform& body = camera->transform();
    const glm::vec3 position = body.position();
    body.SetPosition(position + dt * (goal->position() - position));

    // A linear blend of the two rotations, normalised (the shorter way round).
    const glm::quat from = body.rotation();
    glm::quat to = goal->rotation();
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    body.SetRotation(glm::normalize(from * (1.0f - dt) + to * dt));
}
