#pragma once

#include <functional>
#include <memory>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/engine/tween/TweenDriver.h"
#include "platform/engine/tween/TweenHandle.h"
#include "platform/engine/tween/TweenTypes.h"

class EngineObject;
class Transform;

// The tween library's entry points. Each makes one tween in the running engine's TweenManager,
// playing from its first frame, and returns its weak handle (none when no engine runs). The
// tween is bound to its target: a Transform for the transform tweens, the given `target` for
// value tweens; it dies untouched once the target is destroyed.
//
// Start values are read when the tween begins (after its delay), so a tween started from
// "wherever the object is" needs no care. Durations of 0 or less end in the first frame.
//
//     Tweens::LocalMove(transform(), start + glm::vec3(0, 2, 0), 0.25f)
//         .SetEase(Ease::OutSine).SetLoops(2, LoopType::Yoyo)
//         .OnComplete([self = Ref<AnimalUnit>(this)] { if (self) self->Land(); });
//
// Value tweens are how other subsystems add their own (image fade, canvas-group fade, colour,
// typewriter reveal): pass the component as target and a getter and setter that touch only it
// (or what it owns). The setter is never called once the target is gone:
//
//     Tweens::To(image, [&image] { return image.color().a; },
//                [&image](float a) { image.SetAlpha(a); }, 0.0f, 0.8f).SetEase(Ease::InQuad);
//
// Callbacks (OnComplete ...) run on the main thread inside the Tweens phase; like every
// callback kept by the engine, one that captures `this` should capture a Ref and test it.
class Tweens {
public:
    // Generic value tweens: from getter() at the start to endValue. Vectors and colours
    // (glm::vec4, r g b a) interpolate per component; quaternions by the shortest arc.
    static TweenHandle To(EngineObject& target, std::function<float()> getter,
                          std::function<void(float)> setter, float endValue, float duration);
    static TweenHandle To(EngineObject& target, std::function<glm::vec2()> getter,
                          std::function<void(glm::vec2)> setter, glm::vec2 endValue,
                          float duration);
    static TweenHandle To(EngineObject& target, std::function<glm::vec3()> getter,
                          std::function<void(glm::vec3)> setter, glm::vec3 endValue,
                          float duration);
    static TweenHandle To(EngineObject& target, std::function<glm::vec4()> getter,
                          std::function<void(glm::vec4)> setter, glm::vec4 endValue,
                          float duration);
    static TweenHandle To(EngineObject& target, std::function<glm::quat()> getter,
                          std::function<void(glm::quat)> setter, glm::quat endValue,
                          float duration);
    // A float going from `from` to `to`, handed to onValue every frame (virtual value).
    static TweenHandle Float(EngineObject& target, float from, float to, float duration,
                             std::function<void(float)> onValue);
    // Any other kind of value: a driver of your own.
    static TweenHandle Custom(EngineObject& target, std::unique_ptr<TweenDriver> driver,
                              float duration);

    // Position: world (Move) or local (LocalMove); the axis forms change that one coordinate
    // and leave the others to whatever else moves them.
    static TweenHandle Move(Transform& transform, glm::vec3 endValue, float duration);
    static TweenHandle MoveX(Transform& transform, float endValue, float duration);
    static TweenHandle MoveY(Transform& transform, float endValue, float duration);
    static TweenHandle MoveZ(Transform& transform, float endValue, float duration);
    static TweenHandle LocalMove(Transform& transform, glm::vec3 endValue, float duration);
    static TweenHandle LocalMoveX(Transform& transform, float endValue, float duration);
    static TweenHandle LocalMoveY(Transform& transform, float endValue, float duration);
    static TweenHandle LocalMoveZ(Transform& transform, float endValue, float duration);

    // Jumps to endValue (world or local position) in `numJumps` hops (at least 1) of height
    // `jumpPower` above the straight line from start to end (negative: arcs downwards). Each
    // hop is a parabola: the peak, exactly jumpPower, is halfway through the hop. The ease
    // applies to the whole jump.
    static TweenHandle Jump(Transform& transform, glm::vec3 endValue, float jumpPower, int numJumps,
                            float duration);
    static TweenHandle LocalJump(Transform& transform, glm::vec3 endValue, float jumpPower,
                                 int numJumps, float duration);

    // Rotation to Euler angles in degrees (the Transform's convention), world or local.
    // RotateMode::FastBeyond360 interpolates the angles from the current ones as read back
    // (0..360): from zero to (-360, 0, 0) is one full turn about x, decreasing; the object
    // ends in the orientation of -360 degrees (the same as 0).
    static TweenHandle Rotate(Transform& transform, glm::vec3 endEuler, float duration,
                              RotateMode mode = RotateMode::Fast);
    static TweenHandle LocalRotate(Transform& transform, glm::vec3 endEuler, float duration,
                                   RotateMode mode = RotateMode::Fast);

    static TweenHandle Scale(Transform& transform, glm::vec3 endValue, float duration);
    static TweenHandle Scale(Transform& transform, float endValue, float duration);

    // Shakes the local rotation about its start: about vibrato x duration swings (at least 2)
    // to random angles within `strength` degrees per axis, each swing turning back by 180
    // degrees give or take up to `randomness` degrees (0..180) of direction; with fadeOut the
    // swings shrink towards the end. Ends exactly at the start rotation. Its ease is Linear
    // unless set. Draws from the engine's Random when made.
    static TweenHandle ShakeRotation(Transform& transform, float duration,
                                     glm::vec3 strength = {90.0f, 90.0f, 90.0f}, int vibrato = 10,
                                     float randomness = 90.0f, bool fadeOut = true);

    // The manager's operations, on the running engine's manager (nothing without one).
    static int Kill(const EngineObject& target, bool complete = false);
    static int ActiveCount();
    static int PlayingCount();
};
