#pragma once

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/SingletonComponent.h"
#include "platform/engine/object/Ref.h"

class Camera;
class Transform;

// Moves the world camera. The player cycles through the overview views of the farm with the
// HUD's camera button (the choice is kept between runs); while the visitor talk panel is open
// the camera looks at the visitor; while the balloon panel is open it turns from the farm
// towards the balloon and draws back, so the balloon shows with the whole farm around it. In every
// state the camera glides towards its goal on real time, covering the fraction dt of the remaining
// way each frame. Moves in LateUpdate, after everything else of the frame has moved.
class CameraController : public SingletonComponent<CameraController> {
public:
    enum class CameraState : std::int32_t { Normal = 0, LookNPC = 1, LookBallonGift = 2 };

    static constexpr const char* kSelectKey = "NormalCameraSelectID";
    static constexpr int kUpgradeView = 1;  // the view shown while the fields are upgraded

    Ref<Camera> worldCamera;
    std::vector<Ref<Transform>> normalPointList;  // the overview views, in cycling order
    Ref<Transform> cameraTargetPoint;             // the goal pose, written every frame
    glm::vec3 posAdd{0.0f, 5.0f, 5.0f};           // offset from the looked-at object, its space
    glm::vec3 roatateAdd{0.0f};                   // degrees added after aiming
    // The balloon's look: the overview view drawn back by this factor from the point it looks
    // at, turned this share of the way from that point to the balloon, and tipped down by these
    // degrees, so the farm and the balloon stand above the offer's card at the screen's foot.
    float ballonDrawBack = 1.4f;
    float ballonTurn = 0.5f;
    float ballonTilt = 8.0f;
    CameraState cameraState = CameraState::Normal;
    // The views are framed for a 9:16 portrait screen with this vertical field of view. A
    // narrower screen (a tall phone) keeps the same width of the world in sight: the vertical
    // field of view opens up so nothing at the sides is cut off. Wider screens (tablets,
    // windows) keep the vertical one and see more at the sides.
    float referenceFieldOfView = 50.0f;
    float referenceAspect = 9.0f / 16.0f;

    // The vertical field of view that frames a reference view at this aspect (width / height).
    float FieldOfViewFor(float aspect) const;

    // The overview view shown: 1 while the fields are in upgrade mode, else the stored choice
    // (read from the store on first use, 0 when absent).
    int NormalCameraSelectID();
    // Stores the choice and saves at once.
    void SetNormalCameraSelectID(int value);
    // The view point of NormalCameraSelectID, clamped to the list; nullptr with no views.
    Transform* currentNormalPoint();

    // The HUD's camera button: the next view, from the last back to the first.
    void ChangeNormalCamera();
    void SetNPCTarget(Transform& target);
    void SetBallonTarget(Transform& target);
    // Back to the overview; the looked-at object is kept.
    void SetNormal();

    Transform* lookTarget() const { return lookTarget_.Get(); }

    // The rotation whose forward (+z) points along `direction`, up as close to world up as it
    // can be (straight up or down: forward only).
    static glm::quat LookRotation(const glm::vec3& direction);

protected:
    void LateUpdate() override;

private:
    void UpdateGoal();

    Ref<Transform> lookTarget_;
    int normalCameraSelectID_ = -1;
};
