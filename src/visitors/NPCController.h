#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "core/ListedComponent.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class Camera;
class NPCBuffPointUnit;
class NPCExteriorController;
class PathFollower;

// A visitor's behaviour: walking the farm's route, standing to talk, or sitting as a guest on
// a buff post. The state drives the visitor's path follower (the walking itself): in Walk it
// walks the route, in Talk it stands where it is, in Buff it never moves off its post. A
// visitor that walked the whole route has left the farm and is removed. Now and then it shows
// a talk bubble; a guest on a post far more rarely. Every live visitor is listed, so a tap can
// find the one it means.
class NPCController : public ListedComponent<NPCController> {
public:
    // Handed on as the behaviour's "NPCState" value.
    enum class NPCState : std::int32_t { Walk = 0, Talk = 1, Buff = 2 };

    static constexpr int kBubbleDraw = 1000;       // a bubble when a draw in 0..999 gives 0
    static constexpr int kBuffBubbleDraw = 10000;  // on a post: 0..9999
    static constexpr float kBubbleSeconds = 3.0f;
    static constexpr float kJumpPower = 4.0f;
    static constexpr float kJumpSeconds = 1.0f;  // real time: a party does not hurry it
    static constexpr float kSmokeSeconds = 5.0f;

    Ref<NPCExteriorController> exteriorController;  // same object
    Ref<PathFollower> navMesh;                      // same object
    NPCState currentState = NPCState::Walk;
    Ref<NPCBuffPointUnit> buffUnit;  // the post it sits on, none while it walks

    void SetState(NPCState state);
    // Makes the visitor the post's guest: it jumps from where it is onto the post (a real
    // second, with a puff of smoke and its sounds) and stays there in Buff.
    void JumpToBuff(NPCBuffPointUnit& post);
    // The jump onto a post is under way.
    bool isJumping() const { return jumpTweener.IsPlaying(); }

    // Where the figure is drawn on `camera`'s screen (pixels, y up); false when it is not drawn
    // in front of the camera.
    bool ScreenBounds(const Camera& camera, glm::vec2& min, glm::vec2& max) const;
    // The visitor a tap at `screen` means: of those whose drawn figure, grown by a quarter of
    // `minSide` (a finger) all round and to at least `minSide` pixels each way, holds the point,
    // the one drawn nearest to it, then the nearest to the camera. nullptr when there is none.
    // `onFigure` (when given) tells whether the point is on the figure itself rather than only in
    // its widened area.
    static NPCController* AtScreenPoint(const Camera& camera, glm::vec2 screen, float minSide,
                                        bool* onFigure = nullptr);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowTalkBubble();

    TweenHandle jumpTweener;
};
