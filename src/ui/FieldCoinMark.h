#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/object/Component.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/time/Coroutine.h"
#include "platform/engine/time/CoroutineHandle.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/ui/PointerHandler.h"

class FieldPaneUnit;
class GameObject;

// A field's coin mark: shown while coins wait, it hops every two seconds of game time and
// collects as soon as the finger enters it (no press needed), so one swipe collects every
// field it crosses. The finger has to leave before the same mark collects again.
class FieldCoinMark : public Component, public PointerHandler {
public:
    Ref<GameObject> getCoinGuidePane;  // optional hint pointing at the coins
    Ref<FieldPaneUnit> fieldPaneUnit;

    static constexpr float kJumpEvery = 2.0f;
    static constexpr float kJumpHeight = 20.0f;
    static constexpr float kJumpHalf = 0.3f;

    void ToJump();
    void GetCoinAction();
    bool isJumping() const { return isJump; }

    std::uint32_t pointerEvents() const override { return kPointerEnter | kPointerExit; }
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    Coroutine JumpSequence();

    CoroutineHandle jumpIEnumerator;
    TweenHandle jumpMove_;
    bool isJump = false;
    glm::vec3 startPos{0.0f};
    float jumpTime = 0.0f;
    bool isEnter = false;
};
