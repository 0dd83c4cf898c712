#pragma once

#include <glm/vec3.hpp>

#include "core/SingletonComponent.h"
#include "events/GuideRequirement.h"
#include "platform/engine/object/Ref.h"
#include "platform/engine/tween/TweenHandle.h"

class BoxCollider;
class Transform;
class TweenMove;
class TweenScaleUnit;

// The gift balloon and its party. The balloon floats down to its resting place over the farm
// (bobbing, its gift box pulsing and tappable), flies up and away when a party starts, and
// drifts slowly back when it ends. A party lasts 20 real seconds at double game speed: the
// uncollected coins count double, every animal jumps, rainbows burst around the balloon's
// place and the party music plays.
class GiftBalloonManager : public SingletonComponent<GiftBalloonManager> {
public:
    // The balloon that is moved in and out; its bobbing child; the gift box's pulse; the box's
    // tap area (on while the balloon is in or coming in).
    Ref<Transform> ballon;
    Ref<TweenMove> ballMove;
    Ref<TweenScaleUnit> boxScale;
    Ref<BoxCollider> giftCollider;
    // The tutorial's gate for bringing the balloon in at start.
    GuideRequirement requirement;
    // Real seconds left in the current party; 0 when no party runs.
    float partyTime = 0.0f;

    static constexpr float kPartySeconds = 20.0f;
    static constexpr float kPartyTimeScale = 2.0f;
    // How far above its place the balloon waits: above the top of every view, also of a tall
    // phone's (fitted by width, it sees far up).
    static constexpr float kOutHeight = 24.0f;
    static constexpr float kInSecondsAtStart = 5.0f;
    static constexpr float kOutSeconds = 10.0f;   // game time: 5 real seconds at party speed
    static constexpr float kBackSeconds = 30.0f;  // after a party
    // Rainbows burst this far around the balloon's place, and half as far up or down: a squat
    // ball, so they burst over the back of the farm, not up behind the HUD's counters.
    static constexpr float kRainbowRadius = 5.0f;
    static constexpr float kRainbowHeightShare = 0.5f;
    static constexpr float kRainbowSeconds = 5.0f;
    static constexpr int kRainbowDraws = 10;  // a burst on one draw in ten, every party frame
    // A frame this long (a return from the background) does not count against the party.
    static constexpr float kSkippedFrameSeconds = 1.0f;

    // A party runs: the manager exists and its clock is above 0. Uncollected coins count
    // double meanwhile.
    static bool IsParty() {
        const GiftBalloonManager* manager = Instance();
        return manager != nullptr && manager->partyTime > 0.0f;
    }

    // Brings the balloon to its resting place over `time` game seconds; the box can be tapped
    // on the way down.
    void BallonIn(float time);
    // Sends the balloon up and away; the box cannot be tapped.
    void BallonOut();
    void StartGiftParty();
    void EndGiftParty();

    // The balloon's resting place, as the scene put it.
    const glm::vec3& startPos() const { return startPos_; }
    // The balloon's current flight (in or out), none at rest.
    const TweenHandle& ballonTweener() const { return ballonTweener_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Landed();

    glm::vec3 startPos_{0.0f};
    TweenHandle ballonTweener_;
};
